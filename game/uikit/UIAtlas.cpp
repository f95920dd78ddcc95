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
    klass.Field("name", &UISpriteData::name);
    klass.Field("x", &UISpriteData::x);
    klass.Field("y", &UISpriteData::y);
    klass.Field("width", &UISpriteData::width);
    klass.Field("height", &UISpriteData::height);
    klass.Field("borderLeft", &UISpriteData::borderLeft);
    klass.Field("borderRight", &UISpriteData::borderRight);
    klass.Field("borderTop", &UISpriteData::borderTop);
    klass.Field("borderBottom", &UISpriteData::borderBottom);
    klass.Field("paddingLeft", &UISpriteData::paddingLeft);
    klass.Field("paddingRight", &UISpriteData::paddingRight);
    klass.Field("paddingTop", &UISpriteData::paddingTop);
    klass.Field("paddingBottom", &UISpriteData::paddingBottom);
}
TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") {
    klass.Field("material", &UIAtlas::material, kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field("mSprites", &UIAtlas::mSprites, kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field("mPixelSize", &UIAtlas::mPixelSize, kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field("texture", &UIAtlas::texture);
}
TAVRO_REGISTER_SCRIPT_CLASS(UISprite, "", "Tovrin1.dll") { klass.Field("atlas", &UISprite::atlas); }
