#include "game/custom/UI_SelectOrbiumItem.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SelectOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_SelectOrbiumItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::effectType,
                 &S::effectValue, &S::level, &S::maxLevel>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
    klass.Method<&S::Update>();
}

Obj<UI_SelectOrbiumItem> UI_SelectOrbiumItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                     const Orbium& orbium, int32_t index, bool isDummy) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    const String cellName = String::FromUTF8(prefix) + Text(orbium.Id);
    Obj<UI_SelectOrbiumItem> cell;
    if (!isDummy) {
        Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_SelectOrbiumItem"), cellName, parent, true);
        cell = go != nullptr ? go->GetComponent<UI_SelectOrbiumItem>() : Obj<UI_SelectOrbiumItem>();
        if (cell == nullptr)
            return cell;
        cell->SetOrbiumData(orbium);
        cell->IsCreated = true;
    } else {
        Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), cellName, parent, true);
        if (go == nullptr)
            return cell;
        if (Obj<UI_DummyItem> dummy = go->GetComponent<UI_DummyItem>())
            dummy->setSpriteSize(parent);
        cell = go->AddComponent<UI_SelectOrbiumItem>();
        cell->IsCreated = false;
        cell->m_Orbium = std::make_shared<Orbium>(orbium);
    }
    cell->Target = target;
    cell->Parent = parent;
    cell->Index = index;
    cell->UpdateDelay = false;
    return cell;
}

void UI_SelectOrbiumItem::SetOrbiumData(const Orbium& o) {
    m_Orbium = std::make_shared<Orbium>(o);
    SetSprite(iconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground::KorAndGem));
    LoadIcon(icon, o.AssetName());
    Show(isEquip, o.IsEquipped);
    const gv* g = gv::Instance();
    if (isEquip != nullptr && g != nullptr && g->CurrentEquipWeapon != nullptr)
        MenuHelper::setPresetEquip(isEquip, !g->CurrentEquipWeapon->isEquipOrbium(o.Id));
    Show(isProtect, o.Protected);
    Show(isNew, o.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(o.Rarity));
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(effectType, EffectTypeText(o.EffectType));
    SetText(effectValue, Decimal(o.EffectValue()));
    SetText(level, Decimal(o.Level));
    SetText(maxLevel, Decimal(o.MaxLevel));
}

String UI_SelectOrbiumItem::EffectTypeText(GameEnum::OrbiumEffectType type) {
    static const char16_t* const kNames[] = {
        u"None",       u"Damage",      u"Absorption",    u"Heal",          u"OrbiumStrengthen", u"DebuffParalysis",
        u"DebuffDark", u"DebuffAnger", u"DebuffSadness", u"DebuffSlience", u"DebuffMinimum"};
    const int32_t i = int32_t(type);
    if (i < 0 || i >= int32_t(sizeof kNames / sizeof kNames[0]))
        return String::Empty(); // a type the table does not know has no name
    return Localization::Get(String(u"Label_Enum_OrbiumEffectType_") + String(kNames[i]));
}

void UI_SelectOrbiumItem::onClick_SelectOrbiumItem() {
    Logger::info("Click => SelectOrbiumItem");
    if (m_Orbium != nullptr && Target != nullptr)
        Target->SendMessage(String(u"onClick_SelectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_SelectOrbiumItem::Update() {
    if (IsCreated)
        return;
    const bool sawFirstFrame = UpdateDelay;
    UpdateDelay = true;
    if (!Tovrin1::Custom::PlaceholderTurns(sawFirstFrame, gameObject()->transform()->position().y))
        return;
    IsCreated = true; // turns once, even if the full cell cannot be made
    if (m_Orbium == nullptr)
        return;
    Obj<UI_SelectOrbiumItem> full = create(Parent, Target, *m_Orbium, Index, false);
    if (full != nullptr) {
        full->gameObject()->transform()->set_localPosition(gameObject()->transform()->localPosition());
        if (Target != nullptr)
            Target->SendMessage(String(u"onCreate_Item"), Ref<System::Object>(full.Get()),
                                TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    DelayedDestroy::destroy(gameObject(), 0);
}
