#pragma once

// Conversions between the four spaces the game mixes (W x H the screen in pixels, Wh = W div 2, Hh = H div 2):
// screen (origin bottom left, y up), viewport (fractions, y up), GUI (origin top left, y down) and object, the 2D
// layer's world (origin at (Wh, Hh), y up). Object-space conversions use the integer halves, viewport ones exact
// fractions, so on an odd screen the two differ by half a pixel. The screen size is read at each call.
// Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"

#include "engine/script/Obj.h"

#include <cstdint>

namespace TavroEngine {
class Camera;
class GameObject;
} // namespace TavroEngine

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
    // installed). Defined with the scene manager. Without a span a fade takes the screen fade's own default
    // (cFadeScreen::DEFAULT_SPAN), half a second, whether or not the 2D layer is installed.
    static constexpr float DEFAULT_FADE_TIME = 0.5f;
    static bool IsFade();
    static bool IsFadeExec();
    static float FadeAlpha();
    static void FadeSet(float alpha);
    static void FadeOut(float span = DEFAULT_FADE_TIME);
    static void FadeIn(float span = DEFAULT_FADE_TIME);
    // The fades to white a won stage ends with; they keep the fade's timing and alpha (the colour is the 2D layer
    // fade's when installed).
    static void WhiteOut(float span);
    // From white back to the picture (a fade in that keeps the white of a white-out or WhiteSet).
    static void WhiteIn(float span);
    static void WhiteSet(float alpha);
    // Fades to a colour of its own and back from it (black and white have the operations above).
    static void ColorOut(TavroEngine::Color color, float span);
    static void ColorIn(TavroEngine::Color color, float span);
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

// The 2D layer's camera: orthographic at z -1002 looking along +z, one world unit per pixel (orthographic size
// Hh), drawing only the GUI3D layer over what lower cameras drew (clear depth only). The game manager makes its
// child "CameraGUI3D" the camera at depth 90; the loading indicator adds a second one (depth 130), which then stays
// the camera the statics answer.
class cCameraGUI3D {
public:
    static void Init(const Obj<TavroEngine::GameObject>& obj, float depth);
    static void Add2nd(const Obj<TavroEngine::GameObject>& parent, float depth);
    static Obj<TavroEngine::Camera> camera() { return s_camera; }
    static Obj<TavroEngine::GameObject> obj() { return s_obj; }
    // The game manager's own 2D camera object, "GameManager/CameraGUI3D" (active objects only), or null.
    static Obj<TavroEngine::GameObject> FindFirst();

private:
    static inline Obj<TavroEngine::Camera> s_camera;
    static inline Obj<TavroEngine::GameObject> s_obj;
};

} // namespace Tovrin1::Sys

#include "engine/script/api/ScriptBehaviour.h"

// On the loading indicator's second 2D camera: while it is enabled the first camera's object is inactive, so the
// 2D layer is drawn once.
class mbCameraGUI3D_2nd : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCameraGUI3D_2nd, TavroEngine::ScriptBehaviour)
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    Obj<TavroEngine::GameObject> m_camObj1st;
};
