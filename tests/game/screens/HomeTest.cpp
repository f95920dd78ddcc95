// The home screen on the title's fixture: the running events of the synchronised user data as banners in id
// order with their bonus-time badges, the gift badge, the information date and its unread mark, the guerrilla
// shortcut, the banner and button handlers, and the fade-in that also follows a failed event read.

#include <gtest/gtest.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_BonusTime.h"
#include "game/screens/UI_EventBannerItem.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/UI_Home.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

#include <algorithm>
#include <cctype>

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Model::DailyMissionChapter;
using Tovrin1::Model::EventInfo;
using namespace Tovrin1::Network;

// Drives a UI_Home wired by hand on the title fixture, with a test server and a real database
// behind it. The shared state is the gv singleton, which holds the clock, the player record and
// the event dates, so each test sets what it needs there before the screen reads it. The usual
// order is Sync(), which fills the tables and puts a new player record in gv, then MakeHome(),
// then Enter(), which returns once the fade has started. Tests of static rules or single widgets
// skip the steps they don't need.
struct SyncDone : SyncUserDataListener::IEventListener {
    // Two flags, so that Sync() stops waiting as soon as a failure is reported and then fails on
    // its own assertion instead of running into the time-out.
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};

// Each time falls on the one day, 17 December 2026. That day lies inside the date range Chapter()
// gives, so in the guerrilla and bonus-time tests only the time of day decides.
System::DateTime At(int hour, int minute, int second) {
    return System::DateTime(2026, 12, 17, hour, minute, second);
}

// Owns the screen under test and the prefab store. The store is installed after the base's SetUp()
// and removed before the base's TearDown(), so it is in place only while the title fixture is up.
class HomeTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();

        // The list items as their prefabs carry them.
        Obj<GameObject> badge = MakeGroup("UI_BonusTime", Obj<GameObject>());
        Obj<UI_BonusTime> bonus = badge->AddComponent<UI_BonusTime>();
        bonus->panel = badge->AddComponent<UIPanel>();
        bonus->bonusLimitTime = MakeGroup("Limit", badge)->AddComponent<UILabel>();
        RegisterPrefab("Prefabs/UI/UI_BonusTime", badge);
        Obj<GameObject> banner = MakeGroup("UI_EventBannerItem", Obj<GameObject>());
        Obj<UI_EventBannerItem> item = banner->AddComponent<UI_EventBannerItem>();
        item->sprite = MakeGroup("Picture", banner)->AddComponent<UISprite>();
        item->bonusTime = MakeGroup("BonusTime", banner);
        RegisterPrefab("Prefabs/UI/UI_EventBannerItem", banner);

        gv::Instance()->Now = std::make_shared<TimeNow>();
        // 10:00:00 is the common starting point: inside the raid period of the raid test and
        // exactly at the start of the bonus time.
        gv::Instance()->Now->set_ServerTime(At(10, 0, 0));
    }
    // The order counts: hide the screen, remove the prefabs, then let the base close down. home is
    // null in a test that never calls MakeHome(), such as the bonus-time one, hence the check.
    void TearDown() override {
        // The screen's raid reads may still be queued: a hidden screen drops their replies instead of queueing the
        // next read on the database being closed.
        if (home != nullptr)
            home->gameObject()->SetActive(false);
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    void RegisterPrefab(const std::string& path, const Obj<GameObject>& prefab) { m_Prefabs.Register(path, prefab); }

    // The user data as a login's synchronisation leaves it (the events among it).
    void Sync() {
        // Client and server must hold the same session pair before the request goes out, and the
        // tables must exist before the reply is stored in them.
        gv::Instance()->SessionId = std::string("home-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        RequestHelper::createDefaultTable();
        auto listener = std::make_shared<SyncDone>();
        RequestHelper::syncUserDataRequest(listener);
        // A fatal assertion in a helper leaves only the helper, not the test that called it. That
        // is why tests check HasFatalFailure() after Sync() before they go on.
        ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
        ASSERT_TRUE(listener->done);
        // Set once more after the exchange, so that the test starts at 10:00:00 whatever the
        // synchronisation did to the clock.
        gv::Instance()->Now->set_ServerTime(At(10, 0, 0));
        // The player's record comes with the login, which these tests skip.
        gv::Instance()->My = std::make_shared<gv::User>();
    }

    // The object stays inactive until its fields are wired, so that the screen does not start on
    // null labels and groups. The Frame() after activation gives it one update before a test
    // touches it.
    void MakeHome() {
        Obj<GameObject> go = MakeGroup("Menu_Home", Obj<GameObject>());
        go->SetActive(false);
        home = go->AddComponent<UI_Home>();
        home->eventInfoObj = MakeGroup("Events", go);
        // The banners' grid is also the strip's scroll view, as the prefab carries it.
        home->eventInfoListParent = MakeGroup("Grid", home->eventInfoObj);
        home->eventInfoListParent->AddComponent<UIPanel>();
        home->scrollView = home->eventInfoListParent->AddComponent<UIScrollView>();
        home->eventInfoListParent->AddComponent<UIGrid>();
        home->scrollBanner = MakeGroup("Pages", home->eventInfoObj)->AddComponent<UI_ScrollBanner>();
        // Three page dots: the page count is cut to the dots the strip carries.
        home->scrollBanner->bannerPages = MakeRef<System::Array<Obj<UISprite>>>(3);
        // The new array has its length but no sprites, so each of the three slots is filled here.
        for (int i = 0; i < 3; ++i)
            (*home->scrollBanner->bannerPages)[i] =
                MakeGroup(("Dot" + std::to_string(i)).c_str(), home->scrollBanner->gameObject())
                    ->AddComponent<UISprite>();
        home->giftBoxBadgeObj = MakeGroup("Gift", go);
        home->giftBoxBadgeValue = MakeGroup("GiftValue", home->giftBoxBadgeObj)->AddComponent<UILabel>();
        home->informationObj = MakeGroup("Information", go);
        home->informationLabel = MakeGroup("InformationDate", home->informationObj)->AddComponent<UILabel>();
        home->informationReadHideObject = MakeGroup("Unread", home->informationObj);
        home->guerrillaObj = MakeGroup("Guerrilla", go);
        home->guerrillaRemainTimeLabel = MakeGroup("Minutes", home->guerrillaObj)->AddComponent<UILabel>();
        home->raidObj = MakeGroup("Raid", go);
        go->SetActive(true);
        Frame();
    }
    void Enter() {
        // Put back to ObjectDisable by hand, because the wait below ends when the state leaves
        // that value. Without it a second visit would pass at once on the FadeInStart left by the
        // first.
        home->set_FadeState(MenuContents::Fade::ObjectDisable);
        home->onEnter(MenuContents::CompleteEventHandler());
        ASSERT_TRUE(RunUntil([this] { return home->FadeState() != MenuContents::Fade::ObjectDisable; }));
        Frame();
    }
    // Inactive children are left out, so the result is what the player would see. The names come
    // in the grid's child order, which is what the id order check compares.
    std::vector<std::string> Banners() const {
        std::vector<std::string> names;
        Obj<TavroEngine::Transform> grid = home->eventInfoListParent->transform();
        for (int32_t i = 0; i < grid->childCount(); ++i)
            if (grid->GetChild(i)->gameObject()->activeSelf())
                names.push_back(grid->GetChild(i)->name().ToUTF8());
        return names;
    }

    Obj<UI_Home> home;
    TestPrefabStore m_Prefabs;
};

TEST_F(HomeTest, RunningEventsAreBannersInIdOrderAndTheScreenFadesIn) {
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    // Set after Sync(), which made the record, and before the entry that reads it. With 0 gifts
    // the badge must stay hidden.
    gv::Instance()->My->GiftCount = 0;
    MakeHome();
    Enter();
    EXPECT_EQ(home->FadeState(), MenuContents::Fade::FadeInStart) << "the information read started the fade-in";
    EXPECT_TRUE(home->eventInfoObj->activeSelf());
    EXPECT_EQ(Banners(), (std::vector<std::string>{"EventBannerItem - 9", "EventBannerItem - 10"}))
        << "9 before 10: numeric, not text, order";
    // Two banners give two pages. The strip has three dots, so the cut to the number of dots does
    // not come into play here.
    EXPECT_EQ(home->scrollBanner->PageNum, 2);
    EXPECT_FALSE(home->giftBoxBadgeObj->activeSelf());
    EXPECT_FALSE(home->raidObj->activeSelf());
    EXPECT_FALSE(home->guerrillaObj->activeSelf());

    // Leaving drops the banners; one gift shows the badge with 1 on the next entry.
    home->onLeave(MenuContents::CompleteEventHandler());
    Frame();
    EXPECT_TRUE(Banners().empty());
    gv::Instance()->My->GiftCount = 1;
    // Enter() does not activate the object, so the test does it before going back in after
    // onLeave().
    home->gameObject()->SetActive(true);
    Enter();
    EXPECT_TRUE(home->giftBoxBadgeObj->activeSelf());
    EXPECT_EQ(home->giftBoxBadgeValue->text().ToUTF8(), "1");
}

TEST_F(HomeTest, AFailedEventReadStillFadesTheScreenIn) {
    // The event table cannot be read: the database reports the read as failed, and the screen hears it.
    RequestHelper::createDefaultTable();
    // The table is dropped after all the default ones were made, so only the event read fails.
    // Sync() is skipped here, which is why the player record is made by hand below.
    db->drop(EventInfo().TableName());
    gv::Instance()->My = std::make_shared<gv::User>();
    MakeHome();
    Enter();
    EXPECT_EQ(home->FadeState(), MenuContents::Fade::FadeInStart);
    EXPECT_TRUE(Banners().empty());
    ASSERT_TRUE(RunUntil([] { return Dialogs() == 1; }));
    EXPECT_EQ(BoxMessage(), "Something unexpected went wrong. Returning to the title.");
    box->onClick_Ok();
    Frame();
}

// Both visits have the same raid period and the same player, and only the tutorial flag differs,
// so the flag alone explains whether the button shows.
TEST_F(HomeTest, TheRaidButtonWaitsUntilTheTutorialNoLongerLeadsToTheMissions) {
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    // A raid period around now, no raid of the player's: outside the tutorial the button shows (its plain label).
    gv::Instance()->RaidStartDate = At(9, 0, 0);
    // The clock stands at 10:00, between the start at 9:00 and this end at 12:00, so the raid
    // counts as running.
    gv::Instance()->RaidEndDate = At(12, 0, 0);
    gv::Instance()->AddRaidRewardEndDate = At(13, 0, 0);
    MakeHome();
    // The order of the two passes matters: the second, with the tutorial done, leaves the raid
    // lists filled, and the check after the loop needs them to be there before it can show that
    // they are dropped.
    for (const bool ledToMissions : {true, false}) {
        SCOPED_TRACE(ledToMissions ? "the tutorial leads to the missions" : "the tutorial is done");
        gv::Instance()->My->Tutorial->IsShowMissionSelect = ledToMissions;
        Enter();
        // The raid tables are read in turn: the shown button comes once the last is in.
        if (ledToMissions)
            RunFor(1.0);
        else
            RunUntil([this] { return home->raidObj->activeSelf(); });
        // For the hidden case there is nothing to wait for, so a fixed second gives a wrongly
        // shown button time to appear. In the other case the result of RunUntil is ignored, since
        // a time-out makes this line fail.
        EXPECT_EQ(home->raidObj->activeSelf(), !ledToMissions);
        home->onLeave(MenuContents::CompleteEventHandler());
        Frame();
        home->gameObject()->SetActive(true);
    }
    // The raid lists read on the last visit are dropped on entry, before any chain reads them again.
    ASSERT_NE(home->EndRaidList, nullptr);
    // The flag is set again so that this visit is of the kind that shows no raid button, and no
    // new read is expected to refill the lists before the three null checks.
    gv::Instance()->My->Tutorial->IsShowMissionSelect = true;
    Enter();
    EXPECT_EQ(home->RunningRaidList, nullptr);
    EXPECT_EQ(home->RescueRaidList, nullptr);
    EXPECT_EQ(home->EndRaidList, nullptr);
}

TEST_F(HomeTest, TheUnreadMarkHidesOnceTheCurrentInformationWasOpened) {
    Sync();
    MakeHome();
    gv::Instance()->InformationUpdateTime = std::string("2026/12/15 12:00:00");
    Enter();
    EXPECT_TRUE(home->informationObj->activeSelf());
    // Only the date is shown; the 12:00:00 of the stored time is left out.
    EXPECT_EQ(home->informationLabel->text().ToUTF8(), "News of 2026/12/15");
    EXPECT_TRUE(home->informationReadHideObject->activeSelf()) << "no stored read time";

    // Opening the list is what stores the current update time as read. The short run afterwards
    // lets that finish before the next entry compares the two times.
    home->onClick_InformationList();
    RunFor(0.2);
    Enter();
    EXPECT_FALSE(home->informationReadHideObject->activeSelf()) << "the same time was stored as read";

    // A later update is unread again.
    gv::Instance()->InformationUpdateTime = std::string("2026/12/16 12:00:00");
    Enter();
    EXPECT_TRUE(home->informationReadHideObject->activeSelf());
}

// The screen and the static parser must agree on each input: where ParseInformationTime() gives no
// value, the whole information group is hidden.
TEST_F(HomeTest, AnUnparsableInformationTimeCountsAsAbsent) {
    struct Case {
        NString time;
        bool shown;
    };
    const Case cases[] = {{std::string("2026/12/15 12:00:00"), true},
                          {std::string("not a date"), false},
                          {std::string(""), false},
                          {NString(), false}};
    Sync();
    MakeHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.value_or("(none)"));
        gv::Instance()->InformationUpdateTime = c.time;
        home->createInformation();
        EXPECT_EQ(home->informationObj->activeSelf(), c.shown);
        EXPECT_EQ(UI_Home::ParseInformationTime(c.time).has_value(), c.shown);
        // Null means no stored read time, so the mark is on. It is on even in the three hidden
        // cases, because activeSelf() tells the object's own flag and not that of its hidden
        // parent.
        home->onGetConfig(nullptr);
        EXPECT_TRUE(home->informationReadHideObject->activeSelf());
    }
}

DailyMissionChapter Chapter(const char* id, int endHour, int endMinute, bool guerrilla) {
    DailyMissionChapter c;
    c.ChapterId = std::string(id);
    c.StartDate = System::DateTime(2026, 12, 1);
    c.EndDate = System::DateTime(2027, 1, 31);
    c.StartTime = 0;
    // The end is kept as ticks since midnight: 21 and 30 give 21 * 60 + 30 = 1290 minutes, that is
    // 21:30. StartTime 0 opens the chapter at midnight.
    c.EndTime = System::TimeSpan::FromMinutes(endHour * 60.0 + endMinute).Ticks();
    c.IsGuerrilla = guerrilla;
    return c;
}

TEST_F(HomeTest, TheGuerrillaShortcutOpensTheChapterEndingFirstAndCountsItsMinutes) {
    MakeHome();
    gv::Instance()->Now->set_ServerTime(At(18, 0, 0));
    // At 18:00 the 17:30 chapter is over and the 18:30 one is not a guerrilla, which leaves 20:00
    // and 19:00. The later one is listed first, so taking the first match would fail. The list is
    // a named variable because the result is a plain pointer that may point into it.
    std::vector<DailyMissionChapter> list = {Chapter("20", 20, 0, true), Chapter("19", 19, 0, true),
                                             Chapter("17", 17, 30, true), Chapter("18", 18, 30, false)};
    const DailyMissionChapter* found = UI_Home::FindGuerrilla(list);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ChapterId, std::string("19")) << "ended chapters and plain daily ones are passed over";

    gv::Instance()->Now->set_ServerTime(At(21, 0, 30));
    // The list is a temporary that is gone after this call, yet the tap at the end must still find
    // chapter G, so the screen cannot rely on a pointer into it.
    home->setGuerrillaShortcut({Chapter("G", 21, 30, true)});
    ASSERT_TRUE(home->guerrillaObj->activeSelf());
    // The end time joins the clock's day with the chapter's time of day: 17 December and 21:30.
    EXPECT_EQ(home->GuerrillaEndTime, At(21, 30, 0));
    Frame();
    EXPECT_EQ(home->guerrillaRemainTimeLabel->text().ToUTF8(), "29 min left") << "the floor of 29.5 minutes";

    // Exactly the end time, to pin the limit: the shortcut is already hidden when no time is left,
    // not one step later.
    gv::Instance()->Now->set_ServerTime(At(21, 30, 0));
    Frame();
    EXPECT_FALSE(home->guerrillaObj->activeSelf()) << "hidden at the end time";

    // The handler is called although the shortcut is hidden by now: the chapter is still
    // remembered and is handed on through gv.
    home->onClick_GuerrillaShortcut();
    EXPECT_EQ(gv::Instance()->SelectMissionCategory, GameEnum::MissionCategory::Dayly);
    ASSERT_NE(gv::Instance()->SelectDailyMissionChapterData, nullptr);
    EXPECT_EQ(gv::Instance()->SelectDailyMissionChapterData->ChapterId, std::string("G"));
}

// The static mapping from event type to menu name is checked first and needs no screen.
// Campaign_Web has an empty name because it opens its address instead of a menu.
TEST_F(HomeTest, ABannerTapOpensItsEventsMenuOrItsAddress) {
    struct Case {
        GameEnum::EventMenuType type;
        const char* menu;
    };
    const Case cases[] = {
        {GameEnum::EventMenuType::Campaign_Web, ""},
        {GameEnum::EventMenuType::Campaign_Invite, "Menu_Others_InviteCode"},
        {GameEnum::EventMenuType::Campaign_VeylCompose, "Menu_Custom_VeylCompose_Campaign"},
        {GameEnum::EventMenuType::Campaign_CollaborationTicket, "Menu_Home_CollaborationTicket"},
        {GameEnum::EventMenuType::EventMission_BossDefeat, "Menu_Home_BossEventDetail"},
        {GameEnum::EventMenuType::EventMission_Ranking, "Menu_Home_RankingEventDetail"},
        {GameEnum::EventMenuType::EventMission_RankingResult, "Menu_Home_RankingEventFinalDetail"},
        {GameEnum::EventMenuType::Campaign_Normal, "Menu_Home_EventDetail"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI_Home::EventMenuName(c.type), c.menu) << int(c.type);

    MakeHome();
    EventInfo web;
    web.Id = std::string("11");
    web.EventMenuType = GameEnum::EventMenuType::Campaign_Web;
    web.Url = std::string("https://portal.example.invalid/campaign");
    web.BgmId = 4;
    // The banner's tap reaches the screen by message, the event in its holder.
    home->gameObject()->SendMessage(
        System::String(u"onClick_EventBannerItem"),
        Ref<System::Object>(MakeRef<EventInfoRef>(std::make_shared<EventInfo>(web))));
    // The whole list is compared, so the tap must open exactly one address.
    EXPECT_EQ(s_urls, std::vector<std::string>{"https://portal.example.invalid/campaign"});
    ASSERT_NE(gv::Instance()->EventInfoData, nullptr);
    EXPECT_EQ(gv::Instance()->EventInfoData->Id, std::string("11"));
    // The event's own music number is handed on through gv together with the event.
    EXPECT_EQ(gv::Instance()->BgmId, 4);

    // A ranking result without its own picture shows the event's picture.
    EventInfo result;
    result.EventMenuType = GameEnum::EventMenuType::EventMission_RankingResult;
    result.set_AssetName(std::string("bnr_normal"));
    EXPECT_EQ(UI_EventBannerItem::PictureAsset(result), "bnr_normal");
    result.RankingResultAssetName = std::string("bnr_result");
    EXPECT_EQ(UI_EventBannerItem::PictureAsset(result), "bnr_result");
}

// The badge is made directly, without the home screen, so that only the clock and the ranking flag
// vary between the rows.
TEST_F(HomeTest, TheBonusTimeBadgeShowsTheMinutesLeftOnRankingEventsOnly) {
    Obj<GameObject> parent = MakeGroup("Banner", Obj<GameObject>());
    EventInfo ranking;
    ranking.IsRanking = true;
    EventInfo plain;
    gv& g = *gv::Instance();
    g.BonusTimeStartDate = At(10, 0, 0);
    // 90 minutes from 10:00 end at 11:30. The text shows the whole minutes left plus one: at
    // 10:00:10 there are 89 whole minutes left, shown as 90. The start belongs to the period and
    // the end does not.
    g.BonusTime = System::TimeSpan::FromMinutes(90);
    struct Case {
        System::DateTime now;
        bool rankingEvent;
        const char* shown; // nullptr: hidden
    };
    const Case cases[] = {
        {At(9, 59, 0), true, nullptr},        // before the start
        {At(10, 0, 0), true, "Bonus 91 min"}, // 90 whole minutes left, and the running one
        {At(10, 0, 10), true, "Bonus 90 min"}, {At(11, 29, 30), true, "Bonus 1 min"}, // 30 seconds left read 1
        {At(11, 30, 0), true, nullptr},                                               // the end
        {At(10, 30, 0), false, nullptr},                                              // not a ranking event
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "hidden");
        g.Now->set_ServerTime(c.now);
        // No frame runs between this call and the checks, so create() itself has to decide on
        // showing the badge and write its text. It returns an object for a hidden badge too, and
        // IsShown() tells the two apart.
        Obj<GameObject> go = UI_BonusTime::create(parent, c.rankingEvent ? ranking : plain);
        ASSERT_NE(go, nullptr);
        Obj<UI_BonusTime> badge = go->GetComponent<UI_BonusTime>();
        EXPECT_EQ(badge->target, go);
        EXPECT_EQ(badge->IsShown(), c.shown != nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(badge->bonusLimitTime->text().ToUTF8(), c.shown);
        }
    }
}

} // namespace
} // namespace TitleTests
