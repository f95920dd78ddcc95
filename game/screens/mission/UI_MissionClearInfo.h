#pragma once

// The mission clear information screen ("Menu_Mission_ClearInfo"): the clear rewards and the first-clear reward of
// gv.MissionData from the local tables, as UI_MissionRewardItem rows with the counts the player owns (read one at a
// time). Main thread only.

#include "game/data/model/Reward.h"
#include "game/menu/framework/MenuContents.h"

#include <cstdint>
#include <optional>
#include <vector>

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
    void onGetClearRewardList(std::vector<Tovrin1::Model::Reward> list);
    void onGetFirstRankRewardList(std::vector<Tovrin1::Model::Reward> list);
    void Update();
    void onClick_Back();

private:
    void countDone(std::optional<int64_t> count);
};
