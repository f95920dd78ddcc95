// The game's user of the platform game service over fake platform calls: sign-in at wake-up and on resume, the
// session flag and banner, and the mission end's achievement unlock reaching the platform through the network seam.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/render/api/SocialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "game/data/session/gv.h"
#include "game/network/PlatformServices.h"
#include "game/sys/SocialPlatforms.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

using TavroEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

// State shared by the fake platform calls and the tests. A test sets answer to choose how the next
// sign-in ends; the fakes write the other fields. SetUp assigns a fresh value to the single global
// instance, so counts and lists start empty for each test.
struct FakeService {
    bool answer = true;
    bool signedIn = false;
    int authentications = 0;
    // Holds the argument of each banner switch in call order, so a test can tell "switched on
    // once" from "never switched".
    std::vector<bool> banners;
    std::vector<std::pair<std::string, double>> reports;
    int achievementScreens = 0;
};
FakeService g_Service;

#define FAKE_CALL(name) "TavroEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" name

// The registrations sit in the initialiser of a static local, so they run once per process however
// many tests call this. The lambdas capture nothing and reach their state through g_Service, which
// is why resetting that object is enough between tests.
void InstallFakes() {
    static const bool installed = [] {
        // The leading plus turns the lambda into a plain function pointer. The sign-in completes
        // inside the call: signedIn is stored first, so code run by the callback that asks
        // Internal_Authenticated already sees the new state.
        RegisterInternalCall(FAKE_CALL("Internal_Authenticate"), +[] {
            ++g_Service.authentications;
            g_Service.signedIn = g_Service.answer;
            GameCenterPlatform::AuthenticateCallbackWrapper(g_Service.answer ? 1 : 0);
        });
        RegisterInternalCall(FAKE_CALL("Internal_Authenticated"), +[] { return g_Service.signedIn; });
        RegisterInternalCall(FAKE_CALL("Internal_UserName"), +[] { return System::String(u"Rider"); });
        RegisterInternalCall(FAKE_CALL("Internal_UserID"), +[] { return System::String(u"G:1"); });
        RegisterInternalCall(FAKE_CALL("Internal_Underage"), +[] { return false; });
        RegisterInternalCall(FAKE_CALL("Internal_UserImage"), +[]() -> TavroEngine::Texture2D* { return nullptr; });
        RegisterInternalCall(FAKE_CALL("Internal_ShowDefaultAchievementBanner"),
                             +[](bool on) { g_Service.banners.push_back(on); });
        // The report is recorded and confirmed as successful within the same call, so no frame has
        // to pass before a test reads reports.
        RegisterInternalCall(FAKE_CALL("Internal_ReportProgress"), +[](System::String id, double percent) {
            g_Service.reports.emplace_back(id.ToUTF8(), percent);
            GameCenterPlatform::ProgressCallbackWrapper(true);
        });
        RegisterInternalCall(FAKE_CALL("Internal_ShowAchievementsUI"), +[] { ++g_Service.achievementScreens; });
        return true;
    }();
    (void)installed;
}

class SocialPlatformsTest : public ScriptLoopTest {
protected:
    // The fakes and the cleared platform state must be in place before the test adds its script,
    // because that is when the first sign-in runs. The flag checked later lives on the object made
    // by gv::Create, so that comes before the script too.
    void SetUp() override {
        ScriptLoopTest::SetUp();
        InstallFakes();
        g_Service = FakeService();
        GameCenterPlatform::ResetState();
        TavroEngine::ActivePlatform::Reset();
        m_Manager = StartTestScriptRuntime(true);
        gv::Create();
    }
    // Uninstalls the static SocialPlatforms hook first, so nothing keeps reaching the script once
    // the base teardown has run. The runtime manager goes last, after the base class has finished
    // with its scripts.
    void TearDown() override {
        Tovrin1::SocialPlatforms::Install(nullptr);
        gv::Destroy();
        GameCenterPlatform::ResetState();
        TavroEngine::ActivePlatform::Reset();
        ScriptLoopTest::TearDown();
        DestroySingleObject(m_Manager);
    }
    ScriptRuntimeManager* m_Manager = nullptr;
};

TEST_F(SocialPlatformsTest, SignsInOnWakeAndResumeAndUnlocksWhatTheMissionEndReports) {
    ASSERT_NE(AddScript(Tovrin1::Sys::SocialPlatforms::StaticClass(), "SocialPlatforms"), nullptr);
    Obj<Tovrin1::Sys::SocialPlatforms> social = Tovrin1::Sys::SocialPlatforms::Instance();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(g_Service.authentications, 1);
    EXPECT_TRUE(gv::Instance()->IsUseSocialPlatforms);
    EXPECT_EQ(g_Service.banners, std::vector<bool>{true});

    // An unlock reaches the platform as 100 percent and showing a locked achievement as 0 percent,
    // both through the same report call, so the two entries also pin the order.
    Tovrin1::SocialPlatforms::unlockAchievement("clear_001");
    social->showLockAchievement("clear_002");
    social->showAchievement();
    EXPECT_EQ(g_Service.reports, (std::vector<std::pair<std::string, double>>{{"clear_001", 100.0}, {"clear_002", 0.0}}));
    EXPECT_EQ(g_Service.achievementScreens, 1);

    // Signed out while away: the resume signs in again and the failure clears the session flag.
    g_Service.answer = false;
    // Only the false argument, the resume, signs in: the count stays 1 here and becomes 2 after
    // the next call. With answer false the callback then delivers 0, which clears the flag set at
    // wake-up.
    social->OnApplicationPause(true);
    EXPECT_EQ(g_Service.authentications, 1) << "pausing does not sign in";
    social->OnApplicationPause(false);
    EXPECT_EQ(g_Service.authentications, 2);
    EXPECT_FALSE(gv::Instance()->IsUseSocialPlatforms);
    EXPECT_EQ(g_Service.banners.size(), 1u) << "no banner switch on a failed sign-in";
}

} // namespace
