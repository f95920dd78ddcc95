#include "game/sys/cLayout.h"

#include "engine/gui/api/GUI.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cCoordinate.h"

namespace Tovrin1::Sys {

using TavroEngine::Matrix4x4;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

namespace {
void LogLayoutSize(int32_t width, int32_t height) {
    Logger::info("(" + std::to_string(width) + "," + std::to_string(height) + ") screen(" +
                 std::to_string(cScreen::width()) + "," + std::to_string(cScreen::height()) + ")");
}

// Screen pixels (y down, origin top left) to the 2D layer's world (y up, origin at the centre).
Matrix4x4 FlipToWorld(int32_t w, int32_t h) {
    return Matrix4x4::TRS(Vector3(-float(w / 2), float(h / 2), 0), Quaternion::identity(), Vector3(1, -1, 1));
}
} // namespace

cLandscapeLayout::cLandscapeLayout(int32_t width, int32_t height)
    : m_LayoutWidth(width), m_LayoutHeight(height), m_LayoutAspect(float(height) / float(width)) {
    LogLayoutSize(width, height);
    calc();
}

void cLandscapeLayout::calc() {
    const int32_t w = cScreen::width();
    const int32_t h = cScreen::height();
    m_AvailHeight = float(h);
    m_AvailWidth = float(h) / m_LayoutAspect;
    const float s = float(h) / float(m_LayoutHeight);
    m_LayoutToGUIScale = s;
    const float right = float(w) - m_AvailWidth;
    const Vector3 scale(s, s, 1);
    m_LeftMatrix = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), scale);
    m_CenterMatrix = Matrix4x4::TRS(Vector3(right * 0.5f, 0, 0), Quaternion::identity(), scale);
    m_RightMatrix = Matrix4x4::TRS(Vector3(right, 0, 0), Quaternion::identity(), scale);
    const Matrix4x4 flip = FlipToWorld(w, h);
    m_3DLeftMatrix = flip * m_LeftMatrix;
    m_3DCenterMatrix = flip * m_CenterMatrix;
    m_3DRightMatrix = flip * m_RightMatrix;
}

cPortraitLayout::cPortraitLayout(int32_t width, int32_t height)
    : m_LayoutWidth(width), m_LayoutHeight(height), m_LayoutAspect(float(height) / float(width)) {
    LogLayoutSize(width, height);
    calc();
}

void cPortraitLayout::calc() {
    const int32_t w = cScreen::width();
    const int32_t h = cScreen::height();
    m_AvailWidth = float(w);
    m_AvailHeight = float(w) * m_LayoutAspect;
    const float s = float(w) / float(m_LayoutWidth);
    m_LayoutToGUIScale = s;
    const float bottom = float(h) - m_AvailHeight;
    const Vector3 scale(s, s, 1);
    m_TopMatrix = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(), scale);
    m_MiddleMatrix = Matrix4x4::TRS(Vector3(0, bottom * 0.5f, 0), Quaternion::identity(), scale);
    m_BottomMatrix = Matrix4x4::TRS(Vector3(0, bottom, 0), Quaternion::identity(), scale);
    const Matrix4x4 flip = FlipToWorld(w, h);
    m_3DTopMatrix = flip * m_TopMatrix;
    m_3DMiddleMatrix = flip * m_MiddleMatrix;
    m_3DBottomMatrix = flip * m_BottomMatrix;
}

cLayout::cLayout() : cLandscapeLayout(LAYOUT_WIDTH, LAYOUT_HEIGHT) {}

void cLayout::Update() {
    const int32_t w = cScreen::width();
    const int32_t h = cScreen::height();
    if (w == m_ScreenWidth && h == m_ScreenHeight)
        return;
    m_ScreenWidth = w;
    m_ScreenHeight = h;
    calc();
    SetupCameraGUI3D(h);
    m_Avail = true;
    m_screenRect = TavroEngine::Rect(0, 0, float(w), float(h));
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

Vector3 cLayout::GetMousePosition(eLayout layout, Vector3 pos) const {
    const Matrix4x4 m = layout == eLayout::CENTER  ? m_CenterMatrix
                        : layout == eLayout::RIGHT ? m_RightMatrix
                                                   : m_LeftMatrix;
    return m.inverse().MultiplyPoint3x4(Vector3(pos.x, float(m_ScreenHeight) - pos.y, pos.z));
}

void cLayout::Setup() { s_inst = MakeRef<cLayout>(); }
void cLayout::Remove() { s_inst = nullptr; }

Matrix4x4 cLayout::GetGUImatrix(eLayout layout) {
    if (layout == eLayout::LEFT)
        return s_inst->m_LeftMatrix;
    if (layout == eLayout::RIGHT)
        return s_inst->m_RightMatrix;
    return s_inst->m_CenterMatrix;
}

void cLayout::GUILayoutLeft() {
    if (IsAvail())
        TavroEngine::GUI::set_matrix(s_inst->m_LeftMatrix);
}

void cLayout::GUILayoutCenter() {
    if (IsAvail())
        TavroEngine::GUI::set_matrix(s_inst->m_CenterMatrix);
}

void cLayout::GUILayoutRight() {
    if (IsAvail())
        TavroEngine::GUI::set_matrix(s_inst->m_RightMatrix);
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

void cLayout::SetScale(const Obj<TavroEngine::Transform>& transform) {
    Vector3 scale = transform->localScale();
    scale.x *= s_inst->guiScale();
    scale.y *= s_inst->guiScale();
    transform->set_localScale(scale);
}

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
