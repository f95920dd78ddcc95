// The weapon's orbium slot screen on its grid's placeholder list: the list's entries stay the working copy's list as
// the moves remove, append and replace entries (each made entry shows the orbium its Order names, and stands at its
// row), entries made late show the plural mark and the cover the others show, and entries far from the view wait;
// the idle object after a move, and a slot's long press.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/api/Time.h"
#include "game/custom/UI_ChangeOrbiumItem.h"
#include "game/custom/UI_Custom_Weapon_ChangeOrbium.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"

namespace ModelDisplayTests {

namespace {

using Tovrin1::Model::Orbium;

Orbium MakeOrbium(const std::string& id, const std::string& kind, bool once = false) {
    Orbium o;
    o.Id = id;
    o.OrbiumId = kind;
    o.Sort = id;
    o.Name = "orbium" + id;
    o.set_AssetName("ob" + kind);
    o.IsImpossiblePluralEquip = once;
    return o;
}

class OrbiumSlotListTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        const Obj<GameObject> dummy = GameObject::Create(System::String(u"UI_DummyItem"));
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        RegisterPrefab("Prefabs/UI/UI_DummyItem", dummy);
        // The entry with its cover and its plural mark.
        const Obj<GameObject> entry = GameObject::Create(System::String(u"UI_ChangeOrbiumItem"));
        const Obj<UI_ChangeOrbiumItem> item = entry->AddComponent<UI_ChangeOrbiumItem>();
        item->icon = Child(entry, u"Icon")->AddComponent<UISprite>();
        item->filter = Child(entry, u"Cover");
        item->impossiblePluralEquipFilter = Child(entry, u"Plural");
        RegisterPrefab("Prefabs/UI/UI_ChangeOrbiumItem", entry);

        // The orbium icons are there already (no download).
        const Obj<UIAtlas> icons = GameObject::Create(System::String(u"Icons"))->AddComponent<UIAtlas>();
        for (const char* kind : {"1", "2", "3", "5", "6", "7"})
            AssetBundleHelper::AtlasCaches()[std::string("ob") + kind] = icons;

        const Obj<GameObject> go = GameObject::Create(System::String(u"Menu_Custom_Weapon_ChangeOrbium"));
        screen = go->AddComponent<UI_Custom_Weapon_ChangeOrbium>();
        screen->scrollView = Child(go, u"List");
        screen->scrollView->AddComponent<UIPanel>();
        screen->scrollView->AddComponent<UIScrollView>();
        screen->orbiumParent = Child(screen->scrollView, u"Grid");
        // The icons the slots and the chosen slot's panel load.
        screen->orbiumIcons = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{
            Child(go, u"Icon1"), Child(go, u"Icon2"), Child(go, u"Icon3"), Child(go, u"Icon4")});
        screen->equipOrbiumIcon = Child(go, u"EquipIcon");
        // The selection's widgets: the cursor over a slot, the slot's panel and the idle object.
        screen->orbiumPossesion = MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{
            Child(go, u"Anchor1"), Child(go, u"Anchor2"), Child(go, u"Anchor3"), Child(go, u"Anchor4")});
        screen->selectCursor = Child(go, u"Cursor");
        screen->equipOrbiumInfo = Child(go, u"Info");
        screen->removeButton = Child(go, u"Remove");
        screen->idleCollider = Child(go, u"Idle");
        grid = screen->orbiumParent->AddComponent<ChangeWeaponOrbiumGrid>();
        Step();
        grid->maxPerLine = 1;
        grid->cellHeight = 1.125f;
        screen->MyGrid = grid;
        // Slot 1 holds 701, which may not sit beside its kind; slot 2 is empty and open.
        auto weapon = std::make_shared<Tovrin1::Model::Weapon>();
        weapon->Id = std::string("103");
        weapon->EquippedOrbiumId1 = std::string("701");
        weapon->EquippedOrbiumId2 = std::string("0");
        screen->SelectedWeapon = weapon;
        screen->Work.reset(2);
        std::vector<Orbium> rows = {MakeOrbium("701", "7", true), MakeOrbium("601", "1"),       MakeOrbium("602", "2"),
                                    MakeOrbium("603", "3"),       MakeOrbium("604", "7", true), MakeOrbium("605", "5"),
                                    MakeOrbium("606", "6")};
        screen->onGetOrbiumList(rows);
        ScrollTo("601");
        Step(2);
    }
    void TearDown() override {
        AssetBundleHelper::ClearAtlasCaches();
        GridTest::TearDown();
    }
    static Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
        const Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    Obj<PlaceholderList> List() const { return screen->orbiumParent->GetComponent<PlaceholderList>(); }
    // The grid moved so that the entry of orbium `id` stands at world height 0, the only cell strictly inside the
    // band (its neighbours stand on its edges).
    void ScrollTo(const std::string& id) {
        const int32_t cell = List()->cellOfRow(size_t(std::max(OrderOf(id), 0)));
        screen->orbiumParent->transform()->set_position(TavroEngine::Vector3(0, 0, 0));
        const float y = screen->orbiumParent->transform()->TransformPoint(grid->CellPosition(cell, 0)).y;
        screen->orbiumParent->transform()->set_position(TavroEngine::Vector3(0, -y, 0));
    }
    int32_t OrderOf(const std::string& id) const {
        for (size_t i = 0; i < screen->Work.List.size(); ++i)
            if (screen->Work.List[i].Id == id)
                return int32_t(i);
        return -1;
    }
    Obj<UI_ChangeOrbiumItem> Entry(const std::string& id) const {
        const Obj<GameObject> cell = List()->cellObject(size_t(std::max(OrderOf(id), 0)));
        return cell != nullptr ? cell->GetComponent<UI_ChangeOrbiumItem>() : Obj<UI_ChangeOrbiumItem>();
    }
    // The listed ids with "*" after each made entry; every made entry shows the orbium its Order names, answers
    // for it and stands at its row's cell.
    std::string Listed() const {
        const Obj<PlaceholderList> list = List();
        EXPECT_EQ(list->count(), screen->Work.List.size());
        std::string ids;
        for (size_t i = 0; i < screen->Work.List.size(); ++i) {
            ids += (ids.empty() ? "" : " ") + screen->Work.List[i].Id.value_or("");
            const Obj<GameObject> cell = list->cellObject(i);
            if (cell == nullptr)
                continue;
            ids += "*";
            const Obj<UI_ChangeOrbiumItem> item = cell->GetComponent<UI_ChangeOrbiumItem>();
            EXPECT_EQ(item->Order, int32_t(i));
            EXPECT_EQ(item->OrbiumData()->Id, screen->Work.List[i].Id) << "entry " << i;
            EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, grid->CellPosition(list->cellOfRow(i), 0).y);
        }
        return ids;
    }

    Obj<UI_Custom_Weapon_ChangeOrbium> screen;
    Obj<ChangeWeaponOrbiumGrid> grid;
};

} // namespace

// The moves one after another, each as a person makes them (a slot, then an entry), the list checked after each.
TEST_F(OrbiumSlotListTest, TheEntriesFollowTheWorkingCopyThroughTheMoves) {
    ASSERT_EQ(screen->Work.Slots[0].Id, std::string("701"));
    EXPECT_EQ(Listed(), "601* 602 603 604 605 606") << "only the first in the band";

    // Slot 2 chosen: the entries are marked against slot 1's 701; 604, of its kind, is made while the marks are on.
    screen->onClick_OrbiumSlot2();
    ScrollTo("604");
    Step();
    EXPECT_EQ(Listed(), "601* 602 603 604* 605 606");
    EXPECT_TRUE(Entry("604")->impossiblePluralEquipFilter->activeSelf()) << "made after the marks were set";
    EXPECT_FALSE(Entry("601")->impossiblePluralEquipFilter->activeSelf());

    // 601 into slot 2 (it was empty): its entry goes and the later ones move up a number; the marks go.
    screen->onClick_ChangeOrbiumItem(OrderOf("601"));
    EXPECT_EQ(screen->Work.Slots[1].Id, std::string("601"));
    EXPECT_EQ(Listed(), "602 603 604* 605 606");
    EXPECT_FALSE(Entry("604")->impossiblePluralEquipFilter->activeSelf());

    // 602, still waiting, chosen from the list: the others are covered, 605 made meanwhile too.
    screen->onClick_ChangeOrbiumItem(OrderOf("602"));
    ScrollTo("605");
    Step();
    EXPECT_EQ(Listed(), "602 603 604* 605* 606");
    EXPECT_TRUE(Entry("605")->filter->activeSelf());
    EXPECT_TRUE(Entry("604")->filter->activeSelf());
    // Into slot 2: 601 comes back into 602's row before that row is made; it turns showing 601. The covers go.
    screen->onClick_OrbiumSlot2();
    EXPECT_EQ(screen->Work.Slots[1].Id, std::string("602"));
    EXPECT_EQ(Listed(), "601 603 604* 605* 606");
    EXPECT_FALSE(Entry("605")->filter->activeSelf());
    ScrollTo("601");
    Step();
    EXPECT_EQ(Listed(), "601* 603 604* 605* 606");

    // Slot 1's 701 exchanged for 605, a made entry, which now shows 701.
    screen->onClick_OrbiumSlot1();
    screen->onClick_ChangeOrbiumItem(OrderOf("605"));
    EXPECT_EQ(screen->Work.Slots[0].Id, std::string("605"));
    EXPECT_EQ(Listed(), "601* 603 604* 701* 606");

    // Slot 2's 602 taken out: listed last, a placeholder with a first frame of its own before it turns.
    screen->onClick_OrbiumSlot2();
    screen->onClick_ChangeOrbium_Off();
    EXPECT_EQ(Listed(), "601* 603 604* 701* 606 602");
    ScrollTo("602");
    Step();
    EXPECT_EQ(Listed(), "601* 603 604* 701* 606 602") << "its first frame only looks";
    Step();
    EXPECT_EQ(Listed(), "601* 603 604* 701* 606 602*");
    EXPECT_EQ(List()->waiting(), 2);
}

// A move begun from the list (the entry, then a slot; or the entry twice, the quick equip) takes down the cursor
// and the slot's panel but leaves the idle object hidden as the entry's choice left it; a move begun from a slot
// returns to idle as a whole.
TEST_F(OrbiumSlotListTest, AMoveBegunFromTheListLeavesTheIdleObjectHidden) {
    const auto idle = [&] { return screen->idleCollider->activeSelf(); };
    const auto shown = [&] {
        return std::string(screen->selectCursor->activeSelf() ? "cursor " : "") +
               (screen->equipOrbiumInfo->activeSelf() ? "info" : "");
    };
    ASSERT_TRUE(idle());
    screen->onClick_ChangeOrbiumItem(OrderOf("601"));
    EXPECT_FALSE(idle());
    screen->onClick_OrbiumSlot1(); // 701's slot: the two change places
    EXPECT_EQ(screen->Work.Slots[0].Id, std::string("601"));
    EXPECT_FALSE(idle()) << "entry then slot";
    EXPECT_EQ(shown(), "");

    screen->onClick_ChangeOrbiumItem(OrderOf("602"));
    screen->onClick_ChangeOrbiumItem(OrderOf("602")); // into slot 2, the first without an orbium
    EXPECT_EQ(screen->Work.Slots[1].Id, std::string("602"));
    EXPECT_FALSE(idle()) << "the quick equip";
    EXPECT_EQ(shown(), "");

    screen->onClick_OrbiumSlot2();
    EXPECT_EQ(shown(), "cursor info");
    screen->onClick_ChangeOrbiumItem(OrderOf("603"));
    EXPECT_EQ(screen->Work.Slots[1].Id, std::string("603"));
    EXPECT_TRUE(idle()) << "slot then entry";
    EXPECT_EQ(shown(), "");
}

// A slot's long press is timed on the real-time clock from the press: it comes with the time scale at 0 too. The
// release only ends the hold: the slot button's click after it is a tap like any other.
TEST_F(OrbiumSlotListTest, ASlotsLongPressIsTimedFromThePressOnTheRealClock) {
    TavroEngine::Time::set_timeScale(0);
    screen->onPress_Orbium1();
    Step(20); // a third of a second: not yet
    EXPECT_TRUE(screen->IsTap);
    Step(12);
    EXPECT_FALSE(screen->IsTap) << "half a second held";
    TavroEngine::Time::set_timeScale(1);
    screen->onRelease_Orbium1();
    EXPECT_EQ(screen->Work.Status, Tovrin1::Custom::OrbiumSelectedStatus::None) << "the release itself chooses nothing";
    screen->onClick_OrbiumSlot1();
    EXPECT_EQ(screen->Work.Status, Tovrin1::Custom::OrbiumSelectedStatus::Equip) << "the click after it is a tap";
    screen->onClick_OrbiumSlot1();
    EXPECT_EQ(screen->Work.Status, Tovrin1::Custom::OrbiumSelectedStatus::None) << "the chosen slot again: idle";
    screen->onPress_Orbium1();
    screen->onRelease_Orbium1();
    screen->onClick_OrbiumSlot1();
    EXPECT_EQ(screen->Work.Status, Tovrin1::Custom::OrbiumSelectedStatus::Equip) << "a short press is a tap";
}

// The screen's own press wiring for an entry: a release before ExecutePressTime is a tap (the entry chosen), one
// after it a long press (the entry's orbium for the detail screen, nothing chosen).
TEST_F(OrbiumSlotListTest, AnEntrysReleaseIsATapOrALongPressByTheHold) {
    screen->onPress_ChangeOrbiumItem(OrderOf("601"));
    Step(20);
    screen->onRelease_ChangeOrbiumItem(OrderOf("601"));
    EXPECT_EQ(screen->Work.Status, Tovrin1::Custom::OrbiumSelectedStatus::List);
    screen->onClick_ChangeOrbium_Release();

    const bool madeGv = gv::Instance() == nullptr;
    if (madeGv)
        gv::Create();
    screen->onPress_ChangeOrbiumItem(OrderOf("601"));
    Step(31);
    screen->onRelease_ChangeOrbiumItem(OrderOf("601"));
    EXPECT_EQ(screen->Work.Status, Tovrin1::Custom::OrbiumSelectedStatus::None);
    ASSERT_NE(gv::Instance()->CustomSelectedOrbium, nullptr);
    EXPECT_EQ(gv::Instance()->CustomSelectedOrbium->Id, std::string("601"));
    if (madeGv)
        gv::Destroy();
}

} // namespace ModelDisplayTests
