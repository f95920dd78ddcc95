#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"

// Phases of an engine touch, numbered as the platform numbers its touch phases (its value is stored as it comes).
enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

inline bool IsFinishedTouchPhase(int32_t phase) {
    return phase == static_cast<int32_t>(TouchPhase::Ended) || phase == static_cast<int32_t>(TouchPhase::Canceled);
}

// One finger as the engine and the scripts see it during a frame. The script side reads it field by field, so the
// fields keep this order and these sizes.
struct Touch {
    int32_t m_FingerId = 0;   // the tracking slot, 0 to 127, stable for the life of the touch
    Vector2f m_Position;      // screen pixels, origin bottom left
    Vector2f m_RawPosition;   // points of the measuring view, origin top left
    Vector2f m_PositionDelta; // screen pixels moved during the input frame
    float m_TimeDelta = 0.0f; // seconds between this touch's events
    int32_t m_TapCount = 0;   // the platform's tap count of the last event
    int32_t m_Phase = static_cast<int32_t>(TouchPhase::Canceled);
};
