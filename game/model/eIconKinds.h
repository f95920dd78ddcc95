#pragma once

// The game model's enumerations whose integer value is an icon number (the icon manager's typed shortcuts turn
// them into icon names). Each holds None = 0; the named values join with the tables that define them, and any
// number converts with a cast.

#include <cstdint>

namespace Tovrin1::Model {

enum class eOrbium : int32_t { None = 0 };
enum class eIngredient : int32_t { None = 0 };
enum class eWeapon : int32_t { None = 0 };
enum class eChaseEnemy : int32_t { None = 0 };
enum class eUserIcon : int32_t { None = 0 };

} // namespace Tovrin1::Model
