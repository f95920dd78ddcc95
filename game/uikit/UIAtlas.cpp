#include "game/uikit/UIAtlas.h"

#include "engine/render/api/MaterialApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    for (const UISpriteData& s : spriteList)
        if (s.name == name)
            return &s;
    return nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") {
    klass.Field<&UIAtlas::material>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::texture>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UISprite, "", "Tovrin1.dll") { klass.Field<&UISprite::atlas>(); }
