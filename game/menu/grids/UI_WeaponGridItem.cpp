/*
 * Keeps a cell's own copy of its weapon row and shows the row's name, an absent name as empty text
 * rather than a leftover.
 */
#include "game/menu/grids/UI_WeaponGridItem.h"

#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

void UI_WeaponGridItem::setWeapon(const Tovrin1::Model::Weapon& weapon) {
    m_Weapon = weapon;
    if (nameLabel != nullptr)
        nameLabel->set_text(weapon.Name ? System::String(weapon.Name->c_str()) : System::String::Empty());
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponGridItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_WeaponGridItem::nameLabel>();
}
