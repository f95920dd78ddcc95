/*
 * Implements the immediate-mode controls: script calls them again in each event pass, and a
 * control takes an ID, looks at the current event as filtered for that ID, and then draws, reacts
 * or does nothing. What must outlast a pass lives in the native GUI state (hot control, keyboard
 * control, changed flag) or in state objects found by control ID (sliders, scroll views, text
 * editors). BeginGUI and EndGUI bracket a script's pass, and groups and scroll views push clips
 * that their end calls must pop. Several controls go through named internal calls whose native
 * halves are also defined here and are registered at the end.
 */
#include "engine/gui/api/GUI.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/bindings/DeviceFactsHooks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIState.h"
#include "engine/gui/GUIWindows.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/bindings/GUIBindings.h"
#include "engine/player/InputManager.h"
#include "engine/render/texture/Texture.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/GUIStateObjects.h"
#include "engine/text/Font.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// Set by BeginGUI and read by GetDefaultSkin, so it picks the default skin for the pass in
// progress.
int32_t GUIUtility::s_SkinMode = 0;
// The instance whose layout list EndGUI selects again, because window functions select lists of
// their own in between.
int32_t GUIUtility::s_OriginalID = 0;
float GUI::scrollStepSize = 10.0f;
// The scroller whose arrow stepped last; 0 means none, so the next arrow press is taken as a first
// click and steps at once.
int32_t GUI::scrollControlID = 0;
// Control ID of the text field touched last, or -1 before a first touch.
int32_t GUI::hotTextField = -1;
// Side of the thumb on which a trough press began: 1 past its near edge, -1 before it, and 0 when
// the press did not start paging.
int32_t GUI::scrollTroughSide = 0;
// Earliest time, in Now() seconds, of the next repeated step. Trough paging and the scroller
// arrows share it.
double GUI::nextScrollStepTime = 0.0;
Obj<GUISkin> GUI::s_Skin;
// HintOf reads nothing but its argument, so these constants do not depend on the order in which
// other static objects are initialised. The hash covers the exact bytes, so changing a name's case
// changes the hint.
const int32_t GUI::boxHash = GUI::HintOf("Box");
const int32_t GUI::repeatButtonHash = GUI::HintOf("repeatButton");
const int32_t GUI::toggleHash = GUI::HintOf("Toggle");
const int32_t GUI::buttonGridHash = GUI::HintOf("ButtonGrid");
const int32_t GUI::sliderHash = GUI::HintOf("Slider");
const int32_t GUI::beginGroupHash = GUI::HintOf("BeginGroup");
const int32_t GUI::scrollviewHash = GUI::HintOf("scrollView");

namespace {

constexpr int32_t kUsed = int32_t(EventType::Used);

double SteadySeconds() {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is changed, so the repeat delays measured
    // with it stay right.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Replaceable through GUI::SetClock, so the repeat timing can be driven by another time source.
GUI::Clock s_Clock = &SteadySeconds;

double NowSeconds() {
    return GUI::Now();
}

GUIState& State() {
    return GetGUIState();
}

InputEvent& CurrentEvent() {
    return State().GetCurrentEvent();
}

// The event type as this control should see it, as a plain number; the case labels 0, 1, 3, 4 and
// 7 in the controls below are the EventType values MouseDown, MouseUp, MouseDrag, KeyDown and
// Repaint.
int32_t TypeFor(int32_t id) {
    return State().GetTypeForControl(CurrentEvent(), id);
}

// Left and top edges are inside, right and bottom edges are outside. A rectangle at x 10 with
// width 20 holds 10 up to but not including 30, so two touching controls do not both claim the
// shared edge, and a rectangle of zero width holds nothing.
bool MouseIn(const Rect& r) {
    const InputEvent& e = CurrentEvent();
    return e.mousePositionX >= r.m_XMin && e.mousePositionX < r.m_XMin + r.m_Width && e.mousePositionY >= r.m_YMin &&
           e.mousePositionY < r.m_YMin + r.m_Height;
}

// Overwrites the type on the shared current event, so controls that run later in the same pass see
// Used and leave it alone.
void UseEvent() {
    CurrentEvent().type = kUsed;
}

::GUIStyle& NativeStyle(GUIStyle* style) {
    return style != nullptr ? *style->m_Ptr : *GUIStyle::none()->m_Ptr;
}

// A style argument the control must have: a null one raises the script null-reference error.
GUIStyle* Required(GUIStyle* style) {
    if (style == nullptr)
        throw System::NullReferenceException();
    return style;
}

// Copies the text, giving an empty string for one without data. The length is passed explicitly,
// so a zero unit inside the text does not cut it short.
std::u16string Units(const System::String& text) {
    const char16_t* data = text.Data();
    return data != nullptr ? std::u16string(data, size_t(text.Length())) : std::u16string();
}

// The press, hold and release logic shared by buttons and toggles; true means clicked in this very
// event. A press inside makes the control hot, and a release by the hot control inside the
// rectangle is the click. The hot ID lives in the GUI state because the press and the release
// arrive in different passes.
bool DoButtonControl(Rect position, int32_t id, bool on, GUIContent* content, ::GUIStyle& style) {
    GUIState& state = State();
    switch (TypeFor(id)) {
    case 0: // MouseDown
        if (MouseIn(position)) {
            state.SetHotControl(id);
            UseEvent();
        }
        break;
    case 3: // MouseDrag
        // Drags are used up while the control is hot, so a finger moving off the button does not
        // also act on something else.
        if (state.GetHotControl() == id)
            UseEvent();
        break;
    case 1: // MouseUp
        if (state.GetHotControl() == id) {
            // Hotness is given up before the position test: releasing outside cancels the click
            // but must still free the hot control, or other controls would stay locked out.
            state.SetHotControl(0);
            UseEvent();
            if (MouseIn(position)) {
                state.changed = true;
                return true;
            }
        }
        break;
    case 4: { // KeyDown
        const InputEvent& e = CurrentEvent();
        // Character 32 is the space, which clicks the control holding the keyboard without making
        // it hot first.
        if (state.keyboardControl == id && e.character == 32) {
            state.changed = true;
            UseEvent();
            return true;
        }
        break;
    }
    case 7: // Repaint
        style.DrawForControl(state, ToRectf(position), GUIContent::FromManaged(content), id, on);
        break;
    default:
        break;
    }
    return false;
}

// A style's native handle as the internal calls take it; a null style stands for the style that draws nothing.
intptr_t StyleHandle(GUIStyle* style) {
    // Travels as a plain integer and is turned back into a reference by StyleOfHandle, so the
    // style object has to stay alive for the length of the call.
    return reinterpret_cast<intptr_t>(&NativeStyle(style));
}

::GUIStyle& StyleOfHandle(intptr_t handle) {
    return handle != 0 ? *reinterpret_cast<::GUIStyle*>(handle) : *GUIStyle::none()->m_Ptr;
}

// --- the native halves of GUI's internal calls

void GUI_INTERNAL_get_color(Color* out) {
    const ColorRGBAf& c = State().color;
    *out = Color(c.r, c.g, c.b, c.a);
}
void GUI_INTERNAL_set_color(const Color* v) {
    // Channels are copied one by one because script colours and engine colours are separate types.
    State().color = ColorRGBAf{v->r, v->g, v->b, v->a};
}
void GUI_INTERNAL_set_backgroundColor(const Color* v) {
    State().backgroundColor = ColorRGBAf{v->r, v->g, v->b, v->a};
}

void GUI_set_changed(bool v) {
    State().changed = v;
}
bool GUI_get_enabled() {
    return State().enabled;
}
void GUI_set_depth(int32_t v) {
    State().depth = v;
}
// Nothing: tooltips reach the GUI state through the controls that draw them.
void GUI_Internal_SetTooltip(const System::String*) {}
bool GUI_get_usePageScrollbars() {
    return true;
}
// Nothing: the player has no editor windows.
void GUI_InternalRepaintEditorWindow() {}

// The window list keeps a closure that calls the window function through the script API's GUI.CallWindowDelegate,
// the well-known table's entry (a window whose entry is missing draws nothing). Its window function is a delegate,
// which no call by name passes, so the entry is a native method called through its record.
Rect GUI_DoWindow(int32_t id, const Rect* clientRect, const GUI::WindowFunction* func, GUIContent* title,
                  GUIStyle* style, const Obj<GUISkin>* skin, bool forceRectOnLayout) {
    // The closure holds its own copies of the function, skin and style. The pointers passed in
    // refer to the caller's arguments, which are gone by the time the window's function is called
    // back.
    Ref<GUIStyle> keptStyle(style);
    auto call = [function = *func, currentSkin = *skin, keptStyle](GUIWindow& window) {
        using CallWindowDelegate = void(GUI::WindowFunction, int32_t, Obj<GUISkin>, int32_t, float, float,
                                        Ref<GUIStyle>);
        // The alias must match the parameter list of GUI::CallWindowDelegate, since the pointer is
        // fetched untyped from the method record.
        CallWindowDelegate* callWindow =
            ScriptMethodNativeFunction<CallWindowDelegate>(GetCommonScriptingClasses().guiCallWindowDelegate);
        if (callWindow != nullptr)
            callWindow(function, window.id, currentSkin, window.forceRect ? 1 : 0, window.rect.width,
                       window.rect.height, keptStyle);
    };
    // The window also stores the bare native style pointer passed below. This shared holder keeps
    // the script style that owns it alive for as long as the window keeps the holder.
    auto keep = std::make_shared<Ref<GUIStyle>>(keptStyle);
    return ToRect(DoWindow(State(), id, ToRectf(*clientRect), call, keep, GUIContent::FromManaged(title),
                           style != nullptr ? style->m_Ptr.get() : nullptr, forceRectOnLayout));
}

// Only on the repaint event; a tooltip under the mouse (inside the visible clip) becomes the mouse tooltip.
void GUI_DoLabel(const Rect* position, GUIContent* content, intptr_t style) {
    if (CurrentEvent().type != int32_t(EventType::Repaint))
        return;
    const ::GUIContent& native = GUIContent::FromManaged(content);
    StyleOfHandle(style).Draw(State(), ToRectf(*position), native, false, false, false, false);
    // The clip test comes on top of the rectangle test, so a label scrolled out of view does not
    // show its tooltip.
    if (!native.tooltip.empty() && MouseIn(*position) && State().GetClipState().IsMouseInside())
        State().mouseTooltip = native.tooltip.View();
}

bool GUI_DoButton(const Rect* position, GUIContent* content, intptr_t style) {
    // The button's hint is a fixed number, not a name's hash: IDs of buttons match those other code expects.
    constexpr int32_t kButtonHint = 2001146706;
    // The ID is taken in each event pass, whatever its type, so the button and the controls after
    // it get the same numbers when the press, the release and the repaint arrive.
    const int32_t id = GUIUtility::GetControlID(kButtonHint, FocusType::Native, *position);
    return DoButtonControl(*position, id, false, content, StyleOfHandle(style));
}

bool GUI_DoToggle(const Rect* position, int32_t id, bool value, GUIContent* content, intptr_t style) {
    // A click returns the opposite value; otherwise the caller gets back what it passed. The
    // control stores nothing, so the caller must keep the result for the toggle to change.
    return DoButtonControl(*position, id, value, content, StyleOfHandle(style)) ? !value : value;
}

// The slider engine shared by sliders and scrollbars.
struct SliderHandler {
    Rect position;
    // The size is in value units, like the value: the stretch the thumb covers, and 0 for a plain
    // slider. The range may run backwards, with start above end.
    float currentValue, size, start, end;
    // References into the caller's styles, so a handler is meant for one call and must not outlive
    // them.
    const ::GUIStyle& slider;
    const ::GUIStyle& thumb;
    bool horiz;
    int32_t id;

    // The thumb's length in pixels before the share for its value size is added: the fixed size if
    // the style has one, otherwise its padding along the axis.
    float ThumbSize() const {
        if (horiz)
            return thumb.m_FixedWidth != 0 ? thumb.m_FixedWidth : float(thumb.m_Padding.m_Left + thumb.m_Padding.m_Right);
        return thumb.m_FixedHeight != 0 ? thumb.m_FixedHeight : float(thumb.m_Padding.m_Top + thumb.m_Padding.m_Bottom);
    }
    // Scrollbars (a thumb of some size) page by it on a trough press; plain sliders jump to the mouse.
    bool SupportsPageMovements() const { return size != 0.0f && GUI::usePageScrollbars(); }
    // Pixels per value unit; 0 for an empty control (start = end) or one without room for the thumb, where every
    // formula that divides by it keeps the current value instead.
    float ValuesPerPixel() const {
        // The stretch the thumb can travel. A width of 220 with paddings 5 and 5 and a thumb of 10
        // leaves 200 pixels, which over a range of 0 to 100 gives 2 pixels per unit.
        const float room = horiz ? position.m_Width - float(slider.m_Padding.m_Left + slider.m_Padding.m_Right) -
                                       ThumbSize()
                                 : position.m_Height - float(slider.m_Padding.m_Top + slider.m_Padding.m_Bottom) -
                                       ThumbSize();
        // Written as a negated comparison so that a NaN room also takes this way out.
        if (end == start || !(room > 0.0f))
            return 0.0f;
        // Negative when the range runs backwards: 200 pixels over 100 to 0 give -2. The formulas
        // below rely on that sign.
        const float vpp = room / (end - start);
        // A tiny range can overflow the division to infinity, which is treated like an empty
        // control.
        return std::isfinite(vpp) ? vpp : 0.0f;
    }
    // Keeps the whole thumb inside the range, so the upper limit is reduced by its size: over 0 to
    // 100 with size 20, a value of 90 becomes 80. The lower limit is tested first, which decides
    // the result when the size exceeds the range.
    float Clamp(float v) const {
        const float lo = std::min(start, end), hi = std::max(start, end) - size;
        if (v < lo)
            return lo;
        return v > hi ? hi : v;
    }
    // Distance from the control's own near edge, which is what PageMovementValue and the drag code
    // compare against.
    float MousePosition() const {
        const InputEvent& e = CurrentEvent();
        return horiz ? e.mousePositionX - position.m_XMin : e.mousePositionY - position.m_YMin;
    }
    Rect ThumbRect() const {
        const float vpp = ValuesPerPixel();
        // For a backward range the size is added because the edge nearest start is value + size.
        // With start 100, end 0, size 20 and -2 pixels per unit, value 80 gives offset 0 and value
        // 0 gives (0 + 20 - 100) * -2 = 160.
        const float offset = start < end ? (Clamp(currentValue) - start) * vpp : (Clamp(currentValue) + size - start) * vpp;
        // The pixels per unit are negative for a backward range, so subtracting still lengthens
        // the thumb: 10 - 20 * -2 = 50, the same as 20 * 2 + 10 forwards.
        const float length = start < end ? size * vpp + ThumbSize() : ThumbSize() - size * vpp;
        // A reversed horizontal thumb spans the trough's full height (no vertical padding).
        if (horiz && start >= end)
            return Rect(position.m_XMin + float(slider.m_Padding.m_Left) + offset, position.m_YMin, length,
                        position.m_Height);
        if (horiz)
            return Rect(position.m_XMin + float(slider.m_Padding.m_Left) + offset,
                        position.m_YMin + float(slider.m_Padding.m_Top), length,
                        position.m_Height - float(slider.m_Padding.m_Top + slider.m_Padding.m_Bottom));
        return Rect(position.m_XMin + float(slider.m_Padding.m_Left),
                    position.m_YMin + float(slider.m_Padding.m_Top) + offset,
                    position.m_Width - float(slider.m_Padding.m_Left + slider.m_Padding.m_Right), length);
    }
    // The area that counts as a hit on the thumb, widened about its centre to at least 12 pixels
    // both ways. A thumb 8 wide starts 2 pixels further left and is 12 wide; drawing still uses
    // ThumbRect.
    Rect ThumbSelectionRect() const {
        Rect r = ThumbRect();
        if (r.m_Width < 12.0f) {
            r.m_XMin -= (12.0f - r.m_Width) * 0.5f;
            r.m_Width = 12.0f;
        }
        if (r.m_Height < 12.0f) {
            r.m_YMin -= (12.0f - r.m_Height) * 0.5f;
            r.m_Height = 12.0f;
        }
        return r;
    }
    // Finds the value that puts the middle of the thumb at the mouse. Without padding, a thumb of
    // 10 at 2 pixels per unit and a mouse at 115 give (115 - 5) / 2 = 55. The result is not
    // clamped; the caller does that.
    float ValueForCurrentMousePosition() const {
        const float vpp = ValuesPerPixel();
        if (vpp == 0.0f)
            return currentValue;
        const Rect t = ThumbRect();
        return (MousePosition() - (horiz ? t.m_Width : t.m_Height) * 0.5f) / vpp + start - size * 0.5f;
    }
    // Compares with the thumb's near edge alone, so a mouse on the thumb also counts as side 1;
    // callers test for the thumb first.
    int CurrentScrollTroughSide() const {
        const Rect t = ThumbRect();
        const InputEvent& e = CurrentEvent();
        return (horiz ? e.mousePositionX > t.m_XMin : e.mousePositionY > t.m_YMin) ? 1 : -1;
    }
    // Moves by nine tenths of the size, so a little of the old page stays in view. With range 0 to
    // 100, size 20 and value 40, a press beyond the thumb gives 58 and one before it gives 22. On
    // a backward range the sign flips, so the thumb still moves towards the mouse.
    float PageMovementValue() const {
        const Rect t = ThumbRect();
        const float bound = horiz ? t.m_XMin + t.m_Width - position.m_XMin : t.m_YMin + t.m_Height - position.m_YMin;
        const float sign = start > end ? -1.0f : 1.0f;
        float v = currentValue;
        v += MousePosition() > bound ? size * sign * 0.9f : -size * sign * 0.9f;
        return Clamp(v);
    }
    // The drag record kept for this control ID between events, since the handler itself is rebuilt
    // for each call.
    Ref<SliderState> State() const {
        return RefAs<SliderState>(GUIUtility::GetStateObject(&SliderState::StaticClass(), id));
    }
    // Remembers where the drag began in pixels and in value, so later drag events can be computed
    // from that origin.
    void StartDragging(float v) const {
        Ref<SliderState> s = State();
        s->dragStartPos = MousePosition();
        s->dragStartValue = v;
        s->isDragging = true;
    }

    // Runs one event and returns the value the caller should keep, which is the current one unless
    // the event moved the slider. The returned value is the sole way a change reaches the caller.
    float Handle() {
        // Qualified because inside this struct the plain name means the slider's own drag record.
        GUIState& state = ::TavroEngine::State();
        switch (TypeFor(id)) {
        case 0: {
            if (!MouseIn(position) || start == end)
                return currentValue;
            // Cleared before the kind of press is known, so a thumb drag or a jump is not later
            // mistaken for paging by the repaint step.
            GUI::scrollTroughSide = 0;
            state.SetHotControl(id);
            UseEvent();
            // Grabbing the thumb starts a drag without moving the value, so the changed flag is
            // not set.
            if (MouseIn(ThumbSelectionRect())) {
                StartDragging(Clamp(currentValue));
                return currentValue;
            }
            state.changed = true;
            if (SupportsPageMovements()) {
                // Stops drag events from moving the thumb while the trough is held. The first page
                // happens now, and the next one waits a quarter of a second.
                State()->isDragging = false;
                GUI::nextScrollStepTime = NowSeconds() + 0.25;
                GUI::scrollTroughSide = CurrentScrollTroughSide();
                return PageMovementValue();
            }
            const float v = ValueForCurrentMousePosition();
            // The drag starts from the unclamped value, so the thumb stays lined up with the mouse
            // even when the press lies past the end of the range; only the returned value is
            // clamped.
            StartDragging(v);
            return Clamp(v);
        }
        case 3: {
            Ref<SliderState> s = State();
            // A trough press that pages is hot without dragging, so both conditions are needed.
            if (state.GetHotControl() != id || !s->isDragging)
                return currentValue;
            state.changed = true;
            UseEvent();
            const float vpp = ValuesPerPixel();
            if (vpp == 0.0f)
                return currentValue;
            // Computed from the start of the drag rather than from the last event, so rounding
            // does not build up. With start value 40, start position 100, mouse at 130 and 2
            // pixels per unit, the result is 40 + 30 / 2 = 55.
            return Clamp(s->dragStartValue + (MousePosition() - s->dragStartPos) / vpp);
        }
        case 1:
            if (state.GetHotControl() == id) {
                UseEvent();
                state.SetHotControl(0);
            }
            return currentValue;
        case 7: {
            // The trough is painted first and the thumb over it. Repaint then goes on to repeat
            // the paging, because a held button that does not move sends no events of its own.
            slider.DrawForControl(state, ToRectf(position), ::GUIContent(), id, false);
            thumb.DrawForControl(state, ToRectf(ThumbRect()), ::GUIContent(), id, false);
            if (state.GetHotControl() != id || !MouseIn(position) || start == end)
                return currentValue;
            if (MouseIn(ThumbRect())) {
                // Paging has brought the thumb under the mouse, so the control lets go and the
                // thumb stops there. With side 0 the user is dragging, and the control stays hot.
                if (GUI::scrollTroughSide != 0)
                    state.SetHotControl(0);
                return currentValue;
            }
            GUI::InternalRepaintEditorWindow();
            // A further page needs the delay to have passed and the mouse to be on the side where
            // the press began. A drag has side 0, which equals neither 1 nor -1, so it does not
            // page here.
            if (NowSeconds() < GUI::nextScrollStepTime || CurrentScrollTroughSide() != GUI::scrollTroughSide)
                return currentValue;
            // Repeats after the first one are at least 0.03 seconds apart, and come no faster than
            // repaints do.
            GUI::nextScrollStepTime = NowSeconds() + 0.03;
            if (SupportsPageMovements()) {
                State()->isDragging = false;
                state.changed = true;
                return PageMovementValue();
            }
            return Clamp(currentValue);
        }
        default:
            return currentValue;
        }
    }
};

// Reads one style from the current skin through a member getter, falling back to the style that
// draws nothing, so the result is not null where none() gives an object. Callers pass .Get() of
// the returned temporary straight into a call; it lives until that full statement ends, which is
// long enough.
Ref<GUIStyle> SkinStyle(Ref<GUIStyle> (GUISkin::*getter)() const) {
    Obj<GUISkin> skin = GUI::skin();
    Ref<GUIStyle> style = skin != nullptr ? (skin.Get()->*getter)() : nullptr;
    return style != nullptr ? style : GUIStyle::none();
}

// The stack of open scroll views: BeginScrollView pushes and EndScrollView pops, so nested views
// close innermost first.
std::vector<Ref<GUI::ScrollViewState>>& ScrollViewStates() {
    static std::vector<Ref<GUI::ScrollViewState>> s_States;
    return s_States;
}

} // namespace

// --- GUIUtility ---------------------------------------------------------------------------------------------------

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus) {
    // The hint and the focus kind feed the native numbering. Callers must make the same sequence
    // of these calls in each pass, since a control finds its hot state and state object again by
    // the number returned.
    static InternalCall<int32_t (*)(int32_t, int32_t)> s_Call(
        "TavroEngine.GUIUtility::GetControlID(System.Int32,TavroEngine.FocusType)");
    return s_Call.Get()(hint, int32_t(focus));
}
// Takes the control's rectangle as well, under a different native name; by-value arguments of
// struct type go across as pointers, valid for the length of the call.
int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position) {
    static InternalCall<int32_t (*)(int32_t, int32_t, Rect*)> s_Call(
        "TavroEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,TavroEngine.FocusType,"
        "TavroEngine.Rect&)");
    return s_Call.Get()(hint, int32_t(focus), &position);
}
int32_t GUIUtility::hotControl() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.GUIUtility::Internal_GetHotControl()");
    return s_Call.Get()();
}
void GUIUtility::set_hotControl(int32_t value) {
    static InternalCall<void (*)(int32_t)> s_Call("TavroEngine.GUIUtility::Internal_SetHotControl(System.Int32)");
    s_Call.Get()(value);
}
int32_t GUIUtility::keyboardControl() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.GUIUtility::get_keyboardControl()");
    return s_Call.Get()();
}
void GUIUtility::set_keyboardControl(int32_t value) {
    static InternalCall<void (*)(int32_t)> s_Call("TavroEngine.GUIUtility::set_keyboardControl(System.Int32)");
    s_Call.Get()(value);
}
bool GUIUtility::mouseUsed() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.GUIUtility::get_mouseUsed()");
    return s_Call.Get()();
}
void GUIUtility::set_mouseUsed(bool value) {
    static InternalCall<void (*)(bool)> s_Call("TavroEngine.GUIUtility::set_mouseUsed(System.Boolean)");
    s_Call.Get()(value);
}
System::String GUIUtility::systemCopyBuffer() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.GUIUtility::get_systemCopyBuffer()");
    return s_Call.Get()();
}
void GUIUtility::set_systemCopyBuffer(System::String value) {
    static InternalCall<void (*)(System::String)> s_Call(
        "TavroEngine.GUIUtility::set_systemCopyBuffer(System.String)");
    s_Call.Get()(std::move(value));
}
int32_t GUIUtility::Internal_GetGUIDepth() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.GUIUtility::Internal_GetGUIDepth()");
    return s_Call.Get()();
}
// Returns the object kept for this control ID and type; the controls here cast it to that same
// type afterwards.
Ref<System::Object> GUIUtility::GetStateObject(const ScriptClass* type, int32_t controlID) {
    return GUIStateObjects::GetStateObject(type, controlID);
}

// Opens a script's GUI pass. The skin mode must be stored before the skin is reset, because
// resetting to null fetches the default skin for that mode. Since set_skin checks the depth, this
// must run when the native side has already entered the GUI.
void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout) {
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    // Without automatic layout no list is selected or begun, which spares the script the work.
    if (useGUILayout != 0) {
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    // Cleared last so that a script starts with changed = false, whatever the scripts before it
    // did.
    GUI::set_changed(false);
}

void GUIUtility::Internal_ExitGUI() {
    static InternalCall<void (*)()> s_Call("TavroEngine.GUIUtility::Internal_ExitGUI()");
    s_Call.Get()();
}

// Closes the pass opened by BeginGUI: lays out on the Layout event if layout type 1 is asked for,
// returns to the script's own layout list and drops the cached contents.
void GUIUtility::EndGUI(int32_t layoutType) {
    // Internal_ExitGUI runs however the end steps leave (a layout error included).
    try {
        if (CurrentEvent().type == int32_t(EventType::Layout) && layoutType == 1)
            GUILayoutUtility::Layout();
        GUILayoutUtility::SelectIDList(s_OriginalID, false);
        GUIContent::ClearStaticCache();
    } catch (...) {
        // On an error the native exit still has to run before the exception goes on; on the normal
        // path the call after the block does it, so a pass is exited once.
        Internal_ExitGUI();
        throw;
    }
    Internal_ExitGUI();
}

// Tells whether an exception is merely a script's request to leave the GUI early. If so, it exits
// the GUI and answers true; for others, or for no exception, it answers false and leaves the exit
// to the caller.
bool GUIUtility::EndGUIFromException(const std::exception_ptr& exception) {
    if (!exception)
        return false;
    bool exitGUI = false;
    try {
        // An exception pointer can only be examined by throwing it again, hence the rethrow inside
        // a try.
        std::rethrow_exception(exception);
    } catch (const ExitGUIException&) {
        exitGUI = true;
    } catch (const System::Exception& e) {
        // The request may arrive wrapped, as an exception whose inner one is the exit request. One
        // level is unwrapped, and a wrapper deeper than that is not recognised.
        if (e.InnerException()) {
            try {
                std::rethrow_exception(e.InnerException());
            } catch (const ExitGUIException&) {
                exitGUI = true;
            } catch (...) {
            }
        }
    } catch (...) {
    }
    if (exitGUI)
        Internal_ExitGUI();
    return exitGUI;
}

// Guards functions that need a GUI pass: outside one the depth is 0 and a script error is raised
// instead of touching stale GUI state.
void GUIUtility::CheckOnGUI() {
    if (Internal_GetGUIDepth() <= 0)
        throw System::ArgumentException(System::String(u"You can only call GUI functions from inside OnGUI."));
}

Obj<GUISkin> GUIUtility::GetDefaultSkin() {
    static InternalCall<Obj<GUISkin> (*)(int32_t)> s_Call("TavroEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)");
    return s_Call.Get()(s_SkinMode);
}

// --- GUIClip ------------------------------------------------------------------------------------------------------

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset) {
    // Opens a nested clip and coordinate space; the pushes here are matched by a Pop, directly or
    // through EndGroup and EndScrollView.
    static InternalCall<void (*)(Rect*, Vector2*, Vector2*, bool)> s_Call(
        "TavroEngine.GUIClip::INTERNAL_CALL_Push(TavroEngine.Rect&,TavroEngine.Vector2&,TavroEngine.Vector2&,"
        "System.Boolean)");
    s_Call.Get()(&screenRect, &scrollOffset, &renderOffset, resetOffset);
}
void GUIClip::Pop() {
    static InternalCall<void (*)()> s_Call("TavroEngine.GUIClip::Pop()");
    s_Call.Get()();
}
void GUIClip::SetMatrix(Matrix4x4 matrix) {
    static InternalCall<void (*)(Matrix4x4*)> s_Call("TavroEngine.GUIClip::INTERNAL_CALL_SetMatrix(TavroEngine.Matrix4x4&)");
    s_Call.Get()(&matrix);
}

// --- GUI: state ---------------------------------------------------------------------------------------------------

int32_t GUI::HintOf(const char* name) {
    // A fixed string hash (FNV-1a); the values only need to differ per control kind.
    uint32_t h = 2166136261u;
    // The cast to an unsigned byte makes the hash the same whether plain char is signed or not.
    // Multiplication wraps modulo 2^32, and the result may come out negative as a signed number.
    for (const char* p = name; *p != 0; ++p)
        h = (h ^ uint8_t(*p)) * 16777619u;
    return int32_t(h);
}

Color GUI::color() {
    static InternalCall<void (*)(Color*)> s_Call("TavroEngine.GUI::INTERNAL_get_color(TavroEngine.Color&)");
    Color value;
    s_Call.Get()(&value);
    return value;
}
void GUI::set_color(Color v) {
    static InternalCall<void (*)(const Color*)> s_Call("TavroEngine.GUI::INTERNAL_set_color(TavroEngine.Color&)");
    s_Call.Get()(&v);
}
void GUI::set_backgroundColor(Color v) {
    static InternalCall<void (*)(const Color*)> s_Call(
        "TavroEngine.GUI::INTERNAL_set_backgroundColor(TavroEngine.Color&)");
    s_Call.Get()(&v);
}
// Writes the GUI state directly, whereas the two colour setters above go through internal calls.
void GUI::set_contentColor(Color v) {
    State().contentColor = ColorRGBAf{v.r, v.g, v.b, v.a};
}
bool GUI::changed() {
    return State().changed;
}
void GUI::set_changed(bool v) {
    static InternalCall<void (*)(bool)> s_Call("TavroEngine.GUI::set_changed(System.Boolean)");
    s_Call.Get()(v);
}
bool GUI::enabled() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.GUI::get_enabled()");
    return s_Call.Get()();
}
void GUI::set_depth(int32_t v) {
    static InternalCall<void (*)(int32_t)> s_Call("TavroEngine.GUI::set_depth(System.Int32)");
    s_Call.Get()(v);
}
int32_t GUI::depth() {
    return State().depth;
}
void GUI::set_matrix(Matrix4x4 value) {
    GUIClip::SetMatrix(value);
}
// Throws outside a GUI pass. Controls that look up a default style through SkinStyle therefore
// raise the same error there.
Obj<GUISkin> GUI::skin() {
    GUIUtility::CheckOnGUI();
    return s_Skin;
}
// Null asks for the default skin of the current mode. The skin is stored before it is made
// current; if no default exists either, null is stored and nothing is made current.
void GUI::set_skin(Obj<GUISkin> value) {
    GUIUtility::CheckOnGUI();
    if (value == nullptr)
        value = GUIUtility::GetDefaultSkin();
    s_Skin = value;
    if (value != nullptr)
        value->MakeCurrent();
}
void GUI::set_tooltip(System::String value) {
    Internal_SetTooltip(std::move(value));
}
void GUI::Internal_SetTooltip(System::String value) {
    static InternalCall<void (*)(const System::String*)> s_Call("TavroEngine.GUI::Internal_SetTooltip(System.String)");
    s_Call.Get()(&value);
}
bool GUI::usePageScrollbars() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.GUI::get_usePageScrollbars()");
    return s_Call.Get()();
}
Obj<Material> GUI::blendMaterial() {
    static InternalCall<Material* (*)()> s_Call("TavroEngine.GUI::get_blendMaterial()");
    return Obj<Material>(s_Call.Get()());
}
Obj<Material> GUI::blitMaterial() {
    static InternalCall<Material* (*)()> s_Call("TavroEngine.GUI::get_blitMaterial()");
    return Obj<Material>(s_Call.Get()());
}
// Kept as UTF-8, the same form in which FocusControl looks names up. The separate flag tells an
// empty name from no name at all.
void GUI::SetNextControlName(System::String name) {
    State().nextControlName = name.ToUTF8();
    State().hasNextControlName = true;
}
// Moves the keyboard to a control named earlier. If no controls have been named at all, the focus
// stays as it is; if names exist but this one is unknown, the keyboard control is cleared to 0.
void GUI::FocusControl(System::String name) {
    GUIState& state = State();
    if (!state.namedControls)
        return;
    auto it = state.namedControls->find(name.ToUTF8());
    state.keyboardControl = it != state.namedControls->end() ? it->second.first : 0;
}

// --- GUI: basic controls ------------------------------------------------------------------------------------------

void GUI::Label(Rect position, System::String text) {
    Label(position, GUIContent::Temp(std::move(text)).Get(), SkinStyle(&GUISkin::label).Get());
}
void GUI::Label(Rect position, Obj<TavroEngine::Object> image) {
    Label(position, GUIContent::Temp(std::move(image)).Get(), SkinStyle(&GUISkin::label).Get());
}
void GUI::Label(Rect position, System::String text, GUIStyle* style) {
    Label(position, GUIContent::Temp(std::move(text)).Get(), style);
}
// Required runs before the native call, so a null style raises a script error instead of quietly
// drawing with the empty style.
void GUI::Label(Rect position, GUIContent* content, GUIStyle* style) {
    static InternalCall<void (*)(const Rect*, GUIContent*, intptr_t)> s_Call(
        "TavroEngine.GUI::INTERNAL_CALL_DoLabel(TavroEngine.Rect&,TavroEngine.GUIContent,System.IntPtr)");
    s_Call.Get()(&position, content, StyleHandle(Required(style)));
}
void GUI::Box(Rect position, System::String text) {
    Box(position, GUIContent::Temp(std::move(text)).Get(), SkinStyle(&GUISkin::box).Get());
}
// The ID is taken in each pass although just the repaint uses it, so the numbering of later
// controls does not shift between events.
void GUI::Box(Rect position, GUIContent* content, GUIStyle* style) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(boxHash, FocusType::Passive);
    if (CurrentEvent().type == int32_t(EventType::Repaint))
        Required(style)->Draw(position, content, id, false);
}
bool GUI::Button(Rect position, System::String text) {
    return Button(position, GUIContent::Temp(std::move(text)).Get(), SkinStyle(&GUISkin::button).Get());
}
bool GUI::Button(Rect position, System::String text, GUIStyle* style) {
    return Button(position, GUIContent::Temp(std::move(text)).Get(), style);
}
bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style) {
    static InternalCall<bool (*)(const Rect*, GUIContent*, intptr_t)> s_Call(
        "TavroEngine.GUI::INTERNAL_CALL_DoButton(TavroEngine.Rect&,TavroEngine.GUIContent,System.IntPtr)");
    return s_Call.Get()(&position, content, StyleHandle(Required(style)));
}
bool GUI::RepeatButton(Rect position, System::String text) {
    return DoRepeatButton(position, GUIContent::Temp(std::move(text)).Get(), SkinStyle(&GUISkin::button).Get(),
                          FocusType::Native);
}
// A button that reports true for as long as it is held: on each repaint while it is hot with the
// mouse over it, and once more on a release inside. The press itself returns false, and the
// changed flag is left alone.
bool GUI::DoRepeatButton(Rect position, GUIContent* content, GUIStyle* style, FocusType focus) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(repeatButtonHash, focus, position);
    GUIState& state = State();
    switch (TypeFor(id)) {
    case 0:
        if (MouseIn(position)) {
            state.SetHotControl(id);
            UseEvent();
        }
        return false;
    case 1:
        if (state.GetHotControl() == id) {
            state.SetHotControl(0);
            UseEvent();
            // The hot control is freed on a release outside too, but then the answer is false.
            return MouseIn(position);
        }
        return false;
    case 7:
        Required(style)->Draw(position, content, id, false);
        return id == state.GetHotControl() && MouseIn(position);
    default:
        return false;
    }
}
bool GUI::Toggle(Rect position, bool value, System::String text) {
    return Toggle(position, value, GUIContent::Temp(std::move(text)).Get(), SkinStyle(&GUISkin::toggle).Get());
}
bool GUI::Toggle(Rect position, bool value, System::String text, GUIStyle* style) {
    return Toggle(position, value, GUIContent::Temp(std::move(text)).Get(), style);
}
// Takes its ID here and passes it on, unlike Button, whose native half takes one itself.
bool GUI::Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style) {
    const int32_t id = GUIUtility::GetControlID(toggleHash, FocusType::Native, position);
    static InternalCall<bool (*)(const Rect*, int32_t, bool, GUIContent*, intptr_t)> s_Call(
        "TavroEngine.GUI::INTERNAL_CALL_DoToggle(TavroEngine.Rect&,System.Int32,System.Boolean,TavroEngine.GUIContent,"
        "System.IntPtr)");
    return s_Call.Get()(&position, id, value, content, StyleHandle(Required(style)));
}

namespace {

// The styles of a grid's cells: one cell takes the grid's style; otherwise the first cell the first style, the last
// cell the last style and the cells between the middle style.
struct GridStyles {
    const ::GUIStyle& style;
    const ::GUIStyle& first;
    const ::GUIStyle& mid;
    const ::GUIStyle& last;
    const ::GUIStyle& Of(int32_t i, int32_t count) const {
        // Tested first because a lone cell is both first and last. With two cells, cell 0 takes
        // the first style and cell 1 the last, and the middle style goes unused.
        if (count == 1)
            return style;
        if (i == count - 1)
            return last;
        return i == 0 ? first : mid;
    }
};

// Room the gaps between xCount columns take: each gap is the larger of the neighbouring cells' margins.
float CalcTotalHorizSpacing(int32_t xCount, const GridStyles& styles) {
    // A single column has no gaps.
    if (xCount < 2)
        return 0.0f;
    // Two columns have no middle cell, so their one gap lies between the first and last styles.
    if (xCount == 2)
        return float(std::max(styles.first.m_Margin.m_Right, styles.last.m_Margin.m_Left));
    const int32_t between = std::max(styles.mid.m_Margin.m_Left, styles.mid.m_Margin.m_Right);
    // With xCount columns there are xCount - 1 gaps, of which xCount - 3 lie between two middle
    // cells. Five columns give first to middle, two between middles, and middle to last.
    return float(std::max(styles.first.m_Margin.m_Right, styles.mid.m_Margin.m_Left) + between * (xCount - 3) +
                 std::max(styles.mid.m_Margin.m_Right, styles.last.m_Margin.m_Left));
}

// The cells of a grid laid out from rect's corner, their edges on whole pixels.
std::vector<Rect> CalcMouseRects(Rect rect, int32_t count, int32_t xCount, float cellWidth, float cellHeight,
                                 const GridStyles& styles) {
    std::vector<Rect> cells;
    cells.reserve(size_t(count));
    const float gapY = float(std::max(styles.style.m_Margin.m_Top, styles.style.m_Margin.m_Bottom));
    float x = rect.m_XMin, y = rect.m_YMin;
    int32_t column = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Left and right edges are rounded separately and the width is their difference, so
        // touching cells leave no seam. Cells 10.4 wide without gaps get edges 0, 10, 21 and 31,
        // and so widths 10, 11 and 10. The unrounded x carries on, so errors do not add up.
        const float left = std::round(x);
        cells.emplace_back(left, y, std::round(x + cellWidth) - left, cellHeight);
        const int32_t gapX = i + 1 < count ? std::max(styles.Of(i, count).m_Margin.m_Right,
                                                      styles.Of(i + 1, count).m_Margin.m_Left)
                                           : 0;
        x += cellWidth + float(gapX);
        // Starts a new row after xCount cells, back at the left edge and one cell height plus gap
        // further down.
        if (++column >= xCount) {
            column = 0;
            x = rect.m_XMin;
            y += cellHeight + gapY;
        }
    }
    return cells;
}

// The first cell holding the point; else, when findNearest, the nearest one (the first of equally near ones).
int32_t GetButtonGridMouseSelection(const std::vector<Rect>& cells, float px, float py, bool findNearest) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const Rect& r = cells[i];
        if (px >= r.m_XMin && px < r.m_XMin + r.m_Width && py >= r.m_YMin && py < r.m_YMin + r.m_Height)
            return int32_t(i);
    }
    if (!findNearest)
        return -1;
    // A squared distance, so a point about 3162 pixels or more from the cells finds none and gives
    // -1.
    float best = 10000000.0f;
    int32_t nearest = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Rect& r = cells[i];
        // Clamping the point into the cell gives the cell's closest point; a point level with the
        // cell has distance 0 on that axis. The strict comparison below keeps the earlier cell on
        // a tie.
        const float dx = std::clamp(px, r.m_XMin, r.m_XMin + r.m_Width) - px;
        const float dy = std::clamp(py, r.m_YMin, r.m_YMin + r.m_Height) - py;
        const float d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            nearest = int32_t(i);
        }
    }
    return nearest;
}

} // namespace

int32_t GUI::SelectionGrid(Rect position, int32_t selected, const std::vector<System::String>& texts, int32_t xCount,
                           GUIStyle* style) {
    GUIUtility::CheckOnGUI();
    return SelectionGrid(position, selected, GUIContent::Temp(texts), xCount, style);
}

int32_t GUI::SelectionGrid(Rect position, int32_t selected, const std::vector<Ref<GUIContent>>& contents,
                           int32_t xCount, GUIStyle* style) {
    GUIUtility::CheckOnGUI();
    // Held in a local so that the raw pointer taken from it stays valid until the grid is done.
    Ref<GUIStyle> fallback = style == nullptr ? SkinStyle(&GUISkin::button) : Ref<GUIStyle>();
    if (style == nullptr)
        style = fallback.Get();
    return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
}

// Draws a grid of buttons of which one is selected, and returns the selection after this event.
// The choice is made on release, not on press, so the user can slide to another cell first.
int32_t GUI::DoButtonGrid(Rect position, int32_t selected, const std::vector<Ref<GUIContent>>& contents,
                          int32_t xCount, GUIStyle* style, GUIStyle* firstStyle, GUIStyle* midStyle,
                          GUIStyle* lastStyle) {
    GUIUtility::CheckOnGUI();
    const int32_t count = int32_t(contents.size());
    // Returns before a control ID is taken, as does the check for xCount below.
    if (count == 0)
        return selected;
    if (xCount <= 0) {
        WarningString("You are trying to create a SelectionGrid with zero or less elements to be displayed in the "
                      "horizontal direction. Set xCount to a positive value.");
        return selected;
    }
    const int32_t id = GUIUtility::GetControlID(buttonGridHash, FocusType::Native, position);
    // Rounds up, so 7 cells in 3 columns need 3 rows, the last one partly filled.
    const int32_t rows = count / xCount + (count % xCount != 0 ? 1 : 0);
    const GridStyles styles{*Required(style)->m_Ptr, *Required(firstStyle)->m_Ptr, *Required(midStyle)->m_Ptr,
                            *Required(lastStyle)->m_Ptr};
    const ::GUIStyle& s = styles.style;
    const float spacingX = CalcTotalHorizSpacing(xCount, styles);
    const float spacingY = float(std::max(s.m_Margin.m_Top, s.m_Margin.m_Bottom) * (rows - 1));
    // A fixed size in the style wins over the shared-out space. Otherwise a grid 310 wide with 3
    // columns and 10 pixels of gaps gets cells of (310 - 10) / 3 = 100.
    const float cellWidth = s.m_FixedWidth != 0.0f ? s.m_FixedWidth : (position.m_Width - spacingX) / float(xCount);
    const float cellHeight = s.m_FixedHeight != 0.0f ? s.m_FixedHeight : (position.m_Height - spacingY) / float(rows);
    GUIState& state = State();
    const InputEvent& e = CurrentEvent();
    switch (TypeFor(id)) {
    case 0: // MouseDown
        // The press must fall inside the grid, but may hit a gap between cells, since the nearest
        // cell counts as well.
        if (MouseIn(position) &&
            GetButtonGridMouseSelection(CalcMouseRects(position, count, xCount, cellWidth, cellHeight, styles),
                                        e.mousePositionX, e.mousePositionY, true) != -1) {
            state.SetHotControl(id);
            UseEvent();
        }
        return selected;
    case 1: // MouseUp
        if (state.GetHotControl() != id)
            return selected;
        state.SetHotControl(0);
        UseEvent();
        state.changed = true;
        // The nearest cell is taken even when the release is outside the grid. The changed flag is
        // set whether or not the selection differs.
        return GetButtonGridMouseSelection(CalcMouseRects(position, count, xCount, cellWidth, cellHeight, styles),
                                           e.mousePositionX, e.mousePositionY, true);
    case 3: // MouseDrag
        if (state.GetHotControl() == id)
            UseEvent();
        return selected;
    case 7: { // Repaint: in the grid's own clip, the selected cell last
        GUIClip::Push(position, Vector2(), Vector2(), false);
        const Rect local(0, 0, position.m_Width, position.m_Height);
        // Laid out from (0, 0), because drawing and mouse tests are in the pushed clip's
        // coordinates until the Pop.
        const std::vector<Rect> cells = CalcMouseRects(local, count, xCount, cellWidth, cellHeight, styles);
        const bool hot = state.GetHotControl() == id;
        // While the grid is held, the nearest cell lights up even when the mouse is over a gap,
        // which shows what a release would choose; otherwise the mouse must be right on a cell.
        const int32_t hover = GetButtonGridMouseSelection(cells, e.mousePositionX, e.mousePositionY, hot);
        if (MouseIn(local))
            GUIUtility::set_mouseUsed(true);
        // While another control is held, no cell shows as hovered.
        const bool hoverAllowed = hot || state.GetHotControl() == 0;
        auto draw = [&](int32_t i, bool on) {
            styles.Of(i, count).Draw(state, ToRectf(cells[size_t(i)]),
                                     GUIContent::FromManaged(contents[size_t(i)].Get()), i == hover && hoverAllowed,
                                     hot, on, false);
        };
        // Unselected cells go first, so the selected one can overlap its neighbours. A selection
        // outside the range, such as -1, draws no cell as selected.
        for (int32_t i = 0; i < count; ++i)
            if (i != selected)
                draw(i, false);
        if (selected >= 0 && selected < count)
            draw(selected, true);
        if (hover >= 0 && contents[size_t(hover)] != nullptr)
            GUI::set_tooltip(contents[size_t(hover)]->tooltip());
        GUIClip::Pop();
        return selected;
    }
    default:
        return selected;
    }
}

void GUI::DrawTexture(Rect position, Obj<TavroEngine::Object> image, ScaleMode scaleMode, bool alphaBlend, float imageAspect) {
    if (CurrentEvent().type != int32_t(EventType::Repaint))
        return;
    // The script object is resolved to the native texture by instance ID; an object that is not a
    // texture, or no longer exists, gives null and a warning.
    auto* texture = dynamic_cast<::Texture*>(::Object::IDToPointer(image.GetInstanceID()));
    if (texture == nullptr) {
        WarningString("null texture passed to GUI.DrawTexture");
        return;
    }
    // An aspect of 0 asks for the texture's own proportions. A texture with no height keeps 0
    // rather than dividing by zero.
    if (imageAspect == 0.0f && texture->GetDataHeight() > 0)
        imageAspect = float(texture->GetDataWidth()) / float(texture->GetDataHeight());
    // The GUI's own materials as the script sees them: both clip at the GUI clip rectangle, the blit one copies.
    Obj<Material> material = alphaBlend ? blendMaterial() : blitMaterial();
    InternalDrawTextureArguments arguments;
    arguments.texture = Obj<Texture>::FromInstanceID(texture->GetInstanceID());
    arguments.color = Color32(color());
    arguments.mat = material;
    // Stretching uses these defaults, the full rectangle and the full texture; the other modes
    // replace one of the two.
    arguments.screenRect = position;
    arguments.sourceRect = Rect(0, 0, 1, 1);
    const float destAspect = position.m_Width / position.m_Height;
    switch (scaleMode) {
    case ScaleMode::StretchToFill:
        break;
    case ScaleMode::ScaleAndCrop:
        if (destAspect > imageAspect) {
            // Fills the rectangle and cuts the image. A square image in a 200 by 100 rectangle has
            // s = 1 / 2, so the middle half of its height is shown: the source starts at 0.25 and
            // is 0.5 high.
            const float s = imageAspect / destAspect;
            arguments.sourceRect = Rect(0, (1 - s) * 0.5f, 1, s);
        } else {
            // The rectangle is narrower than the image here, so the sides are cut instead, equally
            // left and right.
            const float s = destAspect / imageAspect;
            arguments.sourceRect = Rect(0.5f - s * 0.5f, 0, s, 1);
        }
        break;
    case ScaleMode::ScaleToFit:
        if (destAspect > imageAspect) {
            // Shows the whole image and shrinks the rectangle. A square image in 200 by 100 gives
            // s = 0.5, so it is drawn 100 wide, starting 50 pixels in.
            const float s = imageAspect / destAspect;
            arguments.screenRect = Rect(position.m_XMin + position.m_Width * (1 - s) * 0.5f, position.m_YMin,
                                        s * position.m_Width, position.m_Height);
        } else {
            // The image is the wider one, so it keeps the full width and is centred vertically
            // with space above and below.
            const float s = destAspect / imageAspect;
            arguments.screenRect = Rect(position.m_XMin, position.m_YMin + position.m_Height * (1 - s) * 0.5f,
                                        position.m_Width, s * position.m_Height);
        }
        break;
    default:
        return; // no such mode: nothing to draw
    }
    Graphics::DrawTexture(arguments);
}

void GUI::BeginGroup(Rect position) {
    BeginGroup(position, GUIContent::none().Get(), GUIStyle::none().Get());
}
// Opens a clip that EndGroup must close. A visible group also draws its background on repaint, and
// in other events it marks the mouse as used when the mouse is over it.
void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(beginGroupHash, FocusType::Passive);
    // Only the very none objects make a bare group (equal copies of them still draw).
    if (content != GUIContent::none().Get() || style != GUIStyle::none().Get()) {
        if (CurrentEvent().type == int32_t(EventType::Repaint))
            Required(style)->Draw(position, content, id, false);
        else if (MouseIn(position))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2(), Vector2(), false);
}
void GUI::EndGroup() {
    GUIClip::Pop();
}

// --- GUI: sliders, scrollbars, scroll views -----------------------------------------------------------------------

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue) {
    return HorizontalSlider(position, value, leftValue, rightValue, SkinStyle(&GUISkin::horizontalSlider).Get(),
                            SkinStyle(&GUISkin::horizontalSliderThumb).Get());
}
float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                            GUIStyle* thumb) {
    const int32_t id = GUIUtility::GetControlID(sliderHash, FocusType::Native, position);
    // A plain slider passes size 0, which makes a press on the trough jump to the mouse instead of
    // paging.
    return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true, id);
}
float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue) {
    const int32_t id = GUIUtility::GetControlID(sliderHash, FocusType::Native, position);
    return Slider(position, value, 0, topValue, bottomValue, SkinStyle(&GUISkin::verticalSlider).Get(),
                  SkinStyle(&GUISkin::verticalSliderThumb).Get(), false, id);
}
// The shared entry for sliders and scrollbars. A missing style returns the value untouched here
// rather than raising an error. The handler borrows both native styles, which is fine because it
// lives just for this call.
float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                  bool horiz, int32_t id) {
    GUIUtility::CheckOnGUI();
    if (slider == nullptr || thumb == nullptr)
        return value;
    SliderHandler handler{position, value, size, start, end, *slider->m_Ptr, *thumb->m_Ptr, horiz, id};
    return handler.Handle();
}
void GUI::SetClock(Clock clock) {
    // Null restores the steady clock, so s_Clock can be called without a check.
    s_Clock = clock != nullptr ? clock : &SteadySeconds;
}
double GUI::Now() {
    return s_Clock();
}

namespace {

// A scrollbar whose thumb and arrows are the skin's styles named after `style` with these suffixes (the skin's error
// style for a name it lacks).
float NamedScroller(Rect position, float value, float size, float from, float to, GUIStyle* style, bool horiz,
                    const char16_t* minSuffix, const char16_t* maxSuffix) {
    // The companion styles are found by name: a style called "bar" uses "barthumb" and, when
    // horizontal, "barleftbutton" and "barrightbutton".
    const std::u16string name = Units(Required(style)->name());
    Obj<GUISkin> skin = GUI::skin();
    // The three styles are held by reference for the whole call, since the scroller receives bare
    // pointers.
    Ref<GUIStyle> thumb = skin->GetStyle(System::String(name + u"thumb"));
    Ref<GUIStyle> minButton = skin->GetStyle(System::String(name + minSuffix));
    Ref<GUIStyle> maxButton = skin->GetStyle(System::String(name + maxSuffix));
    return GUI::Scroller(position, value, size, from, to, style, thumb.Get(), minButton.Get(), maxButton.Get(), horiz);
}

// [lo, hi] with the lower bound tested first: a range whose upper end is below its lower one gives the upper end.
float ClampLowFirst(float v, float lo, float hi) {
    // Unlike std::clamp, whose behaviour is undefined when the bounds are crossed, this is well
    // defined then: with bounds 0 and -5, a value of -1 gives 0 and a value of 3 gives -5.
    if (v < lo)
        return lo;
    return v > hi ? hi : v;
}

} // namespace

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue) {
    Obj<GUISkin> s = skin();
    return Scroller(position, value, size, leftValue, rightValue, s->m_horizontalScrollbar.Get(),
                    s->m_horizontalScrollbarThumb.Get(), s->m_horizontalScrollbarLeftButton.Get(),
                    s->m_horizontalScrollbarRightButton.Get(), true);
}
float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* style) {
    return NamedScroller(position, value, size, leftValue, rightValue, style, true, u"leftbutton", u"rightbutton");
}
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue) {
    Obj<GUISkin> s = skin();
    return Scroller(position, value, size, topValue, bottomValue, s->m_verticalScrollbar.Get(),
                    s->m_verticalScrollbarThumb.Get(), s->m_verticalScrollbarUpButton.Get(),
                    s->m_verticalScrollbarDownButton.Get(), false);
}
float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                             GUIStyle* style) {
    return NamedScroller(position, value, size, topValue, bottomValue, style, false, u"upbutton", u"downbutton");
}

// Combines a slider with an arrow button at both ends; the value passes through the slider first
// and then through the arrows. It takes one ID for the slider and one for each arrow, in that
// order, an order BeginScrollView copies when it hides a bar.
float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                    GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horiz) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(sliderHash, FocusType::Passive, position);
    const ::GUIStyle& minStyle = *Required(leftButton)->m_Ptr;
    const ::GUIStyle& maxStyle = *Required(rightButton)->m_Ptr;
    Rect sliderRect, minRect, maxRect;
    if (horiz) {
        const float minW = minStyle.m_FixedWidth, maxW = maxStyle.m_FixedWidth;
        // The arrows take their fixed sizes off the ends: a bar 200 wide with arrows of 15 leaves
        // a slider of 170. An arrow without a fixed size gets no room and so cannot be pressed.
        sliderRect = Rect(position.m_XMin + minW, position.m_YMin, position.m_Width - minW - maxW, position.m_Height);
        minRect = Rect(position.m_XMin, position.m_YMin, minW, position.m_Height);
        maxRect = Rect(position.m_XMin + position.m_Width - maxW, position.m_YMin, maxW, position.m_Height);
    } else {
        const float minH = minStyle.m_FixedHeight, maxH = maxStyle.m_FixedHeight;
        sliderRect = Rect(position.m_XMin, position.m_YMin + minH, position.m_Width, position.m_Height - minH - maxH);
        minRect = Rect(position.m_XMin, position.m_YMin, position.m_Width, minH);
        maxRect = Rect(position.m_XMin, position.m_YMin + position.m_Height - maxH, position.m_Width, maxH);
    }
    value = Slider(sliderRect, value, size, leftValue, rightValue, slider, thumb, horiz, id);
    // Sampled after the slider has run, so a release the slider took already reads as Used and
    // does not count here.
    const bool wasMouseUp = CurrentEvent().type == int32_t(EventType::MouseUp);
    // The first arrow moves the value towards leftValue and the second towards rightValue. On a
    // backward range the step is negative, which keeps that direction.
    const float step = scrollStepSize * (leftValue < rightValue ? 1.0f : -1.0f);
    if (ScrollerRepeatButton(id, minRect, leftButton))
        value -= step;
    if (ScrollerRepeatButton(id, maxRect, rightButton))
        value += step;
    // The release was taken by one of this scroller's arrows: the next press on an arrow is a first click again.
    if (wasMouseUp && CurrentEvent().type == kUsed)
        scrollControlID = 0;
    // An arrow step is not limited on its own, so the result is limited here: range 0 to 100 with
    // size 20 turns 78 + 10 = 88 into 80.
    return leftValue < rightValue ? ClampLowFirst(value, leftValue, rightValue - size)
                                  : ClampLowFirst(value, rightValue, leftValue - size);
}

bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style) {
    if (!DoRepeatButton(rect, GUIContent::none().Get(), style, FocusType::Passive))
        return false;
    // A different stored ID means that this scroller was not the last to step. Scroller resets the
    // stored ID on release, so a second click on the same arrow also steps at once.
    const bool firstClick = scrollControlID != scrollerID;
    scrollControlID = scrollerID;
    bool result = false;
    if (firstClick) {
        nextScrollStepTime = Now() + 0.25;
        result = true;
    } else if (Now() >= nextScrollStepTime) {
        nextScrollStepTime = Now() + 0.03;
        result = true;
    }
    if (CurrentEvent().type == int32_t(EventType::Repaint))
        InternalRepaintEditorWindow();
    return result;
}

void GUI::InternalRepaintEditorWindow() {
    static InternalCall<void (*)()> s_Call("TavroEngine.GUI::InternalRepaintEditorWindow()");
    s_Call.Get()();
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect) {
    Obj<GUISkin> s = skin();
    return BeginScrollView(position, scrollPosition, viewRect, false, false, s->m_horizontalScrollbar.Get(),
                           s->m_verticalScrollbar.Get(), s->m_ScrollView.Get());
}

// Opens a scrollable area and returns the scroll position the caller must pass in next time. It
// decides which bars are needed, runs them, and pushes a clip shifted by the scroll. The state
// pushed here is what EndScrollView reads, so the two calls must be paired.
Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                             GUIStyle* background) {
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(scrollviewHash, FocusType::Passive);
    Ref<ScrollViewState> state = RefAs<ScrollViewState>(GUIUtility::GetStateObject(&ScrollViewState::StaticClass(), id));
    // A wheel turn was handled by EndScrollView after the caller had already received its
    // position. The stored position therefore replaces the caller's once, and the flag is then
    // dropped.
    if (state->apply) {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    // Starts as if no bars were shown and is narrowed below as bars turn out to be needed.
    state->visibleRect = Rect(viewRect.m_XMin, viewRect.m_YMin, position.m_Width, position.m_Height);
    ScrollViewStates().push_back(state);

    Rect clip = position;
    const int32_t type = CurrentEvent().type;
    const int32_t sliderHint = sliderHash, repeatHint = repeatButtonHash;
    // The IDs the bars take when they are shown, so the controls after the view keep theirs either way.
    auto takeBarIDs = [&] {
        // One slider and two arrows, the same kinds in the same order as a real scrollbar takes
        // them.
        GUIUtility::GetControlID(sliderHint, FocusType::Passive);
        GUIUtility::GetControlID(repeatHint, FocusType::Passive);
        GUIUtility::GetControlID(repeatHint, FocusType::Passive);
    };
    // Layout draws no bars but reserves the IDs of both. A used event does neither, as no control
    // reacts to it any more.
    if (type == int32_t(EventType::Layout)) {
        takeBarIDs();
        takeBarIDs();
    } else if (type != kUsed) {
        const Ref<GUIStyle> none = GUIStyle::none();
        bool needsHorizontal = alwaysShowHorizontal || viewRect.m_Width > position.m_Width;
        // Takes the horizontal bar's height and top margin off the visible area. It is a lambda
        // because the need can show up at two points.
        auto narrowForHorizontal = [&] {
            const ::GUIStyle& bar = *Required(horizontalScrollbar)->m_Ptr;
            clip.m_Height -= bar.m_FixedHeight + float(bar.m_Margin.m_Top);
            state->visibleRect.m_Height = clip.m_Height;
        };
        if (needsHorizontal)
            narrowForHorizontal();
        // Measured against the height that is left after the horizontal bar has taken its share.
        const bool needsVertical = alwaysShowVertical || viewRect.m_Height > clip.m_Height;
        if (needsVertical) {
            const ::GUIStyle& bar = *Required(verticalScrollbar)->m_Ptr;
            clip.m_Width -= bar.m_FixedWidth + float(bar.m_Margin.m_Left);
            state->visibleRect.m_Width = clip.m_Width;
            // The vertical bar may itself make the content too wide. A 100 by 100 view with
            // content 95 by 200 and bars of 15 needs the vertical bar; that leaves 85 for a width
            // of 95, so the horizontal bar is added too.
            if (!needsHorizontal && viewRect.m_Width > clip.m_Width) {
                needsHorizontal = true;
                narrowForHorizontal();
            }
        }
        // Drawn before the bars so that it lies beneath them.
        if (type == int32_t(EventType::Repaint) && background != none.Get())
            NativeStyle(Required(background)).Draw(State(), ToRectf(position), ::GUIContent(), MouseIn(position), false,
                                         needsHorizontal && needsVertical, false);
        // The none style hides the bar without turning scrolling off, as the branch below shows.
        if (needsHorizontal && horizontalScrollbar != none.Get()) {
            const float barHeight = horizontalScrollbar->m_Ptr->m_FixedHeight;
            // The visible width is passed as the size, so the thumb covers the visible share of
            // the content and a trough press pages by about one view.
            scrollPosition.x = HorizontalScrollbar(
                Rect(position.m_XMin, position.m_YMin + position.m_Height - barHeight, clip.m_Width, barHeight),
                scrollPosition.x, clip.m_Width, 0.0f, viewRect.m_Width, horizontalScrollbar);
        } else {
            takeBarIDs();
            // When the content fits, the position returns to 0. With a hidden bar the caller's
            // position is kept, but limited to how far the content sticks out of the view.
            scrollPosition.x = horizontalScrollbar != none.Get()
                                   ? 0.0f
                                   : std::clamp(scrollPosition.x, 0.0f,
                                                std::max(viewRect.m_Width - position.m_Width, 0.0f));
        }
        if (needsVertical && verticalScrollbar != none.Get()) {
            const ::GUIStyle& bar = *verticalScrollbar->m_Ptr;
            // Uses the clip's position and its reduced size, so the bar stops above the horizontal
            // one.
            scrollPosition.y = VerticalScrollbar(Rect(clip.m_XMin + clip.m_Width + float(bar.m_Margin.m_Left),
                                                      clip.m_YMin, bar.m_FixedWidth, clip.m_Height),
                                                 scrollPosition.y, clip.m_Height, 0.0f, viewRect.m_Height,
                                                 verticalScrollbar);
        } else {
            takeBarIDs();
            scrollPosition.y = verticalScrollbar != none.Get()
                                   ? 0.0f
                                   : std::clamp(scrollPosition.y, 0.0f,
                                                std::max(viewRect.m_Height - position.m_Height, 0.0f));
        }
    }
    // Content moves opposite to the scroll, and the view rectangle's own origin is taken off as
    // well. Rounding keeps it on whole pixels: scroll 30.4 with origin 10 gives -40.4, which
    // becomes -40.
    GUIClip::Push(clip,
                  Vector2(std::round(-scrollPosition.x - viewRect.m_XMin), std::round(-scrollPosition.y - viewRect.m_YMin)),
                  Vector2(), false);
    return scrollPosition;
}

// Closes the innermost scroll view and, if asked, handles the wheel. The wheel comes last so that
// controls inside the view had the first chance to use the event.
void GUI::EndScrollView(bool handleScrollWheel) {
    std::vector<Ref<ScrollViewState>>& states = ScrollViewStates();
    if (states.empty())
        throw System::InvalidOperationException(System::String(u"Stack empty."));
    // A copy of the reference, so the state stays valid after the stack entry is removed.
    Ref<ScrollViewState> state = states.back();
    // Checked before anything is popped, so an error here leaves the clip and the state stack
    // untouched.
    GUIUtility::CheckOnGUI();
    GUIClip::Pop();
    states.pop_back();
    InputEvent& e = CurrentEvent();
    // Tested after the clip is popped, because the stored position is in the coordinates that were
    // in force when the view began.
    if (handleScrollWheel && e.type == int32_t(EventType::ScrollWheel) && MouseIn(state->position)) {
        Vector2& p = state->scrollPosition;
        // One unit of wheel movement scrolls 20 pixels, limited by how much of the content lies
        // outside the visible part.
        p.x = ClampLowFirst(p.x + e.deltaX * 20.0f, 0.0f, state->viewRect.m_Width - state->visibleRect.m_Width);
        p.y = ClampLowFirst(p.y + e.deltaY * 20.0f, 0.0f, state->viewRect.m_Height - state->visibleRect.m_Height);
        // The position for this pass has already been returned, so the new one waits for the next
        // BeginScrollView with the same control ID.
        state->apply = true;
        UseEvent();
    }
}

// --- GUI: text fields ---------------------------------------------------------------------------------------------

TextEditor::TextEditor() : content(MakeRef<GUIContent>()), style(GUIStyle::none()) {}
TextEditor::~TextEditor() = default;

namespace {

// Treats a null string as empty, so the position limits below work for a field that has no text
// yet.
int32_t TextLength(const System::String& text) {
    return text.IsNull() ? 0 : text.Length();
}

// The native content a field measures: its text.
::GUIContent ShownContent(const TextEditor& editor) {
    ::GUIContent shown;
    shown.text.BorrowScriptString(editor.text());
    return shown;
}

// The script style can be replaced or missing, so the none style stands in for a null one.
const ::GUIStyle& EditorStyle(const TextEditor& editor) {
    return editor.style != nullptr ? *editor.style->m_Ptr : *GUIStyle::none()->m_Ptr;
}

} // namespace

void TextEditor::ClearCursorPos() {
    hasHorizontalCursorPos = false;
    m_iAltCursorPos = -1;
}
// A single-line field selects its whole text when it gains the keyboard, so typing replaces it; a
// multi-line one puts the cursor at the start.
void TextEditor::OnFocus() {
    if (multiline)
        pos = selectPos = 0;
    else
        SelectAll();
    m_HasFocus = true;
}
// The scroll is reset so that an unfocused field shows its beginning again.
void TextEditor::OnLostFocus() {
    m_HasFocus = false;
    scrollOffset = Vector2(0.0f, 0.0f);
}
void TextEditor::SelectAll() {
    pos = 0;
    selectPos = TextLength(text());
    ClearCursorPos();
}
// Removes the text between the cursor and the other end of the selection, whichever comes first,
// and answers whether there was a selection. In "hello" with positions 4 and 1 it erases three
// units, which leaves "ho" and the cursor at 1.
bool TextEditor::DeleteSelection() {
    const int32_t length = TextLength(text());
    // The text may have become shorter since the positions were set, so both are limited before
    // use.
    pos = std::min(pos, length);
    selectPos = std::min(selectPos, length);
    if (pos == selectPos)
        return false;
    const int32_t from = std::max(0, std::min(pos, selectPos));
    const int32_t to = std::max(pos, selectPos);
    std::u16string units = Units(text());
    units.erase(size_t(from), size_t(to - from));
    set_text(System::String(units.data(), int32_t(units.size())));
    pos = selectPos = from;
    ClearCursorPos();
    return true;
}
// Deletes the selection, inserts the new text there and leaves the cursor behind it. Inserting
// "ey" into "ho" at 1 gives "heyo" with the cursor at 3.
void TextEditor::ReplaceSelection(const System::String& replace) {
    DeleteSelection();
    std::u16string units = Units(text());
    const std::u16string inserted = Units(replace);
    const size_t at = std::min(size_t(std::max(pos, 0)), units.size());
    units.insert(at, inserted);
    set_text(System::String(units.data(), int32_t(units.size())));
    pos = selectPos = int32_t(at + inserted.size());
    ClearCursorPos();
    UpdateScrollOffset();
    // Set after the update above, so the next UpdateScrollOffsetIfNeeded measures once more.
    m_TextHeightPotentiallyChanged = true;
}
// Records text, cursor and selection as they stand before an edit.
void TextEditor::SaveBackup() {
    oldText = text();
    oldPos = pos;
    oldSelectPos = selectPos;
}
// With nothing selected, or in a password field, the clipboard keeps its former content.
void TextEditor::Copy() {
    if (pos == selectPos || isPasswordField)
        return;
    const System::String all = text();
    const int32_t length = TextLength(all);
    const int32_t from = std::clamp(std::min(pos, selectPos), 0, length);
    const int32_t to = std::clamp(std::max(pos, selectPos), 0, length);
    GUIUtility::set_systemCopyBuffer(System::String(all.Data() + from, to - from));
}
// An empty clipboard answers false and leaves the selection alone, rather than replacing it with
// nothing.
bool TextEditor::Paste() {
    const System::String buffer = GUIUtility::systemCopyBuffer();
    if (buffer.IsNull() || buffer.Length() == 0)
        return false;
    ReplaceSelection(buffer);
    return true;
}
// Notices focus changes by comparing the keyboard control with this editor's ID, then brings the
// positions into the text. Text, multiline and controlID must be set before this runs, because
// gaining focus uses them.
void TextEditor::ClampPos() {
    const int32_t keyboard = GUIUtility::keyboardControl();
    if (m_HasFocus && keyboard != controlID)
        OnLostFocus();
    if (!m_HasFocus && keyboard == controlID)
        OnFocus();
    const int32_t length = TextLength(text());
    pos = std::clamp(pos, 0, length);
    selectPos = std::clamp(selectPos, 0, length);
    m_iAltCursorPos = std::min(m_iAltCursorPos, length);
}
// The measuring is skipped unless the text may have changed height, since it lays out the whole
// content.
void TextEditor::UpdateScrollOffsetIfNeeded() {
    if (!m_TextHeightPotentiallyChanged)
        return;
    UpdateScrollOffset();
    m_TextHeightPotentiallyChanged = false;
}
// Scrolls just far enough to keep the cursor visible. Both axes follow one scheme: no scroll when
// the content fits, otherwise move when the cursor leaves the visible stretch on either side.
void TextEditor::UpdateScrollOffset() {
    const ::GUIStyle& s = EditorStyle(*this);
    const ::GUIContent shown = ShownContent(*this);
    const float width = position.m_Width, height = position.m_Height;
    // Measured in a rectangle at the origin, so the cursor position is in content coordinates and
    // can be compared with the scroll offset directly.
    const Vector2f cursor = s.GetCursorPixelPosition(Rectf(0, 0, width, height), shown, pos);
    graphicalCursorPos = Vector2(cursor.x, cursor.y);
    const ::RectOffset& padding = s.m_Padding;
    const float innerWidth = width - float(padding.m_Left + padding.m_Right);
    const float innerHeight = height - float(padding.m_Top + padding.m_Bottom);
    const float contentWidth = s.CalcSize(shown).x;
    const float contentHeight = s.CalcHeight(shown, width);
    Vector2& scroll = scrollOffset;
    if (contentWidth < width) {
        scroll.x = 0.0f;
    } else {
        // With an inner width of 100, no scroll and the cursor at 130, the scroll becomes 30. The
        // extra pixel leaves room for the cursor itself.
        if (cursor.x + 1.0f > scroll.x + innerWidth)
            scroll.x = cursor.x - innerWidth;
        if (cursor.x < scroll.x + float(padding.m_Left))
            scroll.x = cursor.x - float(padding.m_Left);
    }
    const float lineHeight = s.GetLineHeight();
    if (contentHeight < innerHeight) {
        scroll.y = 0.0f;
    } else {
        // The line height is added because the cursor position marks the top of its line, and the
        // bottom of that line must be visible too.
        if (cursor.y + lineHeight > scroll.y + innerHeight + float(padding.m_Top))
            scroll.y = cursor.y - innerHeight - float(padding.m_Top) + lineHeight;
        if (cursor.y < scroll.y + float(padding.m_Top))
            scroll.y = cursor.y - float(padding.m_Top);
        // After text has been removed the view may lie past the end of the content, so it is
        // pulled back.
        if (scroll.y > 0.0f && contentHeight - scroll.y < innerHeight)
            scroll.y = contentHeight - innerHeight - float(padding.m_Top) - float(padding.m_Bottom);
    }
    // The adjustments above subtract paddings and can fall below zero.
    scroll.y = std::max(scroll.y, 0.0f);
}
System::String GUI::TextField(Rect position, System::String text, int32_t maxLength) {
    Ref<GUIContent> content = GUIContent::Temp(std::move(text));
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    // The field reports its text by changing the content object, which is why the content is held
    // here and read after the call.
    DoTextField(position, id, content.Get(), false, maxLength, SkinStyle(&GUISkin::textField).Get(), System::String(),
                0);
    return content->text();
}
System::String GUI::TextField(Rect position, System::String text, int32_t maxLength, GUIStyle* style) {
    Ref<GUIContent> content = GUIContent::Temp(std::move(text));
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard, position);
    // This overload edits as a multi-line field, which TextArea relies on; a maxLength of -1 there
    // means no limit.
    DoTextField(position, id, content.Get(), true, maxLength, style, System::String(), 0);
    return content->text();
}
System::String GUI::TextArea(Rect position, System::String text) {
    return TextField(position, std::move(text), -1, SkinStyle(&GUISkin::textArea).Get());
}
// Builds one mask character per UTF-16 unit, on repaint and mouse-down events; in other events the
// text is passed through unchanged.
System::String GUI::PasswordFieldGetStrToShow(System::String password, char16_t maskChar) {
    const int32_t type = CurrentEvent().type;
    if (type != int32_t(EventType::Repaint) && type != int32_t(EventType::MouseDown))
        return password;
    const std::u16string shown(size_t(TextLength(password)), maskChar);
    return System::String(shown.data(), int32_t(shown.size()));
}

// Prepares the editor kept for this ID with the caller's current text, handles the event, and
// leaves the resulting text in the content. The caller's text is loaded anew in each call, so
// script can change it at any time.
void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style, System::String secureText, char16_t maskChar) {
    if (content == nullptr)
        throw System::NullReferenceException();
    System::String text = content->text();
    if (text.IsNull())
        text = System::String(u"");
    // A negative limit means no limit, and a limit of 0 empties the text. Length is counted in
    // UTF-16 units.
    if (maxLength >= 0 && text.Length() > maxLength)
        text = System::String(text.Data(), maxLength);
    content->set_text(text);
    GUIUtility::CheckOnGUI();
    GUIState& state = State();
    Ref<TextEditor> editor = RefAs<TextEditor>(GUIUtility::GetStateObject(&TextEditor::StaticClass(), id));
    editor->set_text(text);
    // Taken right after loading, so the backup holds the text as the caller passed it.
    editor->SaveBackup();
    editor->style = Ref<GUIStyle>(style);
    editor->position = position;
    editor->multiline = multiline;
    editor->controlID = id;
    // Must follow the assignments above, because it compares the control ID with the keyboard
    // control and may select the text.
    editor->ClampPos();
    // Skipped on Layout, and the pending flag then stays set for a later event.
    if (state.keyboardControl == id && CurrentEvent().type != int32_t(EventType::Layout))
        editor->UpdateScrollOffsetIfNeeded();
    HandleTextFieldEventForTouchscreen(position, id, content, multiline, maxLength, style, secureText, maskChar,
                                       editor.Get());
    // A field holding the keyboard tells the input manager, whose frame end then releases the game's input once, so
    // keys typed into the field do not also act on the game.
    if (state.keyboardControl == id)
        if (InputManager* input = GetInputManagerPtr())
            input->guiTextInput = true;
}

void GUI::HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                             int32_t maxLength, GUIStyle* style, System::String secureText,
                                             char16_t maskChar, TextEditor* editor) {
    GUIState& state = State();
    InputEvent& e = CurrentEvent();
    const bool secure = !secureText.IsNull();
    // The on-screen keyboard is the only input path: the touch opens it, each repaint copies its text back. The
    // events are taken by the current event's type, not the per-control one.
    switch (state.GetEventType(e)) {
    case 0: // mouse down
        if (MouseIn(position)) {
            state.SetHotControl(id);
            // The field touched before gives up its keyboard (the keyboard itself stays open: this field takes it).
            if (hotTextField != -1 && hotTextField != id) {
                // The earlier field's editor is found again by its ID, as that field may not run
                // before this one in the pass.
                Ref<TextEditor> other =
                    RefAs<TextEditor>(GUIUtility::GetStateObject(&TextEditor::StaticClass(), hotTextField));
                if (other)
                    other->keyboardOnScreen = nullptr;
            }
            hotTextField = id;
            if (state.keyboardControl != id)
                state.keyboardControl = id;
            // Only a device with an on-screen keyboard opens one: without it the keyboard would read as empty text
            // on the next repaint and wipe the field.
            const DeviceFactsHooks& device = GetDeviceFactsHooks();
            // A password field hands over its secure text, others the content's text; multiline
            // and secure go along so that the keyboard can be set up to match.
            if (device.keyboardShow != nullptr && device.keyboardGetText != nullptr)
                editor->keyboardOnScreen = TouchScreenKeyboard::Open(secure ? secureText : content->text(),
                                                                     TouchScreenKeyboardType::Default, true, multiline,
                                                                     secure);
            UseEvent();
            // The field keeps the hot control: it does not release it on the touch's release.
        }
        break;
    case 7: { // repaint
        // The on-screen keyboard this field opened gives the text on every repaint, until it reports done.
        if (editor->keyboardOnScreen) {
            // The keyboard knows nothing of the limit, so the text is cut here before it is stored
            // in both the content and the editor.
            std::u16string typed = Units(editor->keyboardOnScreen->text());
            if (maxLength >= 0 && int32_t(typed.size()) > maxLength)
                typed.resize(size_t(maxLength));
            content->set_text(System::String(typed.data(), int32_t(typed.size())));
            editor->set_text(content->text());
            if (editor->keyboardOnScreen->done()) {
                // Dropped before the drawing below, so this is the last repaint that copies from
                // the keyboard. The changed flag is raised at this point and not while typing goes
                // on.
                editor->keyboardOnScreen = nullptr;
                state.changed = true;
            }
        }
        // The mask is for drawing only: the real text is put aside and restored afterwards,
        // because the caller reads its result from the same content object.
        const System::String kept = content->text();
        if (secure)
            content->set_text(PasswordFieldGetStrToShow(kept, maskChar));
        NativeStyle(Required(style)).DrawForControl(state, ToRectf(position), GUIContent::FromManaged(content), id, false);
        content->set_text(kept);
        break;
    }
    default:
        break;
    }
}

// --- GUI: windows -------------------------------------------------------------------------------------------------

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction func, System::String text) {
    return Window(id, clientRect, std::move(func), GUIContent::Temp(std::move(text)).Get(),
                  SkinStyle(&GUISkin::window).Get());
}

Rect GUI::Window(int32_t id, Rect clientRect, WindowFunction func, GUIContent* content, GUIStyle* style) {
    // The final true forces the given rectangle on layout, so the window keeps the size passed in
    // instead of growing to its content.
    return DoWindow(id, clientRect, std::move(func), content, style, skin(), true);
}

// Passes addresses of its own parameters, so the native half must copy what it keeps beyond the
// call, as GUI_DoWindow does in its closure.
Rect GUI::DoWindow(int32_t id, Rect clientRect, WindowFunction func, GUIContent* title, GUIStyle* style,
                   Obj<GUISkin> skin, bool forceRectOnLayout) {
    static InternalCall<Rect (*)(int32_t, const Rect*, const WindowFunction*, GUIContent*, GUIStyle*,
                                 const Obj<GUISkin>*, bool)>
        s_Call("TavroEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,TavroEngine.Rect&,"
               "TavroEngine.GUI/WindowFunction,TavroEngine.GUIContent,TavroEngine.GUIStyle,TavroEngine.GUISkin,"
               "System.Boolean)");
    return s_Call.Get()(id, &clientRect, &func, title, style, &skin, forceRectOnLayout);
}

// Runs one window's script function within the window's own layout list and skin. The caller's
// skin is saved before the window's becomes current, and on the Layout event the content is
// measured after the function has declared it.
void GUI::CallWindowDelegate(WindowFunction func, int32_t id, Obj<GUISkin> skin, int32_t forceRect, float width,
                             float height, Ref<GUIStyle> style) {
    GUILayoutUtility::SelectIDList(id, true);
    const Obj<GUISkin> saved = GUI::skin();
    if (CurrentEvent().type == int32_t(EventType::Layout)) {
        GUILayoutOptions options;
        // A forced window gets its width and height as fixed layout options; otherwise the list is
        // empty and the layout is free to size it.
        if (forceRect != 0)
            options = {GUILayout::Width(width), GUILayout::Height(height)};
        GUILayoutUtility::BeginWindow(id, style != nullptr ? style->m_Ptr.get() : nullptr, options);
    }
    set_skin(skin);
    // An empty function is skipped, and the window is then laid out with no content.
    if (func)
        func(id);
    // The type is read again, since the window function has run in between and may have used the
    // event.
    if (CurrentEvent().type == int32_t(EventType::Layout))
        GUILayoutUtility::Layout();
    // Through the setter, so the caller's skin is current again (its font the default GUI font). A window function
    // that throws leaves the window's skin in place; the next pass starts from the default skin.
    set_skin(saved);
}

// The leading :: in the call picks the native function; without it the name would find this
// class's own member. FocusWindow does the same.
void GUI::DragWindow(Rect position) {
    GUIUtility::CheckOnGUI();
    ::DragWindow(State(), ToRectf(position));
}

void GUI::FocusWindow(int32_t windowID) {
    GUIUtility::CheckOnGUI();
    ::FocusWindow(State(), windowID);
}

TAVRO_REGISTER_SCRIPT_CLASS(ExitGUIException, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUIUtility, "TavroEngine", kEngineAssembly) {
    klass.Method<&GUIUtility::BeginGUI>();
    klass.Method<&GUIUtility::EndGUI>();
    // Registered as a native method, like CallWindowDelegate below: it is called directly with
    // typed arguments, here an exception pointer.
    klass.NativeMethod("EndGUIFromException", &GUIUtility::EndGUIFromException);
}
TAVRO_REGISTER_SCRIPT_CLASS(GUIClip, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUI, "TavroEngine", kEngineAssembly) {
    klass.NativeMethod("CallWindowDelegate", &GUI::CallWindowDelegate);
}
// The slash marks a class nested in GUI, in the same spelling as the delegate type inside the
// DoWindow call's signature.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(GUI::ScrollViewState, "TavroEngine", "GUI/ScrollViewState", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(TextEditor, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine

// Connects the names the InternalCall objects ask for with the native halves above. A name here
// must equal the part before the parenthesis in the matching wrapper, and the function's type must
// match the wrapper's template argument, as the compiler cannot compare the two. It has to run
// before script uses these controls.
void RegisterGUIControlInternalCalls() {
    using namespace TavroEngine;
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_get_color", &GUI_INTERNAL_get_color);
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_set_color", &GUI_INTERNAL_set_color);
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_set_backgroundColor", &GUI_INTERNAL_set_backgroundColor);
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_CALL_DoLabel", &GUI_DoLabel);
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_CALL_DoButton", &GUI_DoButton);
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_CALL_DoToggle", &GUI_DoToggle);
    RegisterInternalCall("TavroEngine.GUI::set_changed", &GUI_set_changed);
    RegisterInternalCall("TavroEngine.GUI::get_enabled", &GUI_get_enabled);
    RegisterInternalCall("TavroEngine.GUI::set_depth", &GUI_set_depth);
    RegisterInternalCall("TavroEngine.GUI::Internal_SetTooltip", &GUI_Internal_SetTooltip);
    RegisterInternalCall("TavroEngine.GUI::get_usePageScrollbars", &GUI_get_usePageScrollbars);
    RegisterInternalCall("TavroEngine.GUI::InternalRepaintEditorWindow", &GUI_InternalRepaintEditorWindow);
    RegisterInternalCall("TavroEngine.GUI::INTERNAL_CALL_DoWindow", &GUI_DoWindow);
}
