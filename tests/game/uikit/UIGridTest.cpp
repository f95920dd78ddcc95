#include <gtest/gtest.h>

#include "engine/script/api/Application.h"
#include "game/uikit/SpringPosition.h"
#include "game/uikit/UIGrid.h"
#include "tests/game/uikit/UICoreFixture.h"

#include <string>
#include <vector>

namespace GridTests {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

class UIGridTest : public UICoreTest {
protected:
    // A grid (disabled, so only the test lays it out) with `count` children named "c0", "c1", ...
    Obj<UIGrid> MakeGrid(int32_t count) {
        Obj<GameObject> go = Make("Grid");
        Obj<UIGrid> grid = go->AddComponent<UIGrid>();
        grid->set_enabled(false);
        for (int32_t i = 0; i < count; ++i)
            Make(("c" + std::to_string(i)).c_str(), go);
        return grid;
    }
    static std::vector<Vector3> Positions(const Obj<TavroEngine::Component>& layout) {
        std::vector<Vector3> out;
        Obj<Transform> t = layout->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            out.push_back(t->GetChild(i)->localPosition());
        return out;
    }
    static std::vector<std::string> Names(UIGrid::TransformList list) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.size; ++i)
            out.push_back(list[i]->name().ToUTF8());
        return out;
    }
};

using V = std::vector<Vector3>;

} // namespace

// Cells line by line or column by column, `maxPerLine` per line, and the pivot's shift of the block of cell origins.
TEST_F(UIGridTest, CellsFillLinesAndThePivotShiftsTheBlock) {
    const struct {
        const char* what;
        int32_t children;
        UIGrid::Arrangement arrangement;
        int32_t maxPerLine;
        UIWidget::Pivot pivot;
        V positions;
    } rows[] = {
        {"one unbounded line", 3, UIGrid::Arrangement::Horizontal, 0, UIWidget::Pivot::TopLeft,
         V{{0, 0, 0}, {200, 0, 0}, {400, 0, 0}}},
        {"three per line", 4, UIGrid::Arrangement::Horizontal, 3, UIWidget::Pivot::TopLeft,
         V{{0, 0, 0}, {200, 0, 0}, {400, 0, 0}, {0, -200, 0}}},
        {"two per column", 4, UIGrid::Arrangement::Vertical, 2, UIWidget::Pivot::TopLeft,
         V{{0, 0, 0}, {0, -200, 0}, {200, 0, 0}, {200, -200, 0}}},
        {"centred 3 x 2", 6, UIGrid::Arrangement::Horizontal, 3, UIWidget::Pivot::Center,
         V{{-200, 100, 0}, {0, 100, 0}, {200, 100, 0}, {-200, -100, 0}, {0, -100, 0}, {200, -100, 0}}},
        {"bottom right of a column", 2, UIGrid::Arrangement::Vertical, 0, UIWidget::Pivot::BottomRight,
         V{{0, 200, 0}, {0, 0, 0}}},
    };
    for (const auto& row : rows) {
        Obj<UIGrid> grid = MakeGrid(row.children);
        grid->arrangement = row.arrangement;
        grid->maxPerLine = row.maxPerLine;
        grid->pivot = row.pivot;
        grid->Reposition();
        EXPECT_EQ(Positions(grid), row.positions) << row.what;
    }
}

// Inactive children are neither placed nor counted, but the pivot shift moves every child; each child keeps its z.
TEST_F(UIGridTest, InactiveChildrenAreSkippedButShifted) {
    Obj<UIGrid> grid = MakeGrid(3);
    Obj<Transform> t = grid->transform();
    t->GetChild(1)->gameObject()->SetActive(false);
    t->GetChild(1)->set_localPosition(Vector3(5, 5, 3));
    t->GetChild(2)->set_localPosition(Vector3(0, 0, 9));
    grid->pivot = UIWidget::Pivot::Right;
    grid->Reposition();
    EXPECT_EQ(Positions(grid), (V{{-200, 0, 0}, {-195, 5, 3}, {0, 0, 9}}));
    EXPECT_EQ(grid->GetChildList().size, 2);
    EXPECT_TRUE(grid->GetChild(2) == nullptr) << "past the end";
    EXPECT_EQ(grid->GetIndex(t->GetChild(2)), 1);
}

// Children that name their cells (cellOf) stand where a grid of every cell would have put them, the pivot shift
// reckoned from the highest named cell; CellPosition answers for any cell, named or not.
TEST_F(UIGridTest, NamedCellsStandWhereTheFullGridPutsThem) {
    const struct {
        UIGrid::Arrangement arrangement;
        int32_t maxPerLine;
        UIWidget::Pivot pivot;
    } layouts[] = {{UIGrid::Arrangement::Horizontal, 3, UIWidget::Pivot::Center},
                   {UIGrid::Arrangement::Vertical, 0, UIWidget::Pivot::TopLeft},
                   {UIGrid::Arrangement::Vertical, 2, UIWidget::Pivot::BottomRight}};
    for (const auto& layout : layouts) {
        const auto setUp = [&](const Obj<UIGrid>& g) {
            g->arrangement = layout.arrangement;
            g->maxPerLine = layout.maxPerLine;
            g->pivot = layout.pivot;
        };
        Obj<UIGrid> full = MakeGrid(6);
        setUp(full);
        full->Reposition();
        const V everyCell = Positions(full);
        // Cells 5, 0 and 3 as the first, second and fourth child; the third names none and keeps its place (2).
        Obj<UIGrid> named = MakeGrid(4);
        setUp(named);
        const std::vector<int32_t> cells = {5, 0, -1, 3};
        named->cellOf = [&](const Obj<Transform>& t) { return cells[size_t(named->GetIndex(t))]; };
        named->Reposition();
        EXPECT_EQ(Positions(named), (V{everyCell[5], everyCell[0], everyCell[2], everyCell[3]}));
        for (int32_t cell = 0; cell < 6; ++cell)
            EXPECT_EQ(named->CellPosition(cell, 0), everyCell[size_t(cell)]) << cell;
    }
}

// Sorting: by name, by position, or by a custom comparer; children that compare equal keep their child order.
TEST_F(UIGridTest, SortingOrdersTheChildrenStably) {
    Obj<GameObject> go = Make("Grid");
    Obj<UIGrid> grid = go->AddComponent<UIGrid>();
    grid->set_enabled(false);
    const struct {
        const char* name;
        Vector3 pos;
    } children[] = {{"b", {0, 10, 0}}, {"a2", {30, 0, 0}}, {"a1", {-5, 20, 0}}, {"c", {30, 5, 0}}};
    for (const auto& c : children)
        Make(c.name, go, c.pos);
    const std::pair<UIGrid::Sorting, std::vector<std::string>> rows[] = {
        {UIGrid::Sorting::None, {"b", "a2", "a1", "c"}},
        {UIGrid::Sorting::Alphabetic, {"a1", "a2", "b", "c"}},
        {UIGrid::Sorting::Horizontal, {"a1", "b", "a2", "c"}}, // equal x: child order
        {UIGrid::Sorting::Vertical, {"a1", "b", "c", "a2"}},
    };
    for (const auto& [sorting, names] : rows) {
        grid->sorting = sorting;
        EXPECT_EQ(Names(grid->GetChildList()), names) << int(sorting);
    }
    grid->sorting = UIGrid::Sorting::Custom;
    grid->onCustomSort = [](const Obj<Transform>& a, const Obj<Transform>& b) {
        return int32_t(a->name().Length()) - int32_t(b->name().Length());
    };
    EXPECT_EQ(Names(grid->GetChildList()), (std::vector<std::string>{"b", "c", "a2", "a1"}));

    grid->sorting = UIGrid::Sorting::None;
    grid->sorted = true;
    grid->Reposition();
    EXPECT_EQ(grid->sorting, UIGrid::Sorting::Alphabetic) << "older data converted by the first layout";
    EXPECT_FALSE(grid->sorted);
}

// The grid lays out in Start and switches off; repositionNow brings it back for one layout in Update. A smooth grid
// places its first layout at once and springs later ones (strength 15).
TEST_F(UIGridTest, StartLaysOutOnceAndRepositionNowAsksForOneMore) {
    ASSERT_TRUE(TavroEngine::Application::isPlaying());
    Obj<GameObject> go = Make("Grid");
    Make("c0", go);
    Obj<GameObject> second = Make("c1", go);
    Obj<UIGrid> grid = go->AddComponent<UIGrid>();
    grid->animateSmoothly = true;
    int32_t repositions = 0;
    grid->onReposition = System::Unbound([&] { ++repositions; });
    NextFrame();
    EXPECT_EQ(second->transform()->localPosition(), Vector3(200, 0, 0)) << "placed at once";
    EXPECT_TRUE(second->GetComponent<SpringPosition>() == nullptr);
    EXPECT_FALSE(grid->enabled());
    EXPECT_EQ(repositions, 1);

    grid->set_repositionNow(false);
    EXPECT_FALSE(grid->enabled());
    grid->cellWidth = 50;
    grid->set_repositionNow(true);
    EXPECT_TRUE(grid->enabled());
    NextFrame();
    EXPECT_EQ(repositions, 2);
    EXPECT_FALSE(grid->enabled());
    Obj<SpringPosition> spring = second->GetComponent<SpringPosition>();
    ASSERT_TRUE(spring != nullptr) << "later layouts spring";
    EXPECT_EQ(spring->target, Vector3(50, 0, 0));
    EXPECT_FLOAT_EQ(spring->strength, 15);
    EXPECT_TRUE(spring->updateScrollView);
}

// Removing a child closes its gap until the next layout reads the children again; adding lays out at once.
TEST_F(UIGridTest, RemovedChildrenLeaveTheLayoutUntilTheNextOne) {
    Obj<UIGrid> grid = MakeGrid(3);
    grid->Reposition();
    Obj<Transform> middle = grid->transform()->GetChild(1);
    EXPECT_TRUE(grid->RemoveChild(middle));
    EXPECT_EQ(Positions(grid), (V{{0, 0, 0}, {200, 0, 0}, {200, 0, 0}}));
    EXPECT_TRUE(middle->parent() == grid->transform()) << "the child stays where it is";
    grid->Reposition();
    EXPECT_EQ(Positions(grid), (V{{0, 0, 0}, {200, 0, 0}, {400, 0, 0}}));
    Obj<GameObject> extra = Make("extra");
    EXPECT_FALSE(grid->RemoveChild(extra->transform()));
    grid->AddChild(extra->transform(), true);
    EXPECT_EQ(extra->transform()->localPosition(), Vector3(600, 0, 0));
}

} // namespace GridTests
