#pragma once

// The UI kit's sprite atlas and sprite widget, as far as the game system layer uses them so far: an atlas is a
// texture with named pixel rectangles (measured from the texture's top-left corner) and the material that draws it
// (stored in atlas prefabs as "material"); a sprite shows one named rectangle of its atlas. Drawing joins with the
// rest of the UI kit, which grows these classes in place. Main thread only.

#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <string>

namespace TavroEngine {
class Material;
} // namespace TavroEngine

// One named rectangle of an atlas; stored with the atlas as a row of its sprite list.
class UISpriteData : public System::Object {
    TAVRO_SCRIPT_CLASS(UISpriteData, System::Object)
public:
    System::String name;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class UIAtlas : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIAtlas, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Material> spriteMaterial() const { return material; }
    void set_spriteMaterial(Obj<TavroEngine::Material> value) { material = std::move(value); }

    // The named rectangle, or null.
    const UISpriteData* GetSprite(const std::string& name) const;

    Obj<TavroEngine::Material> material;
    Obj<TavroEngine::Texture> texture;
    Ref<System::Array<Ref<UISpriteData>>> spriteList;
};

class UISprite : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UISprite, TavroEngine::ScriptBehaviour)
public:
    Obj<UIAtlas> atlas;
    std::string spriteName;
};
