#include "game/custom/DirectionOrbium.h"

#include "game/custom/CustomKit.h"
#include "game/data/session/gv.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionStrengthenOrbium, "", "Tovrin1.dll") {
    using D = DirectionStrengthenOrbium;
    klass.Fields<&D::baseIcon, &D::materialIcon, &D::greatSuccess, &D::name, &D::limit>();
}

Obj<GameObject> DirectionStrengthenOrbium::create(const Obj<GameObject>& direction, const Orbium* base,
                                                  const std::vector<Orbium>& fed, const Orbium* result) {
    const String prefab(u"DirectionStrengthenOrbium");
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/") + prefab, prefab, direction, true);
    Obj<DirectionStrengthenOrbium> d =
        go != nullptr ? go->GetComponent<DirectionStrengthenOrbium>() : Obj<DirectionStrengthenOrbium>();
    if (d == nullptr)
        return go;
    const gv* g = gv::Instance();
    Show(d->greatSuccess, g != nullptr && g->IsGreatSuccess);
    if (base != nullptr)
        if (const NString icon = base->AssetName(); icon && !icon->empty())
            LoadIcon(d->baseIcon, icon);
    if (!fed.empty())
        if (const NString icon = fed.front().AssetName(); icon && !icon->empty())
            LoadIcon(d->materialIcon, icon);
    if (result != nullptr) {
        SetText(d->name, Localization::Get(Text(result->Name)));
        SetText(d->limit,
                String::Format(Localization::Get(u"Label_DirectionEvolutionBike_Limit"), Decimal(result->MaxLevel)));
    }
    return go;
}
