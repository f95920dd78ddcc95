#pragma once

#include <cstdint>

// A count that moves whenever any behaviour's enabled flag, any game object's activity in the hierarchy (as
// GameObject::IsActive answers it) or any component's game object may have changed. Never 0, so a remembered 0
// matches nothing. An asker that put "enabled and active in the hierarchy" to a behaviour may keep the answer while
// the count is the same (the UI kit's widgets test themselves at every mark and every fill). Main thread only.
//
// Why these writes suffice: IsActive answers a game object's cached state once it is known, and asking makes it
// known; the cache is only rewritten or forgotten by an activation walk (GameObject::UpdateActivationRecursive) or
// SetHierarchyActiveCacheUnknown, which move the count at each object they change, before anything can ask again.
namespace ActivationChangeDetail {
extern uint32_t g_Count;
} // namespace ActivationChangeDetail

inline uint32_t GetActivationChangeCount() {
    return ActivationChangeDetail::g_Count;
}

inline void NoteActivationChange() {
    if (++ActivationChangeDetail::g_Count == 0)
        ActivationChangeDetail::g_Count = 1;
}
