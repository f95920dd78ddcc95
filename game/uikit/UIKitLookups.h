#pragma once

// What the widget core needs of the kit's tools (LoomTools) that they do not hold yet: fitting a box collider to a
// widget. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"

namespace UIKitLookups {

// Kept for the panel's first body; the kit's tools answer it.
template <class T> Obj<T> FindInParents(const Obj<TavroEngine::Transform>& trans) {
    return LoomTools::FindInParents<T>(trans);
}

// Fits the object's box collider (3D, else 2D) to its widget, or to the bounds of the widgets below it.
void UpdateWidgetCollider(const Obj<TavroEngine::GameObject>& go, bool considerInactive);

} // namespace UIKitLookups
