/*
 * Runs a gauge bar with a trailing bar for recent changes, and a separate number display for the
 * same kind of value. setGauge takes a new share and works out the trail; Update then lets the
 * trail shrink after a delay, blinks the background at low shares and shakes the gauge. Lengths
 * are shares of m_wid, divided by BAR_WID to become x scales. m_PrevMain links the calls: the next
 * trail is measured from it, and the shrinking trail is placed by it. The number display rebuilds
 * its digits only when its values change.
 */
#include "game/chase/hud/mbHpGaugeParts.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cEtc.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

void SetX(const Obj<GameObject>& obj, float x) {
    const Obj<TavroEngine::Transform> t = obj->transform();
    Vector3 p = t->localPosition();
    p.x = x;
    t->set_localPosition(p);
}

void SetScaleX(const Obj<GameObject>& obj, float sx) {
    const Obj<TavroEngine::Transform> t = obj->transform();
    Vector3 s = t->localScale();
    s.x = sx;
    t->set_localScale(s);
}

} // namespace

// ---- gauge bar ----

float mbHpGaugeParts::BlinkSpan(float main) {
    // The lower the share, the shorter the span; -1 means no blinking. The limits themselves
    // belong to the step above: 0.25 gives 0.6, and 0.4 gives -1.
    if (main < 0.2f)
        return 0.3f;
    if (main < 0.3f)
        return 0.6f;
    if (main < 0.4f)
        return 1.0f;
    return -1;
}

// Clearing m_Start makes the first Update take the position at that time as the shake's home, so
// the gauge can still be placed after Awake.
void mbHpGaugeParts::Awake() {
    setWidth(m_wid);
    m_shakeRadius = 5 * (Sys::cLayout::instance() != nullptr ? Sys::cLayout::instance()->guiScale() : 1.0f);
    m_shakeTime = 0;
    m_showScale = Vector3(0, 0, 0);
    m_Start = false;
}

// The bar is centred on the object, so a width of 200 puts its left end at -100. The trailing bars
// are not moved here; they get their place when setGauge or UpdateSubBar next sets them.
void mbHpGaugeParts::setWidth(float wid) {
    m_wid = wid;
    m_left = -wid / 2;
    if (m_barB != nullptr)
        SetX(m_barB, m_left);
}

// Both bars start at the main bar's end. A loss shows m_barR with a positive scale, running right
// over the lost part; a gain shows m_barC with a negative scale, running left over the gained
// part. Callers pass 0 for the other one.
void mbHpGaugeParts::PlaceSubBars(float x, float scaleR, float scaleC) {
    if (m_barR != nullptr) {
        SetX(m_barR, x);
        SetScaleX(m_barR, scaleR);
    }
    if (m_barC != nullptr) {
        SetX(m_barC, x);
        SetScaleX(m_barC, scaleC);
    }
}

// A negative rate2 asks for a trail from the previous share. Going from 0.8 to 0.5 at a width of
// 200 gives a delta of 0.3: the main bar ends at 0.5 * 200 - 100 = 0 and the trail is 60 long.
void mbHpGaugeParts::setGauge(float rate1, float rate2) {
    const float main = std::clamp(rate1, 0.0f, 1.0f);
    float delta;
    if (rate2 >= 0) {
        // The given trail may not reach past the full gauge: with a main share of 0.7, a rate2 of
        // 0.5 becomes 0.3.
        delta = std::clamp(rate2, 0.0f, 1.0f - main);
    } else if (m_PrevMain == 0) {
        // The first call after construction: nothing to trail from.
        m_SubRateCurrent = 0;
        delta = 0;
    } else {
        delta = m_PrevMain - main;
    }
    // Each call starts the delay anew. What is left of the old trail is added to the new one, so
    // 0.1 still showing and a fresh loss of 0.2 make 0.3. m_SubRateRemain keeps that start value
    // while m_SubRateCurrent shrinks.
    m_SubBarTime = 0;
    m_SubRateRemain = m_SubRateCurrent = m_SubRateCurrent + delta;
    if (m_barB != nullptr)
        m_barB->transform()->set_localScale(Vector3(main * m_wid / BAR_WID, 1, 1));
    const float sub = m_SubRateRemain * m_wid / BAR_WID;
    PlaceSubBars(main * m_wid + m_left, m_SubRateRemain > 0 ? sub : 0, m_SubRateRemain < 0 ? sub : 0);
    m_PrevMain = main;
    if (m_back != nullptr)
        setBackBlink(main);
}

// Drops the trail at once. With m_SubRateCurrent at 0, UpdateSubBar returns early until setGauge
// makes a new trail.
void mbHpGaugeParts::resetSubGauge() {
    m_SubRateRemain = m_SubRateCurrent = m_SubBarTime = 0;
    if (m_barR != nullptr) {
        SetX(m_barR, m_PrevMain * m_wid + m_left);
        SetScaleX(m_barR, 0);
    }
}

// Calls during a running countdown do not prolong it. Moving the timer up to DelayTime lets the
// trail shrink now instead of waiting out its delay.
void mbHpGaugeParts::hideDelay() {
    if (m_HideDelayTime > 0)
        return;
    m_SubBarTime = std::max(m_SubBarTime, DelayTime);
    m_HideDelayTime = HIDE_DELAY;
}

void mbHpGaugeParts::UpdateSubBar(float dt) {
    if (m_barR == nullptr || m_barC == nullptr || m_SubRateCurrent == 0)
        return;
    if (m_SubBarTime >= DelayTime) {
        // Falls evenly from 1 at DelayTime to 0 after ReduceTime and is applied to the start
        // value, not to the last result. Halfway, a trail of 0.3 stands at 0.15; at 0 the bars are
        // set once more and later calls return early.
        const float t = std::clamp(1 - (m_SubBarTime - DelayTime) / ReduceTime, 0.0f, 1.0f);
        m_SubRateCurrent = t * m_SubRateRemain;
        const float s = m_wid * m_SubRateCurrent / BAR_WID;
        PlaceSubBars(m_PrevMain * m_wid + m_left, std::max(0.0f, s), std::min(0.0f, s));
    }
    const Obj<TavroEngine::Renderer> r = m_barR->GetComponent<TavroEngine::Renderer>();
    // The timer runs only while the bar is drawn, so a trail does not run out unseen while its
    // renderer is disabled.
    if (r != nullptr && r->enabled()) {
        m_SubBarTime += dt;
        // A demonstration gauge holds its trailing bar.
        if (m_DemoMode && m_SubBarTime >= DelayTime)
            m_SubBarTime = 0.675f;
    }
}

void mbHpGaugeParts::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    if (m_HideDelayTime > 0) {
        m_HideDelayTime -= dt;
        // Nothing else is updated once the gauge has been switched off.
        if (m_HideDelayTime <= 0) {
            gameObject()->SetActive(false);
            return;
        }
    }
    UpdateSubBar(dt);
    if (m_back != nullptr)
        updateBack();
    const Obj<TavroEngine::Transform> t = transform();
    if (!m_Start) {
        m_HomePos = t->localPosition();
        m_Start = true;
    }
    if (m_shakeTime > 0) {
        m_shakeTime -= dt;
        // The last step uses an offset of 0, so the gauge ends exactly at its home position.
        m_LocalOfs =
            m_shakeTime > 0 ? TavroEngine::Random::insideUnitCircle() * m_shakeRadius : TavroEngine::Vector2(0, 0);
        t->set_localPosition(m_HomePos + Vector3(m_LocalOfs.x, m_LocalOfs.y, 0));
    }
}

// Shows the background only below a share of 0.4; updateBack then does the fading.
void mbHpGaugeParts::setBackBlink(float main) {
    m_blinkSpan = BlinkSpan(main);
    if (m_back == nullptr)
        return;
    m_back->SetActive(m_blinkSpan > 0);
    m_blinkMesh = Hud::MeshCopy(m_back);
}

void mbHpGaugeParts::updateBack() {
    if (m_blinkSpan <= 0 || m_blinkMesh == nullptr)
        return;
    // setGauge does not reset this time, so a new value does not start the blink over.
    m_blinkTime += TavroEngine::Time::deltaTime();
    const float a = Common::cEtc::CalcBlinkAlpha(m_blinkTime, m_blinkSpan, 0, 1);
    m_blinkMesh->SetColor(Color(m_blinkColor.r, m_blinkColor.g, m_blinkColor.b, a));
    m_blinkMesh->Update();
}

void mbHpGaugeParts::OnDestroy() {
    if (m_back != nullptr) {
        if (const Obj<TavroEngine::Renderer> r = m_back->GetComponent<TavroEngine::Renderer>(); r != nullptr) {
            // The renderer's own copy goes with the gauge; the atlas' shared material stays for the other panels.
            if (r->sharedMaterial() != nullptr)
                TavroEngine::Object::Destroy(r->material());
            r->set_material(nullptr);
        }
    }
    m_blinkMesh = nullptr;
}

// ---- number display ----

Color mbHpNumberDisp::ShareColor(double share) {
    // The limits match BlinkSpan's, so the digits change colour where the blinking changes: 25 of
    // 100 is orange, and exactly 20 of 100 is orange too, not red.
    if (share < 0.2)
        return Color(1, 0, 0, 1);
    if (share < 0.3)
        return Color(1, 0.5f, 0, 1);
    if (share < 0.4)
        return Color(1, 1, 0, 1);
    return Color(1, 1, 1, 1);
}

Obj<mbHpNumberDisp> mbHpNumberDisp::createObj(eDispType type, const Obj<TavroEngine::Transform>& parent,
                                              const Vector3& position_offset, int64_t current, int64_t max) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbHpNumberDisp"));
    if (parent != nullptr)
        obj->transform()->set_parent(parent);
    obj->transform()->set_localPosition(position_offset);
    obj->transform()->set_localScale(type == eDispType::PlayerChase ? Vector3(0.75f, 0.75f, 1) : Vector3(1, 1, 1));
    const Obj<mbHpNumberDisp> disp = obj->AddComponent<mbHpNumberDisp>();
    // The type must be set before updateNumber, which chooses the parts and their places by it.
    disp->m_Type = type;
    disp->updateNumber(current, max);
    return disp;
}

namespace {
void PlaceUnder(const Obj<GameObject>& child, const Obj<TavroEngine::Transform>& parent, Vector3 scale, Vector3 at) {
    if (child == nullptr)
        return;
    // The parent comes first because the scale and position that follow are meant relative to it.
    child->transform()->set_parent(parent);
    child->transform()->set_localScale(scale);
    child->transform()->set_localPosition(at);
}
} // namespace

void mbHpNumberDisp::updateNumber(int64_t current, int64_t max) {
    // A max of at least 1 keeps the division below valid, and the current value is held between 0
    // and max: 150 of 100 becomes 100.
    max = max <= 0 ? 1 : max;
    current = std::clamp<int64_t>(current, 0, max);
    // Compared after the clamping, so going from 120 to 110 of 100 rebuilds nothing.
    if (current == m_Current && max == m_Max)
        return;
    m_Current = current;
    m_Max = max;
    const Color tint = ShareColor(double(current) / double(max));
    const Obj<TavroEngine::Transform> t = transform();
    using Common::cEnemyDamagePanel;
    Sys::cMisc::DestroyObj(m_CurrentObject);
    // This type shows the current value alone, without slash or maximum.
    if (m_Type == eDispType::EnemyDuel) {
        m_CurrentObject = cEnemyDamagePanel::createNumber(cEnemyDamagePanel::DIGIT_PREFIX, current,
                                                          Sys::eOriginIs::RIGHT_MIDDLE, false, true);
        PlaceUnder(m_CurrentObject, t, Vector3(0.3f, 0.4f, 1), Vector3(144, -2, 0));
        Duel::cAssist::changeColor(m_CurrentObject, tint);
        return;
    }
    Sys::cMisc::DestroyObj(m_MaxObject);
    // The slash does not depend on the values, so it is made once and kept. If the atlas is not
    // there yet, the next change tries again.
    if (m_Slash == nullptr) {
        if (const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance()) {
            m_Slash = atlas->GenerateObj(
                MakeRef<Sys::cAtlasMeshSpec>("dmgf_slash", Sys::eOriginIs::CENTER, 0.0f, 0.0f, false));
            PlaceUnder(m_Slash, t, Vector3(0.4f, 0.4f, 1), Vector3(26, -2, 0));
        }
    }
    m_CurrentObject = cEnemyDamagePanel::createNumber(cEnemyDamagePanel::DIGIT_PREFIX, current,
                                                      Sys::eOriginIs::RIGHT_MIDDLE, false, true);
    // The current value ends at 16, the slash stands at 26 and the maximum begins at 36, so longer
    // numbers grow away from the slash on both sides. Only the current value is tinted.
    PlaceUnder(m_CurrentObject, t, Vector3(0.3f, 0.4f, 1), Vector3(16, -2, 0));
    Duel::cAssist::changeColor(m_CurrentObject, tint);
    m_MaxObject =
        cEnemyDamagePanel::createNumber(cEnemyDamagePanel::DIGIT_PREFIX, max, Sys::eOriginIs::LEFT_MIDDLE, false, true);
    PlaceUnder(m_MaxObject, t, Vector3(0.25f, 0.33f, 1), Vector3(36, -4, 0));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbHpGaugeParts, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbHpGaugeParts::m_hp, &mbHpGaugeParts::m_wakuL, &mbHpGaugeParts::m_wakuC, &mbHpGaugeParts::m_wakuR,
                 &mbHpGaugeParts::m_barB, &mbHpGaugeParts::m_barR, &mbHpGaugeParts::m_barC, &mbHpGaugeParts::m_wid,
                 &mbHpGaugeParts::m_DemoMode, &mbHpGaugeParts::m_back>();
}
// No fields are registered: createObj builds the display at run time and updateNumber fills it.
TAVRO_REGISTER_SCRIPT_CLASS(mbHpNumberDisp, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
