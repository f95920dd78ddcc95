#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"

// A strict GL ES 2 context for the graphics device tests: EGL's surfaceless Mesa platform, the GL ES version capped
// at 2.0 (set before the display starts, as Mesa reads it then). Made once per test program and kept current.
// False when the machine has no such EGL (the tests that need GL then skip).
bool MakeGles2TestContextCurrent();
// Puts the shared context's pipeline state back to GL's defaults, so no test sees what an earlier one left.
void ResetGlesTestState();

// The fixture of tests that drive a real GL ES 2 device: the shared context with GL's default state, the real GL
// functions, and a device of the test's own; the device capabilities and the extension cache are put back afterwards.
// Skips where the machine has no surfaceless EGL. Fixtures that add to it call these first (SetUp) or last (TearDown).
class GlesDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
};
