// The gem exchange screen against the test game server: offers in id order with the sale price at the entry time,
// owned counts (left empty when they cannot be read), the exchange request with its entry time, the result window,
// gems short (straight to the purchase screen), and the 39 box.

#include <gtest/gtest.h>

#include <regex>

#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/model/Item.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuSampleContents.h"
#include "game/screens/shop/UI_Shop_GemExchange.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/shop/ShopFixture.h"

namespace ShopTests {
namespace {

using TavroEngine::GameObject;

// Fixture for the exchange screen. SetUp prepares the prefabs and the synced data; a test then
// sets the gems it needs and calls MakeScreen, which leaves the screen entered with its three
// offers listed. The failed offer test builds a smaller screen itself, since it never gets any
// rows.
class GemExchangeTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterShopPrefabs();
        Sync();
    }
    // Builds the screen's object tree by hand and enters it. The ASSERT at the end only leaves
    // this helper, not the test, so callers check HasFatalFailure before they index the rows.
    void MakeScreen() {
        Obj<GameObject> go = MakeGroup("Menu_Shop_GemExchange", Obj<GameObject>());
        // The object stays inactive until its references are assigned, so the screen is not run
        // half wired.
        go->SetActive(false);
        screen = go->AddComponent<UI_Shop_GemExchange>();
        auto label = [&](const char* name, const Obj<GameObject>& parent) {
            return MakeGroup(name, parent)->AddComponent<UILabel>();
        };
        screen->scrollView = MakeGroup("Scroll", go);
        screen->listParent = MakeGroup("Grid", go);
        screen->confirmWindow = MakeGroup("Confirm", go);
        screen->message = label("Message", screen->confirmWindow);
        screen->count = label("Count", screen->confirmWindow);
        screen->priceGem = label("Price", screen->confirmWindow);
        screen->possessionGem = label("Gems", screen->confirmWindow);
        screen->executeButton = label("Execute", screen->confirmWindow);
        screen->resultWindow = MakeGroup("Result", go);
        screen->resultMessage = label("Message", screen->resultWindow);
        // Slot 0 is the icon for a single item and slot 1 the one for a pack; the result window
        // shows one of them by the kind of offer.
        screen->resultIconObject = MakeRef<System::Array<Obj<GameObject>>>(2);
        (*screen->resultIconObject)[0] = MakeGroup("Single", screen->resultWindow);
        (*screen->resultIconObject)[1] = MakeGroup("Pack", screen->resultWindow);
        screen->resultPossessionGemValue = label("GemsBefore", screen->resultWindow);
        screen->resultPossessionGemResultValue = label("GemsAfter", screen->resultWindow);
        screen->resultPossessionItemObject = MakeGroup("Items", screen->resultWindow);
        screen->resultPossessionItemValue = label("Before", screen->resultPossessionItemObject);
        screen->resultPossessionItemResultValue = label("After", screen->resultPossessionItemObject);
        go->SetActive(true);
        Frame();
        // A second before the sale's last: the clock runs on while the test does.
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 9, 59, 59));
        // The clock must be set before this call, because prices follow the time of entry. The
        // rows arrive later, hence the wait.
        screen->onEnter(MenuContents::CompleteEventHandler());
        ASSERT_TRUE(RunUntil([&] { return Rows().size() == 3; }, 10));
    }
    // Collects the active cells in the grid's child order, which is the order shown. Inactive
    // children are skipped, so they don't count toward the three expected rows. The list is built
    // anew on each call and does not follow later changes.
    std::vector<Obj<UI_ShopGemExchangeItem>> Rows() {
        std::vector<Obj<UI_ShopGemExchangeItem>> rows;
        Obj<TavroEngine::Transform> grid = screen->listParent->transform();
        for (int32_t i = 0; i < grid->childCount(); ++i)
            if (grid->GetChild(i)->gameObject()->activeSelf())
                rows.push_back(grid->GetChild(i)->GetComponent<UI_ShopGemExchangeItem>());
        return rows;
    }
    Obj<UI_Shop_GemExchange> screen;
};

// The offers' table cannot be read: the data read failure 218 is shown (its answer returns to the title).
TEST_F(GemExchangeTest, AFailedOfferReadShowsTheDataReadFailure) {
    // Dropped after the sync and before the screen enters, so it is the screen's own read that
    // fails.
    db->drop(Tovrin1::Model::GemExchange().TableName());
    Obj<GameObject> go = MakeGroup("Menu_Shop_GemExchange", Obj<GameObject>());
    screen = go->AddComponent<UI_Shop_GemExchange>();
    // Only the grid is wired, as Rows() needs it to show that no cell was made.
    screen->listParent = MakeGroup("Grid", go);
    Frame();
    screen->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_TRUE(RunUntil([] { return Dialogs() == 1; }, 10));
    EXPECT_EQ(BoxMessage(), "The game data could not be read. Returning to the title.");
    EXPECT_TRUE(Rows().empty());
    // The scene change follows the answer to the box, so the loaded list is checked only after it.
    box->onClick_Ok();
    EXPECT_TRUE(RunUntil([&] { return !loaded.empty(); }, 10));
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_Title"}) << "its Title answer returns to the title";
}

TEST_F(GemExchangeTest, OffersInIdOrderPricedAtTheEntryTime) {
    // Exactly the sale price, so the offer can just be paid and the result must show 30 - 30 = 0.
    gv::Instance()->My->Crystal = 30;
    MakeScreen();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Obj<UI_ShopGemExchangeItem>> rows = Rows();
    // Owned counts are read after the rows appear. The flag marks the count as settled; checking
    // the text earlier could meet an unfilled label.
    ASSERT_TRUE(RunUntil([&] { return rows[0]->IsFixedPossessionCount; }, 10));
    EXPECT_EQ(*rows[0]->GemExchangeData->Id, "9");
    EXPECT_EQ(*rows[1]->GemExchangeData->Id, "10") << "9 before 10: numeric order";
    EXPECT_EQ(rows[0]->priceGem->text().ToUTF8(), "30") << "the sale ends a second after the entry time";
    EXPECT_TRUE(rows[0]->saleIcon->activeSelf());
    EXPECT_EQ(rows[0]->possessionCount->text().ToUTF8(), "0");
    EXPECT_FALSE(rows[1]->objectPossessionCount->activeSelf()) << "a pack shows no owned count";
    EXPECT_FALSE(rows[2]->objectPossessionCount->activeSelf()) << "an icon shows no owned count";

    // Exchange the sale offer: the row's tap reaches the screen as the message "onClick_GemExchangeItem" with the
    // row; the request carries the entry time, the result the gems and items.
    rows[0]->onClick_GemExchangeItem();
    // The tap stores both the row and its price, and the confirmation works from these.
    EXPECT_EQ(screen->SelectedItem, rows[0]);
    EXPECT_EQ(screen->SelectedPrice, 30);
    // 30 gems cover the price of 30, so the button trades; with fewer it offers to get gems.
    EXPECT_EQ(screen->executeButton->text().ToUTF8(), "Trade");
    screen->onClick_Execute();
    ASSERT_TRUE(RunUntil([&] { return screen->resultWindow->activeSelf(); }, 10));
    const ReplyMap data = LastData("/gem_exchange_item");
    ASSERT_TRUE(data.Find("shop_entry_time") && data.Find("shop_entry_time")->AsText());
    // The clock runs on during the test, so the pattern accepts 09-59-50 to 10-00-09. The date
    // keeps its slashes while the time is written with dashes.
    EXPECT_TRUE(
        std::regex_match(*data.Find("shop_entry_time")->AsText(), std::regex(R"(2026/12/17 (09-59-5\d|10-00-0\d))")))
        << *data.Find("shop_entry_time")->AsText();
    ASSERT_TRUE(data.Find("id") && data.Find("id")->AsText());
    EXPECT_EQ(*data.Find("id")->AsText(), "9");
    EXPECT_EQ(screen->resultMessage->text().ToUTF8(), "Traded 30 gems for Repair kit.");
    EXPECT_EQ(screen->resultPossessionGemValue->text().ToUTF8(), "30");
    EXPECT_EQ(screen->resultPossessionGemResultValue->text().ToUTF8(), "0");
    // The item counts come up separately from the result window, so they need a wait of their own.
    // The owned count goes from 0 to 3.
    ASSERT_TRUE(RunUntil([&] { return screen->resultPossessionItemObject->activeSelf(); }, 10));
    EXPECT_EQ(screen->resultPossessionItemResultValue->text().ToUTF8(), "3");
    EXPECT_TRUE((*screen->resultIconObject)[0]->activeSelf());
    EXPECT_FALSE((*screen->resultIconObject)[1]->activeSelf());
}

// The owned items cannot be read: the row's count stays empty (no 0 the player may not have) and is settled.
TEST_F(GemExchangeTest, AFailedOwnedCountReadLeavesTheCountEmpty) {
    // Only the items' table goes; the offers can still be read, so MakeScreen gets its three rows.
    db->drop(Tovrin1::Model::Item().TableName());
    gv::Instance()->My->Crystal = 30;
    MakeScreen();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Obj<UI_ShopGemExchangeItem>> rows = Rows();
    // The flag has to be set after a failed read too, or this wait would run out.
    ASSERT_TRUE(RunUntil([&] { return rows[0]->IsFixedPossessionCount; }, 10));
    EXPECT_EQ(rows[0]->possessionCount->text().ToUTF8(), "");
    // The number alone can't tell a failed read from owning none, as both give 0; the empty label
    // is what shows the difference.
    EXPECT_EQ(rows[0]->PossessionCount, 0);
    // Unlike a failed read of the offers, this one opens no dialog and the screen stays usable.
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(GemExchangeTest, ShortGemsOpenThePurchaseScreenAndCode39ShowsItsBox) {
    // Below the sale price of 30, so the confirmation turns into the way to the purchase screen.
    gv::Instance()->My->Crystal = 10;
    MakeScreen();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<Obj<UI_ShopGemExchangeItem>> rows = Rows();
    screen->onClick_GemExchangeItem(rows[0]);
    EXPECT_EQ(screen->executeButton->text().ToUTF8(), "Get gems");
    Obj<GameObject> gemShop = MakeGroup("Menu_Shop_Jem", Obj<GameObject>());
    gemShop->AddComponent<MenuSampleContents>();
    RegisterPrefab("Prefabs/UI/Menu_Shop_Jem", gemShop);
    Obj<MenuController> menus = MakeGroup("Menus", Obj<GameObject>())->AddComponent<MenuController>();
    screen->onClick_Execute();
    EXPECT_EQ(menus->CurrentMenuName().ToUTF8(), "Menu_Shop_Jem") << "the gem purchase opens at once";
    EXPECT_FALSE(box->isShowing());
    menus->gameObject()->SetActive(false); // the menus' own start is not under test
    TavroEngine::Object::Destroy(menus->gameObject());
    // Gives a wrongly sent request time to reach the server before the count is taken.
    RunFor(0.2);
    EXPECT_EQ(Count("/gem_exchange_item"), 0) << "short of gems, nothing is sent";

    // Back with the confirmation open closes only the confirmation.
    screen->onClick_GemExchangeItem(rows[0]);
    screen->onClick_Back();
    EXPECT_FALSE(screen->confirmWindow->activeSelf());

    // Enough for the price, so the screen's own check passes and the request is sent; the refusal
    // then comes from the injected reply. The row is tapped again so that the button is set for
    // the new amount.
    gv::Instance()->My->Crystal = 100;
    InjectCode("/gem_exchange_item", 39);
    screen->onClick_GemExchangeItem(rows[0]);
    screen->onClick_Execute();
    ASSERT_TRUE(RunUntil([&] { return box->isShowing(); }, 10));
    EXPECT_EQ(BoxMessage(), "Not enough gems.");
    EXPECT_EQ(box->caption->text().ToUTF8(), "Error");
    // After a refused exchange only the box shows; the result window must not open behind it.
    EXPECT_FALSE(screen->resultWindow->activeSelf());
}

} // namespace
} // namespace ShopTests
