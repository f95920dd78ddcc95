#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/threads/Semaphore.h"
#include "engine/core/threads/Thread.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/SkinMeshInfo.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/threaded/CommandStream.h"

class GfxDevice;
class VBO;
using RealBufferCell = std::atomic<VBO*>;
class GfxDeviceStats;
struct DeviceCaps;
class ThreadedDisplayList;
struct GfxProcessReplies;

// Replays the client's commands on the real device: on its own thread from the main channel, or on the calling
// thread for a display list run at once. An id without a command is logged ("Gfx command not handled") and passed
// over. A stream that lost its step (a length past the ring, a record whose size cannot be known) stops the worker
// with an error; later commands are dropped (waits are still answered).
class GfxDeviceWorker {
public:
    // The nesting depth of called display lists the device client builds its worker with.
    static constexpr int kMaxListDepth = 4;
    static constexpr int kPresentEvent = 0;
    // The worker thread's name (the system keeps the first 15 characters).
    static constexpr const char* kThreadName = "TavroGfxDeviceWorker";

    // Reads the client's commands from `ring` (null when the worker only runs display lists at once), with lists
    // called at most `maxDepth` deep. The real device comes from Startup.
    GfxDeviceWorker(int maxDepth, CommandRing* ring);
    // A worker over a device made elsewhere (a worker process's, a test's); the caller keeps it.
    GfxDeviceWorker(GfxDevice& real, CommandRing* ring);
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // The renderer kind whose worker posts event 0 once at the start, so that the client's first wait for a present
    // returns at once. None of the kinds this engine creates (4, 8, 10, 11, 16) is it: every wait is for a present.
    static constexpr int kRendererWithPrimedPresent = 2;

    // Makes the real device for `renderer` through the real-device factory and makes it the process's real device
    // (owned by this thread for now); when `threaded`, the device is let go and the worker's thread started. Null
    // when no device could be made. The worker keeps the device it made and destroys it when it goes. `deviceFlag`
    // is the factory's second choice, which this platform's factory does not take.
    GfxDevice* Startup(int renderer, bool threaded, bool deviceFlag);
    // Starts the worker's thread at normal priority; see kRendererWithPrimedPresent.
    void StartThread();
    bool HasDevice() const { return m_Real != nullptr; }
    bool OwnsDevice() const { return m_OwnsReal; }
    bool Started() const { return m_Started; }
    int32_t ThreadPriority() const { return m_Thread.GetPriority(); }
    // Client side: blocks until the worker answered a waiting command.
    void WaitForReply();
    // Event 0: a present the client asked to be told of has been made.
    void SignalEvent(int index);
    void WaitForEvent(int index);
    // Posts of event 0 not yet waited for.
    int PendingEvents(int index);
    // Blocks until the worker has passed `fence` (polling every millisecond; signed, so counters may wrap).
    void WaitOnCPUFence(uint32_t fence);
    // The statistics the real device had at the last SynchronizeStats.
    void GetLastStats(GfxDeviceStats& out);
    // The worker thread's id while it runs (tests check the thread that made GL calls).
    std::thread::id ThreadId() const { return m_ThreadId.load(std::memory_order_acquire); }
    // The system's handle of the worker thread (benchmarks read its CPU clock); empty when none runs.
    Thread::ThreadID NativeHandle() const { return m_Thread.GetNativeHandle(); }
    // Runs `list` to its end on this thread (the client is not serializing).
    void CallImmediate(ThreadedDisplayList& list);

    // Answers an in-stream reply (QueryDeviceCaps): fills the client's blocks with at most their capacity of
    // `source` each, then each one's count word, and releases it; a full block is followed by the next. Nothing is
    // posted: the asking client polls the word.
    void WriteQueryReply(CommandReader& in, const void* source, size_t length);
    // Posts of the reply signal not yet waited for.
    int PendingReplies() { return m_Reply.Count(); }
    // Where QueryDeviceCaps reads the capabilities (a stand-in for another process's record; default this
    // process's).
    void SetCapsSource(const DeviceCaps* caps) { m_CapsSource = caps; }
    // Serves a client in another process: answers, presents and fences go to `replies` (values and read-back bytes
    // too), objects are named by handles (UseHandles), and a command naming the client's memory stops the worker,
    // since its addresses mean nothing here.
    void ServeProcess(GfxProcessReplies* replies) {
        m_Process = replies;
        m_UseHandles = true;
    }
    // Reads the client-process client's handles where the same-process client writes addresses: state objects and
    // vertex buffers are this worker's own, kept in tables under the client's handles.
    void UseHandles() { m_UseHandles = true; }
    // Runs the worker's loop on the calling thread (a worker process's own); false when it had to stop.
    bool RunOnThisThread();

    int CompletedFences() const { return m_CompletedFences.load(std::memory_order_acquire); }
    bool Stopped() const { return m_Stopped.load(std::memory_order_acquire); }
    int LastReplyValue() const { return m_ReplyValue; }

private:
    void ThreadMain();
    // Runs commands from `base` (the main ring at depth 0, or a list run at once at depth 1) until it ends, or for
    // a list its EndDisplayList; the lists it calls are replayed in turn on a stack of list views. False on Quit.
    bool Run(CommandReader& base, int baseDepth);
    void Reply();
    // The vertex-buffer commands (ThreadedVBO.h).
    void RunBufferCommand(uint32_t id, CommandReader& in);
    // Textures, programs, surfaces, read-back, skinning, statistics and the remaining commands
    // (GfxDeviceWorkerResources.cpp); false when `id` is none of them.
    bool RunResourceCommand(uint32_t id, CommandReader& in);
    void RunExtension(int op, CommandReader& in);
    void BeginSkinJobs(int count);
    void SkinJob(const SkinMeshInfo& info, RealBufferCell* cell);
    void EndSkinJobs();
    GfxExtensionHandle* HolderOf(uint64_t unit) const;
    void Stop(const char* why, uint32_t id);
    // The real buffer's cell a buffer command names: the client's cell, or with handles this worker's own (made by
    // CreateVBO; null for a handle it does not know).
    std::atomic<VBO*>* CellOf(uint64_t unit, bool create = false);
    // The real state object a set command names (null for none or an unknown handle); `state` is the client's
    // record when not using handles.
    template <typename State>
    const State* RealStateOf(uint64_t unit);
    template <typename State, typename Desc>
    void CreateStateFrom(CommandReader& in, const State* (GfxDevice::*create)(const Desc&));
    // A copy of bytes read in place that must outlive a later read gathered in chunks (which releases the ring).
    // A payload of `length` bytes whose length its record gave (WritePayload): gathered when it was streamed,
    // else read in place after giving back the ring room read before it.
    static const uint8_t* ReadBufferData(CommandReader& in, uint32_t length);
    static const uint8_t* Keep(const uint8_t* bytes, size_t size, std::vector<uint8_t>& store);

    GfxDevice* m_Real = nullptr;
    // The device was made by Startup: the worker destroys it.
    bool m_OwnsReal = false;
    int m_MaxDepth = kMaxListDepth;
    // The display lists being replayed and the stream each reads on in (see Run).
    int m_ReplayDepth = 0;
    CommandReader* m_CurrentStream = nullptr;
    std::vector<ThreadedDisplayList*> m_ListStack;
    std::vector<std::optional<CommandReader>> m_ListStreams;
    CommandRing* m_Ring;
    Thread m_Thread;
    bool m_Started = false;
    // Posted when a command the client waits for is done; a stop posts it once more so that a waiting client
    // carries on (later waits see the stop and do not block).
    Semaphore m_Reply;
    int m_ReplyValue = 0;
    // Events by index: 0, a present was made.
    static constexpr int kEventCount = 1;
    Semaphore m_Events[kEventCount];
    // Set while a list runs at once on the client's thread: nobody waits for its answers.
    bool m_Immediate = false;
    std::mutex m_StatsMutex;
    std::unique_ptr<GfxDeviceStats> m_StatsSnapshot;
    std::atomic<std::thread::id> m_ThreadId{};
    std::atomic<int> m_CompletedFences{0};
    std::atomic<bool> m_Stopped{false};
    std::vector<uint16_t> m_IndexScratch;
    // CPU skinning between BeginSkinning and EndSkinning: the open job group, every job record of the pass and the
    // buffers mapped for the jobs that were submitted.
    int m_SkinJobGroup = -1;
    std::deque<SkinMeshInfo> m_PendingSkinJobs;
    std::vector<RealBufferCell*> m_PendingSkinTargets;
    // SetTextureCombiners' bindings and colours as read from the stream.
    std::vector<TexEnvData> m_CombinerBindings;
    std::vector<float> m_CombinerColors;
    const DeviceCaps* m_CapsSource = nullptr;
    // The worker's thread gave the device up and closed the ring after a stop.
    bool m_LetGo = false;
    GfxProcessReplies* m_Process = nullptr;
    bool m_UseHandles = false;
    std::unordered_map<uint64_t, std::unique_ptr<std::atomic<VBO*>>> m_HandleCells;
    std::unordered_map<uint64_t, const void*> m_HandleStates;
    // Programs made for a client in another process: the real program and what its creation handed back.
    struct HandleProgram {
        GpuProgram* program = nullptr;
        GpuProgramCreateInfo info;
    };
    std::unordered_map<uint64_t, std::unique_ptr<HandleProgram>> m_HandlePrograms;
    const HandleProgram* ProgramOf(uint64_t handle) const;
    std::unordered_map<uint64_t, RenderSurfaceBase*> m_HandleSurfaces;
    // Combiners made for a client in another process: the real combiners and the stages they were made from.
    struct HandleCombiners {
        std::vector<TextureCombinerStage> stages;
        TextureCombinersHandle* real = nullptr;
    };
    std::unordered_map<uint64_t, std::unique_ptr<HandleCombiners>> m_HandleCombiners;
    // The real surface a surface command names (none for none, the back buffer's record or an unknown handle).
    RenderSurfaceHandle SurfaceOf(uint64_t unit) const;
};
