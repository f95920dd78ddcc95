// The 2D-layer mode's local holdings: the weapon box's new-item rules and its size, the material box's counts
// and its refusal to go below zero, a weapon's level steps, and the recipe table's bounds.

#include <gtest/gtest.h>

#include "game/model/cPlayerWealth.h"
#include "game/model/cWeaponRecipeDB.h"

#include <memory>

using namespace Tovrin1::GM;
using Tovrin1::Model::eIngredient;

namespace {
// The serial is drawn from the box, but the weapon is not put in it; the caller adds it, so a test
// can keep the pointer and check its flags afterwards.
std::shared_ptr<cWeapon> MakeWeapon(int32_t id, cWeaponBox& box) {
    auto weapon = std::make_shared<cWeapon>();
    weapon->initialize(id, box.nextSerial());
    return weapon;
}
} // namespace

TEST(LocalHoldings, WeaponBoxMarksOnlyTheFirstOfAKindNewAndCountsItsSize) {
    cWeaponBox box;
    EXPECT_FALSE(box.NewSign);
    auto first = MakeWeapon(3, box);
    ASSERT_TRUE(box.addWeapon(first));
    EXPECT_TRUE(box.NewSign);
    EXPECT_TRUE(first->checkFlag(eOrbiumFlag::New));
    EXPECT_EQ(box.getWeapon(0), first); // the object itself, not a copy

    // The sign is lowered by hand, so if it went up again that could only come from the second
    // weapon of id 3, a kind the box already holds.
    box.NewSign = false;
    auto second = MakeWeapon(3, box);
    box.addWeapon(second);
    EXPECT_FALSE(box.NewSign);
    EXPECT_FALSE(second->checkFlag(eOrbiumFlag::New));
    EXPECT_GT(second->getSerial(), first->getSerial());

    // Two weapons are held at indices 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(box.getWeapon(2), nullptr);
    EXPECT_EQ(box.getWeapon(-1), nullptr);
    EXPECT_FALSE(box.addWeapon(nullptr));
    // Stops one short of SIZE to check both sides of the limit: not full at SIZE - 1, full after
    // one more. The loop ends only because each add raises getNumber().
    while (box.getNumber() < cWeaponBox::SIZE - 1)
        box.addWeapon(MakeWeapon(1, box));
    EXPECT_FALSE(box.isFull());
    box.addWeapon(MakeWeapon(1, box));
    EXPECT_TRUE(box.isFull());
}

TEST(LocalHoldings, IngredientBoxCountsTakesAndNeverGoesBelowZero) {
    cIngredientBox box;
    const eIngredient a = eIngredient(7), b = eIngredient(2);
    EXPECT_FALSE(box.isGotten(a));
    box.add(a, 3);
    box.add(b, 1);
    // Adding None is accepted but stores nothing, whatever the count.
    box.add(eIngredient::None, 5);
    EXPECT_TRUE(box.isGotten(a));
    EXPECT_EQ(box.getNumber(a), 3);
    // One entry per unit held, not per kind: 3 of a and 1 of b give 4, and the five of None are
    // absent.
    EXPECT_EQ(box.ingredients().size(), 4u);

    box.remove(a, 2);
    EXPECT_EQ(box.getNumber(a), 1);
    EXPECT_EQ(box.getNumber(b), 1);
    box.remove(a, 5); // more than held: takes what there is (and logs)
    EXPECT_EQ(box.getNumber(a), 0);
    EXPECT_EQ(box.getNumber(b), 1);
    EXPECT_TRUE(box.isGotten(a)); // once obtained stays obtained

    // The created mark is kept per recipe number and is set only by the notification; the adds and
    // removes above leave it unset.
    EXPECT_FALSE(box.isCreated(int32_t(eWeaponRecipe::w001001)));
    box.notifyCreated(int32_t(eWeaponRecipe::w001001));
    EXPECT_TRUE(box.isCreated(int32_t(eWeaponRecipe::w001001)));
}

TEST(LocalHoldings, WeaponLevelsUpByTheTableStepAndStopsAtItsTop) {
    cWeapon weapon;
    weapon.initialize(12, 1);
    EXPECT_EQ(weapon.getLevel(), 1);
    EXPECT_EQ(weapon.getAttack(), cWeapon::TableAttack(12, 1));
    EXPECT_EQ(weapon.getAvailablePitNumber(), cWeapon::TablePits(12));
    EXPECT_EQ(weapon.getMaxPitNumber(), weapon.getAvailablePitNumber());
    weapon.addAttack(7); // a material's bonus survives the level steps
    weapon.addLevel();
    // The attack is the table's value for the new level plus the added bonus, so the 7 must be
    // neither lost nor counted twice.
    EXPECT_EQ(weapon.getAttack(), cWeapon::TableAttack(12, 2) + 7);
    while (weapon.getLevel() < weapon.getMaxLevel())
        weapon.addLevel();
    // Kept from the top level so that one more addLevel() can be shown to change neither the level
    // nor the attack.
    const int64_t top = weapon.getAttack();
    weapon.addLevel();
    EXPECT_EQ(weapon.getLevel(), weapon.getMaxLevel());
    EXPECT_EQ(weapon.getAttack(), top);
}

TEST(LocalHoldings, RecipeTableFindsEachWeaponsRecipesAndIsBoundsChecked) {
    // Recipe numbers run in two blocks of 14, creation first: weapon 3 is created by recipe 3 and
    // reinforced by recipe 17.
    for (int32_t w = 1; w <= 14; ++w) {
        const eWeaponRecipe create = cWeaponRecipeDB::searchRecipe(eWeapon(w), eRecipeType::WeaponCreate);
        const eWeaponRecipe reinforce = cWeaponRecipeDB::searchRecipe(eWeapon(w), eRecipeType::WeaponReinforce);
        EXPECT_EQ(int32_t(create), w);
        EXPECT_EQ(int32_t(reinforce), w + 14);
        EXPECT_EQ(cWeaponRecipeDB::getProduct(create), eWeapon(w));
        EXPECT_EQ(cWeaponRecipeDB::getProduct(reinforce), eWeapon(w));
        const int32_t n = cWeaponRecipeDB::getIngredientNumber(create);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, cWeaponRecipeDB::MAX_INGREDIENTS);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_NE(cWeaponRecipeDB::getIngredient(create, i), eIngredient::None);
            EXPECT_GE(cWeaponRecipeDB::getNumber(create, i), 1);
        }
        // Ingredients fill the slots from 0 without gaps, so slot n is the first one to answer
        // None, even when n is MAX_INGREDIENTS.
        EXPECT_EQ(cWeaponRecipeDB::getIngredient(create, n), eIngredient::None);
        EXPECT_GT(cWeaponRecipeDB::getPrice(create), 0);
    }
    // Weapon 15 must not run on into the next block, where number 15 is the reinforcement of
    // weapon 1.
    EXPECT_EQ(cWeaponRecipeDB::searchRecipe(eWeapon(15), eRecipeType::WeaponCreate), eWeaponRecipe::None);
    // Values that name no recipe, a negative one included, get None or 0 from each getter.
    for (eWeaponRecipe r : {eWeaponRecipe::None, eWeaponRecipe::Max, eWeaponRecipe(-3)}) {
        EXPECT_EQ(cWeaponRecipeDB::getType(r), eRecipeType::None);
        EXPECT_EQ(cWeaponRecipeDB::getProduct(r), eWeapon::None);
        EXPECT_EQ(cWeaponRecipeDB::getIngredientNumber(r), 0);
        EXPECT_EQ(cWeaponRecipeDB::getIngredient(r, 0), eIngredient::None);
        EXPECT_EQ(cWeaponRecipeDB::getPrice(r), 0);
    }
}
