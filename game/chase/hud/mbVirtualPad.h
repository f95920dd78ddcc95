#pragma once

// The debug virtual pad: an on-screen stick the chase input shows while the debug option isVirtualPad is on. The
// place where the owning touch began is the pad's centre; the finger's offset from it, in layout points, moves the
// stick and steers and accelerates in full steps (-1, 0 or +1 per axis). The frame and the stick are empty
// placeholder objects (nothing is drawn). Created and destroyed by cChaseInput on the main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/Obj.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class mbVirtualPad : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbVirtualPad, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FULL_TRAVEL = 176.0f;        // finger offset at which the stick reaches its end
    static constexpr float STICK_TRAVEL = 112.0f;       // largest stick displacement from the centre
    static constexpr float TRAVEL_SCALE = 0.636364f;    // stick displacement per unit of finger offset
    static constexpr float DEAD_ZONE = 64.0f;           // per-axis stick displacement that still counts as centred
    static constexpr float FRAME_Z = -950.0f, STICK_Z = -951.0f;

    Obj<TavroEngine::GameObject> m_Frame; // "dummy_pad"
    Obj<TavroEngine::GameObject> m_Stick; // "dummy_stick"

    // A new object "mbVirtualPad" with the pad and its view, scaled by the layout's GUI scale.
    static Obj<mbVirtualPad> createObj();
    // Makes the missing frame and stick placeholders under the pad.
    void createView();
    // Places frame and stick for a touch that began at `start` and is now at `current` (screen pixels) and answers
    // the stick value: each axis -1, 0 or +1 (0 while the stick is within the dead zone on that axis).
    TavroEngine::Vector2 updatePosition(const TavroEngine::Vector2& start, const TavroEngine::Vector2& current);
    // The stick value of a finger offset in layout points (the rule updatePosition applies).
    static TavroEngine::Vector2 StickValue(TavroEngine::Vector2 offset, TavroEngine::Vector2* stick = nullptr);
};

} // namespace Tovrin1::Chase
