#pragma once

#include "engine/core/object/base/PPtr.h"

// Resolving a stored reference while an object is being loaded. The loading thread must not run the persistent
// manager's main-thread read, so mode 1 takes the thread-safe look-up (which may load the object on that thread) and
// accepts only an object of the expected class or one derived from it; any other mode dereferences as `PPtr::Get`
// does. When nothing results, `out` is null and the stored reference is cleared. Used by the procedural material's
// reference resolution for its package, its image inputs' textures and its generated textures.
Object* PPtrResolveOnLoadingThread(int32_t instanceID, int32_t classID);

template <typename T> void ResolveForLoad(PPtr<T>& reference, T*& out, int mode) {
    out = mode == 1 ? static_cast<T*>(PPtrResolveOnLoadingThread(reference.GetInstanceID(), T::kClassID))
                    : reference.Get();
    if (out == nullptr)
        reference = PPtr<T>();
}
