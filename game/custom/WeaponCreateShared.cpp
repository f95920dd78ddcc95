/*
 * Rebuilds a weapon's status panel under a parent and hands back its UI_WeaponStatus component
 * instead of the panel object.
 */
#include "game/custom/WeaponCreateShared.h"

#include "game/custom/CustomKit.h"
#include "game/custom/UI_WeaponStatus.h"

namespace Tovrin1::Custom {

Obj<UI_WeaponStatus> MakeWeaponStatus(const Obj<TavroEngine::GameObject>& owner,
                                      const Obj<TavroEngine::GameObject>& parent,
                                      const Tovrin1::Model::Weapon& weapon) {
    Kit::ClearChildren(parent);
    Obj<TavroEngine::GameObject> panel =
        UI_WeaponStatus::create(owner, parent, weapon, nullptr, false, UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
    // The parent has been cleared by now, so a failed create gives an empty result and does not
    // bring the former panel back.
    if (panel == nullptr)
        return {};
    panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    return panel->GetComponent<UI_WeaponStatus>();
}

} // namespace Tovrin1::Custom
