/*
 * Turns weapon recipes into changes of the player's model: it selects the recipes to offer, tests
 * what the player holds and books the result. The functions keep no state; whatever they change is
 * passed in. Testing and booking are separate steps, and the booking side does not repeat the
 * test, so a caller needs a 0 from the matching check first. Both sides read price and quantities
 * from cWeaponRecipeDB, so what is tested is also what is taken.
 */
#include "game/custom/legacy/cWeaponCraft.h"

namespace Tovrin1::Custom {

using GM::cWeaponRecipeDB;
using GM::eRecipeType;
using GM::eWeaponRecipe;

std::vector<cCatalogueEntry> cWeaponCraft::BuildCatalogue(const GM::cIngredientBox& ingredients) {
    std::vector<cCatalogueEntry> list;
    for (int32_t r = 0; r < int32_t(eWeaponRecipe::Max); ++r) {
        const auto recipe = eWeaponRecipe(r);
        const GM::eWeapon product = cWeaponRecipeDB::getProduct(recipe);
        if (product == GM::eWeapon::None || cWeaponRecipeDB::getType(recipe) != eRecipeType::WeaponCreate)
            continue;
        // Only the first material decides whether the recipe is listed; the quantities of all
        // materials are tested later, in CheckCreate.
        if (!ingredients.isGotten(cWeaponRecipeDB::getIngredient01(recipe)))
            continue;
        auto weapon = std::make_shared<GM::cWeapon>();
        weapon->initialize(int32_t(product), -1);
        // The recipe's id doubles as the key of the created record, the same key ExecCreate passes
        // to notifyCreated.
        weapon->setFlag(GM::eOrbiumFlag::New, !ingredients.isCreated(r));
        list.push_back({std::move(weapon), recipe});
    }
    return list;
}

bool cWeaponCraft::MaterialsShort(eWeaponRecipe recipe, const GM::cIngredientBox& ingredients) {
    // Each row is tested alone and holding exactly the needed number is enough: needed 3, held 3
    // passes, held 2 is short. A recipe without rows is never short.
    for (int32_t i = 0; i < cWeaponRecipeDB::getIngredientNumber(recipe); ++i)
        if (ingredients.getNumber(cWeaponRecipeDB::getIngredient(recipe, i)) < cWeaponRecipeDB::getNumber(recipe, i))
            return true;
    return false;
}

void cWeaponCraft::TakeMaterials(eWeaponRecipe recipe, GM::cIngredientBox& ingredients) {
    // Removes without testing, so MaterialsShort must have answered false for the same box
    // beforehand.
    for (int32_t i = 0; i < cWeaponRecipeDB::getIngredientNumber(recipe); ++i)
        ingredients.remove(cWeaponRecipeDB::getIngredient(recipe, i), cWeaponRecipeDB::getNumber(recipe, i));
}

int32_t cWeaponCraft::CheckCreate(eWeaponRecipe recipe, int64_t kor, const GM::cIngredientBox& ingredients,
                                  const GM::cWeaponBox& weapons) {
    // The bits combine so that one refusal can name several reasons: kor short and a full box give
    // 2 | 8 = 10.
    int32_t e = kor < cWeaponRecipeDB::getPrice(recipe) ? ERROR_KOR : 0;
    if (MaterialsShort(recipe, ingredients))
        e |= ERROR_MATERIAL;
    if (weapons.isFull())
        e |= ERROR_FULL;
    return e;
}

std::string cWeaponCraft::CreateErrorText(int32_t error) {
    std::string text = "武器が作成できません！\n\n＜理由＞\n";
    if ((error & ERROR_KOR) != 0)
        text += "・コルが足りません\n";
    if ((error & ERROR_MATERIAL) != 0)
        text += "・素材が足りません\n";
    if ((error & ERROR_FULL) != 0)
        text += "・これ以上武器が持てません\n";
    return text;
}

std::shared_ptr<GM::cWeapon> cWeaponCraft::ExecCreate(const cCatalogueEntry& entry, GM::cPlayerWealth& wealth,
                                                      GM::cUserData& user) {
    if (entry.Weapon == nullptr)
        return nullptr;
    auto weapon = std::make_shared<GM::cWeapon>();
    // The catalogue's weapon only supplies the id; the player gets a new object with the box's
    // next serial.
    weapon->initialize(entry.Weapon->getID(), wealth.WeaponBox.nextSerial());
    // Adding comes before paying, so a refused add returns with kor and materials untouched.
    if (!wealth.WeaponBox.addWeapon(weapon))
        return nullptr;
    user.set_kor(user.kor() - cWeaponRecipeDB::getPrice(entry.Recipe));
    TakeMaterials(entry.Recipe, wealth.IngredientBox);
    if (!wealth.IngredientBox.isCreated(int32_t(entry.Recipe))) {
        wealth.IngredientBox.notifyCreated(int32_t(entry.Recipe));
        wealth.IngredientBox.NewSign = false;
    }
    return weapon;
}

int32_t cWeaponCraft::CheckReinforce(const GM::cWeapon* weapon, int64_t kor, const GM::cIngredientBox& ingredients) {
    if (weapon == nullptr)
        return 0;
    // This answer stands alone, while the two below can combine: kor and a material both short
    // give 8 | 4 = 12.
    if (weapon->getLevel() == weapon->getMaxLevel())
        return ERROR_MAX_LEVEL;
    const eWeaponRecipe recipe =
        cWeaponRecipeDB::searchRecipe(GM::eWeapon(weapon->getID()), eRecipeType::WeaponReinforce);
    const int32_t e = kor < cWeaponRecipeDB::getPrice(recipe) ? ERROR_REINFORCE_KOR : 0;
    return MaterialsShort(recipe, ingredients) ? e | ERROR_MATERIAL : e;
}

void cWeaponCraft::ExecReinforce(GM::cWeapon& weapon, std::optional<Tovrin1::Model::eIngredient> additional,
                                 GM::cIngredientBox& ingredients, GM::cUserData& user) {
    const eWeaponRecipe recipe =
        cWeaponRecipeDB::searchRecipe(GM::eWeapon(weapon.getID()), eRecipeType::WeaponReinforce);
    weapon.addLevel();
    user.set_kor(user.kor() - cWeaponRecipeDB::getPrice(recipe));
    TakeMaterials(recipe, ingredients);
    if (additional.has_value()) {
        // One piece is taken in addition to the recipe's own materials.
        ingredients.remove(*additional, 1);
        const GM::cIngredientDB data(*additional);
        weapon.addAttack(int64_t(data.getAttack()));
        weapon.addSpeed(data.getSpeed());
        weapon.addOrbiumPower(data.getOrbiumPower());
    }
}

void cWeaponCraft::Equip(const std::shared_ptr<GM::cWeapon>& weapon, GM::cPlayerWealth& wealth) {
    if (weapon == nullptr)
        return;
    wealth.equipWeapon(weapon);
    if (weapon->checkFlag(GM::eOrbiumFlag::New)) {
        weapon->setFlag(GM::eOrbiumFlag::New, false);
        wealth.WeaponBox.NewSign = false;
    }
}

bool cWeaponCraft::ClearFittedNewMarks(const GM::cWeapon& weapon, GM::cOrbiumBox& box) {
    bool cleared = false;
    for (int32_t i = 0; i < weapon.getAvailablePitNumber(); ++i) {
        const std::shared_ptr<GM::cOrbium> orbium = weapon.getOrbium(i);
        // An empty pit answers null and is skipped.
        if (orbium != nullptr && orbium->checkFlag(GM::eOrbiumFlag::New)) {
            orbium->setFlag(GM::eOrbiumFlag::New, false);
            cleared = true;
        }
    }
    if (cleared)
        box.NewSign = false;
    return cleared;
}

} // namespace Tovrin1::Custom
