#include <gtest/gtest.h>

#include "game/uikit/UIPanel.h"
#include "game/uikit/UITable.h"
#include "tests/game/uikit/UICoreFixture.h"

#include <string>
#include <vector>

namespace TableTests {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

class UITableTest : public UICoreTest {
protected:
    // A table (disabled, so only the test lays it out) whose children carry centred widgets of the given sizes.
    Obj<UITable> MakeTable(std::initializer_list<std::pair<const char*, int32_t>> children, int32_t width) {
        Obj<GameObject> go = Make("Table");
        // The widgets' panel: without one, the first frame would set up a scaled UI root above the table.
        go->AddComponent<UIPanel>();
        Obj<UITable> table = go->AddComponent<UITable>();
        table->set_enabled(false);
        for (const auto& [name, height] : children) {
            Obj<UIWidget> w = Add<UIWidget>(name, go);
            w->set_width(width);
            w->set_height(height);
        }
        return table;
    }
    static std::vector<Vector3> Positions(const Obj<UITable>& table) {
        std::vector<Vector3> out;
        Obj<Transform> t = table->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            out.push_back(t->GetChild(i)->localPosition());
        return out;
    }
};

using V = std::vector<Vector3>;

} // namespace

// Rows as high as their highest cell, columns as wide as their widest, cells left-aligned and centred vertically;
// Up mirrors the rows above the origin.
TEST_F(UITableTest, RowsAndColumnsFollowTheirLargestCells) {
    Obj<UITable> table = MakeTable({{"h100", 100}, {"h50", 50}, {"h80", 80}}, 100);
    table->columns = 2;
    table->Reposition();
    EXPECT_EQ(Positions(table), (V{{50, -50, 0}, {150, -50, 0}, {50, -140, 0}}));
    table->direction = UITable::Direction::Up;
    table->Reposition();
    EXPECT_EQ(Positions(table), (V{{50, 50, 0}, {150, 50, 0}, {50, 140, 0}}));

    table->direction = UITable::Direction::Down;
    table->columns = 0;
    table->padding = TavroEngine::Vector2(5, 2);
    table->Reposition();
    EXPECT_EQ(Positions(table), (V{{55, -52, 0}, {165, -52, 0}, {275, -52, 0}})) << "one row, padded cells";
}

// A table with sorting None but the older `sorted` flag sorts by name through its virtual Sort.
TEST_F(UITableTest, TheOlderSortedFlagSortsByName) {
    Obj<UITable> table = MakeTable({{"b", 10}, {"a", 10}}, 10);
    table->sorted = true;
    table->Reposition();
    Obj<Transform> t = table->transform();
    EXPECT_EQ(t->GetChild(1)->localPosition(), Vector3(5, -5, 0)) << "a comes first";
    EXPECT_EQ(t->GetChild(0)->localPosition(), Vector3(15, -5, 0));
}

// The table lays out in Start and switches off; repositionNow asks for one more layout in LateUpdate, reading the
// children afresh.
TEST_F(UITableTest, StartLaysOutAndRepositionNowAsksForOneMoreInLateUpdate) {
    Obj<UITable> table = MakeTable({{"a", 10}}, 10);
    int32_t repositions = 0;
    table->onReposition = System::Unbound([&] { ++repositions; });
    table->set_enabled(true);
    NextFrame();
    EXPECT_FALSE(table->enabled());
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(Positions(table), (V{{5, -5, 0}}));
    Obj<UIWidget> added = Add<UIWidget>("b", table->gameObject());
    added->set_width(20);
    added->set_height(20);
    table->set_repositionNow(false);
    EXPECT_FALSE(table->enabled());
    table->set_repositionNow(true);
    NextFrame();
    EXPECT_FALSE(table->enabled());
    EXPECT_EQ(repositions, 2);
    EXPECT_EQ(Positions(table), (V{{5, -10, 0}, {20, -10, 0}})) << "one row, centred on the higher cell";
}

} // namespace TableTests
