// The older 2D layer's generic scroll list without views: its rows and scroll range by item count, the grid slots,
// the stable sort, activation only on a change, the item's tap; the scrolling text menu's geometry; the user icons'
// files and materials; the two lists' area edges; the friend menu's taps.

#include <gtest/gtest.h>

#include "game/custom/legacy/cScrollList.h"
#include "game/gui3d/old/cScrollSelect.h"
#include "game/gui3d/old/mbOldSceneMains.h"
#include "engine/render/api/MaterialApi.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "tests/game/sys/Gui3DTestSupport.h"

namespace Gui3DTests {

using Tovrin1::Custom::cScrollList;
using Tovrin1::Custom::cScrollListItem;
using Tovrin1::Custom::cScrollListParameter;

// Rows are the item count divided by the columns, rounded up, so a row begun counts as a full one.
// The scroll minimum stays 0 while the rows fit into RowNum and turns negative beyond that, as the
// content moves up.
TEST(ScrollListTest, RowsAndScrollMinimumFollowTheItemCount) {
    cScrollListParameter defaults; // 4 columns, 3 rows, 140 high
    cScrollListParameter shop;     // the crystal shop's grid
    shop.RowNum = 2;
    shop.ColumnNum = 3;
    shop.ItemHeight = 176;
    struct Row {
        const cScrollListParameter& p;
        int32_t count, rows;
        float minimum;
    };
    // In the expected values the minimum is the height of the surplus rows less 10. With the
    // defaults 13 items need 4 rows, one too many, giving -(140 - 10) = -130, and 17 items need 5,
    // giving -(280 - 10) = -270. In the shop 7 items need a third row, giving -(176 - 10) = -166.
    for (const Row& r :
         {Row{defaults, 0, 0, 0}, Row{defaults, 1, 1, 0}, Row{defaults, 12, 3, 0}, Row{defaults, 13, 4, -130},
          Row{defaults, 17, 5, -270}, Row{shop, 6, 2, 0}, Row{shop, 7, 3, -166}}) {
        EXPECT_EQ(Tovrin1::Custom::ScrollRows(r.count, r.p), r.rows) << r.count;
        EXPECT_FLOAT_EQ(Tovrin1::Custom::ScrollMinimum(r.count, r.p), r.minimum) << r.count;
    }
}

// Index 4 at scroll -100 has column 1 and row 1, so x = 8 + 274 = 282 and y = 128 + 176 - 100 =
// 204. The scroll point is simply added to y, while z stays at -100 for each slot.
TEST(ScrollListTest, SlotsRunAlongTheRowsAndMoveWithTheScrollPoint) {
    cScrollListParameter shop;
    shop.Area = TavroEngine::Rect(8, 128, 821, 448);
    shop.RowNum = 2;
    shop.ColumnNum = 3;
    shop.ItemWidth = 274;
    shop.ItemHeight = 176;
    struct Row {
        int32_t index;
        float scroll, x, y;
    };
    // Offer n at column n mod 3 and row n div 3; a negative scroll point moves the rows up.
    for (const Row& r :
         {Row{0, 0, 8, 128}, Row{2, 0, 556, 128}, Row{3, 0, 8, 304}, Row{5, 0, 556, 304}, Row{4, -100, 282, 204}}) {
        const TavroEngine::Vector3 p = Tovrin1::Custom::SlotPosition(r.index, shop, r.scroll);
        EXPECT_FLOAT_EQ(p.x, r.x) << r.index;
        EXPECT_FLOAT_EQ(p.y, r.y) << r.index;
        EXPECT_FLOAT_EQ(p.z, -100);
    }
}

class IntItem : public cScrollListItem<int32_t> {};

// Fills the protected containers directly, so that sorting and activation can be tested without
// any view. It orders keys by their tens and logs each activationExpansion call.
class IntList : public cScrollList<int32_t, IntItem> {
public:
    explicit IntList(std::vector<int32_t> keys, bool never = false) : m_never(never) {
        for (int32_t k : keys) {
            auto item = std::make_shared<IntItem>();
            item->setData(k);
            m_Containers.push_back(item);
        }
        // The count is held apart from the vector, so each list here that fills m_Containers by
        // hand must set it as well.
        m_ContainerNumber = int32_t(m_Containers.size());
    }
    // True means that b belongs ahead of a: for 10 and 31 the tens are 1 < 3, and 31 ends up in
    // front. The comparison is strict, so 31 and 35 give false both ways and keep their order.
    // With m_never set no pair is ever exchanged.
    bool checkMoreFront(const ContainerRef& a, const ContainerRef& b) override {
        return !m_never && a->getData() / 10 < b->getData() / 10;
    }
    void activationExpansion(bool active) override { m_expansions.push_back(active); }
    std::vector<int32_t> keys() const {
        std::vector<int32_t> out;
        for (const ContainerRef& c : m_Containers)
            out.push_back(c->getData());
        return out;
    }
    bool m_never;
    std::vector<bool> m_expansions;
};

TEST(ScrollListTest, SortPutsTheLargestKeysFirstAndKeepsEqualKeysInOrder) {
    // Keys compared by their tens: 31 and 35 are equal, as are 10 and 12.
    IntList list({10, 31, 20, 35, 12});
    list.sort();
    // The tens of the input are 1, 3, 2, 3, 1. The two threes come first as 31, 35, then 20, then
    // the two ones as 10, 12, each pair in its order of insertion.
    EXPECT_EQ(list.keys(), (std::vector<int32_t>{31, 35, 20, 10, 12}));
    IntList never({10, 31, 20}, true);
    never.sort();
    EXPECT_EQ(never.keys(), (std::vector<int32_t>{10, 31, 20}));
}

// An item that counts its placements and remembers whether the list shows it.
class PlacedItem : public cScrollListItem<int32_t> {
public:
    // The override only counts and leaves m_Position alone. The positions that the tests read are
    // therefore written by the list itself, not by this call.
    void updatePosition() override { ++placed; }
    void setShown(bool s) override { shown = s; }
    // seen is the value of placed at the last placements() call, so that the next call can report
    // the difference.
    int32_t placed = 0, seen = 0;
    bool shown = false;
};

class PlacedList : public cScrollList<int32_t, PlacedItem> {
public:
    // 30 items in the weapon list's grid: 3 columns of 140, the area 448 high from y 128 (3.2 rows in view).
    PlacedList() {
        // Fields not set here keep their defaults, among them the item height of 140. The 30 items
        // in 3 columns make 10 rows, 1400 high, far more than the area shows, so there are rows to
        // scroll out at both ends.
        m_Param = std::make_shared<cScrollListParameter>();
        m_Param->Area = TavroEngine::Rect(300, 128, 400, 448);
        m_Param->ColumnNum = 3;
        for (int32_t i = 0; i < 30; ++i)
            m_Containers.push_back(std::make_shared<PlacedItem>());
        m_ContainerNumber = 30;
    }
    // Placements since the last call.
    int32_t placements() {
        // Sums the growth of each item's counter and then moves the mark up, so every call starts
        // again from zero.
        int32_t n = 0;
        for (const ContainerRef& c : m_Containers) {
            n += c->placed - c->seen;
            c->seen = c->placed;
        }
        return n;
    }
    // Every item standing where the area shows it stands in its slot.
    bool shownInSlots(float scroll) const {
        const cScrollListParameter& p = *m_Param;
        for (int32_t i = 0; i < m_ContainerNumber; ++i) {
            const PlacedItem& c = *m_Containers[size_t(i)];
            const float y = c.m_Position.y;
            // Both comparisons are strict, so an item that merely touches an edge is not in the
            // area. At 140 high, y = -12 ends exactly at 128 and y = 576 starts at the lower end,
            // and both are passed over.
            const bool inArea = y + p.ItemHeight > p.Area.y() && y < p.Area.y() + p.Area.height();
            if (inArea && y != Tovrin1::Custom::SlotPosition(i, p, scroll).y)
                return false;
        }
        return true;
    }
};

TEST(ScrollListTest, AnUpdatePlacesEveryItemEveryFrame) {
    PlacedList list;
    // The repeated 0 matters: an unchanged scroll point must still place all 30 items. The small
    // step of -4 and the jump to -1100 cover items that stay in view and items that leave it.
    for (float scroll : {0.f, 0.f, -4.f, -1100.f}) {
        list.placeAt(scroll);
        EXPECT_EQ(list.placements(), 30) << "every used container, in view or not, at " << scroll;
        EXPECT_TRUE(list.shownInSlots(scroll)) << scroll;
    }
    // Rows 0 to 4 show at -4 (row 5 starts at 824, beyond a row of margin under the area's end at 576).
    list.placeAt(-4);
    // Item 12 is in row 4 and starts at 128 + 560 - 4 = 684. That is below the area's end at 576
    // but within the margin of one row, which reaches to 716, so it is shown.
    EXPECT_TRUE(list.container(12)->shown);
    EXPECT_FALSE(list.container(15)->shown);
    // Row 0 now starts at 128 - 1100 = -972, far above the area, while item 29 in row 9 starts at
    // 128 + 1260 - 1100 = 288, inside it.
    list.placeAt(-1100);
    EXPECT_FALSE(list.container(0)->shown);
    EXPECT_TRUE(list.container(29)->shown);
    // Every container stands in its slot, shown or not.
    for (int32_t i : {0, 14, 29})
        EXPECT_EQ(list.container(i)->m_Position.y, Tovrin1::Custom::SlotPosition(i, *list.param(), -1100).y) << i;
}

// A list starts out active. Of the four sets, the first true and the second false repeat the
// current state and must not reach activationExpansion, which leaves one false and one true in the
// log.
TEST(ScrollListTest, ActivationActsOnlyOnAChange) {
    IntList list({1, 2});
    EXPECT_TRUE(list.Activation());
    list.set_Activation(true);
    EXPECT_TRUE(list.m_expansions.empty());
    list.set_Activation(false);
    list.set_Activation(false);
    list.set_Activation(true);
    EXPECT_EQ(list.m_expansions, (std::vector<bool>{false, true}));
}

// The data is read at the time of the tap, not when the callback is set, and the callback's result
// becomes the result of tap().
TEST(ScrollListTest, AnItemsTapAsksItsCallbackWithItsCurrentData) {
    IntItem item;
    item.setData(7);
    Tovrin1::Sys::cButtonInfo info(nullptr);
    EXPECT_FALSE(item.tap(info)); // no callback: not consumed
    int32_t seen = 0;
    item.setTapCallBack([&](const int32_t& data, Tovrin1::Sys::cButtonInfo&) {
        seen = data;
        return true;
    });
    // Replaced after the callback was set: a copy taken earlier would still hand over 7.
    item.setData(9);
    EXPECT_TRUE(item.tap(info));
    EXPECT_EQ(seen, 9);
}

TEST(ScrollListTest, TheTextMenuCentresOneColumnOfButtons) {
    // The friend menu's area: buttons 300 wide (a quarter off), cells 80 high, four rows visible.
    Tovrin1::Common::cScrollSelect select({"a", "b", "c"}, nullptr, Tovrin1::Sys::eLayout::RIGHT,
                                          TavroEngine::Rect(400, 130, 400, 380));
    // p refers to the list's own parameter object, so the checks after setItemSpace see the new
    // values through the same reference.
    const auto& p = *select.param();
    EXPECT_FLOAT_EQ(p.ItemWidth - select.itemSpace().x, 300);
    EXPECT_FLOAT_EQ(p.ItemHeight, 80);
    EXPECT_EQ(p.RowNum, 4);
    EXPECT_EQ(p.ColumnNum, 1);
    const TavroEngine::Vector3 slot = Tovrin1::Custom::SlotPosition(2, p, 0);
    // Row 2 of the single column starts at x 400, and half the cell width of 400 puts the middle
    // at 600, the centre of the area.
    EXPECT_FLOAT_EQ(slot.x + p.ItemWidth * 0.5f, 600);
    EXPECT_FLOAT_EQ(slot.y + p.ItemHeight * 0.5f, 130 + 160 + 40);
    // Without horizontal space the button fills the whole cell of 400. The cell height doubles to
    // 160, so 380 / 160 rounds down to 2 rows, where 380 / 80 gave 4.
    select.setItemSpace(0, 100);
    EXPECT_FLOAT_EQ(p.ItemWidth - select.itemSpace().x, 400);
    EXPECT_FLOAT_EQ(p.ItemHeight, 160);
    EXPECT_EQ(p.RowNum, 2);
    // An area lower than one cell still shows a row.
    Tovrin1::Common::cScrollSelect low({"a"}, nullptr, Tovrin1::Sys::eLayout::LEFT, TavroEngine::Rect(0, 0, 100, 30));
    // 30 / 80 would round down to 0 rows, so the result is held at 1 or more.
    EXPECT_EQ(low.param()->RowNum, 1);
}

// Ids are clamped to 1 to 50 before the name is formed with four digits. Zero and negative ids end
// at the first icon, anything above 50 at the last.
TEST(ScrollListTest, IconNumbersClampToTheFiftyIconFiles) {
    const std::pair<int32_t, const char*> rows[] = {{1, "ui0001"},  {0, "ui0001"},  {-5, "ui0001"},  {7, "ui0007"},
                                                    {50, "ui0050"}, {51, "ui0050"}, {9999, "ui0050"}};
    for (const auto& [id, name] : rows)
        EXPECT_EQ(Tovrin1::Common::cUserIconPanel::GetFileName(id), name) << id;
    EXPECT_EQ(Tovrin1::Common::cUserIconPanel::GetFilePath(12), "Assets/ABResources/UserIcon/ui0012.png");
}

// A material of its own for an icon, without the panel being set up: the 2D layer's shader in white, a new one each
// call.
class UserIconMaterialTest : public Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        Tovrin1::Sys::cResources::Setup();
    }
    void TearDown() override {
        Tovrin1::Sys::cResources::Remove();
        Gui3DTest::TearDown();
    }
};
TEST_F(UserIconMaterialTest, AnIconsOwnMaterialIsWhiteAndNamesItsFile) {
    // Id 77 lies above the last icon file, yet a material is still returned.
    const Obj<TavroEngine::Material> m = Tovrin1::Common::cUserIconPanel::GetMaterial(77);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color(), TavroEngine::Color(1, 1, 1, 1));
    EXPECT_NE(Tovrin1::Common::cUserIconPanel::GetMaterial(3), m) << "each call makes a new one";
}

TEST(ScrollListTest, TheTextMenuTakesTheFarEdgesTheIconListDoesNot) {
    const TavroEngine::Rect area(400, 130, 400, 380);
    struct Row {
        float x, y;
        bool withEdges, halfOpen;
    };
    // The area spans x 400 to 800 and y 130 to 510. The near corner passes both tests, while x =
    // 800 or y = 510 passes only the one with edges. Half a unit inside both agree again, and one
    // unit outside both refuse.
    for (const Row& r : {Row{400, 130, true, true}, Row{800, 200, true, false}, Row{600, 510, true, false},
                         Row{799.5f, 509.5f, true, true}, Row{399, 200, false, false}, Row{600, 511, false, false}}) {
        EXPECT_EQ(Tovrin1::Common::InAreaWithEdges(area, {r.x, r.y, 0}), r.withEdges) << r.x << "," << r.y;
        EXPECT_EQ(Tovrin1::Common::InAreaHalfOpen(area, {r.x, r.y, 0}), r.halfOpen) << r.x << "," << r.y;
    }
}

// The lists' containers without their views (no buttons or icons are made): the tap handling alone.
class TapSelect : public Tovrin1::Common::cScrollSelect {
public:
    // The base gets an empty entry list, so it has nothing to make buttons for, and the containers
    // are added here by hand. The callback and the area still go through the base, as tapContainer
    // depends on them.
    TapSelect(std::vector<std::string> entries, std::function<void(int32_t)> onTap)
        : cScrollSelect({}, std::move(onTap), Tovrin1::Sys::eLayout::LEFT, TavroEngine::Rect(400, 130, 400, 380)) {
        for (const std::string& e : entries) {
            auto c = std::make_shared<Tovrin1::Common::cScrollSelectContainer>(0, m_Param, 300);
            c->setData(e);
            m_Containers.push_back(c);
        }
        m_ContainerNumber = int32_t(m_Containers.size());
    }
};

class TapIcons : public Tovrin1::Common::cUserIconList {
public:
    // items is passed on without a move because the loop below still reads it. Each container
    // holds the very item pointer it was given, which the search for the tapped icon relies on.
    TapIcons(std::vector<Tovrin1::Common::UserIconRef> items, std::function<void(int32_t)> select)
        : cUserIconList(items, std::move(select)) {
        for (const auto& item : items) {
            auto c = std::make_shared<Tovrin1::Common::cUserIconListContainer>();
            c->setData(item);
            m_Containers.push_back(c);
        }
        m_ContainerNumber = int32_t(m_Containers.size());
    }
};

// Report needs the layout's matrix, so cLayout is set up and updated once before each test.
class ScrollTapTest : public Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::Sys::cLayout::instance()->Update();
    }
    void TearDown() override {
        Tovrin1::Sys::cLayout::Remove();
        Gui3DTest::TearDown();
    }
    // A report in `stat` at design point (x, y) of `layout`, in the screen's pixels as the receiver gives it.
    static Tovrin1::Sys::cButtonInfo Report(Tovrin1::Sys::eLayout layout, float x, float y,
                                            Tovrin1::Sys::eButtonStat stat) {
        const TavroEngine::Vector3 gui =
            Tovrin1::Sys::cLayout::GetGUImatrix(layout).MultiplyPoint3x4(TavroEngine::Vector3(x, y, 0));
        Tovrin1::Sys::cButtonInfo info(nullptr);
        info.m_stat = stat;
        // The GUI's y runs down from the top and the mouse's y runs up from the bottom, hence the
        // flip. On a screen 720 high, a GUI y of 200 becomes a mouse y of 520.
        info.m_mousePosition = TavroEngine::Vector3(gui.x, float(Tovrin1::Sys::cScreen::height()) - gui.y, 0);
        return info;
    }
};

TEST_F(ScrollTapTest, TheTextMenuReportsTheFirstEqualEntryAndTakesOnlyReportsItMayHave) {
    using Tovrin1::Sys::eButtonStat;
    using Tovrin1::Sys::eLayout;
    std::vector<int32_t> taps;
    // "Friends" stands at 0 and 2 to test equal entries. The empty text is a real entry at index
    // 3, so its refusal below comes from the text being empty, not from the entry being absent.
    TapSelect list({"Friends", "Search", "Friends", ""}, [&](int32_t i) { taps.push_back(i); });
    const auto tap = [&](const std::string& data, float x, float y, eButtonStat stat) {
        Tovrin1::Sys::cButtonInfo info = Report(eLayout::LEFT, x, y, stat);
        return list.tapContainer(data, info);
    };
    EXPECT_TRUE(tap("Friends", 600, 300, eButtonStat::TAP));
    EXPECT_TRUE(tap("Search", 600, 300, eButtonStat::TAP));
    EXPECT_EQ(taps, (std::vector<int32_t>{0, 1})) << "either of the two equal entries reports the first";
    EXPECT_EQ(list.SelectedData(), "Search");
    // The selection follows the last tap, so it is now the container of "Search" at index 1.
    EXPECT_EQ(list.SelectedContainer(), list.container(1));
    EXPECT_TRUE(tap("Search", 600, 300, eButtonStat::TOUCH)) << "a held touch is taken";
    EXPECT_TRUE(tap("Search", 600, 300, eButtonStat::RELEASE));
    // 400 + 400 and 130 + 380: this list counts its far edges as inside. It is also the third tap
    // to be reported.
    EXPECT_TRUE(tap("Search", 800, 510, eButtonStat::TAP)) << "the far corner is inside";
    EXPECT_FALSE(tap("Search", 801, 300, eButtonStat::TAP)) << "outside the area";
    EXPECT_FALSE(tap("", 600, 300, eButtonStat::TAP)) << "an entry without text";
    // The three are "Friends", "Search" and "Search" at the corner. TOUCH and RELEASE return true,
    // so they are consumed, but they never reach the callback.
    EXPECT_EQ(taps.size(), 3u) << "only taps report";
    // The same report was taken while the list was active, so the refusal comes from the
    // activation alone.
    list.set_Activation(false);
    EXPECT_FALSE(tap("Friends", 600, 300, eButtonStat::TAP)) << "an inactive list takes nothing";
    EXPECT_EQ(taps.size(), 3u);
}

TEST_F(ScrollTapTest, TheIconListReportsTheTappedIconsIdOnlyForATap) {
    using Tovrin1::Common::cUserIconItem;
    using Tovrin1::Sys::eButtonStat;
    using Tovrin1::Sys::eLayout;
    // Two icons of one id: the container found is the one holding this very item.
    const auto first = std::make_shared<cUserIconItem>(7), second = std::make_shared<cUserIconItem>(7),
               third = std::make_shared<cUserIconItem>(42);
    std::vector<int32_t> ids;
    TapIcons list({first, second, third}, [&](int32_t id) { ids.push_back(id); });
    // The points are given in the CENTER layout here, where the text menu's were in LEFT. Report
    // must use the layout the list itself works in, or the point would miss the area.
    const auto tap = [&](const Tovrin1::Common::UserIconRef& data, float x, float y, eButtonStat stat) {
        Tovrin1::Sys::cButtonInfo info = Report(eLayout::CENTER, x, y, stat);
        return list.tapContainer(data, info);
    };
    EXPECT_TRUE(tap(third, 426, 350, eButtonStat::TOUCH)) << "a held touch is taken";
    EXPECT_TRUE(ids.empty()) << "and reports nothing";
    EXPECT_TRUE(tap(third, 426, 350, eButtonStat::TAP));
    EXPECT_TRUE(tap(second, 116, 102, eButtonStat::TAP)) << "the near corner is inside";
    EXPECT_EQ(ids, (std::vector<int32_t>{42, 7})) << "ids, not indices";
    // Index 1 and not 0, although both icons have id 7: the search compares the item pointers. A
    // comparison by id would have stopped at the first container.
    EXPECT_EQ(list.SelectedContainer(), list.container(1));
    EXPECT_EQ(list.SelectedData(), second);
    // x = 736 is the first value past the area, since this list leaves its far edges out, unlike
    // the text menu.
    EXPECT_FALSE(tap(third, 736, 350, eButtonStat::TAP)) << "the far edge is outside";
    EXPECT_FALSE(tap(nullptr, 426, 350, eButtonStat::TAP));
    list.set_Activation(false);
    EXPECT_FALSE(tap(third, 426, 350, eButtonStat::TAP));
    // Neither the far edge, nor the null item, nor the inactive list added an id.
    EXPECT_EQ(ids.size(), 2u);
}

// An empty name stands for no scene change. Within the range 0 to 5 only index 4 gives one, and
// the values just outside, -1 and 6, give the same instead of reading past the entries.
TEST(ScrollListTest, FriendMenuEntriesChangeSceneButTheBoardAndStrangers) {
    const std::pair<int32_t, const char*> rows[] = {{0, "FriendList"},
                                                    {1, "FriendSearch"},
                                                    {2, "FriendAccept"},
                                                    {3, "FriendRequest"},
                                                    {4, ""},
                                                    {5, "FriendInvite"},
                                                    {-1, ""},
                                                    {6, ""}};
    for (const auto& [idx, scene] : rows)
        EXPECT_EQ(mbFriendTopMain::SceneOf(idx), scene) << idx;
}

} // namespace Gui3DTests
