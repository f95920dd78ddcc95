/*
 * Fills a material cell from an item row and, on a tap, hands that row to the detail screen
 * through the gv singleton. The creation step gives setMaterialData to the shared cell builder,
 * and that fill is what sets m_Item, which the tap handler depends on.
 */
#include "game/custom/UI_SelectMaterialItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SelectMaterialItem, "", "Tovrin1.dll") {
    using S = UI_SelectMaterialItem;
    // Target is registered here, while Parent, Index and m_Item are plain run-time state.
    klass.Fields<&S::iconBg, &S::icon, &S::name, &S::materialType, &S::count, &S::newObject, &S::button, &S::rarity,
                 &S::audioClipTapGeneral, &S::Target>();
    klass.Method<&S::onClick_SelectMaterialItem>();
}

Obj<GameObject> UI_SelectMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                              const Item& material, int32_t index) {
    const Obj<UI_SelectMaterialItem> cell = Tovrin1::Custom::MakeMaterialCell<UI_SelectMaterialItem>(
        u"UI_SelectMaterialItem", parent, target, material, index, &UI_SelectMaterialItem::setMaterialData);
    return cell != nullptr ? cell->gameObject() : Obj<GameObject>();
}

void UI_SelectMaterialItem::setMaterialData(const Item& material) {
    // The cell owns this copy, so a later change to the caller's item does not reach it; a new
    // count shows after another call.
    m_Item = std::make_shared<Item>(material);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    if (icon != nullptr)
        LoadIcon(icon->gameObject(), material.AssetName());
    SetSprite(rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    // The row's Name is a localization key, not the text to draw.
    SetText(name, Localization::Get(Text(material.Name)));
    SetText(materialType, MenuHelper::getEnumString(material.UseType));
    SetText(count, Decimal(material.Count));
    Show(newObject, material.IsNew);
    // None held: it looks disabled, and a tap still opens its detail.
    if (button != nullptr && material.Count <= 0)
        button->set_defaultColor(button->disabledColor);
}

void UI_SelectMaterialItem::onClick_SelectMaterialItem() {
    Logger::info("Click => SelectMaterialItem");
    // A cell not yet filled stops here, before the sound and the menu change.
    if (m_Item == nullptr)
        return;
    Tovrin1::Sys::cSe::PlayOneShot(audioClipTapGeneral);
    // Set before the menu is selected, so the detail finds this row. It is a second copy, which
    // keeps changes made there out of the cell.
    if (gv* g = gv::Instance())
        g->CustomSelectedMaterial = std::make_shared<Item>(*m_Item);
    Select(u"Menu_Custom_Material_Selected");
}
