#include "game/custom/UI_SelectMaterialItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SelectMaterialItem, "", "Tovrin1.dll") {
    using S = UI_SelectMaterialItem;
    klass.Fields<&S::iconBg, &S::rarity, &S::icon, &S::isNew, &S::name, &S::count>();
    klass.Method<&S::onClick_Item>();
    klass.Method<&S::Update>();
}

Obj<UI_SelectMaterialItem> UI_SelectMaterialItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                         const Item& material, int32_t index, bool isDummy) {
    const String cellName = String(u"UI_SelectMaterialItem_") + Text(material.Id);
    Obj<UI_SelectMaterialItem> cell;
    if (!isDummy) {
        Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_SelectMaterialItem"), cellName, parent, true);
        cell = go != nullptr ? go->GetComponent<UI_SelectMaterialItem>() : Obj<UI_SelectMaterialItem>();
        if (cell == nullptr)
            return cell;
        cell->IsCreated = true;
        cell->setData(material);
    } else {
        Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), cellName, parent, true);
        if (go == nullptr)
            return cell;
        if (Obj<UI_DummyItem> dummy = go->GetComponent<UI_DummyItem>())
            dummy->setSpriteSize(parent);
        cell = go->AddComponent<UI_SelectMaterialItem>();
        cell->IsCreated = false;
        cell->m_Item = std::make_shared<Item>(material);
    }
    cell->Parent = parent;
    cell->Target = target;
    cell->Index = index;
    cell->UpdateDelay = false;
    return cell;
}

void UI_SelectMaterialItem::setData(const Item& material) {
    m_Item = std::make_shared<Item>(material);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    LoadIcon(icon, material.AssetName());
    SetSprite(rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    SetText(name, Localization::Get(Text(material.Name)));
    SetText(count, String::Format(Localization::Get(u"Label_Menu_Custom_Material_Selected_CountValue"),
                                  Decimal(material.Count)));
    Show(isNew, material.IsNew);
}

void UI_SelectMaterialItem::onClick_Item() {
    Logger::info("Click => SelectMaterialItem");
    if (m_Item == nullptr)
        return;
    if (gv* g = gv::Instance())
        g->CustomSelectedMaterial = std::make_shared<Item>(*m_Item);
    Select(u"Menu_Custom_Material_Selected");
}

void UI_SelectMaterialItem::Update() {
    if (IsCreated)
        return;
    const bool sawFirstFrame = UpdateDelay;
    UpdateDelay = true;
    if (!Tovrin1::Custom::PlaceholderTurns(sawFirstFrame, gameObject()->transform()->position().y))
        return;
    IsCreated = true; // turns once, even if the full cell cannot be made
    if (m_Item == nullptr)
        return;
    Obj<UI_SelectMaterialItem> full = create(Parent, Target, *m_Item, Index, false);
    if (full != nullptr) {
        full->gameObject()->transform()->set_localPosition(gameObject()->transform()->localPosition());
        if (Target != nullptr)
            Target->SendMessage(String(u"onCreate_Item"), Ref<System::Object>(full.Get()),
                                TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    DelayedDestroy::destroy(gameObject(), 0);
}
