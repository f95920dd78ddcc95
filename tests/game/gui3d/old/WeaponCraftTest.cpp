// The older weapon screens' create and strengthen rules on the local model: the catalogue's filter and New
// marks, the error bits and their message, what a creation and a strengthening take and add.

#include <gtest/gtest.h>

#include "game/custom/legacy/cWeaponCraft.h"

using namespace Tovrin1::GM;
using Tovrin1::Custom::cCatalogueEntry;
using Tovrin1::Custom::cWeaponCraft;
using Tovrin1::Model::eIngredient;

namespace {
// Enough of every material recipe 1 and its strengthening ask for.
void Stock(cIngredientBox& box, eWeaponRecipe r, int32_t times = 1) {
    // Adds the recipe's amount of each material multiplied by times, so times = 2 covers two
    // creations with nothing left over.
    for (int32_t i = 0; i < cWeaponRecipeDB::getIngredientNumber(r); ++i)
        box.add(cWeaponRecipeDB::getIngredient(r, i), cWeaponRecipeDB::getNumber(r, i) * times);
}
} // namespace

// The filter goes by whether a recipe's first material was ever obtained, not by the number held,
// so the box has to remember a material after its count is back to 0.
TEST(WeaponCraft, CatalogueListsOnlyCreateRecipesWhoseFirstMaterialWasObtained) {
    cIngredientBox box;
    EXPECT_TRUE(cWeaponCraft::BuildCatalogue(box).empty());
    const eWeaponRecipe r = eWeaponRecipe(4);
    box.add(cWeaponRecipeDB::getIngredient01(r), 1);
    box.remove(cWeaponRecipeDB::getIngredient01(r), 1); // obtained once is enough, none held now
    std::vector<cCatalogueEntry> list = cWeaponCraft::BuildCatalogue(box);
    ASSERT_FALSE(list.empty());
    for (const cCatalogueEntry& e : list) {
        EXPECT_EQ(cWeaponRecipeDB::getType(e.Recipe), eRecipeType::WeaponCreate);
        // Only this one material was ever put in the box, so a listed recipe with another first
        // material would mean the filter let it through.
        EXPECT_EQ(cWeaponRecipeDB::getIngredient01(e.Recipe), cWeaponRecipeDB::getIngredient01(r));
        EXPECT_EQ(e.Weapon->getSerial(), -1);
        EXPECT_TRUE(e.Weapon->checkFlag(eOrbiumFlag::New));
    }
    // The New mark is worked out from the box's record of created recipes when the catalogue is
    // built, so the list is built again to see the change.
    box.notifyCreated(int32_t(list[0].Recipe));
    EXPECT_FALSE(cWeaponCraft::BuildCatalogue(box)[0].Weapon->checkFlag(eOrbiumFlag::New));
}

TEST(WeaponCraft, CreateChecksEveryReasonAndListsThemInOrder) {
    const eWeaponRecipe r = eWeaponRecipe::w001001;
    const int64_t price = cWeaponRecipeDB::getPrice(r);
    cIngredientBox stocked, empty;
    Stock(stocked, r);
    cWeaponBox room, full;
    // The loop ends only because addWeapon counts these weapons although none of them was
    // initialised.
    while (!full.isFull())
        full.addWeapon(std::make_shared<cWeapon>());
    // The expected error is a sum of bits: 2 for too little money, 4 for missing materials, 8 for
    // a full weapon box. With all three wrong it is 2 + 4 + 8 = 14, so the check does not stop at
    // the first reason.
    struct Case {
        int64_t kor;
        const cIngredientBox* materials;
        const cWeaponBox* weapons;
        int32_t error;
    };
    for (const Case& c : {Case{price, &stocked, &room, 0}, Case{price - 1, &stocked, &room, 2},
                          Case{price, &empty, &room, 4}, Case{price, &stocked, &full, 8}, Case{0, &empty, &full, 14}})
        EXPECT_EQ(cWeaponCraft::CheckCreate(r, c.kor, *c.materials, *c.weapons), c.error) << c.kor;
    EXPECT_EQ(cWeaponCraft::CreateErrorText(2 | 8),
              "武器が作成できません！\n\n＜理由＞\n・コルが足りません\n・これ以上武器が持てません\n");
}

TEST(WeaponCraft, CreationTakesPriceAndMaterialsAndAddsAFreshNewWeaponEachTime) {
    cPlayerWealth wealth;
    cUserData user;
    const eWeaponRecipe r = eWeaponRecipe(5);
    // Materials and money for exactly two creations, so what is left after the first must equal
    // one recipe's worth.
    Stock(wealth.IngredientBox, r, 2);
    wealth.IngredientBox.NewSign = true;
    user.set_kor(2 * cWeaponRecipeDB::getPrice(r));
    const std::vector<cCatalogueEntry> list = cWeaponCraft::BuildCatalogue(wealth.IngredientBox);
    const cCatalogueEntry* entry = nullptr;
    // entry points into list, so list must stay alive and unchanged until the last ExecCreate.
    for (const cCatalogueEntry& e : list)
        entry = e.Recipe == r ? &e : entry;
    ASSERT_NE(entry, nullptr);

    auto first = cWeaponCraft::ExecCreate(*entry, wealth, user);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getID(), int32_t(cWeaponRecipeDB::getProduct(r)));
    EXPECT_TRUE(first->checkFlag(eOrbiumFlag::New));
    EXPECT_TRUE(wealth.WeaponBox.NewSign);
    EXPECT_EQ(user.kor(), cWeaponRecipeDB::getPrice(r));
    EXPECT_TRUE(wealth.IngredientBox.isCreated(int32_t(r)));
    EXPECT_FALSE(wealth.IngredientBox.NewSign);
    for (int32_t i = 0; i < cWeaponRecipeDB::getIngredientNumber(r); ++i)
        EXPECT_EQ(wealth.IngredientBox.getNumber(cWeaponRecipeDB::getIngredient(r, i)),
                  cWeaponRecipeDB::getNumber(r, i));

    // Exactly the price left passes; the second creation is a weapon of its own.
    ASSERT_EQ(cWeaponCraft::CheckCreate(r, user.kor(), wealth.IngredientBox, wealth.WeaponBox), 0);
    // The same catalogue entry serves again, yet this weapon is not New: the first creation
    // recorded the recipe in the ingredient box.
    auto second = cWeaponCraft::ExecCreate(*entry, wealth, user);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->checkFlag(eOrbiumFlag::New));
    EXPECT_EQ(user.kor(), 0);
    EXPECT_EQ(wealth.WeaponBox.getNumber(), 2);
    EXPECT_NE(cWeaponCraft::CheckCreate(r, user.kor(), wealth.IngredientBox, wealth.WeaponBox), 0);
}

// The bits here differ from those of CheckCreate: 2 is the top level, 4 the materials, 8 the
// money.
TEST(WeaponCraft, StrengtheningLevelsUpTakesItsRecipeAndAddsTheAdditionalMaterial) {
    cWeapon weapon;
    weapon.initialize(3, 1);
    const eWeaponRecipe r = cWeaponRecipeDB::searchRecipe(eWeapon(3), eRecipeType::WeaponReinforce);
    const int64_t price = cWeaponRecipeDB::getPrice(r);
    cIngredientBox box;
    cUserData user;
    // No weapon also gives 0, so 0 alone does not allow ExecReinforce, which needs a real weapon.
    EXPECT_EQ(cWeaponCraft::CheckReinforce(nullptr, 0, box), 0);
    EXPECT_EQ(cWeaponCraft::CheckReinforce(&weapon, price - 1, box), 8 | 4);
    Stock(box, r);
    const eIngredient extra = eIngredient(27);
    box.add(extra, 1);
    ASSERT_EQ(cWeaponCraft::CheckReinforce(&weapon, price, box), 0);

    user.set_kor(price);
    // Read before the call, since ExecReinforce changes this weapon in place.
    const int64_t attack = weapon.getAttack();
    cWeaponCraft::ExecReinforce(weapon, extra, box, user);
    EXPECT_EQ(weapon.getLevel(), 2);
    // The gain has two parts: the table's step from level 1 to 2, and the attack of the additional
    // material. Speed gains from the material alone.
    EXPECT_EQ(weapon.getAttack(),
              attack + (cWeapon::TableAttack(3, 2) - cWeapon::TableAttack(3, 1)) + cIngredientDB(extra).getAttack());
    EXPECT_FLOAT_EQ(weapon.getSpeed(), 1.0f + cIngredientDB(extra).getSpeed());
    EXPECT_EQ(user.kor(), 0);
    EXPECT_EQ(box.getNumber(extra), 0);
    EXPECT_EQ(box.getNumber(cWeaponRecipeDB::getIngredient01(r)), 0);

    while (weapon.getLevel() < weapon.getMaxLevel())
        weapon.addLevel();
    // Money is 0 and the first material is used up, yet bits 4 and 8 stay off: the top level hides
    // the other reasons.
    EXPECT_EQ(cWeaponCraft::CheckReinforce(&weapon, 0, box), 2); // the top level alone
}

TEST(WeaponCraft, EquipClearsTheNewMarkOnlyOfANewWeapon) {
    cPlayerWealth wealth;
    auto fresh = std::make_shared<cWeapon>();
    fresh->initialize(2, wealth.WeaponBox.nextSerial());
    wealth.WeaponBox.addWeapon(fresh);
    ASSERT_TRUE(wealth.WeaponBox.NewSign);
    // Equipping clears two marks, the weapon's own flag and the box's sign. The second call below
    // finds the flag already off and so must not touch the sign.
    cWeaponCraft::Equip(fresh, wealth);
    EXPECT_EQ(wealth.CurrentWeapon, fresh);
    EXPECT_FALSE(fresh->checkFlag(eOrbiumFlag::New));
    EXPECT_FALSE(wealth.WeaponBox.NewSign);

    wealth.WeaponBox.NewSign = true; // another new weapon waits; equipping an old one leaves the sign
    cWeaponCraft::Equip(fresh, wealth);
    EXPECT_TRUE(wealth.WeaponBox.NewSign);
}

