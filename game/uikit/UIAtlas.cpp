#include "game/uikit/UIAtlas.h"

#include "engine/render/api/MaterialApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    if (name.empty() || mSprites == nullptr)
        return nullptr;
    for (const Ref<UISpriteData>& s : *mSprites)
        if (s != nullptr && !System::String::IsNullOrEmpty(s->name) && s->name.ToUTF8() == name)
            return s.Get();
    return nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(UISpriteData, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&UISpriteData::name>();
    klass.Field<&UISpriteData::x>();
    klass.Field<&UISpriteData::y>();
    klass.Field<&UISpriteData::width>();
    klass.Field<&UISpriteData::height>();
    klass.Field<&UISpriteData::borderLeft>();
    klass.Field<&UISpriteData::borderRight>();
    klass.Field<&UISpriteData::borderTop>();
    klass.Field<&UISpriteData::borderBottom>();
    klass.Field<&UISpriteData::paddingLeft>();
    klass.Field<&UISpriteData::paddingRight>();
    klass.Field<&UISpriteData::paddingTop>();
    klass.Field<&UISpriteData::paddingBottom>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") {
    klass.Field<&UIAtlas::material>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::mSprites>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::mPixelSize>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::texture>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UISprite, "", "Tovrin1.dll") { klass.Field<&UISprite::atlas>(); }
