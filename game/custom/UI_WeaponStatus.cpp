#include "game/custom/UI_WeaponStatus.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/OrbiumSlots.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/CallResponses.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::PreWeaponValue;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponStatus, "", "Tovrin1.dll") {
    using S = UI_WeaponStatus;
    klass.Fields<&S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::iconBackground, &S::rarity, &S::name, &S::level,
                 &S::levelAddValue, &S::attackPower, &S::attackPowerAddValue, &S::attackingSpeed,
                 &S::attackingSpeedAddValue, &S::attackingCount, &S::attackElement, &S::attackElementAddValue>();
    klass.Fields<&S::orbium, &S::orbiumLockIcon, &S::orbiumBackGround, &S::orbiumNewIcon, &S::orbiumConnection1,
                 &S::orbiumConnection2, &S::orbiumConnection3, &S::orbiumValue, &S::orbiumAddValue>();
    klass.Fields<&S::viewButton>();
    klass.Method<&S::onClick_ViewWeapon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponStatusComparison, "", "Tovrin1.dll") {
    using S = UI_WeaponStatusComparison;
    klass.Fields<&S::icon, &S::iconBackground, &S::rarity, &S::name, &S::level, &S::attackPower,
                 &S::attackPowerAddValue, &S::attackingSpeed, &S::attackingSpeedAddValue>();
    klass.Fields<&S::orbium, &S::orbiumLockIcon, &S::orbiumBackGround, &S::orbiumConnection, &S::orbiumValue,
                 &S::orbiumAddValue>();
    klass.Method<&S::onClick_Change>();
    klass.Method<&S::onClick_Cancel>();
}

namespace {
String WeaponChange(int64_t value) {
    return String::FromUTF8(Tovrin1::Custom::ChangeText(value));
}
String WeaponDifference(int64_t after, int64_t before) {
    const Tovrin1::Custom::DifferenceText d = Tovrin1::Custom::DifferenceOf(after, before);
    return d.key == nullptr ? String::Empty() : String::Format(Localization::Get(d.key), Decimal(d.value));
}
void WeaponIcon(const Obj<GameObject>& icon, const Obj<UISprite>& background, const Obj<UISprite>& rarity,
                const Weapon& w) {
    LoadIcon(icon, w.AssetName());
    SetSprite(background,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(w.Rarity));
}
} // namespace

Obj<GameObject> UI_WeaponStatus::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                        const Weapon& weaponData, const PreWeaponValue* addValue, bool enableButton,
                                        DefaultTab defaultTab, int64_t addVeylParamId, int32_t addDepthValue) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_WeaponStatus"), String(u"UI_WeaponStatus"), parent, true);
    Obj<UI_WeaponStatus> panel = go != nullptr ? go->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    if (panel == nullptr)
        return go;
    if (Obj<UIPanel> p = go->GetComponent<UIPanel>())
        p->set_depth(p->depth() + addDepthValue);
    panel->Target = target;
    panel->setData(weaponData, addValue, enableButton, defaultTab, addVeylParamId);
    return go;
}

void UI_WeaponStatus::setData(const Weapon& w, const PreWeaponValue* add, bool enableButton, DefaultTab, int64_t) {
    WeaponData = std::make_shared<Weapon>(w);
    EnableButton = enableButton;
    if (viewButton != nullptr)
        viewButton->set_isEnabled(EnableButton);
    WeaponIcon(icon, iconBackground, rarity, w);
    SetText(name, Localization::Get(Text(w.Name)));
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(w.Level), Decimal(w.CurrentLimitLevel())));
    SetText(attackPower, Decimal(w.AttackPower));
    SetText(attackingSpeed, Decimal(w.AttackingSpeed));
    SetText(attackingCount, Decimal(w.AttackingCount));
    SetText(levelAddValue, add != nullptr ? WeaponChange(add->Level) : String::Empty());
    SetText(attackPowerAddValue, add != nullptr ? WeaponChange(add->AttackPower) : String::Empty());
    SetText(attackingSpeedAddValue, add != nullptr ? WeaponChange(add->AttackingSpeed) : String::Empty());
    // The rows that exist on both sides only.
    for (int32_t i = 0; i < Count(attackElement) && size_t(i) < w.AttackElement.size(); ++i) {
        SetText(At(attackElement, i), Decimal(w.AttackElement[size_t(i)]));
        SetText(At(attackElementAddValue, i), add != nullptr && size_t(i) < add->AttackElement.size()
                                                  ? WeaponChange(add->AttackElement[size_t(i)])
                                                  : String::Empty());
    }
    const User* my = My();
    Show(isEquip, my != nullptr && (w.Id == my->EquipWeaponId || my->isPresetWeapon(w.Id)));
    Show(isProtect, w.Protected);
    Show(isNew, w.IsNew);
    Tovrin1::Custom::FillOrbiumSlots({orbium, orbiumLockIcon, orbiumBackGround, orbiumNewIcon, orbiumConnection1,
                                      orbiumConnection2, orbiumConnection3, orbiumValue, orbiumAddValue},
                                     w, add, true);
}

void UI_WeaponStatus::onClick_ViewWeapon() {
    Logger::info("Click => Custom_ViewWeapon");
    Select(u"Menu_Custom_Weapon_View");
}

Obj<GameObject> UI_WeaponStatusComparison::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const Weapon& before, const Weapon& after, StatusDispType dispType) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_WeaponStatusComparison"),
                                               String(u"UI_WeaponStatusComparison"), parent, true);
    Obj<UI_WeaponStatusComparison> c =
        go != nullptr ? go->GetComponent<UI_WeaponStatusComparison>() : Obj<UI_WeaponStatusComparison>();
    if (c == nullptr)
        return go;
    c->Target = target;
    c->setData(before, after);
    c->setDispType(dispType);
    return go;
}

void UI_WeaponStatusComparison::setData(const Weapon& before, const Weapon& after) {
    BeforeWeaponData = std::make_shared<Weapon>(before);
    AfterWeaponData = std::make_shared<Weapon>(after);
    setDispType(DispType);
}

void UI_WeaponStatusComparison::setDispType(StatusDispType dispType) {
    DispType = dispType;
    if (BeforeWeaponData == nullptr || AfterWeaponData == nullptr)
        return;
    const Weapon& shown = dispType == StatusDispType::Before ? *BeforeWeaponData : *AfterWeaponData;
    const bool differences = dispType == StatusDispType::Comparision;
    WeaponIcon(icon, iconBackground, rarity, shown);
    SetText(name, Localization::Get(Text(shown.Name)));
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(shown.Level), Decimal(shown.CurrentLimitLevel())));
    SetText(attackPower, Decimal(shown.AttackPower));
    SetText(attackingSpeed, Decimal(shown.AttackingSpeed));
    SetText(attackPowerAddValue, differences
                                     ? WeaponDifference(AfterWeaponData->AttackPower, BeforeWeaponData->AttackPower)
                                     : String::Empty());
    SetText(attackingSpeedAddValue,
            differences ? WeaponDifference(AfterWeaponData->AttackingSpeed, BeforeWeaponData->AttackingSpeed)
                        : String::Empty());
    Tovrin1::Custom::FillOrbiumSlots({orbium,
                                      orbiumLockIcon,
                                      orbiumBackGround,
                                      {},
                                      At(orbiumConnection, 0),
                                      At(orbiumConnection, 1),
                                      At(orbiumConnection, 2),
                                      orbiumValue,
                                      orbiumAddValue},
                                     shown, nullptr, false);
}

void UI_WeaponStatusComparison::onClick_Change() {
    Logger::info("Click => WeaponStatusComparison_Change");
    gameObject()->SetActive(false);
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_StatusComparisonChange"),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_WeaponStatusComparison::onClick_Cancel() {
    Logger::info("Click => WeaponStatusComparison_Cancel");
    gameObject()->SetActive(false);
}
