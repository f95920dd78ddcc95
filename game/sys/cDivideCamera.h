#pragma once

// A clipping window of the 2D layer: a copy of the main 2D camera ("GameManager/CameraGUI3D") that draws only the
// GUI_Divide layer, only inside a rectangle of the screen, with the main camera's pixel scale and alignment, so
// items appear where they would anyway but are cut at the window's edges. The window is given in design units
// (853 x 640, origin top left, y down) with an anchoring, so it follows the layout. Nothing is clamped. The divided
// camera owns its object. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Object.h"

#include <string>

namespace TavroEngine {
class Camera;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cDivideCameraParameter : public System::Object {
public:
    cDivideCameraParameter();

    std::string name = "GUI3D_DivideCamera";
    std::string tag = "Untagged";
    float depth = 100;
    int32_t cullingMask;
    eLayout layout = eLayout::LEFT;
    TavroEngine::Rect area{0, 0, 426, 320};
};

class cDivideCamera : public System::Object {
public:
    // Needs the main 2D camera object; without it no copy is made and the accessors answer null.
    explicit cDivideCamera(const cDivideCameraParameter& param);

    void changeViewPortByLayout(eLayout layout, TavroEngine::Rect area);
    // A viewport in fractions of the screen, in the order x, width, y, height.
    void changeViewPort(float vp_x, float vp_w, float vp_y, float vp_h);
    float SlotAreaX() const { return m_Area.x(); }
    float SlotAreaY() const { return m_Area.y(); }
    float SlotAreaWidth() const { return m_Area.width(); }
    float SlotAreaHeight() const { return m_Area.height(); }
    eLayout Layout() const { return m_Layout; }
    eLayout ReverseLayout() const;
    Obj<TavroEngine::GameObject> gameObject() const { return m_Object; }
    Obj<TavroEngine::Camera> camera() const { return m_Camera; }
    void destroy();

private:
    TavroEngine::Rect m_Area;
    eLayout m_Layout = eLayout::LEFT;
    Obj<TavroEngine::GameObject> m_Parent;
    Obj<TavroEngine::Camera> m_ParentCamera;
    Obj<TavroEngine::Camera> m_Camera;
    Obj<TavroEngine::GameObject> m_Object;
};

} // namespace Tovrin1::Sys
