#pragma once

// The 2D-layer mode's weapon recipes and material records: which weapon a recipe makes or strengthens, its kor
// price and the materials it takes. The table is the local model's own and fixed; every lookup is bounds-checked,
// so an id outside the table reads as an empty recipe or a material without effect.

#include "game/model/cGM.h"
#include "game/model/eIconKinds.h"

#include <cstdint>
#include <string>

namespace Tovrin1::GM {

// Creation recipes w001001 to w001014 (1 to 14), strengthening recipes Reinforce_w001001 to Reinforce_w001014
// (15 to 28); any value in between converts with a cast.
enum class eWeaponRecipe : int32_t {
    None = 0,
    w001001 = 1,
    w001014 = 14,
    Reinforce_w001001 = 15,
    Reinforce_w001014 = 28,
    Max = 29,
};

enum class eRecipeType : int32_t { None = 0, WeaponCreate = 1, WeaponReinforce = 2 };

class cWeaponRecipeDB {
public:
    // The most material rows a recipe has.
    static constexpr int32_t MAX_INGREDIENTS = 3;
    static eWeapon getProduct(eWeaponRecipe r);
    static eRecipeType getType(eWeaponRecipe r);
    static Tovrin1::Model::eIngredient getIngredient01(eWeaponRecipe r) { return getIngredient(r, 0); }
    static int32_t getPrice(eWeaponRecipe r);
    static int32_t getIngredientNumber(eWeaponRecipe r);
    // None and 0 for an index outside the recipe's rows.
    static Tovrin1::Model::eIngredient getIngredient(eWeaponRecipe r, int32_t index);
    static int32_t getNumber(eWeaponRecipe r, int32_t index);
    // The first recipe of that type for the weapon, or None.
    static eWeaponRecipe searchRecipe(eWeapon weapon, eRecipeType type);
};

// What a material kind is for: the recipes' general materials, the additional materials of a strengthening, and
// the weapon and bike kinds no local kind is yet.
enum class eIngredientType : int32_t { None = 0, General = 1, Addition = 2, Weapon = 3, Bike = 4 };

// A material record: what one piece adds when it strengthens a weapon.
class cIngredientDB {
public:
    // The kinds a material box can hold: 1 to KIND_END - 1.
    static constexpr int32_t KIND_END = 400;
    // Kinds from 20 up are additional materials, the others general ones (None for 0 and outside the kinds).
    static eIngredientType getType(Tovrin1::Model::eIngredient id);
    // The shown name of a kind: "素材" and its number in two digits.
    static std::string getName(Tovrin1::Model::eIngredient id);
    std::string getName() const { return getName(m_id); }
    explicit cIngredientDB(Tovrin1::Model::eIngredient id) : m_id(id) {}
    explicit cIngredientDB(int32_t id) : m_id(Tovrin1::Model::eIngredient(id)) {}
    Tovrin1::Model::eIngredient getID() const { return m_id; }
    int16_t getAttack() const;
    float getSpeed() const;
    float getOrbiumPower() const;

private:
    Tovrin1::Model::eIngredient m_id;
};

} // namespace Tovrin1::GM
