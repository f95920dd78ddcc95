/*
 * Follows each finger from contact to end and calls the touch handlers of the view it began in.
 * Dispatch is the way in for input: it finds or creates the Touch, Deliver updates the shared
 * event and calls the view, and Retire moves a finished touch out of the active list. Fingers that
 * no view accepted are remembered, so their later phases are dropped quietly. MouseTouchAdapter
 * stands apart and only produces the steps of a single finger for its caller to pass on.
 */
#include "platform/ios/Touch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log/Log.h"
#include "platform/ios/Platform.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"

namespace ios {
namespace {
// Ended touches are kept this long so that a pointer a caller still holds stays valid and no new
// touch gets the same address; the 257th deletes the oldest.
constexpr size_t kRetiredTouches = 256;
// Seconds and points within which a new touch continues a tap sequence; both limits are inclusive.
constexpr double kTapInterval = 0.35;
constexpr float kTapDistance = 20.0f;

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::kBegan:
        return "began";
    case TouchPhase::kMoved:
        return "moved";
    case TouchPhase::kStationary:
        return "stationary";
    case TouchPhase::kEnded:
        return "ended";
    default:
        return "cancelled";
    }
}
} // namespace

Point Touch::LocationInView(const View* view) const {
    return view != nullptr ? view->PointFromWindow(m_Location) : m_Location;
}

Point Touch::PreviousLocationInView(const View* view) const {
    return view != nullptr ? view->PointFromWindow(m_PreviousLocation) : m_PreviousLocation;
}

TouchTracker& TouchTracker::Get() {
    static TouchTracker tracker;
    return tracker;
}

Touch* TouchTracker::Find(int finger) const {
    for (Touch* touch : m_Active)
        if (touch->m_Finger == finger)
            return touch;
    return nullptr;
}

// The phase is recorded even when the view is gone. m_All is copied before the handler runs, and
// callers retire the touch only afterwards, so a handler still finds an ending touch in
// AllTouches.
void TouchTracker::Deliver(Touch* touch, TouchPhase phase) {
    touch->m_Phase = phase;
    m_Event.m_All = m_Active;
    m_Event.m_Timestamp = touch->m_Timestamp;
    View* view = touch->m_View;
    if (view == nullptr)
        return;
    TouchSet touches{touch};
    switch (phase) {
    case TouchPhase::kBegan:
        view->TouchesBegan(touches, m_Event);
        break;
    case TouchPhase::kMoved:
    case TouchPhase::kStationary:
        view->TouchesMoved(touches, m_Event);
        break;
    case TouchPhase::kEnded:
        view->TouchesEnded(touches, m_Event);
        break;
    case TouchPhase::kCancelled:
        view->TouchesCancelled(touches, m_Event);
        break;
    }
}

void TouchTracker::Retire(Touch* touch) {
    m_Active.erase(std::remove(m_Active.begin(), m_Active.end(), touch), m_Active.end());
    m_Retired.push_back(touch);
    if (m_Retired.size() > kRetiredTouches) {
        delete m_Retired.front();
        m_Retired.erase(m_Retired.begin());
    }
}

void TouchTracker::Dispatch(int finger, TouchPhase phase, Point windowPoint, bool lost) {
    double now = Platform::IsStarted() ? Platform::Get().Now() : 0.0;
    Touch* touch = Find(finger);
    if (lost) {
        // A lost touch is retired with its last phase unchanged, no handler is called and the tap
        // history stays as it was.
        if (touch != nullptr)
            Retire(touch);
        return;
    }
    auto ignored = std::find(m_Ignored.begin(), m_Ignored.end(), finger);
    // A new began gives an ignored finger a fresh chance, even if the end of its earlier contact
    // never arrived.
    if (phase == TouchPhase::kBegan && ignored != m_Ignored.end()) {
        m_Ignored.erase(ignored);
        ignored = m_Ignored.end();
    }
    if (ignored != m_Ignored.end()) {
        if (phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled)
            m_Ignored.erase(ignored);
        return;
    }
    if (phase == TouchPhase::kBegan) {
        if (touch != nullptr) {
            touch->m_Timestamp = now;
            Deliver(touch, TouchPhase::kCancelled);
            Retire(touch);
        }
        // Looked up after the old touch was cancelled, since its handler may have changed the
        // windows or views.
        Window* window = Window::KeyWindow();
        View* view = window != nullptr ? window->HitTest(window->PointFromWindow(windowPoint)) : nullptr;
        bool refused = view == nullptr;
        if (view != nullptr && !view->IsMultipleTouchEnabled())
            for (Touch* other : m_Active)
                refused = refused || other->m_View == view; // a view without multiple touch gets one finger
        if (refused) {
            // Without this entry the finger's later moves and end would be logged as input for a
            // finger that is not down.
            m_Ignored.push_back(finger);
            return;
        }
        touch = new Touch();
        touch->m_Finger = finger;
        touch->m_View = view;
        touch->m_Window = window;
        touch->m_Location = windowPoint;
        touch->m_PreviousLocation = windowPoint;
        touch->m_Timestamp = now;
        float dx = windowPoint.x - m_LastEndPoint.x;
        float dy = windowPoint.y - m_LastEndPoint.y;
        // A tap ends at 10.0 s at (100, 100) with count 1. A touch at 10.2 s at (112, 109) is 0.2
        // s and 15 points away, so it gets count 2; at 10.4 s it would start again at 1. The
        // negative start value of m_LastEndTime means that no touch has ended yet.
        bool continues = m_LastEndTime >= 0.0 && now - m_LastEndTime <= kTapInterval &&
                         std::sqrt(dx * dx + dy * dy) <= kTapDistance;
        touch->m_TapCount = continues ? m_LastTapCount + 1 : 1;
        // Listed before delivery, so the began handler sees its own touch in AllTouches.
        m_Active.push_back(touch);
        Deliver(touch, TouchPhase::kBegan);
        return;
    }
    if (touch == nullptr) {
        std::string message = std::string("Touch input: '") + PhaseName(phase) + "' for finger " +
                              std::to_string(finger) + ", which is not down";
        ErrorString(message.c_str());
        return;
    }
    // The old location must be saved before it is overwritten: after a began at (10, 10) and a
    // move to (15, 10), the previous location is (10, 10).
    touch->m_PreviousLocation = touch->m_Location;
    touch->m_Location = windowPoint;
    touch->m_Timestamp = now;
    Deliver(touch, phase);
    if (phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled) {
        // A cancelled touch is no tap, so it leaves the history for the next tap count alone.
        if (phase == TouchPhase::kEnded) {
            m_LastEndTime = now;
            m_LastEndPoint = windowPoint;
            m_LastTapCount = touch->m_TapCount;
        }
        Retire(touch);
    }
}

void TouchTracker::CancelAll() {
    // Handlers may retire touches while this runs, so the loop walks a copy and skips those no
    // longer in m_Active.
    std::vector<Touch*> active = m_Active;
    for (Touch* touch : active) {
        if (std::find(m_Active.begin(), m_Active.end(), touch) == m_Active.end())
            continue;
        touch->m_Timestamp = Platform::IsStarted() ? Platform::Get().Now() : 0.0;
        Deliver(touch, TouchPhase::kCancelled);
        Retire(touch);
    }
}

void TouchTracker::Reset() {
    for (Touch* touch : m_Active)
        delete touch;
    for (Touch* touch : m_Retired)
        delete touch;
    m_Active.clear();
    m_Retired.clear();
    m_Event.m_All.clear();
    m_Ignored.clear();
    m_LastEndTime = -1.0;
    m_LastTapCount = 0;
}

// The touch itself stays active with a null view, so the finger's later phases still find it and
// are not logged as errors. Retired touches are cleared too, because a caller may still ask one
// for its view.
void TouchTracker::ForgetView(const View* view) {
    for (Touch* touch : m_Active) {
        if (touch->m_View == view)
            touch->m_View = nullptr;
        if (touch->m_Window == view)
            touch->m_Window = nullptr;
    }
    for (Touch* touch : m_Retired) {
        if (touch->m_View == view)
            touch->m_View = nullptr;
        if (touch->m_Window == view)
            touch->m_Window = nullptr;
    }
}

void ForgetTouchesOfView(const View* view) {
    TouchTracker::Get().ForgetView(view);
}

std::vector<MouseTouchAdapter::Step> MouseTouchAdapter::ButtonDown(Point point) {
    std::vector<Step> steps;
    // Ending at the last known point keeps began and ended paired, so the new press is not taken
    // for a second began of a finger that is down.
    if (m_Down)
        steps.push_back(Step{TouchPhase::kEnded, m_Last}); // the release was missed
    steps.push_back(Step{TouchPhase::kBegan, point});
    m_Down = true;
    m_Last = point;
    return steps;
}

std::vector<MouseTouchAdapter::Step> MouseTouchAdapter::ButtonUp(Point point) {
    if (!m_Down)
        return {};
    m_Down = false;
    m_Last = point;
    return {Step{TouchPhase::kEnded, point}};
}

std::vector<MouseTouchAdapter::Step> MouseTouchAdapter::Motion(Point point) {
    if (!m_Down || point == m_Last)
        return {};
    m_Last = point;
    return {Step{TouchPhase::kMoved, point}};
}

// Once m_Down is false, the button release that may follow gives no step, so the touch does not
// end twice.
std::vector<MouseTouchAdapter::Step> MouseTouchAdapter::FocusLost() {
    if (!m_Down)
        return {};
    m_Down = false;
    return {Step{TouchPhase::kCancelled, m_Last}};
}

} // namespace ios
