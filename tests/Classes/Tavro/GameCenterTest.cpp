// The GameCenter service against the local services server: sign-in, friends with photos, progress reports, queued
// answers one per frame, and leaderboards with their handles.
#include "Classes/Tavro/GameCenter.h"
#include "Classes/TavroAppController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/ios/AlertView.h"
#include "platform/ios/GameKit.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/SystemSheets.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"
#include "tests/Classes/GameCenterTestSupport.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tools/deviceservices/DeviceServicesServer.h"

namespace GameCenterTestCases {

class GameCenterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetGameCenter();
        SetGameCenterReceiver([this](const GameCenterCall& call) { calls.push_back(call); });
        ios::SetServicesBaseUrl(server.BaseUrl());
        server.SetLocalPlayer({"G:1", "Rider", PngHeader(64, 48)}, true);
    }
    void TearDown() override {
        ios::WaitForServiceTasks();
        SetGameCenterReceiver(nullptr);
        ResetGameCenter();
        ios::SetServicesBaseUrl("");
        ShellTest::TearDown();
    }
    // Lets GameKit finish and the main thread take its direct answers, without delivering queued ones.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            ios::WaitForServiceTasks();
            while (ios::RunLoop::Main().PendingBlockCount() > 0)
                ios::RunLoop::Main().RunOnce();
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const GameCenterCall& c : calls)
            names.push_back(c.argument == GameCenterCall::kNoArgument
                                ? c.method
                                : c.method + "(" + std::to_string(c.argument) + ")");
        return names;
    }
    void SignIn() {
        GameCenter_Authenticate();
        Settle();
        FlushGameCenterCallbacks();
        ASSERT_TRUE(GameCenter_Authenticated());
        calls.clear();
    }

    DeviceServicesServer server;
    std::vector<GameCenterCall> calls;
};

TEST_F(GameCenterTest, WithoutGameKitEverythingAnswersEmptyAtOnce) {
    ios::SetServicesBaseUrl("");
    GameCenter_Authenticate();
    GameCenter_LoadFriends();
    EXPECT_EQ(Names(), (std::vector<std::string>{"AuthenticateCallbackWrapper(0)", "FriendsCallbackWrapper(0)"}));
    EXPECT_FALSE(GameCenter_Authenticated());
    EXPECT_EQ(GameCenter_UserName(), "");
    EXPECT_FALSE(GameCenter_Underage());
    std::shared_ptr<GcPicture> image = GameCenter_UserImage();
    EXPECT_TRUE(image->placeholder);
    EXPECT_EQ(image->width, 76);
    EXPECT_TRUE(image->png.empty()); // blank
}

// GameKit's framework is loaded and its classes looked up by name; the lookup is done once it found them and runs
// again on each use while a class it needs is still empty, so GameKit that comes later is found. A loaded framework
// stays: a service gone afterwards leaves GameCenter there, its requests failing instead.
TEST_F(GameCenterTest, GameKitIsLookedUpByNameAndAgainOnlyWhileItsClassIsMissing) {
    ios::SetServicesBaseUrl("");
    const int before = ios::gamekit::FrameworkBundleLoadCount();
    GameCenter_Authenticate();
    EXPECT_FALSE(GameCenter_Authenticated());
    EXPECT_EQ(ios::gamekit::FrameworkBundleLoadCount(), before + 2);
    EXPECT_EQ(Names(), std::vector<std::string>{"AuthenticateCallbackWrapper(0)"});

    calls.clear();
    ios::SetServicesBaseUrl(server.BaseUrl());
    SignIn();
    const int found = ios::gamekit::FrameworkBundleLoadCount();
    EXPECT_EQ(found, before + 3);
    GameCenter_LoadAchievements();
    GameCenter_ReportScore(5, "distance");
    Settle();
    EXPECT_EQ(ios::gamekit::FrameworkBundleLoadCount(), found);

    ios::SetServicesBaseUrl("");
    EXPECT_TRUE(GameCenter_Authenticated());
    GameCenter_Authenticate();
    EXPECT_EQ(Names().back(), "AuthenticateCallbackWrapper(1)"); // at once: still signed in
    EXPECT_EQ(ios::gamekit::FrameworkBundleLoadCount(), found);
}

TEST_F(GameCenterTest, SignInAnswersThroughTheQueueAndAgainAtOnce) {
    GameCenter_Authenticate();
    EXPECT_TRUE(calls.empty());
    Settle();
    EXPECT_TRUE(calls.empty()); // queued, not yet delivered
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names(), std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
    EXPECT_EQ(GameCenter_UserName(), "Rider");
    EXPECT_EQ(GameCenter_UserID(), "G:1");
    std::shared_ptr<GcPicture> image = GameCenter_UserImage();
    EXPECT_FALSE(image->placeholder);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 48);

    const size_t requests = server.Paths().size();
    GameCenter_Authenticate();
    EXPECT_EQ(Names().back(), "AuthenticateCallbackWrapper(1)");
    EXPECT_EQ(server.Paths().size(), requests);

    ResetGameCenter();
    server.SetLocalPlayer({"G:1", "Rider", ""}, false);
    GameCenter_Authenticate();
    Settle();
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names().back(), "AuthenticateCallbackWrapper(0)");
}

TEST_F(GameCenterTest, FriendsArriveWithTheirPhotosThenTheQueuedEnd) {
    GameCenter_LoadFriends();
    EXPECT_EQ(Names(), std::vector<std::string>{"FriendsCallbackWrapper(0)"});
    SignIn();
    server.AddGcPlayer({"G:2", "Ann", PngHeader(32, 32)}, true);
    server.AddGcPlayer({"G:3", "Ben", ""}, true);
    server.AddGcPlayer({"G:4", "Stranger", ""}, false);
    GameCenter_LoadFriends();
    Settle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ClearFriends(2)", "SetFriends(0)", "SetFriends(1)",
                                                 "SetFriendImage(0)", "SetFriendImage(1)"}));
    EXPECT_EQ(calls[1].user->userName, "Ann");
    EXPECT_EQ(calls[2].user->isFriend, 1);
    EXPECT_FALSE(calls[3].picture->placeholder);
    EXPECT_TRUE(calls[4].picture->placeholder); // no photo: a blank placeholder
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names().back(), "TriggerFriendsCallbackWrapper(1)");

    calls.clear();
    GameCenter_LoadUsers({});
    GameCenter_LoadUsers({"G:4"});
    Settle();
    FlushGameCenterCallbacks();
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ClearUsers(0)", "ClearUsers(1)", "SetUser(0)", "SetUserImage(0)",
                                                 "TriggerUsersCallbackWrapper", "TriggerUsersCallbackWrapper"}));
}

// Each description's image is asked for: a loaded one reaches its description, one without an image only counts,
// and the end comes after every image request has answered.
TEST_F(GameCenterTest, AchievementDescriptionsBringTheirImagesBeforeTheEnd) {
    SignIn();
    server.AddAchievementDescription("ride", "Ride", PngHeader(40, 20));
    server.AddAchievementDescription("jump", "Jump");
    GameCenter_LoadAchievementDescriptions();
    Settle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ClearAchievementDescriptions(2)", "SetAchievementDescription(0)",
                                                 "SetAchievementDescription(1)", "SetAchievementDescriptionImage(0)"}));
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_TRUE(calls[3].picture);
    EXPECT_FALSE(calls[3].picture->placeholder);
    EXPECT_EQ(calls[3].picture->width, 40);
    EXPECT_EQ(calls[3].picture->height, 20);
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names().back(), "TriggerAchievementDescriptionCallback");
    const std::vector<std::string> paths = server.Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/gamecenter/description-image"), 2);
}

// Each description is handed over together with its image request: a completion that answers at once puts the
// image right behind its own description.
TEST_F(GameCenterTest, EachDescriptionIsFollowedByItsImageWhenItAnswersAtOnce) {
    SignIn();
    server.AddAchievementDescription("ride", "Ride", PngHeader(40, 20));
    server.AddAchievementDescription("jump", "Jump", PngHeader(8, 8));
    ios::SetServiceTasksInline(true);
    GameCenter_LoadAchievementDescriptions();
    ios::SetServiceTasksInline(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ClearAchievementDescriptions(2)", "SetAchievementDescription(0)",
                                                 "SetAchievementDescriptionImage(0)", "SetAchievementDescription(1)",
                                                 "SetAchievementDescriptionImage(1)"}));
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names().back(), "TriggerAchievementDescriptionCallback");
}

// The screens are presented over the application controller's root view controller (not the key window's, which is
// another while the splash screen is up) and go when the player closes them.
TEST_F(GameCenterTest, TheScreensArePresentedOverTheRootControllerUntilClosed) {
    KeyWindowWithRoot splash;
    GameCenter_ShowAchievementsUI();
    EXPECT_EQ(splash.root.PresentedViewController(), nullptr); // no application controller: nothing is shown
    auto app = std::make_unique<TavroAppController>();
    app->initTavroView();
    app->createViewHierarchyImpl();
    ASSERT_NE(app->rootViewController(), nullptr);
    ios::ViewController& root = *app->rootViewController();
    ResetGameCenter(); // GameKit is looked up anew, and is not there: no screen of it
    ios::SetServicesBaseUrl("");
    GameCenter_ShowAchievementsUI();
    GameCenter_ShowLeaderboardUI();
    EXPECT_EQ(root.PresentedViewController(), nullptr);
    ios::SetServicesBaseUrl(server.BaseUrl()); // it came since: the next use finds it

    GameCenter_ShowAchievementsUI();
    EXPECT_NE(dynamic_cast<ios::gamekit::AchievementViewController*>(root.PresentedViewController()), nullptr);
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->title, "Achievements");
    EXPECT_TRUE(ios::TapAlertButton(0)); // Done
    EXPECT_EQ(root.PresentedViewController(), nullptr);

    struct Case {
        bool specific;
        const char* category;
        int32_t scope;
        const char* shown;
    } cases[] = {{false, "", 2, "All Time"}, {true, "distance", 1, "distance: This Week"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.specific)
            GameCenter_ShowSpecificLeaderboardUI(c.category, c.scope);
        else
            GameCenter_ShowLeaderboardUI();
        auto* board = dynamic_cast<ios::gamekit::LeaderboardViewController*>(root.PresentedViewController());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->category, c.category);
        EXPECT_EQ(board->timeScope, c.scope);
        ASSERT_NE(ios::FrontAlert(), nullptr);
        EXPECT_EQ(ios::FrontAlert()->message, c.shown);
        EXPECT_TRUE(ios::CloseAlertByBackKey()); // the back key closes it as Done does
        EXPECT_EQ(root.PresentedViewController(), nullptr);
    }
    EXPECT_EQ(splash.root.PresentedViewController(), nullptr);
    ios::RunLoop::Main().RunOnce();
    app.reset();
}

// A load that ends with nobody (no friends, or the service failed) still empties the list before its end, so the
// previous load's players are not handed out again; a failed friends load ends as a failure.
TEST_F(GameCenterTest, EmptyOrFailedPlayerLoadsClearTheList) {
    SignIn();
    const auto ends = [this] {
        Settle();
        while (QueuedGameCenterCallbackCount() > 0)
            FlushGameCenterCallbacks();
        std::vector<std::string> names = Names();
        calls.clear();
        return names;
    };
    GameCenter_LoadFriends(); // signed in, no friends
    EXPECT_EQ(ends(), (std::vector<std::string>{"ClearFriends(0)", "TriggerFriendsCallbackWrapper(1)"}));
    ios::SetServicesBaseUrl("http://127.0.0.1:1");
    GameCenter_LoadFriends();
    EXPECT_EQ(ends(), (std::vector<std::string>{"ClearFriends(0)", "TriggerFriendsCallbackWrapper(0)"}));
    GameCenter_LoadUsers({"G:2"});
    EXPECT_EQ(ends(), (std::vector<std::string>{"ClearUsers(0)", "TriggerUsersCallbackWrapper"}));
}

// A frame's flush that comes before the main thread's turn does not overtake the data: each "done" is queued only
// behind the data it announces, whatever the timing of the worker's answer.
TEST_F(GameCenterTest, AnAnswersDataReachesScriptsBeforeItsDone) {
    SignIn();
    server.AddGcPlayer({"G:2", "Ann", ""}, true);
    server.AddAchievementDescription("ride", "Ride");
    server.AddScore("distance", {"G:2", 12});
    GameCenter_LoadFriends();
    GameCenter_LoadAchievementDescriptions();
    const uint64_t board = GcLeaderboard_LoadScores(0, "distance", 1, 10, 0, 2);
    for (int i = 0; i < 6; ++i) {
        ios::WaitForServiceTasks();
        // The frame flushes before the run loop turns: nothing may be handed over yet.
        FlushGameCenterCallbacks();
        EXPECT_TRUE(calls.empty()) << testing::PrintToString(Names());
    }
    Settle();
    while (QueuedGameCenterCallbackCount() > 0)
        FlushGameCenterCallbacks();
    const std::vector<std::string> names = Names();
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("SetFriends(0)"), at("TriggerFriendsCallbackWrapper(1)"));
    EXPECT_LT(at("SetFriendImage(0)"), at("TriggerFriendsCallbackWrapper(1)"));
    EXPECT_LT(at("SetAchievementDescription(0)"), at("TriggerAchievementDescriptionCallback"));
    EXPECT_LT(at("SetTitle"), at("LeaderboardCallbackWrapper(1)"));
    EXPECT_LT(at("LeaderboardCallbackWrapper(1)"), std::ptrdiff_t(names.size())) << "every done arrives";
    EXPECT_LT(at("TriggerAchievementDescriptionCallback"), std::ptrdiff_t(names.size()));
    GcLeaderboard_Dispose(board);
}

TEST_F(GameCenterTest, QueuedAnswersComeOnePerFrameInOrder) {
    SignIn();
    for (int i = 0; i < 10; ++i)
        GameCenter_ReportScore(i, "distance");
    GameCenter_ResetAllAchievements();
    Settle();
    EXPECT_EQ(QueuedGameCenterCallbackCount(), 11u);
    for (size_t frame = 1; frame <= 11; ++frame) {
        FlushGameCenterCallbacks();
        EXPECT_EQ(calls.size(), frame);
    }
    EXPECT_EQ(Names().front(), "ScoreCallbackWrapper(1)");
    EXPECT_EQ(Names().back(), "TriggerResetAchievementCallback(1)");
    EXPECT_EQ(server.GcReports().size(), 10u);
}

// The achievements load before a first report is ignored when it fails: nothing is reported, and the next report
// loads them again.
TEST_F(GameCenterTest, AFailedAchievementLoadReportsNothingAndTheNextReportLoadsAgain) {
    SignIn();
    server.SetAchievement("ride", 80);
    server.FailNextAchievementsLoad();
    GameCenter_ReportProgress("ride", 90);
    Settle();
    while (QueuedGameCenterCallbackCount() > 0)
        FlushGameCenterCallbacks();
    EXPECT_TRUE(server.GcReports().empty());
    GameCenter_ReportProgress("ride", 50); // the cache is loaded now: 50 is below the 80 held
    Settle();
    while (QueuedGameCenterCallbackCount() > 0)
        FlushGameCenterCallbacks();
    EXPECT_TRUE(server.GcReports().empty());
}

TEST_F(GameCenterTest, ProgressIsReportedOnlyWhenItGrowsAndAnswersOnce) {
    SignIn();
    server.SetAchievement("ride", 80);
    GameCenter_ReportProgress("ride", 50); // loads the cache first, then reports nothing
    Settle();
    GameCenter_ReportProgress("ride", 90);
    GameCenter_ReportProgress("jump", 100);
    Settle();
    while (QueuedGameCenterCallbackCount() > 0)
        FlushGameCenterCallbacks();
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(1)",
                                                 "ProgressCallbackWrapper(1)"}));
    EXPECT_EQ(server.GcReports(), (std::vector<std::string>{"ride=90", "jump=100"}));

    calls.clear();
    GameCenter_LoadAchievements();
    Settle();
    ASSERT_EQ(Names(), std::vector<std::string>{"AchievementCallbackWrapper"});
    ASSERT_EQ(calls[0].achievements.size(), 2u);
    EXPECT_EQ(calls[0].achievements[1].completed, 1);
}

TEST_F(GameCenterTest, LeaderboardsFillTheirHandleAndADisposedOneHearsNothing) {
    SignIn();
    server.AddScore("distance", {"G:1", 4294967297LL});
    server.AddScore("distance", {"G:2", 12});
    server.HoldReplies(); // the scores arrive on another thread: loading is seen only while they cannot
    const uint64_t board = GcLeaderboard_LoadScores(0, "distance", 1, 10, 0, 2);
    EXPECT_TRUE(GcLeaderboard_Loading(board));
    server.ReleaseReplies();
    Settle();
    EXPECT_FALSE(GcLeaderboard_Loading(board));
    // The owner's answers come at once; the end is queued behind them.
    EXPECT_EQ(Names(), (std::vector<std::string>{"SetScores", "SetLocalScore", "SetMaxRange", "SetTitle"}));
    EXPECT_EQ(QueuedGameCenterCallbackCount(), 1u);
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names().back(), "LeaderboardCallbackWrapper(1)");
    for (const GameCenterCall& c : calls)
        EXPECT_EQ(c.leaderboard, board);
    ASSERT_EQ(calls[0].scores.size(), 2u);
    EXPECT_EQ(calls[0].scores[0].valueLow, 1);
    EXPECT_EQ(calls[0].scores[0].valueHigh, 1);
    EXPECT_EQ(calls[0].scores[0].Value(), 4294967297LL);
    EXPECT_EQ(calls[1].score->playerID, "G:1");
    EXPECT_EQ(calls[2].maxRange, 2u);

    // A handle replaced while it loads still answers in full, then is freed; a finished one is freed at once.
    calls.clear();
    server.HoldReplies();
    const uint64_t second = GcLeaderboard_LoadScores(board, "distance", 1, 10, 0, 2);
    EXPECT_EQ(GcLeaderboardLiveCount(), 1u) << "the answered first handle is freed";
    const uint64_t third = GcLeaderboard_LoadScores(second, "distance", 1, 10, 0, 2);
    EXPECT_EQ(GcLeaderboardLiveCount(), 2u) << "the loading second handle is kept";
    server.ReleaseReplies();
    Settle();
    while (QueuedGameCenterCallbackCount() > 0)
        FlushGameCenterCallbacks();
    for (uint64_t handle : {second, third}) {
        const auto heard = std::count_if(calls.begin(), calls.end(), [handle](const GameCenterCall& c) {
            return c.leaderboard == handle && c.method == "LeaderboardCallbackWrapper" && c.argument == 1;
        });
        EXPECT_EQ(heard, 1) << handle;
    }
    EXPECT_FALSE(GcLeaderboard_Live(second));
    EXPECT_TRUE(GcLeaderboard_Live(third));

    // A disposed handle is freed and never answered.
    calls.clear();
    const uint64_t fourth = GcLeaderboard_LoadScores(third, "distance", 1, 10, 0, 2);
    GcLeaderboard_Dispose(fourth);
    Settle();
    FlushGameCenterCallbacks();
    EXPECT_TRUE(calls.empty()) << testing::PrintToString(Names());
    EXPECT_EQ(GcLeaderboardLiveCount(), 0u);

    for (int64_t v : {int64_t(1) << 31, int64_t(-1), int64_t(0)})
        EXPECT_EQ(GcScoreData::FromValue(v).Value(), v);
}

// A load started while an earlier one of the same object is still in flight: both are answered, and the earlier
// handle is released after its last answer.
TEST_F(GameCenterTest, AnEarlierLoadStillInFlightIsAnsweredToo) {
    SignIn();
    server.AddScore("distance", {"G:1", 7});
    server.HoldReplies();
    const uint64_t first = GcLeaderboard_LoadScores(0, "distance", 1, 10, 0, 2);
    const uint64_t second = GcLeaderboard_LoadScores(first, "distance", 1, 10, 0, 2);
    EXPECT_EQ(GcLeaderboardLiveCount(), 2u);
    server.ReleaseReplies();
    Settle();
    FlushGameCenterCallbacks();
    FlushGameCenterCallbacks();
    std::vector<uint64_t> scored, done;
    for (const GameCenterCall& c : calls) {
        if (c.method == "SetScores")
            scored.push_back(c.leaderboard);
        if (c.method == "LeaderboardCallbackWrapper") {
            EXPECT_EQ(c.argument, 1);
            done.push_back(c.leaderboard);
        }
    }
    std::sort(scored.begin(), scored.end());
    std::sort(done.begin(), done.end());
    EXPECT_EQ(scored, (std::vector<uint64_t>{first, second})) << testing::PrintToString(Names());
    EXPECT_EQ(done, (std::vector<uint64_t>{first, second}));
    EXPECT_EQ(GcLeaderboardLiveCount(), 1u);
    EXPECT_TRUE(GcLeaderboard_Loading(second) == false);
}

// A new achievement reported while the default banner is on asks for the completion banner (from 5.0 on); a known
// one, or one reported with the banner off, does not.
TEST_F(GameCenterTest, TheDefaultBannerGoesWithANewAchievementsReport) {
    SignIn();
    server.SetAchievement("ride", 10);
    GameCenter_ShowDefaultAchievementBanner(true);
    GameCenter_ReportProgress("ride", 50);
    Settle();
    GameCenter_ReportProgress("jump", 100);
    Settle();
    GameCenter_ShowDefaultAchievementBanner(false);
    GameCenter_ReportProgress("land", 100);
    Settle();
    EXPECT_EQ(server.GcReports(), (std::vector<std::string>{"ride=50", "jump=100 banner", "land=100"}));
}

// Identifiers and categories reach GameKit as platform texts: bytes that are not UTF-8 name the empty one.
TEST_F(GameCenterTest, IdentifiersThatAreNotUTF8ReachGameKitEmpty) {
    SignIn();
    server.SetAchievement("ride", 10);
    GameCenter_ReportProgress("ride", 20); // builds the cache
    Settle();
    GameCenter_ReportProgress("ride\xff", 50);
    GameCenter_ReportScore(7, "dist\xe2\x82");
    GameCenter_ReportScore(8, "caf\xc3\xa9");
    Settle();
    EXPECT_EQ(server.GcReports(), (std::vector<std::string>{"ride=20", "=50", "=7", "caf\xc3\xa9=8"}));
}

// GameCenter needs system 4.1; photos and the completion banner need 5.0. Between the two the local player's picture
// and the players' pictures are placeholders, no photo is asked for, and a new achievement's report has no banner.
TEST_F(GameCenterTest, TheSystemVersionDecidesGameCenterPhotosAndTheBanner) {
    ios::PlatformOptions options = DefaultOptions();
    options.systemVersion = "4.0";
    Restart(options);
    GameCenter_Authenticate();
    EXPECT_EQ(Names(), std::vector<std::string>{"AuthenticateCallbackWrapper(0)"});
    EXPECT_FALSE(GameCenter_Authenticated());
    EXPECT_TRUE(server.Paths().empty()) << "no request below 4.1";

    calls.clear();
    options.systemVersion = "4.3";
    Restart(options);
    SignIn();
    EXPECT_TRUE(GameCenter_UserImage()->placeholder);
    server.AddGcPlayer({"G:2", "Ann", PngHeader(32, 32)}, true);
    GameCenter_LoadFriends();
    Settle();
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"ClearFriends(1)", "SetFriends(0)", "TriggerFriendsCallbackWrapper(1)"}));
    ASSERT_TRUE(calls[1].user->image);
    EXPECT_TRUE(calls[1].user->image->placeholder);
    for (const std::string& path : server.Paths())
        EXPECT_EQ(path.find("/gamecenter/photo"), std::string::npos) << path;
    GameCenter_ShowDefaultAchievementBanner(true);
    GameCenter_ReportProgress("jump", 100);
    Settle();
    EXPECT_EQ(server.GcReports(), std::vector<std::string>{"jump=100"});
}

// A failed leaderboard load logs the failure and queues its end with 0; its owner hears nothing else.
TEST_F(GameCenterTest, AFailedLeaderboardLoadOnlyQueuesItsFailure) {
    SignIn();
    ios::SetServicesBaseUrl("http://127.0.0.1:1");
    testing::internal::CaptureStdout();
    const uint64_t board = GcLeaderboard_LoadScores(0, "distance", 1, 10, 0, 2);
    Settle();
    EXPECT_TRUE(calls.empty()) << testing::PrintToString(Names());
    FlushGameCenterCallbacks();
    std::fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "Failed to load scores The Game Center service could not be reached.\n"),
              std::string::npos);
    EXPECT_EQ(Names(), std::vector<std::string>{"LeaderboardCallbackWrapper(0)"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].leaderboard, board);
    EXPECT_FALSE(GcLeaderboard_Loading(board));
}

// A queued answer's script code runs with the queue locked (another thread waits for it), and may itself queue
// another answer on the same thread, which comes in the next frame.
TEST_F(GameCenterTest, AQueuedAnswerRunsUnderTheQueueLockAndMayQueueAnother) {
    SignIn();
    server.SetAchievement("ride", 100);
    GameCenter_LoadAchievements(); // the cache
    Settle();
    calls.clear();
    GameCenter_ReportScore(1, "distance");
    Settle();
    bool lockedElsewhere = false;
    SetGameCenterReceiver([&](const GameCenterCall& call) {
        calls.push_back(call);
        if (call.method != "ScoreCallbackWrapper")
            return;
        std::thread probe([&] {
            lockedElsewhere = !GameCenterQueueLock().try_lock();
            if (!lockedElsewhere)
                GameCenterQueueLock().unlock();
        });
        probe.join();
        GameCenter_ReportProgress("ride", 50); // cached at 100: queued (0) at once, on this thread
    });
    FlushGameCenterCallbacks();
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_EQ(Names(), std::vector<std::string>{"ScoreCallbackWrapper(1)"});
    EXPECT_EQ(QueuedGameCenterCallbackCount(), 1u);
    FlushGameCenterCallbacks();
    EXPECT_EQ(Names().back(), "ProgressCallbackWrapper(0)");
}

// Only an error that came without a photo gives the placeholder; a photo that came with an error is the picture.
TEST(GameCenterPictureTest, APhotoThatCameWithAnErrorIsStillThePicture) {
    struct Case {
        std::string png;
        bool error;
        bool placeholder;
        int32_t width, height;
    } cases[] = {{PngHeader(10, 20), false, false, 10, 20},
                 {PngHeader(10, 20), true, false, 10, 20},
                 {"", true, true, 76, 76},
                 {"no picture at all, just words", false, true, 76, 76}};
    for (const Case& c : cases) {
        std::shared_ptr<GcPicture> picture = GcPictureFromPhoto(c.png, c.error);
        SCOPED_TRACE(c.png.size());
        EXPECT_EQ(picture->placeholder, c.placeholder);
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        EXPECT_EQ(picture->format, 5);
    }
}

// A failed load logs its text with the error's description.
TEST_F(GameCenterTest, FailedLoadsLogTheErrorsDescription) {
    SignIn();
    ios::SetServicesBaseUrl("http://127.0.0.1:1");
    testing::internal::CaptureStdout();
    GameCenter_LoadAchievements();
    GameCenter_LoadAchievementDescriptions();
    GameCenter_LoadScores("distance");
    Settle();
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    for (const char* line : {"Failed to load achievements The Game Center service could not be reached.\n",
                             "Failed to load achievement descriptions The Game Center service could not be reached.\n",
                             "Failed to load scores The Game Center service could not be reached.\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in:\n" << out;
}

// Loaded achievements and scores are listed on the console, one line each with its index.
TEST_F(GameCenterTest, LoadedAchievementsAndScoresAreListed) {
    SignIn();
    server.SetAchievement("ride", 80);
    server.AddScore("distance", {"G:1", 7});
    server.AddScore("distance", {"G:2", 12});
    testing::internal::CaptureStdout();
    GameCenter_LoadAchievements();
    Settle();
    GcLeaderboard_LoadScores(0, "distance", 1, 10, 0, 2);
    Settle();
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    for (const char* line : {"Nr 0: ride - 0 - ", "Nr 0: G:2 - 12 - ", "Nr 1: G:1 - 7 - "})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in:\n" << out;
    EXPECT_NE(out.find(" +0000\n"), std::string::npos) << out;
}

} // namespace GameCenterTestCases
