#pragma once

// The UI kit's sprite atlas, as far as the game system layer uses it so far: the material that draws the atlas
// texture (stored in atlas prefabs as "material") and that texture. The rest of the kit grows this class in place.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class Material;
class Texture;
} // namespace TavroEngine

class UIAtlas : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIAtlas, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Material> spriteMaterial() const { return material; }
    void set_spriteMaterial(Obj<TavroEngine::Material> value) { material = std::move(value); }
    // The material's main texture, or null.
    Obj<TavroEngine::Texture> texture() const;

    Obj<TavroEngine::Material> material;
};
