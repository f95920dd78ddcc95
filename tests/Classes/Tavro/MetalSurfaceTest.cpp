#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/CVTextureCache.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/MetalHelper.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroView.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalTextures.h"
#include "engine/render/texture/LowerResBlitTexture.h"
#include "platform/ios/Layer.h"
#include "platform/ios/MetalFramework.h"
#include "platform/ios/Screen.h"
#include "platform/metal/MetalStandIn.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The screen: 16 x 24 pixels (8 x 12 points at scale 2).
constexpr unsigned kScreenW = 16, kScreenH = 24;

class MetalSurfaceTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The screen manager the platform's start-up makes holds the blit texture the frame's copy draws.
        CreateScreenManager();
        Restart(MetalOptions());
        ResetFrameCounterMTL();
    }

    void TearDown() override {
        StopRendering();
        m_Controller.reset();
        ReleaseScreenManager();
        ShellTest::TearDown();
    }

    ios::PlatformOptions MetalOptions() const {
        ios::PlatformOptions options = DefaultOptions();
        options.metal = true;
        options.screenWidth = 8.0f;
        options.screenHeight = 12.0f;
        options.screenScale = 2.0f;
        return options;
    }

    // The launch steps up to a running Metal device: selection, the main display's view and surface, the device.
    void StartRendering() {
        m_Controller = std::make_unique<TavroAppController>();
        TavroAppController::selectRenderingAPI();
        ASSERT_EQ(TavroSelectedRenderingAPI(), apiMetal);
        DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
        ASSERT_NE(main, nullptr);
        main->createView(true, false);
        main->initRendering();
        ASSERT_NE(main->surfaceMTL(), nullptr);
        ASSERT_NE(main->surfaceMTL()->layer, nullptr);

        m_SavedCaps = GetDeviceCaps();
        MetalHostHooks& host = GetMetalHostHooks();
        host = MetalHostHooks();
        host.device = TavroMetalDevice();
        host.commandQueue = main->surfaceMTL()->commandQueue;
        host.screenWidth = int(kScreenW);
        host.screenHeight = int(kScreenH);
        host.startFrameRendering = [] { DisplayManager::Instance().startFrameRendering(); };
        host.presentFrame = [](const GfxDeviceStats&) { DisplayManager::Instance().present(); };
        {
            LogCapture quiet;
            m_Device.reset(static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal()));
        }
        ASSERT_NE(m_Device, nullptr);
        InitRenderingMTL();
    }

    void StopRendering() {
        if (m_Device == nullptr)
            return;
        DisplayManager::Destroy();
        if (auto buffer = TakeCommandBufferMetal())
            buffer->commit();
        // Completions run in commit order: waiting for one more buffer waits for every earlier one.
        auto drain = GetMetalHostHooks().commandQueue->commandBuffer();
        drain->commit();
        drain->waitUntilCompleted();
        m_Device.reset();
        ResetMetalFrameState();
        GetMetalHostHooks() = MetalHostHooks();
        GetDeviceCaps() = m_SavedCaps;
    }

    void Recreate(int samples, int renderW, int renderH, bool use24bitDepth = true) {
        RenderingSurfaceParams params;
        params.samples = samples;
        params.renderW = renderW;
        params.renderH = renderH;
        params.use24bitDepth = use24bitDepth;
        main()->recreateSurface(params);
    }

    // One frame step as the shell runs it: prepare, the device's frame (its begin acquires the drawables, its
    // present presents them), teardown.
    void RunFrame() {
        DisplayManager& displays = DisplayManager::Instance();
        displays.prepareFrameRendering();
        m_Device->BeginFrame();
        const float color[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        m_Device->Clear(kGfxClearAll, color, 1.0f, 0);
        m_Device->EndFrame();
        m_Device->PresentFrame();
        displays.teardownRendering();
    }

    void WaitForCompletedFrame(int frame) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (GetMetalFrameState().completedFrame.load() != frame && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    DisplayConnection* main() const { return DisplayManager::Instance().mainDisplay(); }
    TavroDisplaySurfaceMTL* surface() const { return main()->surfaceMTL(); }
    metal::Trace& trace() const { return TavroMetalDevice()->trace(); }
    std::vector<std::string> Lines(const std::string& prefix) const { return trace().LinesStartingWith(prefix); }

    std::unique_ptr<TavroAppController> m_Controller;
    std::unique_ptr<GfxDeviceMetal> m_Device;
    DeviceCaps m_SavedCaps;
};

} // namespace

// The four configurations, each over three frames: what the engine renders into, what resolves where, whether the
// target is copied to the drawable, and exactly one committed command buffer per frame that presents the frame's
// drawable and reports its frame number back.
TEST_F(MetalSurfaceTest, EachConfigurationCommitsOneCommandBufferPerFrame) {
    struct Case {
        const char* name;
        int samples, renderW, renderH;
        const char* pass; // the frame's render pass begins with this colour attachment
        bool target, multisampled, copiedToScreen;
    };
    const Case cases[] = {
        {"direct", 0, -1, -1, "beginRenderPass color0=drawable ", false, false, false},
        {"multisampled", 4, -1, -1, "beginRenderPass color0=targetAAColorRT ", false, true, false},
        {"off-screen", 0, 8, 12, "beginRenderPass color0=targetColorRT ", true, false, true},
        {"off-screen multisampled", 4, 8, 12, "beginRenderPass color0=targetAAColorRT ", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(MetalOptions());
        ResetFrameCounterMTL();
        StartRendering();
        Recreate(c.samples, c.renderW, c.renderH);
        TavroDisplaySurfaceMTL* s = surface();
        EXPECT_EQ(s->colorFormat, 80u);
        EXPECT_FALSE(s->layer->PresentsWithTransaction());
        EXPECT_TRUE(s->layer->DrawsAsynchronously());
        EXPECT_FALSE(s->layer->FramebufferOnly());
        EXPECT_EQ(s->layer->Device(), TavroMetalDevice());
        EXPECT_EQ(s->targetColorRT != nullptr, c.target);
        EXPECT_EQ(s->targetAAColorRT != nullptr, c.multisampled);
        EXPECT_EQ(s->systemColorBuffer != nullptr, c.target);
        EXPECT_EQ(s->systemDepthBuffer != nullptr, c.target);
        if (c.multisampled) {
            EXPECT_EQ(s->targetAAColorRT->sampleCount(), 4);
            EXPECT_EQ(s->targetAAColorRT->textureType(), uint32_t(metal::kTextureType2DMultisample));
            EXPECT_EQ(s->depthRB->sampleCount(), 4);
        }
        if (c.target) {
            EXPECT_EQ(s->targetColorRT->width(), 8);
            EXPECT_EQ(s->targetColorRT->height(), 12);
        }
        trace().Clear();

        for (int frame = 1; frame <= 3; ++frame) {
            RunFrame();
            WaitForCompletedFrame(frame);
            EXPECT_EQ(GetMetalFrameState().completedFrame.load(), frame);
            // The drawable is held only inside the frame.
            EXPECT_EQ(s->drawable, nullptr);
            EXPECT_EQ(s->systemColorRB, nullptr);
        }
        EXPECT_EQ(Lines("commit ").size(), 3u);
        EXPECT_EQ(Lines("presentDrawable drawable").size(), 3u);
        EXPECT_EQ(s->layer->DrawablesHandedOut(), 3);
        const std::vector<std::string> passes = Lines("beginRenderPass");
        ASSERT_EQ(passes.size(), 3u);
        for (const std::string& pass : passes) {
            EXPECT_EQ(pass.rfind(c.pass, 0), 0u) << pass;
            EXPECT_NE(pass.find("depth=texture#"), std::string::npos) << pass;
        }
        if (c.multisampled) {
            EXPECT_NE(passes[0].find(c.target ? "resolve=targetColorRT" : "resolve=drawable"), std::string::npos)
                << passes[0];
        }
        EXPECT_EQ(Lines("copyFromTexture targetColorRT").size(), c.copiedToScreen ? 3u : 0u);
        EXPECT_EQ(Lines("error").size(), 0u);
        StopRendering();
        m_Controller.reset();
    }
}

// Depth is 32-bit float with a separate 8-bit stencil whatever the 24-bit setting says; the off-screen target
// cleared green reaches the drawable through the copy to the screen.
TEST_F(MetalSurfaceTest, DepthIsFloatWithSeparateStencilAndTheTargetReachesTheDrawable) {
    StartRendering();
    for (bool use24 : {false, true}) {
        Recreate(0, 8, 12, use24);
        ASSERT_NE(surface()->depthRB, nullptr);
        EXPECT_EQ(surface()->depthRB->pixelFormat(), uint32_t(metal::kPixelFormatDepth32Float));
        EXPECT_EQ(surface()->stencilRB->pixelFormat(), uint32_t(metal::kPixelFormatStencil8));
    }
    // Keep the drawable the frame presents, to read it back.
    std::shared_ptr<metal::Texture> presented;
    DisplayManager::Instance().prepareFrameRendering();
    m_Device->BeginFrame();
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    m_Device->Clear(kGfxClearAll, green, 1.0f, 0);
    presented = surface()->systemColorRB;
    m_Device->EndFrame();
    m_Device->PresentFrame();
    DisplayManager::Instance().teardownRendering();
    ASSERT_NE(presented, nullptr);
    uint8_t pixel[4] = {};
    ASSERT_TRUE(presented->getBytes(pixel, 4, metal::Region{{0, 0, 0}, {1, 1, 1}}, 0));
    EXPECT_EQ(pixel[1], 255); // BGRA: green
    EXPECT_EQ(pixel[2], 0);
    // The 8 x 12 target is drawn scaled over the whole presented buffer, its far corner included.
    const int w = int(surface()->systemW), h = int(surface()->systemH);
    ASSERT_GT(w, 8);
    ASSERT_TRUE(presented->getBytes(pixel, 4, metal::Region{{w - 1, h - 1, 0}, {1, 1, 1}}, 0));
    EXPECT_EQ(pixel[1], 255);
    // It went through the screen manager's lower-resolution blit texture, sized by the target and detached after.
    LowerResBlitTexture* blit = GetScreenManager()->GetLowerResBlitTexture();
    EXPECT_EQ(blit->GetDataWidth(), 8);
    EXPECT_EQ(blit->GetDataHeight(), 12);
    EXPECT_FLOAT_EQ(blit->GetTexelSizeY(), -1.0f / 12.0f);
    EXPECT_EQ(GetTextureEntryMetal(blit->GetTextureID()), nullptr);
}

// Without a drawable the frame presents nothing, but its command buffer is still committed once; two displays would
// each take their own drawable, and the second frame finds one again.
// A recreated surface's pair is the Metal device's back buffer at once, as on GL ES.
TEST_F(MetalSurfaceTest, TheRecreatedSurfaceBecomesTheBackBuffer) {
    StartRendering();
    Recreate(0, 8, 12);
    auto* depth = static_cast<MetalSurface*>(surface()->engineDepthBuffer);
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(depth->texture, nullptr);
    GetMetalFrameState().backbufferDepth = MetalSurface();
    IosAfterSurfaceRecreated(surface()->engineColorBuffer, surface()->engineDepthBuffer);
    EXPECT_EQ(GetMetalFrameState().backbufferDepth.texture, depth->texture);
    EXPECT_TRUE(GetMetalFrameState().backbufferDepth.backBuffer);
    // The shell's textures are the device's under the surfaces' texture IDs; the display's own buffers are
    // never-used records. A destroyed surface takes its texture's entry with it.
    auto* color = static_cast<MetalSurface*>(surface()->engineColorBuffer);
    ASSERT_TRUE(color->textureID.IsValid());
    EXPECT_EQ(GetTextureEntryMetal(color->textureID), color->texture);
    EXPECT_EQ(GetTextureEntryMetal(depth->textureID), depth->texture);
    auto* system = static_cast<MetalSurface*>(surface()->systemColorBuffer);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->flags, uint32_t(MetalSurface::kFlagNeverUsed));
    EXPECT_EQ(system->samples, 1);
    const TextureID before = color->textureID;
    Recreate(0, 16, 24);
    EXPECT_EQ(GetTextureEntryMetal(before), nullptr);
}

TEST_F(MetalSurfaceTest, AFrameWithoutADrawablePresentsNothing) {
    StartRendering();
    Recreate(0, -1, -1);
    trace().Clear();
    {
        ios::ScopedFault noDrawable(ios::Fault::kMetalDrawableAbsent);
        RunFrame();
    }
    EXPECT_EQ(Lines("presentDrawable").size(), 0u);
    EXPECT_EQ(Lines("commit ").size(), 1u);
    RunFrame();
    EXPECT_EQ(Lines("presentDrawable drawable").size(), 1u);
    EXPECT_EQ(Lines("commit ").size(), 2u);
}

// The off-screen present checks its system handles and skips the copy without them.
TEST_F(MetalSurfaceTest, OffScreenPresentWithoutSystemHandlesReportsAndSkipsTheCopy) {
    StartRendering();
    Recreate(0, 8, 12);
    trace().Clear();
    DisplayManager::Instance().prepareFrameRendering();
    m_Device->BeginFrame();
    IosDestroySurfaceMTL(static_cast<MetalSurface*>(surface()->systemDepthBuffer));
    surface()->systemDepthBuffer = nullptr;
    LogCapture log;
    m_Device->EndFrame();
    m_Device->PresentFrame();
    DisplayManager::Instance().teardownRendering();
    EXPECT_TRUE(log.Contains("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0"));
    EXPECT_EQ(Lines("copyFromTexture").size(), 0u);
    EXPECT_EQ(Lines("commit ").size(), 1u);
}

// Metal is chosen only when the framework is there and gives a device; otherwise GL ES is, and the framework is
// unloaded again.
TEST_F(MetalSurfaceTest, SelectionFallsBackToGlesWithoutTheFrameworkOrADevice) {
    struct Case {
        const char* name;
        bool framework;
        bool deviceAbsent;
        bool metal;
    };
    const Case cases[] = {
        {"framework and device", true, false, true},
        {"no framework", false, false, false},
        {"framework without device", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ios::PlatformOptions options = MetalOptions();
        options.metal = c.framework;
        Restart(options);
        ios::ScopedFault noDevice(ios::Fault::kMetalDeviceAbsent, c.deviceAbsent);
        auto controller = std::make_unique<TavroAppController>();
        TavroAppController::selectRenderingAPI();
        EXPECT_EQ(TavroSelectedRenderingAPI() == apiMetal, c.metal);
        EXPECT_EQ(TavroMetalDevice() != nullptr, c.metal);
        EXPECT_EQ(ios::IsMetalFrameworkLoaded(), c.metal);
        EXPECT_EQ(TavroRenderingLayerKind(), c.metal ? ios::LayerKind::kMetal : ios::LayerKind::kGLES);
        if (!c.metal) {
            EXPECT_NE(TavroSelectedRenderingAPI(), apiNone);
        }
        controller.reset();
    }
}

// On Metal an external screen's first query gives it a view and a surface over its layer at the screen's pixel
// size; the main display's surface is kept.
TEST_F(MetalSurfaceTest, AnExternalScreensFirstQueryMakesItsMetalSurface) {
    StartRendering();
    Recreate(0, -1, -1);
    TavroDisplaySurfaceMTL* mainSurface = surface();
    ios::Screen* external = ios::Screen::Connect(20, 10, 2.0f);
    DisplayConnection* connection = DisplayManager::Instance().ensureRendering(external);
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(connection->surfaceMTL(), nullptr);
    EXPECT_NE(connection->surfaceMTL()->layer, nullptr);
    EXPECT_EQ(connection->surface()->systemW, 40u);
    EXPECT_EQ(connection->surface()->systemH, 20u);
    EXPECT_EQ(DisplayManager::Instance().ensureRendering(external)->surface(), connection->surface());
    EXPECT_EQ(surface(), mainSurface);
    ios::Screen::Disconnect(external);
}

namespace {

class FrameResolvedCounter : public RenderPluginDelegate {
public:
    FrameResolvedCounter() : RenderPluginDelegate(uint32_t(RenderDelegateSelector::kOnFrameResolved)) {}
    void onFrameResolved() override { ++calls; }
    int calls = 0;
};

} // namespace

// The game view's layer is readable from the moment the view is made, before any surface is built over it; and a
// frame resolved for an external screen is reported like the main display's.
TEST_F(MetalSurfaceTest, EveryDisplaysResolvedFrameIsReportedAndTheGameViewsLayerIsReadable) {
    StartRendering();
    TavroView* view = m_Controller->tavroView();
    ios::MetalLayer* layer = view->GetMetalLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->FramebufferOnly());
    // The drawables take the size the view reports, in pixels.
    view->onUpdateSurfaceSize(ios::Size{5.0f, 3.0f});
    EXPECT_EQ(layer->MetalDrawableWidth(), 10);
    EXPECT_EQ(layer->MetalDrawableHeight(), 6);
    view->onUpdateSurfaceSize(view->Bounds().size);
    Recreate(0, -1, -1);
    ios::Screen* external = ios::Screen::Connect(20, 10, 2.0f);
    ASSERT_NE(DisplayManager::Instance().ensureRendering(external), nullptr);
    FrameResolvedCounter delegate;
    m_Controller->renderDelegate = &delegate;
    RunFrame();
    EXPECT_EQ(delegate.calls, 2);
    m_Controller->renderDelegate = nullptr;
    ios::Screen::Disconnect(external);
}

// On Metal a pixel-buffer target is the cache texture's Metal texture, over a Metal compatible buffer, and frames
// render through it as through a plain target.
TEST_F(MetalSurfaceTest, APixelBufferTargetIsTheCacheTexturesMetalTexture) {
    StartRendering();
    RenderingSurfaceParams params;
    params.useCVTextureCache = true;
    main()->recreateSurface(params);
    ASSERT_NE(surface()->cvTextureCacheTexture, nullptr);
    ASSERT_NE(surface()->cvPixelBuffer, nullptr);
    EXPECT_TRUE(surface()->cvPixelBuffer->HasAttribute(ios::kCVPixelBufferMetalCompatibilityKey));
    EXPECT_EQ(surface()->targetColorRT, surface()->cvTextureCacheTexture->metalTexture);
    EXPECT_EQ(surface()->targetColorRT->label(), "targetColorRT");
    EXPECT_EQ(GetTextureFromCVTextureCache(surface()->cvTextureCacheTexture),
              reinterpret_cast<uintptr_t>(surface()->targetColorRT.get()));
    RunFrame();
    RunFrame();
    main()->recreateSurface(RenderingSurfaceParams{});
    EXPECT_EQ(surface()->cvTextureCache, nullptr);
    EXPECT_FALSE(surface()->targetColorRT);
}

// On Metal the GL ES view of the surface asserts its API and gives nothing.
TEST_F(MetalSurfaceTest, TheGlesViewOfAMetalSurfaceAssertsItsApi) {
    StartRendering();
    LogCapture log;
    EXPECT_EQ(main()->surfaceGLES(), nullptr);
    EXPECT_TRUE(log.Contains("_surface->api != apiMetal")) << log.Text();
    EXPECT_EQ(TavroMainDisplayGLContext(), nullptr);
}
