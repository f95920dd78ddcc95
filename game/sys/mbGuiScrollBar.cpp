/*
 * Builds a vertical scroll bar from four prefabs and turns touch, mouse and wheel input into a
 * bounded scroll value. create makes the object, loads the parts and then applies the parameters,
 * in that order, because setup places parts that createObject must have stored already. After that
 * Update changes m_ScrollPoint, and its changes go through clampAndPlace, which bounds the value
 * and moves the knob with updateKnob. The drag state that lasts from frame to frame is kept in the
 * first entry of m_Datas.
 */
#include "game/sys/mbGuiScrollBar.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Sys {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {
std::string ScrollNum(float v) {
    return System::Single::ToString(v).ToUTF8();
}
} // namespace

// The order of the checks matters. The range is put right before the default is compared with it,
// and visual_length is raised to at least 72 before the knob's limit is taken from it. That limit
// is then at least 22, so the last check cannot push the knob past it. For example, a bar of 60
// with a knob of 40 becomes 72 and 22, and the result is false.
bool cScrollBarParameter::checkParameter() {
    bool valid = true;
    if (scroll_min > scroll_max) {
        Logger::info("scroll: (min,max) = (" + ScrollNum(scroll_min) + " , " + ScrollNum(scroll_max) + " )");
        std::swap(scroll_min, scroll_max);
        valid = false;
    }
    if (default_scroll < scroll_min) {
        Logger::info("default_scroll(" + ScrollNum(default_scroll) + ") < scroll_min(" + ScrollNum(scroll_min) + ")");
        default_scroll = scroll_min;
        valid = false;
    }
    if (default_scroll > scroll_max) {
        Logger::info("default_scroll(" + ScrollNum(default_scroll) + ") > scroll_max(" + ScrollNum(scroll_max) + ")");
        default_scroll = scroll_max;
        valid = false;
    }
    if (visual_length < 72) {
        visual_length = 72;
        valid = false;
    }
    if (knob_length > visual_length - 50) {
        knob_length = visual_length - 50;
        valid = false;
    }
    if (knob_length < 22) {
        knob_length = 22;
        valid = false;
    }
    return valid;
}

// Fills every slot, so that getHoldTime and Update can use m_Datas[0] without a null test.
mbGuiScrollBar::mbGuiScrollBar() {
    for (Ref<GM::cControllData>& data : m_Datas)
        data = MakeRef<GM::cControllData>();
}

Obj<mbGuiScrollBar> mbGuiScrollBar::create(Ref<cScrollBarParameter> param) {
    Obj<GameObject> obj = GameObject::Create(System::String(u"scroll_bar"));
    Obj<mbGuiScrollBar> bar = obj->AddComponent<mbGuiScrollBar>();
    bar->createObject();
    bar->setup(param);
    return bar;
}

void mbGuiScrollBar::createObject() {
    static const char* const kParts[] = {"top", "middle", "bottom", "knob"};
    Obj<GameObject>* slots[] = {&m_TopPart, &m_MiddlePart, &m_BottomPart, &m_KnobPart};
    for (int i = 0; i < 4; ++i) {
        std::string path = ASSET_PATH;
        // The same short name picks the asset and names the object: "top" loads
        // scrollbar_top.prefab.
        path.append("scrollbar_").append(kParts[i]).append(".prefab");
        Obj<GameObject> prefab = cResources::Load(path).As<GameObject>();
        if (prefab == nullptr) {
            Logger::error("no prefab:" + path);
            continue; // placing the missing part raises the null reference
        }
        Obj<GameObject> part = TavroEngine::Object::Instantiate(prefab);
        part->set_name(System::String::FromUTF8(kParts[i]));
        part->transform()->set_parent(transform());
        *slots[i] = part;
    }
}

// Every index other than 0, 1 and 2 gives the knob, negative ones included.
Obj<GameObject> mbGuiScrollBar::part(int32_t index) const {
    switch (index) {
    case 0:
        return m_TopPart;
    case 1:
        return m_MiddlePart;
    case 2:
        return m_BottomPart;
    default:
        return m_KnobPart;
    }
}

// The part's own scale is written before cLayout::SetScale runs; in the other order set_localScale
// would overwrite what SetScale did to it. setup keeps the same order for the knob.
void mbGuiScrollBar::placePart(const Obj<GameObject>& part, float y, Vector3 ownScale) {
    const Vector3 p = m_VisualPosition;
    cLayout::SetPosition(part->transform(), m_VisualLayout, p.x, y, p.z);
    part->transform()->set_localScale(ownScale);
    cLayout::SetScale(part->transform());
}

void mbGuiScrollBar::setup(const Ref<cScrollBarParameter>& param) {
    // Repairs the caller's own object, so the caller sees the corrected values afterwards.
    param->checkParameter();
    m_ScrollPoint = param->default_scroll;
    m_ScrollMin = param->scroll_min;
    m_ScrollMax = param->scroll_max;
    m_SwipeRatio = param->swipe_ratio;
    m_KnobReverse = param->knob_reverse;
    m_TouchLayout = param->touch_layout;
    m_TouchArea = param->touch_area;
    m_VisualLayout = param->visual_layout;
    m_VisualPosition = param->visual_pos;
    m_VisualLength = param->visual_length;
    m_KnobLength = param->knob_length;
    // The distance the knob can travel: with a length of 320 and a knob of 128 it is 320 - 24 - 24
    // - 128 - 2 = 142. The knob limit in checkParameter, visual_length - 50, keeps it from going
    // negative; at the smallest sizes, 72 and 22, it is 0.
    m_ScrollBarLength = m_VisualLength - BAR_TOP_HEIGHT - BAR_BOTTOM_HEIGHT - m_KnobLength - 2;
    // L is what the two end parts leave for the middle. For a length of 320 it is 272, so the
    // middle part is stretched by 272 / 24 and the bottom part starts at y + 296.
    const float L = m_VisualLength - 48, y = m_VisualPosition.y;
    placePart(m_TopPart, y, {1, 1, 1});
    placePart(m_MiddlePart, y + 24, {1, L / 24, 1});
    placePart(m_BottomPart, y + 24 + L, {1, 1, 1});
    // With nothing to scroll the knob is stretched over the whole track: a length of 320 gives 269
    // / 22 instead of 128 / 22 for a knob of 128.
    const float knobScale = ScrollRange() == 0 ? (m_VisualLength - 51) / KNOB_HEIGHT : m_KnobLength / KNOB_HEIGHT;
    m_KnobPart->transform()->set_localScale({1, knobScale, 1});
    cLayout::SetScale(m_KnobPart->transform());
    updateKnob();
}

// Maps the value linearly onto the travel. With a range of 0 to 200, a travel of 142 and a value
// of 50, the offset is 35.5, or 106.5 when reversed. It does not bound the value itself: setup
// passes a repaired default and clampAndPlace bounds it first.
void mbGuiScrollBar::updateKnob() {
    const float range = ScrollRange();
    // Without a range the knob fills the track from its top, reversed or not (reversing the empty offset would put
    // the full-length knob's top at the end of a knob's travel, past the track).
    float offset = range == 0 ? 0 : m_ScrollBarLength * (m_ScrollPoint - m_ScrollMin) / range;
    if (m_KnobReverse && range != 0)
        offset = m_ScrollBarLength - offset;
    const Vector3 p = m_VisualPosition;
    cLayout::SetPosition(m_KnobPart->transform(), m_VisualLayout, p.x + KNOB_OFFSET_X, p.y + KNOB_OFFSET_Y + offset,
                         p.z);
}

void mbGuiScrollBar::clampAndPlace() {
    m_ScrollPoint = std::max(std::min(m_ScrollPoint, m_ScrollMax), m_ScrollMin);
    updateKnob();
}

void mbGuiScrollBar::Update() {
    // While the bar is inactive no input is read, and the value, the knob and the drag data stay
    // as they are.
    if (!m_Active)
        return;
    enum class Step { None, Begin, Move, End };
    Step step = Step::None;
    Vector3 pos;
    if (TavroEngine::Application::isEditor()) {
        // The authoring tool's pointer is the mouse, and its wheel scrolls a quarter of the range per unit of the
        // axis, the way the bar runs (a reversed bar scrolls the other way). The player has no wheel step: on the
        // phone and in the desktop player the first touch is the pointer.
        const Vector3 mouse = TavroEngine::Input::mousePosition();
        pos = cLayout::ConvertMousePosition(m_TouchLayout, Vector3(mouse.x, mouse.y, 0));
        if (const float w = TavroEngine::Input::GetAxis(System::String(u"Mouse ScrollWheel")); w != 0) {
            // With a range of 200 and a wheel reading of 0.1, the value falls by 5, or rises by 5
            // on a reversed bar.
            m_ScrollPoint += (m_KnobReverse ? -w : w) * ScrollRange() * -0.25f;
            clampAndPlace();
        }
        // The press is tested before the held state, so a frame in which both are true begins a
        // drag instead of continuing one.
        if (TavroEngine::Input::GetMouseButtonDown(0))
            step = Step::Begin;
        else if (TavroEngine::Input::GetMouseButton(0))
            step = Step::Move;
        else if (TavroEngine::Input::GetMouseButtonUp(0))
            step = Step::End;
    } else {
        if (TavroEngine::Input::touchCount() == 0)
            return;
        const TavroEngine::Touch touch = TavroEngine::Input::GetTouch(0);
        pos = cLayout::ConvertMousePosition(m_TouchLayout, Vector3(touch.position().x, touch.position().y, 0));
        switch (touch.phase()) {
        case TavroEngine::TouchPhase::Began:
            step = Step::Begin;
            break;
        case TavroEngine::TouchPhase::Moved:
            step = Step::Move;
            break;
        // A resting finger gives no step, so the held time grows only in frames where the touch
        // moved. In the editor a held button counts as a move even when the pointer is still.
        case TavroEngine::TouchPhase::Stationary:
            break;
        default:
            step = Step::End;
            break;
        }
    }
    GM::cControllData& data = *m_Datas[0];
    switch (step) {
    case Step::Begin:
        // The comparisons are strict, so a press exactly on the edge does not count. A press
        // outside starts nothing, and the moves after it are ignored because the data is not
        // active.
        if (pos.x > m_TouchArea.xMin() && pos.x < m_TouchArea.xMax() && pos.y > m_TouchArea.yMin() &&
            pos.y < m_TouchArea.yMax()) {
            data.set_Active(true);
            // This also sets the previous position, so the first move is measured from the press
            // and not from the end of the last drag.
            data.set_Start(pos);
            data.set_Time(0);
        }
        break;
    case Step::Move:
        if (!data.Active())
            break;
        data.set_Time(data.Time() + TavroEngine::Time::deltaTime());
        // A move from y 100 to y 110 with a swipe ratio of 2 adds 20, whichever way the knob runs.
        // The previous position advances even when the value is held at a limit, so turning back
        // moves the value at once.
        m_ScrollPoint += (pos.y - data.Prev().y) * m_SwipeRatio;
        data.set_Prev(pos);
        clampAndPlace();
        break;
    case Step::End:
        // The held time is left alone, so getHoldTime still gives the length of the last drag
        // until the next one begins.
        data.set_Active(false);
        break;
    case Step::None:
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbGuiScrollBar, "Tovrin1.Sys", "Tovrin1.dll") {}

} // namespace Tovrin1::Sys
