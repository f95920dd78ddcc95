#include "game/uikit/UIAtlas.h"

const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    for (const UISpriteData& s : spriteList)
        if (s.name == name)
            return &s;
    return nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") { klass.Field("texture", &UIAtlas::texture); }
TAVRO_REGISTER_SCRIPT_CLASS(UISprite, "", "Tovrin1.dll") { klass.Field("atlas", &UISprite::atlas); }
