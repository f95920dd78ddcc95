/*
 * Draws one orbium of the list and reports a tap on it to the target. The shared cell builder
 * receives SetOrbiumData as its fill step; that call stores the orbium, and both the tap handler
 * and OrbiumData then read the stored row.
 */
#include "game/custom/UI_SelectOrbiumItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SelectOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_SelectOrbiumItem;
    // Target, Parent, Index and the stored orbium are left out, being run-time state.
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::effectType,
                 &S::effectValue, &S::level, &S::maxLevel>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
}

Obj<UI_SelectOrbiumItem> UI_SelectOrbiumItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                     const Orbium& orbium, int32_t index) {
    return Tovrin1::Custom::MakeOrbiumCell<UI_SelectOrbiumItem>(u"Prefabs/UI/UI_SelectOrbiumItem", parent, target,
                                                                orbium, index, &UI_SelectOrbiumItem::SetOrbiumData);
}

void UI_SelectOrbiumItem::SetOrbiumData(const Orbium& o) {
    m_Orbium = std::make_shared<Orbium>(o);
    // The icon, marks and rarity come from the helper shared with the other orbium cells, so a
    // change there shows in those too.
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(effectType, MenuHelper::getEnumString(o.EffectType));
    SetText(effectValue, Decimal(o.EffectValue()));
    // Level and cap go to separate labels: level 5 of 20 puts "5" in one and "20" in the other.
    SetText(level, Decimal(o.Level));
    SetText(maxLevel, Decimal(o.MaxLevel));
}

// The message carries the orbium, not the cell, so the receiver gets no Index from it. Without a
// row or a target the tap is just logged.
void UI_SelectOrbiumItem::onClick_SelectOrbiumItem() {
    Logger::info("Click => SelectOrbiumItem");
    // A copy: the screen keeps the orbium for the detail screen, which changes it in place (its equipped mark
    // lifted), and the cell's row must not change with it.
    if (m_Orbium != nullptr && Target != nullptr)
        RowMessage::Send(Target, u"onClick_SelectOrbiumItem", std::make_shared<Orbium>(*m_Orbium));
}
