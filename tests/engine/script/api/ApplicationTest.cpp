/*
 * The script-facing Application calls run here against a faked platform. The fixture installs
 * hooks that return fixed values and record opened URLs, and the tests compare what Application
 * answers with those values, with the engine's own state or with the captured log. Hooks, log
 * callback, manager slot and authorization state outlive a single test, so TearDown resets the
 * first two and the tests undo their other changes themselves.
 */
#include "engine/script/api/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/UserAuthorizationState.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/player/InputManager.h"
#include "engine/player/Player.h"
#include "engine/script/ScriptingBackend.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ApplicationTestCases {

namespace {

using TavroEngine::Application;
using TavroEngine::LogType;

// Filled by the openURL hook, whose lambda captures nothing and so needs a list outside the
// fixture.
std::vector<std::string> s_OpenedURLs;

class ApplicationApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, URLs opened by an earlier test would count in the next one's comparison.
        s_OpenedURLs.clear();
        ApplicationPlatformHooks hooks;
        hooks.applicationBundlePath = [] { return std::string("/apps/Game.app"); };
        // The hooks hand over plain numbers which Application turns into enum values: 15 reads
        // back as German, and the 2 below as ReachableViaLocalAreaNetwork.
        hooks.systemLanguage = [] { return int32_t(15); };
        hooks.internetReachability = [] { return int32_t(2); };
        hooks.openURL = [](const char* url) { s_OpenedURLs.push_back(url); };
        SetApplicationPlatformHooks(hooks);
    }
    void TearDown() override {
        SetApplicationPlatformHooks(ApplicationPlatformHooks());
        // A handler set by a test may refer to a local of its body, which is gone by now; left in
        // place, a later log entry would write through that dead reference.
        Application::s_LogCallback = nullptr;
    }
};

TEST_F(ApplicationApiTest, FactsOfThisPlayer) {
    EXPECT_EQ(Application::platform(), TavroEngine::RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FALSE(Application::isWebPlayer());
    EXPECT_FALSE(Application::webSecurityEnabled());
    EXPECT_EQ(Application::streamedBytes(), 0);
    EXPECT_EQ(Application::tavroVersion(), System::String(u"4.6.5f1"));
    // Built from the bundle path hook: "/apps/Game.app" plus "/Data", and "/Raw" after that for
    // the streaming assets.
    EXPECT_EQ(Application::dataPath(), System::String(u"/apps/Game.app/Data"));
    EXPECT_EQ(Application::streamingAssetsPath(), System::String(u"/apps/Game.app/Data/Raw"));
    EXPECT_EQ(Application::systemLanguage(), TavroEngine::SystemLanguage::German);
    EXPECT_EQ(Application::internetReachability(), TavroEngine::NetworkReachability::ReachableViaLocalAreaNetwork);

    Application::OpenURL(u"https://example.com/a b");
    // A null string reaches the hook as "" and not as a null pointer, from which the recording
    // vector could not build a std::string. The space in the URL above arrives unescaped.
    Application::OpenURL(System::String());
    EXPECT_EQ(s_OpenedURLs, (std::vector<std::string>{"https://example.com/a b", ""}));

    // From here no hook is set: the queries fall back to Unknown, NotReachable and an empty path,
    // and OpenURL has to return quietly.
    SetApplicationPlatformHooks(ApplicationPlatformHooks());
    EXPECT_EQ(Application::systemLanguage(), TavroEngine::SystemLanguage::Unknown);
    EXPECT_EQ(Application::internetReachability(), TavroEngine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::persistentDataPath(), System::String(u""));
    Application::OpenURL(u"ignored");
}

TEST_F(ApplicationApiTest, FrameRateQuitAndAuthorization) {
    // The frame rate belongs to the engine, not to the fixture, so the test keeps the old value
    // and sets it again.
    const int previous = GetTargetFrameRate();
    Application::set_targetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(GetTargetFrameRate(), 30);
    Application::set_targetFrameRate(previous);

    auto* input = static_cast<InputManager*>(
        Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_NE(input, nullptr);
    SetManagerPtrInContext(kInputManagerSlot, input);
    Application::Quit();
    // Quit only raises a flag on the input manager, which is why a test can call it and carry on.
    EXPECT_TRUE(input->quitRequested);
    // The slot is emptied before the manager is destroyed, so that the second Quit finds null and
    // not a dangling pointer.
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
    Application::Quit(); // no input manager: nothing to flag

    UserAuthorizationState& authorization = GetUserAuthorizationManager();
    const int32_t granted = authorization.m_Granted;
    // With nothing granted beforehand, the granted value after the reply is exactly what was
    // requested.
    authorization.m_Granted = 0;
    authorization.m_Requested = 2;
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode(), TavroEngine::UserAuthorization::Microphone);
    // Accepting moves the request over: 2 was requested, so granted becomes 2 and the pending
    // request reads 0.
    Application::ReplyToUserAuthorizationRequest(true);
    EXPECT_EQ(authorization.m_Granted, 2);
    EXPECT_EQ(Application::GetUserAuthorizationRequestMode_Internal(), 0);
    authorization.m_Granted = granted;
}

TEST_F(ApplicationApiTest, ALevelMissingFromTheBuildSettingsIsReportedAndNotLoaded) {
    LogCapture log;
    // A level given by name alone is reported with index -1; the call with an explicit index
    // further down reports that index, 7, instead.
    EXPECT_EQ(Application::LoadLevelAsync(u""), nullptr);
    EXPECT_TRUE(log.Contains("Level '' (-1) couldn't be loaded because it has not been added to the build settings.\n"
                             "To add a level to the build settings use the menu File->Build Settings..."));
    log.Clear();
    Application::LoadLevel(u"Nowhere");
    EXPECT_TRUE(log.Contains("Level 'Nowhere' (-1) couldn't be loaded"));
    EXPECT_EQ(Application::LoadLevelAsync(u"x", 7, true, false), nullptr);
    EXPECT_TRUE(log.Contains("Level 'x' (7) couldn't be loaded"));
    // A refused load must not leave the player believing that one is under way.
    EXPECT_FALSE(Application::isLoadingLevel());
}

TEST_F(ApplicationApiTest, LogCallbackGetsEntriesOnlyWhenSet) {
    Application::CallLogCallback(u"ignored", u"", LogType::Log); // no handler: nothing happens
    std::vector<std::string> seen;
    // The handler holds a reference to the local list, so it must not be called after this test's
    // body ends.
    Application::s_LogCallback = System::Unbound([&seen](System::String text, System::String trace, LogType type) {
        seen.push_back(ScriptingStringToUTF8(text) + "|" + ScriptingStringToUTF8(trace) + "|" +
                       std::to_string(int(type)));
    });
    Application::CallLogCallback(u"hello", u"at here", LogType::Warning);
    EXPECT_EQ(seen, (std::vector<std::string>{"hello|at here|2"}));
}

std::vector<std::string> s_NativeLog;
// Builds "text|trace|type". A null pointer is written as "<null>", both because std::string must
// not be built from null and to keep it apart from an empty text.
void RecordNativeLog(const char* text, const char* trace, int32_t type) {
    s_NativeLog.push_back(std::string(text != nullptr ? text : "<null>") + "|" +
                          (trace != nullptr ? trace : "<null>") + "|" + std::to_string(type));
}

// A native receiver gets UTF-8 texts, a null string as a null pointer (an empty one as ""), and the type's number.
TEST_F(ApplicationApiTest, LogCallbackFromANativeFunction) {
    s_NativeLog.clear();
    // No function gives a null callback, not one that would call through a null pointer.
    EXPECT_TRUE(Application::LogCallbackFromNative(nullptr).IsNull());
    Application::s_LogCallback = Application::LogCallbackFromNative(&RecordNativeLog);
    // The accented letter is one UTF-16 unit but two bytes in UTF-8, c3 a9; the empty trace leaves
    // nothing between the bars, giving "caf\xc3\xa9||4".
    Application::CallLogCallback(u"caf\u00e9", u"", LogType::Exception);
    Application::CallLogCallback(System::String(), u"at here", LogType::Error);
    EXPECT_EQ(s_NativeLog, (std::vector<std::string>{"caf\xc3\xa9||4", "<null>|at here|0"}));
}

} // namespace

} // namespace ApplicationTestCases
