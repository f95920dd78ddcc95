#pragma once

// The bike strengthening's presentation ("Prefabs/UI/DirectionStrengthenBike"): the strengthened bike's icon with its
// rarity's background and frame, and the plain or the great-success objects as the reply said (no text: the plate's
// caption is the prefab's own). The calling screen places it under its presentation parent and destroys it when the presentation ends. Main
// thread only.

#include "game/data/model/BikeRows.h"
#include "game/data/util/GameObjectUtils.h"

class UISprite;

class DirectionStrengthenBike : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionStrengthenBike, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBg, rarity;

    // `bike` is the strengthened bike (none: the presentation without its icon).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Bike* bike);
};
