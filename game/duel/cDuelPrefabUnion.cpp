#include "game/duel/cDuelPrefabUnion.h"

#include <cstdio>

namespace Tovrin1::Duel {

namespace {

// Category and type of a model's member name ("b002003" is 2 and 3); 0 and 0 for a name too short to hold them.
template <class Id> void Decode(Id id, int32_t& category, int32_t& type) {
    const std::string name = Tovrin1::GM::cGM::Name(id == Id::None ? Id(1) : id);
    category = type = 0;
    if (name.size() < 7)
        return;
    category = std::stoi(name.substr(1, 3));
    type = std::stoi(name.substr(4, 3));
}

} // namespace

cDuelPrefabUnion::cDuelPrefabUnion(Tovrin1::GM::eCharaId chara, Tovrin1::GM::eBike bike, Tovrin1::GM::eWeapon weapon)
    : m_unionType(eDuelUnionType::Player) {
    Decode(chara, m_charaCategory, m_charaType);
    Decode(bike, m_bikeCategory, m_bikeType);
    Decode(weapon, m_weaponCategory, m_weaponType);
}

cDuelPrefabUnion::cDuelPrefabUnion(eDuelUnionType union_type, int32_t chara_category, int32_t chara_type,
                                   int32_t bike_category, int32_t bike_type, int32_t weapon_category,
                                   int32_t weapon_type)
    : m_unionType(union_type), m_charaCategory(chara_category), m_charaType(chara_type), m_bikeCategory(bike_category),
      m_bikeType(bike_type), m_weaponCategory(weapon_category), m_weaponType(weapon_type) {}

std::string cDuelPrefabUnion::PrefabPath(char kind, int32_t category, int32_t type) {
    char name[32];
    std::snprintf(name, sizeof name, "%c%03d%03d", kind, int(category), int(type));
    return std::string(Tovrin1::GM::cGM::ModelPrefabPath) + name + ".prefab";
}

} // namespace Tovrin1::Duel
