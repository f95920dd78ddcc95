#include "game/mission/oldselect/OldSelectList.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSe.h"

#include <algorithm>
#include <cstdio>

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

namespace {

void PlaceRoot(cMissionSelect& ms, float x) {
    cLayout::SetPosition(ms.m_PanelRoot->transform(), eLayout::CENTER, x, ms.HALF_VS_HEIGHT, 0);
}

void Park(cMissionSelect& ms) {
    if (ms.m_MouseObj != nullptr)
        cLayout::SetPosition(ms.m_MouseObj->transform(), eLayout::CENTER, ms.SCREEN_BIG_NUM, ms.HALF_VS_HEIGHT, 0);
}

} // namespace

void OldSelectList::Show(const Obj<GameObject>& panel, bool renderers, bool boxes) {
    if (const auto rs = panel->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
        for (const auto& r : *rs)
            r->set_enabled(renderers);
    if (const auto bs = panel->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
        for (const auto& b : *bs)
            b->set_enabled(boxes);
}

void OldSelectList::Start(cMissionSelect& ms, std::vector<Obj<GameObject>> panels) {
    m_Panels = std::move(panels);
    m_XOfs = ms.PANEL_IN_POSX;
    m_LastDown = false;
    m_LastInput = {};
    PlaceRoot(ms, ms.HALF_VS_WIDTH + m_XOfs);
    m_Phase = Phase::SlideIn;
}

void OldSelectList::Leave(cMissionSelect& ms, const Obj<TavroEngine::Transform>& owner) {
    for (const auto& panel : m_Panels) {
        if (const auto bs = panel->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
            for (const auto& b : *bs)
                b->set_enabled(false);
        if (const auto c = panel->GetComponentInChildren<cPanelCollider>(); c != nullptr)
            c->ClearFlag();
    }
    m_EndObj = GameObject::Create(System::String(u"EndObject"));
    m_EndObj->transform()->set_parent(owner);
    for (const auto& panel : m_Panels)
        panel->transform()->set_parent(m_EndObj->transform());
    PlaceRoot(ms, ms.HALF_VS_WIDTH);
    m_Panels.clear();
    m_Fade = 1;
    m_Phase = Phase::FadeOut;
}

OldSelectList::Event OldSelectList::Frame(cMissionSelect& ms, float dt, int32_t& tapped) {
    switch (m_Phase) {
    case Phase::Idle:
        return Event::None;
    case Phase::SlideIn:
        Park(ms);
        if (m_XOfs > 0) {
            PlaceRoot(ms, ms.HALF_VS_WIDTH + m_XOfs);
            m_XOfs -= dt * ms.PANEL_IN_SPEED;
            return Event::None;
        }
        m_XOfs = 0;
        PlaceRoot(ms, ms.HALF_VS_WIDTH);
        m_Phase = Phase::Select;
        return Event::Ready;
    case Phase::Select: {
        // A tap: both flags of an enabled panel collider (a disabled one forgets its flags).
        for (const auto& panel : m_Panels) {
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
                std::printf("SELECTED %d %d\n", c->id(), c->id2());
                tapped = c->id();
                c->ClearFlag();
                return Event::Tapped;
            }
        }
        if (TavroEngine::Input::GetMouseButton(0)) {
            m_LastInput[1] = m_LastInput[0];
            m_LastInput[0] = TavroEngine::Input::mousePosition();
            m_LastDown = true;
            const Vector3 p =
                cLayout::instance()->GetMousePosition(eLayout::CENTER, TavroEngine::Input::mousePosition());
            if (ms.m_MouseObj != nullptr)
                cLayout::SetPosition(ms.m_MouseObj->transform(), eLayout::CENTER, p.x, p.y, 0);
        } else if (m_LastDown) {
            Park(ms);
            m_LastDown = false;
            for (size_t i = 0; i < m_Panels.size(); ++i)
                if (const auto bs = m_Panels[i]->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true))
                    for (const auto& b : *bs)
                        b->set_enabled(OldSelect::ColliderOn(int32_t(i), 0));
        }
        return Event::None;
    }
    case Phase::FadeOut: {
        m_Fade -= dt * ms.PANEL_FADE_SPEED;
        const float a = std::max(m_Fade, 0.0f);
        if (m_EndObj != nullptr)
            if (const auto rs = m_EndObj->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
                for (const auto& r : *rs)
                    if (const auto mat = r->material(); mat != nullptr)
                        mat->set_color(Color(1, 1, 1, a));
        if (m_Fade > 0)
            return Event::None;
        if (m_EndObj != nullptr)
            TavroEngine::Object::Destroy(m_EndObj);
        m_EndObj = nullptr;
        m_Phase = Phase::Idle;
        return Event::Gone;
    }
    }
    return Event::None;
}
