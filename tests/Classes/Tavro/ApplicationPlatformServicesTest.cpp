#include "Classes/Tavro/ApplicationPlatformServices.h"

#include <gtest/gtest.h>

#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/core/files/FileSystem.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/api/Display.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/ios/Screen.h"
#include "tests/Classes/ShellTestFixture.h"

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

    RemoveApplicationPlatformServices();
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetPlayerHooks().deliverPlatformEvents, nullptr);
}

TEST_F(ApplicationPlatformServicesTest, ScreensRebuildTheScriptListAndHandlersRunInTheNextPass) {
    DisplayManager::Instance();
    int fired = 0;
    const Display::DisplaysUpdatedDelegate handler = System::Unbound([&fired] { ++fired; });
    Display::add_onDisplaysUpdated(handler);

    IosUpdateDisplayList(); // the start-up report
    ASSERT_EQ(Display::displays().size(), 1u);
    EXPECT_EQ(Display::main()->nativeDisplay, reinterpret_cast<intptr_t>(ios::Screen::Main()));
    EXPECT_EQ(Display::main()->renderingWidth(), 0); // no rendering surface yet
    EXPECT_EQ(fired, 0);
    GetPlayerHooks().deliverPlatformEvents();
    GetPlayerHooks().deliverPlatformEvents();
    EXPECT_EQ(fired, 1);

    ios::Screen* external = ios::Screen::Connect(1920, 1080, 1.0f);
    ASSERT_EQ(Display::displays().size(), 2u);
    GetPlayerHooks().deliverPlatformEvents();
    EXPECT_EQ(fired, 2);
    ios::Screen::Disconnect(external);
    EXPECT_EQ(Display::displays().size(), 1u);
    Display::remove_onDisplaysUpdated(handler);
}

} // namespace
