/*
 * Shows a chosen mission before it is started: a status panel with base, reward and enemy tabs,
 * and around it the screen with points, gasoline cost, auto play and the ready button. The screen
 * creates the panel, whose setData parses the rewards, restores the last tab and requests the
 * clear conditions; that reply builds the condition and reward cells and any cached enemy lists.
 * Update then fetches owned counts for the reward cells one after another. Boss and enemy lists
 * are cached in gv by mission id, and the last tab is kept there too, so both outlive the panel.
 */
#include "game/screens/mission/UI_MissionSelect.h"

#include "engine/script/api/Transform.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/OwnedCountRequest.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/UI_MissionEnemyInfo.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <map>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;
using GameEnum::Item;

TAVRO_REGISTER_SCRIPT_CLASS(UI_ClearCondition, "", "Tovrin1.dll") {
    klass.Fields<&UI_ClearCondition::ClearConditionNumber, &UI_ClearCondition::ClearCondition,
                 &UI_ClearCondition::Icon>();
}
// RewardData is not listed: setRewardData fills it, and the owned-count code reads it back.
TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionRewardItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionRewardItem::icon, &UI_MissionRewardItem::iconBg, &UI_MissionRewardItem::itemName,
                 &UI_MissionRewardItem::itemType, &UI_MissionRewardItem::rarity, &UI_MissionRewardItem::rewardCount,
                 &UI_MissionRewardItem::rewardCountValue, &UI_MissionRewardItem::countLabelSet,
                 &UI_MissionRewardItem::countValue, &UI_MissionRewardItem::rewardType,
                 &UI_MissionRewardItem::ownedLabelObject, &UI_MissionRewardItem::rareIcon, &UI_MissionRewardItem::level,
                 &UI_MissionRewardItem::overLimitMark, &UI_MissionRewardItem::overLimitMarkLabel>();
}
// The mission, the parsed lists and the progress flags are not listed here; they are set from code
// while the panel runs.
TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionStatus, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionStatus::baseInfo, &UI_MissionStatus::rewardInfo, &UI_MissionStatus::enemyInfo,
                 &UI_MissionStatus::missionName, &UI_MissionStatus::stageSprite, &UI_MissionStatus::clearItemLabel,
                 &UI_MissionStatus::clearItemName, &UI_MissionStatus::clearItemSprite,
                 &UI_MissionStatus::clearItemIconBackground, &UI_MissionStatus::clearItemRarity,
                 &UI_MissionStatus::sponsorDescription, &UI_MissionStatus::clearConditionSet,
                 &UI_MissionStatus::clearConditionScrollView, &UI_MissionStatus::clearConditionParent,
                 &UI_MissionStatus::creatableParent, &UI_MissionStatus::creatableMaterialName,
                 &UI_MissionStatus::creatableEquipmentName, &UI_MissionStatus::creatableEquipementIcon,
                 &UI_MissionStatus::creatableEquipementIconBackground, &UI_MissionStatus::creatableEquipmentRarity,
                 &UI_MissionStatus::clearSet, &UI_MissionStatus::rewardScrollView, &UI_MissionStatus::rewardParent,
                 &UI_MissionStatus::enemyScrollView, &UI_MissionStatus::bossGrid, &UI_MissionStatus::enemyGrid,
                 &UI_MissionStatus::tabRewardInfo, &UI_MissionStatus::tabGrid, &UI_MissionStatus::menuAtlas>();
    klass.Method<&UI_MissionStatus::onClick_BaseInfo>();
    klass.Method<&UI_MissionStatus::onClick_RewardInfo>();
    klass.Method<&UI_MissionStatus::onClick_EnemyInfo>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_MissionSelect, "", "Tovrin1.dll") {
    klass.Fields<&UI_MissionSelect::missionStatusParent, &UI_MissionSelect::missionName, &UI_MissionSelect::useGasoline,
                 &UI_MissionSelect::changeEquipButton, &UI_MissionSelect::ready, &UI_MissionSelect::missionPointGauge,
                 &UI_MissionSelect::missionPointLabel, &UI_MissionSelect::missionPointObj,
                 &UI_MissionSelect::raidPointObj, &UI_MissionSelect::raidPoint, &UI_MissionSelect::raidPointRanking,
                 &UI_MissionSelect::autoPlayButton, &UI_MissionSelect::autoPlayLabel,
                 &UI_MissionSelect::autoPlayOnSprite, &UI_MissionSelect::autoPlayOffSprite>();
    klass.Method<&UI_MissionSelect::onClick_Ready>();
    klass.Method<&UI_MissionSelect::onClick_ChangeWeapon>();
    klass.Method<&UI_MissionSelect::onClick_AutoPlay>();
    klass.Method<&UI_MissionSelect::onClick_Back>();
}

namespace {

// Returns a null handle for a null list or an index outside it, so a layout with fewer blocks than
// expected does not cause an access past the end.
template <class T> Obj<GameObject> At(const Ref<System::Collections::Generic::List<T>>& list, int32_t i) {
    return list != nullptr && i >= 0 && i < list->Count() ? Obj<GameObject>((*list)[i]) : Obj<GameObject>();
}
void ShowAll(const Ref<System::Collections::Generic::List<Obj<GameObject>>>& list, bool on) {
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i)
        Show((*list)[i], on);
}

// Passes the detail reply on to the panel. It is shared with the request and holds the panel by
// handle, so a reply that finds the handle null is ignored.
struct DetailListener : Tovrin1::Network::GetMissionDetailListener::IEventListener {
    Obj<UI_MissionStatus> panel;
    void onGetMissionDetail(Tovrin1::Network::GetMissionDetailResponse* r) override {
        if (panel != nullptr)
            panel->onGetMissionDetail(r);
    }
    void onGetMissionDetailFailed(int code) override {
        if (panel != nullptr)
            panel->onGetMissionDetailFailed(code);
    }
};

} // namespace

// ---- clear condition ----

Obj<GameObject> UI_ClearCondition::create(const Obj<GameObject>& parent, const Tovrin1::Model::ClearCondition& c,
                                          int64_t index) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_ClearCondition"), String(u"ClearCondition"), parent, true);
    const Obj<UI_ClearCondition> item = go->GetComponent<UI_ClearCondition>();
    // Indexes start at 0 and the shown numbers at 1: index 0 is displayed as condition 1.
    SetText(item->ClearConditionNumber, String::Format(L("Label_Menu_Mission_ClearCondition"), index + 1));
    using Type = GameEnum::MissionConditionType;
    const auto iconSprite = [&](const char16_t* sprite) {
        if (item->Icon != nullptr)
            if (const Obj<UISprite> s = item->Icon->GetComponent<UISprite>(); s != nullptr)
                s->set_spriteName(String(sprite));
    };
    const auto load = [&] {
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadIcon(item->Icon, c.AssetName().value_or(std::string()));
    };
    // Each case picks its own text, with the target's name, the needed value or both. Enemy and
    // Boss load the target's picture, and Escort and ClearTime use a fixed sprite. Range and Sweep
    // leave the icon as the prefab has it, and a type not handled here leaves the text alone as
    // well, so only the number is filled.
    switch (c.ConditionType) {
    case Type::Enemy:
        SetText(item->ClearCondition,
                String::Format(L("Message_ClearConditionType_Enemy"), L(c.TargetName), c.NeedValue));
        load();
        break;
    case Type::Boss:
        SetText(item->ClearCondition, String::Format(L("Message_ClearConditionType_Boss"), L(c.TargetName)));
        load();
        break;
    case Type::Escort:
        SetText(item->ClearCondition, String::Format(L("Message_ClearConditionType_Escort"), L(c.TargetName)));
        iconSprite(u"icon_EscortMission");
        break;
    case Type::ClearTime:
        SetText(item->ClearCondition, String::Format(L("Message_ClearConditionType_ClearTime"), c.NeedValue));
        iconSprite(u"icon_DeliveryMission");
        break;
    case Type::Range:
        SetText(item->ClearCondition, String::Format(L("Message_ClearConditionType_Range"), c.NeedValue));
        break;
    case Type::Sweep:
        SetText(item->ClearCondition, String::Format(L("Message_ClearConditionType_Sweep"), c.NeedValue));
        break;
    default:
        break;
    }
    return go;
}

// ---- reward item ----

Obj<GameObject> UI_MissionRewardItem::create(const Obj<GameObject>& parent, const Tovrin1::Model::Reward& reward,
                                             int64_t missionClearCount, int64_t pocket) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_MissionRewardItem"),
                                                     String(u"UI_MissionRewardItem"), parent, true);
    // The component is used without a null check, so the prefab must carry a UI_MissionRewardItem.
    go->GetComponent<UI_MissionRewardItem>()->setRewardData(reward, missionClearCount, pocket);
    return go;
}

void UI_MissionRewardItem::setRewardData(const Tovrin1::Model::Reward& reward, int64_t missionClearCount,
                                         int64_t pocket) {
    // Keeps a copy of the row, because Update later reads its type and item id for the count
    // request and setCount checks it again.
    RewardData = reward;
    // A reward that must stay secret gets the placeholder name, the question background and an
    // empty type. Its picture, rarity, level and count are not written, so nothing in the cell
    // tells what it is.
    if (isRareQuestion(reward)) {
        SetLabel(itemName, L("Label_Common_RareName"));
        if (iconBg != nullptr)
            iconBg->set_spriteName(String::FromUTF8(MenuHelper::RareQuestionBg));
        SetLabel(itemType, String::Empty());
    } else {
        // For currencies the amount is part of the name text, so these cases leave the separate
        // count object alone.
        const auto currency = [&](const char* key) {
            return String::Format(L("Label_Menu_Reward_Info"), L(key), reward.Count);
        };
        switch (reward.Type) {
        case Item::Crystal:
            SetLabel(itemName, currency("Label_Menu_Gift_Jem"));
            break;
        case Item::Kor:
            SetLabel(itemName, currency("Label_Menu_Gift_Kor"));
            break;
        case Item::AchievementPoint:
            SetLabel(itemName, currency("Label_Menu_Gift_AP"));
            break;
        case Item::None:
            SetLabel(itemName, String::Empty());
            break;
        default:
            SetLabel(itemName, L(reward.Name));
            // A single item shows no count; from 2 upwards the count object is switched on. The
            // label is written either way.
            Show(rewardCount, reward.Count > 1);
            SetLabel(rewardCountValue, String::Format(L("Label_Common_Count"), reward.Count));
            break;
        }
        if (iconBg != nullptr)
            iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(reward.Type, reward.Rarity, reward.IconBackground));
        if (rarity != nullptr)
            rarity->set_spriteName(MenuHelper::getRaritySpriteName(reward.Rarity));
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadIcon(icon, reward.AssetName().value_or(std::string()));
        SetLabel(itemType, MenuHelper::getItemTypeString(reward.Type));
        // Only weapons, bikes and orbiums have a level to show; for other types the label is
        // switched off. Its text is still set, which does no harm while it is hidden.
        if (level != nullptr) {
            level->gameObject()->SetActive(reward.Type == Item::Weapon || reward.Type == Item::Bike ||
                                           reward.Type == Item::Orbium);
            level->set_text(String::FromUTF8("LV" + std::to_string(reward.Level)));
        }
        // The over-limit mark appears from a composition count of 1 upwards and carries that
        // count.
        Show(overLimitMark, reward.CompositionCount > 0);
        SetLabel(overLimitMarkLabel,
                 String::Format(L("Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), reward.CompositionCount));
    }
    // From here on the steps apply to secret and ordinary rewards alike.
    if (rewardType != nullptr)
        rewardType->set_spriteName(MenuHelper::getRewardTypeSpriteName(reward, pocket));
    // Marks a first-time reward as already received once the mission has been cleared. A caller
    // that passes 0 clears, as the item bonus does, keeps this label off.
    Show(ownedLabelObject, reward.IsFirst && missionClearCount > 0);
    // The owned count is not known yet, so its label stays hidden until setCount arrives; after a
    // failed request it simply remains hidden.
    Show(countLabelSet, false);
    // The rare icon needs both conditions: a rare drop not yet achieved gets no icon.
    if (rareIcon != nullptr)
        rareIcon->SetActive(reward.IsRareDrop && reward.IsAchieved);
}

void UI_MissionRewardItem::setCount(int64_t count) {
    // Showing how many the player owns would give away a secret reward, so its count is dropped.
    if (isRareQuestion(RewardData))
        return;
    Show(countLabelSet, true);
    SetLabel(countValue, Num(count));
}

// ---- status panel ----

Obj<GameObject> UI_MissionStatus::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                         std::shared_ptr<Tovrin1::Model::Mission> missionData,
                                         bool isSendSetMissionDataMessage) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_MissionStatus"), String(u"UI_MissionStatus"), parent, true);
    const Obj<UI_MissionStatus> panel = go->GetComponent<UI_MissionStatus>();
    // Target and the message flag must be in place before setData, because setData sends the
    // request whose reply handler reads both.
    panel->Target = target;
    panel->IsSendSetMissionDataMessage = isSendSetMissionDataMessage;
    panel->setData(std::move(missionData));
    return go;
}

bool UI_MissionStatus::HasCachedDetail(const std::string& missionId) {
    // The boss dictionary alone decides. A mission stored with an empty boss list still counts as
    // cached, because the key is what is tested and not the size of the list.
    const gv* g = gv::Instance();
    return g != nullptr && g->MissionBossDictionary != nullptr && g->MissionBossDictionary->count(missionId) != 0;
}

void UI_MissionStatus::ParseRewards(const std::shared_ptr<Tovrin1::Model::Mission>& mission,
                                    std::vector<Tovrin1::Model::Reward>& firstRank,
                                    std::vector<Tovrin1::Model::Reward>& bonus,
                                    std::vector<Tovrin1::Model::Reward>& clear) {
    // The outputs are emptied before any check, so a missing or unreadable text gives three empty
    // lists and not the previous mission's rewards.
    firstRank.clear();
    bonus.clear();
    clear.clear();
    if (mission == nullptr || !mission->RewardJsonString || mission->RewardJsonString->empty())
        return;
    ReplyValue parsed;
    std::string error;
    if (!ParseReplyJson(*mission->RewardJsonString, parsed, error) || parsed.AsMap() == nullptr)
        return;
    const ReplyMap& text = *parsed.AsMap();
    // Each key holds a list of groups and each group a list of rewards; the groups are flattened
    // in order. Groups of 2 and 1 rewards give 3 entries. A missing key or a value of another
    // shape is passed over without affecting the other keys.
    const auto fill = [&](const char* key, std::vector<Tovrin1::Model::Reward>& out) {
        const ReplyValue* groups = text.Find(key);
        if (groups == nullptr || groups->AsList() == nullptr)
            return;
        for (const ReplyValue& group : *groups->AsList())
            if (group.AsList() != nullptr)
                for (const ReplyValue& reward : *group.AsList())
                    if (reward.AsMap() != nullptr) {
                        // A reward object the row refuses is left out; the rest of the text still shows.
                        try {
                            // When the row's constructor throws, emplace_back leaves the vector as
                            // it was, so skipping the reward needs no clean-up.
                            out.emplace_back(*reward.AsMap(), mission->Id);
                        } catch (...) {
                        }
                    }
    };
    fill("first_rank_reward", firstRank);
    fill("item_bonus", bonus);
    fill("clear_reward", clear);
}

void UI_MissionStatus::setData(std::shared_ptr<Tovrin1::Model::Mission> missionData) {
    gv& g = *gv::Instance();
    // Both caches are created together, with the boss dictionary as the test for the pair.
    if (g.MissionBossDictionary == nullptr) {
        g.MissionBossDictionary = std::make_shared<std::map<std::string, std::vector<Tovrin1::Model::Boss>>>();
        g.MissionEnemyDictionary = std::make_shared<std::map<std::string, std::vector<Tovrin1::Model::Enemy>>>();
    }
    MissionData = std::move(missionData);
    ParseRewards(MissionData, FirstRankRewardList, BonusRewardList, ClearRewardList);
    // Either kind of selected raid counts; it rules out the reward tab both here and in the tab
    // bar below.
    const bool raid = g.SelectedRunningRaidData != nullptr || g.SelectedRescueRaidData != nullptr;
    const std::string id = MissionData != nullptr ? MissionData->Id.value_or(std::string()) : std::string();
    // The enemy tab is restored only when its data is cached. Restoring a tab does not send the
    // detail request, which onClick_EnemyInfo does, so without this the panel would open on an
    // empty list.
    if (!HasCachedDetail(id) && g.LastMissionStatusTab == 2)
        g.LastMissionStatusTab = 0;
    // The reward tab's button is hidden during a raid, so a remembered reward tab falls back to
    // the base tab.
    if (raid && g.LastMissionStatusTab == 1)
        g.LastMissionStatusTab = 0;
    // Through the tab operations: opening on the enemy tab also has the enemy grid moved below the bosses.
    switch (g.LastMissionStatusTab) {
    case 0:
        showBaseInfo();
        break;
    case 1:
        showRewardInfo();
        break;
    case 2:
        showEnemyInfo();
        break;
    // A remembered number outside 0 to 2 leaves the visibility of the blocks as it was.
    default:
        break;
    }
    // Cells of an earlier mission are removed before the null check, so a panel given no mission
    // ends up empty instead of showing stale cells.
    for (int32_t i = 0; clearConditionParent != nullptr && i < clearConditionParent->Count(); ++i)
        destroyAllChilds((*clearConditionParent)[i]);
    destroyAllChilds(rewardParent);
    destroyAllChilds(bossGrid);
    destroyAllChilds(enemyGrid);
    if (MissionData == nullptr)
        return;
    SetText(missionName, L(MissionData->Name));
    SetText(sponsorDescription, L(MissionData->Description));
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        helper->loadIcon(stageSprite, MissionData->AssetName().value_or(std::string()));
    const auto& first = MissionData->RecommendFromFirstReward;
    const auto& clear = MissionData->RecommendFromClearReward;
    // The highlighted reward is the first-rank one only while the mission has never been cleared.
    // With ClearCount 0 and a usable first reward that one is shown; with ClearCount 1, or without
    // such a reward, the clear reward is tried next.
    if (MissionData->ClearCount == 0 && first != nullptr && first->ItemType != Item::None) {
        SetText(clearItemLabel, L("Menu_Mission_FirstRankReward"));
        setRewardInfo(*first, true);
        setCreatableInfo(MissionData->CreatableFromFirstReward.get());
    } else if (clear != nullptr && clear->ItemType != Item::None) {
        SetText(clearItemLabel, L("Menu_Mission_ClearReward"));
        setRewardInfo(*clear, false);
        // The item bonus's creatable, not a clear reward's.
        setCreatableInfo(MissionData->CreatableFromItemBonus.get());
    } else {
        // With nothing to recommend, the reward block is hidden and the second condition block
        // replaces the first. setClearCondition later reads the state of clearSet to choose its
        // grid, so this must be settled before the conditions are requested.
        Show(clearSet, false);
        Show(At(clearConditionSet, 0), false);
        Show(At(clearConditionSet, 1), true);
    }
    // The tab grid is laid out again after the visibility change so that it can account for the
    // hidden tab.
    Show(tabRewardInfo, !raid);
    if (tabGrid != nullptr)
        TavroLibs::LoomUtils::reposition(tabGrid);
    const Obj<UI_MissionStatus> me(this);
    // Sent last because the reply handler relies on everything above: the parsed rewards, the
    // emptied grids and the chosen block. It also carries the rest of the set-up, so conditions,
    // rewards and cached enemies are drawn only once it answers.
    RequestHelper::getClearConditionList(
        [me](std::vector<Tovrin1::Model::ClearCondition> list) {
            if (me != nullptr)
                me->onGetClearConditionList(std::move(list));
        },
        MissionData->Id);
}

namespace {
// Turns an optional object into its optional sprite, so callers need only one null test.
Obj<UISprite> SpriteOn(const Obj<GameObject>& go) {
    return go != nullptr ? go->GetComponent<UISprite>() : Obj<UISprite>();
}
void SetSprite(const Obj<UISprite>& sprite, const String& name) {
    if (sprite != nullptr)
        sprite->set_spriteName(name);
}
} // namespace

void UI_MissionStatus::setRewardInfo(const Tovrin1::Model::Mission::RecommendItem& item, bool isFirst) {
    // Item names are numeric ids whose decimal form is the text key; the two currencies have fixed
    // keys instead.
    const String name = item.ItemType == Item::Crystal ? L("Label_Menu_Gift_Jem")
                        : item.ItemType == Item::Kor   ? L("Label_Menu_Gift_Kor")
                                                       : L(std::to_string(item.Name));
    // Only the first-rank reward shows its amount; a clear reward shows the bare name even when
    // Count is above 1.
    SetText(clearItemName, isFirst ? String::Format(L("Label_Menu_Reward_Info"), name, item.Count) : name);
    if (item.ItemType == Item::Crystal || item.ItemType == Item::Kor) {
        if (const Obj<UISprite> icon = SpriteOn(clearItemSprite); icon != nullptr) {
            // A sprite name is looked up in the sprite's current atlas, so the menu atlas has to
            // be set along with the name. Other item types load their picture through the bundle
            // helper.
            icon->set_atlas(menuAtlas);
            icon->set_spriteName(String(item.ItemType == Item::Crystal ? u"ic_jem_l" : u"ic_kor_l"));
        }
    } else if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr) {
        helper->loadIcon(clearItemSprite, item.AssetName().value_or(std::string()));
    }
    SetSprite(clearItemRarity, MenuHelper::getRaritySpriteName(item.Rarity));
    SetSprite(SpriteOn(clearItemIconBackground),
              MenuHelper::getIconBgSpriteName(item.ItemType, item.Rarity, item.IconBackground));
}

void UI_MissionStatus::setCreatableInfo(const Tovrin1::Model::Mission::CreatableEquipment* creatable) {
    // A name id of 0 means that nothing can be created, just like a null pointer, and hides the
    // whole block.
    if (creatable == nullptr || creatable->Name == 0) {
        Show(creatableParent, false);
        return;
    }
    Show(creatableParent, true);
    SetText(creatableMaterialName,
            String::Format(L("Menu_Mission_CreatableMaterial"), L(std::to_string(creatable->MaterialName))));
    SetText(creatableEquipmentName, L(std::to_string(creatable->Name)));
    // The background is chosen as for a weapon, whatever the equipment is, with only the rarity
    // varying.
    SetSprite(SpriteOn(creatableEquipementIconBackground),
              MenuHelper::getIconBgSpriteName(Item::Weapon, creatable->Rarity, GameEnum::IconBackground(0)));
    SetSprite(creatableEquipmentRarity, MenuHelper::getRaritySpriteName(creatable->Rarity));
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        helper->loadIcon(creatableEquipementIcon, creatable->AssetName().value_or(std::string()));
}

void UI_MissionStatus::onGetClearConditionList(std::vector<Tovrin1::Model::ClearCondition> list) {
    ClearConditionList = std::move(list);
    // Conditions, rewards and enemies each check IsRelease themselves, so a reply that arrives
    // after the screen was left builds no cells.
    setClearCondition();
    setRewardData();
    const std::string id = MissionData != nullptr ? MissionData->Id.value_or(std::string()) : std::string();
    // at() cannot throw here because the key was just tested. The enemy dictionary is searched
    // separately, since the test covers only the bosses; a missing entry leaves the enemy list
    // empty.
    if (HasCachedDetail(id)) {
        const gv& g = *gv::Instance();
        MissionBossList = g.MissionBossDictionary->at(id);
        MissionEnemyList.clear();
        if (g.MissionEnemyDictionary != nullptr)
            if (const auto e = g.MissionEnemyDictionary->find(id); e != g.MissionEnemyDictionary->end())
                MissionEnemyList = e->second;
        // Tells LateUpdate that the boss count is final, which it needs before it can place the
        // enemy grid.
        IsBossListPresent = true;
        setEnemyData();
    }
    // The message goes out after the cells are built, so the receiver finds the panel filled.
    if (IsSendSetMissionDataMessage && Target != nullptr)
        Target->SendMessage(String(u"onFinish_SetMissionData"));
}

void UI_MissionStatus::setClearCondition() {
    if (IsRelease)
        return;
    // Block 0 shares the view with the recommended reward and block 1 is used when there is none.
    // The visibility chosen in setData makes the decision, so no extra state is kept.
    const int32_t block = clearSet != nullptr && clearSet->activeSelf() ? 0 : 1;
    const Obj<GameObject> grid = At(clearConditionParent, block);
    if (grid == nullptr)
        return;
    // Cells are only added here; setData has emptied the grids beforehand.
    for (size_t i = 0; i < ClearConditionList.size(); ++i)
        UI_ClearCondition::create(grid, ClearConditionList[i], int64_t(i));
    TavroLibs::LoomUtils::resetScroll(At(clearConditionScrollView, block), grid);
}

void UI_MissionStatus::setRewardData() {
    if (IsRelease)
        return;
    // The list and the index restart together, since a count is matched to its cell by position
    // alone.
    RewardObjectList.clear();
    GetRewardIndex = 0;
    IsRewardDataGetting = false;
    const int64_t clears = MissionData != nullptr ? MissionData->ClearCount : 0;
    // First-rank rewards that are rare drops get no cell here; the others are listed with pocket
    // 0.
    for (const auto& r : FirstRankRewardList)
        if (!r.IsRareDrop)
            RewardObjectList.push_back(UI_MissionRewardItem::create(rewardParent, r, clears, 0));
    for (const auto& r : BonusRewardList)
        if (!r.IsRareDrop)
            for (int64_t k = 0; k < r.PocketCount; ++k)
                RewardObjectList.push_back(UI_MissionRewardItem::create(rewardParent, r, 0, 0));
    // One row per clear reward in the same order, because the index that comes back is used
    // directly on ClearRewardList. Rare drops are not filtered out here but flagged, leaving their
    // treatment to ClearRewardPockets.
    std::vector<MissionScreenRules::PocketRow> rows;
    for (const auto& r : ClearRewardList)
        rows.push_back({r.PocketIndex, r.PocketCount, r.IsRareDrop});
    for (const auto& [index, pocket] : MissionScreenRules::ClearRewardPockets(rows))
        RewardObjectList.push_back(UI_MissionRewardItem::create(rewardParent, ClearRewardList[index], clears, pocket));
    TavroLibs::LoomUtils::resetScroll(rewardScrollView, rewardParent);
}

// Ends the current count request, whether it succeeded or not. A value goes to the cell at
// GetRewardIndex; without one the cell keeps its count hidden. Both ways the index moves on and
// the flag is released, so one failure cannot stall the cells behind it.
void UI_MissionStatus::countDone(std::optional<int64_t> count) {
    if (count && GetRewardIndex >= 0 && GetRewardIndex < int32_t(RewardObjectList.size()))
        if (const Obj<GameObject> item = RewardObjectList[size_t(GetRewardIndex)]; item != nullptr)
            if (const Obj<UI_MissionRewardItem> reward = item->GetComponent<UI_MissionRewardItem>(); reward != nullptr)
                reward->setCount(*count);
    ++GetRewardIndex;
    IsRewardDataGetting = false;
}

void UI_MissionStatus::onGetItem(std::optional<Tovrin1::Model::Item> item) {
    // A successful reply without an item means that none is owned, and 0 is shown. That differs
    // from a failure, which shows no count at all.
    countDone(item ? item->Count : 0);
}
void UI_MissionStatus::onGetItemFailed() {
    countDone(std::nullopt);
}
void UI_MissionStatus::onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list) {
    // Orbiums, weapons and bikes come back as lists of owned pieces, so the count is the length of
    // the list.
    countDone(int64_t(list.size()));
}
void UI_MissionStatus::onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list) {
    countDone(int64_t(list.size()));
}
void UI_MissionStatus::onGetWeaponListFailed() {
    countDone(std::nullopt);
}
void UI_MissionStatus::onGetBikeList(std::vector<Tovrin1::Model::Bike> list) {
    countDone(int64_t(list.size()));
}
void UI_MissionStatus::onGetBikeListFailed() {
    countDone(std::nullopt);
}

void UI_MissionStatus::Update() {
    // One request runs at a time. Replies do not say which cell they belong to, so a second one in
    // flight could put its count on the wrong cell. With 3 cells the index runs 0, 1, 2 and the
    // work ends when it reaches 3.
    if (IsRewardDataGetting || GetRewardIndex >= int32_t(RewardObjectList.size()))
        return;
    // Set before the request is made: if the answer came during the call, countDone would clear
    // the flag, and setting it afterwards would block every later cell.
    IsRewardDataGetting = true;
    const Obj<GameObject> item = RewardObjectList[size_t(GetRewardIndex)];
    const Obj<UI_MissionRewardItem> reward = item != nullptr ? item->GetComponent<UI_MissionRewardItem>() : nullptr;
    if (reward == nullptr) {
        countDone(std::nullopt);
        return;
    }
    // False means that no reply will follow, so the cell is finished here without a count;
    // otherwise the flag would stay set and the queue would stop.
    if (!MissionScreenKit::RequestOwnedCount(Obj<UI_MissionStatus>(this), reward->RewardData.Type, reward->RewardData.ItemId))
        countDone(std::nullopt);
}

// Shows one tab's objects, hides those of the other two and remembers the choice in gv, so the
// next panel can open on the same tab.
void UI_MissionStatus::showTab(int32_t tab) {
    ShowAll(baseInfo, tab == 0);
    ShowAll(rewardInfo, tab == 1);
    ShowAll(enemyInfo, tab == 2);
    gv::Instance()->LastMissionStatusTab = tab;
}

void UI_MissionStatus::showBaseInfo() {
    showTab(0);
}
void UI_MissionStatus::showRewardInfo() {
    showTab(1);
}
void UI_MissionStatus::showEnemyInfo() {
    showTab(2);
    // Only asks for the enemy grid to be moved; LateUpdate does it once the bosses are known,
    // which may be much later than the tap.
    IsResetEnemyList = true;
}

void UI_MissionStatus::LateUpdate() {
    // The move needs three things: the enemy tab was opened, the boss list is present and the grid
    // has not been moved before. The last one matters because the tab can be opened repeatedly and
    // the move is relative to the current position.
    if (!IsResetEnemyList || IsResetEnemyListOnce || !IsBossListPresent)
        return;
    IsResetEnemyList = false;
    IsResetEnemyListOnce = true;
    const Obj<UIGrid> cells = bossGrid != nullptr ? bossGrid->GetComponent<UIGrid>() : nullptr;
    if (enemyGrid == nullptr || cells == nullptr)
        return;
    // The cell height is in the boss grid's own units, and its scale converts that to the units
    // its position uses. With scale 0.5, cell height 200 and 2 bosses the enemy grid drops by 200;
    // with no bosses it does not move.
    const float rows = bossGrid->transform()->localScale().y * cells->cellHeight * float(MissionBossList.size());
    const TavroEngine::Vector3 p = enemyGrid->transform()->localPosition();
    enemyGrid->transform()->set_localPosition(TavroEngine::Vector3(p.x, p.y - rows, p.z));
}

void UI_MissionStatus::onClick_EnemyInfo() {
    // The tab switches at once and the lists fill in when the reply arrives. With the detail
    // cached no request is sent, as onGetClearConditionList draws it from the cache.
    showEnemyInfo();
    if (MissionData != nullptr && !HasCachedDetail(MissionData->Id.value_or(std::string())))
        requestMissionDetail();
}

void UI_MissionStatus::requestMissionDetail() {
    // Also used as the retry after a failure, so a fresh listener is made for each attempt.
    // MissionData is read unchecked: onClick_EnemyInfo tests it before calling.
    auto listener = std::make_shared<DetailListener>();
    listener->panel = Obj<UI_MissionStatus>(this);
    RequestHelper::getMissionDetailRequest(listener, MissionData->Id);
}

void UI_MissionStatus::onGetMissionDetail(Tovrin1::Network::GetMissionDetailResponse* response) {
    if (response == nullptr || MissionData == nullptr)
        return;
    MissionEnemyList = response->MissionEnemyList;
    MissionBossList = response->MissionBossList;
    // Opens the way for LateUpdate, which may have been waiting since the tab was tapped.
    IsBossListPresent = true;
    gv& g = *gv::Instance();
    // A mission start may have dropped the cache while this panel stayed up.
    if (g.MissionBossDictionary == nullptr)
        g.MissionBossDictionary = std::make_shared<std::map<std::string, std::vector<Tovrin1::Model::Boss>>>();
    if (g.MissionEnemyDictionary == nullptr)
        g.MissionEnemyDictionary = std::make_shared<std::map<std::string, std::vector<Tovrin1::Model::Enemy>>>();
    // Stored under the mission's id, so the next panel for this mission can restore the enemy tab
    // and skip the request. The store happens even when the panel has been released, as only the
    // drawing below checks for that.
    const std::string id = MissionData->Id.value_or(std::string());
    (*g.MissionEnemyDictionary)[id] = MissionEnemyList;
    (*g.MissionBossDictionary)[id] = MissionBossList;
    setEnemyData();
}

void UI_MissionStatus::setEnemyData() {
    if (IsRelease)
        return;
    // Both grids are emptied before they are filled, so running this again for a cached list and
    // then a reply does not double the cells.
    destroyAllChilds(bossGrid);
    for (const auto& b : MissionBossList)
        UI_BossEnemyInfoItem::create(bossGrid, b);
    if (bossGrid != nullptr)
        TavroLibs::LoomUtils::reposition(bossGrid);
    destroyAllChilds(enemyGrid);
    for (const auto& e : MissionEnemyList)
        UI_EnemyInfoItem::create(enemyGrid, e);
    if (enemyGrid != nullptr)
        TavroLibs::LoomUtils::reposition(enemyGrid);
    if (enemyScrollView != nullptr)
        TavroLibs::LoomUtils::resetScroll(enemyScrollView);
}

void UI_MissionStatus::onGetMissionDetailFailed(int errorCode) {
    const Obj<UI_MissionStatus> me(this);
    // The error handling is given a retry that sends the same request again. The retry may run
    // much later, so it holds the panel by handle and does nothing if that is null by then.
    cMissionFlowErrors::Answer(errorCode, [me] {
        if (me != nullptr)
            me->requestMissionDetail();
    });
}

// ---- the screen ----

void UI_MissionSelect::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr)
        info->setClickBackHandler(CommonInformation::ClickBackHandler(Obj<UI_MissionSelect>(this),
                                                                      [](UI_MissionSelect& s) { s.onClick_Back(); }));
    // The old panel is removed before the mission is checked, so without a mission the area is
    // empty and does not show the previous one.
    destroyAllChilds(missionStatusParent);
    const auto mission = gv::Instance()->MissionData;
    if (mission == nullptr)
        return; // nothing chosen: nothing to show
    // The screen passes itself as target but switches the finish message off, because it fills its
    // own labels directly in setData.
    const Obj<GameObject> panel = UI_MissionStatus::create(gameObject(), missionStatusParent, mission, false);
    panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    // Kept so that onLeave can mark the panel as released.
    MissionStatus = panel->GetComponent<UI_MissionStatus>();
    setData(mission);
    startFadeIn();
}

void UI_MissionSelect::onLeave(CompleteEventHandler handler) {
    // Marked before the cells are destroyed: replies still under way may reach the panel, and the
    // flag stops them from building new cells under it.
    if (MissionStatus != nullptr)
        MissionStatus->IsRelease = true;
    destroyAllChilds(missionStatusParent);
    MenuContents::onLeave(std::move(handler));
}

void UI_MissionSelect::setData(std::shared_ptr<Tovrin1::Model::Mission> mission) {
    MissionData = std::move(mission);
    // Requires a mission, since it is dereferenced unchecked; onEnter returns early when there is
    // none.
    const auto& m = *MissionData;
    SetText(missionName, L(m.Name));
    const gv& g = *gv::Instance();
    const bool raid = g.SelectedRunningRaidData != nullptr || g.SelectedRescueRaidData != nullptr;
    // Mission points and raid points share the screen, and exactly one of the two blocks is
    // switched on.
    Show(missionPointObj, !raid);
    Show(raidPointObj, raid);
    if (!raid) {
        if (missionPointGauge != nullptr)
            missionPointGauge->set_value(
                MissionScreenRules::MissionPointGauge(m.MissionPoint, m.MissionThresholdPoint));
        SetText(missionPointLabel,
                String::FromUTF8(MissionScreenRules::MissionPointLabel(m.MissionPoint, m.MissionThresholdPoint)));
    } else {
        // The running raid comes first and the rescue raid is used otherwise. In this branch at
        // least one of them is set, so the dereference is valid.
        const Tovrin1::Model::RaidBase& r =
            g.SelectedRunningRaidData != nullptr
                ? static_cast<const Tovrin1::Model::RaidBase&>(*g.SelectedRunningRaidData)
                : *g.SelectedRescueRaidData;
        SetLabel(raidPoint, String::Format(L("Label_RaidHistory_HelpPointValue"), r.Point));
        SetLabel(raidPointRanking, String::Format(L("Label_Menu_Mission_Raid_Ranking"), r.PointRanking));
    }
    // A rescue raid brings its own gasoline cost; otherwise the mission's cost applies, also for a
    // running raid alone.
    const int64_t cost = g.SelectedRescueRaidData != nullptr ? g.SelectedRescueRaidData->Gasoline : m.Gasoline;
    SetText(useGasoline, Num(cost));
    setAutoPlayButton();
    if (ready != nullptr)
        ready->set_isEnabled(MissionScreenRules::ReadyEnabled(cost, g.My != nullptr ? g.My->MaxGasoline : 0));
    if (changeEquipButton != nullptr)
        changeEquipButton->set_isEnabled(
            !(g.My != nullptr && g.My->Tutorial != nullptr && g.My->Tutorial->IsShowCustomTutorial));
}

void UI_MissionSelect::setAutoPlayButton() {
    // When auto play is not available for this mission the whole button is hidden, and its label
    // and sprites are left as they were.
    if (!GameSetting::IsAutoPlayEnabled(MissionData.get())) {
        Show(autoPlayButton, false);
        return;
    }
    Show(autoPlayButton, true);
    const bool on = GameSetting::AutoPlay.get(MissionData.get());
    SetLabel(autoPlayLabel, L(on ? "Label_AutoPlay_On" : "Label_AutoPlay_Off"));
    Show(autoPlayOnSprite, on);
    Show(autoPlayOffSprite, !on);
}

void UI_MissionSelect::onClick_AutoPlay() {
    // Flips the stored setting and redraws from it, so the button shows what was really saved.
    GameSetting::AutoPlay.set(MissionData.get(), !GameSetting::AutoPlay.get(MissionData.get()));
    setAutoPlayButton();
}

void UI_MissionSelect::onClick_Ready() {
    // The tutorial step is advanced before the next screen is selected; without a running tutorial
    // instance the button only changes the screen.
    if (const auto tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->nextStepCount(1);
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Mission_SupportSelect"), true);
}

void UI_MissionSelect::onClick_ChangeWeapon() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Custom_ChangeEquip"), true);
}

void UI_MissionSelect::onClick_Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}
