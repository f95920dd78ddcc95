#include "engine/animation/AnimationModule.h"

namespace {
// The module joins the engine before the test environment starts it.
const bool s_AnimationModuleInstalled = (InitializeAnimationModule(), true);
} // namespace
