#pragma once

// The orbium's presentations, in the over-limit presentations' form ("Prefabs/UI/DirectionStrengthenOrbium",
// "Prefabs/UI/DirectionEvolutionOrbium"): the base orbium and what fed it (the first fed orbium, or the evolution's
// ticket or material orbium) joining into the result, whose name and cap are shown, with the great-success mark when
// the reply said so. The calling screen places it under its presentation parent and destroys it at the end. Main
// thread only.

#include "game/custom/DirectionEvolutionBike.h"
#include "game/data/model/OrbiumRows.h"

#include <vector>

class DirectionStrengthenOrbium : public DirectionEvolutionBike {
    TAVRO_SCRIPT_CLASS(DirectionStrengthenOrbium, DirectionEvolutionBike)
public:
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Orbium* base,
                                               const std::vector<Tovrin1::Model::Orbium>& fed,
                                               const Tovrin1::Model::Orbium* result);
};

class DirectionEvolutionOrbium : public DirectionEvolutionBike {
    TAVRO_SCRIPT_CLASS(DirectionEvolutionOrbium, DirectionEvolutionBike)
public:
    // `ticket` set: the ticket is shown as the material; otherwise `material`.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Orbium* base,
                                               const Tovrin1::Model::Orbium* material,
                                               const Tovrin1::Model::Orbium* result,
                                               const Tovrin1::Model::Item* ticket);
};
