#pragma once

// The game model's enumerations whose integer value is an icon number (the icon manager's typed shortcuts turn
// them into icon names). Each holds None = 0; the named values join with the tables that define them, and any
// number converts with a cast.

#include <cstdint>

namespace Tovrin1::Model {

// The orbium ids the chase tells apart by name; the others pass through by value.
enum class eOrbium : int32_t {
    None = 0,
    Fire01 = 1,
    Fire02 = 2,
    Fire03 = 3,
    Blizzard01 = 4,
    Blizzard02 = 5,
    Blizzard03 = 6,
    Thunder01 = 7,
    Drain = 15,
};
enum class eIngredient : int32_t { None = 0 };
enum class eWeapon : int32_t { None = 0 };
enum class eChaseEnemy : int32_t { None = 0 };
enum class eUserIcon : int32_t { None = 0 };

} // namespace Tovrin1::Model
