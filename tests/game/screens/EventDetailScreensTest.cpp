// The event detail screens entered as home enters them (the event in gv.EventInfoData): the campaign detail's
// layout, picture, description position and buttons by the event's fields; the ranking results' announcement with
// its own picture and description, the player's rank and points and the remaining display time; the collaboration
// ticket showing the shared window, whose close comes back to the screen and hides it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/screens/UI_Home_BossEventDetail.h"
#include "game/screens/UI_Home_CollaborationTicket.h"
#include "game/screens/UI_Home_EventDetail.h"
#include "game/screens/UI_Home_RankingEventDetail.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

namespace EventDetailTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Model::EventInfo;

class EventDetailScreensTest : public MenuWidgetTests::MenuBoxTest {
protected:
    // gv is created after the base set-up and destroyed before the base tear-down. The clock is
    // set here because the remaining time of an event is measured from it.
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
        prefabs.Install();
        // The pictures shown here are there already: an item's small picture of an event without an asset name
        // ("S"), and each screen's picture set before it is entered. A screen that asked for another picture would
        // start a download, which this fixture has no game manager for.
        const Obj<GameObject> item = MakeGroup("UI_EventItem", Obj<GameObject>());
        const Obj<UISprite> small = MakeGroup("Small", item)->AddComponent<UISprite>();
        small->set_spriteName(System::String(u"S"));
        item->AddComponent<UI_EventItem>()->eventMissionSprite = small->gameObject();
        prefabs.Register("Prefabs/UI/UI_EventItem", item);
    }
    void TearDown() override {
        prefabs.Uninstall();
        gv::Destroy();
        MenuBoxTest::TearDown();
    }
    // Makes two children, named with 0 and 1 at the end, and returns them as the array a screen
    // expects with one entry per layout. A game object is not a component and cannot be added to
    // another, so for that type the child itself is stored; for other types it is the component
    // added to the child.
    template <class T> Ref<System::Array<Obj<T>>> Pair(const Obj<GameObject>& under, const char* name) {
        auto a = MakeRef<System::Array<Obj<T>>>(2);
        for (int32_t i = 0; i < 2; ++i) {
            const Obj<GameObject> go = MakeGroup((std::string(name) + std::to_string(i)).c_str(), under);
            if constexpr (std::is_same_v<T, GameObject>)
                (*a)[i] = go;
            else
                (*a)[i] = go->AddComponent<T>();
        }
        return a;
    }
    // The page of layout i; index 0 is the layout without a menu link and 1 the one with it.
    static Obj<GameObject> Page(const Obj<UI_Home_EventDetail>& s, int32_t i) { return (*s->windowObject)[i]; }
    template <class T> Obj<T> Screen(const char* menu) { return MakeGroup(menu, Obj<GameObject>())->AddComponent<T>(); }

    TestPrefabStore prefabs;
};

} // namespace

// Each row gives the event's fields first and then the expected result: the layout, whether a
// picture is drawn, and which one.
TEST_F(EventDetailScreensTest, TheCampaignDetailFollowsTheEventsFields) {
    // Layout 1 needs both a menu name and its label: the second row has the name alone and falls
    // back to layout 0. In the last two rows a ranking result takes its own picture rr01 although
    // cp01 is set too, and uses cp01 when it has none of its own.
    const struct {
        const char* event;
        const char* menuName;
        const char* menuLabel;
        const char* campaignPicture;
        const char* resultPicture;
        GameEnum::EventMenuType type;
        const char* url;
        int32_t layout;
        bool picture;
        const char* pictureAsset;
    } cases[] = {
        {"a menu link", "Menu_Custom_TopWeapon", "Label_Menu_Custom_Title", "cp01", "",
         GameEnum::EventMenuType::Campaign_Normal, "https://example.com/event", 1, true, "cp01"},
        {"a menu without its label", "Menu_Custom_TopWeapon", "", "cp01", "", GameEnum::EventMenuType::Campaign_Normal,
         "", 0, true, "cp01"},
        {"no picture", "", "", "", "", GameEnum::EventMenuType::Campaign_Normal, "", 0, false, ""},
        {"a ranking result with its own picture", "", "", "cp01", "rr01",
         GameEnum::EventMenuType::EventMission_RankingResult, "", 0, true, "rr01"},
        {"a ranking result without one", "", "", "cp01", "", GameEnum::EventMenuType::EventMission_RankingResult, "", 0,
         true, "cp01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Every case gets a new screen, so nothing an earlier case showed or hid can make a later
        // one pass.
        const Obj<GameObject> go = MakeGroup("Menu_Home_EventDetail", Obj<GameObject>());
        const Obj<UI_Home_EventDetail> s = go->AddComponent<UI_Home_EventDetail>();
        s->windowObject = Pair<GameObject>(go, "Page");
        s->scrollView = Pair<GameObject>(go, "Scroll");
        for (int32_t i = 0; i < 2; ++i) {
            (*s->scrollView)[i]->AddComponent<UIPanel>();
            (*s->scrollView)[i]->AddComponent<UIScrollView>();
        }
        s->banner = Pair<UISprite>(go, "Banner");
        s->detail = Pair<UILabel>(go, "Detail");
        s->detailCollider = Pair<TavroEngine::BoxCollider>(go, "Collider");
        s->WebDetailButton = MakeGroup("Web", go);
        s->MenuLinkButton = MakeGroup("Link", go);
        s->MenuLinkLabel = MakeGroup("LinkLabel", go)->AddComponent<UILabel>();
        // Both banners already carry the expected picture, so the entry has nothing to fetch. In
        // the case without a picture they carry "old", which the entry has to clear.
        for (int32_t i = 0; i < 2; ++i)
            (*s->banner)[i]->set_spriteName(System::String::FromUTF8(c.picture ? c.pictureAsset : "old"));
        auto e = std::make_shared<EventInfo>();
        e->Id = std::string("31");
        e->MenuName = std::string(c.menuName);
        e->MenuLabel = std::string(c.menuLabel);
        e->CampaignAssetName = std::string(c.campaignPicture);
        e->RankingResultCampaignAssetName = std::string(c.resultPicture);
        e->EventMenuType = c.type;
        e->Url = std::string(c.url);
        // The description is a number used as a text key: 4711 is looked up as "4711". The check
        // below goes through the same lookup, so it does not depend on the text itself.
        e->Description = 4711;
        e->MissionCategory = GameEnum::MissionCategory::Event;
        gv::Instance()->EventInfoData = e;

        s->onEnter(MenuContents::CompleteEventHandler());
        // Exactly one of the two pages may be active. With two layouts, 1 - layout is the index of
        // the other one.
        EXPECT_TRUE(Page(s, c.layout)->activeSelf());
        EXPECT_FALSE(Page(s, 1 - c.layout)->activeSelf());
        const Obj<UILabel> text = (*s->detail)[c.layout];
        // Without a picture the text sits 160 units higher, at 148 instead of -12.
        EXPECT_EQ(text->transform()->localPosition(), c.picture ? Vector3(0, -12, 0) : Vector3(0, 148, 0));
        EXPECT_EQ(text->text().ToUTF8(), Localization::Get(System::String(u"4711")).ToUTF8());
        EXPECT_EQ((*s->detailCollider)[c.layout]->size().x, 880) << "the collider covers the text";
        // Just the case without a picture is checked here, where "old" must have gone. In the
        // others the name was set before the entry.
        if (!c.picture) {
            EXPECT_EQ((*s->banner)[c.layout]->spriteName().ToUTF8(), "") << "no picture drawn";
        }
        // The two buttons follow different fields: the link button goes with the layout, the web
        // button with the address. The second case has a menu name but neither a label nor an
        // address, so both are hidden.
        EXPECT_EQ(s->MenuLinkButton->activeSelf(), c.layout == 1);
        EXPECT_EQ(s->WebDetailButton->activeSelf(), std::string(c.url) != "");
        // The link's label matters just in the layout that shows the link button.
        if (c.layout == 1) {
            EXPECT_EQ(s->MenuLinkLabel->text().ToUTF8(),
                      Localization::Get(System::String::FromUTF8(c.menuLabel)).ToUTF8());
        }
        // The previous case left Event here, so the value is reset first. Otherwise the check
        // after the click would pass without the click storing anything.
        gv::Instance()->SelectMissionCategory = GameEnum::MissionCategory::Normal;
        s->onClick_Mission();
        EXPECT_EQ(gv::Instance()->SelectMissionCategory, GameEnum::MissionCategory::Event);
    }
}

// Unlike the campaign test, one screen is entered for both cases, so the second entry also has to
// replace what the first one showed.
TEST_F(EventDetailScreensTest, TheResultsAnnouncementShowsTheResultsRankAndTimeLeft) {
    const Obj<GameObject> go = MakeGroup("Menu_Home_RankingEventFinalDetail", Obj<GameObject>());
    const Obj<UI_Home_RankingEventFinalDetail> s = go->AddComponent<UI_Home_RankingEventFinalDetail>();
    s->eventItemParent = MakeGroup("Event", go);
    s->banner = MakeGroup("Banner", go)->AddComponent<UISprite>();
    // The entry looks for the event's result asset name, rr02, with an L at the end. The sprite
    // must carry that name beforehand, or the screen would ask for a download.
    s->banner->set_spriteName(System::String(u"rr02L")); // the results' large picture, not the event's
    s->detail = MakeGroup("Detail", go)->AddComponent<UILabel>();
    s->detailCollider = MakeGroup("Detail", go)->AddComponent<TavroEngine::BoxCollider>();
    s->rewardButton = MakeGroup("Reward", go);
    s->rank = MakeGroup("Rank", go)->AddComponent<UILabel>();
    s->rankingPts = MakeGroup("Points", go)->AddComponent<UILabel>();
    s->remaingDay = MakeGroup("Days", go)->AddComponent<UILabel>();
    auto ranking = std::make_shared<RankingEventInfo>();
    // Just the rank is given. The points stay unset, and the screen has to show that as "---" and
    // not as a number.
    ranking->MyRanking = 12;
    gv::Instance()->RankingEventData = ranking;
    const System::DateTime now = gv::Instance()->Now->DateTimeNow();
    // Three days left are shown, while 400 days, more than a year, leave the label empty. The
    // second case comes after the first, so it also proves that the earlier time is cleared from
    // the label.
    const struct {
        const char* event;
        bool reward;
        System::DateTime end;
        bool timeShown;
    } cases[] = {
        {"rewards, three days left", true, now.AddDays(3), true},
        {"no rewards, over a year left", false, now.AddDays(400), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        auto e = std::make_shared<EventInfo>();
        e->Id = std::string("40");
        // With an empty asset name the event's item uses the small picture "S" prepared in SetUp.
        e->set_AssetName(std::string(""));
        e->RankingResultAssetName = std::string("rr02");
        // Both descriptions are set, to different numbers, so the check can tell which of them the
        // screen took.
        e->Description = 111;
        e->RankingResultDescription = 222;
        e->IsReward = c.reward;
        e->EndDate = c.end;
        e->MissionCategory = GameEnum::MissionCategory::Event;
        gv::Instance()->EventInfoData = e;
        s->onEnter(MenuContents::CompleteEventHandler());
        EXPECT_EQ(s->detail->text().ToUTF8(), Localization::Get(System::String(u"222")).ToUTF8())
            << "the results' description";
        EXPECT_EQ(s->rewardButton->activeSelf(), c.reward);
        EXPECT_EQ(s->rank->text().ToUTF8(), "12");
        EXPECT_EQ(s->rankingPts->text().ToUTF8(), "---") << "no points yet";
        EXPECT_EQ(System::String::IsNullOrEmpty(s->remaingDay->text()), !c.timeShown);
        // Counts the active children instead of using childCount, because an item replaced by the
        // second entry may still hang under the parent, switched off, at this moment.
        int32_t items = 0;
        for (int32_t i = 0; i < s->eventItemParent->transform()->childCount(); ++i)
            items += s->eventItemParent->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(items, 1) << "the event's item, the old one gone";
        s->onClick_Ranking();
        EXPECT_EQ(gv::Instance()->SelectMissionCategory, GameEnum::MissionCategory::Event);
        // Lets one step pass before the next entry, so work left over from this one is not mixed
        // with it.
        Steps(1);
    }
}

TEST_F(EventDetailScreensTest, TheCollaborationTicketShowsTheSharedWindowUntilItCloses) {
    const Obj<GameObject> windowObject = MakeGroup("CollaborationMenu", Obj<GameObject>());
    const Obj<CollaborationMenu> window = windowObject->AddComponent<CollaborationMenu>();
    Steps(1); // its start hides it
    // The window has to be hidden before the screen is entered, or finding it active afterwards
    // would prove nothing.
    ASSERT_FALSE(windowObject->activeSelf());
    auto e = std::make_shared<EventInfo>();
    e->set_AssetName(std::string("co01"));
    gv::Instance()->EventInfoData = e;
    const Obj<GameObject> go = MakeGroup("Menu_Home_CollaborationTicket", Obj<GameObject>());
    const Obj<UI_Home_CollaborationTicket> s = go->AddComponent<UI_Home_CollaborationTicket>();
    s->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_TRUE(windowObject->activeSelf());
    // The target and the message are the way back: the window belongs to no screen, so whoever
    // shows it leaves its own object and the name of the method to call on closing.
    EXPECT_EQ(window->Target, go);
    EXPECT_EQ(window->Message.ToUTF8(), "onClick_Back");
    // The close sends onClick_Back to the target, and the screen's handler hides the window. If
    // either value were wrong, the window would stay open.
    window->onClick_Close();
    EXPECT_FALSE(windowObject->activeSelf()) << "its close comes back to the screen, which hides it";
}

TEST_F(EventDetailScreensTest, ARankingDetailReplyAfterThePlayerLeftTouchesNothing) {
    const Obj<GameObject> go = MakeGroup("Menu_Home_RankingEventDetail", Obj<GameObject>());
    const Obj<UI_Home_RankingEventDetail> s = go->AddComponent<UI_Home_RankingEventDetail>();
    s->eventItemParent = MakeGroup("Event", go);
    s->rank = MakeGroup("Rank", go)->AddComponent<UILabel>();
    auto e = std::make_shared<EventInfo>();
    e->Id = std::string("41");
    e->set_AssetName(std::string(""));
    // The event is given to the screen directly, since this test does not enter it. Its id equals
    // the mission's EventId, so the reply does match and the inactive object is the one reason to
    // ignore it.
    s->EventInfoData = e;
    Tovrin1::Model::EventMission mission;
    mission.EventId = std::string("41");

    go->SetActive(false); // the player has left before the event's missions were read
    s->onGetEventMissionList({mission});
    // The three checks cover what a reply changes: the selected mission in gv, the rank label and
    // the event's item. An empty label means untouched, since a filled one reads "---" here.
    EXPECT_EQ(gv::Instance()->SelectedEventMissionData, nullptr);
    EXPECT_EQ(s->rank->text().ToUTF8(), "");
    EXPECT_EQ(s->eventItemParent->transform()->childCount(), 0);

    go->SetActive(true); // on the screen the same reply fills it
    // The same call with the same mission now has to fill everything. This shows that the checks
    // above passed because of the inactive object and not because the reply was unusable.
    s->onGetEventMissionList({mission});
    ASSERT_NE(gv::Instance()->SelectedEventMissionData, nullptr);
    EXPECT_EQ(s->rank->text().ToUTF8(), "---");
    EXPECT_EQ(s->eventItemParent->transform()->childCount(), 1);
}

// The player left and came back before the first entry's reply: that reply finds the screen active again, but on
// another entry, and fills nothing; the reply of the entry the screen is on does.
TEST_F(EventDetailScreensTest, ARankingDetailReplyOfAnEarlierEntryTouchesNothing) {
    const Obj<GameObject> go = MakeGroup("Menu_Home_RankingEventDetail", Obj<GameObject>());
    const Obj<UI_Home_RankingEventDetail> s = go->AddComponent<UI_Home_RankingEventDetail>();
    s->eventItemParent = MakeGroup("Event", go);
    s->rank = MakeGroup("Rank", go)->AddComponent<UILabel>();
    s->scrollView = MakeGroup("Scroll", go);
    s->scrollView->AddComponent<UIPanel>();
    s->scrollView->AddComponent<UIScrollView>();
    gv::Instance()->EventInfoData = nullptr; // no chosen event: an entry sends no request
    s->onEnter(MenuContents::CompleteEventHandler());
    // Taken after the first entry, as the number a request sent by that entry would carry.
    const int32_t first = s->Visit();
    go->SetActive(false);
    // Active again before the late reply arrives, so a check of the active state alone would let
    // it through.
    go->SetActive(true);
    s->onEnter(MenuContents::CompleteEventHandler());
    // The rest of the test depends on the two entries having different numbers; if they were
    // equal, the late reply would count as current.
    ASSERT_NE(s->Visit(), first);
    auto e = std::make_shared<EventInfo>();
    e->Id = std::string("41");
    e->set_AssetName(std::string(""));
    // Set after both entries, because they take their event from gv, which has none here.
    s->EventInfoData = e;
    Tovrin1::Model::EventMission mission;
    mission.EventId = std::string("41");

    // The late reply carries the right event, so the old visit number is all that can reject it.
    s->onEventMissionListOfVisit(first, {mission});
    EXPECT_EQ(gv::Instance()->SelectedEventMissionData, nullptr);
    EXPECT_EQ(s->rank->text().ToUTF8(), "");
    EXPECT_EQ(s->eventItemParent->transform()->childCount(), 0);

    // The same mission with the current number is accepted, so the number alone decides between
    // the two calls.
    s->onEventMissionListOfVisit(s->Visit(), {mission});
    ASSERT_NE(gv::Instance()->SelectedEventMissionData, nullptr);
    EXPECT_EQ(s->rank->text().ToUTF8(), "---");
    EXPECT_EQ(s->eventItemParent->transform()->childCount(), 1);
    Steps(1);
}

TEST_F(EventDetailScreensTest, TheEventScreensEnterWithoutGlobalValues) {
    // Without the session's global values there is no chosen event: each screen enters empty, and a button that
    // would store the mission category stores nothing.
    gv::Destroy();
    // This event is handed to the screens after they have entered, so their buttons have a
    // category to store but no gv to store it in.
    auto e = std::make_shared<EventInfo>();
    e->Id = std::string("42");
    e->set_AssetName(std::string(""));
    // One helper for screens with different fields: each requires test compiles its block just for
    // the types it fits. The second one tests the assignment and not the name, because the
    // campaign screen's scrollView is an array and cannot take a single game object.
    const auto enter = [&](auto screen) {
        if constexpr (requires { screen->eventItemParent; })
            screen->eventItemParent = MakeGroup("Event", screen->gameObject());
        if constexpr (requires { screen->scrollView = Obj<GameObject>(); }) {
            screen->scrollView = MakeGroup("Scroll", screen->gameObject());
            screen->scrollView->template AddComponent<UIPanel>();
            screen->scrollView->template AddComponent<UIScrollView>();
        }
        screen->onEnter(MenuContents::CompleteEventHandler());
        // The entry must leave the screen without an event. This is checked before the event is
        // put in by hand for the calls that follow.
        EXPECT_EQ(screen->EventInfoData, nullptr);
        screen->EventInfoData = e;
    };
    const auto campaign = Screen<UI_Home_EventDetail>("Menu_Home_EventDetail");
    enter(campaign);
    campaign->onClick_Mission();
    const auto boss = Screen<UI_Home_BossEventDetail>("Menu_Home_BossEventDetail");
    enter(boss);
    boss->onClick_Mission();
    enter(Screen<UI_Home_EventDetailRanking>("Menu_Home_EventDetailRanking"));
    enter(Screen<UI_Home_EventDetailReward>("Menu_Home_EventDetailReward"));
    const auto running = Screen<UI_Home_RankingEventDetail>("Menu_Home_RankingEventDetail");
    enter(running);
    running->onClick_Mission();
    running->onClick_Ranking();
    // A reply with no missions, arriving while there is no gv to hold a selected one, must pass
    // without effect.
    running->onGetEventMissionList({});
    const auto final = Screen<UI_Home_RankingEventFinalDetail>("Menu_Home_RankingEventFinalDetail");
    enter(final);
    // The entry had no event to show, so setData is called directly. It has to fill the screen
    // although the ranking and the clock it otherwise reads from gv are both absent.
    final->setData(e);
    final->onClick_Ranking();
    // This test makes no CollaborationMenu, so the ticket enters with neither an event nor a
    // window to show.
    Screen<UI_Home_CollaborationTicket>("Menu_Home_CollaborationTicket")
        ->onEnter(MenuContents::CompleteEventHandler());
    // The step runs before gv is put back, so the per-frame work of the entered screens is also
    // tried without it.
    Steps(1);
    // TearDown destroys gv once more, so an instance is put back for it.
    gv::Create();
}

} // namespace EventDetailTests
