/*
 * Converts points between the coordinate spaces and sets up the orthographic camera that draws the
 * 2D layer. Both take their size from cScreen, which answers a size that was set or else the
 * engine's, so a conversion and a camera made at the same size agree. The behaviour at the end
 * belongs to the second camera and switches the first camera's object off and on as it is enabled
 * and disabled.
 */
#include "game/sys/cCoordinate.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebug.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Sys {

namespace {
int32_t g_ScreenWidth = 0;
int32_t g_ScreenHeight = 0;

float W() { return float(cScreen::width()); }
float H() { return float(cScreen::height()); }
// The division is done on integers before the cast: a width of 1137 gives 568, not 568.5.
float Wh() { return float(cScreen::width() / 2); }
float Hh() { return float(cScreen::height() / 2); }
} // namespace

// Each dimension is decided separately, so setting only a width above 0 leaves the height to the
// engine.
int32_t cScreen::width() { return g_ScreenWidth > 0 ? g_ScreenWidth : TavroEngine::Screen::width(); }
int32_t cScreen::height() { return g_ScreenHeight > 0 ? g_ScreenHeight : TavroEngine::Screen::height(); }
void cScreen::SetSize(int32_t width, int32_t height) {
    g_ScreenWidth = width;
    g_ScreenHeight = height;
}

using TavroEngine::Vector2;
using TavroEngine::Vector3;

Vector2 cCoordinate::ScreenToViewport(Vector2 s) { return {s.x / W(), s.y / H()}; }
Vector2 cCoordinate::ScreenToGUI(Vector2 s) { return {s.x, H() - s.y}; }
Vector3 cCoordinate::ScreenToObject(Vector2 s) { return {s.x - Wh(), s.y - Hh(), 0}; }
Vector2 cCoordinate::ViewportToScreen(Vector2 v) { return {v.x * W(), v.y * H()}; }
Vector2 cCoordinate::ViewportToGUI(Vector2 v) { return {v.x * W(), (1 - v.y) * H()}; }
Vector2 cCoordinate::ViewportToObject(Vector2 v) { return {(v.x - 0.5f) * W(), (v.y - 0.5f) * H()}; }
Vector2 cCoordinate::GUIToScreen(Vector2 g) { return {g.x, H() - g.y}; }
Vector2 cCoordinate::GUIToViewport(Vector2 g) { return {g.x / W(), 1 - g.y / H()}; }
// On a 960 x 640 screen the GUI's top left corner (0, 0) becomes (-480, 320): x moves by half the
// width, while y is also flipped.
Vector3 cCoordinate::GUIToObject(Vector2 g) { return {g.x - Wh(), Hh() - g.y, 0}; }
Vector2 cCoordinate::ObjectToScreen(Vector3 o) { return {o.x + Wh(), o.y + Hh()}; }
Vector2 cCoordinate::ObjectToViewport(Vector3 o) { return {o.x / W() + 0.5f, o.y / H() + 0.5f}; }
Vector2 cCoordinate::ObjectToGUI(Vector3 o) { return {o.x + Wh(), Hh() - o.y}; }

void cCameraGUI3D::Init(const Obj<TavroEngine::GameObject>& obj, float depth) {
    s_obj = obj;
    TavroEngine::Object::DontDestroyOnLoad(obj);
    Obj<TavroEngine::Transform> t = obj->transform();
    t->set_position({0, 0, eGUI3Dz::CameraZ});
    t->set_rotation(TavroEngine::Quaternion::identity());
    t->set_localScale({1, 1, 1});
    Obj<TavroEngine::Camera> cam = obj->GetComponent<TavroEngine::Camera>();
    if (cam == nullptr)
        cam = obj->AddComponent<TavroEngine::Camera>();
    if (cam == nullptr) {
        Logger::error("no GUI3D camera");
        return;
    }
    cam->set_nearClipPlane(eGUI3Dz::CameraNear);
    cam->set_farClipPlane(eGUI3Dz::CameraFar);
    cam->set_orthographic(true);
    // The orthographic size is half the visible height: 640 pixels give 320, so the view spans 640
    // units. It is read once here, and a later SetSize does not reach a camera already set up.
    cam->set_orthographicSize(Hh());
    cam->set_depth(depth);
    // The mask holds one bit per layer. The unsigned 1 and the remainder keep the shift defined
    // for any layer number, 31 included.
    cam->set_cullingMask(int32_t(1u << (uint32_t(eLayer::GUI3D) % 32)));
    cam->set_clearFlags(TavroEngine::CameraClearFlags::Depth);
    s_camera = cam;
}

Obj<TavroEngine::GameObject> cCameraGUI3D::FindFirst() {
    Obj<TavroEngine::GameObject> manager = TavroEngine::GameObject::Find(System::String(u"GameManager"));
    if (manager == nullptr)
        return nullptr;
    Obj<TavroEngine::Transform> child = manager->transform()->Find(System::String(u"CameraGUI3D"));
    return child != nullptr ? child->gameObject() : nullptr;
}

void cCameraGUI3D::Add2nd(const Obj<TavroEngine::GameObject>& parent, float depth) {
    // The name differs from the "CameraGUI3D" that FindFirst looks for, so this object is not
    // taken for the first camera.
    Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"CameraGUI3D_2nd"));
    obj->AddComponent<TavroEngine::Camera>();
    obj->AddComponent<mbCameraGUI3D_2nd>();
    obj->transform()->set_parent(parent->transform());
    Init(obj, depth);
}

} // namespace Tovrin1::Sys

void mbCameraGUI3D_2nd::Awake() {
    // The reference is kept so that OnDisable can switch the first camera's object back on without
    // having to look it up while it is inactive.
    m_camObj1st = Tovrin1::Sys::cCameraGUI3D::FindFirst();
    // A debug assertion: the swap is skipped and the behaviour carries on.
    Tovrin1_Debug::cDebug::Assert(m_camObj1st != nullptr, "no GameManager/CameraGUI3D");
}

void mbCameraGUI3D_2nd::OnEnable() {
    if (m_camObj1st != nullptr)
        m_camObj1st->SetActive(false);
}

void mbCameraGUI3D_2nd::OnDisable() {
    if (m_camObj1st != nullptr)
        m_camObj1st->SetActive(true);
}

// Repeats the hand-back, so the first camera is active again whichever way this one goes; setting
// an active object active once more changes nothing.
void mbCameraGUI3D_2nd::OnDestroy() { OnDisable(); }

TAVRO_REGISTER_SCRIPT_CLASS(mbCameraGUI3D_2nd, "", "Tovrin1.dll") {}
