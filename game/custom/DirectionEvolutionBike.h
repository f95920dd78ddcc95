#pragma once

// The over-limit's presentations ("Prefabs/UI/DirectionEvolutionBike", "Prefabs/UI/DirectionEvolutionWeapon"): the
// item and what it consumed (the ticket's icon when a ticket paid, else the material item's) joining into the
// raised item, whose new level cap is named, and the great-success mark when the reply said so. The calling screen
// places it under its presentation parent and destroys it when the presentation ends. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"

class UILabel;

class DirectionEvolutionBike : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionBike, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> baseIcon, materialIcon, greatSuccess;
    Obj<UILabel> name, limit;

    // `ticket` set: the ticket is shown as the material; otherwise `material` (the base bike itself on the ticket
    // screen's road). Any of the rows may be missing: the presentation then lacks that part.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Bike* base, const Tovrin1::Model::Bike* material,
                                               const Tovrin1::Model::Bike* raised, const Tovrin1::Model::Item* ticket);

protected:
    // The prefab `prefab` made under `direction` and filled from the icons' asset names and the raised item's.
    static Obj<TavroEngine::GameObject> make(const char16_t* prefab, const Obj<TavroEngine::GameObject>& direction,
                                             const NString& baseIcon, const NString& materialIcon,
                                             const NString& raisedName, std::optional<int64_t> raisedCap);
};

class DirectionEvolutionWeapon : public DirectionEvolutionBike {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionWeapon, DirectionEvolutionBike)
public:
    // As the bike's; `material` is none on the ticket screen's road.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Weapon* base,
                                               const Tovrin1::Model::Weapon* material,
                                               const Tovrin1::Model::Weapon* raised,
                                               const Tovrin1::Model::Item* ticket);
};
