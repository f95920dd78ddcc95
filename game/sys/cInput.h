#pragma once

// The 2D layer's pointer and back key. cInput reduces the engine's input to one primary pointer: the first touch
// when there is any (only the began, moved/stationary and ended phases count; a cancelled touch is neither held nor
// lifted), else mouse button 0. Positions are screen pixels, origin bottom left; a false answer gives the zero
// vector. cEscape routes the back key (key code 27 released): one handler at a time, blocked while any disable flag
// is set or a screen fade runs (a blocked press is dropped, not queued). The game manager calls cEscape::Update()
// once per frame after its other services. Main thread only.

#include "engine/script/api/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tovrin1::Sys {

class cInput {
public:
    using Vector3 = TavroEngine::Vector3;
    static bool GetTouchDown(Vector3& pos);
    static bool GetTouch(Vector3& pos);
    static bool GetTouchUp(Vector3& pos);
    static bool GetTouchDown() {
        Vector3 p;
        return GetTouchDown(p);
    }
    static bool GetTouch() {
        Vector3 p;
        return GetTouch(p);
    }
    static bool GetTouchUp() {
        Vector3 p;
        return GetTouchUp(p);
    }
    static bool GetEscape();
};

// The handler's result is not used.
using dOnEscape = std::function<bool()>;

class cEscape {
public:
    // Bits of one word; SCENE_CHANGE is the sign bit, so the word is only ever tested bitwise.
    enum class eDisableFlag : uint32_t {
        NONE = 0,
        PRIMARY = 1u << 1,
        FADE = 1u << 27,
        BACK = 1u << 28,
        PAUSE = 1u << 29,
        NETWORK = 1u << 30,
        SCENE_CHANGE = 1u << 31,
    };

    static void Update();
    // Also the on-screen back button's action: fade check, flags, handler.
    static void Exec();
    static void SetFunc(dOnEscape func) { s_func = std::move(func); }
    static const dOnEscape& func() { return s_func; }
    static eDisableFlag disable() { return s_disable; }
    static void set_disable(eDisableFlag value) { s_disable = value; }
    static void DisableOn(eDisableFlag f) { s_disable = eDisableFlag(uint32_t(s_disable) | uint32_t(f)); }
    static void DisableOff(eDisableFlag f) { s_disable = eDisableFlag(uint32_t(s_disable) & ~uint32_t(f)); }
    // The flag set as text ("BACK, SCENE_CHANGE"; "NONE" when empty).
    static std::string ToString(eDisableFlag flags);

private:
    static inline dOnEscape s_func;
    static inline eDisableFlag s_disable = eDisableFlag::NONE;
};

} // namespace Tovrin1::Sys
