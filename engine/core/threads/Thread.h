#pragma once

#include <atomic>
#include <cstdint>

// An engine thread: runs an entry function on a POSIX thread, with a quit
// request the entry polls and a priority. Every engine thread sets up and
// releases its temporary memory around its entry function.
class Thread {
public:
    using EntryFunction = int32_t (*)(void* userData);
    // The POSIX thread handle (pthread_t on Linux).
    using ThreadID = unsigned long;

    enum Priority : int32_t {
        kLowPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kHighPriority = 4,
    };

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the entry function on a new thread; a stack size of 0 takes the platform default.
    void Run(EntryFunction entry, void* userData, uint32_t stackSize = 0, int32_t processor = -1);
    // Joins the thread; with signalQuit the quit request is raised first.
    void WaitForExit(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }
    void SignalQuit() { m_QuitRequested.store(true, std::memory_order_release); }

    void SetPriority(int32_t priority);
    int32_t GetPriority() const { return m_Priority; }
    // Processor affinity hints have no effect on this platform.
    void SetProcessor(int32_t processor);

    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    // The entry function's result once the thread has been joined.
    int32_t GetExitCode() const { return m_ExitCode; }

    static void Sleep(double seconds);
    // How Sleep splits a duration: whole seconds through single precision, then
    // the fraction in whole microseconds.
    static void SplitSleepTime(double seconds, long& wholeSeconds, long& nanoseconds);

    // The system's handle of the running (or joinable) thread; 0 when none was started.
    ThreadID GetNativeHandle() const { return m_Thread.hasHandle ? m_Thread.handle : 0; }

    static ThreadID GetCurrentThreadID();
    static void SetCurrentThreadAsMainThread();
    static ThreadID GetMainThreadID();
    static bool CurrentThreadIsMainThread();
    static bool EqualsCurrentThreadID(ThreadID id) { return id == GetCurrentThreadID(); }

    // The scheduling priority to apply for an engine priority, given the
    // policy's range and the priority the thread had when it was created.
    static int ComputeSchedulingPriority(int32_t priority, int minPriority, int maxPriority, int defaultPriority);

private:
    struct PlatformThread {
        ThreadID handle = 0;
        bool hasHandle = false;
        int32_t defaultPriority = 0;
        int32_t processor = -1;
    };

    static void* ThreadEntry(void* self);
    void ApplyPriority();

    PlatformThread m_Thread;
    void* m_UserData;
    EntryFunction m_EntryPoint;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_QuitRequested;
    int32_t m_Priority;
    const char* m_Name;
    int32_t m_ExitCode;
};
