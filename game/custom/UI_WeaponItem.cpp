#include "game/custom/UI_WeaponItem.h"

#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponItem, "", "Tovrin1.dll") {
    using S = UI_WeaponItem;
    klass.Fields<&S::icon, &S::newObject, &S::equipObject, &S::favoriteObject, &S::touchFilter, &S::iconBg, &S::rarity,
                 &S::name, &S::level, &S::parameterLabel, &S::parameterValue>();
    klass.Method<&S::onClick_WeaponItem>();
}

Obj<UI_WeaponItem> UI_WeaponItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                         const Weapon& weapon, const String& onCreateMessage,
                                         const String& onClickMessage) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_WeaponItem"),
                                               String(u"UI_WeaponItem_") + Text(weapon.Id), parent, true);
    Obj<UI_WeaponItem> cell = go != nullptr ? go->GetComponent<UI_WeaponItem>() : Obj<UI_WeaponItem>();
    if (cell == nullptr)
        return cell;
    cell->setWeaponData(weapon);
    cell->Parent = parent;
    cell->Target = target;
    cell->OnCreateMessage = onCreateMessage;
    cell->OnClickMessage = onClickMessage;
    return cell;
}

Obj<UI_WeaponItem> UI_WeaponItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                         const Tovrin1::Model::UnlockWeapon& unlockWeapon,
                                         const String& onCreateMessage, const String& onClickMessage) {
    Obj<UI_WeaponItem> cell =
        create(parent, target, Weapon::createWeapon(unlockWeapon), onCreateMessage, onClickMessage);
    if (cell != nullptr)
        cell->m_UnlockWeapon = std::make_shared<Tovrin1::Model::UnlockWeapon>(unlockWeapon);
    return cell;
}

void UI_WeaponItem::setWeaponData(const Weapon& weapon) {
    m_Weapon = std::make_shared<Weapon>(weapon);
    LoadIcon(icon, weapon.AssetName());
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, weapon.Rarity,
                                                      GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(weapon.Rarity));
    SetText(name, Localization::Get(Text(weapon.Name)));
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(weapon.Level), Decimal(weapon.CurrentLimitLevel())));
    Show(newObject, weapon.IsNew);
    const User* my = My();
    const bool equipped = my != nullptr && weapon.Id == my->EquipWeaponId;
    const bool inPreset = my != nullptr && my->isPresetWeapon(weapon.Id);
    Show(equipObject, equipped || inPreset);
    MenuHelper::setPresetEquip(equipObject, !equipped && inPreset);
    Show(favoriteObject, weapon.Protected);
    SetText(parameterLabel, Localization::Get(u"Label_Menu_Common_Weapon_TotalAttackPower"));
    SetText(parameterValue, Decimal(weapon.getTotalAttackPower()));
}

void UI_WeaponItem::setDisplayTouchFilter(bool isDisplay) {
    Show(touchFilter, isDisplay);
}

void UI_WeaponItem::onClick_WeaponItem() {
    Logger::info("Click => Custom_WeaponItem");
    if (Target != nullptr && !String::IsNullOrEmpty(OnClickMessage))
        Target->SendMessage(OnClickMessage, Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
