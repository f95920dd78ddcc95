/*
 * Clones the main 2D camera and turns a design-space rectangle into screen fractions, then into
 * the clone's viewport, orthographic size and position. Those three must change together, or items
 * would shift or change size inside the window. The screen size is read at each call, so a changed
 * screen needs a new call.
 */
#include "game/sys/cDivideCamera.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"

namespace Tovrin1::Sys {

using TavroEngine::Camera;
using TavroEngine::GameObject;

// The shift is unsigned and its count stays below 32, so even layer 31 gives a valid single-bit
// mask.
cDivideCameraParameter::cDivideCameraParameter() : cullingMask(int32_t(1u << (uint32_t(eLayer::GUI_Divide) % 32))) {}

cDivideCamera::cDivideCamera(const cDivideCameraParameter& param) {
    m_Parent = cCameraGUI3D::FindFirst();
    if (m_Parent == nullptr) {
        Logger::error("no GameManager/CameraGUI3D");
        return;
    }
    m_ParentCamera = m_Parent->GetComponent<Camera>();
    m_Object = TavroEngine::Object::Instantiate(m_Parent);
    m_Camera = m_Object->GetComponent<Camera>();
    m_Object->set_name(System::String::FromUTF8(param.name));
    // The clone carries the parent's tag already; only a different one is set (tags must be defined).
    const System::String tag = System::String::FromUTF8(param.tag);
    if (m_Object->transform()->tag() != tag)
        m_Object->set_tag(tag);
    m_Camera->set_depth(param.depth);
    m_Camera->set_cullingMask(param.cullingMask);
    changeViewPortByLayout(param.layout, param.area);
}

void cDivideCamera::changeViewPortByLayout(eLayout layout, TavroEngine::Rect area) {
    m_Layout = layout;
    m_Area = area;
    const float W = float(cScreen::width()), H = float(cScreen::height());
    const float s = H / 640;
    // One design unit is H / 640 pixels on both axes. On a 1136 x 640 screen s is 1, so RIGHT adds
    // (1136 - 853) / 1136, about 0.249, and CENTER half of that.
    float vp_x = s * area.x() / W;
    if (layout == eLayout::RIGHT)
        vp_x += (W - 853 * s) / W;
    else if (layout == eLayout::CENTER)
        vp_x += (W - 853 * s) / W * 0.5f;
    const float vp_w = s * area.width() / W;
    const float vp_h = area.height() / 640;
    // Viewports count y from the bottom: the default area (y 0, height 320) gives vp_h 0.5 and
    // vp_y 0.5, the upper half.
    const float vp_y = 1 - area.y() / 640 - vp_h;
    changeViewPort(vp_x, vp_w, vp_y, vp_h);
}

void cDivideCamera::changeViewPort(float vp_x, float vp_w, float vp_y, float vp_h) {
    if (m_Camera == nullptr)
        return;
    const float W = float(cScreen::width()), H = float(cScreen::height());
    m_Camera->set_rect(TavroEngine::Rect(vp_x, vp_y, vp_w, vp_h));
    m_Camera->set_orthographicSize(m_ParentCamera->orthographicSize() * vp_h);
    const TavroEngine::Vector3 p = m_Parent->transform()->position();
    // Moves the camera to the window's centre: vp_y 0.5 and vp_h 0.5 at H 640 raise it by 160.
    m_Object->transform()->set_position(
        {p.x - W * (1 - vp_w - 2 * vp_x) * 0.5f, p.y - H * (1 - vp_h - 2 * vp_y) * 0.5f, p.z});
}

eLayout cDivideCamera::ReverseLayout() const {
    switch (m_Layout) {
    case eLayout::LEFT:
        return eLayout::RIGHT;
    case eLayout::CENTER:
        return eLayout::CENTER;
    default:
        return eLayout::LEFT;
    }
}

void cDivideCamera::destroy() {
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
}

} // namespace Tovrin1::Sys
