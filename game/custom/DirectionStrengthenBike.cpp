/*
 * Does all its work in create: it instantiates the prefab, lets DirectionCreateBike choose the
 * variant, and fills the icon triple through the component found on the new object.
 */
#include "game/custom/DirectionStrengthenBike.h"

#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/menu/framework/MenuHelper.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionStrengthenBike, "", "Tovrin1.dll") {
    using D = DirectionStrengthenBike;
    klass.Fields<&D::success, &D::greatSuccess, &D::icon, &D::iconBg, &D::rarity>();
}

Obj<GameObject> DirectionStrengthenBike::create(const Obj<GameObject>& direction, const Tovrin1::Model::Bike* bike) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/DirectionStrengthenBike"),
                                               String(u"DirectionStrengthenBike"), direction, true);
    Obj<DirectionStrengthenBike> d =
        go != nullptr ? go->GetComponent<DirectionStrengthenBike>() : Obj<DirectionStrengthenBike>();
    // The object is returned even without its component, unfilled; the result is null only when
    // the factory gave none.
    if (d == nullptr)
        return go;
    const gv* g = gv::Instance();
    // The flag is read once here, so the reply must be stored in gv before create is called.
    // Without a gv the plain variant is chosen.
    DirectionCreateBike::chooseVariant(d->success, d->greatSuccess, g != nullptr && g->IsGreatSuccess);
    if (bike != nullptr) {
        // As the creation's: a bike's icon background follows its rarity.
        LoadIcon(d->icon, bike->AssetName());
        SetSprite(d->iconBg,
                  MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, bike->Rarity, GameEnum::IconBackground(0)));
        SetSprite(d->rarity, MenuHelper::getRaritySpriteName(bike->Rarity));
    }
    return go;
}
