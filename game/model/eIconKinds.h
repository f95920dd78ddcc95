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
// The mission enemy ids: the member's value is the enemy type number.
enum class eChaseEnemy : int32_t {
    None = 0,
    z001001 = 1,
    z001002 = 2,
    z001003 = 3,
    z002001 = 4,
    z002002 = 5,
    z002003 = 6,
    z003001 = 7,
    z003002 = 8,
    z003004 = 10,
    z004001 = 11,
    z004002 = 12,
    z004003 = 13,
    z005001 = 14,
    z005002 = 15,
    z005003_16 = 16,
    z006001 = 17,
    z006002 = 18,
    z006003 = 19,
    z007001 = 20,
    z007002 = 21,
    z008001 = 22,
    z008002 = 23,
    z009001 = 24,
    z009002 = 25,
    z010001 = 26,
    z010002 = 27,
    // Chase enemies 028 to 047.
    z011001 = 28,
    z012001 = 29,
    z005003 = 30,
    z005005 = 31,
    z008003 = 34,
    z010003 = 44,
    z011002 = 46,
    z005006 = 32,
    z005004 = 33,
    z011003 = 47,
    // Types 052 on.
    z013001 = 52,
    z014001 = 56,
    // Type 058, boss 065's summons.
    z014003 = 58,
    z020001 = 80,
    // Types 057 on (lane e7475).
    z014002 = 57,
    z015001 = 60,
    z016002 = 65,
    z017001 = 68,
    z021001 = 84,
};
enum class eUserIcon : int32_t { None = 0 };

} // namespace Tovrin1::Model
