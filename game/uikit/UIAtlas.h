#pragma once

// The UI kit's sprite atlas and sprite widget, as far as bundle-loaded icons need them: an atlas is a texture with
// named pixel rectangles (measured from the texture's top-left corner); a sprite shows one named rectangle of its
// atlas. Drawing joins with the rest of the UI kit. Main thread only.

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <string>
#include <vector>

struct UISpriteData {
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class UIAtlas : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIAtlas, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Texture> texture;
    std::vector<UISpriteData> spriteList;

    // The named rectangle, or null.
    const UISpriteData* GetSprite(const std::string& name) const;
};

class UISprite : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISprite, TavroEngine::ScriptBehaviour)
public:
    Obj<UIAtlas> atlas;
    std::string spriteName;
};
