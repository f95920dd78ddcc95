/*
 * Gives each test a platform of its own, started before the body and shut down after it, with the
 * faults cleared so that none carries over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/ios/Faults.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PlatformOptions.h"
#include "tests/support/TempDirectory.h"

// Runs each test on a freshly started headless platform whose home and capture folders are temporary.
class HeadlessPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { StartPlatform(DefaultOptions()); }

    void TearDown() override {
        ios::Platform::Shutdown();
        ios::ClearAllFaults();
    }

    ios::PlatformOptions DefaultOptions() const {
        ios::PlatformOptions options;
        options.backend = ios::BackendChoice::kHeadless;
        options.homeDirectory = m_Temp.Path() + "/home";
        options.captureDirectory = m_Temp.Path() + "/captures";
        options.bundlePath = m_Temp.Path();
        options.vendorIdentifier = "00000000-0000-4000-8000-000000000001";
        return options;
    }

    void StartPlatform(const ios::PlatformOptions& options) {
        // SetUp has already started a platform, so a test that wants other options restarts it
        // here, on the same temporary folders.
        ios::Platform::Shutdown();
        ASSERT_TRUE(ios::Platform::Start(options));
    }

    TempDirectory m_Temp;
};
