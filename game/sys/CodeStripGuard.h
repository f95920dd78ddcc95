#pragma once

// Markers. CodeStripGuard's fields name engine classes the game's data uses but no game code touches (animator
// controllers and their overrides, physic materials), so that a build that strips unused classes keeps them.
// CheckPackage is empty. Neither has behaviour.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/PhysicMaterial.h"
#include "platform/runtime/Object.h"

class CheckPackage : public System::Object {
    TAVRO_SCRIPT_CLASS(CheckPackage, System::Object)
};

namespace Tovrin1 {

class CodeStripGuard : public System::Object {
    TAVRO_SCRIPT_CLASS(CodeStripGuard, System::Object)
public:
    Obj<TavroEngine::RuntimeAnimatorController> runtimeAnimatorController;
    Obj<TavroEngine::AnimatorOverrideController> animatorOverrideController;
    Obj<TavroEngine::PhysicMaterial> physicMaterial;
};

} // namespace Tovrin1
