#pragma once

// Conversions between the four spaces the game mixes (W x H the screen in pixels, Wh = W div 2, Hh = H div 2):
// screen (origin bottom left, y up), viewport (fractions, y up), GUI (origin top left, y down) and object, the 2D
// layer's world (origin at (Wh, Hh), y up). Object-space conversions use the integer halves, viewport ones exact
// fractions, so on an odd screen the two differ by half a pixel. The screen size is read at each call.
// Main thread only.

#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

#include <cstdint>

namespace Tovrin1::Sys {

// File-name constants shared by the bundle services.
struct cConst {
    static constexpr const char* SCENE_EXT = ".scene";
    static constexpr const char* TAVRO3D_EXT = ".tavro3d";
    static constexpr const char* ASSET_LIST = "AssetList";
};

// The screen size the game layer reads: the engine's screen, unless a size was set (headless runs and tests set
// one). Kept in one place so the coordinates and the layout always agree.
class cScreen {
public:
    static int32_t width();
    static int32_t height();
    // A size above 0 replaces the engine's; 0, 0 returns to it.
    static void SetSize(int32_t width, int32_t height);

    // The full-screen fade that scene changes and screens use (the screen fade of the 2D layer when it is
    // installed). Defined with the scene manager.
    static constexpr float DEFAULT_FADE_TIME = 0.25f;
    static bool IsFade();
    static bool IsFadeExec();
    static float FadeAlpha();
    static void FadeSet(float alpha);
    static void FadeOut(float span = DEFAULT_FADE_TIME);
    static void FadeIn(float span = DEFAULT_FADE_TIME);
};

class cCoordinate {
    using Vector2 = TavroEngine::Vector2;
    using Vector3 = TavroEngine::Vector3;

public:
    static Vector2 ScreenToViewport(Vector2 screen);
    static Vector2 ScreenToGUI(Vector2 screen);
    static Vector3 ScreenToObject(Vector2 screen);
    static Vector2 ViewportToScreen(Vector2 viewport);
    static Vector2 ViewportToGUI(Vector2 viewport);
    static Vector2 ViewportToObject(Vector2 viewport);
    static Vector2 GUIToScreen(Vector2 gui);
    static Vector2 GUIToViewport(Vector2 gui);
    static Vector3 GUIToObject(Vector2 gui);
    static Vector2 ObjectToScreen(Vector3 obj);
    static Vector2 ObjectToViewport(Vector3 obj);
    static Vector2 ObjectToGUI(Vector3 obj);
};

} // namespace Tovrin1::Sys
