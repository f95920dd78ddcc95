#pragma once

// The current map's reflection as the duel's models take it: the cube map of the map being played (null while no
// map is current; the map model sets it) applied to a model's reflective materials. Header-only. Main thread.

#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "game/model/cMap.h"

namespace Tovrin1::Map {

class cMap {
public:
    static inline Obj<TavroEngine::Texture> CurrentReflection;

    // Nothing without a current map or a target.
    static void SetReflection(const Obj<TavroEngine::GameObject>& target) {
        if (CurrentReflection != nullptr && target != nullptr)
            Tovrin1::GM::cMap::SetReflection(target, CurrentReflection);
    }
};

} // namespace Tovrin1::Map
