// The friend search against the test game server: recommended users as placeholder rows named by index and id
// (made as they near the view), a tap sending a friend request ("/request_friend" with the user's id) and a second one
// refused in its box; the id search sending the typed text, its result kept for the user search (no new recommendation
// asked), and an unknown id's box.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/UI_FriendSearch.h"
#include "game/screens/UI_IdSearch.h"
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
using namespace Tovrin1::Network;

// Runs two search screens frame by frame against a scripted server, then compares the rows they
// list and the requests they send. SetUp registers the row prefabs and opens a session first,
// since the screen makes its rows from those prefabs and its requests need the session.
// EnterSearch builds the screen and returns once it has entered; Rows, Row and Answer then read
// the grid and the shared message box. The tests and the screens share state through
// gv::Instance(), where a filled OtherUserList makes the user search list that result without
// asking the server.
ReplyValue UserRow(int64_t id, const char* name) {
    ReplyMap icon;
    icon.Set("id", int64_t(1));
    icon.Set("name", int64_t(900002));
    icon.Set("asset_bundle_name", std::string());
    ReplyMap u;
    u.Set("user_id", id);
    u.Set("name", std::string(name));
    u.Set("level", int64_t(4));
    u.Set("introduction", std::string("hey"));
    u.Set("update_date", std::string("2026/12/17 09:00:00"));
    u.Set("icon", ReplyValue(ReplyList{ReplyValue(icon)}));
    return ReplyValue(u);
}

class FriendSearchTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        Obj<GameObject> dummy = MakeGroup("UI_DummyItem", Obj<GameObject>());
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        m_Prefabs.Register("Prefabs/UI/UI_DummyItem", dummy);
        Obj<GameObject> row = MakeGroup("UI_OtherUser", Obj<GameObject>());
        Obj<UI_OtherUser> item = row->AddComponent<UI_OtherUser>();
        item->name = MakeGroup("Name", row);
        item->name->AddComponent<UILabel>();
        // The row carries a name label only; the other references of UI_OtherUser keep their
        // defaults.
        m_Prefabs.Register("Prefabs/UI/UI_OtherUser", row);
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->SessionId = std::string("search-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
        // The server gets the same id and key that the client holds in gv, so both ends speak of
        // one session.
        server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
        RequestHelper::createDefaultTable();
        gv::Instance()->My = std::make_shared<gv::User>();
        gv::Instance()->My->UserId = std::string("4242");
        // Null stands for "no kept result". With a list left here, the first test would see those
        // users and no recommendation request.
        gv::Instance()->OtherUserList = nullptr;
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    Obj<UI_FriendSearch> EnterSearch() {
        Obj<GameObject> go = MakeGroup("Menu_Friend_FriendSearch", Obj<GameObject>());
        // The object stays inactive until its references are set, so whatever runs on activation
        // finds them in place.
        go->SetActive(false);
        Obj<UI_FriendSearch> s = go->AddComponent<UI_FriendSearch>();
        s->scrollView = MakeGroup("Scroll", go);
        s->scrollView->AddComponent<UIPanel>();
        s->scrollView->AddComponent<UIScrollView>();
        s->parent = MakeGroup("Grid", s->scrollView);
        Obj<UIGrid> grid = s->parent->AddComponent<UIGrid>();
        grid->maxPerLine = 1;
        grid->cellHeight = 0.5f; // three rows inside the band at first
        s->yourId = MakeGroup("YourId", go);
        s->yourId->AddComponent<UILabel>();
        go->SetActive(true);
        Frame();
        // The wait below ends when the state leaves ObjectDisable, so that state has to be set
        // before onEnter for the change to mean that entering has got under way.
        s->set_FadeState(MenuContents::Fade::ObjectDisable);
        s->onEnter(MenuContents::CompleteEventHandler());
        EXPECT_TRUE(RunUntil([s] { return s->FadeState() != MenuContents::Fade::ObjectDisable; }, 10));
        // The rows near the view are made over the following frames; a caller may read them as
        // soon as this returns.
        Frame();
        Frame();
        return s;
    }
    // Names of the active children, sorted as text. That equals list order because the index is
    // padded to three digits: "002_" sorts before "010_". A user whose row is not made yet does
    // not appear.
    static std::vector<std::string> Rows(const Obj<GameObject>& grid) {
        std::vector<std::string> rows;
        Obj<TavroEngine::Transform> t = grid->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf())
                rows.push_back(t->GetChild(i)->name().ToUTF8());
        // Rows are made in the order they near the view: the names tell the list's order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Finds a made row by its full name, index included. The result is null for a user still
    // waiting as a placeholder, so ask only for names that Rows would list.
    static Obj<UI_OtherUser> Row(const Obj<GameObject>& grid, const std::string& name) {
        Obj<TavroEngine::Transform> t = grid->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf() && t->GetChild(i)->name().ToUTF8() == name)
                return t->GetChild(i)->gameObject()->GetComponent<UI_OtherUser>();
        return nullptr;
    }
    // Gives "caption: message", or an empty string when no box shows in time, so a missing box
    // fails the comparison instead of reading stale text. Close the box before the next action:
    // one left open would satisfy the wait at once with the old answer.
    std::string Answer() {
        if (!RunUntil([this] { return box->isShowing(); }, 10))
            return "";
        return box->Caption().ToUTF8() + ": " + BoxMessage();
    }

    TestPrefabStore m_Prefabs;
};

TEST_F(FriendSearchTest, RecommendedUsersAreAskedOnce) {
    // The third id needs more than 32 bits; cut to 32 it would come back as 705032707, in the
    // row's name as well as in the request.
    server->SetSearchUsers({UserRow(701, "Ada"), UserRow(702, "Bo"), UserRow(5000000003, "Cy"), UserRow(704, "Di")});
    Obj<UI_FriendSearch> search = EnterSearch();
    ASSERT_FALSE(HasFatalFailure());
    // Type 1 asks for recommendations; the id search in the next test sends 0.
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/search_user").Find("search_type")), 1);
    EXPECT_EQ(Rows(search->parent), (std::vector<std::string>{"000_701", "001_702", "002_5000000003"}))
        << "the fourth user, below the band, is still a placeholder";
    // With cells 0.5 high the rows stand at 0, -0.5, -1 and -1.5. Raising the grid by 1 brings the
    // fourth to -0.5, where the second was made on entry. Rows already made stay when they move
    // away.
    search->parent->transform()->set_localPosition(TavroEngine::Vector3(0, 1, 0));
    Frame();
    Frame();
    EXPECT_EQ(Rows(search->parent), (std::vector<std::string>{"000_701", "001_702", "002_5000000003", "003_704"}));
    EXPECT_EQ(search->yourId->GetComponent<UILabel>()->text().ToUTF8(), "4242");

    Row(search->parent, "002_5000000003")->onClick_ListOtherUser();
    EXPECT_EQ(Answer(), "Success: Your friend request is sent.");
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/request_friend").Find("request_user_id")), 5000000003);
    box->onClick_Ok();
    Row(search->parent, "002_5000000003")->onClick_ListOtherUser();
    EXPECT_EQ(Answer(), "Error: The friend request could not be sent.") << "asked already: 18";
    EXPECT_EQ(server->FriendRequestCount(), 1);
}

TEST_F(FriendSearchTest, AnIdSearchsResultIsListedByTheUserSearch) {
    server->SetSearchUsers({UserRow(701, "Ada"), UserRow(702, "Bo")});
    Obj<GameObject> go = MakeGroup("Menu_Friend_IDSearch", Obj<GameObject>());
    Obj<UI_IdSearch> id = go->AddComponent<UI_IdSearch>();
    id->userId = MakeGroup("Field", go)->AddComponent<UILabel>();
    Frame();
    id->userId->set_text(System::String(u"999"));
    id->onClick_IdSearch();
    EXPECT_EQ(Answer(), "Failed: No player has that id.");
    box->onClick_Ok();

    id->userId->set_text(System::String(u"702"));
    id->onClick_IdSearch();
    // The filled list is the sign that the reply has been taken in; the screen entered below
    // depends on it.
    ASSERT_TRUE(RunUntil([] { return gv::Instance()->OtherUserList != nullptr; }, 10));
    EXPECT_EQ(*LastData("/search_user").Find("target_value")->AsText(), "702");
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/search_user").Find("search_type")), 0);

    Obj<UI_FriendSearch> search = EnterSearch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Rows(search->parent), (std::vector<std::string>{"000_702"}));
    // The two requests are those for 999 and 702. A recommendation asked by EnterSearch would be
    // the third.
    EXPECT_EQ(Count("/search_user"), 2) << "the kept result: no recommendation asked";
}

} // namespace
} // namespace TitleTests
