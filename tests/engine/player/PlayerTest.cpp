#include "engine/player/Player.h"
#include "engine/player/EngineStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/TimeManager.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/player/GlobalManagers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestClassIDs.h"
#include "tests/support/TestComponents.h"

namespace {

std::vector<std::string> gMessages;
bool gCancelQuit = false;

void OnPause(Object*, int32_t, MessageArgument& argument) {
    gMessages.push_back(argument.GetBool() ? "pause true" : "pause false");
}
void OnFocus(Object*, int32_t, MessageArgument& argument) {
    gMessages.push_back(argument.GetBool() ? "focus true" : "focus false");
}
void OnQuit(Object*, int32_t, MessageArgument&) {
    gMessages.push_back("quit");
    if (gCancelQuit)
        GetInputManagerPtr()->quitRequested = false;
}

void EnsureListeners() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    EnsureTestComponentClassesRegistered();
    RegisterMessageHandler(TestRecorder::kClassID, kOnApplicationPause, &OnPause, kBoolParameter);
    RegisterMessageHandler(TestRecorder::kClassID, kOnApplicationFocus, &OnFocus, kBoolParameter);
    RegisterMessageHandler(TestRecorder::kClassID, kOnApplicationQuit, &OnQuit, kNoParameter);
    CloseMessageHandlers();
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureListeners();
        gMessages.clear();
        gCancelQuit = false;
        listener = MakeTestGameObject("listener");
        AddTestComponent<TestRecorder>(*listener);
        m_ListenerID = listener->GetInstanceID();
    }
    void TearDown() override {
        SetPlayerPause(kPlayerRunning);
        for (int slot = 0; slot < kManagerContextSlotCount; ++slot) {
            if (Object* manager = GetManagerPtrFromContext(slot))
                DestroySingleObject(manager);
        }
        if (Object* object = Object::IDToPointer(m_ListenerID))
            DestroyObjectImmediate(object);
    }

    template <typename T> T* Make(int slot) {
        T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        manager->Reset();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(slot, manager);
        return manager;
    }

    GameObject* listener = nullptr;
    int32_t m_ListenerID = 0;
};

TEST_F(PlayerTest, PauseStatesAndTheirMessages) {
    Make<BuildSettings>(kBuildSettingsSlot);
    Make<TimeManager>(kTimeManagerSlot);
    InitScreenManager(TAVRO_NEW(ScreenManager, kMemManager)());
    ScreenManager& screen = *GetScreenManager();
    screen.SetCursorInsideWindow(true);
    screen.SetLockCursor(true);
    SetPlayerPause(kPlayerPausing);
    EXPECT_EQ(GetPlayerPause(), kPlayerPausing);
    EXPECT_TRUE(gMessages.empty());
    EXPECT_TRUE(screen.GetCursorInsideWindow()); // a quiet pause leaves the cursor alone
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(gMessages, std::vector<std::string>{"pause true"});
    EXPECT_FALSE(screen.GetCursorInsideWindow());
    EXPECT_FALSE(screen.GetLockCursor());
    SetPlayerPause(kPlayerPausing); // from 2 to 1 changes nothing
    SetPlayerPause(kPlayerPaused);  // nor does the same state again
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    EXPECT_EQ(gMessages.size(), 1u);
    SetPlayerPause(kPlayerRunning);
    EXPECT_EQ(gMessages, (std::vector<std::string>{"pause true", "pause false"}));
    SetPlayerPause(kPlayerPausing);
    SetPlayerPause(kPlayerRunning); // resuming from a quiet pause also tells scripts
    EXPECT_EQ(gMessages.back(), "pause false");
    SetPlayerPause(7);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    ReleaseScreenManager();
}

TEST_F(PlayerTest, WithoutBuildSettingsPauseAndFocusDoNothing) {
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    SetPlayerFocus(true);
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(PlayerTest, FocusReachesScriptsOfNewEnoughData) {
    // Decided once per run from the data version, which must be above 2.6.1f3.
    Make<BuildSettings>(kBuildSettingsSlot)->m_NumericVersion = GetNumericVersion("4.6.5f1");
    SetPlayerFocus(false);
    SetPlayerFocus(true);
    EXPECT_EQ(gMessages, (std::vector<std::string>{"focus false", "focus true"}));
}

TEST_F(PlayerTest, AScriptCanCancelAQuitUnlessItIsForced) {
    Make<PlayerSettings>(kPlayerSettingsManagerSlot);
    Make<InputManager>(kInputManagerSlot);
    Make<BuildSettings>(kBuildSettingsSlot);
    gCancelQuit = true;
    InitScreenManager(TAVRO_NEW(ScreenManager, kMemManager)());
    ScreenManager& screen = *GetScreenManager();
    screen.SetCursorInsideWindow(true);
    screen.SetLockCursor(true);
    EXPECT_FALSE(NotifyPlayerQuit(false));
    EXPECT_TRUE(screen.GetCursorInsideWindow()); // a cancelled quit keeps the cursor as it was
    EXPECT_TRUE(NotifyPlayerQuit(true));
    EXPECT_FALSE(screen.GetCursorInsideWindow());
    EXPECT_FALSE(screen.GetLockCursor());
    EXPECT_EQ(gMessages, (std::vector<std::string>{"quit", "quit"}));

    // A cancelled clean-up leaves the player running.
    EXPECT_FALSE(PlayerCleanup(false, false));
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    ReleaseScreenManager();
}

TEST_F(PlayerTest, QuitWithoutPlayerSettingsAsksNobody) {
    EXPECT_TRUE(NotifyPlayerQuit(false));
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(PlayerTest, DestroyWorldLeavesNothingBehindAndEmptiesTheContext) {
    Make<PlayerSettings>(kPlayerSettingsManagerSlot);
    Make<TimeManager>(kTimeManagerSlot);
    TextAsset* kept = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    kept->SetHideFlags(kDontSave);
    GameObject* child = MakeTestGameObject("child");
    child->GetTransform()->SetParent(listener->GetTransform(), false);

    DestroyWorld();
    EXPECT_EQ(Object::FindAllDerivedObjects(Object::kClassID, nullptr, false), 0);
    for (int slot = 0; slot < kManagerContextSlotCount; ++slot)
        EXPECT_EQ(GetManagerPtrFromContext(slot), nullptr) << slot;
}

// The caches that hold objects are emptied before the passes delete those objects, so none keeps a dead entry.
TEST_F(PlayerTest, DestroyWorldEmptiesTheTextMeshCacheAndTheTexturePoolFirst) {
    static bool s_Flushed = false;
    s_Flushed = false;
    const PlayerHooks saved = GetPlayerHooks();
    GetPlayerHooks().flushTextMeshes = [] { s_Flushed = true; };
    RenderTexturePool& pool = GetRenderTexturePool();
    pool.ReleaseTemporary(pool.GetTemporary(16, 16, 0, kRenderTexFormatARGB32, 0, 0, 1));
    ASSERT_NE(pool.GetTemporary(16, 16, 0, kRenderTexFormatARGB32, 0, 0, 1), nullptr);
    pool.GetTemporary(8, 8, 0, kRenderTexFormatARGB32, 0, 0, 1);
    ASSERT_EQ(pool.GetTakenCount(), 2u);

    DestroyWorld();
    GetPlayerHooks() = saved;
    EXPECT_TRUE(s_Flushed);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}

// Engine clean-up ends the process's engine, so it runs in a child process of its own.
[[noreturn]] void CleanUpAndExitWithTheOrderSeen() {
    static std::vector<std::string> s_Calls;
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.flushTextMeshes = [] { s_Calls.push_back("text meshes"); };
    hooks.destroyGUIManager = [] { s_Calls.push_back("gui manager"); };
    InitScreenManager(TAVRO_NEW(ScreenManager, kMemManager)());
    CleanupEngine();
    // Once before the world goes, once inside it under the registry lock.
    const std::vector<std::string> expected = {"text meshes", "text meshes", "gui manager"};
    std::_Exit(s_Calls == expected && GetScreenManagerPtr() == nullptr ? 0 : 1);
}

// Graphics start-up asks the built-in resources for the error shader once they are registered, before any shader
// asked for it; a program without the default resource file is told so and gets none (no shader is made).
[[noreturn]] void RestartAndExitWithTheShadersSeen() {
    CleanupEngine();
    InitializeEngineNoGraphics();
    LogCapture log;
    InitializeEngineGraphics();
    const bool asked = log.Contains("The resource Internal-ErrorShader.shader could not be loaded from the resource file!");
    const bool none = Shader::GetDefault() == nullptr &&
                      Object::FindAllDerivedObjects(Shader::kClassID, nullptr, false) == 0;
    std::_Exit((asked ? 0 : 1) | (none ? 0 : 2));
}

// What start-up did, in order, as the probe class's callbacks and the hooks saw it.
std::vector<std::string> s_StartUp;

void ProbeInitialize() {
    s_StartUp.push_back("initialise");
    // A class an initialise callback registers (as a module may) under a manager's name is in the manager context.
    Object::RegisterClass(TestClassIDs::kTestOrphan, Object::kClassID, "NetworkManager", int32_t(sizeof(Object)),
                          nullptr, true);
}

void RegisterStartUpProbe() {
    RegisterClassCallbacksFor<TestSilent>(
        &ProbeInitialize, [] { s_StartUp.push_back("post"); }, nullptr,
        [] { s_StartUp.push_back("graphics"); });
}

// Start-up without graphics makes the platform's screen manager and the GUI manager, fills the manager context
// after the classes' initialise callbacks and ends with their post-initialise callbacks; start-up with graphics runs
// their graphics-initialise callbacks.
[[noreturn]] void RestartAndExitWithTheStartUpSeen() {
    CleanupEngine();
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.createScreenManager = [] {
        s_StartUp.push_back("screen manager");
        InitScreenManager(TAVRO_NEW(ScreenManager, kMemManager)());
    };
    hooks.createGUIManager = [] { s_StartUp.push_back("gui manager"); };
    InitializeEngineNoGraphics(&RegisterStartUpProbe);
    const std::vector<std::string> withoutGraphics = {"initialise", "screen manager", "gui manager", "post"};
    const bool contextFilled = GetManagerContextClassID(kNetworkManagerSlot) == TestClassIDs::kTestOrphan;
    const bool withoutSeen = s_StartUp == withoutGraphics && GetScreenManagerPtr() != nullptr;
    s_StartUp.clear();
    InitializeEngineGraphics();
    const bool withSeen = s_StartUp == std::vector<std::string>{"graphics"};
    std::_Exit((withoutSeen ? 0 : 1) | (contextFilled ? 0 : 2) | (withSeen ? 0 : 4));
}

TEST(CleanupEngineTest, StartUpRunsEachClassPassAndMakesItsManagersWhereItShould) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RestartAndExitWithTheStartUpSeen(), ::testing::ExitedWithCode(0), "");
}

TEST(CleanupEngineTest, GraphicsStartUpAsksTheBuiltinResourcesForTheErrorShader) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RestartAndExitWithTheShadersSeen(), ::testing::ExitedWithCode(0), "");
}

TEST(CleanupEngineTest, FlushesTextMeshesFirstAndReleasesTheGUIAndScreenManagersAfterTheWorld) {
    // The child starts afresh (the job scheduler's workers do not survive a plain fork).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CleanUpAndExitWithTheOrderSeen(), ::testing::ExitedWithCode(0), "");
}

} // namespace
