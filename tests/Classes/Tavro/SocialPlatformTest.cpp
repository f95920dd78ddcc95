// The script API's social platform over the GameCenter service and the local services server: sign-in, friends
// with photos, leaderboard objects, the authentication check, and the records' conversions.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Classes/Tavro/GameCenter.h"
#include "Classes/Tavro/GameCenterScriptBindings.h"
#include "engine/render/api/SocialApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/InternalCalls.h"
#include "platform/ios/GameKit.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "tests/Classes/GameCenterTestSupport.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/deviceservices/DeviceServicesServer.h"

namespace SocialPlatformTestCases {

using namespace TavroEngine::SocialPlatforms;
using TavroEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
using TavroEngine::SocialPlatforms::GameCenter::GcLeaderboard;
namespace gc = TavroEngine::SocialPlatforms::GameCenter;
using TavroEngine::Social;

// Wrappers ask for their native functions by the full signature; the runtime's look-up finds the whole text first.
// Recorders registered under the full texts see the calls (and hand them on to a bare registration where one exists,
// since a slot keeps what it first resolved for the rest of the process). First in this file, before any test makes
// these two calls.
namespace Signatures {
constexpr const char* kBanner = "TavroEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
                                "Internal_ShowDefaultAchievementBanner";
constexpr const char* kSpecific = "TavroEngine.SocialPlatforms.GameCenter.GameCenterPlatform::"
                                  "Internal_ShowSpecificLeaderboardUI";
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}
void Banner(bool value) {
    Heard().push_back(value ? "banner on" : "banner off");
    if (auto bare = reinterpret_cast<void (*)(bool)>(ResolveInternalCall(kBanner)))
        bare(value);
}
void Specific(System::String id, int32_t timeScope) {
    Heard().push_back("board " + id.ToUTF8() + " " + std::to_string(timeScope));
    if (auto bare = reinterpret_cast<void (*)(System::String, int32_t)>(ResolveInternalCall(kSpecific)))
        bare(std::move(id), timeScope);
}
} // namespace Signatures

TEST(GameCenterWrappers, AskForTheirNativeFunctionsByTheFullSignature) {
    RegisterInternalCall((std::string(Signatures::kBanner) + "(System.Boolean)").c_str(), &Signatures::Banner);
    RegisterInternalCall((std::string(Signatures::kSpecific) + "(System.String,System.Int32)").c_str(),
                         &Signatures::Specific);
    GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
    GameCenterPlatform::ShowLeaderboardUI(System::String(u"fastest"), TimeScope::Week);
    EXPECT_EQ(Signatures::Heard(), (std::vector<std::string>{"banner on", "board fastest 1"}));
}

class SocialPlatformTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
        (void)s_Bindings;
        ResetGameCenter();
        GameCenterPlatform::ResetState();
        TavroEngine::ActivePlatform::Reset();
        InstallGameCenterScriptBindings();
        ios::SetServicesBaseUrl(server.BaseUrl());
        server.SetLocalPlayer({"G:1", "Rider", PngHeader(64, 48)}, true);
    }
    void TearDown() override {
        ios::WaitForServiceTasks();
        RemoveGameCenterScriptBindings();
        GameCenterPlatform::ResetState();
        TavroEngine::ActivePlatform::Reset();
        ResetGameCenter();
        ios::SetServicesBaseUrl("");
        ShellTest::TearDown();
    }
    // GameKit finishes, the main thread takes the direct answers, and the queued ones come one per frame.
    void Settle(int frames = 4) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int i = 0; i < 6; ++i) {
                ios::WaitForServiceTasks();
                while (ios::RunLoop::Main().PendingBlockCount() > 0)
                    ios::RunLoop::Main().RunOnce();
            }
            FlushGameCenterCallbacks();
        }
    }
    void SignIn() {
        Social::localUser()->Authenticate([](bool) {});
        Settle();
        ASSERT_TRUE(Social::localUser()->authenticated());
    }

    DeviceServicesServer server;
};

TEST_F(SocialPlatformTest, SignInFillsTheLocalUserFromTheService) {
    Ref<ILocalUser> user = Social::localUser();
    EXPECT_EQ(user->id().ToUTF8(), "0");
    EXPECT_EQ(user->userName().ToUTF8(), "Uninitialized");
    EXPECT_FALSE(user->authenticated());

    std::vector<bool> answers;
    user->Authenticate(System::Unbound([&answers](bool ok) { answers.push_back(ok); }));
    EXPECT_TRUE(answers.empty()); // the answer comes through the queue, in a later frame
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(user->authenticated());
    EXPECT_EQ(user->userName().ToUTF8(), "Rider");
    EXPECT_EQ(user->id().ToUTF8(), "G:1");
    ASSERT_TRUE(bool(user->image()));
    EXPECT_EQ(user->image()->width(), 64);
    EXPECT_EQ(user->image()->height(), 48);
    EXPECT_EQ(Social::localUser().Get(), user.Get());

    // Already signed in: answered at once.
    user->Authenticate(System::Unbound([&answers](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(SocialPlatformTest, RequestsThatNeedASignInAnswerAtOnceWithoutOne) {
    LogCapture log;
    int answered = 0;
    Ref<ISocialPlatform> platform = Social::Active();
    platform->LoadAchievements(System::Unbound([&answered](Ref<IAchievementArray> result) {
        ++answered;
        EXPECT_EQ(result->Length(), 0);
    }));
    Social::ReportProgress(u"ride", 50.0, System::Unbound([&answered](bool ok) {
                               ++answered;
                               EXPECT_FALSE(ok);
                           }));
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(log.Contains("Must authenticate first"));
    EXPECT_FALSE(platform->GetLoading(MakeRef<Leaderboard>()));
    Settle();
    EXPECT_TRUE(server.GcReports().empty());
}

TEST_F(SocialPlatformTest, FriendsArriveWithTheirPhotos) {
    server.AddGcPlayer({"G:2", "Ann", PngHeader(32, 16)}, true);
    server.AddGcPlayer({"G:3", "Ben", ""}, true);
    SignIn();
    std::vector<bool> answers;
    Social::localUser()->LoadFriends(System::Unbound([&answers](bool ok) { answers.push_back(ok); }));
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    Ref<IUserProfileArray> friends = Social::localUser()->friends();
    ASSERT_EQ(friends->Length(), 2);
    EXPECT_EQ((*friends)[0]->userName().ToUTF8(), "Ann");
    EXPECT_TRUE((*friends)[0]->isFriend());
    EXPECT_EQ((*friends)[0]->state(), UserState::Offline);
    EXPECT_EQ((*friends)[0]->image()->width(), 32);
    EXPECT_EQ((*friends)[0]->image()->height(), 16);
    // The photo's pixels, not a blank texture of its size.
    const auto pixel = (*friends)[0]->image()->GetPixel(3, 3);
    EXPECT_NEAR(pixel.r, 1.0f, 0.01f);
    EXPECT_NEAR(pixel.g, 0.5f, 0.01f);
    EXPECT_EQ((*friends)[1]->image()->width(), 76); // no photo: the blank placeholder
}

TEST_F(SocialPlatformTest, ProgressAndLeaderboardsGoThroughThePlatform) {
    server.AddScore("distance", {"G:1", 4294967297LL});
    server.AddScore("distance", {"G:2", 12, false}); // listed without a formatted value
    SignIn();
    std::vector<bool> progress;
    Social::ReportProgress(u"ride", 40.0, System::Unbound([&progress](bool ok) { progress.push_back(ok); }));
    Settle();
    EXPECT_EQ(progress, std::vector<bool>{true});
    EXPECT_EQ(server.GcReports(), std::vector<std::string>{"ride=40"});

    Ref<ISocialPlatform> platform = Social::Active();
    Ref<ILeaderboard> board = platform->CreateLeaderboard();
    board->set_id(u"distance");
    std::vector<bool> loaded;
    platform->LoadScores(board, System::Unbound([&loaded](bool ok) { loaded.push_back(ok); }));
    platform->LoadScores(board, System::Unbound([&loaded](bool ok) { loaded.push_back(ok); }));
    ASSERT_EQ(GameCenterPlatform::Boards().size(), 2u); // one per request, for the same board
    // Whether the board still reports loading at this point depends on how soon the service's thread has its
    // answer, so only the settled state is checked.
    Settle(6);
    EXPECT_FALSE(platform->GetLoading(board));
    EXPECT_EQ(loaded, (std::vector<bool>{true, true})); // the slot holds the latest callback
    ASSERT_EQ(board->scores()->Length(), 2);
    EXPECT_EQ((*board->scores())[0]->value(), 4294967297LL);
    EXPECT_EQ((*board->scores())[0]->userID().ToUTF8(), "G:1");
    EXPECT_EQ((*board->scores())[0]->formattedValue().ToUTF8(), "4294967297");
    EXPECT_TRUE((*board->scores())[1]->formattedValue().IsNull()) << "a missing text stays null";
    EXPECT_EQ(board->title().ToUTF8(), "distance board");

    // A disposed leaderboard object forgets its native record and hears nothing more.
    Ref<GcLeaderboard> first = GameCenterPlatform::Boards()[0];
    first->Dispose();
    EXPECT_EQ(first->m_InternalLeaderboard, 0);
    EXPECT_FALSE(first->Loading());
}

// A leaderboard object that asks again while its first load is under way hears both loads (the field holds the
// latest record); its Dispose frees every record it still holds.
TEST_F(SocialPlatformTest, ALeaderboardObjectHearsALoadItReplaced) {
    server.AddScore("distance", {"G:1", 7});
    SignIn();
    Ref<Leaderboard> board = MakeRef<Leaderboard>();
    Ref<GcLeaderboard> owner = MakeRef<GcLeaderboard>(board);
    server.HoldReplies();
    owner->Internal_LoadScores(u"distance", 1, 10, 0, 2);
    const intptr_t first = owner->m_InternalLeaderboard;
    owner->Internal_LoadScores(u"distance", 1, 10, 0, 2);
    EXPECT_NE(owner->m_InternalLeaderboard, first);
    EXPECT_EQ(GcLeaderboardLiveCount(), 2u);
    owner->Dispose();
    EXPECT_EQ(GcLeaderboardLiveCount(), 0u) << "both records go with the object";
    server.ReleaseReplies();
    Settle(6);
    EXPECT_EQ(board->scores()->Length(), 0) << "a disposed object hears nothing";

    owner = MakeRef<GcLeaderboard>(board);
    server.HoldReplies();
    owner->Internal_LoadScores(u"distance", 1, 10, 0, 2);
    owner->Internal_LoadScores(u"distance", 1, 10, 0, 2);
    server.ReleaseReplies();
    Settle(6);
    EXPECT_EQ(board->scores()->Length(), 1);
    EXPECT_EQ(GcLeaderboardLiveCount(), 1u) << "the replaced record is freed once it answered";
    owner->Dispose();
}

TEST_F(SocialPlatformTest, AchievementDescriptionsArriveWithTheirImages) {
    SignIn();
    server.AddAchievementDescription("ride", "Ride", PngHeader(40, 20));
    server.AddAchievementDescription("jump", "Jump");
    Ref<IAchievementDescriptionArray> heard;
    Social::Active()->LoadAchievementDescriptions(
        System::Unbound([&heard](Ref<IAchievementDescriptionArray> list) { heard = list; }));
    Settle();
    ASSERT_NE(heard, nullptr);
    ASSERT_EQ(heard->Length(), 2);
    ASSERT_NE((*heard)[0]->image(), nullptr);
    EXPECT_EQ((*heard)[0]->image()->width(), 40);
    EXPECT_EQ((*heard)[1]->image(), nullptr) << "no image served";
}

TEST_F(SocialPlatformTest, AnswersFillTheCachesAsTheirIndexesAllow) {
    LogCapture log;
    GameCenterPlatform::ClearFriends(3);
    GameCenterPlatform::SetFriends(gc::GcUserProfileData{u"A", u"G:9", 1, {}}, 0);
    GameCenterPlatform::ClearFriends(3); // same length: the array and its entries stay
    GameCenterPlatform::SetFriends(gc::GcUserProfileData{u"B", u"G:8", 0, {}}, 3);
    EXPECT_TRUE(log.Contains("Index number out of bounds when setting user data"));
    GameCenterPlatform::SetFriendImage(Obj<TavroEngine::Texture2D>(), 7);
    EXPECT_TRUE(log.Contains("Invalid texture when setting user image"));
    EXPECT_TRUE(log.Contains("User number out of bounds when setting image"));
    // Not signed in: the friends request is answered false at once, and nothing was loaded to hand over; a later
    // answer hands over the cache.
    std::vector<bool> answers;
    const Ref<IUserProfileArray> friendsBefore = Social::localUser()->friends();
    Social::localUser()->LoadFriends(System::Unbound([&answers](bool ok) { answers.push_back(ok); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Social::localUser()->friends(), friendsBefore) << "the cache stays with the platform";
    GameCenterPlatform::TriggerFriendsCallbackWrapper(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    ASSERT_EQ(Social::localUser()->friends()->Length(), 3);
    EXPECT_EQ((*Social::localUser()->friends())[0]->userName().ToUTF8(), "A");

    // A leaderboard object without a generic board ignores every setter, a null score array too.
    GcLeaderboard orphan{Ref<Leaderboard>()};
    orphan.SetScores(Ref<System::Array<gc::GcScoreData>>());
    orphan.SetTitle(u"x");
    Ref<Leaderboard> board = MakeRef<Leaderboard>();
    GcLeaderboard companion{board};
    companion.SetScores(MakeRef<System::Array<gc::GcScoreData>>(0));
    EXPECT_EQ(board->scores()->Length(), 0);
    EXPECT_FALSE(companion.Contains(MakeRef<Leaderboard>()));
    EXPECT_TRUE(companion.Contains(board));
}

// The records with strings cross to native code with each string as its own UTF-8 text (null as null), come back
// the same, and the release frees and clears every text.
TEST(GameCenterRecords, CrossToNativeAsTextsAndBack) {
    gc::GcScoreData score;
    score.m_Category = u"distance";
    score.m_ValueLow = -1;
    score.m_ValueHigh = 7;
    score.m_Date = 86400;
    score.m_FormattedValue = u"1\u00a0km"; // not ASCII
    score.m_Rank = 3;                     // no player: stays null
    gc::GcScoreDataNative native = score.ToNative();
    ASSERT_NE(native.m_Category, nullptr);
    EXPECT_STREQ(native.m_Category, "distance");
    EXPECT_STREQ(native.m_FormattedValue, "1\xc2\xa0km");
    EXPECT_EQ(native.m_PlayerID, nullptr);
    EXPECT_EQ(native.m_ValueLow, -1);
    EXPECT_EQ(native.m_ValueHigh, 7);
    EXPECT_EQ(native.m_Date, 86400);
    EXPECT_EQ(native.m_Rank, 3);
    const gc::GcScoreData back = gc::GcScoreData::FromNative(native);
    EXPECT_TRUE(back.m_Category == score.m_Category);
    EXPECT_TRUE(back.m_FormattedValue == score.m_FormattedValue);
    EXPECT_TRUE(back.m_PlayerID.IsNull());
    EXPECT_EQ(back.ToScore()->value(), score.ToScore()->value());
    gc::GcScoreData::ReleaseNative(native);
    EXPECT_EQ(native.m_Category, nullptr);
    EXPECT_EQ(native.m_FormattedValue, nullptr);
    EXPECT_EQ(native.m_Rank, 3) << "only the texts are released";
    gc::GcScoreData::ReleaseNative(native); // cleared fields release nothing twice

    gc::GcAchievementData achievement;
    achievement.m_PercentCompleted = 42.5;
    achievement.m_Hidden = 1;
    gc::GcAchievementDataNative anonymous = achievement.ToNative();
    EXPECT_EQ(anonymous.m_Identifier, nullptr);
    EXPECT_EQ(anonymous.m_PercentCompleted, 42.5);
    achievement.m_Identifier = u"ride";
    gc::GcAchievementDataNative named = achievement.ToNative();
    EXPECT_STREQ(named.m_Identifier, "ride");
    EXPECT_EQ(named.m_Hidden, 1);
    EXPECT_TRUE(gc::GcAchievementData::FromNative(anonymous).m_Identifier.IsNull());
    EXPECT_EQ(gc::GcAchievementData::FromNative(named).m_Identifier.ToUTF8(), "ride");
    gc::GcAchievementData::ReleaseNative(named);
    EXPECT_EQ(named.m_Identifier, nullptr);
    gc::GcAchievementData::ReleaseNative(anonymous);
}

// The service's own records reach script code through the native layouts and the records' FromNative: a missing text
// is null, and a text ends at its first NUL as a NUL-terminated text does.
TEST(GameCenterRecords, TheServicesRecordsCrossThroughTheNativeLayouts) {
    ::GcScoreData shell;
    shell.category = "distance";
    shell.formattedValue = std::string("12\0km", 5);
    shell.valueLow = -1;
    shell.valueHigh = 7;
    shell.date = 86400;
    shell.rank = 3; // no player
    const gc::GcScoreData score = GcScriptScore(shell);
    EXPECT_EQ(score.m_Category.ToUTF8(), "distance");
    EXPECT_EQ(score.m_FormattedValue.ToUTF8(), "12");
    EXPECT_TRUE(score.m_PlayerID.IsNull());
    EXPECT_EQ(score.ToScore()->value(), shell.Value());
    EXPECT_EQ(score.m_Date, 86400);
    EXPECT_EQ(score.m_Rank, 3);

    ::GcAchievementData achievement;
    achievement.percentComplete = 42.5;
    achievement.completed = 1;
    achievement.lastReportedDate = 60;
    EXPECT_TRUE(GcScriptAchievement(achievement).m_Identifier.IsNull());
    achievement.identifier = "ride";
    const gc::GcAchievementData named = GcScriptAchievement(achievement);
    EXPECT_EQ(named.m_Identifier.ToUTF8(), "ride");
    EXPECT_EQ(named.m_PercentCompleted, 42.5);
    EXPECT_EQ(named.m_Completed, 1);
    EXPECT_EQ(named.m_LastReportedDate, 60);
}

// The records implement the platform-neutral interfaces, for the registry as for C++, and what the platform keeps
// and hands out is typed with them: a Ref to an interface counts on the record behind it, and an array of interface
// references holds its records for the liveness walk and the container access.
TEST(SocialInterfaces, TheRecordsImplementThemAndTheFieldsAndSlotsCarryThem) {
    struct Case {
        const ScriptClass& record;
        const ScriptClass& interface;
    } cases[] = {
        {UserProfile::StaticClass(), IUserProfile::StaticClass()},
        {LocalUser::StaticClass(), ILocalUser::StaticClass()},
        {LocalUser::StaticClass(), IUserProfile::StaticClass()},
        {Achievement::StaticClass(), IAchievement::StaticClass()},
        {AchievementDescription::StaticClass(), IAchievementDescription::StaticClass()},
        {Score::StaticClass(), IScore::StaticClass()},
        {Leaderboard::StaticClass(), ILeaderboard::StaticClass()},
        {GameCenterPlatform::StaticClass(), ISocialPlatform::StaticClass()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.name + " : " + c.interface.name);
        EXPECT_NE(c.interface.flags & kClassInterface, 0u);
        EXPECT_TRUE(c.record.IsSubclassOf(&c.interface));
        EXPECT_EQ(c.interface.namespaceName, "TavroEngine.SocialPlatforms");
    }
    EXPECT_TRUE((std::is_same_v<decltype(LocalUser::m_Friends), Ref<IUserProfileArray>>));
    EXPECT_TRUE((std::is_same_v<decltype(Leaderboard::m_LocalUserScore), Ref<IScore>>));
    EXPECT_TRUE((std::is_same_v<decltype(Leaderboard::m_Scores), Ref<IScoreArray>>));
    EXPECT_TRUE((std::is_same_v<decltype(Social::localUser()), Ref<ILocalUser>>));
    EXPECT_TRUE((std::is_invocable_v<decltype(&ISocialPlatform::GetLoading), ISocialPlatform&, Ref<ILeaderboard>>));

    Ref<Score> record = MakeRef<Score>(u"distance", 5);
    Ref<IScore> score = record;
    EXPECT_EQ(record->GetRefCount(), 2);
    EXPECT_EQ(score->ScriptObject(), record.Get());
    auto scores = MakeRef<IScoreArray>(1);
    (*scores)[0] = score;
    EXPECT_EQ(scores->GetContainerObject(0).Get(), record.Get());
    std::vector<System::Object*> held;
    scores->VisitReferences(
        [](System::Object* o, void* out) { static_cast<std::vector<System::Object*>*>(out)->push_back(o); }, &held);
    EXPECT_EQ(held, std::vector<System::Object*>{record.Get()});
    score = nullptr;
    scores = nullptr;
    EXPECT_EQ(record->GetRefCount(), 1);
    EXPECT_EQ(record->value(), 5);
}

TEST_F(SocialPlatformTest, RecordsConvertTheirValuesAndDates) {
    for (int64_t value : {int64_t(1) << 31, int64_t(-1), int64_t(4294967297LL)}) {
        ::GcScoreData halves = ::GcScoreData::FromValue(value);
        gc::GcScoreData record;
        record.m_ValueLow = halves.valueLow;
        record.m_ValueHigh = halves.valueHigh;
        EXPECT_EQ(record.ToScore()->value(), value);
    }
    gc::GcAchievementData achievement;
    achievement.m_Identifier = u"ride";
    achievement.m_LastReportedDate = 86400;
    achievement.m_Completed = 1;
    Ref<Achievement> converted = achievement.ToAchievement();
    EXPECT_EQ(converted->lastReportedDate().Day(), 2);
    EXPECT_EQ(converted->lastReportedDate().Year(), 1970);
    EXPECT_TRUE(converted->completed());
    EXPECT_EQ(MakeRef<Leaderboard>()->ToString().ToUTF8(),
              "ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' Scores: '0' UserScope: "
              "'Global' TimeScope: 'AllTime' UserFilter: '0");
}

} // namespace SocialPlatformTestCases
