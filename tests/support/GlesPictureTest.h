#pragma once

#include <cstdint>
#include <vector>

#include "tests/engine/gfx/GlesTestContext.h"

class GameObject;
class Object;
class RenderTexture;

// The fixture of picture tests that draw through the render manager on a real GL ES device (GlesDeviceTest: GL ES 2,
// or GL ES 3 in the programs that define its set-up so) into a square render texture read back with glReadPixels.
// SetUp makes the device the global one, starts the shader runtime, adds the content's hidden built-in shaders and the
// default resource file's light volumes (as the game ships them) and creates the target (depth format 2; no target
// for a side of 0). TearDown destroys, in this order, the game objects of m_Objects (in list order: children before
// their parents), the assets of m_Assets, the target, the pooled render textures (their surfaces belong to this
// device), the shader classes' device state, the runtime and the device.
// TearDown does all that whenever SetUp installed the device, not only when the test was not skipped: a test that
// skips in its body, or a derived SetUp that skips after this one's, leaves the device installed all the same.
// Derived fixtures release what they own themselves before calling this TearDown (when DeviceInstalled()).
class GlesPictureTest : public GlesDeviceTest {
protected:
    explicit GlesPictureTest(int targetSide = 64) : m_TargetSide(targetSide) {}
    void SetUp() override;
    void TearDown() override;
    bool DeviceInstalled() const { return m_DeviceInstalled; }

    // One frame: renderers brought into the scene, every camera with a target texture drawn, visibility closed.
    static void RenderFrame();
    // The target's pixels, RGBA, rows from the bottom (the target is bound again even when the device thinks it is
    // active).
    std::vector<uint8_t> ReadTarget();
    const uint8_t* PixelAt(const std::vector<uint8_t>& pixels, int x, int y) const {
        return &pixels[(size_t(y) * size_t(m_TargetSide) + size_t(x)) * 4];
    }

    const int m_TargetSide;
    RenderTexture* m_Target = nullptr;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;

private:
    bool m_DeviceInstalled = false;
    std::vector<int32_t> m_ShippedShaders;
};
