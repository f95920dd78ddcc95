/*
 * Builds the cells for what a decomposition will give and for what it gave: each is a prefab
 * instance whose script is looked up and filled from a row. A material cell is filled in two
 * steps, first from the material's record in create and later by setItemData with the player's own
 * row, which decides whether it can be tapped. A tap reaches the target as a message, at once from
 * the stored row or after a read by MaterialId. A result cell is filled in one step and keeps no
 * row.
 */
#include "game/custom/UI_DecomposeMaterialItem.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_DecomposeMaterialItem, "", "Tovrin1.dll") {
    using S = UI_DecomposeMaterialItem;
    klass.Fields<&S::icon, &S::filter, &S::iconBackground, &S::rarity, &S::count, &S::button>();
    klass.Method<&S::onClick_Item>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_DecomposeResultItem, "", "Tovrin1.dll") {
    using S = UI_DecomposeResultItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isNew, &S::rarity, &S::count, &S::countSuccess, &S::name>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_OverLimitMaterialItem, "", "Tovrin1.dll") {
    using S = UI_OverLimitMaterialItem;
    klass.Fields<&S::icon, &S::count>();
}

// Returns the cell so that the caller can hand it the player's row through setItemData later. The
// result is null when the prefab cannot be made or carries no such script, so callers have to test
// it.
Obj<UI_DecomposeMaterialItem>
UI_DecomposeMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                 const Tovrin1::Model::EquipmentCompositionMaterial& material) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DecomposeMaterialItem"),
                                               String(u"UI_DecomposeMaterialItem"), parent, true);
    Obj<UI_DecomposeMaterialItem> w =
        go != nullptr ? go->GetComponent<UI_DecomposeMaterialItem>() : Obj<UI_DecomposeMaterialItem>();
    if (w == nullptr)
        return w;
    w->Target = target;
    // Kept so that a tap can read the row by its id while ItemData is still empty.
    w->MaterialId = Text(material.ItemId);
    if (w->icon != nullptr)
        LoadIcon(w->icon->gameObject(), material.AssetName());
    SetSprite(w->iconBackground,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    SetSprite(w->rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    // The cover stays as the prefab has it until the material's row is read (setItemData).
    SetText(w->count, String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_DecompositionWeapon_ItemCount"),
                                     Decimal(material.Count)));
    return w;
}

// The presence of a row decides, not its count: a row with Count 0 lifts the cover and enables the
// button, while null drops any earlier row, shows the cover and disables the button.
void UI_DecomposeMaterialItem::setItemData(const Tovrin1::Model::Item* item) {
    ItemData = item != nullptr ? std::make_shared<Tovrin1::Model::Item>(*item) : nullptr;
    Show(filter, item == nullptr);
    if (button != nullptr)
        button->set_isEnabled(item != nullptr);
}

void UI_DecomposeMaterialItem::onClick_Item() {
    Logger::info("Click => DecomposeMaterialItem");
    if (ItemData != nullptr) {
        // A copy: the screen keeps the item for the material's detail, which clears its new mark in place, and the
        // cell's row must not change with it.
        RowMessage::Send(Target, u"onClick_MaterialIcon", std::make_shared<Tovrin1::Model::Item>(*ItemData));
        return;
    }
    // The answer comes after this call, so both callbacks hold a handle instead of a bare pointer,
    // and a cell destroyed meanwhile ignores it.
    Obj<UI_DecomposeMaterialItem> self(this);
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

void UI_DecomposeMaterialItem::onGetItem(const std::optional<Tovrin1::Model::Item>& response) {
    // An id without a row arrives as an empty optional, and the tap then ends without a message or
    // a dialog.
    if (response)
        RowMessage::Send(Target, u"onClick_MaterialIcon", std::make_shared<Tovrin1::Model::Item>(*response));
}

// Reached when the read itself fails, as opposed to finding no row; the answer is the one shared
// by the customisation screens.
void UI_DecomposeMaterialItem::onGetItemFailed() {
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_DecomposeResultItem::createList(const Obj<GameObject>& scrollView, const Obj<GameObject>& parent,
                                        const std::vector<std::shared_ptr<Tovrin1::Model::Item>>* list) {
    // Clearing comes before the list is tested, so a null list also removes the cells of the
    // previous result. Null entries are skipped: a list of three with one null gives two cells.
    ClearChildren(parent);
    if (list != nullptr)
        for (const auto& item : *list)
            if (item != nullptr)
                create(parent, *item);
    // Comes after the cells are made so that the scroll is reset against the new content, and runs
    // for an empty list too.
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

// The object is returned even when it carries no UI_DecomposeResultItem; it is then left unfilled.
Obj<GameObject> UI_DecomposeResultItem::create(const Obj<GameObject>& parent, const Tovrin1::Model::Item& material) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DecomposeResultItem"),
                                               String(u"UI_DecomposeResultItem"), parent, true);
    if (go != nullptr)
        if (Obj<UI_DecomposeResultItem> w = go->GetComponent<UI_DecomposeResultItem>())
            w->setData(material);
    return go;
}

void UI_DecomposeResultItem::setData(const Tovrin1::Model::Item& item) {
    // The background is chosen as for a consumable, whatever item the row holds.
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, item.Rarity, item.IconBackground));
    if (icon != nullptr)
        LoadIcon(icon, item.AssetName());
    Show(isNew, item.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(item.Rarity));
    SetText(count, Decimal(item.Count));
    // The row's name is a localization key, not display text.
    SetText(name, Localization::Get(Text(item.Name)));
    const gv* g = gv::Instance();
    // The flag belongs to the whole composition, so every cell filled from the same state shows
    // the same mark; without gv it is hidden.
    Show(countSuccess, g != nullptr && g->IsGreatSuccess);
}

Obj<GameObject> UI_OverLimitMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>&) {
    return PrefabFactory::create(String(u"Prefabs/UI/UI_HelpItem"), String(u"Help"), parent, true);
}
