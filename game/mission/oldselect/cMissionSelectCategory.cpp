#include "game/mission/oldselect/cMissionSelectCategory.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

namespace {

void SetRenderersAndBoxes(const Obj<GameObject>& obj, bool renderers, bool boxes) {
    if (const auto rs = obj->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
        for (const auto& r : *rs)
            r->set_enabled(renderers);
    if (const auto bs = obj->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
        for (const auto& b : *bs)
            b->set_enabled(boxes);
}

void ClearColliders(const std::vector<Obj<GameObject>>& objs) {
    for (const auto& obj : objs) {
        if (obj == nullptr)
            continue;
        if (const auto bs = obj->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
            for (const auto& b : *bs)
                b->set_enabled(false);
        if (const auto c = obj->GetComponentInChildren<cPanelCollider>(); c != nullptr)
            c->ClearFlag();
    }
}

} // namespace

void cMissionSelectCategory::placeRoot(float x, float y) {
    cLayout::SetPosition(ms->m_PanelRoot->transform(), eLayout::CENTER, x, y, 0);
}

void cMissionSelectCategory::SetupMissionCategory(const std::vector<std::shared_ptr<cMissionCategoryInformation>>* mci,
                                                  const Obj<GameObject>& rootObj, float x, float y) {
    m_Activated = true;
    if (mci != nullptr)
        m_mci = *mci;
    std::vector<float> trim = {1, 4, 6, 7};
    m_MissionCategoryObj.clear();
    const auto& rects = ms->m_Rect_msn_bn000;
    const float W = rects[BN0_PANEL].width(), H = rects[BN0_PANEL].height();
    float runY = y;
    int32_t k = 0;
    for (size_t i = 0; i < m_mci.size(); ++i) {
        const auto& c = m_mci[i];
        if (c == nullptr || !c->m_Release)
            continue;
        const OldSelect::CategoryLook look = OldSelect::CategoryPanel(c->m_Category, c->m_Day, W, H);
        if (!look.known)
            continue;
        std::vector<int32_t> idx;
        std::vector<Vector3> ofs;
        std::vector<Tovrin1::Sys::eOriginIs> origin;
        for (const auto& p : look.pieces) {
            idx.push_back(p.rect);
            ofs.push_back(p.ofs);
            origin.push_back(p.origin);
        }
        const Obj<GameObject> panel =
            ms->MakeSprite(ms->m_Tex_msn_bn000, rects, idx, ofs, {}, origin, Vector3(x, runY, 0), eLayout::CENTER,
                           Color(1, 1, 1, 1), false, false);
        if (!look.caption.empty())
            if (const Obj<GameObject> text = ms->AddText(panel, look.caption, Vector3(0, 0, 0), eLayout::CENTER,
                                                         Tovrin1::Sys::eOriginIs::RIGHT_BOTTOM, 24, false))
                text->transform()->set_localPosition(Vector3(W - 8, 8 - H, -8));
        trim[2] = float(look.topInset);
        ms->AddCollider(panel, trim, int32_t(i), k);
        panel->transform()->set_parent(rootObj->transform());
        panel->set_name(System::String::FromUTF8(OldSelect::CategoryName(c->m_Category)));
        cLayout::SetScale(panel->transform());
        runY += H - 4;
        // A list of five or more scrolls through a clipped window; until that window exists the panels past the
        // fourth stay hidden and deaf.
        if (k >= OldSelect::VISIBLE_PANELS)
            SetRenderersAndBoxes(panel, false, false);
        m_MissionCategoryObj.push_back(panel);
        ++k;
    }
    m_XOfs = ms->PANEL_IN_POSX;
    placeRoot(ms->HALF_VS_WIDTH + m_XOfs, ms->HALF_VS_HEIGHT);
    ms->m_Select = eMissionSelectMode::SELECT_MISSION_CATEGORY;
    m_SelectedMissionCategory = -1;
    m_Phase = Phase::SlideIn;
}

void cMissionSelectCategory::readTap() {
    for (const auto& panel : m_MissionCategoryObj) {
        const Obj<cPanelCollider> c = panel->GetComponentInChildren<cPanelCollider>();
        if (c == nullptr)
            continue;
        bool enabled = false;
        if (const auto bs = panel->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
            for (const auto& b : *bs)
                enabled = enabled || b->enabled();
        if (!enabled) {
            c->ClearFlag();
        } else if (c->Enter() && c->Exit()) {
            Tovrin1::Sys::cSe::PlayOneShot(Tovrin1::Sys::eSeId::DECIDE);
            std::printf("cMissionSelectCategory: selected %d %d\n", c->id(), c->id2());
            m_SelectedMissionCategory = c->id();
            c->ClearFlag();
            return;
        }
    }
}

void cMissionSelectCategory::leave() {
    ClearColliders(m_MissionCategoryObj);
    m_EndObj = GameObject::Create(System::String(u"EndObject"));
    m_EndObj->transform()->set_parent(transform());
    for (const auto& panel : m_MissionCategoryObj)
        panel->transform()->set_parent(m_EndObj->transform());
    placeRoot(ms->HALF_VS_WIDTH, ms->HALF_VS_HEIGHT);
    // The next step: the theme list, or the mission list of a single unnamed theme. Until those steps exist here
    // the choice is remembered and logged; a run without a selection that names the table opens nothing.
    const auto exit = OldSelect::ExitOf(false, m_SelectedMissionCategory, m_mci.size());
    if (exit == OldSelect::ListExit::Next) {
        cMissionSelect::m_SelectCategoryId = m_SelectedMissionCategory;
        std::printf("cMissionSelectCategory: category %d chosen\n", m_SelectedMissionCategory);
    }
    m_FadeAlpha = 1;
    m_Phase = Phase::FadeOut;
}

void cMissionSelectCategory::Update() {
    if (ms == nullptr || Tovrin1::Sys::cScreen::IsFade() || cMissionSelect::s_UserTestMessage > 0)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    const Obj<GameObject>& probe = ms->m_MouseObj;
    switch (m_Phase) {
    case Phase::Idle:
        return;
    case Phase::SlideIn:
        if (probe != nullptr)
            cLayout::SetPosition(probe->transform(), eLayout::CENTER, ms->SCREEN_BIG_NUM, ms->HALF_VS_HEIGHT, 0);
        if (m_XOfs > 0) {
            placeRoot(ms->HALF_VS_WIDTH + m_XOfs, ms->HALF_VS_HEIGHT);
            m_XOfs -= dt * ms->PANEL_IN_SPEED;
            return;
        }
        m_XOfs = 0;
        placeRoot(ms->HALF_VS_WIDTH, ms->HALF_VS_HEIGHT);
        m_Phase = Phase::Select;
        return;
    case Phase::Select:
        if (ms->m_Select != eMissionSelectMode::SELECT_MISSION_CATEGORY) {
            m_SelectedMissionCategory = -1;
            leave();
            return;
        }
        readTap();
        if (m_SelectedMissionCategory >= 0) {
            leave();
            return;
        }
        if (TavroEngine::Input::GetMouseButton(0)) {
            m_LastInput[1] = m_LastInput[0];
            m_LastInput[0] = TavroEngine::Input::mousePosition();
            m_LastDown = true;
            const Vector3 p =
                cLayout::instance()->GetMousePosition(eLayout::CENTER, TavroEngine::Input::mousePosition());
            if (probe != nullptr) {
                if (m_ScrollBarSwiped)
                    cLayout::SetPosition(probe->transform(), eLayout::CENTER, ms->SCREEN_BIG_NUM, ms->HALF_VS_HEIGHT,
                                         0);
                else
                    cLayout::SetPosition(probe->transform(), eLayout::CENTER, p.x, p.y, 0);
            }
        } else if (m_LastDown) {
            if (probe != nullptr)
                cLayout::SetPosition(probe->transform(), eLayout::CENTER, ms->SCREEN_BIG_NUM, ms->HALF_VS_HEIGHT, 0);
            m_ScrollBarSwiped = false;
            m_LastDown = false;
            for (size_t i = 0; i < m_MissionCategoryObj.size(); ++i)
                if (const auto bs = m_MissionCategoryObj[i]->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true))
                    for (const auto& b : *bs)
                        b->set_enabled(OldSelect::ColliderOn(int32_t(i), 0));
        }
        return;
    case Phase::FadeOut: {
        m_FadeAlpha -= dt * ms->PANEL_FADE_SPEED;
        const float a = std::max(m_FadeAlpha, 0.0f);
        if (m_EndObj != nullptr)
            if (const auto rs = m_EndObj->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
                for (const auto& r : *rs)
                    if (const auto mat = r->material(); mat != nullptr)
                        mat->set_color(Color(1, 1, 1, a));
        if (m_FadeAlpha > 0)
            return;
        if (m_EndObj != nullptr)
            TavroEngine::Object::Destroy(m_EndObj);
        m_EndObj = nullptr;
        m_MissionCategoryObj.clear();
        m_Phase = Phase::Idle;
        return;
    }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionSelectCategory, "", "Tovrin1.dll") {
    klass.Fields<&cMissionSelectCategory::m_Activated, &cMissionSelectCategory::m_XOfs,
                 &cMissionSelectCategory::m_LastDown, &cMissionSelectCategory::m_ScrollBarSwiped,
                 &cMissionSelectCategory::m_SelectedMissionCategory>();
}
