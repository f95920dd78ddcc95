#pragma once

// The delayed-call ring's run of the resume kind, for the kind's owner to instantiate with its own functions in line
// (SetDelayedResumeCall's `run`). A Kind has:
//   static bool Resume(Object* object, ScriptingWrapper* wrapper, void* userData);
//                                                         // the kind's resume (see SetDelayedResumeCall), given
//                                                         // the object's GetCachedScriptingObject() as well
//   static void Cleanup(void* userData);                  // the kind's clean-up
//   static int32_t Mode();                                // the kind's mode
//   static void Prefetch(const void* userData);           // asks for the memory a call will read
//   static constexpr bool kPrefetch;                      // whether Prefetch is worth calling
// and must be the kind given to SetDelayedResumeCall with it.

#include <cmath>
#include <cstdint>

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/DelayedCallManager.h"

namespace DelayedCallDetail {
// How far ahead of the running call the ring asks for the memory of a call.
inline constexpr uint64_t kResumePrefetchDistance = 4;

// Object::IDToPointer, and the object's cached wrapper from the same instance-ID slot, which mirrors the object's
// (Object::MirrorWrapperInSlot): the resume gets both without reading the object.
inline Object* IDToPointerAndWrapper(int32_t instanceID, ScriptingWrapper*& wrapper) {
    const InstanceIDSlot* slot = InstanceIDTable::Find(instanceID);
    if (slot == nullptr || (instanceID & 1) != 0)
        return nullptr;
    wrapper = slot->wrapper.load(std::memory_order_acquire);
    return slot->object.load(std::memory_order_acquire);
}
} // namespace DelayedCallDetail

// The ring's short path: the kind fixes the function, clean-up and mode, so the record is four fields and two clock
// reads, and the function calls nothing.
inline bool DelayedCallManager::QueueResumeFromPass(int32_t instanceID, void* userData, int32_t mode) {
    const double* const timeField = TimeManagerDetail::g_CurTimeField;
    if (timeField == nullptr || userData == nullptr || m_Resume == nullptr)
        return false;
    const double dueTime = *timeField - 1.0;
    if (std::isnan(dueTime))
        return false;
    const float key = float(dueTime);
    if ((m_ResumeHead != m_ResumeTail && key < m_ResumeBackTime) || m_ResumeTail - m_ResumeHead > m_ResumeMask)
        return false;
    const int32_t firstFrame = (mode & kWaitForNextFrame) != 0 ? *TimeManagerDetail::g_FrameCountField + 1 : -1;
    ResumeAt(m_ResumeTail) = ResumeCall{key, firstFrame, instanceID, m_Sequence++, userData};
    m_ResumeBackTime = key;
    ++m_ResumeTail;
    ++m_ResumeLive;
    return true;
}

template <class Kind> inline void DelayedCallManager::RequeueResume(int32_t instanceID, void* userData) {
    if (static_cast<Object*>(this) == GetManagerPtrFromContextSlot<kDelayedCallManagerSlot>() &&
        QueueResumeFromPass(instanceID, userData, Kind::Mode()))
        return;
    RequeueResumeGeneral(instanceID, userData);
}

// The run itself tests only what a call may change: an entry cancelled, the ring grown or cleared, the head moved by
// a nested pass's trimming. `stop` was found by the caller (RunResumeCalls), before any call ran.
template <class Kind>
uint64_t DelayedCallManager::RunResumeCallsOf(DelayedCallManager& manager, uint64_t index, uint64_t stop,
                                              int32_t frame) {
    using DelayedCallDetail::kResumePrefetchDistance;
    // Asked for ahead only in a run long enough for the reads to overlap.
    const bool prefetch = Kind::kPrefetch && stop - index > 2;
    if (prefetch) {
        for (uint64_t ahead = index + 1; ahead < stop && ahead < index + kResumePrefetchDistance; ++ahead) {
            if (const void* data = manager.ResumeAt(ahead).userData)
                Kind::Prefetch(data);
        }
    }
    for (;; ++index) {
        // A clear moves the head to the tail, past every index of this run.
        if (index < manager.m_ResumeHead)
            index = manager.m_ResumeHead;
        if (index >= stop)
            return stop;
        if (prefetch && index + kResumePrefetchDistance < stop) {
            if (const void* data = manager.ResumeAt(index + kResumePrefetchDistance).userData)
                Kind::Prefetch(data);
        }
        ResumeCall& entry = manager.ResumeAt(index);
        void* const userData = entry.userData;
        if (userData == nullptr || entry.firstFrame > frame)
            continue;
        const int32_t instanceID = entry.objectInstanceID;
        entry.userData = nullptr;
        --manager.m_ResumeLive;
        // The dead front goes as the run passes it, so the pass's trimming finds little to do.
        if (index == manager.m_ResumeHead)
            manager.m_ResumeHead = index + 1;
        ScriptingWrapper* wrapper = nullptr;
        if (Object* object = DelayedCallDetail::IDToPointerAndWrapper(instanceID, wrapper)) {
            if (Kind::Resume(object, wrapper, userData)) {
                manager.RequeueResume<Kind>(instanceID, userData);
                continue;
            }
        }
        Kind::Cleanup(userData);
    }
}
