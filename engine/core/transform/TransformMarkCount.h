#pragma once

#include <cstdint>

// A count that moves whenever a transform whose change report was ever taken (Transform::TakeChange) may come to
// answer TakeChange with something other than 0 or may move its world matrix stamp: a drop of such a transform's
// matrix cache (every change walk, deferred mark, MarkChangedRecursive and Reset drops it, and the stamp moves only
// there), hasChanged set by SetHasChanged(true), a scope root set or cleared (the transforms below count as changed
// within their scope), a deferred scope's generation moved (its members take their marks when next read). Clearing
// the flags moves nothing. Never 0, so a remembered 0 matches nothing. Main thread only, as transforms are.
//
// An asker whose TakeChange of a transform answered 0 may take 0 again without reading the transform while the count
// and the object table's slot write count (the handle's ID still naming that transform) read the same: the UI kit's
// widgets do, every widget every frame. The transforms nobody takes the report of (a panel's draw calls, set again in
// every frame) do not move it; any change of a watched one anywhere does.
namespace TransformMarkDetail {
extern uint32_t g_Count;
} // namespace TransformMarkDetail

inline uint32_t GetTransformMarkCount() {
    return TransformMarkDetail::g_Count;
}

inline void NoteTransformMark() {
    if (++TransformMarkDetail::g_Count == 0)
        TransformMarkDetail::g_Count = 1;
}
