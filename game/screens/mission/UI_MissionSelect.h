#pragma once

// The mission select ("Menu_MissionSelect"): the chosen mission (gv.MissionData) with its cost, its mission points
// ("007/120") or, for a raid, the player's raid points and ranking, the embedded status panel (UI_MissionStatus) and
// the auto-play switch; Ready goes on to "Menu_Mission_SupportSelect" with this screen kept on the stack. Ready is
// enabled when the cost does not exceed the most gasoline the player can hold. It sends no request itself.
//
// The status panel describes the mission in three tabs (base information, rewards, enemies): the reward text's
// first-rank, item-bonus and clear rewards as UI_MissionRewardItem rows with their owned counts (one local query
// per frame), the clear conditions as UI_ClearCondition rows, and the bosses and enemies from "/get_mission_detail"
// (fetched once per mission and kept in gv's detail cache until a mission starts). Replies that come after the screen
// has left build nothing. Main thread only.

#include "game/data/model/ClearCondition.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/Reward.h"
#include "game/menu/framework/MenuContents.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/LocalReadListeners.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UILabel;
class UISlider;
class UISprite;
class UIButton;

class UI_ClearCondition : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ClearCondition, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> ClearConditionNumber;
    Obj<TavroEngine::GameObject> ClearCondition;
    Obj<TavroEngine::GameObject> Icon;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::ClearCondition& condition, int64_t index);
};

class UI_MissionRewardItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MissionRewardItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBg;
    Obj<UILabel> itemName;
    Obj<UILabel> itemType;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> rewardCount;
    Obj<UILabel> rewardCountValue;
    Obj<TavroEngine::GameObject> countLabelSet;
    Obj<UILabel> countValue;
    Obj<UISprite> rewardType;
    Obj<TavroEngine::GameObject> ownedLabelObject;
    Obj<TavroEngine::GameObject> rareIcon;
    Obj<UILabel> level;
    Obj<TavroEngine::GameObject> overLimitMark;
    Obj<UILabel> overLimitMarkLabel;
    Tovrin1::Model::Reward RewardData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Reward& reward, int64_t missionClearCount,
                                               int64_t pocket);
    void setRewardData(const Tovrin1::Model::Reward& reward, int64_t missionClearCount, int64_t pocket);
    void setCount(int64_t count);
    static bool isRareQuestion(const Tovrin1::Model::Reward& reward) { return reward.IsRareDrop && !reward.IsAchieved; }
};

class UIAtlas;
class UISprite;

// The request facade's replies reach the panel as the listener operations below, in this order; the panel's
// callbacks hold it by handle, so a reply after it is gone calls nothing.
class UI_MissionStatus : public MyScriptBehaviour,
                         public Tovrin1::Network::GetItemListener::IEventListener,
                         public Tovrin1::Network::IGetOrbiumListListener,
                         public Tovrin1::Network::GetWeaponListListener::IEventListener,
                         public Tovrin1::Network::GetBikeListListener::IEventListener,
                         public Tovrin1::Network::IGetClearConditionListener,
                         public Tovrin1::Network::GetMissionDetailListener::IEventListener {
    TAVRO_SCRIPT_CLASS(UI_MissionStatus, MyScriptBehaviour)
public:
    // The owned count of the reward item at GetRewardIndex (0 for a missing row or list); a failure counts nothing.
    // Each then moves the pass on to the next item.
    void onGetItem(std::optional<Tovrin1::Model::Item> item) override;
    void onGetItemFailed() override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list) override;
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list) override;
    void onGetWeaponListFailed() override;
    void onGetBikeList(std::vector<Tovrin1::Model::Bike> list) override;
    void onGetBikeListFailed() override;
    void onGetClearConditionList(std::vector<Tovrin1::Model::ClearCondition> list) override;
    void onGetMissionDetail(Tovrin1::Network::GetMissionDetailResponse* response) override;
    void onGetMissionDetailFailed(int errorCode) override;

    Ref<System::Collections::Generic::List<Obj<TavroEngine::GameObject>>> baseInfo, rewardInfo, enemyInfo;
    Obj<TavroEngine::GameObject> missionName;
    Obj<TavroEngine::GameObject> stageSprite;
    Obj<TavroEngine::GameObject> clearItemLabel;
    Obj<TavroEngine::GameObject> clearItemName;
    Obj<TavroEngine::GameObject> sponsorDescription;
    Ref<System::Collections::Generic::List<Obj<TavroEngine::GameObject>>> clearConditionSet, clearConditionScrollView,
        clearConditionParent;
    Obj<TavroEngine::GameObject> clearSet;
    Obj<TavroEngine::GameObject> rewardScrollView;
    Obj<TavroEngine::GameObject> rewardParent;
    Obj<TavroEngine::GameObject> enemyScrollView;
    Obj<TavroEngine::GameObject> bossGrid;
    Obj<TavroEngine::GameObject> enemyGrid;
    Obj<TavroEngine::GameObject> tabRewardInfo;
    Obj<TavroEngine::GameObject> tabGrid;
    // The recommended reward's icon, its background and rarity; the menus' atlas for the gem and kor icons.
    Obj<TavroEngine::GameObject> clearItemSprite;
    Obj<TavroEngine::GameObject> clearItemIconBackground;
    Obj<UISprite> clearItemRarity;
    Obj<UIAtlas> menuAtlas;
    // The equipment the recommended reward helps to create.
    Obj<TavroEngine::GameObject> creatableParent;
    Obj<TavroEngine::GameObject> creatableMaterialName;
    Obj<TavroEngine::GameObject> creatableEquipmentName;
    Obj<TavroEngine::GameObject> creatableEquipementIcon;
    Obj<TavroEngine::GameObject> creatableEquipementIconBackground;
    Obj<UISprite> creatableEquipmentRarity;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Mission> MissionData;
    std::vector<Tovrin1::Model::ClearCondition> ClearConditionList;
    std::vector<Tovrin1::Model::Reward> FirstRankRewardList, BonusRewardList, ClearRewardList;
    std::vector<Obj<TavroEngine::GameObject>> RewardObjectList;
    int32_t GetRewardIndex = 0;
    bool IsRewardDataGetting = false;
    bool IsSendSetMissionDataMessage = false;
    bool IsRelease = false;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::Mission> missionData,
                                               bool isSendSetMissionDataMessage);
    void setData(std::shared_ptr<Tovrin1::Model::Mission> missionData);
    // The reward text's three groups; a text that is empty, no object or lacks a group gives empty lists.
    static void ParseRewards(const std::shared_ptr<Tovrin1::Model::Mission>& mission,
                             std::vector<Tovrin1::Model::Reward>& firstRank, std::vector<Tovrin1::Model::Reward>& bonus,
                             std::vector<Tovrin1::Model::Reward>& clear);
    // The recommended reward's text (with its count for a first-rank reward), icon, background and rarity.
    void setRewardInfo(const Tovrin1::Model::Mission::RecommendItem& item, bool isFirst);
    // The creatable equipment block; hidden for a record without a name.
    void setCreatableInfo(const Tovrin1::Model::Mission::CreatableEquipment* creatable);
    void setClearCondition();
    void setRewardData();
    // The bosses and then the enemies as items (nothing once the screen has left).
    void setEnemyData();
    void showBaseInfo();
    void showRewardInfo();
    void showEnemyInfo();
    void onClick_BaseInfo() { showBaseInfo(); }
    void onClick_RewardInfo() { showRewardInfo(); }
    void onClick_EnemyInfo();
    void requestMissionDetail();
    // Whether the detail cache (gv.MissionBossDictionary) holds the mission's bosses.
    static bool HasCachedDetail(const std::string& missionId);
    std::vector<Tovrin1::Model::Boss> MissionBossList;
    std::vector<Tovrin1::Model::Enemy> MissionEnemyList;
    // The boss list has arrived (from the detail cache or the server); until then the enemy grid waits in place.
    bool IsBossListPresent = false;
    // The enemy grid still has to be moved below the bosses; it has been moved once (it never moves again).
    bool IsResetEnemyList = false;
    bool IsResetEnemyListOnce = false;
    void Update();
    void LateUpdate();

private:
    void showTab(int32_t tab);
    void countDone(std::optional<int64_t> count);
};

class UI_MissionSelect : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_MissionSelect, MenuContents)
public:
    Obj<TavroEngine::GameObject> missionStatusParent;
    Obj<TavroEngine::GameObject> missionName;
    Obj<TavroEngine::GameObject> useGasoline;
    Obj<UIButton> changeEquipButton;
    Obj<UIButton> ready;
    Obj<UISlider> missionPointGauge;
    Obj<TavroEngine::GameObject> missionPointLabel;
    Obj<TavroEngine::GameObject> missionPointObj;
    Obj<TavroEngine::GameObject> raidPointObj;
    Obj<UILabel> raidPoint;
    Obj<UILabel> raidPointRanking;
    Obj<TavroEngine::GameObject> autoPlayButton;
    Obj<UILabel> autoPlayLabel;
    Obj<TavroEngine::GameObject> autoPlayOnSprite;
    Obj<TavroEngine::GameObject> autoPlayOffSprite;

    std::shared_ptr<Tovrin1::Model::Mission> MissionData;
    Obj<UI_MissionStatus> MissionStatus;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setData(std::shared_ptr<Tovrin1::Model::Mission> mission);
    void setAutoPlayButton();
    void onClick_Ready();
    void onClick_ChangeWeapon();
    void onClick_AutoPlay();
    void onClick_Back();
};
