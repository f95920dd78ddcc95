// The gift box against the test game server: the synchronised box as placeholders in id order, one gift received
// and the box read again, a receive-all under a filter sending exactly the shown gifts (placeholders included), a
// full weapon box's gem extension ("/use_crystal" purpose 7) and the receive again, the screen's own error codes
// in their box and the rest in the common dialog, the result texts, the names of the items, and the placeholders'
// band.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/ListGrids.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_GiftBox.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/ShopBoxFixture.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Model::Gift;
using Tovrin1::Model::ReceivedGift;
using namespace Tovrin1::Network;
using Filter = GridBase::ItemFilterType;
using ::MyScriptBehaviour;

// Takes gifts from the server's rows through the synchronised user data to the screen's list, its
// requests and its result texts. The tests that open the screen set the server's gifts first and
// then call Sync, MakeScreen and Enter in that order, because each builds on the state left by the
// one before. They tap items found with ItemOf, read the reply with Answer and use CloseBox to let
// the list refresh. A fatal assertion leaves only the helper it stands in, so the tests check
// HasFatalFailure after such calls. The last two tests call the item and text functions directly,
// without a sync.
struct GiftSyncDone : SyncUserDataListener::IEventListener {
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};

// In this document's rows item type 1 lists as Kor, 2 as Crystal and 6 as Weapon. The default
// limit lies after the clock that Sync sets, so a gift made without a limit has not expired.
ReplyValue GiftRow(int64_t id, int64_t itemType, int64_t count, const char* limit = "2027/01/31 00:00:00") {
    ReplyMap g;
    g.Set("id", id);
    g.Set("item_id", id * 10);
    g.Set("name", int64_t(900002)); // "Bonus"
    g.Set("rarity", int64_t(1));
    g.Set("icon_background", int64_t(0));
    g.Set("count", count);
    g.Set("item_type", itemType);
    g.Set("level", int64_t(3));
    g.Set("composition_count", int64_t(0));
    g.Set("message", std::string("900003"));
    g.Set("limited_time", std::string(limit));
    g.Set("get_time", std::string("2026/12/01 09:05:00"));
    g.Set("received", false);
    g.Set("asset_bundle_name", std::string());
    return ReplyValue(g);
}

// A missing gift_ids, or one that is not a list, gives an empty vector, so the comparison fails
// with a readable difference instead of a null access.
std::vector<int64_t> SentIds(const ReplyMap& data) {
    std::vector<int64_t> ids;
    if (const ReplyValue* v = data.Find("gift_ids"); v != nullptr && v->AsList() != nullptr)
        for (const ReplyValue& id : *v->AsList())
            ids.push_back(TestGameServer::WholeOf(id));
    // Sent in child order, and a placeholder that turned is replaced at the end of the children.
    std::sort(ids.begin(), ids.end());
    return ids;
}

class GiftBoxTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        Obj<GameObject> dummy = MakeGroup("UI_DummyItem", Obj<GameObject>());
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        m_Prefabs.Register("Prefabs/UI/UI_DummyItem", dummy);
        Obj<GameObject> item = MakeGroup("UI_GiftBoxItem", Obj<GameObject>());
        Obj<UI_GiftBoxItem> gift = item->AddComponent<UI_GiftBoxItem>();
        gift->name = MakeGroup("Name", item)->AddComponent<UILabel>();
        gift->countObject = MakeGroup("Count", item);
        gift->count = gift->countObject->AddComponent<UILabel>();
        gift->level = MakeGroup("Level", item)->AddComponent<UILabel>();
        gift->limitDate = MakeGroup("Limit", item)->AddComponent<UILabel>();
        gift->GetDate = MakeGroup("Got", item)->AddComponent<UILabel>();
        m_Prefabs.Register("Prefabs/UI/UI_GiftBoxItem", item);
        // Made here and not in Sync, because the test of the two item forms sets the server time
        // without syncing.
        gv::Instance()->Now = std::make_shared<TimeNow>();
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // Opens the session, loads the user data and fixes the clock. My is replaced at the end, so a
    // test that needs its own counts or limits in My must set them after this call.
    void Sync() {
        gv::Instance()->SessionId = std::string("gift-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        RequestHelper::createDefaultTable();
        auto listener = std::make_shared<GiftSyncDone>();
        RequestHelper::syncUserDataRequest(listener);
        // Ends on failure too, so a refused sync is reported by the next line at once and not as a
        // timeout.
        ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
        ASSERT_TRUE(listener->done);
        // Set after the reply has arrived, so the tests run on this time whatever the sync did to
        // the clock.
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
        gv::Instance()->My = std::make_shared<gv::User>();
        gv::Instance()->My->Crystal = 30;
        gv::Instance()->ExtendWeaponGem = 5;
    }
    void MakeScreen() {
        Obj<GameObject> go = MakeGroup("Menu_Home_GiftBox", Obj<GameObject>());
        // Kept inactive until the references and the grid are complete, so that activation does
        // not meet a half-built screen.
        go->SetActive(false);
        screen = go->AddComponent<UI_GiftBox>();
        screen->scrollView = MakeGroup("Scroll", go);
        screen->scrollView->AddComponent<UIPanel>();
        screen->scrollView->AddComponent<UIScrollView>();
        screen->parent = MakeGroup("Grid", screen->scrollView);
        // Rows 0.6 apart from the origin: the first two lie inside the band in which a placeholder turns.
        Obj<GiftGrid> grid = screen->parent->AddComponent<GiftGrid>();
        grid->maxPerLine = 1;
        // Lines stand at 0, -0.6, -1.2 and -1.8. Of four gifts the first two become items on
        // entry, and the others wait as placeholders.
        grid->cellHeight = 0.6f;
        screen->boxValue = MakeGroup("Fill", go)->AddComponent<UILabel>();
        screen->allReceiveButton = MakeGroup("All", go);
        go->SetActive(true);
        Frame();
    }
    void Enter() {
        // Leaving this state is what the wait below looks for, so it is set before onEnter.
        screen->set_FadeState(MenuContents::Fade::ObjectDisable);
        screen->onEnter(MenuContents::CompleteEventHandler());
        ASSERT_TRUE(RunUntil([this] { return screen->FadeState() != MenuContents::Fade::ObjectDisable; }));
        Frame();
        Frame();
    }
    // The item of the gift `id` once it is made.
    Obj<UI_GiftBoxItem> ItemOf(int64_t id) {
        // Null for a gift that is still a placeholder, so the tests tap only gifts that stand in
        // the first two lines. Ids are compared as text because the model keeps them as strings.
        Obj<TavroEngine::Transform> t = screen->parent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (Obj<UI_GiftBoxItem> item = t->GetChild(i)->gameObject()->GetComponent<UI_GiftBoxItem>();
                item != nullptr && item->GiftRow != nullptr && item->GiftRow->Id == std::to_string(id))
                return item;
        return nullptr;
    }
    // The gift `id` is a row of the list that has not become its item yet.
    bool Waits(int64_t id) const {
        // Relies on GiftList and the placeholder list sharing one index. False also means that the
        // gift is not in the list or that there is no placeholder list; only true is a definite
        // statement.
        const Obj<PlaceholderList> list = screen->parent->GetComponent<PlaceholderList>();
        for (size_t i = 0; list != nullptr && i < screen->GiftList.size(); ++i)
            if (screen->GiftList[i]->Id == std::to_string(id))
                return list->isPlaceholder(i);
        return false;
    }
    // The items' names, made or not.
    std::vector<std::string> Listed() const {
        // Built from GiftList and not from the grid's children, so gifts that are hidden by a
        // filter or still waiting as placeholders are counted too.
        std::vector<std::string> names;
        for (size_t i = 0; i < screen->GiftList.size(); ++i)
            names.push_back(UI_GiftBoxItem::ItemName(int32_t(i), *screen->GiftList[i]).ToUTF8());
        return names;
    }
    // Runs until the box shows and returns its caption and text ("" when none showed).
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }
    // Closes the shown box and lets the screen read its list again.
    void CloseBox() {
        // Ten frames start the refresh but need not finish it, which is why the tests still wait
        // for the expected size of the list afterwards.
        box->onClick_Ok();
        for (int i = 0; i < 10; ++i)
            Frame();
    }

    Obj<UI_GiftBox> screen;
    TestPrefabStore m_Prefabs;
};

TEST_F(GiftBoxTest, OneGiftThenEveryGiftTheFilterShowsAreReceived) {
    // Ids that a difference of 32-bit values would misorder; a weapon the filter hides.
    server->SetGifts({GiftRow(3000000000, 1, 1000), GiftRow(12, 2, 5), GiftRow(7, 6, 1), GiftRow(40, 1, 50)});
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    // Sync has replaced My, so the two numbers behind "4/200" are set here, before the screen is
    // entered.
    gv::Instance()->My->GiftCount = 4; // the login's record
    gv::Instance()->My->LimitedGiftCount = 200;
    MakeScreen();
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // The rows were given as 3000000000, 12, 7, 40 and come out in ascending id order. Each name
    // joins the padded index, the id and the type, so index and order are checked together.
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"000_7_Weapon", "001_12_Crystal", "002_40_Kor", "003_3000000000_Kor"}));
    EXPECT_EQ(screen->boxValue->text().ToUTF8(), "4/200");

    ItemOf(12)->onClick_ListItem();
    EXPECT_EQ(Answer(), "Success: Received Gems ×5.");
    EXPECT_EQ(SentIds(LastData("/receive_gift")), (std::vector<int64_t>{12}));
    CloseBox();
    EXPECT_TRUE(RunUntil([&] { return Listed().size() == 3; }, 10));
    // The indices close up after gift 12 has gone: 40 moves from 002 to 001.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"000_7_Weapon", "001_40_Kor", "002_3000000000_Kor"}));

    // Kor only: the weapon is hidden, the far kor gift is still a placeholder and goes too.
    screen->onChangeActiveFilter(Filter::Kor);
    // No frame runs between the filter and this check, so the gift has not had the chance to
    // become an item that a later frame could give it.
    EXPECT_TRUE(Waits(3000000000));
    screen->onClick_GetAllButton();
    EXPECT_EQ(Answer(), "Success: Every gift was received.");
    // The request follows the filter, not the items made so far: 40 and the waiting 3000000000 go,
    // while the hidden weapon 7 stays on the server as the one gift left.
    EXPECT_EQ(SentIds(LastData("/receive_gift")), (std::vector<int64_t>{40, 3000000000}));
    EXPECT_EQ(server->GiftsWaiting(), 1);
    CloseBox();
    EXPECT_TRUE(RunUntil([&] { return Listed().size() == 1; }, 10));
    // The weapon is listed although the Kor filter still hides it, because Listed reads the whole
    // list.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"000_7_Weapon"}));

    // Nothing shown under the filter: nothing is sent.
    screen->onClick_GetAllButton();
    Frame();
    // The two requests are the single receive and the filtered one; the last tap added none.
    EXPECT_EQ(Count("/receive_gift"), 2);
}

// The same refusal has two outcomes, decided by the current limit against the largest one. At 60
// of 60 there is nothing to buy and a plain error shows; at 60 of 100 the shop box offers the
// extension.
TEST_F(GiftBoxTest, AFullWeaponBoxOffersItsExtensionUntilItCannotGrow) {
    server->SetGifts({GiftRow(7, 6, 1)});
    server->SetWeaponBox(60, 60);
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    MakeScreen();
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // Set on the client as well as on the server above: the server refuses the gift, and the
    // screen chooses its answer from these values.
    gv::Instance()->My->LimitedWeaponCount = 60;
    gv::Instance()->ExtendWeaponLimit = 60;
    ItemOf(7)->onClick_ListItem();
    EXPECT_EQ(Answer(), "Error: Your weapon box is full and at its largest.");
    CloseBox();
    EXPECT_EQ(Count("/use_crystal"), 0);

    gv::Instance()->ExtendWeaponLimit = 100;
    // Built only now, since the first half of the test is answered by the plain message box.
    const Obj<ShopMessageBox> shop = ShopBoxFixture::Build(
        [this](const char* name, const Obj<GameObject>& parent) { return MakeGroup(name, parent); });
    Frame();
    ItemOf(7)->onClick_ListItem();
    ASSERT_TRUE(RunUntil([&] { return shop->isShowing(); }, 10));
    const std::string offer = ShopBoxFixture::Text(shop->message);
    // A result of 0 from rfind with start 0 means that the text begins with this sentence; what
    // follows it is left open.
    EXPECT_EQ(offer.rfind("Your weapon box is full.", 0), 0u) << offer;
    shop->onClick_Yes();
    // The shop box serves twice, first for the offer and then for the result of the purchase,
    // which Ok closes below.
    ASSERT_TRUE(RunUntil([&] { return Count("/use_crystal") == 1 && shop->isShowing(); }, 10));
    ASSERT_NE(LastData("/use_crystal").Find("purpose"), nullptr);
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 7);
    shop->onClick_Ok();
    // The player taps the gift again.
    ItemOf(7)->onClick_ListItem();
    // The weapon goes by its row's text "Bonus". Buying the extension does not receive the gift by
    // itself; this third tap does.
    EXPECT_EQ(Answer(), "Success: Received Bonus ×1.");
    EXPECT_EQ(server->GiftsWaiting(), 0);
    // Two refused receives, one before and one after the larger limit was set, and the accepted
    // one.
    EXPECT_EQ(Count("/receive_gift"), 3);
}

TEST_F(GiftBoxTest, RefusalsShowTheScreensBoxOrTheCommonDialog) {
    server->SetGifts({GiftRow(5, 1, 10)});
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    MakeScreen();
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    // The box column has three cases: a text must match exactly, null accepts an error box with
    // other wording, and an empty string expects the common dialog.
    const struct {
        int code;
        const char* box; // empty: the common dialog
    } rows[] = {{28, "Error: This kind of gift cannot be received."},
                {30, "Error: The gift could not be updated."},
                {37, "Error: The gift is gone."},
                {237, nullptr},
                {225, ""}, // the common dialog with Retry
                {101, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // The injected code stands in for the server's normal answer, so the gift is never handed
        // out and one gift serves all six rows.
        InjectCode("/receive_gift", row.code);
        // The dialog count runs on over the rows, so each row compares with the value from before
        // its own tap.
        const int dialogs = Dialogs();
        ItemOf(5)->onClick_ListItem();
        if (row.box == nullptr) {
            EXPECT_EQ(Answer().rfind("Error: ", 0), 0u);
            CloseBox();
        } else if (*row.box != '\0') {
            EXPECT_EQ(Answer(), row.box);
            CloseBox();
        } else {
            EXPECT_TRUE(RunUntil([&] { return Dialogs() > dialogs && box->isShowing(); }, 10));
            // Taken once the dialog shows, so the refused request is already counted and only a
            // repeat would change the number.
            const int sent = Count("/receive_gift");
            box->onClick_Ok(); // the common dialog's first choice: Retry, or Title alone
            for (int i = 0; i < 5; ++i)
                Frame();
            EXPECT_EQ(Count("/receive_gift"), sent) << "the dialog sends no second receive";
        }
    }
    EXPECT_EQ(server->GiftsWaiting(), 1);
}

// The box form shows the time left whatever the row's flag says; the history form follows the flag.
TEST_F(GiftBoxTest, TheBoxAndTheHistoryFormOfAnItem) {
    Obj<GameObject> go = MakeGroup("Item", Obj<GameObject>());
    Obj<UI_GiftBoxItem> item = go->AddComponent<UI_GiftBoxItem>();
    item->limitDate = MakeGroup("Limit", go)->AddComponent<UILabel>();
    item->limitDateLabelObj = MakeGroup("LimitCaption", go);
    gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
    // Looked up by key, so the comparison follows the text table and not a fixed wording.
    const std::string received = Localization::Get(u"Label_Menu_Gift_Received").ToUTF8();
    Gift box;
    box.IsReceived = true;
    box.LimitedTime = System::DateTime(2026, 12, 20, 10, 0, 0);
    ReceivedGift history;
    history.LimitedTime = box.LimitedTime;
    const struct {
        const char* form;
        std::function<void()> fill;
        bool shownReceived;
    } rows[] = {{"box, flag set", [&] { item->setData(box); }, false},
                {"history, flag set", [&] { history.IsReceived = true; item->setData(history); }, true},
                {"history, flag clear", [&] { history.IsReceived = false; item->setData(history); }, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        // Switched back on for each row: the second row hides the caption, and the third must not
        // depend on what that left behind.
        item->limitDateLabelObj->SetActive(true);
        row.fill();
        EXPECT_EQ(item->limitDate->text().ToUTF8() == received, row.shownReceived);
        EXPECT_EQ(item->limitDateLabelObj->activeSelf(), !row.shownReceived);
    }
}

TEST_F(GiftBoxTest, ResultTextsNamesAndFullBoxes) {
    // The name is a text key that reads "Achievement points" in the tests. That is why the
    // orbium's texts below show those words, while kor and gems use names of their own.
    auto gift = [](GameEnum::Item type, int64_t count) {
        Gift g;
        g.ItemType = type;
        g.Count = count;
        g.Name = std::string("Label_Menu_Gift_AP");
        return g;
    };
    const Gift kor = gift(GameEnum::Item::Kor, 1000), gem = gift(GameEnum::Item::Crystal, 5),
               ap = gift(GameEnum::Item::AchievementPoint, 3), sup = gift(GameEnum::Item::Supporter, 1),
               orb = gift(GameEnum::Item::Orbium, 2);
    // With all set, the received number is weighed against the requested one: 3 of 3, 1 of 3 and 0
    // of 3 give three texts, and no gift is needed. For a single gift, 0 received means expired,
    // and otherwise the type of the selected gift picks the sentence.
    const struct {
        bool all;
        int64_t requested, received;
        const Gift* selected;
        const char* text;
    } rows[] = {{true, 3, 3, nullptr, "Every gift was received."},
                {true, 3, 1, nullptr, "The gifts that had room were received."},
                {true, 3, 0, nullptr, "No gift could be received."},
                {false, 1, 0, &kor, "This gift has expired."},
                {false, 1, 1, &kor, "Received 1000 kor."},
                {false, 1, 1, &gem, "Received Gems ×5."},
                {false, 1, 1, &ap, "Received 3 achievement points."},
                {false, 1, 1, &sup, "Achievement points joined your supporters."},
                {false, 1, 1, &orb, "Received Achievement points ×2."}};
    for (const auto& row : rows)
        EXPECT_EQ(UI_GiftBox::ReceivedMessage(row.all, row.requested, row.received, row.selected).ToUTF8(), row.text);

    EXPECT_EQ(UI_GiftBoxItem::NameLine(kor).ToUTF8(), "Kor×1000");
    EXPECT_EQ(UI_GiftBoxItem::NameLine(ap).ToUTF8(), "Achievement points×3");
    EXPECT_EQ(UI_GiftBoxItem::NameLine(orb).ToUTF8(), "Achievement points") << "its count stands apart";
    Gift weapon = gift(GameEnum::Item::Weapon, 1);
    weapon.Id = std::string("12345");
    EXPECT_EQ(UI_GiftBoxItem::ItemName(7, weapon).ToUTF8(), "007_12345_Weapon");

    // One answer is reused on purpose through the calls: offer goes from true to false and back to
    // true, so each full-box result has to write it anew.
    UI_GiftBox::FullBoxAnswer answer;
    // The return value says whether the code means a full box, and offer whether it can still
    // grow: 99 of 100 can, 100 of 100 cannot and gets a message key instead.
    EXPECT_TRUE(UI_GiftBox::FullBox(210, 99, 100, answer));
    EXPECT_TRUE(answer.offer);
    EXPECT_EQ(answer.shop, ShopMessageBox::Shop::ExtendOrbium);
    EXPECT_TRUE(UI_GiftBox::FullBox(213, 100, 100, answer));
    EXPECT_FALSE(answer.offer);
    EXPECT_EQ(std::u16string(answer.messageKey), u"Error_Over_Bike_Count_ExtendBikeLimit");
    EXPECT_TRUE(UI_GiftBox::FullBox(212, int64_t(1) << 40, (int64_t(1) << 40) + 1, answer)) << "64-bit limits";
    EXPECT_TRUE(answer.offer);
    // The code alone decides here: 211 is not taken as a full box, although 0 lies below the limit
    // of 1.
    EXPECT_FALSE(UI_GiftBox::FullBox(211, 0, 1, answer));
}

} // namespace
} // namespace TitleTests
