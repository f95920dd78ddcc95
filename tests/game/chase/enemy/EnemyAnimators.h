#pragma once

// The content's animator controller of an enemy (content/<animator file>, over the clips of content/<model file>)
// set on an animator of a code-built prefab, so the states the behaviours wait for are played as in the game.
// Uses the content builder's model import and controller build; the controller lives as long as the test program.

#include "engine/script/Obj.h"

#include <string>

namespace TavroEngine {
class Animator;
}

namespace ChaseStageTests {

// `layerName`: the first layer renamed so (for a behaviour that must form its states' names from the layer's).
bool AttachContentAnimator(const Obj<TavroEngine::Animator>& animator, const std::string& modelFile,
                           const std::string& animatorFile, const std::string& layerName = "");

} // namespace ChaseStageTests
