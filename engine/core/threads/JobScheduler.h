#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/threads/LightweightLock.h"
#include "engine/core/threads/Semaphore.h"

class Thread;

// Spreads batches of independent jobs over worker threads. A caller opens a job group, submits one job per work
// item and waits for the group; while it waits it runs its own group's queued jobs, so the work gets done even
// when every worker is busy elsewhere or there are no workers at all.
//
// Calling rules: the thread that began a group is the only one that submits to it and waits for it; every group
// that BeginGroup handed out is waited for exactly once, which frees it; a job must not wait for its own group.
class JobScheduler {
public:
    using JobFunction = int32_t (*)(void* userData);

    static constexpr int kMaxWorkerCount = 128;
    static constexpr int kDefaultGroupCount = 16;
    // Job arrays grow in steps of this many entries and keep their capacity between uses.
    static constexpr int kJobArrayGranularity = 256;

    // Workers are "TavroWorker" threads; a worker count of 0 or less runs every job at once on the submitting
    // thread. The start processor is a placement hint that has no effect on this platform (-1: none).
    JobScheduler(int workerCount, int groupCount, int startProcessor = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // The lowest free group for at most maxJobs jobs (one no worker is still leaving, if there is one), or -1 (with
    // an error) when every group is taken.
    int BeginGroup(int maxJobs);
    // True when the job was queued (or, without workers, already run). False, with an error, for an invalid group
    // or a group that already holds the number of jobs given to BeginGroup; such a job is not run.
    bool SubmitJob(int group, JobFunction function, void* userData, int32_t* result);
    // Returns when every job of the group has finished (result slots written) and frees the group.
    void WaitForGroup(int group);

    int GetWorkerCount() const { return m_WorkerCount > 0 ? m_WorkerCount : 0; }
    int GetGroupCount() const { return m_GroupCount; }
    // The number of job entries the group's array can hold without growing; 0 for an invalid group.
    int GetGroupJobCapacity(int group) const;

    // The worker count the engine's scheduler uses for a device with the given number of processors.
    static int ComputeWorkerCount(int processorCount);

private:
    struct JobInfo {
        JobFunction function;
        void* userData;
        int32_t* result;
    };

    // The three counters are hit by different threads for every job (finishers, takers, the submitter): each
    // gets its own cache line so that they do not slow one another down.
    struct JobGroup {
        alignas(64) std::atomic<int32_t> pending{-1}; // -1 free; else 1 for the owner plus one per unfinished job
        int32_t threadsInside = 0;                    // workers taking jobs from this group; changed under the lock
        alignas(64) std::atomic<int32_t> nextJob{0};
        alignas(64) std::atomic<int32_t> jobCount{0};
        int32_t maxJobs = 0; // the number of jobs promised to BeginGroup
        int32_t capacity = 0;
        JobInfo* jobs = nullptr;
        Semaphore done; // signalled when pending falls to 0
    };

    static int32_t WorkerLoop(void* userData);

    bool IsValidGroup(int group) const { return group >= 0 && group < m_GroupCount; }
    // The lowest free group (skipping those a worker is still inside when asked), opened for maxJobs; -1: none.
    int TryBeginGroup(int maxJobs, bool skipOccupied);
    void WakeWorkers(int count);
    bool TakeJob(JobGroup& group, JobInfo& outJob);
    void RunJob(JobGroup& group, const JobInfo& job);
    // Finds a job for a worker, moving the worker between groups; currentGroup is -1 for none.
    bool FindJobForWorker(int& currentGroup, JobInfo& outJob, JobGroup*& outGroup);

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_WorkerCount;
    Thread* m_Workers;
    std::atomic<bool> m_Quit;
    LightweightLock m_Lock;
    Semaphore m_WakeSemaphore; // idle workers wait on it
    std::atomic<int32_t> m_IdleWorkers;
    std::atomic<int32_t> m_ActiveGroup;
};

// The process's scheduler, created during the engine's graphics start-up and destroyed at clean-up.
void CreateJobScheduler();
void DestroyJobScheduler();
// The scheduler, or null before creation and after destruction.
JobScheduler* GetJobScheduler();
