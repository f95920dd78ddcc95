/*
 * Runs short 2D motions from per-frame updates. The dance, the burst and the line caption are
 * small state machines: start moves them out of phase None, Update adds frame time to m_Time, and
 * reaching the phase's length moves them on and restarts the count from 0. The band has no phases
 * and counts a wait and then a scaling time down instead. A line caption also spawns bursts as
 * separate objects, which copy its message and end by themselves. The create calls belong before
 * start, since they supply what the updates tint, scale and destroy.
 */
#include "game/duel/mb2dMotion.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Duel {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

TAVRO_REGISTER_SCRIPT_CLASS(mb2dBand, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mb2dDance, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mb2dExpand, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbLineMessage, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbLineMessage::m_FadeInTime, &mbLineMessage::m_DispTime, &mbLineMessage::m_FadeOutTime,
                 &mbLineMessage::m_Expand>();
}

// ---- band ----

void mb2dBand::close(float seconds) {
    // Both fields get the length: m_CloseTime counts down while m_CloseEnd stays as the divisor. A
    // pending wait still holds the motion back, so wait may be called before or after this.
    m_CloseTime = m_CloseEnd = seconds;
    m_IsOpen = false;
}

void mb2dBand::open(float seconds) {
    m_CloseTime = m_CloseEnd = seconds;
    m_IsOpen = true;
    // The band is flattened at once, so it is not seen at its old height during a wait or before
    // the next Update.
    transform()->set_localScale(Vector3(1, 0, 1));
}

void mb2dBand::Update() {
    const float dt = Time::deltaTime();
    if (m_WaitTime > 0 && m_WaitEnd > 0) {
        // The frame that ends the wait goes on into the scaling below with its whole dt; time past
        // the wait's end is not split off.
        m_WaitTime -= dt;
        if (m_WaitTime > 0)
            return;
    }
    if (m_CloseTime > 0 && m_CloseEnd > 0) {
        // Clamping at 0 makes the last step land exactly on height 0 or 1, after which this block
        // is skipped. Closing over 0.5 s, a first frame of 0.1 s leaves 0.4 s and gives height
        // 0.8; opening gives 0.2.
        m_CloseTime = std::max(m_CloseTime - dt, 0.0f);
        float f = m_CloseTime / m_CloseEnd;
        if (m_IsOpen)
            f = 1 - f;
        transform()->set_localScale(Vector3(1, f, 1));
    }
}

// ---- dance ----

void mb2dDance::setColor(const Color& color) {
    m_Color = color;
    cAssist::changeColor(gameObject(), color);
}

void mb2dDance::start() {
    // A running hop is not restarted. The phase returns to None when the hop ends, so the same
    // sprite can dance again.
    if (m_Phase != ePhase::None)
        return;
    m_Phase = ePhase::Wait;
    m_Time = 0;
    // m_Times is indexed by the phase's number: 0.1 s of waiting, 0.085 s up, 0.055 s down. Entry
    // 0 belongs to None and is not used as a length.
    m_EndTime = m_Times[1];
    m_StartPosition = transform()->position();
    // The hop's height in layout units, as a world offset.
    const Obj<GameObject> low = GameObject::Create(System::String(u"mb2dDance_low"));
    const Obj<GameObject> high = GameObject::Create(System::String(u"mb2dDance_high"));
    cLayout::SetPosition(low->transform(), eLayout::LEFT, 0, 0, 0);
    cLayout::SetPosition(high->transform(), eLayout::LEFT, 0, -m_JumpHeight, 0);
    // Subtracting the two probes cancels the layout's origin and leaves just the world distance of
    // m_JumpHeight units. The probes are destroyed immediately so that they do not linger until
    // the end of the frame.
    m_HighestPosition = m_StartPosition + (high->transform()->position() - low->transform()->position());
    TavroEngine::Object::DestroyImmediate(low);
    TavroEngine::Object::DestroyImmediate(high);
    // Invisible while waiting; the fade comes with the way up.
    cAssist::changeColor(gameObject(), Color(0, 0, 0, 0));
}

void mb2dDance::Update() {
    if (m_Phase == ePhase::None)
        return;
    m_Time += Time::deltaTime();
    if (m_Time >= m_EndTime) {
        // The last fading frame fell short of full alpha, so the exact colour is set once as the
        // rise ends.
        if (m_Phase == ePhase::JumpUp)
            cAssist::changeColor(gameObject(), m_Color);
        const ePhase was = m_Phase;
        m_Phase = ePhase(int32_t(m_Phase) + 1);
        m_Time = 0;
        // The end is handled before m_Times is read again: the phase has just become 4, one past
        // the array's last entry. Setting the start position exactly removes what the last falling
        // frame left over.
        if (was == ePhase::JumpDown) {
            transform()->set_position(m_StartPosition);
            m_Phase = ePhase::None;
            return;
        }
        m_EndTime = m_Times[size_t(m_Phase)];
    }
    // A phase of length 0 would divide by zero below; it is passed on the next Update instead.
    if (m_EndTime == 0)
        return;
    if (m_Phase == ePhase::JumpUp) {
        // A quarter sine wave starts fast and slows towards the top: halfway through the time, s
        // is about 0.71 of the height and of the alpha. The fall below is linear.
        const float s = std::sin((m_Time / m_EndTime) * float(M_PI) / 2);
        transform()->set_position(m_StartPosition * (1 - s) + m_HighestPosition * s);
        cAssist::changeColor(gameObject(), Color(m_Color.r, m_Color.g, m_Color.b, m_Color.a * s));
    } else if (m_Phase == ePhase::JumpDown) {
        const float u = m_Time / m_EndTime;
        transform()->set_position(m_StartPosition * u + m_HighestPosition * (1 - u));
    }
}

// ---- expand ----

float mb2dExpand::RealFrameTime() {
    // At time scale 0.25, a scaled frame of 0.004 s counts as 0.016 s.
    const float scale = Time::timeScale();
    return scale > 0 ? Time::deltaTime() / scale : Time::unscaledDeltaTime();
}

void mb2dExpand::createMessage(const Obj<GameObject>& source, const Vector3& offset) {
    if (source == nullptr)
        return;
    // The burst works on a copy, so the source can be destroyed or recoloured meanwhile. The copy
    // keeps its world placement when parented, and the white tint below replaces the one it was
    // copied with.
    m_2D = TavroEngine::Object::Instantiate(source, source->transform()->position() + offset,
                                            source->transform()->rotation());
    m_2D->transform()->SetParent(transform(), true);
    cAssist::changeColor(gameObject(), Color(1, 1, 1, 1));
    gameObject()->set_name(System::String(u"mb2dExpand"));
}

void mb2dExpand::createAtlas(const std::string& name, const Vector3& position) {
    Obj<GameObject> sprite;
    // Without the atlas the sprite stays null, and createSprite then just names the object.
    if (const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
        atlas != nullptr)
        sprite = atlas->GenerateObj(name, Tovrin1::Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    createSprite(sprite, position);
}

void mb2dExpand::createSprite(const Obj<GameObject>& sprite, const Vector3& position) {
    // Takes over the given object rather than copying it: as a child it is destroyed together with
    // the burst.
    m_2D = sprite;
    if (m_2D != nullptr) {
        m_2D->transform()->SetParent(transform(), false);
        m_2D->transform()->set_localPosition(position);
        m_2D->transform()->set_localScale(Vector3(1, 1, 1));
    }
    gameObject()->set_name(System::String(u"mb2dExpand"));
}

void mb2dExpand::start() {
    // A finished burst stays in Dead and is not started again, unlike the dance.
    if (m_Phase != ePhase::None)
        return;
    m_Phase = ePhase::FadeIn;
    m_Time = 0;
}

void mb2dExpand::Update() {
    m_Time += RealFrameTime();
    const Color c = m_DefaultColor;
    switch (m_Phase) {
    case ePhase::FadeIn: {
        // A length of 0 counts as finished, which avoids the division. At most one phase is passed
        // per Update, so with the default zero fade-in and hold, the first frame shows full
        // colour, the second ends the hold and the third begins to grow.
        float t = m_FadeInTime > 0 ? m_Time / m_FadeInTime : 1.0f;
        if (t >= 1) {
            m_Phase = ePhase::Wait;
            m_Time = 0;
            t = 1;
        }
        cAssist::changeColor(gameObject(), Color(c.r, c.g, c.b, t));
        break;
    }
    case ePhase::Wait:
        if (m_Time >= m_DispTime) {
            m_Phase = ePhase::FadeOut;
            m_Time = 0;
        }
        break;
    case ePhase::FadeOut: {
        const float b = 1 - (m_FadeOutTime > 0 ? m_Time / m_FadeOutTime : 1.0f);
        if (b <= 0) {
            // Destroy takes effect at the end of the frame; Dead keeps any further Update from
            // acting.
            m_Phase = ePhase::Dead;
            m_Time = 0;
            TavroEngine::Object::Destroy(gameObject());
            break;
        }
        cAssist::changeColor(gameObject(), Color(c.r, c.g, c.b, b));
        // Growth is quick at first and eases off: with m_MaxScale 6, half the fade (b = 0.5)
        // already gives 1 + 6 * 0.75 = 5.5 times the size.
        const float s = 1 + m_MaxScale * (1 - b * b);
        transform()->set_localScale(Vector3(s, s, s));
        break;
    }
    default:
        break;
    }
}

// ---- line message ----

void mbLineMessage::createMessage(const Obj<GameObject>& sprite) {
    m_Message = sprite;
    // One unit in front of the band, which is placed at -200.
    if (m_Message != nullptr)
        cLayout::SetPosition(m_Message->transform(), eLayout::CENTER, 426.5f, 320, -201);
    if (const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
        atlas != nullptr)
        m_Back = atlas->GenerateObj(std::string("caption_peakburst_line"), Tovrin1::Sys::eOriginIs::CENTER, 0.0f, 0.0f,
                                    false);
    if (m_Back != nullptr) {
        cLayout::SetPosition(m_Back->transform(), eLayout::LEFT, 426.5f, 320, -200);
        m_Back->transform()->set_localScale(Vector3(1, 1, 1));
        cLayout::SetScale(m_Back->transform());
        // Parented with the world position kept, so the layout placement made just before
        // survives.
        m_Back->transform()->SetParent(transform(), true);
    }
    if (m_Message != nullptr)
        m_Message->transform()->SetParent(transform(), true);
    // Hidden until the fade-in, which does not begin before start is called.
    cAssist::changeColor(gameObject(), Color(0, 0, 0, 0));
    cAssist::changeColor(m_Message, Color(0, 0, 0, 0));
    gameObject()->set_name(System::String(u"mbLineMessage"));
}

void mbLineMessage::start() {
    if (m_Phase != ePhase::None)
        return;
    m_Phase = ePhase::FadeIn;
    m_Time = 0;
}

void mbLineMessage::Update() {
    // This is scaled time, so slow motion stretches the caption, while its echoes run in real
    // time.
    const float dt = Time::deltaTime();
    m_Time += dt;
    const Color c = m_DefaultColor;
    switch (m_Phase) {
    case ePhase::FadeIn: {
        float a = m_FadeInTime > 0 ? m_Time / m_FadeInTime : 1.0f;
        if (a >= 1) {
            m_Phase = ePhase::Wait;
            m_Time = 0;
            a = 1;
        }
        cAssist::changeColor(gameObject(), Color(c.r, c.g, c.b, a));
        break;
    }
    case ePhase::Wait:
        m_ExpandTime -= dt;
        if (m_Expand && m_ExpandTime <= 0) {
            // Adding the interval instead of resetting it carries any overshoot over, so the
            // echoes keep their rhythm. The countdown runs only during the hold: from 1.1 s, with
            // the default 1.5 s hold, echoes leave at about 1.1 s and 1.35 s.
            m_ExpandTime += 0.25f;
            const Obj<GameObject> echo = GameObject::Create(System::String(u"echo"));
            // The echo's root shares the message's x and y, so the copy grows about its own
            // centre. It is not parented to the caption and can outlive it.
            cLayout::SetPosition(echo->transform(), eLayout::CENTER, 426.5f, 320, -200);
            const Obj<mb2dExpand> expand = echo->AddComponent<mb2dExpand>();
            expand->createMessage(m_Message, Vector3(0, 0, 0));
            expand->start();
            ++m_Echoes;
        }
        if (m_Time >= m_DispTime) {
            m_Phase = ePhase::FadeOut;
            m_Time = 0;
        }
        break;
    case ePhase::FadeOut: {
        const float a = 1 - (m_FadeOutTime > 0 ? m_Time / m_FadeOutTime : 1.0f);
        if (a > 0) {
            cAssist::changeColor(gameObject(), Color(c.r, c.g, c.b, a));
            if (m_Back != nullptr) {
                cLayout::SetPosition(m_Back->transform(), eLayout::LEFT, 0, 320, -200);
                // The alpha doubles as the band's height, so it thins as it fades: at a = 0.25 a
                // quarter of the height is left. The scale is written afresh before SetScale, so
                // no frame builds on the last one's result.
                m_Back->transform()->set_localScale(Vector3(float(TavroEngine::Screen::width()) / 1024.0f, a, 1));
                cLayout::SetScale(m_Back->transform());
            }
        } else {
            m_Phase = ePhase::Dead;
            m_Time = 0;
            // The band needs no call of its own: it is a child and goes with this object.
            if (m_Message != nullptr)
                TavroEngine::Object::Destroy(m_Message);
            TavroEngine::Object::Destroy(gameObject());
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Tovrin1::Duel
