#pragma once

// The ranking event's reward list ("Menu_Mission_RankingEventReward", opened by name with the event in
// gv.EventInfoData): the reward bands of one quota type chosen in a pull-down (only the types that have bands),
// rebuilt at most once per frame; it sends no request. Main thread only.

#include "game/data/session/EventRecords.h"
#include "game/menu/framework/MenuContents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIAtlas;
class UILabel;
class UIPopupList;
class UISprite;
namespace TavroEngine {
class AudioClip;
}
namespace Tovrin1::Model {
class EventInfo;
}

class UI_RankingEventRewardItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RankingEventRewardItem, MyScriptBehaviour)
public:
    Obj<UILabel> achieveCount;
    Obj<UILabel> itemDescription;
    Obj<TavroEngine::GameObject> status;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<UIAtlas> iconAtlas;
    Obj<TavroEngine::GameObject> Target;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::EventInfo& eventInfo,
                                               const EventQuotaData::Quota& quota,
                                               const EventQuotaData::QuotaItem& item);
    void setEventMissionRewardData(const Tovrin1::Model::EventInfo& eventInfo, const EventQuotaData::Quota& quota,
                                   const EventQuotaData::QuotaItem& item);
};

class UI_Mission_RankingEventReward : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Mission_RankingEventReward, MenuContents)
public:
    Obj<TavroEngine::GameObject> eventItemParent;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> eventAchieveRewardListParent;
    // Progress labels of the layout; the screen does not write them.
    Obj<UILabel> nowCountLabel;
    Obj<UILabel> nowCount;
    Obj<UILabel> nextCountLabel;
    Obj<UILabel> nextCount;
    Obj<UIPopupList> pullDownList;
    // The layout's group choice; its change handler (changeSelectedGroupInfo) does nothing.
    Obj<UIPopupList> pullDownGroupList;
    Obj<TavroEngine::GameObject> achievementPanel;
    Obj<TavroEngine::AudioClip> audioClipPullDownListItem;
    std::vector<System::String> pullDownStringList;
    std::vector<System::String> quotaStringList;
    int32_t currentIndex = 0;
    std::shared_ptr<Tovrin1::Model::EventInfo> SelectedEventInfo;
    bool ListUpdating = false;
    // Not used by the screen.
    std::shared_ptr<std::vector<Tovrin1::Model::EventInfo>> EventMissionList;
    int32_t Fills = 0; // fills run so far (one per frame at most)

    void onEnter(CompleteEventHandler handler) override;
    void createPulldownlistString();
    int32_t getQuotaIndex() const;
    int32_t getCurrentIndex() const;
    void setData(int32_t index);
    void changeSelectedInfo();
    void changeSelectedGroupInfo() {}
    void onClick_Back();

private:
    void Update() { ListUpdating = false; }
};

// The reward kinds a quota record offers: the key of every quota type, and those of the types with bands.
namespace RankingRewardRules {
struct Keys {
    std::vector<std::string> all, offered;
};
Keys PullDownKeys(const EventQuotaData* quota);
} // namespace RankingRewardRules
