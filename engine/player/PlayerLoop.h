#pragma once

#include <cstdint>

// One frame of the engine, run by the platform layer once per display-link tick on the main thread.

// Time spent in the loop's phases since the last present, in clock ticks (nanoseconds of the monotonic clock),
// and the number of fixed steps of the last frame.
struct PlayerLoopTimings {
    uint64_t fixedBehaviourManagerTime;
    uint64_t fixedPhysicsManagerTime;
    uint64_t dynamicBehaviourManagerTime;
    uint64_t coroutineTime;
    uint64_t skinMeshUpdateTime;
    uint64_t animationUpdateTime;
    uint64_t renderTime;
    int32_t cpuFixedUpdateCount;
};

// The optional modules' per-frame entry points (animator, physics, 2D physics, navigation, legacy animation,
// canvas UI). A module writes its slots once when its manager is created; the loop calls a slot only when it is set.
struct ModuleCallbacks {
    enum Slot {
        kAnimatorFixedSecondPass = 0,
        kAnimatorSecondPass = 1,
        kAnimatorFirstPass = 2,
        kAnimatorFixedFirstPass = 3,
        kPhysicsFixedUpdate = 4,
        kPhysicsAfterFixedUpdates = 5,
        kPhysicsSkipFrame = 6,
        kPhysicsFrameUpdate = 7,
        kPhysicsBeforeFirstFixedUpdate = 8,
        kPhysics2DAfterFixedUpdates = 9,
        kPhysics2DFixedUpdate = 10,
        kNavigationUpdate = 11,
        kLegacyAnimationUnused = 12,
        kLegacyAnimationUpdate = 13,
        kCanvasEndOfFrame3 = 14,
        kCanvasEndOfFrame4 = 15,
        kCanvasBeforeGUIRepaint = 16,
        kCanvasFrameStart = 17,
        kCanvasEndOfFrame1 = 18,
        kCanvasEndOfFrame2 = 19,
        kAfterTimeUpdate = 20,
        kSlotCount = 21,
    };
    using Function = void (*)();
    Function slots[kSlotCount];
};

ModuleCallbacks& GetModuleCallbacks();

// What the loop calls twice per frame: after the end of the particle update and after the fourth behaviour list.
class PlayerLoopHook {
public:
    virtual ~PlayerLoopHook() = default;
    virtual void Execute() = 0;
};

// One frame. False only when the graphics device is lost and cannot be recovered; a recursive call is refused with
// an error and answers true.
bool PlayerLoop(bool batchMode = false, bool performRendering = true, PlayerLoopHook* hook = nullptr);
// Draws the frame's cameras and the GUI; with `presentNow` also ends and presents the frame.
void PlayerRender(bool presentNow);
void PresentAfterDraw(bool statisticsAtEnd);
void PresentFrame();
// Tells the screen manager whether the mouse position lies inside the screen.
void UpdateCursorInsideWindow();

PlayerLoopTimings& GetPlayerLoopTimings();
// The clock the phases are timed with, in ticks; null restores the host's monotonic nanoseconds (tests count reads).
using PlayerLoopClockFunction = uint64_t (*)();
void SetPlayerLoopClockFunction(PlayerLoopClockFunction clock);
bool IsPlayerLoopRunning();
// The frame-drawn and presented-once flags (for the platform layer's statistics and for tests).
bool IsPlayerFrameDrawn();
bool IsPlayerPresentedOnce();
