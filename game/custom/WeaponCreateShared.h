#pragma once

// What the weapon creation and its result share: the weapon's status panel on its base tab, made under `parent`
// (emptied first) at the parent's origin. Main thread only.

#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"

class UI_WeaponStatus;

namespace Tovrin1::Custom {

Obj<UI_WeaponStatus> MakeWeaponStatus(const Obj<TavroEngine::GameObject>& owner,
                                      const Obj<TavroEngine::GameObject>& parent, const Tovrin1::Model::Weapon& weapon);

} // namespace Tovrin1::Custom
