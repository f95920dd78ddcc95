/*
 * Plays the result screen's experience bars from their state before a mission to the one after it.
 * Awake hides the labels that are not due yet, copies both sets of values into fields and draws
 * the starting bar, then either starts seq or sets m_end at once when there is nothing to animate.
 * seq fills one level per round and hands each level-up to changeText, seqPop and seqBlink of the
 * base class. Both rows run nearly the same loop on different data. m_skip is read at each step,
 * so setting it affects a coroutine that is already running.
 */
#include "game/gui3d/result/mbPanel2Parts.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"

#include <algorithm>

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cBattleParam;
using Tovrin1::Sys::cSe;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(mbPanel2Parts, "", "Tovrin1.dll") {
    klass.Fields<&mbPanel2Parts::m_item, &mbPanel2Parts::m_title, &mbPanel2Parts::m_value, &mbPanel2Parts::m_Lv,
                 &mbPanel2Parts::m_Gas, &mbPanel2Parts::m_Friend, &mbPanel2Parts::m_LvPlus, &mbPanel2Parts::m_GasPlus,
                 &mbPanel2Parts::m_FriendPlus, &mbPanel2Parts::m_Gauge, &mbPanel2Parts::m_GaugeBg,
                 &mbPanel2Parts::m_GaugeEf, &mbPanel2Parts::m_LevelUp, &mbPanel2Parts::m_Se>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPanel3Parts, "", "Tovrin1.dll") {
    klass.Fields<&mbPanel3Parts::m_Icon, &mbPanel3Parts::m_QvName, &mbPanel3Parts::m_Lv, &mbPanel3Parts::m_Value,
                 &mbPanel3Parts::m_LvPlus, &mbPanel3Parts::m_ValuePlus, &mbPanel3Parts::m_Gauge,
                 &mbPanel3Parts::m_GaugeBg, &mbPanel3Parts::m_GaugeEf, &mbPanel3Parts::m_LevelUp,
                 &mbPanel3Parts::m_Se>();
}

namespace {

void Hide(const Obj<GameObject>& obj) {
    if (obj != nullptr)
        obj->SetActive(false);
}

// The 0 for a missing object never becomes a height: seqPop ends at once when it has no label.
float LocalY(const Obj<GameObject>& obj) { return obj != nullptr ? obj->transform()->localPosition().y : 0; }

// A prefab with fewer clips than the row plays is an error of the prefab: the missing sound is left out.
Obj<TavroEngine::AudioClip> Clip(const Ref<System::Array<Obj<TavroEngine::AudioClip>>>& clips, int32_t index) {
    // Index 0 is the looping fill sound and index 1 the level-up sound, so an array with a single
    // clip still has its fill sound.
    if (clips == nullptr || index >= clips->Length())
        return nullptr;
    return (*clips)[index];
}

// Takes the field by reference and clears it, so a second call, such as OnDestroy after seq has
// already stopped the loop, does nothing.
void StopLoop(Ref<Tovrin1::Sys::cSePlayer>& loop) {
    if (loop != nullptr)
        loop->Stop();
    loop = nullptr;
}

// One fill step: by the frame time, waiting a frame unless skipping (then at least the least step).
float FillStep(bool skip) {
    // The step is added to a ratio, so one second fills one bar. While skipping, seq does not
    // yield between steps; with a frame time of 0 the floor of 1/60 still fills a bar in about 60
    // steps, where a step of 0 would loop forever inside one frame.
    const float dt = TavroEngine::Time::deltaTime();
    return skip ? std::max(dt, mbPanel2Parts::SKIP_MIN_STEP) : dt;
}

System::String Decimal(int64_t value) { return System::String::Format(u"{0}", value); }

// The bracketed prefix is part of the stored text: 2 levels give "[c#6CF0E8]+2", which is also
// what plusText() returns.
System::String PlusText(int64_t levels) { return System::String(u"[c#6CF0E8]+") + Decimal(levels); }

// Steps 6 to 8 of a row's wake-up: false when the row ends at once (full gauge) instead of running.
bool SettleStart(const Obj<GameObject>& gauge, const Obj<GameObject>& bg, int64_t prevLv, int64_t nowLv,
                 int64_t prevExpMax, int64_t nowExp, int64_t& nowExpMax) {
    if (prevExpMax <= 0) {
        mbPanelPartsBase::setExpGauge(gauge, bg, 1);
        return false;
    }
    // No next threshold after the mission. If levels were gained, the current experience stands in
    // as the threshold so that the last bar ends full: experience 5000 on a level starting at 4000
    // gives 1000 / 1000 = 1. Left at 0 it would give 1000 / -4000, and the last fill would not
    // run.
    if (nowExpMax <= 0) {
        if (prevLv == nowLv) {
            mbPanelPartsBase::setExpGauge(gauge, bg, 1);
            return false;
        }
        nowExpMax = nowExp;
    }
    return true;
}

} // namespace

// --- The player's row ---

void mbPanel2Parts::Awake() {
    if (m_Lv == nullptr) {
        m_end = true;
        return;
    }
    // Hidden before any early return below, so a row that ends at once shows no level-up labels
    // either.
    for (const Obj<GameObject>& obj : {m_LvPlus, m_GasPlus, m_FriendPlus, m_LevelUp, m_GaugeEf, m_Gas, m_Friend})
        Hide(obj);
    for (const char16_t* child : {u"gas", u"friend"}) {
        Obj<TavroEngine::Transform> found = transform()->Find(child);
        if (found != nullptr && found->parent() == transform())
            found->gameObject()->SetActive(false);
    }
    // Taken before any pop moves the label; seqPop needs this resting height to put it back.
    m_lvup_y = LocalY(m_LevelUp);
    m_fullUpGas = nullptr;

    m_prevLv = cBattleParam::getPreLevel();
    m_nowLv = cBattleParam::getLevel();
    m_prevExp = cBattleParam::getPreExp();
    m_prevExpMax = cBattleParam::getPreNextExp();
    m_prevNeedExp = cBattleParam::getPreNeedExp();
    m_nowExp = cBattleParam::getExp();
    m_nowExpMax = cBattleParam::getNextExp();
    m_nowNeedExp = cBattleParam::getCurrentNeedExp();

    m_levelText = Decimal(m_prevLv);
    // changeText destroys the object it replaces, so its answer must go back into the field.
    m_Lv = changeText(m_Lv, 18, m_levelText, eOriginIs::RIGHT_MIDDLE);

    if (!SettleStart(m_Gauge, m_GaugeBg, m_prevLv, m_nowLv, m_prevExpMax, m_nowExp, m_nowExpMax)) {
        m_end = true;
        return;
    }
    // This starting ratio stays on screen during FIRST_WAIT. Experience 150 on a level running
    // from 100 to 300 gives 50 / 200 = 0.25.
    setExpGauge(m_Gauge, m_GaugeBg, LevelRatio(m_prevExp, m_prevNeedExp, m_prevExpMax));
    StartCoroutine(seq());
}

IEnumerator mbPanel2Parts::seq() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(FIRST_WAIT);
    float e = LevelRatio(m_prevExp, m_prevNeedExp, m_prevExpMax);
    int64_t lv = m_prevLv;
    for (;;) {
        if (lv > m_nowLv) {
            m_end = true;
            co_return;
        }
        m_loopSe = cSe::PlaySlot(Clip(m_Se, 0), true, 1.0f);
        // Levels below the final one fill to 1, the final one only to its own ratio. From level 3
        // at 0.5 to level 5 at 0.25 the rounds run 0.5 to 1, 0 to 1 and 0 to 0.25, about 1.75
        // seconds of filling without the pauses.
        while ((lv < m_nowLv && e <= 1) || (lv == m_nowLv && e <= LevelRatio(m_nowExp, m_nowNeedExp, m_nowExpMax))) {
            setExpGauge(m_Gauge, m_GaugeBg, e);
            e += FillStep(m_skip);
            if (!m_skip)
                co_yield nullptr;
        }
        e = 0;
        StopLoop(m_loopSe);
        // The final level has no level-up. Raising lv past m_nowLv makes the check at the top of
        // the loop set m_end, one frame later even when skipping.
        if (lv >= m_nowLv) {
            co_yield nullptr;
            ++lv;
            continue;
        }

        setExpGauge(m_Gauge, m_GaugeBg, 1);
        cSe::PlayOneShot(Clip(m_Se, 1));
        if (m_LvPlus != nullptr && !m_LvPlus->activeSelf())
            m_LvPlus->SetActive(true);
        // lv still names the level just filled, so the new level is lv + 1. Starting from 3, the
        // first level-up writes 4 and a plus of 4 - 3 = 1.
        m_levelText = Decimal(lv + 1);
        m_Lv = changeText(m_Lv, 18, m_levelText, eOriginIs::RIGHT_MIDDLE);
        m_plusText = PlusText(lv + 1 - m_prevLv);
        m_LvPlus = changeText(m_LvPlus, 14, m_plusText, eOriginIs::LEFT_MIDDLE);
        // Both effects run beside this coroutine. When skipping, several may overlap on the same
        // objects, since the pause below is left out.
        StartCoroutine(seqPop(m_LevelUp, m_lvup_y));
        StartCoroutine(seqBlink(m_GaugeEf));
        if (!m_skip)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(LEVEL_UP_WAIT);
        // Made at the first level-up only. The empty holder just carries the parent, position and
        // scale that changeText copies to the text; if no text can be made, the holder itself is
        // kept, so the field is set either way.
        if (m_fullUpGas == nullptr) {
            Obj<GameObject> holder = GameObject::Create(u"FullUpGas");
            holder->transform()->set_parent(transform());
            holder->transform()->set_localPosition(Vector3(265, -97, 0));
            holder->transform()->set_localScale(Vector3(1, 1, 1));
            m_fullUpGas = changeText(holder, 18, Localization::Get(u"Result_FullUpGas"), eOriginIs::CENTER);
        }
        ++lv;
    }
}

void mbPanel2Parts::OnDestroy() { StopLoop(m_loopSe); }

// --- One orbium slot's row ---

int32_t mbPanel3Parts::SlotOf(const std::string& objectName) {
    // Filled on the first call. An unknown name gives 0 just as "OrbiumParts0" does, so the two
    // cannot be told apart from the result.
    if (s_slots.empty())
        s_slots = {{"OrbiumParts0", 0}, {"OrbiumParts1", 1}, {"OrbiumParts2", 2}, {"OrbiumParts3", 3}};
    const auto found = s_slots.find(objectName);
    return found != s_slots.end() && found->second >= 1 && found->second <= 3 ? found->second : 0;
}

void mbPanel3Parts::Awake() {
    SlotOf({});
    if (m_Icon == nullptr) {
        m_end = true;
        return;
    }
    for (const Obj<GameObject>& obj : {m_LvPlus, m_ValuePlus, m_GaugeEf, m_LevelUp, m_Value})
        Hide(obj);
    // Clears the flag, so a StopLoopSe call made before wake-up does not silence the row.
    m_mute = false;
    m_lvup_y = LocalY(m_LevelUp);
    m_slot = SlotOf(gameObject()->name().ToUTF8());

    const auto& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    const auto weapon = wealth != nullptr ? wealth->CurrentWeapon : nullptr;
    // The slot is checked against the weapon's pit count before it is used: with 2 pits, slots 0
    // and 1 are asked for and slot 2 ends the row.
    const auto orbium = weapon != nullptr && m_slot < weapon->getMaxPitNumber() ? weapon->getOrbium(m_slot) : nullptr;
    if (orbium == nullptr || orbium->getID() == 0) {
        m_end = true;
        return;
    }
    const auto& grown = cBattleParam::getOrbiumParams();
    // The values after and before the mission sit in two separate lists, matched by the orbium's
    // string id. The row needs an entry in both; the first match counts.
    const auto growth = std::find_if(grown.begin(), grown.end(), [&](const auto& p) { return p.Id == orbium->getStrId(); });
    const auto& started = cBattleParam::instance()->startParams.Orbium;
    const auto start = std::find_if(started.begin(), started.end(), [&](const auto& p) { return p.Id == orbium->getStrId(); });
    if (growth == grown.end() || start == started.end()) {
        m_end = true;
        return;
    }
    m_prevLv = start->Level;
    m_prevExp = start->Exp;
    m_prevExpMax = start->NextExp;
    m_nowLv = growth->Level;
    // The start of the old level comes from the growth entry, unlike the other "before" values,
    // which come from the start parameters.
    m_prevNeed = growth->PreNeedExperience;
    m_nowExp = growth->Experience;
    m_nowExpMax = growth->NextExperience;
    m_nowNeed = growth->NeedExperience;

    m_levelText = System::String(u"Lv: ") + Decimal(m_prevLv);
    m_Lv = changeText(m_Lv, 18, m_levelText, eOriginIs::LEFT_MIDDLE);

    if (!SettleStart(m_Gauge, m_GaugeBg, m_prevLv, m_nowLv, m_prevExpMax, m_nowExp, m_nowExpMax)) {
        m_end = true;
        return;
    }
    setExpGauge(m_Gauge, m_GaugeBg, LevelRatio(m_prevExp, m_prevNeed, m_prevExpMax));
    StartCoroutine(seq());
}

IEnumerator mbPanel3Parts::seq() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(FIRST_WAIT);
    float e = LevelRatio(m_prevExp, m_prevNeed, m_prevExpMax);
    int64_t lv = m_prevLv;
    for (;;) {
        if (lv > m_nowLv) {
            m_end = true;
            co_return;
        }
        // Checked again for each level, so a StopLoopSe during the run also silences the levels
        // still to come.
        if (!m_mute)
            m_loopSe = cSe::PlaySlot(Clip(m_Se, 0), true, 1.0f);
        while ((lv < m_nowLv && e <= 1) || (lv == m_nowLv && e <= LevelRatio(m_nowExp, m_nowNeed, m_nowExpMax))) {
            setExpGauge(m_Gauge, m_GaugeBg, e);
            e += FillStep(m_skip);
            if (!m_skip)
                co_yield nullptr;
        }
        e = 0;
        StopLoop(m_loopSe);
        if (lv >= m_nowLv) {
            // The fill loop stops up to one step short, so the exact end value is drawn here. The
            // difference is 0 when SettleStart used the experience as threshold and it equals the
            // level's start; the division is then skipped and the full bar from the level-up
            // stays.
            if (m_nowExpMax - m_nowNeed != 0)
                setExpGauge(m_Gauge, m_GaugeBg, LevelRatio(m_nowExp, m_nowNeed, m_nowExpMax));
            co_yield nullptr;
            ++lv;
            continue;
        }

        setExpGauge(m_Gauge, m_GaugeBg, 1);
        if (!m_mute)
            cSe::PlayOneShot(Clip(m_Se, 1));
        if (m_LvPlus != nullptr && !m_LvPlus->activeSelf())
            m_LvPlus->SetActive(true);
        m_levelText = System::String(u"Lv: ") + Decimal(lv + 1);
        m_Lv = changeText(m_Lv, 18, m_levelText, eOriginIs::LEFT_MIDDLE);
        m_plusText = PlusText(lv + 1 - m_prevLv);
        m_LvPlus = changeText(m_LvPlus, 14, m_plusText, eOriginIs::LEFT_MIDDLE);
        StartCoroutine(seqPop(m_LevelUp, m_lvup_y));
        StartCoroutine(seqBlink(m_GaugeEf));
        if (!m_skip)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(LEVEL_UP_WAIT);
        ++lv;
    }
}

// Only the sound ends; seq keeps filling. Without the flag it would start a new loop at the next
// level.
void mbPanel3Parts::StopLoopSe() {
    StopLoop(m_loopSe);
    m_mute = true;
}

void mbPanel3Parts::OnDestroy() { StopLoop(m_loopSe); }
