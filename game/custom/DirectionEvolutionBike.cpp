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

Obj<GameObject> DirectionEvolutionBike::create(const Obj<GameObject>& direction, const Tovrin1::Model::Bike* base,
                                               const Tovrin1::Model::Bike* material, const Tovrin1::Model::Bike* raised,
                                               const Tovrin1::Model::Item* ticket) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/DirectionEvolutionBike"),
                                               String(u"DirectionEvolutionBike"), direction, true);
    Obj<DirectionEvolutionBike> d =
        go != nullptr ? go->GetComponent<DirectionEvolutionBike>() : Obj<DirectionEvolutionBike>();
    if (d == nullptr)
        return go;
    const gv* g = gv::Instance();
    Show(d->greatSuccess, g != nullptr && g->IsGreatSuccess);
    if (base != nullptr)
        LoadIcon(d->baseIcon, base->AssetName());
    if (ticket != nullptr) {
        if (ticket->AssetName() && !ticket->AssetName()->empty())
            LoadIcon(d->materialIcon, ticket->AssetName());
    } else if (material != nullptr) {
        LoadIcon(d->materialIcon, material->AssetName());
    }
    if (raised != nullptr) {
        SetText(d->name, Localization::Get(Text(raised->Name)));
        SetText(d->limit, String::Format(Localization::Get(u"Label_DirectionEvolutionBike_Limit"),
                                         Decimal(raised->CurrentLimitLevel())));
    }
    return go;
}
