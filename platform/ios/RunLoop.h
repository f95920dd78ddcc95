#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace ios {

class DisplayLink;

// The main thread's run loop and main queue. One turn delivers input, runs the queued blocks and
// the timers that are due, lays out the windows and fires the display links whose vsync has come.
// Headless the clock jumps straight to the next thing to do; with a window it waits in real time.
class RunLoop {
public:
    static RunLoop& Main();

    // Any thread: runs `block` on the main thread in a later turn, in the order queued.
    void Async(std::function<void()> block);
    // Main thread: runs `block` once `seconds` have passed on the platform clock (0: next turn).
    void PerformAfterDelay(double seconds, std::function<void()> block);

    // One turn. False once the loop was stopped.
    bool RunOnce();
    // Turns until Stop.
    void Run();
    void Stop() { m_Stopped = true; }
    bool IsStopped() const { return m_Stopped; }
    // Makes a stopped loop runnable again (tests, a second application run).
    void Reset();

    size_t PendingBlockCount() const;
    int64_t TurnCount() const { return m_Turns; }

private:
    friend class DisplayLink;
    struct Timer {
        double fireTime;
        uint64_t order;
        std::function<void()> block;
    };

    void AddLink(DisplayLink* link);
    void RemoveLink(DisplayLink* link);
    bool HasDueWork(double now) const;
    void RunDueWork(double now);
    void FireLinks(int64_t frame, double now);
    int64_t NextWorkFrame(int64_t frame) const;

    mutable std::mutex m_QueueMutex;
    std::deque<std::function<void()>> m_Queue;
    std::vector<Timer> m_Timers;
    uint64_t m_TimerOrder = 0;
    std::vector<DisplayLink*> m_Links;
    bool m_Stopped = false;
    int64_t m_Turns = 0;
};

// The frame timer: calls its callback on the main thread once every `frameInterval` vsyncs while
// it is in a run loop and not paused.
class DisplayLink {
public:
    using Callback = std::function<void(DisplayLink&)>;

    explicit DisplayLink(Callback callback);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    void AddToRunLoop(RunLoop& loop);
    // Leaves the run loop for good.
    void Invalidate();

    // Vsyncs per tick; below 1 is refused (logged) and the interval stays as it was.
    void SetFrameInterval(int interval);
    int FrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }

    // Clock time of the last tick, and the length of one vsync.
    double Timestamp() const { return m_Timestamp; }
    double Duration() const;
    int64_t TickCount() const { return m_Ticks; }

private:
    friend class RunLoop;

    Callback m_Callback;
    RunLoop* m_Loop = nullptr;
    int m_FrameInterval = 1;
    bool m_Paused = false;
    bool m_Invalid = false;
    int64_t m_NextFrame = 0;
    double m_Timestamp = 0.0;
    int64_t m_Ticks = 0;
};

} // namespace ios
