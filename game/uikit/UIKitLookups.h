#pragma once

// The few scene lookups the rect and widget code needs (find a component above a transform, whether a behaviour is
// live, the camera that draws a layer, a camera's side middles). They serve the core only until the kit's tools
// (LoomTools) hold them; then these forward there. Main thread only.

#include <cstdint>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"

namespace UIKitLookups {

// The T on `trans`, else on the nearest ancestor that has one; null for a missing transform.
template <class T> Obj<T> FindInParents(Obj<TavroEngine::Transform> trans) {
    for (int guard = 0; trans && guard < 4096; ++guard) {
        if (Obj<T> found = trans->GetComponent<T>())
            return found;
        trans = trans->parent();
    }
    return nullptr;
}

// Exists, is enabled and its game object is active in the hierarchy.
inline bool GetActive(TavroEngine::Behaviour* b) {
    return b != nullptr && Obj<TavroEngine::Behaviour>(b) && b->enabled() && b->gameObject()->activeInHierarchy();
}
inline bool GetActive(const Obj<TavroEngine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// The main camera when its mask has the layer, else the first enabled camera that does.
Obj<TavroEngine::Camera> FindCameraForLayer(int32_t layer);

// The middles of the camera's view edges (left, top, right, bottom) halfway between its clip planes, in world space
// or in `relativeTo`'s; a shared array, read before the next call.
TavroEngine::Vector3* GetSides(const Obj<TavroEngine::Camera>& cam, const Obj<TavroEngine::Transform>& relativeTo);

// Fits the object's box collider (3D, else 2D) to its widget, or to the bounds of the widgets below it.
void UpdateWidgetCollider(const Obj<TavroEngine::GameObject>& go, bool considerInactive);

} // namespace UIKitLookups
