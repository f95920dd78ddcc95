/*
 * Exercises the camera capture calls against scripted devices. SetCaptureDevices or the platform's
 * camera option supplies the list, TavroCameraCaptureInit opens a device by its index, and frames
 * are delivered by hand or made on the main run loop while the controller runs. Each controller
 * that was opened has to be given to TavroCameraCaptureStop, which frees it. The device list,
 * shell hooks, frame callback and log writer are shared by the whole process, so the tests put
 * them back when they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ios/CameraCapture.h"
#include "platform/ios/AssetReader.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/SystemLog.h"
#include "tests/platform/ios/PlatformTestFixture.h"

namespace {

// Collects the system log, because several refusals and fallbacks explain themselves only there.
std::string g_Log;

class CameraCapture : public ::testing::Test {
protected:
    void SetUp() override {
        g_Log.clear();
        ios::SetSystemLogWriter([](const char* text) { g_Log += text; });
        ios::SetCaptureDevices({});
    }
    void TearDown() override {
        // The hooks and the callback use statics of single tests, so they are removed here;
        // otherwise the next test would run with this one's answers.
        ios::SetCameraCaptureShellHooks({});
        ios::SetCameraFrameCallback(nullptr);
        ios::SetCaptureDevices({});
        ios::SetSystemLogWriter(nullptr);
    }
};

TEST_F(CameraCapture, NoCameraByDefaultAndScriptedFakeCameras) {
    std::vector<std::string> names;
    auto collect = [](void* user, const char* name, bool front) {
        static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + (front ? " front" : ""));
    };
    ios::TavroCameraCaptureEnumerateDevices(&names, collect);
    EXPECT_TRUE(names.empty());
    // With no devices even index 0 is out of range, and Init answers with null. The same holds
    // further down for index 2 of two devices.
    EXPECT_EQ(ios::TavroCameraCaptureInit(0, 0, 0, 0, nullptr), nullptr);

    ios::SetCaptureDevices({{"Back", false, 4, 2, false}, {"Front", true, 8, 8, true}});
    ios::TavroCameraCaptureEnumerateDevices(&names, collect);
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Front front"}));
    EXPECT_EQ(ios::TavroCameraCaptureInit(2, 0, 0, 0, nullptr), nullptr);

    static int frames = 0;
    // The user pointer is the last argument given to Init. It points to a weight of 1, so each
    // callback adds exactly 1 to the count, and a wrong pointer would show in the sum.
    ios::SetCameraFrameCallback([](uintptr_t, void* user) { frames += *static_cast<int*>(user); });
    int weight = 1;
    ios::CameraCaptureController* camera = ios::TavroCameraCaptureInit(0, 0, 0, 30, &weight);
    ASSERT_NE(camera, nullptr);
    int width = -1, height = -1;
    ios::TavroCameraCaptureFrameSize(camera, &width, &height);
    // Both values start at -1, which would give -11 if they were left alone, so 0 proves that both
    // were written. After the first frame the same formula gives 4 * 10 + 2 = 42.
    EXPECT_EQ(width * 10 + height, 0); // no frame yet
    ios::DeliverCameraFrame(camera, 0x11223344u); // not running: no callback
    EXPECT_EQ(frames, 0);
    ios::TavroCameraCaptureStart(camera);
    ios::DeliverCameraFrame(camera, 0xAABBCCDDu);
    EXPECT_EQ(frames, 1);
    ios::TavroCameraCaptureFrameSize(camera, &width, &height);
    EXPECT_EQ(width * 10 + height, 42); // no table preset to set: the device's own size
    std::vector<uint32_t> pixels(8);
    // 2x4 has as many pixels as the real 4x2, so this shows that the two sides are compared and
    // not just the total. The refusal is logged with the failed condition.
    EXPECT_FALSE(ios::TavroCameraCaptureReadToMemory(camera, pixels.data(), 2, 4)); // wrong size: nothing written
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_NE(g_Log.find("w == controller->_width && h == controller->_height"), std::string::npos);
    EXPECT_TRUE(ios::TavroCameraCaptureReadToMemory(camera, pixels.data(), 4, 2));
    EXPECT_EQ(pixels[7], 0xAABBCCDDu);
    ios::TavroCameraCaptureStop(camera);
}

TEST_F(CameraCapture, RefusedVideoCaptureOrAMissingInputOpensNothingAndUndecidedGoesOn) {
    ios::CaptureDevice busy{"Busy", false, 4, 2};
    // A device can be listed and still have no usable input; opening it by its index then fails.
    busy.inputAvailable = false;
    ios::SetCaptureDevices({{"Back", false, 4, 2}, busy});
    EXPECT_EQ(ios::TavroCameraCaptureInit(1, 0, 0, 30, nullptr), nullptr);
    static int permission = 2;
    ios::CameraCaptureShellHooks hooks;
    // Only kind 1 is answered from the variable, so the test controls that one permission. The
    // answer 2 makes Init return null, while 0 and 1 both let it open the camera.
    hooks.capturePermission = [](int32_t kind) { return kind == 1 ? permission : 1; };
    ios::SetCameraCaptureShellHooks(hooks);
    EXPECT_EQ(ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr), nullptr);
    for (int answer : {0, 1}) {
        permission = answer;
        ios::CameraCaptureController* camera = ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr);
        EXPECT_NE(camera, nullptr) << answer;
        ios::TavroCameraCaptureStop(camera);
    }
}

TEST_F(CameraCapture, ThePresetIsTheNearestSettableWidthAndSetsTheFrameSize) {
    const std::vector<int> all = {352, 640, 1280, 1920};
    struct Case {
        int width;
        std::vector<int> settable;
        const char* preset;
    } cases[] = {
        {0, all, "AVCaptureSessionPreset352x288"},
        {640, all, "AVCaptureSessionPreset640x480"},
        {1000, all, "AVCaptureSessionPreset1280x720"}, // 360 from 640, 280 from 1280
        {960, all, "AVCaptureSessionPreset640x480"},   // a tie keeps the first
        {4000, all, "AVCaptureSessionPreset1920x1080"},
        {1920, {352, 640}, "AVCaptureSessionPreset640x480"},
        {-20000, all, "AVCaptureSessionPresetHigh"}, // nothing nearer than the start distance
        {640, {}, "AVCaptureSessionPresetHigh"},
    };
    // For width 960 both 640 and 1280 are 320 away, and only a strictly nearer preset replaces the
    // one found, so 640 stays. For 1920 with just 352 and 640 settable, an exact match is not on
    // offer and 640 is the nearest. The two cases that end in the "High" preset account for the
    // log line checked next.
    for (const Case& c : cases)
        EXPECT_EQ(ios::PickPresetFromWidth(c.width, c.settable), c.preset) << c.width;
    EXPECT_NE(g_Log.find("Cannot pick capture preset"), std::string::npos);

    ios::CaptureDevice camera{"Back", false, 4, 2};
    camera.sessionPresets = all;
    ios::SetCaptureDevices({camera});
    // Only the width picks the preset: 1300 is 20 away from 1280, and the height of 9999 has no
    // effect. Once a frame has arrived, the reported size is the preset's 1280x720, not the 4x2 of
    // the device.
    ios::CameraCaptureController* controller = ios::TavroCameraCaptureInit(0, 1300, 9999, 30, nullptr);
    ASSERT_NE(controller, nullptr);
    ios::TavroCameraCaptureStart(controller);
    EXPECT_EQ(ios::GetCameraCaptureConfiguration(controller)->sessionPreset, "AVCaptureSessionPreset1280x720");
    EXPECT_TRUE(ios::GetCameraCaptureConfiguration(controller)->alwaysDiscardsLateFrames);
    EXPECT_EQ(ios::GetCameraCaptureConfiguration(controller)->videoPixelFormat, 0x42475241u); // 'BGRA'
    ios::DeliverCameraFrame(controller, 1u);
    int width = 0, height = 0;
    ios::TavroCameraCaptureFrameSize(controller, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    ios::TavroCameraCaptureStop(controller);
}

TEST_F(CameraCapture, TheFrameRateRangeHoldingTheRateOrWithTheNearestBoundIsAppliedWhole) {
    const std::vector<ios::FrameRateRange> ranges = {{2, 15}, {15, 30}, {60, 120}};
    struct Case {
        float fps;
        int index;
    } cases[] = {
        {10, 0}, {15, 0}, {20, 1}, {30, 1}, {40, 1}, {50, 2}, {200, 2}, {1, 0},
    };
    // A rate inside a range picks the first range that holds it, so 15 gives index 0 although the
    // second range starts there. Outside all of them the nearest bound decides: 40 is 10 from 30
    // and 20 from 60, so index 1; 50 is 20 from 30 and 10 from 60, so index 2.
    for (const Case& c : cases)
        EXPECT_EQ(ios::PickFrameRateRange(c.fps, ranges), c.index) << c.fps;
    EXPECT_EQ(ios::PickFrameRateRange(30, {}), -1);
    EXPECT_NE(g_Log.find("Cannot pick frame rate range"), std::string::npos);

    ios::CaptureDevice camera{"Back", false, 4, 2};
    camera.frameRateRanges = ranges;
    ios::CaptureDevice noFormat = camera;
    noFormat.answersActiveFormat = false;
    ios::CaptureDevice locked = camera;
    locked.lockableForConfiguration = false;
    // The order matters: the Init calls below open these three by index.
    ios::SetCaptureDevices({camera, noFormat, locked});

    ios::CameraCaptureController* controller = ios::TavroCameraCaptureInit(0, 0, 0, 20, nullptr);
    ASSERT_NE(controller, nullptr);
    const ios::CameraCaptureConfiguration* config = ios::GetCameraCaptureConfiguration(controller);
    EXPECT_TRUE(config->hasFrameRateRange);
    // The range is applied whole and not narrowed to the requested 20: the shortest frame time
    // comes from its highest rate, 1/30, and the longest from its lowest, 1/15.
    EXPECT_DOUBLE_EQ(config->activeMinFrameDuration, 1.0 / 30);
    EXPECT_DOUBLE_EQ(config->activeMaxFrameDuration, 1.0 / 15);
    EXPECT_EQ(config->outputMinFrameDurationTimescale, 0);
    ios::TavroCameraCaptureStop(controller);

    controller = ios::TavroCameraCaptureInit(1, 0, 0, 20, nullptr); // no range: the output gets 1 / fps
    config = ios::GetCameraCaptureConfiguration(controller);
    EXPECT_FALSE(config->hasFrameRateRange);
    EXPECT_EQ(config->outputMinFrameDurationTimescale, 20);
    ios::TavroCameraCaptureStop(controller);

    controller = ios::TavroCameraCaptureInit(2, 0, 0, 20, nullptr); // not lockable: left as the device has it
    config = ios::GetCameraCaptureConfiguration(controller);
    EXPECT_FALSE(config->hasFrameRateRange);
    EXPECT_EQ(config->outputMinFrameDurationTimescale, 0);
    EXPECT_EQ(config->activeMinFrameDuration, 0.0);
    ios::TavroCameraCaptureStop(controller);
}

TEST_F(CameraCapture, RotationFollowsTheContentOrientationAndTheCameraSide) {
    ios::SetCaptureDevices({{"Back", false, 4, 2}, {"Front", true, 4, 2}});
    static int orientation = 1;
    ios::CameraCaptureShellHooks hooks;
    hooks.currentOrientation = [] { return orientation; };
    ios::SetCameraCaptureShellHooks(hooks);
    ios::CameraCaptureController* back = ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr);
    ios::CameraCaptureController* front = ios::TavroCameraCaptureInit(1, 0, 0, 30, nullptr);
    // Each row holds the orientation, the angle for the back camera and the angle for the front
    // one. The two sides differ only for 3 and 4, where their angles are swapped.
    const int table[][3] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}};
    for (const auto& row : table) {
        // Both controllers were opened while the orientation was 1, so the changing results show
        // that the hook is asked again on each query.
        orientation = row[0];
        EXPECT_EQ(ios::TavroCameraCaptureVideoRotationDeg(back), row[1]) << row[0];
        EXPECT_EQ(ios::TavroCameraCaptureVideoRotationDeg(front), row[2]) << row[0];
    }
    // A value outside 1 to 4 is logged and gives angle 0 instead of failing.
    orientation = 5;
    EXPECT_EQ(ios::TavroCameraCaptureVideoRotationDeg(back), 0);
    EXPECT_NE(g_Log.find("bad orientation returned from TavroCurrentOrientation()"), std::string::npos);
    ios::TavroCameraCaptureStop(back);
    ios::TavroCameraCaptureStop(front);
}

TEST_F(CameraCapture, TheFrameIsCopiedBottomUpWithoutTheRowPadding) {
    ios::CaptureDevice camera{"Back", false, 3, 2};
    // The padding makes a stored row longer than its 3 pixels. The copy has to skip it, or the
    // second row would be read from the wrong place.
    camera.rowPadding = 2;
    ios::SetCaptureDevices({camera});
    ios::CameraCaptureController* controller = ios::TavroCameraCaptureInit(0, 0, 0, 30, nullptr);
    ios::TavroCameraCaptureStart(controller);
    ios::DeliverCameraImage(controller, {1, 2, 3, 4, 5, 6}); // top row first
    std::vector<uint32_t> pixels(6);
    ASSERT_TRUE(ios::TavroCameraCaptureReadToMemory(controller, pixels.data(), 3, 2));
    EXPECT_EQ(pixels, (std::vector<uint32_t>{4, 5, 6, 1, 2, 3}));
    ios::TavroCameraCaptureStop(controller);
}

} // namespace

namespace {

TEST(CameraDeviceList, TheCamerasOptionListsDevicesAndRefusesBadEntries) {
    std::vector<ios::CaptureDevice> devices;
    std::string error;
    // An entry is a name, optionally followed by a side and a size; a bare name means a back
    // camera of 640x480. The presets are the widths that do not exceed the device's own: 400
    // leaves only 352, while 1280 allows 352, 640 and 1280.
    ASSERT_TRUE(ios::ParseCaptureDeviceList("Back Camera,Face:front:1280x720,Small:back:400x300", devices, error));
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].name, "Back Camera");
    EXPECT_FALSE(devices[0].frontFacing);
    EXPECT_EQ(devices[0].width * 10000 + devices[0].height, 640 * 10000 + 480);
    EXPECT_EQ(devices[0].sessionPresets, (std::vector<int>{352, 640}));
    EXPECT_TRUE(devices[1].frontFacing);
    EXPECT_EQ(devices[1].sessionPresets, (std::vector<int>{352, 640, 1280}));
    EXPECT_EQ(devices[2].sessionPresets, (std::vector<int>{352}));
    for (const ios::CaptureDevice& device : devices) {
        EXPECT_TRUE(device.makesFrames);
        ASSERT_EQ(device.frameRateRanges.size(), 1u);
        EXPECT_EQ(device.frameRateRanges[0].maxFrameRate, 30.0);
    }
    ASSERT_TRUE(ios::ParseCaptureDeviceList("", devices, error));
    EXPECT_TRUE(devices.empty());

    devices = {ios::CaptureDevice{"kept"}};
    for (const char* bad : {",", "A,", ":front", "A:sideways", "A:front:back", "A:0x10", "A:12345x10", "A:10x",
                            "A:1x2:3x4", "Tab\tName"}) {
        // Cleared each round, so that a message left by the previous entry cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ios::ParseCaptureDeviceList(bad, devices, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    ASSERT_EQ(devices.size(), 1u); // a refused list changes nothing
    EXPECT_EQ(devices[0].name, "kept");
}

// The product's cameras come from the platform option; a running one makes its own frames on the main run loop at
// the capture's rate, each through the shell's sampler, whose texture reaches the frame callback.
class CameraStandIn : public HeadlessPlatformTest {};

TEST_F(CameraStandIn, AnOptionCameraMakesSampledFramesWhileRunningAndStopFreesTheSampler) {
    ios::PlatformOptions options = DefaultOptions();
    options.cameras = "Desk:front:640x480";
    StartPlatform(options);
    std::vector<std::string> names;
    ios::TavroCameraCaptureEnumerateDevices(&names, [](void* user, const char* name, bool front) {
        static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + (front ? " front" : ""));
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Desk front"}));

    struct Sampler {
        int made = 0, sampled = 0, freed = 0;
        bool lastFlipped = false;
    };
    static Sampler sampler;
    // Statics keep their values when the test is repeated in one process, so the counters and the
    // texture list are reset before use.
    sampler = Sampler();
    static std::vector<uintptr_t> textures;
    textures.clear();
    ios::CameraCaptureShellHooks hooks;
    hooks.videoSamplingInitialize = []() -> void* { ++sampler.made; return &sampler; };
    hooks.videoSamplingSample = [](void* s, std::shared_ptr<const ios::VideoSample> frame, int* w, int* h) {
        auto* record = static_cast<Sampler*>(s);
        *w = frame->width;
        *h = frame->height;
        record->lastFlipped = frame->flipped;
        // The texture numbers count up with the samples, so the last one received can be matched
        // against the sampler's own count.
        return uintptr_t(100 + ++record->sampled);
    };
    // Answers the opposite of the frame's own flag, so the true expected later can only come from
    // this hook and not from the frame.
    hooks.videoSamplingIsFlipped = [](const void* s) { return !static_cast<const Sampler*>(s)->lastFlipped; };
    hooks.videoSamplingUninitialize = [](void* s) { ++static_cast<Sampler*>(s)->freed; };
    ios::SetCameraCaptureShellHooks(hooks);
    ios::SetCameraFrameCallback([](uintptr_t texture, void*) { textures.push_back(texture); });

    ios::CameraCaptureController* camera = ios::TavroCameraCaptureInit(0, 640, 480, 30, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(sampler.made, 1);
    auto runFor = [](double seconds) {
        const double end = ios::Platform::Get().Now() + seconds;
        // The empty task gives the loop something due at the end of the wait even when no camera
        // is running. The small margin in the loop condition absorbs rounding of the clock.
        ios::RunLoop::Main().PerformAfterDelay(seconds, [] {});
        while (ios::Platform::Get().Now() < end - 1e-9)
            ios::RunLoop::Main().RunOnce();
    };
    runFor(0.2);
    EXPECT_TRUE(textures.empty()); // not started: no frames
    ios::TavroCameraCaptureStart(camera);
    // Half a second at 30 frames a second is about 15 frames; the bounds of 13 and 16 leave room
    // for where the first and last one fall.
    runFor(0.5);
    // About 30 a second: the range 2 to 30 holds the requested rate and its fastest rate paces the stand-in.
    EXPECT_GE(textures.size(), 13u);
    EXPECT_LE(textures.size(), 16u);
    ASSERT_FALSE(textures.empty());
    EXPECT_EQ(textures.back(), uintptr_t(100 + sampler.sampled));
    int width = 0, height = 0;
    ios::TavroCameraCaptureFrameSize(camera, &width, &height);
    EXPECT_EQ(width * 10000 + height, 640 * 10000 + 480);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    ASSERT_TRUE(ios::TavroCameraCaptureReadToMemory(camera, pixels.data(), width, height));
    EXPECT_NE(pixels.front(), pixels.back()); // a picture, not a flat fill
    EXPECT_TRUE(ios::TavroCameraCaptureIsFlipped(camera)); // asked of the sampler

    ios::TavroCameraCaptureStart(camera); // already running: still one stream of frames
    // Counted after the repeated start, so a second stream that survived the single pause would
    // raise the number during the wait.
    const size_t beforePause = textures.size();
    ios::TavroCameraCapturePause(camera);
    runFor(0.3);
    EXPECT_EQ(textures.size(), beforePause);
    ios::TavroCameraCaptureStart(camera);
    runFor(0.1);
    EXPECT_GT(textures.size(), beforePause);
    // Pausing keeps the controller and its sampler, so it could be started again above. Stopping
    // frees both, and the pointer must not be used afterwards.
    ios::TavroCameraCaptureStop(camera);
    EXPECT_EQ(sampler.freed, 1);
    const size_t afterStop = textures.size();
    runFor(0.2); // the freed controller's timer ends without a frame
    EXPECT_EQ(textures.size(), afterStop);

    // CameraStandIn adds no teardown of its own, so the test removes its callback and hooks
    // itself.
    ios::SetCameraFrameCallback(nullptr);
    ios::SetCameraCaptureShellHooks({});
    ios::Platform::Shutdown();
    // Enumerating appends to the list, so the earlier name has to go before the check that
    // shutting down the platform took the option's camera away.
    names.clear();
    ios::TavroCameraCaptureEnumerateDevices(&names, [](void* user, const char* name, bool) {
        static_cast<std::vector<std::string>*>(user)->push_back(name);
    });
    EXPECT_TRUE(names.empty());
}

} // namespace
