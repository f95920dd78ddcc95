#pragma once

// The orbium strengthening's presentation ("Prefabs/UI/DirectionStrengthenOrbium", the strengthening screen's
// `direction`): the strengthened orbium (the server's row) and every orbium spent on it, each an icon triple (icon,
// background by rarity, rarity frame) drawn with the UI kit's sprites, and the plain-success or the great-success
// objects as gv.IsGreatSuccess says. Position 0 is the strengthened orbium, positions 1 and up the spent orbium in
// order; a spent-orbium holder is shown only when its position is used. It writes no text. The calling screen places
// it under its presentation parent, times it and destroys it. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <vector>

class UISprite;

class DirectionStrengthenOrbium : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionStrengthenOrbium, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    // One holder per spent-orbium position (its triple lies under it).
    Ref<System::Array<Obj<TavroEngine::GameObject>>> addOrbiumIcons;
    // Per position (0 the strengthened orbium, 1 and up the spent ones): the icon's object, background and frame.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> icons;
    Ref<System::Array<Obj<UISprite>>> iconBgs, rarities;

    // The presentation of `direction`; `base` (the orbium before) is accepted and not shown: the server's row
    // `strengthened` is. `fed` holds the spent orbium in display order.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Orbium* base,
                                               const std::vector<Tovrin1::Model::Orbium>& fed,
                                               const Tovrin1::Model::Orbium* strengthened);
    void setData(const std::vector<Tovrin1::Model::Orbium>& fed, const Tovrin1::Model::Orbium* strengthened);
};
