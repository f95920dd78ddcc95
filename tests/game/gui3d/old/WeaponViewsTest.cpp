// The older weapon screens' view rules that need no screen: the weapon list's sort keys (the name key folds by 16),
// the list area's edges, the detail window's speed text, the strengthen refusal text, the recipe lines and the
// material list's stacks.

#include <gtest/gtest.h>

#include "game/custom/legacy/cWeaponSequences.h"
#include "game/custom/legacy/cWeaponViews.h"

#include <string>

using namespace Tovrin1::Custom;
using Tovrin1::GM::cIngredientBox;
using Tovrin1::GM::cWeapon;
using Tovrin1::GM::eWeaponRecipe;
using Tovrin1::Model::eIngredient;

TEST(WeaponViews, NameKeyFoldsTheFirstFourBytesBySixteen) {
    const struct {
        std::string name;
        int64_t key;
    } rows[] = {
        {"\xE6\x94\xBB\xE6\x92\x83", 983190}, // ((230 x 16 + 148) x 16 + 187) x 16 + 230
        {"w001001", ((119 * 16 + 48) * 16 + 48) * 16 + 49},
        {"w001", ((119 * 16 + 48) * 16 + 48) * 16 + 49}, // only four bytes count
        {"ab", (97 * 16 + 98) * 256},                    // a short name is padded with zero bytes
        {"", 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(WeaponNameKey(r.name), r.key) << r.name;
    // Neighbouring bytes overlap: a later first byte does not always win.
    EXPECT_GT(WeaponNameKey("a\xFF\xFF\xFF"), WeaponNameKey("b\x00\x00\x00"));
}

TEST(WeaponViews, SortKeysByTab) {
    cWeapon w;
    w.initialize(7, 42);
    using S = cWeaponList::eSortType;
    EXPECT_EQ(cWeaponList::SortKey(w, S::Rarity), w.getRarity());
    EXPECT_EQ(cWeaponList::SortKey(w, S::Atk), w.getAttack());
    EXPECT_EQ(cWeaponList::SortKey(w, S::Name), WeaponNameKey("w001007"));
    EXPECT_EQ(cWeaponList::SortKey(w, S::Date), 42);
    EXPECT_EQ(std::string(cWeaponList::TAB_TEXTS[3]), "入手順");
}

TEST(WeaponViews, ListAreaCountsAllFourEdges) {
    const TavroEngine::Rect area(300, 128, 400, 448);
    const struct {
        float x, y;
        bool in;
    } rows[] = {{300, 128, true},     {700, 576, true},     {500, 576, true}, {500, 577, false},
                {299.5f, 200, false}, {700.5f, 200, false}, {500, 127, false}};
    for (const auto& r : rows)
        EXPECT_EQ(InListArea(area, r.x, r.y), r.in) << r.x << "," << r.y;
}

TEST(WeaponViews, SpeedTextHasOneDecimalAndPercent) {
    EXPECT_EQ(SpeedText(1.25f), "125.0%");
    EXPECT_EQ(SpeedText(1.0f), "100.0%");
    EXPECT_EQ(SpeedText(0.333f), "33.3%");
}

TEST(WeaponViews, ReinforceRefusalText) {
    const std::string heading = "武器が強化できません！\n\n＜理由＞\n";
    const struct {
        int32_t error;
        std::string text;
    } rows[] = {
        {2, "これ以上強化できません\n"},
        {2 | 4 | 8, "これ以上強化できません\n"}, // the top level alone, whatever else is short
        {8 | 4, heading + "・コルが足りません\n・素材が足りません\n"},
        {4, heading + "・素材が足りません\n"},
        {8, heading + "・コルが足りません\n"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ReinforceErrorText(r.error), r.text) << r.error;
}

TEST(WeaponViews, RecipeLinesShowNeededAndHeld) {
    cIngredientBox box;
    const eWeaponRecipe r = eWeaponRecipe(3); // three materials
    ASSERT_EQ(Tovrin1::GM::cWeaponRecipeDB::getIngredientNumber(r), 3);
    const eIngredient first = Tovrin1::GM::cWeaponRecipeDB::getIngredient(r, 0);
    box.add(first, 5);
    const std::vector<std::string> lines = cRecipeView::Lines(r, box);
    ASSERT_EQ(lines.size(), 3u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "素材%02d  %d / 5", int32_t(first),
                  Tovrin1::GM::cWeaponRecipeDB::getNumber(r, 0));
    EXPECT_EQ(lines[0], expected);
    EXPECT_NE(lines[1].find(" / 0"), std::string::npos);
    EXPECT_TRUE(cRecipeView::Lines(eWeaponRecipe::None, box).empty());
    EXPECT_EQ(cExpenseView::Text(300, 0), "コスト 300 コル\n所持 0 コル");
}

TEST(WeaponViews, MaterialStacksOnePerKindInIdOrder) {
    cIngredientBox box;
    box.add(eIngredient(7), 2);
    box.add(eIngredient(2), 3);
    box.add(eIngredient(7), 1);
    box.add(eIngredient(5), 1);
    box.remove(eIngredient(5), 1); // obtained once, none held: no entry
    const std::vector<IngredientRef> stacks = cIngredientList::Stacks(box);
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0]->Id, eIngredient(2));
    EXPECT_EQ(stacks[0]->Count, 3);
    EXPECT_EQ(stacks[1]->Id, eIngredient(7));
    EXPECT_EQ(stacks[1]->Count, 3);
}
