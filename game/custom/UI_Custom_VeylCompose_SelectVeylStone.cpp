#include "game/custom/UI_Custom_VeylCompose_SelectVeylStone.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylComposeVeylStoneItem, "", "Tovrin1.dll") {
    using S = UI_VeylComposeVeylStoneItem;
    klass.Fields<&S::iconBg, &S::icon, &S::name, &S::veylEffect, &S::count, &S::newObject, &S::button, &S::rarity,
                 &S::protectFilter, &S::needCountObject, &S::needCountLabel>();
    klass.Method<&S::onClick_SelectMaterialItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_VeylCompose_SelectVeylStone, "", "Tovrin1.dll") {
    using S = UI_Custom_VeylCompose_SelectVeylStone;
    klass.Fields<&S::scrollView, &S::materialParent, &S::helpLabel>();
    klass.Method<&S::selectOrbiumItem>();
    klass.Method<&S::onClick_Back>();
}

Obj<UI_VeylComposeVeylStoneItem> UI_VeylComposeVeylStoneItem::create(const Obj<GameObject>& parent,
                                                                     const Obj<GameObject>& target,
                                                                     const Item& material, int32_t index) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_VeylComposeVeylStoneItem"),
                                               String::FromUTF8(prefix) + Text(material.Id), parent, true);
    Obj<UI_VeylComposeVeylStoneItem> w =
        go != nullptr ? go->GetComponent<UI_VeylComposeVeylStoneItem>() : Obj<UI_VeylComposeVeylStoneItem>();
    if (w == nullptr)
        return w;
    w->setMaterialData(material);
    w->Target = target;
    return w;
}

void UI_VeylComposeVeylStoneItem::setMaterialData(const Item& material) {
    MaterialData = std::make_shared<Item>(material);
    const gv* g = gv::Instance();
    IsSelect = Tovrin1::Custom::VeylStoneSelectable(int32_t(material.VeylCatalystType),
                                                    g != nullptr && g->IsVeylComposeVeylStone, material.Count,
                                                    material.NeedCount);
    if (button != nullptr)
        button->set_isEnabled(IsSelect);
    Show(protectFilter, !IsSelect);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, material.Rarity, material.IconBackground));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(material.Rarity));
    LoadIcon(icon, material.AssetName());
    SetText(name, Localization::Get(Text(material.Name)));
    SetText(veylEffect, Localization::Get(Text(material.VeylComposeEffect)));
    SetText(count, Decimal(material.Count));
    Show(newObject, material.IsNew);
    if (button != nullptr && material.Count <= 0)
        button->set_defaultColor(button->disabledColor); // an exhausted material looks greyed
    SetText(needCountLabel, String::Format(Localization::Get(u"Label_UI_VeylComposeVeylStoneItem_NeedCount"),
                                           Decimal(material.NeedCount)));
}

void UI_VeylComposeVeylStoneItem::onClick_SelectMaterialItem() {
    Logger::info("Click => VeylComposeVeylStoneItem");
    if (IsSelect && Target != nullptr)
        Target->SendMessage(String(u"selectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_Custom_VeylCompose_SelectVeylStone::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    const bool stones = g != nullptr && g->IsVeylComposeVeylStone;
    SetText(helpLabel, Localization::Get(stones ? u"Label_Menu_Custom_VeylCompose_HelpSelectVeylStone"
                                                : u"Label_Menu_Custom_VeylCompose_HelpSelectVeylStoneCrumb"));
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_VeylCompose_SelectVeylStone> self(this);
    auto arrived = [self, serial](std::vector<Item> list) {
        if (self == nullptr || serial != self->m_ReadSerial)
            return;
        self->createMaterialList(std::move(list));
        self->startFadeIn();
    };
    if (stones)
        RequestHelper::getVeylStoneList({arrived, [] {}});
    else
        RequestHelper::getVeylStoneCrumbList({arrived, [] {}});
}

void UI_Custom_VeylCompose_SelectVeylStone::createMaterialList(std::vector<Item> list) {
    if (!gameObject()->activeSelf())
        return;
    ClearChildren(materialParent);
    for (size_t i = 0; i < list.size(); ++i)
        UI_VeylComposeVeylStoneItem::create(materialParent, gameObject(), list[i], int32_t(i));
    TavroLibs::LoomUtils::resetScroll(scrollView, materialParent);
}

void UI_Custom_VeylCompose_SelectVeylStone::selectOrbiumItem(Obj<UI_VeylComposeVeylStoneItem> item) {
    if (item == nullptr || item->MaterialData == nullptr)
        return;
    gv* g = gv::Instance();
    if (g == nullptr)
        return;
    g->VeylComposeSelectedOrbium = nullptr;
    g->VeylComposeSelectedVeylStone = item->MaterialData;
    const String next(g->CustomSelectedWeapon != nullptr ? u"Menu_Custom_Weapon_VeylComposeSupportItem"
                                                         : u"Menu_Custom_Bike_VeylComposeSupportItem");
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    if (menus->BeforeMenuName() == next)
        menus->back(); // the support items opened this screen to change the catalyst
    else
        menus->select(next, true);
}

void UI_Custom_VeylCompose_SelectVeylStone::onClick_Back() {
    Logger::info("Click => Custom_VeylCompose_SelectVeylStone_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_VeylCompose_SelectVeylStone::onLeave(CompleteEventHandler handler) {
    ClearChildren(materialParent);
    ++m_ReadSerial;
    MenuContents::onLeave(std::move(handler));
}
