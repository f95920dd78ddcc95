#include "engine/core/threads/JobScheduler.h"

#include <new>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/SystemInfo.h"

namespace {
JobScheduler* g_JobScheduler = nullptr;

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
        // Nothing waits for them to run: a worker's first act is to look for work, and the thread that waits for a
        // group runs that group's jobs itself. One the system refuses (reported by Thread::Run) leaves its share to
        // the others.
        for (int i = 0; i < m_WorkerCount; ++i) {
            m_Workers[i].SetName("TavroWorker");
            m_Workers[i].Run(&JobScheduler::WorkerLoop, this, 0, startProcessor < 0 ? -1 : startProcessor + i);
        }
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
    // A free group that a worker is still leaving would make us wait for it: take one without workers first, and
    // such a group only when every free group has one.
    int group = TryBeginGroup(maxJobs, true);
    if (group < 0)
        group = TryBeginGroup(maxJobs, false);
    if (group < 0)
        ErrorString("JobScheduler: too many job groups");
    return group;
}

int JobScheduler::TryBeginGroup(int maxJobs, bool skipOccupied) {
    m_Lock.Lock();
    int found = -1;
    for (int i = 0; i < m_GroupCount; ++i) {
        const JobGroup& group = m_Groups[i];
        if (group.pending.load() == -1 && (!skipOccupied || group.threadsInside == 0)) {
            found = i;
            break;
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

int32_t JobScheduler::WorkerLoop(void* userData) {
    JobScheduler* self = static_cast<JobScheduler*>(userData);
    int currentGroup = -1;
    while (!self->m_Quit.load()) {
        JobInfo job;
        JobGroup* group = nullptr;
        if (self->FindJobForWorker(currentGroup, job, group)) {
            self->RunJob(*group, job);
            continue;
        }
        // Nothing to do: sleep until a submission wakes us. A job submitted just before the count rose waits for
        // the next wake-up or is run by the thread that waits for its group, so none is lost.
        self->m_IdleWorkers.fetch_add(1);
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
