#pragma once

// The duel's built-in tables: characters, enemies, bikes and weapons (catalogue), the player-side and opponent
// unions, attacks, effect managers, and the 2D atlas textures and scraps. Each table is a key enumeration
// (eDuelKeys.h), a row record and a table class whose s_Data() holds one row per key from None to Max, indexed by
// the key's value and built in code the first time the table is used; it never changes afterwards. Every getter
// exists on an instance (the key given to its constructor, m_ID) and as a class operation taking the key. A key
// outside None..Max throws IndexOutOfRangeException; None and Max are ordinary rows.
//
// Readers: the participant descriptor (cDuelPrefabUnion), the resource module and the character loader, the duel's
// bundle lists, the 2D resources and the debug screens. Main thread (the first use builds a table once; the build is
// thread-safe all the same).

#include "game/duel/eDuelKeys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Duel {

// ---- catalogue: characters, enemies, bikes, weapons ----

// One catalogue row: the key's value, a label for the debug screens and the key's two digit groups.
struct cDuelCatalogueData {
    int32_t Number = 0;
    std::string Name;
    int16_t Category = 0;
    int16_t Type = 0;
};
using cDuelPlayerData = cDuelCatalogueData;
using cDuelEnemyData = cDuelCatalogueData;
using cDuelBikeData = cDuelCatalogueData;
using cDuelWeaponData = cDuelCatalogueData;

#define TAVRO_DUEL_CATALOGUE_TABLE(Table, Key)                                                                         \
    class Table {                                                                                                      \
    public:                                                                                                            \
        explicit Table(Key id) : m_ID(id) {}                                                                           \
        static const std::vector<cDuelCatalogueData>& s_Data();                                                        \
        static const cDuelCatalogueData& row(Key id);                                                                  \
        static std::string getName(Key id) { return row(id).Name; }                                                    \
        static int16_t getCategory(Key id) { return row(id).Category; }                                                \
        static int16_t getType(Key id) { return row(id).Type; }                                                        \
        static int32_t getNumber(Key id) { return row(id).Number; }                                                    \
        std::string getName() const { return getName(m_ID); }                                                          \
        int16_t getCategory() const { return getCategory(m_ID); }                                                      \
        int16_t getType() const { return getType(m_ID); }                                                              \
        int32_t getNumber() const { return getNumber(m_ID); }                                                          \
        Key m_ID;                                                                                                      \
    };
TAVRO_DUEL_CATALOGUE_TABLE(cDuelPlayerDB, eDuelPlayer)
TAVRO_DUEL_CATALOGUE_TABLE(cDuelEnemyDB, eDuelEnemy)
TAVRO_DUEL_CATALOGUE_TABLE(cDuelBikeDB, eDuelBike)
TAVRO_DUEL_CATALOGUE_TABLE(cDuelWeaponDB, eDuelWeapon)
#undef TAVRO_DUEL_CATALOGUE_TABLE

// ---- unions ----

// One union row. The six numbers equal the key's digit groups (000 = no bike, no weapon); Attack is an eDuelAttack
// value; the redirects are keys of the same table (0 = the union's own motions or effects). SeAttachNode is the
// opponent table's only.
struct cDuelPlayerUnionData {
    std::string Name;
    int16_t CharacterCategory = 0, CharacterType = 0, BikeCategory = 0, BikeType = 0, WeaponCategory = 0,
            WeaponType = 0;
    int32_t Attack = 0;
    int32_t MotionRedirect = 0;
    int32_t EffectRedirect = 0;
};
struct cDuelEnemyUnionData : cDuelPlayerUnionData {
    std::string SeAttachNode;
};

#define TAVRO_DUEL_UNION_TABLE_BODY(Table, Key, Row)                                                                   \
public:                                                                                                                \
    explicit Table(Key id) : m_ID(id) {}                                                                               \
    static const std::vector<Row>& s_Data();                                                                           \
    static const Row& row(Key id);                                                                                     \
    static std::string getName(Key id) {                                                                               \
        return row(id).Name;                                                                                           \
    }                                                                                                                  \
    static int32_t getCharacterCategory(Key id) {                                                                      \
        return row(id).CharacterCategory;                                                                              \
    }                                                                                                                  \
    static int32_t getCharacterType(Key id) {                                                                          \
        return row(id).CharacterType;                                                                                  \
    }                                                                                                                  \
    static int32_t getBikeCategory(Key id) {                                                                           \
        return row(id).BikeCategory;                                                                                   \
    }                                                                                                                  \
    static int32_t getBikeType(Key id) {                                                                               \
        return row(id).BikeType;                                                                                       \
    }                                                                                                                  \
    static int32_t getWeaponCategory(Key id) {                                                                         \
        return row(id).WeaponCategory;                                                                                 \
    }                                                                                                                  \
    static int32_t getWeaponType(Key id) {                                                                             \
        return row(id).WeaponType;                                                                                     \
    }                                                                                                                  \
    static int32_t getAttack(Key id) {                                                                                 \
        return row(id).Attack;                                                                                         \
    }                                                                                                                  \
    static int32_t getMotionRedirect(Key id) {                                                                         \
        return row(id).MotionRedirect;                                                                                 \
    }                                                                                                                  \
    static int32_t getEffectRedirect(Key id) {                                                                         \
        return row(id).EffectRedirect;                                                                                 \
    }                                                                                                                  \
    std::string getName() const {                                                                                      \
        return getName(m_ID);                                                                                          \
    }                                                                                                                  \
    int32_t getCharacterCategory() const {                                                                             \
        return getCharacterCategory(m_ID);                                                                             \
    }                                                                                                                  \
    int32_t getCharacterType() const {                                                                                 \
        return getCharacterType(m_ID);                                                                                 \
    }                                                                                                                  \
    int32_t getBikeCategory() const {                                                                                  \
        return getBikeCategory(m_ID);                                                                                  \
    }                                                                                                                  \
    int32_t getBikeType() const {                                                                                      \
        return getBikeType(m_ID);                                                                                      \
    }                                                                                                                  \
    int32_t getWeaponCategory() const {                                                                                \
        return getWeaponCategory(m_ID);                                                                                \
    }                                                                                                                  \
    int32_t getWeaponType() const {                                                                                    \
        return getWeaponType(m_ID);                                                                                    \
    }                                                                                                                  \
    int32_t getAttack() const {                                                                                        \
        return getAttack(m_ID);                                                                                        \
    }                                                                                                                  \
    int32_t getMotionRedirect() const {                                                                                \
        return getMotionRedirect(m_ID);                                                                                \
    }                                                                                                                  \
    int32_t getEffectRedirect() const {                                                                                \
        return getEffectRedirect(m_ID);                                                                                \
    }                                                                                                                  \
    Key m_ID;

class cDuelPlayerUnionDB {
    TAVRO_DUEL_UNION_TABLE_BODY(cDuelPlayerUnionDB, eDuelPlayerUnion, cDuelPlayerUnionData)
};
class cDuelEnemyUnionDB {
    TAVRO_DUEL_UNION_TABLE_BODY(cDuelEnemyUnionDB, eDuelEnemyUnion, cDuelEnemyUnionData)
public:
    static std::string getSeAttachNode(eDuelEnemyUnion id) { return row(id).SeAttachNode; }
    std::string getSeAttachNode() const { return getSeAttachNode(m_ID); }
};
#undef TAVRO_DUEL_UNION_TABLE_BODY

// ---- attacks and effect managers ----

// One attack: its level (a walk for a level takes the first attack at or above it; Max's 99 ends every walk) and a
// union key kept as data.
struct cDuelAttackData {
    int32_t Number = 0;
    int8_t Level = 0;
    std::string DamageNumber;
};

class cDuelAttackDB {
public:
    explicit cDuelAttackDB(eDuelAttack id) : m_ID(id) {}
    static const std::vector<cDuelAttackData>& s_Data();
    static const cDuelAttackData& row(eDuelAttack id);
    static int8_t getLevel(eDuelAttack id) { return row(id).Level; }
    static std::string getDamageNumber(eDuelAttack id) { return row(id).DamageNumber; }
    static int32_t getNumber(eDuelAttack id) { return row(id).Number; }
    int8_t getLevel() const { return getLevel(m_ID); }
    std::string getDamageNumber() const { return getDamageNumber(m_ID); }
    int32_t getNumber() const { return getNumber(m_ID); }
    eDuelAttack m_ID;
};

// One effect manager: the player and enemy unions it serves (Enemy None: the player against any enemy). The key's
// name is the prefab's file name.
struct cDuelPrefabEffectManagerData {
    int32_t Number = 0;
    int32_t Player = 0;
    int32_t Enemy = 0;
};

class cDuelPrefabEffectManagerDB {
public:
    explicit cDuelPrefabEffectManagerDB(eDuelPrefabEffectManager id) : m_ID(id) {}
    static const std::vector<cDuelPrefabEffectManagerData>& s_Data();
    static const cDuelPrefabEffectManagerData& row(eDuelPrefabEffectManager id);
    static eDuelPlayerUnion getPlayer(eDuelPrefabEffectManager id) { return eDuelPlayerUnion(row(id).Player); }
    static eDuelEnemyUnion getEnemy(eDuelPrefabEffectManager id) { return eDuelEnemyUnion(row(id).Enemy); }
    static int32_t getNumber(eDuelPrefabEffectManager id) { return row(id).Number; }
    eDuelPlayerUnion getPlayer() const { return getPlayer(m_ID); }
    eDuelEnemyUnion getEnemy() const { return getEnemy(m_ID); }
    int32_t getNumber() const { return getNumber(m_ID); }
    eDuelPrefabEffectManager m_ID;
};

// ---- 2D atlases ----

// One atlas texture: asset path ("" for None and Max), loading group and size in pixels.
struct cTexInfoData {
    std::string Path;
    int32_t Module = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

class cTexInfoDB {
public:
    explicit cTexInfoDB(eTexInfo id) : m_ID(id) {}
    static const std::vector<cTexInfoData>& s_Data();
    static const cTexInfoData& row(eTexInfo id);
    static std::string getPath(eTexInfo id) { return row(id).Path; }
    static int32_t getModule(eTexInfo id) { return row(id).Module; }
    static int32_t getWidth(eTexInfo id) { return row(id).Width; }
    static int32_t getHeight(eTexInfo id) { return row(id).Height; }
    std::string getPath() const { return getPath(m_ID); }
    int32_t getModule() const { return getModule(m_ID); }
    int32_t getWidth() const { return getWidth(m_ID); }
    int32_t getHeight() const { return getHeight(m_ID); }
    eTexInfo m_ID;
};

// One sprite cut from an atlas: texture offset and scale (0 to 1 across the atlas; two shop rows reach outside
// it and are kept as they are) and the atlas's key.
struct cTexScrapData {
    float OffsetX = 0, OffsetY = 0, ScaleX = 0, ScaleY = 0;
    int32_t Texture = 0;
};

class cTexScrapDB {
public:
    explicit cTexScrapDB(eTexScrap id) : m_ID(id) {}
    static const std::vector<cTexScrapData>& s_Data();
    static const cTexScrapData& row(eTexScrap id);
    static float getOffsetX(eTexScrap id) { return row(id).OffsetX; }
    static float getOffsetY(eTexScrap id) { return row(id).OffsetY; }
    static float getScaleX(eTexScrap id) { return row(id).ScaleX; }
    static float getScaleY(eTexScrap id) { return row(id).ScaleY; }
    static int32_t getTexture(eTexScrap id) { return row(id).Texture; }
    float getOffsetX() const { return getOffsetX(m_ID); }
    float getOffsetY() const { return getOffsetY(m_ID); }
    float getScaleX() const { return getScaleX(m_ID); }
    float getScaleY() const { return getScaleY(m_ID); }
    int32_t getTexture() const { return getTexture(m_ID); }
    eTexScrap m_ID;
};

} // namespace Tovrin1::Duel
