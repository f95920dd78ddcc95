/*
 * Builds one list entry from the reward panel's layout and fills it from an equipment record.
 * Create makes the object and calls setEquipmentParameter, which writes the entry's own labels and
 * marks and then walks the material slots. The parts inside an icon or material holder are found
 * by object name: ForEachChild offers each direct child to setters that ignore a child with
 * another name. A count of -1 is a marker, for an empty slot in NeedCount and for an item the
 * player lacks in ProsessionCount, so it must be tested before it is used as a number.
 */
#include "game/screens/mission/UI_MaterialDetailItem.h"

#include <algorithm>

#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Roulette::MaterialInfo {

using MissionScreenKit::L;
using MissionScreenKit::SetLabel;
using MissionScreenKit::Show;
using System::String;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_MaterialDetailItem, "Tovrin1.Roulette.MaterialInfo", "Tovrin1.dll") {
    klass.Fields<&UI_MaterialDetailItem::m_equipIconObj, &UI_MaterialDetailItem::m_equipNameLabel,
                 &UI_MaterialDetailItem::m_levelLabel, &UI_MaterialDetailItem::m_equipParameterLabel,
                 &UI_MaterialDetailItem::m_equipParameterValueLabel, &UI_MaterialDetailItem::m_overLimitLabel,
                 &UI_MaterialDetailItem::m_veylLabel, &UI_MaterialDetailItem::m_antiEnemyObj,
                 &UI_MaterialDetailItem::m_equipObj, &UI_MaterialDetailItem::m_materialInfoObjs>();
}

namespace {
// A null object matches no name, so the setters built on this need no null check of their own.
bool NameIs(const Obj<GameObject>& obj, const char* name) {
    return obj != nullptr && obj->name() == String::FromUTF8(name);
}
// Visits direct children only, in layout order; grandchildren need a nested call. The callback
// returns true to go on and false to stop the walk.
template <class F> void ForEachChild(const Obj<GameObject>& parent, F f) {
    if (parent == nullptr)
        return;
    Obj<TavroEngine::Transform> t = parent->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (!f(t->GetChild(i)->gameObject()))
            return;
}
// The holder a label sits in (shown or hidden with its count).
void ShowParent(const Obj<UILabel>& label, bool on) {
    if (label == nullptr)
        return;
    // A label at the top of the hierarchy has no parent, and then nothing is shown or hidden.
    if (Obj<TavroEngine::Transform> up = label->transform()->parent())
        up->gameObject()->SetActive(on);
}
} // namespace

// Every slot gets an object here because setEquipmentParameter dereferences all five without a
// null check. Code that replaces a slot must keep it non-null.
cEquipmentParameter::cEquipmentParameter() : EquipIcon(std::make_shared<cEquipMaterialIconParam>()) {
    for (auto& slot : MaterialIconParam)
        slot = std::make_shared<cEquipMaterialIconParam>();
}

// With 3 materials, slots 3 and 4 are marked and 0 to 2 are left alone; 0 or a negative count
// marks all five, and 5 or more marks none. It does not undo an earlier mark, so a refilled record
// needs NeedCount written again for each slot in use.
void cEquipmentParameter::SetEmptyMaterial(int32_t materialCount) {
    for (int32_t i = std::max(materialCount, 0); i < MaterialLength; ++i)
        MaterialIconParam[size_t(i)]->NeedCount = -1;
}

Obj<GameObject> UI_MaterialDetailItem::Create(const Obj<GameObject>& parentObj, const cEquipmentParameter* equipParam) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_materialDetailItem"), String(u"equip"),
                                               parentObj, true);
    // The null handle is returned as it is, so callers must be ready for no object.
    if (go == nullptr)
        return go;
    Obj<UI_MaterialDetailItem> item = go->GetComponent<UI_MaterialDetailItem>();
    // An object without the component could not be filled, so it is destroyed rather than left as
    // a blank entry under the parent.
    if (item == nullptr) {
        TavroEngine::Object::Destroy(go);
        return Obj<GameObject>();
    }
    item->setEquipmentParameter(equipParam);
    return go;
}

// A null record leaves the entry as the layout made it.
void UI_MaterialDetailItem::setEquipmentParameter(const cEquipmentParameter* p) {
    if (p == nullptr)
        return;
    SetLabel(m_equipNameLabel, L(p->EquipmentName));
    SetLabel(m_levelLabel,
             String::Format(L("Label_Menu_Custom_Weapon_Strengthen_LevelValue"), p->CurrentLevel, p->MaxLevel));
    // EquipParameter holds a single number for both kinds of equipment; the type decides whether
    // it is captioned as defence or as attack power.
    SetLabel(m_equipParameterLabel, L(p->EquipType == eEquipmentType::BIKE ? "Label_Menu_Common_Bike_Defence"
                                                                           : "Label_Menu_Common_Weapon_AttackPower"));
    SetLabel(m_equipParameterValueLabel, String::FromUTF8(std::to_string(p->EquipParameter)));
    // At a count of 0 the whole holder is hidden, not just the text. The label is written either
    // way, which is harmless while hidden.
    ShowParent(m_overLimitLabel, p->OverLimitCount > 0);
    SetLabel(m_overLimitLabel, String::Format(L("Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), p->OverLimitCount));
    ShowParent(m_veylLabel, p->VeylCount > 0);
    SetLabel(m_veylLabel, String::Format(L("Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"), p->VeylCount));
    // Unlike the material slots, the equipment's own icon may be null, and the icon is then left
    // as it is.
    if (p->EquipIcon)
        setIcon(m_equipIconObj, *p->EquipIcon, p->SelectedMaterialId);
    Show(m_equipObj, p->IsCurrentEquip);
    Show(m_antiEnemyObj, p->IsAntiEnemy);
    for (int32_t i = 0; i < cEquipmentParameter::MaterialLength; ++i) {
        // The holder array comes from the layout, so its length is checked against the fixed five
        // slots. With 3 holders, slots 0 to 2 are filled, then the warning is logged and the
        // function returns; anything added after this loop would be skipped in that case.
        if (m_materialInfoObjs == nullptr || i >= m_materialInfoObjs->Length()) {
            Logger::warning("[UI_MaterialDetailItem] the layout has fewer material holders than slots");
            return;
        }
        const Obj<GameObject> holder = (*m_materialInfoObjs)[i];
        const cEquipMaterialIconParam& slot = *p->MaterialIconParam[size_t(i)];
        // The empty marker is handled here, before the count reaches the text and the subtraction
        // in setEquipMaterialParameter.
        if (slot.NeedCount == -1)
            Show(holder, false);
        else
            setEquipMaterialParameter(holder, slot, p->SelectedMaterialId);
    }
}

// Does nothing on a name mismatch or a missing label component, so a caller can offer every child
// without checking first.
void UI_MaterialDetailItem::setLabel(const Obj<GameObject>& obj, const char* objName, const String& text) {
    if (!NameIs(obj, objName))
        return;
    if (Obj<UILabel> label = obj->GetComponent<UILabel>())
        label->set_text(text);
}

void UI_MaterialDetailItem::setSprite(const Obj<GameObject>& obj, const char* objName, const String& spriteName,
                                      bool enable) {
    if (!NameIs(obj, objName))
        return;
    // The active state is changed only together with the sprite: a matching object without the
    // component keeps its state, whereas setEnable needs no component.
    if (Obj<UISprite> sprite = obj->GetComponent<UISprite>()) {
        sprite->set_spriteName(spriteName);
        obj->SetActive(enable);
    }
}

// The name check matters most here, since this runs for every child of an icon and the load must
// be asked for on the picture object alone.
void UI_MaterialDetailItem::setIcon(const Obj<GameObject>& obj, const char* objName, const std::string& iconAssetName) {
    if (!NameIs(obj, objName))
        return;
    if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
        helper->loadIcon(obj, iconAssetName);
}

void UI_MaterialDetailItem::setEnable(const Obj<GameObject>& obj, const char* objName, bool enable) {
    if (NameIs(obj, objName))
        obj->SetActive(enable);
}

// Each child is offered to all five setters; as the names differ, at most one of them acts and
// their order is free.
void UI_MaterialDetailItem::setIcon(const Obj<GameObject>& iconObj, const cEquipMaterialIconParam& param,
                                    const std::string& selectedMaterialId) {
    ForEachChild(iconObj, [&](const Obj<GameObject>& c) {
        setSprite(c, "sprite_iconBg", MenuHelper::getIconBgSpriteName(param.Background), true);
        setSprite(c, "sprite_rarity", MenuHelper::getRaritySpriteName(param.Rarity), true);
        setIcon(c, "sprite_itemIcon", param.IconAssetName);
        // The effect sprite is given its picture either way, but is active only on the material
        // whose id equals the selected one.
        setSprite(c, "sprite_iconEffect", MenuHelper::getIconBgEffectSpriteName(param.Background),
                  param.MaterialId == selectedMaterialId);
        // Exactly -1 shows the mark; an owned count of 0 does not.
        setEnable(c, "sprite_secret", param.ProsessionCount == -1);
        return true;
    });
}

// Needing 5 and owning 2 gives 3; owning -1 counts as 0 and gives 5; needing 3 and owning 7 gives
// 0. Without the clamp, the -1 marker would add one to the missing count.
int32_t UI_MaterialDetailItem::RemainingCount(int32_t needCount, int32_t prosessionCount) {
    const int32_t remaining = needCount - std::max(prosessionCount, 0);
    return remaining < 1 ? 0 : remaining;
}

// Hands each named part of a material holder to its own filler. NeedCount must not be the empty
// marker here, which setEquipmentParameter has already ruled out.
void UI_MaterialDetailItem::setEquipMaterialParameter(const Obj<GameObject>& materialObj,
                                                      const cEquipMaterialIconParam& material,
                                                      const std::string& selectedMaterialId) {
    ForEachChild(materialObj, [&](const Obj<GameObject>& c) {
        if (NameIs(c, "icon"))
            setIcon(c, material, selectedMaterialId);
        else if (NameIs(c, "needCount"))
            setMaterialNeedParameter(c, material.NeedCount);
        else if (NameIs(c, "remainNeedCount"))
            setMaterialProsessionParameter(c, RemainingCount(material.NeedCount, material.ProsessionCount));
        return true;
    });
}

void UI_MaterialDetailItem::setMaterialNeedParameter(const Obj<GameObject>& obj, int32_t count) {
    const String text = String::Format(L("Message_Menu_Custom_Weapon_DecompositionWeapon_ItemCount"), count);
    ForEachChild(obj, [&](const Obj<GameObject>& c) {
        setLabel(c, "label_needText", text);
        return true;
    });
}

void UI_MaterialDetailItem::setMaterialProsessionParameter(const Obj<GameObject>& obj, int32_t remaining) {
    const String text = String::Format(L("Label_UI_ChangeEquipWeaponItem_LimitedEffectTime"), remaining);
    ForEachChild(obj, [&](const Obj<GameObject>& c) {
        if (!NameIs(c, "label_remainNeedText"))
            return true;
        // A matching object without a label component ends the walk.
        Obj<UILabel> label = c->GetComponent<UILabel>();
        if (label == nullptr)
            return false;
        label->set_text(text);
        // Nothing missing turns the text grey. For other counts the colour is not touched, so it
        // stays as the layout or an earlier call left it.
        if (remaining == 0)
            label->set_color(TavroEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        return true;
    });
}

} // namespace Tovrin1::Roulette::MaterialInfo
