// The ranking list taking a long reply: the rows built at once stand at their own cells, the placeholder cells are
// records pictured by a few tiles only in and near the list's window (following a scroll), the swap puts each new
// row at its cell, and once it is over every row is real, no tile is left and a layout of the grid moves nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/screens/mission/UI_Mission_RankingEventRankingList.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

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
    // The cells whose centre lies within the panel's window.
    std::vector<int32_t> CellsInWindow() {
        const float centre = panel->baseClipRegion().y + panel->clipOffset().y;
        const float gridY = screen->listParent->transform()->localPosition().y;
        std::vector<int32_t> cells;
        for (int32_t i = 0; i < kRows; ++i)
            if (std::fabs(gridY - kCell * float(i) - centre) <= 100)
                cells.push_back(i);
        return cells;
    }
    // Every cell in the window shows one object: its row once real, else a tile named after the row's rank.
    void ExpectWindowPictured(const char* when) {
        const auto cells = ChildrenByCell();
        for (const int32_t cell : CellsInWindow()) {
            ASSERT_EQ(cells[size_t(cell)].size(), 1u) << when << ", cell " << cell;
            const Obj<GameObject>& shown = cells[size_t(cell)][0];
            if (screen->createList[size_t(cell)] != nullptr)
                EXPECT_EQ(shown, screen->createList[size_t(cell)]) << when << ", cell " << cell;
            else
                EXPECT_EQ(shown->name().ToUTF8(), "DummyItem - Rank_" + std::to_string(1000 + cell)) << when;
        }
    }

    TestPrefabStore prefabs;
    Obj<UI_Mission_RankingEventRankingList> screen;
    Obj<UIPanel> panel;
    Obj<UIGrid> grid;
    GetRankingResponse reply;
};

} // namespace

TEST_F(RankingListTest, PlaceholdersAreRecordsPicturedOnlyNearTheWindow) {
    screen->onGetRanking(&reply);
    // Built at once: rows 0 to 4, the last and those within five of the player's (25 to 35), at their own cells.
    int32_t real = 0;
    for (int32_t i = 0; i < kRows; ++i) {
        const Obj<GameObject>& row = screen->createList[size_t(i)];
        const bool expected = i < 5 || i == kRows - 1 || (i >= 25 && i <= 35);
        EXPECT_EQ(row != nullptr, expected) << i;
        if (row == nullptr)
            continue;
        ++real;
        EXPECT_EQ(row->transform()->localPosition(), Vector3(0, -kCell * float(i), 0)) << i;
    }
    EXPECT_EQ(real, 17);
    // Far fewer objects than rows: the rows and a few tiles.
    EXPECT_LT(screen->listParent->transform()->childCount(), 17 + 20);
    ExpectWindowPictured("first frame");

    // Scrolled down to rows 45 to 49 (placeholders): tiles follow in the next frame.
    screen->scrollView->transform()->set_localPosition(Vector3(0, 1800, 0));
    panel->set_clipOffset(TavroEngine::Vector2(0, -1800));
    Step();
    ExpectWindowPictured("scrolled");
    ASSERT_EQ(CellsInWindow().front(), 45);
}

TEST_F(RankingListTest, TheSwapPutsEachRowAtItsCellAndLeavesNoTile) {
    // From the top (not around the player): the grid lays out again in the next frame, by the rows' cells.
    screen->RankingRangeType = GameEnum::RankingRangeType::Top;
    screen->onGetRanking(&reply);
    Step();
    ExpectWindowPictured("after the layout");
    for (int frame = 0; frame < 40; ++frame)
        Step();
    // Rows 5 to 24 are real by now, each at its cell.
    for (int32_t i = 5; i < 25; ++i) {
        ASSERT_NE(screen->createList[size_t(i)], nullptr) << i;
        EXPECT_EQ(screen->createList[size_t(i)]->transform()->localPosition(), Vector3(0, -kCell * float(i), 0));
    }
    ExpectWindowPictured("mid-swap");
    for (int frame = 0; frame < 200; ++frame)
        Step();
    for (int32_t i = 0; i < kRows; ++i)
        ASSERT_NE(screen->createList[size_t(i)], nullptr) << i;
    Step(); // the last tiles are destroyed after the pass that let them go
    EXPECT_EQ(screen->listParent->transform()->childCount(), kRows);
    const auto cells = ChildrenByCell();
    for (int32_t i = 0; i < kRows; ++i)
        EXPECT_EQ(cells[size_t(i)].size(), 1u) << i;
    // A layout of the grid now moves nothing.
    grid->Reposition();
    const auto again = ChildrenByCell();
    for (int32_t i = 0; i < kRows; ++i)
        EXPECT_EQ(again[size_t(i)], cells[size_t(i)]) << i;
}

} // namespace RankingListTests
