#pragma once

#include "engine/player/TouchTracking.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"

// The game view as the shell builds it: each of its four touch handlers feeds the engine's touch tracking. Subviews
// that pass their touches up (a keyboard bar, an ad banner) are built the same way.
class TrackingGameView : public ios::View {
public:
    explicit TrackingGameView(const ios::Rect& frame) : View(frame) {}
    void TouchesBegan(const ios::TouchSet& t, const ios::TouchEvent& e) override {
        ProcessTouchEvents(t, e.AllTouches());
    }
    void TouchesMoved(const ios::TouchSet& t, const ios::TouchEvent& e) override {
        ProcessTouchEvents(t, e.AllTouches());
    }
    void TouchesEnded(const ios::TouchSet& t, const ios::TouchEvent& e) override {
        ProcessTouchEvents(t, e.AllTouches());
    }
    void TouchesCancelled(const ios::TouchSet& t, const ios::TouchEvent& e) override {
        ProcessTouchEvents(t, e.AllTouches());
    }
};
