#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/threaded/CommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// The other process's device: it "draws" by keeping the clear colour and counting vertices, and a capture gives
// every pixel as (clear colour, vertex count). Finishing takes a while, so an answer that did not wait shows.
class PaintDevice : public RecordingGfxDevice {
public:
    void Clear(uint32_t, const float color[4], float, int) override {
        for (int c = 0; c < 3; ++c)
            m_Clear[c] = uint8_t(color[c] * 255.0f + 0.5f);
    }
    void ImmediateVertex(float, float, float) override { ++m_Vertices; }
    void PresentFrame() override { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
    void FinishRendering() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_Clear[0] = 7;
    }
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) override {
        for (int i = 0; i < width * height; ++i) {
            for (int c = 0; c < 3; ++c)
                rgba32[i * 4 + c] = m_Clear[c];
            rgba32[i * 4 + 3] = uint8_t(m_Vertices);
        }
        return true;
    }

private:
    uint8_t m_Clear[3] = {};
    int m_Vertices = 0;
};

// A child process serving the channel with a PaintDevice, after `prepare` (the child's own capabilities).
pid_t StartWorkerProcess(GfxProcessChannel& channel, void (*prepare)()) {
    const pid_t child = fork();
    if (child == 0) {
        if (prepare != nullptr)
            prepare();
        PaintDevice device;
        _exit(RunGfxWorkerProcess(channel, device));
    }
    return child;
}

int ExitStatusOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class GfxProcessClientTest : public ::testing::Test {
protected:
    void TearDown() override { GetDeviceCaps().ResetToInitial(); }
};

} // namespace

// The worker in a child process over shared memory: the client takes the child's capabilities, its commands are
// replayed there, waiting commands wait for the child's answers (pixels come back through the shared replies), and
// a present paces the next frame. A command naming this process's memory stops the child instead of being
// followed, and the client's waits return.
TEST_F(GfxProcessClientTest, AWorkerInAnotherProcessDrawsAndAnswers) {
    std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
    ASSERT_NE(channel, nullptr);
    const pid_t child = StartWorkerProcess(*channel, [] {
        GetDeviceCaps().maxTextureSize = 2048;
        GetDeviceCaps().shaderLevel = 35;
    });
    ASSERT_GE(child, 0);
    {
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateProcessDeviceClient(*channel));
        ASSERT_NE(device, nullptr);
        auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(client->IsClientProcess());
        EXPECT_EQ(GetDeviceCaps().maxTextureSize, 2048); // the child's record, set after the fork
        EXPECT_EQ(GetDeviceCaps().shaderLevel, 35);

        GfxDevice& d = *device;
        d.BeginFrame();
        const float color[4] = {0.2f, 0.4f, 0.6f, 1.0f};
        d.Clear(1, color, 1.0f, 0);
        d.ImmediateBegin(kPrimitiveTriangles);
        for (int v = 0; v < 3; ++v)
            d.ImmediateVertex(float(v), 0, 0);
        d.ImmediateEnd();
        d.EndFrame();
        d.PresentFrame();
        d.BeginFrame(); // waits for the child's present
        std::vector<uint8_t> pixels(4 * 4 * 4, 0);
        ASSERT_TRUE(d.CaptureScreenshot(0, 0, 4, 4, pixels.data()));
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{51, 102, 153, 3}));
        EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 4, pixels.end()), (std::vector<uint8_t>{51, 102, 153, 3}));
        d.FinishRendering(); // the child's finish marks its next capture
        ASSERT_TRUE(d.CaptureScreenshot(0, 0, 1, 1, pixels.data()));
        EXPECT_EQ(pixels[0], 7);
        // More than the replies can carry: refused, not cut.
        std::vector<uint8_t> large(1024 * 1024 * 4, 0);
        EXPECT_FALSE(d.CaptureScreenshot(0, 0, 1024, 1024, large.data()));
        const uint32_t fence = d.InsertCPUFence();
        d.WaitOnCPUFence(fence);
        d.EndFrame();

        // A state object lives in this process: the child refuses its command and stops.
        d.SetBlendState(d.CreateBlendState(GfxBlendStateDesc()), 0.0f);
        d.FinishRendering();
        EXPECT_FALSE(d.CaptureScreenshot(0, 0, 1, 1, pixels.data()));
    }
    EXPECT_EQ(ExitStatusOf(child), 1);
}

// The client stops the child with its Quit when it goes; a peer announcing another protocol version is refused at
// creation (nothing of its record is taken) and told to quit.
TEST_F(GfxProcessClientTest, QuitEndsTheChildAndAPeerOfAnotherVersionIsRefused) {
    {
        std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
        ASSERT_NE(channel, nullptr);
        const pid_t child = StartWorkerProcess(*channel, nullptr);
        ASSERT_GE(child, 0);
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateProcessDeviceClient(*channel));
        ASSERT_NE(device, nullptr);
        device.reset();
        EXPECT_EQ(ExitStatusOf(child), 0);
    }
    std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
    ASSERT_NE(channel, nullptr);
    GfxProcessReplies& replies = channel->Replies();
    replies.capsBytes = uint32_t(DeviceCapsReplyBytes(GetDeviceCaps()).size);
    replies.version = GfxProcessReplies::kVersion + 1;
    replies.magic = GfxProcessReplies::kMagic;
    CommandRing ring(channel->RingBlock(), channel->RingBytes());
    PaintDevice remoteDevice;
    DeviceCaps remoteCaps;
    remoteCaps.maxTextureSize = 4096;
    GfxDeviceWorker remote(remoteDevice, &ring);
    remote.SetCapsSource(&remoteCaps);
    remote.ServeProcess(&replies);
    remote.StartThread();
    LogCapture log;
    EXPECT_EQ(CreateProcessDeviceClient(*channel), nullptr);
    EXPECT_TRUE(log.Contains("the worker process speaks version 2"));
    EXPECT_NE(GetDeviceCaps().maxTextureSize, 4096);
    EXPECT_FALSE(remote.Stopped()); // it was told to quit, and did
}
