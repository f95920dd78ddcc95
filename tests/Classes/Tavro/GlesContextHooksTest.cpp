#include <gtest/gtest.h>

#include <memory>

#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/TavroAppController.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/ios/GLContext.h"
#include "tests/Classes/ShellGlesDevice.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

// The GL ES device reaches the shell's context through its hooks: giving up ownership leaves no context current,
// taking it makes the shell's main context current again, and an invalid state is recovered without reloading.
TEST_F(ShellTest, TheGlesDeviceTakesAndGivesUpTheShellsContextThroughItsHooks) {
    auto controller = std::make_unique<TavroAppController>();
    TavroAppController::selectRenderingAPI();
    ios::GLContext* main = TavroMainGLContext();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(ios::GLContext::SetCurrent(main));
    ASSERT_TRUE(main->CreateBackBuffer(8, 8));
    InstallGlesDeviceContextHooks();
    const DeviceCaps savedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    ResetGlesExtensionCache();
    std::unique_ptr<GfxDevice> device;
    {
        LogCapture quiet;
        device.reset(CreateGfxDeviceGLES(TavroSelectedRenderingAPI()));
    }
    ASSERT_NE(device, nullptr);

    device->ReleaseThreadOwnership();
    EXPECT_EQ(ios::GLContext::Current(), nullptr);
    device->AcquireThreadOwnership();
    EXPECT_EQ(ios::GLContext::Current(), main);
    EXPECT_TRUE(device->IsValidState());
    EXPECT_TRUE(device->HandleInvalidState());
    EXPECT_EQ(ios::GLContext::Current(), main);

    device.reset();
    GetGfxDeviceShellHooks() = GfxDeviceShellHooks();
    GetDeviceCaps() = savedCaps;
    ResetGlesExtensionCache();
    ios::GLContext::SetCurrent(nullptr);
    controller.reset();
}

// Graphics start-up makes its device through the engine's real-device factory, the one every kind goes through.
TEST_F(ShellTest, GraphicsStartUpMakesTheDeviceThroughTheRealDeviceFactory) {
    auto controller = std::make_unique<TavroAppController>();
    TavroAppController::selectRenderingAPI();
    const DeviceCaps savedCaps = GetDeviceCaps();
    ResetGlesFunctions();
    ResetGlesExtensionCache();
    {
        LogCapture quiet;
        IosStartGraphics();
    }
    EXPECT_EQ(GetRealGfxDeviceFactory(), &CreateRealGfxDevice);
    ASSERT_NE(GetGfxDeviceGLES(), nullptr);
    DisplayManager::Destroy();
    DestroyGfxDevice();
    SetRealGfxDeviceFactory(nullptr);
    GetGfxDeviceShellHooks() = GfxDeviceShellHooks();
    GetDeviceCaps() = savedCaps;
    ResetGlesExtensionCache();
    ios::GLContext::SetCurrent(nullptr);
    controller.reset();
}

// The present callback's record: the player loop's timings, then the device's counters of the frame.
TEST_F(ShellTest, TheFrameStatisticsRecordCarriesTheDevicesCounters) {
    ShellGlesDevice shell;
    ASSERT_NO_FATAL_FAILURE(shell.Start());
    GetGfxDevicePtr()->GetFrameStats().AddDraw(12, 4, 36);
    const TavroFrameStats stats = IosFrameStatistics();
    EXPECT_EQ(stats.device.drawCalls, GetGfxDevicePtr()->GetFrameStats().GetCounters().drawCalls);
    EXPECT_EQ(stats.device.triangles, 12);
    EXPECT_EQ(stats.timings.cpuFixedUpdateCount, GetPlayerLoopTimings().cpuFixedUpdateCount);
}

// The colour-mask workaround is asked of the shell: device generation 10 (the second pad, "iPad2,1" to "iPad2,4")
// under a system from 4.3 up to, not including, 5.0.
TEST_F(ShellTest, TheColorMaskWorkaroundIsForTheSecondPadUnderTheFourThreeSystems) {
    const struct {
        const char* machine;
        const char* system;
        bool expected;
    } cases[] = {
        {"iPad2,1", "4.3", true}, {"iPad2,4", "4.3.5", true}, {"iPad2,1", "4.2", false},
        {"iPad2,1", "5.0", false}, {"iPad2,5", "4.3", false}, {"iPhone6,1", "4.3", false},
    };
    for (const auto& c : cases) {
        ios::PlatformOptions options = DefaultOptions();
        options.machineName = c.machine;
        options.machineGiven = true;
        options.systemVersion = c.system;
        Restart(options);
        InstallGlesDeviceContextHooks();
        ASSERT_NE(GetGfxDeviceShellHooks().needsColorMaskWorkaround, nullptr);
        EXPECT_EQ(GetGfxDeviceShellHooks().needsColorMaskWorkaround(), c.expected) << c.machine << " " << c.system;
    }
    GetGfxDeviceShellHooks() = GfxDeviceShellHooks();
}
