/*
 * Drives the main thread in turns: input, due timers, queued blocks and layout come first, then
 * the clock is advanced, and motion updates and display links follow at the new frame. Only the
 * block queue is guarded by the mutex; timers, links and the stop flag belong to the main thread.
 * Display links register themselves as plain pointers and take themselves out when invalidated or
 * destroyed. Time is kept both in seconds, for timers, and in vsync frames, for links and for
 * choosing how far to advance.
 */
#include "platform/ios/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log/Log.h"
#include "platform/ios/Backend.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Platform.h"
#include "platform/ios/View.h"

namespace ios {
namespace {
// With a window and nothing to do, wake up at least this often to look at the system's events.
constexpr int64_t kIdleFrames = 6;
} // namespace

RunLoop& RunLoop::Main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::Async(std::function<void()> block) {
    if (!block)
        return;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Queue.push_back(std::move(block));
    }
    // Wakes the back end after the lock is released, so that a wait in progress can end and the
    // new block gets its turn.
    if (Platform::IsStarted())
        Platform::Get().Backend().Wake();
}

void RunLoop::PerformAfterDelay(double seconds, std::function<void()> block) {
    if (!block)
        return;
    double now = Platform::Get().Now();
    // Negative, infinite and NaN delays count as zero, which keeps a NaN out of the fire times
    // that are compared and sorted later.
    double delay = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    m_Timers.push_back(Timer{now + delay, m_TimerOrder++, std::move(block)});
}

size_t RunLoop::PendingBlockCount() const {
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    return m_Queue.size();
}

// Drops queued blocks and timers and clears the stop flag. Display links stay registered, and the
// turn count and timer order run on.
void RunLoop::Reset() {
    // The dropped blocks are destroyed outside the lock: what they own is freed with them, and its destructor may
    // queue work of its own.
    std::deque<std::function<void()>> queue;
    std::vector<Timer> timers;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        queue.swap(m_Queue);
    }
    timers.swap(m_Timers);
    m_Stopped = false;
}

bool RunLoop::HasDueWork(double now) const {
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        if (!m_Queue.empty())
            return true;
    }
    for (const Timer& timer : m_Timers)
        if (timer.fireTime <= now)
            return true;
    return false;
}

void RunLoop::RunDueWork(double now) {
    // Timers first, in firing order; then the blocks queued before this point. Blocks queued
    // while these run wait for the next turn, as on the main queue.
    std::vector<Timer> due;
    for (size_t i = 0; i < m_Timers.size();) {
        if (m_Timers[i].fireTime <= now) {
            // Due timers are taken out before one of them runs, because a block may add timers and
            // so reallocate the list being walked.
            due.push_back(std::move(m_Timers[i]));
            m_Timers.erase(m_Timers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The order number settles equal fire times, so timers set for the same moment run in the
    // order they were added.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.order < b.order;
    });
    for (Timer& timer : due)
        timer.block();

    std::deque<std::function<void()>> blocks;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        // Swapping frees the lock before the blocks run; a block that calls Async would otherwise
        // lock the same mutex again. It happens after the timers, so what a timer block queues
        // still runs in this turn.
        blocks.swap(m_Queue);
    }
    for (auto& block : blocks)
        block();
}

// Gives the earliest frame after `frame` at which a link or timer needs a turn, or the largest
// int64_t when there is none. Paused links do not count.
int64_t RunLoop::NextWorkFrame(int64_t frame) const {
    int64_t next = std::numeric_limits<int64_t>::max();
    for (const DisplayLink* link : m_Links)
        if (!link->m_Paused)
            next = std::min(next, std::max(link->m_NextFrame, frame + 1));
    for (const Timer& timer : m_Timers) {
        // Rounds up so that a timer does not wake the loop a frame early. The small allowance
        // absorbs rounding error: 30.0000000001 gives frame 30, not 31.
        double frames = std::ceil(timer.fireTime * Platform::kVsyncRate - 1e-6);
        next = std::min(next, std::max(frame + 1, static_cast<int64_t>(frames)));
    }
    return next;
}

void RunLoop::FireLinks(int64_t frame, double now) {
    // Copy: a callback may add, remove or destroy links.
    std::vector<DisplayLink*> links = m_Links;
    for (DisplayLink* link : links) {
        // The copy may hold links that an earlier callback removed or destroyed, so the pointer is
        // looked up in the live list before it is dereferenced.
        if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end())
            continue;
        if (link->m_Paused || link->m_NextFrame > frame)
            continue;
        // Ticks that fell due while the loop was busy are dropped, not caught up.
        link->m_NextFrame = frame + link->m_FrameInterval;
        link->m_Timestamp = now;
        ++link->m_Ticks;
        if (link->m_Callback)
            link->m_Callback(*link);
    }
}

bool RunLoop::RunOnce() {
    if (m_Stopped)
        return false;
    ++m_Turns;
    Platform& platform = Platform::Get();
    detail::Backend& backend = platform.Backend();

    int64_t frame = platform.Frame();
    int64_t nextInput = platform.DeliverScriptedInput(frame);
    RunDueWork(platform.Now());
    View::LayoutAllWindows();
    // A block or timer may have stopped the loop; the clock is then not advanced.
    if (m_Stopped)
        return false;

    // Work that is already due again, such as a block queued by a block, holds the clock at this
    // frame. Links that fired at it do not fire twice, since their next frame lies beyond it.
    if (HasDueWork(platform.Now())) {
        backend.AdvanceTo(frame, false);
    } else {
        int64_t target = NextWorkFrame(frame);
        // A negative `nextInput` does not limit the target; otherwise the advance ends no later
        // than the next scripted event, but at least one frame on.
        if (nextInput >= 0)
            target = std::min(target, std::max(nextInput, frame + 1));
        if (target == std::numeric_limits<int64_t>::max())
            target = frame + (platform.IsHeadless() ? 1 : kIdleFrames);
        backend.AdvanceTo(target, true);
    }

    // The frame is read again after the advance, and input due by then is delivered before the
    // links fire.
    frame = platform.Frame();
    platform.DeliverScriptedInput(frame);
    MotionManager::TickAll(platform.Now());
    FireLinks(frame, platform.Now());

    int64_t maxFrames = platform.Options().maxFrames;
    // Tested after the links: with a limit of 100, the turn that arrives at frame 101 or later
    // still fires its links and then stops.
    if (platform.IsHeadless() && maxFrames >= 0 && frame > maxFrames)
        m_Stopped = true;
    return !m_Stopped;
}

void RunLoop::Run() {
    while (RunOnce()) {
    }
}

void RunLoop::AddLink(DisplayLink* link) {
    if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end())
        m_Links.push_back(link);
}

void RunLoop::RemoveLink(DisplayLink* link) {
    m_Links.erase(std::remove(m_Links.begin(), m_Links.end(), link), m_Links.end());
}

DisplayLink::DisplayLink(Callback callback) : m_Callback(std::move(callback)) {}

DisplayLink::~DisplayLink() {
    Invalidate();
}

void DisplayLink::AddToRunLoop(RunLoop& loop) {
    if (m_Invalid) {
        ErrorString("DisplayLink: added to a run loop after it was invalidated");
        return;
    }
    if (m_Loop != nullptr)
        m_Loop->RemoveLink(this);
    m_Loop = &loop;
    // The first tick comes a full interval after joining, and joining again restarts that wait.
    m_NextFrame = Platform::Get().Frame() + m_FrameInterval;
    loop.AddLink(this);
}

// May be called repeatedly. The invalid mark is permanent, so AddToRunLoop refuses the link from
// then on.
void DisplayLink::Invalidate() {
    if (m_Loop != nullptr)
        m_Loop->RemoveLink(this);
    m_Loop = nullptr;
    m_Invalid = true;
}

void DisplayLink::SetFrameInterval(int interval) {
    if (interval < 1) {
        ErrorString("DisplayLink: frame interval below 1 refused");
        return;
    }
    if (m_Loop != nullptr)
        m_NextFrame += interval - m_FrameInterval;
    m_FrameInterval = interval;
}

void DisplayLink::SetPaused(bool paused) {
    // The due frame is left alone. A link due at 12 and resumed at 50 is overdue, so it ticks once
    // at the next chance and counts on from there.
    m_Paused = paused;
}

double DisplayLink::Duration() const {
    return 1.0 / Platform::kVsyncRate;
}

} // namespace ios
