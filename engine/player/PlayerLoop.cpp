/*
 * Runs one engine frame in a fixed order: device recovery, time advance, fixed steps, behaviours
 * with their delayed calls, rendering, presentation and input clean-up. Work outside this code is
 * reached through managers, player hooks and the module slot table, and absent ones are skipped.
 * File-level statics carry state between frames: whether a drawn image still awaits presentation,
 * whether a present has happened since the last screen change, and the phase timings that
 * PresentFrame resets. Nothing here takes a lock, so the loop and its accessors belong on one
 * thread.
 */
#include "engine/player/PlayerLoop.h"

#include <cmath>
#include <ctime>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/TimeManager.h"

namespace {

bool s_InsideLoop = false;
// True while a drawn image has not been presented yet; it can stay set across the frame boundary,
// and the next PlayerLoop call then presents it.
bool s_FrameDrawn = false;
// Set after the first drawn frame and cleared by a screen change, so the first image after either
// is shown without waiting a frame.
bool s_PresentedOnce = false;
PlayerLoopTimings s_Timings = {};
ModuleCallbacks s_ModuleCallbacks = {};
PlayerLoopClockFunction s_Clock = nullptr;

uint64_t ClockTicks() {
    return s_Clock != nullptr ? s_Clock() : uint64_t(GetMonotonicNanoseconds());
}

// Adds the time of its scope to one accumulator.
class PhaseTimer {
public:
    // Holds a reference into the accumulator, which stays valid when PresentFrame zeroes the
    // timings, because that assigns in place. Changing the clock while a timer is open would
    // subtract readings of two different clocks.
    explicit PhaseTimer(uint64_t& sum) : m_Sum(sum), m_Start(ClockTicks()) {}
    ~PhaseTimer() { m_Sum += ClockTicks() - m_Start; }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    uint64_t& m_Sum;
    uint64_t m_Start;
};

// Clears the recursion guard on every way out, exceptional ones included.
class RecursionGuard {
public:
    RecursionGuard() { s_InsideLoop = true; }
    ~RecursionGuard() { s_InsideLoop = false; }
    RecursionGuard(const RecursionGuard&) = delete;
    RecursionGuard& operator=(const RecursionGuard&) = delete;
};

void CallSlot(int slot) {
    if (ModuleCallbacks::Function function = s_ModuleCallbacks.slots[slot])
        function();
}

// Silent when there is none (a host without managers): the loop asks every frame.
DelayedCallManager* DelayedCalls() {
    return dynamic_object_cast<DelayedCallManager>(GetManagerPtrFromContext(kDelayedCallManagerSlot));
}

// The manager is looked up again on each call, so one created or removed during the frame is
// noticed. The lookup itself counts as coroutine time.
void UpdateDelayedCalls(int32_t mask) {
    PhaseTimer timer(s_Timings.coroutineTime);
    if (DelayedCallManager* manager = DelayedCalls())
        manager->Update(mask);
}

// The dynamic and the late list pass the same accumulator, so their times add up in one field.
void UpdateBehaviours(BaseBehaviourManager* manager, uint64_t& sum) {
    PhaseTimer timer(sum);
    if (manager != nullptr)
        manager->Update();
}

bool DeviceIsValid(GfxDevice* device) {
    return device != nullptr && device->IsValidState();
}

} // namespace

// Hands out the live table. The loop reads a slot at the moment it calls it, so a change takes
// effect within the running frame.
ModuleCallbacks& GetModuleCallbacks() {
    return s_ModuleCallbacks;
}

// The reference shows running sums that PresentFrame zeroes; copy the values to keep them past a
// present.
PlayerLoopTimings& GetPlayerLoopTimings() {
    return s_Timings;
}

void SetPlayerLoopClockFunction(PlayerLoopClockFunction clock) {
    s_Clock = clock;
}

bool IsPlayerLoopRunning() {
    return s_InsideLoop;
}

bool IsPlayerFrameDrawn() {
    return s_FrameDrawn;
}

bool IsPlayerPresentedOnce() {
    return s_PresentedOnce;
}

void UpdateCursorInsideWindow() {
    InputManager* input = GetInputManagerPtr();
    ScreenManager* screen = GetScreenManager();
    if (input == nullptr || screen == nullptr)
        return;
    const float x = input->mousePosition[0];
    const float y = input->mousePosition[1];
    // Both edges count as inside: with a width of 100, x = 0 and x = 100 pass, while -1 and 101 do
    // not.
    screen->SetCursorInsideWindow(x >= 0.0f && x <= float(screen->GetWidth()) && y >= 0.0f &&
                                  y <= float(screen->GetHeight()));
}

void PresentFrame() {
    if (GfxDevice* device = GetGfxDevicePtr())
        device->EndOfFramePresent();
    // The flag and the timings are reset even without a device, so a new measuring interval starts
    // here in either case.
    s_FrameDrawn = false;
    s_Timings = PlayerLoopTimings{};
}

// With statistics at the end, every call presents. Otherwise the first frame is presented here and
// later ones at the start of the following loop: frame 1 is shown at once, frame 2 is drawn and
// left pending, and frame 3 begins by presenting frame 2.
void PresentAfterDraw(bool statisticsAtEnd) {
    if (statisticsAtEnd || !s_PresentedOnce)
        PresentFrame();
    s_PresentedOnce = true;
}

void PlayerRender(bool presentNow) {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // A device that cannot take a frame yet is not drawn on: the frame's cameras wait for the next one.
    if (!device->IsReady())
        return;
    // A recovery that reports success without making the device valid would otherwise keep the frame here for
    // ever: a few attempts, then the cameras are skipped like a failed recovery.
    const int kRecoveryAttempts = 3;
    // Validity is tested up to four times with at most three recoveries between: attempts 0, 1 and
    // 2 may recover, attempt 3 gives up. The inside-frame test is repeated each round, since a
    // recovery may have left the device outside a frame.
    for (int attempt = 0;; ++attempt) {
        if (!device->IsInsideFrame())
            device->BeginFrame();
        if (device->IsValidState())
            break;
        if (attempt == kRecoveryAttempts || !device->HandleInvalidState()) {
            LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    const PlayerHooks& hooks = GetPlayerHooks();
    CallPlayerHook(hooks.renderOffscreenCameras);
    CallPlayerHook(hooks.renderCameras);
    CallSlot(ModuleCallbacks::kCanvasBeforeGUIRepaint);
    CallPlayerHook(hooks.guiRepaint);
    s_FrameDrawn = true;
    // This path presents directly instead of through PresentFrame, so the phase timings keep
    // accumulating.
    if (presentNow) {
        device->EndFrame();
        device->EndOfFramePresent();
        s_FrameDrawn = false;
    }
}

bool PlayerLoop(bool batchMode, bool performRendering, PlayerLoopHook* hook) {
    if (s_InsideLoop) {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    // Must come after the recursion test: a guard built by a refused nested call would clear the
    // flag on return while the outer loop is still running.
    RecursionGuard guard;
    const PlayerHooks& hooks = GetPlayerHooks();

    GfxDevice* device = GetGfxDevicePtr();
    if (device != nullptr && !device->IsValidState()) {
        // An image drawn before the device was lost must not be presented as if it were still
        // pending.
        s_FrameDrawn = false;
        if (!device->HandleInvalidState()) {
            LogString("Skipped frame because GfxDevice is in invalid state (device lost)");
            return false;
        }
    }
    CallPlayerHook(hooks.updateProceduralMaterials);
    if (!batchMode)
        UpdateCursorInsideWindow();

    // Without a device the statistics begin at frame end, as on every device of this platform.
    const bool statisticsAtEnd = device == nullptr || device->GetFrameStatsAtEnd();
    const bool isPlaying = GameObject::IsWorldPlaying();
    // A null device makes statisticsAtEnd true, so the pointer can be used in this branch without
    // a test. The pending image is presented before the new statistics begin.
    if (!statisticsAtEnd) {
        if (!batchMode && s_FrameDrawn)
            PresentFrame();
        device->BeginFrameStats();
    }

    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        time->AdvanceFrame();
    CallSlot(ModuleCallbacks::kAfterTimeUpdate);
    CallPlayerHook(hooks.updateWebStreams);
    CallPlayerHook(hooks.updatePreloading);
    if (performRendering)
        CallPlayerHook(hooks.sceneBeginFrame);
    CallPlayerHook(hooks.trimRenderTexturePool);
    CallPlayerHook(hooks.trimTextMeshes);
    CallSlot(ModuleCallbacks::kCanvasFrameStart);

    InputManager* input = GetInputManagerPtr();
    if (isPlaying && input != nullptr)
        input->ProcessAxes();
    UpdateDelayedCalls(kRunStartupFrame);
    // The scale is read after the startup delayed calls, so a pause set by one of them already
    // counts. The tolerance treats tiny values such as 1e-7 as stopped, like 0.
    if (time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f)
        CallSlot(ModuleCallbacks::kPhysicsSkipFrame);
    CallPlayerHook(hooks.deliverPlatformEvents);

    // Fixed steps: counted also while the world is not playing, but nothing runs in them then.
    int32_t fixedSteps = 0;
    while (time != nullptr && time->NextFixedStep()) {
        if (isPlaying) {
            // Sent once per frame and just when at least one step runs; the after-fixed-updates
            // slots below are called in a playing world even with zero steps.
            if (fixedSteps == 0)
                CallSlot(ModuleCallbacks::kPhysicsBeforeFirstFixedUpdate);
            CallPlayerHook(hooks.audioFixedUpdate);
            UpdateBehaviours(GetFixedBehaviourManager(), s_Timings.fixedBehaviourManagerTime);
            {
                PhaseTimer timer(s_Timings.animationUpdateTime);
                CallSlot(ModuleCallbacks::kAnimatorFixedFirstPass);
                CallSlot(ModuleCallbacks::kLegacyAnimationUpdate);
            }
            {
                PhaseTimer timer(s_Timings.fixedPhysicsManagerTime);
                CallSlot(ModuleCallbacks::kPhysicsFixedUpdate);
                CallSlot(ModuleCallbacks::kPhysics2DFixedUpdate);
            }
            CallSlot(ModuleCallbacks::kAnimatorFixedSecondPass);
            UpdateDelayedCalls(kRunFixedFrameRate);
        }
        ++fixedSteps;
    }
    s_Timings.cpuFixedUpdateCount = fixedSteps;
    if (isPlaying) {
        CallSlot(ModuleCallbacks::kPhysicsAfterFixedUpdates);
        CallSlot(ModuleCallbacks::kPhysics2DAfterFixedUpdates);
    }

    // Sampled before the GUI handles input, so the end of the frame can tell whether text input
    // was switched on during this frame.
    const bool textInputBefore = input != nullptr && input->guiTextInput;
    CallPlayerHook(hooks.guiProcessInput);
    if (isPlaying && hooks.sendMouseEvents != nullptr) {
        BuildSettings* build = dynamic_object_cast<BuildSettings>(GetBuildSettingsPtr());
        // Asked after the GUI has processed input, so the answer covers this frame's events; a
        // missing guiUsedMouse hook counts as 0.
        if (build != nullptr && build->usesOnMouseEvents)
            hooks.sendMouseEvents(hooks.guiUsedMouse != nullptr && hooks.guiUsedMouse() ? 1 : 0);
    }
    CallSlot(ModuleCallbacks::kNavigationUpdate);

    UpdateBehaviours(GetBehaviourManager(), s_Timings.dynamicBehaviourManagerTime);
    UpdateDelayedCalls(kRunDynamicFrameRate);
    if (isPlaying) {
        PhaseTimer timer(s_Timings.animationUpdateTime);
        CallSlot(ModuleCallbacks::kAnimatorFirstPass);
        CallSlot(ModuleCallbacks::kLegacyAnimationUpdate);
        CallSlot(ModuleCallbacks::kAnimatorSecondPass);
    }
    CallPlayerHook(hooks.particlesBeginUpdate);
    UpdateBehaviours(GetLateBehaviourManager(), s_Timings.dynamicBehaviourManagerTime);
    UpdateDelayedCalls(kRunDynamicFrameRate);

    CallPlayerHook(hooks.audioUpdate);
    CallPlayerHook(hooks.particleEmittersUpdate);
    // Validity is queried again at each stage that needs the device, as it can be lost in the
    // middle of a frame.
    if (performRendering && isPlaying && DeviceIsValid(device))
        CallSlot(ModuleCallbacks::kPhysicsFrameUpdate);
    CallPlayerHook(hooks.particlesEndUpdate);
    CallPlayerHook(hooks.updateRenderers);
    if (hook != nullptr)
        hook->Execute();

    if (performRendering && DeviceIsValid(device) && hooks.updateSkinnedMeshes != nullptr) {
        PhaseTimer timer(s_Timings.skinMeshUpdateTime);
        hooks.updateSkinnedMeshes();
    }
    CallPlayerHook(hooks.deliverQueuedSendMessages);
    // The fourth list is not one of the timed phases.
    if (BaseBehaviourManager* manager = GetUpdateManager())
        manager->Update();
    if (hook != nullptr)
        hook->Execute();
    if (performRendering && DeviceIsValid(device))
        CallPlayerHook(hooks.audioEndOfFrame);
    CallSlot(ModuleCallbacks::kCanvasEndOfFrame1);
    CallSlot(ModuleCallbacks::kCanvasEndOfFrame2);
    CallSlot(ModuleCallbacks::kCanvasEndOfFrame3);
    CallSlot(ModuleCallbacks::kCanvasEndOfFrame4);

    if (performRendering) {
        // The timer closes after PresentAfterDraw, so when that presents and zeroes the timings,
        // this frame's render time goes into the new interval.
        PhaseTimer timer(s_Timings.renderTime);
        if (!batchMode)
            PlayerRender(false);
        // End-of-frame calls run in batch mode too, though nothing is drawn, but not when
        // performRendering is false. Their time falls under renderTime, not coroutineTime.
        if (DelayedCallManager* manager = DelayedCalls())
            manager->Update(kEndOfFrame);
        if (!batchMode && device != nullptr) {
            device->EndFrame();
            PresentAfterDraw(statisticsAtEnd);
        }
    }
    CallPlayerHook(hooks.sceneEndFrame);
    // After a screen change a pending image is dropped, and the next drawn frame is presented
    // immediately.
    if (hooks.applyPendingScreenChanges != nullptr && hooks.applyPendingScreenChanges()) {
        s_FrameDrawn = false;
        s_PresentedOnce = false;
    }
    if (input != nullptr)
        input->ClearFrameInput();
    CallPlayerHook(hooks.clearInputEvents);
    CallPlayerHook(hooks.releaseDeferredScriptReferences);
    CallPlayerHook(hooks.replaceFailedShaders);
    // Reacts to the change from off to on alone; text input that was already active keeps its
    // state.
    if (input != nullptr && !textInputBefore && input->guiTextInput)
        input->ClearAllInput();
    GetMemoryManager().FrameMaintenance(false);
    CallPlayerHook(hooks.deliverGameCenterResult);
    // Counterpart of the call near the top: here the statistics opened at the end of one frame
    // cover the next.
    if (statisticsAtEnd && device != nullptr)
        device->BeginFrameStats();
    return true;
}
