/*
 * Holds the phone's screen sizes and orientations in one process-wide record that the manager
 * class and the shell's free functions share. The shell reports a system size and orientation,
 * from which the screen size is settled; a rebuilt surface then overwrites the screen size with
 * its own. Requests change the requested fields alone: the rendering size shows them at once, the
 * screen size when the shell next reports.
 */
#include "Classes/Tavro/ScreenManagerIPhone.h"

#include <utility>

#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/PlatformServices.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "platform/ios/Screen.h"
#include "platform/ios/ViewController.h"

namespace {

// For the requested sizes, zero or less means that nothing is requested and the screen or system
// size is used instead.
struct ScreenState {
    int32_t systemWidth = 0;
    int32_t systemHeight = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    int32_t screenOrientation = 0;
    int32_t requestedOrientation = 0;
};

ScreenState s_State;

bool IsPortrait(int32_t orientation) {
    return orientation == ScreenManager::kPortrait || orientation == ScreenManager::kPortraitUpsideDown;
}

bool IsLandscape(int32_t orientation) {
    return orientation == ScreenManager::kLandscapeLeft || orientation == ScreenManager::kLandscapeRight;
}

// Turns a size so that it is tall for a portrait orientation and wide for a landscape one.
void MatchOrientation(int32_t orientation, int32_t& width, int32_t& height) {
    // A square size, or an orientation code outside these four, leaves both sides as they are.
    if ((IsPortrait(orientation) && height < width) || (IsLandscape(orientation) && width < height))
        std::swap(width, height);
}

bool HasRequestedSize() {
    return s_State.requestedWidth > 0 && s_State.requestedHeight > 0;
}

} // namespace

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) {
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    if (width > 0 && height > 0) {
        // Auto rotation names no direction of its own, so the orientation now in effect decides.
        // With portrait in effect, a request for 1280 x 720 is stored as 720 x 1280.
        int32_t orientation = s_State.requestedOrientation == kAutoRotation ? s_State.screenOrientation
                                                                           : s_State.requestedOrientation;
        MatchOrientation(orientation, width, height);
    }
    // A side of zero or less is stored as it came. That withdraws an earlier request, and readers
    // fall back to the screen size for that side.
    s_State.requestedWidth = width;
    s_State.requestedHeight = height;
}

bool ScreenManagerIPhone::SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) {
    // The size follows at the shell's next surface rebuild.
    (void)width, (void)height, (void)fullScreen, (void)refreshRate;
    return true;
}

ScreenManager::Resolution ScreenManagerIPhone::GetCurrentResolution() const {
    return Resolution{s_State.screenWidth, s_State.screenHeight, 60};
}

int32_t ScreenManagerIPhone::GetScreenTimeout() const {
    return IsIdleTimerEnabled() ? 15 : -1;
}

void ScreenManagerIPhone::SetScreenTimeout(int32_t timeout) {
    // Only -1 turns the idle timer off. The length of any other timeout is dropped, which is why
    // the getter reports a fixed 15 while the timer is on.
    SetIdleTimerEnabled(timeout != -1);
}

int32_t ScreenManagerIPhone::GetWidth() const {
    return s_State.screenWidth;
}

int32_t ScreenManagerIPhone::GetHeight() const {
    return s_State.screenHeight;
}

float ScreenManagerIPhone::GetDPI() const {
    return GetDeviceDpi();
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation) {
    ScreenManager::RequestOrientation(orientation);
    s_State.requestedOrientation = orientation;
    // A resolution requested before the orientation must be turned here, or the rendering size
    // would keep the old direction until the next size report.
    if (HasRequestedSize()) {
        int32_t effective = orientation == kAutoRotation ? s_State.screenOrientation : orientation;
        MatchOrientation(effective, s_State.requestedWidth, s_State.requestedHeight);
    }
}

int32_t ScreenManagerIPhone::GetScreenOrientation() const {
    return s_State.screenOrientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int32_t orientation) {
    (void)orientation;
    // The orientation comes in through `ScreenManagerSetSystemSize`; a call here leaves the state
    // alone and just logs.
    PrintfConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void ScreenManagerIPhone::OnAllowedOrientationsChanged() {
    ios::ViewController::AttemptRotationToDeviceOrientation();
}

void CreateScreenManager() {
    InitScreenManager(TAVRO_NEW(ScreenManagerIPhone, kMemManager)());
}

void ScreenManagerSetSystemSize(int32_t width, int32_t height, int32_t orientation) {
    s_State.systemWidth = width;
    s_State.systemHeight = height;
    // The size outranks the reported code: 1920 x 1080 with kPortrait becomes kLandscapeLeft, and
    // 1080 x 1920 with kLandscapeLeft becomes kPortraitUpsideDown.
    if (IsPortrait(orientation) && height < width)
        orientation = orientation == ScreenManager::kPortrait ? ScreenManager::kLandscapeLeft
                                                              : ScreenManager::kLandscapeRight;
    else if (IsLandscape(orientation) && width < height)
        orientation = orientation == ScreenManager::kLandscapeLeft ? ScreenManager::kPortraitUpsideDown
                                                                   : ScreenManager::kPortrait;
    s_State.screenOrientation = orientation;
    // Needs the corrected orientation and must come before the screen size is taken from the
    // request: on a landscape report a stored 720 x 1280 turns to 1280 x 720, and the screen size
    // follows.
    if (HasRequestedSize())
        MatchOrientation(orientation, s_State.requestedWidth, s_State.requestedHeight);
    s_State.screenWidth = s_State.requestedWidth > 0 ? s_State.requestedWidth : width;
    s_State.screenHeight = s_State.requestedHeight > 0 ? s_State.requestedHeight : height;
}

void ScreenManagerAfterSurfaceRecreated(int32_t width, int32_t height) {
    // Stored before the hook runs, so a hook that asks the manager for its size gets the new one.
    s_State.screenWidth = width;
    s_State.screenHeight = height;
    if (RenderWindowRectHook hook = GetRenderWindowRectHook())
        hook(0, 0, width, height);
}

void ScreenManagerGetRenderingSize(int32_t* width, int32_t* height) {
    *width = s_State.requestedWidth > 0 ? s_State.requestedWidth : s_State.screenWidth;
    *height = s_State.requestedHeight > 0 ? s_State.requestedHeight : s_State.screenHeight;
}

void ScreenManagerGetSystemSize(int32_t* width, int32_t* height) {
    *width = s_State.systemWidth;
    *height = s_State.systemHeight;
}

int32_t ScreenManagerRequestedOrientation() {
    return s_State.requestedOrientation;
}

void ScreenManagerResetState() {
    s_State = ScreenState();
}
