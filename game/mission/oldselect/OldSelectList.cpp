/*
 * Runs a list of panels from its placing to its teardown, for three step types with the same
 * member names. SelectLoop() turns the held touch into a probe position and a scroll, while
 * ReadTap(), called separately, reads the panel colliders and reports through selectedAt(); the
 * loop notices by selected(). The scroll bar's point is the source of the list's position, and the
 * panel root is moved to match it. Teardown runs in the order PrepareDestroyPanel(), FadeOut(),
 * DestroyPanel().
 */
#include "game/mission/oldselect/OldSelectList.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectCategory.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSe.h"

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

namespace OldSelectList {

namespace {

// Lists too short for a bar read as scroll 0, so the placing code needs no case for them.
float ScrollPoint(const Obj<Tovrin1::Sys::mbGuiScrollBar>& bar) {
    return bar != nullptr ? bar->ScrollPoint() : 0.0f;
}

void Probe(cMissionSelect& ms, float x, float y) {
    if (ms.m_MouseObj != nullptr)
        cLayout::SetPosition(ms.m_MouseObj->transform(), eLayout::CENTER, x, y, 0);
}

void WindowColliders(const Panels& panels, int32_t topNum) {
    for (size_t i = 0; i < panels.size(); ++i)
        if (const auto bs = panels[i]->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true))
            for (const auto& b : *bs)
                b->set_enabled(OldSelect::ColliderOn(int32_t(i), topNum));
}

} // namespace

// The true passed to the searches takes in inactive children, so a hidden part has the right state
// when it appears.
void Show(const Obj<GameObject>& panel, bool renderers, bool boxes) {
    if (const auto rs = panel->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
        for (const auto& r : *rs)
            r->set_enabled(renderers);
    if (const auto bs = panel->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
        for (const auto& b : *bs)
            b->set_enabled(boxes);
}

void SetAlpha(const Obj<GameObject>& root, float a) {
    if (root == nullptr)
        return;
    if (const auto rs = root->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
        for (const auto& r : *rs)
            if (const auto mat = r->material(); mat != nullptr)
                mat->set_color(Color(1, 1, 1, a));
}

// endObj is taken by value so the coroutine's frame keeps its own reference. At speed 4 with
// frames of 0.1 s the alphas are 1, 0.6 and 0.2; 0 is never set, and DestroyPanel() removes what
// is left.
IEnumerator FadeOut(Obj<GameObject> endObj, float speed) {
    for (float t = 1; t > 0;) {
        SetAlpha(endObj, t);
        t -= TavroEngine::Time::deltaTime() * speed;
        co_yield nullptr;
    }
}

template <class S> void MakeScroll(S& s, const Window& window, const Obj<GameObject>& rootObj) {
    using namespace Tovrin1::Sys;
    const Ref<cScrollBarParameter> param = MakeRef<cScrollBarParameter>();
    param->visual_layout = eLayout::CENTER;
    param->visual_pos = Vector3(window.x + window.W + 8, window.y, -100);
    param->touch_layout = eLayout::CENTER;
    param->touch_area = TavroEngine::Rect(window.x, window.y, window.W, window.visH);
    param->visual_length = window.visH;
    // The knob takes the visible share of a track 16 shorter than the window. With visH 400 and
    // total 500 it is 400 * 384 / 500 = 307.2 long, and scroll_max is 100. total must exceed visH,
    // or there is no range to scroll.
    param->knob_length = window.visH * (window.visH - 16) / window.total;
    param->default_scroll = 0;
    param->scroll_min = 0;
    param->scroll_max = window.total - window.visH;
    param->swipe_ratio = -1;
    param->knob_reverse = false;
    s.m_ScrollBarRange = param->scroll_max;
    s.m_ScrollBar = mbGuiScrollBar::create(param);
    cDivideCameraParameter camera;
    camera.name = window.cameraName;
    camera.area = param->touch_area;
    camera.layout = eLayout::CENTER;
    s.m_DivCamera = MakeRef<cDivideCamera>(camera);
    if (s.m_ScrollBar != nullptr)
        s.m_ScrollBar->transform()->set_parent(rootObj->transform());
}

template <class S> void PlaceRoot(S& s, float x) {
    cLayout::SetPosition(s.ms->m_PanelRoot->transform(), eLayout::CENTER, x,
                         s.halfHeight() - ScrollPoint(s.m_ScrollBar), 0);
}

template <class S> void Park(S& s) {
    Probe(*s.ms, s.bigNum(), s.halfHeight());
}

template <class S> void IntoWindow(S& s) {
    if (s.m_ScrollBar == nullptr)
        return;
    cMissionSelect::ChangeLayer(s.panels(), 1);
    // MakeScroll() hung the bar on the root object it was given; this lifts it one level, to that
    // object's parent. Call it once per list, as a second call would climb a level further.
    s.m_ScrollBar->transform()->set_parent(s.m_ScrollBar->transform()->parent()->parent());
    for (const Obj<GameObject>& panel : s.panels())
        if (const auto rs = panel->GetComponentsInChildren<TavroEngine::Renderer>(true); rs != nullptr)
            for (const auto& r : *rs)
                r->set_enabled(true);
}

template <class S> void ReadTap(S& s) {
    for (const Obj<GameObject>& panel : s.panels()) {
        if (panel == nullptr)
            continue;
        bool enabled = false;
        if (const auto bs = panel->GetComponentsInChildren<TavroEngine::BoxCollider2D>(true); bs != nullptr)
            for (const auto& b : *bs)
                enabled = enabled || b->enabled();
        const Obj<cPanelCollider> c = panel->GetComponentInChildren<cPanelCollider>();
        if (c == nullptr)
            continue;
        // Flags raised while the boxes are off are dropped, or they would count as a tap once the
        // boxes came on again.
        if (!enabled) {
            c->ClearFlag();
        } else if (c->Enter() && c->Exit()) {
            Tovrin1::Sys::cSe::PlayOneShot(Tovrin1::Sys::eSeId::DECIDE);
            s.selectedAt(c->id(), c->id2());
            c->ClearFlag();
            return;
        }
    }
}

// Each pass handles one touch: follow it while held, tidy up on release, snap, then idle until the
// next touch or a selection. s is held by value, which keeps the component referenced across the
// yields.
template <class S> IEnumerator SelectLoop(Obj<S> s) {
    using TavroEngine::Input;
    using TavroEngine::Time;
    for (;;) {
        if (int32_t(s->ms->m_Select) != S::MODE)
            co_return;
        // The scroll at the start of the touch. Drags are measured from here, not from the last
        // tick: from 40, the points 41, 42 and 43 cancel at 43, though no single tick moved more
        // than 1.
        const float sp1 = ScrollPoint(s->m_ScrollBar);
        // The held touch, once a tick.
        while (Input::GetMouseButton(0)) {
            s->m_LastInput[1] = s->m_LastInput[0];
            s->m_LastInput[0] = Input::mousePosition();
            s->m_LastDown = true;
            const Vector3 p = cLayout::instance()->GetMousePosition(eLayout::CENTER, Input::mousePosition());
            const float sp2 = ScrollPoint(s->m_ScrollBar);
            if (OldSelect::DragCancels(sp1, sp2)) {
                // The list moved under the finger: no tap for the rest of this touch.
                if (!s->m_ScrollBarSwiped)
                    cMissionSelect::ClearCollider2D(s->panels());
                s->m_ScrollBarSwiped = true;
            }
            if (s->m_ScrollBarSwiped)
                Park(*s);
            else
                Probe(*s->ms, p.x, p.y);
            cLayout::SetPosition(s->ms->m_PanelRoot->transform(), eLayout::CENTER, s->halfWidth(),
                                 s->halfHeight() - sp2, 0);
            // At 100 frames a second t starts at 0.0233 and four frames pass before the next tick;
            // at 20 it starts below 0 and one frame passes. The yield outside the inner loop
            // guarantees that one frame, without which a slow run would never hand back control.
            float t = 1.0f / 30 - Time::deltaTime();
            co_yield nullptr;
            while (t > 0) {
                t -= Time::deltaTime();
                co_yield nullptr;
            }
        }
        // Released: the back bar's press leaves before anything else of the release.
        if (s->backPressed())
            co_return;
        if (s->m_LastDown) {
            Park(*s);
            s->m_ScrollBarSwiped = false;
            s->m_LastDown = false;
        }
        if (s->m_ScrollBar != nullptr) {
            // Toward a whole panel at the top, one halfway step a tick, until less than a unit is left.
            while (s->selected() < 0 && !Input::GetMouseButton(0)) {
                // Worked out afresh from the current point each tick, so a touch may break in
                // anywhere and the next release snaps from there.
                const OldSelect::SnapStep step =
                    OldSelect::Snap(s->m_ScrollBar->ScrollPoint(), int32_t(s->panels().size()), s->m_ScrollBarRange);
                s->topNum() = step.topNum;
                s->m_ScrollBar->set_ScrollPoint(step.scroll);
                s->m_ScrollBar->updateKnob();
                PlaceRoot(*s, s->halfWidth());
                if (step.done)
                    break;
                float t = 1.0f / 30 - Time::deltaTime();
                co_yield nullptr;
                while (t > 0) {
                    t -= Time::deltaTime();
                    co_yield nullptr;
                }
            }
        }
        // A tap read during the idle wait below ends that wait, and the next pass leaves here at
        // the latest.
        if (s->selected() >= 0)
            co_return;
        WindowColliders(s->panels(), s->topNum());
        while (s->selected() < 0 && !Input::GetMouseButton(0))
            co_yield nullptr;
    }
}

template <class S> void PrepareDestroyPanel(S& s) {
    s.m_EndObj = GameObject::Create(System::String(u"EndObject"));
    s.m_EndObj->transform()->set_parent(s.transform());
    // The panels leave the root before it is moved back to the middle; in the other order they
    // would jump with it.
    for (const Obj<GameObject>& panel : s.panels())
        if (panel != nullptr)
            panel->transform()->set_parent(s.m_EndObj->transform());
    if (s.m_ScrollBar != nullptr)
        s.m_ScrollBar->transform()->set_parent(s.m_EndObj->transform());
    cLayout::SetPosition(s.ms->m_PanelRoot->transform(), eLayout::CENTER, s.halfWidth(), s.halfHeight(), 0);
}

// Works whether or not PrepareDestroyPanel() has run. The pointers are reset, so a second call
// finds nothing to destroy.
template <class S> void DestroyPanel(S& s) {
    for (auto& panel : s.panels()) {
        if (panel != nullptr)
            TavroEngine::Object::Destroy(panel);
        panel = nullptr;
    }
    s.panels().clear();
    if (s.m_ScrollBar != nullptr) {
        TavroEngine::Object::Destroy(s.m_ScrollBar->gameObject());
        s.m_ScrollBar = nullptr;
        if (s.m_DivCamera != nullptr)
            s.m_DivCamera->destroy();
        s.m_DivCamera = nullptr;
    }
    if (s.m_EndObj != nullptr)
        TavroEngine::Object::Destroy(s.m_EndObj);
    s.m_EndObj = nullptr;
}

// The template bodies live in this .cpp, so these explicit instantiations are what callers link
// to. A new shared step needs a line here, and a new step type needs a use of the macro below.
#define OLD_SELECT_LIST_STEPS(S)                                                                                       \
    template void MakeScroll<S>(S&, const Window&, const Obj<GameObject>&);                                            \
    template void PlaceRoot<S>(S&, float);                                                                             \
    template void Park<S>(S&);                                                                                         \
    template void IntoWindow<S>(S&);                                                                                   \
    template void ReadTap<S>(S&);                                                                                      \
    template IEnumerator SelectLoop<S>(Obj<S>);                                                                        \
    template void PrepareDestroyPanel<S>(S&);                                                                          \
    template void DestroyPanel<S>(S&);
OLD_SELECT_LIST_STEPS(cMissionSelectCategory)
OLD_SELECT_LIST_STEPS(cMissionSelectTheme)
OLD_SELECT_LIST_STEPS(cMissionSelectNormal)
#undef OLD_SELECT_LIST_STEPS

} // namespace OldSelectList
