/*
 * Keeps the installed screen manager and the base behaviour that platform managers build on.
 * RequestResolution only stores pending values; ApplyRequestedResolution later consumes them and
 * calls the virtual SetResolutionImmediate, where a platform does the real change. Installing a
 * manager also publishes a resolution hook in the graphics settings record, and releasing it
 * withdraws that hook before the object is deleted.
 */
#include "engine/core/gfx/ScreenManager.h"

#include <string>

#include "engine/core/gfx/GraphicsSettingsHooks.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"

namespace {
ScreenManager* s_ScreenManager = nullptr;
RenderWindowRectHook s_WindowRectHook = nullptr;
} // namespace

ScreenManager::~ScreenManager() {
    // Looked up by instance ID, since the texture may have been destroyed already and the stored
    // pointer would then dangle.
    if (m_LowerResBlitTextureID != 0)
        if (Object* texture = Object::IDToPointer(m_LowerResBlitTextureID))
            DestroySingleObject(texture);
}

// Nothing changes on the screen yet. A second request before the next apply replaces the first one
// whole.
void ScreenManager::RequestResolution(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) {
    m_PendingWidth = width;
    m_PendingHeight = height;
    m_PendingFullScreen = fullScreen ? 1 : 0;
    m_PendingRefreshRate = refreshRate;
}

bool ScreenManager::SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) {
    (void)width, (void)height, (void)fullScreen, (void)refreshRate;
    return false;
}

ScreenManager::Resolution ScreenManager::GetCurrentResolution() const {
    return Resolution{GetWidth(), GetHeight(), 0};
}

void ScreenManager::SetIsFullScreen(bool fullScreen) {
    if (fullScreen != IsFullScreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

bool ScreenManager::ApplyRequestedResolution() {
    bool applied = false;
    // A size is applied only when both sides were asked for; a request with one side missing leaves only its
    // full-screen wish to apply.
    if (m_PendingWidth != -1 && m_PendingHeight != -1) {
        // The values are copied and the request cleared before the call, so a new request made
        // inside SetResolutionImmediate is not wiped out afterwards.
        const int32_t width = m_PendingWidth, height = m_PendingHeight, refresh = m_PendingRefreshRate;
        const bool fullScreen = m_PendingFullScreen == 1;
        m_PendingWidth = m_PendingHeight = m_PendingRefreshRate = m_PendingFullScreen = -1;
        SetResolutionImmediate(width, height, fullScreen, refresh);
        applied = true;
    }
    // Reached with a value when a size side was missing: a request of -1 by -1 with full screen
    // set changes only the full-screen state.
    if (m_PendingFullScreen != -1) {
        const bool fullScreen = m_PendingFullScreen != 0;
        m_PendingFullScreen = -1;
        SetIsFullScreen(fullScreen);
        applied = true;
    }
    return applied;
}

void ScreenManager::SetAllowedOrientation(uint32_t bit, bool enabled) {
    if (enabled)
        m_AllowedOrientations |= bit;
    else
        m_AllowedOrientations &= ~bit;
    OnAllowedOrientationsChanged();
}

// Each of the four calls runs OnAllowedOrientationsChanged, so an override sees the mask change
// step by step and must cope with the states in between.
void ScreenManager::SetAllowedOrientationsFromPlayerSettings(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                                       bool landscapeLeft) {
    SetAllowedOrientation(kAllowPortrait, portrait);
    SetAllowedOrientation(kAllowPortraitUpsideDown, portraitUpsideDown);
    SetAllowedOrientation(kAllowLandscapeRight, landscapeRight);
    SetAllowedOrientation(kAllowLandscapeLeft, landscapeLeft);
}

void ScreenManager::SetOrientationFromPlayerSettings(int32_t defaultOrientation) {
    // The setting's order differs from the orientation codes, hence the table: setting 2 becomes
    // code 4 and setting 3 becomes code 3.
    static const int32_t kScreenOrientation[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (defaultOrientation >= 0 && defaultOrientation <= 3)
        RequestOrientation(kScreenOrientation[defaultOrientation]);
}

ScreenManager* GetScreenManager() {
    return s_ScreenManager;
}

ScreenManager* GetScreenManagerPtr() {
    return s_ScreenManager;
}

void ScreenManager::ReapplyScreenResolution() {
    if (HasPendingResolution()) {
        // A pending full-screen wish may already be used up, and then the present state stands in
        // for it.
        const bool fullScreen = m_PendingFullScreen == -1 ? IsFullScreen() : m_PendingFullScreen == 1;
        RequestResolution(m_PendingWidth, m_PendingHeight, fullScreen, m_PendingRefreshRate);
        return;
    }
    RequestResolution(GetWidth(), GetHeight(), IsFullScreen(), GetCurrentResolution().refreshRate);
}

namespace {

void ReapplyInstalledScreenResolution() {
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->ReapplyScreenResolution();
}

// The quality settings re-request the resolution through the installed screen manager.
void SetScreenSettingsHook(bool installed) {
    // SetGraphicsSettingsHooks replaces the whole record, so it is copied and one entry changed;
    // the entries of other systems survive.
    GraphicsSettingsHooks hooks = GetGraphicsSettingsHooks();
    hooks.reapplyScreenResolution = installed ? &ReapplyInstalledScreenResolution : nullptr;
    SetGraphicsSettingsHooks(hooks);
}

} // namespace

void InitScreenManager(ScreenManager* manager) {
    // Installing the same manager again must do nothing, because the release below would delete
    // the very object being installed.
    if (manager == s_ScreenManager)
        return;
    ReleaseScreenManager();
    s_ScreenManager = manager;
    SetScreenSettingsHook(manager != nullptr);
}

void ReleaseScreenManager() {
    // The global is cleared first, so code running during the destructor finds no manager instead
    // of a half-destroyed one. With nothing installed, the hooks are left alone.
    ScreenManager* old = s_ScreenManager;
    s_ScreenManager = nullptr;
    if (old != nullptr)
        SetScreenSettingsHook(false);
    if (old != nullptr)
        TAVRO_DELETE(old, kMemManager);
}

void SetRenderWindowRectHook(RenderWindowRectHook hook) {
    s_WindowRectHook = hook;
}

RenderWindowRectHook GetRenderWindowRectHook() {
    return s_WindowRectHook;
}
