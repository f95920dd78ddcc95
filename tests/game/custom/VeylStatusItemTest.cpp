// The veyl composition row: its object names, which lists look rows up by; an empty frame showing its empty text
// only, with the composition's widgets as the prefab left them; the new mark on the composition just added; the
// effect value in each form's wording.

#include "game/custom/UI_VeylStatusItem.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

TEST(VeylStatusItemTest, RowsAreNamedByTheirIndexInThreeDigits) {
    // Three digits are a minimum, not a limit: 1234 keeps its four. The minus sign is not counted
    // as a digit, so -7 becomes -007. INT32_MIN has no positive int32_t counterpart, so a name
    // made by negating the index in 32 bits would overflow; all ten digits must come out.
    const std::pair<int32_t, const char*> rows[] = {{0, "000_"},
                                                    {7, "007_"},
                                                    {42, "042_"},
                                                    {999, "999_"},
                                                    {1234, "1234_"},
                                                    {-7, "-007_"},
                                                    {INT32_MIN, "-2147483648_"}};
    for (const auto& [index, name] : rows)
        EXPECT_EQ(UI_VeylStatusItem::RowName(index), name) << index;
}

} // namespace

namespace ModelDisplayTests {

namespace {

// The row is put together from bare objects, one per widget the tests look at, and its texts come
// from a small table, so the expected wordings can be traced to SetUp.
class VeylStatusRowTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // {0} takes the effect value, and 9001 is the key a composition's name is looked up by. A
        // failed load ends SetUp here, and gtest then skips the test body, so no test meets a row
        // without widgets.
        ASSERT_TRUE(Localization::LoadCSV("KEY,English\nLabel_UI_VeylDecomposeItem_WeaponEffectValue,Attack +{0}\n"
                                          "Label_UI_VeylDecomposeItem_Bike_EffectValue,Defence +{0}\n"
                                          "9001,Flame blend\n"));
        Localization::set_language("English");
        const Obj<GameObject> go = GameObject::Create(System::String("000_"));
        row = go->AddComponent<UI_VeylStatusItem>();
        row->compositionPanel = Child(go, "Composition");
        row->noCompositionLabel = Child(go, "Empty");
        row->newIcon = Child(go, "New");
        row->titleLabel = Child(go, "Title")->AddComponent<UILabel>();
        // The title starts with a marker text and the value with none, so a test can tell an
        // untouched label from a written one.
        row->titleLabel->set_text(System::String("prefab"));
        row->valueLabel = Child(go, "Value")->AddComponent<UILabel>();
    }
    void TearDown() override {
        // The text table is shared state outside the fixture, so it is emptied before the base
        // class takes down the rest.
        Localization::Clear();
        GridTest::TearDown();
    }
    static Obj<GameObject> Child(const Obj<GameObject>& parent, const char* name) {
        const Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    Obj<UI_VeylStatusItem> row;
};

TEST_F(VeylStatusRowTest, AnEmptyFrameShowsOnlyItsEmptyText) {
    row->newIcon->SetActive(true); // as the prefab holds it
    Tovrin1::Model::EquipmentVeylCompositionParam empty;
    // A value is set although the frame is empty: if the row wrote it, the value label would read
    // Attack +12 rather than stay blank.
    empty.EffectValue = 12;
    row->setVeylParam(empty, 0, UI_VeylStatusItem::Form::Weapon); // id 0 even equal to the added id
    EXPECT_FALSE(row->compositionPanel->activeSelf());
    EXPECT_TRUE(row->noCompositionLabel->activeSelf());
    EXPECT_EQ(row->titleLabel->text().ToUTF8(), "prefab");
    EXPECT_EQ(row->valueLabel->text().ToUTF8(), "");
    EXPECT_TRUE(row->newIcon->activeSelf()) << "left as the prefab had it";
}

TEST_F(VeylStatusRowTest, AFilledFrameShowsItsBlendAndTheNewMarkOnTheOneAdded) {
    struct Case {
        const char* name;
        int64_t addVeylParamId;
        UI_VeylStatusItem::Form form;
        bool isNew;
        const char* value;
    };
    const Case cases[] = {
        {"the weapon's frame just added", 5, UI_VeylStatusItem::Form::Weapon, true, "Attack +30"},
        {"another frame of the weapon", 6, UI_VeylStatusItem::Form::Weapon, false, "Attack +30"},
        {"the bike's wording", 0, UI_VeylStatusItem::Form::Bike, false, "Defence +30"},
    };
    // One row goes through the cases in turn, so a call must also undo the one before: id 5 with
    // added id 5 turns the mark on, then added id 6 must turn it off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tovrin1::Model::EquipmentVeylCompositionParam p;
        p.Id = 5;
        p.CompositionName = std::string("9001");
        p.EffectValue = 30;
        row->setVeylParam(p, c.addVeylParamId, c.form);
        EXPECT_TRUE(row->compositionPanel->activeSelf());
        EXPECT_FALSE(row->noCompositionLabel->activeSelf());
        EXPECT_EQ(row->titleLabel->text().ToUTF8(), "Flame blend");
        EXPECT_EQ(row->valueLabel->text().ToUTF8(), c.value);
        EXPECT_EQ(row->newIcon->activeSelf(), c.isNew);
    }
}

} // namespace

} // namespace ModelDisplayTests
