#pragma once

// The rules the older weapon screens share for creating and strengthening a weapon on the local model: which
// recipes the create catalogue lists, what a creation or a strengthening checks (error bits), what it takes and
// what it adds. The sequences call these and only show the outcome; no server call is involved.

#include "game/model/cPlayerWealth.h"
#include "game/model/cWeaponRecipeDB.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

// One entry of the create catalogue: a level-1 weapon of the recipe's product (serial -1, New while the recipe
// was never used) and its recipe.
struct cCatalogueEntry {
    std::shared_ptr<GM::cWeapon> Weapon;
    GM::eWeaponRecipe Recipe = GM::eWeaponRecipe::None;
};

class cWeaponCraft {
public:
    // Error bits of a check: kor short 2, a material short 4, no room 8 (create) or the top level 2 (strengthen).
    static constexpr int32_t ERROR_KOR = 2;
    static constexpr int32_t ERROR_MATERIAL = 4;
    static constexpr int32_t ERROR_FULL = 8;
    static constexpr int32_t ERROR_MAX_LEVEL = 2;
    static constexpr int32_t ERROR_REINFORCE_KOR = 8;

    // Creation recipes in id order whose first material was obtained at least once.
    static std::vector<cCatalogueEntry> BuildCatalogue(const GM::cIngredientBox& ingredients);
    static int32_t CheckCreate(GM::eWeaponRecipe recipe, int64_t kor, const GM::cIngredientBox& ingredients,
                               const GM::cWeaponBox& weapons);
    // The refusal message of a failed creation: the heading and one line per reason, in bit order.
    static std::string CreateErrorText(int32_t error);
    // Adds a fresh weapon of the entry's kind to the player's box (each creation its own weapon, so two creations
    // are two weapons), takes the price from kor and the recipe's materials, and marks the recipe used (clearing
    // the material box's sign the first time). Returns the weapon added.
    static std::shared_ptr<GM::cWeapon> ExecCreate(const cCatalogueEntry& entry, GM::cPlayerWealth& wealth,
                                                   GM::cUserData& user);
    // Strengthening a weapon: 0 without a weapon; the top level alone; else kor and the recipe's materials (the
    // additional material is not counted).
    static int32_t CheckReinforce(const GM::cWeapon* weapon, int64_t kor, const GM::cIngredientBox& ingredients);
    // One level up, the price and the recipe's materials taken; an additional material is taken too and adds its
    // attack, speed and orbium power.
    static void ExecReinforce(GM::cWeapon& weapon, std::optional<Tovrin1::Model::eIngredient> additional,
                              GM::cIngredientBox& ingredients, GM::cUserData& user);

    // Equipping: the weapon becomes the one the player fights with; a New weapon loses the flag and the weapon
    // box its sign.
    static void Equip(const std::shared_ptr<GM::cWeapon>& weapon, GM::cPlayerWealth& wealth);
    // After the pits are confirmed: the orbiums in the weapon's usable pits lose their New flag, and the orbium
    // box its sign when any did. False when none carried the flag (the sign is left as it was).
    static bool ClearFittedNewMarks(const GM::cWeapon& weapon, GM::cOrbiumBox& box);

private:
    static bool MaterialsShort(GM::eWeaponRecipe recipe, const GM::cIngredientBox& ingredients);
    static void TakeMaterials(GM::eWeaponRecipe recipe, GM::cIngredientBox& ingredients);
};

} // namespace Tovrin1::Custom
