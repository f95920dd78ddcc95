#pragma once

namespace ios {
class View;
}

// Connects the game view to the engine's touch tracking: the view's touch handlers feed the event passes, the frame's
// input hand-over runs the tracking's frame step, and the view measures re-measured touches and carries the
// multiple-touch switch. Each hand-over then polls the game controllers; the tracking's start and shut-down clear the
// acceleration events and end the device's orientation notifications. Null disconnects (the view is going away).
void InstallTouchInput(ios::View* engineView);
