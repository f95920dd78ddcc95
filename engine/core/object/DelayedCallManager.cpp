#include "engine/core/object/DelayedCallManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/object/ITimeManager.h"
#include "engine/core/object/ManagerContext.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

constexpr int kCallPoolBubbleSize = 32768;

// The pool's block size is the map's node size, learnt from the first request; every later request is a node of
// the same map type. Anything larger (there is nothing else today) goes to the label directly.
MemoryPool* GetCallPool(size_t nodeSize) {
    static MemoryPool* pool = [nodeSize] {
        MemoryPool* made = TAVRO_NEW(MemoryPool, kMemPoolAlloc)(true, "mempoolalloc", int(nodeSize),
                                                                kCallPoolBubbleSize, kMemPoolAlloc);
        MemoryPool::RegisterStaticPool(made);
        return made;
    }();
    return pool;
}

void RunCleanup(DelayedCallCleanupFunction cleanup, void* userData) {
    if (cleanup != nullptr && userData != nullptr)
        cleanup(userData);
}

} // namespace

void* DelayedCallNodeAllocate(size_t size) {
    MemoryPool* pool = GetCallPool(size);
    if (size <= size_t(pool->GetBlockSize()))
        return pool->AllocateBlock();
    return TAVRO_MALLOC(kMemPoolAlloc, size);
}

void DelayedCallNodeFree(void* node, size_t size) {
    MemoryPool* pool = GetCallPool(size);
    if (size <= size_t(pool->GetBlockSize()))
        pool->Deallocate(node);
    else
        TAVRO_FREE(kMemPoolAlloc, node);
}

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_Calls.end()) {}

DelayedCallManager::~DelayedCallManager() {
    ClearAll();
}

void DelayedCallManager::CallDelayed(DelayedCallFunction function, int32_t instanceID, float delay, void* userData,
                                     float repeatRate, DelayedCallCleanupFunction cleanup, int32_t mode) {
    // A delay of exactly 0 makes the call due at once, whatever rounding the game time has.
    const double dueTime = GetGameTime() + (delay == 0.0f ? -1.0 : double(delay));
    if (function == nullptr || std::isnan(dueTime) || !std::isfinite(repeatRate)) {
        const std::string text =
            FormatString("CallDelayed: a call without function, with delay %g or with repeat rate %g is not scheduled",
                         double(delay), double(repeatRate));
        ErrorString(text.c_str());
        RunCleanup(cleanup, userData);
        return;
    }
    Callback callback;
    callback.firstFrame = (mode & kWaitForNextFrame) != 0 ? GetGameFrameCount() + 1 : -1;
    callback.repeatRate = repeatRate;
    callback.repeating = repeatRate != 0.0f;
    callback.userData = userData;
    callback.function = function;
    callback.cleanup = cleanup;
    callback.objectInstanceID = instanceID;
    callback.mode = mode;
    callback.passStamp = m_PassCounter;
    // A multimap inserts after the entries of equal key, so equal due times keep scheduling order.
    m_Calls.insert({float(dueTime), callback});
}

DelayedCallManager::Container::iterator DelayedCallManager::Remove(Container::iterator it) {
    if (it == m_NextIterator)
        ++m_NextIterator;
    return m_Calls.erase(it);
}

void DelayedCallManager::Update(int32_t modeMask) {
    const float now = float(GetGameTime());
    const int32_t frame = GetGameFrameCount();
    ++m_PassCounter;

    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end() && !(it->first > now)) {
        m_NextIterator = std::next(it);
        const Callback callback = it->second;
        if ((callback.mode & modeMask) == 0 || callback.passStamp == m_PassCounter || callback.firstFrame > frame) {
            it = m_NextIterator;
            continue;
        }
        Object* object = Object::IDToPointer(callback.objectInstanceID);
        if (object == nullptr) {
            Remove(it);
            RunCleanup(callback.cleanup, callback.userData);
        } else if (callback.repeating) {
            Callback again = callback;
            const float dueTime = it->first + callback.repeatRate;
            if ((callback.mode & kWaitForNextFrame) != 0)
                again.firstFrame = frame + 1;
            // When the rate is too small to move a float due time the copy would land behind the pass position
            // with the same time and be visited again and again; it waits for the next pass instead.
            if (!(dueTime > it->first) && callback.repeatRate > 0.0f)
                again.passStamp = m_PassCounter;
            m_Calls.insert({dueTime, again});
            Remove(it);
            callback.function(object, callback.userData);
        } else {
            Remove(it);
            callback.function(object, callback.userData);
            RunCleanup(callback.cleanup, callback.userData);
        }
        // A call may have cancelled the entry that was next; Remove moved the iterator on.
        it = m_NextIterator;
    }
    m_NextIterator = m_Calls.end();
}

template <typename Predicate> void DelayedCallManager::RemoveMatching(int32_t instanceID, Predicate shouldRemove) {
    // Clean-ups run after the walk: one may cancel further calls, which would pull entries out under it.
    std::vector<Callback> removed;
    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end()) {
        const Callback& callback = it->second;
        if (callback.objectInstanceID != instanceID || !shouldRemove(callback)) {
            ++it;
            continue;
        }
        if (callback.cleanup != nullptr && callback.userData != nullptr)
            removed.push_back(callback);
        it = Remove(it);
    }
    for (const Callback& callback : removed)
        RunCleanup(callback.cleanup, callback.userData);
}

void DelayedCallManager::CancelCallDelayed(int32_t instanceID, DelayedCallFunction function,
                                           DelayedCallMatchFunction match, void* matchData) {
    RemoveMatching(instanceID, [&](const Callback& callback) {
        return callback.function == function && (match == nullptr || match(callback.userData, matchData));
    });
}

void DelayedCallManager::CancelCallDelayedEither(int32_t instanceID, DelayedCallFunction functionA,
                                                 DelayedCallFunction functionB) {
    RemoveMatching(instanceID, [&](const Callback& callback) {
        return callback.function == functionA || callback.function == functionB;
    });
}

void DelayedCallManager::ClearAll() {
    // Taken out first: a clean-up may schedule or cancel calls, and a pass running now must end.
    Container calls;
    calls.swap(m_Calls);
    m_NextIterator = m_Calls.end();
    for (auto& entry : calls)
        RunCleanup(entry.second.cleanup, entry.second.userData);
}

bool DelayedCallManager::HasDelayedCall(int32_t instanceID, DelayedCallFunction function) const {
    for (const auto& entry : m_Calls) {
        if (entry.second.objectInstanceID == instanceID && (function == nullptr || entry.second.function == function))
            return true;
    }
    return false;
}

DelayedCallManager* GetDelayedCallManager() {
    return dynamic_object_cast<DelayedCallManager>(GetManagerFromContext(kDelayedCallManagerSlot));
}

DelayedCallManager* FindDelayedCallManager() {
    return dynamic_object_cast<DelayedCallManager>(GetManagerPtrFromContext(kDelayedCallManagerSlot));
}

void CallDelayed(DelayedCallFunction function, int32_t instanceID, float delay, void* userData, float repeatRate,
                 DelayedCallCleanupFunction cleanup, int32_t mode) {
    DelayedCallManager* manager = GetDelayedCallManager();
    if (manager == nullptr) {
        ErrorString("CallDelayed: there is no delayed call manager; the call is dropped");
        RunCleanup(cleanup, userData);
        return;
    }
    manager->CallDelayed(function, instanceID, delay, userData, repeatRate, cleanup, mode);
}
