#pragma once

// A developer panel for tuning the main camera's fast bloom while a stage runs, drawn with the immediate-mode GUI.
// No stage code creates it; whoever shows it calls OnGUISub from a GUI pass. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class GUISkin;
class GUIStyle;
} // namespace TavroEngine

class cChaseDebugGUI : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseDebugGUI, System::Object)
public:
    Obj<TavroEngine::GUISkin> m_GUISkin;
    Obj<TavroEngine::GameObject> m_TrueCamera;
    bool m_AntialiasingAsPostEffectOpen = false;
    bool m_FastBloomOpen = false;
    bool m_DepthOfField34Open = false;
    bool m_MotionBlur2Open = false;
    bool m_MobileHDROpen = false;

    // Stores the skin and the camera and draws the bloom panel at (150, 150).
    void OnGUISub(const Obj<TavroEngine::GameObject>& camera, const Obj<TavroEngine::GUISkin>& skin);
    // Draws the bloom panel at (x, y); answers the height used: 0 without a bloom on the camera, 50 for the header
    // row alone, 180 with the sliders.
    int32_t guiFastBloom(int32_t x, int32_t y);
};
