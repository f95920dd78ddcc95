#include "game/mission/oldselect/cMissionSelectCategory.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectStart.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Common::cCommonBack;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

namespace {

bool Holding(cMissionSelect* ms) {
    return ms == nullptr || Tovrin1::Sys::cScreen::IsFade() || cMissionSelect::s_UserTestMessage > 0;
}

// One panel of pieces at (x, y) under `rootObj`, with its caption (placed at `captionAt` when given), collider
// ids and name; hidden and deaf past the visible window.
Obj<GameObject> Panel(cMissionSelect& ms, const std::vector<OldSelect::Piece>& pieces, float x, float y,
                      const std::string& caption, eOriginIs captionOrigin, float captionSize, Vector3 captionAt,
                      float topInset, int32_t id, int32_t slot, const Obj<GameObject>& rootObj, const char* name) {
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
    if (!caption.empty())
        if (const Obj<GameObject> text =
                ms.AddText(panel, caption, Vector3(0, 0, 0), eLayout::CENTER, captionOrigin, captionSize, false))
            text->transform()->set_localPosition(captionAt);
    ms.AddCollider(panel, {1, 4, topInset, 7}, id, slot);
    panel->transform()->set_parent(rootObj->transform());
    panel->set_name(System::String::FromUTF8(name));
    cLayout::SetScale(panel->transform());
    if (slot >= OldSelect::VISIBLE_PANELS)
        OldSelectList::Show(panel, false, false);
    return panel;
}

// The back bar for a list step: its callback only marks the step (while it is the screen's step) and keeps the
// bar; a step destroyed meanwhile is not touched.
template <class Step> void OpenBack(Step* step, eMissionSelectMode mode) {
    cCommonBack::Open("Home", true);
    cCommonBack::Show();
    const Obj<Step> self(step);
    cCommonBack::SetCallback([self, mode](const std::string&, bool) {
        if (self != nullptr && self->ms != nullptr && self->ms->m_Select == mode)
            self->m_Back = true;
        return false;
    });
}

void CloseBack() {
    cCommonBack::SetCallback(nullptr);
    cCommonBack::Close();
}

} // namespace

// ---- categories ----

void cMissionSelectCategory::SetupMissionCategory(const std::vector<std::shared_ptr<cMissionCategoryInformation>>* mci,
                                                  const Obj<GameObject>& rootObj, float x, float y) {
    m_Activated = true;
    if (mci != nullptr)
        m_mci = *mci;
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    std::vector<Obj<GameObject>> panels;
    float runY = y;
    for (size_t i = 0; i < m_mci.size(); ++i) {
        const auto& c = m_mci[i];
        if (c == nullptr || !c->m_Release)
            continue;
        const OldSelect::CategoryLook look = OldSelect::CategoryPanel(c->m_Category, c->m_Day, W, H);
        if (!look.known)
            continue;
        panels.push_back(Panel(*ms, look.pieces, x, runY, look.caption, eOriginIs::RIGHT_BOTTOM, 24,
                               Vector3(W - 8, 8 - H, -8), float(look.topInset), int32_t(i), int32_t(panels.size()),
                               rootObj, OldSelect::CategoryName(c->m_Category)));
        runY += H - 4;
    }
    m_SelectedMissionCategory = -1;
    // The window shows four panels (overlapping by 4); a longer list scrolls under it.
    const float visH = float(OldSelect::VISIBLE_PANELS) * (H - 4);
    m_List.Start(*ms, std::move(panels), OldSelectList::Window{x, y, W, visH, runY - y, "DIV Camera Cat"});
    ms->m_Select = eMissionSelectMode::SELECT_MISSION_CATEGORY;
}

void cMissionSelectCategory::Update() {
    if (Holding(ms))
        return;
    int32_t tapped = -1;
    const bool current = ms->m_Select == eMissionSelectMode::SELECT_MISSION_CATEGORY;
    if (m_List.phase() == OldSelectList::Phase::Select && !current) {
        m_List.Leave(*ms, transform());
        return;
    }
    if (m_List.Frame(*ms, TavroEngine::Time::deltaTime(), tapped) != OldSelectList::Event::Tapped)
        return;
    m_SelectedMissionCategory = tapped;
    m_List.Leave(*ms, transform());
    if (OldSelect::ExitOf(false, tapped, m_mci.size()) != OldSelect::ListExit::Next)
        return;
    cMissionSelect::m_SelectCategoryId = tapped;
    const auto& themes = m_mci[size_t(tapped)]->m_Theme;
    const Obj<cMissionSelectTheme> theme = GetComponent<cMissionSelectTheme>();
    const Obj<cMissionSelectNormal> normal = GetComponent<cMissionSelectNormal>();
    if (themes.size() == 1 && themes[0] != nullptr && themes[0]->m_Name.empty()) {
        if (theme != nullptr)
            theme->m_Activated = false;
        if (normal != nullptr) {
            cMissionSelect::m_SelectThemeId = 0;
            normal->SetupMission(themes[0]->m_Mission, ms->m_PanelRoot, cMissionSelect::BASE_POS_X,
                                 cMissionSelect::BASE_POS_Y);
        }
    } else if (theme != nullptr) {
        theme->SetupMissionTheme(&themes, ms->m_PanelRoot, cMissionSelect::BASE_POS_X, cMissionSelect::BASE_POS_Y);
    }
}

// ---- themes ----

void cMissionSelectTheme::SetupMissionTheme(const std::vector<cMissionThemeInformationPtr>* mti,
                                            const Obj<GameObject>& rootObj, float x, float y) {
    m_Activated = true;
    if (mti != nullptr)
        m_mti = *mti;
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    std::vector<Obj<GameObject>> panels;
    float runY = y;
    for (size_t i = 0; i < m_mti.size(); ++i) {
        const auto& t = m_mti[i];
        if (t == nullptr || !t->m_Release || t->m_Theme != eMissionTheme::VOSTREL)
            continue;
        panels.push_back(Panel(*ms, OldSelect::ThemePanel(t->m_Clear), x, runY,
                               t->m_Name.empty() ? std::string() : "[c黒]" + t->m_Name, eOriginIs::RIGHT_BOTTOM, 24,
                               Vector3(W - 8, 8 - H, -8), 6, int32_t(i), int32_t(panels.size()), rootObj, "VOSTREL"));
        runY += H - 4;
    }
    m_SelectedMissionTheme = -1;
    m_Back = false;
    const float visH = float(OldSelect::VISIBLE_PANELS) * (H - 4);
    m_List.Start(*ms, std::move(panels), OldSelectList::Window{x, y, W, visH, runY - y, "DIV Camera Theme"});
    ms->m_Select = eMissionSelectMode::SELECT_MISSION_THEME;
}

void cMissionSelectTheme::Update() {
    if (Holding(ms))
        return;
    const bool current = ms->m_Select == eMissionSelectMode::SELECT_MISSION_THEME;
    if (m_List.phase() == OldSelectList::Phase::Select && !current) {
        m_List.Leave(*ms, transform());
        return;
    }
    // The back step, once no finger is down.
    if (m_Back && m_List.phase() == OldSelectList::Phase::Select && !TavroEngine::Input::GetMouseButton(0)) {
        m_List.Leave(*ms, transform());
        CloseBack();
        m_Activated = false;
        m_Back = false;
        if (const Obj<cMissionSelectCategory> category = GetComponent<cMissionSelectCategory>(); category != nullptr)
            category->SetupMissionCategory(nullptr, ms->m_PanelRoot, cMissionSelect::BASE_POS_X,
                                           cMissionSelect::BASE_POS_Y);
        return;
    }
    int32_t tapped = -1;
    const OldSelectList::Event e = m_List.Frame(*ms, TavroEngine::Time::deltaTime(), tapped);
    if (e == OldSelectList::Event::Ready)
        OpenBack(this, eMissionSelectMode::SELECT_MISSION_THEME);
    if (e != OldSelectList::Event::Tapped)
        return;
    m_SelectedMissionTheme = tapped;
    m_List.Leave(*ms, transform());
    const Obj<cMissionSelectNormal> normal = GetComponent<cMissionSelectNormal>();
    if (OldSelect::ExitOf(false, tapped, m_mti.size()) != OldSelect::ListExit::Next || normal == nullptr)
        return;
    CloseBack();
    cMissionSelect::m_SelectThemeId = tapped;
    normal->SetupMission(m_mti[size_t(tapped)]->m_Mission, ms->m_PanelRoot, cMissionSelect::BASE_POS_X,
                         cMissionSelect::BASE_POS_Y);
}

// ---- missions ----

void cMissionSelectNormal::SetupMission(const std::vector<cMissionInformationPtr>& mi, const Obj<GameObject>& rootObj,
                                        float x, float y) {
    m_Activated = true;
    m_mi = mi;
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    std::vector<Obj<GameObject>> panels;
    float runY = y;
    for (size_t i = 0; i < m_mi.size(); ++i) {
        const auto& m = m_mi[i];
        if (m == nullptr || !m->m_Release)
            continue;
        const std::string name = "Panel_" + std::to_string(i);
        panels.push_back(Panel(*ms, OldSelect::MissionPanel(m->m_Clear, m->m_Stamina, W, H), x, runY,
                               "[c黒]" + m->m_PanelName[0], eOriginIs::CENTER, 20, Vector3(W * 0.5f, -H * 0.5f, -8), 6,
                               int32_t(i), int32_t(panels.size()), rootObj, name.c_str()));
        runY += H - 4;
    }
    m_SelectedMission = -1;
    m_Back = false;
    // The window shows four panels (overlapping by 4); a longer list scrolls under it.
    const float visH = float(OldSelect::VISIBLE_PANELS) * (H - 4);
    m_List.Start(*ms, std::move(panels), OldSelectList::Window{x, y, W, visH, runY - y, "DIV Camera Normal"});
    ms->m_Select = eMissionSelectMode::SELECT_MISSION;
}

void cMissionSelectNormal::SetupMissionTable() {
    cMissionSelect::m_MissionTable.clear();
    for (const auto& m : m_mi)
        cMissionSelect::m_MissionTable.push_back(m != nullptr ? std::make_shared<cMissionInformation>(*m) : nullptr);
}

void cMissionSelectNormal::Update() {
    if (Holding(ms))
        return;
    const bool current = ms->m_Select == eMissionSelectMode::SELECT_MISSION;
    if (m_List.phase() == OldSelectList::Phase::Select && !current)
        return; // the start panel is up over the list
    if (m_Back && m_List.phase() == OldSelectList::Phase::Select && !TavroEngine::Input::GetMouseButton(0)) {
        m_List.Leave(*ms, transform());
        CloseBack();
        m_Back = false;
        const Obj<cMissionSelectTheme> theme = GetComponent<cMissionSelectTheme>();
        std::printf("BACK from normal %s\n", theme != nullptr && theme->m_Activated ? "True" : "False");
        if (theme == nullptr)
            std::printf("Theme not found\n");
        else if (theme->m_Activated)
            theme->SetupMissionTheme(nullptr, ms->m_PanelRoot, cMissionSelect::BASE_POS_X, cMissionSelect::BASE_POS_Y);
        else if (const Obj<cMissionSelectCategory> category = GetComponent<cMissionSelectCategory>())
            category->SetupMissionCategory(nullptr, ms->m_PanelRoot, cMissionSelect::BASE_POS_X,
                                           cMissionSelect::BASE_POS_Y);
        return;
    }
    if (m_Resume) {
        // Back from the start panel: the list takes its taps again under its own back bar.
        m_Resume = false;
        OpenBack(this, eMissionSelectMode::SELECT_MISSION);
    }
    int32_t tapped = -1;
    const OldSelectList::Event e = m_List.Frame(*ms, TavroEngine::Time::deltaTime(), tapped);
    if (e == OldSelectList::Event::Ready)
        OpenBack(this, eMissionSelectMode::SELECT_MISSION);
    if (e != OldSelectList::Event::Tapped || OldSelect::ExitOf(false, tapped, m_mi.size()) != OldSelect::ListExit::Next)
        return;
    m_SelectedMission = tapped;
    cMissionSelect::m_SelectId = tapped;
    std::printf("cMissionSelectNormal: mission %d chosen\n", tapped);
    // The hand-over: the list waits behind the start panel, which takes the back bar.
    const Obj<cMissionSelectStart> start = GetComponent<cMissionSelectStart>();
    if (start == nullptr || m_mi[size_t(tapped)] == nullptr)
        return;
    CloseBack();
    SuspendPanel();
    start->SetupMissionStart(*m_mi[size_t(tapped)]);
}

void cMissionSelectNormal::SuspendPanel() {
    // The window's four panels stay drawn, deaf; the others hide (they leave the clipped layer).
    const auto& panels = m_List.panels();
    for (size_t i = 0; i < panels.size(); ++i)
        OldSelectList::Show(panels[i], OldSelect::ColliderOn(int32_t(i), m_List.topNum()), false);
    m_List.Suspend();
}

void cMissionSelectNormal::ResumePanel() {
    // The window as the list was left: its four panels take taps again.
    const auto& panels = m_List.panels();
    for (size_t i = 0; i < panels.size(); ++i) {
        const bool on = OldSelect::ColliderOn(int32_t(i), m_List.topNum());
        OldSelectList::Show(panels[i], on, on);
    }
    m_List.Resume();
    ms->m_Select = eMissionSelectMode::SELECT_MISSION;
    m_Resume = true;
}

void cMissionSelectNormal::OnDestroy() {
    m_List.Release();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectCategory, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectCategory::m_Activated, &cMissionSelectCategory::m_SelectedMissionCategory>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectTheme, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectTheme::m_Activated, &cMissionSelectTheme::m_Back,
                 &cMissionSelectTheme::m_SelectedMissionTheme>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectNormal, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectNormal::m_Activated, &cMissionSelectNormal::m_Back,
                 &cMissionSelectNormal::m_SelectedMission>();
}
