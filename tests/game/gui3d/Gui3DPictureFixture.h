#pragma once

// Pictures of the 2D layer's parts on the headless GL ES 2 device, read back. Screen(w, h) makes a render texture of
// the screen's size, a black background camera and the 2D camera over it ("GameManager/CameraGUI3D") and the layout
// for that size; world (x, y) is then pixel (x + W/2, y + H/2). Render draws one frame and reads it back; At and
// Expect sample it; ClearScene removes every game object for the next screen. The two 2D shaders come from
// content/shaders; the test font can be installed (Gui3DTestSupport). Skips where the machine has no surfaceless EGL.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "tests/engine/gfx/GlesTestContext.h"

#include <string>
#include <vector>

class ScriptRuntimeManager;
class Shader;
namespace TavroEngine {
class RenderTexture;
class Texture2D;
} // namespace TavroEngine

namespace Gui3DTests {

struct ScreenSize {
    int w, h;
};
// The two screens every picture is taken on: a wide phone and a 4:3 tablet.
inline constexpr ScreenSize kPictureScreens[] = {{1136, 640}, {1024, 768}};

bool NearColor(const TavroEngine::Color& a, const TavroEngine::Color& b);
std::string DescribeColor(const TavroEngine::Color& c);

class Gui3DPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Screen(int w, int h);
    void ClearScene();
    void Render();
    TavroEngine::Color At(float x, float y) const;
    void Expect(float x, float y, const TavroEngine::Color& expected, const std::string& what);
    // How many pixels of the world rectangle (left, top, width, height; y up) are lit above half brightness.
    int LitPixels(float left, float top, float width, float height, float threshold = 0.5f) const;

    int W = 0, H = 0;
    ScriptRuntimeManager* m_Scripts = nullptr;
    ::Shader* m_Shaders[2] = {};
    std::vector<int32_t> m_ShippedShaders;
    Obj<TavroEngine::RenderTexture> m_Target;
    Obj<TavroEngine::Texture2D> m_Picture;
};

} // namespace Gui3DTests
