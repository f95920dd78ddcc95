/*
 * Builds one reward cell from a prefab and fills it. create() makes the object, stores the reward
 * through setRewardData, and the setters then write icon, name, type, rarity and level from the
 * shared m_item. The prefab carries the marks and frame for several cases, and the setters destroy
 * what does not apply, so a filled cell cannot be turned into another kind later. The owned count
 * arrives separately through SetCount. A tap opens the material panel and sends a message up the
 * hierarchy to the detail screen.
 */
#include "game/screens/mission/UI_MissionClearRewardItem.h"

#include "engine/script/api/Transform.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/UI_RewardMaterialDetailInfomation.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cIconManager.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using MissionScreenKit::L;
using MissionScreenKit::SetLabel;
using MissionScreenKit::Show;
using System::String;
using TavroEngine::GameObject;
using Tovrin1::GM::eItemRareType;
using Tovrin1::GM::eRewardType;
using Tovrin1::Sys::eIcon;

TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionClearRewardItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionClearRewardItem::m_icon, &UI_MissionClearRewardItem::m_iconBg,
                 &UI_MissionClearRewardItem::m_itemName, &UI_MissionClearRewardItem::m_countValue,
                 &UI_MissionClearRewardItem::m_itemType, &UI_MissionClearRewardItem::m_rarity,
                 &UI_MissionClearRewardItem::m_specialIcon, &UI_MissionClearRewardItem::m_rareIcon,
                 &UI_MissionClearRewardItem::m_rarestIcon, &UI_MissionClearRewardItem::m_countLabelSet,
                 &UI_MissionClearRewardItem::m_itemIconFrame, &UI_MissionClearRewardItem::m_itemLevel,
                 &UI_MissionClearRewardItem::m_itemOverLimit, &UI_MissionClearRewardItem::m_buttonObject,
                 &UI_MissionClearRewardItem::m_rewardMaterialDetailInfo>();
    klass.Method<&UI_MissionClearRewardItem::onClick_RewardItem>();
}

namespace {
// Clears the caller's handle as well, so a second call does nothing although the object itself
// goes only at the end of the frame.
void DestroyAndForget(Obj<GameObject>& go) {
    if (go != nullptr)
        TavroEngine::Object::Destroy(go);
    go = Obj<GameObject>();
}
// Destroys the widget's whole game object, not just the component.
template <class T> void DestroyWidget(Obj<T>& widget) {
    if (widget != nullptr)
        TavroEngine::Object::Destroy(widget->gameObject());
    widget = Obj<T>();
}
void ZeroZ(const Obj<GameObject>& go) {
    TavroEngine::Vector3 p = go->transform()->localPosition();
    p.z = 0;
    go->transform()->set_localPosition(p);
}
} // namespace

// Returns null when the prefab cannot be made, and the untouched object when it has no cell
// component. The name "reward" matters: UI_MissionClearRewardsDetail finds the cells by it when it
// moves rows.
Obj<GameObject> UI_MissionClearRewardItem::create(const Obj<GameObject>& parent,
                                                  const Tovrin1::GM::cRewardItemPtr& item, eItemRareType rareType,
                                                  bool isRarest) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_MissionRewardsDetailItem"), String(u"reward"), parent, true);
    if (go == nullptr)
        return go;
    ZeroZ(go);
    Obj<UI_MissionClearRewardItem> cell = go->GetComponent<UI_MissionClearRewardItem>();
    if (cell == nullptr)
        return go;
    // A null reward still yields an object, so the blank cell keeps its place in the grid.
    if (!item) {
        cell->destroyNeedlessObject();
        return go;
    }
    // Comes before setIconFrameColor, which takes the frame sprite from m_item.
    cell->setRewardData(item, rareType);
    cell->setIconFrameColor(rareType, isRarest);
    if (!isRarest)
        DestroyAndForget(cell->m_rarestIcon);
    Show(cell->m_buttonObject, false);
    return go;
}

// Empties the cell but keeps the cell object itself, which is what occupies the grid place.
void UI_MissionClearRewardItem::destroyNeedlessObject() {
    Show(m_buttonObject, false);
    Obj<TavroEngine::Transform> root, buttons;
    Ref<System::Array<Obj<TavroEngine::Transform>>> all = GetComponentsInChildren<TavroEngine::Transform>();
    // The targets are collected first and destroyed after the walk. With several matches the last
    // one wins.
    for (int32_t i = 0; all != nullptr && i < all->Length(); ++i) {
        const Obj<TavroEngine::Transform>& t = (*all)[i];
        if (t->name() == String(u"root"))
            root = t;
        else if (t->name() == String(u"UITemplate_CmnWinBtn"))
            buttons = t;
    }
    if (root != nullptr)
        TavroEngine::Object::Destroy(root->gameObject());
    // Destroy is deferred to the end of the frame, so childCount and the indexes stay valid in
    // this ascending loop; SetActive(false) makes the child vanish at once.
    if (buttons != nullptr)
        for (int32_t i = 0; i < buttons->childCount(); ++i) {
            Obj<GameObject> child = buttons->GetChild(i)->gameObject();
            child->SetActive(false);
            TavroEngine::Object::Destroy(child);
        }
}

// m_item is stored first because the setters below read it, mostly without a null check.
// setBackGround has to follow setRarerity: both write m_iconBg, and for an ingredient the sprite
// chosen by IconBackground must replace the one chosen by ItemRarity.
void UI_MissionClearRewardItem::setRewardData(const Tovrin1::GM::cRewardItemPtr& item, eItemRareType rareType) {
    if (!item)
        return;
    m_item = item;
    setIconData();
    setItemName();
    SetLabel(m_itemType, getItemTypeString(Tovrin1::GM::get_Type(*item), item->ItemUseType));
    setRareType(rareType);
    setRarerity();
    setRewardLevel();
    setBackGround();
}

// Needs m_item to be set. Reward types without an icon kind of their own give NONE.
eIcon UI_MissionClearRewardItem::selectIconType() const {
    switch (Tovrin1::GM::get_Type(*m_item)) {
    case eRewardType::Orbium: return eIcon::ORBIUM;
    case eRewardType::Ingredient: return eIcon::INGREDIENT;
    case eRewardType::Bike: return eIcon::BIKE;
    case eRewardType::Weapon: return eIcon::WEAPON;
    case eRewardType::Kor: return eIcon::KOR;
    case eRewardType::Gem: return eIcon::GEM;
    default: return eIcon::NONE;
    }
}

// Without an AssetBundleHelper instance the icon object is left as the prefab has it.
void UI_MissionClearRewardItem::setIconData() {
    if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
        helper->loadIcon(m_icon, Tovrin1::Sys::cIconManager::getName(selectIconType(), m_item->ID, false));
}

String UI_MissionClearRewardItem::ItemNameText(eRewardType type, const std::string& nameKey, int64_t number) {
    // Tested before the type, so a single Gem or Kor also shows its own name without a quantity.
    // Three of an ingredient give the format with L(nameKey) and 3; 500 Kor give it with the Kor
    // label and getKorString(500).
    if (number == 1)
        return L(nameKey);
    if (type == eRewardType::Gem)
        return String::Format(L("Label_Menu_Reward_Info"), L("Label_Menu_Gift_Jem"), number);
    if (type == eRewardType::Kor)
        return String::Format(L("Label_Menu_Reward_Info"), L("Label_Menu_Gift_Kor"), MenuHelper::getKorString(number));
    return String::Format(L("Label_Menu_Reward_Info"), L(nameKey), number);
}

void UI_MissionClearRewardItem::setItemName() {
    SetLabel(m_itemName, ItemNameText(Tovrin1::GM::get_Type(*m_item), Tovrin1::GM::getName(*m_item), m_item->Number));
}

// Works by removal: a rare drop keeps m_rareIcon, a SPECIAL reward keeps m_specialIcon, and a
// NORMAL one loses both. An unlisted value leaves both in place.
void UI_MissionClearRewardItem::setRareType(eItemRareType rareType) {
    switch (rareType) {
    case eItemRareType::RARE_DROP: DestroyAndForget(m_specialIcon); break;
    case eItemRareType::SPECIAL: DestroyAndForget(m_rareIcon); break;
    case eItemRareType::NORMAL:
        DestroyAndForget(m_specialIcon);
        DestroyAndForget(m_rareIcon);
        break;
    default: break;
    }
}

void UI_MissionClearRewardItem::setRarerity() {
    const eRewardType type = Tovrin1::GM::get_Type(*m_item);
    // Kor and Gem have no rarity to show, so they get a shared background and lose the rarity
    // widget.
    if (type == eRewardType::Kor || type == eRewardType::Gem) {
        if (m_iconBg != nullptr)
            m_iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(GameEnum::IconBackground::KorAndGem));
        DestroyWidget(m_rarity);
        return;
    }
    if (m_iconBg != nullptr)
        m_iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(m_item->ItemRarity));
    if (m_rarity != nullptr)
        m_rarity->set_spriteName(MenuHelper::getRaritySpriteName(m_item->ItemRarity));
}

void UI_MissionClearRewardItem::setRewardLevel() {
    const eRewardType type = Tovrin1::GM::get_Type(*m_item);
    // Other types return before the level and over-limit labels are touched.
    if (type != eRewardType::Orbium && type != eRewardType::Bike && type != eRewardType::Weapon)
        return;
    if (m_itemLevel != nullptr) {
        m_itemLevel->gameObject()->SetActive(true);
        m_itemLevel->set_text(String::Format(L("Label_CommonMenu_Level"), m_item->Level));
    }
    // An orbium shows a level but no over-limit count, so it stops here.
    if (type == eRewardType::Orbium || m_itemOverLimit == nullptr)
        return;
    // The label's parent is switched rather than the label, so whatever is grouped with it
    // disappears too when CompositionCount is 0.
    if (Obj<TavroEngine::Transform> holder = m_itemOverLimit->transform()->parent())
        holder->gameObject()->SetActive(m_item->CompositionCount > 0);
    m_itemOverLimit->set_text(
        String::Format(L("Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), m_item->CompositionCount));
}

void UI_MissionClearRewardItem::setBackGround() {
    if (!m_item || m_iconBg == nullptr)
        return;
    switch (Tovrin1::GM::get_Type(*m_item)) {
    case eRewardType::Kor:
    case eRewardType::Gem:
        m_iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(GameEnum::IconBackground::KorAndGem));
        break;
    // Ingredients take their background from IconBackground; the remaining item types use
    // ItemRarity, as in setRarerity.
    case eRewardType::Ingredient: m_iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(m_item->IconBackground)); break;
    default: m_iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(m_item->ItemRarity)); break;
    }
}

// Red is tested before green: a rare drop that is also the rarest item gets the red frame, yet
// create() still leaves it m_rarestIcon. A cell that is neither loses its frame object.
void UI_MissionClearRewardItem::setIconFrameColor(eItemRareType rareType, bool isRarest) {
    Obj<UISprite> frame = m_itemIconFrame != nullptr ? m_itemIconFrame->GetComponent<UISprite>() : Obj<UISprite>();
    if (frame != nullptr && m_item)
        frame->set_spriteName(MenuHelper::getIconBgEffectSpriteName(m_item->IconBackground));
    if (rareType == eItemRareType::RARE_DROP) {
        if (frame != nullptr)
            frame->set_color(TavroEngine::Color(1.0f, 0.23f, 0.23f, 1.0f));
    } else if (isRarest) {
        if (frame != nullptr)
            frame->set_color(TavroEngine::Color(0.35f, 1.0f, 0.55f, 1.0f));
    } else {
        DestroyAndForget(m_itemIconFrame);
    }
}

// Called from UI_MissionClearRewardsDetail::onCount once the read has replied. The label set is
// switched on here, so 0 is displayed as a real count.
void UI_MissionClearRewardItem::SetCount(int64_t count) {
    Show(m_countLabelSet, true);
    SetLabel(m_countValue, String::FromUTF8(std::to_string(count)));
}

// useType matters for ingredients alone; a use type not listed falls back to the general material
// label.
String UI_MissionClearRewardItem::getItemTypeString(eRewardType type, GameEnum::ItemUseType useType) {
    using U = GameEnum::ItemUseType;
    switch (type) {
    case eRewardType::Orbium: return L("Label_Filter_Item_Orbium");
    case eRewardType::Ingredient:
        switch (useType) {
        case U::MaterialGeneral: return L("Label_Enum_ItemUseType_MaterialGeneral");
        case U::MaterialWeapon: return L("Label_Enum_ItemUseType_MaterialWeapon");
        case U::MaterialBike: return L("Label_Enum_ItemUseType_MaterialBike");
        case U::OrbiumMaterial: return L("Label_Enum_ItemUseType_OrbiumMaterial");
        case U::VeylStone: return L("Label_Enum_ItemUseType_VeylStone");
        case U::VeylStoneCrumb: return L("Label_Enum_ItemUseType_VeylStoneCrumb");
        default: return L("Label_Filter_Item_Material");
        }
    case eRewardType::Bike: return L("Label_Filter_Item_Bike");
    case eRewardType::Weapon: return L("Label_Filter_Item_Weapon");
    case eRewardType::Kor: return L("Label_Filter_Item_Kor");
    case eRewardType::Gem: return L("Label_Filter_Item_Gem");
    default: return String::FromUTF8(MenuHelper::TypeMismatch);
    }
}

// Starts at the cell's own transform and climbs through the parents, so the nearest match wins;
// null when the top is reached without one.
Obj<GameObject> UI_MissionClearRewardItem::searchParentObj(const char* objName) {
    const String name = String::FromUTF8(objName);
    for (Obj<TavroEngine::Transform> t = transform(); t != nullptr; t = t->parent())
        if (t->name() == name)
            return t->gameObject();
    return Obj<GameObject>();
}

void UI_MissionClearRewardItem::onClick_RewardItem() {
    // Blank placeholders have no reward, so a tap on them does nothing.
    if (!m_item)
        return;
    m_rewardMaterialDetailInfo = UI_RewardMaterialDetailInfomation::Create(GameObject::Find(String(u"UI Root")), m_item);
    // Both strings are matched at run time: the screen object's name and the method registered by
    // UI_MissionClearRewardsDetail. Renaming either one leaves the screen visible behind the
    // panel, without an error because no receiver is required.
    if (Obj<GameObject> screen = searchParentObj("Menu_Mission_ClearRewardDetail"))
        screen->SendMessage(String(u"ShowRewardMaterialDetailInfo"), TavroEngine::SendMessageOptions::DontRequireReceiver);
}
