#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/Tavro/ScreenManagerIPhone.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"
#include "engine/render/texture/LowerResBlitTexture.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/Screen.h"
#include "tests/Classes/ShellGlesDevice.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedShaders.h"

namespace {

// Reads the presented colour buffer's first pixel when the frame is reported resolved.
class PixelAtResolve : public RenderPluginDelegate {
public:
    explicit PixelAtResolve(TavroDisplaySurfaceGLES* surface)
        : RenderPluginDelegate(uint32_t(RenderDelegateSelector::kOnFrameResolved)), m_Surface(surface) {}
    void onFrameResolved() override {
        ++calls;
        CurrentContextScope scope(m_Surface->context.get());
        std::vector<uint8_t> rgba;
        if (m_Surface->context->ReadRenderbuffer(m_Surface->systemColorRB, int(m_Surface->systemW),
                                                 int(m_Surface->systemH), rgba) &&
            rgba.size() >= 4)
            green = rgba[1];
    }
    int calls = 0;
    int green = -1;

private:
    TavroDisplaySurfaceGLES* m_Surface;
};

void ClearFramebuffer(unsigned framebuffer, float r, float g, float b) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// On OpenGL ES the frame is reported resolved before the off-screen target is drawn scaled onto the screen (a
// delegate sees the presented buffer as it was, and the target while it still holds the frame).
TEST_F(ShellTest, GlesFrameIsReportedResolvedBeforeTheScaleToTheScreen) {
    // The screen manager the platform's start-up makes holds the blit texture the copy draws.
    CreateScreenManager();
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    // The copy draws with the built-in blit-copy shader, which the game's content ships.
    std::vector<int32_t> shaders = AddShippedHiddenShaders();

    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    EXPECT_EQ(TavroMainDisplayGLContext(), nullptr);
    main->initRendering();
    TavroDisplaySurfaceGLES* surface = main->surfaceGLES();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(TavroMainDisplayGLContext(), surface->context.get());
    EXPECT_NE(TavroMainDisplayGLContext(), TavroMainGLContext());
    RenderingSurfaceParams params;
    params.renderW = int(main->screenSize().width / 2);
    params.renderH = int(main->screenSize().height / 2);
    main->recreateSurface(params);
    ASSERT_NE(surface->targetFB, 0u);

    PixelAtResolve delegate(surface);
    gles.controller().renderDelegate = &delegate;
    {
        CurrentContextScope scope(surface->context.get());
        ClearFramebuffer(surface->systemFB, 1.0f, 0.0f, 0.0f); // the screen as the last frame left it
        ClearFramebuffer(surface->targetFB, 0.0f, 1.0f, 0.0f); // this frame: green, its top half blue
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, GLint(surface->targetH / 2), GLsizei(surface->targetW), GLsizei(surface->targetH));
        ClearFramebuffer(surface->targetFB, 0.0f, 0.0f, 1.0f);
        glDisable(GL_SCISSOR_TEST);
        glFinish();
    }
    main->present();
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(delegate.green, 0) << "the scaled frame already reached the screen";
    {
        // The frame covers the whole screen, upright: green at the bottom-left, blue at the top-right.
        CurrentContextScope scope(surface->context.get());
        std::vector<uint8_t> rgba;
        const size_t w = surface->systemW, h = surface->systemH;
        ASSERT_TRUE(surface->context->ReadRenderbuffer(surface->systemColorRB, int(w), int(h), rgba));
        ASSERT_EQ(rgba.size(), w * h * 4);
        EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
        EXPECT_EQ(std::vector<uint8_t>(rgba.end() - 4, rgba.end()), (std::vector<uint8_t>{0, 0, 255, 255}));
    }
    // Drawn as the screen manager's lower-resolution blit texture: sized by the target, its texture ID standing for
    // the target's image only while the copy ran.
    LowerResBlitTexture* blit = GetScreenManager()->GetLowerResBlitTexture();
    EXPECT_EQ(blit->GetDataWidth(), int(surface->targetW));
    EXPECT_EQ(blit->GetDataHeight(), int(surface->targetH));
    EXPECT_FLOAT_EQ(blit->GetTexelSizeX(), 1.0f / float(surface->targetW));
    EXPECT_FLOAT_EQ(blit->GetTexelSizeY(), -1.0f / float(surface->targetH));
    EXPECT_EQ(GetTextureNameGLES(blit->GetTextureID()), 0u);

    gles.controller().renderDelegate = nullptr;
    RemoveShippedShaders(shaders);
    ReleaseScreenManager();
}

// An external screen's frame is reported resolved like the main display's.
TEST_F(ShellTest, GlesFrameOfAnExternalScreenIsReportedResolvedToo) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    main->recreateSurface(RenderingSurfaceParams{});
    ios::Screen* external = ios::Screen::Connect(20, 10, 2.0f);
    DisplayConnection* connection = DisplayManager::Instance().ensureRendering(external);
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(connection->surfaceGLES(), nullptr);

    PixelAtResolve delegate(main->surfaceGLES());
    gles.controller().renderDelegate = &delegate;
    connection->present();
    EXPECT_EQ(delegate.calls, 1);
    gles.controller().renderDelegate = nullptr;
    ios::Screen::Disconnect(external);
}

// The main display's surface rendered off-screen at half its size, so that the shell makes both of its pairs.
TavroDisplaySurfaceGLES* MainSurfaceWithHalfSizeTarget() {
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    if (main == nullptr)
        return nullptr;
    main->createView(true, false);
    RenderingSurfaceParams params;
    params.renderW = int(main->screenSize().width / 2);
    params.renderH = int(main->screenSize().height / 2);
    main->recreateSurface(params);
    return main->surfaceGLES();
}

// A re-made surface restarts the device's back buffer (the requested target, cleared when next bound); the frame's
// switch to the engine's pair leaves the target the engine asked for, and the back buffer has the pair's size.
TEST_F(ShellTest, ARemadeSurfaceRestartsTheBackBufferAndTheFramesSwitchKeepsTheTarget) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    TavroDisplaySurfaceGLES* surface = MainSurfaceWithHalfSizeTarget();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->engineColorBuffer, nullptr);
    GfxDeviceGLES* device = GetGfxDeviceGLES();
    ASSERT_NE(device, nullptr);
    const RenderTargetStateGLES& t = device->GetRenderTargetStateForTest();

    RenderSurfaceHandle texture =
        device->CreateRenderColorSurface(device->CreateTextureID(), 4, 4, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(TextureID(), 4, 4, 1, kTexDim2D, 1, 0);
    ASSERT_TRUE(texture.IsValid() && depth.IsValid());
    device->SetRenderTargets(1, &texture, depth, 0, -1);
    PrepareFrameRenderingGLES();
    EXPECT_EQ(t.requested.colors[0], texture.object);
    EXPECT_EQ(device->GetBackBufferColorSurface().object->width, int(surface->targetW));

    device->SetRenderTargets(1, &texture, depth, 0, -1);
    IosAfterSurfaceRecreated(surface->engineColorBuffer, surface->engineDepthBuffer);
    EXPECT_TRUE(t.requested == t.backBufferSet);
    EXPECT_TRUE(t.backBufferProbed);
    EXPECT_TRUE(t.backColor->shouldClear && t.backDepth->shouldClear);
    device->DestroyRenderSurface(texture);
    device->DestroyRenderSurface(depth);
}

// The framebuffer names in use in the current context, among the first few.
std::vector<GLuint> FramebuffersInCurrentContext() {
    std::vector<GLuint> names;
    for (GLuint name = 1; name < 64; ++name)
        if (glIsFramebuffer(name))
            names.push_back(name);
    return names;
}

// The device's framebuffer binds and deletes made while a context other than the main one was current.
std::vector<std::string> g_CallsOutsideMainContext;
GlesFunctions g_RealGles;
void BindFramebufferNotingContext(GLenum target, GLuint name) {
    if (ios::GLContext::Current() != TavroMainGLContext())
        g_CallsOutsideMainContext.push_back("bind " + std::to_string(name));
    g_RealGles.BindFramebuffer(target, name);
}
void DeleteFramebuffersNotingContext(GLsizei count, const GLuint* names) {
    if (ios::GLContext::Current() != TavroMainGLContext())
        g_CallsOutsideMainContext.push_back("delete " + std::to_string(names[0]));
    g_RealGles.DeleteFramebuffers(count, names);
}

// The engine's buffers are released in the display's own context, where the device's framebuffer names mean nothing
// or the display's own framebuffers: releasing them binds and deletes none there, and the device's framebuffers over
// them are gone from its own context once its next frame starts.
TEST_F(ShellTest, ReleasedEngineBuffersTouchNoFramebufferOutsideTheDevicesContext) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    TavroDisplaySurfaceGLES* surface = MainSurfaceWithHalfSizeTarget();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->systemColorBuffer, nullptr);
    GfxDeviceGLES* device = GetGfxDeviceGLES();
    ASSERT_NE(device, nullptr);

    // The device's framebuffers over both of the display's pairs, made in the main context.
    const std::vector<GLuint> before = FramebuffersInCurrentContext();
    {
        LogCapture quiet;
        IosSetBackbufferGLES(surface->api, static_cast<RenderSurfaceGLES*>(surface->systemColorBuffer),
                             static_cast<RenderSurfaceGLES*>(surface->systemDepthBuffer));
        device->ApplyRenderTargets();
        PrepareFrameRenderingGLES();
        device->BeginFrame();
        device->ApplyRenderTargets();
        device->EndFrame();
    }
    std::vector<GLuint> made;
    for (GLuint name : FramebuffersInCurrentContext())
        if (std::find(before.begin(), before.end(), name) == before.end())
            made.push_back(name);
    ASSERT_FALSE(made.empty());

    g_RealGles = GetGlesFunctions();
    g_CallsOutsideMainContext.clear();
    GetGlesFunctions().BindFramebuffer = &BindFramebufferNotingContext;
    GetGlesFunctions().DeleteFramebuffers = &DeleteFramebuffersNotingContext;
    ReleaseEngineBuffersGLES(surface);
    device->BeginFrame();
    device->EndFrame();
    GetGlesFunctions() = g_RealGles;
    EXPECT_TRUE(g_CallsOutsideMainContext.empty()) << g_CallsOutsideMainContext.front();
    for (GLuint name : made)
        EXPECT_FALSE(glIsFramebuffer(name)) << "the device's framebuffer " << name << " is left in its context";
}

// The surface's typed views assert the API they name; the connection's own frame steps branch on the surface's API
// and so never trip the assertion.
TEST_F(ShellTest, TheSurfaceViewsAssertTheirApiAndTheFrameStepsBranchFirst) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    LogCapture log;
    EXPECT_EQ(main->surfaceMTL(), nullptr); // no surface yet: nothing to assert about
    main->recreateSurface(RenderingSurfaceParams{});
    DisplayManager& displays = DisplayManager::Instance();
    displays.prepareFrameRendering();
    displays.startFrameRendering();
    displays.teardownRendering();
    displays.present();
    EXPECT_FALSE(log.Contains("apiMetal")) << log.Text();
    EXPECT_NE(main->surfaceGLES(), nullptr);
    EXPECT_EQ(main->surfaceMTL(), nullptr);
    EXPECT_TRUE(log.Contains("_surface->api == apiMetal")) << log.Text();
}

} // namespace
