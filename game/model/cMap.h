#pragma once

// The map helpers of the game model that the model displays use: the reflection map of a model. Main thread only.

#include "engine/script/Obj.h"

namespace TavroEngine {
class GameObject;
class Shader;
class Texture;
} // namespace TavroEngine

namespace Tovrin1::GM {

class cMap {
public:
    // Every material under `obj` (inactive parts included) whose name ends with "_ref (Instance)" gets `cubemap` as
    // its "_Cube" texture; renderers get their own material copies first, so shared materials stay untouched. The
    // shader is not used by this form. Nothing for a missing object.
    static void SetReflection(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::Texture>& cubemap,
                              const Obj<TavroEngine::Shader>& shader = nullptr);
};

} // namespace Tovrin1::GM
