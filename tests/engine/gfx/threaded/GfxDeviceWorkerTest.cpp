#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// A device whose slow operations take a while and say when they are done, and which notes on which thread the
// device was taken and given up.
class WorkerProbeDevice : public RecordingGfxDevice {
public:
    void PresentFrame() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        presents.fetch_add(1);
    }
    void FinishRendering() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        finishes.fetch_add(1);
    }
    void AcquireThreadOwnership() override { Note("acquire"); }
    void ReleaseThreadOwnership() override { Note("release"); }
    void InvalidateState() override {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        std::lock_guard<std::mutex> lock(mutex);
        threadName = name;
    }
    void UploadTexture2D(TextureID, int, const uint8_t* data, int dataSize, int, int, int, int, uint32_t, int, int,
                         int) override {
        std::lock_guard<std::mutex> lock(mutex);
        uploaded.assign(data, data + dataSize);
    }
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) override {
        for (int i = 0; i < width * height * 4; ++i)
            rgba32[i] = uint8_t(i + 1);
        return true;
    }
    void Note(const char* what) {
        std::lock_guard<std::mutex> lock(mutex);
        ownership.emplace_back(what, std::this_thread::get_id());
    }

    std::atomic<int> presents{0}, finishes{0};
    std::mutex mutex;
    std::string threadName;
    std::vector<uint8_t> uploaded;
    std::vector<std::pair<std::string, std::thread::id>> ownership;
};

} // namespace

// The worker is a named thread that holds the device from the client's start to its Quit; the device comes back
// to the thread that made the client.
TEST(GfxDeviceWorkerTest, TheNamedWorkerHoldsTheDeviceForTheClientsWholeLife) {
    auto* real = new WorkerProbeDevice;
    std::thread::id worker;
    {
        GfxDeviceClient client(real, true, false);
        client.InvalidateState();
        client.Flush();
        worker = client.Worker().ThreadId();
    }
    const std::thread::id main = std::this_thread::get_id();
    ASSERT_NE(worker, main);
    using Step = std::pair<std::string, std::thread::id>;
    EXPECT_EQ(real->ownership, (std::vector<Step>{{"release", main}, {"acquire", worker}, {"release", worker},
                                                  {"acquire", main}}));
    EXPECT_EQ(real->threadName, std::string(GfxDeviceWorker::kThreadName).substr(0, 15));
    delete real;
}

// The main thread runs at most one frame ahead: a BeginFrame after a present waits for the worker to make it,
// once; a frame without a present in between does not wait.
TEST(GfxDeviceWorkerTest, BeginFrameAfterAPresentWaitsForTheWorkersPresent) {
    auto* real = new WorkerProbeDevice;
    GfxDeviceClient client(real, true);
    client.BeginFrame();
    client.EndFrame();
    client.PresentFrame();
    client.BeginFrame();
    EXPECT_EQ(real->presents.load(), 1);
    client.EndFrame();
    client.BeginFrame();
    client.EndFrame();
    EXPECT_EQ(real->presents.load(), 1);
}

namespace {
// Keeps the present records the worker hands over (PresentFrame, counted by the probe, stands for presents without).
class PresentRecordDevice : public WorkerProbeDevice {
public:
    void EndOfFramePresent(const GfxPresentRecord* record) override {
        std::lock_guard<std::mutex> lock(mutex);
        records.emplace_back(record->bytes, record->bytes + sizeof(record->bytes));
    }
    std::vector<std::vector<uint8_t>> records;
};
} // namespace

// A present with a record carries its 40 bytes to the real device's EndOfFramePresent; one without presents plainly.
TEST(GfxDeviceWorkerTest, APresentRecordReachesTheRealDevicesPresent) {
    auto* real = new PresentRecordDevice;
    {
        GfxDeviceClient client(real, true, false);
        GfxPresentRecord record;
        for (int i = 0; i < 40; ++i)
            record.bytes[i] = uint8_t(200 + i);
        client.EndOfFramePresent(&record);
        client.BeginFrame(); // waits for that present
        client.EndFrame();
        client.EndOfFramePresent();
        client.SetViewport(0, 0, 8, 8); // a command after the record is read where it was written
        client.FinishRendering();
        ASSERT_EQ(real->records.size(), 1u);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(real->records[0][size_t(i)], uint8_t(200 + i)) << i;
        EXPECT_EQ(real->presents.load(), 1);
        int viewport[4] = {};
        real->GetViewport(viewport);
        EXPECT_EQ(viewport[2], 8);
    }
    delete real;
}

// Commands inside a display list that answer the main thread are waited for when the list is called, so their
// answers never stay behind to satisfy a later, unrelated wait.
TEST(GfxDeviceWorkerTest, ADisplayListsAnswersAreAwaitedWhenItIsCalled) {
    auto* real = new WorkerProbeDevice;
    GfxDeviceClient client(real, true);
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    client.FinishRendering();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    EXPECT_EQ(real->finishes.load(), 1); // the recording ran once, and was waited for
    list->Call(client);
    EXPECT_EQ(real->finishes.load(), 2);
    client.FinishRendering();
    EXPECT_EQ(real->finishes.load(), 3);
    list->Release();
}

// An in-stream reply is one block: the worker fills at most its capacity, sets the count word last and posts
// nothing, a client's own worker as much as a stand-in (the client that asks polls the word). A client with a worker
// of its own does not ask.
TEST(GfxDeviceWorkerTest, AnInStreamReplyGoesOnWhileABlockIsFullAndPostsNothing) {
    auto* real = new WorkerProbeDevice;
    GfxDeviceClient client(real, true);
    WorkerProbeDevice other;
    CommandRing otherRing(4096);
    GfxDeviceWorker standIn(other, &otherRing);
    const int32_t answer[3] = {1, 2, 3};
    struct Case {
        size_t length;
        std::vector<int32_t> counts; // of the blocks the worker answers in; -1 untouched
    };
    // Eight bytes a block: a full block is followed by the next, an exact multiple ends with an empty block.
    const Case cases[] = {{12, {8, 4, -1}}, {8, {8, 0, -1}}, {4, {4, -1, -1}}, {0, {0, -1, -1}}};
    for (const Case& c : cases)
        for (GfxDeviceWorker* worker : {&client.Worker(), &standIn}) {
            SCOPED_TRACE(c.length);
            CommandRing ring(4096);
            CommandWriter out(&ring);
            CommandReader in(&ring);
            out.WriteUnit(uint32_t(8));
            std::vector<int32_t*> blocks;
            for (int b = 0; b < 3; ++b) {
                blocks.push_back(static_cast<int32_t*>(out.ReserveUnit(12)));
                blocks.back()[0] = -1;
            }
            out.Publish();
            worker->WriteQueryReply(in, answer, c.length);
            for (size_t b = 0; b < blocks.size(); ++b)
                EXPECT_EQ(blocks[b][0], c.counts[b]) << b;
            if (c.length == 12) {
                EXPECT_EQ(std::vector<int32_t>({blocks[0][1], blocks[0][2], blocks[1][1]}),
                          std::vector<int32_t>({1, 2, 3}));
            }
            EXPECT_EQ(worker->PendingReplies(), 0);
        }
    LogCapture log;
    EXPECT_FALSE(client.QueryDeviceCaps(40));
    EXPECT_TRUE(log.Contains("QueryDeviceCaps is for a worker in another process")) << log.Text();
}

// The worker gives the ring room back after the commands that release it (Clear, InsertCPUFence), not after plain
// state changes: each DisableScissor sees the room given back up to the last release point before it.
TEST(GfxDeviceWorkerTest, RingRoomGoesBackAtTheReleasePoints) {
    struct ReleaseProbe : RecordingGfxDevice {
        void DisableScissor() override { seen.push_back(ring->Released()); }
        CommandRing* ring = nullptr;
        std::vector<uint64_t> seen;
    } real;
    CommandRing ring(65536);
    real.ring = &ring;
    GfxDeviceWorker worker(real, &ring);
    CommandWriter out(&ring);
    const float color[4] = {1, 0, 0, 1};
    const struct {
        int32_t flags;
        float color[4];
        float depth;
        int32_t stencil;
    } clear{1, {0, 0, 0, 1}, 1.0f, 0};
    out.WriteCommand(kGfxCmd_SetColor);
    out.WriteUnit(color);
    out.WriteCommand(kGfxCmd_DisableScissor);
    out.WriteCommand(kGfxCmd_Clear);
    out.WriteUnit(clear);
    const uint64_t afterClear = out.RingPosition();
    out.WriteCommand(kGfxCmd_SetColor);
    out.WriteUnit(color);
    out.WriteCommand(kGfxCmd_DisableScissor);
    out.WriteCommand(kGfxCmd_InsertCPUFence);
    const uint64_t afterFence = out.RingPosition();
    out.WriteCommand(kGfxCmd_DisableScissor);
    out.WriteCommand(kGfxCmd_Quit);
    out.Publish();
    worker.RunOnThisThread();
    EXPECT_EQ(real.seen, (std::vector<uint64_t>{0, afterClear, afterFence}));
    EXPECT_EQ(worker.CompletedFences(), 1);
}

// Uploads carry their bytes: the caller may reuse its buffer at once. Read-back waits and answers on this thread.
// Statistics come from the worker's snapshot, one synchronisation behind.
TEST(GfxDeviceWorkerTest, UploadsCopyTheirBytesReadbackAnswersAndStatisticsLagOneSynchronisation) {
    auto* real = new WorkerProbeDevice;
    GfxDeviceClient client(real, true);
    std::vector<uint8_t> texels = {1, 2, 3, 4, 5, 6, 7, 8};
    client.UploadTexture2D(TextureID(9), kTexDim2D, texels.data(), int(texels.size()), 1, 2, 4, 1, 0, 0, 0, 0);
    std::fill(texels.begin(), texels.end(), 0);
    uint8_t pixels[8] = {};
    EXPECT_TRUE(client.CaptureScreenshot(0, 0, 2, 1, pixels));
    EXPECT_EQ(pixels[7], 8);
    {
        std::lock_guard<std::mutex> lock(real->mutex);
        EXPECT_EQ(real->uploaded, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
    client.Flush();
    real->GetFrameStats().GetWritableCounters().drawCalls = 5;
    real->GetFrameStats().SetScreenParams(320, 240, 4, 4, 4, 2);
    real->GetFrameStats().StartFrameTiming();
    client.SynchronizeStats();
    EXPECT_EQ(client.GetFrameStats().GetCounters().drawCalls, 0);
    client.Flush();
    client.SynchronizeStats();
    EXPECT_EQ(client.GetFrameStats().GetCounters().drawCalls, 5);
    // The snapshot is the device's whole record; the client takes its screen and keeps its own frame timer.
    GfxDeviceStats last;
    client.Worker().GetLastStats(last);
    EXPECT_TRUE(last.IsInsideFrame());
    EXPECT_EQ(last.GetScreenParams().width, 320);
    EXPECT_EQ(client.GetFrameStats().GetScreenParams().samples, 2);
    EXPECT_FALSE(client.GetFrameStats().IsInsideFrame());
}

// A synchronisation asked for inside a recording belongs to the list: the worker takes its snapshot when the list
// runs, at its end and at each later call.
TEST(GfxDeviceWorkerTest, ARecordedStatisticsSynchronisationRunsWithItsList) {
    auto* real = new WorkerProbeDevice;
    GfxDeviceClient client(real, true);
    client.Flush();
    real->GetFrameStats().GetWritableCounters().drawCalls = 5;
    const auto lastDrawCalls = [&] {
        client.Flush();
        GfxDeviceStats last;
        client.Worker().GetLastStats(last);
        return last.GetCounters().drawCalls;
    };
    ASSERT_TRUE(client.BeginRecording());
    client.SynchronizeStats();
    EXPECT_EQ(lastDrawCalls(), 0) << "not before its list runs";
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    EXPECT_EQ(lastDrawCalls(), 5);
    real->GetFrameStats().GetWritableCounters().drawCalls = 7;
    list->Call(client);
    EXPECT_EQ(lastDrawCalls(), 7);
    list->Release();
}

// A frame's statistics start with the client's reset: its counters and its render time (a sum of the frame's
// EndRenderStats) go back to 0, threaded or not; the real device keeps its own.
TEST(GfxDeviceWorkerTest, BeginFrameStatsStartsTheClientsRenderTimeAgain) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        auto* real = new WorkerProbeDevice;
        GfxDeviceClient client(real, threaded);
        GfxDeviceStats& stats = client.GetFrameStats();
        stats.SubtractRenderTime(-0.5);
        stats.GetWritableCounters().resources[2] = 7;
        stats.GetWritableCounters().drawCalls = 3;
        client.BeginFrameStats();
        EXPECT_EQ(stats.GetRenderTime(), 0.0f);
        EXPECT_EQ(stats.GetCounters().resources[2], 0);
        EXPECT_EQ(stats.GetCounters().drawCalls, 0);
    }
}

// Render surfaces are client records the caller can use at once; the worker makes the real ones. Mismatched sizes
// are reported and set anyway; targets that stop being bound keep their contents; a destroyed surface leaves no
// handle behind.
TEST(GfxDeviceWorkerTest, RenderSurfacesAreClientRecordsWithTheirLoadStates) {
    auto* real = new WorkerProbeDevice;
    GfxDeviceClient client(real, true);
    RenderSurfaceHandle color = client.CreateRenderColorSurface(TextureID(3), 512, 512, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = client.CreateRenderDepthSurface(TextureID(), 256, 256, 1, kTexDim2D, 1, 0);
    ASSERT_TRUE(color.IsValid());
    EXPECT_EQ(color.object->width, 512);
    LogCapture log;
    client.SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_TRUE(log.Contains("Dimensions of color surface does not match dimensions of depth surface"));
    EXPECT_EQ(client.GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(client.GetActiveRenderDepthSurface(), depth);
    const float black[4] = {0, 0, 0, 0};
    client.Clear(kGfxClearColor, black, 1.0f, 0);
    EXPECT_EQ(static_cast<ClientRenderSurface*>(color.object)->loadState, 1);
    RenderSurfaceHandle back = client.GetBackBufferColorSurface();
    EXPECT_TRUE(back.object->backBuffer);
    client.SetRenderTargets(1, &back, client.GetBackBufferDepthSurface(), 0, -1);
    EXPECT_EQ(static_cast<ClientRenderSurface*>(color.object)->loadState, 3);
    client.DestroyRenderSurface(color);
    client.DestroyRenderSurface(depth);
    EXPECT_FALSE(color.IsValid());
    client.Flush();
    EXPECT_EQ(real->CountOf("CreateRenderColorSurface"), 1);
    // The real device gets the setter the caller used (the device's own SetRenderTargetsWithFlags sets the targets
    // through SetRenderTargets, so that one counts both).
    EXPECT_EQ(real->CountOf("SetRenderTargets"), 2);
    EXPECT_EQ(real->CountOf("SetRenderTargetsWithFlags"), 0);
    client.SetRenderTargetsWithFlags(1, &back, client.GetBackBufferDepthSurface(), 0, -1, 4);
    client.Flush();
    EXPECT_EQ(real->CountOf("SetRenderTargetsWithFlags"), 1);
    EXPECT_EQ(real->CountOf("SetRenderTargets"), 3);
}

namespace {
struct GlslTestProgram : GpuProgram {
    explicit GlslTestProgram(int kind = kImplGLSL) { m_ImplType = kind; }
    void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
};
} // namespace

// A GLSL program is a vertex and a fragment program at once: set in the vertex slot, the client answers both as
// active (the shader system then skips the fixed-function colour), as the GL ES devices do.
TEST(GfxDeviceWorkerTest, AGlslProgramMakesVertexAndFragmentActive) {
    GfxDeviceClient client(new WorkerProbeDevice, true);
    GlslTestProgram program;
    GpuProgram* programs[kShaderTypeCount] = {nullptr, &program};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    client.SetShadersThreadable(nullptr, programs, params, values);
    EXPECT_TRUE(client.IsShaderActive(kShaderVertex));
    EXPECT_TRUE(client.IsShaderActive(kShaderFragment));
    GpuProgram* none[kShaderTypeCount] = {};
    client.SetShadersThreadable(nullptr, none, params, values);
    EXPECT_FALSE(client.IsShaderActive(kShaderFragment));
    // Any other program makes active only the kind it is, and only in its own slot.
    GlslTestProgram fragment(kShaderFragment);
    GpuProgram* misplaced[kShaderTypeCount] = {nullptr, &fragment, &fragment};
    client.SetShadersThreadable(nullptr, misplaced, params, values);
    EXPECT_FALSE(client.IsShaderActive(kShaderVertex));
    EXPECT_TRUE(client.IsShaderActive(kShaderFragment));
}

namespace {
class SlowPresentDevice : public RecordingGfxDevice {
public:
    void PresentFrame() override { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }
};
// Enough viewport commands to fill a 4 KiB ring several times over: the writer waits for the slow present.
void FillRing(GfxDevice& device) {
    for (int i = 0; i < 800; ++i)
        device.SetViewport(i, 0, 1, 1);
}
} // namespace

// The time the main thread waits for ring room is the worker's rendering: taken out of the render time, and only
// the waits after EndFrameStats count against the frame.
TEST(GfxDeviceWorkerTest, WaitsForRingRoomAreTakenOutOfTheRenderTime) {
    GfxDeviceClientOptions options;
    options.ringBytes = 4096;
    GfxDeviceClient client(new SlowPresentDevice, true, true, options);
    GfxDeviceStats& stats = client.GetFrameStats();

    client.EndOfFramePresent();
    FillRing(client); // waits before the frame's timing starts
    client.EndFrameStats();
    client.EndRenderStats();
    EXPECT_GE(stats.GetRenderTime(), 0.0f);

    client.Flush();
    const float before = stats.GetRenderTime();
    const auto start = std::chrono::steady_clock::now();
    client.EndFrameStats();
    client.EndOfFramePresent();
    FillRing(client);
    client.EndRenderStats();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_GE(elapsed, 0.09);
    EXPECT_LT(stats.GetRenderTime() - before, 0.05f);
}

// The worker times its frame from EndFrameStats to EndRenderStats as its client time, less the time it sat waiting
// for the main thread's commands: here the present's 100 ms count, the main thread's longer pause does not.
TEST(GfxDeviceWorkerTest, TheWorkersWaitsForCommandsAreTakenOutOfItsClientTime) {
    GfxDeviceClient client(new SlowPresentDevice, true);
    client.FinishRendering();
    const auto start = std::chrono::steady_clock::now();
    client.EndFrameStats();
    client.EndOfFramePresent();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    client.EndRenderStats();
    client.SynchronizeStats(); // the worker's snapshot follows its EndRenderStats
    client.Flush();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    client.SynchronizeStats();
    const float worked = client.GetFrameStats().GetClientTime();
    EXPECT_GE(worked, 0.09f);
    EXPECT_LT(worked, elapsed - 0.1);
}

namespace {
class RendererProbeDevice : public WorkerProbeDevice {
public:
    explicit RendererProbeDevice(int renderer) { m_Renderer = renderer; }
};
} // namespace

// The worker thread runs at normal priority. Only renderer kind 2 (none this engine creates) starts with event 0
// posted once; on the OpenGL ES and Metal devices every wait is for a present that was made.
TEST(GfxDeviceWorkerTest, TheWorkerRunsAtNormalPriorityAndOnlyRendererTwoPostsThePresentEventAtTheStart) {
    for (const int renderer : {2, int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30), int(kGfxRendererMetal)}) {
        SCOPED_TRACE(renderer);
        auto* real = new RendererProbeDevice(renderer);
        {
            GfxDeviceClient client(real, true, false);
            EXPECT_EQ(client.Worker().ThreadPriority(), Thread::kNormalPriority);
            EXPECT_EQ(client.Worker().PendingEvents(GfxDeviceWorker::kPresentEvent), renderer == 2 ? 1 : 0);
            if (renderer != 2) {
                client.BeginFrame();
                client.EndFrame();
                client.PresentFrame();
                client.BeginFrame(); // waits for the present's own post
                EXPECT_EQ(real->presents.load(), 1);
                EXPECT_EQ(client.Worker().PendingEvents(GfxDeviceWorker::kPresentEvent), 0);
                client.EndFrame();
            }
        }
        delete real;
    }
}

namespace {
// Notes, in order and with their thread, the programs set and the programs deleted.
class ProgramDeletionDevice : public RecordingGfxDevice {
public:
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override {
        RecordingGfxDevice::SetShadersThreadable(channels, programs, params, values);
        seen.emplace_back(programs[kShaderFragment], false);
    }
    void DeleteGpuProgram(GpuProgram* program) override {
        seen.emplace_back(program, true);
        deletedOn = std::this_thread::get_id();
        delete program;
    }
    std::vector<std::pair<const GpuProgram*, bool>> seen; // (program, deleted)
    std::thread::id deletedOn;
};
class NoOpProgram : public GpuProgram {
public:
    void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
};
} // namespace

// A program deleted while draws that set it still wait for the worker is deleted by the worker after them, on the
// thread that holds the device (its API objects are that thread's); forwarded, it goes at once.
TEST(GfxDeviceWorkerTest, AProgramIsDeletedAfterTheCommandsThatSetIt) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded);
        auto* real = new ProgramDeletionDevice;
        GfxDeviceClient client(real, threaded);
        auto* program = new NoOpProgram;
        GpuProgram* programs[kShaderTypeCount] = {};
        programs[kShaderFragment] = program;
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        client.SetShadersThreadable(nullptr, programs, params, values);
        client.DeleteGpuProgram(program);
        client.Flush();
        ASSERT_EQ(real->seen.size(), 2u);
        EXPECT_EQ(real->seen[0], std::make_pair(static_cast<const GpuProgram*>(program), false));
        EXPECT_EQ(real->seen[1], std::make_pair(static_cast<const GpuProgram*>(program), true));
        EXPECT_EQ(real->deletedOn == std::this_thread::get_id(), !threaded);
    }
}

namespace {
// A shader sub-program as the devices see it: destroyed through the sub-program access, it asks the process's
// device to delete its GPU program, as the shader runtime's does.
struct FakeSubProgram {
    GpuProgram* program;
    ~FakeSubProgram() { GetGfxDevice().DeleteGpuProgram(program); }
};
} // namespace

// A sub-program is destroyed by the worker after the draws that used it; its destructor, on the worker's thread,
// asks the process's device (the client) to delete its GPU program. The worker holds the device and is already past
// every command that set the program: it is deleted there, once and at once, and nothing is written into the
// main thread's stream from the worker's thread.
TEST(GfxDeviceWorkerTest, ASubProgramDestroyedByTheWorkerDeletesItsProgramThere) {
    SubProgramAccess& access = GetSubProgramAccess();
    const SubProgramAccess saved = access;
    access.destroy = [](SubProgram* sub) { delete reinterpret_cast<FakeSubProgram*>(sub); };
    auto* real = new ProgramDeletionDevice;
    auto* client = new GfxDeviceClient(real, true);
    SetGfxDevice(client);
    auto* program = new NoOpProgram;
    GpuProgram* programs[kShaderTypeCount] = {};
    programs[kShaderFragment] = program;
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    client->SetShadersThreadable(nullptr, programs, params, values);
    client->DestroySubProgram(reinterpret_cast<SubProgram*>(new FakeSubProgram{program}));
    client->Flush();
    const std::vector<std::pair<const GpuProgram*, bool>> seen = real->seen;
    const std::thread::id deletedOn = real->deletedOn;
    const std::thread::id worker = client->Worker().ThreadId();
    SetGfxDevice(nullptr);
    access = saved;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::make_pair(static_cast<const GpuProgram*>(program), true));
    EXPECT_EQ(deletedOn, worker);
}
