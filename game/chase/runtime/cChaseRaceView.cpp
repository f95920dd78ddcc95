/*
 * Builds the panels of the race screen and passes the chase's calls on to them. The constructor
 * reads the mission settings once, makes the panels, links those that depend on each other and
 * hangs them under the GUI roots. After that Update copies changed box counts to the screen, OnGUI
 * reports taps, and separate query methods read a tap or touch and clear it. Boss gauges live in a
 * table of slots whose entries may be null; slot 0 is the main one, and several methods do nothing
 * while it is empty. Destroy takes the panels down and empties the slots.
 */
#include "game/chase/runtime/cChaseRaceView.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/hud/cActionGuidePanel.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/chase/hud/cMissionGoalPanel.h"
#include "game/chase/hud/cOrbiumMountPanel.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/hud/cSupportTreasurePanel.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/hud/mbAutoPlayButton.h"
#include "game/chase/hud/mbMissionGoalView.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

// A gauge's fill: a side without maximum hit points shows an empty gauge rather than a division by zero.
float Rate(int64_t value, int64_t max) {
    // The casts come before the division, since whole numbers would give 0 for any value below the
    // maximum: 25 of 100 gives 0.25. The result is not clamped.
    return max > 0 ? float(value) / float(max) : 0.0f;
}

// For these two goals the constructor makes the gauge of slot 0 and its limit link in advance. For
// other goals the slot starts empty and can be filled later.
bool IsBossOrConvoy(GM::eMissionGoal goal) {
    return goal == GM::eMissionGoal::BOSS || goal == GM::eMissionGoal::CONVOY;
}

// A banner prefab at the centre of the layout at `depth`; null (with a warning) when the prefab is not loaded.
Obj<GameObject> PlaceBanner(const char* path, float depth) {
    // Nothing here keeps the object, so removing it is up to the caller.
    const Obj<GameObject> obj = Sys::cMisc::CreateObj(path);
    if (obj == nullptr) {
        Logger::warning(std::string("cChaseRaceView: no banner ") + path);
        return nullptr;
    }
    // Without the layout (a program that never set it up) the banner keeps the prefab's place: the opening must not
    // stop on it.
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetPosition(obj->transform(), cChaseRaceView::LAYOUT, cChaseRaceView::CX, cChaseRaceView::CY,
                                  depth);
        Sys::cLayout::SetScale(obj->transform());
    }
    return obj;
}

} // namespace

// The stage's static settings and the battle parameters must be filled in before construction,
// because the choice of panels made here is not repeated later.
cChaseRaceView::cChaseRaceView() {
    using Sys::cGUIRoot;
    m_bp = GM::cBattleParam::instance();
    // These two gauges come from static accessors instead of being made here, and Destroy leaves
    // them alone.
    m_player = cHpGaugePanel::get_player();
    m_player->SetPosition(false);
    m_player->Show(false);
    m_enemy = cHpGaugePanel::get_enemy();
    m_enemy->SetPosition(false);
    m_enemy->Show(false);

    m_playerHp = MakeRef<cPlayerHpPanel>();
    m_playerLimit = MakeRef<cPlayerLimitPanel>();
    m_orbiumMount = MakeRef<cOrbiumMountPanel>();
    m_speedProgress = MakeRef<cSpeedProgressPanel>();
    m_supportTreasure = MakeRef<cSupportTreasurePanel>();
    m_missionGoal = MakeRef<cMissionGoalPanel>();
    m_rareDropTopPanel = MakeRef<cRareDropTopPanel>(cMakeMap::RareDropVal1, cMakeMap::RareDropVal2);

    // Made only when the chase is entered by a mission start; otherwise m_MissionGoalView stays as
    // it was.
    if (cMakeMap::s_EntryReservation == eChaseEntry::MissionStart) {
        m_MissionGoalView =
            mbMissionGoalView::createObj(cGUIRoot::root(), cMakeMap::m_MissionGoal, cMakeMap::m_GoalEnemy,
                                         m_bp->GetDuelBoss(), MISSION_GOAL_VIEW_DEPTH);
        m_MissionGoalView->startAutoMode();
    }
    m_chainKill = MakeRef<cChainKillPanel>();
    m_coolAction = MakeRef<cCoolActionPanel>();
    if (IsBossOrConvoy(cMakeMap::m_MissionGoal))
        m_bossGauge[0] = MakeRef<cBossGaugePanel>(0);
    m_targetMark = MakeRef<Common::cTargetMarkPanel>();
    m_goalMark = MakeRef<cGoalMarkPanel>();
    m_rarePopMark = MakeRef<cRarePopPanel>();
    m_actionGuide = MakeRef<cActionGuidePanel>();
    // The link joins the limit panel to the gauge of slot 0, so it can only be made once both
    // exist. Without that gauge m_limitLink is left null, which Update tests for.
    if (m_bossGauge[0] != nullptr) {
        m_limitLink = MakeRef<cLimitLink>(m_playerLimit->obj(), m_bossGauge[0]->get_obj());
        m_bossGauge[0]->set_limitLink(m_limitLink);
    }
    m_attackUp = MakeRef<cAttackUpPanel>();
    m_message = MakeRef<cMessagePanel>();
    // The button exists only where auto play is enabled, and starts out showing whether it is
    // currently on.
    if (cMakeMap::m_IsAutoPlayEnabled) {
        m_AutoPlayButton = mbAutoPlayButton::createObj();
        cGUIRoot::Add(m_AutoPlayButton->gameObject());
        m_AutoPlayButton->set_Activity(cMakeMap::m_IsAutoPlay);
    }

    // The pause service makes its panels from the HUD's prefabs: when it started before they were loaded (the
    // mission's start runs ahead of its bundles), or its panels went with an earlier scene (the chase before this
    // one's duel, result and menus), it starts again now, with panels of this scene.
    Sys::cPauseManager::StartWithScenePanels();
    cGUIRoot::Add(m_playerLimit->obj());
    cGUIRoot::Add(m_playerHp->obj());
    {
        // Add takes a pointer to a vector, so the objects are gathered in a local that lives until
        // the call returns.
        const std::vector<Obj<GameObject>> halves(m_orbiumMount->get_obj().begin(), m_orbiumMount->get_obj().end());
        cGUIRoot::Add(&halves);
    }
    cGUIRoot::Add(m_speedProgress->obj());
    cGUIRoot::Add(m_supportTreasure->obj());
    if (m_bossGauge[0] != nullptr) {
        cGUIRoot::Add(m_bossGauge[0]->get_obj());
        {
            // m_limitLink needs no test of its own: it was made above under the same condition, a
            // gauge in slot 0.
            const std::vector<Obj<GameObject>> link = m_limitLink->get_obj();
            cGUIRoot::Add(&link);
        }
    }
    cGUIRoot::Add(m_actionGuide->obj());
    cGUIRoot::AddResident(m_rareDropTopPanel->get_obj());

    m_isDone = false;
    // Infinity keeps the first SetLimitLev from counting as a rise. It has no int32_t value, so
    // updateLimitLev must not run before that first call.
    m_limitLevTemp = std::numeric_limits<float>::infinity();
    // The w_ fields remember what was last passed on. -1 lets the first level through whatever it
    // is, while the box counts start at 0 and are sent only once they differ from that.
    w_limitLev = -1;
    w_itemBoxN = w_itemBoxR = 0;
    // A forced tutorial against a boss runs without the speed and progress panel. It is only
    // hidden, so calls to it still work.
    if (GM::cBattleParam::IsTutorialForce() && m_bp->missionGoal == GM::eMissionGoal::BOSS)
        if (m_speedProgress->obj() != nullptr)
            m_speedProgress->obj()->SetActive(false);
    // Comes after the last Add, so that both roots already hold the panels added above.
    Sys::cMisc::RegularRenderer(cGUIRoot::root());
    Sys::cMisc::RegularRenderer(cGUIRoot::residentRoot());
}

// The null tests let this run on a view that lacks some panels.
void cChaseRaceView::Destroy() {
    if (m_playerLimit != nullptr)
        m_playerLimit->Destroy();
    if (m_playerHp != nullptr)
        m_playerHp->Destroy();
    if (m_orbiumMount != nullptr)
        m_orbiumMount->Destroy();
    if (m_speedProgress != nullptr)
        m_speedProgress->Destroy();
    if (m_supportTreasure != nullptr)
        m_supportTreasure->Destroy();
    // Looped by reference so that the slot itself is emptied; methods that test a slot then treat
    // the gauge as absent.
    for (Ref<cBossGaugePanel>& gauge : m_bossGauge) {
        if (gauge != nullptr)
            gauge->Destroy();
        gauge = nullptr;
    }
    if (m_actionGuide != nullptr)
        m_actionGuide->Destroy();
    if (m_chainKill != nullptr)
        m_chainKill->Destroy();
    if (m_rareDropTopPanel != nullptr)
        m_rareDropTopPanel->Destroy();
    if (m_AutoPlayButton != nullptr)
        m_AutoPlayButton->destroy();
    m_AutoPlayButton = nullptr;
    // The three mark panels are not destroyed directly but flagged, and the flag is left for the
    // panels to act on.
    if (m_targetMark != nullptr)
        m_targetMark->set_isDestroy(true);
    if (m_goalMark != nullptr)
        m_goalMark->set_isDestroy(true);
    if (m_rarePopMark != nullptr)
        m_rarePopMark->set_isDestroy(true);
}

// Compares each box count with the last one sent and calls the panel only on a change: going from
// 2 to 3 sends 3 once, and later frames send nothing. The return value is false in all cases.
bool cChaseRaceView::Update() {
    m_orbiumMount->update();
    m_missionGoal->update();
    if (m_limitLink != nullptr)
        m_limitLink->update();
    if (m_bp->itemBoxN != w_itemBoxN) {
        w_itemBoxN = m_bp->itemBoxN;
        m_supportTreasure->setBoxNum1(w_itemBoxN);
    }
    if (m_bp->itemBoxR != w_itemBoxR) {
        w_itemBoxR = m_bp->itemBoxR;
        m_supportTreasure->setBoxNum2(w_itemBoxR);
    }
    return false;
}

// True means that a tap is waiting on one of the panels. The flags are only read here;
// get_isPlayerLimitBurst, IsOrbiumAction and get_isPlayerPeakburst clear them. While the game is
// paused no tap is reported.
bool cChaseRaceView::OnGUI() {
    if (Sys::cPauseManager::isPause())
        return false;
    if (m_playerLimit->get_isTap() || m_orbiumMount->get_isTap())
        return true;
    if (m_bossGauge[0] == nullptr || !m_bossGauge[0]->get_isTap())
        return false;
    // The boss gauge borrows the limit panel's first sound. The tap counts even when there is no
    // sound to play.
    if (const auto se = m_playerLimit->get_se(); !se.empty() && se[0] != nullptr)
        Sys::cSe::PlayOneShot(se[0]);
    return true;
}

// Gives null both for a slot outside the table and for an empty one, so callers need a single
// test.
Ref<cBossGaugePanel> cChaseRaceView::Gauge(int32_t slot) const {
    return slot >= 0 && slot < BOSS_SLOTS ? m_bossGauge[size_t(slot)] : nullptr;
}

// Replaces slot 0 without destroying the gauge that was there and without connecting the new one
// to m_limitLink.
void cChaseRaceView::set_bossGauge(const Ref<cBossGaugePanel>& value) {
    m_bossGauge[0] = value;
}

// Emptying the slot also allows CreateTargetMark to build a new gauge there later.
void cChaseRaceView::DestroyBossGauge(int32_t slot) {
    const Ref<cBossGaugePanel> gauge = Gauge(slot);
    if (gauge == nullptr)
        return;
    gauge->Destroy();
    m_bossGauge[size_t(slot)] = nullptr;
}

// ---- hit points ----

void cChaseRaceView::SetupPlayerHp(int64_t hp, int64_t hpMax, int64_t limit_dmg) {
    // The part that limit damage would take is split off, at most all that is left. With 800 of
    // 1000 and a limit damage of 300 the gauge gets 0.5 and 0.3 and the number shows 500; with 200
    // left it gets 0 and 0.2 and the number shows 0.
    const int64_t r = std::min(hp, limit_dmg);
    m_playerHp->setHpGauge(Rate(hp - r, hpMax), Rate(r, hpMax));
    m_playerHp->setHpNumber(hp - r, hpMax);
}

void cChaseRaceView::SetPlayerHp(int64_t hp, int64_t hpMax) {
    // -1 takes the place of the second share, which is 0 or more for ordinary hit points, so this
    // call carries no limit damage part.
    m_playerHp->setHpGauge(Rate(hp, hpMax), -1);
    m_playerHp->setHpNumber(hp, hpMax);
}

// SetPlayerHp gives no second share, so the sub gauge has to be reset here separately.
void cChaseRaceView::HealPlayerHp(int64_t hp, int64_t hpMax) {
    m_playerHp->resetSubGauge();
    m_playerHp->setHpNumber(hp, hpMax);
    SetPlayerHp(hp, hpMax);
}

// Splits the hit points as SetupPlayerHp does, but gives the same shares to each gauge present and
// sets no number.
void cChaseRaceView::SetupEnemyHp(int64_t hp, int64_t hpMax, int64_t limit_dmg) {
    const int64_t r = std::min(hp, limit_dmg);
    for (const Ref<cBossGaugePanel>& gauge : m_bossGauge)
        if (gauge != nullptr)
            gauge->SetHpGauge(Rate(hp - r, hpMax), Rate(r, hpMax));
}

// Writes one value to all gauges present; the overload with a slot changes a single gauge and
// ignores a slot that is empty or out of range.
void cChaseRaceView::SetEnemyHp(int64_t hp, int64_t hpMax) {
    for (const Ref<cBossGaugePanel>& gauge : m_bossGauge)
        if (gauge != nullptr)
            gauge->SetHpGauge(Rate(hp, hpMax), -1);
}

void cChaseRaceView::SetEnemyHp(int64_t hp, int64_t hpMax, int32_t slot) {
    if (const Ref<cBossGaugePanel> gauge = Gauge(slot); gauge != nullptr)
        gauge->SetHpGauge(Rate(hp, hpMax), -1);
}

void cChaseRaceView::AnimPlayerDamage() {
    m_player->AnimDamage();
}
void cChaseRaceView::AnimEnemyDamage() {
    m_enemy->AnimDamage();
}

// ---- touches ----

bool cChaseRaceView::peekTouch() const {
    // Looks without clearing, so it can be called repeatedly; get_isTouch is the one that uses the
    // touch up. Only the gauge in slot 0 is asked.
    return m_playerLimit->get_isTouch() || m_orbiumMount->get_isTouch() ||
           (m_bossGauge[0] != nullptr && m_bossGauge[0]->get_isTouch());
}

bool cChaseRaceView::get_isTouch() {
    // Read before the flags are cleared, so one touch is reported once. All three flags are
    // cleared, whichever of them was set, so touches on several panels count as one.
    const bool touched = peekTouch();
    if (m_bossGauge[0] != nullptr)
        m_bossGauge[0]->set_isTouch(false);
    m_playerLimit->set_isTouch(false);
    m_orbiumMount->set_isTouch(false);
    return touched;
}

// ---- speed, time, progress, counters ----

void cChaseRaceView::SetSpeed(float speed, float max) {
    // The casts drop the fraction: 99.9 is shown as 99.
    m_speedProgress->setSpeed(int32_t(speed), int32_t(max));
}
void cChaseRaceView::SetPlayerLocation(float remainDistance, float allDistance) {
    m_speedProgress->setPlayerLocation(remainDistance, allDistance);
}
void cChaseRaceView::SetPlayerLocation(float rate) {
    m_speedProgress->setPlayerLocation(rate);
}
void cChaseRaceView::SetDistanceNumberActive(bool flag) {
    m_speedProgress->setDistanceNumberActive(flag);
}
void cChaseRaceView::SetBossLocation(float rate, bool v) {
    m_speedProgress->setBossLocation(rate);
    m_speedProgress->setBossVisible(v);
}
void cChaseRaceView::SetTime(float second) {
    m_speedProgress->setTime(second);
}
void cChaseRaceView::SetTime(float current, float limit) {
    m_speedProgress->setTime(current, limit);
}
void cChaseRaceView::SetTimeActive(bool flag) {
    m_speedProgress->setTimeActive(flag);
}
void cChaseRaceView::ChangeProgressIconBoss2Guest() {
    m_speedProgress->changeBoss2Guest();
}
Obj<GameObject> cChaseRaceView::GetSpeedProgress() const {
    return m_speedProgress->obj();
}
// Writes to the panel without updating w_itemBoxN, so the number stays until the count in the
// battle parameters next changes.
void cChaseRaceView::SetBoxNum1(int32_t num) {
    m_supportTreasure->setBoxNum1(num);
}
void cChaseRaceView::SetBoxNum2(int32_t num) {
    m_supportTreasure->setBoxNum2(num);
}

// ---- gauges and marks ----

void cChaseRaceView::SetBossGauge(const Obj<Transform>& target, const Vector3& offset, int32_t slot) {
    const Ref<cBossGaugePanel> gauge = Gauge(slot);
    if (gauge == nullptr)
        return;
    gauge->set_target(target);
    gauge->set_offset(offset);
    // Turns a gauge that served an escort back into a boss gauge.
    gauge->SetEscort(false);
}

// An escort uses slot 0, the same gauge a boss would have, so the two cannot be shown there
// together.
void cChaseRaceView::SetEscortGauge(const Obj<Transform>& target, const Vector3& offset) {
    if (m_bossGauge[0] == nullptr)
        return;
    m_bossGauge[0]->set_target(target);
    m_bossGauge[0]->set_offset(offset);
    m_bossGauge[0]->SetEscort(true);
}

// Changes only the gauge's kind; its target and offset stay as they were.
void cChaseRaceView::SetEscort() {
    if (m_bossGauge[0] != nullptr)
        m_bossGauge[0]->SetEscort(true);
}

// Makes no gauge of its own: it points the one in slot 0 at the escort and returns its object, or
// null when the slot is empty.
Obj<GameObject> cChaseRaceView::CreateEscortGauge(const Obj<Transform>& target, const Vector3& offset) {
    if (m_bossGauge[0] == nullptr)
        return nullptr;
    SetEscortGauge(target, offset);
    return m_bossGauge[0]->get_obj();
}

Obj<GameObject> cChaseRaceView::CreateTargetMark(const Obj<Transform>& target, const Vector3& offset) {
    return m_targetMark->generateObj(target, offset, false);
}

Obj<GameObject> cChaseRaceView::CreateTargetMark(const Obj<Transform>& target, const Vector3& offset, bool boss,
                                                 int32_t slot) {
    return CreateTargetMark(target, offset, boss, false, slot);
}

// For a boss the result is the gauge's object instead of a mark, and deleteGauge has no effect.
// The first call for slot 2 builds a gauge; a second call points the same gauge at the new target
// and returns the same object.
Obj<GameObject> cChaseRaceView::CreateTargetMark(const Obj<Transform>& target, const Vector3& offset, bool boss,
                                                 bool deleteGauge, int32_t slot) {
    if (!boss)
        return m_targetMark->generateObj(target, offset, deleteGauge);
    // A negative slot is refused like one of 5 or more: it would index outside the table.
    if (slot < 0 || slot >= BOSS_SLOTS)
        return nullptr;
    if (m_bossGauge[size_t(slot)] == nullptr) {
        m_bossGauge[size_t(slot)] = MakeRef<cBossGaugePanel>(slot);
        // The target is set before the gauge goes under the root, so it does not enter the screen
        // without one.
        SetBossGauge(target, offset, slot);
        Sys::cGUIRoot::Add(m_bossGauge[size_t(slot)]->get_obj());
    } else {
        SetBossGauge(target, offset, slot);
    }
    return m_bossGauge[size_t(slot)]->get_obj();
}

Obj<GameObject> cChaseRaceView::CreateGoalMark(const Obj<Transform>& target, const Vector3& offset) {
    return m_goalMark->generateObj(target, offset);
}

Obj<GameObject> cChaseRaceView::CreateRarePopMark(const Obj<Transform>& target, const Vector3& offset) {
    return m_rarePopMark->generateObj(target, offset);
}

// ---- pop-ups and messages ----

void cChaseRaceView::launchChainKill(GM::eChainKill level, const Obj<GameObject>& player) {
    // The launch is a static call; the member is tested only as a sign that the panel has been
    // built.
    if (m_chainKill != nullptr)
        cChainKillPanel::launchObj(level, player);
}

void cChaseRaceView::setChainNum(int32_t num) {
    m_chainKill->setNum(num);
}

void cChaseRaceView::launchCoolAction(bool isCool, const Obj<GameObject>& player) {
    if (m_coolAction != nullptr)
        cCoolActionPanel::launchObj(isCool, player);
}

// The player object is accepted but not used, unlike in the two launchers above.
void cChaseRaceView::launchAttackUp(const Obj<GameObject>&) {
    if (m_attackUp != nullptr)
        cAttackUpPanel::launchObj();
}

void cChaseRaceView::updateSpeedMeter(int32_t level, float charge, bool level_up) {
    m_playerHp->updateSpeedMeter(level, charge, level_up);
}

void cChaseRaceView::launchMessage(int32_t id, float lifeTime) {
    m_message->launchMessage(id, lifeTime);
}
void cChaseRaceView::killMessage() {
    m_message->killMessage();
}

void cChaseRaceView::playActionGuide(eActionGuide id, bool isTutorial) {
    const Obj<GameObject> root = cMakeMap::get_MapRoot();
    const Obj<cMakeMap> mm = root != nullptr ? root->GetComponent<cMakeMap>() : nullptr;
    // NONE plays no guide, but the boss's caption action below still runs. That step needs a boss
    // mission, a stage manager and a boss behaviour, tested in this order so that no null is
    // followed.
    if (id != eActionGuide::NONE) {
        if (mm != nullptr)
            mm->PlayActionGuideAction();
        m_actionGuide->play(id, isTutorial);
    }
    if (m_bp->missionGoal == GM::eMissionGoal::BOSS && mm != nullptr && mm->GetBossBehaviour() != nullptr)
        mm->GetBossBehaviour()->ExecActionCaption();
}

Obj<GameObject> cChaseRaceView::GetSupportSkillPanel() const {
    if (m_supportTreasure == nullptr || m_supportTreasure->obj() == nullptr)
        return nullptr;
    const Obj<Transform> t = m_supportTreasure->obj()->transform();
    // Searches the direct children only, for the exact name; a deeper match is not found.
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const Obj<GameObject> child = t->GetChild(i)->gameObject();
        if (child->name().ToUTF8() == "Support")
            return child;
    }
    return nullptr;
}

// ---- limit and attack levels, gauges ----

void cChaseRaceView::SetLimitLev(float lev) {
    // Only a rise starts the 0.3 wait: going from 1.0 to 1.5 sets it, while staying at 1.5 or
    // dropping to 1.2 leaves a wait already set as it is.
    if (lev > m_limitLevTemp) {
        m_limitLevReal = lev;
        m_limitLevWaitTime = 0.3f;
    } else {
        m_limitLevReal = lev;
    }
    // Stored after the comparison, which needs the previous level, and before updateLimitLev,
    // which reads the new one.
    m_limitLevTemp = lev;
    updateLimitLev();
}

void cChaseRaceView::updateLimitLev() {
    const int32_t whole = int32_t(m_limitLevTemp);
    if (w_limitLev < 0 || w_limitLev < whole)
        w_limitLev = whole;
}

void cChaseRaceView::SetPlayerLimitGauge(float rate) {
    if (m_bossGauge[0] != nullptr) {
        // The break level is the whole part of the rate, so 2.7 gives 2. It goes to slot 0 alone
        // and the other gauges are set to 0. When slot 0 is empty the others are not touched, but
        // the limit panel and the stored rate are still updated.
        m_bossGauge[0]->SetBreakLevel(int32_t(rate));
        for (int32_t i = 1; i < BOSS_SLOTS; ++i)
            if (m_bossGauge[size_t(i)] != nullptr)
                m_bossGauge[size_t(i)]->SetBreakLevel(0);
    }
    m_playerLimit->setLimitGauge(rate);
    m_playerLimitGaugeRate = rate;
}

// An empty slot 0 stops the call for all slots, even if others hold gauges.
void cChaseRaceView::SetEnemyLimitGauge(float rate) {
    if (m_bossGauge[0] == nullptr)
        return;
    for (const Ref<cBossGaugePanel>& gauge : m_bossGauge)
        if (gauge != nullptr)
            gauge->SetAttackGauge(rate);
}

// Reading uses the tap up: a second call returns false until the gauge is tapped again.
bool cChaseRaceView::get_isPlayerPeakburst() {
    if (m_bossGauge[0] == nullptr)
        return false;
    const bool tap = m_bossGauge[0]->get_isTap();
    m_bossGauge[0]->set_isTap(false);
    return tap;
}

bool cChaseRaceView::get_isPlayerLimitBurst() {
    const bool tap = m_playerLimit->get_isTap();
    m_playerLimit->set_isTap(false);
    return tap;
}

void cChaseRaceView::set_playerLimitIsBreak(bool value) {
    if (m_bossGauge[0] != nullptr)
        m_bossGauge[0]->SetIsBreak(value);
}

// ma is overwritten whether or not there was a tap, so the caller has to check the result before
// using it.
bool cChaseRaceView::IsOrbiumAction(std::shared_ptr<GM::cOrbiumAction>& ma) {
    const bool tap = m_orbiumMount->get_isTap();
    m_orbiumMount->set_isTap(false);
    ma = m_orbiumMount->getTapAction();
    return tap;
}

// ---- banners ----

void cChaseRaceView::StartReadyGo(const Obj<TavroEngine::ScriptBehaviour>& mb) {
    // The sequence runs on the caller's behaviour but uses this view's members to its end, so the
    // view has to stay alive until m_isDone is set.
    mb->StartCoroutine(ReadyGoSeq());
}

IEnumerator cChaseRaceView::ReadyGoSeq() {
    // m_isDone is false while the banner plays and becomes true at the end on each path, including
    // a missing banner or animation, so code waiting for it is not held up.
    m_isDone = false;
    Obj<GameObject> obj = PlaceBanner(READY_GO_PREFAB, READY_GO_DEPTH);
    Obj<TavroEngine::Animation> anim = obj != nullptr ? obj->GetComponent<TavroEngine::Animation>() : nullptr;
    // A banner without its clip ends the opening at once instead of holding it forever.
    if (anim != nullptr && !anim->Play(READY_GO_CLIP)) {
        Logger::warning(std::string("cChaseRaceView: the ready-go banner has no clip ") + READY_GO_CLIP);
        anim = nullptr;
    }
    // Gives control back once per check while the clip plays. Without an animation the loop is
    // skipped and the sequence finishes in its first run.
    while (anim != nullptr && anim->isPlaying())
        co_yield int32_t(0);
    Sys::cMisc::DestroyObj(obj);
    m_isDone = true;
}

// The behaviour passed in is not used, because nothing here waits. The target marks are flagged
// for removal before the banner is placed.
void cChaseRaceView::StartMissionClear(const Obj<TavroEngine::ScriptBehaviour>&) {
    m_speedProgress->clearMission();
    m_targetMark->set_isDestroy(true);
    // The banner stays until the scene goes: the view does not destroy it.
    PlaceBanner(MISSION_CLEAR_PREFAB, MISSION_CLEAR_DEPTH);
}

// ---- forwarders ----

Obj<GameObject> cChaseRaceView::get_playerLimitObject() const {
    return m_playerLimit->obj();
}
float cChaseRaceView::getSlotX(int32_t index) const {
    return m_orbiumMount->getSlotX(index);
}
float cChaseRaceView::get_OrbiumDisableCount() const {
    return m_orbiumMount->get_OrbiumDisableCount();
}
void cChaseRaceView::set_OrbiumDisableCount(float value) {
    m_orbiumMount->set_OrbiumDisableCount(value);
}
void cChaseRaceView::SetDamage(int32_t damage, const Vector3& pos, bool isFullPow, GM::eEffectType damageType) {
    m_targetMark->SetDamage(damage, pos, isFullPow, damageType);
}
void cChaseRaceView::SetDamageShake(bool hp, bool speed) {
    m_playerHp->SetDamageShake(hp, speed);
}
void cChaseRaceView::OrbiumFullCharge() {
    m_orbiumMount->fullCharge();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseRaceView, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
