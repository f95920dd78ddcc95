#pragma once

// The bike creation's presentation ("Prefabs/UI/DirectionCreateBike", the creation screen's `direction`): the new
// bike's icon with its background and rarity frames, and the plain-success or the great-success objects as
// gv.IsGreatSuccess says. It shows no text and reports nothing; the creation screen times it, ends it and destroys
// it. Main thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/util/GameObjectUtils.h"

class UISprite;

class DirectionCreateBike : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionCreateBike, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    Obj<TavroEngine::GameObject> bikeIcon;
    Obj<UISprite> bikeIconBg, bikeRarity;

    // The presentation of `direction` at the root of the scene, filled from the new bike (none: no icon).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Bike* newBike);
    void setData(const Tovrin1::Model::Bike* newBike);
    // The plain objects shown and the great ones hidden, or the other way round; unassigned entries passed over.
    static void chooseVariant(const Ref<System::Array<Obj<TavroEngine::GameObject>>>& success,
                              const Ref<System::Array<Obj<TavroEngine::GameObject>>>& greatSuccess, bool isGreat);
};
