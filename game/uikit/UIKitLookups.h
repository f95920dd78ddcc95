#pragma once

// The panel's first body found its parent panel through this forwarder; the kit's tools (LoomTools) answer it.

#include "engine/script/Obj.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"

namespace UIKitLookups {

template <class T> Obj<T> FindInParents(const Obj<TavroEngine::Transform>& trans) {
    return LoomTools::FindInParents<T>(trans);
}

} // namespace UIKitLookups
