#pragma once

// The weapon creation's presentation ("Prefabs/UI/DirectionCreateWeapon", under the creation screen's `direction`):
// the new weapon's 3D model (in place of the placeholder under `createWeaponParent`, once its bundle is there), the
// recipe's materials in the slots (CreationPresentationSlots), and the plain or the great-success objects as
// gv.IsGreatSuccess says. The slots' icons, backgrounds and rarity frames are the UI kit's sprites, which cut their
// own atlas rectangles, so there is no first-frame fix-up. The creation screen times it, ends it and destroys it.
// Main thread only.

#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/IEnumerator.h"

#include <string>

class UISprite;
namespace Tovrin1::Network {
class CreateWeaponResponse;
}

class DirectionCreateWeapon : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionCreateWeapon, MyScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    // Per material slot: the slot, its icon, its background and its rarity frame.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> materialIcons, materialIconImages;
    Ref<System::Array<Obj<UISprite>>> materialIconBgs, materialRarities;
    // Holds the model; its first child is the placeholder the model replaces.
    Obj<TavroEngine::GameObject> createWeaponParent;

    // `unlockWeapon`: the recipe of the weapon made (its materials and its weapon id). The reply is taken and not
    // read: the great success comes from gv, which the reply has already set.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::UnlockWeapon& unlockWeapon,
                                               const Tovrin1::Network::CreateWeaponResponse* response);
    void SetData(const Tovrin1::Model::UnlockWeapon& unlockWeapon,
                 const Tovrin1::Network::CreateWeaponResponse* response = nullptr);
    IEnumerator loadModel(Obj<TavroEngine::GameObject> target, std::string id);
};
