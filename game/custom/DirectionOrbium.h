#pragma once

// The orbium strengthening's presentation ("Prefabs/UI/DirectionStrengthenOrbium"): the base orbium and the first fed
// orbium joining into the strengthened one, whose name and cap are shown, with the great-success mark when the reply
// said so. (The evolution's is the icon-triple form of DirectionEvolutionBike.h.) The calling screen places it under
// its presentation parent and destroys it at the end. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <vector>

class UILabel;

class DirectionStrengthenOrbium : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionStrengthenOrbium, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> baseIcon, materialIcon, greatSuccess;
    Obj<UILabel> name, limit;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Orbium* base,
                                               const std::vector<Tovrin1::Model::Orbium>& fed,
                                               const Tovrin1::Model::Orbium* result);
};
