/*
 * Checks what the engine and the scripts get from the installed platform services: folders,
 * language, the no-backup mark, the display list and the rendering surfaces behind it. The fixture
 * installs the services on a fresh headless platform, and the tests then reach them through
 * ordinary engine calls and the player and application hooks. A screen that connects or
 * disconnects changes the script's display list at once, while the script handlers wait for the
 * next deliverPlatformEvents pass. Tests that need real surfaces start a ShellGlesDevice in their
 * own body, so it is stopped before the fixture's TearDown runs.
 */
#include "Classes/Tavro/ApplicationPlatformServices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/TavroAppController.h"
#include "engine/bundles/CachingManager.h"
#include "engine/core/files/FileSystem.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/player/PlayerHooks.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/camera/Camera.h"
#include "engine/script/api/Display.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/Reachability.h"
#include "platform/ios/Screen.h"
#include "tests/Classes/ShellGlesDevice.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RenderContent.h"

namespace {

using TavroEngine::Display;

class ApplicationPlatformServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterApplicationBindings();
        InstallApplicationPlatformServices();
    }
    void TearDown() override {
        RemoveApplicationPlatformServices();
        DisplayManager::Destroy();
        // The script's display list is static and would outlive the test, so it is reset to one
        // entry with handle 0, leaving no handle to a screen of this test's platform.
        Display::RecreateDisplayList({0});
        ShellTest::TearDown();
    }
};

TEST_F(ApplicationPlatformServicesTest, FoldersAndLanguageComeFromThePlatform) {
    EXPECT_EQ(GetAppDataPath(), GetApplicationBundlePath() + "/Data");
    const std::string documents = GetPersistentDataPath();
    EXPECT_EQ(documents, GetDocumentsPath());
    EXPECT_TRUE(IsDirectoryCreated(documents));
    EXPECT_EQ(GetTemporaryCachePath(), GetCachesPath());
    EXPECT_EQ(GetApplicationPlatformHooks().systemLanguage(), GetSystemLanguage());

    // TearDown removes the services once more after this, so removal has to stand being repeated.
    RemoveApplicationPlatformServices();
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetPlayerHooks().deliverPlatformEvents, nullptr);
}

TEST_F(ApplicationPlatformServicesTest, CacheInfoFilesCarryThePlatformsNoBackupMark) {
    const std::string folder = GetLibraryPath() + "/TavroCache/entry";
    ASSERT_TRUE(CreateDirectoryRecursive(folder));
    ASSERT_GT(WriteCacheInfo(folder, {"CAB-a"}, 7), 0u);
    std::optional<std::vector<uint8_t>> mark = ios::GetFileAttribute(folder + "/__info", "com.apple.MobileBackup");
    // errno is looked at straight after the failed read, before another call can change it. Only a
    // file system without user attributes skips the test; a mark missing for any other reason
    // fails at the next assertion.
    if (!mark && (errno == ENOTSUP || errno == EOPNOTSUPP))
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(*mark, std::vector<uint8_t>{1});
}

TEST_F(ApplicationPlatformServicesTest, ScreensRebuildTheScriptListAndHandlersRunInTheNextPass) {
    DisplayManager::Instance();
    int fired = 0;
    // Kept in a variable because the same delegate is needed again to unsubscribe it.
    const Display::DisplaysUpdatedDelegate handler = System::Unbound([&fired] { ++fired; });
    Display::add_onDisplaysUpdated(handler);

    IosUpdateDisplayList(); // the start-up report
    ASSERT_EQ(Display::displays()->Length(), 1);
    EXPECT_EQ(Display::main()->nativeDisplay, reinterpret_cast<intptr_t>(ios::Screen::Main()));
    EXPECT_EQ(Display::main()->renderingWidth(), 0); // no rendering surface yet
    EXPECT_EQ(fired, 0);
    GetPlayerHooks().deliverPlatformEvents();
    // The second pass finds nothing left to deliver, so one display update fires the handler once,
    // not once per pass.
    GetPlayerHooks().deliverPlatformEvents();
    EXPECT_EQ(fired, 1);

    // Connecting is enough to rebuild the list: there is no IosUpdateDisplayList call here, yet
    // the length goes from 1 to 2.
    ios::Screen* external = ios::Screen::Connect(1920, 1080, 1.0f);
    ASSERT_EQ(Display::displays()->Length(), 2);
    GetPlayerHooks().deliverPlatformEvents();
    EXPECT_EQ(fired, 2);
    ios::Screen::Disconnect(external);
    EXPECT_EQ(Display::displays()->Length(), 1);
    // The disconnect above has not been followed by a pass yet. Unsubscribing first keeps the pass
    // below from calling the handler for it.
    Display::remove_onDisplaysUpdated(handler);

    // The ad events raised by the shell are taken by the same pass, each once.
    IosRaiseAdEvent1();
    IosRaiseAdEvent3();
    GetPlayerHooks().deliverPlatformEvents();
    // Taking an event clears it, so false here means the pass has already consumed it.
    EXPECT_FALSE(IosTakePlatformEvent(kIosBannerWasClicked));
    EXPECT_FALSE(IosTakePlatformEvent(kIosInterstitialWasLoaded));
}

// A display gets its view and rendering surface from its first query: the sizes and buffers come from that surface,
// a later query reuses it, and the main context is current again afterwards. Before graphics start nothing is made.
// A screen that goes takes its surface's buffers from the cameras drawing into them: a camera whose colour or
// depth buffer is one of the display's draws into the back buffer again; the others keep what they had.
TEST_F(ApplicationPlatformServicesTest, ADisconnectedScreensCamerasGoBackToTheBackBuffer) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    ios::Screen* external = ios::Screen::Connect(40, 30, 2.0f);
    DisplayConnection* connection = DisplayManager::Instance().ensureRendering(external);
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(connection->surface(), nullptr);
    // The handles are copied out while the surface exists, as the disconnect below takes it away.
    const RenderSurfaceHandle color(connection->surface()->engineColorBuffer);
    const RenderSurfaceHandle depth(connection->surface()->engineDepthBuffer);
    ASSERT_TRUE(color.IsValid());
    ASSERT_TRUE(depth.IsValid());
    // Stands for a target that has nothing to do with the display, so that a camera using only
    // this one must be left alone.
    RenderSurfaceBase elsewhere;
    const RenderSurfaceHandle other(&elsewhere);

    Camera* byColor = RenderContent::MakeCameraObject("by colour", Vector3f(0, 0, 0));
    Camera* byDepth = RenderContent::MakeCameraObject("by depth", Vector3f(0, 0, 0));
    Camera* apart = RenderContent::MakeCameraObject("apart", Vector3f(0, 0, 0));
    // The display's buffer sits in the second slot, so looking at a camera's first colour target
    // alone would miss it.
    const RenderSurfaceHandle colors[2] = {other, color};
    byColor->SetTargetBuffers(nullptr, 2, colors, other, nullptr);
    // Here only the depth buffer belongs to the display; the colour target is the unrelated one.
    byDepth->SetTargetBuffers(nullptr, 1, &other, depth, nullptr);
    apart->SetTargetBuffers(nullptr, 1, &other, other, nullptr);

    ios::Screen::Disconnect(external);
    for (Camera* camera : {byColor, byDepth}) {
        SCOPED_TRACE(camera->GetName());
        // The whole target set is reset, not just the matching slot: byColor drops from two colour
        // targets to one, and the unrelated buffers both cameras also held are gone too. An
        // invalid handle means the back buffer.
        EXPECT_EQ(camera->GetTargetColorBufferCount(), 1);
        EXPECT_FALSE(camera->GetTargetColorBuffer(0).IsValid());
        EXPECT_FALSE(camera->GetTargetDepthBuffer().IsValid());
    }
    EXPECT_EQ(apart->GetTargetColorBuffer(0), other);
    EXPECT_EQ(apart->GetTargetDepthBuffer(), other);
    // The camera named apart still refers to the local surface, so the cameras are destroyed
    // before that goes out of scope.
    for (Camera* camera : {byColor, byDepth, apart})
        DestroyObjectImmediate(camera->GetGameObject());
}

TEST_F(ApplicationPlatformServicesTest, TheFirstQueryOfADisplayMakesItsSurface) {
    DisplayManager::Instance();
    IosUpdateDisplayList();
    ios::Screen* external = ios::Screen::Connect(40, 30, 2.0f);
    // The handle is kept as a number so that it can still be asked about after the screen has
    // gone.
    const intptr_t handle = reinterpret_cast<intptr_t>(external);
    ASSERT_EQ(Display::displays()->Length(), 2);
    ASSERT_EQ((*Display::displays())[1]->nativeDisplay, handle);
    EXPECT_EQ((*Display::displays())[1]->renderingWidth(), 0); // no rendering API selected yet
    // The width query above found no rendering API, so it answered 0 and left the connection
    // without a surface.
    EXPECT_EQ(DisplayManager::Instance().display(external)->surface(), nullptr);

    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    ios::GLContext* mainContext = TavroMainGLContext();

    const Ref<Display> display = (*Display::displays())[1];
    // Sizes are in pixels: 40 x 30 points at scale 2 give 80 x 60.
    EXPECT_EQ(display->renderingWidth(), 80);
    EXPECT_EQ(display->renderingHeight(), 60);
    EXPECT_EQ(display->systemWidth(), 80);
    EXPECT_EQ(display->systemHeight(), 60);
    EXPECT_EQ(ios::GLContext::Current(), mainContext);
    DisplayConnection* connection = DisplayManager::Instance().display(external);
    ASSERT_NE(connection->surfaceGLES(), nullptr);
    // The framebuffer name serves as the surface's identity: if the buffer queries below rebuilt
    // the surface, the later comparison would be expected to show another name.
    const unsigned framebuffer = connection->surfaceGLES()->systemFB;
    EXPECT_NE(framebuffer, 0u);
    EXPECT_NE(display->colorBuffer().m_BufferPtr, 0);
    EXPECT_NE(display->depthBuffer().m_BufferPtr, 0);
    EXPECT_EQ(connection->surfaceGLES()->systemFB, framebuffer); // built once

    // A smaller rendering size applies at the next present; both queried pairs stay the presented size.
    display->SetRenderingResolution(40, 30);
    connection->present();
    // Only the render target shrinks to 40; the width scripts read stays at the 80 pixels that are
    // presented.
    EXPECT_EQ(connection->surface()->targetW, 40u);
    EXPECT_EQ(display->renderingWidth(), display->systemWidth());
    EXPECT_EQ(display->systemWidth(), 80);

    // A handle that is no attached screen stays unanswered.
    ios::Screen::Disconnect(external);
    // Starting from -1 tells an untouched output from an answered 0, which is what a display
    // without a surface reports.
    int32_t width = -1, height = -1;
    GetApplicationPlatformHooks().displaySurfaceSize(reinterpret_cast<void*>(handle), &width, &height);
    EXPECT_EQ(width, -1);
}

} // namespace
