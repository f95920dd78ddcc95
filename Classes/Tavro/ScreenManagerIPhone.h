#pragma once

#include <cstdint>

#include "engine/core/gfx/ScreenManager.h"

// The screen manager of the phone. It keeps the sizes the shell reports, the resolution scripts request and the
// orientation state, and keeps a requested resolution's width and height the way round that matches the orientation.
// The state is process-wide (the shell reads it through the functions below even before the manager exists).
class ScreenManagerIPhone : public ScreenManager {
public:
    static constexpr const char* kTypeName = "ScreenManagerIPhone";

    void RequestResolution(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) override;
    bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) override;
    Resolution GetCurrentResolution() const override;
    int32_t GetScreenTimeout() const override;
    void SetScreenTimeout(int32_t timeout) override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override;
    void SetScreenOrientation(int32_t orientation) override;

protected:
    void OnAllowedOrientationsChanged() override;
};

// Creates the manager and installs it as the engine's screen manager.
void CreateScreenManager();

// Shell entries. The system size and orientation come with every surface change; the orientation is corrected by the
// size (a portrait code with a landscape size becomes landscape, and the other way round).
void ScreenManagerSetSystemSize(int32_t width, int32_t height, int32_t orientation);
// After the surface was rebuilt: its size becomes the screen size and the render window.
void ScreenManagerAfterSurfaceRecreated(int32_t width, int32_t height);
// The requested size where one is set, else the screen size.
void ScreenManagerGetRenderingSize(int32_t* width, int32_t* height);
void ScreenManagerGetSystemSize(int32_t* width, int32_t* height);
int32_t ScreenManagerRequestedOrientation();
// Back to the start state (all zero), for a restart of the shell.
void ScreenManagerResetState();
