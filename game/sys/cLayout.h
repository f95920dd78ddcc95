#pragma once

// The layout of the 853 x 640 design canvas on the real screen: the canvas fills the screen height and sits at the
// left edge, centred or at the right edge, per element (eLayout). cLandscapeLayout computes the matrices (design to
// immediate-mode GUI pixels, and design to the 2D layer's world: pixels, y up, origin at the screen centre); cLayout
// is the game's one layout object behind a static facade, recomputed when the screen size changes, which also keeps
// the 2D camera's orthographic size matched to the screen height. cPortraitLayout is the portrait counterpart (the
// canvas fills the screen's width and sits at the top, middle or bottom); the game never makes one. Both build on
// cCanvasLayout, which places the canvas at the start, middle or end of the free space. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {
class Transform;
}

namespace Tovrin1::Sys {

enum class eLayout : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };

// What the landscape and portrait layouts share: the design size, the scale and the canvas size on the screen, and
// three placements of the canvas along one axis (at the start, in the middle, at the end) as immediate-mode GUI
// matrices and as 2D-layer world matrices.
class cCanvasLayout : public System::Object {
public:
    using Matrix4x4 = TavroEngine::Matrix4x4;
    using Vector3 = TavroEngine::Vector3;

    float guiScale() const { return m_LayoutToGUIScale; }
    float availWidth() const { return m_AvailWidth; }
    float availHeight() const { return m_AvailHeight; }
    Vector3 Get3DVectorScale(float x, float y, float z) const {
        return {x * m_LayoutToGUIScale, y * m_LayoutToGUIScale, z};
    }

protected:
    enum Edge { START = 0, MIDDLE = 1, END = 2 };
    cCanvasLayout(int32_t width, int32_t height);
    // Scale `s`, the canvas size in pixels, and the whole free space `end` (the offset of the END placement; MIDDLE
    // takes half of it) for the current screen.
    void place(float s, float availWidth, float availHeight, Vector3 end);
    Vector3 world(Edge e, float x, float y, float z) const { return m_3D[e].MultiplyPoint3x4({x, y, z}); }

    int32_t m_LayoutWidth;
    int32_t m_LayoutHeight;
    float m_LayoutAspect;
    float m_LayoutToGUIScale = 0;
    float m_AvailWidth = 0;
    float m_AvailHeight = 0;
    Matrix4x4 m_gui[3];
    Matrix4x4 m_3D[3];
};

class cLandscapeLayout : public cCanvasLayout {
public:
    cLandscapeLayout(int32_t width, int32_t height);
    virtual void Update() { calc(); }

    Matrix4x4 leftMatrix() const { return m_gui[START]; }
    Matrix4x4 rightMatrix() const { return m_gui[END]; }
    Matrix4x4 centerMatrix() const { return m_gui[MIDDLE]; }
    Matrix4x4 _3DLeftMatrix() const { return m_3D[START]; }
    Matrix4x4 _3DRightMatrix() const { return m_3D[END]; }
    Matrix4x4 _3DCenterMatrix() const { return m_3D[MIDDLE]; }

    Vector3 Get3DVectorLeft(float x, float y, float z) const { return world(START, x, y, z); }
    Vector3 Get3DVectorCenter(float x, float y, float z) const { return world(MIDDLE, x, y, z); }
    Vector3 Get3DVectorRight(float x, float y, float z) const { return world(END, x, y, z); }

protected:
    void calc();
};

class cPortraitLayout : public cCanvasLayout {
public:
    cPortraitLayout(int32_t width, int32_t height);
    virtual void Update() { calc(); }

    Matrix4x4 topMatrix() const { return m_gui[START]; }
    Matrix4x4 bottomMatrix() const { return m_gui[END]; }
    Matrix4x4 middleMatrix() const { return m_gui[MIDDLE]; }
    Matrix4x4 _3DTopMatrix() const { return m_3D[START]; }
    Matrix4x4 _3DBottomMatrix() const { return m_3D[END]; }
    Matrix4x4 _3DMiddleMatrix() const { return m_3D[MIDDLE]; }

    Vector3 Get3DVectorTop(float x, float y, float z) const { return world(START, x, y, z); }
    Vector3 Get3DVectorMiddle(float x, float y, float z) const { return world(MIDDLE, x, y, z); }
    Vector3 Get3DVectorBottom(float x, float y, float z) const { return world(END, x, y, z); }

protected:
    void calc();
};

class cLayout : public cLandscapeLayout {
public:
    static constexpr int32_t LAYOUT_WIDTH = 853;
    static constexpr int32_t LAYOUT_HEIGHT = 640;
    static constexpr float LAYOUT_ASPECT = 640.0f / 853.0f;
    static constexpr TavroEngine::Rect LAYOUT_ALL_RECT{0, 0, 853, 640};
    static constexpr float LAYOUT_CENTER_X = 426, LAYOUT_CENTER_Y = 320;
    // The same centre as one value (the integer half of the width, not 426.5).
    static inline const TavroEngine::Vector2 LAYOUT_CENTER{LAYOUT_CENTER_X, LAYOUT_CENTER_Y};
    // The screen width in design units, set by each layout update.
    static inline float screenWidth = 0;

    cLayout();
    void Update() override;
    bool avail() const { return m_Avail; }
    TavroEngine::Rect screenRect() const { return m_screenRect; }
    Vector3 GetPosition(eLayout layout, float x, float y, float z) const;
    Vector3 GetMousePosition(eLayout layout, Vector3 pos) const;
    // The engine's current pointer position in the layout's coordinates.
    Vector3 GetMousePosition(eLayout layout) const;

    static void Setup();
    static void Remove();
    static Ref<cLayout> instance() { return s_inst; }
    static bool IsAvail() { return s_inst->m_Avail; }
    static Matrix4x4 GetGUImatrix(eLayout layout);
    // Set the immediate-mode GUI matrix to the anchoring's matrix once the layout is available; else nothing.
    static void GUILayoutLeft();
    static void GUILayoutCenter();
    static void GUILayoutRight();
    // LEFT, CENTER or RIGHT; any other value does nothing.
    static void GUILayout(eLayout layout);
    static void SetPosition(const Obj<TavroEngine::Transform>& transform, eLayout layout, float x, float y, float z);
    static void SetScale(const Obj<TavroEngine::Transform>& transform);
    static void SetTransform(const Obj<TavroEngine::Transform>& transform, eLayout layout,
                             const TavroEngine::Rect& rect, float z);
    static void SetTransformLT(const Obj<TavroEngine::Transform>& transform, eLayout layout,
                               const TavroEngine::Rect& rect, float z);
    static void SetPositionCenter(const Obj<TavroEngine::Transform>& transform, eLayout layout, float z);
    static Vector3 ConvertMousePosition(eLayout layout, Vector3 pos) { return s_inst->GetMousePosition(layout, pos); }
    static Vector3 ConvertMousePosition(eLayout layout) { return s_inst->GetMousePosition(layout); }
    static TavroEngine::Rect GetRectAtCenter(float wid, float hei) {
        return {(853 - wid) * 0.5f, (640 - hei) * 0.5f, wid, hei};
    }

private:
    static void SetupCameraGUI3D(int32_t screenHeight);

    int32_t m_ScreenWidth = -1;
    int32_t m_ScreenHeight = -1;
    bool m_Avail = false;
    TavroEngine::Rect m_screenRect;

    static inline Ref<cLayout> s_inst;
};

} // namespace Tovrin1::Sys
