#pragma once

#include <atomic>
#include <memory>

// Work that runs beside the frames (downloads, server replies, level loads, database jobs) and whose result a later
// main-thread step polls. With a virtual clock (the headless player) the frame on which a result shows must not move
// with the machine's load, so the clock waits in real time for such work before it moves on, and the places that
// poll a result wait for it first (`SyncBackgroundWork`). With a real clock nothing waits.
//
// Work in flight holds a `BackgroundWork` token, let go once its result is where the main thread polls it. Tokens
// belong to a worker (`BackgroundWorker`; by default the one of the thread that makes them). A worker that must wait
// for the main thread (an integration step, or a thread the main thread has not started yet) is suspended meanwhile
// (`BackgroundWorkAwaitsMainThread`): its tokens do not count, so the main thread, waiting for them, and the worker,
// waiting for the main thread, do not wait for each other.
//
// Work that moves on only when driven from the main thread (the HTTP transport's transfers) registers a pump: the
// wait calls it to move the work on without delivering anything, and it answers whether work is still in flight.

struct BackgroundWorkerState;

// The tokens of one worker thread. A thread binds itself to the worker it runs for (`BindThisThread`); tokens made
// for the worker on another thread (work queued for it) are its tokens from the start.
class BackgroundWorker {
public:
    BackgroundWorker();
    // This thread's worker: made on first use, or the one the thread bound itself to.
    static BackgroundWorker ForThisThread();
    // Makes this worker the calling thread's own, for the rest of the thread's life.
    void BindThisThread() const;

private:
    friend class BackgroundWork;
    friend class BackgroundWorkAwaitsMainThread;
    explicit BackgroundWorker(std::shared_ptr<BackgroundWorkerState> state) : m_State(std::move(state)) {}
    std::shared_ptr<BackgroundWorkerState> m_State;
};

// One piece of work in flight, counted from construction until Release or destruction. Movable, so a queued item
// can carry its token to the thread that finishes it.
class BackgroundWork {
public:
    // `what` (a text that lives for the process: "web stream") names the work when a wait runs out.
    explicit BackgroundWork(const char* what);
    BackgroundWork(const char* what, const BackgroundWorker& worker);
    ~BackgroundWork() { Release(); }
    BackgroundWork(BackgroundWork&& other) noexcept = default;
    BackgroundWork& operator=(BackgroundWork&& other) noexcept;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Done: the result is where the main thread polls it. A second call does nothing.
    void Release();
    bool IsHeld() const { return m_Worker != nullptr; }

private:
    std::shared_ptr<BackgroundWorkerState> m_Worker;
    const char* m_What = nullptr;
};

// While it is suspended, a worker's tokens (those it holds and those made for it meanwhile) do not count. Made on the
// worker's thread (or for a given worker), it suspends at once; whoever gives the worker what it waits for calls
// Resume before the worker wakes, so a wait that follows on the main thread waits for the worker's next step.
// Destruction resumes too; Resume acts once, from any thread.
class BackgroundWorkAwaitsMainThread {
public:
    BackgroundWorkAwaitsMainThread() : BackgroundWorkAwaitsMainThread(BackgroundWorker::ForThisThread()) {}
    explicit BackgroundWorkAwaitsMainThread(const BackgroundWorker& worker);
    ~BackgroundWorkAwaitsMainThread() { Resume(); }
    BackgroundWorkAwaitsMainThread(const BackgroundWorkAwaitsMainThread&) = delete;
    BackgroundWorkAwaitsMainThread& operator=(const BackgroundWorkAwaitsMainThread&) = delete;

    void Resume();

private:
    std::shared_ptr<BackgroundWorkerState> m_Worker;
    std::atomic<bool> m_Resumed{false};
};

// Main thread: moves its work on, blocking at most `waitMs` for something to happen, and answers whether work is
// still in flight. It delivers nothing: results reach their owners in the owners' own per-frame steps.
using BackgroundWorkPump = bool (*)(int waitMs);
void AddBackgroundWorkPump(BackgroundWorkPump pump);
void RemoveBackgroundWorkPump(BackgroundWorkPump pump);

// Tokens that count right now (held by workers that are not suspended).
int GetBackgroundWorkInFlight();

// Whether the process runs on a virtual clock that waits for background work (set by the headless player).
void SetBackgroundWorkWaits(bool waits);
bool BackgroundWorkWaits();

// Main thread: waits until no token counts and no pump has work in flight, or `timeoutSeconds` of real time passed.
// True when everything settled. A wait that runs out logs what is still running ("Background work still running
// ...") and the caller goes on; until that work settles, later waits only look and do not wait, so a stuck worker
// costs one time-out, not one per frame.
bool WaitForBackgroundWork(double timeoutSeconds);
// The seconds the clock and the poll points wait at most.
constexpr double kBackgroundWorkTimeout = 60.0;
// A poll point: on the main thread, waits (bounded) when the process's clock waits for background work; else does
// nothing.
void SyncBackgroundWork();
