#pragma once

#include <cstdint>

#include "engine/script/api/Vector2.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// One finger in the current frame, as Input.GetTouch hands it out. The engine fills it as a plain copy of its own
// touch record, so the fields keep the engine's order and sizes (40 bytes).
struct Touch {
    int32_t m_FingerId = 0;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta = 0.0f;
    int32_t m_TapCount = 0;
    TouchPhase m_Phase = TouchPhase::Began;

    int32_t fingerId() const { return m_FingerId; }
    Vector2 position() const { return m_Position; }
    int32_t tapCount() const { return m_TapCount; }
    TouchPhase phase() const { return m_Phase; }

    static const ScriptClass& StaticClass();
};

static_assert(sizeof(Touch) == 40, "the engine copies touches byte for byte");

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TouchPhase)
