#pragma once

#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/Tavro/ScreenManagerIPhone.h"
#include "platform/ios/Screen.h"
#include "platform/ios/View.h"
#include "platform/ios/ViewController.h"
#include "platform/ios/Window.h"
#include "tests/platform/ios/PlatformTestFixture.h"

// A key window whose root view controller has a 320 x 480 game view as its view: what the shell presents its
// controllers over. The window is given up again when it goes.
struct KeyWindowWithRoot {
    ios::Window window{ios::Screen::Main()};
    ios::View gameView{ios::MakeRect(0, 0, 320, 480)};
    ios::ViewController root;
    KeyWindowWithRoot() {
        root.SetView(&gameView);
        window.SetRootViewController(&root);
        window.MakeKeyAndVisible();
    }
    ~KeyWindowWithRoot() { window.SetRootViewController(nullptr); }
    KeyWindowWithRoot(const KeyWindowWithRoot&) = delete;
    KeyWindowWithRoot& operator=(const KeyWindowWithRoot&) = delete;
};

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
