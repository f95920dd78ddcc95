#pragma once

// The kit's in-process picture tests: the kit's script fixture on the headless GL ES 2 device (skipped without
// surfaceless EGL), an orthographic camera of half the screen height in size over a black background drawing into a
// render texture, so world (x, y) is pixel (x + W/2, y + H/2). Render runs a frame, draws and reads the picture back.

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UIKitTests {

class UIPictureTest : public UIKitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Screen(int w, int h);
    void Render();
    // The colour under world (x, y).
    TavroEngine::Color Pixel(float x, float y) const;

    bool m_Gl = false;
    DeviceCaps m_SavedCaps;
    int W = 0, H = 0;
    Obj<TavroEngine::Camera> m_Camera;
    Obj<TavroEngine::RenderTexture> m_Target;
    Obj<TavroEngine::Texture2D> m_Picture;
};

} // namespace UIKitTests
