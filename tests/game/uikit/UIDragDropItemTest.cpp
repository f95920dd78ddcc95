// Drag and drop between two grids: the carried item leaves its grid (which closes the gap), takes no touches while
// carried, and lands under the container it is dropped on (or back home), laid out by the grid there; the start
// restrictions, copies, and the carrying root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIDragDropContainer.h"
#include "game/uikit/UIDragDropItem.h"
#include "game/uikit/UIDragDropRoot.h"
#include "game/uikit/UIGrid.h"
#include "tests/game/uikit/UIInputTestSupport.h"

namespace UIInputTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Restriction = UIDragDropItem::Restriction;

// Grid "A" holds items A0, A1, A2 and grid "B" holds B0, both laid out 200 apart; B is a drop container.
class UIDragDropItemTest : public UIInputTest {
protected:
    void SetUp() override {
        UIInputTest::SetUp();
        gridA = MakeGrid("A", 3, 200);
        gridB = MakeGrid("B", 1, -200);
        gridB->gameObject()->AddComponent<UIDragDropContainer>();
        touch = MakeRef<UICamera::MouseOrTouch>();
        UICamera::currentTouch = touch;
        UICamera::currentTouchID = 1;
        Steps(2);
    }
    void TearDown() override {
        UICamera::currentTouch = nullptr;
        UICamera::hoveredObject = nullptr;
        UIInputTest::TearDown();
    }
    Obj<UIGrid> MakeGrid(const char* name, int count, float y) {
        Obj<GameObject> go = MakeObject(name);
        go->transform()->set_localPosition(Vector3(0, y, 0));
        for (int i = 0; i < count; ++i) {
            Obj<GameObject> item = MakeTarget((std::string(name) + std::to_string(i)).c_str(), 0, 0, 100, 100);
            item->transform()->set_parent(go->transform());
            item->AddComponent<UIDragDropItem>();
        }
        return go->AddComponent<UIGrid>();
    }
    Obj<UIDragDropItem> Item(const Obj<UIGrid>& grid, int index) {
        return grid->transform()->GetChild(index)->GetComponent<UIDragDropItem>();
    }
    static std::vector<std::string> Layout(const Obj<UIGrid>& grid) {
        std::vector<std::string> out;
        Obj<Transform> t = grid->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            out.push_back(t->GetChild(i)->name().ToUTF8() + "@" +
                          std::to_string(int(t->GetChild(i)->localPosition().x)));
        return out;
    }
    bool Carried(const Obj<UIDragDropItem>& item) { return item->mTouchID != UIDragDropItem::kNoTouch; }
    using Names = std::vector<std::string>;

    Obj<UIGrid> gridA;
    Obj<UIGrid> gridB;
    Ref<UICamera::MouseOrTouch> touch;
};

// Carried under a drag root (without one the item would stay in its grid while carried).
TEST_F(UIDragDropItemTest, AnItemDraggedToTheOtherGridIsReparentedAndLaidOut) {
    Obj<UIDragDropRoot> root = MakeObject("Carry")->AddComponent<UIDragDropRoot>();
    ASSERT_EQ(Layout(gridA), (Names{"A0@0", "A1@200", "A2@400"}));
    Obj<UIDragDropItem> a1 = Item(gridA, 1);
    Obj<TavroEngine::Collider> collider = a1->GetComponent<TavroEngine::Collider>();
    a1->OnPress(true);
    a1->OnDragStart();
    ASSERT_TRUE(Carried(a1));
    EXPECT_FALSE(collider->enabled()) << "a carried item takes no touches";
    EXPECT_EQ(a1->transform()->parent(), root->transform());
    const Vector3 before = a1->transform()->localPosition();
    a1->OnDrag(Vector2(30, -20));
    const Vector3 moved = a1->transform()->localPosition() - before;
    EXPECT_FLOAT_EQ(moved.x, 30) << "no root above: a pixel is a unit";
    EXPECT_FLOAT_EQ(moved.y, -20);
    Step();
    EXPECT_EQ(Layout(gridA), (Names{"A0@0", "A2@200"})) << "the old grid closes the gap";

    UICamera::hoveredObject = Item(gridB, 0)->gameObject(); // a child of the container
    a1->OnDragEnd();
    Step();
    EXPECT_EQ(a1->transform()->parent(), gridB->transform());
    EXPECT_EQ(Layout(gridB), (Names{"B0@0", "A1@200"}));
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(Carried(a1));
}

TEST_F(UIDragDropItemTest, ADropOutsideEveryContainerGoesBackHome) {
    Obj<UIDragDropItem> a0 = Item(gridA, 0);
    a0->OnDragStart();
    a0->OnDrag(Vector2(500, 500));
    UICamera::hoveredObject = nullptr;
    a0->OnDragEnd();
    Step();
    EXPECT_EQ(a0->transform()->parent(), gridA->transform());
    EXPECT_EQ(Layout(gridA), (Names{"A1@0", "A2@200", "A0@400"}));
}

// Whether a drag starts: the restriction against the touch's travel and the press-and-hold delay.
TEST_F(UIDragDropItemTest, RestrictionsDecideWhetherTheDragStarts) {
    const struct {
        Restriction restriction;
        Vector2 travel;
        double held;
        bool starts;
    } rows[] = {
        {Restriction::Horizontal, Vector2(10, -10), 0, true},
        {Restriction::Horizontal, Vector2(9, -10), 0, false},
        {Restriction::Vertical, Vector2(10, -10), 0, true},
        {Restriction::Vertical, Vector2(10, -9), 0, false},
        {Restriction::PressAndHold, Vector2(50, 0), 0.4, false},
        {Restriction::PressAndHold, Vector2(50, 0), 1.0, true},
        {Restriction::None, Vector2(0, 0), 0, true},
    };
    for (const auto& row : rows) {
        Obj<UIDragDropItem> item = Item(gridA, 0);
        item->restriction = row.restriction;
        touch->totalDelta = row.travel;
        item->OnPress(true);
        if (row.held > 0)
            Step(row.held);
        item->OnDragStart();
        EXPECT_EQ(Carried(item), row.starts) << int(row.restriction) << " " << row.travel.x << "," << row.travel.y;
        if (Carried(item)) {
            item->OnDragEnd();
            Step();
        }
        EXPECT_EQ(gridA->transform()->childCount(), 3);
    }
}

// A copy follows the finger and is destroyed at the drop; the source never moves. A carrying root holds the item
// while it is carried.
TEST_F(UIDragDropItemTest, CopiesAndTheCarryingRoot) {
    Obj<UIDragDropItem> a2 = Item(gridA, 2);
    a2->cloneOnDrag = true;
    a2->OnDragStart();
    ASSERT_EQ(gridA->transform()->childCount(), 4);
    Obj<GameObject> copy = touch->dragged;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a2->gameObject());
    EXPECT_EQ(copy->transform()->localPosition().x, 400);
    EXPECT_FALSE(Carried(a2));
    Obj<UIDragDropItem> copyItem = copy->GetComponent<UIDragDropItem>();
    copyItem->OnDrag(Vector2(10, 0));
    UICamera::hoveredObject = gridB->gameObject();
    copyItem->OnDragEnd();
    Steps(2);
    EXPECT_EQ(copy, nullptr) << "destroyed wherever it is dropped";
    EXPECT_EQ(Layout(gridA), (Names{"A0@0", "A1@200", "A2@400"}));
    EXPECT_EQ(gridB->transform()->childCount(), 1);

    Obj<UIDragDropRoot> root = MakeObject("Carry")->AddComponent<UIDragDropRoot>();
    EXPECT_EQ(UIDragDropRoot::root, root->transform());
    Obj<UIDragDropItem> a0 = Item(gridA, 0);
    a0->OnDragStart();
    EXPECT_EQ(a0->transform()->parent(), root->transform());
    UICamera::hoveredObject = nullptr;
    a0->OnDragEnd();
    EXPECT_EQ(a0->transform()->parent(), gridA->transform());
    root->set_enabled(false);
    EXPECT_EQ(UIDragDropRoot::root, nullptr);
}

} // namespace
} // namespace UIInputTests
