#pragma once

// The weapon strengthening's presentation ("Prefabs/UI/DirectionStrengthenWeapon"): the strengthened weapon's 3D model
// (in place of the placeholder under `createWeaponParent`, once its bundle is there), the plain or the great-success
// objects, and what was spent in its material slots (the ticket alone, or the materials fewest first with the ticket
// after them: StrengthenPresentationSlots). After the fill it starts the timed sound players on its active objects,
// so those under the hidden variant stay silent. The slots are the UI kit's sprites, as in the creation's.

#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/IEnumerator.h"

#include <string>
#include <vector>

class UISprite;

class DirectionStrengthenWeapon : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionStrengthenWeapon, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    // Per material slot: the slot, its icon, background and rarity.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> materialIcons, materialIconImages;
    Ref<System::Array<Obj<UISprite>>> materialIconBgs, materialRarities;
    // Holds the model; its first child is the placeholder the model replaces.
    Obj<TavroEngine::GameObject> createWeaponParent;

    // `weapon`: the server's strengthened row; `spent` holds one item per spent material kind with its count (it is
    // left in the order shown: fewest first when there were more kinds than slots); `ticket` the spent ticket or
    // none. The timed sound players still active after the fill are started.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Weapon* weapon,
                                               std::vector<Tovrin1::Model::Item>& spent,
                                               const Tovrin1::Model::Item* ticket);
    // The variant, the slots and the model; returns the number of slots filled.
    int32_t setData(const Tovrin1::Model::Weapon* weapon, std::vector<Tovrin1::Model::Item>& spent,
                    const Tovrin1::Model::Item* ticket);
    void setIconData(int32_t index, const Tovrin1::Model::Item& item);
    IEnumerator loadModel(Obj<TavroEngine::GameObject> target, std::string id);
};
