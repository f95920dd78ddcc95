#pragma once

// The duel's key enumerations: characters, enemies, bikes and weapons (a kind letter, a three-digit category and a
// three-digit type), the player-side and opponent unions ("up"/"ue" and six digit groups), attacks and effect
// managers, and the 2D atlas textures and scraps. Values count from None (0) in list order to Max; the member lists
// live in DuelKeyLists.h. A key's name is its member's name exactly, and names are what asset, bundle and animation
// names are built from. Stateless; any thread.

#include "game/duel/DuelKeyLists.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrin1::Duel {

#define TAVRO_DUEL_KEY_MEMBER(name) name,
enum class eDuelPlayer : int32_t { TAVRO_DUEL_PLAYER_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelEnemy : int32_t { TAVRO_DUEL_ENEMY_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelBike : int32_t { TAVRO_DUEL_BIKE_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelWeapon : int32_t { TAVRO_DUEL_WEAPON_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelPlayerUnion : int32_t { TAVRO_DUEL_PLAYER_UNION_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelEnemyUnion : int32_t { TAVRO_DUEL_ENEMY_UNION_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelAttack : int32_t { TAVRO_DUEL_ATTACK_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eDuelPrefabEffectManager : int32_t { TAVRO_DUEL_EFFECT_MANAGER_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eTexInfo : int32_t { TAVRO_DUEL_TEX_INFO_KEYS(TAVRO_DUEL_KEY_MEMBER) };
enum class eTexScrap : int32_t { TAVRO_DUEL_TEX_SCRAP_KEYS(TAVRO_DUEL_KEY_MEMBER) };
#undef TAVRO_DUEL_KEY_MEMBER

// The member's name; a value outside the enumeration reads as its decimal number, as the runtime's enum text does.
std::string KeyName(eDuelPlayer key);
std::string KeyName(eDuelEnemy key);
std::string KeyName(eDuelBike key);
std::string KeyName(eDuelWeapon key);
std::string KeyName(eDuelPlayerUnion key);
std::string KeyName(eDuelEnemyUnion key);
std::string KeyName(eDuelAttack key);
std::string KeyName(eDuelPrefabEffectManager key);
std::string KeyName(eTexInfo key);
std::string KeyName(eTexScrap key);

// The member named exactly `name` (case-sensitive; no numbers, no blanks): true and `key` set, else false and
// `key` untouched.
bool TryKeyParse(std::string_view name, eDuelPlayer& key);
bool TryKeyParse(std::string_view name, eDuelEnemy& key);
bool TryKeyParse(std::string_view name, eDuelBike& key);
bool TryKeyParse(std::string_view name, eDuelWeapon& key);
bool TryKeyParse(std::string_view name, eDuelPlayerUnion& key);
bool TryKeyParse(std::string_view name, eDuelEnemyUnion& key);
bool TryKeyParse(std::string_view name, eDuelAttack& key);
bool TryKeyParse(std::string_view name, eDuelPrefabEffectManager& key);

} // namespace Tovrin1::Duel

#include "platform/runtime/ScriptTraits.h"
TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eDuelPlayerUnion)
TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eDuelEnemyUnion)
TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eDuelAttack)
