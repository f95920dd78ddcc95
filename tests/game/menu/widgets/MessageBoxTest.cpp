// The menus' message box and icon message box answered by taps and the back key, the status bar's gasoline, and the
// shared widgets' small rules.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/StoreRows.h"
#include "game/custom/CustomEquipment.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/popups/CampaignLoginBonus.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/mission/EventAchieveReward.h"
#include "game/mission/RankingResult.h"
#include "game/mission/UI_RaidClear.h"
#include "game/screens/LoginBonus.h"
#include "game/screens/mission/SpecialMissionNotification.h"
#include "game/sys/cCommonError.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/menu/widgets/UI_TopPlayerStatus.h"
#include "game/screens/UpdateMessageBox.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollBar.h"
#include "game/uikit/UISlider.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

namespace MenuWidgetTests {
namespace {

using Selected = MessageBox::Selected;
using Kind = MessageBox::Kind;
using TavroEngine::GameObject;
using V = std::vector<Selected>;

std::string Text(const Obj<UILabel>& label) {
    return label->text().ToUTF8();
}

TEST_F(MenuBoxTest, YesAndNoAreAnsweredByTapsEachOnceWithTheBoxAlreadyHidden) {
    bool hiddenAtAnswer = false;
    box->open(
        u"Leave?", u"The race is lost if you go.", Kind::YesNo,
        [&](Selected s) {
            answers.push_back(s);
            hiddenAtAnswer = !box->isShowing();
        },
        Selected::No, MessageBox::Default_Ok_Text, MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
    EXPECT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(Text(box->caption), "Leave?") << "caption and message are shown as given";
    EXPECT_EQ(Text(box->message), "The race is lost if you go.");
    EXPECT_EQ(Text(box->yesLabel), "YES") << "button texts are looked up";
    EXPECT_EQ(Text(box->noLabel), "NO");
    EXPECT_TRUE(box->yesNoObject->activeSelf());
    EXPECT_FALSE(box->confirmObject->activeSelf());

    Tap(kYesX, kButtonY);
    EXPECT_EQ(answers, (V{Selected::Yes}));
    EXPECT_TRUE(hiddenAtAnswer);
    EXPECT_FALSE(MessageBox::IsShowing());
    Tap(kYesX, kButtonY);
    EXPECT_EQ(answers, (V{Selected::Yes})) << "a hidden box takes no taps";

    box->yesNo(u"Again?", u"", MessageBox::Default_Yes_Text, MessageBox::Default_Cancel_Text, Record(), Selected::No);
    EXPECT_EQ(Text(box->noLabel), "Cancel");
    Tap(kNoX, kButtonY);
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::No}));
}

TEST_F(MenuBoxTest, TheBackKeyAnswersTheDefaultAndAnOkBoxAlwaysAnswersOk) {
    box->yesNo(u"Q", u"M", MessageBox::Default_Yes_Text, MessageBox::Default_No_Text, Record(), Selected::Yes);
    Back();
    EXPECT_EQ(answers, (V{Selected::Yes}));

    // An OK box's default is Ok whatever the caller passed.
    box->open(u"Error", u"M", Kind::Ok, Record(), Selected::No, u"Label_MessageBox_Ok", u"x", u"y");
    EXPECT_EQ(Text(box->okLabel), "OK");
    EXPECT_FALSE(box->yesNoObject->activeSelf());
    EXPECT_TRUE(box->confirmObject->activeSelf());
    Back();
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::Ok}));
    box->ok(u"Error", u"M", MessageBox::Default_Ok_Text, Record(), Selected::Yes);
    Tap(kOkX, kButtonY);
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::Ok, Selected::Ok}));
    Back();
    EXPECT_EQ(answers.size(), 3u) << "no box, no answer";

    // close() without a choice: No for a question, Ok for an OK box.
    box->yesNo(u"Q", u"M", u"a", u"b", Record(), Selected::Yes);
    box->close();
    box->ok(u"E", u"M", u"a", Record(), Selected::No);
    box->close();
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::Ok, Selected::Ok, Selected::No, Selected::Ok}));

    // A stored default outside the three choices does nothing: the box stays.
    box->yesNo(u"Q", u"M", u"a", u"b", Record(), Selected(7));
    Back();
    EXPECT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(answers.size(), 5u);
}

// The keys on every kind of box, as the window's controls say: Return and the keypad's Enter press the decide button
// (Yes, OK), Escape the default, the phone's back button's answer; "a" is the menus' back key, given to the box by
// the menu controller or the title, not read by the box itself. One press answers one box, and the kit's Return no
// longer presses the button behind the box that opened it.
TEST_F(MenuBoxTest, TheKeysPressTheDecideButtonOrTheDefaultOnEveryKindOfBox) {
    const auto press = [this](const char* key) {
        const int64_t frame = m_Input.frame();
        LoadScript(Key(frame + 1, key, true) + Key(frame + 3, key, false));
        Steps(6);
    };
    Obj<GameObject> iconRoot = MakeGroup("IconMessageBox", Obj<GameObject>());
    Obj<IconMessageBox> iconBox = iconRoot->AddComponent<IconMessageBox>();
    Obj<UpdateMessageBox> updateBox = MakeGroup("UpdateMessageBox", Obj<GameObject>())->AddComponent<UpdateMessageBox>();
    Step();
    std::vector<UpdateMessageBox::UpdateSelected> updates;
    enum class Box { Message, Icon, Update };
    struct Case {
        Box box;
        Kind kind;
        Selected defaultSelect;
        const char* key;
        std::optional<Selected> answer; // none: the box stays
    };
    const Case cases[] = {
        {Box::Message, Kind::YesNo, Selected::No, "return", Selected::Yes},
        {Box::Message, Kind::YesNo, Selected::No, "enter", Selected::Yes},
        {Box::Message, Kind::YesNo, Selected::No, "escape", Selected::No},
        {Box::Message, Kind::YesNo, Selected::Yes, "escape", Selected::Yes},
        {Box::Message, Kind::YesNo, Selected::No, "a", std::nullopt},
        {Box::Message, Kind::Ok, Selected::No, "return", Selected::Ok},
        {Box::Message, Kind::Ok, Selected::No, "escape", Selected::Ok},
        {Box::Icon, Kind::YesNo, Selected::No, "return", Selected::Yes},
        {Box::Icon, Kind::YesNo, Selected::No, "escape", Selected::No},
        {Box::Icon, Kind::Ok, Selected::No, "return", Selected::Ok},
        {Box::Update, Kind::YesNo, Selected::No, "return", Selected::Yes},
        {Box::Update, Kind::YesNo, Selected::No, "escape", Selected::No},
        {Box::Update, Kind::Ok, Selected::No, "return", Selected::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box == Box::Message ? "message" : c.box == Box::Icon ? "icon" : "update") + " box, " +
                     (c.kind == Kind::Ok ? "OK" : "yes/no") + ", " + c.key);
        answers.clear();
        updates.clear();
        bool showing = false;
        switch (c.box) {
        case Box::Message:
            box->open(u"Q", u"M", c.kind, Record(), c.defaultSelect, MessageBox::Default_Ok_Text,
                      MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
            break;
        case Box::Icon:
            iconBox->open(u"Q", u"M", c.kind, Record(), c.defaultSelect, MessageBox::Default_Ok_Text,
                          MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
            break;
        case Box::Update:
            updateBox->open(u"Q", u"M",
                            c.kind == Kind::Ok ? UpdateMessageBox::UpdateKind::Ok : UpdateMessageBox::UpdateKind::YesNo,
                            [&](UpdateMessageBox::UpdateSelected s) { updates.push_back(s); },
                            UpdateMessageBox::UpdateSelected(int32_t(c.defaultSelect)), MessageBox::Default_Ok_Text,
                            MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
            break;
        }
        press(c.key);
        if (c.box == Box::Update) {
            showing = updateBox->isShowing();
            for (UpdateMessageBox::UpdateSelected s : updates)
                answers.push_back(Selected(int32_t(s)));
        } else {
            showing = c.box == Box::Message ? box->isShowing() : iconBox->isShowing();
        }
        EXPECT_EQ(answers, c.answer ? V{*c.answer} : V{});
        EXPECT_EQ(showing, !c.answer.has_value());
        if (showing)
            c.box == Box::Message ? box->close() : c.box == Box::Icon ? iconBox->close() : updateBox->close();
    }

    // A handler that asks again keeps the new question for the next press.
    answers.clear();
    box->yesNo(
        u"First", u"M", u"a", u"b",
        [this](Selected s) {
            answers.push_back(s);
            box->ok(u"Second", u"M", MessageBox::Default_Ok_Text, Record(), Selected::Ok);
        },
        Selected::Yes);
    press("return");
    EXPECT_EQ(answers, (V{Selected::Yes}));
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(Text(box->caption), "Second");
    press("escape");
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::Ok}));

    // A button that opens the box, tapped: Return answers the box once and does not tap the button again.
    answers.clear();
    int opened = 0;
    Obj<GameObject> screen = MakeGroup("Screen", Obj<GameObject>());
    Obj<GameObject> giftsObject = MakeTarget("Gifts", -200, 130, 120, 60);
    giftsObject->transform()->SetParent(screen->transform(), true);
    Obj<UIButton> gifts = giftsObject->AddComponent<UIButton>();
    EventDelegate::Add(gifts->onClick, EventDelegate::Callback(System::Unbound([&] {
                           ++opened;
                           box->ok(u"", u"Not yet", MessageBox::Default_Ok_Text, Record(), Selected::Ok);
                       })));
    Tap(368, 450);
    ASSERT_EQ(opened, 1);
    ASSERT_TRUE(MessageBox::IsShowing());
    press("return");
    press("return");
    EXPECT_EQ(opened, 1) << "the button behind the box is not pressed again";
    EXPECT_EQ(answers, (V{Selected::Ok}));
    EXPECT_FALSE(MessageBox::IsShowing());
}

// The same keys on every other dialog the menus open over a screen, through the menu controller: Return presses the
// dialog's default button, Escape its cancel or close (the raid clear holds both for its full time), and neither
// reaches the screen beneath (its back action) nor the kit's Return the button tapped to open it. The
// start-of-screen pop-ups (the login bonuses, the daily and guerrilla announcement, the ranking result, the event
// reward, the equipment to work on, the chapter and raid clears), the equipment comparisons, and the tutorial's pages a tap closes (a screen's explanation page, the
// guide's message), which the controller leaves to themselves while the tutorial plays.
TEST_F(MenuBoxTest, EveryDialogTheMenusOpenAnswersReturnAndEscapeAndNothingBeneathDoes) {
    gv::Create();
    const auto press = [this](const char* key) {
        const int64_t frame = m_Input.frame();
        LoadScript(Key(frame + 1, key, true) + Key(frame + 3, key, false));
        Steps(6);
    };
    int backs = 0;
    static int* s_backs;
    s_backs = &backs;
    Obj<CommonInformation> header = MakeGroup("Header", Obj<GameObject>())->AddComponent<CommonInformation>();
    header->setClickBackHandler([] { ++*s_backs; });
    MakeGroup("Menus", Obj<GameObject>())->AddComponent<MenuController>();

    Obj<GameObject> loginRoot = MakeGroup("LoginBonus", Obj<GameObject>());
    Obj<LoginBonus> login = loginRoot->AddComponent<LoginBonus>();
    login->delay = MakeGroup("Delay", loginRoot);
    login->direction = MakeGroup("Title", loginRoot);
    login->bonusList = MakeGroup("Board", loginRoot);
    login->todayBonus = MakeGroup("Today", loginRoot);
    login->nextBonus = MakeGroup("Next", loginRoot);
    Obj<GameObject> campaignRoot = MakeGroup("CampaignLoginBonus", Obj<GameObject>());
    Obj<CampaignLoginBonus> campaign = campaignRoot->AddComponent<CampaignLoginBonus>();
    campaign->cutInDirection = MakeGroup("CutIn", campaignRoot);
    campaign->todayNextBonus = MakeGroup("TodayNext", campaignRoot);
    Obj<GameObject> noticeRoot = MakeGroup("SpecialMissionNotification", Obj<GameObject>());
    Obj<SpecialMissionNotification> notice = noticeRoot->AddComponent<SpecialMissionNotification>();
    notice->panel = MakeGroup("Panel", noticeRoot);
    notice->bunnerParent = MakeGroup("Banner", notice->panel);
    Obj<GameObject> rankingRoot = MakeGroup("RankingResult", Obj<GameObject>());
    Obj<RankingResult> ranking = rankingRoot->AddComponent<RankingResult>();
    ranking->panel = MakeGroup("Panel", rankingRoot);
    Obj<GameObject> rewardRoot = MakeGroup("EventAchieveReward", Obj<GameObject>());
    rewardRoot->AddComponent<EventAchieveReward>();
    Obj<GameObject> equipmentRoot = MakeGroup("CustomEquipment", Obj<GameObject>());
    equipmentRoot->AddComponent<Tovrin1::Custom::CustomEquipment>();
    Obj<GameObject> chapterRoot = MakeGroup("ChapterClear", Obj<GameObject>());
    chapterRoot->AddComponent<ChapterClear>();
    Obj<GameObject> raidRoot = MakeGroup("RaidClear", Obj<GameObject>());
    raidRoot->AddComponent<UI_RaidClear>();
    Obj<GameObject> weaponRoot = MakeGroup("WeaponComparison", Obj<GameObject>());
    weaponRoot->SetActive(false);
    weaponRoot->AddComponent<UI_WeaponStatusComparison>();
    Obj<GameObject> bikeRoot = MakeGroup("BikeComparison", Obj<GameObject>());
    bikeRoot->SetActive(false);
    bikeRoot->AddComponent<UI_BikeStatusComparison>();
    // The tutorial's message box, its pages shown by a tutorial step as a screen's first visit shows them.
    Obj<GameObject> tutorialRoot = MakeGroup("UI_Tutorial", Obj<GameObject>());
    Obj<UI_Tutorial> tutorial = tutorialRoot->AddComponent<UI_Tutorial>();
    Obj<GameObject> guideRoot = MakeGroup("TutorialMessageBox", Obj<GameObject>());
    guideRoot->SetActive(false);
    Obj<TutorialMessageBox> guide = guideRoot->AddComponent<TutorialMessageBox>();
    guide->messageWindow = MakeGroup("GuideWindow", guideRoot);
    guide->filterWindow = MakeGroup("ExplanationFilter", guideRoot);
    guideRoot->SetActive(true);
    const auto tutorialStep = [&](UI_Tutorial::TutorialType type) {
        return [&tutorial, type] {
            tutorial->CurrentProgressData = std::make_shared<UI_Tutorial::TutorialProgressData>(
                GameEnum::TutorialForceProgress::End, std::vector<UI_Tutorial::TutorialStepData>{}, false);
            tutorial->CurrentProgressData->StepList.emplace_back(type);
            tutorial->Step = 0;
            tutorial->showStep(true);
        };
    };
    Steps(2); // the pop-ups hide themselves from Start on

    // The screen's button that opens a dialog (its kit selection, which the kit's own Return would press again).
    int opened = 0;
    Obj<GameObject> beneathObject = MakeTarget("Beneath", -200, 130, 120, 60);
    Obj<UIButton> beneath = beneathObject->AddComponent<UIButton>();
    Obj<GameObject> toOpen;
    std::function<void()> openStep; // a tutorial step that shows the dialog, in place of showing its object
    EventDelegate::Add(beneath->onClick, EventDelegate::Callback(System::Unbound([&] {
                           ++opened;
                           if (openStep)
                               openStep();
                           else if (toOpen != nullptr)
                               toOpen->SetActive(true);
                       })));
    const auto only = [](const Obj<GameObject>& root, const Obj<GameObject>& shown) {
        for (int32_t i = 0; i < root->transform()->childCount(); ++i) {
            Obj<GameObject> child = root->transform()->GetChild(i)->gameObject();
            child->SetActive(child == shown);
        }
    };
    struct Case {
        const char* name;
        Obj<GameObject> root;
        Obj<GameObject> phase; // the child shown when it opens (none: all as they are)
        const char* key;
        Obj<GameObject> after; // shown after the key; none: the dialog closed
        const char* line;      // a line the key's button logs, when it has one
        std::function<void()> open = nullptr;
    };
    using TutorialStep = UI_Tutorial::TutorialType;
    const Case cases[] = {
        {"login bonus, today's OK", loginRoot, login->todayBonus, "return", login->nextBonus, nullptr},
        {"login bonus, tomorrow's OK", loginRoot, login->nextBonus, "return", nullptr, nullptr},
        {"login bonus, today's", loginRoot, login->todayBonus, "escape", login->nextBonus, nullptr},
        {"campaign bonus, the OK", campaignRoot, campaign->todayNextBonus, "return", nullptr,
         "onClick_TodayNextBonusOk"},
        {"campaign bonus", campaignRoot, campaign->todayNextBonus, "escape", nullptr, "onClick_TodayNextBonusOk"},
        {"daily missions alert", noticeRoot, notice->panel, "return", nullptr, nullptr},
        {"daily missions alert", noticeRoot, notice->panel, "escape", nullptr, nullptr},
        {"ranking result's title", rankingRoot, Obj<GameObject>(), "return", ranking->panel, nullptr},
        {"ranking result", rankingRoot, ranking->panel, "escape", nullptr, nullptr},
        {"event reward", rewardRoot, Obj<GameObject>(), "return", nullptr, nullptr},
        {"event reward", rewardRoot, Obj<GameObject>(), "escape", nullptr, nullptr},
        {"equipment to work on", equipmentRoot, Obj<GameObject>(), "return", nullptr, nullptr},
        {"equipment to work on", equipmentRoot, Obj<GameObject>(), "escape", nullptr, nullptr},
        {"chapter clear", chapterRoot, Obj<GameObject>(), "return", nullptr, nullptr},
        // The raid clear stays its full time: a key is held, neither closing it nor reaching the screen.
        {"raid clear", raidRoot, Obj<GameObject>(), "return", raidRoot, nullptr},
        {"raid clear", raidRoot, Obj<GameObject>(), "escape", raidRoot, nullptr},
        {"weapon comparison", weaponRoot, Obj<GameObject>(), "return", nullptr, "WeaponStatusComparison_Change"},
        {"weapon comparison", weaponRoot, Obj<GameObject>(), "escape", nullptr, "WeaponStatusComparison_Cancel"},
        {"bike comparison", bikeRoot, Obj<GameObject>(), "return", nullptr, nullptr},
        {"bike comparison", bikeRoot, Obj<GameObject>(), "escape", nullptr, nullptr},
        // A guide's message no tap closes (the program closes it when its button is pressed) stays.
        {"guide's message without a tap", guide->messageWindow, Obj<GameObject>(), "return", guide->messageWindow,
         nullptr, tutorialStep(TutorialStep::MessageForceIconFinger)},
        {"guide's message without a tap", guide->messageWindow, Obj<GameObject>(), "escape", guide->messageWindow,
         nullptr, tutorialStep(TutorialStep::MessageForceIconFinger)},
        {"explanation page", guide->filterWindow, Obj<GameObject>(), "return", nullptr,
         "Key => Window", tutorialStep(TutorialStep::Explanation)},
        {"explanation page", guide->filterWindow, Obj<GameObject>(), "escape", nullptr,
         "Key => Window", tutorialStep(TutorialStep::Explanation)},
        {"guide's message", guide->messageWindow, Obj<GameObject>(), "return", nullptr, "Key => Window",
         tutorialStep(TutorialStep::Message)},
        {"guide's message", guide->messageWindow, Obj<GameObject>(), "escape", nullptr, "Key => Window",
         tutorialStep(TutorialStep::Message)},
    };
    // The buttons' own lines are info lines, which only a watcher sees.
    static std::string* s_lines;
    std::string lines;
    s_lines = &lines;
    Logger::setQuietWatcher([](Logger::Level, std::string_view line) { s_lines->append(line).append("\n"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + c.key);
        lines.clear();
        // Opened by the tap on the screen's button, as a person opens the comparison (the pop-ups come by
        // themselves, after such a tap as often as not).
        toOpen = c.root;
        openStep = c.open;
        opened = 0;
        Tap(368, 450);
        ASSERT_EQ(opened, 1);
        ASSERT_TRUE(c.root->activeSelf());
        if (c.phase != nullptr)
            only(c.root, c.phase);
        if (c.root == rankingRoot)
            ranking->panel->SetActive(c.phase != nullptr);
        Step();
        press(c.key);
        Steps(4); // a close that takes frames (the equipment list's)
        if (c.after != nullptr) {
            EXPECT_TRUE(c.root->activeSelf());
            EXPECT_TRUE(c.after->activeSelf());
        } else {
            EXPECT_FALSE(c.root->activeSelf());
        }
        if (c.line != nullptr) {
            EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
        }
        EXPECT_EQ(backs, 0) << "the screen beneath went back";
        EXPECT_EQ(opened, 1) << "the button beneath was pressed again";
        // The clears go on to their question or message: a box, which answers its own keys.
        if (MessageBox::IsShowing())
            box->close();
        c.root->SetActive(false);
    }
    toOpen = nullptr;
    openStep = nullptr;
    EXPECT_FALSE(tutorial->isPlayingTutorial()) << "each page's close went on to the step after it";
    // With no dialog shown the keys are the screen's again: Escape goes back, Return presses nothing.
    press("escape");
    EXPECT_EQ(backs, 1);
    Logger::setQuietWatcher(nullptr);
    gv::Destroy();
}

TEST_F(MenuBoxTest, AHandlerThatAsksAgainKeepsTheBoxWithItsNewHandler) {
    box->yesNo(
        u"First", u"M", u"a", u"b",
        [this](Selected s) {
            answers.push_back(s);
            box->ok(u"Second", u"M", MessageBox::Default_Ok_Text, Record(), Selected::Ok);
        },
        Selected::No);
    Tap(kYesX, kButtonY);
    EXPECT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(Text(box->caption), "Second");
    Tap(kOkX, kButtonY);
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::Ok}));
    EXPECT_FALSE(box->Handler) << "a handler that asked nothing is dropped after its one call";
    box->close(Selected::Ok); // logs "No Target." and calls nothing
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(MenuBoxTest, TheTutorialStepStepsAsideWhileABoxShowsUnlessTheBoxSaysSo) {
    // A tutorial whose current step is the guide's message: the step hidden closes the guide's window, the step
    // shown again opens it once more.
    Obj<GameObject> overlay = MakeObject("UI_Tutorial");
    Obj<UI_Tutorial> tutorial = overlay->AddComponent<UI_Tutorial>();
    Obj<GameObject> guide = MakeObject("TutorialMessageBox");
    guide->SetActive(false);
    Obj<TutorialMessageBox> guideBox = guide->AddComponent<TutorialMessageBox>();
    guideBox->messageWindow = MakeObject("GuideWindow");
    guideBox->filterWindow = MakeObject("GuideFilter");
    guide->SetActive(true);
    tutorial->CurrentProgressData = std::make_shared<UI_Tutorial::TutorialProgressData>(
                GameEnum::TutorialForceProgress::End, std::vector<UI_Tutorial::TutorialStepData>{}, false);
    tutorial->CurrentProgressData->StepList.emplace_back(UI_Tutorial::TutorialType::Message); // a guide message
    tutorial->showStep(true);
    ASSERT_TRUE(guideBox->isOpen());
    box->ok(u"E", u"M", MessageBox::Default_Ok_Text, Record(), Selected::Ok);
    EXPECT_FALSE(guideBox->isOpen());
    Tap(kOkX, kButtonY);
    EXPECT_TRUE(guideBox->isOpen());

    box->IsTutorialNotHide = true;
    box->ok(u"E", u"M", MessageBox::Default_Ok_Text, Record(), Selected::Ok);
    EXPECT_TRUE(guideBox->isOpen()) << "left alone by open";
    guideBox->close(true);
    Tap(kOkX, kButtonY);
    EXPECT_FALSE(guideBox->isOpen()) << "and by close";
    EXPECT_FALSE(box->IsTutorialNotHide) << "the flag lasts one box";
    for (const Obj<GameObject>& go : {overlay, guide}) {
        go->SetActive(false);
        GameObject::Destroy(go);
    }
}

TEST_F(MenuBoxTest, TheIconBoxShowsTheItemsIconAndMarks) {
    Obj<GameObject> root = MakeGroup("IconMessageBox", Obj<GameObject>());
    Obj<IconMessageBox> iconBox = root->AddComponent<IconMessageBox>();
    for (auto [field, name] : {std::pair{&iconBox->caption, "Caption"}, std::pair{&iconBox->message, "Message"},
                               std::pair{&iconBox->okLabel, "OkLabel"}, std::pair{&iconBox->yesLabel, "YesLabel"},
                               std::pair{&iconBox->noLabel, "NoLabel"}, std::pair{&iconBox->topMessage, "Top"}})
        *field = MakeGroup(name, root)->AddComponent<UILabel>();
    iconBox->yesNoObject = MakeGroup("YesNo", root);
    iconBox->confirmObject = MakeGroup("Confirm", root);
    iconBox->iconBg = MakeGroup("IconBg", root)->AddComponent<UISprite>();
    iconBox->rarity = MakeGroup("Rarity", root)->AddComponent<UISprite>();
    iconBox->icon = MakeGroup("Icon", root);
    Obj<UISprite> iconSprite = iconBox->icon->AddComponent<UISprite>();
    iconBox->isEquip = MakeGroup("Equip", root);
    Obj<UISprite> equipSprite = iconBox->isEquip->AddComponent<UISprite>();
    iconBox->isProtect = MakeGroup("Protect", root);
    iconBox->isNew = MakeGroup("New", root);
    iconBox->iconAtlas = MakeObject("CurrencyAtlas")->AddComponent<UIAtlas>();
    MakeButton("IconYes", iconBox->yesNoObject, kYesX, iconBox.Get(), &IconMessageBox::onClick_Yes);
    Step();
    EXPECT_FALSE(iconBox->isShowing()) << "hidden from Start on";

    iconBox->open(u"Error_Message", u"Label_Common_FavoriteOn", Kind::YesNo, Record(), Selected::No,
                  IconMessageBox::Default_Ok_Text, IconMessageBox::Default_Yes_Text, IconMessageBox::Default_No_Text);
    Tovrin1::Model::Orbium item;
    iconBox->setIcon(GameEnum::Item::Crystal, item, GameEnum::Rarity::Sr, GameEnum::IconBackground::NormalRarity2);
    iconBox->setIconInfo(false, true, false, true);
    iconBox->setTopMessage(u"Label_Custom_SkillEmpty");
    EXPECT_EQ(Text(iconBox->caption), "Error") << "the icon box looks its caption and message up";
    EXPECT_EQ(Text(iconBox->message), "FAVOURITE");
    EXPECT_EQ(Text(iconBox->topMessage), "Label_Custom_SkillEmpty") << "the top line is shown as given";
    EXPECT_EQ(iconSprite->atlas(), iconBox->iconAtlas) << "crystals come from the currency atlas";
    EXPECT_EQ(iconSprite->spriteName().ToUTF8(), "ic_jem_l");
    EXPECT_EQ(iconBox->iconBg->spriteName().ToUTF8(), "icon_bg6");
    EXPECT_EQ(iconBox->rarity->spriteName().ToUTF8(), "ic_star05");
    EXPECT_TRUE(iconBox->isEquip->activeSelf()) << "a preset item shows the equipped mark in its preset form";
    EXPECT_EQ(equipSprite->spriteName().ToUTF8(), "icon_equip2");
    EXPECT_TRUE(iconBox->isProtect->activeSelf());
    EXPECT_FALSE(iconBox->isNew->activeSelf());
    iconBox->setIconInfo(true, false, true, true);
    EXPECT_EQ(equipSprite->spriteName().ToUTF8(), "icon_equip") << "equipped wins over preset";
    EXPECT_TRUE(iconBox->isNew->activeSelf());
    // An item whose row names no icon goes to the loader all the same, whose default failure reports it.
    std::vector<int32_t> errors;
    Tovrin1::Sys::cCommonError::SetPresenter(
        [&](int32_t code, Tovrin1::Sys::cCommonError::CompleteHandler) { errors.push_back(code); });
    iconBox->setIcon(GameEnum::Item::Orbium, item, GameEnum::Rarity::Sr, GameEnum::IconBackground::NormalRarity2);
    Tovrin1::Sys::cCommonError::SetPresenter(nullptr);
    EXPECT_EQ(errors, std::vector<int32_t>{202}) << "the asset-bundle load failure";

    Tap(kYesX, kButtonY);
    EXPECT_EQ(answers, (V{Selected::Yes}));
    iconBox->open(u"a", u"b", Kind::Ok, Record(), Selected::No, u"Label_MessageBox_Ok", u"x", u"y");
    EXPECT_EQ(Text(iconBox->topMessage), "") << "open clears the top line";
    iconBox->onClick_Default();
    EXPECT_EQ(answers, (V{Selected::Yes, Selected::Ok}));
}

// ---- the status bar ----

TEST(TopPlayerStatusTable, GasolineIsTheMaximumLessOnePointPerStartedPeriod) {
    using System::TimeSpan;
    struct Case {
        int64_t max;
        int64_t remainingSeconds;
        int64_t period;
        int64_t expected;
    };
    const Case cases[] = {
        {50, 750, 300, 47},         // 12:30 left: ceiling(2.5) = 3 points missing
        {50, 0, 300, 50},           // full at or before now
        {50, -40, 300, 50},         // a recovery time in the past
        {50, 1, 300, 49},           // one second left is a whole point
        {50, 50 * 300 + 1, 300, 0}, // an out-of-date record clamps at 0
        {50, 600, 0, 0},            // no recovery period from the server: not full, nothing known
        {0, 0, 300, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI_TopPlayerStatus::CurrentGasoline(
                      c.max, TimeSpan::FromTicks(c.remainingSeconds * TimeSpan::TicksPerSecond), c.period),
                  c.expected)
            << c.max << " " << c.remainingSeconds << " " << c.period;
}

TEST_F(MenuBoxTest, TheStatusBarRedrawsFromThePlayerRecordEveryFrame) {
    gv::Create();
    gv& values = *gv::Instance();
    values.OneRecoverGasolineTime = 300;
    values.Now = std::make_shared<TimeNow>();
    values.Now->set_ServerTime(System::DateTime(2026, 5, 1, 12, 0, 0));
    values.My = std::make_shared<User>();
    User& user = *values.My;
    user.Name = std::string("Nera");
    user.Level = 12;
    user.Exp = 150, user.PrevExp = 100, user.NextExp = 300;
    user.Crystal = 1234567, user.Kor = 1234567;
    user.Gasoline = 10, user.MaxGasoline = 50;
    // 25 hours 12 minutes 30.5 seconds: the day is dropped from the text; the half second absorbs the test's own time.
    user.RecoveryGasolineTime =
        values.Now->ServerTime() +
        System::TimeSpan::FromTicks((25 * 3600 + 12 * 60 + 30) * System::TimeSpan::TicksPerSecond +
                                    System::TimeSpan::TicksPerSecond / 2);

    Obj<GameObject> root = MakeObject("TopPlayerStatus");
    root->SetActive(false);
    Obj<UI_TopPlayerStatus> bar = root->AddComponent<UI_TopPlayerStatus>();
    bar->statusAObj = MakeObject("StatusA");
    bar->statusBObj = MakeObject("StatusB");
    for (auto [field, name] : {std::pair{&bar->gasolineValue, "Gas"}, std::pair{&bar->gasolineMaxValue, "GasMax"},
                               std::pair{&bar->gasolineUntilRecoverValue, "GasTime"}, std::pair{&bar->gemValue, "Gem"},
                               std::pair{&bar->korValue, "Kor"}, std::pair{&bar->name, "Name"},
                               std::pair{&bar->levelValue, "Level"}, std::pair{&bar->expValue, "Exp"}})
        *field = MakeObject(name)->AddComponent<UILabel>();
    bar->gasolineSlider = MakeObject("GasSlider")->AddComponent<UISlider>();
    bar->expSlider = MakeObject("ExpSlider")->AddComponent<UISlider>();
    root->SetActive(true); // wakes: the period is read once, then the bar is drawn

    EXPECT_EQ(bar->OneRecoverTime, 300);
    EXPECT_EQ(Text(bar->gasolineValue), "0/") << "25 hours missing is more than the whole tank";
    EXPECT_EQ(Text(bar->gasolineUntilRecoverValue), "FULL IN 72:30");
    EXPECT_EQ(Text(bar->gemValue), "1234567") << "crystals are never grouped";
    EXPECT_EQ(Text(bar->korValue), "1,234,567");
    EXPECT_EQ(Text(bar->name), "Nera");
    EXPECT_EQ(Text(bar->levelValue), "12");
    EXPECT_EQ(Text(bar->expValue), "50 / 200");
    EXPECT_FLOAT_EQ(bar->expSlider->value(), 0.25f);

    user.RecoveryGasolineTime =
        values.Now->ServerTime() +
        System::TimeSpan::FromTicks(750 * System::TimeSpan::TicksPerSecond + System::TimeSpan::TicksPerSecond / 2);
    Step();
    EXPECT_EQ(Text(bar->gasolineValue), "47/") << "the next frame reads the record again";
    EXPECT_EQ(Text(bar->gasolineMaxValue), "50");
    EXPECT_EQ(bar->getCurrentGasoline(), 47) << "the time-derived value, not the record's 10";
    EXPECT_FLOAT_EQ(bar->gasolineSlider->value(), 47.0f / 50.0f);

    bar->hide(UI_TopPlayerStatus::Parts::All);
    EXPECT_FALSE(bar->statusAObj->activeSelf());
    EXPECT_FALSE(bar->statusBObj->activeSelf());
    bar->show(UI_TopPlayerStatus::Parts::StatusB);
    EXPECT_TRUE(bar->statusBObj->activeSelf());
    EXPECT_FALSE(bar->statusAObj->activeSelf());
    bar->show(UI_TopPlayerStatus::Parts(9));
    EXPECT_FALSE(bar->statusAObj->activeSelf()) << "a value outside the parts changes nothing";
    root->SetActive(false);
    gv::Destroy();
}

// ---- shared widgets ----

TEST_F(MenuBoxTest, SharedWidgetsFollowTheirGridScrollBarAndListener) {
    // The empty cell takes the grid's cell size, fractions dropped; without a grid it keeps its own.
    Obj<GameObject> gridObject = MakeObject("Grid");
    Obj<UIGrid> grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 150.7f;
    grid->cellHeight = 98.2f;
    Obj<UI_DummyItem> cell = MakeObject("Cell")->AddComponent<UI_DummyItem>();
    cell->dummyRect = MakeObject("Rect")->AddComponent<UISprite>();
    cell->dummyRect->set_width(40);
    cell->setSpriteSize(MakeObject("NoGrid"));
    EXPECT_EQ(cell->dummyRect->width(), 40);
    cell->setSpriteSize(gridObject);
    EXPECT_EQ(cell->dummyRect->width(), 150);
    EXPECT_EQ(cell->dummyRect->height(), 98);

    // The scroll sign: shown once per display while the list is at its start and longer than its view.
    Obj<GameObject> list = MakeObject("List");
    list->SetActive(false);
    Obj<UI_ScrollSign> sign = list->AddComponent<UI_ScrollSign>();
    sign->target = MakeObject("sprite_ScrollSign"); // what Awake's prefab copy stands for
    Obj<UIScrollBar> bar = MakeObject("Bar")->AddComponent<UIScrollBar>();
    struct Case {
        bool withBar;
        float size, value;
        bool shown;
    };
    for (const Case& c : {Case{false, 0, 0, false}, Case{true, 0.995f, 0, false}, Case{true, 0.5f, 0.04f, true},
                          Case{true, 0.5f, 0.05f, false}}) {
        sign->verticalScrollBar = c.withBar ? bar : Obj<UIScrollBar>();
        bar->set_barSize(c.size);
        bar->set_value(c.value);
        EXPECT_EQ(sign->isSignDisp(), c.shown) << c.withBar << " " << c.size << " " << c.value;
    }
    sign->verticalScrollBar = bar;
    bar->set_value(0);
    sign->isCanStart = false;
    list->SetActive(true);
    Step();
    EXPECT_TRUE(sign->target->activeSelf());
    bar->set_value(0.5f);
    Step();
    EXPECT_FALSE(sign->target->activeSelf()) << "scrolled away";
    bar->set_value(0);
    Step();
    EXPECT_FALSE(sign->target->activeSelf()) << "back at the top: not again until startDisp";
    sign->startDisp();
    Step();
    EXPECT_TRUE(sign->target->activeSelf());

    // The web view's close frame tells its screen, and nothing once the screen is gone.
    Obj<WebViewMenu> web = MakeObject("WebViewMenu")->AddComponent<WebViewMenu>();
    Step();
    EXPECT_FALSE(web->gameObject()->activeSelf()) << "hidden from Start on";
    Obj<GameObject> screen = MakeTarget("InfoScreen", 0, 0, 10, 10);
    web->show(screen, u"OnClick");
    EXPECT_TRUE(web->gameObject()->activeSelf());
    web->onClick_Close();
    EXPECT_EQ(UIInputTests::EventsOf("InfoScreen"), std::vector<std::string>{"InfoScreen OnClick"});
    GameObject::DestroyImmediate(screen);
    web->onClick_Close();
    EXPECT_EQ(UIInputTests::EventsOf("InfoScreen").size(), 1u);

    // An icon made from a prefab keeps its stars (a copy carries the saved fields): rarity 3 of five stars lights the
    // first three, rarity 0 none.
    Obj<GameObject> iconPrefab = MakeObject("UI_Icon");
    Obj<UI_Icon> prefabIcon = iconPrefab->AddComponent<UI_Icon>();
    prefabIcon->rarityIcon = MakeRef<System::Array<Obj<GameObject>>>(5);
    for (int32_t i = 0; i < 5; ++i) {
        (*prefabIcon->rarityIcon)[i] = MakeObject(("Star" + std::to_string(i)).c_str());
        (*prefabIcon->rarityIcon)[i]->transform()->set_parent(iconPrefab->transform());
    }
    const Obj<GameObject> iconCopy =
        TavroEngine::Object::Instantiate(Obj<GameObject>::FromInstanceID(iconPrefab->GetInstanceID())).As<GameObject>();
    const Obj<UI_Icon> icon = iconCopy->GetComponent<UI_Icon>();
    ASSERT_NE(icon->rarityIcon, nullptr);
    ASSERT_EQ(icon->rarityIcon->Length(), 5);
    for (const auto& [rarity, lit] : {std::pair{GameEnum::Rarity::R, 3}, std::pair{GameEnum::Rarity::None, 0}}) {
        Tovrin1::Model::Material material;
        material.Rarity = rarity;
        icon->setData(material);
        for (int32_t i = 0; i < 5; ++i) {
            const Obj<GameObject>& star = (*icon->rarityIcon)[i];
            EXPECT_EQ(star->transform()->parent()->gameObject(), iconCopy) << "the copy's own star " << i;
            EXPECT_EQ(star->activeSelf(), i < lit) << int32_t(rarity) << " star " << i;
        }
    }

    // The common UI's listener: none on the object is nothing to switch.
    Obj<UI_Common> common = MakeObject("UI_Common")->AddComponent<UI_Common>();
    EXPECT_EQ(UI_Common::Instance(), common);
    UI_Common::EnableAudioListener(false);
}

} // namespace
} // namespace MenuWidgetTests
