/*
 * Creates and fills the cells of a weapon grid and draws the parameter area that other weapon
 * panels can share. A full cell is filled by setWeaponData, which stores the weapon and then draws
 * the parameter through setDispType; a placeholder only stores what it will need, and Update later
 * passes those stored values back to create. IsCreated separates the two states, and the drawing
 * methods and Update test it first. The free functions in Tovrin1::Custom work on a bundle of
 * widgets instead of a cell, so they hold no state of their own.
 */
#include "game/custom/UI_WeaponItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/OrbiumSlots.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponItem, "", "Tovrin1.dll") {
    using S = UI_WeaponItem;
    klass.Fields<&S::icon, &S::newObject, &S::equipObject, &S::favoriteObject, &S::isAntiEnemy, &S::touchFilter,
                 &S::iconBg, &S::rarity, &S::name, &S::level, &S::parameterLabel, &S::parameterValue, &S::parameter,
                 &S::element, &S::elementText, &S::orbiumSlot, &S::orbiumIcon, &S::orbiumSlotBack, &S::orbiumSlotLock,
                 &S::orbiumSlotJoint, &S::overLimitObject, &S::overLimitLabel, &S::veylCompositionObject,
                 &S::veylCompositionLabel>();
    klass.Method<&S::onClick_WeaponItem>();
}

// Makes either kind of cell, then stores the same parent, target, messages and display kind on
// both. A placeholder needs all of them to build its full cell later. The result is null when the
// prefab could not be made, or when the full prefab has no cell component.
Obj<UI_WeaponItem> UI_WeaponItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                         const Weapon& weapon, const String& onCreateMessage,
                                         const String& onClickMessage, DispType dispType, bool isDummy) {
    const String name = String(u"UI_WeaponItem_") + Text(weapon.Id);
    Obj<UI_WeaponItem> cell;
    if (isDummy) {
        const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), name, parent, true);
        if (go == nullptr)
            return cell;
        if (Obj<UI_DummyItem> dummy = go->GetComponent<UI_DummyItem>())
            dummy->setSpriteSize(parent);
        // The component is added to the dummy object, and IsCreated has to be cleared by hand
        // because it starts as true; left true, Update would return at once and the placeholder
        // would never turn into a cell.
        cell = go->AddComponent<UI_WeaponItem>();
        cell->IsCreated = false;
    } else {
        const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_WeaponItem"), name, parent, true);
        cell = go != nullptr ? go->GetComponent<UI_WeaponItem>() : Obj<UI_WeaponItem>();
        if (cell == nullptr)
            return cell;
        cell->IsCreated = true;
        // The kind has to be set before the fill, because setWeaponData draws the parameter area
        // from ParameterDispType; otherwise the cell would first show the default total attack.
        cell->ParameterDispType = dispType;
        cell->setWeaponData(weapon);
    }
    cell->Parent = parent;
    cell->Target = target;
    // A placeholder gets its weapon here, as it does not pass through setWeaponData. The cell owns
    // a copy, so later changes to the caller's record do not reach it.
    cell->m_Weapon = std::make_shared<Weapon>(weapon);
    cell->OnCreateMessage = onCreateMessage;
    cell->OnClickMessage = onClickMessage;
    cell->UpdateDelay = false;
    cell->ParameterDispType = dispType;
    return cell;
}

// Turns the design into the weapon it gives and uses the weapon overload for everything visible,
// then attaches a copy of the design. With the design attached, a tap sends the design instead of
// the weapon.
Obj<UI_WeaponItem> UI_WeaponItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                         const Tovrin1::Model::UnlockWeapon& unlockWeapon,
                                         const String& onCreateMessage, const String& onClickMessage, DispType dispType,
                                         bool isDummy) {
    Obj<UI_WeaponItem> cell =
        create(parent, target, Weapon::createWeapon(unlockWeapon), onCreateMessage, onClickMessage, dispType, isDummy);
    if (cell != nullptr)
        cell->m_UnlockWeapon = std::make_shared<Tovrin1::Model::UnlockWeapon>(unlockWeapon);
    return cell;
}

void UI_WeaponItem::setWeaponData(const Weapon& weapon) {
    if (!IsCreated)
        return;
    // The copy is stored before anything is drawn because setDispType below reads m_Weapon, not
    // the argument.
    m_Weapon = std::make_shared<Weapon>(weapon);
    LoadIcon(icon, weapon.AssetName());
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, weapon.Rarity,
                                                      GameEnum::IconBackground::KorAndGem));
    SetText(name, Localization::Get(Text(weapon.Name)));
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(weapon.Level), Decimal(weapon.CurrentLimitLevel())));
    setDispType(ParameterDispType);
    const User* my = My();
    // Without user data neither mark is shown. A weapon that is both equipped and in a preset
    // counts as equipped: the mark is shown, and setPresetEquip receives false.
    const bool equipped = my != nullptr && weapon.Id == my->EquipWeaponId;
    const bool inPreset = my != nullptr && my->isPresetWeapon(weapon.Id);
    Show(equipObject, equipped || inPreset);
    MenuHelper::setPresetEquip(equipObject, !equipped && inPreset);
    Show(newObject, weapon.IsNew);
    Show(favoriteObject, weapon.Protected);
    // The mark is decided by the server time at the moment of the fill and changes only with the
    // next fill.
    Show(isAntiEnemy, weapon.isAntiEnemyEnable(ServerTime()));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(weapon.Rarity));
    Show(overLimitObject, weapon.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(weapon.CompositionCount)));
    Show(veylCompositionObject, weapon.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(weapon.VeylCompositionFrameCount)));
}

void UI_WeaponItem::setDispType(DispType dispType) {
    ParameterDispType = dispType;
    if (!IsCreated || m_Weapon == nullptr) // a placeholder, or a cell not filled yet, only keeps the kind
        return;
    // The strip is left out here and drawn by setOrbiumSlot below, so that it is drawn once and
    // not twice.
    Tovrin1::Custom::DrawWeaponParameter(widgets(), *m_Weapon, dispType, false);
    if (Tovrin1::Custom::WeaponParameterOf(*m_Weapon, dispType).orbiumSlot)
        setOrbiumSlot();
}

void UI_WeaponItem::setDispType(GridBase::SortType sortType) {
    setDispType(Tovrin1::Custom::WeaponDispTypeOfSort(int32_t(sortType)));
}

void UI_WeaponItem::setOrbiumSlot() {
    if (IsCreated && m_Weapon != nullptr)
        Tovrin1::Custom::DrawWeaponSlotStrip(widgets(), *m_Weapon);
}

// The struct is filled by position, so this order must follow the member order of
// WeaponParameterWidgets; several neighbours share a type, and a swap would still compile.
Tovrin1::Custom::WeaponParameterWidgets UI_WeaponItem::widgets() const {
    return {parameter,  parameterLabel, parameterValue, element,        elementText,
            orbiumSlot, orbiumIcon,     orbiumSlotBack, orbiumSlotLock, orbiumSlotJoint};
}

namespace Tovrin1::Custom {

// WeaponParameterOf decides which groups are visible and which value is shown; this function only
// applies that decision to the widgets. The groups are switched first, then either the strip or
// the caption and value are filled.
void DrawWeaponParameter(const WeaponParameterWidgets& ui, const Weapon& w, WeaponDispType dispType, bool drawStrip) {
    const WeaponParameterLook look = WeaponParameterOf(w, dispType);
    if (!look.drawn)
        return;
    Show(ui.parameter, look.parameter);
    if (ui.element != nullptr)
        ui.element->gameObject()->SetActive(look.element);
    Show(ui.orbiumSlot, look.orbiumSlot);
    if (look.element) {
        // A negative element index stands for physical attack, which has no entry among the
        // elements and therefore uses two fixed sprite names.
        const bool physical = look.elementIndex < 0;
        SetSprite(ui.element, physical ? String(u"icon_mt10a")
                                       : MenuHelper::getElementTypeSpriteName(GameEnum::Element(look.elementIndex)));
        SetSprite(ui.elementText, physical
                                      ? String(u"ic_ele0010")
                                      : MenuHelper::getElementTypeTextSpriteName(GameEnum::Element(look.elementIndex)));
    }
    // The strip takes the place of caption and value, so both labels keep their earlier texts when
    // this returns.
    if (look.orbiumSlot) {
        if (drawStrip)
            DrawWeaponSlotStrip(ui, w);
        return;
    }
    SetText(ui.parameterLabel, Localization::Get(look.caption));
    SetText(ui.parameterValue, Decimal(look.value));
}

void DrawWeaponSlotStrip(const WeaponParameterWidgets& ui, const Weapon& w) {
    const WeaponSlotStrip strip = WeaponSlotStripOf(w);
    // The order follows the slot index, so assets[i] and strip.slots[i] describe the same slot.
    const NString* assets[4] = {&w.OrbiumAssetBundleName1, &w.OrbiumAssetBundleName2, &w.OrbiumAssetBundleName3,
                                &w.OrbiumAssetBundleName4};
    // This loop runs over the icon array, which may be longer than the strip: icons from index 4
    // on are hidden, and the i < 4 test keeps both four-entry arrays from being read past their
    // end.
    for (int32_t i = 0; i < Count(ui.orbiumIcon); ++i) {
        const bool shown = i < 4 && strip.slots[size_t(i)].icon;
        Show(At(ui.orbiumIcon, i), shown);
        // Icons are loaded for shown slots only; a hidden icon keeps what it last loaded.
        if (shown)
            LoadIcon(At(ui.orbiumIcon, i), CorrectOrbium(*assets[i]).AssetName());
    }
    for (int32_t i = 0; i < 4; ++i) {
        Show(At(ui.orbiumSlotBack, i), strip.slots[size_t(i)].background);
        Show(At(ui.orbiumSlotLock, i), strip.slots[size_t(i)].lock);
    }
    // Four slots have three gaps between neighbours, so join i lies between slots i and i + 1.
    for (int32_t i = 0; i < 3; ++i)
        Show(At(ui.orbiumSlotJoint, i), strip.joins[size_t(i)]);
}

} // namespace Tovrin1::Custom

void UI_WeaponItem::setDisplayTouchFilter(bool isDisplay) {
    Show(touchFilter, isDisplay);
}

void UI_WeaponItem::onClick_WeaponItem() {
    Logger::info("Click => Custom_WeaponItem");
    // Without a receiver or a message name the tap has no effect beyond the log line.
    if (Target == nullptr || String::IsNullOrEmpty(OnClickMessage))
        return;
    // Copies: the screens keep the weapon for its detail, which clears its new mark in place, and the cell's row
    // must not change with it.
    if (m_UnlockWeapon != nullptr)
        RowMessage::Send(Target, OnClickMessage, std::make_shared<Tovrin1::Model::UnlockWeapon>(*m_UnlockWeapon));
    else // a cell not filled yet still answers its tap, with an empty message
        RowMessage::Send(Target, OnClickMessage, m_Weapon != nullptr ? std::make_shared<Weapon>(*m_Weapon) : nullptr);
}

// Runs every frame, so a full cell, and a placeholder that has already turned, leaves at the first
// test.
void UI_WeaponItem::Update() {
    if (IsCreated)
        return;
    if (!UpdateDelay) { // a new placeholder waits one frame, wherever it stands
        UpdateDelay = true;
        return;
    }
    const float y = transform()->position().y;
    if (y >= ENABLE_TOP || y <= ENABLE_BOTTOM)
        return;
    Obj<UI_WeaponItem> made;
    // The design is tested first because a design's placeholder holds a weapon too; the other
    // order would make a plain weapon cell and lose the design.
    if (m_UnlockWeapon != nullptr)
        made = create(Parent, Target, *m_UnlockWeapon, OnCreateMessage, OnClickMessage, ParameterDispType, false);
    else if (m_Weapon != nullptr)
        made = create(Parent, Target, *m_Weapon, OnCreateMessage, OnClickMessage, ParameterDispType, false);
    if (made != nullptr) {
        // The new cell has the stored Parent as its parent, so the placeholder's local position
        // can be taken over directly. This happens before the create message, so the receiver
        // finds the cell in its place.
        made->transform()->set_localPosition(transform()->localPosition());
        if (Target != nullptr && !String::IsNullOrEmpty(OnCreateMessage))
            Target->SendMessage(OnCreateMessage, Ref<System::Object>(made.Get()),
                                TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    IsCreated = true; // turns once, even when its cell could not be made
    // Removal is handed to DelayedDestroy, and with IsCreated already set a further Update before
    // it goes would not make a second cell.
    DelayedDestroy::destroy(gameObject(), 0);
}

// A null cell gives an empty result, so a list can pass on the outcome of create without testing
// it first.
PlaceholderList::Made Tovrin1::Custom::MadeOf(const Obj<UI_WeaponItem>& cell) {
    if (cell == nullptr)
        return {};
    return {cell->gameObject(), Ref<System::Object>(cell.Get()), cell->OnCreateMessage};
}

Tovrin1::Model::Orbium UI_WeaponItem::getCorrectOrbium(const NString& orbiumName) {
    return Tovrin1::Custom::CorrectOrbium(orbiumName);
}
