/*
 * Translates the duel's key enumerations to and from their member names. Each list macro is
 * expanded into a table of strings whose index is the key's value, and two templates do the work
 * for all tables: NameOf indexes one and ParseIn searches one. The public overloads only pair an
 * enumeration with its table, and the registrations at the end walk three of the same tables.
 */
#include "game/duel/eDuelKeys.h"

#include "platform/runtime/ScriptClassBuilder.h"

#include <array>
#include <iterator>

namespace Tovrin1::Duel {

namespace key_names {

// Turns a list entry into its quoted name and a comma, so an entry Foo becomes "Foo", in the
// initialiser. The tables therefore keep the order of the lists.
#define TAVRO_DUEL_KEY_TEXT(name) #name,

// Works only while the enumerators count up from 0 without gaps. A value outside the table comes
// back as its decimal number: with 18 names, 17 gives the last name, 18 gives "18" and -1 gives
// "-1".
template <class Key, size_t N> std::string NameOf(const std::array<std::string_view, N>& names, Key key) {
    const auto index = int32_t(key);
    // The sign is tested first, because a negative index converted to size_t would become a huge
    // number.
    if (index < 0 || size_t(index) >= N)
        return std::to_string(index);
    return std::string(names[size_t(index)]);
}

// Compares exactly, including case, and leaves the key untouched when it returns false. The
// numbers NameOf writes for unknown values are not read back: "18" matches no member name.
template <class Key, size_t N>
bool ParseIn(const std::array<std::string_view, N>& names, std::string_view name, Key& key) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            key = Key(int32_t(i));
            return true;
        }
    }
    return false;
}

constexpr std::array kPlayerNames = std::to_array<std::string_view>({TAVRO_DUEL_PLAYER_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kEnemyNames = std::to_array<std::string_view>({TAVRO_DUEL_ENEMY_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kBikeNames = std::to_array<std::string_view>({TAVRO_DUEL_BIKE_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kWeaponNames = std::to_array<std::string_view>({TAVRO_DUEL_WEAPON_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kPlayerUnionNames =
    std::to_array<std::string_view>({TAVRO_DUEL_PLAYER_UNION_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kEnemyUnionNames =
    std::to_array<std::string_view>({TAVRO_DUEL_ENEMY_UNION_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kAttackNames = std::to_array<std::string_view>({TAVRO_DUEL_ATTACK_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kEffectManagerNames =
    std::to_array<std::string_view>({TAVRO_DUEL_EFFECT_MANAGER_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kTexInfoNames = std::to_array<std::string_view>({TAVRO_DUEL_TEX_INFO_KEYS(TAVRO_DUEL_KEY_TEXT)});
constexpr std::array kTexScrapNames = std::to_array<std::string_view>({TAVRO_DUEL_TEX_SCRAP_KEYS(TAVRO_DUEL_KEY_TEXT)});

#undef TAVRO_DUEL_KEY_TEXT

// The lists and the enumerations come from the same macro; their sizes are the Max + 1 of each table.
static_assert(kPlayerNames.size() == 18 && kEnemyNames.size() == 91 && kBikeNames.size() == 65 &&
              kWeaponNames.size() == 67);
// A key added to or removed from a list stops the build until its count here is changed too.
// Swapping two keys keeps the count and passes, although it changes the values of both.
static_assert(kPlayerUnionNames.size() == 49 && kEnemyUnionNames.size() == 91);
static_assert(kAttackNames.size() == 38 && kEffectManagerNames.size() == 32);
static_assert(kTexInfoNames.size() == 14 && kTexScrapNames.size() == 183);

} // namespace key_names

// The argument's enumeration type selects the overload, and with it the table. The same number can
// thus give a different name for each kind of key.
std::string KeyName(eDuelPlayer key) {
    return key_names::NameOf(key_names::kPlayerNames, key);
}
std::string KeyName(eDuelEnemy key) {
    return key_names::NameOf(key_names::kEnemyNames, key);
}
std::string KeyName(eDuelBike key) {
    return key_names::NameOf(key_names::kBikeNames, key);
}
std::string KeyName(eDuelWeapon key) {
    return key_names::NameOf(key_names::kWeaponNames, key);
}
std::string KeyName(eDuelPlayerUnion key) {
    return key_names::NameOf(key_names::kPlayerUnionNames, key);
}
std::string KeyName(eDuelEnemyUnion key) {
    return key_names::NameOf(key_names::kEnemyUnionNames, key);
}
std::string KeyName(eDuelAttack key) {
    return key_names::NameOf(key_names::kAttackNames, key);
}
std::string KeyName(eDuelPrefabEffectManager key) {
    return key_names::NameOf(key_names::kEffectManagerNames, key);
}
std::string KeyName(eTexInfo key) {
    return key_names::NameOf(key_names::kTexInfoNames, key);
}
std::string KeyName(eTexScrap key) {
    return key_names::NameOf(key_names::kTexScrapNames, key);
}

// The type of the output variable selects the table to search, so callers have to declare the key
// with the enumeration they expect. A name from another table is reported as not found unless this
// one has it as well.
bool TryKeyParse(std::string_view name, eDuelPlayer& key) {
    return key_names::ParseIn(key_names::kPlayerNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelEnemy& key) {
    return key_names::ParseIn(key_names::kEnemyNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelBike& key) {
    return key_names::ParseIn(key_names::kBikeNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelWeapon& key) {
    return key_names::ParseIn(key_names::kWeaponNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelPlayerUnion& key) {
    return key_names::ParseIn(key_names::kPlayerUnionNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelEnemyUnion& key) {
    return key_names::ParseIn(key_names::kEnemyUnionNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelAttack& key) {
    return key_names::ParseIn(key_names::kAttackNames, name, key);
}
bool TryKeyParse(std::string_view name, eDuelPrefabEffectManager& key) {
    return key_names::ParseIn(key_names::kEffectManagerNames, name, key);
}

} // namespace Tovrin1::Duel

// Scenes and prefabs store the keys by value; content names them by member name.
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eDuelPlayerUnion, "Tovrin1.Duel", "eDuelPlayerUnion", "Tovrin1.dll") {
    // The loop index is the key's value, so the 49 names register as 0 to 48 and a key added to
    // the list is included without a change here. Passing data() as a C string works because each
    // view covers a whole literal, which ends in a null character; a shortened view would not.
    for (size_t i = 0; i < Tovrin1::Duel::key_names::kPlayerUnionNames.size(); ++i)
        klass.EnumValue(Tovrin1::Duel::key_names::kPlayerUnionNames[i].data(),
                        Tovrin1::Duel::eDuelPlayerUnion(int32_t(i)));
}
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eDuelEnemyUnion, "Tovrin1.Duel", "eDuelEnemyUnion", "Tovrin1.dll") {
    // Registers 91 names with the values 0 to 90.
    for (size_t i = 0; i < Tovrin1::Duel::key_names::kEnemyUnionNames.size(); ++i)
        klass.EnumValue(Tovrin1::Duel::key_names::kEnemyUnionNames[i].data(),
                        Tovrin1::Duel::eDuelEnemyUnion(int32_t(i)));
}
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eDuelAttack, "Tovrin1.Duel", "eDuelAttack", "Tovrin1.dll") {
    // Registers 38 names with the values 0 to 37; reordering the list would give stored values
    // another meaning.
    for (size_t i = 0; i < Tovrin1::Duel::key_names::kAttackNames.size(); ++i)
        klass.EnumValue(Tovrin1::Duel::key_names::kAttackNames[i].data(), Tovrin1::Duel::eDuelAttack(int32_t(i)));
}
