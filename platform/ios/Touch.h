#pragma once

#include <vector>

#include "platform/ios/Geometry.h"
#include "platform/ios/InputEvent.h"

namespace ios {

class View;
class Window;
class Touch;
using TouchSet = std::vector<Touch*>;

// One finger on the screen, from its first contact to its end. The object keeps its address for the
// whole touch (callers compare touches by address) and is not reused for a while after it ended.
class Touch {
public:
    TouchPhase Phase() const { return m_Phase; }
    // Platform clock seconds of the touch's last change.
    double Timestamp() const { return m_Timestamp; }
    int TapCount() const { return m_TapCount; }
    // The view the touch began in; null once that view is gone.
    View* GetView() const { return m_View; }
    Window* GetWindow() const { return m_Window; }
    // Location in `view`'s coordinates (null: the window's).
    Point LocationInView(const View* view) const;
    Point PreviousLocationInView(const View* view) const;
    // The input's finger number (live input: 0 is the mouse).
    int Finger() const { return m_Finger; }

private:
    friend class TouchTracker;
    TouchPhase m_Phase = TouchPhase::kBegan;
    double m_Timestamp = 0.0;
    int m_TapCount = 1;
    int m_Finger = 0;
    View* m_View = nullptr;
    Window* m_Window = nullptr;
    Point m_Location;         // window coordinates
    Point m_PreviousLocation; // window coordinates
};

// The event that carries touches to a view's handlers.
class TouchEvent {
public:
    // Every touch in progress, the delivered ones included.
    const TouchSet& AllTouches() const { return m_All; }
    double Timestamp() const { return m_Timestamp; }

private:
    friend class TouchTracker;
    TouchSet m_All;
    double m_Timestamp = 0.0;
};

// Turns finger input (points in the key window of the main screen) into touches delivered to the
// view under the finger. Main thread only.
class TouchTracker {
public:
    static TouchTracker& Get();

    // Began hit-tests the key window; later phases go to the view the touch began in. A began for a
    // finger that is down cancels the old touch first; a later phase for a finger that is not down is
    // ignored (logged). `lost` drops the touch without telling anyone, as when the system forgets one.
    void Dispatch(int finger, TouchPhase phase, Point windowPoint, bool lost = false);
    // Cancels every touch in progress (application resigning, window closing).
    void CancelAll();
    size_t ActiveCount() const { return m_Active.size(); }
    // Frees every touch (platform shutdown).
    void Reset();
    // A view is being destroyed: its touches stop being delivered.
    void ForgetView(const View* view);

private:
    Touch* Find(int finger) const;
    void Deliver(Touch* touch, TouchPhase phase);
    void Retire(Touch* touch);

    std::vector<Touch*> m_Active;
    std::vector<Touch*> m_Retired;
    std::vector<int> m_Ignored; // fingers whose touch no view took
    TouchEvent m_Event;
    // Tap counting: a touch that begins soon after and near the last one ended counts on.
    double m_LastEndTime = -1.0;
    Point m_LastEndPoint;
    int m_LastTapCount = 0;
};

void ForgetTouchesOfView(const View* view);

// Turns mouse button and motion events into the touch phases of finger 0: down begins, motion while
// down moves (repeated positions are dropped), up ends, losing focus while down cancels.
class MouseTouchAdapter {
public:
    struct Step {
        TouchPhase phase;
        Point point;
        bool operator==(const Step&) const = default;
    };

    std::vector<Step> ButtonDown(Point point);
    std::vector<Step> ButtonUp(Point point);
    std::vector<Step> Motion(Point point);
    std::vector<Step> FocusLost();
    bool IsDown() const { return m_Down; }

private:
    bool m_Down = false;
    Point m_Last;
};

} // namespace ios
