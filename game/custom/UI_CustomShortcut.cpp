/*
 * Opens the customisation screens from a bar of buttons and shows how full a box is. Each shortcut
 * handler logs its tap and selects a menu by name, holding no state. The box widget revolves
 * around SelectedCustomType: create stores it, setCustomData picks the counts and label from it,
 * and onClick_Extend picks the shop entry from it. A purchase goes through openShopMessageBox,
 * which calls setCustomData again when the player closes it with Ok, so the labels follow the
 * user's current numbers.
 */
#include "game/custom/UI_CustomShortcut.h"

#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/screens/ShopMessageBox.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_CustomShortcut, "", "Tovrin1.dll") {
    klass.Method<&UI_CustomShortcut::onClick_Weapon>();
    klass.Method<&UI_CustomShortcut::onClick_Orbium>();
    klass.Method<&UI_CustomShortcut::onClick_Bike>();
    klass.Method<&UI_CustomShortcut::onClick_Costume>();
    klass.Method<&UI_CustomShortcut::onClick_Material>();
}
// SelectedCustomType is registered as a field of this type, so the enum is registered as well,
// with a name for each value.
TAVRO_REGISTER_SCRIPT_TYPE(UI_CustomBox::CustomType, "", "UI_CustomBox/CustomType", "Tovrin1.dll") {
    klass.EnumValue("Weapon", UI_CustomBox::CustomType::Weapon);
    klass.EnumValue("Orbium", UI_CustomBox::CustomType::Orbium);
    klass.EnumValue("Bike", UI_CustomBox::CustomType::Bike);
    klass.EnumValue("Costume", UI_CustomBox::CustomType::Costume);
    klass.EnumValue("Material", UI_CustomBox::CustomType::Material);
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_CustomBox, "", "Tovrin1.dll") {
    klass.Fields<&UI_CustomBox::boxLabel, &UI_CustomBox::boxValue, &UI_CustomBox::SelectedCustomType>();
    klass.Method<&UI_CustomBox::onClick_Extend>();
}

void UI_CustomShortcut::create(const Obj<GameObject>& parent, const TavroEngine::Vector3& pos) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_CustomShortcut"), String(u"UI_CustomShortcut"), parent, true);
    // The position is local to the parent. When the prefab gives no object, nothing is placed and
    // the caller is not told, as create returns nothing.
    if (go != nullptr)
        go->transform()->set_localPosition(pos);
}

void UI_CustomShortcut::onClick_Weapon() {
    Logger::info("Click => CustomShortcut_Weapon");
    Select(u"Menu_Custom_TopWeapon");
}
void UI_CustomShortcut::onClick_Orbium() {
    Logger::info("Click => CustomShortcut_Orbium");
    Select(u"Menu_Custom_TopOrbium");
}
void UI_CustomShortcut::onClick_Bike() {
    Logger::info("Click => CustomShortcut_Bike");
    Select(u"Menu_Custom_TopBike");
}
void UI_CustomShortcut::onClick_Costume() {
    Logger::info("Click => CustomShortcut_Costume");
    Select(u"Menu_Custom_TopCostume");
}
void UI_CustomShortcut::onClick_Material() {
    Logger::info("Click => CustomShortcut_Material");
    Select(u"Menu_Custom_TopMaterial");
}

void UI_CustomBox::create(const Obj<GameObject>& parent, const TavroEngine::Vector3& pos, CustomType type) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_CustomBox"), String(u"UI_CustomBox"), parent, true);
    if (go == nullptr)
        return;
    go->transform()->set_localPosition(pos);
    if (Obj<UI_CustomBox> box = go->GetComponent<UI_CustomBox>()) {
        // The kind has to be stored before the labels are filled, because setCustomData switches
        // on it. In the other order a new box would show the weapon counts, Weapon being the
        // field's default.
        box->SelectedCustomType = type;
        box->setCustomData();
    }
}

void UI_CustomBox::setCustomData() {
    const User* my = My();
    // The key doubles as the sign that there is something to show: it stays null without a user or
    // for a kind that has no case below.
    const char16_t* key = nullptr;
    int64_t count = 0, limit = 0;
    if (my != nullptr) {
        switch (SelectedCustomType) {
        case CustomType::Weapon:
            key = u"Label_UI_CustomBox_WeaponBox";
            count = my->WeaponCount;
            limit = my->LimitedWeaponCount;
            break;
        case CustomType::Orbium:
            key = u"Label_UI_CustomBox_OrbiumBox";
            count = my->OrbiumCount;
            limit = my->LimitedOrbiumCount;
            break;
        case CustomType::Bike:
            key = u"Label_UI_CustomBox_BikeBox";
            count = my->BikeCount;
            limit = my->LimitedBikeCount;
            break;
        // Costume and Material end here with a null key, so both of their labels are emptied.
        default:
            break;
        }
    }
    if (key == nullptr) {
        SetText(boxLabel, String::Empty());
        SetText(boxValue, String::Empty());
        return;
    }
    SetText(boxLabel, Localization::Get(key));
    // The count goes in first and the limit second, an order the localised format relies on. With
    // 45 weapons in a box of 100 it gets 45, then 100.
    SetText(boxValue, String::Format(Localization::Get(u"Label_UI_CustomBox_Value"), Decimal(count), Decimal(limit)));
}

void UI_CustomBox::onClick_Extend() {
    Logger::info("Click => CustomBox_Extend");
    ShopMessageBox::Shop shop{};
    switch (SelectedCustomType) {
    case CustomType::Weapon:
        shop = ShopMessageBox::Shop::ExtendWeapon;
        break;
    case CustomType::Orbium:
        shop = ShopMessageBox::Shop::ExtendOrbium;
        break;
    case CustomType::Bike:
        shop = ShopMessageBox::Shop::ExtendBike;
        break;
    // Material can be extended although setCustomData has no counts for it, so its labels are
    // still empty after a purchase.
    case CustomType::Material:
        shop = ShopMessageBox::Shop::ExtendMaterial;
        break;
    default:
        // The costume box has no extension.
        return;
    }
    openShopMessageBox(shop);
}

void UI_CustomBox::openShopMessageBox(GameEnum::Shop shop) {
    Obj<UI_CustomBox> self(this);
    ShopMessageBox::open(
        shop,
        [self](MessageBox::Selected selected) {
            // This runs when the box is answered, not when it opens, so the widget is tested again
            // first. An answer other than Ok leaves the labels as they were.
            if (self != nullptr && selected == MessageBox::Selected::Ok)
                self->setCustomData();
        },
        String::Empty());
}
