/*
 * Turns a participant's six numbers into fixed-width key names and back, and looks those names up
 * in the enumerations and duel tables. Decoding cuts a key's name into three-digit groups and
 * stores them through setting; the queries print the numbers again with Digits3, parse the
 * resulting name and, for most keys, settle for a near entry when the exact one is not listed.
 * Both directions depend on the same digit layout. The fallbacks alter copies, so a query leaves
 * the descriptor as it was.
 */
#include "game/duel/cDuelPrefabUnion.h"

#include "game/data/util/Logger.h"
#include "game/duel/DuelTables.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <array>
#include <cstdio>

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eDuelUnionType, "Tovrin1.Duel", "eDuelUnionType", "Tovrin1.dll") {
    using Tovrin1::Duel::eDuelUnionType;
    klass.EnumValue("None", eDuelUnionType::None);
    klass.EnumValue("Player", eDuelUnionType::Player);
    klass.EnumValue("Enemy", eDuelUnionType::Enemy);
    klass.EnumValue("Max", eDuelUnionType::Max);
}

namespace Tovrin1::Duel {

// A scene or prefab may store a participant's descriptor in a component's field.
TAVRO_REGISTER_SCRIPT_CLASS(cDuelPrefabUnion, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cDuelPrefabUnion::m_UnionType, &cDuelPrefabUnion::m_CharaCategory, &cDuelPrefabUnion::m_CharaType,
                 &cDuelPrefabUnion::m_BikeCategory, &cDuelPrefabUnion::m_BikeType, &cDuelPrefabUnion::m_WeaponCategory,
                 &cDuelPrefabUnion::m_WeaponType>();
}

namespace prefab_union {

// Pads to three digits, so 7 gives "007". Three is a minimum, not a limit: 1000 prints four digits
// and shifts the groups behind it, so the numbers must stay within 0 to 999 for a name to be read
// back.
std::string Digits3(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", int(value));
    return text;
}

// A decimal group of `length` characters at `offset`; a name too short or not digits there is no entry of the
// enumeration (only Max gets here) and is refused as the runtime's parse would.
int32_t ParseGroup(const std::string& name, size_t offset, size_t length) {
    if (name.size() < offset + length)
        throw System::ArgumentException(System::String::FromUTF8("not a duel key: " + name));
    int32_t value = 0;
    for (size_t i = offset; i < offset + length; ++i) {
        if (name[i] < '0' || name[i] > '9')
            throw System::ArgumentException(System::String::FromUTF8("not a duel key: " + name));
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

// Skips the one-letter prefix without checking it: "b002003" gives category 2 from offset 1 and
// type 3 from offset 4.
template <class Key> void DecodeCatalogue(const std::string& name, int32_t& category, int32_t& type) {
    category = ParseGroup(name, 1, 3);
    type = ParseGroup(name, 4, 3);
}

// The exact key, else type 1 of the same category, else key 1 with the error logged.
template <class Key>
Key LookUpWithFallback(cDuelPrefabUnion copy, std::string (cDuelPrefabUnion::*fileName)() const,
                       void (cDuelPrefabUnion::*setType)(int32_t), const char* what, int32_t category, int32_t type) {
    // The copy came in by value, so changing its type below leaves the caller's descriptor alone.
    // The member pointers let one routine build the name for bikes, weapons and characters.
    Key key{};
    if (TryKeyParse((copy.*fileName)(), key))
        return key;
    (copy.*setType)(1);
    if (TryKeyParse((copy.*fileName)(), key))
        return key;
    // Reports the numbers asked for, not those of the copy, whose type is 1 by now.
    Logger::error(std::string(what) + " Parse Error(" + Digits3(category) + ":" + Digits3(type) + ")");
    return Key(1);
}

} // namespace prefab_union

cDuelPrefabUnion::cDuelPrefabUnion(eDuelUnionType union_type, int32_t chara_category, int32_t chara_type,
                                   int32_t bike_category, int32_t bike_type, int32_t weapon_category,
                                   int32_t weapon_type) {
    setting(union_type, chara_category, chara_type, bike_category, bike_type, weapon_category, weapon_type);
}

cDuelPrefabUnion::cDuelPrefabUnion(const Ref<cDuelPrefabUnion>& original) {
    if (original == nullptr) {
        Logger::warning("original is null");
        return;
    }
    *this = *original;
}

cDuelPrefabUnion::cDuelPrefabUnion(eDuelPlayer chara, eDuelBike bike, eDuelWeapon weapon) {
    // None has no digit groups to decode, so 0 becomes key 1 before its name is taken.
    const auto first = [](auto key) { return int32_t(key) == 0 ? decltype(key)(1) : key; };
    int32_t c[6];
    prefab_union::DecodeCatalogue<eDuelPlayer>(KeyName(first(chara)), c[0], c[1]);
    prefab_union::DecodeCatalogue<eDuelBike>(KeyName(first(bike)), c[2], c[3]);
    prefab_union::DecodeCatalogue<eDuelWeapon>(KeyName(first(weapon)), c[4], c[5]);
    setting(eDuelUnionType::Player, c[0], c[1], c[2], c[3], c[4], c[5]);
}

cDuelPrefabUnion::cDuelPrefabUnion(Tovrin1::GM::eCharaId chara, Tovrin1::GM::eBike bike, Tovrin1::GM::eWeapon weapon) {
    using Tovrin1::GM::cGM;
    const auto first = [](auto key) { return int32_t(key) == 0 ? decltype(key)(1) : key; };
    int32_t c[6];
    // A longer model name keeps only its first two groups (b001001_06 is category 1, type 1).
    prefab_union::DecodeCatalogue<int>(cGM::Name(first(chara)), c[0], c[1]);
    prefab_union::DecodeCatalogue<int>(cGM::Name(first(bike)), c[2], c[3]);
    prefab_union::DecodeCatalogue<int>(cGM::Name(first(weapon)), c[4], c[5]);
    setting(eDuelUnionType::Player, c[0], c[1], c[2], c[3], c[4], c[5]);
}

cDuelPrefabUnion::cDuelPrefabUnion(const Tovrin1::GM::cModelParam& model)
    : cDuelPrefabUnion(model.chara, model.bike, model.weapon) {}

namespace prefab_union {
// Skips the two-letter prefix and reads group i at 2 + 3 * i: in "up001001002003001001" the group
// for i = 3 starts at offset 11 and reads "003", the bike type. The order is that of the number
// parameters of setting.
void DecodeUnion(const std::string& name, std::array<int32_t, 6>& numbers) {
    for (size_t i = 0; i < 6; ++i)
        numbers[i] = ParseGroup(name, 2 + 3 * i, 3);
}
} // namespace prefab_union

void cDuelPrefabUnion::setPlayerUnion(eDuelPlayerUnion key) {
    if (key == eDuelPlayerUnion::None)
        return;
    std::array<int32_t, 6> n{};
    // Decoding into a local array first keeps the descriptor whole: if a group is refused, the
    // exception leaves before setting has changed a field.
    prefab_union::DecodeUnion(KeyName(key), n);
    setting(eDuelUnionType::Player, n[0], n[1], n[2], n[3], n[4], n[5]);
}

void cDuelPrefabUnion::setEnemyUnion(eDuelEnemyUnion key) {
    if (key == eDuelEnemyUnion::None)
        return;
    std::array<int32_t, 6> n{};
    prefab_union::DecodeUnion(KeyName(key), n);
    setting(eDuelUnionType::Enemy, n[0], n[1], n[2], n[3], n[4], n[5]);
}

// Stores the numbers unchecked. A category of 0 marks a part as absent for getBike, getWeapon and
// the union fallback; the type is not consulted for that.
void cDuelPrefabUnion::setting(eDuelUnionType union_type, int32_t chara_category, int32_t chara_type,
                               int32_t bike_category, int32_t bike_type, int32_t weapon_category, int32_t weapon_type) {
    m_UnionType = union_type;
    m_CharaCategory = chara_category;
    m_CharaType = chara_type;
    m_BikeCategory = bike_category;
    m_BikeType = bike_type;
    m_WeaponCategory = weapon_category;
    m_WeaponType = weapon_type;
}

bool cDuelPrefabUnion::isLargeBoss() const {
    if (m_UnionType != eDuelUnionType::Enemy)
        return false;
    // getEnemyID applies its fallback, so an e008 type without a key of its own counts as e008001
    // and is a large boss. A category with no type 1 either yields key 1, below the range, and is
    // not.
    const auto id = int32_t(getEnemyID());
    return id >= int32_t(eDuelEnemy::e008001) && id <= int32_t(eDuelEnemy::e009002);
}

std::string cDuelPrefabUnion::getCharacterFileName() const {
    using prefab_union::Digits3;
    switch (m_UnionType) {
    case eDuelUnionType::Enemy:
        return "e" + Digits3(m_CharaCategory) + Digits3(m_CharaType);
    case eDuelUnionType::Player:
        return "p" + Digits3(m_CharaCategory) + Digits3(m_CharaType);
    default:
        // Sides None and Max both end here; getPlayerID and getEnemyID take the empty name for an
        // absent character.
        Logger::info("Error: sDuelPrefabUnion.getCharacterFileName");
        return {};
    }
}

std::string cDuelPrefabUnion::getBikeFileName() const {
    return "b" + prefab_union::Digits3(m_BikeCategory) + prefab_union::Digits3(m_BikeType);
}

std::string cDuelPrefabUnion::getWeaponFileName() const {
    return "w" + prefab_union::Digits3(m_WeaponCategory) + prefab_union::Digits3(m_WeaponType);
}

std::string cDuelPrefabUnion::getUnionName() const {
    using prefab_union::Digits3;
    std::string prefix;
    if (m_UnionType == eDuelUnionType::Enemy)
        prefix = "ue";
    else if (m_UnionType == eDuelUnionType::Player)
        prefix = "up";
    else {
        Logger::info("Error: sDuelPrefabUnion.getUnionName");
        return {};
    }
    // Absent parts keep their place as zeros, so with numbers up to 999 the name has 20 characters
    // and the groups stay at the offsets DecodeUnion reads.
    return prefix + Digits3(m_CharaCategory) + Digits3(m_CharaType) + Digits3(m_BikeCategory) + Digits3(m_BikeType) +
           Digits3(m_WeaponCategory) + Digits3(m_WeaponType);
}

eDuelBike cDuelPrefabUnion::getBike() const {
    if (m_BikeCategory == 0)
        return eDuelBike::None;
    return prefab_union::LookUpWithFallback<eDuelBike>(
        *this, &cDuelPrefabUnion::getBikeFileName, &cDuelPrefabUnion::set_BikeType, "Bike", m_BikeCategory, m_BikeType);
}

eDuelWeapon cDuelPrefabUnion::getWeapon() const {
    if (m_WeaponCategory == 0)
        return eDuelWeapon::None;
    return prefab_union::LookUpWithFallback<eDuelWeapon>(*this, &cDuelPrefabUnion::getWeaponFileName,
                                                         &cDuelPrefabUnion::set_WeaponType, "Weapon", m_WeaponCategory,
                                                         m_WeaponType);
}

eDuelPlayer cDuelPrefabUnion::getPlayerID() const {
    // The side alone decides whether the name is empty. The category is not tested, so a Player
    // with character 0 still goes through the lookup and its fallback.
    if (getCharacterFileName().empty())
        return eDuelPlayer::None;
    return prefab_union::LookUpWithFallback<eDuelPlayer>(*this, &cDuelPrefabUnion::getCharacterFileName,
                                                         &cDuelPrefabUnion::set_CharaType, "Player", m_CharaCategory,
                                                         m_CharaType);
}

eDuelEnemy cDuelPrefabUnion::getEnemyID() const {
    if (getCharacterFileName().empty())
        return eDuelEnemy::None;
    return prefab_union::LookUpWithFallback<eDuelEnemy>(*this, &cDuelPrefabUnion::getCharacterFileName,
                                                        &cDuelPrefabUnion::set_CharaType, "Enemy", m_CharaCategory,
                                                        m_CharaType);
}

eDuelPlayerUnion cDuelPrefabUnion::getPlayerUnion() const {
    using prefab_union::Digits3;
    const std::string name = getUnionName();
    if (name.empty())
        return eDuelPlayerUnion::None;
    eDuelPlayerUnion key{};
    if (TryKeyParse(name, key))
        return key;
    // The changes pile up on one copy. For an unlisted up001002003004005006 the tries are
    // up001002003004005001, up001002003001005001 and up001001003001005001, so the weapon's type is
    // given up first and the costume last. Categories stay as they are, and an absent part keeps
    // its zeros.
    cDuelPrefabUnion copy(*this);
    if (copy.m_WeaponCategory != 0) {
        copy.m_WeaponType = 1;
        if (TryKeyParse(copy.getUnionName(), key))
            return key;
    }
    if (copy.m_BikeCategory != 0) {
        copy.m_BikeType = 1;
        if (TryKeyParse(copy.getUnionName(), key))
            return key;
    }
    if (copy.m_CharaCategory != 0) {
        copy.m_CharaType = 1;
        if (TryKeyParse(copy.getUnionName(), key))
            return key;
    }
    Logger::error("eDuelPlayerUnion:Parse Error (" + Digits3(m_CharaCategory) + ":" + Digits3(m_CharaType) + ":" +
                  Digits3(m_BikeCategory) + ":" + Digits3(m_BikeType) + ":" + Digits3(m_WeaponCategory) + ":" +
                  Digits3(m_WeaponType) + ")");
    return eDuelPlayerUnion::up001001001001001001;
}

eDuelEnemyUnion cDuelPrefabUnion::getEnemyUnion() const {
    const std::string name = getUnionName();
    if (name.empty())
        return eDuelEnemyUnion::None;
    eDuelEnemyUnion key{};
    // The exception passes through getAttack, getMotionRedirect and getSeAttachNode, which call
    // this for an opponent, so those need a listed union too.
    if (!TryKeyParse(name, key))
        throw System::ArgumentException(System::String::FromUTF8("no opponent union " + name));
    return key;
}

eDuelAttack cDuelPrefabUnion::getAttack(int32_t level) const {
    // Levels 1 to 7 are taken as they are, 9 becomes 7, and 0 becomes 8, which makes the walk run
    // past the attacks of levels 1 to 7.
    const int32_t target = level > 7 ? 7 : level <= 0 ? 8 : level;
    // The walk starts at the union's own attack and goes on in table order, so a level without a
    // row of its own gives the first later row with a higher level. Sides other than Player ask
    // the enemy table.
    int32_t attack = m_UnionType == eDuelUnionType::Player ? cDuelPlayerUnionDB::getAttack(getPlayerUnion())
                                                           : cDuelEnemyUnionDB::getAttack(getEnemyUnion());
    // Max's level 99 ends every walk.
    while (attack < int32_t(eDuelAttack::Max) && cDuelAttackDB::getLevel(eDuelAttack(attack)) < target)
        ++attack;
    return eDuelAttack(attack);
}

std::string cDuelPrefabUnion::getMotionRedirect() const {
    if (m_UnionType == eDuelUnionType::Player) {
        // This is the listed union after the fallback, so the result can differ from getUnionName
        // even without a redirect.
        auto key = getPlayerUnion();
        if (key == eDuelPlayerUnion::None)
            return {};
        // Bounded by the table's size, so a looping table cannot hang the duel.
        for (int32_t step = 0; step <= int32_t(eDuelPlayerUnion::Max); ++step) {
            const int32_t next = cDuelPlayerUnionDB::getMotionRedirect(key);
            // 0 ends the chain: with A pointing to B and B to 0 the result is B, and a union whose
            // entry is 0 keeps its own motions.
            if (next == 0)
                break;
            key = eDuelPlayerUnion(next);
        }
        return KeyName(key);
    }
    if (m_UnionType == eDuelUnionType::Enemy) {
        auto key = getEnemyUnion();
        if (key == eDuelEnemyUnion::None)
            return {};
        for (int32_t step = 0; step <= int32_t(eDuelEnemyUnion::Max); ++step) {
            const int32_t next = cDuelEnemyUnionDB::getMotionRedirect(key);
            if (next == 0)
                break;
            key = eDuelEnemyUnion(next);
        }
        return KeyName(key);
    }
    return {};
}

std::string cDuelPrefabUnion::solveMotionRedirect() const {
    std::string name = getMotionRedirect();
    // For sides None and Max both names are empty, so a caller can still receive an empty string.
    return name.empty() ? getUnionName() : name;
}

std::string cDuelPrefabUnion::getSeAttachNode() const {
    if (m_UnionType == eDuelUnionType::Enemy)
        return cDuelEnemyUnionDB::getSeAttachNode(getEnemyUnion());
    return "Hips";
}

} // namespace Tovrin1::Duel
