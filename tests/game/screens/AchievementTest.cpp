// The achievements against the test game server: the synchronised rows as placeholders in numeric id order, one
// reward received (its row marked, the balance shown, every reward then received so the receive-all sends
// nothing), a receive-all that marks rows still placeholders (made showing the receipt once scrolled in), the
// refusal codes' boxes, and the rows' bars and texts.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_AchievementList.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Model::Achievement;
using namespace Tovrin1::Network;

// Either answer ends the wait in SyncAndEnter, so a failed synchronisation is reported at once and
// not as a timeout.
struct AchSyncDone : SyncUserDataListener::IEventListener {
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};

// Builds one row under the server's field names, with the two flags as the integers 0 and 1. The
// clear flag is given apart from the counts, so a row can be cleared with a target of 0. The
// points come last in the arguments.
ReplyValue AchievementRow(int64_t id, int64_t type, int64_t target, int64_t current, bool clear, bool receipt,
                          int64_t point) {
    ReplyMap a;
    a.Set("id", id);
    a.Set("type", type);
    a.Set("condition_count", target);
    a.Set("point", point);
    a.Set("current_count", current);
    a.Set("is_clear", int64_t(clear));
    a.Set("is_receipt", int64_t(receipt));
    return ReplyValue(a);
}

class AchievementTest : public TitleTest {
protected:
    // The prefabs are registered here, before a test opens the screen, because the list makes its
    // placeholders and rows from them.
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        Obj<GameObject> dummy = MakeGroup("UI_DummyItem", Obj<GameObject>());
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        m_Prefabs.Register("Prefabs/UI/UI_DummyItem", dummy);
        Obj<GameObject> row = MakeGroup("UI_AchievementItem", Obj<GameObject>());
        Obj<UI_AchievementItem> item = row->AddComponent<UI_AchievementItem>();
        item->condition = MakeGroup("Condition", row)->AddComponent<UILabel>();
        item->receiveButtonObj = MakeGroup("Receive", row);
        item->receiveButtonLabel = item->receiveButtonObj->AddComponent<UILabel>();
        m_Prefabs.Register("Prefabs/UI/UI_AchievementItem", row);
        gv::Instance()->Now = std::make_shared<TimeNow>();
        // This flag is static and outlives a test. Left true by the test of the last single
        // reward, it would keep a later receive-all from sending anything.
        MenuHelper::set_IsAPAllReceipt(false);
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // Call it after SetAchievements, since the rows come with the synchronisation. Its ASSERTs
    // leave only this function, so the caller has to check HasFatalFailure before using the
    // screen.
    void SyncAndEnter() {
        gv::Instance()->SessionId = std::string("ach-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        // The server is given the very id and key the client holds, so both ends work with the
        // same session.
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        RequestHelper::createDefaultTable();
        auto listener = std::make_shared<AchSyncDone>();
        RequestHelper::syncUserDataRequest(listener);
        ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
        ASSERT_TRUE(listener->done);
        // The user is replaced after the synchronisation, so the 7 is a local balance: the label
        // shows it on entry, until a reply brings the server's.
        gv::Instance()->My = std::make_shared<gv::User>();
        gv::Instance()->My->AP = 7;

        Obj<GameObject> go = MakeGroup("Menu_Others_AchievementList", Obj<GameObject>());
        // Kept inactive while the fields are filled in, so the screen first becomes active with
        // its scroll view, grid and label in place.
        go->SetActive(false);
        screen = go->AddComponent<UI_AchievementList>();
        screen->scrollView = MakeGroup("Scroll", go);
        screen->scrollView->AddComponent<UIPanel>();
        screen->scrollView->AddComponent<UIScrollView>();
        screen->parent = MakeGroup("Grid", screen->scrollView);
        Obj<UIGrid> grid = screen->parent->AddComponent<UIGrid>();
        grid->maxPerLine = 1;
        grid->cellHeight = 1; // rows 0 and 1 inside the band at first, the others below it
        screen->AP = MakeGroup("AP", go)->AddComponent<UILabel>();
        go->SetActive(true);
        Frame();
        // Sets the state the wait below watches for leaving; without it the wait could end before
        // onEnter has done anything.
        screen->set_FadeState(MenuContents::Fade::ObjectDisable);
        screen->onEnter(MenuContents::CompleteEventHandler());
        ASSERT_TRUE(RunUntil([this] { return screen->FadeState() != MenuContents::Fade::ObjectDisable; }));
        Frame();
        Frame();
    }
    // Gives null for an index past the end and for a row that is still a placeholder, so a test
    // can tell a made row from one not made yet.
    Obj<UI_AchievementItem> Row(size_t i) {
        return i < screen->createList.size() && screen->createList[i] != nullptr
                   ? screen->createList[i]->GetComponent<UI_AchievementItem>()
                   : nullptr;
    }
    // Returns the box as "caption: message", or an empty string when none shows in time, which
    // then fails the comparison with a readable text. A box still open would be read again as the
    // new answer, so each one is closed with onClick_Ok before the next request.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }

    Obj<UI_AchievementList> screen;
    TestPrefabStore m_Prefabs;
};

TEST_F(AchievementTest, OneRewardThenTheRestAtOnceWithPlaceholdersAmongThem) {
    // Sent out of order. Once sorted, index 0 is achievement 9 (1 of 3, not reached), 1 is 10 (20
    // points to receive), 2 is 11 (30 points to receive) and 3 is 12 (received already). The
    // indexes below all refer to this order.
    server->SetAchievements({AchievementRow(10, 1, 5, 5, true, false, 20), AchievementRow(9, 3, 3, 1, false, false, 5),
                             AchievementRow(11, 2, 0, 0, true, false, 30), AchievementRow(12, 1, 2, 2, true, true, 1)});
    SyncAndEnter();
    ASSERT_FALSE(HasFatalFailure());
    const int64_t ap = server->AchievementPoints(); // the player's record's
    const Obj<PlaceholderList> list = screen->parent->GetComponent<PlaceholderList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4u);
    std::vector<std::string> ids;
    for (const auto& a : screen->achievementList)
        ids.push_back(a->Id.value_or(""));
    // Sorted as text, "9" would come after "12".
    EXPECT_EQ(ids, (std::vector<std::string>{"9", "10", "11", "12"}));
    EXPECT_EQ(screen->AP->text().ToUTF8(), "7");
    ASSERT_NE(Row(1), nullptr) << "the rows in the view are made";
    EXPECT_EQ(Row(1)->gameObject()->name().ToUTF8(), "Achievement - 10");
    ASSERT_TRUE(list->isPlaceholder(2) && list->isPlaceholder(3)) << "far rows stay placeholders";
    EXPECT_EQ(Row(2), nullptr);

    screen->onClick_Receive(Row(1));
    EXPECT_EQ(Answer(), "Reward received: You received 20 achievement points.");
    EXPECT_EQ(*LastData("/receive_achievement").Find("id")->AsText(), "10");
    EXPECT_FALSE(MenuHelper::IsAPAllReceipt()) << "achievement 11 still waits";
    box->onClick_Ok();
    Frame();
    EXPECT_TRUE(screen->achievementList[1]->IsReceipt);
    EXPECT_FALSE(Row(1)->receiveButtonObj->activeSelf()) << "its row shows the receipt";
    // Counted from the server's starting balance, not from the 7 shown before.
    EXPECT_EQ(screen->AP->text().ToUTF8(), std::to_string(ap + 20)) << "the reply's record";

    // Only achievement 11 is left: 10 was just received, 12 was before, and 9 is not reached.
    // Hence one reward of 30 points, and 20 + 30 = 50 in total.
    screen->onClick_ReceiveAll();
    EXPECT_EQ(Answer(), "Rewards received: 1 rewards gave you 30 achievement points.");
    box->onClick_Ok();
    Frame();
    EXPECT_TRUE(screen->achievementList[2]->IsReceipt) << "a placeholder's record is marked";
    EXPECT_EQ(server->AchievementPoints(), ap + 50);
    EXPECT_EQ(screen->AP->text().ToUTF8(), std::to_string(ap + 50));
    // Scrolled in, the row of achievement 11 is made showing its receipt.
    screen->parent->transform()->set_localPosition(TavroEngine::Vector3(0, 2, 0));
    // With cells 1 high, moving the grid by 2 shifts the list by two rows and brings in indexes 2
    // and 3.
    Frame();
    Frame();
    ASSERT_NE(Row(2), nullptr);
    EXPECT_EQ(Row(2)->gameObject()->name().ToUTF8(), "Achievement - 11");
    EXPECT_FALSE(Row(2)->receiveButtonObj->activeSelf());
    // Compared with the row received by itself, so both ways of receiving must end in the same
    // label, whatever its wording.
    EXPECT_EQ(Row(2)->receiveButtonLabel->text().ToUTF8(), Row(1)->receiveButtonLabel->text().ToUTF8());

    // Nothing left: the server answers 241.
    screen->onClick_ReceiveAll();
    EXPECT_EQ(Answer(), "Error: There is no reward to receive.");
    box->onClick_Ok();
    Frame();
    // Its own codes in its box, the others to the common dialog.
    screen->onClick_Receive(Row(3));
    EXPECT_EQ(Answer(), "Error: This reward was received already.");
    box->onClick_Ok();
    Frame();
    // Row 0 was scrolled out above; the test relies on it still being made.
    screen->onClick_Receive(Row(0));
    EXPECT_EQ(Answer(), "Error: This goal is not reached yet.");
    box->onClick_Ok();
    Frame();
    // Taken before the click, so only a dialog opened by the injected code can satisfy the wait.
    const int dialogs = Dialogs();
    InjectCode("/receive_achievement", 101);
    // The same row as the refusal just before, so the different way of reporting comes from the
    // code alone.
    screen->onClick_Receive(Row(0));
    EXPECT_TRUE(RunUntil([&] { return Dialogs() > dialogs; }, 10));
}

TEST_F(AchievementTest, ASingleReceiveThatLeavesNoneMakesTheReceiveAllSendNothing) {
    server->SetAchievements({AchievementRow(1, 1, 5, 5, true, false, 4), AchievementRow(2, 1, 5, 1, false, false, 4)});
    SyncAndEnter();
    ASSERT_FALSE(HasFatalFailure());
    screen->onClick_Receive(Row(0));
    EXPECT_EQ(Answer(), "Reward received: You received 4 achievement points.");
    // Achievement 2 is not received either, but its goal is not reached, so it does not count as
    // waiting.
    EXPECT_TRUE(MenuHelper::IsAPAllReceipt());
    EXPECT_TRUE(gv::Instance()->IsAllReceipt);
    box->onClick_Ok();
    screen->onClick_ReceiveAll();
    // A request that must not come gives nothing to wait for, so some time is allowed for a wrong
    // one to reach the server before counting.
    RunFor(0.2);
    EXPECT_EQ(Count("/receive_achievement_all"), 0);
}

// LookOf works from a record alone, so no synchronisation and no screen are needed here.
TEST_F(AchievementTest, BarsAndTexts) {
    auto a = [](int64_t target, int64_t current, bool clear) {
        Achievement row;
        row.Type = GameEnum::AchievementType::ClearMission;
        row.ConditionCount = target;
        row.CurrentCount = current;
        row.IsClear = clear;
        return row;
    };
    // The bar is current over target: 2/5 = 0.4 and 8/5 = 1.6. A target of 0 cannot be divided by,
    // so the bar then follows the clear flag, 1 or 0, and the progress text is empty.
    const struct {
        Achievement row;
        const char* condition;
        float bar;
        const char* progress;
    } rows[] = {{a(5, 2, false), "Clear 5 missions", 0.4f, "2/5"},
                {a(5, 8, true), "Clear 5 missions", 1.6f, "8/5"}, // past the target: not clamped
                {a(0, 0, true), "Clear {0} missions", 1.f, ""},   // no count: the text as it stands
                {a(0, 0, false), "Clear {0} missions", 0.f, ""}};
    for (const auto& row : rows) {
        const UI_AchievementItem::Look look = UI_AchievementItem::LookOf(row.row);
        EXPECT_EQ(look.condition.ToUTF8(), row.condition);
        EXPECT_FLOAT_EQ(look.bar, row.bar);
        EXPECT_EQ(look.progress.ToUTF8(), row.progress);
    }
}

} // namespace
} // namespace TitleTests
