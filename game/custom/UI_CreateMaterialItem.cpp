#include "game/custom/UI_CreateMaterialItem.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_CreateMaterialItem, "", "Tovrin1.dll") {
    using S = UI_CreateMaterialItem;
    klass.Fields<&S::icon, &S::iconBackground, &S::rarity, &S::iconFilter, &S::countPanel, &S::needCount,
                 &S::currentCount, &S::countSprite, &S::button>();
    klass.Method<&S::onClick_Item>();
}

Obj<UI_CreateMaterialItem> UI_CreateMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                         const Tovrin1::Model::EquipmentCreateMaterial& material) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_CreateMaterialItem"),
                                               String(u"UI_CreateMaterialItem"), parent, true);
    Obj<UI_CreateMaterialItem> w =
        go != nullptr ? go->GetComponent<UI_CreateMaterialItem>() : Obj<UI_CreateMaterialItem>();
    if (w == nullptr)
        return w;
    w->Target = target;
    w->MaterialId = Text(material.MaterialId);
    w->NeedCount = material.Count;
    LoadIcon(w->icon, material.AssetName());
    SetSprite(w->iconBackground,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    SetSprite(w->rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    Show(w->countPanel, false); // until the held count is known
    Show(w->iconFilter, false);
    return w;
}

void UI_CreateMaterialItem::setItemData(const Tovrin1::Model::Item* item) {
    ItemData = item != nullptr ? std::make_shared<Tovrin1::Model::Item>(*item) : nullptr;
    const Tovrin1::Custom::CreateMaterialLook look = Tovrin1::Custom::CreateMaterialLookOf(
        item != nullptr ? std::optional<int64_t>(item->Count) : std::nullopt, NeedCount);
    Show(countPanel, true);
    SetText(needCount, Decimal(NeedCount));
    SetText(currentCount, Decimal(look.shown));
    // Only a shortfall is tinted: a count that is enough keeps the colour the prefab gave the sprite.
    if (countSprite != nullptr && look.shortTint)
        countSprite->set_color(MenuHelper::BackGround_Color_Red);
    Show(iconFilter, look.filter);
    if (button != nullptr)
        button->set_isEnabled(look.enabled);
}

void UI_CreateMaterialItem::onClick_Item() {
    Logger::info("Click => CreateMaterialItem");
    if (Target == nullptr)
        return;
    if (ItemData != nullptr) {
        // A copy: the screen keeps the item for the material's detail, which clears its new mark in place, and the
        // cell's row must not change with it.
        RowMessage::Send(Target, u"onClick_MaterialIcon", std::make_shared<Tovrin1::Model::Item>(*ItemData));
        return;
    }
    // Tapped before the screen read the row: read it now and open the detail only for a row that exists.
    Obj<UI_CreateMaterialItem> self(this);
    Tovrin1::Network::RequestHelper::getItem({[self](std::optional<Tovrin1::Model::Item> row) {
                                                  if (self == nullptr || !row || self->Target == nullptr)
                                                      return;
                                                  RowMessage::Send(self->Target, u"onClick_MaterialIcon",
                                                                   std::make_shared<Tovrin1::Model::Item>(*row));
                                              },
                                              [] {}},
                                             NString(MaterialId.ToUTF8()));
}
