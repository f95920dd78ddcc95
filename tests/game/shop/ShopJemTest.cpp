// The gem purchase screen against the test game server and the store's services server on loopback, through the
// game's store service and the shell's purchase plug-in: the birthday asked first, a sale paid once and credited
// once, a sale the server did not accept registered again at the next entry without a second payment, two pending
// sales finished each by its own receipt, a pending product the shop table lacks left pending, and the home's
// answers to a developer payload.

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Plugins/InAppPurchase.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/shop/PendingSales.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/sys/NowLoading.h"
#include "game/sys/Purchase.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/Store.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tools/deviceservices/DeviceServicesServer.h"
#include "tools/gameserver/GameFixtures.h"

namespace ShopTests {
namespace {

using TavroEngine::GameObject;

std::string Field(const ReplyMap& data, const char* key) {
    const ReplyValue* v = data.Find(key);
    if (v == nullptr)
        return "(none)";
    return v->AsText() ? *v->AsText() : v->AsInt() ? std::to_string(*v->AsInt()) : "(other)";
}

int32_t Year2026() {
    return 2026;
}

class ShopJemTest : public ShopTest {
protected:
    void SetUp() override {
        // The store keeps unfinished sales in the home folder: a temporary one.
        const char* saved = std::getenv("XDG_DATA_HOME");
        m_SavedDataHome = saved != nullptr ? saved : "";
        m_HadDataHome = saved != nullptr;
        ::setenv("XDG_DATA_HOME", (m_Temp.Path() + "/data").c_str(), 1);
        ShopTest::SetUp();
        RegisterShopPrefabs();
        ios::PaymentQueue::Default().ResetForRestart();
        ios::SetServicesBaseUrl(store.BaseUrl());
        // The store's products are the shop rows' product keys, as the fixtures give them.
        GameFixtures fixtures;
        std::string error;
        ASSERT_TRUE(LoadGameFixtures(DefaultGameFixtureFolder(), fixtures, error)) << error;
        ASSERT_NE(fixtures.Table("shop"), nullptr);
        for (const ReplyValue& row : *fixtures.Table("shop"))
            store.AddProduct({Field(*row.AsMap(), "product_key"), Field(*row.AsMap(), "name"), "", "ja_JP@currency=JPY",
                              double(*row.AsMap()->Find("price")->AsInt())});
        purchaseObject = MakeGroup("Purchase", Obj<GameObject>());
        purchaseObject->AddComponent<Tovrin1::Sys::Purchase>();
        // The loading indicator as the world's boot object has it: its collider shown while a request runs.
        loadingObject = MakeGroup("NowLoading", Obj<GameObject>());
        Obj<GameObject> blocker = MakeGroup("Collider", loadingObject);
        loadingObject->AddComponent<NowLoading>()->collider = blocker;
        m_SavedYear = UI_ShopJem::s_CurrentYear;
        UI_ShopJem::s_CurrentYear = Year2026;
        Sync();
    }
    void TearDown() override {
        UI_ShopJem::s_CurrentYear = m_SavedYear;
        _releaseInAppPurchase();
        ios::WaitForServiceTasks();
        ios::SetServicesBaseUrl("");
        ios::PaymentQueue::Default().ResetForRestart();
        ShopTest::TearDown();
        if (m_HadDataHome)
            ::setenv("XDG_DATA_HOME", m_SavedDataHome.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // A frame of the game with the store's answers delivered as the player loop delivers them.
    template <class F> bool Pump(F done, double seconds = 30) {
        return RunUntil(
            [&] {
                ios::WaitForServiceTasks();
                ios::RunLoop::Main().RunOnce();
                DeliverQueuedSendMessages(GetSendMessageQueue());
                return done();
            },
            seconds);
    }

    // With `gridUnderView` the rows' grid is a child of its scroll view, as the built world's layout has it.
    void MakeScreen(bool gridUnderView = false) {
        Obj<GameObject> go = MakeGroup("Menu_Shop_Jem", Obj<GameObject>());
        go->SetActive(false);
        shop = go->AddComponent<UI_ShopJem>();
        auto label = [&](const char* name) { return MakeGroup(name, go)->AddComponent<UILabel>(); };
        auto group = [&](const char* name) { return MakeGroup(name, go); };
        shop->campaign = group("Campaign");
        shop->campaignMessage = label("CampaignMessage")->gameObject();
        shop->purchaseAmount = group("PurchaseAmount");
        shop->purchaseAmountValue = label("PurchaseAmountValue")->gameObject();
        shop->specifiedCommercialButton = group("Commercial");
        shop->settlementButton = group("Settlement");
        // The rows' grid is also its scroll view, as the layout carries it.
        if (gridUnderView) {
            Obj<GameObject> view = group("Offers");
            view->AddComponent<UIPanel>();
            view->AddComponent<UIScrollView>();
            shop->jemsParent = MakeGroup("Grid", view);
        } else {
            shop->jemsParent = group("Grid");
            shop->jemsParent->AddComponent<UIPanel>();
            shop->jemsParent->AddComponent<UIScrollView>();
        }
        Obj<UIGrid> grid = shop->jemsParent->AddComponent<UIGrid>();
        grid->cellHeight = 90;
        grid->maxPerLine = 1;
        shop->fundSettlementMethod = group("FundWindow");
        shop->specificTrade = group("TradeWindow");
        shop->setBirthdayCheck = group("BirthdayCheck");
        shop->setBirthdayInput = group("BirthdayInput");
        shop->setBirthdaySubmit = group("BirthdaySubmit");
        shop->birthYearLabel = label("Year");
        shop->birthYearLabel->set_text(u"2000");
        shop->birthMonthLabel = label("Month");
        shop->birthMonthLabel->set_text(u"6");
        shop->checkBirthYearMonth = label("BirthdayConfirm");
        shop->FreeCountJem = label("Free")->gameObject();
        shop->NotFreeCountJem = label("Paid")->gameObject();
        go->SetActive(true);
        Frame();
    }
    void Enter() {
        shop->gameObject()->SetActive(true);
        shop->set_FadeState(MenuContents::Fade::ObjectDisable);
        shop->onEnter(MenuContents::CompleteEventHandler());
    }
    void Leave() {
        shop->onLeave(MenuContents::CompleteEventHandler());
        Frame();
    }
    size_t Rows() { return ActiveChildren(shop->jemsParent).size(); }
    // Taps the offer row of `shopId` and answers the confirmation yes.
    void Buy(int row) {
        ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
        Obj<TavroEngine::Transform> grid = shop->jemsParent->transform();
        grid->GetChild(row)->GetComponent<UI_ShopJemItem>()->onClick_JemItem();
        ASSERT_TRUE(box->isShowing());
        box->onClick_Yes();
    }
    bool BoxSays(const std::string& text) { return box->isShowing() && BoxMessage().find(text) != std::string::npos; }
    // A sale the store pays and the server refuses to finish (code 100): it stays open in the store.
    void BuyRefused() {
        gv::Instance()->IsBirthYearMonth = true;
        MakeScreen();
        Enter();
        InjectCode("/finish_portway_transaction", 100);
        Buy(1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Pump([&] { return BoxSays("could not be processed"); })) << BoxMessage();
        EXPECT_EQ(server->ShopCredits(), 0);
        EXPECT_TRUE(store.FinishedTransactions().empty()) << "the paid sale stays open in the store";
        EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 1u);
        box->onClick_Ok();
        Leave();
    }
    // The refused sale registered again with its receipt: credited and finished once, paid once.
    void ExpectRegisteredOnce() {
        EXPECT_EQ(store.PaymentCount(), 1) << "no second payment";
        EXPECT_EQ(server->ShopCredits(), 1);
        EXPECT_EQ(store.FinishedTransactions().size(), 1u);
        EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 0u);
        const std::vector<std::string> receipts = FinishReceipts();
        ASSERT_EQ(receipts.size(), 2u);
        EXPECT_EQ(receipts[0], receipts[1]);
    }
    std::vector<std::string> FinishReceipts() const {
        std::vector<std::string> receipts;
        for (const TestGameServer::Received& r : server->Requests())
            if (r.path == "/finish_portway_transaction")
                receipts.push_back(r.data.Find("receipt") && r.data.Find("receipt")->AsText()
                                       ? *r.data.Find("receipt")->AsText()
                                       : "");
        return receipts;
    }

    TempDirectory m_Temp;
    std::string m_SavedDataHome;
    bool m_HadDataHome = false;
    int32_t (*m_SavedYear)() = UI_ShopJem::s_CurrentYear;
    DeviceServicesServer store;
    Obj<GameObject> purchaseObject, loadingObject;
    Obj<UI_ShopJem> shop;
};

TEST_F(ShopJemTest, TheBirthdayComesFirstThenASaleIsPaidOnceAndCreditedOnce) {
    gv::Instance()->IsBirthYearMonth = false;
    MakeScreen();
    Enter();
    RunFor(0.2);
    EXPECT_TRUE(shop->setBirthdayCheck->activeSelf());
    EXPECT_FALSE(shop->campaign->activeSelf());
    EXPECT_EQ(Rows(), 0u) << "no offers before the birthday is known";

    shop->onClick_SetBirthdayStartInput();
    EXPECT_TRUE(shop->setBirthdayInput->activeSelf());
    shop->onClick_UpBirthYear();
    shop->onClick_DownBirthMonth();
    shop->onClick_SetBirthdayFinishInput();
    EXPECT_EQ(shop->checkBirthYearMonth->text().ToUTF8(), "Born 5/2001: is that right?");
    shop->onClick_SetBirthdaySubmit();
    ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
    const ReplyMap birthday = LastData("/set_birthday");
    EXPECT_EQ(Field(birthday, "year"), "2001");
    EXPECT_EQ(Field(birthday, "month"), "5");
    EXPECT_TRUE(gv::Instance()->IsBirthYearMonth);
    EXPECT_TRUE(shop->campaign->activeSelf());

    LogCapture log;
    const Obj<NowLoading> loading = NowLoading::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isShowing());
    Buy(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(loading->isShowing()) << "the sale's requests hold the screen from the yes on";
    ASSERT_TRUE(Pump([&] { return BoxSays("Bought"); })) << BoxMessage();
    EXPECT_FALSE(loading->isShowing()) << "released once the sale is done";
    EXPECT_EQ(loading->ShowCount(), 0);
    EXPECT_EQ(BoxMessage(), "Bought 100 of Small gem pouch.");
    EXPECT_EQ(store.PaymentCount(), 1);
    EXPECT_EQ(server->ShopCredits(), 1);
    EXPECT_EQ(store.FinishedTransactions().size(), 1u);
    EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 0u);
    EXPECT_EQ(Count("/start_portway_transaction"), 1);
    EXPECT_EQ(Count("/finish_portway_transaction"), 1);
    EXPECT_EQ(gv::Instance()->NotFreeJem, 100);
    EXPECT_FALSE(log.Contains("transactionReceipt")) << "receipts are never logged";
    box->onClick_Ok();
    RunFor(0.1);
}

TEST_F(ShopJemTest, ASaleTheServerRefusedIsRegisteredAgainWithoutASecondPayment) {
    BuyRefused();
    ASSERT_FALSE(HasFatalFailure());

    // The next entry hears of it again and registers the same receipt.
    Enter();
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(Pump([&] { return BoxSays("Bought"); })) << BoxMessage();
    ExpectRegisteredOnce();
    EXPECT_EQ(gv::Instance()->NotFreeJem, 550);
}

// The home screen's copy of the recovery: the sale the server refused is picked up there, registered with the same
// receipt, credited once and finished in the store, without a second payment.
TEST_F(ShopJemTest, TheHomeScreenRegistersASaleTheServerRefused) {
    BuyRefused();
    ASSERT_FALSE(HasFatalFailure());

    LogCapture log;
    const auto home = std::make_shared<Tovrin1::Shop::PendingSales>();
    // The store's report of a consumed purchase before any was finished has nothing to tell: no box.
    home->onConsumePurchaseSucceeded();
    EXPECT_FALSE(box->isShowing());
    EXPECT_TRUE(log.Contains("before any was finished"));
    // A common error on the finish: its Retry sends the same finish again and does not show the loading itself.
    InjectCode("/finish_portway_transaction", 225);
    home->start();
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([&] { return Count("/finish_portway_transaction") == 2 && box->isShowing(); }, 10));
    const ReplyMap refused = LastData("/finish_portway_transaction");
    box->onClick_Ok(); // the common dialog's Retry
    EXPECT_EQ(NowLoading::Instance()->ShowCount(), 1) << "the request's own hold; the retry adds none";
    ASSERT_TRUE(RunUntil([&] { return Count("/finish_portway_transaction") == 3; }, 10));
    const ReplyMap again = LastData("/finish_portway_transaction");
    for (const char* key : {"portway_trans_id", "shop_id", "receipt", "purchase_info", "signature"})
        EXPECT_EQ(Field(again, key), Field(refused, key)) << key;
    ASSERT_TRUE(Pump([&] { return BoxSays("Bought"); })) << BoxMessage();
    const std::string bought = BoxMessage();
    EXPECT_EQ(store.PaymentCount(), 1) << "no second payment";
    EXPECT_EQ(server->ShopCredits(), 1);
    EXPECT_EQ(store.FinishedTransactions().size(), 1u);
    EXPECT_EQ(FinishReceipts(), std::vector<std::string>(3, FinishReceipts()[0])) << "one receipt throughout";
    EXPECT_FALSE(log.Contains("transactionReceipt")) << "receipts are never logged";
    box->onClick_Ok();
    RunFor(0.1);
    EXPECT_FALSE(home->isRecovering());
    // After it, the report repeats the finish reply's product and count.
    home->onConsumePurchaseSucceeded();
    ASSERT_TRUE(Pump([&] { return box->isShowing(); }));
    EXPECT_EQ(BoxMessage(), bought);
    box->onClick_Ok();
    RunFor(0.1);
    home->stop();
}

TEST_F(ShopJemTest, TwoPendingSalesAreRegisteredOneAtATimeEachFinishingItsOwn) {
    gv::Instance()->IsBirthYearMonth = true;
    MakeScreen();
    Enter();
    for (int row : {0, 1}) {
        InjectCode("/finish_portway_transaction", 100);
        Buy(row);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Pump([&] { return BoxSays("could not be processed"); })) << BoxMessage();
        box->onClick_Ok();
        RunFor(0.05);
    }
    ASSERT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 2u);
    Leave();

    Enter();
    for (int sale = 0; sale < 2; ++sale) {
        ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << sale << " " << BoxMessage();
        box->onClick_Ok();
        ASSERT_TRUE(Pump([&] { return BoxSays("Bought"); })) << sale << " " << BoxMessage();
        // Only the sale just accepted is finished; the other waits its turn.
        EXPECT_EQ(store.FinishedTransactions().size(), size_t(sale + 1));
        EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), size_t(1 - sale));
        box->onClick_Ok();
    }
    EXPECT_EQ(server->ShopCredits(), 2);
    EXPECT_EQ(store.PaymentCount(), 2);
    EXPECT_EQ(gv::Instance()->NotFreeJem, 650);
}

// At home, a common error with nothing to retry (39 answers None) ends that sale with the failure box, and its OK
// goes on with the next queued sale instead of leaving it for the next entry.
TEST_F(ShopJemTest, AtHomeASaleEndedByACommonErrorHandsOverToTheNextQueuedSale) {
    gv::Instance()->IsBirthYearMonth = true;
    MakeScreen();
    Enter();
    for (int row : {0, 1}) {
        InjectCode("/finish_portway_transaction", 100);
        Buy(row);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Pump([&] { return BoxSays("could not be processed"); })) << BoxMessage();
        box->onClick_Ok();
        RunFor(0.05);
    }
    Leave();

    const auto home = std::make_shared<Tovrin1::Shop::PendingSales>();
    InjectCode("/finish_portway_transaction", 39);
    home->start();
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([&] { return Count("/finish_portway_transaction") == 3 && box->isShowing(); }, 10));
    box->onClick_Ok(); // the common dialog, which has nothing to retry
    ASSERT_TRUE(Pump([&] { return BoxSays("cannot be bought"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << "the second sale is asked at once; " << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(Pump([&] { return BoxSays("Bought"); })) << BoxMessage();
    box->onClick_Ok();
    RunFor(0.1);
    EXPECT_EQ(server->ShopCredits(), 1);
    EXPECT_EQ(store.FinishedTransactions().size(), 1u);
    home->stop();
}

TEST_F(ShopJemTest, APendingProductTheShopTableLacksStaysPending) {
    gv::Instance()->IsBirthYearMonth = true;
    store.AddProduct({"tavro.gem.retired", "Old gems", "No longer sold", "ja_JP@currency=JPY", 99});
    MakeScreen();
    Enter();
    ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
    LogCapture log;
    // Paid through the store outside a sale of this screen (an older offer).
    ASSERT_TRUE(Tovrin1::Sys::Purchase::Instance()->purchase("tavro.gem.retired", ""));
    ASSERT_TRUE(Pump([&] { return log.Contains("stays pending"); }));
    RunFor(0.2);
    EXPECT_FALSE(box->isShowing());
    EXPECT_EQ(Count("/start_portway_transaction"), 0);
    EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 1u);
    EXPECT_TRUE(store.FinishedTransactions().empty());
    EXPECT_FALSE(log.Contains("transactionReceipt"));
}

TEST_F(ShopJemTest, RowsAndConfirmationQuoteTheOffer) {
    gv::Instance()->IsBirthYearMonth = true;
    MakeScreen();
    Enter();
    ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
    Obj<TavroEngine::Transform> grid = shop->jemsParent->transform();
    Obj<UI_ShopJemItem> single = grid->GetChild(0)->GetComponent<UI_ShopJemItem>();
    Obj<UI_ShopJemItem> bonus = grid->GetChild(1)->GetComponent<UI_ShopJemItem>();
    EXPECT_EQ(single->count->text().ToUTF8(), "100 gems");
    EXPECT_EQ(single->price->text().ToUTF8(), "120");
    EXPECT_EQ(bonus->count->text().ToUTF8(), "500 gems (+50 extra)");
    EXPECT_EQ(bonus->price->text().ToUTF8(), "600 now 480");
    bonus->onClick_JemItem();
    EXPECT_EQ(BoxMessage(), "Buy 500 gems (+50 extra) for 480?") << "the discount price is charged";
    box->onClick_No();
    // The screen takes an offer by the message name with the offer, whoever sends it.
    shop->gameObject()->SendMessage(System::String(u"onClick_JemItem"),
                                    Ref<System::Object>(MakeRef<ShopItemRef>(single->jemItem)));
    ASSERT_TRUE(box->isShowing());
    EXPECT_EQ(BoxMessage(), "Buy 100 gems for 120?");
    box->onClick_No();
    RunFor(0.2);
    EXPECT_EQ(Count("/start_portway_transaction"), 0) << "no sends nothing";
}

// The offers' grid under its own scroll view: the rows are laid out one under the other (the view found above the
// grid), with no script exception.
TEST_F(ShopJemTest, OffersOfAGridUnderItsScrollViewAreLaidOut) {
    gv::Instance()->IsBirthYearMonth = true;
    MakeScreen(true);
    LogCapture log;
    Enter();
    ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
    RunFor(0.1);
    Obj<TavroEngine::Transform> grid = shop->jemsParent->transform();
    EXPECT_FLOAT_EQ(grid->GetChild(0)->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(grid->GetChild(1)->localPosition().y, -90.0f);
    EXPECT_FALSE(log.Contains("Exception"));
}

class HostButton : public IHostBackButton {
public:
    bool IsLock() const override { return lock; }
    void set_IsLock(bool v) override {
        lock = v;
        locks.push_back(v);
    }
    bool IsEnd() const override { return end; }
    void set_IsEnd(bool v) override { end = v; }
    void setCallBack(ClickBackHandler h) override { handler = std::move(h); }
    Obj<GameObject> ButtonObject() const override { return Obj<GameObject>(); }
    bool lock = false, end = false;
    std::vector<bool> locks;
    ClickBackHandler handler;
};

TEST_F(ShopJemTest, InAHostACancelledPaymentSendsNothingAndBackEndsTheHost) {
    gv::Instance()->IsBirthYearMonth = true;
    store.SetPaymentOutcome("tavro.gem.100", {2, 2, ""}); // the player cancels in the store's dialog
    MakeScreen();
    auto host = std::make_shared<HostButton>();
    shop->setDuelBackButton(host);
    Enter();
    Buy(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(host->lock) << "locked from the confirmation on";
    ASSERT_TRUE(Pump([&] { return BoxSays("cancelled"); })) << BoxMessage();
    EXPECT_FALSE(host->lock);
    EXPECT_EQ(Count("/start_portway_transaction"), 1);
    EXPECT_EQ(Count("/finish_portway_transaction"), 0) << "nothing goes to the server after a cancel";
    EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 0u);
    box->onClick_Ok();

    // Back runs through the host's button: its end flag, not the menus.
    ASSERT_TRUE(static_cast<bool>(host->handler));
    host->handler();
    EXPECT_TRUE(host->end);
}

// A refused birthday whose dialog has nothing to do (39 answers None) frees the host's button and lets the
// panel submit again.
TEST_F(ShopJemTest, ARefusedBirthdayFreesTheHostAndCanBeSubmittedAgain) {
    gv::Instance()->IsBirthYearMonth = false;
    MakeScreen();
    auto host = std::make_shared<HostButton>();
    shop->setDuelBackButton(host);
    Enter();
    shop->onClick_SetBirthdayStartInput();
    shop->onClick_SetBirthdayFinishInput();
    InjectCode("/set_birthday", 39);
    shop->onClick_SetBirthdaySubmit();
    EXPECT_TRUE(host->lock);
    ASSERT_TRUE(RunUntil([&] { return box->isShowing(); }, 10));
    EXPECT_FALSE(host->lock) << "the host's back works while the dialog is up and after it";
    box->onClick_Ok();
    RunFor(0.1);
    EXPECT_TRUE(shop->setBirthdaySubmit->activeSelf());

    shop->onClick_SetBirthdaySubmit();
    ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
    EXPECT_EQ(Count("/set_birthday"), 2);
    EXPECT_FALSE(host->lock);
}

// The gem screen's own answers to stored purchase data and to a developer payload: the data's product
// registered without a payment, 77 the purchase's failure, a payload the store purchase of its product.
TEST_F(ShopJemTest, TheGemScreenTakesStoredPurchaseDataAndADeveloperPayload) {
    gv::Instance()->IsBirthYearMonth = true;
    MakeScreen();
    Enter();
    ASSERT_TRUE(Pump([&] { return Rows() == 2; }));
    LogCapture log;
    shop->queryInventorySucceeded("{not json", "sig");
    EXPECT_TRUE(log.Contains("names no product stays pending"));
    EXPECT_FALSE(log.Contains("{not json")) << "purchase data is never logged";

    const std::string data = R"({"productId": "tavro.gem.100", "orderId": "o-1"})";
    shop->queryInventorySucceeded(data, "sig");
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(Pump([&] { return Count("/finish_portway_transaction") == 1 && box->isShowing(); }));
    const ReplyMap finish = LastData("/finish_portway_transaction");
    ASSERT_NE(finish.Find("purchase_info"), nullptr);
    EXPECT_EQ(*finish.Find("purchase_info")->AsText(), data);
    EXPECT_EQ(store.PaymentCount(), 0) << "stored purchase data is never paid again";
    box->onClick_Ok();
    RunFor(0.1);

    shop->onGetDeveloperPayloadFailed(77);
    ASSERT_TRUE(box->isShowing());
    EXPECT_EQ(box->Caption().ToUTF8(), "Error");
    EXPECT_EQ(BoxMessage(), "The purchase failed.");
    box->onClick_Ok();
    EXPECT_EQ(Dialogs(), 0) << "77 is the screen's own box";

    Tovrin1::Network::GetDeveloperPayloadResponse reply;
    reply.ProductId = std::string("tavro.gem.100");
    reply.DeveloperPayload = std::string("payload-1");
    shop->onGetDeveloperPayload(&reply);
    ASSERT_TRUE(Pump([&] { return store.PaymentCount() == 1; }));
    Leave();
}

// The home screen's other forms of a stored purchase: the inventory's purchase data (its product named inside),
// purchase data that names none, and a sale with neither receipt nor data, which was never paid: the start step
// goes on to the store purchase of its product in place of a finish.
TEST_F(ShopJemTest, TheHomeScreenTakesStoredPurchaseDataAndBuysASaleThatHasNone) {
    LogCapture log;
    const auto home = std::make_shared<Tovrin1::Shop::PendingSales>();
    home->start();
    RunFor(0.1);

    home->queryInventorySucceeded("{not json", "sig");
    EXPECT_TRUE(log.Contains("names no product stays pending"));
    EXPECT_FALSE(log.Contains("{not json")) << "purchase data is never logged";
    RunFor(0.1);
    EXPECT_FALSE(box->isShowing());
    EXPECT_EQ(Count("/start_portway_transaction"), 0);

    const std::string data = R"({"productId": "tavro.gem.100", "orderId": "o-1"})";
    home->queryInventorySucceeded(data, "sig");
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    // No receipt: the finish goes with the purchase data (the server answers 38, nothing paid through it).
    ASSERT_TRUE(Pump([&] { return Count("/finish_portway_transaction") == 1 && box->isShowing(); }));
    const ReplyMap finish = LastData("/finish_portway_transaction");
    ASSERT_NE(finish.Find("purchase_info"), nullptr);
    EXPECT_EQ(*finish.Find("purchase_info")->AsText(), data);
    EXPECT_EQ(box->Caption().ToUTF8(), "Failed");
    box->onClick_Ok();
    RunFor(0.1);

    home->onPurchaseStoreSuccess("tavro.gem.100", "", "", "");
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(Pump([&] { return store.PaymentCount() == 1; }));
    EXPECT_EQ(Count("/start_portway_transaction"), 2);
    EXPECT_EQ(Count("/finish_portway_transaction"), 1) << "nothing to finish: the purchase starts instead";
    // The store reports that purchase, paid, with its receipt: it is taken as any other and credited.
    ASSERT_TRUE(Pump([&] { return BoxSays("did not finish"); })) << BoxMessage();
    box->onClick_Ok();
    ASSERT_TRUE(Pump([&] { return BoxSays("Bought"); })) << BoxMessage();
    EXPECT_EQ(Count("/finish_portway_transaction"), 2);
    EXPECT_EQ(store.PaymentCount(), 1);
    box->onClick_Ok();
    RunFor(0.1);
    EXPECT_FALSE(home->isRecovering());
    home->stop();
}

// The developer payload's answers on the home's notifier: 77 is the purchase's failure under the localised
// "Error_Message"; another code is the common dialog, whose Retry has nothing to send; a payload starts the store
// purchase of its product, once.
TEST_F(ShopJemTest, TheHomeScreensDeveloperPayloadStartsAPurchaseOr77SaysItFailed) {
    const auto home = std::make_shared<Tovrin1::Shop::PendingSales>();
    home->start();
    RunFor(0.1);

    home->onGetDeveloperPayloadFailed(77);
    ASSERT_TRUE(box->isShowing());
    EXPECT_EQ(box->Caption().ToUTF8(), "Error");
    EXPECT_EQ(BoxMessage(), "The purchase failed.");
    box->onClick_Ok();
    EXPECT_EQ(Dialogs(), 0) << "77 is the screen's own box";

    home->onGetDeveloperPayloadFailed(225);
    EXPECT_EQ(Dialogs(), 1) << "any other code: the common dialog";
    ASSERT_TRUE(RunUntil([&] { return box->isShowing(); }, 10));
    box->onClick_Ok();
    RunFor(0.2);
    EXPECT_EQ(store.PaymentCount(), 0);

    Tovrin1::Network::GetDeveloperPayloadResponse reply;
    reply.ProductId = std::string("tavro.gem.100");
    reply.DeveloperPayload = std::string("payload-1");
    home->onGetDeveloperPayload(&reply);
    ASSERT_TRUE(Pump([&] { return store.PaymentCount() == 1; }));
    RunFor(0.2);
    EXPECT_EQ(store.PaymentCount(), 1);
    home->stop();
}

} // namespace
} // namespace ShopTests
