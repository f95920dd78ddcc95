/*
 * Slides a hint finger along one axis again and again, then destroys its object once its life is
 * over. Start places the finger and takes the real time that Offset needs, and Update works out
 * the position afresh from m_Pos each frame, so no error adds up. The fields must be set before
 * Start, which reads the layout, position and flip.
 */
#include "game/chase/hud/mbFingerActionPanel.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using Tovrin1::Chase::eDirection;

float mbFingerActionPanel::Offset(float moveLength, float blinkSpeed, float t0, float t1) {
    constexpr float pi = 3.14159265f;
    const float p = std::fmod(blinkSpeed * (t1 + t0), pi);
    const float f = p / pi;
    return moveLength * (1 - f * f);
}

// Start and Update place the finger through the layout, so one is set up here if none exists yet.
void mbFingerActionPanel::Awake() {
    if (Tovrin1::Sys::cLayout::instance() == nullptr)
        Tovrin1::Sys::cLayout::Setup();
}

void mbFingerActionPanel::Start() {
    Tovrin1::Sys::cLayout::SetPosition(transform(), m_Layout, m_Pos.x, m_Pos.y, Tovrin1::Chase::Hud::PANEL_Z);
    if (m_FlipY) {
        TavroEngine::Vector3 s = transform()->localScale();
        s.y = -s.y;
        transform()->set_localScale(s);
    }
    Tovrin1::Sys::cLayout::SetScale(transform());
    m_StartReal = TavroEngine::Time::realtimeSinceStartup();
    m_GameTime = 0;
}

void mbFingerActionPanel::Update() {
    const float offset = Offset(m_MoveLength, m_BlinkSpeed, m_StartReal, TavroEngine::Time::realtimeSinceStartup());
    float x = m_Pos.x, y = m_Pos.y;
    // The finger begins out on the named side and ends at m_Pos: for DIR_RIGHT with x = 100 and a
    // length of 20 it runs from 120 to 100.
    switch (m_Direction) {
    case eDirection::DIR_RIGHT:
        x += offset;
        break;
    case eDirection::DIR_DOWN:
        y += offset;
        break;
    case eDirection::DIR_LEFT:
        x -= offset;
        break;
    case eDirection::DIR_UP:
        y -= offset;
        break;
    default:
        break;
    }
    // With DIR_NONE the finger rests where Start put it.
    if (m_Direction != eDirection::DIR_NONE)
        Tovrin1::Sys::cLayout::SetPosition(transform(), m_Layout, x, y, m_Pos.z);
    m_GameTime += TavroEngine::Time::deltaTime();
    if (m_GameTime > m_LifeTime)
        TavroEngine::Object::Destroy(gameObject());
}

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::eDirection, "Tovrin1.Chase", "eDirection", "Tovrin1.dll") {
    klass.EnumValue("DIR_NONE", Tovrin1::Chase::eDirection::DIR_NONE);
    klass.EnumValue("DIR_RIGHT", Tovrin1::Chase::eDirection::DIR_RIGHT);
    klass.EnumValue("DIR_DOWN", Tovrin1::Chase::eDirection::DIR_DOWN);
    klass.EnumValue("DIR_LEFT", Tovrin1::Chase::eDirection::DIR_LEFT);
    klass.EnumValue("DIR_UP", Tovrin1::Chase::eDirection::DIR_UP);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbFingerActionPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbFingerActionPanel::m_LifeTime, &mbFingerActionPanel::m_BlinkSpeed,
                 &mbFingerActionPanel::m_MoveLength, &mbFingerActionPanel::m_Pos, &mbFingerActionPanel::m_Direction,
                 &mbFingerActionPanel::m_Layout, &mbFingerActionPanel::m_FlipY>();
}
