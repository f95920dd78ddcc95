/*
 * Builds and fills the list cell of a bike and the cell for its over-limit material, and registers
 * the script classes of the bike cells. UI_BikeItem::create makes the prefab, has setBikeData draw
 * the row, then stores the target and message names a click needs. setBikeData leaves the one
 * selectable parameter to setDispType, which can be called again later to switch it without
 * redrawing the rest. A click goes to onClick_BikeItem, which sends the cell itself to Target.
 */
#include "game/custom/UI_BikeItem.h"

#include "engine/script/api/Transform.h"
#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Model::UnlockBike;
using namespace Tovrin1::Custom::Kit;

// Apart from Target, the registered fields are the cell's display widgets. The parent, message
// names, parameter kind and rows are not registered; create sets them in code.
TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_BikeItem::icon, &UI_BikeItem::iconBg, &UI_BikeItem::newObject, &UI_BikeItem::equipObject,
                 &UI_BikeItem::favoriteObject, &UI_BikeItem::isAntiEnemy, &UI_BikeItem::rarity, &UI_BikeItem::name,
                 &UI_BikeItem::level, &UI_BikeItem::parameter, &UI_BikeItem::parameterLabel,
                 &UI_BikeItem::parameterValue, &UI_BikeItem::element, &UI_BikeItem::elementText,
                 &UI_BikeItem::overLimitObject, &UI_BikeItem::overLimitLabel, &UI_BikeItem::veylCompositionObject,
                 &UI_BikeItem::veylCompositionLabel, &UI_BikeItem::touchFilter, &UI_BikeItem::Target>();
    klass.Method<&UI_BikeItem::onClick_BikeItem>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_AntiEnemyIcon, "", "Tovrin1.dll") {
    klass.Fields<&UI_AntiEnemyIcon::icon, &UI_AntiEnemyIcon::backLight, &UI_AntiEnemyIcon::backLightEffectColor>();
    klass.Method<&UI_AntiEnemyIcon::Awake>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeOverLimitMaterialItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_BikeOverLimitMaterialItem::iconBg, &UI_BikeOverLimitMaterialItem::icon,
                 &UI_BikeOverLimitMaterialItem::isEquip, &UI_BikeOverLimitMaterialItem::isProtect,
                 &UI_BikeOverLimitMaterialItem::isNew, &UI_BikeOverLimitMaterialItem::rarity,
                 &UI_BikeOverLimitMaterialItem::count>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeCreateMaterialItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_BikeCreateMaterialItem::icon, &UI_BikeCreateMaterialItem::count>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeDecompositionMaterialItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_BikeDecompositionMaterialItem::icon, &UI_BikeDecompositionMaterialItem::count>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeStrengthenMaterialItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_BikeStrengthenMaterialItem::icon, &UI_BikeStrengthenMaterialItem::count>();
}

Obj<UI_BikeItem> UI_BikeItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target, const Bike& bike,
                                     const String& onCreateMessage, const String& onClickMessage, DispType dispType) {
    // The object is named after the row, so a bike with id 42 becomes "UI_BikeItem_42".
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_BikeItem"), String(u"UI_BikeItem_") + Text(bike.Id), parent, true);
    // A prefab that could not be made and one without the component both end as a null cell, so
    // callers have a single case to test.
    Obj<UI_BikeItem> cell = go != nullptr ? go->GetComponent<UI_BikeItem>() : Obj<UI_BikeItem>();
    if (cell == nullptr) {
        Logger::warning("[UI_BikeItem] the prefab carries no cell");
        return cell;
    }
    // Has to come before setBikeData, which reads this field to choose the parameter it draws.
    cell->ParameterDispType = dispType;
    cell->setBikeData(bike);
    cell->Parent = parent;
    cell->Target = target;
    cell->m_Bike = std::make_shared<Bike>(bike);
    cell->OnCreateMessage = onCreateMessage;
    cell->OnClickMessage = onClickMessage;
    // The cell was drawn with `dispType`; the field goes back to the first kind until setDispType names another.
    cell->ParameterDispType = DispType::HitPoint;
    return cell;
}

// The unlock row is turned into a Bike so that both kinds of row are drawn by the same code. The
// original is kept beside it in m_Unlock, and its presence is what marks the cell as an unlock
// row.
Obj<UI_BikeItem> UI_BikeItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                     const UnlockBike& unlockBike, const String& onCreateMessage,
                                     const String& onClickMessage, DispType dispType) {
    Obj<UI_BikeItem> cell =
        create(parent, target, Bike::createBike(unlockBike), onCreateMessage, onClickMessage, dispType);
    if (cell != nullptr)
        cell->m_Unlock = std::make_shared<UnlockBike>(unlockBike);
    return cell;
}

void UI_BikeItem::setBikeData(const Bike& bike) {
    // The cell keeps its own copy, so the caller's row may go away afterwards. The copy is
    // finished before the old row is released, so the cell's own row can be passed in; from here
    // on the code reads b, because bike could then refer to the released one.
    m_Bike = std::make_shared<Bike>(bike);
    const Bike& b = *m_Bike;
    Logger::info("[UI_BikeItem] " + b.AssetName().value_or(""));
    LoadIcon(icon, b.AssetName());
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, b.Rarity, GameEnum::IconBackground::KorAndGem));
    SetText(name, Localization::Get(Text(b.Name)));
    Show(newObject, b.IsNew);
    // Without user data the bike counts as neither equipped nor in a preset, and the mark stays
    // hidden.
    const User* my = My();
    const bool equipped = my != nullptr && b.Id == my->EquipBikeId;
    const bool inPreset = my != nullptr && my->isPresetBike(b.Id);
    Show(equipObject, equipped || inPreset);
    // A bike that is both equipped and in a preset gets the ordinary equipped look; the preset
    // look is for bikes that are only in a preset.
    MenuHelper::setPresetEquip(equipObject, !equipped && inPreset);
    Show(favoriteObject, b.Protected);
    // Judged against the server time at this moment, so a mark that starts or runs out later
    // changes only when the cell is filled again.
    Show(isAntiEnemy, b.isAntiEnemyEnable(ServerTime()));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(b.Rarity));
    // Level 30 with a current limit of 50 reads "30/50".
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(b.Level), Decimal(b.CurrentLimitLevel())));
    // Since create puts the field back to HitPoint, filling the cell again shows hit points unless
    // setDispType has named another kind in between.
    setDispType(ParameterDispType);
    // A count of 0 hides the whole block; its label is still written, but inside a hidden object
    // it would not be seen.
    Show(overLimitObject, b.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(b.CompositionCount)));
    Show(veylCompositionObject, b.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(b.VeylCompositionFrameCount)));
}

void UI_BikeItem::setDispType(DispType t) {
    // Stored before the row is checked, so a kind chosen on an empty cell is used once setBikeData
    // supplies a row.
    ParameterDispType = t;
    if (m_Bike == nullptr)
        return;
    const Bike& b = *m_Bike;
    // Each case that reaches the drawing code below sets a caption, and the default case returns
    // early when it has none, so null does not get to Localization::Get.
    const char16_t* caption = nullptr;
    int64_t value = 0;
    bool elements = false;
    switch (t) {
    case DispType::HitPoint:
        caption = u"Label_Menu_Common_Bike_HitPoint";
        value = b.HitPoint;
        break;
    case DispType::Handling:
        caption = u"Label_Menu_Common_Bike_Handling";
        value = b.Handling;
        break;
    case DispType::Acceleration:
        caption = u"Label_Menu_Common_Bike_Acceleration";
        value = b.Acceleration;
        break;
    case DispType::TotalDefence:
        caption = u"Label_Menu_Common_Bike_TotalDefence";
        value = b.getTotalDefence();
        break;
    case DispType::PhysicalDefence:
        caption = u"Label_Menu_Common_Bike_Defence";
        value = b.Defence;
        elements = true;
        SetSprite(element, String(u"icon_mt10a"));
        SetSprite(elementText, String(u"ic_ele0010"));
        break;
    default: {
        // The elemental defences are numbered upwards from NoneDefence, so the distance from it
        // serves both as the index into DefenceElement and as the element. NoneDefence itself
        // gives 0, and the kind two after it gives 2.
        const int32_t e = int32_t(t) - int32_t(DispType::NoneDefence);
        // The sign is tested before the index is used, as a kind numbered below NoneDefence
        // without its own case also lands here. Returning leaves the caption and value of the
        // previous kind on the cell.
        if (e < 0 || e >= int32_t(b.DefenceElement.size()))
            return; // no parameter of that number
        caption = u"Label_Menu_Common_Bike_Defence";
        value = b.DefenceElement[size_t(e)];
        elements = true;
        SetSprite(element, MenuHelper::getElementTypeSpriteName(GameEnum::Element(e)));
        SetSprite(elementText, MenuHelper::getElementTypeTextSpriteName(GameEnum::Element(e)));
        break;
    }
    }
    // Switched both ways, since the same cell can go from a defence to hit points, where an
    // element icon left on would be wrong.
    if (element != nullptr)
        element->gameObject()->SetActive(elements);
    SetText(parameterLabel, Localization::Get(caption));
    SetText(parameterValue, Decimal(value));
}

// Lets a list pass its sort key directly; BikeDispTypeOfSort maps the key's number to the
// parameter to show.
void UI_BikeItem::setDispType(GridBase::SortType sortType) {
    setDispType(Tovrin1::Custom::BikeDispTypeOfSort(int32_t(sortType)));
}

void UI_BikeItem::setDisplayTouchFilter(bool isDisplay) {
    Show(touchFilter, isDisplay);
}

void UI_BikeItem::onClick_BikeItem() {
    Logger::info("Click => Custom_BikeItem");
    // A cell without a target or message name is display only: the click is logged and goes no
    // further.
    if (Target == nullptr || String::IsNullOrEmpty(OnClickMessage))
        return;
    // Rows are not script objects: the cell goes with the message, and the screen reads its row from it
    // (UnlockBikeData when set, else BikeData).
    Target->SendMessage(OnClickMessage, Ref<System::Object>(this),
                        TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_AntiEnemyIcon::Awake() {
    if (backLight != nullptr)
        backLight->set_color(backLightEffectColor);
}

// Returns the object even when it lacks the cell component, in which case it stays unfilled.
// UI_BikeItem::create differs: it returns null then.
Obj<GameObject> UI_BikeOverLimitMaterialItem::create(const Obj<GameObject>& parent, const Bike& baseBike) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_BikeOverLimitMaterialItem"), String(), parent, true);
    if (go != nullptr)
        if (Obj<UI_BikeOverLimitMaterialItem> cell = go->GetComponent<UI_BikeOverLimitMaterialItem>())
            cell->setData(baseBike);
    return go;
}

void UI_BikeOverLimitMaterialItem::setData(const Bike& baseBike) {
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, baseBike.Rarity,
                                                      GameEnum::IconBackground::KorAndGem));
    LoadIcon(icon, baseBike.AssetName());
    // The three marks are turned off outright instead of being read from the row, so whatever
    // state the prefab has them in does not show.
    Show(isEquip, false);
    Show(isProtect, false);
    Show(isNew, false);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(baseBike.Rarity));
    // The limit fills both places, so a limit of 50 reads "LV:50/50" whatever level baseBike has.
    SetText(count, String::Format(String(u"LV:{0}/{0}"), Decimal(baseBike.CurrentLimitLevel())));
}
