#include "game/custom/DirectionOrbium.h"

#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionStrengthenOrbium, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionOrbium, "", "Tovrin1.dll") {}

Obj<GameObject> DirectionStrengthenOrbium::create(const Obj<GameObject>& direction, const Orbium* base,
                                                  const std::vector<Orbium>& fed, const Orbium* result) {
    return make(u"DirectionStrengthenOrbium", direction, base != nullptr ? base->AssetName() : std::nullopt,
                fed.empty() ? std::nullopt : fed.front().AssetName(), result != nullptr ? result->Name : std::nullopt,
                result != nullptr ? std::optional<int64_t>(result->MaxLevel) : std::nullopt);
}

Obj<GameObject> DirectionEvolutionOrbium::create(const Obj<GameObject>& direction, const Orbium* base,
                                                 const Orbium* material, const Orbium* result,
                                                 const Tovrin1::Model::Item* ticket) {
    NString materialIcon = ticket != nullptr     ? ticket->AssetName()
                           : material != nullptr ? material->AssetName()
                                                 : std::nullopt;
    return make(u"DirectionEvolutionOrbium", direction, base != nullptr ? base->AssetName() : std::nullopt,
                materialIcon, result != nullptr ? result->Name : std::nullopt,
                result != nullptr ? std::optional<int64_t>(result->MaxLevel) : std::nullopt);
}
