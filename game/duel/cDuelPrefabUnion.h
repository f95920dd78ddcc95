#pragma once

// The least of the duel's tables that the menus' diorama uses: the description of one rider, bike and weapon set.
// Each model's name gives a category (the three digits after the kind letter) and a type (the next three digits);
// a longer name keeps only these (b001001_06 is category 1, type 1). The duel tables' issue completes the class in
// place. Plain value; any thread.

#include "game/model/cGM.h"

#include <cstdint>
#include <string>

namespace Tovrin1::Duel {

enum class eDuelUnionType : int32_t { None = 0, Player = 1, Enemy = 2, Max = 3 };

class cDuelPrefabUnion {
public:
    cDuelPrefabUnion() = default;
    // None ids are taken as the first model of their kind; the union is the player's.
    cDuelPrefabUnion(Tovrin1::GM::eCharaId chara, Tovrin1::GM::eBike bike, Tovrin1::GM::eWeapon weapon);
    cDuelPrefabUnion(eDuelUnionType union_type, int32_t chara_category, int32_t chara_type, int32_t bike_category,
                     int32_t bike_type, int32_t weapon_category, int32_t weapon_type);

    eDuelUnionType UnionType() const { return m_unionType; }
    int32_t CharaCategory() const { return m_charaCategory; }
    int32_t CharaType() const { return m_charaType; }
    int32_t BikeCategory() const { return m_bikeCategory; }
    int32_t BikeType() const { return m_bikeType; }
    int32_t WeaponCategory() const { return m_weaponCategory; }
    int32_t WeaponType() const { return m_weaponType; }

    // The model prefabs of the set: the model folder + kind letter + category and type in three digits each.
    std::string CharaPrefabPath() const { return PrefabPath('p', m_charaCategory, m_charaType); }
    std::string BikePrefabPath() const { return PrefabPath('b', m_bikeCategory, m_bikeType); }
    std::string WeaponPrefabPath() const { return PrefabPath('w', m_weaponCategory, m_weaponType); }

private:
    static std::string PrefabPath(char kind, int32_t category, int32_t type);

    eDuelUnionType m_unionType = eDuelUnionType::None;
    int32_t m_charaCategory = 0, m_charaType = 0, m_bikeCategory = 0, m_bikeType = 0, m_weaponCategory = 0,
            m_weaponType = 0;
};

} // namespace Tovrin1::Duel
