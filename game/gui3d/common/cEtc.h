#pragma once

// Two small static services of the 2D layer: the alpha of a blinking element, and item icons by identifier.
// Main thread only.

#include "engine/script/Obj.h"
#include "game/model/eIconKinds.h"
#include "game/sys/eOriginIs.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

class cEtc {
public:
    // Swings once per blinkTime between alphaMin and alphaMax, starting half way and rising. The caller adds the
    // frame time to `timer` before each call; a timer past blinkTime is brought back by one period (once). A
    // blinkTime of 0 or less stays half way.
    static float CalcBlinkAlpha(float& timer, float blinkTime, float alphaMin, float alphaMax);
    static Obj<TavroEngine::GameObject> CreateIcon(Model::eOrbium id, Sys::eOriginIs originIs);
    static Obj<TavroEngine::GameObject> CreateIcon(Model::eIngredient id, Sys::eOriginIs originIs);
};

} // namespace Tovrin1::Common
