// The gem-spending box against the test game server, at the login's prices (10 gems; the supporter 5) for the
// fixture player (30 gems, gasoline 7 of 20, boxes of 100 orbium, 50 friends, 60 weapons, 40 bikes): the question
// and result texts of every purpose, the shortage edge, the supporter's recovery that sends nothing, the before
// message in the question only, the back key, the failure codes' boxes and the common dialog's Retry and Title; a
// supporter row's gem recovery sent only when the gems cover it and its Retry with the same ticket; the
// customisation box widget's extend button.

#include <gtest/gtest.h>

#include <optional>

#include "game/custom/UI_CustomShortcut.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/widgets/UI_TopPlayerStatus.h"
#include "game/screens/ShopMessageBox.h"
#include "game/screens/mission/UI_SupportSelect.h"
#include "game/sys/cSysServices.h"
#include "tests/game/screens/ShopBoxFixture.h"
#include "tests/game/shop/ShopFixture.h"

namespace ShopTests {
namespace {

using Shop = ShopMessageBox::Shop;
using ShopBoxFixture::Text;

class ShopMessageBoxTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        shop = ShopBoxFixture::Build(
            [this](const char* name, const Obj<TavroEngine::GameObject>& parent) { return MakeGroup(name, parent); });
        Frame(); // the box hides itself from its start, as the scene's does
        Sync();
        // What the login announces (content/fixtures/replies.json), which the server charges.
        gv& g = *gv::Instance();
        g.RecoverGasolineGem = g.ExtendOrbiumGem = g.ExtendFriendGem = g.ExtendWeaponGem = g.ExtendBikeGem = 10;
        g.ExtendOrbiumCount = g.ExtendFriendCount = g.ExtendWeaponCount = g.ExtendBikeCount = 10;
        g.RecoverSupporterGem = 5;
        // The synchronisation brings no record: the fixture player's (content/fixtures/users.json), as the server
        // holds it.
        User& my = *g.My;
        my.Crystal = 30;
        my.Gasoline = 7;
        my.MaxGasoline = 20;
        my.LimitedOrbiumCount = 100;
        my.LimitedFriendCount = 50;
        my.LimitedWeaponCount = 60;
        my.LimitedBikeCount = 40;
    }
    void Open(Shop purpose, const char16_t* before = u"") {
        got.reset();
        ShopMessageBox::open(
            purpose, [this](MessageBox::Selected s) { got = s; }, System::String(before));
    }
    // Yes on the question, then the frames until the result shows or the spending has ended otherwise.
    // Yes, then the reply handled: the box in its result state, or closed with an error box or the common dialog
    // up. (The box stays shown while the call is in flight, so its being shown alone says nothing.)
    void YesAndWait() {
        const int sent = Count("/use_crystal");
        shop->onClick_Yes();
        RunUntil(
            [&] {
                return Count("/use_crystal") > sent &&
                       ((shop->isShowing() && shop->BoxKind == ShopMessageBox::Kind::Ok) ||
                        (!shop->isShowing() && box->isShowing()));
            },
            10);
    }
    static bool Shown(const Obj<TavroEngine::GameObject>& field) { return field != nullptr && field->activeSelf(); }

    Obj<ShopMessageBox> shop;
    std::optional<MessageBox::Selected> got;
};

TEST_F(ShopMessageBoxTest, TheQuestionOfEachPurpose) {
    gv::Instance()->SelectedSupporterName = std::string("900002"); // "Bonus"
    gv::Instance()->SelectedSupporterSortieDiffSpan = System::TimeSpan(0, 25, 30);
    const struct {
        Shop purpose;
        const char *heading, *message, *caption, *value, *yes, *shortage;
        bool bar;
    } rows[] = {
        {Shop::RecoverStamina, "Refill the gasoline", "Spend 10 gems to fill the gasoline up?", "", "", "Refill",
         "You have too few gems.", false},
        {Shop::ExtendOrbium, "Extend the orbium box", "Spend 10 gems to add 10 places to the orbium box?",
         "Room in the orbium box", "100", "Extend", "You have too few gems for the extension.", true},
        {Shop::ExtendFriend, "Extend the friend list", "Spend 10 gems to add 10 places to the friend list?",
         "Room in the friend list", "50", "Extend", "You have too few gems for the extension.", true},
        {Shop::ExtendWeapon, "Extend the weapon box", "Spend 10 gems to add 10 places to the weapon box?",
         "Room in the weapon box", "60", "Extend", "You have too few gems for the extension.", true},
        {Shop::ExtendBike, "Extend the bike box", "Spend 10 gems to add 10 places to the bike box?",
         "Room in the bike box", "40", "Extend", "You have too few gems for the extension.", true},
        {Shop::RecoverSupport, "Supporter's rest", "Spend 5 gems to end Bonus's rest (25 min left)?", "", "",
         "End the rest", "You have too few gems for the extension.", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.purpose));
        Open(row.purpose);
        ASSERT_TRUE(shop->isShowing());
        EXPECT_EQ(shop->BoxKind, ShopMessageBox::Kind::YesNo);
        EXPECT_EQ(Text(shop->shopMessage), row.heading);
        EXPECT_EQ(Text(shop->message), row.message);
        EXPECT_EQ(Text(shop->addMessage), row.caption);
        EXPECT_EQ(Text(shop->addMessageValue), row.value);
        EXPECT_EQ(Text(shop->yesButtonMessage), row.yes);
        EXPECT_EQ(Text(shop->ShortageJem), row.shortage);
        EXPECT_EQ(Text(shop->possessionJem), "Gems held");
        EXPECT_EQ(Text(shop->possessionJemValue), "30");
        EXPECT_EQ(Text(shop->possessionJemAddValue), "");
        EXPECT_EQ(Shown(shop->SpriteBar2), row.bar);
        EXPECT_TRUE(Shown(shop->yesNo));
        EXPECT_FALSE(Shown(shop->confirm));
        for (const auto& hidden :
             {shop->arrow1, shop->arrow2, shop->ShortageJem, shop->NeedShortage, shop->addMessageAddValue})
            EXPECT_FALSE(Shown(hidden));
        shop->onClick_No();
        EXPECT_EQ(got, MessageBox::Selected::No);
        EXPECT_FALSE(shop->isShowing());
    }
    EXPECT_EQ(Count("/use_crystal"), 0);
}

// With gems equal to the price the spending is offered; one less turns Yes into the gem shop's button, which
// answers Yes without a request. A purpose the box does not price is offered at 0, even with no gems.
TEST_F(ShopMessageBoxTest, TheShortageEdge) {
    for (const int64_t gems : {int64_t(10), int64_t(9)}) {
        gv::Instance()->My->Crystal = gems;
        Open(Shop::ExtendBike);
        EXPECT_EQ(Shown(shop->ShortageJem), gems < 10) << gems;
        EXPECT_EQ(Text(shop->yesButtonMessage), gems < 10 ? "Get gems" : "Extend") << gems;
        shop->onClick_No();
    }
    // Beyond 32 bits on both sides: the comparison is of 64-bit values.
    gv::Instance()->ExtendBikeGem = int64_t(1) << 33;
    gv::Instance()->My->Crystal = (int64_t(1) << 33) - 1;
    Open(Shop::ExtendBike);
    EXPECT_TRUE(Shown(shop->ShortageJem));
    shop->onClick_Yes();
    EXPECT_EQ(got, MessageBox::Selected::Yes);
    EXPECT_FALSE(shop->isShowing());

    gv::Instance()->My->Crystal = 0;
    Open(Shop::ExtendMaterial);
    EXPECT_EQ(shop->useGemCount, 0);
    EXPECT_FALSE(Shown(shop->ShortageJem));
    EXPECT_EQ(Text(shop->yesButtonMessage), "Extend");
    shop->onClick_No();
    RunFor(0.2);
    EXPECT_EQ(Count("/use_crystal"), 0);
}

// A price of 0 is the server's value like any other: the box asks, and Yes spends it.
TEST_F(ShopMessageBoxTest, APriceOfZeroIsOfferedAndSpentLikeAnyOther) {
    gv::Instance()->ExtendFriendGem = 0;
    gv::Instance()->My->Crystal = 0;
    Open(Shop::ExtendFriend);
    ASSERT_TRUE(shop->isShowing());
    EXPECT_EQ(shop->useGemCount, 0);
    EXPECT_FALSE(Shown(shop->ShortageJem));
    YesAndWait();
    EXPECT_EQ(Count("/use_crystal"), 1);
}

TEST_F(ShopMessageBoxTest, TheResultShowsTheValuesBeforeAndAfter) {
    Open(Shop::RecoverStamina, u"Your tank is low.");
    EXPECT_EQ(Text(shop->message), "Your tank is low.\nSpend 10 gems to fill the gasoline up?");
    YesAndWait();
    ASSERT_TRUE(shop->isShowing());
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 2);
    EXPECT_EQ(gv::Instance()->BeforeRecoverGasoline, 7);
    EXPECT_EQ(shop->BoxKind, ShopMessageBox::Kind::Ok);
    EXPECT_EQ(Text(shop->message), "10 gems spent: the gasoline is full.") << "no before message in the result";
    EXPECT_EQ(Text(shop->addMessage), "Gasoline");
    EXPECT_EQ(Text(shop->addMessageValue) + " -> " + Text(shop->addMessageAddValue), "7 -> 20");
    EXPECT_EQ(Text(shop->possessionJemValue) + " -> " + Text(shop->possessionJemAddValue), "30 -> 20");
    for (const auto& shown : {shop->confirm, shop->arrow1, shop->arrow2, shop->SpriteBar2, shop->addMessageAddValue})
        EXPECT_TRUE(Shown(shown));
    EXPECT_FALSE(Shown(shop->yesNo));
    EXPECT_FALSE(got.has_value()) << "the answer waits for OK";
    shop->onClick_Ok();
    EXPECT_EQ(got, MessageBox::Selected::Ok);

    // The reply raises the bike box from 40 to 50: before is the new limit less one extension.
    Open(Shop::ExtendBike);
    YesAndWait();
    ASSERT_TRUE(shop->isShowing());
    EXPECT_EQ(Text(shop->message), "10 gems spent: the bike box has grown.");
    EXPECT_EQ(Text(shop->addMessage), "Room in the bike box");
    EXPECT_EQ(Text(shop->addMessageValue) + " -> " + Text(shop->addMessageAddValue), "40 -> 50");
    EXPECT_EQ(Text(shop->possessionJemValue) + " -> " + Text(shop->possessionJemAddValue), "20 -> 10");
    EXPECT_EQ(server->Crystal(), 10);
    // The back key answers by the default choice, No, in the result state too.
    shop->onClick_Default();
    EXPECT_EQ(got, MessageBox::Selected::No);
}

// The box's own keys in the result state: Return presses OK, Escape answers as the back key does, No.
TEST_F(ShopMessageBoxTest, TheResultStatesKeys) {
    const struct {
        const char* key;
        Shop purpose;
        MessageBox::Selected answer;
    } rows[] = {{"return", Shop::RecoverStamina, MessageBox::Selected::Ok},
                {"escape", Shop::ExtendBike, MessageBox::Selected::No}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Open(row.purpose);
        YesAndWait();
        ASSERT_EQ(shop->BoxKind, ShopMessageBox::Kind::Ok);
        const int64_t frame = m_Input.frame();
        LoadScript(Key(frame + 1, row.key, true) + Key(frame + 3, row.key, false));
        for (int i = 0; i < 6; ++i)
            Frame();
        EXPECT_FALSE(shop->isShowing());
        EXPECT_EQ(got, row.answer);
    }
}

TEST_F(ShopMessageBoxTest, TheSupportersRecoverySendsNothingAndAnswersYes) {
    Open(Shop::RecoverSupport);
    shop->onClick_Yes();
    EXPECT_EQ(got, MessageBox::Selected::Yes);
    EXPECT_FALSE(shop->isShowing());
    RunFor(0.2);
    EXPECT_EQ(Count("/use_crystal"), 0);
}

// A supporter row's gem recovery is sent only when the balance covers the price at the answer: with gems short the
// box's Yes is the gem shop's button, which answers Yes too, and the row then sends nothing.
TEST_F(ShopMessageBoxTest, ARowsGemRecoveryIsSentOnlyWhenTheBalanceCoversIt) {
    const Obj<UI_SupportSelectItem> row =
        MakeGroup("UI_SupportSelectItem", Obj<TavroEngine::GameObject>())->AddComponent<UI_SupportSelectItem>();
    row->SupporterData = std::make_shared<Tovrin1::Model::Supporter>();
    row->SupporterData->Id = std::string("11"); // the fixture player's supporter
    for (const int64_t gems : {int64_t(4), int64_t(5)}) {
        gv::Instance()->My->Crystal = gems;
        row->showShopMessageBox();
        shop->onClick_Yes();
        RunUntil([&] { return Count("/recovery_supporter") > 0; }, gems < 5 ? 0.3 : 10);
        EXPECT_EQ(Count("/recovery_supporter"), gems < 5 ? 0 : 1) << gems;
    }
}

// A recovery refused with a common code goes to the common dialog, whose Retry sends the recovery again with the
// same ticket.
TEST_F(ShopMessageBoxTest, ARowsRecoveryRetriesWithTheSameTicket) {
    const Obj<UI_SupportSelectItem> row =
        MakeGroup("UI_SupportSelectItem", Obj<TavroEngine::GameObject>())->AddComponent<UI_SupportSelectItem>();
    row->SupporterData = std::make_shared<Tovrin1::Model::Supporter>();
    row->SupporterData->Id = std::string("11");
    Tovrin1::Model::Item ticket;
    ticket.ItemId = std::string("801");
    ticket.Count = 3;
    InjectCode("/recovery_supporter", 225);
    row->recoverySupporter(ticket);
    ASSERT_TRUE(RunUntil([&] { return box->isShowing(); }, 10));
    EXPECT_EQ(Count("/recovery_supporter"), 1);
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([&] { return Count("/recovery_supporter") == 2; }, 10));
    const ReplyMap sent = LastData("/recovery_supporter");
    const ReplyValue* item = sent.Find("item_id");
    ASSERT_TRUE(item != nullptr && item->AsText() != nullptr);
    EXPECT_EQ(*item->AsText(), "801");
}

// A failure closes the box without an answer: the box's own codes show their error box, the server's state giving
// three of them (stamina full, the bike box at its largest, the material box not on sale).
TEST_F(ShopMessageBoxTest, TheFailureCodesShowTheirBox) {
    const struct {
        int code; // injected; 0: the server's own state refuses
        Shop purpose;
        const char* text;
    } rows[] = {
        {40, Shop::ExtendWeapon, "Not enough kor."},
        {41, Shop::ExtendOrbium, "That offer is not on sale."},
        {228, Shop::RecoverStamina, "The gasoline is already full."},
        {233, Shop::ExtendWeapon, "The weapon box cannot grow any more."},
        {234, Shop::ExtendBike, "The bike box cannot grow any more."},
        {235, Shop::ExtendOrbium, "The orbium box cannot grow any more."},
        {0, Shop::ExtendMaterial, "That offer is not on sale."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        if (row.code != 0)
            InjectCode("/use_crystal", row.code);
        Open(row.purpose);
        YesAndWait();
        ASSERT_TRUE(box->isShowing());
        EXPECT_FALSE(shop->isShowing());
        EXPECT_EQ(BoxMessage(), row.text);
        EXPECT_EQ(box->Caption().ToUTF8(), "Error");
        box->onClick_Ok();
        EXPECT_FALSE(got.has_value());
    }
    for (const Shop purpose : {Shop::RecoverStamina, Shop::ExtendBike, Shop::ExtendBike}) {
        Open(purpose);
        YesAndWait();
        if (shop->isShowing())
            shop->onClick_Ok();
        else
            box->onClick_Ok();
    }
    EXPECT_EQ(BoxMessage(), "The bike box cannot grow any more.");
    Open(Shop::RecoverStamina);
    YesAndWait();
    EXPECT_EQ(BoxMessage(), "The gasoline is already full.");
    box->onClick_Ok();
}

// Any other code goes to the common dialog: its Retry sends the same spending again, its Title loads the title.
TEST_F(ShopMessageBoxTest, TheCommonDialogRetriesOrGoesToTheTitle) {
    InjectCode("/use_crystal", 225);
    Open(Shop::ExtendWeapon);
    YesAndWait();
    ASSERT_TRUE(RunUntil([&] { return box->isShowing(); }, 10));
    EXPECT_EQ(Count("/use_crystal"), 1);
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([&] { return shop->isShowing(); }, 10));
    EXPECT_EQ(Count("/use_crystal"), 2);
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 7);
    EXPECT_EQ(Text(shop->addMessageValue) + " -> " + Text(shop->addMessageAddValue), "60 -> 70");
    shop->onClick_Ok();
    EXPECT_EQ(got, MessageBox::Selected::Ok);

    InjectCode("/use_crystal", 101);
    Open(Shop::ExtendWeapon);
    YesAndWait();
    ASSERT_TRUE(RunUntil([&] { return box->isShowing(); }, 10));
    box->onClick_Ok();
    EXPECT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10));
    EXPECT_FALSE(got.has_value());
}

// The box-capacity widget's labels by its kind, read from the player's record when made or refreshed: the count
// and the limit of its box (64-bit values shown in full); the costume and material boxes show nothing.
TEST_F(ShopMessageBoxTest, TheCapacityWidgetsLabelsByKind) {
    Obj<TavroEngine::GameObject> go = MakeGroup("UI_CustomBox", Obj<TavroEngine::GameObject>());
    Obj<UI_CustomBox> widget = go->AddComponent<UI_CustomBox>();
    widget->boxLabel = MakeGroup("Label", go)->AddComponent<UILabel>();
    widget->boxValue = MakeGroup("Value", go)->AddComponent<UILabel>();
    User& my = *gv::Instance()->My;
    my.WeaponCount = 59;
    my.OrbiumCount = (int64_t(1) << 32) + 1;
    my.LimitedOrbiumCount = int64_t(1) << 33;
    my.BikeCount = 40;
    using Type = UI_CustomBox::CustomType;
    const struct {
        Type type;
        const char *label, *value;
    } rows[] = {
        {Type::Weapon, "Weapon box", "59/60"},
        {Type::Orbium, "Orbium box", "4294967297/8589934592"},
        {Type::Bike, "Bike box", "40/40"},
        {Type::Costume, "", ""},
        {Type::Material, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.type));
        widget->boxLabel->set_text(System::String(u"old"));
        widget->boxValue->set_text(System::String(u"old"));
        widget->SelectedCustomType = row.type;
        widget->setCustomData();
        EXPECT_EQ(widget->boxLabel->text().ToUTF8(), row.label);
        EXPECT_EQ(widget->boxValue->text().ToUTF8(), row.value);
    }
    // The widget does not follow the record by itself.
    widget->SelectedCustomType = Type::Bike;
    widget->setCustomData();
    my.BikeCount = 1;
    Frame();
    EXPECT_EQ(widget->boxValue->text().ToUTF8(), "40/40");
}

// The status bar's refill button asks the gasoline refill (purpose 2) through this box, and the bar shows the new
// gasoline from the record on its next frame.
TEST_F(ShopMessageBoxTest, TheStatusBarsRefillButtonAsksTheGasolineRefill) {
    // This fixture's game manager wakes without the layers' services: the screens' own slots, as the game has them.
    const Tovrin1::Sys::cSysServices kept = Tovrin1::Sys::SysServices();
    Tovrin1::Sys::RunSysServicesInstallers();
    Obj<TavroEngine::GameObject> go = MakeGroup("UI_TopPlayerStatus", Obj<TavroEngine::GameObject>());
    Obj<UI_TopPlayerStatus> bar = go->AddComponent<UI_TopPlayerStatus>();
    Frame();
    bar->onClickGasolineRecovery();
    Tovrin1::Sys::SysServices() = kept;
    ASSERT_TRUE(shop->isShowing());
    EXPECT_EQ(shop->ShopType, Shop::RecoverStamina);
    EXPECT_EQ(shop->BoxKind, ShopMessageBox::Kind::YesNo);
    YesAndWait();
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 2);
    ASSERT_TRUE(shop->isShowing());
    shop->onClick_Ok();
    Frame();
    EXPECT_EQ(bar->getCurrentGasoline(), gv::Instance()->My->MaxGasoline);
}

// The box-capacity widget's extend button: the material box offers its extension (which the server does not sell),
// the costume box has none, and a weapon extension taken shows the new limit once its result is closed.
TEST_F(ShopMessageBoxTest, TheCapacityWidgetsExtendButton) {
    Obj<TavroEngine::GameObject> go = MakeGroup("UI_CustomBox", Obj<TavroEngine::GameObject>());
    Obj<UI_CustomBox> widget = go->AddComponent<UI_CustomBox>();
    widget->boxLabel = MakeGroup("Label", go)->AddComponent<UILabel>();
    widget->boxValue = MakeGroup("Value", go)->AddComponent<UILabel>();
    Frame();

    widget->SelectedCustomType = UI_CustomBox::CustomType::Costume;
    widget->onClick_Extend();
    EXPECT_FALSE(shop->isShowing());

    widget->SelectedCustomType = UI_CustomBox::CustomType::Material;
    widget->onClick_Extend();
    ASSERT_TRUE(shop->isShowing());
    EXPECT_EQ(shop->ShopType, Shop::ExtendMaterial);
    YesAndWait();
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 10);
    EXPECT_EQ(BoxMessage(), "That offer is not on sale.");
    box->onClick_Ok();

    // The test game server's record holds seven weapons; the extension's reply brings that count back.
    gv::Instance()->My->WeaponCount = 7;
    widget->SelectedCustomType = UI_CustomBox::CustomType::Weapon;
    widget->setCustomData();
    EXPECT_EQ(widget->boxValue->text().ToUTF8(), "7/60");
    widget->onClick_Extend();
    shop->onClick_No();
    EXPECT_EQ(widget->boxValue->text().ToUTF8(), "7/60");
    widget->onClick_Extend();
    YesAndWait();
    ASSERT_TRUE(shop->isShowing());
    EXPECT_EQ(widget->boxValue->text().ToUTF8(), "7/60") << "refreshed when the result closes";
    shop->onClick_Ok();
    EXPECT_EQ(widget->boxValue->text().ToUTF8(), "7/70");
}

} // namespace
} // namespace ShopTests
