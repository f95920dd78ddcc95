// The menu controller with its header, menu bar, music choice and screen base: screens opened by name, cross-faded
// under the input cover, stacked and left again; the pop-up chain; names without a screen.

#include <gtest/gtest.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/EventRows.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/BgmController.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/GlobalMenuController.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuSampleContents.h"
#include "game/menu/popups/CampaignLoginBonus.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/sys/cBgm.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UISprite.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/support/LogCapture.h"

namespace ModelDisplayTests {

using System::String;
using TavroEngine::GameObject;
using Fade = MenuContents::Fade;
using Popup = MenuController::Popup;
using eBgmId = Tovrin1::Sys::eBgmId;

namespace {
// Without a parent the object stays at the root of the scene. SetParent is called only for a given
// one.
Obj<GameObject> MakeMenuObject(const char* name, const Obj<GameObject>& parent = nullptr) {
    Obj<GameObject> go = GameObject::Create(String(name));
    if (parent != nullptr)
        go->transform()->SetParent(parent->transform());
    return go;
}

// The sprite and the collider go on before the UIButton, so both are there by the time the button
// looks for them. The sprite name given here is the plain look the tests expect back from
// normalSprite() when the button's area is not the shown one.
Obj<UIButton> MakeBarButton(const char* name, const Obj<GameObject>& parent, const char* sprite) {
    Obj<GameObject> go = MakeMenuObject(name, parent);
    go->AddComponent<UISprite>()->set_spriteName(sprite); // the button's look: its normal sprite
    go->AddComponent<TavroEngine::BoxCollider>();         // its enabled flag
    return go->AddComponent<UIButton>();
}

// Turns the names into std::string so that a stack can be compared with literals and a failure
// prints readable text. The order is kept, with the bottom of the stack first.
std::vector<std::string> StackNames(const std::vector<String>& names) {
    std::vector<std::string> out;
    for (const String& name : names)
        out.push_back(name.ToUTF8());
    return out;
}

// Pop-ups that report each opening; the login bonus leaves its trigger set unless told to clear it.
int g_loginBonusOpened = 0, g_rankingOpened = 0;
// Read by the login bonus handler at the moment it opens, so a test can change the pop-up's
// behaviour between two rounds without registering it again. SetUp puts it and both counters back.
bool g_loginBonusClears = false;
} // namespace

class MenuControllerTest : public ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        // The session values exist before any scene does, because tests set pop-up triggers and
        // the return menu in them ahead of MakeScene, and the controller reads them when it first
        // opens a screen.
        gv::Create();
        g_loginBonusOpened = g_rankingOpened = 0;
        g_loginBonusClears = false;
    }
    void TearDown() override {
        // Registrations are made on the class, not on a controller, and would outlast the test's
        // scene. Setting every slot to null keeps a handler of one test from being called in the
        // next.
        for (int i = 0; i < int(Popup::Count); ++i)
            MenuController::RegisterPopup(Popup(i), nullptr);
        gv::Destroy();
        ModelDisplayTest::TearDown();
    }

    // The menu scene as the content describes it, made in code: the cover, the header, the bar, the controller
    // and "MenuParent" with the three test screens. `wake` false leaves the controller asleep (for gv set-ups).
    void MakeScene() {
        Obj<GameObject> common = MakeMenuObject("Common");
        // Inactive until the end of the method, so the cover, header, bar and music choice wake
        // together with all the references below already assigned. Waking them one by one would
        // let them run with null fields.
        common->SetActive(false);
        filter = common->AddComponent<GlobalFilter>();
        filter->filter = MakeMenuObject("Filter", common);
        filter->spriteGlay = filter->filter->AddComponent<UISprite>();
        header = common->AddComponent<CommonInformation>();
        header->title = MakeMenuObject("Title", common)->AddComponent<UILabel>();
        header->helpMessage = MakeMenuObject("Help", common)->AddComponent<UILabel>();
        header->titleSprite = MakeMenuObject("Icon", common)->AddComponent<UISprite>();
        header->titleBackGroundSprite = MakeMenuObject("Plate", common)->AddComponent<UISprite>();
        header->commonBack = MakeMenuObject("Back", common);
        bar = common->AddComponent<GlobalMenuController>();
        bar->homeButton = MakeBarButton("Home", common, "btn_global_home");
        bar->missionButton = MakeBarButton("Mission", common, "btn_global_mission");
        bar->customButtom = MakeBarButton("Custom", common, "btn_global_custom");
        // The talk button starts with its own "comingsoon" sprite. The bar must leave that one
        // alone when it swaps the others between their plain and "_current" sprites.
        bar->talkButton = MakeBarButton("Talk", common, "btn_global_talk_comingsoon");
        // Only the home button is listed, so it is the one on which the tests can see the bar
        // disabling its listed buttons after a switch.
        bar->contents = MakeRef<System::Collections::Generic::List<Obj<GameObject>>>();
        bar->contents->Add(bar->homeButton->gameObject());
        common->AddComponent<BgmController>();
        parent = MakeMenuObject("MenuParent");
        // A screen is found by the name of its object under MenuParent, so these strings are the
        // same names that select() takes.
        for (const char* name : {"Menu_Home", "Menu_Mission", "Menu_Custom"}) {
            Obj<GameObject> screen = MakeMenuObject(name, parent);
            screen->AddComponent<UIPanel>();
            screen->AddComponent<MenuSampleContents>();
        }
        // Created after the screens and before Common wakes. The first home screen is not opened
        // here but in the first frame, which leaves a test room to add screens, a message box or a
        // log capture after this call or before it.
        MakeMenuObject("Menus")->AddComponent<MenuController>();
        common->SetActive(true);
        menus = MenuController::Instance();
    }
    Obj<MenuContents> Screen(const char* name) { return menus->findMenu(name); }
    // Frames until the switch is over (6 frames of 1/60 s make the 0.1 s fade; one more starts it).
    void Settle() { Step(10); }
    // The back key "a", or Escape, the window's back button: both are the menus' back key.
    void PressBackKey(int key = 'a') {
        // One frame with the key down and one with it up, so that a second call is seen as a new
        // press rather than as a key still held.
        m_Input->SetKeyState(key, true);
        Step();
        m_Input->SetKeyState(key, false);
        Step();
    }

    Obj<GlobalFilter> filter;
    Obj<CommonInformation> header;
    Obj<GlobalMenuController> bar;
    Obj<GameObject> parent;
    Obj<MenuController> menus;
};

TEST_F(MenuControllerTest, NamesGiveAreaIconBarButtonAndMusic) {
    gv& g = *gv::Instance();
    // A piece different from home, mission select and roulette, so the checks below can tell when
    // bgmFor took the event's music from the session.
    g.BgmId = int64_t(eBgmId::BGM_EVENT_BATTLE);
    Obj<CommonInformation> header = GameObject::Create(String("Header"))->AddComponent<CommonInformation>();
    using Area = GlobalMenuController::Area;
    // The group is what steers the music: Menu_Mission is in group 0 and gets the mission-select
    // piece, Menu_Roulette is in group 3 and gets the roulette piece.
    struct Row {
        const char* name;
        const char* icon; // null: the icon stays
        Area button;
        int group;
    };
    // Several names share a beginning but not an area. Menu_Home_RankingEventDetail starts like
    // the home screens and yet belongs to Mission, and Menu_MissionSelect starts like Menu_Mission
    // but has a group of its own. A plain prefix match that tries the short names first would fail
    // these rows.
    const Row rows[] = {
        {"Menu_Home", "hd_home", Area::Home, -1},
        {"Menu_Home_GiftBox", "hd_home", Area::Home, -1},
        {"Menu_Home_RankingEventDetail", "hd_mission", Area::Mission, 2},
        {"Menu_Home_BossEventDetail", "hd_mission", Area::Mission, 2},
        {"Menu_Roulette", "hd_roulette", Area::Roulette, 3},
        {"Menu_Custom_Bike_Strengthen", "hd_custom", Area::Custom, -1},
        {"Menu_Address_SkillList", "hd_talk", Area::Address, -1},
        {"Menu_Mission", "hd_mission", Area::Mission, 0},
        {"Menu_MissionSelect", "hd_mission", Area::Mission, 1},
        {"Menu_Mission_RaidHistory", "hd_mission", Area::Mission, 2},
        {"Menu_Shop_Jem", "hd_shop", Area::Shop, -1},
        {"Menu_Friend_FriendList", "hd_friend", Area::None, -1},
        {"Menu_Others_License", "hd_etc", Area::Others, -1},
        {"UI_TutorialOnly", nullptr, Area::None, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const String icon = header->titleSpriteFor(row.name);
        // A null string, as opposed to an empty one, is the sign that the header keeps the icon it
        // has. UI_TutorialOnly is the row that takes this path.
        if (row.icon == nullptr)
            EXPECT_TRUE(icon.IsNull());
        else
            EXPECT_EQ(icon.ToUTF8(), row.icon);
        EXPECT_EQ(GlobalMenuController::currentButtonFor(row.name), row.button);
        EXPECT_EQ(BgmController::groupOf(row.name), row.group);
    }
    EXPECT_EQ(GlobalMenuController::currentButtonFor(String()), Area::None);
    EXPECT_EQ(BgmController::bgmFor(String()), eBgmId::BGM_HOME);
    EXPECT_EQ(BgmController::bgmFor("Menu_Custom"), eBgmId::BGM_HOME);
    EXPECT_EQ(BgmController::bgmFor("Menu_Mission"), eBgmId::BGM_MISSION_SELECT);
    EXPECT_EQ(BgmController::bgmFor("Menu_Roulette"), eBgmId::BGM_ROULETTE);
    EXPECT_EQ(BgmController::bgmFor("Menu_Mission_EventMissionList"), eBgmId::BGM_EVENT_BATTLE);
    // Mission select follows the event only while one is set.
    EXPECT_EQ(BgmController::bgmFor("Menu_MissionSelect"), eBgmId::BGM_MISSION_SELECT);
    // The mere presence of the event record switches the mission select to BgmId; none of its
    // fields are filled in.
    g.EventInfoData = std::make_shared<Tovrin1::Model::EventInfo>();
    EXPECT_EQ(BgmController::bgmFor("Menu_MissionSelect"), eBgmId::BGM_EVENT_BATTLE);
    // The five home-area constants carry "Home" in their value.
    EXPECT_STREQ(MenuController::Menu_GiftBox, "Menu_Home_GiftBox");
    EXPECT_STREQ(MenuController::Menu_EventDetailRanking, "Menu_Home_EventDetailRanking");
    EXPECT_STREQ(MenuController::Menu_Shop_GemExchange, "Menu_Shop_GemExchange");
}

TEST_F(MenuControllerTest, TheBarOpensAScreenThatCrossFadesUnderTheCoverAndBackReturns) {
    MakeScene();
    // A single frame is enough for the first entry. Nothing was shown before it, so nothing is
    // pushed on the stack.
    Step();
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home") << "the first entry opens the home screen";
    EXPECT_TRUE(menus->MenuStack().empty());
    Settle();
    Obj<MenuContents> home = Screen("Menu_Home"), mission = Screen("Menu_Mission");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->FadeState(), Fade::ObjectEnable);
    EXPECT_FALSE(Screen("Menu_Custom")->gameObject()->activeSelf()) << "scene screens wait deactivated";
    EXPECT_EQ(bar->homeButton->normalSprite().ToUTF8(), "btn_global_home_current");

    // Names, header, bar and stack all change within this call, before any frame runs; only the
    // fade, and the cover that goes with it, need the steps further down.
    bar->onClick_GlobalMenu_Mission();
    EXPECT_EQ(menus->NextMenuName().ToUTF8(), "Menu_Mission");
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Mission") << "the base screens complete at once";
    EXPECT_EQ(StackNames(menus->MenuStack()), std::vector<std::string>{"Menu_Home"});
    EXPECT_EQ(menus->BeforeMenuName().ToUTF8(), "Menu_Home");
    EXPECT_EQ(header->title->text(), Localization::Localize("Menu_Mission_Title"));
    EXPECT_EQ(header->helpMessage->text(), Localization::Localize("Menu_Mission_HelpMessage"));
    EXPECT_EQ(header->titleSprite->spriteName().ToUTF8(), "hd_mission");
    EXPECT_EQ(bar->missionButton->normalSprite().ToUTF8(), "btn_global_mission_current");
    EXPECT_EQ(bar->homeButton->normalSprite().ToUTF8(), "btn_global_home");
    EXPECT_EQ(bar->talkButton->normalSprite().ToUTF8(), "btn_global_talk_comingsoon") << "never replaced";
    EXPECT_FALSE(bar->homeButton->isEnabled()) << "the bar's listed buttons are disabled after a switch";

    // The cross-fade: the cover goes up with the fade-out and down when the new screen is whole.
    Step();
    EXPECT_TRUE(filter->isShowing());
    EXPECT_FLOAT_EQ(filter->spriteGlay->color().a, 0.005f) << "nearly transparent";
    // The fade began in the frame before. Two frames of 1/60 s are about a third of its 0.1 s, so
    // both screens must be strictly between hidden and whole: the old one is still going while the
    // new one comes.
    Step(2);
    EXPECT_GT(home->Alpha(), 0);
    EXPECT_LT(home->Alpha(), 1);
    EXPECT_GT(mission->Alpha(), 0);
    EXPECT_LT(mission->Alpha(), 1);
    Settle();
    EXPECT_FALSE(filter->isShowing());
    EXPECT_FLOAT_EQ(mission->Alpha(), 1);
    EXPECT_EQ(mission->FadeState(), Fade::ObjectEnable);
    EXPECT_EQ(home->FadeState(), Fade::ObjectDisable);
    // The screen left behind is deactivated when its fade-out ends, not merely drawn at alpha 0.
    EXPECT_FALSE(home->gameObject()->activeSelf());

    // Selecting the shown screen again only re-runs the pop-up check.
    menus->select("Menu_Mission", true);
    // Had the repeated select been treated as a switch, Menu_Mission would now be on the stack
    // above Menu_Home and its fade would have started again.
    EXPECT_EQ(StackNames(menus->MenuStack()), std::vector<std::string>{"Menu_Home"});
    EXPECT_EQ(mission->FadeState(), Fade::ObjectEnable);

    header->onClickBack(); // the screen's back action, installed when it entered
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home");
    EXPECT_TRUE(menus->MenuStack().empty()) << "back does not push";
    EXPECT_FALSE(header->commonBack->activeSelf()) << "the home screen offers no back button";
    Settle();
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_FALSE(mission->gameObject()->activeSelf());
    menus->back(); // empty stack: nothing
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home");
}

TEST_F(MenuControllerTest, TheBackKeyGoesThroughTheHeaderAndIsIgnoredUnderTheCover) {
    MakeScene();
    Settle();
    // Only one frame follows, far less than the fade takes, so the key press after it falls inside
    // the switch.
    menus->select("Menu_Custom", true);
    Step(); // the cover is up: the key does nothing
    m_Input->SetKeyState('a', true);
    Step();
    m_Input->SetKeyState('a', false);
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Custom");
    Settle();
    // A screen's own back action wins; without one the header goes home with a push.
    int backs = 0;
    // The handler captures nothing and reaches the local counter through a static pointer. The
    // pointer is good only while this test body runs, so the handler must not be called after it;
    // setCommonBackNonActive below takes it out of use.
    static int* s_backs;
    s_backs = &backs;
    header->setClickBackHandler([] { ++*s_backs; });
    PressBackKey();
    EXPECT_EQ(backs, 1);
    PressBackKey(27);
    EXPECT_EQ(backs, 2) << "Escape is the back key too";
    // Hides the back button and leaves the header with no screen action. The key press that
    // follows therefore takes the header's own way, which is home.
    header->setCommonBackNonActive();
    EXPECT_FALSE(header->commonBack->activeSelf());
    PressBackKey();
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home");
    EXPECT_TRUE(menus->MenuStack().empty()) << "home reached again cuts the road back to its start";
    // An open sub-window is closed first, and only it.
    Settle();
    Obj<GameObject> window = MakeMenuObject("Window");
    // With a window registered, the key closes it and forgets it: the window is deactivated,
    // ActiveWindow is null again, and the screen behind is the same as before.
    menus->SetActiveWindow(window);
    PressBackKey();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(menus->ActiveWindow(), nullptr);
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home");
}

TEST_F(MenuControllerTest, TheBarsTabsKeepTheBackStackAsDeepAsTheScreensWalked) {
    MakeScene();
    Settle();
    // Half an hour of moving between the areas: every press leaves the road it came from behind, but a screen already
    // on that road is never stacked twice, and the way back still leads to where each area was first left.
    void (GlobalMenuController::*const tabs[])() = {&GlobalMenuController::onClick_GlobalMenu_Mission,
                                                    &GlobalMenuController::onClick_GlobalMenu_Custom,
                                                    &GlobalMenuController::onClick_GlobalMenu_Home};
    size_t deepest = 0;
    // The index formula presses each tab once in every three presses and shifts the start each
    // time: Mission, Custom, Home, then Custom, Home, Mission, then Home, Mission, Custom. No tab
    // is pressed twice in a row, so each press is a real switch.
    for (int press = 0; press < 50; ++press) {
        (bar.Get()->*tabs[(press * 7 + press / 3) % 3])();
        Settle();
        deepest = std::max(deepest, menus->MenuStack().size());
        const std::vector<std::string> stack = StackNames(menus->MenuStack());
        // The shown screen must not also lie on the road behind it, or back would lead to the
        // place the player already is.
        EXPECT_EQ(std::count(stack.begin(), stack.end(), menus->CurrentMenuName().ToUTF8()), 0) << press;
    }
    EXPECT_LE(deepest, 2u) << "three areas: at most the two others behind the shown one";
    // Whatever road the loop left, ending on Home empties it, so the order checked afterwards
    // starts from a known state.
    bar->onClick_GlobalMenu_Mission();
    Settle();
    bar->onClick_GlobalMenu_Custom();
    Settle();
    bar->onClick_GlobalMenu_Home();
    Settle();
    EXPECT_TRUE(menus->MenuStack().empty()) << "home reached again is the road's start";
    bar->onClick_GlobalMenu_Mission();
    Settle();
    bar->onClick_GlobalMenu_Custom();
    Settle();
    EXPECT_EQ(StackNames(menus->MenuStack()), (std::vector<std::string>{"Menu_Home", "Menu_Mission"}));
    menus->back();
    Settle();
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Mission");
    EXPECT_EQ(StackNames(menus->MenuStack()), std::vector<std::string>{"Menu_Home"});
}

// The sub-screens walked inside an area do not pile up on the road behind: a tab keeps the areas left, each once
// by its top screen, in the order they were left (a screen of no area drops out), and back walks that road.
TEST_F(MenuControllerTest, TheTabsKeepTheRoadOfTheAreasLeftNotTheirSubScreens) {
    MakeScene();
    // These screens join MenuParent before the first frame. "Menu_GiftBox" is a literal name and
    // not the constant of that name, whose value is "Menu_Home_GiftBox"; it belongs to no area and
    // is the entry expected to drop out.
    for (const char* name : {"Menu_Friend", "Menu_Friend_FriendList", "Menu_Others", "Menu_Others_Credit",
                             "Menu_Custom_TopBike", "Menu_Custom_Bike_Selected", "Menu_GiftBox"}) {
        Obj<GameObject> screen = MakeMenuObject(name, parent);
        screen->AddComponent<UIPanel>();
        screen->AddComponent<MenuSampleContents>();
    }
    Settle();
    // Moves the way a screen does, by a select that pushes, without the tidying a bar tab does.
    // Sub-screens may therefore gather on the stack until the next tab is pressed.
    const auto walk = [this](const char* name) {
        menus->select(name, true);
        Settle();
    };
    walk("Menu_GiftBox");
    bar->onClick_GlobalMenu_Custom();
    Settle();
    walk("Menu_Custom_TopBike");
    walk("Menu_Custom_Bike_Selected");
    // Custom, its top bike screen and the selected bike have been walked by now. On this press the
    // three must shrink to the single entry Menu_Custom.
    bar->onClick_GlobalMenu_Friend();
    Settle();
    walk("Menu_Friend_FriendList");
    bar->onClick_GlobalMenu_Others();
    Settle();
    walk("Menu_Others_Credit");
    bar->onClick_GlobalMenu_Mission();
    Settle();
    EXPECT_EQ(StackNames(menus->MenuStack()),
              (std::vector<std::string>{"Menu_Home", "Menu_Custom", "Menu_Friend", "Menu_Others"}))
        << "four areas left, each once, none of the seven screens walked inside them";
    // Back runs through the stack from its top, the reverse of the order expected above. It lands
    // on each area's top screen, not on the sub-screen from which the area was left: Menu_Others,
    // not Menu_Others_Credit.
    for (const char* expected : {"Menu_Others", "Menu_Friend", "Menu_Custom", "Menu_Home"}) {
        menus->back();
        Settle();
        EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), expected);
    }
    EXPECT_TRUE(menus->MenuStack().empty());
    // A tab to an area already on the road cuts the road back to below it.
    bar->onClick_GlobalMenu_Custom();
    Settle();
    walk("Menu_Custom_TopBike");
    bar->onClick_GlobalMenu_Friend();
    Settle();
    walk("Menu_Friend_FriendList");
    // Custom already lies on the road, with Friend above it. Going there again drops both, since
    // Friend was reached from Custom, and leaves Menu_Home alone.
    bar->onClick_GlobalMenu_Custom();
    Settle();
    EXPECT_EQ(StackNames(menus->MenuStack()), std::vector<std::string>{"Menu_Home"});
}

TEST_F(MenuControllerTest, PopMenuStackKeepsTheBottomEntry) {
    MakeScene();
    Settle();
    const std::vector<String> stack = {"Menu_Home", "Menu_Custom", "Menu_Custom_TopBike", "Menu_Custom_Bike_Selected"};
    struct Case {
        const char* name;
        std::vector<std::string> left;
    };
    // The named entry goes together with all above it: Menu_Custom_TopBike is at index 2, so two
    // entries stay. A name not on the stack unwinds it to the bottom, and the bottom entry stays
    // even when it is the one named.
    for (const Case& c : {Case{"Menu_Custom", {"Menu_Home"}}, Case{"Menu_Custom_TopBike", {"Menu_Home", "Menu_Custom"}},
                          Case{"Menu_Nowhere", {"Menu_Home"}}, Case{"Menu_Home", {"Menu_Home"}}}) {
        // Popping alters the stack, so each case starts by putting the full one back.
        menus->set_MenuStack(stack);
        menus->popMenuStack(c.name);
        EXPECT_EQ(StackNames(menus->MenuStack()), c.left) << c.name;
    }
}

TEST_F(MenuControllerTest, AMenuNameWithoutAScreenTellsThePlayerAndChangesNothing) {
    // The project's own table is loaded because the test compares the message with its English
    // text rather than with the key.
    ASSERT_TRUE(Localization::LoadCSV(MenuWidgetTests::ProjectLocalization()));
    Localization::set_language(u"English");
    MakeScene();
    // Made before the first frames run, so that the box has started and hidden itself by the time
    // a select needs it. Only its message label is wired up.
    Obj<MessageBox> box = MakeMenuObject("MessageBox")->AddComponent<MessageBox>();
    box->message = MakeMenuObject("Message", box->gameObject())->AddComponent<UILabel>();
    Settle();
    // Moves away from Home first. With Mission shown and one entry on the stack, a refused select
    // that changed either of them would be noticed.
    menus->select("Menu_Mission", true);
    Settle();
    // A screen of the menus' scheme still to come is expected; any other name is a caller's fault, logged as one.
    struct Case {
        const char* name;
        const char* line;
        bool isError;
    };
    // Menu_Home_GiftBox fits the naming scheme and gets the mild line. "Menu_" has the prefix but
    // nothing after it, and "GiftBox" has no prefix, so both are logged as errors. The player sees
    // the same message in all three cases.
    for (const Case& c : {Case{"Menu_Home_GiftBox", "Menu_Home_GiftBox is not available yet", false},
                          Case{"Menu_", "no screen for the menu name Menu_", true},
                          Case{"GiftBox", "no screen for the menu name GiftBox", true}}) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // checks of this one.
        LogCapture log;
        menus->select(c.name, true);
        EXPECT_TRUE(log.Contains(c.line)) << log.Text();
        EXPECT_EQ(log.Contains("no screen for the menu name"), c.isError) << log.Text();
        ASSERT_TRUE(box->isShowing()) << "never silent";
        EXPECT_EQ(box->message->text().ToUTF8(), "This screen is not available yet.");
        EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Mission");
        EXPECT_EQ(StackNames(menus->MenuStack()), std::vector<std::string>{"Menu_Home"});
        Step();
        EXPECT_FALSE(filter->isShowing()) << "nothing started to leave";
        box->onClick_Ok();
        EXPECT_FALSE(box->isShowing());
        EXPECT_EQ(Screen("Menu_Mission")->FadeState(), Fade::ObjectEnable) << "the player is where the tap was";
        EXPECT_EQ(Screen(c.name), nullptr);
    }
}

TEST_F(MenuControllerTest, AStoredReturnMenuWithoutAScreenOpensHome) {
    // Set before the scene is made, because the controller takes the return menu on its first
    // entry. An unusable name must not leave the player without a screen, so Home opens instead,
    // with an empty stack.
    gv::Instance()->ReturnMenu = "Menu_Custom_Gone";
    LogCapture log;
    MakeScene();
    Step();
    EXPECT_TRUE(log.Contains("no screen for the menu name Menu_Custom_Gone")) << log.Text();
    EXPECT_FALSE(gv::Instance()->ReturnMenu.has_value()) << "the stored name is used once";
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home");
    EXPECT_TRUE(menus->MenuStack().empty());
    Settle();
    EXPECT_EQ(Screen("Menu_Home")->FadeState(), Fade::ObjectEnable);
}

// The campaign login bonus and the chapter clear on objects awake with the scene, as the menu scene places them:
// each registers as it wakes and hides itself as it starts, and the first home's chain shows the bonus, then the
// clear once the bonus has closed.
TEST_F(MenuControllerTest, TheCampaignBonusAndTheChapterClearShowFromTheChainOfTheFirstHome) {
    // The pop-ups are made ahead of the scene so that they are registered before the first home
    // looks for what is due. Registered later, they would be missed and the log would hold the "no
    // such pop-up exists" lines checked at the end.
    Obj<GameObject> popups = MakeMenuObject("Popups");
    Obj<CampaignLoginBonus> bonus = MakeMenuObject("CampaignLoginBonus", popups)->AddComponent<CampaignLoginBonus>();
    bonus->cutInDirection = MakeMenuObject("CutIn", bonus->gameObject());
    bonus->todayNextBonus = MakeMenuObject("Panel", bonus->gameObject());
    // The times are cut short to fit the steps below: 20 frames of 1/60 s are about 0.33 s, longer
    // than the 0.2 s of either direction.
    bonus->startDirectionSecond = 0.0f;
    bonus->seStartDirectionSecond = 0.1f;
    bonus->directionSec = 0.2f;
    Obj<ChapterClear> clear = MakeMenuObject("ChapterClear", popups)->AddComponent<ChapterClear>();
    clear->directionSecond = 0.2f;
    gv& g = *gv::Instance();
    // The triggers: a campaign record with today's bonus makes the first pop-up due, and the
    // ChapterClear flag the second. Both are set before the scene so that they fall into the same
    // round.
    g.CampaignLoginBonus = std::make_shared<CampaignLoginBonusData>();
    g.CampaignLoginBonus->TodayBonus = std::make_shared<LoginBonusData>();
    g.CampaignLoginBonus->TodayBonus->ItemType = GameEnum::Item::Kor;
    g.ChapterClear = true;
    LogCapture log;
    MakeScene();
    Step();
    EXPECT_TRUE(bonus->gameObject()->activeSelf()) << "the first home's chain opened it";
    EXPECT_FALSE(clear->gameObject()->activeSelf()) << "the clear waits for the bonus";
    Step(20);
    ASSERT_TRUE(bonus->todayNextBonus->activeSelf());
    // No frame runs between this click and the checks, so closing the bonus must open the chapter
    // clear within the same call.
    bonus->onClick_Default();
    EXPECT_FALSE(bonus->gameObject()->activeSelf());
    EXPECT_TRUE(clear->gameObject()->activeSelf()) << "the chain goes on to the chapter clear";
    Step(20);
    EXPECT_FALSE(clear->gameObject()->activeSelf());
    // The clear takes its own trigger away. If the flag stayed set, the next round would find it
    // due again.
    EXPECT_FALSE(g.ChapterClear);
    EXPECT_FALSE(log.Contains("CampaignLoginBonus is due but no such pop-up exists")) << log.Text();
    EXPECT_FALSE(log.Contains("ChapterClear is due but no such pop-up exists")) << log.Text();
}

TEST_F(MenuControllerTest, PopUpsChainInOrderAndOneThatStaysDueIsShownOncePerRound) {
    // Both handlers report themselves closed before they return, so a whole round runs inside the
    // one call that started it. This one normally leaves LoginBonusDayCount as it was, which is
    // the case of a pop-up that stays due.
    MenuController::RegisterPopup(Popup::LoginBonus, [](MenuController::CompleteCallback closed) {
        ++g_loginBonusOpened;
        if (g_loginBonusClears)
            gv::Instance()->LoginBonusDayCount = 0;
        closed.Invoke();
    });
    MenuController::RegisterPopup(Popup::RankingResult, [](MenuController::CompleteCallback closed) {
        ++g_rankingOpened;
        // The ranking result clears its trigger before it reports back, so when the chain looks
        // again it is no longer due.
        gv::Instance()->IsResultAnnouncement = false;
        closed.Invoke();
    });
    gv& g = *gv::Instance();
    // Makes a third pop-up due for which nothing is registered. The chain has to log it and go on,
    // not stop there or wait for a close that never comes.
    g.SpecialMissionNotificationCheckFinished = true; // not registered here: it would only be logged
    g.LoginBonusDayCount = 3;
    g.IsResultAnnouncement = true;
    LogCapture log;
    MakeScene();
    Step();
    // The login bonus closes with its trigger still set: it is not opened again, and the ranking result behind it
    // is shown when it closes.
    EXPECT_EQ(g_loginBonusOpened, 1);
    EXPECT_EQ(g_rankingOpened, 1);
    EXPECT_TRUE(log.Contains("LoginBonus is still due after it closed")) << log.Text();
    EXPECT_TRUE(log.Contains("SpecialMissionNotification is due but no such pop-up exists"));
    // A new round may show it again; one that clears its trigger ends there.
    g_loginBonusClears = true;
    // Leaving for another screen starts a new round, but not one in which the login bonus may
    // show; its count moves only when Home is selected again.
    menus->select("Menu_Mission", true);
    EXPECT_EQ(g_loginBonusOpened, 1) << "the login bonus waits for the home screen";
    menus->select("Menu_Home", true);
    EXPECT_EQ(g_loginBonusOpened, 2);
    EXPECT_EQ(g.LoginBonusDayCount, 0);
    // Home is already shown, so this only runs the pop-up check again. Both triggers are cleared
    // by now and neither counter moves.
    menus->select("Menu_Home", true);
    EXPECT_EQ(g_loginBonusOpened, 2);
    EXPECT_EQ(g_rankingOpened, 1);
}

TEST_F(MenuControllerTest, AButtonClicksOnlyWhileUsable) {
    Obj<GameObject> plain = MakeMenuObject("Plain");
    EXPECT_FALSE(plain->AddComponent<ButtonSound>()->canPlay()) << "neither a button nor a list";
    // The button has an object of its own under Plain, and its sound goes on that same object.
    // canPlay then follows the button's enabled state.
    Obj<UIButton> button = MakeBarButton("Clicker", plain, "btn_global_home");
    Obj<ButtonSound> sound = button->gameObject()->AddComponent<ButtonSound>();
    EXPECT_TRUE(sound->canPlay());
    button->set_isEnabled(false);
    EXPECT_FALSE(sound->canPlay());
}

TEST_F(MenuControllerTest, AScreenFadesInOncePerVisitThroughItsPanelOrWidget) {
    // No controller drives this screen, so the test calls the entry, fade and leave steps itself
    // and sees each state alone.
    Obj<MenuContents> bare = MakeMenuObject("Bare")->AddComponent<MenuContents>();
    EXPECT_FLOAT_EQ(bare->Alpha(), 0) << "nothing to read before the first entry";
    int entered = 0;
    static int* s_entered;
    s_entered = &entered;
    bare->onEnter([] { ++*s_entered; });
    EXPECT_EQ(entered, 1);
    ASSERT_NE(bare->Panel(), nullptr) << "a root with neither panel nor widget gets a panel";
    EXPECT_EQ(bare->Panel()->depth(), 2);
    bare->startFadeIn();
    EXPECT_EQ(bare->FadeState(), Fade::FadeInStart);
    // Set by hand, as no frames move the fade along here. The second startFadeIn must then leave
    // the state as it is instead of going back to the start.
    bare->set_FadeState(Fade::FadeInNow);
    bare->startFadeIn();
    EXPECT_EQ(bare->FadeState(), Fade::FadeInNow) << "one fade-in per visit";
    // Shares the counter with the entry: one enter and one leave make 2, which shows that the base
    // class calls both completions at once.
    bare->onLeave([] { ++*s_entered; });
    EXPECT_EQ(bare->FadeState(), Fade::FadeOutStart);
    EXPECT_EQ(entered, 2);
    bare->onEnter([] {});
    bare->startFadeIn();
    EXPECT_EQ(bare->FadeState(), Fade::FadeInStart) << "armed again by the next entry";

    Obj<GameObject> widgetRoot = MakeMenuObject("WidgetRoot");
    Obj<UISprite> widget = widgetRoot->AddComponent<UISprite>();
    // The sprite is already on the root, so entering adds no panel, and the screen's alpha is
    // written to the widget instead.
    Obj<MenuContents> viaWidget = widgetRoot->AddComponent<MenuContents>();
    viaWidget->onEnter([] {});
    EXPECT_EQ(viaWidget->Panel(), nullptr);
    viaWidget->set_Alpha(0.25f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.25f);
}

// The menu scene with the music service on the offline output: the home and mission-select pieces are built-in
// clips of constant levels, so the mixed output tells which piece plays.
class MenuMusicTest : public MenuControllerTest {
protected:
    // The two levels differ from each other and from silence, so one reading of the mixed output
    // names the piece being heard.
    static constexpr float kHome = 0.25f, kMissionSelect = 0.5f;

    void SetUp() override {
        MenuControllerTest::SetUp();
        m_SavedResources = GetResourceManager();
        // A resource manager of the test's own takes the global slot, so the assets registered
        // below stay out of the shared one. The previous manager is kept and put back in TearDown.
        m_Resources = static_cast<ResourceManager*>(
            Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kResourceManagerSlot, m_Resources);
        sound.Start();
        ::GameSetting::set_BgmVolume(100);
        table = TavroEngine::ScriptableObject::CreateInstance<Tovrin1::Sys::cBgmSpecObject>();
        table->m_resourceDir1 = String(u"Sound/Music");
        table->m_resourceDir2 = String(u"Assets/ABResources/Sound/Bgm/");
        // One built-in piece per id up to the mission select's; the two the menus play have clips.
        const int32_t count = int32_t(eBgmId::BGM_MISSION_SELECT);
        table->m_spec = MakeRef<System::Array<Ref<Tovrin1::Sys::cBgmSpec>>>(count);
        // Ids start at 1 and the array at 0: entry i names "piece" plus i + 1, so the piece for a
        // given id is found at id - 1. The loop below builds the same name from the id when it
        // registers the clips.
        for (int32_t i = 0; i < count; ++i) {
            Ref<Tovrin1::Sys::cBgmSpec> spec = MakeRef<Tovrin1::Sys::cBgmSpec>();
            spec->clip0 = String(("piece" + std::to_string(i + 1)).c_str());
            (*table->m_spec)[i] = spec;
        }
        Builtin("Param/BgmSpecObject", table.As<TavroEngine::Object>());
        for (const auto& [id, level] :
             {std::pair{eBgmId::BGM_HOME, kHome}, {eBgmId::BGM_MISSION_SELECT, kMissionSelect}}) {
            const std::string name = "piece" + std::to_string(int32_t(id));
            Builtin("Sound/Music/" + name, sound.NewClip(name.c_str(), level).As<TavroEngine::Object>());
        }
        // Comes last, when the table and both clips can already be found in the resource manager.
        Tovrin1::Sys::cBgm::Init(GameObject::Create(String(u"BgmPlayer")));
    }
    // Taken down in the order of use: the music service and the sound output stop before the table
    // goes, and the old resource manager is back in its slot before this one is destroyed, so the
    // slot does not point at a destroyed object.
    void TearDown() override {
        Tovrin1::Sys::cBgm::Reset();
        sound.Stop();
        if (table != nullptr)
            TavroEngine::Object::DestroyImmediate(table.As<TavroEngine::Object>());
        SetManagerPtrInContext(kResourceManagerSlot, m_SavedResources);
        DestroySingleObject(m_Resources);
        MenuControllerTest::TearDown();
    }
    void Builtin(std::string path, const Obj<TavroEngine::Object>& asset) {
        // Assets are registered under lower-case paths, so callers can write them in the case the
        // game uses. The unsigned char parameter keeps tolower within its allowed range for bytes
        // above 127.
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        m_Resources->AddAsset(path, asset->GetCachedPtr());
    }
    // Frames of the menus with the music's update, for `seconds`.
    void Play(float seconds) {
        // Steps of 1/60 s, so Play(1.5f) is about 90 frames. The music is updated by hand after
        // each menu frame, so a piece chosen in a frame begins to move in the same pass.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            Tovrin1::Sys::cBgm::Update();
        }
    }

    Gui3DTests::OfflineSound sound;
    Obj<Tovrin1::Sys::cBgmSpecObject> table;
    ResourceManager* m_Resources = nullptr;
    ResourceManager* m_SavedResources = nullptr;
};

TEST_F(MenuMusicTest, OpeningTheMissionScreenChangesThePieceHeard) {
    MakeScene();
    // Long enough for the home piece to reach its full level, which the near-exact comparison
    // needs.
    Play(1.5f);
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Home");
    EXPECT_NEAR(sound.Heard(), kHome, 1e-4f) << "the home screen's music";

    bar->onClick_GlobalMenu_Mission();
    // Short enough to fall within the fade. After the longer run that follows, the output must
    // equal the new piece's level alone, so nothing of the home piece may remain in the mix.
    Play(0.2f);
    EXPECT_LT(sound.Heard(), kHome) << "the home music fades out";
    Play(1.5f);
    EXPECT_NEAR(sound.Heard(), kMissionSelect, 1e-4f) << "the mission screen's group plays its piece";

    menus->select("Menu_Mission", true);
    Play(0.5f);
    EXPECT_NEAR(sound.Heard(), kMissionSelect, 1e-4f) << "the shown screen again: the piece goes on";
}

// The kit tells a tapped control "OnClick" by message (UICamera::Notify), the road by which a button's sound is
// reached; a pop-up list counts as usable while it is active and enabled.
TEST_F(MenuMusicTest, TheKitsClickPlaysAControlsSoundOnlyWhileItIsUsable) {
    // Each level is half the one before, so a sum shows which clips sounded: button and list make
    // 0.1875, and a disabled control joining in would add 0.03125, far more than the 1e-4 allowed.
    // No scene is made here, so the menus start no music to add to it.
    constexpr float kButton = 0.125f, kList = 0.0625f, kDisabled = 0.03125f;
    Obj<UIButton> button = MakeBarButton("Clicker", nullptr, "btn_global_home");
    Obj<ButtonSound> buttonSound = button->gameObject()->AddComponent<ButtonSound>();
    buttonSound->clip = sound.NewClip("click", kButton);
    Obj<UIButton> disabled = MakeBarButton("Disabled", nullptr, "btn_global_home");
    disabled->set_isEnabled(false);
    disabled->gameObject()->AddComponent<ButtonSound>()->clip = sound.NewClip("muted", kDisabled);
    Obj<GameObject> list = MakeMenuObject("List");
    Obj<UIPopupList> popup = list->AddComponent<UIPopupList>();
    list->AddComponent<ButtonSound>()->clip = sound.NewClip("list", kList);
    Obj<GameObject> plain = MakeMenuObject("Plain");
    plain->AddComponent<ButtonSound>()->clip = sound.NewClip("plain", kDisabled);
    Step();

    UICamera::Notify(button->gameObject(), String(u"OnClick"), nullptr);
    EXPECT_NEAR(sound.Heard(), kButton, 1e-4f) << "the usable button's click";
    UICamera::Notify(disabled->gameObject(), String(u"OnClick"), nullptr);
    UICamera::Notify(plain, String(u"OnClick"), nullptr);
    EXPECT_NEAR(sound.Heard(), kButton, 1e-4f) << "a disabled button and a bare object stay silent";
    UICamera::Notify(list, String(u"OnClick"), nullptr);
    // The button's clip is still sounding, so the list's level comes on top of it instead of
    // replacing it.
    EXPECT_NEAR(sound.Heard(), kButton + kList, 1e-4f) << "an enabled pop-up list clicks";
    popup->set_enabled(false);
    Step();
    // Read afresh after the frame, so the check compares the output just before and just after the
    // click and does not depend on how far the earlier clips have played.
    const float before = sound.Heard();
    UICamera::Notify(list, String(u"OnClick"), nullptr);
    EXPECT_NEAR(sound.Heard(), before, 1e-4f) << "a disabled list does not";
}

} // namespace ModelDisplayTests
