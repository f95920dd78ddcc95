// The friend list against the test game server: the synchronised friends as rows in the chosen key's order, a
// removal confirmed ("/reject_friend" with the friend's user id) and the list read again, a cancelled one sending
// nothing, the refusal codes' boxes, the last-login texts at their bounds, and the friend row with the introduction.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_Friend_FriendList.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

// A screen that takes the introduction row's request message.
class FriendDataTarget : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(FriendDataTarget, MyScriptBehaviour)
public:
    // Stores the row's friend, or a null pointer when the message itself is null, so a message
    // without data still adds an entry and the size of the list equals the number of calls.
    void onClick_FriendRequest(Ref<RowMessage> friendData) {
        asked.push_back(friendData != nullptr ? friendData->Row<Tovrin1::Model::Friend>() : nullptr);
    }
    // Holds the shared pointers themselves, which lets a test check that the very same friend
    // object arrived and not merely an equal one.
    std::vector<std::shared_ptr<Tovrin1::Model::Friend>> asked;
};
TAVRO_REGISTER_SCRIPT_CLASS(FriendDataTarget, "", "Tovrin1.dll") {
    klass.Method<&FriendDataTarget::onClick_FriendRequest>();
}

namespace TitleTests {
namespace {

using TavroEngine::GameObject;
using namespace Tovrin1::Network;
using Sort = GridBase::SortType;

// Ends the wait on either outcome of the synchronisation: the waiting loop stops as soon as one
// flag is set, and the assertion on done after it then tells a failure from a success.
struct FriendSyncDone : SyncUserDataListener::IEventListener {
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};

// Builds one friend as the server sends it, with two different ids: the friend's own "user_id" at
// the top and the row's "id" inside the nested "user" map. The ids are 64 bits wide because the
// tests use values such as 5000000001, which no 32-bit integer holds. The "update_date" is what
// the last-login text is counted from; the creation date is the same for all rows.
ReplyValue FriendRow(int64_t rowId, int64_t userId, const char* name, int64_t level, const char* updated) {
    ReplyMap user;
    user.Set("id", rowId);
    ReplyMap f;
    f.Set("user_id", userId);
    f.Set("name", std::string(name));
    f.Set("level", level);
    f.Set("introduction", std::string("hi"));
    f.Set("update_date", std::string(updated));
    f.Set("creation_date", std::string("2026/12/01 00:00:00"));
    f.Set("user", ReplyValue(user));
    return ReplyValue(f);
}

class FriendListTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        // The row prefab is built in code and registered under its resource path. It has just the
        // two labels that Rows() reads, so a test that looks at another part of the row must add
        // that part here first.
        Obj<GameObject> row = MakeGroup("UI_FriendListItem", Obj<GameObject>());
        Obj<UI_FriendListItem> item = row->AddComponent<UI_FriendListItem>();
        item->name = MakeGroup("Name", row)->AddComponent<UILabel>();
        item->LastLogin = MakeGroup("Login", row)->AddComponent<UILabel>();
        m_Prefabs.Register("Prefabs/UI/UI_FriendListItem", row);
        // The clock object has to exist before SyncAndEnter() or a test sets the server time
        // through it.
        gv::Instance()->Now = std::make_shared<TimeNow>();
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // Signs in, synchronises and opens the screen. The friends must be given to the server before
    // this call, since the synchronisation is what brings them to the client. An ASSERT that fails
    // in here leaves this helper but not the test, so callers check HasFatalFailure() before they
    // touch screen.
    void SyncAndEnter() {
        gv::Instance()->SessionId = std::string("friend-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        // The server must know the same session id and key as the client before the first request
        // is sent.
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        RequestHelper::createDefaultTable();
        auto listener = std::make_shared<FriendSyncDone>();
        RequestHelper::syncUserDataRequest(listener);
        ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
        ASSERT_TRUE(listener->done);
        // Fixes the time from which the ages are counted: at 10:00 on the 17th, an update at 09:30
        // the same day reads "30 min ago" and one at 10:00 on the 15th reads "2 d ago".
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
        Obj<GameObject> go = MakeGroup("Menu_Friend_FriendList", Obj<GameObject>());
        // The object stays inactive while its grid and label are attached, and is activated once
        // the screen's references are set.
        go->SetActive(false);
        screen = go->AddComponent<UI_Friend_FriendList>();
        Obj<GameObject> view = MakeGroup("Scroll", go);
        view->AddComponent<UIPanel>();
        view->AddComponent<UIScrollView>();
        screen->parent = MakeGroup("Grid", view);
        Obj<FriendGrid> grid = screen->parent->AddComponent<FriendGrid>();
        // One row per line makes the height alone give the order, which Rows() depends on; with
        // more columns several rows would share a height.
        grid->maxPerLine = 1;
        grid->sorting = UIGrid::Sorting::Custom;
        screen->sortLabel = MakeGroup("Sort", go)->AddComponent<UILabel>();
        go->SetActive(true);
        Frame();
        // Puts the fade into a known state before entering, so that the wait below can take any
        // change from it as the sign that the screen has begun to show.
        screen->set_FadeState(MenuContents::Fade::ObjectDisable);
        screen->onEnter(MenuContents::CompleteEventHandler());
        ASSERT_TRUE(RunUntil([this] { return screen->FadeState() != MenuContents::Fade::ObjectDisable; }));
        Frame();
    }
    // The rows in grid order (by their laid-out height): "name login".
    std::vector<std::string> Rows() const {
        // Each row is paired with its negated local y, because rows further down have a smaller y:
        // heights of 0, -100 and -200 become the keys 0, 100 and 200, and an ascending sort then
        // reads from top to bottom. Rows at equal height would fall back to the order of their
        // texts.
        std::vector<std::pair<float, std::string>> rows;
        Obj<TavroEngine::Transform> t = screen->parent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            Obj<GameObject> go = t->GetChild(i)->gameObject();
            if (!go->activeSelf())
                continue;
            Obj<UI_FriendListItem> item = go->GetComponent<UI_FriendListItem>();
            rows.emplace_back(-go->transform()->localPosition().y,
                              item->name->text().ToUTF8() + " " + item->LastLogin->text().ToUTF8());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (auto& [y, n] : rows)
            names.push_back(n);
        return names;
    }
    // Finds the row by its object's name, not by its label, and skips inactive children. With
    // duplicate names the first child wins. The result is null when nothing matches, and the tests
    // call methods on it directly, so the name must be one that is listed at that moment.
    Obj<UI_FriendListItem> RowNamed(const std::string& name) const {
        Obj<TavroEngine::Transform> t = screen->parent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf() && t->GetChild(i)->name().ToUTF8() == name)
                return t->GetChild(i)->gameObject()->GetComponent<UI_FriendListItem>();
        return nullptr;
    }
    // Waits for a box and returns "caption: message", so a box without a caption gives a text that
    // starts with ": ". If no box appears in time the result is empty and the caller's comparison
    // fails. It reads whichever box is showing, so the previous one has to be answered first.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }

    Obj<UI_Friend_FriendList> screen;
    TestPrefabStore m_Prefabs;
};

TEST_F(FriendListTest, SortedByLevelThenOneRemovedAndTheListRebuilt) {
    // The server's order is neither the level order nor its reverse: levels 30, 12 and 20 must
    // come out as Bo, Cy, Ada, so a list left unsorted would fail.
    server->SetFriends({FriendRow(1, 5000000001, "Ada", 30, "2026/12/17 09:30:00"),
                        FriendRow(2, 5000000002, "Bo", 12, "2026/12/15 10:00:00"),
                        FriendRow(3, 5000000003, "Cy", 20, "2026/12/17 07:00:00")});
    SyncAndEnter();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(screen->sortLabel->text().ToUTF8(), "Sort");
    screen->onChangeActiveSort(Sort::Level);
    Frame();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bo 2 d ago", "Cy 3 h ago", "Ada 30 min ago"}));

    // No sends nothing.
    RowNamed("Cy")->onClick_FriendReject();
    EXPECT_EQ(Answer(), ": Remove Cy from your friends?");
    box->onClick_No();
    // Leaves time for a wrongly sent request to reach the server; checking the count at once could
    // pass before it arrived.
    RunFor(0.1);
    EXPECT_EQ(Count("/reject_friend"), 0);

    // The player's record as the last synchronisation left it: three friends.
    const auto record = std::make_shared<gv::User>();
    // The test keeps its own pointer to this record. At the end, comparing pointers shows whether
    // the record was replaced, and the count of 3 shows whether it was changed in place.
    record->FriendCount = 3;
    gv::Instance()->My = record;
    RowNamed("Cy")->onClick_FriendReject();
    ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
    box->onClick_Yes();
    EXPECT_EQ(Answer(), ": Cy is no longer your friend.");
    // The row id of Cy is 3, so this value proves that the user id was sent. It also proves the
    // full width: cut to 32 bits, 5000000003 would arrive as 705032707.
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/reject_friend").Find("friend_id")), 5000000003);
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([this] { return Rows().size() == 2; }, 10));
    // The login ages count on from the synced server time by the real clock, so a slow machine may see Ada's
    // half hour grow by a few minutes before the rebuilt list is drawn.
    const std::vector<std::string> rows = Rows();
    // Bo, level 12, still stands before Ada, level 30, so the rebuilt list keeps the level order
    // chosen earlier.
    EXPECT_EQ(rows[0], "Bo 2 d ago");
    // Searching backwards from position 0 is a prefix test. Together with the ending checked next
    // it accepts 30 to 39 minutes.
    EXPECT_EQ(rows[1].rfind("Ada 3", 0), 0u) << rows[1];
    EXPECT_TRUE(rows[1].ends_with(" min ago")) << rows[1];
    EXPECT_EQ(server->FriendCount(), 2);
    // The removal's reply carries the player's record too; the friend replies commit their rows only, so the
    // record stays the one the last synchronisation wrote.
    EXPECT_EQ(gv::Instance()->My, record);
    EXPECT_EQ(record->FriendCount, 3);
}

TEST_F(FriendListTest, RefusedRemovalsAndSlotPurchasesShowTheirBoxOrTheCommonDialogThatResendsNothing) {
    server->SetFriends({FriendRow(1, 77, "Ada", 30, "2026/12/17 09:30:00")});
    SyncAndEnter();
    ASSERT_FALSE(HasFatalFailure());
    // A refused slot purchase: the dialog's Retry spends nothing again.
    InjectCode("/use_crystal", 225);
    screen->onClick_ExtendFriend();
    ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
    box->onClick_Yes();
    ASSERT_TRUE(RunUntil([&] { return Dialogs() > 0 && box->isShowing(); }, 10));
    box->onClick_Ok(); // the common dialog's Retry
    RunFor(0.3);
    EXPECT_EQ(Count("/use_crystal"), 1);

    // The codes with a text have a box of their own; a null text means the common dialog is
    // expected instead. The row for 101 stands last because its dialog is left unanswered, so a
    // row added after it would first need that dialog closed.
    const struct {
        int code;
        const char* box;
    } rows[] = {{21, "Failed: That player is no longer your friend."},
                {22, "Failed: Your friends could not be updated."},
                {225, nullptr},
                {101, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        InjectCode("/reject_friend", row.code);
        // The count of dialogs runs through the whole test and already includes the one from the
        // slot purchase, so each round compares with its own starting value.
        const int dialogs = Dialogs();
        RowNamed("Ada")->onClick_FriendReject();
        ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
        box->onClick_Yes();
        if (row.box != nullptr) {
            EXPECT_EQ(Answer(), row.box);
            box->onClick_Ok();
            RunFor(0.1);
        } else {
            EXPECT_TRUE(RunUntil([&] { return Dialogs() > dialogs; }, 10));
            if (row.code == 225) {
                ASSERT_TRUE(RunUntil([this] { return box->isShowing(); }, 10));
                // Earlier rounds have sent removals too, so the count is taken just before Retry
                // and must not grow after it.
                const int sent = Count("/reject_friend");
                box->onClick_Ok(); // the common dialog's Retry
                RunFor(0.3);
                EXPECT_EQ(Count("/reject_friend"), sent) << "the dialog sends no second removal";
            }
        }
    }
    EXPECT_EQ(server->FriendCount(), 1) << "the row stays";
}

// The row is named by the friend and shows its name, introduction, level in decimal and the short time since the
// row's update (a day and a second ago: one day); the picture stays the prefab's; a tap asks the target with the row.
TEST_F(FriendListTest, TheIntroductionRowShowsTheFriendAndAsksItsTarget) {
    Obj<GameObject> prefab = MakeGroup("UI_FriendData", Obj<GameObject>());
    Obj<UI_FriendData> shape = prefab->AddComponent<UI_FriendData>();
    // The fields of this row hold objects, where the friend list's row holds labels. The loop goes
    // through pointers to the four fields, giving each a child object with a label on it.
    for (auto [field, name] : {std::pair{&shape->name, "Name"}, std::pair{&shape->level, "Level"},
                               std::pair{&shape->description, "Description"}, std::pair{&shape->LastLogin, "Login"}}) {
        *field = MakeGroup(name, prefab);
        (*field)->AddComponent<UILabel>();
    }
    m_Prefabs.Register("Prefabs/UI/UI_FriendData", prefab);
    gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 1));
    Obj<GameObject> screenObject = MakeGroup("Screen", Obj<GameObject>());
    Obj<FriendDataTarget> target = screenObject->AddComponent<FriendDataTarget>();
    Obj<GameObject> grid = MakeGroup("Grid", screenObject);
    grid->AddComponent<UIGrid>();

    // The reply row is a temporary that lives until the end of this statement, which is long
    // enough for createFriend to read its map.
    auto f = std::make_shared<Tovrin1::Model::Friend>(
        Tovrin1::Model::Friend::createFriend(*FriendRow(7, 3000000000, "Ash", 42, "2026/12/16 10:00:00").AsMap()));
    Obj<UI_FriendData> row = UI_FriendData::create(screenObject, grid, f);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->gameObject()->name().ToUTF8(), "Ash");
    EXPECT_EQ(row->transform()->parent(), grid->transform());
    auto text = [](const Obj<GameObject>& go) { return go->GetComponent<UILabel>()->text().ToUTF8(); };
    EXPECT_EQ(text(row->name), "Ash");
    EXPECT_EQ(text(row->description), "hi");
    EXPECT_EQ(text(row->level), "42");
    EXPECT_EQ(text(row->LastLogin), "1 d ago") << "the English screens write the unit in English";
    EXPECT_EQ(row->FriendData, f);

    row->onClick_ListFriendData();
    // Gives the message a frame to arrive before the target's list is read.
    Frame();
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0], f) << "the message carries the friend";
}

// The bounds pick the unit, and the unit is written in the selected language by the project's text rows.
TEST_F(FriendListTest, LastLoginAtItsBoundsInEitherLanguage) {
    const System::DateTime now(2026, 12, 17, 12, 0, 0);
    // Turns an age into a moment before the fixed time: 23:59:59 is 86399 seconds and still counts
    // in hours, while 24:00:00 is 86400 and becomes one day. Parts of a unit are dropped, so 30
    // seconds give 0 minutes and 49 hours give 2 days.
    auto ago = [&](int h, int m, int s) {
        return UI_FriendListItem::ElapsedShort(now, now - System::TimeSpan::FromSeconds(h * 3600 + m * 60 + s))
            .ToUTF8();
    };
    const struct {
        int h, m, s;
        const char* japanese;
        const char* english;
    } rows[] = {{23, 59, 59, "23時間前", "23 h ago"}, {24, 0, 0, "1日前", "1 d ago"},
                {0, 59, 59, "59分前", "59 min ago"},  {1, 0, 0, "1時間前", "1 h ago"},
                {0, 0, 30, "0分前", "0 min ago"},     {49, 0, 0, "2日前", "2 d ago"}};
    for (const auto& r : rows) {
        Localization::set_language(u"Japanese");
        EXPECT_EQ(ago(r.h, r.m, r.s), r.japanese);
        // English comes second, so the language left selected after the loop is the one the other
        // tests' texts are written in.
        Localization::set_language(u"English");
        EXPECT_EQ(ago(r.h, r.m, r.s), r.english);
    }
}

} // namespace
} // namespace TitleTests
