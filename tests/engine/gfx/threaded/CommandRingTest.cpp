#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/threaded/CommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// Keeps what the worker replayed: colours in order, uploaded bytes, material-property blocks.
class RingProbeDevice : public RecordingGfxDevice {
public:
    RingProbeDevice() {
        m_DeviceOption = 3;
        m_DepthBufferBitsMode = 2;
    }
    void SetColor(const float color[4]) override {
        std::lock_guard<std::mutex> lock(mutex);
        colors.push_back(color[0]);
    }
    void UploadTexture2D(TextureID, int, const uint8_t* data, int dataSize, int, int, int, int, uint32_t, int, int,
                         int) override {
        std::lock_guard<std::mutex> lock(mutex);
        uploads.emplace_back(data, data + dataSize);
    }
    void SetMaterialProperties(const MaterialPropertyBlock& block) override {
        std::lock_guard<std::mutex> lock(mutex);
        lastBlock.CopyFrom(block);
        lastBlockViewed = !block.GetProperties().owns_data() && !block.GetValues().owns_data();
    }
    void OnDeviceCreated(int value) override {
        RecordingGfxDevice::OnDeviceCreated(value);
        std::lock_guard<std::mutex> lock(mutex);
        created.push_back(value);
    }
    std::mutex mutex;
    std::vector<int> created;
    std::vector<float> colors;
    std::vector<std::vector<uint8_t>> uploads;
    MaterialPropertyBlock lastBlock;
    bool lastBlockViewed = false;
};

std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t((i * 131u + seed) >> 3);
    return bytes;
}

GfxDeviceClientOptions SmallRing(size_t bytes) {
    GfxDeviceClientOptions options;
    options.ringBytes = bytes;
    return options;
}

// Moves the client's ring write position to `offset` within the ring with 4- and 8-byte commands.
void MoveRingTo(GfxDeviceClient& client, uint64_t offset) {
    CommandWriter& out = client.MainCommands();
    const uint64_t capacity = out.Ring()->Capacity();
    while (out.RingPosition() % capacity != offset) {
        if (out.RingPosition() % 8 != offset % 8)
            client.DisableScissor();
        else
            client.SetInverseScale(1.0f);
    }
}

// The bytes `write` puts into the client's ring, once the worker has run them (the ring must not wrap meanwhile).
template <typename Write>
std::vector<uint8_t> RingBytesOf(GfxDeviceClient& client, Write&& write) {
    CommandWriter& out = client.MainCommands();
    const uint64_t begin = (out.RingPosition() + 3u) & ~uint64_t(3);
    write();
    const uint64_t end = out.RingPosition();
    client.Flush();
    CommandRing& ring = *out.Ring();
    std::vector<uint8_t> bytes(size_t(end - begin));
    for (uint64_t p = begin; p < end; ++p)
        bytes[size_t(p - begin)] = ring.Data()[ring.OffsetOf(p)];
    return bytes;
}

} // namespace

// A 28-byte record that does not fit before the end of the ring moves whole to offset 0; its id stays at the end.
TEST(CommandRingTest, UnitThatDoesNotFitMovesWholeToTheStart) {
    CommandRing ring(64);
    ASSERT_EQ(ring.Capacity(), 64u);
    CommandWriter out(&ring);
    CommandReader in(&ring);
    for (uint32_t i = 0; i < 10; ++i)
        out.WriteUnit(i);
    out.WriteCommand(kGfxCmd_Clear);
    out.Publish();
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(in.Read<uint32_t>(), i);
    in.Release(); // room for the record at the start
    struct ClearRecord {
        int32_t flags;
        float color[4];
        float depth;
        int32_t stencil;
    } record{1, {0.25f, 0.5f, 0.75f, 1.0f}, 1.0f, 7};
    out.WriteUnit(record);
    out.Publish();
    uint32_t idAtEnd = 0;
    std::memcpy(&idAtEnd, ring.Data() + 40, 4);
    EXPECT_EQ(idAtEnd, uint32_t(kGfxCmd_Clear));
    EXPECT_EQ(std::memcmp(ring.Data(), &record, sizeof(record)), 0);
    EXPECT_EQ(in.Read<uint32_t>(), uint32_t(kGfxCmd_Clear));
    const ClearRecord back = in.Read<ClearRecord>();
    EXPECT_EQ(std::memcmp(&back, &record, sizeof(record)), 0);
    EXPECT_EQ(out.RingPosition(), 64u + sizeof(record));
}

// A surface creation is an id, the surface's pointer unit and a 32-byte unit of arguments: near the ring's end the
// pointer stays there and only the arguments move to the start (one 40-byte unit would move whole).
TEST(CommandRingTest, ASurfaceCreationsPointerAndArgumentsAreUnitsOfTheirOwn) {
    auto* real = new RingProbeDevice;
    GfxDeviceClient client(real, true, true, SmallRing(64));
    CommandWriter& out = client.MainCommands();
    while (out.RingPosition() % 64 != 40) {
        if (out.RingPosition() % 8 == 4)
            client.DisableScissor();
        else
            client.SetInverseScale(1.0f);
    }
    const RenderSurfaceHandle color =
        client.CreateRenderColorSurface(TextureID(5), 16, 8, 1, 0, kTexDim2D, 0, 0);
    client.Flush();
    const uint8_t* ring = out.Ring()->Data();
    uint32_t id = 0;
    uint64_t pointer = 0;
    int32_t args[3] = {};
    std::memcpy(&id, ring + 40, 4);
    std::memcpy(&pointer, ring + 44, 8);
    std::memcpy(args, ring, sizeof(args));
    EXPECT_EQ(id, uint32_t(kGfxCmd_CreateRenderColorSurface));
    EXPECT_EQ(pointer, uint64_t(reinterpret_cast<uintptr_t>(color.object)));
    EXPECT_EQ(args[0], 5);
    EXPECT_EQ(args[1], 16);
    EXPECT_EQ(args[2], 8);
    RenderSurfaceHandle destroy = color;
    client.DestroyRenderSurface(destroy);
    client.Flush();
}

// Near the ring's end each bone of a pose update is a unit of its own (the second moves to the start alone), and so
// are SetRenderTargetsWithFlags' flags after its targets record.
TEST(CommandRingTest, BonesAndTargetFlagsAreUnitsOfTheirOwnAtTheRingsEnd) {
    auto* real = new RingProbeDevice;
    GfxDeviceClient client(real, true, true, SmallRing(256));
    const uint8_t* ring = client.MainCommands().Ring()->Data();
    Matrix4x4f poses[2];
    static_assert(sizeof(poses) == 128);
    for (int i = 0; i < 32; ++i)
        reinterpret_cast<float*>(poses)[i] = float(i + 1);
    // id 176, skinning info 180, count 188, first bone 192..256, second bone at 0.
    MoveRingTo(client, 176);
    client.UpdateSkinBonePoses(nullptr, 2, poses);
    client.Flush();
    EXPECT_EQ(std::memcmp(ring + 192, &poses[0], 64), 0);
    EXPECT_EQ(std::memcmp(ring, &poses[1], 64), 0);

    // id 196, the 56-byte targets record 200..256, the flags at 0.
    MoveRingTo(client, 196);
    client.SetRenderTargetsWithFlags(1, nullptr, RenderSurfaceHandle(), 0, 0, 0x5Au);
    client.Flush();
    uint32_t id = 0, flags = 0;
    std::memcpy(&id, ring + 196, 4);
    std::memcpy(&flags, ring, 4);
    EXPECT_EQ(id, uint32_t(kGfxCmd_SetRenderTargetsWithFlags));
    EXPECT_EQ(flags, 0x5Au);
    EXPECT_FALSE(client.Worker().Stopped());
}

// An upload's bytes follow its record with no count of their own (the record's size tells the worker); UploadRawData
// without data writes a size of 0 and nothing after it; EndSkinning waits unsubmitted for the next command.
TEST(CommandRingTest, PayloadsTakeTheirLengthFromTheRecord) {
    auto* real = new RingProbeDevice;
    GfxDeviceClient client(real, true, true, SmallRing(65536));
    const std::vector<uint8_t> pixels = Pattern(10, 5);
    const std::vector<uint8_t> upload = RingBytesOf(client, [&] {
        client.UploadTexture2D(TextureID(4), 2, pixels.data(), int(pixels.size()), 2, 2, 4, 1, 0, 0, 0, 0);
    });
    CommandReader in(upload.data(), upload.size());
    EXPECT_EQ(in.Read<uint32_t>(), uint32_t(kGfxCmd_UploadTexture2D));
    int32_t record[11] = {};
    if (const uint8_t* unit = in.ReadUnit(sizeof(record)))
        std::memcpy(record, unit, sizeof(record));
    EXPECT_EQ(record[2], 10);
    const uint8_t* bytes = in.ReadUnit(pixels.size());
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + pixels.size()), pixels);
    EXPECT_TRUE(in.AtEnd());

    const std::vector<uint8_t> raw = RingBytesOf(client, [&] { client.UploadRawData(1, 2, 3, 4, nullptr, 16, 5); });
    ASSERT_EQ(raw.size(), 4u + 24u);
    int32_t rawRecord[6] = {};
    std::memcpy(rawRecord, raw.data() + 4, sizeof(rawRecord));
    EXPECT_EQ(rawRecord[4], 0);
    EXPECT_EQ(rawRecord[5], 5);

    client.BeginSkinning(1);
    client.Flush();
    const uint64_t published = client.Ring()->Published();
    client.EndSkinning();
    EXPECT_EQ(client.Ring()->Published(), published);
    EXPECT_EQ(client.MainCommands().Size(), 4u);
    client.Flush();
    std::lock_guard<std::mutex> lock(real->mutex);
    ASSERT_FALSE(real->uploads.empty());
    EXPECT_EQ(real->uploads.back(), pixels);
}

// Thousands of commands through a ring of 256 bytes: the writer waits for room, the ring wraps many times, and the
// worker replays every command in order.
TEST(CommandRingTest, CommandsThroughATinyRingArriveInOrder) {
    auto* real = new RingProbeDevice;
    GfxDeviceClient client(real, true, true, SmallRing(256));
    for (int i = 0; i < 5000; ++i) {
        const float color[4] = {float(i), 0, 0, 1};
        client.SetColor(color);
        if (i % 7 == 0)
            client.Submit();
    }
    client.Flush();
    std::lock_guard<std::mutex> lock(real->mutex);
    ASSERT_EQ(real->colors.size(), 5000u);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(real->colors[size_t(i)], float(i));
}

// Payloads above half the ring are sent in 4096-byte chunks and gathered whole; inside a recording the same
// payload is written inline. Blocks read in place before a chunked one of the same command stay intact.
TEST(CommandRingTest, LargePayloadsArriveWholeStreamedAndInline) {
    auto* real = new RingProbeDevice;
    GfxDeviceClient client(real, true, true, SmallRing(16384));
    const std::vector<uint8_t> big = Pattern(100000, 3), small = Pattern(3000, 9);
    client.UploadTexture2D(TextureID(1), 2, big.data(), int(big.size()), 8, 8, 4, 1, 0, 0, 0, 0);
    client.UploadTexture2D(TextureID(2), 2, small.data(), int(small.size()), 8, 8, 4, 1, 0, 0, 0, 0);
    ASSERT_TRUE(client.BeginRecording());
    client.UploadTexture2D(TextureID(3), 2, big.data(), int(big.size()), 8, 8, 4, 1, 0, 0, 0, 0);
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(client.EndRecording(&list)); // an upload makes the list not reusable; it ran once
    EXPECT_EQ(list, nullptr);

    std::vector<MaterialPropertyBlock::Property> records(40);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].nameID = int32_t(i + 100);
    std::vector<float> values(6000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i) * 0.5f;
    client.SetMaterialProperties(MaterialPropertyBlock(records.data(), records.size(), values.data(), values.size()));
    client.Flush();

    std::lock_guard<std::mutex> lock(real->mutex);
    ASSERT_EQ(real->uploads.size(), 3u);
    EXPECT_EQ(real->uploads[0], big);
    EXPECT_EQ(real->uploads[1], small);
    EXPECT_EQ(real->uploads[2], big);
    ASSERT_EQ(real->lastBlock.GetProperties().size(), 40u);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(real->lastBlock.GetProperties()[i].nameID, int32_t(i + 100));
    EXPECT_EQ(std::vector<float>(real->lastBlock.GetValues().begin(), real->lastBlock.GetValues().end()), values);
    // The render thread hands the device a block that views the copied bytes; the device keeps its own copy.
    EXPECT_TRUE(real->lastBlockViewed);
    EXPECT_TRUE(real->lastBlock.GetValues().owns_data());
}

namespace {

RingProbeDevice* g_MadeDevice = nullptr;
bool g_FactoryFlag = false;
GfxDevice* MakeProbeDevice(int, bool flag) {
    g_FactoryFlag = flag;
    g_MadeDevice = new RingProbeDevice;
    return g_MadeDevice;
}
GfxDevice* MakeNoDevice(int, bool) {
    return nullptr;
}

class CreateDeviceClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedFactory = GetRealGfxDeviceFactory();
        SetRealGfxDeviceFactory(MakeProbeDevice);
    }
    void TearDown() override {
        SetRealGfxDeviceFactory(m_SavedFactory);
        GetDeviceCaps().ResetToInitial();
    }
    RealGfxDeviceFactory m_SavedFactory = nullptr;
};

} // namespace

TEST_F(CreateDeviceClientTest, FlagsChooseTheDeviceAndTheThreadingMode) {
    {
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateDeviceClient(kGfxRendererOpenGLES20, kGfxClientRealDeviceOnly));
        EXPECT_EQ(device.get(), g_MadeDevice); // the real device itself
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
        EXPECT_FALSE(g_FactoryFlag);
    }
    // Flag 2 reaches the factory as its second argument, made directly or by the worker.
    for (uint32_t flags : {uint32_t(kGfxClientRealDeviceOnly), uint32_t(0), uint32_t(kGfxClientThreaded)}) {
        SCOPED_TRACE(flags);
        LogCapture log;
        g_FactoryFlag = false;
        std::unique_ptr<GfxDevice> device(CreateDeviceClient(kGfxRendererOpenGLES20, flags | kGfxClientFactoryFlag));
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(g_FactoryFlag);
        device.reset();
    }
    struct Case {
        uint32_t flags;
        const char* line;
        int mode;
        bool threaded;
    } cases[] = {
        {kGfxClientThreaded, "GfxDevice: creating device client; threaded=1", kGfxThreadingClientThreaded, true},
        {0, "GfxDevice: creating device client; threaded=0", kGfxThreadingClientUnthreaded, false},
        // The worker is built but not started: the client writes the ring, nothing reads it.
        {kGfxClientThreaded | kGfxClientWorkerNotStarted, "threaded=1", kGfxThreadingClientThreaded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateDeviceClient(kGfxRendererOpenGLES20, c.flags));
        auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(GetGfxThreadingMode(), c.mode);
        EXPECT_EQ(client->IsThreaded(), c.threaded);
        EXPECT_EQ(&client->RealDevice(), g_MadeDevice);
        // The capability values that follow the renderer kind are the real device's.
        EXPECT_EQ(client->GetDeviceOption(), 3);
        EXPECT_EQ(client->GetDepthBufferBitsMode(), 2);
        const bool started = (c.flags & kGfxClientWorkerNotStarted) == 0 && c.threaded;
        EXPECT_EQ(client->Worker().Started(), started);
        const float color[4] = {1, 2, 3, 4};
        client->SetColor(color);
        if (started)
            client->FinishRendering(); // the worker has run its thread start by its reply
        {
            // The device was told 0 while the client held it, and 1 from the worker's thread once that runs.
            std::lock_guard<std::mutex> lock(g_MadeDevice->mutex);
            std::vector<int> created = g_MadeDevice->created; // the two threads tell it in either order
            std::sort(created.begin(), created.end());
            EXPECT_EQ(created, started ? std::vector<int>({0, 1}) : std::vector<int>({0}));
        }
        device.reset();
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
    }
    SetRealGfxDeviceFactory(MakeNoDevice);
    EXPECT_EQ(CreateDeviceClient(kGfxRendererOpenGLES20, kGfxClientThreaded), nullptr);
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
}

TEST_F(CreateDeviceClientTest, GlesThreeClientIsInstalledAsTheMainThreadDevice) {
    GfxDevice* device = CreateDeviceClient(kGfxRendererOpenGLES30, kGfxClientThreaded);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(GetGfxDevicePtr(), device);
    DestroyGfxDevice();
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
}

namespace {
// The main-thread device when the factory ran, and how many devices it made went.
GfxDevice* g_MainDeviceAtCreation = nullptr;
int g_DevicesGone = 0;
class CountedProbeDevice : public RingProbeDevice {
public:
    ~CountedProbeDevice() override { ++g_DevicesGone; }
};
GfxDevice* MakeCountedDevice(int, bool) {
    g_MainDeviceAtCreation = GetGfxDevicePtr();
    return new CountedProbeDevice;
}
GfxDevice* MakeNoDeviceSeeingTheClient(int, bool) {
    g_MainDeviceAtCreation = GetGfxDevicePtr();
    return nullptr;
}
} // namespace

// The client comes first and its worker makes the real device: a GL ES 3 client is the main-thread device already
// while the device is made. The worker keeps what it made and destroys it with the client; when no device can be
// made the client goes, also from the main-thread device record, and the mode is direct again.
TEST_F(CreateDeviceClientTest, TheWorkerMakesTheRealDeviceOnceTheClientExists) {
    for (uint32_t flags : {uint32_t(kGfxClientThreaded), uint32_t(0)}) {
        SCOPED_TRACE(flags);
        SetRealGfxDeviceFactory(MakeCountedDevice);
        g_DevicesGone = 0;
        GfxDevice* device = CreateDeviceClient(kGfxRendererOpenGLES30, flags);
        auto* client = dynamic_cast<GfxDeviceClient*>(device);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(g_MainDeviceAtCreation, device);
        EXPECT_EQ(&client->RealDevice(), GetRealGfxDevicePtr());
        EXPECT_TRUE(client->Worker().OwnsDevice());
        EXPECT_EQ(client->Worker().Started(), flags == kGfxClientThreaded);
        client->FinishRendering();
        DestroyGfxDevice();
        EXPECT_EQ(g_DevicesGone, 1);
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);

        SetRealGfxDeviceFactory(MakeNoDeviceSeeingTheClient);
        g_MainDeviceAtCreation = nullptr;
        EXPECT_EQ(CreateDeviceClient(kGfxRendererOpenGLES30, flags), nullptr);
        EXPECT_NE(g_MainDeviceAtCreation, nullptr);
        EXPECT_EQ(GetGfxDevicePtr(), nullptr);
        EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
    }
}

// Client-process mode over a stand-in for the other process: a worker over the same zero-filled block, answering
// from its own capability record. The client takes the capabilities from the in-stream reply and its commands
// reach the other side.
TEST_F(CreateDeviceClientTest, ClientProcessModeAsksTheOtherSideForItsCapabilities) {
    std::vector<uint8_t> block(65536, 0);
    CommandRing remoteRing(block.data(), block.size());
    RingProbeDevice remoteDevice;
    DeviceCaps remoteCaps;
    remoteCaps.maxTextureSize = 4096;
    remoteCaps.shaderLevel = 35;
    remoteCaps.combinedCapabilityFlag = true;
    GfxDeviceWorker remote(remoteDevice, &remoteRing);
    remote.SetCapsSource(&remoteCaps);
    remote.StartThread();

    std::unique_ptr<GfxDevice> device(
        CreateDeviceClient(kGfxRendererOpenGLES20, kGfxClientThreaded | kGfxClientProcess, block.size(), block.data()));
    auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->IsClientProcess());
    EXPECT_EQ(client->GetRenderer(), 0);
    // The neutral capability values of a client with no device here.
    EXPECT_TRUE(client->UsesOpenGLTextureCoords());
    EXPECT_FALSE(client->UsesHalfTexelOffset());
    EXPECT_EQ(client->GetDeviceOption(), 1);
    const DeviceCaps& local = GetDeviceCaps();
    EXPECT_EQ(local.maxTextureSize, 4096);
    EXPECT_EQ(local.shaderLevel, 35);
    EXPECT_EQ(local.rendererName, ""); // the texts are not part of the reply
    const size_t replyBytes = DeviceCapsReplyBytes(remoteCaps).size;
    EXPECT_LE(replyBytes, 288u);
    EXPECT_EQ(local.combinedCapabilityFlag, replyBytes == DeviceCapsReplyBytes(local).size);

    // A block smaller than the record takes it in several; one of the record's size takes it whole (and an empty
    // block after it).
    const auto offsetOf = [&](const int32_t& field) {
        return uint32_t(reinterpret_cast<const uint8_t*>(&field) - reinterpret_cast<const uint8_t*>(&remoteCaps.vendorID));
    };
    const uint32_t cut = offsetOf(remoteCaps.npotSupport);
    ASSERT_GT(cut, offsetOf(remoteCaps.maxCubemapSize));
    const int32_t npotBefore = GetDeviceCaps().npotSupport;
    remoteCaps.maxCubemapSize = 77;
    remoteCaps.npotSupport = npotBefore + 2;
    EXPECT_TRUE(client->QueryDeviceCaps(cut));
    EXPECT_EQ(GetDeviceCaps().maxCubemapSize, 77);
    EXPECT_EQ(GetDeviceCaps().npotSupport, npotBefore + 2) << "past the first block";
    remoteCaps.npotSupport = npotBefore + 3;
    EXPECT_TRUE(client->QueryDeviceCaps(uint32_t(replyBytes)));
    EXPECT_EQ(GetDeviceCaps().npotSupport, npotBefore + 3);
    const float color[4] = {5, 0, 0, 1};
    client->SetColor(color);
    client->AcquireThreadOwnership(); // nothing to take here: only counts
    client->ReleaseThreadOwnership();
    device.reset();

    // The other side stops on its own Quit.
    CommandWriter quit(&remoteRing);
    quit.WriteCommand(kGfxCmd_Quit);
    quit.Publish();
    remote.WaitForReply();
    std::lock_guard<std::mutex> lock(remoteDevice.mutex);
    EXPECT_EQ(remoteDevice.colors, std::vector<float>{5.0f});
}

// A capability reply shorter than this build's record fills the record's start and leaves the rest: the client is
// made all the same.
TEST_F(CreateDeviceClientTest, AShortCapabilityReplyFillsTheStartOfTheRecord) {
    std::vector<uint8_t> block(65536, 0);
    CommandRing remoteRing(block.data(), block.size());
    RingProbeDevice remoteDevice;
    GfxDeviceWorker answering(remoteDevice, &remoteRing); // only its reply writer is used
    std::thread other([&] {
        CommandReader in(&remoteRing);
        if (in.Read<uint32_t>() != kGfxCmd_QueryDeviceCaps)
            return;
        const int32_t shortRecord[2] = {7, 9}; // vendorID, rendererID
        answering.WriteQueryReply(in, shortRecord, sizeof(shortRecord));
    });
    const int before = GetDeviceCaps().maxTextureSize;
    std::unique_ptr<GfxDevice> device(
        CreateDeviceClient(kGfxRendererOpenGLES20, kGfxClientThreaded | kGfxClientProcess, block.size(), block.data()));
    other.join();
    EXPECT_NE(dynamic_cast<GfxDeviceClient*>(device.get()), nullptr);
    EXPECT_EQ(GetDeviceCaps().vendorID, 7);
    EXPECT_EQ(GetDeviceCaps().rendererID, 9);
    EXPECT_EQ(GetDeviceCaps().maxTextureSize, before);
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingClientThreaded);
}
