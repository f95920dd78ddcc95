#pragma once

#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/Tavro/ScreenManagerIPhone.h"
#include "tests/platform/ios/PlatformTestFixture.h"

// A freshly started headless platform with the shell's kept answers forgotten before and after each test.
class ShellTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        ResetShell();
        HeadlessPlatformTest::SetUp();
    }
    void TearDown() override {
        HeadlessPlatformTest::TearDown();
        ResetShell();
    }
    // Restarts the platform with other options (same temporary home unless changed).
    void Restart(const ios::PlatformOptions& options) {
        ResetShell();
        StartPlatform(options);
    }
    static void ResetShell() {
        ResetDeviceSettingsCache();
        ResetPlatformServices();
        ScreenManagerResetState();
    }
};
