#pragma once

// The bike over-limit's presentation ("Prefabs/UI/DirectionEvolutionBike"): the bike and what it consumed (the
// ticket's icon when a ticket paid, else the material bike's) joining into the raised bike, whose new level cap is
// named, and the great-success mark when the reply said so. The calling screen places it under its presentation
// parent and destroys it when the presentation ends. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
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
};
