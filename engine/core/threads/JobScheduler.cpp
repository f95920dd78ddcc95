#include "engine/core/threads/JobScheduler.h"

#include <new>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/SystemInfo.h"

namespace {
JobScheduler* g_JobScheduler = nullptr;

// Eases a busy-wait on the processor (and on a hyper-threaded sibling).
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

template <typename T> T* CreateArray(int count, MemLabelId label) {
    if (count <= 0)
        return nullptr;
    T* items = static_cast<T*>(TAVRO_MALLOC_ALIGNED(label, sizeof(T) * size_t(count), alignof(T)));
    for (int i = 0; i < count; ++i)
        new (&items[i]) T();
    return items;
}

template <typename T> void DestroyArray(T* items, int count, MemLabelId label) {
    if (items == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        items[i].~T();
    TAVRO_FREE(label, items);
}
} // namespace

int JobScheduler::ComputeWorkerCount(int processorCount) {
    const int workers = processorCount - 1;
    if (workers < 0)
        return 0;
    return workers > kMaxWorkerCount ? kMaxWorkerCount : workers;
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int startProcessor)
    : m_Groups(nullptr), m_GroupCount(groupCount > 0 ? groupCount : 0),
      m_WorkerCount(workerCount > kMaxWorkerCount ? kMaxWorkerCount : workerCount), m_Workers(nullptr), m_Quit(false),
      m_IdleWorkers(0), m_ActiveGroup(0) {
    m_Groups = CreateArray<JobGroup>(m_GroupCount, kMemThread);

    if (m_WorkerCount >= 1) {
        m_Workers = CreateArray<Thread>(m_WorkerCount, kMemThread);
        for (int i = 0; i < m_WorkerCount; ++i) {
            m_Workers[i].SetName("TavroWorker");
            m_Workers[i].Run(&JobScheduler::WorkerLoop, this, 0, startProcessor < 0 ? -1 : startProcessor + i);
        }
        for (int i = 0; i < m_WorkerCount; ++i)
            m_StartedSemaphore.WaitForSignal();
    }
}

JobScheduler::~JobScheduler() {
    if (m_WorkerCount >= 1) {
        m_Quit.store(true, std::memory_order_seq_cst);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_WakeSemaphore.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].WaitForExit(true);
        DestroyArray(m_Workers, m_WorkerCount, kMemThread);
        m_Workers = nullptr;
    }
    for (int i = 0; i < m_GroupCount; ++i) {
        if (m_Groups[i].jobs != nullptr)
            TAVRO_FREE(kMemDynamicArray, m_Groups[i].jobs);
    }
    DestroyArray(m_Groups, m_GroupCount, kMemThread);
    m_Groups = nullptr;
}

int JobScheduler::GetGroupJobCapacity(int group) const {
    return IsValidGroup(group) ? m_Groups[group].capacity : 0;
}

int JobScheduler::BeginGroup(int maxJobs) {
    if (maxJobs < 0) {
        ErrorString("JobScheduler: negative job count");
        maxJobs = 0;
    }
    const int group = TryBeginGroup(maxJobs);
    if (group < 0)
        ErrorString("JobScheduler: too many job groups");
    return group;
}

int JobScheduler::TryBeginGroup(int maxJobs) {
    // Of the free groups, the best by rank: 0 holds the jobs already and no worker is still leaving it; 1 holds them
    // but a worker is leaving (a short wait); 2 and 3 must grow their array, without and with a worker leaving.
    // Which group a worker lingers in is up to the thread timing, so a group that already holds the jobs comes
    // before one that would allocate: a steady loop of batches then stops allocating once warm, under any load.
    m_Lock.Lock();
    int found = -1;
    int foundRank = 4;
    for (int i = 0; i < m_GroupCount && foundRank > 0; ++i) {
        const JobGroup& group = m_Groups[i];
        if (group.pending.load() != -1)
            continue;
        const int rank = (group.capacity >= maxJobs ? 0 : 2) + (group.threadsInside != 0 ? 1 : 0);
        if (rank < foundRank) {
            found = i;
            foundRank = rank;
        }
    }
    if (found < 0) {
        m_Lock.Unlock();
        return -1;
    }

    JobGroup& group = m_Groups[found];
    group.pending.store(1);
    // A worker may still be leaving the group's previous batch: let it out before the counters restart.
    while (group.threadsInside != 0) {
        m_Lock.Unlock();
        std::this_thread::yield();
        m_Lock.Lock();
    }

    group.nextJob.store(0);
    group.jobCount.store(0);
    const int needed = (maxJobs + kJobArrayGranularity - 1) / kJobArrayGranularity * kJobArrayGranularity;
    if (needed > group.capacity) {
        void* grown = TAVRO_REALLOC(kMemDynamicArray, group.jobs, sizeof(JobInfo) * size_t(needed));
        if (grown != nullptr) {
            group.jobs = static_cast<JobInfo*>(grown);
            group.capacity = needed;
        }
    }
    // Without the memory for all of them, the group takes only as many jobs as it can hold.
    group.maxJobs = maxJobs < group.capacity ? maxJobs : group.capacity;
    m_Lock.Unlock();
    return found;
}

bool JobScheduler::SubmitJob(int groupID, JobFunction function, void* userData, int32_t* result) {
    if (m_WorkerCount < 1) {
        const int32_t value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }
    if (!IsValidGroup(groupID) || m_Groups[groupID].pending.load() < 1) {
        ErrorString("Invalid job group ID");
        return false;
    }
    JobGroup& group = m_Groups[groupID];
    // Only the owner submits, so the count cannot change under us.
    const int32_t index = group.jobCount.load();
    if (index >= group.maxJobs) {
        ErrorString("JobScheduler: job group is full");
        return false;
    }
    group.pending.fetch_add(1);
    group.jobs[index] = JobInfo{function, userData, result};
    // The job is complete before the count makes it visible to the workers.
    const int32_t count = group.jobCount.fetch_add(1) + 1;
    WakeWorkers(count - group.nextJob.load());
    return true;
}

void JobScheduler::WakeWorkers(int count) {
    for (int signalled = 0; signalled < count && m_IdleWorkers.load() > 0; ++signalled) {
        if (m_IdleWorkers.fetch_sub(1) - 1 < 0) {
            m_IdleWorkers.fetch_add(1);
            return;
        }
        m_WakeSemaphore.Signal();
    }
}

bool JobScheduler::TakeJob(JobGroup& group, JobInfo& outJob) {
    int32_t next = group.nextJob.load();
    while (next < group.jobCount.load()) {
        if (group.nextJob.compare_exchange_weak(next, next + 1)) {
            outJob = group.jobs[next];
            return true;
        }
    }
    return false;
}

void JobScheduler::RunJob(JobGroup& group, const JobInfo& job) {
    const int32_t value = job.function(job.userData);
    if (job.result != nullptr) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        *job.result = value;
    }
    if (group.pending.fetch_sub(1) - 1 == 0)
        group.done.Signal();
}

bool JobScheduler::FindJobForWorker(int& currentGroup, JobInfo& outJob, JobGroup*& outGroup) {
    // Staying in the active group costs no lock.
    if (currentGroup >= 0 && currentGroup == m_ActiveGroup.load() && TakeJob(m_Groups[currentGroup], outJob)) {
        outGroup = &m_Groups[currentGroup];
        return true;
    }

    m_Lock.Lock();
    if (currentGroup >= 0)
        --m_Groups[currentGroup].threadsInside;
    const int start = m_ActiveGroup.load();
    for (int i = 0; i < m_GroupCount; ++i) {
        const int g = (start + i) % m_GroupCount;
        if (TakeJob(m_Groups[g], outJob)) {
            ++m_Groups[g].threadsInside;
            m_ActiveGroup.store(g);
            currentGroup = g;
            outGroup = &m_Groups[g];
            m_Lock.Unlock();
            return true;
        }
    }
    currentGroup = -1;
    m_Lock.Unlock();
    return false;
}

bool JobScheduler::HasQueuedJob() const {
    for (int i = 0; i < m_GroupCount; ++i) {
        if (m_Groups[i].nextJob.load() < m_Groups[i].jobCount.load())
            return true;
    }
    return false;
}

bool JobScheduler::SpinForQueuedJob() const {
    for (int i = 0; i < kIdleSpinCount; ++i) {
        if (HasQueuedJob() || m_Quit.load(std::memory_order_relaxed))
            return true;
        CpuRelax();
    }
    return false;
}

bool JobScheduler::TryLeaveIdle() {
    int32_t idle = m_IdleWorkers.load();
    while (idle > 0) {
        if (m_IdleWorkers.compare_exchange_weak(idle, idle - 1))
            return true;
    }
    return false;
}

int32_t JobScheduler::WorkerLoop(void* userData) {
    JobScheduler* self = static_cast<JobScheduler*>(userData);
    self->m_StartedSemaphore.Signal();
    int currentGroup = -1;
    while (!self->m_Quit.load()) {
        JobInfo job;
        JobGroup* group = nullptr;
        if (self->FindJobForWorker(currentGroup, job, group)) {
            self->RunJob(*group, job);
            continue;
        }
        // Jobs tend to come in bursts from a submitting thread that is slower than the workers: watch for the next
        // one a little while before going to sleep, so that a burst does not cost a wake-up per job.
        if (self->SpinForQueuedJob())
            continue;
        self->m_IdleWorkers.fetch_add(1);
        // A job submitted between the search above and the count found no idle worker to wake: look once more now
        // that the count is visible, and if there is work take the count back. When a submitter has already used
        // the count to signal, the wait below takes that signal and returns at once.
        if (self->HasQueuedJob() && self->TryLeaveIdle())
            continue;
        self->m_WakeSemaphore.WaitForSignal();
    }
    return 0;
}

void JobScheduler::WaitForGroup(int groupID) {
    if (!IsValidGroup(groupID) || m_Groups[groupID].pending.load() < 1) {
        ErrorString("Invalid job group ID");
        return;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.pending.fetch_sub(1) - 1 != 0) {
        // Point idle workers here, and do the group's work instead of sleeping while any is left.
        m_ActiveGroup.store(groupID);
        JobInfo job;
        while (TakeJob(group, job))
            RunJob(group, job);
        // Whoever finishes the last job signals; if that was this thread the wait returns at once.
        group.done.WaitForSignal();
    }
    group.pending.fetch_sub(1); // back to -1: free
}

void CreateJobScheduler() {
    if (g_JobScheduler != nullptr)
        return;
    const int workers = JobScheduler::ComputeWorkerCount(SystemInfo::GetProcessorCount());
    g_JobScheduler = TAVRO_NEW(JobScheduler, kMemThread)(workers, JobScheduler::kDefaultGroupCount, -1);
}

void DestroyJobScheduler() {
    TAVRO_DELETE(g_JobScheduler, kMemThread);
    g_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler() {
    return g_JobScheduler;
}
