/*
 * Fills one material row and turns its step presses into a bounded count. A press goes through
 * step, which keeps the old count, asks MultiSaleCountStep for the new one and calls
 * updateDisplay, which shows it and reports the price of the difference to Target. setData ends on
 * the same path, so filling a row reports too once a target is set.
 */
#include "game/custom/UI_MultiSellMaterialItem.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_MultiSellMaterialItem, "", "Tovrin1.dll") {
    using S = UI_MultiSellMaterialItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isNew, &S::rarity, &S::name, &S::sellPrice, &S::sellCount,
                 &S::haveCount>();
    klass.Method<&S::onClick_TenMinus>();
    klass.Method<&S::onClick_OneMinus>();
    klass.Method<&S::onClick_OnePlus>();
    klass.Method<&S::onClick_TenPlus>();
}

Obj<UI_MultiSellMaterialItem> UI_MultiSellMaterialItem::create(const Obj<GameObject>& parent,
                                                               const Obj<GameObject>& target, const Item& material,
                                                               int32_t index) {
    return Tovrin1::Custom::MakeMaterialCell<UI_MultiSellMaterialItem>(u"UI_MultiSellMaterialItem", parent, target,
                                                                       material, index,
                                                                       &UI_MultiSellMaterialItem::setData);
}

void UI_MultiSellMaterialItem::setData(const Item& material) {
    // The row's own copy has to be in place before updateDisplay runs at the end, which reports
    // nothing while m_Item is null.
    m_Item = std::make_shared<Item>(material);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    LoadIcon(icon, material.AssetName());
    SetSprite(rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    SetText(name, Localization::Get(Text(material.Name)));
    Show(isNew, material.IsNew);
    SetText(sellPrice, MenuHelper::getKorString(material.Price));
    SetText(haveCount, Decimal(material.Count));
    // The count chosen starts at none; the change reported is against the count before the last press (the screen
    // sums its rows again on every report).
    SetSellCount = 0;
    updateDisplay();
}

// The label is written before the checks, so a row without a target still shows its count. With a
// price of 50, going from 3 to 13 pieces reports 500, and going back reports -500.
void UI_MultiSellMaterialItem::updateDisplay() {
    SetText(sellCount, Decimal(SetSellCount));
    if (Target == nullptr || m_Item == nullptr)
        return;
    // The screen sums the chosen pieces of every entry itself; the message gives the change's price where that fits
    // in 64 bits, 0 past it.
    const std::optional<int64_t> change = Tovrin1::Custom::SalePrice(m_Item->Price, SetSellCount - BeforeSetSellCount);
    Target->SendMessage(String(u"onClick_ItemPlusMinus"), MakeRef<System::Boxed<int64_t>>(change.value_or(0)),
                        TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_MultiSellMaterialItem::step(int64_t delta) {
    if (m_Item == nullptr)
        return;
    // The old count must be kept before the next line overwrites it, because updateDisplay derives
    // the change from the two. A press held at a bound leaves them equal and reports 0.
    BeforeSetSellCount = SetSellCount;
    SetSellCount = Tovrin1::Custom::MultiSaleCountStep(SetSellCount, delta, m_Item->Count);
    updateDisplay();
}
