/*
 * Builds and fills three orbium tiles: an evolution candidate, an orbium fed to strengthening, and
 * the material an evolution requires. Each create makes the prefab and calls setData on its
 * component. The first two share FillOrbiumHead for icon, badges and rarity, keep their own copy
 * of the row, and answer a press by sending a further copy to Target. The third only displays: it
 * has no badges, target or press.
 */
#include "game/custom/UI_OrbiumMaterialItems.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/OrbiumCells.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_OrbiumEvolveMaterialItem, "", "Tovrin1.dll") {
    using S = UI_OrbiumEvolveMaterialItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::level,
                 &S::effectType, &S::effectValue, &S::filter>();
    klass.Method<&S::onClick_OrbiumEvolveMaterialItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OrbiumStrengthenMaterialItem, "", "Tovrin1.dll") {
    using S = UI_OrbiumStrengthenMaterialItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::level>();
    klass.Method<&S::onClick_OrbiumItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_EvolveOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_EvolveOrbiumItem;
    // No method is registered here, as this tile takes no press.
    klass.Fields<&S::iconBg, &S::icon, &S::rarity, &S::count>();
}

// Shared by the two tiles that show an orbium's state badges. It only reads the row; the calling
// setData keeps the copy.
void Tovrin1::Custom::FillOrbiumHead(const Orbium& o, const Obj<UISprite>& iconBg, const Obj<GameObject>& icon,
                                     const Obj<GameObject>& isEquip, const Obj<GameObject>& isProtect,
                                     const Obj<GameObject>& isNew, const Obj<UISprite>& rarity) {
    // Orbiums get the same KorAndGem background here whatever the row, so only the rarity varies
    // the frame.
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground::KorAndGem));
    LoadIcon(icon, o.AssetName());
    Show(isEquip, o.IsEquipped);
    const gv* g = gv::Instance();
    // The badge is first shown or hidden by the orbium's own flag and then adjusted against the
    // weapon being equipped. If that weapon carries orbium 7, setPresetEquip gets false for orbium
    // 7 and true for orbium 9. With no current weapon the badge stays as the flag left it.
    if (isEquip != nullptr && g != nullptr && g->CurrentEquipWeapon != nullptr)
        MenuHelper::setPresetEquip(isEquip, !g->CurrentEquipWeapon->isEquipOrbium(o.Id));
    Show(isProtect, o.Protected);
    Show(isNew, o.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(o.Rarity));
}

// ---- the evolution's candidate -----------------------------------------------------------------------------------

Obj<GameObject> UI_OrbiumEvolveMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                    const Orbium& orbium) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_OrbiumEvolveMaterialItem"),
                                               String(u"UI_OrbiumEvolveMaterialItem"), parent, true);
    if (Obj<UI_OrbiumEvolveMaterialItem> cell =
            go != nullptr ? go->GetComponent<UI_OrbiumEvolveMaterialItem>() : Obj<UI_OrbiumEvolveMaterialItem>()) {
        // The press needs this target; a cell without one still shows its orbium but sends
        // nothing.
        cell->Target = target;
        cell->setData(orbium);
    }
    return go;
}

void UI_OrbiumEvolveMaterialItem::setData(const Orbium& o) {
    m_Orbium = std::make_shared<Orbium>(o);
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(level, String::FromUTF8(Tovrin1::Custom::OrbiumEvolveLevelText(o.Level, o.MaxLevel)));
    SetText(effectType, MenuHelper::getEnumString(o.EffectType));
    SetText(effectValue, Decimal(o.EffectValue()));
    // One result drives both the overlay and the press: the click handler tests IsFilter, so a
    // tile that looks blocked cannot be picked. It is worked out only here, so a change of level
    // or protection needs another setData to show.
    IsFilter = Tovrin1::Custom::OrbiumEvolveCandidateFiltered(o.Level, o.MaxLevel, o.Protected);
    Show(filter, IsFilter);
}

void UI_OrbiumEvolveMaterialItem::onClick_OrbiumEvolveMaterialItem() {
    Logger::info("Click => OrbiumEvolveMaterialItem");
    // A filtered tile's press is logged but goes no further.
    if (IsFilter || Target == nullptr || m_Orbium == nullptr)
        return;
    // A copy, as every orbium tile sends: the screen keeps the row it was handed, the cell keeps its own.
    RowMessage::Send(Target, u"onClick_OrbiumEvolveMaterialItem", std::make_shared<Orbium>(*m_Orbium));
}

// ---- the strengthening's fed orbium ------------------------------------------------------------------------------

Obj<GameObject> UI_OrbiumStrengthenMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                        const Orbium& orbium) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_OrbiumStrengthenMaterialItem"),
                                               String(u"UI_OrbiumStrengthenMaterialItem"), parent, true);
    if (Obj<UI_OrbiumStrengthenMaterialItem> cell = go != nullptr ? go->GetComponent<UI_OrbiumStrengthenMaterialItem>()
                                                                  : Obj<UI_OrbiumStrengthenMaterialItem>()) {
        cell->Target = target;
        cell->setData(orbium);
    }
    return go;
}

// The level reads as current over maximum: level 12 of 40 gives "12/40". Unlike the evolution
// candidate, this tile has no filter.
void UI_OrbiumStrengthenMaterialItem::setData(const Orbium& o) {
    OrbiumData = std::make_shared<Orbium>(o);
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(o.Level), Decimal(o.MaxLevel)));
}

// Equipped and protected orbiums send their message like the others. Their flags travel in the
// copied row, so the receiver can tell them apart.
void UI_OrbiumStrengthenMaterialItem::onClick_OrbiumItem() {
    Logger::info("Click => OrbiumStrengthenMaterialItem");
    // A copy: the screen keeps it for the detail screen, which changes it in place.
    if (Target != nullptr && OrbiumData != nullptr)
        RowMessage::Send(Target, u"onSelectOrbium", std::make_shared<Orbium>(*OrbiumData));
}

// ---- the evolution's required material ----------------------------------------------------------------------------

Obj<GameObject> UI_EvolveOrbiumItem::create(const Obj<GameObject>& parent, const Orbium& orbium) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_EvolveOrbiumItem"), String(), parent, true); // the prefab's name
    // If the prefab gave no object or has no such component, setData is skipped and the caller
    // gets the object, or null, as it is.
    if (Obj<UI_EvolveOrbiumItem> cell =
            go != nullptr ? go->GetComponent<UI_EvolveOrbiumItem>() : Obj<UI_EvolveOrbiumItem>())
        cell->setData(orbium);
    return go;
}

// The row is read once and not kept, since nothing on this tile uses it later.
void UI_EvolveOrbiumItem::setData(const Orbium& o) {
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground::KorAndGem));
    LoadIcon(icon, o.AssetName());
    SetSprite(rarity, MenuHelper::getRaritySpriteName(o.Rarity));
    // The maximum fills both places: a maximum of 40 gives "LV:40/40", whatever level the row
    // itself holds.
    SetText(count, String::Format(String(u"LV:{0}/{0}"), Decimal(o.MaxLevel)));
}
