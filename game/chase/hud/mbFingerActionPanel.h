#pragma once

// The finger hint of the tutorial prompts, on the finger prefab: a finger that slides toward its end point with
// growing speed and snaps back, about m_BlinkSpeed / pi times a second, coming from the side m_Direction names, for
// m_LifeTime seconds of game time (the motion itself runs on real time, so a paused game still shows it moving).
// The course prompt that makes it sets the fields. Main thread only.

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
    float m_LifeTime = 2;
    float m_BlinkSpeed = 15;
    float m_MoveLength = 20;
    TavroEngine::Vector3 m_Pos;
    Tovrin1::Chase::eDirection m_Direction = Tovrin1::Chase::eDirection::DIR_NONE;
    Tovrin1::Sys::eLayout m_Layout = Tovrin1::Sys::eLayout::CENTER;
    bool m_FlipY = false;

    // The stroke's offset at real times t0 (the motion's start) and t1 (now): the quadratic ease-in from the
    // length to 0 over the phase blinkSpeed * (t1 + t0) modulo pi.
    static float Offset(float moveLength, float blinkSpeed, float t0, float t1);

    void Awake();
    void Start();
    void Update();

    float m_StartReal = 0;
    float m_GameTime = 0;
};

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Chase::eDirection)
