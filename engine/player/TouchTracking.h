#pragma once

#include <cstdint>
#include <vector>

#include "engine/player/Touch.h"

namespace ios {
class Touch;
class View;
struct Point;
} // namespace ios

// Touch tracking: turns the platform's touch events into the engine's per-frame touch records.
//
// The game view forwards each of its four touch handlers to ProcessTouchEvents as the events arrive; the frame driver
// calls InputProcessFrame once per rendered frame (before the player loop, skipped while the player is paused). The
// live table merges all events of one input frame into one record per finger; each hand-over freezes a copy, which is
// all that GetTouch, GetTouchCount and GetActiveTouchCount read, so every query during one pass of the player loop sees
// the same touches. The hand-over also emulates a mouse from the touches (input manager keys 323 to 325, mouse
// position and delta, and mouse events in the input event queue). Main thread only.

inline constexpr int kMaxTouchSlots = 128;

// Mode argument of SetViewTouchProcessing.
enum ViewTouchProcessing : int32_t {
    kViewTouchesIgnored = 0,    // touches of the view never reach the tables
    kViewTouchesRemeasured = 1, // touches of the view are measured in the engine view's coordinates
};

// One event pass: `changed` are the touches of the handler, `all` every touch of the event.
void ProcessTouchEvents(const std::vector<ios::Touch*>& changed, const std::vector<ios::Touch*>& all);
// The frame hand-over: fills held and deferred touches, freezes the table, emulates the mouse, polls controllers.
void InputProcessFrame();

// A mouse wheel turned over `location` (points of the main window), in wheel steps (`dy` positive scrolls up): adds
// to the input manager's scroll delta for the next frame (the "Mouse ScrollWheel" axis reads it) and, while no
// finger is down, puts the mouse position there, so the event camera finds what is under the wheel.
void ProcessScrollWheel(ios::Point location, float dx, float dy);

// Touches of the last hand-over (every touch that had an event or was held during the frame before it).
int GetTouchCount();
// Copies the index-th of those touches into `out` and returns true; false (out untouched) when there are fewer.
bool GetTouch(int index, Touch& out);
// Touches of the last hand-over that have not ended or been cancelled.
int GetActiveTouchCount();

// The engine's game view: its coordinates measure touches of re-measured views, and it carries the multiple-touch
// switch. The game view registers itself when it is created and passes null when it goes away.
void SetTouchEngineView(ios::View* view);
ios::View* GetTouchEngineView();
// The scripts' multiTouchEnabled: applied to the engine view (now, or to a view set later; until the scripts ask, a
// view keeps its own switch).
void SetMultiTouchEnabled(bool enabled);
bool IsMultiTouchEnabled();

// Takes the view out of both registries, then adds it to the ignored views (mode 0) or the re-measured ones
// (mode 1); any other mode leaves it in neither.
void SetViewTouchProcessing(const ios::View* view, int32_t mode);
void DropViewTouchProcessing(const ios::View* view);
// The registry that holds the view: kViewTouchesIgnored, kViewTouchesRemeasured, or -1 for neither.
int32_t GetViewTouchProcessing(const ios::View* view);

// Engine start (after graphics started and the sensors were started): input frame 1, touches reset.
void InputInit();
// Every slot free with phase Canceled; both tables empty.
void ResetTouches();
// Engine shut-down: touches reset, acceleration events cleared, orientation notifications ended.
void InputShutdown();

// The screen's current size in pixels, which touch positions are converted into. Without a function of its own the
// tracking asks the player's screen-size hook, and without that the engine view's bounds times its content scale
// (0 x 0 without a view).
using TouchScreenSizeFunction = void (*)(int& width, int& height);
void SetTouchScreenSizeFunction(TouchScreenSizeFunction function);

// What the hand-over asks of the sensor and controller layer; a null entry does nothing.
struct TouchInputPlatformHooks {
    void (*pollGameControllers)() = nullptr;         // after the mouse emulation of every hand-over
    void (*clearAccelerationEvents)() = nullptr;     // at InputInit and InputShutdown
    void (*endOrientationNotifications)() = nullptr; // at InputShutdown
};
void SetTouchInputPlatformHooks(const TouchInputPlatformHooks& hooks);
