/*
 * Runs the three list steps of the older mission select, categories, themes and missions, as
 * components that share one cMissionSelect. A step's Setup builds its released panels under the
 * common m_PanelRoot, moves that root off to the right and sets m_Select. That mode lets the
 * step's Update start its coroutine, which slides the root in, waits in SelectLoop for a choice or
 * the back bar, and calls the Setup of the step that follows. A list being left then fades out and
 * is destroyed, while a mission list with a chosen mission is suspended behind the start panel. ms
 * must be set before a Setup is called, and an m_Exec flag keeps each step to one run at a time.
 */
#include "game/mission/oldselect/cMissionSelectCategory.h"

#include "engine/core/log/Log.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/mission/oldselect/OldSelectList.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectStart.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"


using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Common::cCommonBack;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

namespace {

// The guards of the steps' Update and OnGUI: the screen fading, a hint pending, or another step's mode.
bool Holding(cMissionSelect* ms, int32_t mode) {
    // The null test comes first because the last test reads through ms. It also covers a step just
    // added by AddComponent, whose ms is assigned only afterwards.
    return ms == nullptr || Tovrin1::Sys::cScreen::IsFade() || cMissionSelect::s_UserTestMessage > 0 ||
           int32_t(ms->m_Select) != mode;
}

// The slide-in's place of the panel root: `x` right of the middle.
void RootAt(cMissionSelect& ms, float x, float y) {
    // Callers pass the half width plus what is left of the slide, so with the default numbers x
    // goes from 426.5 + 800 = 1226.5 down to 426.5.
    cLayout::SetPosition(ms.m_PanelRoot->transform(), eLayout::CENTER, x, y, 0);
}

// One panel of pieces at (x, y) under `rootObj`, with its caption (placed at `captionAt` when given), collider
// ids and name; hidden and deaf past the visible window.
Obj<GameObject> Panel(cMissionSelect& ms, const std::vector<OldSelect::Piece>& pieces, float x, float y,
                      const std::string& caption, eOriginIs captionOrigin, float captionSize, Vector3 captionAt,
                      float topInset, int32_t id, int32_t slot, const Obj<GameObject>& rootObj, const char* name) {
    // MakeSprite wants parallel arrays, so the three are filled in step, one entry per piece. The
    // empty size list passed below makes it take the sizes from the rectangles.
    std::vector<int32_t> idx;
    std::vector<Vector3> ofs;
    std::vector<eOriginIs> origin;
    for (const auto& p : pieces) {
        idx.push_back(p.rect);
        ofs.push_back(p.ofs);
        origin.push_back(p.origin);
    }
    const Obj<GameObject> panel = ms.MakeSprite(ms.m_Tex_msn_bn000, ms.m_Rect_msn_bn000, idx, ofs, {}, origin,
                                                Vector3(x, y, 0), eLayout::CENTER, Color(1, 1, 1, 1), false, false);
    // An empty caption builds no text object at all. Otherwise the text is made at the origin
    // first and then moved, because captionAt is local to the panel and not a layout position.
    if (!caption.empty())
        if (const Obj<GameObject> text =
                ms.AddText(panel, caption, Vector3(0, 0, 0), eLayout::CENTER, captionOrigin, captionSize, false))
            text->transform()->set_localPosition(captionAt);
    // The insets are left, right, top and bottom. With a top inset of 6, a mesh of height H gets a
    // box of H - 13; as the lists stack panels H - 4 apart, 9 units stay free between two boxes
    // and a touch cannot hit two panels. The id is the entry's index in the step's table, the slot
    // its place among the panels built.
    ms.AddCollider(panel, {1, 4, topInset, 7}, id, slot);
    panel->transform()->set_parent(rootObj->transform());
    panel->set_name(System::String::FromUTF8(name));
    cLayout::SetScale(panel->transform());
    if (slot >= OldSelect::VISIBLE_PANELS)
        OldSelectList::Show(panel, false, false);
    return panel;
}

// The back bar for a list step, its callback bound to the step's BackToHome (a step destroyed meanwhile is not
// touched).
template <class Step> void OpenBack(Step* step) {
    cCommonBack::Open("Home", true);
    cCommonBack::Show();
    const Obj<Step> self(step);
    cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->BackToHome(scene, fade); });
}

// Closing the bar keeps the step's callback: until the next step binds its own, a tap on the plate while its
// close clip plays reaches this step's BackToHome, which refuses it, rather than the bar's own leave for "Home".
// The callback holds the step by handle and the screen clears it when it goes, so keeping it is safe.
void CloseBack() {
    cCommonBack::Close();
}

} // namespace

// ---- categories ----

float cMissionSelectCategory::halfWidth() const {
    // Reads ms without a test, as do halfHeight and bigNum below, so all three need ms to be set.
    return ms->HALF_VS_WIDTH;
}

float cMissionSelectCategory::halfHeight() const {
    return ms->HALF_VS_HEIGHT;
}

float cMissionSelectCategory::bigNum() const {
    return ms->SCREEN_BIG_NUM;
}

void cMissionSelectCategory::Start() {
    m_LastInput = {};
}

// Builds the category list and hands control to this step. A null `mci` keeps the table of the
// last call, which is how the later steps come back here. The atlas rectangles must be loaded
// already, since the panel size is read from them.
void cMissionSelectCategory::SetupMissionCategory(const std::vector<std::shared_ptr<cMissionCategoryInformation>>* mci,
                                                  const Obj<GameObject>& rootObj, float x, float y) {
    m_Activated = true;
    if (mci != nullptr)
        m_mci = *mci;
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    // Only drops the handles. The panels of an earlier visit are dealt with by that run's
    // PrepareDestroyPanel and DestroyPanel.
    m_MissionCategoryObj.clear();
    float runY = y, bottom = y;
    for (size_t i = 0; i < m_mci.size(); ++i) {
        const auto& c = m_mci[i];
        if (c == nullptr || !c->m_Release)
            continue;
        // A category without a known look is skipped like an unreleased one, and takes up no row.
        const OldSelect::CategoryLook look = OldSelect::CategoryPanel(c->m_Category, c->m_Day, W, H);
        if (!look.known)
            continue;
        // k counts the panels built while i counts table entries. If entry 1 is not released,
        // entry 2 gets id 2 but slot 1; the id is what later indexes m_mci, and the slot decides
        // the row.
        const int32_t k = int32_t(m_MissionCategoryObj.size());
        // The caption's right bottom corner sits 8 units inside the panel's: a panel of 300 by 100
        // would give (292, -92), with local y running negative downwards.
        m_MissionCategoryObj.push_back(Panel(*ms, look.pieces, x, runY, look.caption, eOriginIs::RIGHT_BOTTOM, 24,
                                             Vector3(W - 8, 8 - H, -8), float(look.topInset), int32_t(i), k, rootObj,
                                             OldSelect::CategoryName(c->m_Category)));
        runY += H - 4;
        // Remembers where the last panel of the window ends. With H = 124 and four panels in the
        // window, bottom - y is 4 * 120 = 480, while six panels make runY - y 720. With fewer
        // panels bottom stays at y, but then no window is made and nobody reads it.
        if (k == MISSION_PANEL_NUM - 1)
            bottom = runY;
    }
    if (m_MissionCategoryObj.size() > size_t(MISSION_PANEL_NUM))
        OldSelectList::MakeScroll(*this, OldSelectList::Window{x, y, W, bottom - y, runY - y, "DIV Camera Cat"},
                                  rootObj);
    m_XOfs = ms->PANEL_IN_POSX;
    RootAt(*ms, ms->HALF_VS_WIDTH + m_XOfs, ms->HALF_VS_HEIGHT);
    // From here on Update may start the coroutine. If the step's previous run is still fading its
    // old panels, m_ExecMissionCategory holds the new run back until that is done.
    ms->m_Select = eMissionSelectMode::SELECT_MISSION_CATEGORY;
}

void cMissionSelectCategory::Update() {
    if (Holding(ms, MODE) || m_ExecMissionCategory)
        return;
    StartCoroutine(ExecMissionCategory());
}

void cMissionSelectCategory::OnGUI() {
    if (!Holding(ms, MODE))
        OldSelectList::ReadTap(*this);
}

// One visit to the category list: slide in, wait for a choice, open the next step, then fade out
// the old panels while the next ones are already sliding in.
IEnumerator cMissionSelectCategory::ExecMissionCategory() {
    m_TopNum = 0;
    m_ExecMissionCategory = true;
    m_SelectedMissionCategory = -1;
    OldSelectList::Park(*this);
    // At 3000 units a second and 60 frames a second each frame moves 50 units, so 800 units take
    // 16 frames. The last step may go below zero, which is why the offset is set to exactly 0
    // after the loop.
    while (m_XOfs > 0) {
        RootAt(*ms, ms->HALF_VS_WIDTH + m_XOfs, ms->HALF_VS_HEIGHT);
        m_XOfs -= TavroEngine::Time::deltaTime() * ms->PANEL_IN_SPEED;
        co_yield nullptr;
    }
    // The theme step is created on the first visit and found again on later ones. It has to exist
    // before the selection ends, because the code after SelectLoop only looks it up.
    if (GetComponent<cMissionSelectTheme>() == nullptr)
        if (const Obj<cMissionSelectTheme> theme = gameObject()->AddComponent<cMissionSelectTheme>(); theme != nullptr)
            theme->ms = ms;
    m_XOfs = 0;
    RootAt(*ms, ms->HALF_VS_WIDTH, ms->HALF_VS_HEIGHT);
    co_yield nullptr;
    // A title that slid in with the panels stays put while they scroll.
    if (ms->m_ModeTitleObj != nullptr) {
        // The title moves one level up, next to the panel root, and so no longer follows that
        // root's motion. The test of the parent's name makes later visits leave it alone.
        const Obj<TavroEngine::Transform> parent = ms->m_ModeTitleObj->transform()->parent();
        if (parent != nullptr && parent->gameObject()->name() == System::String(u"PanelRoot"))
            ms->m_ModeTitleObj->transform()->set_parent(ms->m_PanelRoot->transform()->parent());
    }
    OldSelectList::IntoWindow(*this);
    co_yield StartCoroutine(OldSelectList::SelectLoop(Obj<cMissionSelectCategory>(this)));

    // The boxes go off before anything else, so that a panel on its way out takes no more touches.
    ClearCollider2D(m_MissionCategoryObj);
    // Has to come before the next step's Setup, which moves the shared m_PanelRoot to the right
    // together with everything still parented to it.
    PrepareDestroyPanel();
    co_yield nullptr;
    // The next step; a run left without a selection (the mode changed elsewhere) opens none.
    const Obj<cMissionSelectTheme> theme = GetComponent<cMissionSelectTheme>();
    // Still -1 when nothing was chosen. The ExitOf test below stands between this value and its
    // use as an index into m_mci.
    const int32_t chosen = m_SelectedMissionCategory;
    if (theme != nullptr && OldSelect::ExitOf(false, chosen, m_mci.size()) == OldSelect::ListExit::Next) {
        cMissionSelect::m_SelectCategoryId = chosen;
        const auto themes = m_mci[size_t(chosen)]->m_Theme;
        // A category whose only theme has no name skips the theme list and goes straight to the
        // missions. Clearing the theme step's m_Activated records this, so that back from the
        // missions leads to the categories. Two themes, or a single one with a name, open the
        // theme list.
        if (themes.size() == 1 && themes[0] != nullptr && themes[0]->m_Name.empty()) {
            theme->m_Activated = false;
            if (const Obj<cMissionSelectNormal> normal = GetComponent<cMissionSelectNormal>(); normal != nullptr) {
                cMissionSelect::m_SelectThemeId = 0;
                normal->SetupMission(themes[0]->m_Mission, ms->m_PanelRoot, BASE_POS_X, BASE_POS_Y);
            }
        } else {
            theme->SetupMissionTheme(&themes, ms->m_PanelRoot, BASE_POS_X, BASE_POS_Y);
        }
    }
    co_yield StartCoroutine(OldSelectList::FadeOut(m_EndObj, ms->PANEL_FADE_SPEED));
    DestroyPanel();
    co_yield nullptr;
    // Cleared last, because Update may start a new run as soon as it is false and the old panels
    // have to be gone by then.
    m_ExecMissionCategory = false;
}

void cMissionSelectCategory::ClearCollider2D(const Panels& objs) {
    cMissionSelect::ClearCollider2D(objs);
}

void cMissionSelectCategory::PrepareDestroyPanel() {
    OldSelectList::PrepareDestroyPanel(*this);
}

void cMissionSelectCategory::DestroyPanel() {
    OldSelectList::DestroyPanel(*this);
}

void cMissionSelectCategory::OnDestroy() {
    // The clipping camera is an object of its own: it goes with the screen.
    if (m_DivCamera != nullptr)
        m_DivCamera->destroy();
    m_DivCamera = nullptr;
}

// ---- themes ----

void cMissionSelectTheme::Start() {
    m_LastInput = {};
    m_Back = false;
    // Stands only until SetupMissionTheme puts PANEL_IN_POSX in its place.
    m_XOfs = 600;
}

// Builds the theme list in the manner of SetupMissionCategory; a null `mti` likewise keeps the
// last table, for the way back from the missions. Entries of other themes than VOSTREL get no
// panel but still count in i, so ids stay valid indices into m_mti.
void cMissionSelectTheme::SetupMissionTheme(const std::vector<cMissionThemeInformationPtr>* mti,
                                            const Obj<GameObject>& rootObj, float x, float y) {
    m_Activated = true;
    // A short list may follow one that scrolled. MakeScroll runs only for long lists, so the old
    // bar has to be forgotten here.
    m_ScrollBar = nullptr;
    if (mti != nullptr)
        m_mti = *mti;
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    m_MissionThemeObj.clear();
    float runY = y, bottom = y;
    for (size_t i = 0; i < m_mti.size(); ++i) {
        const auto& t = m_mti[i];
        if (t == nullptr || !t->m_Release || t->m_Theme != eMissionTheme::VOSTREL)
            continue;
        const int32_t k = int32_t(m_MissionThemeObj.size());
        // The prefix is added only to a theme that has a name. By itself it would make the caption
        // non-empty, and Panel would build a text for it.
        m_MissionThemeObj.push_back(Panel(
            *ms, OldSelect::ThemePanel(t->m_Clear), x, runY, t->m_Name.empty() ? std::string() : "[c黒]" + t->m_Name,
            eOriginIs::RIGHT_BOTTOM, 24, Vector3(W - 8, 8 - H, -8), 6, int32_t(i), k, rootObj, "VOSTREL"));
        runY += H - 4;
        if (k == MISSION_PANEL_NUM - 1)
            bottom = runY;
    }
    if (m_MissionThemeObj.size() > size_t(MISSION_PANEL_NUM))
        OldSelectList::MakeScroll(*this, OldSelectList::Window{x, y, W, bottom - y, runY - y, "DIV Camera Theme"},
                                  rootObj);
    m_XOfs = ms->PANEL_IN_POSX;
    RootAt(*ms, HALF_VS_WIDTH + m_XOfs, HALF_VS_HEIGHT);
    ms->m_Select = eMissionSelectMode::SELECT_MISSION_THEME;
}

void cMissionSelectTheme::Update() {
    if (Holding(ms, MODE) || m_ExecMissionTheme)
        return;
    StartCoroutine(ExecMissionTheme());
}

void cMissionSelectTheme::OnGUI() {
    if (!Holding(ms, MODE))
        OldSelectList::ReadTap(*this);
}

// Only notes the wish; the coroutine acts on it after SelectLoop. The mode test matters because
// the callback stays bound after the bar closes: a tap during another step's mode must not leave
// m_Back set for the next visit. The false answer keeps the bar from leaving by itself.
bool cMissionSelectTheme::BackToHome(const std::string&, bool) {
    if (ms != nullptr && ms->m_Select == eMissionSelectMode::SELECT_MISSION_THEME)
        m_Back = true;
    return false;
}

// Runs like the category coroutine, but opens the back bar after the slide and has two ways out:
// back to the categories or on to the missions.
IEnumerator cMissionSelectTheme::ExecMissionTheme() {
    m_TopNum = 0;
    m_ExecMissionTheme = true;
    m_SelectedMissionTheme = -1;
    OldSelectList::Park(*this);
    while (m_XOfs > 0) {
        RootAt(*ms, HALF_VS_WIDTH + m_XOfs, HALF_VS_HEIGHT);
        m_XOfs -= TavroEngine::Time::deltaTime() * ms->PANEL_IN_SPEED;
        co_yield nullptr;
    }
    OpenBack(this);
    m_XOfs = 0;
    RootAt(*ms, HALF_VS_WIDTH, HALF_VS_HEIGHT);
    co_yield nullptr;
    OldSelectList::IntoWindow(*this);
    co_yield StartCoroutine(OldSelectList::SelectLoop(Obj<cMissionSelectTheme>(this)));

    ClearCollider2D(m_MissionThemeObj);
    PrepareDestroyPanel();
    co_yield nullptr;
    // Read after the yield above and before the selection, so a back tap that arrives in that
    // frame wins over a panel already chosen.
    if (m_Back) {
        // Back to the categories (their table kept); without the category step the bar stays open.
        if (const Obj<cMissionSelectCategory> category = GetComponent<cMissionSelectCategory>(); category != nullptr) {
            CloseBack();
            category->SetupMissionCategory(nullptr, ms->m_PanelRoot, BASE_POS_X, BASE_POS_Y);
        }
        // The theme list is no longer on the way back. SetupMissionTheme sets the flag again when
        // the list is next opened.
        m_Activated = false;
        m_Back = false;
    } else if (const Obj<cMissionSelectNormal> normal = GetComponent<cMissionSelectNormal>();
               normal != nullptr &&
               OldSelect::ExitOf(false, m_SelectedMissionTheme, m_mti.size()) == OldSelect::ListExit::Next) {
        // The mission list's back bar comes back here (m_Activated stays set).
        CloseBack();
        // Stores the index into the category's theme table, not the panel's slot, so that it still
        // names the same theme when entries without a panel lie before it.
        cMissionSelect::m_SelectThemeId = m_SelectedMissionTheme;
        // The entry needs no null test: ids come from panels, and the Setup makes no panel for a
        // null entry.
        normal->SetupMission(m_mti[size_t(m_SelectedMissionTheme)]->m_Mission, ms->m_PanelRoot, BASE_POS_X, BASE_POS_Y);
    }
    co_yield StartCoroutine(OldSelectList::FadeOut(m_EndObj, ms->PANEL_FADE_SPEED));
    DestroyPanel();
    co_yield nullptr;
    m_ExecMissionTheme = false;
}

void cMissionSelectTheme::ClearCollider2D(const Panels& objs) {
    cMissionSelect::ClearCollider2D(objs);
}

void cMissionSelectTheme::PrepareDestroyPanel() {
    OldSelectList::PrepareDestroyPanel(*this);
}

void cMissionSelectTheme::DestroyPanel() {
    OldSelectList::DestroyPanel(*this);
}

void cMissionSelectTheme::OnDestroy() {
    if (m_DivCamera != nullptr)
        m_DivCamera->destroy();
    m_DivCamera = nullptr;
}

// ---- missions ----

float cMissionSelectNormal::halfWidth() const {
    return ms->HALF_VS_WIDTH;
}

float cMissionSelectNormal::halfHeight() const {
    return ms->HALF_VS_HEIGHT;
}

float cMissionSelectNormal::bigNum() const {
    return ms->SCREEN_BIG_NUM;
}

// `id` is the index into m_mi and is what ExecSelectMission reads once its loop ends; `id2` is
// only logged.
void cMissionSelectNormal::selectedAt(int32_t id, int32_t id2) {
    PrintfConsoleLog("SELECTED %d %d\n", id, id2);
    m_SelectedMission = id;
}

void cMissionSelectNormal::Start() {
    m_LastInput = {};
    m_Back = false;
    m_XOfs = 600;
    m_topNum = 0;
}

// Builds the mission list from a copy of the pointer vector, so the missions themselves stay
// shared with the table. Unlike the other two Setups it has no form that keeps the last list;
// coming back from the start panel goes through ResumePanel instead.
void cMissionSelectNormal::SetupMission(const std::vector<cMissionInformationPtr>& mi, const Obj<GameObject>& rootObj,
                                        float x, float y) {
    m_Activated = true;
    // Later code takes a set m_ScrollBar to mean that this list is clipped, so the bar of an
    // earlier, longer list must not remain.
    m_ScrollBar = nullptr;
    m_mi = mi;
    // A new list starts at its top: a first visible panel left from a scrolled list before would keep the new
    // list's first panels deaf after a tap's release.
    m_topNum = 0;
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    m_MissionObj.clear();
    float runY = y, bottom = y;
    for (size_t i = 0; i < m_mi.size(); ++i) {
        const auto& m = m_mi[i];
        if (m == nullptr || !m->m_Release)
            continue;
        const int32_t k = int32_t(m_MissionObj.size());
        // Numbered by table index, so names can have gaps: with entry 1 unreleased the panels are
        // Panel_0 and Panel_2.
        const std::string name = "Panel_" + std::to_string(i);
        m_MissionObj.push_back(Panel(*ms, OldSelect::MissionPanel(m->m_Clear, m->m_Stamina, W, H), x, runY,
                                     "[c黒]" + m->m_PanelName[0], eOriginIs::CENTER, 20,
                                     Vector3(W * 0.5f, -H * 0.5f, -8), 6, int32_t(i), k, rootObj, name.c_str()));
        runY += H - 4;
        if (k == MISSION_PANEL_NUM - 1)
            bottom = runY;
    }
    if (m_MissionObj.size() > size_t(MISSION_PANEL_NUM))
        OldSelectList::MakeScroll(*this, OldSelectList::Window{x, y, W, bottom - y, runY - y, "DIV Camera Normal"},
                                  rootObj);
    m_XOfs = ms->PANEL_IN_POSX;
    RootAt(*ms, ms->HALF_VS_WIDTH + m_XOfs, ms->HALF_VS_HEIGHT);
    ms->m_Select = eMissionSelectMode::SELECT_MISSION;
}

// Fills the class-wide table with copies of the mission objects, so that changes made to its
// entries do not touch the originals in m_mi. Null entries are kept as null, so an index such as
// m_SelectId means the same mission in both.
void cMissionSelectNormal::SetupMissionTable() {
    cMissionSelect::m_MissionTable.clear();
    for (const auto& m : m_mi)
        cMissionSelect::m_MissionTable.push_back(m != nullptr ? std::make_shared<cMissionInformation>(*m) : nullptr);
}

// Also starts the run that follows ResumePanel: the earlier run ended when the start panel opened,
// and setting the mode back is enough to get here.
void cMissionSelectNormal::Update() {
    if (Holding(ms, MODE) || m_ExecSelectMission)
        return;
    StartCoroutine(ExecSelectMission());
}

void cMissionSelectNormal::OnGUI() {
    if (!Holding(ms, MODE))
        OldSelectList::ReadTap(*this);
}

// Works as in the theme step, with this step's own mode.
bool cMissionSelectNormal::BackToHome(const std::string&, bool) {
    if (ms != nullptr && ms->m_Select == eMissionSelectMode::SELECT_MISSION)
        m_Back = true;
    return false;
}

// One run of the mission list, either fresh or resumed from the start panel. Back tears the list
// down as the other steps do; a chosen mission only suspends it and ends the run, so that a new
// run can pick the same panels up again.
IEnumerator cMissionSelectNormal::ExecSelectMission() {
    m_ExecSelectMission = true;
    m_SelectedMission = -1;
    // A resumed list already stands in its place, perhaps scrolled, so it is neither parked nor
    // slid in again.
    if (!m_Resume) {
        OldSelectList::Park(*this);
        while (m_XOfs > 0) {
            RootAt(*ms, ms->HALF_VS_WIDTH + m_XOfs, ms->HALF_VS_HEIGHT);
            m_XOfs -= TavroEngine::Time::deltaTime() * ms->PANEL_IN_SPEED;
            co_yield nullptr;
        }
    }
    OpenBack(this);
    m_XOfs = 0;
    OldSelectList::PlaceRoot(*this, ms->HALF_VS_WIDTH);
    if (m_Resume) {
        // Back from the start panel: the list is in place in its clipped layer already.
        m_Resume = false;
        co_yield nullptr;
    } else if (m_ScrollBar != nullptr) {
        co_yield nullptr;
        OldSelectList::IntoWindow(*this);
    }
    co_yield StartCoroutine(OldSelectList::SelectLoop(Obj<cMissionSelectNormal>(this)));

    // Copied before the yields below, so the index that was tested is also the one used, even if
    // m_SelectedMission changes meanwhile.
    const int32_t chosen = m_SelectedMission;
    const bool selected = OldSelect::ExitOf(false, chosen, m_mi.size()) == OldSelect::ListExit::Next;
    // A run that ended with neither, because the mode changed elsewhere, leaves the panels and
    // their boxes as they are.
    if (m_Back || selected) {
        ClearCollider2D(m_MissionObj);
        co_yield nullptr;
    }
    // m_Back is read again after the yield, so here too a back tap in that frame beats the chosen
    // mission.
    if (m_Back) {
        PrepareDestroyPanel();
        if (const Obj<cMissionSelectTheme> theme = GetComponent<cMissionSelectTheme>(); theme != nullptr) {
            CloseBack();
            PrintfConsoleLog("BACK from normal %s\n", theme->m_Activated ? "True" : "False");
            // m_Activated tells which list led here. It is true after a choice in the theme list
            // and false when a category with one unnamed theme skipped it. Both calls pass null,
            // so the list is rebuilt from its kept table.
            if (theme->m_Activated)
                theme->SetupMissionTheme(nullptr, ms->m_PanelRoot, BASE_POS_X, BASE_POS_Y);
            else if (const Obj<cMissionSelectCategory> category = GetComponent<cMissionSelectCategory>())
                category->SetupMissionCategory(nullptr, ms->m_PanelRoot, BASE_POS_X, BASE_POS_Y);
        } else {
            PrintfConsoleLog("Theme not found\n");
        }
        m_Back = false;
        co_yield StartCoroutine(OldSelectList::FadeOut(m_EndObj, ms->PANEL_FADE_SPEED));
        DestroyPanel();
        co_yield nullptr;
    } else if (selected) {
        // The list waits behind the start panel, which opens the back bar again for itself.
        CloseBack();
        if (const Obj<cMissionSelectStart> start = GetComponent<cMissionSelectStart>();
            start != nullptr && m_mi[size_t(chosen)] != nullptr) {
            // The list is suspended before the start step is set up, and m_SelectId is written
            // first so that step can already rely on it.
            SuspendPanel();
            cMissionSelect::m_SelectId = chosen;
            start->SetupMissionStart(*m_mi[size_t(chosen)]);
        }
        co_yield nullptr;
    }
    // The run ends although the panels still exist. Update stays idle as long as m_Select names
    // another step.
    m_ExecSelectMission = false;
}

void cMissionSelectNormal::ClearCollider2D(const Panels& objs) {
    cMissionSelect::ClearCollider2D(objs);
}

void cMissionSelectNormal::PrepareDestroyPanel() {
    OldSelectList::PrepareDestroyPanel(*this);
}

void cMissionSelectNormal::DestroyPanel() {
    OldSelectList::DestroyPanel(*this);
}

// Puts the list to rest without destroying it; ResumePanel undoes each step.
void cMissionSelectNormal::SuspendPanel() {
    // The window's four panels stay drawn, deaf; the others hide (they leave the clipped layer).
    if (m_ScrollBar != nullptr)
        m_ScrollBar->set_Activation(false);
    for (size_t i = 0; i < m_MissionObj.size(); ++i) {
        if (const auto c = m_MissionObj[i]->GetComponentInChildren<TavroEngine::Collider2D>(); c != nullptr)
            c->set_enabled(false);
        // The window rule for boxes is used for drawing here, counted from m_topNum: with four
        // panels to a window and m_topNum at 2, panels 2 to 5 stay visible. The rest must be
        // hidden, because outside the clipped layer nothing cuts them off.
        if (const auto rs = m_MissionObj[i]->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
            for (const auto& r : *rs)
                r->set_enabled(OldSelect::ColliderOn(int32_t(i), m_topNum));
    }
    // Mode 0 moves the panels from the GUI_Divide layer back to GUI3D. A list without a scroll bar
    // never left that layer.
    if (m_ScrollBar != nullptr)
        cMissionSelect::ChangeLayer(m_MissionObj, 0);
}

// Turns every box and renderer on again, also those outside the window, and returns a scrolling
// list to the clipped layer, which cuts off what lies outside.
void cMissionSelectNormal::ResumePanel() {
    if (m_ScrollBar != nullptr)
        m_ScrollBar->set_Activation(true);
    for (const auto& panel : m_MissionObj) {
        if (const auto c = panel->GetComponentInChildren<TavroEngine::Collider2D>(); c != nullptr)
            c->set_enabled(true);
        if (const auto rs = panel->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
            for (const auto& r : *rs)
                r->set_enabled(true);
    }
    if (m_ScrollBar != nullptr)
        cMissionSelect::ChangeLayer(m_MissionObj, 1);
    ms->m_Select = eMissionSelectMode::SELECT_MISSION;
    // Set together with the mode, so that the run Update starts next takes the resumed path.
    // Without it the list would be parked as if it were new.
    m_Resume = true;
}

void cMissionSelectNormal::OnDestroy() {
    if (m_DivCamera != nullptr)
        m_DivCamera->destroy();
    m_DivCamera = nullptr;
}

// Registers the step's plain state by member pointer, as do the two blocks below for theirs. The
// panel lists, the information tables and the clipping camera are not listed, and a new field is
// registered only once it is added here.
TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectCategory, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectCategory::m_Activated, &cMissionSelectCategory::m_XOfs,
                 &cMissionSelectCategory::m_LastDown, &cMissionSelectCategory::m_SwipeTrigger,
                 &cMissionSelectCategory::m_ScrollBarRange, &cMissionSelectCategory::m_ScrollBarSwiped,
                 &cMissionSelectCategory::m_ExecMissionCategory, &cMissionSelectCategory::m_SelectedMissionCategory>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectTheme, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectTheme::m_Activated, &cMissionSelectTheme::m_XOfs, &cMissionSelectTheme::m_LastDown,
                 &cMissionSelectTheme::m_SwipeTrigger, &cMissionSelectTheme::m_ScrollBarRange,
                 &cMissionSelectTheme::m_ScrollBarSwiped, &cMissionSelectTheme::m_Back,
                 &cMissionSelectTheme::m_ExecMissionTheme, &cMissionSelectTheme::m_SelectedMissionTheme>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectNormal, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectNormal::m_Activated, &cMissionSelectNormal::m_Resume, &cMissionSelectNormal::m_XOfs,
                 &cMissionSelectNormal::m_topNum, &cMissionSelectNormal::m_LastDown,
                 &cMissionSelectNormal::m_SwipeTrigger, &cMissionSelectNormal::m_ScrollBarRange,
                 &cMissionSelectNormal::m_ScrollBarSwiped, &cMissionSelectNormal::m_Back,
                 &cMissionSelectNormal::m_ExecSelectMission, &cMissionSelectNormal::m_SelectedMission>();
}
