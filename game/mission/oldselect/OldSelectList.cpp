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

float OldSelectList::scrollPoint() const {
    return m_ScrollBar != nullptr ? m_ScrollBar->ScrollPoint() : 0.0f;
}

void OldSelectList::placeRoot(cMissionSelect& ms) const {
    cLayout::SetPosition(ms.m_PanelRoot->transform(), eLayout::CENTER, ms.HALF_VS_WIDTH,
                         ms.HALF_VS_HEIGHT - scrollPoint(), 0);
}

void OldSelectList::windowColliders() const {
    for (size_t i = 0; i < m_Panels.size(); ++i)
        if (const auto bs = m_Panels[i]->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true))
            for (const auto& b : *bs)
                b->set_enabled(OldSelect::ColliderOn(int32_t(i), m_TopNum));
}

void OldSelectList::destroyScroll() {
    if (m_ScrollBar != nullptr)
        TavroEngine::Object::Destroy(m_ScrollBar->gameObject());
    m_ScrollBar = nullptr;
    if (m_DivCamera != nullptr)
        m_DivCamera->destroy();
    m_DivCamera = nullptr;
    m_Range = 0;
    m_Snapping = false;
}

void OldSelectList::Start(cMissionSelect& ms, std::vector<Obj<GameObject>> panels, const Window& window) {
    destroyScroll();
    if (panels.size() > size_t(OldSelect::VISIBLE_PANELS) && window.total > window.visH) {
        using namespace Tovrin1::Sys;
        const Ref<cScrollBarParameter> param = MakeRef<cScrollBarParameter>();
        param->visual_layout = eLayout::CENTER;
        param->visual_pos = Vector3(window.x + window.W + 8, window.y, -100);
        param->touch_layout = eLayout::CENTER;
        param->touch_area = TavroEngine::Rect(window.x, window.y, window.W, window.visH);
        param->visual_length = window.visH;
        param->knob_length = window.visH * (window.visH - 16) / window.total;
        param->default_scroll = 0;
        param->scroll_min = 0;
        param->scroll_max = window.total - window.visH;
        param->swipe_ratio = -1;
        param->knob_reverse = false;
        m_Range = param->scroll_max;
        m_ScrollBar = mbGuiScrollBar::create(param);
        m_ScrollBar->transform()->set_parent(ms.m_PanelRoot->transform());
        cDivideCameraParameter camera;
        camera.name = window.cameraName;
        camera.area = param->touch_area;
        camera.layout = eLayout::CENTER;
        m_DivCamera = MakeRef<cDivideCamera>(camera);
    }
    Start(ms, std::move(panels));
}

void OldSelectList::Release() {
    if (m_DivCamera != nullptr)
        m_DivCamera->destroy();
    m_DivCamera = nullptr;
    m_ScrollBar = nullptr;
}

void OldSelectList::Suspend() {
    if (m_ScrollBar == nullptr)
        return;
    m_ScrollBar->set_Activation(false);
    cMissionSelect::ChangeLayer(m_Panels, 0);
}

void OldSelectList::Resume() {
    if (m_ScrollBar == nullptr)
        return;
    m_ScrollBar->set_Activation(true);
    cMissionSelect::ChangeLayer(m_Panels, 1);
    for (const auto& panel : m_Panels)
        if (const auto rs = panel->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
            for (const auto& r : *rs)
                r->set_enabled(true);
}

void OldSelectList::Start(cMissionSelect& ms, std::vector<Obj<GameObject>> panels) {
    m_Panels = std::move(panels);
    m_TopNum = 0;
    m_Swiped = false;
    m_Snapping = false;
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
    // The bar fades with the panels; the clipping camera stays until they are gone.
    if (m_ScrollBar != nullptr) {
        m_ScrollBar->set_Activation(false);
        m_ScrollBar->transform()->set_parent(m_EndObj->transform());
    }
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
        if (m_ScrollBar != nullptr) {
            // In place: the panels go to the clipped layer, all drawn (the clipping camera cuts them at the
            // window), and the bar stays where it is while the panel root scrolls.
            cMissionSelect::ChangeLayer(m_Panels, 1);
            m_ScrollBar->transform()->set_parent(ms.m_PanelRoot->transform()->parent());
            for (const auto& panel : m_Panels)
                if (const auto rs = panel->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
                    for (const auto& r : *rs)
                        r->set_enabled(true);
        }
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
        const bool down = TavroEngine::Input::GetMouseButton(0);
        if (down) {
            if (!m_LastDown) {
                m_Sp1 = scrollPoint();
                if (m_Snapping) {
                    // A new touch stops the snap where it is.
                    m_Snapping = false;
                    windowColliders();
                }
            }
            m_LastInput[1] = m_LastInput[0];
            m_LastInput[0] = TavroEngine::Input::mousePosition();
            m_LastDown = true;
            if (!m_Swiped && OldSelect::DragCancels(m_Sp1, scrollPoint())) {
                // The list moved under the finger: no tap for the rest of this touch.
                for (const auto& panel : m_Panels) {
                    if (const auto bs = panel->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true))
                        for (const auto& b : *bs)
                            b->set_enabled(false);
                    if (const auto c = panel->GetComponentInChildren<cPanelCollider>(); c != nullptr)
                        c->ClearFlag();
                }
                m_Swiped = true;
            }
            if (m_Swiped) {
                Park(ms);
            } else {
                const Vector3 p =
                    cLayout::instance()->GetMousePosition(eLayout::CENTER, TavroEngine::Input::mousePosition());
                if (ms.m_MouseObj != nullptr)
                    cLayout::SetPosition(ms.m_MouseObj->transform(), eLayout::CENTER, p.x, p.y, 0);
            }
            if (m_ScrollBar != nullptr)
                placeRoot(ms);
        } else if (m_LastDown) {
            Park(ms);
            m_LastDown = false;
            m_Swiped = false;
            if (m_ScrollBar != nullptr) {
                m_Snapping = true;
                m_SnapWait = 0;
            } else {
                windowColliders();
            }
        }
        if (m_Snapping && !down) {
            // One step a 1/30-second tick toward a whole panel at the top.
            m_SnapWait -= dt;
            if (m_SnapWait <= 0) {
                m_SnapWait += 1.0f / 30;
                const OldSelect::SnapStep step = OldSelect::Snap(scrollPoint(), int32_t(m_Panels.size()), m_Range);
                m_TopNum = step.topNum;
                m_ScrollBar->set_ScrollPoint(step.scroll);
                m_ScrollBar->updateKnob();
                placeRoot(ms);
                if (step.done) {
                    m_Snapping = false;
                    windowColliders();
                    std::printf("OldSelectList: top panel %d at %.1f\n", m_TopNum, step.scroll);
                }
            }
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
        if (m_DivCamera != nullptr)
            m_DivCamera->destroy();
        m_DivCamera = nullptr;
        m_ScrollBar = nullptr;
        m_Phase = Phase::Idle;
        return Event::Gone;
    }
    }
    return Event::None;
}
