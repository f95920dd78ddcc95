#include "engine/core/threads/BackgroundWork.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/threads/Thread.h"

// One worker's tokens. Lock order: a worker's mutex, then the global state's.
struct BackgroundWorkerState {
    std::mutex mutex;
    int held = 0;      // tokens made for this worker and not let go
    int suspended = 0; // nested suspensions; the tokens count only at 0
};

namespace {

struct BackgroundWorkState {
    std::mutex mutex;
    std::condition_variable settled; // the count went down
    int inFlight = 0;                // under mutex
    std::map<std::string, int> held; // under mutex: tokens by what they are for (counted or not)
    std::vector<BackgroundWorkPump> pumps;
    bool waits = false;   // under mutex
    bool stalled = false; // main thread: a wait ran out and the work has not settled since
};

BackgroundWorkState& State() {
    // Never destroyed: workers may let go of their tokens while the process exits.
    static BackgroundWorkState* state = new BackgroundWorkState();
    return *state;
}

void AddCounted(int delta) {
    if (delta == 0)
        return;
    BackgroundWorkState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.inFlight += delta;
    }
    if (delta < 0)
        state.settled.notify_all();
}

void NoteHeld(const char* what, int delta) {
    std::lock_guard<std::mutex> lock(State().mutex);
    int& count = State().held[what];
    count += delta;
    if (count <= 0)
        State().held.erase(what);
}

std::shared_ptr<BackgroundWorkerState>& ThreadWorker() {
    thread_local std::shared_ptr<BackgroundWorkerState> worker = std::make_shared<BackgroundWorkerState>();
    return worker;
}

// Pumps once each (copied: a pump may register another); true while any has work in flight.
bool RunPumps(int waitMs) {
    std::vector<BackgroundWorkPump> pumps;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        pumps = State().pumps;
    }
    bool busy = false;
    for (BackgroundWorkPump pump : pumps)
        busy = pump(busy ? 0 : waitMs) || busy;
    return busy;
}

} // namespace

BackgroundWorker::BackgroundWorker() : m_State(std::make_shared<BackgroundWorkerState>()) {}

BackgroundWorker BackgroundWorker::ForThisThread() {
    return BackgroundWorker(ThreadWorker());
}

void BackgroundWorker::BindThisThread() const {
    ThreadWorker() = m_State;
}

BackgroundWork::BackgroundWork(const char* what) : BackgroundWork(what, BackgroundWorker::ForThisThread()) {}

BackgroundWork::BackgroundWork(const char* what, const BackgroundWorker& worker)
    : m_Worker(worker.m_State), m_What(what != nullptr ? what : "work") {
    NoteHeld(m_What, 1);
    std::lock_guard<std::mutex> lock(m_Worker->mutex);
    ++m_Worker->held;
    if (m_Worker->suspended == 0)
        AddCounted(1);
}

BackgroundWork& BackgroundWork::operator=(BackgroundWork&& other) noexcept {
    if (this != &other) {
        Release();
        m_Worker = std::move(other.m_Worker);
        m_What = other.m_What;
    }
    return *this;
}

void BackgroundWork::Release() {
    if (m_Worker == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Worker->mutex);
        --m_Worker->held;
        if (m_Worker->suspended == 0)
            AddCounted(-1);
    }
    m_Worker.reset();
    NoteHeld(m_What, -1);
}

BackgroundWorkAwaitsMainThread::BackgroundWorkAwaitsMainThread(const BackgroundWorker& worker)
    : m_Worker(worker.m_State) {
    std::lock_guard<std::mutex> lock(m_Worker->mutex);
    if (m_Worker->suspended++ == 0)
        AddCounted(-m_Worker->held);
}

void BackgroundWorkAwaitsMainThread::Resume() {
    if (m_Resumed.exchange(true))
        return;
    std::lock_guard<std::mutex> lock(m_Worker->mutex);
    if (--m_Worker->suspended == 0)
        AddCounted(m_Worker->held);
}

void AddBackgroundWorkPump(BackgroundWorkPump pump) {
    if (pump == nullptr)
        return;
    std::lock_guard<std::mutex> lock(State().mutex);
    std::vector<BackgroundWorkPump>& pumps = State().pumps;
    if (std::find(pumps.begin(), pumps.end(), pump) == pumps.end())
        pumps.push_back(pump);
}

void RemoveBackgroundWorkPump(BackgroundWorkPump pump) {
    std::lock_guard<std::mutex> lock(State().mutex);
    std::vector<BackgroundWorkPump>& pumps = State().pumps;
    pumps.erase(std::remove(pumps.begin(), pumps.end(), pump), pumps.end());
}

int GetBackgroundWorkInFlight() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().inFlight;
}

void SetBackgroundWorkWaits(bool waits) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().waits = waits;
}

bool BackgroundWorkWaits() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().waits;
}

bool WaitForBackgroundWork(double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    BackgroundWorkState& state = State();
    if (state.stalled) {
        const bool pumping = RunPumps(0);
        std::lock_guard<std::mutex> lock(state.mutex);
        if (pumping || state.inFlight > 0)
            return false;
        state.stalled = false;
        return true;
    }
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    for (;;) {
        // Settled only when the pumps and the tokens are quiet in the same round.
        const bool pumping = RunPumps(1);
        std::unique_lock<std::mutex> lock(state.mutex);
        if (!pumping && state.inFlight <= 0)
            return true;
        if (Clock::now() >= deadline)
            break;
        if (!pumping)
            state.settled.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(5)),
                                     [&state] { return state.inFlight <= 0; });
    }
    state.stalled = true;
    std::string busy;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        for (const auto& [what, count] : state.held)
            busy += (busy.empty() ? "" : ", ") + std::to_string(count) + " " + what;
        if (state.inFlight <= 0)
            busy += busy.empty() ? "transfers" : " (waiting for the main thread), transfers";
    }
    char line[96];
    std::snprintf(line, sizeof(line), "Background work still running after %.0f s (", timeoutSeconds);
    WarningString((line + busy + "); the clock goes on without waiting for it until it settles").c_str());
    return false;
}

void SyncBackgroundWork() {
    // Only the main thread waits (the calling thread, while none was named): a worker at a poll point would wait
    // for itself.
    const Thread::ThreadID mainThread = Thread::GetMainThreadID();
    if (BackgroundWorkWaits() && (mainThread == 0 || Thread::EqualsCurrentThreadID(mainThread)))
        WaitForBackgroundWork(kBackgroundWorkTimeout);
}
