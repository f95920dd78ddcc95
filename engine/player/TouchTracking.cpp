/*
 * Merges the platform's touch events into a table of finger slots and, once per frame, publishes a
 * snapshot for the queries and the mouse emulation. The steps are tied together by the counter
 * currentFrame: event passes stamp the slots they write with it, the hand-over stamps held and
 * deferred touches, copies the table and advances the counter, and the indexed queries accept
 * slots stamped one below it. A finished slot keeps its place until an event pass in a later input
 * frame frees it. The shared state object has no lock, so calls must come from one thread.
 */
#include "engine/player/TouchTracking.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/player/InputEvent.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerHooks.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"

namespace {

constexpr int32_t kMouse0Key = 323;

// A live or frozen slot: the engine record plus what the merging needs.
struct TouchSlot {
    Touch touch;
    const ios::Touch* systemTouch = nullptr; // identity only, never dereferenced once stored; null = free
    uint32_t frameStamp = 0;                 // the input frame in which the slot was last written
    float lastTimestamp = 0.0f;              // platform seconds of the slot's last event
    int32_t pendingEnd = 0;                  // 0, or a finished phase waiting for the next input frame
};

// What the previous hand-over left behind. The active count decides which mouse keys to release,
// the average gives the mouse delta, and the button states turn level changes into press, release
// and drag events.
struct MouseEmulation {
    int previousActiveCount = 0;
    Vector2f previousAverage;
    bool previousDown[2] = {false, false};
};

struct TouchState {
    TouchState() {
        // The finger id is the slot index. Merging never writes it, so a slot keeps its id however
        // many touches pass through it.
        for (int i = 0; i < kMaxTouchSlots; ++i)
            live[i].touch.m_FingerId = i;
    }

    TouchSlot live[kMaxTouchSlots];
    // One past the highest held slot, not the number of held slots: free holes may lie below it,
    // but no slot at or above it is held.
    uint32_t liveCount = 0;
    TouchSlot frame[kMaxTouchSlots];
    uint32_t frameCount = 0;
    // Starts at 1 so that slots with stamp 0 count as written in an earlier input frame.
    uint32_t currentFrame = 1;
    // Small ordered sets of view identities; a handful of views at most.
    std::vector<const ios::View*> ignoredViews;
    std::vector<const ios::View*> remeasuredViews;
    ios::View* engineView = nullptr;
    bool multiTouchEnabled = true; // what the scripts asked for; only a request is applied to a view
    bool multiTouchRequested = false;
    MouseEmulation mouse;
    TouchScreenSizeFunction screenSize = nullptr;
    TouchInputPlatformHooks hooks;
};

// Built on first use, so setters may be called before any explicit initialisation.
TouchState& State() {
    static TouchState state;
    return state;
}

int32_t PhaseValue(TouchPhase phase) {
    return static_cast<int32_t>(phase);
}

bool Contains(const std::vector<const ios::View*>& views, const ios::View* view) {
    return std::find(views.begin(), views.end(), view) != views.end();
}

void Remove(std::vector<const ios::View*>& views, const ios::View* view) {
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void ScreenSize(float& width, float& height) {
    const TouchState& state = State();
    int w = 0;
    int h = 0;
    if (state.screenSize != nullptr) {
        state.screenSize(w, h);
    } else if (GetPlayerHooks().getScreenSize != nullptr) {
        GetPlayerHooks().getScreenSize(&w, &h);
    } else if (state.engineView != nullptr) {
        const ios::Rect bounds = state.engineView->Bounds();
        const float scale = state.engineView->ContentScaleFactor();
        // Bounds of 375 x 667 at scale 2 give 750 x 1334; fractions of a pixel are cut off.
        w = static_cast<int>(bounds.size.width * scale);
        h = static_cast<int>(bounds.size.height * scale);
    }
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

// A point of view `view` (top-left origin) in screen pixels with the origin at the bottom left. A view without a
// size measures nothing: the point maps to the origin rather than to infinities.
Vector2f ConvertTouchLocation(ios::Point point, const ios::View* view, float screenWidth, float screenHeight) {
    if (view == nullptr)
        return Vector2f();
    const ios::Rect bounds = view->Bounds();
    // Written as a negated comparison so that a NaN size is caught as well as zero and negative
    // ones.
    if (!(bounds.size.width > 0.0f) || !(bounds.size.height > 0.0f))
        return Vector2f();
    // The point becomes a fraction of the view and is then stretched over the whole screen: (80,
    // 120) in a 320 x 480 view on a 640 x 960 screen gives x = 0.25 * 640 = 160 and y = (1 - 0.25)
    // * 960 = 720.
    return Vector2f(point.x / bounds.size.width * screenWidth, (1.0f - point.y / bounds.size.height) * screenHeight);
}

// Tells whether further events of the same platform touch belong in this slot. For an older stamp
// the phase needs no test, because FreeFinishedSlots has already released finished slots of
// earlier frames. A slot with a deferred end is closed either way, so a platform touch object that
// starts again gets a second slot instead of overwriting the unreported end.
bool IsOpen(const TouchSlot& slot, uint32_t currentFrame) {
    if (slot.frameStamp < currentFrame)
        return !IsFinishedTouchPhase(slot.pendingEnd);
    return !IsFinishedTouchPhase(slot.touch.m_Phase) && !IsFinishedTouchPhase(slot.pendingEnd);
}

void FreeFinishedSlots(TouchState& state, uint32_t c) {
    uint32_t highest = 0;
    for (uint32_t i = 0; i < state.liveCount; ++i) {
        TouchSlot& slot = state.live[i];
        // A slot that finished in the current input frame must stay, since its end has not been
        // handed over yet. Only an older stamp shows that the hand-over has passed.
        if (slot.frameStamp < c && IsFinishedTouchPhase(slot.touch.m_Phase))
            slot.systemTouch = nullptr;
        if (slot.systemTouch != nullptr)
            highest = i + 1;
    }
    state.liveCount = highest;
}

TouchSlot* FindOrTakeSlot(TouchState& state, const ios::Touch* systemTouch, uint32_t c) {
    for (uint32_t i = 0; i < state.liveCount; ++i) {
        TouchSlot& slot = state.live[i];
        if (slot.systemTouch == systemTouch && IsOpen(slot, c))
            return &slot;
    }
    // Takes the lowest free slot, so ids are reused: with fingers 0, 1 and 2 down, once finger 1
    // has lifted and been freed, the next touch becomes finger 1.
    for (uint32_t i = 0; i < kMaxTouchSlots; ++i) {
        TouchSlot& slot = state.live[i];
        if (slot.systemTouch != nullptr)
            continue;
        slot.systemTouch = systemTouch;
        state.liveCount = std::max(state.liveCount, i + 1);
        return &slot;
    }
    return nullptr; // every slot is held: this touch is not tracked until one frees
}

// Folds one event into the slot's phase and restarts the per-frame sums when needed. Within one
// input frame Began outranks everything, an end outranks Moved and Stationary, and Moved outranks
// Stationary. It relies on the stamp still being that of the slot's previous event.
void MergePhase(TouchSlot& slot, int32_t phase, double timestamp, uint32_t c) {
    Touch& touch = slot.touch;
    if (phase == PhaseValue(TouchPhase::Began)) {
        // Makes the elapsed time start from this event, not from the finger that used the slot
        // before.
        slot.lastTimestamp = static_cast<float>(timestamp);
        touch.m_PositionDelta = Vector2f();
        touch.m_TimeDelta = 0.0f;
        touch.m_TapCount = 0;
        touch.m_Phase = phase;
        slot.pendingEnd = 0;
    } else if (slot.frameStamp < c) {
        // The touch's first event of this input frame.
        touch.m_PositionDelta = Vector2f();
        touch.m_TimeDelta = 0.0f;
        touch.m_TapCount = 0;
        touch.m_Phase = phase;
        slot.pendingEnd = 0;
    } else if (IsFinishedTouchPhase(phase)) {
        // A touch that began in this input frame reports Began now and its end with the next hand-over.
        if (touch.m_Phase == PhaseValue(TouchPhase::Began))
            slot.pendingEnd = phase;
        else
            touch.m_Phase = phase;
    } else if (phase == PhaseValue(TouchPhase::Moved) && touch.m_Phase == PhaseValue(TouchPhase::Stationary)) {
        touch.m_Phase = phase;
    }
}

// Cancels tracked touches that are absent from the event's full touch set; an empty set therefore
// cancels every unfinished one. Slots with a deferred end are spared, because their touch did end
// and that phase is still to be reported.
void MarkStaleTouches(TouchState& state, const std::vector<ios::Touch*>& all) {
    for (uint32_t i = 0; i < state.liveCount; ++i) {
        TouchSlot& slot = state.live[i];
        if (slot.systemTouch == nullptr || IsFinishedTouchPhase(slot.touch.m_Phase) ||
            IsFinishedTouchPhase(slot.pendingEnd))
            continue;
        if (std::find(all.begin(), all.end(), slot.systemTouch) != all.end())
            continue;
        // The platform stopped delivering this touch without ending it.
        slot.touch.m_Phase = PhaseValue(TouchPhase::Canceled);
        DebugStringToFile("Stale touch detected!", 0, "", 0, kError, 0);
    }
}

void PushMouseEvent(InputEvent event) {
    if (InputEventQueue* queue = GetInputEventQueue())
        queue->Push(event);
}

void EmulateMouseFromTouches(TouchState& state) {
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    MouseEmulation& mouse = state.mouse;

    bool down[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        // The number of fingers selects the buttons, not which fingers they are: two active
        // touches hold buttons 0 and 1, three hold all of them.
        down[i] = i < GetActiveTouchCount();
        // The switch governs the key states only; the mouse position and the queued events below
        // are produced either way.
        if (!input->emulateMouseFromTouches)
            continue;
        if (down[i])
            input->SetKeyState(kMouse0Key + i, true);
        else if (i < mouse.previousActiveCount)
            input->SetKeyState(kMouse0Key + i, false);
    }
    mouse.previousActiveCount = GetActiveTouchCount();

    const int touchCount = GetTouchCount();
    if (touchCount > 0) {
        // The pointer sits at the mean of all reported touches, including those that ended in this
        // frame: touches at (100, 200) and (300, 400) put it at (200, 300).
        Vector2f sum;
        for (int i = 0; i < touchCount; ++i) {
            Touch touch;
            if (GetTouch(i, touch)) {
                sum.x += touch.m_Position.x;
                sum.y += touch.m_Position.y;
            }
        }
        const Vector2f average(sum.x / static_cast<float>(touchCount), sum.y / static_cast<float>(touchCount));
        input->mousePosition[0] = average.x;
        input->mousePosition[1] = average.y;
        input->mouseDelta[0] = average.x - mouse.previousAverage.x;
        input->mouseDelta[1] = average.y - mouse.previousAverage.y;
        input->mouseScrollDelta[0] = input->mouseScrollDelta[1] = 0.0f;
        mouse.previousAverage = average;
    }

    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    ScreenSize(screenWidth, screenHeight);

    InputEvent current;
    current.mousePositionX = input->mousePosition[0];
    current.mousePositionY = screenHeight - input->mousePosition[1]; // the GUI's origin is the top left
    current.deltaX = input->mouseDelta[0];
    current.deltaY = input->mouseDelta[1];
    current.pressure = 1.0f;
    // At least 1, also on the release of the last finger, when no active touch is left to supply a
    // tap count.
    int32_t clickCount = 1;
    for (int i = 0, active = GetActiveTouchCount(); i < active; ++i) {
        Touch touch;
        if (GetTouch(i, touch))
            clickCount = std::max(clickCount, touch.m_TapCount);
    }
    current.clickCount = clickCount;

    // A squared length, so the 1e-6 limit stands for 0.001. The scroll delta counts too: turning
    // the wheel without moving the pointer still queues an event.
    const float moved = input->mouseDelta[0] * input->mouseDelta[0] + input->mouseDelta[1] * input->mouseDelta[1] +
                        input->mouseScrollDelta[0] * input->mouseScrollDelta[0] +
                        input->mouseScrollDelta[1] * input->mouseScrollDelta[1];
    if (moved > 1e-6f) {
        InputEvent move = current;
        move.type = InputEvent::kMouseMove;
        move.button = 0;
        // A drag needs the button down in both this hand-over and the last, so the frame of the
        // press sends a plain move ahead of its mouse-down. When both buttons are held, button 1
        // wins.
        if (down[0] && mouse.previousDown[0])
            move.type = InputEvent::kMouseDrag;
        if (down[1] && mouse.previousDown[1]) {
            move.type = InputEvent::kMouseDrag;
            move.button = 1;
        }
        PushMouseEvent(move);
    }

    // Queues an event only when a button changes. The third button has a key state but no events.
    for (int button = 0; button < 2; ++button) {
        if (down[button] == mouse.previousDown[button])
            continue;
        InputEvent press = current;
        press.button = button;
        press.type = down[button] ? InputEvent::kMouseDown : InputEvent::kMouseUp;
        PushMouseEvent(press);
        if (!down[button]) {
            // Moves the pointer out of reach so that nothing stays hovered after the finger left.
            InputEvent away;
            away.type = InputEvent::kMouseUp;
            away.mousePositionX = FLT_MAX;
            away.mousePositionY = FLT_MAX;
            PushMouseEvent(away);
        }
        mouse.previousDown[button] = down[button];
    }
}

// The counter has already advanced past the hand-over, hence the minus one. Finished slots that
// are still waiting to be freed carry an older stamp and drop out here, so an end is reported for
// one frame only.
bool IsReported(const TouchSlot& slot, uint32_t currentFrame) {
    return slot.frameStamp == currentFrame - 1 && slot.systemTouch != nullptr;
}

} // namespace

void ProcessScrollWheel(ios::Point location, float dx, float dy) {
    InputManager* input = GetInputManagerPtr();
    const TouchState& state = State();
    if (input == nullptr || state.engineView == nullptr)
        return;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    ScreenSize(screenWidth, screenHeight);
    const Vector2f position =
        ConvertTouchLocation(state.engineView->PointFromWindow(location), state.engineView, screenWidth, screenHeight);
    if (GetActiveTouchCount() == 0) {
        input->mousePosition[0] = position.x;
        input->mousePosition[1] = position.y;
    }
    // Adds up, so several wheel events before one hand-over all count; a hand-over that reports
    // touches sets the sum back to zero.
    input->mouseScrollDelta[0] += dx;
    input->mouseScrollDelta[1] += dy;
}

void ProcessTouchEvents(const std::vector<ios::Touch*>& changed, const std::vector<ios::Touch*>& all) {
    TouchState& state = State();
    const uint32_t c = state.currentFrame;
    // Must come before any slot lookup: IsOpen depends on it, and it makes room for new touches.
    FreeFinishedSlots(state, c);

    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    ScreenSize(screenWidth, screenHeight);

    for (const ios::Touch* systemTouch : changed) {
        if (systemTouch == nullptr)
            continue;
        ios::View* touchView = systemTouch->GetView();
        if (Contains(state.ignoredViews, touchView))
            continue;
        TouchSlot* slot = FindOrTakeSlot(state, systemTouch, c);
        if (slot == nullptr)
            continue;
        const double timestamp = systemTouch->Timestamp();
        MergePhase(*slot, static_cast<int32_t>(systemTouch->Phase()), timestamp, c);

        // Without an engine view a re-measured touch has no measuring view; both positions then
        // convert to the origin and add no movement.
        const ios::View* measuring = Contains(state.remeasuredViews, touchView) ? state.engineView : touchView;
        const ios::Point location = systemTouch->LocationInView(measuring);
        const ios::Point previous = systemTouch->PreviousLocationInView(measuring);
        const Vector2f position = ConvertTouchLocation(location, measuring, screenWidth, screenHeight);
        const Vector2f previousPosition = ConvertTouchLocation(previous, measuring, screenWidth, screenHeight);
        Touch& touch = slot->touch;
        touch.m_RawPosition = Vector2f(location.x, location.y);
        touch.m_Position = position;
        // Sums over the input frame, after MergePhase has cleared the value on the frame's first
        // event: moves of 10 and 5 pixels report 15.
        touch.m_PositionDelta.x += position.x - previousPosition.x;
        touch.m_PositionDelta.y += position.y - previousPosition.y;
        touch.m_TapCount = systemTouch->TapCount();

        // Clamped so that a timestamp running backwards adds nothing. With the last event at
        // 10.00, events at 10.01 and 10.03 in one frame add 0.01 and 0.02.
        const double elapsed = std::max(0.0, timestamp - static_cast<double>(slot->lastTimestamp));
        touch.m_TimeDelta = static_cast<float>(static_cast<double>(touch.m_TimeDelta) + elapsed);
        slot->lastTimestamp = static_cast<float>(std::max(0.0, timestamp));
        // Stamped last, because MergePhase recognises the first event of a frame by the old stamp.
        slot->frameStamp = c;
    }

    MarkStaleTouches(state, all);
}

void InputProcessFrame() {
    TouchState& state = State();
    const uint32_t c = state.currentFrame;
    if (state.liveCount == 0) {
        state.frameCount = 0;
    } else {
        // Deferred ends go first. A tap that began and ended in frame 5 is handed over as Began
        // then, and gets its end phase here in frame 6. The new stamp keeps the next loop from
        // turning it into Stationary.
        for (uint32_t i = 0; i < state.liveCount; ++i) {
            TouchSlot& slot = state.live[i];
            if (slot.frameStamp >= c || slot.systemTouch == nullptr || IsFinishedTouchPhase(slot.touch.m_Phase) ||
                !IsFinishedTouchPhase(slot.pendingEnd))
                continue;
            slot.touch.m_Phase = slot.pendingEnd;
            slot.pendingEnd = 0;
            slot.touch.m_PositionDelta = Vector2f();
            slot.frameStamp = c;
        }
        for (uint32_t i = 0; i < state.liveCount; ++i) {
            TouchSlot& slot = state.live[i];
            if (slot.frameStamp >= c || slot.systemTouch == nullptr || IsFinishedTouchPhase(slot.touch.m_Phase))
                continue;
            // A held finger without events: time delta and tap count keep their last values.
            slot.touch.m_Phase = PhaseValue(TouchPhase::Stationary);
            slot.touch.m_PositionDelta = Vector2f();
            slot.frameStamp = c;
        }
        state.frameCount = state.liveCount;
        std::copy(state.live, state.live + state.liveCount, state.frame);
    }
    // Has to advance before the mouse emulation, whose GetTouch calls look for slots stamped one
    // below the counter.
    state.currentFrame = c + 1;

    EmulateMouseFromTouches(state);
    if (state.hooks.pollGameControllers != nullptr)
        state.hooks.pollGameControllers();
}

int GetTouchCount() {
    const TouchState& state = State();
    int count = 0;
    for (uint32_t i = 0; i < state.frameCount; ++i)
        if (IsReported(state.frame[i], state.currentFrame))
            ++count;
    return count;
}

bool GetTouch(int index, Touch& out) {
    const TouchState& state = State();
    if (index < 0)
        return false;
    for (uint32_t i = 0; i < state.frameCount; ++i) {
        if (!IsReported(state.frame[i], state.currentFrame))
            continue;
        // The index counts reported touches, not slots: with slots 0 and 2 reported, index 1
        // yields the touch whose finger id is 2.
        if (index-- == 0) {
            out = state.frame[i].touch;
            return true;
        }
    }
    return false;
}

int GetActiveTouchCount() {
    const TouchState& state = State();
    int count = 0;
    for (uint32_t i = 0; i < state.frameCount; ++i) {
        const TouchSlot& slot = state.frame[i];
        // Needs no stamp test: the hand-over stamps every held, unfinished slot before copying, so
        // such a slot in the snapshot is always current.
        if (slot.systemTouch != nullptr && !IsFinishedTouchPhase(slot.touch.m_Phase))
            ++count;
    }
    return count;
}

void SetTouchEngineView(ios::View* view) {
    TouchState& state = State();
    state.engineView = view;
    if (view != nullptr && state.multiTouchRequested)
        view->SetMultipleTouchEnabled(state.multiTouchEnabled);
}

ios::View* GetTouchEngineView() {
    return State().engineView;
}

void SetMultiTouchEnabled(bool enabled) {
    TouchState& state = State();
    state.multiTouchEnabled = enabled;
    state.multiTouchRequested = true;
    if (state.engineView != nullptr)
        state.engineView->SetMultipleTouchEnabled(enabled);
}

bool IsMultiTouchEnabled() {
    const TouchState& state = State();
    // The view's own switch takes precedence over the stored value, so the answer can differ from
    // the stored default until a request is made.
    return state.engineView != nullptr ? state.engineView->IsMultipleTouchEnabled() : state.multiTouchEnabled;
}

void SetViewTouchProcessing(const ios::View* view, int32_t mode) {
    TouchState& state = State();
    // Leaving both lists first keeps a view in at most one of them, and only once, however often
    // the mode is set.
    Remove(state.ignoredViews, view);
    Remove(state.remeasuredViews, view);
    if (mode == kViewTouchesRemeasured)
        state.remeasuredViews.push_back(view);
    else if (mode == kViewTouchesIgnored)
        state.ignoredViews.push_back(view);
}

// The lists compare addresses only, so an entry left behind by a destroyed view would apply to a
// new view at the same address.
void DropViewTouchProcessing(const ios::View* view) {
    TouchState& state = State();
    Remove(state.ignoredViews, view);
    Remove(state.remeasuredViews, view);
}

int32_t GetViewTouchProcessing(const ios::View* view) {
    const TouchState& state = State();
    if (std::find(state.remeasuredViews.begin(), state.remeasuredViews.end(), view) != state.remeasuredViews.end())
        return kViewTouchesRemeasured;
    if (std::find(state.ignoredViews.begin(), state.ignoredViews.end(), view) != state.ignoredViews.end())
        return kViewTouchesIgnored;
    return -1;
}

// Restarts frame counting and mouse history, but keeps the engine view, the view lists, the
// multi-touch request and the hooks, so these may be set up before the start.
void InputInit() {
    TouchState& state = State();
    state.currentFrame = 1;
    state.mouse = MouseEmulation();
    ResetTouches();
    if (state.hooks.clearAccelerationEvents != nullptr)
        state.hooks.clearAccelerationEvents();
}

void ResetTouches() {
    TouchState& state = State();
    state.liveCount = 0;
    state.frameCount = 0;
    for (int i = 0; i < kMaxTouchSlots; ++i) {
        TouchSlot& slot = state.live[i];
        slot.touch.m_FingerId = i;
        slot.systemTouch = nullptr;
        // Older than any input frame, as counting starts at 1, so the next event in this slot is
        // treated as the first of its frame.
        slot.frameStamp = 0;
        slot.touch.m_Phase = PhaseValue(TouchPhase::Canceled);
        slot.pendingEnd = 0;
    }
}

void InputShutdown() {
    TouchState& state = State();
    ResetTouches();
    if (state.hooks.clearAccelerationEvents != nullptr)
        state.hooks.clearAccelerationEvents();
    if (state.hooks.endOrientationNotifications != nullptr)
        state.hooks.endOrientationNotifications();
}

void SetTouchScreenSizeFunction(TouchScreenSizeFunction function) {
    State().screenSize = function;
}

void SetTouchInputPlatformHooks(const TouchInputPlatformHooks& hooks) {
    State().hooks = hooks;
}
