#include "game/custom/UI_StrengthenMaterialItem.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/MaterialCellReads.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_StrengthenMaterialItem, "", "Tovrin1.dll") {
    using S = UI_StrengthenMaterialItem;
    klass.Fields<&S::icon, &S::iconBackground, &S::rarity, &S::count, &S::needCount, &S::button, &S::filter,
                 &S::countBackGround, &S::target>();
    klass.Method<&S::onClick_StrengthenMaterialItem>();
}

Obj<UI_StrengthenMaterialItem>
UI_StrengthenMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                  const Tovrin1::Model::EquipmentCompositionMaterial& material) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_StrengthenMaterialItem"),
                                               String(u"StrengthenMaterialItem"), parent, true);
    Obj<UI_StrengthenMaterialItem> w =
        go != nullptr ? go->GetComponent<UI_StrengthenMaterialItem>() : Obj<UI_StrengthenMaterialItem>();
    if (w == nullptr)
        return w;
    w->target = target;
    w->MaterialId = Text(material.ItemId);
    w->NeedCount = material.Count;
    if (w->icon != nullptr)
        LoadIcon(w->icon->gameObject(), material.AssetName());
    SetSprite(w->iconBackground,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    SetSprite(w->rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    // The counts keep the prefab's text until the row is given.
    return w;
}

void UI_StrengthenMaterialItem::setItemData(const Tovrin1::Model::Item* item) {
    ItemData = item != nullptr ? std::make_shared<Tovrin1::Model::Item>(*item) : nullptr;
    SetText(needCount, Decimal(NeedCount));
    // A tile only ever turns short: the screen gives it one row or none per visit, and a later row does not lift a
    // veil, a red background or a disabled button that an earlier call set.
    if (item != nullptr) {
        SetText(count, Decimal(item->Count));
        if (item->Count < NeedCount) {
            if (countBackGround != nullptr)
                countBackGround->set_color(MenuHelper::BackGround_Color_Red);
            IsShort = true;
        }
        return;
    }
    // None held: the held count keeps its text; the button's component is switched off, so it hears no tap.
    if (countBackGround != nullptr)
        countBackGround->set_color(MenuHelper::BackGround_Color_Red);
    Show(filter, true);
    if (button != nullptr)
        button->set_enabled(false);
    IsShort = true;
}

void UI_StrengthenMaterialItem::onClick_StrengthenMaterialItem() {
    Logger::info("Click => StrengthenMaterialItem");
    if (ItemData != nullptr)
        sendRow(*ItemData);
    else
        getItem();
}

void UI_StrengthenMaterialItem::getItem() {
    Obj<UI_StrengthenMaterialItem> self(this);
    Tovrin1::Network::RequestHelper::getItem({[self](std::optional<Tovrin1::Model::Item> row) {
                                                  if (self != nullptr)
                                                      self->onGetItem(row);
                                              },
                                              [self] {
                                                  if (self != nullptr)
                                                      self->onGetItemFailed();
                                              }},
                                             NString(MaterialId.ToUTF8()));
}

void UI_StrengthenMaterialItem::onGetItem(const std::optional<Tovrin1::Model::Item>& response) {
    if (response)
        sendRow(*response); // not kept: the screen gives the rows
}

void UI_StrengthenMaterialItem::onGetItemFailed() {
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_StrengthenMaterialItem::sendRow(const Tovrin1::Model::Item& row) {
    // A copy: the screen keeps the item for the material's detail, which clears its new mark in place, and the
    // cell's row must not change with it.
    RowMessage::Send(target, u"onClick_MaterialIcon", std::make_shared<Tovrin1::Model::Item>(row));
}
