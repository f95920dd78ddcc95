/*
 * Shows the start screen of one chosen mission and either launches it or returns to the mission
 * list. Opening copies the mission's record, builds the panels under the controller's start root
 * and runs a coroutine that fades them in and then polls the touch once a frame. The controller's
 * mode decides who may act: a tap on the start button, read in OnGUI, moves it to EXEC_MISSION and
 * starts the launch coroutine, while the back bar is heard only in START_MISSION and just sets a
 * flag for the polling coroutine. The record has to be in place before any panel is built, because
 * panels, goal text and launch all read it.
 */
#include "game/mission/oldselect/cMissionSelectStart.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/mbDuelMode.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/common/cPanelBase.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonMenu.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cUserStatus.h"
#include "game/gui3d/skit/mbSkit.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cMissionTable.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectCategory.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/model/cBattleParam.h"
#include "game/model/cChaseEnemyData.h"
#include "game/model/cMissionData.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <vector>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Common::cCommonBack;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

namespace {

Vector2 SizeOf(const TavroEngine::Rect& r) {
    return Vector2(r.width(), r.height());
}

// A one-piece sprite of rectangle 0 of an atlas.
Obj<GameObject> OnePiece(cMissionSelect& ms, const Obj<TavroEngine::Texture2D>& tex, const cMissionSelect::Rects& rects,
                         int32_t rect, eOriginIs origin, Vector3 pos, bool plane) {
    // The rectangle drawn is the one passed in rect: 0 for the mission plate, its title and the
    // boss's face, 2 for the start button. The start button is also the caller that passes plane
    // as true, and it looks for a cMissionPlane on the result.
    return ms.MakeSprite(tex, rects, {rect}, {Vector3(0, 0, 0)}, {}, {origin}, pos, eLayout::CENTER, Color(1, 1, 1, 1),
                         false, plane);
}

// The boss status's numbers from the controller's layout fields.
OldSelect::BossLayout BossLayoutOf(const cMissionSelect& ms) {
    OldSelect::BossLayout l;
    l.l5 = ms.m_PANEL2_5L;
    l.l6 = ms.m_PANEL2_6L;
    l.x5 = float(ms.m_PANEL2_5X);
    l.y5 = float(ms.m_PANEL2_5Y);
    l.w5 = float(ms.m_PANEL2_5W);
    l.x6 = float(ms.m_PANEL2_6X);
    l.y6 = float(ms.m_PANEL2_6Y);
    l.level2X = ms.m_PANEL2_2.x();
    l.level2Y = ms.m_PANEL2_2.y();
    l.gaugeX = ms.m_PANEL2_7.x();
    l.gaugeY = ms.m_PANEL2_7.y();
    l.hpLabelX = ms.m_PANEL2_4A.x();
    l.hpLabelY = ms.m_PANEL2_4A.y();
    l.hpY = ms.m_PANEL2_4B.y();
    return l;
}

// Replaces the whole material colour with white at the given alpha, so a tint held in a material
// colour does not survive a fade. A null root is ignored, and so is a renderer without a material.
void SetAlpha(const Obj<GameObject>& root, float a) {
    if (root == nullptr)
        return;
    if (const auto rs = root->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
        for (const auto& r : *rs)
            if (const auto mat = r->material(); mat != nullptr)
                mat->set_color(Color(1, 1, 1, a));
}

// Takes the reference itself and leaves it null, so a second call on the same field does nothing
// and later null tests see the panel as gone.
void DestroyIf(Obj<GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

} // namespace

void cMissionSelectStart::Start() {
    // The same (0, 0, 1) that a release pushes into the history stands for no touch. Its x of 0
    // counts too: the first held position is compared with it, so a touch further than SWIPE_MIN
    // from x 0 is recorded at once.
    m_LastInput = {Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1)};
    m_Back = false;
    m_XOfs = 600;
    m_DeckXOfs = m_DeckXAdd = 0;
    m_StartPanel3C = {};
    m_StartPanel3Root = {};
}

void cMissionSelectStart::Update() {
    if (Tovrin1::Sys::cScreen::IsFade() || cMissionSelect::s_UserTestMessage > 0)
        return;
}

void cMissionSelectStart::setChild(const Obj<GameObject>& obj, float ox, float oy, float oz,
                                   const Obj<GameObject>& parent) {
    Tovrin1::Common::cPanelBase::setChild(obj, ox, oy, oz, parent);
}

// The screen works on its own copy of the record, so the caller's object need not outlive the
// call. The launch later hands this same shared_ptr to the mission data and the start bridge.
void cMissionSelectStart::SetupMissionStart(const cMissionInformation& mi) {
    m_MissionInfo = std::make_shared<cMissionInformation>(
        mi.m_PanelName[0], mi.m_PanelName[1], mi.m_Stamina, mi.m_BossLevel, mi.m_BossName, mi.m_BossHP, mi.m_BossMaxHP,
        std::vector<uint8_t>(mi.m_WeakPoints.begin(), mi.m_WeakPoints.end()), mi.m_Goal, mi.m_Enemies, mi.m_MissionFile,
        mi.m_MapID, mi.m_DemoFlag, mi.m_SkitID);
    // The constructor call above does not carry these two flags, so they are copied by hand. A
    // field added to cMissionInformation needs the same care, or it is lost between the list and
    // the launch.
    m_MissionInfo->m_Clear = mi.m_Clear;
    m_MissionInfo->m_Release = mi.m_Release;
    // Panels first, then the mode, then the coroutine: the panels read m_MissionInfo, and the mode
    // is what lets OnGUI and BackToHome react to this step.
    MissionSelected(0);
    ms->m_Select = eMissionSelectMode::START_MISSION;
    // A back mark left from an earlier visit would make the new coroutine close the screen as soon
    // as its fade-in ends.
    m_Back = false;
    m_SwipeTrigger = false;
    StartCoroutine(ExecStartMission());
}

void cMissionSelectStart::MissionSelected(int32_t) {
    // The list behind darkens through the controller's overlay.
    ms->m_FadeColor2 = ms->FADE_OUT1;
    const Vector3 pos(0, 0, float(MISSION_START_DEPTH));
    MakeMissionPanel(ms->m_StartRoot, pos);
    // A mission without a boss name gets no status panel. m_StartPanel2 then stays null, which the
    // teardown accepts.
    if (!m_MissionInfo->m_BossName.empty())
        MakeBossPanel(ms->m_StartRoot, pos);
    m_missionOrder = makeMissionOrder(ms->m_StartRoot, pos);
    MakeMissionStart(ms->m_StartRoot, pos);
    Tovrin1::Common::cCommonMenu::Disable();
}

void cMissionSelectStart::MakeMissionPanel(const Obj<GameObject>& rootObj, Vector3 pos) {
    const auto& rects = ms->m_Rect_msn_title001;
    if (rects.empty() || ms->m_Tex_msn_title001 == nullptr)
        return;
    const Vector2 size = SizeOf(rects[0]);
    m_StartPanel1 = OnePiece(*ms, ms->m_Tex_msn_title001, rects, 0, eOriginIs::LEFT_TOP,
                             Vector3(pos.x + ms->m_PANEL1_0.x(), pos.y + ms->m_PANEL1_0.y(), pos.z), false);
    m_StartPanel1->set_name(System::String(u"MissionPanel"));
    m_StartPanel1->transform()->set_parent(rootObj->transform());
    if (ms->m_Tex_msn_title_t001 != nullptr && !ms->m_Rect_msn_title_t001.empty()) {
        const Obj<GameObject> title = OnePiece(*ms, ms->m_Tex_msn_title_t001, ms->m_Rect_msn_title_t001, 0,
                                               eOriginIs::LEFT_TOP, Vector3(0, 0, 0), false);
        title->set_name(System::String(u"Mission Title"));
        title->transform()->set_parent(m_StartPanel1->transform());
        // The layout numbers count y downward while a local position counts it upward, hence the
        // minus. The position is set after the parenting because it is measured from the plate's
        // left top corner; the -8 keeps title and plate off the same depth.
        title->transform()->set_localPosition(Vector3(float(ms->m_PANEL1_X1), -float(ms->m_PANEL1_Y1), -8));
    }
    // The name is anchored by its right bottom corner and placed from the plate's own right bottom
    // corner, with X3 as the inset to the left and Y3 as the inset upward. On a plate of 400 by
    // 100 with insets of 20 and 10 it lands at (380, -90).
    if (const Obj<GameObject> name =
            ms->AddText(m_StartPanel1, m_MissionInfo->m_PanelName[0], Vector3(0, 0, 0), eLayout::CENTER,
                        eOriginIs::RIGHT_BOTTOM, float(ms->m_PANEL1_FONT3), false))
        name->transform()->set_localPosition(
            Vector3(size.x - float(ms->m_PANEL1_X3), float(ms->m_PANEL1_Y3) - size.y, pos.z - 8));
    cLayout::SetScale(m_StartPanel1->transform());
}

void cMissionSelectStart::MakeBossPanel(const Obj<GameObject>& rootObj, Vector3 pos) {
    const auto& rects = ms->m_Rect_boss_st;
    // The highest rectangle used by number here is 37, the gauge fill, so a table of fewer than 38
    // entries builds no panel at all.
    if (rects.size() < 38 || ms->m_Tex_boss_st == nullptr)
        return;
    const Vector2 base = SizeOf(rects[0]);
    // OldSelect::BossPanel decides which pieces appear and where; this method supplies the sizes
    // and turns the result into a sprite. The lookup answers a size of zero for a number outside
    // the table.
    const std::vector<OldSelect::Piece> pieces =
        OldSelect::BossPanel(*m_MissionInfo, BossLayoutOf(*ms), base.x, base.y, [&rects](int32_t i) {
            return i >= 0 && size_t(i) < rects.size() ? SizeOf(rects[size_t(i)]) : Vector2(0, 0);
        });
    std::vector<int32_t> idx;
    std::vector<Vector3> ofs;
    std::vector<Vector2> sizes;
    std::vector<eOriginIs> origin;
    // The four lists run in parallel, one entry per piece, and must stay the same length. A piece
    // has to name a rectangle inside the table, since its size is read by direct index below.
    for (const auto& p : pieces) {
        idx.push_back(p.rect);
        ofs.push_back(p.ofs);
        origin.push_back(p.origin);
        // A piece of no size of its own takes its rectangle's (the gauge fill has its own, possibly empty).
        const bool own = p.size.x != 0 || p.size.y != 0 || p.rect == 37;
        // Example: a gauge fill of size (0, 0) stays empty because rectangle 37 counts as having
        // its own size. Without that exception an empty gauge would be drawn at the rectangle's
        // full width. Any other piece of size (0, 0) takes the atlas size.
        sizes.push_back(own ? p.size : SizeOf(rects[size_t(p.rect)]));
    }
    const Vector3 at(pos.x + ms->m_PANEL2_0.x(), pos.y + ms->m_PANEL2_0.y(), pos.z);
    m_StartPanel2 = ms->MakeSprite(ms->m_Tex_boss_st, rects, idx, ofs, sizes, origin, at, eLayout::CENTER,
                                   Color(1, 1, 1, 1), false, false);
    m_StartPanel2->set_name(System::String(u"BossStatus"));
    m_StartPanel2->transform()->set_parent(rootObj->transform());
    if (ms->m_Tex_enemy_ic01 != nullptr && !ms->m_Rect_enemy_ic01.empty()) {
        const Obj<GameObject> face = OnePiece(*ms, ms->m_Tex_enemy_ic01, ms->m_Rect_enemy_ic01, 0, eOriginIs::RIGHT_TOP,
                                              Vector3(0, 0, 0), false);
        face->set_name(System::String(u"Face Icon"));
        face->transform()->set_parent(m_StartPanel2->transform());
        // The icon hangs by its right top corner, 7 to the right of and 5 above the status panel's
        // origin, so it reaches out to the left of that point.
        face->transform()->set_localPosition(Vector3(7, 5, 0));
    }
    const TavroEngine::Rect& p3 = ms->m_PANEL2_3;
    if (const Obj<GameObject> name =
            ms->AddText(m_StartPanel2, "[白]" + m_MissionInfo->m_BossName, Vector3(at.x + p3.x(), at.y + p3.y(), at.z),
                        eLayout::CENTER, eOriginIs::CENTER_TOP, float(ms->m_PANEL2_FONT3), false)) {
        name->set_name(System::String(u"Boss Name"));
        // This replaces the position given to AddText. The text is anchored at its top centre, so
        // half the plate's width plus p3.x centres it with a shift: a plate 600 wide and a p3.x of
        // 10 give x 310.
        name->transform()->set_localPosition(Vector3(p3.x() + base.x * 0.5f, -p3.y(), -20));
    }
    cLayout::SetScale(m_StartPanel2->transform());
}

void cMissionSelectStart::MakeMissionStart(const Obj<GameObject>& rootObj, Vector3 pos) {
    const auto& rects = ms->m_Rect_msn_orbe;
    // Rectangles 2 and 3 are needed, hence at least four. If the atlas is not there, m_StartPanel4
    // stays null, OnGUI returns early and the screen can be left by the back step but not started.
    if (rects.size() < 4 || ms->m_Tex_msn_orbe == nullptr)
        return;
    m_StartPanel4 = OnePiece(*ms, ms->m_Tex_msn_orbe, rects, 2, eOriginIs::CENTER,
                             Vector3(pos.x + ms->m_PANEL4.x(), pos.y + ms->m_PANEL4.y(), pos.z), true);
    m_StartPanel4->set_name(System::String(u"MissionStart"));
    m_StartPanel4->transform()->set_parent(rootObj->transform());
    // OnGUI looks for a cPanelCollider on this object or its children, so without this call a tap
    // on the button is not noticed.
    ms->AddCollider(m_StartPanel4, {0, 0, 0, 0}, -1, -1);
    // Rectangle 3 while touched, 2 otherwise.
    if (const Obj<cMissionPlane> plane = m_StartPanel4->GetComponent<cMissionPlane>(); plane != nullptr)
        plane->SetId(2, 3);
    cLayout::SetScale(m_StartPanel4->transform());
}

// Both pieces sit at offset 0, but rectangle 0 is anchored by its right edge and the bar by its
// left edge. The cap therefore ends exactly where the bar begins, whatever width m_REVOLVER_R
// gives the bar.
void cMissionSelectStart::MakeOrbeumRevolver(const Obj<GameObject>& rootObj, Vector3 pos) {
    const auto& rects = ms->m_Rect_msn_orbe;
    if (rects.size() < 2 || ms->m_Tex_msn_orbe == nullptr)
        return;
    // The 8-unit rectangle 1 stretched into the bar.
    m_StartPanel3A = ms->MakeSprite(ms->m_Tex_msn_orbe, rects, {0, 1}, {Vector3(0, 0, 0), Vector3(0, 0, 0)},
                                    {SizeOf(rects[0]), Vector2(ms->m_REVOLVER_R.width(), rects[1].height())},
                                    {eOriginIs::RIGHT_TOP, eOriginIs::LEFT_TOP},
                                    Vector3(ms->m_REVOLVER_R.x() + pos.x, pos.y + ms->m_REVOLVER_R.y(), pos.z),
                                    eLayout::CENTER, Color(1, 1, 1, 1), true, false);
    m_StartPanel3A->set_name(System::String(u"ORBIUM REVOLVER"));
    m_StartPanel3A->transform()->set_parent(rootObj->transform());
}

void cMissionSelectStart::MakeDeckStatusBase(const Obj<GameObject>& rootObj, int32_t, Vector3 pos) {
    const auto& rects = ms->m_Rect_deck;
    if (rects.size() < 21 || ms->m_Tex_deck == nullptr)
        return;
    // The arrow and its mirror (rectangle 20's negative width) either side.
    m_StartPanel3B = ms->MakeSprite(ms->m_Tex_deck, rects, {19, 20},
                                    {Vector3(ms->m_PANEL3_ARROW_L.x, ms->m_PANEL3_ARROW_L.y, 0),
                                     Vector3(ms->m_PANEL3_ARROW_R.x, ms->m_PANEL3_ARROW_R.y, 0)},
                                    {}, {eOriginIs::RIGHT_MIDDLE, eOriginIs::LEFT_MIDDLE},
                                    Vector3(pos.x + ms->m_PANEL3_R2.x, pos.y + ms->m_PANEL3_R2.y, pos.z),
                                    eLayout::CENTER, Color(1, 1, 1, 1), true, false);
    m_StartPanel3B->set_name(System::String(u"Deck Status Base"));
    m_StartPanel3B->transform()->set_parent(rootObj->transform());
}

// Picks the text by goal: a convoy has one fixed localized line, an enemy goal is worded from the
// enemy list, and every other goal falls through to the boss name with a count of 0. Without a
// record the text is empty.
std::string cMissionSelectStart::getGoalText() const {
    if (m_MissionInfo == nullptr)
        return {};
    using Tovrin1::GM::eMissionGoal;
    if (m_MissionInfo->m_Goal == eMissionGoal::CONVOY)
        return Localization::Get(System::String(u"Text_On_Mission_GoalView_Convoy_Title")).ToUTF8();
    // The enemy list is optional; a record that has none is worded like one with an empty list.
    if (m_MissionInfo->m_Goal == eMissionGoal::ENEMY)
        return getGoalTextEnemy(m_MissionInfo->m_Enemies.value_or(std::vector<int32_t>{}));
    return getGoalText(m_MissionInfo->m_BossName, 0);
}

std::string cMissionSelectStart::getGoalTextEnemy(const std::vector<int32_t>& enemies) {
    return OldSelect::GoalTextEnemy(
        enemies, [](int32_t id) { return Tovrin1::GM::cChaseEnemyData::getName(Tovrin1::Model::eChaseEnemy(id)); });
}

std::string cMissionSelectStart::getGoalText(const std::string& name, int32_t num) {
    return OldSelect::GoalText(name, num);
}

Obj<GameObject> cMissionSelectStart::makeMissionOrder(const Obj<GameObject>& rootObj, Vector3 p) {
    using Tovrin1::Common::cPanelBase;
    const Obj<GameObject> window = Tovrin1::Common::cCommonWindow2::GenerateObj(1136, 390, eOriginIs::CENTER);
    if (window == nullptr)
        return nullptr;
    // One unit further in z than the panels, so that the window does not share their depth.
    cLayout::SetPosition(window->transform(), eLayout::CENTER, 426, 445, p.z + 1);
    cLayout::SetScale(window->transform());
    window->transform()->set_parent(rootObj->transform());
    // setChild takes y upward: the heading 193 above the window's middle, the texts below it.
    cPanelBase::setChild(Tovrin1::Common::cCommonString::GenerateObj(
                             Tovrin1::Common::eFont::HTECHNO2, System::String(u"MISSION ORDER"), eOriginIs::CENTER_TOP),
                         0, -193, -1, window);
    Tovrin1::Sys::cTextObjParam goal;
    goal.wid = 753;
    // The goal text gets a box two font sizes high; the story's position below is derived from
    // this height, so changing it moves the story as well.
    goal.hei = 2 * goal.fontSize;
    Tovrin1::Sys::cTextObj goalText(goal);
    // The division is between integers: 753 / 2 is 376, so the box starts at x -376 and is centred
    // to within one unit.
    cPanelBase::setChild(goalText.GenerateObj(System::String::FromUTF8(getGoalText()), eOriginIs::LEFT_TOP), -(753 / 2),
                         -133, -1, window);
    Tovrin1::Sys::cTextObjParam story;
    story.fontSize = 20;
    story.wid = 753;
    story.hei = 300;
    Tovrin1::Sys::cTextObj storyText(story);
    // The story starts below the goal box, which begins at -133 and is two font sizes high, with
    // one more font size as the gap. With a goal font of 24 that is 24 + 48 - 133 = -61. In x it
    // is indented by 50, from -376 to -326.
    cPanelBase::setChild(
        storyText.GenerateObj(System::String::FromUTF8(cMissionTable::GetFlavorText(&m_MissionInfo->m_MissionFile)),
                              eOriginIs::LEFT_TOP),
        50 - (753 / 2), float(goal.fontSize + goal.hei) - 133, -1, window);
    return window;
}

// Undoes MissionSelected: the overlay brightens again, every panel is destroyed and its field
// nulled, and the common menu is enabled. The mode is not set here; that is left to the list's
// ResumePanel.
void cMissionSelectStart::MissionBack() {
    ms->m_FadeColor2 = ms->FADE_OUT2;
    DestroyIf(m_StartPanel1);
    DestroyIf(m_StartPanel2);
    DestroyIf(m_StartPanel3A);
    DestroyIf(m_StartPanel3B);
    // Each 3C entry is dropped together with the root of the same index, so no reference to a
    // destroyed panel is kept. The two arrays must therefore have matching indices.
    for (size_t i = 0; i < m_StartPanel3Root.size(); ++i)
        if (m_StartPanel3Root[i] != nullptr) {
            DestroyIf(m_StartPanel3Root[i]);
            m_StartPanel3C[i] = nullptr;
        }
    DestroyIf(m_StartPanel4);
    DestroyIf(m_missionOrder);
    if (const Obj<cMissionSelectNormal> normal = GetComponent<cMissionSelectNormal>(); normal != nullptr)
        normal->ResumePanel();
    // The touch probe is parked far off screen so that it does not rest on a panel of the list
    // that has just been given back its colliders.
    if (ms->m_MouseObj != nullptr)
        cLayout::SetPosition(ms->m_MouseObj->transform(), eLayout::CENTER, ms->SCREEN_BIG_NUM, 320, 0);
    m_LastDown = false;
    Tovrin1::Common::cCommonMenu::Enable();
    // The callback stays bound (see the list steps' CloseBack): a late tap on the closing plate is refused here.
    cCommonBack::Close();
    Tovrin1::Sys::cSe::PlayOneShot(Tovrin1::Sys::eSeId::CANCEL);
}

// Leaves the teardown to ExecStartMission, which sees the mark on its next pass. Once OnGUI has
// switched to EXEC_MISSION the mark is refused, so a launch under way cannot be closed from the
// back bar. Returning false keeps the bar; both arguments are ignored.
bool cMissionSelectStart::BackToHome(const std::string&, bool) {
    if (ms != nullptr && ms->m_Select == eMissionSelectMode::START_MISSION)
        m_Back = true;
    return false;
}

void cMissionSelectStart::OnGUI() {
    if (ms == nullptr || Tovrin1::Sys::cScreen::IsFade() || cMissionSelect::s_UserTestMessage > 0 ||
        ms->m_Select != eMissionSelectMode::START_MISSION || m_StartPanel4 == nullptr)
        return;
    // A tap on the start button: both flags of its collider.
    const Obj<cPanelCollider> c = m_StartPanel4->GetComponentInChildren<cPanelCollider>();
    if (c == nullptr || !c->Enter() || !c->Exit())
        return;
    m_SwipeTrigger = false;
    m_DeckXAdd = 0;
    Tovrin1::Sys::cSe::PlayOneShot(Tovrin1::Sys::eSeId::DECIDE);
    c->ClearFlag();
    PrintfConsoleTrace("cMissionSelectStart: start %s\n", m_MissionInfo->m_MissionFile.c_str());
    // The mode changes before the coroutine starts. OnGUI can run more than once a frame, and its
    // next call returns at the mode test instead of starting a second launch.
    ms->m_Select = eMissionSelectMode::EXEC_MISSION;
    StartCoroutine(ExecMission());
}

// m_StartMissionPhase follows the progress: 0 while fading in, 1 while waiting for input, 2 while
// closing and -1 once closed.
IEnumerator cMissionSelectStart::ExecStartMission() {
    m_ExecStartMission = true;
    m_StartMissionPhase = 0;
    cCommonBack::Open("Home", true);
    cCommonBack::Show();
    // About 0.1 s of fade-in, its last frame drawn opaque; the back bar stays in front of the panel.
    for (float t = 1;;) {
        SetAlpha(ms->m_StartRoot, 1 - t);
        cCommonBack::SetZ(BACK_BUTTON_DEPTH);
        if (t == 0)
            break;
        // The clamp brings t to exactly 0, which the exit test above relies on. At 0.04 s a frame
        // t runs 1, 0.6, 0.2, 0 and the alpha 0, 0.4, 0.8, 1.
        t = std::max(0.0f, t - 10 * TavroEngine::Time::deltaTime());
        co_yield nullptr;
    }
    const Obj<cMissionSelectStart> self(this);
    // Bound after the fade, so this step takes a back tap once its panel is fully drawn. The
    // callback can outlive the component, hence the null test on the captured handle before it is
    // used.
    cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->BackToHome(scene, fade); });
    m_StartMissionPhase = 1;
    // Once a frame until the back step; a launch's scene change ends it too.
    for (;;) {
        if (TavroEngine::Input::GetMouseButton(0)) {
            const Vector3 raw = TavroEngine::Input::mousePosition();
            // A position enters the history only when its x differs from the newest entry by more
            // than SWIPE_MIN, so jitter and purely vertical movement add nothing. If SWIPE_MIN
            // were 10, the positions 100, 105 and 112 would leave 100 and 112. Entry 0 is the
            // newest, in raw screen units.
            if (std::abs(raw.x - m_LastInput[0].x) > cMissionSelect::SWIPE_MIN) {
                m_LastInput[2] = m_LastInput[1];
                m_LastInput[1] = m_LastInput[0];
                m_LastInput[0] = raw;
            }
            m_LastDown = true;
            // The probe needs layout coordinates, unlike the history, which keeps the raw ones.
            const Vector3 p = cLayout::instance()->GetMousePosition(eLayout::CENTER, raw);
            if (ms->m_MouseObj != nullptr)
                cLayout::SetPosition(ms->m_MouseObj->transform(), eLayout::CENTER, p.x, p.y, 0);
        } else if (m_LastDown) {
            // The release itself is pushed as the no-touch value, which moves the last two
            // recorded positions to entries 1 and 2. After a drag recorded at x 100 and then 300,
            // entry 1 holds 300 and entry 2 holds 100, so the direction's x is 200, to the right.
            m_LastInput[2] = m_LastInput[1];
            m_LastInput[1] = m_LastInput[0];
            m_LastInput[0] = Vector3(0, 0, 1);
            if (OldSelect::SwipeEnded(m_LastInput)) {
                m_SwipeTrigger = true;
                m_SwipeDirection = Vector2(m_LastInput[1].x - m_LastInput[2].x, m_LastInput[1].y - m_LastInput[2].y);
            }
            // Parking the probe off screen ends a tap on the start button.
            if (ms->m_MouseObj != nullptr)
                cLayout::SetPosition(ms->m_MouseObj->transform(), eLayout::CENTER, ms->SCREEN_BIG_NUM,
                                     ms->HALF_VS_HEIGHT, 0);
            // Cleared so that a release is handled once and not again on every idle frame.
            m_LastDown = false;
        }
        if (m_Back) {
            m_StartMissionPhase = 2;
            m_DeckXOfs = m_DeckXAdd = 0;
            m_LastDown = m_SwipeTrigger = false;
            MissionBack();
            // m_ExecStartMission stays true for one more frame after the teardown, so whoever
            // reads it does not see the step as ended while the panels are still being taken down.
            co_yield nullptr;
            m_ExecStartMission = false;
            m_StartMissionPhase = -1;
            co_return;
        }
        co_yield nullptr;
    }
}

IEnumerator cMissionSelectStart::ExecMission() {
    using Tovrin1::GM::cBattleParam;
    using Tovrin1::Sys::cResources;
    // The list component lives on the same object and still holds the theme's missions; its table
    // is copied before anything is torn down or the scene changes.
    if (const Obj<cMissionSelectNormal> normal = GetComponent<cMissionSelectNormal>(); normal != nullptr)
        normal->SetupMissionTable();
    Tovrin1::Sys::cScreen::FadeOut();
    while (Tovrin1::Sys::cScreen::IsFadeExec())
        co_yield nullptr;
    // The shared bars are removed after the fade has finished, so they do not vanish in plain
    // view.
    Tovrin1::Common::cCommonScreen::Remove();
    Tovrin1::Common::cUserStatus::Remove();
    cCommonBack::Remove();
    co_yield nullptr;

    Tovrin1::GM::cMissionData::Create(m_MissionInfo);
    cMissionStartBridge::setupMakeMap();
    cResources::RegistAssetBundleLoad(m_MissionInfo->m_MissionFile);
    // The bundles the mission access table names for it (a boss's prefab and tables, its own stage tables), as the
    // menus' start loads them: with the mission file's bundle alone a boss mission had no boss to beat and could
    // never be won.
    cMissionStartBridge::registMissionBundles(m_MissionInfo->m_MissionFile);
    // Both registrations come before this wait; a bundle registered after it would not be covered
    // by it.
    while (cResources::IsLoading())
        co_yield nullptr;
    cBattleParam::MissionStart();
    // The sides' hit points as a menu start gives them (the equipped bike's, the record's boss): left at 0, the
    // chase's first goal test would end the mission at once.
    cMissionStartBridge::m_MissionInfo = m_MissionInfo;
    // Reads the record through the bridge, so the assignment above has to come first, and both
    // come before the stage and the round are started.
    cMissionStartBridge::setBattleHitPoints();
    cBattleParam::instance()->StageStart();
    cBattleParam::instance()->RoundStart();
    // The bundles and the icons the start registered (the equipment's, the supporter's).
    while (!cBattleParam::IsMissionReady())
        co_yield nullptr;

    using Tovrin1::Duel::mbDuelMode;
    // The duel's sides as the menus' start gives them (the equipped rider, the mission's duel boss): the default
    // settings alone left the boss none, and the duels of a boss mission played no one.
    cMissionStartBridge::setDuelParticipants(m_MissionInfo->m_MissionFile);
    // An existing settings object is reused, with its defaults prepared again on every launch.
    if (mbDuelMode::Settings == nullptr)
        mbDuelMode::Settings = MakeRef<Tovrin1::Duel::cDuelSettingParam>();
    mbDuelMode::Settings->prepareDefault();
    // Map and background are written after prepareDefault, so that the defaults cannot overwrite
    // this mission's values.
    mbDuelMode::Settings->MapID = int32_t(cMakeMap::m_MapID);
    mbDuelMode::Settings->MiddleBackGroundOn = cBattleParam::instance()->stageData.MiddleBackGroundOn;
    // The rule turns the demo state and the skit number into three answers: the scene to load,
    // whether a mission start entry is reserved for the chase, and where the story chat goes on
    // to. An empty skitNext means that no skit data is prepared.
    const OldSelect::NextScene next =
        OldSelect::NextSceneOf(cBattleParam::IsMissionDemoStart(), m_MissionInfo->m_SkitID);
    if (next.reserveMissionStart)
        cMakeMap::set_EntryReservation(Tovrin1::Chase::eChaseEntry::MissionStart);
    if (!next.skitNext.empty()) {
        // The story chat plays the mission's skit; without one it opened its own chooser and never went on.
        Tovrin1::Skit::mbSkit::SkitData =
            MakeRef<Tovrin1::Skit::cSkitData>(m_MissionInfo->m_SkitID, m_MissionInfo->m_MapID);
        Tovrin1::Skit::mbSkit::NextScene = next.skitNext;
    }
    // The duels' models and the scenes' bundles load before the change, as on the menus' start; the story chat's
    // speaker icons, registered with its data, too.
    cMissionStartBridge::registDuelAndSceneBundles(next.scene);
    co_yield nullptr;
    // The readiness test is waited on a second time because more bundles were registered after the
    // first wait ended.
    while (!cBattleParam::IsMissionReady())
        co_yield nullptr;
    PrintfConsoleTrace("cMissionSelectStart: to %s\n", next.scene.c_str());
    Tovrin1::Sys::cSceneManager::ChangeScene(next.scene, true, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectStart, "", "Tovrin1.dll") {
    // A field that the script class should know by name has to be listed here. The record and the
    // panel objects are not in the list.
    klass.Fields<&cMissionSelectStart::m_Activated, &cMissionSelectStart::DECK_NUM, &cMissionSelectStart::m_XOfs,
                 &cMissionSelectStart::m_DeckXOfs, &cMissionSelectStart::m_DeckXAdd, &cMissionSelectStart::m_DeckIdx,
                 &cMissionSelectStart::m_LastDown, &cMissionSelectStart::m_SwipeTrigger,
                 &cMissionSelectStart::m_ScrollBarRange, &cMissionSelectStart::m_ScrollBarSwiped,
                 &cMissionSelectStart::m_Back, &cMissionSelectStart::m_ExecStartMission,
                 &cMissionSelectStart::m_StartMissionPhase>();
}
