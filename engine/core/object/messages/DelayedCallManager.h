#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/memory/StaticNodePool.h"
#include "engine/core/object/managers/GameManager.h"

// The function a delayed call runs, with the object it names (alive) and its user data.
using DelayedCallFunction = void (*)(Object* object, void* userData);
// Frees a call's user data; runs when the call ends without running again (or never ran).
using DelayedCallCleanupFunction = void (*)(void* userData);
// Decides which of an object's calls a cancellation removes: true for the calls to remove.
using DelayedCallMatchFunction = bool (*)(void* userData, void* matchData);

// The allocator of the call map: its nodes come from one fixed-block pool ("mempoolalloc", 32768-byte bubbles,
// label PoolAlloc) made on first use and destroyed with the static pools at clean-up, so scheduling a call makes
// no general allocation.
struct DelayedCallPoolTag {};
template <typename T> using DelayedCallAllocator = StaticNodePoolAllocator<T, DelayedCallPoolTag>;

// The points of the frame at which a call may run (its mode is a set of these).
enum DelayedCallMode : int32_t {
    kRunFixedFrameRate = 1,      // after the fixed-update pass of each fixed time step
    kRunDynamicFrameRate = 2,    // after the update pass, and again after the late-update pass
    kRunStartupFrame = 4,        // once per frame, before the fixed time steps
    kWaitForNextFrame = 8,       // not a point: the call may not run before the next frame
    kAfterLoadingCompleted = 16, // after a scene has been loaded
    kEndOfFrame = 32,            // at the end of a rendered frame
};

// Runs native functions later: after a delay in game seconds, not before a given frame, and only at the points of
// the frame the caller chose. Calls name their object by instance ID and are dropped once it no longer exists.
// Main thread only. The global manager in manager-context slot 8.
class DelayedCallManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98, false)

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    // Runs ClearAll.
    ~DelayedCallManager() override;

    // One pass over the due calls with the frame points in `modeMask`.
    virtual void Update(int32_t modeMask);

    // Schedules one call. A NaN delay or repeat rate is refused with an error (the clean-up runs), since such a due
    // time would break the ordering of every call. An infinite rate is kept: +inf runs once and then never comes
    // due again (it waits for a cancellation or ClearAll), -inf runs at most once a pass, as any negative rate.
    void CallDelayed(DelayedCallFunction function, int32_t instanceID, float delay, void* userData, float repeatRate,
                     DelayedCallCleanupFunction cleanup, int32_t mode);
    // Removes the object's calls of `function` that `match` accepts (all of them when match is null), running
    // their clean-ups. The calls are visited, and their clean-ups run, in due-time order. Safe from inside a
    // running call.
    void CancelCallDelayed(int32_t instanceID, DelayedCallFunction function, DelayedCallMatchFunction match,
                           void* matchData);
    // Removes the object's calls of either function.
    void CancelCallDelayedEither(int32_t instanceID, DelayedCallFunction functionA, DelayedCallFunction functionB);
    // Runs every call's clean-up in due-time order and removes all calls.
    void ClearAll();

    // The number of scheduled calls, and whether the object has a call of that function (null: of any function).
    size_t GetCallCount() const { return m_Calls.size() + m_QueueLive + m_ResumeLive; }
    bool HasDelayedCall(int32_t instanceID, DelayedCallFunction function) const;

private:
    struct Callback {
        int32_t firstFrame; // -1, or the frame count from which the call may run
        float repeatRate;
        bool repeating;
        void* userData;
        DelayedCallFunction function;
        DelayedCallCleanupFunction cleanup;
        int32_t objectInstanceID;
        int32_t mode;
        int32_t passStamp; // the pass counter when the call was scheduled
        uint64_t sequence; // scheduling order, which breaks ties of equal due times between the two containers
    };
    // A call without delay waiting in the queue; dead once run or cancelled.
    struct QueuedCall {
        // Made in place in the queue from the fields (no record built first and copied in).
        QueuedCall(float due, int32_t firstFrame, float repeatRate, void* userData, DelayedCallFunction function,
                   DelayedCallCleanupFunction cleanup, int32_t instanceID, int32_t mode, int32_t passStamp,
                   uint64_t sequence)
            : dueTime(due),
              live(true), callback{firstFrame, repeatRate, repeatRate != 0.0f, userData, function, cleanup,
                                   instanceID, mode,       passStamp,          sequence} {}
        float dueTime;
        bool live;
        Callback callback;
    };
    // A call of the resume kind (SetDelayedResumeCall) without delay: its function, clean-up and mode are the
    // kind's, and its user data is never null, so a null one marks the entry dead (run or cancelled).
    struct ResumeCall {
        float dueTime;
        int32_t firstFrame;
        int32_t objectInstanceID;
        uint64_t sequence;
        void* userData;
    };
    // Keyed by due time; an entry goes after the entries of equal due time.
    using Container =
        std::multimap<float, Callback, std::less<float>, DelayedCallAllocator<std::pair<const float, Callback>>>;

    // CallDelayedWithoutDelay schedules through the body of CallDelayed, inlined with the delay and rate known.
    friend void CallDelayedWithoutDelay(DelayedCallFunction function, int32_t instanceID, void* userData,
                                        DelayedCallCleanupFunction cleanup, int32_t mode);
    friend void CallDelayedResume(int32_t instanceID, void* userData);
    void Schedule(DelayedCallFunction function, int32_t instanceID, float delay, void* userData, float repeatRate,
                  DelayedCallCleanupFunction cleanup, int32_t mode);
    bool QueueWithoutDelay(DelayedCallFunction function, int32_t instanceID, void* userData,
                           DelayedCallCleanupFunction cleanup, int32_t mode);
    // The map's insertion, out of the queue's path: with it out of line, and the clock read from its fields, a
    // call without delay is scheduled by a function that calls nothing and so saves no registers.
    [[gnu::noinline]] void InsertCall(float dueTime, const Callback& callback);
    template <typename Predicate> void RemoveMatching(int32_t instanceID, Predicate shouldRemove);
    Container::iterator Remove(Container::iterator it);
    void KillQueued(size_t index);
    void TrimQueue();
    // Doubles the queue's storage (out of the scheduling path, which then keeps its arguments in registers).
    [[gnu::noinline]] void GrowQueue();
    QueuedCall& QueueBack() { return m_Queue[m_QueueSize - 1]; }
    // Appends a resume call to the ring when the clock is read from its fields and the record fits the ring's room
    // and order (DelayedCallResumeRun.h); false, with nothing done, otherwise.
    inline bool QueueResumeFromPass(int32_t instanceID, void* userData, int32_t mode);
    // The ring's own schedule of a call that answered true; the general way when the short one does not apply.
    template <class Kind> inline void RequeueResume(int32_t instanceID, void* userData);
    [[gnu::noinline]] void RequeueResumeGeneral(int32_t instanceID, void* userData);
    [[gnu::noinline]] void GrowResumeQueue();
    ResumeCall& ResumeAt(uint64_t index) { return m_Resume[index & m_ResumeMask]; }
    const ResumeCall& ResumeAt(uint64_t index) const { return m_Resume[index & m_ResumeMask]; }
    // Runs the due resume calls from `index` on that come before the due time and sequence given (the earliest due
    // call of the other two containers when the run began) and answers where it stopped.
    uint64_t RunResumeCalls(uint64_t index, uint64_t end, float now, int32_t frame, float boundTime,
                            uint64_t boundSequence);
    // Where such a run stops: the first entry from `index` that is not due or not before the bound.
    uint64_t ResumeRunEnd(uint64_t index, uint64_t end, float now, float boundTime, uint64_t boundSequence) const;
    Callback ResumeCallback(const ResumeCall& entry) const;
    // The pass's common case (only ring calls due) apart from the general merge, which keeps the registers and the
    // stack frame the merge needs out of it.
    [[gnu::noinline]] void UpdateMerged(int32_t modeMask, float now, int32_t frame, size_t queued, size_t queueEnd,
                                        uint64_t resumeEnd);
    bool PendingCallNotAfter(size_t queued, uint64_t resumed, float from, float dueTime) const;

public:
    // The ring's run of the due entries [index, stop) with the kind's resume, clean-up and mode known at compile
    // time (defined in DelayedCallResumeRun.h, instantiated by the kind's owner and given to SetDelayedResumeCall):
    // a resume then makes no call through a pointer but the ones it makes itself. Answers `stop`.
    template <class Kind>
    static uint64_t RunResumeCallsOf(DelayedCallManager& manager, uint64_t index, uint64_t stop, int32_t frame);

private:
    // Calls without delay (every coroutine waiting for the next frame) are due at the game time they were
    // scheduled, which never decreases while the game runs: they go to the back of a queue that stays in due-time
    // order, and the pass merges it with the map. This spares the map's node allocation and rebalancing for the
    // most frequent call. A call whose time would break the queue's order goes to the map.
    // The queue is a plain array of its records (they are trivially copyable): appending tests its room and nothing
    // else, and the growth stays out of line.
    Container m_Calls;
    QueuedCall* m_Queue = nullptr;
    size_t m_QueueSize = 0;
    size_t m_QueueCapacity = 0;
    size_t m_QueueHead = 0; // entries before it are dead
    size_t m_QueueLive = 0;
    uint64_t m_Sequence = 0;
    // The resume calls (a coroutine waiting for the next frame: every coroutine resumes this way at least once a
    // frame) in a ring of narrow records of their own, in scheduling order and so in due-time order, as the
    // queue above. The pass merges the three containers by due time, then scheduling order, so a resume runs
    // exactly where its general record would have run; it passes over the ring in a pass whose points the kind's
    // mode does not name. Indices count up for ever (a slot is an index masked by the ring's size), so a position
    // held by a running pass stays valid through growth and through the trimming of a nested pass; trimming moves
    // nothing.
    ResumeCall* m_Resume = nullptr;
    uint64_t m_ResumeMask = 0; // the ring's size less one (a power of two)
    uint64_t m_ResumeHead = 0; // entries before it are dead
    uint64_t m_ResumeTail = 0;
    size_t m_ResumeLive = 0;
    float m_ResumeBackTime = 0.0f;      // the due time of the ring's last entry (dead or alive)
    Container::iterator m_NextIterator; // the entry the running pass visits next; end outside a pass
    int32_t m_PassCounter = 0;
};

// The kind of call the managers keep their narrow ring for: calls without delay or repeat of one function, clean-up
// and mode, with user data (the script host's coroutine resume). Any other call, and every call while no kind is
// set, goes to the general containers; the order of all calls is the same either way. Set before calls of the kind
// are scheduled, or with none pending.
//
// The ring runs a call of the kind through `resume`, which does what `function` does, except that where `function`
// would end by scheduling the same call once more (CallDelayedResume with the same object and user data, as its
// last act) `resume` answers true instead. The ring then schedules that call itself, and the new call takes over
// what the clean-up of the one that ran would have released, so that clean-up does not run. Cancellation and
// HasDelayedCall name the kind by `function`.
//
// `run` (may be null) runs the ring's due calls of the kind: DelayedCallManager::RunResumeCallsOf<Kind>, whose Kind
// has the kind's resume and clean-up as inline functions (see DelayedCallResumeRun.h); null runs them through
// `resume` and `cleanup`.
using DelayedResumeFunction = bool (*)(Object* object, void* userData);
using DelayedResumeRunFunction = uint64_t (*)(DelayedCallManager& manager, uint64_t index, uint64_t stop,
                                              int32_t frame);
void SetDelayedResumeCall(DelayedCallFunction function, DelayedResumeFunction resume,
                          DelayedCallCleanupFunction cleanup, int32_t mode, DelayedResumeRunFunction run = nullptr);

// The manager in manager-context slot 8; null (reported) while there is none.
DelayedCallManager* GetDelayedCallManager();
// The same without the report, for callers that have nothing to cancel or schedule while there is no manager
// (shut-down, tests without the manager).
DelayedCallManager* FindDelayedCallManager();

// Schedules a call on the context's manager. Without a manager the call is reported and its clean-up runs.
void CallDelayed(DelayedCallFunction function, int32_t instanceID, float delay = 0.0f, void* userData = nullptr,
                 float repeatRate = 0.0f, DelayedCallCleanupFunction cleanup = nullptr,
                 int32_t mode = kRunDynamicFrameRate | kRunStartupFrame);
// CallDelayed(function, instanceID, 0, userData, 0, cleanup, mode), the same in every respect, by a shorter path
// for the most frequent call (a coroutine's next-frame wait): one function with the general checks folded away.
void CallDelayedWithoutDelay(DelayedCallFunction function, int32_t instanceID, void* userData,
                             DelayedCallCleanupFunction cleanup, int32_t mode);
// CallDelayedWithoutDelay with the resume kind's function, clean-up and mode (SetDelayedResumeCall), user data not
// null: from inside a pass of the context's manager it appends one narrow record to the manager's ring.
void CallDelayedResume(int32_t instanceID, void* userData);
