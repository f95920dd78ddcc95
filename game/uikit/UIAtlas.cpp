#include "game/uikit/UIAtlas.h"

#include "engine/render/api/MaterialApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    if (spriteList == nullptr)
        return nullptr;
    for (const Ref<UISpriteData>& s : *spriteList)
        if (s != nullptr && s->name.ToUTF8() == name)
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
}
TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") {
    klass.Field("material", &UIAtlas::material, kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field("texture", &UIAtlas::texture);
    klass.Field("spriteList", &UIAtlas::spriteList);
}
TAVRO_REGISTER_SCRIPT_CLASS(UISprite, "", "Tovrin1.dll") { klass.Field("atlas", &UISprite::atlas); }
