/*
 * Builds a goal panel out of generated texts, bars and icons, then either plays it as a timed
 * intro or keeps it open with current counts. createObj makes the object and calls setMissionData,
 * which prepares the text generators, the belt and the target rows before the goal's own setter
 * fills them. The setters share Title and createTimeLimit and leave their objects in vectors
 * indexed by target, which updateNorma reads later. After that the caller picks a mode:
 * startAutoMode lets Update drive the vertical scale from AutoRate, while setPauseMode undoes that
 * scaling.
 */
#include "game/chase/hud/mbMissionGoalView.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/mbSupportView.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/custom/Utility.h"
#include "game/data/util/Logger.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionEnemy.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using GM::eMissionGoal;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

Ref<Sys::cTextObj> GoalViewTextGen(int32_t size) {
    Sys::cTextObjParam p;
    p.fontSize = size;
    return MakeRef<Sys::cTextObj>(p);
}

System::String L(const char* key) {
    return Localization::Get(System::String::FromUTF8(key));
}

// `child` under `parent` at local `at`, scale one.
void Attach(const Obj<GameObject>& child, const Obj<GameObject>& parent, const Vector3& at) {
    // A missing child or parent is skipped, so callers can hand over a generated object without
    // checking it first. Scale and position are local values and are written after the parent is
    // set.
    if (child == nullptr || parent == nullptr)
        return;
    child->transform()->set_parent(parent->transform());
    child->transform()->set_localScale(Vector3(1, 1, 1));
    child->transform()->set_localPosition(at);
}

Obj<GameObject> Text(const Ref<Sys::cTextObj>& gen, const System::String& text, eOriginIs origin) {
    return gen != nullptr ? gen->GenerateObj(text, origin) : nullptr;
}

} // namespace

// titleHigh has to agree with the setters that call createTimeLimit: that line hangs at y -16 on
// the belt, and the raised title at 16 leaves room for it. A goal without a case, NONE included,
// gets the default title at the belt's middle.
mbMissionGoalView::GoalLook mbMissionGoalView::LookOf(eMissionGoal goal) {
    switch (goal) {
    case eMissionGoal::ENEMY:
        return {"Text_On_Mission_GoalView_Enemy_Title", true, true};
    case eMissionGoal::BOSS:
        return {"Text_On_Mission_GoalView_Boss_Title", true, true};
    case eMissionGoal::CONVOY:
        return {"Text_On_Mission_GoalView_Convoy_Title", false, false};
    case eMissionGoal::ARRIVAL2:
        return {"Text_On_Mission_GoalView_Arrival2_Title", false, false};
    case eMissionGoal::ARRIVAL:
        return {"Text_On_Mission_GoalView_Arrival_Title", false, false};
    case eMissionGoal::TIMELIMIT:
        return {"Text_On_Mission_GoalView_TimeLimit_Title", true, true};
    case eMissionGoal::SURVIVAL:
        return {"Text_On_Mission_GoalView_Survival_Title", false, false};
    case eMissionGoal::COLLECT:
        return {"Text_On_Mission_GoalView_Collect_Title", false, false};
    default:
        return {"Text_On_Mission_Ganbare", false, false};
    }
}

// Opens, holds, then closes linearly. At 0.1 s the share is 0.4, from 0.25 s it is clamped to 1,
// and closing starts at 2.125 - 0.15 = 1.975 s; at 2.05 s it is 0.075 / -0.15 + 1 = 0.5.
float mbMissionGoalView::AutoRate(float t) {
    const float closeAt = AUTO_END_TIME - FADE_OUT_TIME;
    if (t < closeAt)
        return std::clamp(t * 4, 0.0f, 1.0f);
    if (t < AUTO_END_TIME)
        return (t - closeAt) / -FADE_OUT_TIME + 1;
    return 0;
}

// The limits belong to the calmer colour: exactly 10 s is yellow and exactly 30 s is orange. The
// result is a prefix that callers put in front of the text.
const char* mbMissionGoalView::RestColor(float rest) {
    return rest < 10 ? "[c#FF0000]" : rest < 30 ? "[c#FFFF00]" : "[c#FF8000]";
}

Obj<mbMissionGoalView> mbMissionGoalView::createObj(const Obj<GameObject>& parent, eMissionGoal goal,
                                                    const std::vector<Ref<cChaseGoalEnemy>>& target_list,
                                                    Model::eDuelBoss boss_id, float offset_z) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbMissionGoalView"));
    if (parent != nullptr) {
        obj->transform()->set_parent(parent->transform());
        obj->transform()->set_localScale(Vector3(1, 1, 1));
        obj->transform()->set_localPosition(Vector3(0, 0, offset_z));
    }
    const Obj<mbMissionGoalView> view = obj->AddComponent<mbMissionGoalView>();
    // The world z is read once the parent and offset_z are applied, and before setMissionData,
    // because the belt and the rows are placed at m_ZOffset + 1.
    view->m_ZOffset = obj->transform()->position().z;
    view->setMissionData(goal, target_list, boss_id);
    return view;
}

// Makes an empty row that is a child of the view; plate, icon and texts are attached to it, so
// scaling the row in Update squashes them together.
Obj<GameObject> mbMissionGoalView::Row(const std::string& name, float layoutY) {
    const Obj<GameObject> row = GameObject::Create(System::String::FromUTF8(name));
    Custom::Utility::set2D(row, Sys::eLayout::CENTER, Vector3(426, layoutY, m_ZOffset + 1), Vector3(0, 0, 0),
                           gameObject());
    return row;
}

Obj<GameObject> mbMissionGoalView::Plate(const Obj<GameObject>& row) {
    const Obj<GameObject> plate = Duel::cHorizontalBar::createHorizontalBar(
        Duel::eHorizontalBar::GrayPlate, float(ENEMY_NORMA_WIDTH), 0, eOriginIs::CENTER, 0);
    Attach(plate, row, Vector3(0, 0, 0));
    return plate;
}

// The generators come first because the goal setters draw with them. The rows and the emptied
// vectors follow, since setGoalEnemy writes its results by index instead of appending them.
void mbMissionGoalView::setMissionData(eMissionGoal goal, const std::vector<Ref<cChaseGoalEnemy>>& targets,
                                       Model::eDuelBoss boss) {
    m_Goal = goal;
    m_TargetList = targets;
    m_BossID = boss;
    m_CaptionTextGen = GoalViewTextGen(36);
    m_DetailTextGen = GoalViewTextGen(20);
    m_NormaTextGen = GoalViewTextGen(22);
    if (m_CaptionBelt == nullptr) {
        m_CaptionBelt = Common::cCommonWindow3::GenerateObj(1200, 100, eOriginIs::CENTER);
        // Without the window's style the belt is an empty object: the texts still hang on it.
        if (m_CaptionBelt == nullptr)
            m_CaptionBelt = GameObject::Create(System::String(u"CaptionBelt"));
        Custom::Utility::set2D(m_CaptionBelt, Sys::eLayout::CENTER, Vector3(426, 300, m_ZOffset + 1), Vector3(0, 0, 0),
                               gameObject());
        // Replaces the position that came from set2D with a place relative to the view.
        m_CaptionBelt->transform()->set_localPosition(Vector3(0, 20, -4));
    }
    const size_t n = targets.size();
    m_Targets.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        m_Targets[i] = Row("target" + std::to_string(i), 384 + 68 * float(i));
        // Rows run downward in steps of 68: row 0 is at y -64, row 2 at -200. setPauseMode repeats
        // this formula, so both must change together.
        m_Targets[i]->transform()->set_localPosition(Vector3(0, -64 - 68 * float(i), -4));
    }
    m_TargetBelts.assign(n, nullptr);
    m_TargetIcons.assign(n, nullptr);
    m_TargetNames.assign(n, nullptr);
    m_TargetNormas.assign(n, nullptr);
    m_TargetNameWidths.assign(n, 0);
    switch (goal) {
    case eMissionGoal::ENEMY:
        setGoalEnemy();
        break;
    case eMissionGoal::BOSS:
        setGoalBoss();
        break;
    case eMissionGoal::CONVOY:
        setGoalConvoy();
        break;
    case eMissionGoal::ARRIVAL2:
        setGoalArrival2();
        break;
    case eMissionGoal::ARRIVAL:
        setGoalArrival();
        break;
    case eMissionGoal::TIMELIMIT:
        setGoalTimeLimit();
        break;
    case eMissionGoal::SURVIVAL:
        setGoalSurvival();
        break;
    case eMissionGoal::COLLECT:
        setGoalCollect();
        break;
    default:
        Title(eMissionGoal::NONE);
        break;
    }
}

// low keeps the title centred for a goal that normally has a time-limit line but is shown without
// one, as the tutorial boss is.
void mbMissionGoalView::Title(eMissionGoal look, bool low) {
    const GoalLook g = LookOf(look);
    m_CaptionText = Text(m_CaptionTextGen, L(g.titleKey), eOriginIs::CENTER);
    Attach(m_CaptionText, m_CaptionBelt, Vector3(0, g.titleHigh && !low ? 16.0f : 0.0f, -1));
}

void mbMissionGoalView::setGoalEnemy() {
    Title(eMissionGoal::ENEMY);
    createTimeLimit();
    for (size_t i = 0; i < m_TargetList.size(); ++i) {
        const Ref<cChaseGoalEnemy>& target = m_TargetList[i];
        m_TargetBelts[i] = Plate(m_Targets[i]);
        if (const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_TargetBelts[i]))
            Logger::info("target belt bounds: " + mesh->bounds().center().ToString().ToUTF8() + " " +
                         mesh->bounds().size().ToString().ToUTF8());
        m_TargetIcons[i] = Sys::cIconManager::GenerateObj(Sys::eIcon::ENEMY, target->enemyId, eOriginIs::LEFT_MIDDLE);
        Attach(m_TargetIcons[i], m_Targets[i], Vector3(-253, 0, -1));
        std::shared_ptr<GM::cEnemy> enemy = GM::cMissionData::getMissionEnemy(target->enemyId);
        // An enemy the mission data does not know is built from its id alone, so the name below
        // can still be read.
        if (enemy == nullptr)
            enemy = std::make_shared<GM::cEnemy>(target->enemyId);
        const System::String text =
            System::String::Format(L("Text_On_Mission_GoalView_Enemy_Remain_1"), System::String::FromUTF8(enemy->name),
                                   System::String::Format(u"{0:D2}", target->goalCount));
        m_TargetNames[i] = Text(m_NormaTextGen, text, eOriginIs::LEFT_MIDDLE);
        Attach(m_TargetNames[i], m_Targets[i], Vector3(NAME_LEFT, 0, -1));
        // The width is kept now because m_NormaTextGen is shared: the next row's name or a changed
        // time-limit line would replace the text it measures. updateNorma needs the unsqueezed
        // width on each call.
        m_TargetNameWidths[i] = m_TargetNames[i] != nullptr ? m_NormaTextGen->textWid() : 0;
    }
}

// The mission's own boss entry gives the name if there is one, else the general boss table does.
// In the tutorial the time-limit line is left out, so the title is asked to stay low.
void mbMissionGoalView::setGoalBoss() {
    std::string name;
    if (const std::shared_ptr<GM::cEnemy> boss = GM::cMissionData::getMissionBoss(m_BossID))
        name = boss->name;
    else
        name = GM::cDuelBossData::getName(m_BossID);
    const bool tutorial = GM::cBattleParam::IsTutorialForce();
    Title(eMissionGoal::BOSS, tutorial);
    if (!tutorial)
        createTimeLimit();
    // The rows made for the goal enemies stay as empty children; the boss has its own.
    m_Targets.assign(1, Row("target_boss", 384));
    m_TargetBelts.assign(1, Plate(m_Targets[0]));
    m_TargetIcons.assign(1, nullptr);
    m_TargetNames.assign(1, nullptr);
    m_TargetNormas.assign(1, nullptr);
    if (const Obj<GameObject> icon =
            Sys::cIconManager::GenerateObj(Sys::eIcon::BOSS, int32_t(m_BossID), eOriginIs::LEFT_MIDDLE)) {
        m_TargetIcons[0] = icon;
        Attach(icon, m_Targets[0], Vector3(-253, 0, -1));
    }
    m_TargetNames[0] = Text(m_NormaTextGen, System::String::FromUTF8(name), eOriginIs::LEFT_MIDDLE);
    Attach(m_TargetNames[0], m_Targets[0], Vector3(-125, 0, -1));
}

void mbMissionGoalView::setGoalTimeLimit() {
    Title(eMissionGoal::TIMELIMIT);
    createTimeLimit();
}

// Hangs the line on the belt, so it opens and closes with the title. A second call keeps the
// existing line, which updateNorma then rewrites in place.
void mbMissionGoalView::createTimeLimit() {
    if (m_TimeLimitText != nullptr)
        return;
    const float limit = cMakeMap::get_TimeLimit();
    // Fractions are cut off: a limit of 150 s gives int(2.5) = 2 minutes and 150 % 60 = 30
    // seconds.
    const int32_t minutes = int32_t(limit / 60), seconds = int32_t(limit) % 60;
    const System::String text = System::String(u"[c#FF8000]") +
                                System::String::Format(L("Text_On_Mission_GoalView_Limit_Time"), minutes, seconds);
    m_TimeLimitText = Text(m_NormaTextGen, text, eOriginIs::CENTER);
    Attach(m_TimeLimitText, m_CaptionBelt, Vector3(0, -16, -1));
}

// The clock has to restart here, because Update advances m_Time even while the auto mode is off.
void mbMissionGoalView::startAutoMode() {
    Sys::cLayout::SetScale(transform());
    m_AutoMode = true;
    m_Time = 0;
}

// Stops the animation and restores the full scale that Update may have left partly closed or flat.
// The view's own position goes to zero as well, which drops the offset_z given to createObj.
void mbMissionGoalView::setPauseMode() {
    m_AutoMode = false;
    transform()->set_localPosition(Vector3(0, 0, 0));
    if (m_CaptionBelt != nullptr)
        m_CaptionBelt->transform()->set_localScale(Vector3(1, 1, 1));
    for (size_t i = 0; i < m_Targets.size(); ++i) {
        if (m_Targets[i] == nullptr)
            continue;
        m_Targets[i]->transform()->set_localScale(Vector3(1, 1, 1));
        m_Targets[i]->transform()->set_localPosition(Vector3(0, -64 - 68 * float(i), -4));
    }
}

// The remaining time is refreshed for any goal that built the line; the counts exist for ENEMY
// only. Call it after setMissionData, whose generators and vectors it uses.
void mbMissionGoalView::updateNorma() {
    if (m_TimeLimitText != nullptr) {
        const float rest = cMakeMap::get_TimeLimit() - cMakeMap::get_ChaseTime();
        const System::String text =
            System::String::FromUTF8(RestColor(rest)) +
            System::String::Format(L("Text_On_Mission_GoalView_Rest_Time"), int32_t(rest / 60), int32_t(rest) % 60);
        m_NormaTextGen->ChangeText(m_TimeLimitText, text, eOriginIs::CENTER);
    }
    if (m_Goal != eMissionGoal::ENEMY)
        return;
    for (size_t i = 0; i < m_Targets.size() && i < m_TargetList.size(); ++i) {
        // A surplus counts as done: with 5 needed, 3 defeated leaves 2, shown as 02, while 6
        // defeated gives -1 and the finish text.
        const int32_t remain = m_TargetList[i]->goalCount - m_TargetList[i]->defeatedCount;
        // The count is made anew on each call, so the previous object has to go first or the two
        // texts would overlap.
        Sys::cMisc::DestroyObj(m_TargetNormas[i]);
        const System::String text = remain >= 1 ? System::String::Format(L("Text_On_Mission_GoalView_Norma_Remain"),
                                                                         System::String::Format(u"{0:D2}", remain))
                                                : L("Text_On_Mission_GoalView_Norma_Finish");
        m_TargetNormas[i] = Text(m_DetailTextGen, text, eOriginIs::RIGHT_MIDDLE);
        Attach(m_TargetNormas[i], m_Targets[i], Vector3(NORMA_RIGHT, 0, -1));
        // The row's places were laid out for short names; a long name with its count ("Golden Saucer ×02") would run
        // into the count, so it is narrowed to the room left.
        if (i < m_TargetNames.size() && i < m_TargetNameWidths.size() && m_TargetNames[i] != nullptr &&
            m_TargetNormas[i] != nullptr)
            m_TargetNames[i]->transform()->set_localScale(
                Vector3(NameFit(m_TargetNameWidths[i], m_DetailTextGen->textWid()), 1, 1));
    }
}

// The room is 240 - normaWidth - 12 + 125. A count 113 wide leaves 240, so a name of 300 is scaled
// to 0.8 and one of 200 keeps 1. Without positive room the result is also 1, which rules out a
// zero or negative scale.
float mbMissionGoalView::NameFit(float nameWidth, float normaWidth) {
    const float room = NORMA_RIGHT - normaWidth - NAME_GAP - NAME_LEFT;
    if (nameWidth <= room || nameWidth <= 0 || room <= 0)
        return 1;
    return room / nameWidth;
}

// Only the y scale moves, so belt and rows open and close like a shutter about their own middle
// lines.
void mbMissionGoalView::Update() {
    m_Time += TavroEngine::Time::deltaTime();
    if (!m_AutoMode)
        return;
    const float r = AutoRate(m_Time);
    // Clearing the flag makes the handover happen once per startAutoMode. The scaling below still
    // runs in this frame with r = 0, which leaves the view flat.
    if (m_Time >= AUTO_END_TIME) {
        m_AutoMode = false;
        ++supportStarts;
        mbSupportView::createObj();
    }
    if (m_CaptionBelt != nullptr)
        m_CaptionBelt->transform()->set_localScale(Vector3(1, r, 1));
    for (const Obj<GameObject>& row : m_Targets)
        if (row != nullptr)
            row->transform()->set_localScale(Vector3(1, r, 1));
}

TAVRO_REGISTER_SCRIPT_CLASS(mbMissionGoalView, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
