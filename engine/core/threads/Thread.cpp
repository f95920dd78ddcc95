/*
 * Starts, names the priority of and joins one POSIX thread per object. Run stores the entry and
 * raises the running flag before creating the thread, ThreadEntry wraps the entry in memory set-up
 * and clean-up and drops the flag, and WaitForExit joins. The flag and the handle are separate
 * states: a finished thread is no longer running but keeps its handle until it is joined.
 */
#include "engine/core/threads/Thread.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <type_traits>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"

static_assert(std::is_same_v<Thread::ThreadID, pthread_t>, "ThreadID must be the POSIX thread handle");

namespace {
std::atomic<Thread::ThreadID> s_MainThreadID{0};

void ReportError(const char* text) { ErrorString(text); }
} // namespace

Thread::Thread()
    : m_UserData(nullptr), m_EntryPoint(nullptr), m_Running(false), m_QuitRequested(false),
      m_Priority(kNormalPriority), m_Name(nullptr), m_ExitCode(0) {}

Thread::~Thread() {
    // A thread object must not outlive its thread: join it, asking it to quit.
    if (m_Thread.hasHandle)
        WaitForExit(true);
}

namespace {
// The Thread object whose entry runs on this thread: a thread can start running before Run has stored its handle,
// so asking "is this my own thread?" by handle could miss.
thread_local const Thread* t_CurrentThread = nullptr;
} // namespace

void* Thread::ThreadEntry(void* arg) {
    Thread* self = static_cast<Thread*>(arg);
    // Set before the entry function runs, so that a WaitForExit called from inside it is
    // recognised as a self-join.
    t_CurrentThread = self;
    InitializeMemoryForThread();
    self->SetProcessor(self->m_Thread.processor);
    int32_t result = self->m_EntryPoint(self->m_UserData);
    // Stored before the running flag drops, so a thread that sees IsRunning turn false also sees
    // this result.
    self->m_ExitCode = result;
    // Release ordering puts everything the entry function wrote before the flag.
    self->m_Running.store(false, std::memory_order_seq_cst);
    CleanupMemoryForThread();
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

void Thread::Run(EntryFunction entry, void* userData, uint32_t stackSize, int32_t processor) {
    if (m_Thread.hasHandle) {
        // Starting over a thread that was never joined would leak it.
        WaitForExit(false);
    }
    m_QuitRequested.store(false, std::memory_order_release);
    m_EntryPoint = entry;
    m_UserData = userData;
    m_ExitCode = 0;
    // Raised before the thread exists: a short entry may finish before pthread_create returns, and
    // setting the flag afterwards would overwrite its false and leave a finished thread looking as
    // if it ran.
    m_Running.store(true, std::memory_order_release);

    m_Thread.defaultPriority = 0;
    m_Thread.processor = processor;

    pthread_attr_t attr;
    pthread_attr_t* attrPtr = nullptr;
    // Without a stack size a null attribute pointer is passed, which means the platform defaults.
    // Smaller sizes are raised to PTHREAD_STACK_MIN because pthread_attr_setstacksize rejects
    // them.
    if (stackSize != 0) {
        pthread_attr_init(&attr);
        if (stackSize < PTHREAD_STACK_MIN)
            stackSize = PTHREAD_STACK_MIN;
        pthread_attr_setstacksize(&attr, stackSize);
        attrPtr = &attr;
    }
    pthread_t handle;
    int result = pthread_create(&handle, attrPtr, &Thread::ThreadEntry, this);
    if (attrPtr != nullptr)
        pthread_attr_destroy(attrPtr);
    // No handle is recorded on failure, so a later WaitForExit or the destructor has nothing to
    // join.
    if (result != 0) {
        char text[128];
        std::snprintf(text, sizeof(text), "Error creating thread: %d", result);
        ReportError(text);
        m_Running.store(false, std::memory_order_release);
        return;
    }
    m_Thread.handle = handle;
    m_Thread.hasHandle = true;

    // The priority the thread was born with is kept as the meaning of kNormalPriority, so that a
    // later return to normal can restore it.
    int policy;
    sched_param param;
    if (pthread_getschedparam(handle, &policy, &param) == 0)
        m_Thread.defaultPriority = param.sched_priority;
    if (m_Priority != kNormalPriority)
        ApplyPriority();
}

void Thread::WaitForExit(bool signalQuit) {
    if (IsRunning() && signalQuit)
        SignalQuit();

    if (t_CurrentThread == this) {
        char text[256];
        std::snprintf(text, sizeof(text), "***Thread '%s' tried to join itself!***", m_Name ? m_Name : "(null)");
        ReportError(text);
        // A thread cannot wait for its own end; the handle stays so that its owner can still join it.
        std::snprintf(text, sizeof(text), "Error joining threads: %d", EDEADLK);
        ReportError(text);
        return;
    }
    if (!m_Thread.hasHandle)
        return;

    void* exitValue = nullptr;
    int result = pthread_join(m_Thread.handle, &exitValue);
    if (result != 0) {
        char text[64];
        std::snprintf(text, sizeof(text), "Error joining threads: %d", result);
        ReportError(text);
    }
    // Cleared even when the join failed: the handle is not to be joined again, and hasHandle is
    // what lets Run start without another join.
    m_Thread.handle = 0;
    m_Thread.hasHandle = false;
    m_Running.store(false, std::memory_order_release);
}

// Maps an engine priority into the policy's range. With a range of 1 to 99 and a default of 50,
// high gives 99, normal 50, below normal 1 + 49 / 2 = 25, and low or an unlisted value 1. Under
// Linux's SCHED_OTHER the range is 0 to 0, so they all give 0 and ApplyPriority has nothing to
// change.
int Thread::ComputeSchedulingPriority(int32_t priority, int minPriority, int maxPriority, int defaultPriority) {
    switch (priority) {
    case kHighPriority:
        return maxPriority;
    case kNormalPriority:
        return defaultPriority;
    case kBelowNormalPriority:
        return minPriority + (defaultPriority - minPriority) / 2;
    default:
        return minPriority;
    }
}

void Thread::ApplyPriority() {
    if (!m_Thread.hasHandle)
        return;
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(m_Thread.handle, &policy, &param) != 0)
        ReportError("pthread_getschedparam(m_Thread, &policy, &param)");

    int minPriority = sched_get_priority_min(policy);
    int maxPriority = sched_get_priority_max(policy);
    int wanted = ComputeSchedulingPriority(m_Priority, minPriority, maxPriority, m_Thread.defaultPriority);
    if (wanted == param.sched_priority)
        return;
    param.sched_priority = wanted;
    if (pthread_setschedparam(m_Thread.handle, policy, &param) != 0)
        ReportError("pthread_setschedparam(m_Thread, policy, &param)");
}

void Thread::SetPriority(int32_t priority) {
    // Only a running thread takes a new priority; Run keeps the one a previous run left.
    if (!IsRunning() || priority == m_Priority)
        return;
    m_Priority = priority;
    ApplyPriority();
}

void Thread::SetProcessor(int32_t processor) { m_Thread.processor = processor; }

void Thread::SplitSleepTime(double seconds, long& wholeSeconds, long& nanoseconds) {
    // Negative or not-a-number durations do not sleep.
    if (!(seconds > 0.0)) {
        wholeSeconds = 0;
        nanoseconds = 0;
        return;
    }
    // For 1.5 this gives 1 second and 500000 microseconds. Single precision can round large values
    // either way: 16777217.0 becomes 16777216 and leaves 1000000 microseconds, while 16777219.0
    // becomes 16777220 and leaves a negative rest. The two clamps below bring such results into 0
    // to 999999, as nanosleep rejects a nanosecond field outside its range.
    float whole = std::floor(static_cast<float>(seconds));
    wholeSeconds = static_cast<long>(whole);
    long microseconds = static_cast<long>((seconds - static_cast<double>(whole)) * 1000000.0);
    if (microseconds < 0)
        microseconds = 0;
    if (microseconds > 999999)
        microseconds = 999999;
    nanoseconds = microseconds * 1000;
}

void Thread::Sleep(double seconds) {
    timespec request;
    long wholeSeconds, nanoseconds;
    SplitSleepTime(seconds, wholeSeconds, nanoseconds);
    request.tv_sec = wholeSeconds;
    request.tv_nsec = nanoseconds;
    timespec remaining;
    // A signal handler cuts the sleep short; going on with the remaining time, not the full
    // request, keeps the total near what was asked.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

Thread::ThreadID Thread::GetCurrentThreadID() { return pthread_self(); }

void Thread::SetCurrentThreadAsMainThread() { s_MainThreadID.store(pthread_self(), std::memory_order_release); }

Thread::ThreadID Thread::GetMainThreadID() { return s_MainThreadID.load(std::memory_order_acquire); }

bool Thread::CurrentThreadIsMainThread() {
    ThreadID mainThread = s_MainThreadID.load(std::memory_order_acquire);
    // 0 means that no main thread has been recorded yet, and then the answer is false for every
    // caller.
    return mainThread != 0 && pthread_equal(mainThread, pthread_self());
}
