#pragma once

// The swipe-finger hint panel of the heads-up display, on the finger prefab: the course prompt that shows it sets
// its life, blink, travel, layout position, direction, layout and flip. The display's own issue completes what the
// panel does with them; until then it holds them. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/mbUILayouter.h" // eLayout and its script type

#include <cstdint>

namespace Tovrin1::Chase {
enum class eDirection : int32_t { DIR_NONE = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_UP = 4 };
}

class mbFingerActionPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbFingerActionPanel, TavroEngine::ScriptBehaviour)

public:
    float m_LifeTime = 0;
    float m_BlinkSpeed = 0;
    float m_MoveLength = 0;
    TavroEngine::Vector3 m_Pos;
    Tovrin1::Chase::eDirection m_Direction = Tovrin1::Chase::eDirection::DIR_NONE;
    Tovrin1::Sys::eLayout m_Layout = Tovrin1::Sys::eLayout::LEFT;
    bool m_FlipY = false;
};

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Chase::eDirection)
