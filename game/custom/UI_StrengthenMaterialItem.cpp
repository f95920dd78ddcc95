#include "game/custom/UI_StrengthenMaterialItem.h"

#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_StrengthenMaterialItem, "", "Tovrin1.dll") {
    using S = UI_StrengthenMaterialItem;
    klass
        .Fields<&S::iconBg, &S::rarity, &S::icon, &S::cover, &S::shortMark, &S::needCount, &S::haveCount, &S::button>();
    klass.Method<&S::onClick_MaterialIcon>();
}

Obj<UI_StrengthenMaterialItem>
UI_StrengthenMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                  const Tovrin1::Model::EquipmentCompositionMaterial& material) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_StrengthenMaterialItem"),
                              String(u"UI_StrengthenMaterialItem_") + Text(material.ItemId), parent, true);
    Obj<UI_StrengthenMaterialItem> w =
        go != nullptr ? go->GetComponent<UI_StrengthenMaterialItem>() : Obj<UI_StrengthenMaterialItem>();
    if (w == nullptr)
        return w;
    w->Target = target;
    w->MaterialId = Text(material.ItemId);
    w->NeedCount = material.Count;
    SetSprite(w->iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    SetSprite(w->rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    LoadIcon(w->icon, material.AssetName());
    SetText(w->needCount, String::Format(String(u"x{0}"), Decimal(material.Count)));
    SetText(w->haveCount, String::Empty());
    Show(w->cover, false);
    Show(w->shortMark, false);
    return w;
}

void UI_StrengthenMaterialItem::setItemData(const Tovrin1::Model::Item* item) {
    if (item == nullptr) {
        ItemData.reset();
        Show(cover, true);
        Show(shortMark, true);
        SetText(haveCount, Decimal(0));
        if (button != nullptr)
            button->set_isEnabled(false);
        return;
    }
    ItemData = std::make_shared<Tovrin1::Model::Item>(*item);
    Show(cover, false);
    Show(shortMark, item->Count < NeedCount);
    SetText(haveCount, Decimal(item->Count));
    if (button != nullptr)
        button->set_isEnabled(true);
}

void UI_StrengthenMaterialItem::onClick_MaterialIcon() {
    Logger::info("Click => StrengthenMaterialItem");
    if (ItemData != nullptr && Target != nullptr)
        Target->SendMessage(String(u"onClick_MaterialIcon"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
