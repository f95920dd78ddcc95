/*
 * Finds what lies under the pointer and turns the change since the previous call into mouse
 * messages. DoSendMouseEvents rebuilds currentHit from the cameras in the order they are listed,
 * then SendEvents compares each channel with lastHit (for enter, over and exit) and mouseDownHit
 * (for press, drag and release). The three hit arrays live in one process-wide state and share the
 * channel index, so a GUI hit is compared only with earlier GUI hits. The hits must be complete
 * before the first message goes out, because handlers can destroy objects.
 */
#include "engine/gui/api/SendMouseEvents.h"

#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Collider.h"

#include "engine/gui/api/GUIElementScripting.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Rigidbody.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

struct MouseEventState {
    SendMouseEvents::HitInfo lastHit[3];
    SendMouseEvents::HitInfo mouseDownHit[3];
    SendMouseEvents::HitInfo currentHit[3];
    Ref<System::Array<RaycastHit2D>> mouseRayHits2D;
    Ref<System::Array<Obj<Camera>>> cameras;
};

// Made on first use and never deleted, so the handles and arrays in it are not torn down during
// static destruction.
MouseEventState& MouseState() {
    static auto* s_State = new MouseEventState();
    return *s_State;
}

// Compares by instance ID only when both are live. A destroyed target and an empty one count as
// the same, while a live and a destroyed one differ even if they once shared an ID.
bool SameObject(const ObjHandleBase& a, const ObjHandleBase& b, bool aLive, bool bLive) {
    // A destroyed object equals null.
    if (!aLive || !bLive)
        return aLive == bLive;
    return a.GetInstanceID() == b.GetInstanceID();
}

// The rigid body takes precedence over the collider, so a collider on a child object reports to
// the object carrying the body. With neither, the result is null and the HitInfo built from it
// tests false.
template <class Hit> Obj<GameObject> HitObject(const Hit& hit) {
    if (auto body = hit.rigidbody())
        return body->gameObject();
    if (auto collider = hit.collider())
        return collider->gameObject();
    return Obj<GameObject>();
}

} // namespace

// Target and camera must both match: the same object seen through another camera is a different
// hit and causes an exit and an enter.
bool SendMouseEvents::HitInfo::Compare(const HitInfo& lhs, const HitInfo& rhs) {
    return SameObject(lhs.target, rhs.target, bool(lhs.target), bool(rhs.target)) &&
           SameObject(lhs.camera, rhs.camera, bool(lhs.camera), bool(rhs.camera));
}

// Dereferences the target without a test, so callers check the hit first. An object with no
// handler for the message is accepted.
void SendMouseEvents::HitInfo::SendMessage(const char16_t* name) const {
    target->SendMessage(System::String(name), Ref<System::Object>(), SendMessageOptions::DontRequireReceiver);
}

// Stored hits are dropped without sending OnMouseExit or OnMouseUp; the reusable camera and 2D
// result arrays stay.
void SendMouseEvents::Reset() {
    MouseEventState& state = MouseState();
    for (int32_t i = 0; i < 3; ++i)
        state.lastHit[i] = state.mouseDownHit[i] = state.currentHit[i] = HitInfo();
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras) {
    MouseEventState& state = MouseState();
    const Vector3 mousePosition = Input::mousePosition();
    const int32_t count = Camera::allCamerasCount();
    // The array is kept between calls and replaced only when the number of cameras changes.
    if (!state.cameras || state.cameras->Length() != count)
        state.cameras = Ref<System::Array<Obj<Camera>>>(new System::Array<Obj<Camera>>(count));
    const int32_t n = Camera::GetAllCameras(state.cameras);
    for (HitInfo& hit : state.currentHit)
        hit = HitInfo();

    // When the GUI has used the mouse, the hits stay empty. SendEvents still runs, so the object
    // last hovered gets OnMouseExit and a pressed one still gets OnMouseUp, but not
    // OnMouseUpAsButton.
    if (mouseUsed == 0) {
        for (int32_t c = 0; c < n && c < state.cameras->Length(); ++c) {
            const Obj<Camera> camera = (*state.cameras)[c];
            if (!camera || (skipRTCameras != 0 && camera->targetTexture()))
                continue;
            if (!camera->pixelRect().Contains(mousePosition))
                continue;

            // A camera with a GUILayer decides the GUI channel even on a miss, clearing an earlier
            // camera's element. A camera without one leaves that hit alone.
            if (const Obj<GUILayer> layer = camera->GetComponent<GUILayer>()) {
                const Obj<GUIElement> element = layer->HitTest(mousePosition);
                if (element)
                    state.currentHit[m_HitIndexGUI] = HitInfo{element->gameObject(), camera};
                else
                    state.currentHit[m_HitIndexGUI] = HitInfo();
            }

            // Tested after the GUI layer, so an event mask of zero turns off only the collider
            // channels.
            if (camera->eventMask() == 0)
                continue;
            const Ray ray = camera->ScreenPointToRay(mousePosition);
            const float dirZ = ray.direction().z;
            // The clip range divided by the ray's z: a range of 1000 and a z of -0.5 give 2000,
            // with fabs removing the sign. A z near zero gives infinity in place of a division.
            const float distance = Mathf::Approximately(0.0f, dirZ)
                                       ? std::numeric_limits<float>::infinity()
                                       : std::fabs((camera->farClipPlane() - camera->nearClipPlane()) / dirZ);
            // Layer 2 is never hit.
            const int32_t layerMask = camera->cullingMask() & camera->eventMask() & ~4;
            const CameraClearFlags clear = camera->clearFlags();
            const bool clearsAll = clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor;

            RaycastHit hit3D;
            if (Physics::Raycast(ray, hit3D, distance + 1, layerMask))
                state.currentHit[m_HitIndexPhysics3D] = HitInfo{HitObject(hit3D), camera};
            else if (clearsAll)
                state.currentHit[m_HitIndexPhysics3D] = HitInfo();

            // One element is enough, as only a single hit is wanted; a returned count of 1
            // therefore means a hit.
            if (!state.mouseRayHits2D)
                state.mouseRayHits2D = Ref<System::Array<RaycastHit2D>>(new System::Array<RaycastHit2D>(1));
            if (Physics2D::GetRayIntersectionNonAlloc(ray, state.mouseRayHits2D, distance, layerMask) == 1)
                state.currentHit[m_HitIndexPhysics2D] = HitInfo{HitObject((*state.mouseRayHits2D)[0]), camera};
            else if (clearsAll)
                state.currentHit[m_HitIndexPhysics2D] = HitInfo();
        }
    }
    for (int32_t i = 0; i < 3; ++i)
        SendEvents(i, state.currentHit[i]);
}

void SendMouseEvents::SendEvents(int32_t i, const HitInfo& hit) {
    MouseEventState& state = MouseState();
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    // A press and release within one frame take this branch; the release is then handled on the
    // next call, when the button is no longer held.
    if (down) {
        if (hit) {
            state.mouseDownHit[i] = hit;
            state.mouseDownHit[i].SendMessage(u"OnMouseDown");
        }
    } else if (!held) {
        if (state.mouseDownHit[i]) {
            if (HitInfo::Compare(hit, state.mouseDownHit[i]))
                state.mouseDownHit[i].SendMessage(u"OnMouseUpAsButton");
            // The receiver of the first message may have destroyed itself.
            if (state.mouseDownHit[i])
                state.mouseDownHit[i].SendMessage(u"OnMouseUp");
            state.mouseDownHit[i] = HitInfo();
        }
    } else if (state.mouseDownHit[i]) {
        state.mouseDownHit[i].SendMessage(u"OnMouseDrag");
    }

    // Two empty hits also compare equal, and then nothing is sent. Moving from A to B sends
    // OnMouseExit to A, then OnMouseEnter and OnMouseOver to B.
    if (HitInfo::Compare(hit, state.lastHit[i])) {
        if (hit)
            hit.SendMessage(u"OnMouseOver");
    } else {
        if (state.lastHit[i])
            state.lastHit[i].SendMessage(u"OnMouseExit");
        if (hit) {
            hit.SendMessage(u"OnMouseEnter");
            // Tested again because the OnMouseEnter handler may have destroyed the target.
            if (hit)
                hit.SendMessage(u"OnMouseOver");
        }
    }
    state.lastHit[i] = hit;
}

TAVRO_REGISTER_SCRIPT_CLASS(SendMouseEvents, "TavroEngine", kEngineAssembly) {
    klass.Method<&SendMouseEvents::DoSendMouseEvents>();
}

} // namespace TavroEngine
