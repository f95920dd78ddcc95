// The friend requests against the test game server: the received ones listed (the header counting sent ones too),
// an approval ("/accept_friend") making a friend and the list read again, a full friend list's slot offer
// ("/use_crystal" purpose 5), a rejection after its confirmation ("/request_reject_friend"), the not-exist box, and a
// sent request withdrawn from the sent list ("/request_cancel_friend").

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_AcceptList.h"
#include "game/screens/UI_FriendReceiveUser.h"
#include "game/screens/UI_RequestList.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using namespace Tovrin1::Network;

// Records how the synchronisation ended. Sync() waits for either flag, so a failure ends the wait
// at once and is then reported by the assertion on done.
struct RequestSyncDone : SyncUserDataListener::IEventListener {
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};

// Builds one request as the server sends it. The request's own id and its direction lie in the
// nested "user" map, with "is_receive" as 1 for a received request and 0 for a sent one; the
// player on the other side is "user_id" at the top. The level, introduction and dates are the same
// for all rows, so tests tell them apart by name, ids and direction.
ReplyValue RequestRow(int64_t id, int64_t userId, const char* name, bool received) {
    ReplyMap user;
    user.Set("id", id);
    user.Set("is_receive", int64_t(received));
    ReplyMap f;
    f.Set("user_id", userId);
    f.Set("name", std::string(name));
    f.Set("level", int64_t(9));
    f.Set("introduction", std::string("hello"));
    f.Set("update_date", std::string("2026/12/17 08:00:00"));
    f.Set("creation_date", std::string("2026/12/01 00:00:00"));
    f.Set("user", ReplyValue(user));
    return ReplyValue(f);
}

class FriendRequestsTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        // Both screens draw their rows from this one prefab, so it carries all three buttons.
        // Which of them stay active depends on the list, and Rows() reads exactly that.
        Obj<GameObject> row = MakeGroup("UI_FriendReceiveUser", Obj<GameObject>());
        Obj<UI_FriendReceiveUser> item = row->AddComponent<UI_FriendReceiveUser>();
        item->name = MakeGroup("Name", row);
        item->name->AddComponent<UILabel>();
        item->lastLogin = MakeGroup("Login", row);
        item->lastLogin->AddComponent<UILabel>();
        item->approvalButton = MakeGroup("Approve", row);
        item->rejectButton = MakeGroup("Reject", row);
        item->cancelButton = MakeGroup("Cancel", row);
        m_Prefabs.Register("Prefabs/UI/UI_FriendReceiveUser", row);
        // Sync() sets the server time through this object, so it has to exist by then.
        gv::Instance()->Now = std::make_shared<TimeNow>();
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // Opens the session and brings the requests to the client, so the server must have been given
    // them before. A failed ASSERT returns from this helper alone; the tests check
    // HasFatalFailure() after it to stop as well.
    void Sync() {
        gv::Instance()->SessionId = std::string("request-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        RequestHelper::createDefaultTable();
        auto listener = std::make_shared<RequestSyncDone>();
        RequestHelper::syncUserDataRequest(listener);
        ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
        ASSERT_TRUE(listener->done);
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
        // Placed after the synchronisation, so the test goes on from a default player record
        // whatever the synchronisation wrote.
        gv::Instance()->My = std::make_shared<gv::User>();
    }
    // Builds and enters either list screen. The caller's type decides which one, and both must
    // offer parent, requestNum and the fade state. The object is inactive until these references
    // are set, and the returned screen has already left the disabled fade state unless the wait
    // failed.
    template <class Screen> Obj<Screen> Enter(const char* name) {
        Obj<GameObject> go = MakeGroup(name, Obj<GameObject>());
        go->SetActive(false);
        Obj<Screen> s = go->AddComponent<Screen>();
        s->parent = MakeGroup("Grid", go);
        // The type of s depends on the template parameter, so the template keyword is needed for
        // the compiler to read the angle bracket as an argument list.
        s->parent->template AddComponent<UIGrid>();
        const Obj<UILabel> count = MakeGroup("Count", go)->template AddComponent<UILabel>();
        // The two screens declare this field with different types, an object in one and a label in
        // the other. The branch not taken is discarded at compile time, so each assignment has to
        // compile for its own type alone.
        if constexpr (std::is_same_v<decltype(s->requestNum), Obj<GameObject>>)
            s->requestNum = count->gameObject(); // the acceptance names the label's object
        else
            s->requestNum = count;
        go->SetActive(true);
        Frame();
        s->set_FadeState(MenuContents::Fade::ObjectDisable);
        s->onEnter(MenuContents::CompleteEventHandler());
        // This has to be EXPECT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns the screen.
        EXPECT_TRUE(RunUntil([s] { return s->FadeState() != MenuContents::Fade::ObjectDisable; }));
        Frame();
        return s;
    }
    // "name buttons" per active row, in child order.
    static std::vector<std::string> Rows(const Obj<GameObject>& grid) {
        std::vector<std::string> rows;
        Obj<TavroEngine::Transform> t = grid->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            Obj<GameObject> go = t->GetChild(i)->gameObject();
            if (!go->activeSelf())
                continue;
            Obj<UI_FriendReceiveUser> row = go->GetComponent<UI_FriendReceiveUser>();
            // Joins the object's name with its active buttons, so one string checks both: a
            // received request reads "Ada approve reject" and a sent one "Cy cancel". A button
            // wrongly left on changes the string and fails the comparison.
            rows.push_back(go->name().ToUTF8() + (row->approvalButton->activeSelf() ? " approve" : "") +
                           (row->rejectButton->activeSelf() ? " reject" : "") +
                           (row->cancelButton->activeSelf() ? " cancel" : ""));
        }
        return rows;
    }
    // Returns the first active child with this object name, or null when there is none. The tests
    // use the result without a check, so they ask for a row while it is still listed.
    static Obj<UI_FriendReceiveUser> RowNamed(const Obj<GameObject>& grid, const std::string& name) {
        Obj<TavroEngine::Transform> t = grid->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf() && t->GetChild(i)->name().ToUTF8() == name)
                return t->GetChild(i)->gameObject()->GetComponent<UI_FriendReceiveUser>();
        return nullptr;
    }
    // Returns the caption and message of the box on show, waiting for one if need be, or an empty
    // string when none comes. A box still open from an earlier step would be read instead, so
    // tests answer each box before the next call.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }

    TestPrefabStore m_Prefabs;
};

TEST_F(FriendRequestsTest, ApproveRejectAndWithdraw) {
    // The 1 at the end leaves room for a single friend: Ada's approval fills it, so Bo's approval
    // later meets a full list.
    server->SetFriendRequests(
        {RequestRow(31, 901, "Ada", true), RequestRow(32, 902, "Bo", true), RequestRow(33, 903, "Cy", false)}, 1);
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    Obj<UI_AcceptList> accept = Enter<UI_AcceptList>("Menu_Friend_AcceptList");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(accept->requestNum->template GetComponent<UILabel>()->text().ToUTF8(), "3") << "the sent request counted though not listed";
    EXPECT_EQ(Rows(accept->parent), (std::vector<std::string>{"Ada approve reject", "Bo approve reject"}));
    EXPECT_EQ(RowNamed(accept->parent, "Ada")->lastLogin->GetComponent<UILabel>()->text().ToUTF8(),
              "Last seen 2 h ago");

    RowNamed(accept->parent, "Ada")->onClick_Approval();
    EXPECT_EQ(Answer(), "Success: You are friends now.");
    // The id sent is that of the request, 31, and not that of the player, 901.
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/accept_friend").Find("request_id")), 31);
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([&] { return Rows(accept->parent).size() == 1; }, 10));
    EXPECT_EQ(server->FriendCount(), 1);

    // The friend list is full now: the slot offer, then the player approves again.
    RowNamed(accept->parent, "Bo")->onClick_Approval();
    EXPECT_EQ(Answer(), "More friend slots: Your friend list is full. Spend 1 gem for 5 more slots?");
    box->onClick_Yes();
    EXPECT_EQ(Answer(), "Slots added: You have 5 more friend slots.");
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 5);
    box->onClick_Ok();
    // One call is Ada's approval and the other is Bo's refused one; buying the slots added none.
    EXPECT_EQ(Count("/accept_friend"), 2) << "not sent again by the offer";

    // Declined after its confirmation ("Succes" as it has always been spelled).
    RowNamed(accept->parent, "Bo")->onClick_Reject();
    EXPECT_EQ(Answer(), "Succes: Decline the request of Bo?");
    box->onClick_No();
    RunFor(0.1);
    EXPECT_EQ(Count("/request_reject_friend"), 0);
    // Answering No left the row in place, so the same request can be declined again, this time
    // with Yes.
    RowNamed(accept->parent, "Bo")->onClick_Reject();
    ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
    box->onClick_Yes();
    EXPECT_EQ(Answer(), "Success: The request was declined.");
    box->onClick_Ok();
    // The list is empty although Cy's request still exists, because that one was sent and not
    // received.
    ASSERT_TRUE(RunUntil([&] { return Rows(accept->parent).empty(); }, 10));

    Obj<UI_RequestList> sent = Enter<UI_RequestList>("Menu_Friend_RequestList");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Rows(sent->parent), (std::vector<std::string>{"Cy cancel"}));
    // Of the three requests, Ada's was accepted and Bo's declined, so the count falls to 1 and now
    // agrees with the rows.
    EXPECT_EQ(sent->requestNum->text().ToUTF8(), "1") << "the sent request listed";
    // Asked first: No sends nothing.
    RowNamed(sent->parent, "Cy")->onClick_Cancel();
    EXPECT_EQ(Answer(), "Succes: Withdraw your request to Cy?");
    box->onClick_No();
    RunFor(0.1);
    EXPECT_EQ(Count("/request_cancel_friend"), 0);
    RowNamed(sent->parent, "Cy")->onClick_Cancel();
    ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
    box->onClick_Yes();
    EXPECT_EQ(Answer(), "Succes: The request is withdrawn.");
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([&] { return Rows(sent->parent).empty(); }, 10));
    // A withdrawal names the request under a different key than an approval does, but again by the
    // request's id, 33, and not by the player's, 903.
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/request_cancel_friend").Find("cancel_request_id")), 33);
    EXPECT_EQ(server->FriendRequestCount(), 0);
}

// The count is the whole table's while the rows are the sent requests; a withdrawal answered meanwhile (13) keeps
// its stale row until the list is read again.
TEST_F(FriendRequestsTest, SentListCountsEveryRequestAndKeepsAStaleRowOn13) {
    server->SetFriendRequests({RequestRow(31, 901, "Ada", true), RequestRow(33, 903, "Cy", false)});
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    Obj<UI_RequestList> sent = Enter<UI_RequestList>("Menu_Friend_RequestList");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sent->requestNum->text().ToUTF8(), "2") << "received and sent alike";
    EXPECT_EQ(Rows(sent->parent), (std::vector<std::string>{"Cy cancel"}));

    // The refusal is set before the click, so the withdrawal's reply carries it and the server's
    // own request is left alone.
    InjectCode("/request_cancel_friend", 13);
    RowNamed(sent->parent, "Cy")->onClick_Cancel();
    ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
    box->onClick_Yes();
    EXPECT_EQ(Answer(), "Failed: This request is gone.");
    box->onClick_Ok();
    // Leaves time for a reread of the list to happen, so the unchanged row below is a real result
    // and not just an early look.
    RunFor(0.2);
    EXPECT_EQ(Rows(sent->parent), (std::vector<std::string>{"Cy cancel"})) << "not read again";
    EXPECT_EQ(Count("/request_cancel_friend"), 1);
}

TEST_F(FriendRequestsTest, ApprovalRefusalsShowTheNotExistBoxOrTheCommonDialog) {
    server->SetFriendRequests({RequestRow(31, 901, "Ada", true)});
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    Obj<UI_AcceptList> accept = Enter<UI_AcceptList>("Menu_Friend_AcceptList");
    ASSERT_FALSE(HasFatalFailure());
    // Both codes lead to the same box. Neither removes the row, which is why the second round, and
    // the approval after the loop, can still find Ada.
    for (int code : {14, 22}) {
        SCOPED_TRACE(code);
        InjectCode("/accept_friend", code);
        RowNamed(accept->parent, "Ada")->onClick_Approval();
        EXPECT_EQ(Answer(), "Error: This request is gone.");
        box->onClick_Ok();
        RunFor(0.1);
    }
    // Taken before the click, so the check asks for a new dialog whatever was counted before.
    const int dialogs = Dialogs();
    InjectCode("/accept_friend", 101);
    RowNamed(accept->parent, "Ada")->onClick_Approval();
    EXPECT_TRUE(RunUntil([&] { return Dialogs() > dialogs; }, 10));
    // The injected refusals changed nothing on the server: the request is still waiting there.
    EXPECT_EQ(server->FriendRequestCount(), 1);
}

// Only sent requests: no row, yet the header counts them. A refused slot purchase's dialog spends nothing again.
TEST_F(FriendRequestsTest, SentOnlyTableAndARefusedSlotPurchase) {
    server->SetFriendRequests({RequestRow(33, 903, "Cy", false), RequestRow(34, 904, "Di", false)});
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    Obj<UI_AcceptList> accept = Enter<UI_AcceptList>("Menu_Friend_AcceptList");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(accept->requestNum->template GetComponent<UILabel>()->text().ToUTF8(), "2");
    EXPECT_TRUE(Rows(accept->parent).empty());

    InjectCode("/use_crystal", 225);
    accept->onClick_ExtendFriend();
    ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
    box->onClick_Yes();
    // The confirmation is a box as well, so the dialog count is needed to know that the one now
    // showing is the common dialog.
    ASSERT_TRUE(RunUntil([&] { return Dialogs() > 0 && box->isShowing(); }, 10));
    box->onClick_Ok(); // the common dialog's Retry
    RunFor(0.3);
    // The one call is the refused purchase itself, and the pause before this line gives a second
    // one time to show up.
    EXPECT_EQ(Count("/use_crystal"), 1);
}

} // namespace
} // namespace TitleTests
