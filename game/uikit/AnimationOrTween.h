#pragma once

// The play settings shared by the kit's tweens and its play components: directions are negated and compared with
// the disable conditions, so the numbers are part of the behaviour.

#include <cstdint>

#include "platform/runtime/ScriptTraits.h"

namespace AnimationOrTween {

enum class Direction : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };
enum class EnableCondition : int32_t { DoNothing = 0, EnableThenPlay = 1 };
enum class DisableCondition : int32_t { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };
enum class Trigger : int32_t {
    OnClick = 0,
    OnHover = 1,
    OnPress = 2,
    OnHoverTrue = 3,
    OnHoverFalse = 4,
    OnPressTrue = 5,
    OnPressFalse = 6,
    OnActivate = 7,
    OnActivateTrue = 8,
    OnActivateFalse = 9,
    OnDoubleClick = 10,
    OnSelect = 11,
    OnSelectTrue = 12,
    OnSelectFalse = 13,
};

} // namespace AnimationOrTween

TAVRO_DECLARE_SCRIPT_TYPE(AnimationOrTween::Direction)
TAVRO_DECLARE_SCRIPT_TYPE(AnimationOrTween::EnableCondition)
TAVRO_DECLARE_SCRIPT_TYPE(AnimationOrTween::DisableCondition)
TAVRO_DECLARE_SCRIPT_TYPE(AnimationOrTween::Trigger)
