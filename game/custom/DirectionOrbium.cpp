/*
 * Builds the strengthening presentation in one pass: create instantiates the prefab and hands the
 * rows to setData, which chooses the variant, shows the holders in use and draws the icon triples.
 * The rows are only read during the call and no pointer to them is kept in the component.
 */
#include "game/custom/DirectionOrbium.h"

#include "engine/core/log/Log.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionStrengthenOrbium, "", "Tovrin1.dll") {
    using D = DirectionStrengthenOrbium;
    klass.Fields<&D::success, &D::greatSuccess, &D::addOrbiumIcons, &D::icons, &D::iconBgs, &D::rarities>();
}

Obj<GameObject> DirectionStrengthenOrbium::create(const Obj<GameObject>& direction, const Orbium* /*base*/,
                                                  const std::vector<Orbium>& fed, const Orbium* strengthened) {
    const String prefab(u"DirectionStrengthenOrbium");
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/") + prefab, prefab, direction, true);
    // Without the component the object is returned as the prefab made it, so the caller still gets
    // something to place and destroy.
    if (Obj<DirectionStrengthenOrbium> d =
            go != nullptr ? go->GetComponent<DirectionStrengthenOrbium>() : Obj<DirectionStrengthenOrbium>())
        d->setData(fed, strengthened);
    return go;
}

void DirectionStrengthenOrbium::setData(const std::vector<Orbium>& fed, const Orbium* strengthened) {
    // The items shown: the strengthened orbium, then every spent one.
    std::vector<const Orbium*> items{strengthened};
    // These pointers lead into `fed`, so it must not change before the loop below is through.
    for (const Orbium& o : fed)
        items.push_back(&o);
    const gv* g = gv::Instance();
    DirectionCreateBike::chooseVariant(success, greatSuccess, g != nullptr && g->IsGreatSuccess);
    // Holders count from 0 over the spent orbium only, while the icon arrays keep 0 for the
    // strengthened one. Holder i therefore goes with icon position i + 1: two spent orbium show
    // holders 0 and 1 and fill positions 1 and 2.
    for (int32_t i = 0; i < Count(addOrbiumIcons); ++i)
        Show(At(addOrbiumIcons, i), size_t(i) < fed.size());
    // Spent orbium beyond the prefab's positions are counted above but get no icon.
    int32_t shown = 0;
    for (size_t l = 0; l < items.size(); ++l) {
        const Orbium* item = items[l];
        const int32_t k = int32_t(l);
        // A missing strengthened row leaves position 0 as the prefab has it; the spent ones do not
        // move up, since k comes from the place in the list.
        if (item == nullptr)
            continue;
        // Each array is checked against its own length, so they may differ. A row without an icon
        // name still gets its background and frame but is not counted in `shown`.
        if (k < Count(icons))
            if (const NString icon = item->AssetName(); icon && !icon->empty()) {
                LoadIcon(At(icons, k), icon);
                ++shown;
            }
        if (k < Count(iconBgs))
            SetSprite(At(iconBgs, k),
                      MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, item->Rarity,
                                                      GameEnum::IconBackground::KorAndGem));
        if (k < Count(rarities))
            SetSprite(At(rarities, k), MenuHelper::getRaritySpriteName(item->Rarity));
    }
    PrintfConsole("DirectionStrengthenOrbium: %zu spent, %d icons\n", fed.size(), shown);
}
