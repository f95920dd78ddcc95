// The small cells of the customisation screens, built in place: the strengthen material tile's look by the count
// held against the count needed (also a row given after none) and the row its tap hands on; the decomposition
// material's veil and the row its tap hands on; the decomposition result item's new and great-success marks; the veyl
// decomposition row's filled and empty frames and the id its tap sends; the decompose button's guard.

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_Custom_Orbium_SellCheck.h"
#include "game/custom/UI_Custom_VeylDecompose.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/custom/UI_MultiSellMaterialItem.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/custom/UI_SelectMaterialItem.h"
#include "game/custom/UI_SelectOrbiumItem.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/custom/UI_VeylComposeOrbiumItem.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The screen a cell reports to.
class CustomCellTarget : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(CustomCellTarget, MyScriptBehaviour)
public:
    // Null is recorded for a missing message as well as for a message without an item row, so a
    // tap that sent something always leaves an entry and a tap that sent nothing leaves none.
    void onClick_MaterialIcon(Ref<RowMessage> row) {
        rows.push_back(row != nullptr ? row->Row<Tovrin1::Model::Item>() : nullptr);
    }
    void onClick_VeylCompositionItem(int64_t id) { ids.push_back(id); }
    void onClick_ItemPlusMinus(int64_t change) { changes.push_back(change); }
    void onClick_SelectOrbiumItem(Ref<RowMessage> o) { orbium("onClick_SelectOrbiumItem", o); }
    void onClick_OrbiumEvolveMaterialItem(Ref<RowMessage> o) { orbium("onClick_OrbiumEvolveMaterialItem", o); }
    void onSelectOrbium(Ref<RowMessage> o) { orbium("onSelectOrbium", o); }
    // Writes what the message carried as text. The design is looked at first, and a weapon
    // travelling with it is added to the text, so a cell that sent both would read "design 31 and
    // a weapon" and fail a check for plain "design 31".
    void onClick_WeaponItem(Ref<RowMessage> w) {
        const auto design = w != nullptr ? w->Row<Tovrin1::Model::UnlockWeapon>() : nullptr;
        const auto weapon = w != nullptr ? w->Row<Tovrin1::Model::Weapon>() : nullptr;
        weapons.push_back(w == nullptr ? "none"
                          : design != nullptr
                              ? "design " + design->Id.value_or("?") + (weapon != nullptr ? " and a weapon" : "")
                          : weapon != nullptr ? "weapon " + weapon->Id.value_or("?")
                                              : "empty");
    }
    // Puts the handler's name before the row's id, so one list checks the order of the taps, the
    // message each tile used and the orbium it sent. A missing row reads "none" and a row without
    // an id reads "?".
    void orbium(const std::string& message, const Ref<RowMessage>& o) {
        const auto row = o != nullptr ? o->Row<Tovrin1::Model::Orbium>() : nullptr;
        orbiums.push_back(message + ":" + (row != nullptr ? row->Id.value_or("?") : "none"));
    }
    // These lists only grow. A test that checks one step at a time has to clear the list it reads
    // before that step.
    std::vector<std::shared_ptr<Tovrin1::Model::Item>> rows;
    std::vector<int64_t> ids, changes;
    std::vector<std::string> orbiums, weapons;
};
// Cells name their message by a string, so a handler has to be registered here under the class to
// be found. A new handler needs its own line as well as its method.
TAVRO_REGISTER_SCRIPT_CLASS(CustomCellTarget, "", "Tovrin1.dll") {
    klass.Method<&CustomCellTarget::onClick_MaterialIcon>();
    klass.Method<&CustomCellTarget::onClick_VeylCompositionItem>();
    klass.Method<&CustomCellTarget::onClick_ItemPlusMinus>();
    klass.Method<&CustomCellTarget::onClick_SelectOrbiumItem>();
    klass.Method<&CustomCellTarget::onClick_OrbiumEvolveMaterialItem>();
    klass.Method<&CustomCellTarget::onSelectOrbium>();
    klass.Method<&CustomCellTarget::onClick_WeaponItem>();
}

namespace {

using TavroEngine::GameObject;

// Adds the session object and a listening screen to the model display fixture, so a cell can be
// built by hand, given a row and tapped within one test.
class CustomCellsTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    void SetUp() override {
        // The base fixture is set up first because the session and the screen object are made on
        // top of it; TearDown goes the other way and drops the session before the base.
        ModelDisplayTest::SetUp();
        gv::Create();
        target = GameObject::Create(System::String(u"Screen"))->AddComponent<CustomCellTarget>();
    }
    void TearDown() override {
        gv::Destroy();
        ModelDisplayTest::TearDown();
    }
    // Parents the new object under the cell, so the pieces sit below it as they would in a prefab.
    // It uses no fixture state and can be static.
    static Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->set_parent(parent->transform());
        return go;
    }
    template <class C> static Obj<C> ChildWith(const Obj<GameObject>& parent, const char16_t* name) {
        return Child(parent, name)->AddComponent<C>();
    }
    // A tile as the prefab has it: counts showing "-", the count's background in its resting colour.
    Obj<UI_StrengthenMaterialItem> Tile(int64_t need) {
        // The count background, filter and button all start in their untouched state, so any red,
        // veil or disabled button seen later was caused by the rows the test gave.
        const Obj<GameObject> go = GameObject::Create(System::String(u"StrengthenMaterialItem"));
        const Obj<UI_StrengthenMaterialItem> t = go->AddComponent<UI_StrengthenMaterialItem>();
        t->count = ChildWith<UILabel>(go, u"Count");
        t->needCount = ChildWith<UILabel>(go, u"Need");
        t->count->set_text(System::String(u"-"));
        t->needCount->set_text(System::String(u"-"));
        t->countBackGround = ChildWith<UISprite>(go, u"CountBack");
        t->countBackGround->set_color(kResting);
        t->filter = Child(go, u"Filter");
        t->filter->SetActive(false);
        go->AddComponent<TavroEngine::BoxCollider>(); // the tap area the button switches
        t->button = go->AddComponent<UIButton>();
        t->target = target->gameObject();
        // Matches the item id that Held writes, so the tile and the rows given to it speak of the
        // same material.
        t->MaterialId = System::String(u"301");
        t->NeedCount = need;
        return t;
    }
    // Stands for the prefab's own colour. It has to differ from the helper's red, or a tile that
    // turned short could not be told from one that did not.
    static constexpr TavroEngine::Color kResting{0.125f, 0.22f, 0.31f, 1.0f};
    Obj<CustomCellTarget> target;
};

// Returns the row by value, so a caller that passes its address must keep it in a named variable
// for the length of the call.
Tovrin1::Model::Item Held(int64_t count) {
    Tovrin1::Model::Item row;
    row.ItemId = std::string("301");
    row.Count = count;
    return row;
}

// Gives each tile its rows in turn and looks only at the final state, which is how the cases with
// two rows show that a tile keeps what an earlier row did to it.
TEST_F(CustomCellsTest, AStrengthenTileIsShortWhenItHoldsFewerThanNeededOrNoRowAndStaysShort) {
    // Being veiled and being short are separate: a tile holding 4 of 5 is red and short but has no
    // veil and can still be tapped, while one without a row is veiled and cannot.
    struct Look {
        std::string count, need;
        bool red, veiled, enabled, isShort;
    };
    struct Row {
        const char* what;
        int64_t need;
        std::vector<std::optional<int64_t>> given; // the rows given in turn (none: no row)
        Look look;
    };
    // In the large case a count cut to 32 bits would show the need as 705032704, so the label
    // texts prove that the whole value is kept. In the last case 1 of 2 turns the tile red, and
    // the following 2 of 2 changes only the number.
    const Row rows[] = {
        {"exactly the need", 5, {5}, {"5", "5", false, false, true, false}},
        {"one fewer", 5, {4}, {"4", "5", true, false, true, true}},
        {"more than 32 bits hold", 5000000000, {4999999999}, {"4999999999", "5000000000", true, false, true, true}},
        {"none held", 2, {std::nullopt}, {"-", "2", true, true, false, true}},
        // A tile only turns short: a later row writes the held count and lifts nothing an earlier call set.
        {"a row after none", 2, {std::nullopt, 3}, {"3", "2", true, true, false, true}},
        {"a short row after none", 2, {std::nullopt, 1}, {"1", "2", true, true, false, true}},
        {"enough after short", 2, {1, 2}, {"2", "2", true, false, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Obj<UI_StrengthenMaterialItem> t = Tile(r.need);
        for (const std::optional<int64_t>& held : r.given) {
            // The zero only gives Held something to work with when there is no row; the tile is
            // then handed a null pointer and never sees that zero. The row itself lasts for one
            // pass of the loop.
            const Tovrin1::Model::Item row = Held(held.value_or(0));
            t->setItemData(held ? &row : nullptr);
        }
        EXPECT_EQ(t->count->text().ToUTF8(), r.look.count);
        EXPECT_EQ(t->needCount->text().ToUTF8(), r.look.need);
        const TavroEngine::Color c = t->countBackGround->color();
        const TavroEngine::Color want = r.look.red ? MenuHelper::BackGround_Color_Red : kResting;
        // Comparing the channels as lists prints all three values when the check fails. Alpha is
        // left out of the comparison.
        EXPECT_EQ((std::vector<float>{c.r, c.g, c.b}), (std::vector<float>{want.r, want.g, want.b}));
        EXPECT_EQ(t->filter->activeSelf(), r.look.veiled);
        EXPECT_EQ(t->button->isEnabled(), r.look.enabled);
        EXPECT_EQ(t->IsShort, r.look.isShort);
    }
}

// Follows both ways a row can reach the screen: from the row the tile already holds when tapped,
// and from a read that answers later through onGetItem.
TEST_F(CustomCellsTest, AStrengthenTilesTapHandsTheScreenTheRowNotTheTile) {
    const Obj<UI_StrengthenMaterialItem> t = Tile(5);
    const Tovrin1::Model::Item row = Held(7);
    t->setItemData(&row);
    t->onClick_StrengthenMaterialItem();
    ASSERT_EQ(target->rows.size(), 1u);
    ASSERT_NE(target->rows[0], nullptr);
    EXPECT_EQ(target->rows[0]->ItemId, std::string("301"));
    EXPECT_EQ(target->rows[0]->Count, 7);
    // A row read for a tap before the screen gave one goes on to the screen; none found sends nothing.
    const Obj<UI_StrengthenMaterialItem> unknown = Tile(5);
    // This tile was never given a row, so whatever arrives at the screen comes from the read
    // result alone.
    unknown->onGetItem(Held(2));
    unknown->onGetItem(std::nullopt);
    // One entry is from the first tile's tap and one from the found row; a third would mean that
    // the empty read had sent something.
    ASSERT_EQ(target->rows.size(), 2u);
    EXPECT_EQ(target->rows[1]->Count, 2);
    EXPECT_EQ(unknown->ItemData, nullptr) << "a read row is not kept";
}

// Gives no row first and a row second, so the check covers both directions: unlike the strengthen
// tile, this one lifts its filter and turns its button back on when a row arrives.
TEST_F(CustomCellsTest, ADecompositionMaterialIsVeiledWithoutARowAndItsTapHandsOnTheRow) {
    const Obj<GameObject> go = GameObject::Create(System::String(u"UI_DecomposeMaterialItem"));
    const Obj<UI_DecomposeMaterialItem> item = go->AddComponent<UI_DecomposeMaterialItem>();
    item->filter = Child(go, u"Filter");
    go->AddComponent<TavroEngine::BoxCollider>();
    item->button = go->AddComponent<UIButton>();
    item->Target = target->gameObject();
    item->setItemData(nullptr);
    EXPECT_TRUE(item->filter->activeSelf());
    EXPECT_FALSE(item->button->isEnabled());
    const Tovrin1::Model::Item row = Held(6);
    item->setItemData(&row);
    EXPECT_FALSE(item->filter->activeSelf());
    EXPECT_TRUE(item->button->isEnabled());
    item->onClick_Item();
    item->onGetItem(std::nullopt); // a read that found nothing sends nothing
    // The tap and the empty read both ran before this, so a single entry shows that only the tap
    // reported.
    ASSERT_EQ(target->rows.size(), 1u);
    ASSERT_NE(target->rows[0], nullptr);
    EXPECT_EQ(target->rows[0]->Count, 6);
}

// Takes the two marks through all four combinations, so neither can follow the other unnoticed.
// The last case also uses a count above the 32-bit range and expects every digit in the label.
TEST_F(CustomCellsTest, ADecompositionResultItemMarksANewItemAndAGreatSuccess) {
    struct Row {
        bool isNew, great;
        int64_t count;
        const char* text;
    };
    const Row rows[] = {
        {false, false, 3, "3"}, {true, false, 1, "1"}, {false, true, 12, "12"}, {true, true, 5000000000, "5000000000"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const Obj<GameObject> go = GameObject::Create(System::String(u"UI_DecomposeResultItem"));
        const Obj<UI_DecomposeResultItem> item = go->AddComponent<UI_DecomposeResultItem>();
        item->isNew = Child(go, u"New");
        item->countSuccess = Child(go, u"CountSuccess");
        item->count = ChildWith<UILabel>(go, u"Count");
        // The great success is a fact of the session and not of the item, so it has to be set
        // before setData reads it; the new mark comes from the row itself.
        gv::Instance()->IsGreatSuccess = r.great;
        Tovrin1::Model::Item got = Held(r.count);
        got.IsNew = r.isNew;
        item->setData(got);
        EXPECT_EQ(item->isNew->activeSelf(), r.isNew);
        EXPECT_EQ(item->countSuccess->activeSelf(), r.great);
        EXPECT_EQ(item->count->text().ToUTF8(), r.text);
    }
}

// Fills one row object twice, first empty and then with a blend, so the second fill must also undo
// the panels the first one switched.
TEST_F(CustomCellsTest, AVeylDecomposeRowShowsItsBlendOrTheEmptyFrameAndSendsItsId) {
    const Obj<GameObject> go = GameObject::Create(System::String(u"000_"));
    const Obj<UI_VeylDecomposeItem> row = go->AddComponent<UI_VeylDecomposeItem>();
    row->compositionPanel = Child(go, u"Composition");
    row->noCompositionPanel = Child(go, u"Empty");
    row->elementIcon = ChildWith<UISprite>(row->compositionPanel, u"Element");
    row->elementTextIcon = ChildWith<UISprite>(row->compositionPanel, u"ElementText");
    // A marker name that no element produces, which lets the empty fill be checked for leaving the
    // sprite alone.
    row->elementTextIcon->set_spriteName(System::String(u"prefab"));
    row->Target = target->gameObject();

    Tovrin1::Model::EquipmentVeylCompositionParam empty;
    // The second argument selects the empty frame. The tap is not blocked in that state and sends
    // the id of the parameter given, which is 0 here.
    row->setVeylParam(empty, true);
    EXPECT_FALSE(row->compositionPanel->activeSelf());
    EXPECT_TRUE(row->noCompositionPanel->activeSelf());
    EXPECT_EQ(row->elementTextIcon->spriteName().ToUTF8(), "prefab") << "an empty frame leaves the sprites";
    row->onClick_Decompose();

    Tovrin1::Model::EquipmentVeylCompositionParam blend;
    // Does not fit in 32 bits; a cut id would arrive as 705032705 and fail the final check.
    blend.Id = 5000000001;
    blend.Element = GameEnum::Element(3);
    row->setVeylParam(blend, false);
    EXPECT_TRUE(row->compositionPanel->activeSelf());
    EXPECT_FALSE(row->noCompositionPanel->activeSelf());
    // The sprite name is built from the element's number padded to four digits, so element 3 gives
    // 0003.
    EXPECT_EQ(row->elementTextIcon->spriteName().ToUTF8(), "ic_ele0003");
    row->onClick_Decompose();
    // Both taps are checked together: 0 from the empty frame, then the blend's own id, in the
    // order they were made.
    EXPECT_EQ(target->ids, (std::vector<int64_t>{0, 5000000001}));
}

TEST_F(CustomCellsTest, MultiSaleRowShowsItsPriceAndReportsEveryPress) {
    const Obj<GameObject> go = GameObject::Create(System::String(u"UI_MultiSellMaterialItem"));
    const Obj<UI_MultiSellMaterialItem> row = go->AddComponent<UI_MultiSellMaterialItem>();
    row->sellPrice = ChildWith<UILabel>(go, u"SellPrice");
    row->haveCount = ChildWith<UILabel>(go, u"HaveCount");
    row->sellCount = ChildWith<UILabel>(go, u"Value");
    row->Target = target->gameObject();
    // The icon already shows the material's, so no download starts.
    row->icon = ChildWith<UISprite>(go, u"Icon")->gameObject();
    row->icon->GetComponent<UISprite>()->set_spriteName(System::String(u"ic3010"));
    Tovrin1::Model::Item sand;
    sand.Id = std::string("3010");
    sand.set_AssetName(std::string("ic3010"));
    sand.Price = 300;
    sand.Count = 7;
    row->setData(sand);
    // Compared with the helper's own output, so the test holds the row to the shared price format
    // without fixing that format here.
    EXPECT_EQ(row->sellPrice->text().ToUTF8(), MenuHelper::getKorString(300).ToUTF8());
    EXPECT_EQ(row->haveCount->text().ToUTF8(), "7");

    // Each press reports the price of its change, 0 where the bound held the count.
    struct Press {
        // Holds the button as a pointer to a member function, so the presses can be listed as data
        // and run in order on the same row.
        void (UI_MultiSellMaterialItem::*button)();
        int64_t count, change;
    };
    // The presses build on each other, so their order matters. With 7 held at a price of 300:
    // minus one stays at 0, plus ten stops at 7 and reports 7 x 300 = 2100, plus one changes
    // nothing, minus one gives 6 and -300, and minus ten stops at 0 and reports 6 x -300 = -1800.
    const Press presses[] = {{&UI_MultiSellMaterialItem::onClick_OneMinus, 0, 0},
                             {&UI_MultiSellMaterialItem::onClick_TenPlus, 7, 2100},
                             {&UI_MultiSellMaterialItem::onClick_OnePlus, 7, 0},
                             {&UI_MultiSellMaterialItem::onClick_OneMinus, 6, -300},
                             {&UI_MultiSellMaterialItem::onClick_TenMinus, 0, -1800}};
    for (const Press& p : presses) {
        // Cleared before each press so the check below sees that press alone, and also proves that
        // it reported exactly once, even when the change is 0.
        target->changes.clear();
        (row.Get()->*p.button)();
        EXPECT_EQ(row->SetSellCount, p.count);
        EXPECT_EQ(row->sellCount->text().ToUTF8(), std::to_string(p.count));
        EXPECT_EQ(target->changes, std::vector<int64_t>{p.change});
    }
    // A fill puts the count chosen back to none and reports against the count before the last press (0 here).
    row->onClick_OnePlus();
    // The press before this took the count from 0 to 1 and reported its own change; dropping that
    // report leaves only the one made by the fill.
    target->changes.clear();
    row->setData(sand);
    EXPECT_EQ(row->SetSellCount, 0);
    EXPECT_EQ(target->changes, std::vector<int64_t>{0});
}

// Runs the tile with 3 held and with 0 held. Only the look of the button differs between them; the
// tap must work in both.
TEST_F(CustomCellsTest, AMaterialTileShowsItsUseTypeAndLooksDisabledWithNoneHeldYetOpensItsDetail) {
    for (const int64_t held : {int64_t(3), int64_t(0)}) {
        SCOPED_TRACE(held);
        const Obj<GameObject> go = GameObject::Create(System::String(u"UI_SelectMaterialItem"));
        const Obj<UI_SelectMaterialItem> tile = go->AddComponent<UI_SelectMaterialItem>();
        tile->materialType = ChildWith<UILabel>(go, u"Type");
        tile->count = ChildWith<UILabel>(go, u"Count");
        go->AddComponent<TavroEngine::BoxCollider>();
        tile->button = go->AddComponent<UIButton>();
        tile->icon = ChildWith<UISprite>(go, u"Icon");
        tile->icon->set_spriteName(System::String(u"ic3020"));
        // Read before the tile is filled, because the fill may replace the button's default colour
        // and the resting value would then be lost.
        const TavroEngine::Color resting = tile->button->defaultColor();
        Tovrin1::Model::Item bolt;
        bolt.Id = std::string("3020");
        bolt.set_AssetName(std::string("ic3020"));
        bolt.UseType = GameEnum::ItemUseType::MaterialWeapon;
        bolt.Count = held;
        tile->setMaterialData(bolt);
        EXPECT_EQ(tile->materialType->text().ToUTF8(),
                  MenuHelper::getEnumString(GameEnum::ItemUseType::MaterialWeapon).ToUTF8());
        EXPECT_EQ(tile->count->text().ToUTF8(), std::to_string(held));
        const TavroEngine::Color shown = tile->button->defaultColor();
        // With none held the default colour itself is expected to become the disabled one, so the
        // button looks off while its tap still goes through.
        const TavroEngine::Color expected = held > 0 ? resting : tile->button->disabledColor;
        EXPECT_EQ(shown.r, expected.r);
        EXPECT_EQ(shown.g, expected.g);
        EXPECT_EQ(shown.b, expected.b);

        // Emptied on each pass; otherwise the material left by the first pass would satisfy the
        // check in the second even if the tap did nothing.
        gv::Instance()->CustomSelectedMaterial = nullptr;
        tile->onClick_SelectMaterialItem();
        ASSERT_NE(gv::Instance()->CustomSelectedMaterial, nullptr) << "a tap opens the detail whatever the count";
        // The count tells the passes apart: 3 and then 0, so the selected material must come from
        // the tile just tapped.
        EXPECT_EQ(gv::Instance()->CustomSelectedMaterial->Count, held);
    }
}

// Each refused case breaks one condition only, so a failure points to either the protection or the
// catalyst type.
TEST_F(CustomCellsTest, AVeylCatalystOrbiumIsChosenOnlyWhenUnprotectedAndAnOrbiumCatalyst) {
    struct Row {
        const char* name;
        bool isProtected;
        GameEnum::VeylCatalystType type;
        bool selectable;
    };
    const Row rows[] = {{"a free orbium catalyst", false, GameEnum::VeylCatalystType::Orbium, true},
                        {"a protected one", true, GameEnum::VeylCatalystType::Orbium, false},
                        {"a veyl stone", false, GameEnum::VeylCatalystType::VeylStone, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Obj<GameObject> go = GameObject::Create(System::String(u"UI_VeylComposeOrbiumItem"));
        const Obj<UI_VeylComposeOrbiumItem> item = go->AddComponent<UI_VeylComposeOrbiumItem>();
        item->Target = target->gameObject();
        item->protectFilter = Child(go, u"Protect");
        // Kept in a variable because the test has to show that the collider stays on even when the
        // button's behaviour is switched off.
        const Obj<TavroEngine::BoxCollider> collider = go->AddComponent<TavroEngine::BoxCollider>();
        item->button = go->AddComponent<UIButton>();
        item->SelectNumber = 3; // a number left from an earlier fill
        // The icon already shows the orbium's, so no download starts.
        item->icon = ChildWith<UISprite>(go, u"Icon")->gameObject();
        item->icon->GetComponent<UISprite>()->set_spriteName(System::String(u"ob701"));
        Tovrin1::Model::Orbium o;
        o.Id = std::string("701");
        o.set_AssetName(std::string("ob701"));
        o.Protected = row.isProtected;
        o.VeylCatalystType = row.type;
        item->SetOrbiumData(o);
        EXPECT_EQ(item->IsSelect, row.selectable);
        // Despite its name the filter follows the whole choice and not just protection: the
        // unprotected veyl stone is covered as well.
        EXPECT_EQ(item->protectFilter->activeSelf(), !row.selectable);
        EXPECT_EQ(item->SelectNumber, 0) << "a fill starts unpicked";
        // The button's behaviour follows the choice; its collider stays, so it is not drawn in its disabled colour.
        EXPECT_EQ(item->button->enabled(), row.selectable);
        EXPECT_TRUE(collider->enabled());
    }
}

// The decompose button, the client's only guard: off with its note for the equipped item (the note wins) or a
// protected one; on, note hidden, otherwise.
TEST_F(CustomCellsTest, TheDecomposeButtonIsOffWithItsNoteForAnEquippedOrProtectedItem) {
    // Loads a small table of its own with just the two notes, so the texts expected below do not
    // depend on the game's real wording.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nLabel_Menu_Custom_State_Equipment,Equipped\n"
                                      "Label_Menu_Custom_State_Protected,Protected\n"));
    Localization::set_language(u"English");
    struct Row {
        bool equipped, isProtected, enabled;
        const char* note; // "" when the note stays hidden
    };
    // Covers all four combinations of the two flags. When both are set the note must read
    // Equipped, which fixes the order in which they are looked at.
    for (const Row& r : {Row{false, false, true, ""}, Row{true, false, false, "Equipped"},
                         Row{false, true, false, "Protected"}, Row{true, true, false, "Equipped"}}) {
        SCOPED_TRACE(std::string(r.equipped ? "equipped " : "") + (r.isProtected ? "protected" : ""));
        const Obj<GameObject> go = GameObject::Create(System::String(u"Decompose"));
        go->AddComponent<TavroEngine::BoxCollider>();
        const Obj<UIButton> button = go->AddComponent<UIButton>();
        const Obj<GameObject> state = Child(go, u"State");
        const Obj<UILabel> label = ChildWith<UILabel>(state, u"Text");
        // The button, the note object and its label are separate arguments, so the guard can be
        // run on bare objects without a whole screen around it.
        Tovrin1::Custom::ShowDecomposeButton(button, state, label, r.equipped, r.isProtected);
        EXPECT_EQ(button->isEnabled(), r.enabled);
        EXPECT_EQ(state->activeSelf(), !r.enabled);
        // With an empty note the label's text is not checked, since its object is hidden and what
        // it holds cannot be seen.
        if (*r.note != 0) {
            EXPECT_EQ(label->text().ToUTF8(), r.note);
        }
    }
    // The table is shared by the whole process, so it is emptied here to keep these texts out of
    // the tests that follow.
    Localization::Clear();
}

// The decomposition's material cell counts through the shipped count text (the one the material detail's needed
// count also reads), in both languages: a cell made from its prefab shows "×" and the whole 64-bit count.
class DecomposeMaterialCountTest : public ModelDisplayTests::GridTest {
protected:
    // Prepares both things that create depends on, the text table and the registered prefab; a
    // cell made before either is in place could not show its count.
    void SetUp() override {
        GridTest::SetUp();
        // Opened in binary mode so the bytes reach the parser as they stand in the file, with no
        // line ending translated on the way.
        std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/text/Localization.csv", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(Localization::LoadCSV(text.str()));
        const Obj<GameObject> cell = GameObject::Create(System::String(u"UI_DecomposeMaterialItem"));
        const Obj<UI_DecomposeMaterialItem> item = cell->AddComponent<UI_DecomposeMaterialItem>();
        const auto child = [&](const char16_t* name) {
            const Obj<GameObject> go = GameObject::Create(System::String(name));
            go->transform()->set_parent(cell->transform());
            return go;
        };
        item->icon = child(u"Icon")->AddComponent<UISprite>();
        item->iconBackground = child(u"IconBg")->AddComponent<UISprite>();
        item->rarity = child(u"Rarity")->AddComponent<UISprite>();
        item->filter = child(u"Filter");
        item->count = child(u"Count")->AddComponent<UILabel>();
        // The path is the key under which the cell is looked up when create makes one, so it must
        // stay the same as the path the cell's code asks for.
        RegisterPrefab("Prefabs/UI/UI_DecomposeMaterialItem", cell);
    }
    void TearDown() override {
        Localization::Clear();
        GridTest::TearDown();
    }
};

// Switches the language before making each cell, since the count text is looked up while the cell
// is being made. The larger count does not fit in 32 bits and must still appear in full.
TEST_F(DecomposeMaterialCountTest, TheCountReadsAsAMultiplierInEveryLanguage) {
    const Obj<GameObject> parent = GameObject::Create(System::String(u"Materials"));
    for (const char16_t* language : {u"Japanese", u"English"}) {
        Localization::set_language(language);
        // The first pair spells out its type so that the list can be deduced; the second is then
        // converted to it, with its count as a 64-bit value.
        for (const auto& [count, shown] : {std::pair<int64_t, const char*>{3, "×3"}, {5000000000, "×5000000000"}}) {
            SCOPED_TRACE(System::String(language).ToUTF8() + " " + shown);
            Tovrin1::Model::EquipmentCompositionMaterial m;
            m.ItemId = std::string("7001");
            m.Count = count;
            // Each pass makes another cell under the same parent, and the label is read from the
            // returned cell, so earlier cells do not affect the result.
            const Obj<UI_DecomposeMaterialItem> item = UI_DecomposeMaterialItem::create(parent, parent, m);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->count->text().ToUTF8(), shown);
        }
    }
}

// The orbium tiles' taps hand the screen the orbium itself (a copy that outlives the tile), under each tile's
// message; an evolve candidate under its filter sends nothing.
TEST_F(CustomCellsTest, OrbiumTilesTapsHandOnTheOrbium) {
    // Gives each tile an orbium with its own id, which is what tells apart the two tiles that send
    // the same message.
    const auto row = [](const char* id) {
        auto o = std::make_shared<Tovrin1::Model::Orbium>();
        o->Id = std::string(id);
        return o;
    };
    const Obj<GameObject> host = target->gameObject();
    const Obj<UI_SelectOrbiumItem> select =
        GameObject::Create(System::String(u"A"))->AddComponent<UI_SelectOrbiumItem>();
    select->m_Orbium = row("11");
    select->Target = host;
    const Obj<UI_SellCheckOrbiumItem> check =
        GameObject::Create(System::String(u"B"))->AddComponent<UI_SellCheckOrbiumItem>();
    check->OrbiumData = row("12");
    check->Target = host;
    const Obj<UI_OrbiumEvolveMaterialItem> evolve =
        GameObject::Create(System::String(u"C"))->AddComponent<UI_OrbiumEvolveMaterialItem>();
    // Copied out of the shared pointer because setData takes the orbium itself. Level and cap are
    // both 5, which makes it a candidate.
    Tovrin1::Model::Orbium atCap = *row("13"); // at its cap and not protected: a candidate the tap may take
    atCap.Level = 5;
    atCap.MaxLevel = 5;
    atCap.AssetBundleName = std::string("ob1"); // its icon there already (no download)
    // The cache key has to equal the bundle name set on the orbium, otherwise the icon would not
    // be found here.
    AssetBundleHelper::AtlasCaches()["ob1"] = GameObject::Create(System::String(u"Icons"))->AddComponent<UIAtlas>();
    evolve->icon = Child(evolve->gameObject(), u"Icon");
    evolve->icon->AddComponent<UISprite>();
    evolve->setData(atCap);
    evolve->Target = host;
    const Obj<UI_OrbiumStrengthenMaterialItem> fed =
        GameObject::Create(System::String(u"D"))->AddComponent<UI_OrbiumStrengthenMaterialItem>();
    fed->OrbiumData = row("14");
    fed->Target = host;

    select->onClick_SelectOrbiumItem();
    check->onClick_SelectOrbiumItem();
    evolve->onClick_OrbiumEvolveMaterialItem();
    // Set by hand after a first tap that did go through, so the same tile shows both results and
    // the filter flag is the only difference.
    evolve->IsFilter = true;
    evolve->onClick_OrbiumEvolveMaterialItem();
    fed->onClick_OrbiumItem();
    // Five taps leave four entries. The evolve tile appears once, for the tap made before its
    // filter was set.
    EXPECT_EQ(target->orbiums, (std::vector<std::string>{"onClick_SelectOrbiumItem:11", "onClick_SelectOrbiumItem:12",
                                                         "onClick_OrbiumEvolveMaterialItem:13", "onSelectOrbium:14"}));
    // The atlas cache is static and outlives this test, so the entry for the made-up bundle is
    // removed before another test can find it.
    AssetBundleHelper::AtlasCaches().clear();
}

// A weapon cell's tap hands on the design of a creation list's cell and the weapon of any other, under the cell's
// click message; the list tells the screen of a made cell by the cell's own create message.
TEST_F(CustomCellsTest, WeaponCellsHandOnTheirDesignOrWeapon) {
    // Every cell gets a weapon, and a design only when an id is given. The creation cell therefore
    // holds both, which makes the choice between them visible in what the tap sends.
    const auto cellOf = [this](const char* weaponId, const char* designId) {
        const Obj<UI_WeaponItem> cell = GameObject::Create(System::String(u"Cell"))->AddComponent<UI_WeaponItem>();
        cell->m_Weapon = std::make_shared<Tovrin1::Model::Weapon>();
        cell->m_Weapon->Id = std::string(weaponId);
        if (designId != nullptr) {
            cell->m_UnlockWeapon = std::make_shared<Tovrin1::Model::UnlockWeapon>();
            cell->m_UnlockWeapon->Id = std::string(designId);
        }
        cell->Target = target->gameObject();
        cell->OnClickMessage = System::String(u"onClick_WeaponItem");
        // Never sent by these taps; it is read back through MadeOf at the end, which shows that
        // the two messages are kept apart.
        cell->OnCreateMessage = System::String(u"onMade_Weapon");
        return cell;
    };
    const Obj<UI_WeaponItem> owned = cellOf("21", nullptr), design = cellOf("900", "31");
    owned->onClick_WeaponItem();
    design->onClick_WeaponItem();
    // The target is still set, so the empty message name alone must be what keeps the next tap
    // from sending anything.
    owned->OnClickMessage = System::String();
    owned->onClick_WeaponItem(); // no click message: nothing
    // The design cell also held weapon 900, yet its entry names only design 31. The third tap adds
    // no entry.
    EXPECT_EQ(target->weapons, (std::vector<std::string>{"weapon 21", "design 31"}));

    const PlaceholderList::Made made = Tovrin1::Custom::MadeOf(owned);
    EXPECT_EQ(made.object, owned->gameObject());
    // Stops the test if there is no message, because the next line dereferences the optional.
    ASSERT_TRUE(made.createMessage.has_value());
    EXPECT_EQ(made.createMessage->ToUTF8(), "onMade_Weapon");
}

} // namespace
