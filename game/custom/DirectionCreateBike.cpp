/*
 * Builds the bike creation presentation in one synchronous pass: create makes the prefab, finds
 * its component, fills it through setData and returns the object. Which success objects show is
 * read from gv at that moment, so the flag must be set before create runs. chooseVariant is static
 * because the weapon and evolution presentations call it too.
 */
#include "game/custom/DirectionCreateBike.h"

#include "game/custom/CustomKit.h"
#include "game/menu/framework/MenuHelper.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionCreateBike, "", "Tovrin1.dll") {
    using S = DirectionCreateBike;
    klass.Fields<&S::success, &S::greatSuccess, &S::bikeIcon, &S::bikeIconBg, &S::bikeRarity>();
}

Obj<GameObject> DirectionCreateBike::create(const Obj<GameObject>& direction, const Tovrin1::Model::Bike* newBike) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/DirectionCreateBike"),
                                               String(u"DirectionCreateBike"), direction, true);
    if (Obj<DirectionCreateBike> d =
            go != nullptr ? go->GetComponent<DirectionCreateBike>() : Obj<DirectionCreateBike>())
        d->setData(newBike);
    return go;
}

// The arrays may differ in length, so each has its own loop. An object listed in both ends as the
// second loop leaves it.
void DirectionCreateBike::chooseVariant(const Ref<System::Array<Obj<GameObject>>>& plain,
                                        const Ref<System::Array<Obj<GameObject>>>& great, bool isGreat) {
    for (int32_t i = 0; i < Count(plain); ++i)
        Show(At(plain, i), !isGreat);
    for (int32_t i = 0; i < Count(great); ++i)
        Show(At(great, i), isGreat);
}

void DirectionCreateBike::setData(const Tovrin1::Model::Bike* newBike) {
    const gv* g = gv::Instance();
    chooseVariant(success, greatSuccess, g != nullptr && g->IsGreatSuccess);
    // The variant is already chosen, so without a bike only the icon, background and rarity stay
    // as they were.
    if (newBike == nullptr)
        return;
    // A bike's icon background follows its rarity (icon background 0).
    LoadIcon(bikeIcon, newBike->AssetName());
    SetSprite(bikeIconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, newBike->Rarity, GameEnum::IconBackground(0)));
    SetSprite(bikeRarity, MenuHelper::getRaritySpriteName(newBike->Rarity));
}
