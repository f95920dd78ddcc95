/*
 * Moves each task from the waiting queue through the worker to the finished queue, where the main
 * thread picks it up for completion. Cancellation is tested on leaving either queue, so a late
 * cancel still suppresses the completion. The ThreadQueue functions reach a single lazily created
 * worker through a static pointer that has no lock of its own.
 */
#include "game/data/db/WorkingThread.h"

#include <chrono>
#include <future>

// The thread is the last member declared, so the queues, locks and loop flag exist before Run
// touches them.
WorkingThread::WorkingThread() : thread([this] { Run(); }) {}

WorkingThread::~WorkingThread() { Terminate(); }

void WorkingThread::AddTask(Task task) {
    // Set before the task is queued, so the work counts as pending before the worker can take it.
    task.pending.emplace("database task");
    {
        std::lock_guard<std::mutex> lock(workMutex);
        workQueue.push_back(std::move(task));
    }
    workSignal.notify_one();
}

void WorkingThread::Run() {
    while (loop.load()) {
        Task task;
        bool found = false;
        {
            std::unique_lock<std::mutex> lock(workMutex);
            workSignal.wait_for(lock, std::chrono::milliseconds(100),
                                [this] { return !workQueue.empty() || !loop.load(); });
            while (!workQueue.empty()) {
                Task front = std::move(workQueue.front());
                workQueue.pop_front();
                if (!front.control || !front.control->Canceled()) {
                    task = std::move(front);
                    found = true;
                    break;
                }
            }
        }
        if (!found) continue;
        // Work must not let an exception escape: it would leave the thread function and end the
        // process.
        if (task.workproc) task.workproc(*task.control);
        std::lock_guard<std::mutex> lock(doneMutex);
        doneQueue.push_back(std::move(task));
        // Reset only after the task is in the finished queue, so whoever waits for the pending
        // work then finds the completion there.
        doneQueue.back().pending.reset();
    }
}

void WorkingThread::Update() {
    // A virtual clock lets the worker finish what was queued before the completions are looked at.
    SyncBackgroundWork();
    while (true) {
        Task task;
        bool found = false;
        {
            std::lock_guard<std::mutex> lock(doneMutex);
            while (!doneQueue.empty()) {
                Task front = std::move(doneQueue.front());
                doneQueue.pop_front();
                if (!front.control || !front.control->Canceled()) {
                    task = std::move(front);
                    found = true;
                    break;
                }
            }
        }
        if (!found) return;
        if (task.oncomplete) task.oncomplete();
    }
}

void WorkingThread::Terminate() {
    {
        // The flag changes under the lock the worker waits with, so the change cannot slip between
        // its test and its sleep.
        std::lock_guard<std::mutex> lock(workMutex);
        workQueue.clear();
        loop.store(false);
    }
    workSignal.notify_one();
    // A second call finds nothing to join, and a thread joining itself would fail.
    if (thread.joinable() && !OnWorkerThread()) thread.join();
}

void WorkingThread::RunAndWait(std::function<void()> work) {
    if (!loop.load()) {
        work();
        return;
    }
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    Task task;
    task.control = std::make_shared<TaskControl>();
    task.workproc = [work = std::move(work), done](TaskControl&) {
        // The caller blocks on the promise, so it is kept whatever the work does.
        try {
            work();
        } catch (...) {
        }
        done->set_value();
    };
    AddTask(std::move(task));
    finished.wait();
}

namespace {
std::unique_ptr<WorkingThread>& TheWorker() {
    static std::unique_ptr<WorkingThread> worker;
    return worker;
}
} // namespace

WorkingThread& ThreadQueue::Instance() {
    auto& worker = TheWorker();
    if (!worker) worker = std::make_unique<WorkingThread>();
    return *worker;
}

bool ThreadQueue::HasWorker() { return TheWorker() != nullptr; }

std::shared_ptr<TaskControl> ThreadQueue::QueueUserWorkItem(WorkCallback workproc, CompleteCallback oncomplete) {
    Task task{std::move(workproc), std::move(oncomplete), std::make_shared<TaskControl>(), std::nullopt};
    // Copied before the task is moved away, so the caller can cancel it later.
    auto control = task.control;
    Instance().AddTask(std::move(task));
    return control;
}

void ThreadQueue::Update() {
    if (auto& worker = TheWorker()) worker->Update();
}

// Finished tasks whose completions have not yet run are discarded with the worker.
void ThreadQueue::Shutdown() { TheWorker().reset(); }
