/*
 * Runs a stored action when a touch ends within the view's own bounds: TouchesEnded tests the
 * first touch's position and SendTouchUpInside makes the call.
 */
#include "platform/ios/Button.h"

#include "platform/ios/Touch.h"

namespace ios {

Button::Button(Type type, const Rect& frame) : View(frame), m_Type(type) {}

void Button::SendTouchUpInside() {
    // A copy: the action may remove or destroy the button.
    const std::function<void()> action = m_Action;
    if (action)
        action();
}

void Button::TouchesEnded(const TouchSet& touches, const TouchEvent&) {
    if (touches.empty())
        return;
    const Point at = touches.front()->LocationInView(this);
    const Rect bounds = Bounds();
    // Right and bottom edges are outside: at width 100, x = 99.5 fires and x = 100 does not.
    if (at.x >= bounds.origin.x && at.y >= bounds.origin.y && at.x < bounds.origin.x + bounds.size.width &&
        at.y < bounds.origin.y + bounds.size.height)
        SendTouchUpInside();
}

} // namespace ios
