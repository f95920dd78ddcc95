/*
 * Derives recipe and material data by arithmetic on the id's number. Recipe numbers split at
 * CREATE_COUNT into creations and strengthenings, and IsCreate and IsReinforce decide which
 * formula a getter uses. The row getters take their bounds from getIngredientNumber, so a bad
 * recipe or row index gives None or 0.
 */
#include "game/model/cWeaponRecipeDB.h"

#include <array>
#include <cstddef>

#include <cstdio>

namespace Tovrin1::GM {

namespace {

using Tovrin1::Model::eIngredient;

// The materials the recipes call for: the ten the debug item page grants, so every recipe can be met there.
constexpr std::array<int32_t, 10> MATERIALS = {2, 1, 7, 27, 3, 14, 11, 17, 26, 20};
constexpr int32_t CREATE_COUNT = 14;

bool IsCreate(eWeaponRecipe r) {
    return int32_t(r) >= 1 && int32_t(r) <= CREATE_COUNT;
}
bool IsReinforce(eWeaponRecipe r) {
    return int32_t(r) > CREATE_COUNT && int32_t(r) < int32_t(eWeaponRecipe::Max);
}

} // namespace

eWeapon cWeaponRecipeDB::getProduct(eWeaponRecipe r) {
    if (IsCreate(r))
        return eWeapon(int32_t(r));
    // Recipe 17 strengthens weapon 3 (17 - 14), the one recipe 3 creates.
    if (IsReinforce(r))
        return eWeapon(int32_t(r) - CREATE_COUNT);
    return eWeapon::None;
}

eRecipeType cWeaponRecipeDB::getType(eWeaponRecipe r) {
    return IsCreate(r) ? eRecipeType::WeaponCreate : IsReinforce(r) ? eRecipeType::WeaponReinforce : eRecipeType::None;
}

int32_t cWeaponRecipeDB::getPrice(eWeaponRecipe r) {
    if (IsCreate(r))
        return 300 * int32_t(r);
    if (IsReinforce(r))
        return 100 * (int32_t(r) - CREATE_COUNT);
    return 0;
}

// Creations cycle through 1, 2 and 3 rows, so recipe 5 has 1 + 4 % 3 = 2.
int32_t cWeaponRecipeDB::getIngredientNumber(eWeaponRecipe r) {
    if (IsCreate(r))
        return 1 + (int32_t(r) - 1) % MAX_INGREDIENTS;
    return IsReinforce(r) ? 1 : 0;
}

eIngredient cWeaponRecipeDB::getIngredient(eWeaponRecipe r, int32_t index) {
    if (index < 0 || index >= getIngredientNumber(r))
        return eIngredient::None;
    // Rows step by 3 through the ten materials, so a recipe's rows never repeat one: recipe 5
    // starts at k = 4 (material 3), then k = 7 (material 17).
    const int32_t k = IsCreate(r) ? int32_t(r) - 1 + index * 3 : int32_t(r) - CREATE_COUNT - 1;
    return eIngredient(MATERIALS[size_t(k) % MATERIALS.size()]);
}

int32_t cWeaponRecipeDB::getNumber(eWeaponRecipe r, int32_t index) {
    if (index < 0 || index >= getIngredientNumber(r))
        return 0;
    return IsCreate(r) ? 1 + (int32_t(r) + index) % 3 : 1;
}

// Each weapon from 1 to 14 has one recipe per type; weapon None matches nothing.
eWeaponRecipe cWeaponRecipeDB::searchRecipe(eWeapon weapon, eRecipeType type) {
    for (int32_t r = 1; r < int32_t(eWeaponRecipe::Max); ++r)
        if (getProduct(eWeaponRecipe(r)) == weapon && getType(eWeaponRecipe(r)) == type)
            return eWeaponRecipe(r);
    return eWeaponRecipe::None;
}

eIngredientType cIngredientDB::getType(eIngredient id) {
    const int32_t v = int32_t(id);
    if (v <= 0 || v >= KIND_END)
        return eIngredientType::None;
    return v >= 20 ? eIngredientType::Addition : eIngredientType::General;
}

std::string cIngredientDB::getName(eIngredient id) {
    char text[24];
    std::snprintf(text, sizeof text, "素材%02d", int32_t(id));
    return text;
}

// A positive id gives 5 to 11, for example 5 + 27 % 7 = 11.
int16_t cIngredientDB::getAttack() const {
    const int32_t id = int32_t(m_id);
    return id <= 0 ? int16_t(0) : int16_t(5 + id % 7);
}

float cIngredientDB::getSpeed() const {
    const int32_t id = int32_t(m_id);
    return id <= 0 ? 0.0f : 0.01f * float(id % 3);
}

float cIngredientDB::getOrbiumPower() const {
    const int32_t id = int32_t(m_id);
    return id <= 0 ? 0.0f : 0.02f * float(id % 4);
}

} // namespace Tovrin1::GM
