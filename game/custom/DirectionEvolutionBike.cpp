#include "game/custom/DirectionEvolutionBike.h"

#include "game/custom/CustomKit.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionBike, "", "Tovrin1.dll") {
    using D = DirectionEvolutionBike;
    klass.Fields<&D::baseIcon, &D::materialIcon, &D::greatSuccess, &D::name, &D::limit>();
}
TAVRO_REGISTER_SCRIPT_CLASS(DirectionEvolutionWeapon, "", "Tovrin1.dll") {}

namespace {
// What the presentation shows as the material: the ticket when one paid.
NString MaterialIconOf(const Tovrin1::Model::Item* ticket, NString materialIcon) {
    if (ticket != nullptr)
        return ticket->AssetName();
    return materialIcon;
}
} // namespace

Obj<GameObject> DirectionEvolutionBike::make(const char16_t* prefab, const Obj<GameObject>& direction,
                                             const NString& baseIcon, const NString& materialIcon,
                                             const NString& raisedName, std::optional<int64_t> raisedCap) {
    const String name(prefab);
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/") + name, name, direction, true);
    Obj<DirectionEvolutionBike> d =
        go != nullptr ? go->GetComponent<DirectionEvolutionBike>() : Obj<DirectionEvolutionBike>();
    if (d == nullptr)
        return go;
    const gv* g = gv::Instance();
    Show(d->greatSuccess, g != nullptr && g->IsGreatSuccess);
    if (baseIcon && !baseIcon->empty())
        LoadIcon(d->baseIcon, baseIcon);
    if (materialIcon && !materialIcon->empty())
        LoadIcon(d->materialIcon, materialIcon);
    if (raisedCap) {
        SetText(d->name, Localization::Get(Text(raisedName)));
        SetText(d->limit,
                String::Format(Localization::Get(u"Label_DirectionEvolutionBike_Limit"), Decimal(*raisedCap)));
    }
    return go;
}

Obj<GameObject> DirectionEvolutionBike::create(const Obj<GameObject>& direction, const Tovrin1::Model::Bike* base,
                                               const Tovrin1::Model::Bike* material, const Tovrin1::Model::Bike* raised,
                                               const Tovrin1::Model::Item* ticket) {
    return make(u"DirectionEvolutionBike", direction, base != nullptr ? base->AssetName() : std::nullopt,
                MaterialIconOf(ticket, material != nullptr ? material->AssetName() : std::nullopt),
                raised != nullptr ? raised->Name : std::nullopt,
                raised != nullptr ? std::optional<int64_t>(raised->CurrentLimitLevel()) : std::nullopt);
}

Obj<GameObject> DirectionEvolutionWeapon::create(const Obj<GameObject>& direction, const Tovrin1::Model::Weapon* base,
                                                 const Tovrin1::Model::Weapon* material,
                                                 const Tovrin1::Model::Weapon* raised,
                                                 const Tovrin1::Model::Item* ticket) {
    return make(u"DirectionEvolutionWeapon", direction, base != nullptr ? base->AssetName() : std::nullopt,
                MaterialIconOf(ticket, material != nullptr ? material->AssetName() : std::nullopt),
                raised != nullptr ? raised->Name : std::nullopt,
                raised != nullptr ? std::optional<int64_t>(raised->CurrentLimitLevel()) : std::nullopt);
}
