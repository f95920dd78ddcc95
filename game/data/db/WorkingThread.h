#pragma once

// The database worker: one thread that runs queued work items one at a time, in queue order, and hands each
// finished item back to the main thread, whose per-frame Update() runs the completions in finishing order.
//
// Threads: AddTask, Update, Terminate and RunAndWait are called on the main thread; work procedures run on the
// worker; completions run on the main thread inside Update(). Two locks (waiting queue, finished queue) are never
// held together, and no work or completion runs under a lock.
//
// ThreadQueue is the process-wide owner of the one worker (created by the first task, ended by Shutdown()).

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/threads/BackgroundWork.h"

class TaskControl {
public:
    void Cancel() { canceled.store(true, std::memory_order_relaxed); }
    bool Canceled() const { return canceled.load(std::memory_order_relaxed); }
    double Progress() const {
        std::lock_guard<std::mutex> lock(mutex);
        return progress;
    }
    void SetProgress(double value) {
        std::lock_guard<std::mutex> lock(mutex);
        progress = value;
    }

private:
    std::atomic<bool> canceled{false};
    mutable std::mutex mutex;
    double progress = 0;
};

using WorkCallback = std::function<void(TaskControl&)>;
using CompleteCallback = std::function<void()>;

struct Task {
    WorkCallback workproc;
    CompleteCallback oncomplete;
    std::shared_ptr<TaskControl> control;
    // From queueing until the finished task waits for Update(): a virtual clock waits for it.
    std::optional<BackgroundWork> pending;
};

class WorkingThread {
public:
    WorkingThread();
    // Terminates and joins.
    ~WorkingThread();
    WorkingThread(const WorkingThread&) = delete;
    WorkingThread& operator=(const WorkingThread&) = delete;

    void AddTask(Task task);
    // Main thread, once per frame: runs the completions of every finished task (completions may queue more).
    void Update();
    // Drops the waiting tasks (they are neither run nor completed), lets the running one finish and joins.
    void Terminate();
    // Queues `work` behind everything already waiting and blocks until the worker has run it: everything queued
    // before has then run too (its completions still come through Update()).
    void RunAndWait(std::function<void()> work);
    bool Loop() const { return loop.load(); }
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread.get_id(); }

private:
    void Run();

    std::mutex workMutex;
    std::condition_variable workSignal;
    std::deque<Task> workQueue;
    std::mutex doneMutex;
    std::deque<Task> doneQueue;
    std::atomic<bool> loop{true};
    std::thread thread;
};

class ThreadQueue {
public:
    // The one worker, created on first use.
    static WorkingThread& Instance();
    static bool HasWorker();
    static std::shared_ptr<TaskControl> QueueUserWorkItem(WorkCallback workproc, CompleteCallback oncomplete);
    // Per frame on the main thread.
    static void Update();
    // Terminates and joins the worker; the next task starts a new one.
    static void Shutdown();
};
