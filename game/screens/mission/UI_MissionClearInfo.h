#pragma once

// The mission clear information screen ("Menu_Mission_ClearInfo"): the clear rewards and the first-clear reward of
// gv.MissionData from the local tables, as UI_MissionRewardItem rows with the counts the player owns (read one at a
// time). Main thread only.

#include "game/data/model/Reward.h"
#include "game/menu/framework/MenuContents.h"
#include "game/network/LocalReadListeners.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tovrin1::Model {
class Bike;
class Item;
class Orbium;
class Weapon;
} // namespace Tovrin1::Model

// The request facade's replies reach the screen as the listener operations below; its callbacks hold it by handle,
// so a reply after it is gone calls nothing.
class UI_MissionClearInfo : public MenuContents,
                            public Tovrin1::Network::GetItemListener::IEventListener,
                            public Tovrin1::Network::IGetOrbiumListListener,
                            public Tovrin1::Network::GetWeaponListListener::IEventListener,
                            public Tovrin1::Network::GetBikeListListener::IEventListener,
                            public Tovrin1::Network::IGetClearRewardListener,
                            public Tovrin1::Network::IGetFirstRankRewardListener {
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
    // (0 without rows) goes on the item; a read the database could not run moves on without touching it, so the
    // item shows no owned count rather than a count of 0 the player may not have. The orbium read has no failure
    // operation: a failed one arrives as the empty list.
    void onGetItem(std::optional<Tovrin1::Model::Item> item) override;
    void onGetItemFailed() override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list) override;
    void onGetWeaponList(std::vector<Tovrin1::Model::Weapon> list) override;
    void onGetWeaponListFailed() override;
    void onGetBikeList(std::vector<Tovrin1::Model::Bike> list) override;
    void onGetBikeListFailed() override;
    // Builds the list (ignored while the screen's own object is inactive), then asks for the first-clear rewards.
    void onGetClearRewardList(std::vector<Tovrin1::Model::Reward> list) override;
    void onGetFirstRankRewardList(std::vector<Tovrin1::Model::Reward> list) override;
    void Update();
    void onClick_Back();

private:
    void createClearInfoList(const std::vector<Tovrin1::Model::Reward>& list);
    void countDone(std::optional<int64_t> count);
};
