/*
 * Drives the debug viewers from raw input: one class scrolls a list of buttons and reports the
 * entry pressed, the other moves and turns a model. For the list, setup must come first, since it
 * fixes the direction and the scroll range that update and draw rely on; update changes the
 * offset, draw shows the entries and records a press, and getSelectedItem hands that press over.
 * The controller's update turns finger or mouse state into one position and one rotation through
 * the static gesture functions, then applies both to the target. Drag state lives in cControllData
 * slots, one per finger, with the mouse sharing slot 0.
 */
#include "game/debug/cViewerSelect.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::GM {

using TavroEngine::Input;
using TavroEngine::Rect;
using TavroEngine::Vector3;

namespace {

bool OnPhone() {
    const auto p = TavroEngine::Application::platform();
    return p == TavroEngine::RuntimePlatform::IPhonePlayer || p == TavroEngine::RuntimePlatform::Android;
}

// An entry's extent along the scroll axis; any direction other than Vertical counts as a row.
float Along(const cViewerItemData& item, cViewerSelectItem::eDirection d) {
    return d == cViewerSelectItem::eDirection::Vertical ? item.Size().y : item.Size().x;
}

} // namespace

// ---- the selection list ----

cViewerSelectItem::cViewerSelectItem() {
    // update dereferences slot 0 without a null check, so the slots must exist from construction
    // on.
    for (Ref<cControllData>& d : m_Datas)
        d = MakeRef<cControllData>();
}

// The direction and the list must be in place before calcScrollBarLength, which sums the entries
// along that direction. A press not yet collected is dropped, so an entry of the old list cannot
// be returned for the new one.
void cViewerSelectItem::setup(Ref<System::Array<Ref<cViewerItemData>>> list, Rect area) {
    m_Area = area;
    m_Direction = area.width() <= area.height() ? eDirection::Vertical : eDirection::Horizontal;
    m_Selected = nullptr;
    m_Scroll = 0;
    m_List = std::move(list);
    calcScrollBarLength();
}

// Derives the thumb and the bar length so that their difference is exactly the overflow, the
// largest offset clampScroll allows. Ten entries 80 high with margin 8 in a column 600 high total
// 884: the overflow is 284, the thumb is capped at 450 and the length is 734. When everything fits
// the thumb is 0 and the length is 0 or negative, which makes draw leave out the bar.
void cViewerSelectItem::calcScrollBarLength() {
    if (m_List == nullptr)
        return;
    m_ScrollBarClipLength = 0;
    float total = ScrollBarMargin;
    for (const Ref<cViewerItemData>& item : *m_List)
        total += Along(*item, m_Direction) + m_Margin;
    const float extent = m_Direction == eDirection::Vertical ? m_Area.height() : m_Area.width();
    const float overflow = total - extent;
    if (overflow > 0) {
        float thumb = extent * extent / overflow;
        if (thumb < ScrollBarClipMin)
            thumb = ScrollBarClipMin;
        // Applied after the minimum, so in a short area the cap wins: an extent of 100 gives a
        // thumb of 75, not 128.
        if (thumb > 0.75f * extent)
            thumb = 0.75f * extent;
        m_ScrollBarClipLength = thumb;
    }
    m_ScrollBarLength = overflow + m_ScrollBarClipLength;
}

float cViewerSelectItem::clampScroll(float scroll) const {
    // The upper bound comes first: with entries that fit it is 0 or negative, and the test against
    // 0 below then lifts the result to 0.
    if (scroll > m_ScrollBarLength - m_ScrollBarClipLength)
        scroll = m_ScrollBarLength - m_ScrollBarClipLength;
    return scroll < 0 ? 0 : scroll;
}

float cViewerSelectItem::wheelStep(float axis) const {
    // A row ignores the wheel. The check for an empty list protects the access to the first entry.
    if (m_Direction != eDirection::Vertical || m_List == nullptr || m_List->Length() == 0)
        return 0;
    // An axis value of 0.1 over entries 80 high gives 84 x -1 = -84, a move towards the start of
    // the list.
    return axis * ((*m_List)[0]->Size().y + 4) * -10;
}

void cViewerSelectItem::update() {
    if (!OnPhone()) {
        if (const float step = wheelStep(Input::GetAxis(System::String(u"Mouse ScrollWheel"))); step != 0)
            m_Scroll = clampScroll(m_Scroll + step);
        return;
    }
    if (Input::touchCount() == 0 || Sys::cLayout::instance() == nullptr)
        return;
    const TavroEngine::Touch touch = Input::GetTouch(0);
    // The touch is brought into the layout's coordinates, the ones m_Area is given in, before it
    // is compared with the area.
    const Vector3 p = Sys::cLayout::ConvertMousePosition(m_Layout, Vector3(touch.position().x, touch.position().y, 0));
    cControllData& d = *m_Datas[0];
    switch (touch.phase()) {
    case TavroEngine::TouchPhase::Began:
        // The area is tested at touch-down alone, so a drag that began inside goes on scrolling
        // after the finger leaves it. A touch exactly on the border does not count.
        if (p.x > m_Area.x() && p.x < m_Area.x() + m_Area.width() && p.y > m_Area.y() &&
            p.y < m_Area.y() + m_Area.height()) {
            d.set_Active(true);
            d.set_Start(p);
        }
        break;
    case TavroEngine::TouchPhase::Moved:
        if (d.Active()) {
            const Vector3 delta = p - d.Prev();
            // Prev follows the finger even below the 25 unit threshold, so passing it scrolls by
            // the latest step and not by the whole distance since touch-down.
            d.set_Prev(p);
            if ((p - d.Start()).magnitude() > 25)
                m_Scroll = clampScroll(m_Scroll + (m_Direction == eDirection::Horizontal ? delta.x : delta.y));
        }
        break;
    case TavroEngine::TouchPhase::Ended:
    case TavroEngine::TouchPhase::Canceled:
        d.set_Active(false);
        break;
    default:
        break;
    }
}

void cViewerSelectItem::draw() {
    using TavroEngine::GUI;
    if (m_List == nullptr)
        return;
    // The skin's button style is fetched on first need and then kept; a style assigned to
    // m_GuiStyle beforehand stays in use.
    if (m_GuiStyle == nullptr)
        if (const Obj<TavroEngine::GUISkin> skin = GUI::skin(); skin != nullptr)
            m_GuiStyle = skin->button();
    Sys::cLayout::GUILayout(m_Layout);
    // From here to EndGroup coordinates are relative to the area's corner, which is why the
    // rectangles below leave out its x and y. Leaving the loop must still reach EndGroup, hence a
    // break there and no return.
    GUI::BeginGroup(m_Area);
    const bool vertical = m_Direction == eDirection::Vertical;
    if (m_ScrollBarLength > 0) {
        if (vertical)
            m_Scroll = GUI::VerticalScrollbar(Rect(m_Area.width() - ScrollBarSumWidth, ScrollBarMargin,
                                                   m_Area.width() - ScrollBarMargin, m_Area.height() - 8),
                                              m_Scroll, m_ScrollBarClipLength, 0, m_ScrollBarLength);
        else
            m_Scroll = GUI::HorizontalScrollbar(
                Rect(ScrollBarMargin, m_Area.height() - ScrollBarSumWidth, m_Area.width() - 8, ScrollBarWidth),
                m_Scroll, m_ScrollBarClipLength, 0, m_ScrollBarLength);
    }
    const float extent = vertical ? m_Area.height() : m_Area.width();
    float pos = ScrollBarMargin - m_Scroll;
    for (const Ref<cViewerItemData>& item : *m_List) {
        const float end = pos + Along(*item, m_Direction) + m_Margin;
        // Entries wholly before the visible part get no button but still advance pos. With offset
        // 200 and entries of 88, the first two end at -108 and -20 and are skipped; the third ends
        // at 68 and is drawn.
        if (end > 0) {
            const TavroEngine::Vector2 size = item->Size(), off = item->PositionOffset();
            const Rect r =
                vertical
                    ? Rect((m_Area.width() - size.x - ScrollBarSumWidth) * 0.5f + off.x, pos + off.y, size.x, size.y)
                    : Rect(pos + off.x, (m_Area.height() - size.y - ScrollBarSumWidth) * 0.5f + off.y, size.x, size.y);
            if (GUI::Button(r, TavroEngine::GUIContent::Temp(item->Name()).Get(), m_GuiStyle.Get()))
                m_Selected = item;
        }
        // Tested after the button, so an entry cut by the far edge is still drawn and the ones
        // after it are not.
        if (end > extent)
            break;
        pos = end;
    }
    GUI::EndGroup();
}

// Collecting clears the selection, so one press is reported once; null means nothing was pressed
// since the last call.
Ref<cViewerItemData> cViewerSelectItem::getSelectedItem() {
    Ref<cViewerItemData> s = m_Selected;
    m_Selected = nullptr;
    return s;
}

// ---- the model controller ----

float cViewerModelController::DeadZone(float v) {
    if (std::fabs(v) < 10)
        return 0;
    return std::clamp(v, -100.0f, 100.0f);
}

// The axis is chosen before the dead zone. A displacement of (40, -30) drops dy and gives a turn
// of 6 about y; the limit of 100 caps a turn at 15 degrees a call.
Vector3 cViewerModelController::TouchRotation(float dx, float dy) {
    if (std::fabs(dx) > std::fabs(dy))
        dy = 0;
    else
        dx = 0;
    dx = DeadZone(dx);
    dy = DeadZone(dy);
    return {dy * -0.15f, dx * 0.15f, 0};
}

Vector3 cViewerModelController::MouseRotation(float dx, float dy) {
    if (std::fabs(dy) > std::fabs(dx))
        dx = 0;
    else
        dy = 0;
    dx = DeadZone(dx);
    dy = DeadZone(dy);
    return {dy * 0.075f, dx * -0.075f, 0};
}

// Adding four full turns (8 pi) keeps w positive, as two atan2 angles differ by at most 2 pi;
// whole turns are then counted in thousandths and removed. This hides the jump at pi: from 3.1 to
// -3.1 leaves w near 0.083, about 4.8 degrees, returned as 11.9. A remainder above pi becomes a
// negative turn the short way round.
float cViewerModelController::TwistRotation(float aPrev, float aCur) {
    float w = aCur - aPrev + 25.132742f;
    const auto k = int32_t(int32_t(w * 1000) / 6283);
    w -= float(k) * 2 * 3.1415927f;
    const float deg = w <= 3.1415927f ? w * 57.29578f : (6.2831855f - w) * -57.29578f;
    return deg * 2.5f;
}

// The threshold looks at prevDist, but the depth is computed from startDist and prevScale, so it
// does not accumulate: prevScale 5 with fingers going from 100 to 140 apart gives 4.
float cViewerModelController::PinchDepth(float z, float prevScale, float startDist, float prevDist, float curDist) {
    const float g = prevDist - curDist;
    return g <= -15 || g >= 15 ? prevScale + (curDist - startDist) * -0.025f : z;
}

cViewerModelController::cViewerModelController() {
    for (Ref<cControllData>& d : m_Datas)
        d = MakeRef<cControllData>();
}

void cViewerModelController::set_Target(Obj<TavroEngine::GameObject> target) {
    m_Target = std::move(target);
    for (Ref<cControllData>& d : m_Datas)
        d->set_Start(Vector3(0, 0, 0));
}

void cViewerModelController::resetPosition() {
    if (m_Target != nullptr)
        m_Target->transform()->set_position(Vector3(0, 0, 0));
}

void cViewerModelController::resetRotation() {
    if (m_Target != nullptr)
        m_Target->transform()->set_eulerAngles(Vector3(0, 0, 0));
}

void cViewerModelController::update() {
    if (m_Target == nullptr)
        return;
    Vector3 rot(0, 0, 0);
    // The position is read once, changed by the branches below and written back at the end.
    Vector3 pos = m_Target->transform()->position();
    cControllData& d0 = *m_Datas[0];
    cControllData& d1 = *m_Datas[1];
    if (OnPhone()) {
        const int32_t n = Input::touchCount();
        if (n >= 2) {
            const TavroEngine::Touch t = Input::GetTouch(1);
            if (t.phase() == TavroEngine::TouchPhase::Began) {
                d1.set_Active(true);
                d1.set_Start(Vector3(t.position().x, t.position().y, 0));
            } else if (t.phase() == TavroEngine::TouchPhase::Ended) {
                d1.set_Active(false);
                // The finger that stays down now measures its turn from its last recorded place,
                // not from its touch-down.
                d0.set_Start(d0.Prev());
            }
        }
        if (n >= 1) {
            const TavroEngine::Touch t = Input::GetTouch(0);
            if (t.phase() == TavroEngine::TouchPhase::Began) {
                d0.set_Active(true);
                d0.set_Start(Vector3(t.position().x, t.position().y, 0));
                // The depth at the first finger's touch-down is the base PinchDepth works from.
                m_PrevScale = pos.z;
            } else if (t.phase() == TavroEngine::TouchPhase::Ended) {
                d0.set_Active(false);
            }
        }
        if (n >= 2 && d0.Active() && d1.Active()) {
            const TavroEngine::Vector2 t0 = Input::GetTouch(0).position(), t1 = Input::GetTouch(1).position();
            const float curDist = std::hypot(t0.x - t1.x, t0.y - t1.y);
            const float prevDist = std::hypot(d0.Prev().x - d1.Prev().x, d0.Prev().y - d1.Prev().y);
            if (m_Mode == eMode::Rotate) {
                const float aPrev = std::atan2(d0.Prev().y - d1.Prev().y, d0.Prev().x - d1.Prev().x);
                const float aCur = std::atan2(t0.y - t1.y, t0.x - t1.x);
                // Prev may be overwritten only now, after prevDist and aPrev were taken from it.
                d0.set_Prev(Vector3(t0.x, t0.y, 0));
                d1.set_Prev(Vector3(t1.x, t1.y, 0));
                rot.z = TwistRotation(aPrev, aCur);
            } else {
                const float startDist = std::hypot(d0.Start().x - d1.Start().x, d0.Start().y - d1.Start().y);
                pos.z = PinchDepth(pos.z, m_PrevScale, startDist, prevDist, curDist);
            }
        } else if (n >= 1 && d0.Active()) {
            const TavroEngine::Vector2 t = Input::GetTouch(0).position();
            if (m_Mode == eMode::Rotate) {
                // The displacement is taken from the touch-down point on every call, so a finger
                // held away from it keeps the model turning.
                rot = TouchRotation(t.x - d0.Start().x, t.y - d0.Start().y);
            } else {
                // Moving uses the step since the last call instead: 20 pixels shift the model by
                // 0.3.
                const float dx = DeadZone(t.x - d0.Prev().x), dy = DeadZone(t.y - d0.Prev().y);
                d0.set_Prev(Vector3(t.x, t.y, 0));
                pos.x += dx * 0.015f;
                pos.y += dy * 0.015f;
            }
        }
        if (n == 0) {
            d0.reset();
            d1.reset();
        }
    } else {
        const float wheel = Input::GetAxis(System::String(u"Mouse ScrollWheel"));
        const Vector3 mouse = Input::mousePosition();
        if (m_Mode == eMode::Move)
            pos.z -= wheel;
        if (Input::GetMouseButtonDown(0)) {
            d0.set_Active(true);
            d0.set_Start(mouse);
        } else if (Input::GetMouseButtonUp(0)) {
            d0.set_Active(false);
        } else if (d0.Active() && Input::GetMouseButton(0)) {
            if (m_Mode == eMode::Rotate) {
                rot = MouseRotation(mouse.x - d0.Start().x, mouse.y - d0.Start().y);
            } else {
                // The offset from the press point acts as a speed: held 100 pixels away, the model
                // moves 0.05 a call.
                pos.x += DeadZone(mouse.x - d0.Start().x) / 2000;
                pos.y += DeadZone(mouse.y - d0.Start().y) / 2000;
            }
        }
        // Set after the drag branch, because assigning MouseRotation's result to rot would
        // overwrite z.
        if (m_Mode == eMode::Rotate)
            rot.z = wheel * 50;
    }
    m_Target->transform()->set_position(pos);
    m_Target->transform()->Rotate(rot.x, rot.y, rot.z);
}

} // namespace Tovrin1::GM
