/*
 * Turns the times, distances and rates a caller passes in into HUD text, colours, sounds and
 * popups. The two-argument setTime does most of the work: from limit minus current it picks the
 * colour, gives the beeps, opens notices through PopHurryUp, starts the final countdown and lets
 * WriteTime draw the digits. Its progress between calls lives in m_SeCountDown, m_CountDownPoints
 * and m_FinalCountDown, which are used up as time runs down and not rewound here. Popups go
 * through addSubObject so that clearMission can find them. Setters store their values before
 * testing for a view, so the state holds even when nothing can be drawn.
 */
#include "game/chase/hud/cSpeedProgressPanel.h"

#include "game/chase/hud/mbTimeUpCountDown.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/mbSpeedMeter.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Chase {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// ---- hurry-up notice ----

mbHurryUp::Content mbHurryUp::ContentFor(float rest) {
    if (rest < 60) {
        // Adding 5 before the cut to an integer rounds to the nearest ten: 29.8 gives 34.8 / 10,
        // cut to 3, so 30. Notices fire slightly before or after their mark, and this keeps the
        // round number on screen.
        const int32_t number = int32_t((rest + 5) / 10) * 10;
        const Color color = number <= 10 ? Color(1, 0, 0, 1) : number <= 30 ? Color(1, 1, 0, 1) : Color(1, 1, 1, 1);
        return {number, "countf_sec", color};
    }
    // Minutes are cut, not rounded, so 119 s still gives 1. The notice of the 60 s point therefore
    // reads 1 with countf_min when caught at 60.2 s, but 60 with countf_sec when caught at 59.9 s.
    return {std::max(1, int32_t(rest / 60)), "countf_min", Color(1, 1, 1, 1)};
}

// The root gets no parent, so destroying the panel's object does not take it along; the caller has
// to hand it to addSubObject.
Obj<mbHurryUp> mbHurryUp::createObj(float rest_seconds) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbHurryUp"));
    const Obj<mbHurryUp> hurry = obj->AddComponent<mbHurryUp>();
    hurry->setup(rest_seconds);
    obj->transform()->set_position(Vector3(0, 100, -245));
    Sys::cLayout::SetScale(obj->transform());
    return hurry;
}

void mbHurryUp::setup(float rest_seconds) {
    const Content c = ContentFor(rest_seconds);
    m_FontColor = c.color;
    m_Time = 0;
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    // Without the atlas or one of its two words the root stays empty and no animation starts, but
    // createObj still returns a valid component.
    if (atlas == nullptr || atlas->GetInfo("countf_left") == nullptr || atlas->GetInfo(c.unit) == nullptr)
        return;
    const float lead = float(atlas->GetTexWid("countf_left")), unit = float(atlas->GetTexWid(c.unit));
    const float digits = Common::cEnemyDamagePanel::calcLength(NumberAtlasPrefix, c.number);
    // The parts use a left-middle origin, so each x is a left edge and half the total width
    // centres the row. With widths 100, 40 and 60 for lead, digits and unit, x0 is -100, the
    // number starts at 0 and the unit at 40.
    const float x0 = -(lead + unit + digits) / 2;
    const auto place = [&](const Obj<GameObject>& part, float x) {
        if (part == nullptr)
            return;
        part->transform()->set_parent(transform());
        part->transform()->set_localPosition(Vector3(x, 0, 0));
        part->transform()->set_localScale(Vector3(1, 1, 1));
    };
    const auto sprite = [&](const char* name) {
        return atlas->GenerateObj(MakeRef<Sys::cAtlasMeshSpec>(name, Sys::eOriginIs::LEFT_MIDDLE, 0.0f, 0.0f, false));
    };
    m_RestTextObject = sprite("countf_left");
    m_NumberTextObject =
        Common::cEnemyDamagePanel::createNumber(NumberAtlasPrefix, c.number, Sys::eOriginIs::LEFT_MIDDLE, false, false);
    m_UnitTextObject = sprite(c.unit);
    place(m_RestTextObject, x0);
    place(m_NumberTextObject, x0 + lead);
    place(m_UnitTextObject, x0 + lead + digits);
    // Hides the parts until the fade starts, as sequence waits a frame before its first Show. It
    // has to follow the place calls, because Tint reaches the parts as children of this object.
    Tint(0);
    StartCoroutine(sequence());
}

void mbHurryUp::Tint(float alpha) {
    const auto renderers = GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        if (const Obj<TavroEngine::Material> m = (*renderers)[i]->material())
            m->set_color(Color(m_FontColor.r, m_FontColor.g, m_FontColor.b, alpha));
}

void mbHurryUp::Show(float alpha, float scale) {
    // The local scale is overwritten before the GUI scale is applied, so the result of the
    // previous frame does not build up.
    transform()->set_localScale(Vector3(scale, scale, 1));
    Sys::cLayout::SetScale(transform());
    Tint(alpha);
}

IEnumerator mbHurryUp::sequence() {
    // From the next frame on, once createObj has placed the popup and applied the GUI scale.
    co_yield nullptr;
    // Time is added before Show, so the last pass of a phase can overshoot its length; the min
    // calls hold the end value. With 0.1 s frames the fade-in shows alpha 0.67 at 0.1 s and 1 at
    // 0.2 s.
    for (m_Time = 0; m_Time < FADE_IN; co_yield nullptr) {
        m_Time += TavroEngine::Time::deltaTime();
        Show(std::min(m_Time / FADE_IN, 1.0f), 1);
    }
    for (m_Time = 0; m_Time < GROW; co_yield nullptr) {
        m_Time += TavroEngine::Time::deltaTime();
        Show(1, 1 + 0.5f * std::min(m_Time / GROW, 1.0f));
    }
    for (m_Time = 0; m_Time < FADE_OUT; co_yield nullptr) {
        m_Time += TavroEngine::Time::deltaTime();
        const float t = std::min(m_Time, FADE_OUT);
        // Continues from the 1.5 the growth phase ended on, so there is no jump; at t = 0.25 the
        // alpha is 0 and the scale 1.625.
        Show(1 - t / FADE_OUT, 1.5f + 0.5f * t);
    }
    Sys::cMisc::DestroyObj(m_RestTextObject);
    Sys::cMisc::DestroyObj(m_NumberTextObject);
    Sys::cMisc::DestroyObj(m_UnitTextObject);
}

// ---- panel ----

std::string cSpeedProgressPanel::getTimeStr(float second, int32_t fontsize) {
    // For 75.25 s and size 20: m is 1, s is 15.25 and hundredths is 25, giving
    // "[f20]1:15[f15].25".
    const int32_t m = int32_t(second / 60);
    const float s = second - 60.0f * float(m);
    const int32_t hundredths = TavroEngine::Mathf::RoundToInt((s - float(int32_t(s))) * 100);
    char text[64];
    std::snprintf(text, sizeof text, "[f%d]%d:%02d[f%d].%02d", int(fontsize), int(m), int(int32_t(s)),
                  int(fontsize * 3 / 4), int(hundredths));
    return text;
}

std::string cSpeedProgressPanel::getDistanceStr(float remainDistance) {
    char text[32];
    std::snprintf(text, sizeof text, "[f24]%04d[f20]m", int(std::clamp(int32_t(remainDistance), 0, 9999)));
    return text;
}

cSpeedProgressPanel::cSpeedProgressPanel() {
    m_obj = CreatePanelObj(PREFAB_PATH, Sys::eLayout::CENTER, 426, 10, Hud::PANEL_Z);
    m_script = ViewOf<mbSpeedProgressPanel>(m_obj);
    // With no view m_progress stays null, which is what the other methods test before drawing. The
    // text generators below are made in either case, so setTime can use m_genTime unchecked.
    if (m_script != nullptr) {
        m_progress = m_script->m_progress;
        Tovrin1_Debug::cDebug::Assert(m_progress != nullptr, "no script");
    }
    m_genSpd = Hud::TextGenerator(u"f32");
    m_genTime = Hud::TextGenerator(u"f20");
    m_genRemain = Hud::TextGenerator(u"e#000000 c#c30007");
}

cSpeedProgressPanel::~cSpeedProgressPanel() = default;

void cSpeedProgressPanel::setSpeed(int32_t, int32_t) {}

void cSpeedProgressPanel::WriteTime(float second) {
    if (m_obj == nullptr || !m_obj->activeSelf() || m_progress == nullptr || m_progress->m_time == nullptr)
        return;
    m_genTime->changeObj(m_progress->m_time, System::String::FromUTF8(getTimeStr(second, 20)), Sys::eOriginIs::CENTER);
}

void cSpeedProgressPanel::setTime(float second) {
    time = second;
    // The -1 marks that no limit applies to the stored time.
    timeLimit = -1;
    WriteTime(second);
}

// Keeps the exact rest in popups, while the notice itself shows the rounded value from ContentFor.
void cSpeedProgressPanel::PopHurryUp(float rest) {
    popups.push_back(rest);
    const Obj<mbHurryUp> hurry = mbHurryUp::createObj(rest);
    addSubObject(hurry->gameObject());
    if (m_script != nullptr && m_script->m_PopupSe != nullptr)
        Sys::cSe::PlayOneShot(m_script->m_PopupSe);
}

void cSpeedProgressPanel::setTime(float current, float limit) {
    time = current;
    timeLimit = limit;
    // An inactive panel or a limit of 0 stops here with the values already stored. A panel with no
    // object at all goes on, so beeps and notices are still counted without a prefab.
    if ((m_obj != nullptr && !m_obj->activeSelf()) || limit == 0)
        return;
    const float rest = limit - current;
    const bool yellow = rest <= 30, red = rest <= 10;
    // Set on the generator before the WriteTime call at the end, so the digits written in this
    // call use the new colour.
    m_genTime->set_mojiColor(red ? Color(1, 0, 0, 1) : yellow ? Color(1, 1, 0, 1) : Color(1, 1, 1, 1));
    if (m_progress != nullptr) {
        m_progress->m_timeBlink = red;
        if (yellow) {
            m_progress->m_effectColor = red ? Color(1, 0, 0, 1) : Color(1, 1, 0, 1);
            if (m_progress->m_timeEffect != nullptr)
                m_progress->m_timeEffect->SetActive(true);
        }
        if (red && m_progress->m_timeFrame != nullptr)
            m_progress->m_timeFrame->transform()->set_localScale(Vector3(1.5f, 1.5f, 1));
    }
    // m_SeCountDown holds the last second announced and starts at 9, so the first beep comes just
    // under 8.9 s, when rest + 0.1 is cut to 8. A jump from there to 5.5 s lowers the counter from
    // 8 to 5 in one go. The test against 0 ends the beeps once the counter is used up, even if
    // rest turns negative.
    if (red && m_SeCountDown > 0 && int32_t(rest + 0.1f) < m_SeCountDown) {
        while (m_SeCountDown > 0 && int32_t(rest + 0.1f) < m_SeCountDown)
            --m_SeCountDown;
        // Several seconds passed in one frame give one beep; the last one is at 0.
        ++beeps;
        if (m_script != nullptr && m_script->m_CountDownSe != nullptr)
            Sys::cSe::PlayOneShot(m_script->m_CountDownSe);
    }
    for (float& p : m_CountDownPoints) {
        // Points at or above the limit are left out, so a 60 s stage gives no notice at its very
        // start. The same test skips spent points, since USED_POINT is the largest float. The 0.3
        // lets a notice open slightly early.
        if (p >= limit || rest > p + 0.3f)
            continue;
        const float point = p;
        p = USED_POINT;
        // A point passed by more than a second (a stage joined late) is used up silently.
        if (rest >= point - 1)
            PopHurryUp(rest);
    }
    // The flag is needed because rest stays below the threshold on the following calls, which
    // would otherwise each create another countdown.
    if (!m_FinalCountDown && rest <= FINAL_COUNT_DOWN) {
        addSubObject(mbTimeUpCountDown::createObj()->gameObject());
        m_FinalCountDown = true;
    }
    // The clamp keeps the display at zero once the limit has passed; the tests above use the
    // unclamped rest.
    WriteTime(std::max(rest, 0.0f));
}

void cSpeedProgressPanel::setTimeActive(bool flag) {
    timeActive = flag;
    // Switches the parent of the time text, so whatever else sits under that parent is shown or
    // hidden with it.
    if (m_progress != nullptr && m_progress->m_time != nullptr && m_progress->m_time->transform()->parent() != nullptr)
        m_progress->m_time->transform()->parent()->gameObject()->SetActive(flag);
}

// With 300 m left of 1200 m the rate is 0.75. A remainder longer than the course clamps to 0,
// while the text still shows the distance as given, within the range of getDistanceStr.
void cSpeedProgressPanel::setPlayerLocation(float remain, float all) {
    remainDistance = remain;
    allDistance = all;
    // A course without length shows the player at the start.
    playerRate = all > 0 ? std::clamp(1.0f - remain / all, 0.0f, 1.0f) : 0.0f;
    if (m_progress == nullptr)
        return;
    m_progress->setPlayerLocation(playerRate);
    if (m_progress->m_remainText == nullptr)
        return;
    m_genRemain->changeObj(m_progress->m_remainText, System::String::FromUTF8(getDistanceStr(remain)),
                           Sys::eOriginIs::CENTER);
}

// Moves the icon alone: the rate is taken unclamped, and the stored distances and the text keep
// their last values.
void cSpeedProgressPanel::setPlayerLocation(float rate) {
    playerRate = rate;
    if (m_progress != nullptr)
        m_progress->setPlayerLocation(rate);
}

void cSpeedProgressPanel::setDistanceNumberActive(bool flag) {
    distanceNumberActive = flag;
    if (m_progress != nullptr && m_progress->m_remain != nullptr)
        m_progress->m_remain->SetActive(flag);
}

void cSpeedProgressPanel::setBossLocation(float rate) {
    bossRate = rate;
    if (m_progress != nullptr)
        m_progress->setBossLocation(rate);
}

void cSpeedProgressPanel::setBossVisible(bool f) {
    bossVisible = f;
    if (m_progress != nullptr)
        m_progress->setBossVisible(f);
}

void cSpeedProgressPanel::changeBoss2Guest() {
    bossIsGuest = true;
    if (m_progress != nullptr)
        m_progress->changeBoss2Guest();
}

void cSpeedProgressPanel::addSubObject(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    for (Obj<GameObject>& slot : m_CountDownObjects)
        if (slot == nullptr) {
            slot = obj;
            return;
        }
}

void cSpeedProgressPanel::clearMission() {
    cleared = true;
    for (Obj<GameObject>& obj : m_CountDownObjects) {
        if (obj != nullptr)
            Sys::cMisc::DestroyObj(obj);
        // Emptying the slot lets a later popup use it and keeps a second call from destroying the
        // same object again.
        obj = nullptr;
    }
}

void cSpeedProgressPanel::Destroy() {
    cHudPanel::Destroy();
    // Both views are dropped so that later setter calls fail their null tests instead of writing
    // to objects that went with the panel.
    m_script = nullptr;
    m_progress = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbHurryUp, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cSpeedProgressPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
