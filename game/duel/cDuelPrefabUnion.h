#pragma once

// One duel participant as six small numbers: the side (union type) and the character (with costume), bike and
// weapon categories and types, the digit groups of a union key ("up001001002003001001") and, in pairs, of the
// catalogue keys ("p001001", "b002003", "w001001"). From them it derives the participant's prefab file names, its
// union and catalogue keys (falling back to the nearest listed entry), its attack at a level, the union whose
// motion set it uses and the node that carries its sound.
//
// Held by the duel settings, the battlers, the character loaders, the bundle lists and the menus' model displays;
// shared by reference, so code that must not disturb a held descriptor works on a copy. Queries never change it.
// Lookups log through the game's logger. Main thread.

#include "game/duel/eDuelKeys.h"
#include "game/model/cGM.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <string>

namespace Tovrin1::GM {
struct cModelParam;
}

namespace Tovrin1::Duel {

enum class eDuelUnionType : int32_t { None = 0, Player = 1, Enemy = 2, Max = 3 };

class cDuelPrefabUnion : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelPrefabUnion, System::Object)
public:
    cDuelPrefabUnion() = default;
    cDuelPrefabUnion(eDuelUnionType union_type, int32_t chara_category, int32_t chara_type, int32_t bike_category,
                     int32_t bike_type, int32_t weapon_category, int32_t weapon_type);
    // A copy of `original`; a null original logs "original is null" and gives an empty descriptor.
    explicit cDuelPrefabUnion(const Ref<cDuelPrefabUnion>& original);
    explicit cDuelPrefabUnion(eDuelPlayerUnion key) { setPlayerUnion(key); }
    explicit cDuelPrefabUnion(eDuelEnemyUnion key) { setEnemyUnion(key); }
    // A player descriptor from catalogue keys; a None key stands for the first entry of its kind. Max is no
    // entry: decoding it throws ArgumentException.
    cDuelPrefabUnion(eDuelPlayer chara, eDuelBike bike, eDuelWeapon weapon);
    cDuelPrefabUnion(Tovrin1::GM::eCharaId chara, Tovrin1::GM::eBike bike, Tovrin1::GM::eWeapon weapon);
    // The player descriptor of a model of the battle set-up (its three game-model keys, as above).
    explicit cDuelPrefabUnion(const Tovrin1::GM::cModelParam& model);

    eDuelUnionType UnionType() const { return m_UnionType; }
    int32_t CharaCategory() const { return m_CharaCategory; }
    int32_t CharaType() const { return m_CharaType; }
    int32_t BikeCategory() const { return m_BikeCategory; }
    int32_t BikeType() const { return m_BikeType; }
    int32_t WeaponCategory() const { return m_WeaponCategory; }
    int32_t WeaponType() const { return m_WeaponType; }
    void set_UnionType(eDuelUnionType value) { m_UnionType = value; }
    void set_CharaCategory(int32_t value) { m_CharaCategory = value; }
    void set_CharaType(int32_t value) { m_CharaType = value; }
    void set_BikeCategory(int32_t value) { m_BikeCategory = value; }
    void set_BikeType(int32_t value) { m_BikeType = value; }
    void set_WeaponCategory(int32_t value) { m_WeaponCategory = value; }
    void set_WeaponType(int32_t value) { m_WeaponType = value; }

    // From a union key's name; None changes nothing, Max throws ArgumentException. The tables are not consulted.
    void setPlayerUnion(eDuelPlayerUnion key);
    void setEnemyUnion(eDuelEnemyUnion key);
    void setting(eDuelUnionType union_type, int32_t chara_category, int32_t chara_type, int32_t bike_category,
                 int32_t bike_type, int32_t weapon_category, int32_t weapon_type);

    bool isValid() const { return m_UnionType != eDuelUnionType::None; }
    // The non-fighting opponent (character category 700 and above).
    bool isVip() const { return m_UnionType == eDuelUnionType::Enemy && m_CharaCategory >= 700; }
    // Opponents e008001 to e009002 (enemy keys 17 to 20).
    bool isLargeBoss() const;

    // "p"/"e" + character, "b" + bike, "w" + weapon, "up"/"ue" + the six numbers, three digits each. The character
    // and union names of a None descriptor are empty (logged).
    std::string getCharacterFileName() const;
    std::string getBikeFileName() const;
    std::string getWeaponFileName() const;
    std::string getUnionName() const;

    // Catalogue and union keys: the exact name, else type 1 of the same category (for the union: weapon, then bike,
    // then character type 1, the changes accumulating), else key 1 with an error logged. None when the part is
    // absent. getEnemyUnion has no fallback: an unlisted opponent throws ArgumentException.
    eDuelBike getBike() const;
    eDuelWeapon getWeapon() const;
    eDuelPlayer getPlayerID() const;
    eDuelEnemy getEnemyID() const;
    eDuelPlayerUnion getPlayerUnion() const;
    eDuelEnemyUnion getEnemyUnion() const;

    // The first attack from the union's own onward whose level reaches `level` (above 7 counts as 7, 0 or below
    // as 8).
    eDuelAttack getAttack(int32_t level) const;
    eDuelAttack getAttack() const { return getAttack(1); }
    // The name of the union that owns this participant's motion set; empty without a union.
    std::string getMotionRedirect() const;
    std::string solveMotionRedirect() const;
    // The opponent's sound node; "Hips" for every other side.
    std::string getSeAttachNode() const;

    // The stored fields (the properties above read and write them).
    eDuelUnionType m_UnionType = eDuelUnionType::None;
    int32_t m_CharaCategory = 0;
    int32_t m_CharaType = 0;
    int32_t m_BikeCategory = 0;
    int32_t m_BikeType = 0;
    int32_t m_WeaponCategory = 0;
    int32_t m_WeaponType = 0;
};

} // namespace Tovrin1::Duel

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eDuelUnionType)
