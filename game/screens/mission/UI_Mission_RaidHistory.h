#pragma once

// The raid history. "Menu_Mission_RaidHistory" lists the player's raids in three tabs from the local tables: the
// raids he found that still run (encounter), other players' calls for help (help) and the finished ones (end, with a
// badge of the rewards waiting). Items start as light placeholders and become full items once they are inside the
// list's visible band; a running or rescue item counts down to its boss's escape. From an item the player enters the
// raid's battle (through the mission select), collects a finished raid's reward (his own raid through the raid
// roulette, a helper's reward by one request) or opens the raid's helper ranking (UI_RaidRankingWindow). The tab
// shown last is kept in gv.LastRaidHistoryTab. Main thread only.

#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/LocalReadListeners.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UILabel;
class UISlider;

// The raid screens' rules, apart from their widgets so that tables can hold them.
namespace RaidRules {
// Raid ids (decimal texts) as whole numbers, compared three-way: -1, 0 or 1 (an unreadable id reads as 0).
int CompareUserRaidId(const NString& a, const NString& b);
// The end tab's order: waiting rewards first, then collected, then none (other states last); within a state by id.
bool EndRaidGoesFirst(const Tovrin1::Model::EndRaid& a, const Tovrin1::Model::EndRaid& b);
// A running or rescue raid's time to escape as shown: the text's key, whether it blinks, whether the limit has
// passed, and the three values (whole hours, minutes, seconds).
struct LostLimit {
    const char* key = nullptr;
    bool blink = false, expired = false;
    double hours = 0;
    int32_t minutes = 0, seconds = 0;
};
LostLimit LostLimitFor(System::TimeSpan remaining);
// The message of a reward collected by request from the history: own raid, or a helper's.
const char* CollectedMessageKey(bool ownRaid, bool overKill, int64_t point);
// The raid clear popup's message after a battle; null: no box.
const char* ClearMessageKey(bool ownRaid, bool overKill, GameEnum::RaidBossRewardState state, int64_t point);
// A helper ranking row's rank: the colour prefix key (empty for none), the text's key, and whether the key is the
// rank format (with `formatArg`: "--" for no rank, else the rank).
struct RankParts {
    std::string prefixKey, key, formatArg;
    bool formatted = false;
};
RankParts RankPartsFor(int64_t pointRanking, int64_t rankingDiff);
// The rank and points blink only on the player's own row at ranks 1 to 3.
bool RankBlinks(bool isMyUser, int64_t pointRanking);
} // namespace RaidRules

class UI_RaidHistoryItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RaidHistoryItem, MyScriptBehaviour)
public:
    static constexpr float ENABLE_BOTTOM = -1.125f;
    static constexpr float ENABLE_TOP = 1.125f;
    Obj<TavroEngine::GameObject> bossIcon;
    Obj<UILabel> raidName;
    Obj<UILabel> hitPointValue;
    Obj<UILabel> helperCount;
    Obj<UILabel> helpPoint;
    Obj<UILabel> helpPointRanking;
    Obj<UILabel> lostLimitLavel;
    Obj<UILabel> lostLimitValue;
    Obj<UISlider> hitPointSlider;
    Obj<UILabel> encounterName;
    Obj<UIButton> button;
    Obj<UILabel> buttonLabel;
    Obj<UIButton> itemButton;
    Obj<UILabel> endStateMessage;
    Obj<TavroEngine::GameObject> endIconFilter;
    Obj<UILabel> endIconFilterState;
    Obj<TavroEngine::GameObject> rewardNoneMessage;

    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> Parent;
    bool IsCreated = false;
    bool UpdateDelay = false;
    std::shared_ptr<Tovrin1::Model::RunningRaid> RunningRaidData;
    std::shared_ptr<Tovrin1::Model::RescueRaid> RescueRaidData;
    std::shared_ptr<Tovrin1::Model::EndRaid> EndRaidData;
    System::DateTime LostLimit;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::RunningRaid> row, bool isDummy);
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::RescueRaid> row, bool isDummy);
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::EndRaid> row, bool isDummy);
    void setData(const Tovrin1::Model::RunningRaid& row);
    void setData(const Tovrin1::Model::RescueRaid& row);
    void setData(const Tovrin1::Model::EndRaid& row);
    void setRecieved();
    void onClick_Button();
    void onClick_Item();

private:
    static Obj<UI_RaidHistoryItem> make(const Obj<TavroEngine::GameObject>& target,
                                        const Obj<TavroEngine::GameObject>& parent, bool isDummy);
    void setCommon(const Tovrin1::Model::RaidBase& row);
    void setRunning(const Tovrin1::Model::RaidBase& row, bool rescue);
    static IEnumerator updateLostLimit(Obj<UI_RaidHistoryItem> self);
    void Update();
};

// The request facade's replies reach the screen as the listener operations below; its callbacks, and the forwarder
// the reward request takes, hold it by handle, so a reply after it is gone calls nothing.
class UI_Mission_RaidHistory : public MenuContents,
                               public Tovrin1::Network::AddRaidRewardListener::IEventListener,
                               public Tovrin1::Network::IGetMissionListener,
                               public Tovrin1::Network::IGetRunningRaidListListener,
                               public Tovrin1::Network::IGetRescueRaidListListener,
                               public Tovrin1::Network::IGetEndRaidListListener {
    TAVRO_SCRIPT_CLASS(UI_Mission_RaidHistory, MenuContents)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> encountTabObjects;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> helpTabObjects;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> endTabObjects;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Obj<UILabel> defeatCountValue;
    Obj<TavroEngine::GameObject> endBadgeObj;
    Obj<UILabel> endBadgeValue;
    Obj<TavroEngine::GameObject> rankingWindow;
    std::shared_ptr<Tovrin1::Model::EndRaid> SelectedEndRaidData;
    Obj<UI_RaidHistoryItem> SelectedItem;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onClick_EncountTab();
    void onClick_HelpTab();
    void onClick_EndTab();
    void onClick_Back();
    void onClick_RankingConfirm() { onClick_Back(); }
    void onClick_EncountBattle(Ref<System::Object> item);
    void onClick_RescueBattle(Ref<System::Object> item);
    void onClick_EndGetReward(Ref<System::Object> item);
    void onClick_Item(Ref<System::Object> item);

    void onGetRunningRaidList(std::vector<Tovrin1::Model::RunningRaid> list) override;
    void onGetRescueRaidList(std::vector<Tovrin1::Model::RescueRaid> list) override;
    void onGetEndRaidList(std::vector<Tovrin1::Model::EndRaid> list) override;
    void onGetMission(const Tovrin1::Model::Mission* mission) override;
    // The reward request's reply (the response is not read) and failure.
    void onAddRaidReward(Tovrin1::Network::AddRaidRewardResponse* response) override;
    void onAddRaidRewardFailed(int errorCode) override;
    void setEndBadge();
    // The tabs' builders: each clears the grid, sorts the rows and makes one placeholder per row (the encounter
    // list ends at a missing or empty list, before the scroll reset); the end list recounts the waiting rewards.
    void createEncountList(std::vector<Tovrin1::Model::RunningRaid> list);
    void createHelpList(std::vector<Tovrin1::Model::RescueRaid> list);
    void createEndList(std::vector<Tovrin1::Model::EndRaid> list);
    // The end tab's order: waiting rewards, then collected, then none (any other state last); ids ascending within.
    static bool compareEndRaid(const Tovrin1::Model::EndRaid& lhs, const Tovrin1::Model::EndRaid& rhs);
    // The raid roulette of the player's own finished raid (gv.SelectedRunningRaidData set first).
    void startRoulette();
    void addRaidRewardRequest();

private:
    void showTab(int32_t tab);
    void enterBattle(Ref<System::Object> item, bool rescue);
    std::shared_ptr<Tovrin1::Network::AddRaidRewardListener::IEventListener> m_Listener;
};
