// The ranking list taking a long reply: the rows built at once are real, every other row is a placeholder object
// named after its rank, all in createList and laid out at their own cells; the swap takes one step per frame (a
// placeholder removed, then its row made where it stood), and once it is over every row is real at its cell and no
// placeholder is left.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/network/CallResponses.h"
#include "game/screens/mission/UI_Mission_RankingEventRankingList.h"
#include "game/sys/cSceneManager.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/support/LogCapture.h"

namespace RankingListTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Network::GetRankingResponse;

constexpr int32_t kRows = 60;
constexpr float kCell = 40;

class RankingListTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        prefabs.Install();
        const Obj<GameObject> dummy = MakeGroup("UI_DummyItem", Obj<GameObject>());
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        prefabs.Register("Prefabs/UI/UI_DummyItem", dummy);
        const Obj<GameObject> row = MakeGroup("UI_RankingEventRankingItem", Obj<GameObject>());
        const Obj<UI_RankingEventRankingItem> item = row->AddComponent<UI_RankingEventRankingItem>();
        item->topObject = MakeGroup("Top", row);
        item->name = MakeGroup("Name", item->topObject)->AddComponent<UILabel>();
        item->ranking = MakeGroup("Rank", item->topObject)->AddComponent<UILabel>();
        item->point = MakeGroup("Point", item->topObject)->AddComponent<UILabel>();
        prefabs.Register("Prefabs/UI/UI_RankingEventRankingItem", row);
        // A view 200 high over one column of 40-high cells: five rows in the window.
        const Obj<GameObject> go = MakeGroup("Menu_Mission_RankingEventRankingList", Obj<GameObject>());
        go->SetActive(false);
        screen = go->AddComponent<UI_Mission_RankingEventRankingList>();
        screen->scrollView = MakeGroup("List", go);
        panel = screen->scrollView->AddComponent<UIPanel>();
        panel->set_baseClipRegion(TavroEngine::Vector4(0, 0, 780, 200));
        screen->scrollView->AddComponent<UIScrollView>();
        screen->listParent = MakeGroup("Grid", screen->scrollView);
        screen->listParent->transform()->set_localPosition(Vector3(0, 80, 0));
        grid = screen->listParent->AddComponent<UIGrid>();
        grid->arrangement = UIGrid::Arrangement::Vertical;
        grid->cellWidth = 760;
        grid->cellHeight = kCell;
        go->SetActive(true);
        Step();
        reply.RankingList = std::make_shared<std::vector<GetRankingResponse::Ranking>>();
        for (int32_t i = 0; i < kRows; ++i)
            reply.RankingList->push_back({int64_t(1000 + i), "Rider " + std::to_string(i), int64_t(9000 - i), {}});
        reply.MyRankingIndex = 30;
    }
    void TearDown() override {
        prefabs.Uninstall();
        MenuBoxTest::TearDown();
    }

    // The active children of the grid standing at each cell (every child must stand exactly at one).
    std::vector<std::vector<Obj<GameObject>>> ChildrenByCell() {
        std::vector<std::vector<Obj<GameObject>>> cells(kRows);
        const Obj<Transform> t = screen->listParent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            const Obj<GameObject> child = t->GetChild(i)->gameObject();
            if (!child->activeSelf())
                continue;
            const Vector3 p = t->GetChild(i)->localPosition();
            const float cell = -p.y / kCell;
            EXPECT_EQ(p.x, 0.0f) << child->name().ToUTF8();
            EXPECT_EQ(cell, std::floor(cell)) << child->name().ToUTF8();
            if (cell >= 0 && cell < kRows && cell == std::floor(cell))
                cells[size_t(cell)].push_back(child);
        }
        return cells;
    }
    static bool IsRow(const Obj<GameObject>& go) {
        return go != nullptr && go->GetComponent<UI_RankingEventRankingItem>() != nullptr;
    }
    static bool IsPlaceholder(const Obj<GameObject>& go) {
        return go != nullptr && go->GetComponent<UI_DummyItem>() != nullptr;
    }

    TestPrefabStore prefabs;
    Obj<UI_Mission_RankingEventRankingList> screen;
    Obj<UIPanel> panel;
    Obj<UIGrid> grid;
    GetRankingResponse reply;
};

} // namespace

TEST_F(RankingListTest, EveryRowOffTheRealOnesIsANamedPlaceholderAtItsCell) {
    screen->onGetRanking(&reply);
    // Real at once: rows 0 to 4, the last and those within five of the player's (25 to 35).
    ASSERT_EQ(screen->createList.size(), size_t(kRows));
    EXPECT_EQ(screen->listParent->transform()->childCount(), kRows) << "one object per row";
    const auto cells = ChildrenByCell();
    for (int32_t i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const Obj<GameObject>& entry = screen->createList[size_t(i)];
        const bool real = i < 5 || i == kRows - 1 || (i >= 25 && i <= 35);
        if (real) {
            EXPECT_TRUE(IsRow(entry));
        } else {
            ASSERT_TRUE(IsPlaceholder(entry));
            EXPECT_EQ(entry->name().ToUTF8(), "DummyItem - Rank_" + std::to_string(1000 + i));
        }
        ASSERT_EQ(cells[size_t(i)].size(), 1u);
        EXPECT_EQ(cells[size_t(i)][0], entry) << "each entry stands at its own cell";
    }
}

TEST_F(RankingListTest, TheSwapTakesOneStepAFrameAndLeavesEveryRowRealAtItsCell) {
    // From the top (not around the player): only rows 0 to 4 and the last are real at first.
    screen->RankingRangeType = GameEnum::RankingRangeType::Top;
    screen->onGetRanking(&reply);
    Step();
    int frames = 0;
    while (!IsRow(screen->createList[5]) && frames < 10) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(IsRow(screen->createList[5]));
    EXPECT_TRUE(IsPlaceholder(screen->createList[6]));
    // Row 6: its placeholder goes in one frame, its row comes in the next.
    Step();
    EXPECT_EQ(screen->createList[6], nullptr) << "the placeholder removed";
    EXPECT_FALSE(IsRow(screen->createList[6]));
    Step();
    ASSERT_TRUE(IsRow(screen->createList[6]));
    EXPECT_EQ(screen->createList[6]->transform()->localPosition(), Vector3(0, -kCell * 6, 0)) << "where it stood";
    EXPECT_TRUE(IsPlaceholder(screen->createList[7]));

    for (int frame = 0; frame < 2 * kRows; ++frame)
        Step();
    for (int32_t i = 0; i < kRows; ++i)
        ASSERT_TRUE(IsRow(screen->createList[size_t(i)])) << i;
    EXPECT_EQ(screen->listParent->transform()->childCount(), kRows) << "no placeholder left";
    const auto cells = ChildrenByCell();
    for (int32_t i = 0; i < kRows; ++i) {
        ASSERT_EQ(cells[size_t(i)].size(), 1u) << i;
        EXPECT_EQ(cells[size_t(i)][0], screen->createList[size_t(i)]) << i;
    }
}

// A reply near the top of the player's range keeps the view where it stood, and resets the scroll over the grid:
// the grid's next layout settles the view again. A reply also builds while a parent of the screen is hidden (the
// screen's own object is what counts) and is dropped while the screen itself is.
TEST_F(RankingListTest, ANearTopReplyKeepsTheViewOverTheGridAndOnlyTheScreensOwnFlagDropsAReply) {
    reply.MyRankingIndex = 1;
    screen->RankingRangeType = GameEnum::RankingRangeType::MySelf;
    const Vector3 at = screen->scrollView->transform()->localPosition();
    screen->onGetRanking(&reply);
    EXPECT_EQ(screen->scrollView->transform()->localPosition(), at);
    EXPECT_TRUE(bool(grid->onReposition)) << "the scroll reset is bound to the grid's layout";

    const Obj<GameObject> holder = MakeGroup("Holder", Obj<GameObject>());
    screen->transform()->SetParent(holder->transform(), false);
    holder->SetActive(false);
    reply.RankingList->resize(3);
    screen->onGetRanking(&reply);
    EXPECT_EQ(screen->createList.size(), 3u) << "built beneath a hidden parent";
    holder->SetActive(true);
    screen->gameObject()->SetActive(false);
    reply.RankingList->resize(2);
    screen->onGetRanking(&reply);
    EXPECT_EQ(screen->createList.size(), 3u) << "dropped while the screen's own object is hidden";
}

// A failed request whose common error is answered with neither retry nor the title stays on the screen: the session
// is kept and no scene change starts.
TEST_F(RankingListTest, AFailureAnsweredWithNeitherRetryNorTitleStaysOnTheScreen) {
    gv::Create();
    Tovrin1::Sys::cSceneManager::Init();
    LogCapture quiet;
    screen->onGetRankingFailed(39);
    const Obj<GameObject> go = GameObject::Find(System::String(u"CommonErrorHelper"));
    ASSERT_NE(go, nullptr);
    go->GetComponent<CommonErrorHelper>()->Handler(CommonErrorHelper::Type::None);
    EXPECT_NE(gv::Instance(), nullptr) << "the session was not reset for the title";
    EXPECT_FALSE(Tovrin1::Sys::cSceneManager::IsChangeScene());
    TavroEngine::Object::DestroyImmediate(go);
    Tovrin1::Sys::cSceneManager::Remove();
    gv::Destroy();
}

} // namespace RankingListTests

namespace RankingListTests {

// A day choice reaches the screen as a date, from the day item's tap and from any sender of the message, and the
// day pull-down then reads that date's month and day.
TEST_F(RankingListTest, ADayChoiceReachesTheScreenAsADate) {
    const Obj<GameObject> item = MakeGroup("UI_RankingEventSelectItem", Obj<GameObject>());
    item->AddComponent<UI_RankingEventSelectItem>()->buttonLabel = item->AddComponent<UILabel>();
    prefabs.Register("Prefabs/UI/UI_RankingEventSelectItem", item);
    const Obj<UILabel> dayLabel = MakeGroup("Day", screen->gameObject())->AddComponent<UILabel>();
    screen->pullDownLabels = MakeRef<System::Array<Obj<UILabel>>>(std::initializer_list<Obj<UILabel>>{Obj<UILabel>(), dayLabel});
    const System::DateTime tapped(2026, 3, 14, 18, 30, 5), sent(2026, 2, 9, 7, 0, 0);
    const Obj<GameObject> day = UI_RankingEventSelectItem::create(
        screen->gameObject(), MakeGroup("Days", Obj<GameObject>()), System::String(u"onClick_RankingSelectDailyDate"),
        -1, false, tapped);
    day->GetComponent<UI_RankingEventSelectItem>()->onClick_SlelectButton();
    EXPECT_EQ(screen->DailyDate.Ticks(), tapped.Ticks());
    const std::string tappedLabel = dayLabel->text().ToUTF8();
    screen->gameObject()->SendMessage(System::String(u"onClick_RankingSelectDailyDate"), sent);
    EXPECT_EQ(screen->DailyDate.Ticks(), sent.Ticks());
    EXPECT_NE(dayLabel->text().ToUTF8(), tappedLabel) << "the label follows the date";
}

} // namespace RankingListTests
