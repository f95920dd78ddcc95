#include "engine/core/object/messages/DelayedCallManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/DelayedCallResumeRun.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

constexpr int kCallPoolBubbleSize = 32768;
// Dead entries the queue may keep at its front before its live ones move down; the storage reserved for it up
// front holds that many and as many again, so a few coroutines stepping every frame never grow it.
constexpr size_t kQueueCompactionMinimum = 32;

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

// The manager whose pass runs now. A call scheduled from inside the pass (a coroutine's next wait) finds the
// context's manager by comparing with it instead of by the context's class check.
DelayedCallManager* gPassManager = nullptr;

struct PassScope {
    explicit PassScope(DelayedCallManager* manager) : outer(gPassManager) { gPassManager = manager; }
    ~PassScope() { gPassManager = outer; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
    DelayedCallManager* outer;
};

// The resume kind (SetDelayedResumeCall). Its function stays null until the script host sets it, and no call
// has a null function, so until then no call is of the kind.
struct ResumeKind {
    DelayedCallFunction function = nullptr;
    DelayedResumeFunction resume = nullptr;
    DelayedCallCleanupFunction cleanup = nullptr;
    int32_t mode = 0;
    DelayedResumeRunFunction run = nullptr;
};
ResumeKind gResume;

// The ring's run for a kind set without a run of its own: its functions through their pointers.
struct GeneralResumeKind {
    static bool Resume(Object* object, ScriptingWrapper*, void* userData) { return gResume.resume(object, userData); }
    static void Cleanup(void* userData) {
        if (gResume.cleanup != nullptr)
            gResume.cleanup(userData);
    }
    static int32_t Mode() { return gResume.mode; }
    static void Prefetch(const void*) {}
    static constexpr bool kPrefetch = false;
};

// The ring's first storage: a few dozen coroutines waiting for the next frame never grow it.
constexpr uint64_t kResumeRingMinimum = 64;

// The order of all calls: by due time, then by scheduling order.
inline bool Earlier(float dueTime, uint64_t sequence, float otherDueTime, uint64_t otherSequence) {
    return dueTime < otherDueTime || (dueTime == otherDueTime && sequence < otherSequence);
}

void RunCleanup(DelayedCallCleanupFunction cleanup, void* userData) {
    if (cleanup != nullptr && userData != nullptr)
        cleanup(userData);
}

// Out of the scheduling path, which then needs no room for the text.
[[gnu::cold, gnu::noinline]] void RefuseCall(float delay, float repeatRate, DelayedCallCleanupFunction cleanup,
                                             void* userData) {
    const std::string text =
        FormatString("CallDelayed: a call without function, with delay %g or with repeat rate %g is not scheduled",
                     double(delay), double(repeatRate));
    ErrorString(text.c_str());
    RunCleanup(cleanup, userData);
}

} // namespace

void* DelayedCallNodeAllocate(size_t size) {
    return MemoryPool::AllocateNode(*GetCallPool(size), size);
}

void DelayedCallNodeFree(void* node, size_t size) {
    MemoryPool::FreeNode(*GetCallPool(size), node, size);
}

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_Calls.end()) {
    GrowQueue();
}

DelayedCallManager::~DelayedCallManager() {
    ClearAll();
    if (m_Queue != nullptr)
        TAVRO_FREE(kMemManager, m_Queue);
    if (m_Resume != nullptr)
        TAVRO_FREE(kMemManager, m_Resume);
}

void SetDelayedResumeCall(DelayedCallFunction function, DelayedResumeFunction resume,
                          DelayedCallCleanupFunction cleanup, int32_t mode, DelayedResumeRunFunction run) {
    gResume = ResumeKind{function, resume, cleanup, mode,
                         run != nullptr ? run : &DelayedCallManager::RunResumeCallsOf<GeneralResumeKind>};
}

void DelayedCallManager::GrowResumeQueue() {
    static_assert(std::is_trivially_copyable_v<ResumeCall>, "the ring moves its records as bytes");
    const uint64_t capacity = m_Resume == nullptr ? kResumeRingMinimum : (m_ResumeMask + 1) * 2;
    auto* grown = static_cast<ResumeCall*>(TAVRO_MALLOC(kMemManager, size_t(capacity) * sizeof(ResumeCall)));
    for (uint64_t index = m_ResumeHead; index < m_ResumeTail; ++index)
        grown[index & (capacity - 1)] = ResumeAt(index);
    if (m_Resume != nullptr)
        TAVRO_FREE(kMemManager, m_Resume);
    m_Resume = grown;
    m_ResumeMask = capacity - 1;
}

DelayedCallManager::Callback DelayedCallManager::ResumeCallback(const ResumeCall& entry) const {
    // The pass stamp matters to a pass only, which never visits a ring entry scheduled in it (see RunResumeCalls).
    return Callback{entry.firstFrame,       0.0f,         false, entry.userData, gResume.function, gResume.cleanup,
                    entry.objectInstanceID, gResume.mode, 0,     entry.sequence};
}

void DelayedCallManager::GrowQueue() {
    static_assert(std::is_trivially_copyable_v<QueuedCall>, "the queue moves its records as bytes");
    const size_t capacity = m_QueueCapacity == 0 ? kQueueCompactionMinimum * 2 : m_QueueCapacity * 2;
    auto* grown = static_cast<QueuedCall*>(TAVRO_MALLOC(kMemManager, capacity * sizeof(QueuedCall)));
    if (m_Queue != nullptr) {
        std::memcpy(static_cast<void*>(grown), m_Queue, m_QueueSize * sizeof(QueuedCall));
        TAVRO_FREE(kMemManager, m_Queue);
    }
    m_Queue = grown;
    m_QueueCapacity = capacity;
}

// Both entry points in one body, so the call without delay or repeat has its checks folded away.
inline __attribute__((always_inline)) void
DelayedCallManager::Schedule(DelayedCallFunction function, int32_t instanceID, float delay, void* userData,
                             float repeatRate, DelayedCallCleanupFunction cleanup, int32_t mode) {
    // A delay of exactly 0 makes the call due at once, whatever rounding the game time has.
    const double dueTime = GetGameTime() + (delay == 0.0f ? -1.0 : double(delay));
    // A NaN due time or rate would break the order of every call; an infinite rate is a rate like any other.
    if (function == nullptr || std::isnan(dueTime) || std::isnan(repeatRate)) {
        RefuseCall(delay, repeatRate, cleanup, userData);
        return;
    }
    const int32_t firstFrame = (mode & kWaitForNextFrame) != 0 ? GetGameFrameCount() + 1 : -1;
    const uint64_t sequence = m_Sequence++;
    const float key = float(dueTime);
    if (delay == 0.0f && repeatRate == 0.0f && function == gResume.function && cleanup == gResume.cleanup &&
        mode == gResume.mode && userData != nullptr && (m_ResumeHead == m_ResumeTail || !(key < m_ResumeBackTime))) {
        if (m_Resume == nullptr || m_ResumeTail - m_ResumeHead > m_ResumeMask) [[unlikely]]
            GrowResumeQueue();
        ResumeAt(m_ResumeTail) = ResumeCall{key, firstFrame, instanceID, sequence, userData};
        m_ResumeBackTime = key;
        ++m_ResumeTail;
        ++m_ResumeLive;
        return;
    }
    if (delay == 0.0f && (m_QueueHead == m_QueueSize || !(key < QueueBack().dueTime))) {
        if (m_QueueSize == m_QueueCapacity) [[unlikely]]
            GrowQueue();
        new (&m_Queue[m_QueueSize]) QueuedCall(key, firstFrame, repeatRate, userData, function, cleanup, instanceID,
                                               mode, m_PassCounter, sequence);
        ++m_QueueSize;
        ++m_QueueLive;
        return;
    }
    InsertCall(key, Callback{firstFrame, repeatRate, repeatRate != 0.0f, userData, function, cleanup, instanceID, mode,
                             m_PassCounter, sequence});
}

void DelayedCallManager::InsertCall(float dueTime, const Callback& callback) {
    // A multimap inserts after the entries of equal key, so equal due times keep scheduling order.
    m_Calls.insert({dueTime, callback});
}

void DelayedCallManager::CallDelayed(DelayedCallFunction function, int32_t instanceID, float delay, void* userData,
                                     float repeatRate, DelayedCallCleanupFunction cleanup, int32_t mode) {
    Schedule(function, instanceID, delay, userData, repeatRate, cleanup, mode);
}

void DelayedCallManager::KillQueued(size_t index) {
    m_Queue[index].live = false;
    --m_QueueLive;
}

// Drops the dead entries at the front. The live ones move to the front only once there are many dead ones and at
// least as many as live ones: a moved entry is paid for by the passes that killed the dead ones, and the storage
// stops growing. The storage is kept, so a warm queue allocates nothing.
inline void DelayedCallManager::TrimQueue() {
    while (m_ResumeHead < m_ResumeTail && ResumeAt(m_ResumeHead).userData == nullptr)
        ++m_ResumeHead;
    while (m_QueueHead < m_QueueSize && !m_Queue[m_QueueHead].live)
        ++m_QueueHead;
    if (m_QueueHead == m_QueueSize) {
        m_QueueSize = 0;
        m_QueueHead = 0;
    } else if (m_QueueHead >= kQueueCompactionMinimum && m_QueueHead * 2 >= m_QueueSize) {
        m_QueueSize -= m_QueueHead;
        std::memmove(static_cast<void*>(m_Queue), m_Queue + m_QueueHead, m_QueueSize * sizeof(QueuedCall));
        m_QueueHead = 0;
    }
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
    const PassScope pass(this);

    Container::iterator it = m_Calls.begin();
    size_t queued = m_QueueHead;
    // Calls queued by this pass's calls are appended behind this end and are not due in this pass (their pass
    // stamp), so the walk stops here instead of visiting each of them; a coroutine that waits for the next frame
    // re-queues itself on every resume.
    const size_t queueEnd = m_QueueSize;
    // The same for the ring; a pass at points the resume kind's mode does not name would pass over every entry.
    uint64_t resumed = m_ResumeHead;
    const uint64_t resumeEnd = (gResume.mode & modeMask) != 0 ? m_ResumeTail : resumed;
    // The frequent pass: nothing of the map or the queue is due, so the ring's due calls are all there is. Nothing a
    // call schedules can run in this pass (behind the map's walk, behind the ends the pass began with, or stamped),
    // and a cancellation only removes, so one run of the ring ends the pass.
    while (queued < queueEnd && !m_Queue[queued].live)
        ++queued;
    if (resumed < resumeEnd && (it == m_Calls.end() || it->first > now) &&
        (queued == queueEnd || m_Queue[queued].dueTime > now)) {
        m_NextIterator = it;
        // With no bound, a run ends at the first entry not due yet; the ring is in due-time order, so when its last
        // entry is due (every pass but one at a change of frame with a wait of another length), all are.
        const uint64_t stop = !(ResumeAt(resumeEnd - 1).dueTime > now)
                                  ? resumeEnd
                                  : ResumeRunEnd(resumed, resumeEnd, now, std::numeric_limits<float>::infinity(),
                                                 std::numeric_limits<uint64_t>::max());
        gResume.run(*this, resumed, stop, frame);
    } else {
        UpdateMerged(modeMask, now, frame, queued, queueEnd, resumeEnd);
    }
    m_NextIterator = m_Calls.end();
    TrimQueue();
}

// Whether the first live call of the queue from `queued` on, or of the ring from `resumed` on, lies ahead of the
// pass's position (due at or after `from`, the due time of the call the pass is at) and is due at or before
// `dueTime`. Calls scheduled in the running pass count too: one at or after the pass's position is an entry it will
// still meet (and pass over, stamped); one before it was left behind. The two containers are in due-time order and
// every call the pass has not met is due at or after its position, so the first live call of each decides.
bool DelayedCallManager::PendingCallNotAfter(size_t queued, uint64_t resumed, float from, float dueTime) const {
    auto within = [&](float due) { return !(due < from) && !(due > dueTime); };
    while (queued < m_QueueSize && !m_Queue[queued].live)
        ++queued;
    if (queued < m_QueueSize && within(m_Queue[queued].dueTime))
        return true;
    for (resumed = std::max(resumed, m_ResumeHead); resumed < m_ResumeTail; ++resumed) {
        if (ResumeAt(resumed).userData != nullptr)
            return within(ResumeAt(resumed).dueTime);
    }
    return false;
}

void DelayedCallManager::UpdateMerged(int32_t modeMask, float now, int32_t frame, size_t queued, size_t queueEnd,
                                      uint64_t resumeEnd) {
    Container::iterator it = m_Calls.begin();
    uint64_t resumed = m_ResumeHead;
    for (;;) {
        // The next due call of the three containers: by due time, then by scheduling order. Calls scheduled by the
        // calls of this pass are passed over (their pass stamp), wherever they land.
        const size_t queueLimit = std::min(queueEnd, m_QueueSize);
        while (queued < queueLimit && !m_Queue[queued].live)
            ++queued;
        const bool mapDue = it != m_Calls.end() && !(it->first > now);
        const bool queueDue = queued < queueLimit && !(m_Queue[queued].dueTime > now);
        // A clear (or a nested pass's trimming) moves the ring's head past dead entries only.
        resumed = std::max(resumed, m_ResumeHead);
        const uint64_t resumeLimit = std::min(resumeEnd, m_ResumeTail);
        while (resumed < resumeLimit && ResumeAt(resumed).userData == nullptr)
            ++resumed;
        if (resumed < resumeLimit && !(ResumeAt(resumed).dueTime > now)) {
            // The ring's calls that come before the earliest due call of the other two run in one go.
            float boundTime = std::numeric_limits<float>::infinity();
            uint64_t boundSequence = std::numeric_limits<uint64_t>::max();
            if (mapDue) {
                boundTime = it->first;
                boundSequence = it->second.sequence;
            }
            if (queueDue &&
                Earlier(m_Queue[queued].dueTime, m_Queue[queued].callback.sequence, boundTime, boundSequence)) {
                boundTime = m_Queue[queued].dueTime;
                boundSequence = m_Queue[queued].callback.sequence;
            }
            const ResumeCall& head = ResumeAt(resumed);
            if (Earlier(head.dueTime, head.sequence, boundTime, boundSequence)) {
                m_NextIterator = it;
                resumed = RunResumeCalls(resumed, resumeEnd, now, frame, boundTime, boundSequence);
                it = m_NextIterator;
                continue;
            }
        }
        if (!mapDue && !queueDue)
            break;
        const bool fromMap =
            mapDue &&
            (!queueDue || it->first < m_Queue[queued].dueTime ||
             (it->first == m_Queue[queued].dueTime && it->second.sequence < m_Queue[queued].callback.sequence));
        // Fields are read one by one rather than copying the record: the queue's newest entries were written
        // field by field a moment ago, and wide copies of them would wait for those stores.
        const Callback& entry = fromMap ? it->second : m_Queue[queued].callback;
        const float dueTime = fromMap ? it->first : m_Queue[queued].dueTime;
        if (fromMap)
            m_NextIterator = std::next(it);
        if ((entry.mode & modeMask) == 0 || entry.passStamp == m_PassCounter || entry.firstFrame > frame) {
            if (fromMap)
                it = m_NextIterator;
            else
                ++queued;
            continue;
        }
        const DelayedCallFunction function = entry.function;
        const DelayedCallCleanupFunction cleanup = entry.cleanup;
        void* const userData = entry.userData;
        const int32_t instanceID = entry.objectInstanceID;
        const bool repeating = entry.repeating;
        Callback again;
        if (repeating)
            again = entry;
        // Out of its container before the call runs: the call may schedule or cancel others. A queued call may
        // cancel the map entry the walk stands on, so the walk's place is kept where Remove moves it on.
        if (fromMap)
            Remove(it);
        else {
            KillQueued(queued);
            m_NextIterator = it;
        }
        Object* object = Object::IDToPointer(instanceID);
        if (object == nullptr) {
            RunCleanup(cleanup, userData);
        } else if (repeating) {
            float nextDue = dueTime + again.repeatRate;
            // An infinite rate from an infinite due time (-inf + inf) keeps the rate's sign rather than a NaN,
            // which would break the order of every call: +inf never comes due again.
            if (std::isnan(nextDue))
                nextDue = again.repeatRate;
            if ((again.mode & kWaitForNextFrame) != 0)
                again.firstFrame = frame + 1;
            // When the rate is too small to move a float due time the copy would land behind the pass position
            // with the same time and be visited again and again; it waits for the next pass instead.
            if (!(nextDue > dueTime) && again.repeatRate > 0.0f)
                again.passStamp = m_PassCounter;
            again.sequence = m_Sequence++;
            const Container::iterator copy = m_Calls.insert({nextDue, again});
            // The copy is visited again in this pass when it lands at or after the pass's next entry of all three
            // containers. The map's walk alone would pass over a copy that lands before its next entry but behind
            // a due call of the queue or the ring.
            if ((m_NextIterator == m_Calls.end() || nextDue < m_NextIterator->first) &&
                PendingCallNotAfter(fromMap ? queued : queued + 1, resumed, dueTime, nextDue))
                m_NextIterator = copy;
            function(object, userData);
        } else {
            function(object, userData);
            RunCleanup(cleanup, userData);
        }
        // A call may have cancelled the entry that was next; Remove moved the iterator on. A clear empties the
        // queue, which ends its part of the pass.
        it = m_NextIterator;
        if (!fromMap)
            ++queued;
    }
}

// The bound is a copy of the values: a call that cancels the entry it came from only makes the bound earlier than
// the true next entry, which ends this run sooner and lets the pass choose again. Calls scheduled meanwhile are not
// visited: behind the map's walk, behind the ends the pass began with, or stamped with this pass. The ring's entries
// before the end the pass began with were all scheduled before it, so none carries this pass's stamp.
//
// The ring's entries keep their due times and order (a dead entry too), and the ring is in the order of all calls,
// so the entries that end a run (not due yet, or not before the bound) are the ring's tail from some index on: the
// run's length is found by a binary search that calls nothing, and the run itself tests only what a call may
// change (an entry cancelled, a clear).
uint64_t DelayedCallManager::ResumeRunEnd(uint64_t index, uint64_t end, float now, float boundTime,
                                          uint64_t boundSequence) const {
    uint64_t low = index;
    uint64_t high = std::min(end, m_ResumeTail);
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        const ResumeCall& entry = ResumeAt(middle);
        if (entry.dueTime > now || !Earlier(entry.dueTime, entry.sequence, boundTime, boundSequence))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

uint64_t DelayedCallManager::RunResumeCalls(uint64_t index, uint64_t end, float now, int32_t frame, float boundTime,
                                            uint64_t boundSequence) {
    return gResume.run(*this, index, ResumeRunEnd(index, end, now, boundTime, boundSequence), frame);
}

namespace {

// A removed call's clean-up, to run after the containers are changed, in due-time order across them.
struct PendingCleanup {
    float dueTime;
    uint64_t sequence;
    DelayedCallCleanupFunction cleanup;
    void* userData;
};

void RunCleanupsInDueOrder(std::vector<PendingCleanup>& pending) {
    std::sort(pending.begin(), pending.end(), [](const PendingCleanup& a, const PendingCleanup& b) {
        return Earlier(a.dueTime, a.sequence, b.dueTime, b.sequence);
    });
    for (const PendingCleanup& entry : pending)
        RunCleanup(entry.cleanup, entry.userData);
}

} // namespace

template <typename Predicate> void DelayedCallManager::RemoveMatching(int32_t instanceID, Predicate shouldRemove) {
    // The object's calls are visited in due-time order across the three containers (the match function sees them
    // in that order). They are found first and asked after: asking runs the caller's match function. Clean-ups run
    // after the walk, in the same order: one may cancel further calls, which would pull entries out under it.
    struct Candidate {
        float dueTime;
        uint64_t sequence;
        int container; // 0 map, 1 queue, 2 ring
        Container::iterator call;
        uint64_t index;
    };
    std::vector<Candidate> candidates;
    for (Container::iterator it = m_Calls.begin(); it != m_Calls.end(); ++it) {
        if (it->second.objectInstanceID == instanceID)
            candidates.push_back({it->first, it->second.sequence, 0, it, 0});
    }
    for (size_t index = m_QueueHead; index < m_QueueSize; ++index) {
        const QueuedCall& entry = m_Queue[index];
        if (entry.live && entry.callback.objectInstanceID == instanceID)
            candidates.push_back({entry.dueTime, entry.callback.sequence, 1, m_Calls.end(), index});
    }
    for (uint64_t index = m_ResumeHead; index < m_ResumeTail; ++index) {
        const ResumeCall& entry = ResumeAt(index);
        if (entry.userData != nullptr && entry.objectInstanceID == instanceID)
            candidates.push_back({entry.dueTime, entry.sequence, 2, m_Calls.end(), index});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return Earlier(a.dueTime, a.sequence, b.dueTime, b.sequence);
    });

    std::vector<PendingCleanup> removed;
    for (const Candidate& candidate : candidates) {
        if (candidate.container == 0) {
            const Callback& callback = candidate.call->second;
            if (!shouldRemove(callback))
                continue;
            if (callback.cleanup != nullptr && callback.userData != nullptr)
                removed.push_back({candidate.dueTime, candidate.sequence, callback.cleanup, callback.userData});
            Remove(candidate.call);
        } else if (candidate.container == 1) {
            const QueuedCall& entry = m_Queue[candidate.index];
            if (!shouldRemove(entry.callback))
                continue;
            if (entry.callback.cleanup != nullptr && entry.callback.userData != nullptr)
                removed.push_back(
                    {candidate.dueTime, candidate.sequence, entry.callback.cleanup, entry.callback.userData});
            KillQueued(candidate.index);
        } else {
            ResumeCall& entry = ResumeAt(candidate.index);
            if (!shouldRemove(ResumeCallback(entry)))
                continue;
            if (gResume.cleanup != nullptr)
                removed.push_back({candidate.dueTime, candidate.sequence, gResume.cleanup, entry.userData});
            entry.userData = nullptr;
            --m_ResumeLive;
        }
    }
    for (const PendingCleanup& entry : removed)
        RunCleanup(entry.cleanup, entry.userData);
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
    QueuedCall* const queue = m_Queue;
    const size_t queueSize = m_QueueSize;
    m_Queue = nullptr;
    m_QueueSize = 0;
    m_QueueCapacity = 0;
    const size_t head = m_QueueHead;
    m_QueueHead = 0;
    m_QueueLive = 0;
    // The ring's indices keep counting: a running pass holds one and finds the ring empty behind it.
    ResumeCall* const ring = m_Resume;
    const uint64_t ringMask = m_ResumeMask;
    const uint64_t ringHead = m_ResumeHead;
    const uint64_t ringTail = m_ResumeTail;
    m_Resume = nullptr;
    m_ResumeMask = 0;
    m_ResumeHead = m_ResumeTail;
    m_ResumeLive = 0;
    std::vector<PendingCleanup> pending;
    pending.reserve(calls.size());
    for (const auto& entry : calls)
        pending.push_back({entry.first, entry.second.sequence, entry.second.cleanup, entry.second.userData});
    for (size_t index = head; index < queueSize; ++index) {
        if (queue[index].live)
            pending.push_back({queue[index].dueTime, queue[index].callback.sequence, queue[index].callback.cleanup,
                               queue[index].callback.userData});
    }
    for (uint64_t index = ringHead; index < ringTail; ++index) {
        const ResumeCall& entry = ring[index & ringMask];
        if (entry.userData != nullptr)
            pending.push_back({entry.dueTime, entry.sequence, gResume.cleanup, entry.userData});
    }
    if (queue != nullptr)
        TAVRO_FREE(kMemManager, queue);
    if (ring != nullptr)
        TAVRO_FREE(kMemManager, ring);
    RunCleanupsInDueOrder(pending);
}

bool DelayedCallManager::HasDelayedCall(int32_t instanceID, DelayedCallFunction function) const {
    for (const auto& entry : m_Calls) {
        if (entry.second.objectInstanceID == instanceID && (function == nullptr || entry.second.function == function))
            return true;
    }
    for (size_t index = m_QueueHead; index < m_QueueSize; ++index) {
        const QueuedCall& entry = m_Queue[index];
        if (entry.live && entry.callback.objectInstanceID == instanceID &&
            (function == nullptr || entry.callback.function == function))
            return true;
    }
    for (uint64_t index = m_ResumeHead; index < m_ResumeTail; ++index) {
        const ResumeCall& entry = ResumeAt(index);
        if (entry.userData != nullptr && entry.objectInstanceID == instanceID &&
            (function == nullptr || gResume.function == function))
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

namespace {

// The context's manager. While a pass runs, a call it schedules (a coroutine's next wait) usually goes to the manager
// running it, which is recognised by its address instead of by the context's class check.
inline DelayedCallManager* GetManagerForScheduling() {
    Object* const slot = GetManagerPtrFromContextSlot<kDelayedCallManagerSlot>();
    return slot != nullptr && slot == gPassManager ? gPassManager : GetDelayedCallManager();
}

// The manager a call is scheduled into; without one the call is dropped, reported, and its clean-up runs.
inline DelayedCallManager* ManagerForCall(DelayedCallCleanupFunction cleanup, void* userData) {
    DelayedCallManager* manager = GetManagerForScheduling();
    if (manager == nullptr) {
        ErrorString("CallDelayed: there is no delayed call manager; the call is dropped");
        RunCleanup(cleanup, userData);
    }
    return manager;
}

} // namespace

namespace {

// The general path of CallDelayedWithoutDelay.
[[gnu::noinline]] void ScheduleWithoutDelay(DelayedCallFunction function, int32_t instanceID, void* userData,
                                            DelayedCallCleanupFunction cleanup, int32_t mode) {
    if (DelayedCallManager* manager = ManagerForCall(cleanup, userData))
        manager->CallDelayed(function, instanceID, 0.0f, userData, 0.0f, cleanup, mode);
}

} // namespace

// Schedule's body for a call without delay, for the common case only, with nothing done unless it answers true: the
// clock is read from its fields and the record fits the queue's room and order. Without a call it keeps its
// arguments in registers; every other case goes the general way.
inline bool DelayedCallManager::QueueWithoutDelay(DelayedCallFunction function, int32_t instanceID, void* userData,
                                                  DelayedCallCleanupFunction cleanup, int32_t mode) {
    const double* const timeField = TimeManagerDetail::g_CurTimeField;
    if (timeField == nullptr || function == nullptr)
        return false;
    const double dueTime = *timeField - 1.0;
    if (std::isnan(dueTime))
        return false;
    const float key = float(dueTime);
    if ((m_QueueHead != m_QueueSize && key < QueueBack().dueTime) || m_QueueSize == m_QueueCapacity)
        return false;
    const int32_t firstFrame = (mode & kWaitForNextFrame) != 0 ? *TimeManagerDetail::g_FrameCountField + 1 : -1;
    new (&m_Queue[m_QueueSize])
        QueuedCall(key, firstFrame, 0.0f, userData, function, cleanup, instanceID, mode, m_PassCounter, m_Sequence++);
    ++m_QueueSize;
    ++m_QueueLive;
    return true;
}

void CallDelayedWithoutDelay(DelayedCallFunction function, int32_t instanceID, void* userData,
                             DelayedCallCleanupFunction cleanup, int32_t mode) {
    // A call scheduled from inside a pass into the manager running it (a coroutine's next wait) usually takes the
    // short path.
    Object* const slot = GetManagerPtrFromContextSlot<kDelayedCallManagerSlot>();
    if (slot != nullptr && slot == gPassManager &&
        gPassManager->QueueWithoutDelay(function, instanceID, userData, cleanup, mode))
        return;
    ScheduleWithoutDelay(function, instanceID, userData, cleanup, mode);
}

void DelayedCallManager::RequeueResumeGeneral(int32_t instanceID, void* userData) {
    ScheduleWithoutDelay(gResume.function, instanceID, userData, gResume.cleanup, gResume.mode);
}

void CallDelayedResume(int32_t instanceID, void* userData) {
    Object* const slot = GetManagerPtrFromContextSlot<kDelayedCallManagerSlot>();
    if (slot != nullptr && slot == gPassManager &&
        gPassManager->QueueResumeFromPass(instanceID, userData, gResume.mode))
        return;
    ScheduleWithoutDelay(gResume.function, instanceID, userData, gResume.cleanup, gResume.mode);
}

void CallDelayed(DelayedCallFunction function, int32_t instanceID, float delay, void* userData, float repeatRate,
                 DelayedCallCleanupFunction cleanup, int32_t mode) {
    if (DelayedCallManager* manager = ManagerForCall(cleanup, userData))
        manager->CallDelayed(function, instanceID, delay, userData, repeatRate, cleanup, mode);
}
