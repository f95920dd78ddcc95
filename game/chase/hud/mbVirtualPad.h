#pragma once

// The debug virtual pad: an on-screen stick the chase input shows while the debug option isVirtualPad is on. The
// finger that owns it drags the stick; the deflection beyond a dead zone steers and accelerates. Least form: the pad
// keeps its frame and stick positions (layout points) and computes the deflection; nothing is drawn yet.
// Created and destroyed by cChaseInput on the main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/Obj.h"

namespace Tovrin1::Chase {

class mbVirtualPad : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbVirtualPad, TavroEngine::ScriptBehaviour)
public:
    static constexpr float STICK_RANGE = 112.0f;
    static constexpr float DEAD_ZONE = 64.0f;
    static constexpr float FULL_RANGE = 48.0f;

    TavroEngine::Vector2 m_FramePos;
    TavroEngine::Vector2 m_StickPos;

    static Obj<mbVirtualPad> createObj();
    // Moves the frame to frame_pos and the stick towards stick_pos (screen pixels), the stick at most STICK_RANGE
    // layout points from the frame; answers the deflection per axis: the offset beyond DEAD_ZONE over FULL_RANGE.
    TavroEngine::Vector2 updatePosition(const TavroEngine::Vector2& frame_pos, const TavroEngine::Vector2& stick_pos);
};

} // namespace Tovrin1::Chase
