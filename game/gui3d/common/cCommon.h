#pragma once

// The common set-up of the 2D layer's shared generators (text objects, windows, dialogs, buttons, lines), which
// must exist before any screen draws with them. cCommon::Setup removes every generator and makes a fresh set, in
// one fixed order; the game manager's start-up runs it through the common set-up slot, and scenes that need a
// fresh set (the roulette, a story chat sequence) call it again. Objects the generators built are not touched.
// The older screens' furniture in one call is cCommonScreen (game/gui3d/old). Main thread only.

#include "engine/script/Obj.h"
#include "game/sys/eOriginIs.h"

#include <array>
#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

class cCommon {
public:
    // Remove, then _setup; IsDone is true from then on.
    static void Setup();
    // Drops every shared generator (they answer null until the next Setup).
    static void Remove();
    static void _setup();
    static bool IsDone() { return s_isDone; }

private:
    static inline bool s_isDone = false;
};

} // namespace Tovrin1::Common
