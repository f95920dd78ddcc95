#include "game/custom/UI_VeylComposeOrbiumItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylComposeOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_VeylComposeOrbiumItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::protectFilter, &S::rarity, &S::name,
                 &S::level, &S::veylEffect, &S::button>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
    klass.Method<&S::Update>();
}

Obj<UI_VeylComposeOrbiumItem> UI_VeylComposeOrbiumItem::create(const Obj<GameObject>& parent,
                                                               const Obj<GameObject>& target, const Orbium& orbium,
                                                               int32_t index, bool isDummy) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    const String cellName = String::FromUTF8(prefix) + Text(orbium.Id);
    Obj<UI_VeylComposeOrbiumItem> cell;
    if (!isDummy) {
        Obj<GameObject> go =
            PrefabFactory::create(String(u"Prefabs/UI/UI_VeylComposeOrbiumItem"), cellName, parent, true);
        cell = go != nullptr ? go->GetComponent<UI_VeylComposeOrbiumItem>() : Obj<UI_VeylComposeOrbiumItem>();
        if (cell == nullptr)
            return cell;
        cell->setOrbiumData(orbium);
        cell->IsCreated = true;
    } else {
        Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), cellName, parent, true);
        if (go == nullptr)
            return cell;
        if (Obj<UI_DummyItem> dummy = go->GetComponent<UI_DummyItem>())
            dummy->setSpriteSize(parent);
        cell = go->AddComponent<UI_VeylComposeOrbiumItem>();
        cell->IsCreated = false;
        cell->m_Orbium = std::make_shared<Orbium>(orbium);
        cell->IsSelect = Selectable(orbium);
    }
    cell->IsDummy = isDummy;
    cell->Target = target;
    cell->Parent = parent;
    cell->Index = index;
    cell->UpdateDelay = false;
    return cell;
}

bool UI_VeylComposeOrbiumItem::Selectable(const Orbium& o) {
    return !o.Protected && o.VeylCatalystType == GameEnum::VeylCatalystType::Orbium;
}

void UI_VeylComposeOrbiumItem::setOrbiumData(const Orbium& o) {
    m_Orbium = std::make_shared<Orbium>(o);
    IsSelect = Selectable(o);
    if (button != nullptr)
        button->set_isEnabled(IsSelect);
    Show(protectFilter, !IsSelect);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground::KorAndGem));
    LoadIcon(icon, o.AssetName());
    Show(isEquip, o.IsEquipped);
    // An orbium on another weapon than the one in hand is in a preset: the preset's mark.
    const gv* g = gv::Instance();
    if (isEquip != nullptr && g != nullptr && g->CurrentEquipWeapon != nullptr)
        MenuHelper::setPresetEquip(isEquip, !g->CurrentEquipWeapon->isEquipOrbium(o.Id));
    Show(isProtect, o.Protected);
    Show(isNew, o.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(o.Rarity));
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Coustom_Orbium_SellList_Level"), Decimal(o.Level),
                                  Decimal(o.MaxLevel)));
    SetText(veylEffect, Localization::Get(Text(o.VeylComposeEffect)));
}

void UI_VeylComposeOrbiumItem::onClick_SelectOrbiumItem() {
    Logger::info("Click => VeylComposeOrbiumItem");
    if (IsSelect && m_Orbium != nullptr && Target != nullptr)
        Target->SendMessage(String(u"selectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_VeylComposeOrbiumItem::Update() {
    if (IsCreated)
        return;
    const bool sawFirstFrame = UpdateDelay;
    UpdateDelay = true;
    if (!Tovrin1::Custom::PlaceholderTurns(sawFirstFrame, gameObject()->transform()->position().y))
        return;
    IsCreated = true; // turns once, even if the full cell cannot be made
    if (m_Orbium == nullptr)
        return;
    Obj<UI_VeylComposeOrbiumItem> full = create(Parent, Target, *m_Orbium, Index, false);
    if (full != nullptr) {
        full->gameObject()->transform()->set_localPosition(gameObject()->transform()->localPosition());
        if (Target != nullptr)
            Target->SendMessage(String(u"onCreate_Item"), Ref<System::Object>(full.Get()),
                                TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    DelayedDestroy::destroy(gameObject(), 0);
}
