#pragma once

// The mission clear information screen ("Menu_Mission_ClearInfo"): the clear rewards and the first-clear reward of
// gv.MissionData from the local tables, as UI_MissionRewardItem rows with the counts the player owns (read one at a
// time). Main thread only.

#include "game/data/model/Reward.h"
#include "game/menu/framework/MenuContents.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tovrin1::Model {
class Bike;
class Item;
class Orbium;
class Weapon;
} // namespace Tovrin1::Model

class UI_MissionClearInfo : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_MissionClearInfo, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent;
    Obj<TavroEngine::GameObject> owndLabelObject;
    Obj<TavroEngine::GameObject> firstRewardItem;
    std::vector<Obj<TavroEngine::GameObject>> RewardObjectList;
    int32_t GetRewardIndex = 0;
    bool IsRewardDataGetting = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    // The replies of the owned-count reads, for the item at GetRewardIndex: a list's row count or the row's Count
    // (0 without rows) goes on the item; a failure moves on without touching it. The local reads have no failure
    // path today, so the failure operations are there for a source that can fail.
    void onGetItem(std::optional<Tovrin1::Model::Item> item);
    void onGetItemFailed();
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list);
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list);
    void onGetWeaponListFailed();
    void onGetBikeList(std::vector<Tovrin1::Model::Bike> list);
    void onGetBikeListFailed();
    // Builds the list (ignored while the screen's own object is inactive), then asks for the first-clear rewards.
    void onGetClearRewardList(std::vector<Tovrin1::Model::Reward> list);
    void onGetFirstRankRewardList(std::vector<Tovrin1::Model::Reward> list);
    void Update();
    void onClick_Back();

private:
    void createClearInfoList(const std::vector<Tovrin1::Model::Reward>& list);
    void countDone(std::optional<int64_t> count);
};
