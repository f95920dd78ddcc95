/*
 * Turns design coordinates into GUI pixels and 2D world positions through scale-and-offset
 * matrices, one per placement and target. The constructors compute them from the current screen
 * through calc() and place(); cLayout::Update() does so again when the size differs from the
 * stored one, then adjusts the camera and marks the layout available. The static helpers read the
 * shared instance without a null test, so Setup() must come before them, IsAvail() included.
 * Pointer conversion runs the GUI matrices backwards, from screen to design coordinates.
 */
#include "game/sys/cLayout.h"

#include "engine/gui/api/GUI.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cCoordinate.h"

namespace Tovrin1::Sys {

using TavroEngine::Matrix4x4;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

cCanvasLayout::cCanvasLayout(int32_t width, int32_t height)
    : m_LayoutWidth(width), m_LayoutHeight(height), m_LayoutAspect(float(height) / float(width)) {
    Logger::info("(" + std::to_string(width) + "," + std::to_string(height) + ") screen(" +
                 std::to_string(cScreen::width()) + "," + std::to_string(cScreen::height()) + ")");
}

// On a 1920 x 1080 screen the landscape canvas has scale 1080 / 640 = 1.6875 and width about
// 1439.4, so `end` is about 480.6 and the middle offset 240.3.
void cCanvasLayout::place(float s, float availWidth, float availHeight, Vector3 end) {
    m_LayoutToGUIScale = s;
    m_AvailWidth = availWidth;
    m_AvailHeight = availHeight;
    const Vector3 scale(s, s, 1);
    m_gui[START] = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), scale);
    m_gui[MIDDLE] = Matrix4x4::TRS(end * 0.5f, Quaternion::identity(), scale);
    m_gui[END] = Matrix4x4::TRS(end, Quaternion::identity(), scale);
    // Screen pixels (y down, origin top left) to the 2D layer's world (y up, origin at the centre).
    const int32_t w = cScreen::width();
    const int32_t h = cScreen::height();
    const Matrix4x4 flip =
        Matrix4x4::TRS(Vector3(-float(w / 2), float(h / 2), 0), Quaternion::identity(), Vector3(1, -1, 1));
    // The flip is applied last, to positions already in pixels: at 1920 x 1080, pixel (0, 0)
    // becomes (-960, 540) and (1920, 1080) becomes (960, -540).
    for (int e = START; e <= END; ++e)
        m_3D[e] = flip * m_gui[e];
}

cLandscapeLayout::cLandscapeLayout(int32_t width, int32_t height) : cCanvasLayout(width, height) { calc(); }

// The canvas fills the screen's height; the free width lies left, on both sides or right of it.
void cLandscapeLayout::calc() {
    const float h = float(cScreen::height());
    const float availWidth = h / m_LayoutAspect;
    // The offset turns negative on a screen narrower than the canvas: at 800 x 640 it is -53, so
    // the canvas overhangs on the right, on both sides or on the left.
    place(h / float(m_LayoutHeight), availWidth, h, Vector3(float(cScreen::width()) - availWidth, 0, 0));
}

cPortraitLayout::cPortraitLayout(int32_t width, int32_t height) : cCanvasLayout(width, height) { calc(); }

// The canvas fills the screen's width; the free height lies below, on both sides or above it.
void cPortraitLayout::calc() {
    const float w = float(cScreen::width());
    const float availHeight = w * m_LayoutAspect;
    place(w / float(m_LayoutWidth), w, availHeight, Vector3(0, float(cScreen::height()) - availHeight, 0));
}

cLayout::cLayout() : cLandscapeLayout(LAYOUT_WIDTH, LAYOUT_HEIGHT) {}

void cLayout::Update() {
    const int32_t w = cScreen::width();
    const int32_t h = cScreen::height();
    // The stored size starts at -1 x -1, so the first call gets past this test although the
    // constructor has already computed the matrices.
    if (w == m_ScreenWidth && h == m_ScreenHeight)
        return;
    m_ScreenWidth = w;
    m_ScreenHeight = h;
    calc();
    SetupCameraGUI3D(h);
    m_Avail = true;
    m_screenRect = TavroEngine::Rect(0, 0, float(w), float(h));
    // Divides by the scale that calc() has just renewed: 1920 / 1.6875 is about 1137.8 design
    // units.
    screenWidth = float(w) / guiScale();
}

void cLayout::SetupCameraGUI3D(int32_t screenHeight) {
    Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Find(System::String::FromUTF8("CameraGUI3D"));
    if (obj == nullptr)
        obj = cCameraGUI3D::obj() != nullptr ? cCameraGUI3D::obj() : nullptr;
    if (obj == nullptr) {
        // The 2D camera is made by the game manager; until it exists there is nothing to adjust.
        Logger::error("no obj");
        return;
    }
    Obj<TavroEngine::Camera> cam = obj->GetComponent<TavroEngine::Camera>();
    if (cam == nullptr) {
        Logger::error("no cam");
        return;
    }
    // Half the height in whole units, matching the integer h / 2 in place(): 1080 gives 540, the
    // world y of the top edge.
    cam->set_orthographicSize(float(screenHeight / 2));
    cam->set_depth(90);
}

Vector3 cLayout::GetPosition(eLayout layout, float x, float y, float z) const {
    switch (layout) {
    case eLayout::CENTER: return Get3DVectorCenter(x, y, z);
    case eLayout::RIGHT: return Get3DVectorRight(x, y, z);
    default: return Get3DVectorLeft(x, y, z);
    }
}

Vector3 cLayout::GetMousePosition(eLayout layout) const {
    return GetMousePosition(layout, TavroEngine::Input::mousePosition());
}

Vector3 cLayout::GetMousePosition(eLayout layout, Vector3 pos) const {
    const Matrix4x4 m = layout == eLayout::CENTER  ? m_gui[MIDDLE]
                        : layout == eLayout::RIGHT ? m_gui[END]
                                                   : m_gui[START];
    // Pointer y counts upwards and the GUI matrices count downwards, hence the subtraction. With
    // LEFT at 1920 x 1080, (960, 540) gives about (568.9, 320). The height is the one stored by
    // Update(), so that must have run first.
    return m.inverse().MultiplyPoint3x4(Vector3(pos.x, float(m_ScreenHeight) - pos.y, pos.z));
}

void cLayout::Setup() { s_inst = MakeRef<cLayout>(); }
void cLayout::Remove() { s_inst = nullptr; }

Matrix4x4 cLayout::GetGUImatrix(eLayout layout) {
    if (layout == eLayout::LEFT)
        return s_inst->m_gui[START];
    if (layout == eLayout::RIGHT)
        return s_inst->m_gui[END];
    return s_inst->m_gui[MIDDLE];
}

void cLayout::GUILayoutLeft() {
    if (IsAvail())
        TavroEngine::GUI::set_matrix(s_inst->m_gui[START]);
}

void cLayout::GUILayoutCenter() {
    if (IsAvail())
        TavroEngine::GUI::set_matrix(s_inst->m_gui[MIDDLE]);
}

void cLayout::GUILayoutRight() {
    if (IsAvail())
        TavroEngine::GUI::set_matrix(s_inst->m_gui[END]);
}

void cLayout::GUILayout(eLayout layout) {
    switch (layout) {
    case eLayout::RIGHT: GUILayoutRight(); break;
    case eLayout::CENTER: GUILayoutCenter(); break;
    case eLayout::LEFT: GUILayoutLeft(); break;
    default: break;
    }
}

void cLayout::SetPosition(const Obj<TavroEngine::Transform>& transform, eLayout layout, float x, float y, float z) {
    transform->set_localPosition(s_inst->GetPosition(layout, x, y, z));
}

// Multiplies the scale already there, so repeated calls add up: two calls at 1.6875 scale x and y
// by about 2.85. z is kept.
void cLayout::SetScale(const Obj<TavroEngine::Transform>& transform) {
    Vector3 scale = transform->localScale();
    scale.x *= s_inst->guiScale();
    scale.y *= s_inst->guiScale();
    transform->set_localScale(scale);
}

// The position is the rectangle's centre, while SetTransformLT() uses its top left corner: (100,
// 50, 200, 80) gives (200, 90) here and (100, 50) there.
void cLayout::SetTransform(const Obj<TavroEngine::Transform>& transform, eLayout layout,
                           const TavroEngine::Rect& rect, float z) {
    SetPosition(transform, layout, rect.x() + rect.width() * 0.5f, rect.y() + rect.height() * 0.5f, z);
    SetScale(transform);
}

void cLayout::SetTransformLT(const Obj<TavroEngine::Transform>& transform, eLayout layout,
                             const TavroEngine::Rect& rect, float z) {
    SetPosition(transform, layout, rect.x(), rect.y(), z);
    SetScale(transform);
}

void cLayout::SetPositionCenter(const Obj<TavroEngine::Transform>& transform, eLayout layout, float z) {
    SetPosition(transform, layout, LAYOUT_CENTER_X, LAYOUT_CENTER_Y, z);
}

} // namespace Tovrin1::Sys
