#pragma once

namespace ios {
class View;
}

// Connects the game view to the engine's touch tracking: the view's touch handlers feed the event passes, the frame's
// input hand-over runs the tracking's frame step, and the view measures re-measured touches and carries the
// multiple-touch switch. Null disconnects (the view is going away).
void InstallTouchInput(ios::View* engineView);
