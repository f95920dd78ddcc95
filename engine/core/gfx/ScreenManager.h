#pragma once

#include <cstdint>
#include <vector>

class LowerResBlitTexture;

// The engine's one screen manager: the screen's size, resolution, DPI, orientation, allowed orientations and sleep
// timeout as scripts see them. The platform installs its own kind at start-up; this base keeps the pending
// resolution request, the allowed-orientation mask and the requested orientation, and answers the rest with neutral
// values, so the engine works (without a screen) before any platform installed one.
class ScreenManager {
public:
    struct Resolution {
        int32_t width = 0;
        int32_t height = 0;
        int32_t refreshRate = 0;
    };

    // Orientation codes: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right, 5 auto-rotation
    // (a request only). Allowed-orientation bits: 1 portrait, 2 upside down, 4 landscape left, 8 landscape right.
    enum : int32_t { kPortrait = 1, kPortraitUpsideDown = 2, kLandscapeLeft = 3, kLandscapeRight = 4, kAutoRotation = 5 };
    enum : uint32_t { kAllowPortrait = 1, kAllowPortraitUpsideDown = 2, kAllowLandscapeLeft = 4, kAllowLandscapeRight = 8 };

    ScreenManager() = default;
    // Destroys the lower-resolution blit texture it made (unless something destroyed it first).
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // The virtual operations come in the order platform managers override them.

    // Records the request; `ApplyRequestedResolution` hands it to `SetResolutionImmediate` once per frame.
    virtual void RequestResolution(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate);
    // Applies a pending resolution request and a pending full-screen change; true when anything was applied.
    virtual bool ApplyRequestedResolution();
    // Changes the screen at once; the base has no screen to change and answers false.
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate);
    // The full-screen modes the display offers; a phone offers none of its own.
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const;
    // A touch screen has no cursor to hide or lock: the base shows it and never locks it, whatever is asked.
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    // A screen switch that platforms with one override; this one has none: it answers true and ignores a setting.
    virtual bool GetFirstPlatformFlag() const { return true; }
    virtual void SetFirstPlatformFlag(bool) {}
    // Seconds of inactivity before the screen dims; -1 never. The base has no screen to dim: it answers -1 and
    // ignores a setting (the platform's manager keeps its own).
    virtual int32_t GetScreenTimeout() const { return -1; }
    virtual void SetScreenTimeout(int32_t) {}
    // A second such switch: true, and a setting is ignored.
    virtual bool GetSecondPlatformFlag() const { return true; }
    virtual void SetSecondPlatformFlag(bool) {}
    // Whether the pointer lies inside the screen (the player loop sets it each frame; pausing and quitting clear
    // it). Setting it shows the cursor as the screen answers it should be shown.
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside) {
        m_CursorInsideWindow = inside;
        SetShowCursor(GetShowCursor());
    }
    // The size recorded last (SetScreenSize); 0 x 0 before any.
    virtual int32_t GetWidth() const { return m_Width; }
    virtual int32_t GetHeight() const { return m_Height; }
    // Dots per inch; 0 when unknown.
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    // Whether the screen shows stereoscopic output (both eyes); no screen of this platform does.
    virtual bool IsStereoscopic() const { return false; }
    // A further query that platforms with the feature override; 0 here.
    virtual int32_t GetPlatformQuery() const { return 0; }
    virtual void RequestOrientation(int32_t orientation) { m_RequestedOrientation = orientation; }
    // The orientation recorded last (portrait at first).
    virtual int32_t GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int32_t orientation) { m_ScreenOrientation = orientation; }
    // Records the screen's size, each side rounded to the nearest whole pixel.
    virtual void SetScreenSize(float width, float height) {
        m_Width = int32_t(width + 0.5f);
        m_Height = int32_t(height + 0.5f);
    }
    // Sets or clears one bit, then lets the platform re-evaluate its rotation.
    virtual void SetAllowedOrientation(uint32_t bit, bool enabled);

    // A change of the full-screen state is applied at once at the current size (refresh rate 0).
    void SetIsFullScreen(bool fullScreen);
    // Whether scripts may lock the cursor; forbidding it unlocks it.
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    void SetAllowCursorLock(bool allow) {
        m_AllowCursorLock = allow;
        if (!allow)
            SetLockCursor(false);
    }

    // Requests the pending resolution again, or else the current one (width, height, full-screen state, refresh
    // rate), so the display buffers are rebuilt with changed quality settings.
    void ReapplyScreenResolution();
    bool HasPendingResolution() const { return m_PendingWidth != -1; }
    int32_t PendingWidth() const { return m_PendingWidth; }
    int32_t PendingHeight() const { return m_PendingHeight; }
    int32_t PendingRefreshRate() const { return m_PendingRefreshRate; }
    // -1 none, else 0 or 1.
    int32_t PendingFullScreen() const { return m_PendingFullScreen; }

    uint32_t AllowedOrientations() const { return m_AllowedOrientations; }
    bool IsOrientationEnabled(uint32_t bit) const { return (m_AllowedOrientations & bit) != 0; }
    // The player settings' four autorotation flags (read by the shell, which has the settings): portrait,
    // portrait upside down, landscape right, landscape left.
    void SetAllowedOrientationsFromPlayerSettings(bool portrait, bool portraitUpsideDown, bool landscapeRight,
                                                  bool landscapeLeft);
    // The player setting's default orientation: 0 portrait, 1 upside down, 2 landscape right, 3 landscape left;
    // other values request nothing (the shell's start-up asks for auto-rotation, 4, itself).
    void SetOrientationFromPlayerSettings(int32_t defaultOrientation);
    // What the base recorded last (0 before any request).
    int32_t RequestedOrientationBase() const { return m_RequestedOrientation; }

    // The texture that stands for the platform's reduced-resolution frame buffer: made (hidden, never saved) on
    // first request and kept until the manager goes; one destroyed meanwhile is made again. Defined with the texture
    // class (engine/render/texture/LowerResBlitTexture.cpp), so only code that links the textures asks for it.
    LowerResBlitTexture* GetLowerResBlitTexture();

protected:
    virtual void OnAllowedOrientationsChanged() {}

private:
    int32_t m_PendingWidth = -1;
    int32_t m_PendingHeight = -1;
    // -1 none, else 0 or 1.
    int32_t m_PendingFullScreen = -1;
    int32_t m_PendingRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    // None until the player settings (or a script) allow some.
    uint32_t m_AllowedOrientations = 0;
    int32_t m_ScreenOrientation = kPortrait;
    int32_t m_RequestedOrientation = 0;
    LowerResBlitTexture* m_LowerResBlitTexture = nullptr;
    // The texture's instance ID: tells whether the pointer still names a live object.
    int32_t m_LowerResBlitTextureID = 0;
};

// The installed screen manager; null before the platform created one (and after its release).
ScreenManager* GetScreenManager();
ScreenManager* GetScreenManagerPtr();
// Takes ownership (allocated with TAVRO_NEW under kMemManager); a previous one is deleted. Null removes it.
void InitScreenManager(ScreenManager* manager);
void ReleaseScreenManager();

// The render manager's window rectangle, set by the screen manager after the surface changed size. The render
// manager installs the hook when it exists; without it nothing happens.
using RenderWindowRectHook = void (*)(int32_t x, int32_t y, int32_t width, int32_t height);
void SetRenderWindowRectHook(RenderWindowRectHook hook);
RenderWindowRectHook GetRenderWindowRectHook();
