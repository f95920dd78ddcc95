// The long lists' placeholders as rows: when a row becomes its cell, where the cells stand, and how a sort or filter
// change orders the rows (ties as the objects' order under the grid had them); the schedule that makes a screenful at
// once and the rest one every second frame.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/UI_WeaponGridItem.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/Exception.h"
#include "tests/game/menu/grids/GridTestSupport.h"

namespace ModelDisplayTests {

namespace {

class PlaceholderListTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // The placeholder picture: the dummy cell and the sprite it sizes to the grid's cell.
        const Obj<GameObject> dummy = GameObject::Create(System::String(u"UI_DummyItem"));
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        RegisterPrefab("Prefabs/UI/UI_DummyItem", dummy);
    }
    // A one-column weapon grid with rows 1.125 apart in the world, row 0 at `top`; its list takes `rows`, each made
    // as a weapon cell named by its id (the order of making recorded); `madeAtOnce` puts it on the schedule.
    void Build(std::vector<Weapon> rows, float top, std::optional<size_t> madeAtOnce = std::nullopt) {
        grid = MakeGrid<WeaponGrid>();
        grid->maxPerLine = 1;
        grid->cellHeight = 1.125f;
        grid->transform()->set_position(TavroEngine::Vector3(0, top, 0));
        list = PlaceholderList::Of(grid->gameObject());
        data = std::make_shared<std::vector<Weapon>>(std::move(rows));
        PlaceholderList::Rules rules;
        const Obj<WeaponGrid> g = grid;
        auto made = madeOrder;
        auto kept = data;
        rules.make = [g, made, kept](size_t i) {
            made->push_back(int32_t(i));
            if ((*kept)[i].Name == std::string("broken"))
                throw System::Exception("no icon");
            const Obj<GameObject> go = GameObject::Create(System::String((*(*kept)[i].Id).c_str()));
            go->transform()->SetParent(g->transform(), false);
            const Obj<UI_WeaponGridItem> item = go->AddComponent<UI_WeaponGridItem>();
            item->setWeapon((*kept)[i]);
            return PlaceholderList::Made{go, Ref<System::Object>(item.Get())};
        };
        rules.compare = [g, kept](size_t a, size_t b) { return g->customSort((*kept)[a], (*kept)[b]); };
        rules.hidden = [this](size_t i) { return hiddenIds.count(*(*data)[i].Id) != 0; };
        auto waitFor = notReady;
        rules.ready = [kept, waitFor](size_t i) { return waitFor->count(*(*kept)[i].Id) == 0; };
        auto told = renumbered;
        rules.renumbered = [told](size_t row, const Obj<GameObject>& cell) {
            told->push_back(std::to_string(row) + ":" + cell->name().ToUTF8());
        };
        rules.refill = [kept](size_t row, const Obj<GameObject>& cell) {
            cell->set_name(System::String((*(*kept)[row].Id).c_str()));
        };
        rules.madeAtOnce = madeAtOnce;
        list->build(Obj<GameObject>(), data->size(), std::move(rules), Obj<GameObject>(), System::String());
    }
    // The ids of the rows in layout order.
    std::vector<std::string> Layout() const {
        std::vector<std::string> ids;
        for (const int32_t row : list->layout())
            ids.push_back(*(*data)[size_t(row)].Id);
        return ids;
    }

    Obj<WeaponGrid> grid;
    Obj<PlaceholderList> list;
    std::shared_ptr<std::vector<Weapon>> data;
    std::shared_ptr<std::vector<int32_t>> madeOrder = std::make_shared<std::vector<int32_t>>();
    std::set<std::string> hiddenIds;
    std::shared_ptr<std::set<std::string>> notReady = std::make_shared<std::set<std::string>>();
    std::shared_ptr<std::vector<std::string>> renumbered = std::make_shared<std::vector<std::string>>();
};

std::vector<Weapon> Weapons(int n) {
    std::vector<Weapon> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(MakeWeapon(std::to_string(i + 1)));
    return rows;
}

} // namespace

// Rows at world heights 2.25, 1.125, 0, -1.125, -2.25: only the one strictly inside the band turns, from its second
// frame, at its own cell; then the list moves up so that the next ones pass through the band in row order.
TEST_F(PlaceholderListTest, ARowTurnsFromItsSecondFrameStrictlyInsideTheBand) {
    Build(Weapons(5), 2.25f);
    EXPECT_EQ(list->waiting(), 5);
    Step();
    EXPECT_TRUE(madeOrder->empty()) << "the first frame only looks";
    Step();
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{2}));
    ASSERT_NE(list->cellObject(2), nullptr);
    EXPECT_FLOAT_EQ(list->cellObject(2)->transform()->localPosition().y, -2.25f);
    EXPECT_FLOAT_EQ(list->cellObject(2)->transform()->position().y, 0.0f);
    EXPECT_EQ(grid->transform()->childCount(), 1) << "placeholders are no objects under the grid";
    Step(3);
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{2})) << "a turned row never turns again";

    // Rows 3 and 4 enter the band in the same frame (at 0.625 and -0.5) and turn in row order.
    grid->transform()->set_position(TavroEngine::Vector3(0, 4.0f, 0));
    Step();
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(list->waiting(), 2);
    EXPECT_TRUE(list->isPlaceholder(0));
    EXPECT_FALSE(list->isPlaceholder(3));
}

// On the schedule the view does not matter: the first rows and the last are made with the list, then one
// placeholder in row order every second frame, 2 x (n - 1 - first) frames in all; a row the filter leaves out is
// made off. A list no longer than the first rows is whole at once.
TEST_F(PlaceholderListTest, TheScheduleMakesAScreenfulAtOnceThenOneEverySecondFrame) {
    Build(Weapons(7), 100.0f, 3); // far above the band
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{0, 1, 2, 6}));
    EXPECT_EQ(list->waiting(), 3);
    hiddenIds = {"5"}; // row 4
    grid->Reposition();
    const std::vector<std::vector<int32_t>> expected = {
        {0, 1, 2, 6}, {0, 1, 2, 6, 3}, {0, 1, 2, 6, 3}, {0, 1, 2, 6, 3, 4}, {0, 1, 2, 6, 3, 4}, {0, 1, 2, 6, 3, 4, 5}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        Step();
        EXPECT_EQ(*madeOrder, expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(list->waiting(), 0);
    ASSERT_NE(list->cellObject(4), nullptr);
    EXPECT_FALSE(list->cellObject(4)->activeSelf()) << "left out by the filter";
    EXPECT_TRUE(list->cellObject(3)->activeSelf());
    Step(4);
    EXPECT_EQ(madeOrder->size(), 7u);

    madeOrder->clear();
    hiddenIds.clear();
    Build(Weapons(3), 100.0f, 3);
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list->waiting(), 0);
}

// A cell that cannot be made counts as turned and leaves the other rows of its frame turning.
TEST_F(PlaceholderListTest, ACellThatFailsLeavesTheOthersTurning) {
    std::vector<Weapon> rows = Weapons(3);
    rows[0].Name = "broken";
    Build(rows, 0.5f); // rows at 0.5, -0.625 and -1.75
    Step(2);
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(list->cellObject(0), nullptr);
    EXPECT_NE(list->cellObject(1), nullptr);
    EXPECT_EQ(list->waiting(), 1);
}

// A sort change orders the rows by the grid's comparison from the objects' order under the grid: equal rows keep
// placeholders (in row order) before the cells, which follow in the order they were made. A filter leaves rows out
// of the layout.
TEST_F(PlaceholderListTest, ASortOrFilterChangeLaysTheRowsOutAgain) {
    std::vector<Weapon> rows = Weapons(5);
    for (Weapon& w : rows)
        w.AttackPower = 100; // all equal under the attack key
    Build(rows, 1.125f);     // row 1 stands at height 0 and turns
    Step(2);
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{1}));
    grid->SortInfoData->Type1 = SortType::AttackPower;
    grid->SortInfoData->Type2 = SortType::AttackPower;
    grid->Reposition();
    EXPECT_EQ(Layout(), (std::vector<std::string>{"1", "3", "4", "5", "2"})) << "the made cell is the last object";
    ASSERT_NE(list->cellObject(1), nullptr);
    EXPECT_FLOAT_EQ(list->cellObject(1)->transform()->localPosition().y, -4 * 1.125f) << "the cell follows its row";

    // By id descending, with "3" filtered out: the cells and the band follow the new layout.
    grid->SortInfoData->Type1 = SortType::None;
    grid->SortInfoData->OrderType1 = OrderType::Descending;
    hiddenIds = {"3"};
    grid->Reposition();
    EXPECT_EQ(Layout(), (std::vector<std::string>{"5", "4", "2", "1"}));
    EXPECT_EQ(list->cellOfRow(2), -1);
    Step();
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{1, 3})) << "\"4\" now stands at height 0";
    hiddenIds.clear();
    grid->Reposition();
    EXPECT_EQ(Layout(), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    grid->transform()->set_position(TavroEngine::Vector3(0, 2.25f, 0)); // "3" at height 0
    Step();
    EXPECT_EQ(*madeOrder, (std::vector<int32_t>{1, 3, 2})) << "it had its first frame before it was hidden";
}

// The rows of a list that changes as the player works, from five rows at heights 2.25 down to -2.25 whose middle row
// ("3") has turned: a removal moves the later rows (and their made cells) up a number and a cell, an appended row is
// a placeholder after every object with a first frame of its own, a replaced row's cell is filled again while a
// placeholder makes its cell from the new data, and a row whose data is not read yet waits in the band.
TEST_F(PlaceholderListTest, RowsRemovedAppendedReplacedAndNotReady) {
    const struct {
        const char* name;
        std::function<void()> act; // after the build and two frames
        std::vector<std::string> layout, cells /* by row, "-" for a placeholder */, renumbered;
    } cases[] = {
        {"a placeholder before the made cell removed",
         [this] {
             data->erase(data->begin() + 1);
             list->removeRow(1);
             EXPECT_EQ(list->waiting(), 3);
             Step(); // "4" moved up to height 0
         },
         {"1", "3", "4", "5"},
         {"-", "3", "4", "-"},
         {"1:3"}},
        {"the made cell removed",
         [this] {
             data->erase(data->begin() + 2);
             list->removeRow(2);
             EXPECT_EQ(grid->transform()->childCount(), 0) << "out of the grid at once";
             Step();
         },
         {"1", "2", "4", "5"},
         {"-", "-", "4", "-"},
         {}},
        {"a row appended: its own first frame, after every object",
         [this] {
             data->push_back(MakeWeapon("6"));
             EXPECT_EQ(list->appendRow(), 5u);
             grid->transform()->set_position(TavroEngine::Vector3(0, 5 * 1.125f, 0)); // "6" at height 0
             Step();
             EXPECT_TRUE(list->isPlaceholder(5)) << "its first frame only looks";
             Step();
             grid->SortInfoData->Type1 = SortType::AttackPower; // every row equal
             grid->SortInfoData->Type2 = SortType::AttackPower;
             grid->Reposition();
         },
         {"1", "2", "4", "5", "3", "6"},
         {"-", "-", "3", "-", "-", "6"},
         {}},
        {"rows replaced",
         [this] {
             (*data)[2] = MakeWeapon("7");
             list->replaceRow(2);
             (*data)[3] = MakeWeapon("8");
             list->replaceRow(3);
             grid->transform()->set_position(TavroEngine::Vector3(0, 3 * 1.125f, 0)); // "8" at height 0
             Step();
         },
         {"1", "2", "7", "8", "5"},
         {"-", "-", "7", "8", "-"},
         {}},
        {"a row waiting for its data",
         [this] {
             grid->transform()->set_position(TavroEngine::Vector3(0, 3 * 1.125f, 0)); // "4" at height 0
             notReady->insert("4");
             Step(3);
             EXPECT_TRUE(list->isPlaceholder(3)) << "not read yet";
             notReady->clear();
             Step();
         },
         {"1", "2", "3", "4", "5"},
         {"-", "-", "3", "4", "-"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        madeOrder = std::make_shared<std::vector<int32_t>>();
        notReady = std::make_shared<std::set<std::string>>();
        renumbered = std::make_shared<std::vector<std::string>>();
        Build(Weapons(5), 2.25f);
        Step(2);
        ASSERT_EQ(*madeOrder, (std::vector<int32_t>{2}));
        c.act();
        EXPECT_EQ(Layout(), c.layout);
        std::vector<std::string> cells;
        for (size_t row = 0; row < list->count(); ++row) {
            const Obj<GameObject> cell = list->cellObject(row);
            cells.push_back(cell != nullptr ? cell->name().ToUTF8() : "-");
            if (cell != nullptr) {
                EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, grid->CellPosition(list->cellOfRow(row), 0).y)
                    << "row " << row << " stands at its cell";
            }
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(*renumbered, c.renumbered);
        TavroEngine::Object::Destroy(grid->gameObject());
        Step();
    }
}

} // namespace ModelDisplayTests
