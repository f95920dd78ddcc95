/*
 * Puts a weapon's 3D model in place of a placeholder and decides how the creation's material slots
 * look. The loader is a coroutine: it waits for the asset bundle where one is needed, checks that
 * its target still exists, and only then creates and places the model. CreationPresentationSlots
 * is a plain calculation whose loadsModel tells the caller whether to ask for the model at all.
 */
#include "game/custom/WeaponPresentation.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/model/cGM.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"

namespace Tovrin1::Custom {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::cGM;
using Tovrin1::Sys::cResources;

// Both parameters are taken by value, because the coroutine goes on using them after the caller's
// own variables may have gone.
IEnumerator LoadPresentationWeaponModel(Obj<GameObject> target, std::string id) {
    const Tovrin1::GM::eWeapon weaponId = cGM::intParse(std::string_view(id), Tovrin1::GM::eWeapon(1));
    const std::string prefabPath = cGM::getModelPrefabPath(weaponId);
    if (Tovrin1_Debug::cDebugSetting::assetBundleFrom() != Tovrin1_Debug::eAssetBundleFrom::INCLUSION) {
        const std::string assetName = cGM::getAssetBundleName(weaponId);
        cResources::RegistAssetBundleLoad(assetName);
        do
            co_yield nullptr;
        while (!cResources::IsRegistAssetBundle(assetName));
    }
    if (target == nullptr)
        co_return; // the presentation went while the bundle came
    const Obj<GameObject> weapon = Tovrin1::Sys::cMisc::CreateObj(prefabPath);
    if (weapon == nullptr)
        co_return; // reported by the loader ("no prefab:"); the placeholder stays
    const Obj<Transform> holder = target->transform();
    // Has to come before the model is parented: under an empty holder the model itself would be
    // child 0 and be destroyed.
    if (holder->childCount() > 0)
        TavroEngine::Object::Destroy(holder->GetChild(0)->gameObject()); // the placeholder
    const Obj<Transform> t = weapon->transform();
    t->set_parent(holder);
    // The local values are measured against the holder, so they are written after the parenting.
    t->set_localPosition(Vector3(0, 0, 0));
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localScale(Vector3(1, 1, 1));
    Tovrin1::Sys::cMisc::SetLayerRecursively(weapon, Tovrin1::Sys::eLayer::mdl_enemy);
    PrintfConsole("Presentation: weapon model %s placed\n", cGM::Name(weaponId).c_str());
}

CreationSlots CreationPresentationSlots(const std::vector<std::string>& materialIds,
                                        const std::vector<bool>& slotAssigned) {
    CreationSlots out;
    // Starting from Kept lets the break below leave the later slots alone. Slots set, unset, set
    // with one material give Shown, Kept, Kept and loadsModel false.
    out.slots.assign(slotAssigned.size(), SlotLook::Kept);
    for (size_t i = 0; i < slotAssigned.size(); ++i) {
        if (!slotAssigned[i]) {
            out.loadsModel = false;
            break;
        }
        out.slots[i] = i < materialIds.size() && !materialIds[i].empty() ? SlotLook::Shown : SlotLook::Hidden;
    }
    return out;
}

} // namespace Tovrin1::Custom
