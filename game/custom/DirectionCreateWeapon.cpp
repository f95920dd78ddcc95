/*
 * Fills the weapon creation presentation in two phases. SetData picks the success objects and
 * fills the material slots at once, then starts a coroutine that brings in the weapon's model
 * later, so create returns before the model is in place. What each slot does, and whether a model
 * is loaded at all, is decided by CreationPresentationSlots from plain data; the code here only
 * carries the decision out on the widgets.
 */
#include "game/custom/DirectionCreateWeapon.h"

#include "engine/core/log/Log.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionCreateBike.h"
#include "game/custom/WeaponPresentation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <vector>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::UnlockWeapon;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(DirectionCreateWeapon, "", "Tovrin1.dll") {
    using S = DirectionCreateWeapon;
    klass.Fields<&S::success, &S::greatSuccess, &S::materialIcons, &S::materialIconImages, &S::materialIconBgs,
                 &S::materialRarities, &S::createWeaponParent>();
}

Obj<GameObject> DirectionCreateWeapon::create(const Obj<GameObject>& direction, const UnlockWeapon& unlockWeapon,
                                              const Tovrin1::Network::CreateWeaponResponse*) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/DirectionCreateWeapon"),
                                               String(u"DirectionCreateWeapon"), direction, true);
    if (Obj<DirectionCreateWeapon> d =
            go != nullptr ? go->GetComponent<DirectionCreateWeapon>() : Obj<DirectionCreateWeapon>())
        d->SetData(unlockWeapon);
    return go;
}

void DirectionCreateWeapon::SetData(const UnlockWeapon& unlockWeapon, const Tovrin1::Network::CreateWeaponResponse*) {
    const gv* g = gv::Instance();
    DirectionCreateBike::chooseVariant(success, greatSuccess, g != nullptr && g->IsGreatSuccess);
    std::vector<std::string> ids;
    // One entry per material, in recipe order, because a slot's index is later used to index
    // Materials. A material without an id keeps its place as an empty string.
    for (const UnlockWeapon::CreateMaterial& m : unlockWeapon.Materials)
        ids.push_back(m.MaterialId.value_or(""));
    std::vector<bool> assigned;
    for (int32_t i = 0; i < Count(materialIcons); ++i)
        assigned.push_back(At(materialIcons, i) != nullptr);
    const Tovrin1::Custom::CreationSlots slots = Tovrin1::Custom::CreationPresentationSlots(ids, assigned);
    int32_t shown = 0;
    for (size_t i = 0; i < slots.slots.size(); ++i) {
        const int32_t k = int32_t(i);
        if (slots.slots[i] == Tovrin1::Custom::SlotLook::Hidden)
            Show(At(materialIcons, k), false);
        // Three outcomes per slot: Hidden is switched off above, Shown is filled below, and any
        // other look leaves the slot untouched.
        if (slots.slots[i] != Tovrin1::Custom::SlotLook::Shown)
            continue;
        // The index is not checked here: Shown must only be given to a slot whose index is below
        // the number of materials.
        const UnlockWeapon::CreateMaterial& m = unlockWeapon.Materials[i];
        Show(At(materialIcons, k), true);
        if (const Obj<GameObject> image = At(materialIconImages, k)) // a slot without its icon keeps its frames
            LoadIcon(image, m.AssetName());
        SetSprite(At(materialIconBgs, k),
                  MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, m.Rarity, m.IconBackground));
        SetSprite(At(materialRarities, k), MenuHelper::getRaritySpriteName(m.Rarity));
        ++shown;
    }
    PrintfConsole("DirectionCreateWeapon: %d slots shown\n", shown);
    if (slots.loadsModel)
        StartCoroutine(loadModel(createWeaponParent, unlockWeapon.WeaponId.value_or("")));
}

// Not a coroutine body itself: it passes on the enumerator of the shared loader. Both arguments
// are taken by value and moved along, so the load does not depend on the recipe, which SetData
// holds only by reference.
IEnumerator DirectionCreateWeapon::loadModel(Obj<GameObject> target, std::string id) {
    return Tovrin1::Custom::LoadPresentationWeaponModel(std::move(target), std::move(id));
}
