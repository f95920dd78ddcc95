// Canvases drawn on the strict GL ES 2 device into a 64x64 render texture: overlay quads with a mask whose stencil
// clips its child, and a world-space canvas drawn by a camera.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIVertexData.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/RenderContent.h"

namespace {

// Target, viewport and screen share this size, so one unit of an overlay canvas at scale 1 is one
// pixel.
constexpr int kCanvasPictureSize = 64;

class CanvasPictureTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be checked here
        // before the device is used.
        if (IsSkipped())
            return;
        // Ownership passes from the fixture to the global device, which TearDown destroys with
        // DestroyGfxDevice.
        SetGfxDevice(m_Device.release());
        Tincture::InitializeGlobalProperties();
        m_Target = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        m_Target->Reset();
        m_Target->SetWidth(kCanvasPictureSize);
        m_Target->SetHeight(kCanvasPictureSize);
        m_Target->SetDepthFormat(2); // depth with stencil where the device has it
        // Size and depth format have to be set before this call, which creates the texture from
        // them.
        ASSERT_TRUE(m_Target->Create());
        canvastest::InstallScreen(kCanvasPictureSize, kCanvasPictureSize);
        // The hook may be unset; when there is one, it is told the same size as the installed
        // screen.
        if (RenderWindowRectHook hook = GetRenderWindowRectHook())
            hook(0, 0, kCanvasPictureSize, kCanvasPictureSize);
    }
    void TearDown() override {
        // A skipped test returned from SetUp before the global device was set, so there is nothing
        // to undo here.
        if (!IsSkipped()) {
            // The scene goes first: its canvas renderers still refer to the materials in m_Assets,
            // which are destroyed next.
            m_Scene.reset();
            if (m_CameraObject != nullptr)
                DestroyObjectImmediate(m_CameraObject);
            // Newest first, so a material copy is gone before the material it was made from.
            for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
                DestroySingleObject(*it);
            // The target must not be the active texture when it is destroyed.
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
            canvastest::InstallScreen(0, 0);
            ::Shader::CleanupClass();
            Tincture::CleanupGlobalProperties();
            // Comes after the scene, the materials and the render texture, which were used with
            // this device.
            DestroyGfxDevice();
        }
        GlesDeviceTest::TearDown();
    }

    std::vector<uint8_t> Draw() {
        // Has to come first: the viewport, the clear and the read below act on whatever target is
        // bound.
        RenderTexture::SetActive(m_Target);
        glViewport(0, 0, kCanvasPictureSize, kCanvasPictureSize);
        glClearColor(0, 0, 0, 1);
        // Masks count up from a stencil of 0. A value left by an earlier draw could let a masked
        // child show outside its mask.
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Canvas rectangles are fitted to the screen before drawing; otherwise the quads could
        // land on the wrong pixels.
        UI::GetCanvasManager()->UpdateCanvasRectTransforms(); // the frame-start hook
        UI::GetCanvasManager()->DrawOverlayCanvases();
        std::vector<uint8_t> pixels(size_t(kCanvasPictureSize) * kCanvasPictureSize * 4);
        // Rows come back bottom first, so y grows upwards as it does in canvas space. A row of 64
        // x 4 = 256 bytes needs no padding.
        glReadPixels(0, 0, kCanvasPictureSize, kCanvasPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Adds a renderer with one quad under the given parent. The position is the lower-left corner
    // in canvas units; the parent decides whether the quad lies inside a mask.
    UI::CanvasRenderer* Quad(const char* name, GameObject* parent, Material* material, float x, float y, float w,
                             float h, const ColorRGBAf& color) {
        UI::CanvasRenderer* renderer = m_Scene->MakeRenderer(name, parent);
        const std::vector<UI::UIVertexData> quad = canvastest::Quad(x, y, w, h);
        renderer->SetVertices(quad.data(), 4);
        renderer->SetMaterial(material, nullptr);
        renderer->SetColor(color);
        return renderer;
    }

    RenderTexture* m_Target = nullptr;
    // Stays null in tests without a camera, and TearDown checks for that.
    GameObject* m_CameraObject = nullptr;
    // Made together with the fixture, before SetUp, and reset by hand in TearDown so that it ends
    // while the device still exists.
    std::unique_ptr<canvastest::Scene> m_Scene = std::make_unique<canvastest::Scene>();
    // Objects in the order they were made; TearDown relies on that order.
    std::vector<Object*> m_Assets;
};

// Expected colour per pixel (r, g, b), within 2; alpha is not compared (the target's clear leaves it undefined).
template <class Expect> int CountMismatches(const std::vector<uint8_t>& pixels, Expect expect) {
    int mismatches = 0;
    for (int y = 0; y < kCanvasPictureSize; ++y)
        for (int x = 0; x < kCanvasPictureSize; ++x) {
            // Starts as black, so the callback writes just the channels that differ from the
            // background.
            int expected[4] = {0, 0, 0, 255};
            expect(x, y, expected);
            // Four bytes per pixel, row by row: pixel (3, 2) starts at (2 x 64 + 3) x 4 = 524.
            const uint8_t* p = &pixels[(size_t(y) * kCanvasPictureSize + size_t(x)) * 4];
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(p[c] - expected[c]) <= 2;
            // The count goes up for each wrong pixel, but only the first four are reported, so an
            // empty picture does not print thousands of failures.
            if (!same && ++mismatches <= 4)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]) << " " << int(p[3]);
        }
    return mismatches;
}

TEST_F(CanvasPictureTest, OverlayQuadsAndAMaskClippingItsChild) {
    Material* base = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(base);
    // What a maskable graphic under one mask draws with: stencil 1, compare equal.
    Material* masked = Material::CreateMaterialCopy(*base, 0);
    m_Assets.push_back(masked);
    // Set on the copy, so the base material goes on drawing without a stencil test against the
    // mask.
    masked->SetFloat(Tincture::PropertyNameRegistry::Init("_Stencil"), 1);
    masked->SetFloat(Tincture::PropertyNameRegistry::Init("_StencilComp"), 3);

    UI::Canvas* canvas = m_Scene->MakeCanvas("Canvas", nullptr, UI::kScreenSpaceOverlay);
    GameObject* root = canvas->GetGameObject();
    // Canvas space is centred on the screen: (-32, -32) is the lower-left pixel corner.
    Quad("Red", root, base, -32, -32, 32, 32, ColorRGBAf(1, 0, 0, 1));
    // Adding 32 to canvas units gives pixels: the mask covers x 32-47 and y 32-63.
    UI::CanvasRenderer* mask = Quad("Mask", root, base, 0, 0, 16, 32, ColorRGBAf(0, 0, 1, 1));
    mask->SetIsMask(true);
    // Twice as wide as its mask: unclipped it would reach x 63, clipped it ends at 47.
    Quad("Clipped", mask->GetGameObject(), masked, 0, 0, 32, 32, ColorRGBAf(0, 1, 0, 1));
    // Drawn outside the mask with the base material, at pixels x 0-15 and y 48-63. It has to
    // appear in full after the mask is popped.
    Quad("After", root, base, -32, 16, 16, 16, ColorRGBAf(1, 1, 1, 1));

    const std::vector<uint8_t> pixels = Draw();
    EXPECT_EQ(CountMismatches(pixels,
                              [](int x, int y, int* e) {
                                  // No pixel is expected to be blue, because the green child
                                  // covers the whole mask.
                                  if (x < 32 && y < 32) {
                                      e[0] = 255;
                                  } else if (x < 16 && y >= 48) {
                                      e[0] = e[1] = e[2] = 255;
                                  } else if (x >= 32 && x < 48 && y >= 32) {
                                      e[1] = 255; // the child over the mask, inside the mask only
                                  }
                              }),
              0);
    ASSERT_FALSE(canvas->m_Batches.empty());
}

TEST_F(CanvasPictureTest, AWorldSpaceCanvasIsDrawnByTheCameraThatSeesIt) {
    Material* base = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(base);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
    m_CameraObject = camera->GetGameObject();
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetOrthographic(true);
    // Orthographic size is half the view's height: 4 world units over 64 pixels.
    camera->SetOrthographicSize(2.0f);
    camera->SetTargetTexture(m_Target);

    // One canvas unit is one world unit: the camera shows 16 pixels per unit around the origin.
    UI::Canvas* canvas = m_Scene->MakeCanvas("World", nullptr, UI::kWorldSpace);
    // Half a unit to the right is 8 pixels, which shows that the canvas's own transform is
    // applied.
    canvas->GetGameObject()->GetTransform()->SetPosition(Vector3f(0.5f, 0, 0));
    Quad("Green", canvas->GetGameObject(), base, -1, -1, 2, 1, ColorRGBAf(0, 1, 0, 1));

    // The order matters: submitting puts the canvas's renderers into the scene, the camera then
    // draws them, and the clear afterwards ends their one frame.
    UI::GetCanvasManager()->SubmitWorldSpaceCanvases();
    GetRenderManager().RenderOffscreenCameras();
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    // Bound again before reading, since the camera render may have left another target active.
    RenderTexture::SetActive(m_Target);
    std::vector<uint8_t> pixels(size_t(kCanvasPictureSize) * kCanvasPictureSize * 4);
    glReadPixels(0, 0, kCanvasPictureSize, kCanvasPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The quad spans world x -0.5 to 1.5 and y -1 to 0: pixels x 24-55, y 16-31.
    EXPECT_EQ(CountMismatches(pixels,
                              [](int x, int y, int* e) {
                                  // From world to pixels: (-0.5 + 2) x 16 = 24 and (1.5 + 2) x 16
                                  // = 56, with the upper end excluded.
                                  if (x >= 24 && x < 56 && y >= 16 && y < 32)
                                      e[1] = 255;
                              }),
              0);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 0u) << "one-frame renderers end with the frame";
}

TEST_F(CanvasPictureTest, ACameraRenderedOnRequestDrawsTheCanvasesItSees) {
    Material* base = canvastest::MakeCanvasMaterial();
    m_Assets.push_back(base);
    Camera* camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -4));
    m_CameraObject = camera->GetGameObject();
    camera->SetClearFlags(Camera::kSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    camera->SetTargetTexture(m_Target);

    UI::Canvas* canvas = m_Scene->MakeCanvas("World", nullptr, UI::kWorldSpace);
    // The canvas is not moved here, so the quad is centred on x = 0, unlike in the test before.
    Quad("Green", canvas->GetGameObject(), base, -1, -1, 2, 1, ColorRGBAf(0, 1, 0, 1));

    // No frame hook runs: the render itself submits the world-space canvas to this camera.
    camera->RenderWithShader(Camera::kRenderFlagSetupTarget, nullptr, "");
    GetRendererScene().ClearIntermediateRenderers();
    GetRendererScene().EndOfFrameVisibility();
    RenderTexture::SetActive(m_Target);
    std::vector<uint8_t> pixels(size_t(kCanvasPictureSize) * kCanvasPictureSize * 4);
    glReadPixels(0, 0, kCanvasPictureSize, kCanvasPictureSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The quad spans world x -1 to 1 and y -1 to 0: pixels x 16-47, y 16-31.
    EXPECT_EQ(CountMismatches(pixels,
                              [](int x, int y, int* e) {
                                  // The left edge is (-1 + 2) x 16 = 16 and the right edge (1 + 2)
                                  // x 16 = 48; the lower half of the quad's column stays black
                                  // below y 16.
                                  if (x >= 16 && x < 48 && y >= 16 && y < 32)
                                      e[1] = 255;
                              }),
              0);
    EXPECT_EQ(GetSceneIntermediateRenderers().GetCount(), 0u) << "submitted to the camera, not to the scene";
}

} // namespace
