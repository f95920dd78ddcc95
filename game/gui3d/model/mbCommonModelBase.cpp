/*
 * Ties a display's visibility to the life of its model: setVisibleInternal activates the object,
 * then calls the virtual createObj or destroyObj of the concrete display. The prefab overload of
 * createObj puts a fresh model under m_root, and adjust then measures it and frames it with the
 * camera. updateTouch compares the touch with the one kept in m_prevTouch and m_prevPos from the
 * call before and turns m_rotObj by the difference.
 */
#include "game/gui3d/model/mbCommonModelBase.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/screens/LoginBonus.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <limits>

using namespace TavroEngine;
using Tovrin1::Sys::cMisc;

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModelBase, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonModelBase::m_camera, &mbCommonModelBase::m_root, &mbCommonModelBase::m_touch,
                 &mbCommonModelBase::m_rotObj, &mbCommonModelBase::m_visible, &mbCommonModelBase::m_obj,
                 &mbCommonModelBase::m_layer, &mbCommonModelBase::m_prevTouch, &mbCommonModelBase::m_prevPos>();
}

void mbCommonModelBase::Awake() {
    m_obj = nullptr;
    m_layer = Tovrin1::Sys::eLayer::mdl_player;
    // Every display starts hidden, whatever the scene stored.
    m_visible = true;
    // The virtual destroyObj runs here before a model exists, so overrides must accept an empty
    // display.
    setVisibleInternal(false);
    if (m_camera != nullptr)
        m_camera->set_depth(70);
}

void mbCommonModelBase::setVisible(bool f) {
    if (f != m_visible)
        setVisibleInternal(f);
}

// The order matters: createObj overrides give up while m_visible is false, and searches for active
// children find nothing under an inactive object.
void mbCommonModelBase::setVisibleInternal(bool f) {
    m_visible = f;
    gameObject()->SetActive(f);
    if (f)
        createObj();
    else
        destroyObj();
}

void mbCommonModelBase::createObj(const std::string& prefabPath) {
    m_obj = cMisc::CreateObj(prefabPath);
    if (m_obj == nullptr)
        return; // reported by the loader ("no prefab:")
    cMisc::SetLayerRecursively(m_obj, Tovrin1::Sys::eLayer::mdl_player);
    if (m_root != nullptr)
        m_obj->transform()->set_parent(m_root->transform());
    // Local values count from the current parent, so they are written after the parenting.
    m_obj->transform()->set_localPosition(Vector3(0, 0, 0));
    m_obj->transform()->set_localRotation(Quaternion::identity());
    m_obj->transform()->set_localScale(Vector3(1, 1, 1));
}

void mbCommonModelBase::destroyObj() {
    cMisc::DestroyObj(m_obj);
    if (m_root != nullptr)
        m_root->transform()->DetachChildren();
}

void mbCommonModelBase::adjust() {
    const Bounds bounds = cMisc::GetRendererBounds(m_obj);
    const Vector3 size = bounds.size();
    // An orthographic size is half the visible height. A model 2 high and 1 wide gives max(2,
    // 0.75) / 2 = 1; one 1 high and 4 wide gives about 3 / 2 = 1.5.
    setupCamera(0.5f * std::max(size.y, 0.7502931f * size.x));
    if (m_root == nullptr)
        return;
    const Vector3 centre = bounds.center();
    const Vector3 old = m_root->transform()->localPosition();
    // Moves the root by minus the measured centre: at x 1 with the centre at 1.5 it goes to -0.5,
    // which brings the centre to 0. This holds while the root's parents neither turn nor scale it.
    m_root->transform()->set_localPosition(Vector3(old.x - centre.x, old.y - centre.y, 0));
}

void mbCommonModelBase::setupCamera(float size) {
    if (m_camera == nullptr)
        return;
    m_camera->set_orthographic(true);
    m_camera->set_cullingMask(int32_t(1u << uint32_t(m_layer)));
    m_camera->set_orthographicSize(size);
    m_camera->set_rect(Rect(0, 0, 1, 1));
}

void mbCommonModelBase::initTouch() {
    // Forgets the drag, so a finger held down across a rebuild does not turn the new model by its
    // earlier travel.
    m_prevTouch = false;
    if (m_rotObj != nullptr)
        m_rotObj->transform()->set_localRotation(Quaternion::identity());
}

bool mbCommonModelBase::TouchesCovered() {
    return LoginBonus::IsShowing() || GlobalFilter::IsCovering();
}

bool mbCommonModelBase::HitsThrough(const Obj<Camera>& camera, const Obj<GameObject>& touch, const Vector3& screenPos) {
    if (camera == nullptr || touch == nullptr)
        return false;
    const Vector2 vp = Tovrin1::Sys::cCoordinate::ScreenToViewport(Vector2(screenPos.x, screenPos.y));
    const Rect rect = camera->rect();
    if (!rect.Contains(vp) || rect.width() <= 0 || rect.height() <= 0)
        return false;
    // Rescales to the camera's own rectangle: with x 0.5 and width 0.5, a screen viewport x of
    // 0.75 becomes 0.5.
    const Vector3 local((vp.x - rect.x()) / rect.width(), (vp.y - rect.y()) / rect.height(), 0);
    Obj<Collider> collider = touch->GetComponent<Collider>();
    if (collider == nullptr)
        return false;
    RaycastHit hit;
    return collider->Raycast(camera->ViewportPointToRay(local), hit, std::numeric_limits<float>::infinity());
}

void mbCommonModelBase::updateTouch() {
    if (TouchesCovered())
        return;
    Vector3 pos;
    if (!Tovrin1::Sys::cInput::GetTouch(pos) || !HitsThrough(m_camera, m_touch, pos)) {
        m_prevTouch = false;
        return;
    }
    if (m_prevTouch && m_rotObj != nullptr) {
        const float dx = pos.x - m_prevPos.x;
        Ref<Tovrin1::Sys::cLayout> layout = Tovrin1::Sys::cLayout::instance();
        const float scale = layout != nullptr && layout->guiScale() != 0 ? layout->guiScale() : 1.0f;
        Obj<Transform> rot = m_rotObj->transform();
        const Vector3 e = rot->eulerAngles();
        // A drag of 100 pixels at scale 2 is 50 layout units, which turns the object by -27
        // degrees.
        rot->set_eulerAngles(Vector3(e.x, e.y + dx / scale * -360.0f * 15.0f / 10000.0f, e.z));
    }
    m_prevPos = pos;
    m_prevTouch = true;
}
