#pragma once

// The tank bosses' parts (005, 006), found by name in the plain entity's name walk: "shadow", "shadowB" (where the
// tyre smoke sits), "Battery_B" (the warning signal), "Battery_C" (the gun) and "SMHole1" to "SMHole4"; "signal" and
// "body" (the emitter the support machines leave from) are the plain entity's own. The two entity classes carry it
// beside the plain entity. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/String.h"

#include <array>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

struct cChaseBossTankParts {
    Obj<TavroEngine::GameObject> m_BatteryBObj;
    Obj<TavroEngine::GameObject> m_BatteryCObj;
    Obj<TavroEngine::GameObject> m_ShadowBObj;
    std::array<Obj<TavroEngine::GameObject>, 4> m_SMHoleObj{};

    // The emitter's and the signal's names.
    static bool IsEmitter(const System::String& name) { return name == u"body"; }
    static bool IsSignal(const System::String& name) { return name == u"signal"; }
    // Takes the part into its field (the entity's shadow into `shadow`). A hole whose seventh character is no digit
    // 1 to 4 is passed over (the digit would not parse, or names no slot).
    void Take(const Obj<TavroEngine::GameObject>& part, Obj<TavroEngine::GameObject>& shadow);
};

} // namespace Tovrin1::Chase
