#pragma once

// The least of the duel's model builder that the menus' diorama uses: ConstructData builds the model set of one
// union under a parent object, the rider "character" and the "bike" side by side and the weapon "wpn" in the
// rider's "weapon_point" (or under the rider when it has none), each from its model prefab, with a "shadow" object
// carrying the duel shadow. The duel's issue completes the class in place (enemy and supporter sets, the duel
// camera, what follows the models). Main thread only.
//
// InstallCommonModelLinks fills the empty slots of the 2D layer's model displays (cCommonModelLinks) with this
// builder, the duel shadow and the chase's auto-kill timer; linking the duel adds it to the system layer's
// installation (the game manager's wake-up), and test fixtures call it themselves.

#include "engine/script/Obj.h"
#include "game/duel/cDuelPrefabUnion.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

enum class eCommonObject : int32_t { None = 0, Player = 1, Enemy = 2, Support = 3, Camera = 4 };

class mbDuelCharacterResource {
public:
    static void ConstructData(const Obj<TavroEngine::GameObject>& _gameObject, eCommonObject _Category,
                              const cDuelPrefabUnion& player_union, const cDuelPrefabUnion& enemy_union,
                              const cDuelPrefabUnion& support_union, bool _camera, bool model_only);
};

void InstallCommonModelLinks();

} // namespace Tovrin1::Duel
