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
    klass.Fields<&S::iconBg, &S::rarity, &S::icon, &S::newObject, &S::name, &S::materialType, &S::count, &S::button,
                 &S::audioClipTapGeneral>();
    klass.Method<&S::onClick_SelectMaterialItem>();
}

Obj<UI_SelectMaterialItem> UI_SelectMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                         const Item& material, int32_t index) {
    return Tovrin1::Custom::MakeMaterialCell<UI_SelectMaterialItem>(u"UI_SelectMaterialItem", parent, target, material,
                                                                    index);
}

void UI_SelectMaterialItem::setData(const Item& material) {
    m_Item = std::make_shared<Item>(material);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    LoadIcon(icon, material.AssetName());
    SetSprite(rarity, MenuHelper::getRaritySpriteName(material.Rarity));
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
    if (m_Item == nullptr)
        return;
    Tovrin1::Sys::cSe::PlayOneShot(audioClipTapGeneral);
    if (gv* g = gv::Instance())
        g->CustomSelectedMaterial = std::make_shared<Item>(*m_Item);
    Select(u"Menu_Custom_Material_Selected");
}
