#pragma once

// The chase HP-gauge panels, as far as the system layer uses them: the chase heads-up display registers the root
// of each gauge panel it builds (the player's and a boss's: at most MAX_PANELS), and the boot and title scenes clear
// the ones still registered with Remove. It lives with the system layer until the heads-up display exists.
// Main thread only.

#include "engine/script/Obj.h"

#include <array>
#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class cHpGaugePanel {
public:
    static constexpr int32_t MAX_PANELS = 2;

    // False (nothing registered) when MAX_PANELS live panels are registered already; a destroyed panel frees its
    // place.
    static bool Regist(const Obj<TavroEngine::GameObject>& obj);
    // Destroys the registered panels that are still alive and clears the references; nothing when there are none.
    static void Remove();
    static int32_t Count();

private:
    static inline std::array<Obj<TavroEngine::GameObject>, MAX_PANELS> s_panels;
};

} // namespace Tovrin1::Chase
