#pragma once

// The common set-up of the 2D layer's shared generators (text objects, windows, dialogs, buttons, lines), which
// must exist before any screen draws with them. cCommon::Setup removes every generator and makes a fresh set, in
// one fixed order; the game manager's start-up runs it through the common set-up slot, and scenes that need a
// fresh set (the roulette, a story chat sequence) call it again. Objects the generators built are not touched.
// cCommonScreen registers the common screen parts' roots (menu, model, message, user status) as they are built;
// Remove destroys the ones still alive (the title and boot scenes clear them). Main thread only.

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

class cCommonScreen {
public:
    enum class ePart : int32_t { MENU = 0, MODEL = 1, MESSAGE = 2, USER_STATUS = 3 };
    static constexpr size_t PART_COUNT = 4;

    // A part built again replaces the reference; the older object stays its builder's.
    static void Regist(ePart part, const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::GameObject> Get(ePart part) { return s_parts[size_t(part)]; }
    // Destroys the registered parts that are still alive and forgets them all.
    static void Remove();

private:
    static inline std::array<Obj<TavroEngine::GameObject>, PART_COUNT> s_parts;
};

} // namespace Tovrin1::Common
