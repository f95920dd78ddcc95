/*
 * Shows mission progress during the chase as timed popups built in code: the rest count for goal
 * enemies, a total defeat count for two kinds of mission, and message windows. The progress popups
 * are made once, kept inactive, and switched on when update() finds that a stage counter differs
 * from the value last seen; a countdown switches them off again. Messages work the other way
 * round: each gets a new object whose own behaviour counts down and destroys it. Text generators
 * are shared between sizes, so they are initialised again before each use.
 */
#include "game/chase/hud/cMissionGoalPanel.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

Ref<Sys::cTextObj> Gen(int32_t size) {
    Sys::cTextObjParam p;
    p.fontSize = size;
    p.align = BitmapFont::Align::CENTER;
    return MakeRef<Sys::cTextObj>(p);
}

System::String L(const char16_t* key) {
    return Localization::Get(System::String(key));
}

// Parenting comes first because the local scale and position are relative to the new parent. A
// null child is passed through, so a member may end up null and later code tests for that; the
// parent must exist.
Obj<GameObject> Under(const Obj<GameObject>& child, const Obj<GameObject>& parent, const Vector3& at) {
    if (child != nullptr) {
        child->transform()->set_parent(parent->transform());
        child->transform()->set_localScale(Vector3(1, 1, 1));
        child->transform()->set_localPosition(at);
    }
    return child;
}

Obj<GameObject> SizedText(const Ref<Sys::cTextObj>& gen, int32_t size, const System::String& text, eOriginIs origin) {
    // One generator makes texts of several sizes, so its parameters are set on every call;
    // otherwise the size of the previous text would carry over.
    Sys::cTextObjParam p;
    p.fontSize = size;
    p.align = BitmapFont::Align::CENTER;
    gen->init(p);
    return gen->GenerateObj(text, origin);
}

void Show(const Obj<GameObject>& obj, bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}

// Code-made popups are placed by the layout; a stage run without one (tests of the stage alone) leaves them where
// they are made.
void PlaceTop(const Obj<GameObject>& root) {
    if (Sys::cLayout::instance() == nullptr)
        return;
    Sys::cLayout::SetPosition(root->transform(), Sys::eLayout::CENTER, 426, 142, Hud::PANEL_Z);
    root->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cLayout::SetScale(root->transform());
}

} // namespace

// ---- defeat count ----

cMissionGoalPanelDefeat::cMissionGoalPanelDefeat() : m_TextGen(Gen(48)) {
    m_Base = GameObject::Create(System::String(u"Defeat_Number"));
    m_Base->AddComponent<mbDefeatNumber>();
    m_DefeatNumber =
        Under(SizedText(m_TextGen, 48, System::String(u"[e黒]00"), eOriginIs::CENTER), m_Base, Vector3(0, 0, -3));
    m_Caption = Under(SizedText(m_TextGen, 22, L(u"Text_On_Mission_Count_Gekihasuu"), eOriginIs::CENTER), m_Base,
                      Vector3(0, 16, -1));
    m_Window = Under(Common::cCommonWindow3::GenerateObj(128, 36, eOriginIs::CENTER), m_Base, Vector3(0, 16, 0));
    PlaceTop(m_Base);
    Sys::cGUIRoot::Add(m_Base);
    // Stays inactive until show() is called with a positive count.
    m_Base->SetActive(false);
}

void cMissionGoalPanelDefeat::update() {
    // The countdown runs before the count is compared. If the time runs out in the same call in
    // which the count changes, show() switches the popup back on with a full SHOW_TIME.
    if (m_RemainTime > 0) {
        m_RemainTime -= TavroEngine::Time::deltaTime();
        if (m_RemainTime < 0)
            Show(m_Base, false);
    }
    if (cMakeMap::m_TotalDeadCount != m_RemainNumber) {
        // The new count is remembered even when show() ignores it, so a count of 0 is noted
        // without a popup. A jump from 5 to 7 gives a single popup with 7.
        m_RemainNumber = cMakeMap::m_TotalDeadCount;
        show(m_RemainNumber);
    }
}

void cMissionGoalPanelDefeat::show(int32_t num) {
    if (num <= 0)
        return;
    // The constructor last used this generator at size 22 for the caption, so it is set back to 48
    // before the digits change.
    Sys::cTextObjParam p;
    p.fontSize = 48;
    p.align = BitmapFont::Align::CENTER;
    m_TextGen->init(p);
    if (m_DefeatNumber != nullptr)
        m_TextGen->ChangeText(m_DefeatNumber, System::String(u"[e黒]") + System::String::Format(u"{0}", num),
                              eOriginIs::CENTER_TOP);
    Show(m_Base, true);
    m_RemainTime = SHOW_TIME;
}

// ---- goal popup ----

cMissionGoalPanel::cMissionGoalPanel() : m_genRem(Gen(32)) {
    // The mission goal and the goal enemy list are both read during construction, so the stage
    // must have set them before this panel is made.
    setupRemain();
    m_missionGoal = cMakeMap::m_MissionGoal;
    // Only these two goals get the total defeat count; for others m_DefeatPanel stays null and
    // update() skips it.
    if (m_missionGoal == GM::eMissionGoal::ARRIVAL2 || m_missionGoal == GM::eMissionGoal::SURVIVAL)
        m_DefeatPanel = MakeRef<cMissionGoalPanelDefeat>();
}

void cMissionGoalPanel::setupRemain() {
    // The rest texts and the finish text share one plate and overlap in place; startRemain() shows
    // either one group or the other.
    m_remain = GameObject::Create(System::String(u"Norma_Progress"));
    m_RestNumber = Under(SizedText(m_genRem, 32, L(u"Text_On_Mission_Count_Kill_Nokori"), eOriginIs::CENTER), m_remain,
                         Vector3(48, 8, -1));
    m_FinishText = Under(SizedText(m_genRem, 24, L(u"Text_On_Mission_Count_Kill_Complete"), eOriginIs::CENTER),
                         m_remain, Vector3(58, 0, -1));
    m_RestPrefix = Under(SizedText(m_genRem, 16, L(u"Text_On_Mission_Count_Ato"), eOriginIs::CENTER_BOTTOM), m_remain,
                         Vector3(48, 12, -1));
    m_Unit = Under(SizedText(m_genRem, 20, L(u"Text_On_Mission_Count_Kill_Number"), eOriginIs::CENTER_BOTTOM), m_remain,
                   Vector3(90, -20, -1));
    m_Window =
        Under(Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GrayPlate, 220, 64, eOriginIs::CENTER, 0),
              m_remain, Vector3(0, 0, 0));
    PlaceTop(m_remain);
    Sys::cGUIRoot::Add(m_remain);
    m_remain->SetActive(false);
    m_remainNum = -1;
    m_remainTime = -1;
    m_goalEnemy = cMakeMap::m_GoalEnemy;
    // Both arrays run parallel to m_goalEnemy, so index i must mean the same enemy in all three.
    // Starting at -1 makes a defeat count of 0 look new, so the first update() records it.
    w_defeatedCount.assign(m_goalEnemy.size(), -1);
    w_compeleteds.assign(m_goalEnemy.size(), false);
}

// A negative num hides the popup and stops its timer, 0 shows the finish text, and a positive num
// shows the number with its prefix and unit.
void cMissionGoalPanel::startRemain(int32_t enemy_id, int32_t num) {
    if (num < 0) {
        Show(m_remain, false);
        m_remainTime = -1;
        return;
    }
    shown.push_back(num);
    Show(m_FinishText, num == 0);
    Show(m_RestNumber, num > 0);
    Show(m_RestPrefix, num > 0);
    Show(m_Unit, num > 0);
    if (num > 0 && m_RestNumber != nullptr) {
        // Setup left the shared generator at size 20, the unit's size, so it goes back to 32
        // before the number is rewritten.
        Sys::cTextObjParam p;
        p.fontSize = 32;
        p.align = BitmapFont::Align::CENTER;
        m_genRem->init(p);
        m_genRem->ChangeText(m_RestNumber, RestText(num), eOriginIs::CENTER_TOP);
    }
    m_remainNum = num;
    Show(m_remain, true);
    // The icon depends on the enemy, so the old one is destroyed and a new one made each time; the
    // other parts are reused.
    Sys::cMisc::DestroyObj(m_Icon);
    m_Icon = Under(Sys::cIconManager::GenerateObj(Sys::eIcon::ENEMY, enemy_id, eOriginIs::RIGHT_MIDDLE), m_remain,
                   Vector3(32, 0, -1));
    // Each call restarts the full time, so defeats in quick succession keep the popup up.
    m_remainTime = SHOW_TIME;
}

void cMissionGoalPanel::update() {
    if (m_DefeatPanel != nullptr)
        m_DefeatPanel->update();
    if (m_remainTime > 0) {
        m_remainTime -= TavroEngine::Time::deltaTime();
        if (m_remainTime < 0)
            Show(m_remain, false);
    }
    // All goal enemies share one popup. If two counts change in the same call, both go through
    // startRemain() and the one later in the list stays on screen.
    for (size_t i = 0; i < m_goalEnemy.size(); ++i) {
        const Ref<cChaseGoalEnemy>& e = m_goalEnemy[i];
        // Completed entries are skipped for good, so the finish text appears once per enemy,
        // however many more are defeated.
        if (e == nullptr || w_compeleteds[i] || e->defeatedCount == w_defeatedCount[i])
            continue;
        w_defeatedCount[i] = e->defeatedCount;
        // With a goal of 5, 3 defeats leave a rest of 2, while 5 or 6 defeats leave 0 and mark the
        // entry complete.
        int32_t rest = 0;
        if (e->defeatedCount < e->goalCount)
            rest = e->goalCount - e->defeatedCount;
        else
            w_compeleteds[i] = true;
        // The first pass records counts of 0 without a popup. A goal of 0 is thereby marked
        // complete silently.
        if (e->defeatedCount > 0)
            startRemain(e->enemyId, rest);
    }
}

// ---- messages ----

void mbMessagePanel::Update() {
    // The test is strictly below zero, so a life of 0 ends on the next Update with a positive time
    // step.
    m_liveTime -= TavroEngine::Time::deltaTime();
    if (m_liveTime < 0)
        TavroEngine::Object::Destroy(gameObject());
}

void cMessagePanel::launchMessage(int32_t id, float life) {
    // The id and life are stored before the dialog is made, so they describe the last request even
    // if no dialog comes out of it.
    messageId = id;
    messageLife = life;
    const Obj<GameObject> obj = Common::cCommonDialog::GenerateObj(Localization::Get(MessageKey(id)), eOriginIs::CENTER,
                                                                   Common::eWindowType::_03);
    if (obj == nullptr)
        return;
    obj->AddComponent<mbMessagePanel>()->set_liveTime(life);
    Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::RIGHT, 639, 190, -400);
    Sys::cLayout::SetScale(obj->transform());
    Sys::cGUIRoot::Add(obj);
    // Only the newest message is tracked here. An earlier one that is still showing runs out on
    // its own timer, and killMessage() does not reach it.
    m_Obj = obj;
}

void cMessagePanel::killMessage() {
    messageId = -1;
    if (m_Obj == nullptr)
        return;
    // The object is not destroyed here: its time is set to 0 and its own Update removes it, so it
    // may still exist when this call returns.
    if (const Obj<mbMessagePanel> view = m_Obj->GetComponent<mbMessagePanel>())
        view->set_liveTime(0);
}

void mbMissionClearPanel::Start() {
    // The clip is optional; without one the panel appears silently.
    if (m_clip != nullptr)
        Sys::cSe::PlayOneShot(m_clip);
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionGoalPanelDefeat, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cMissionGoalPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbMissionGoalPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbMissionGoalPanel::m_text, &mbMissionGoalPanel::m_nums, &mbMissionGoalPanel::m_row>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbMessagePanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbMessagePanel::m_liveTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cMessagePanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbMissionClearPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbMissionClearPanel::m_clip>();
}

} // namespace Tovrin1::Chase
