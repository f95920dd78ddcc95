#pragma once

// The detail screen of a running ranking event ("Menu_Home_RankingEventDetail"), stacked over home when its banner
// is tapped: the event's large picture and description (the boss detail's description block), the event as an
// item with its filter, the player's rank and points ("---" while there are none), and the next reward tier the
// player's points have not reached yet, with the points it still takes (the block hidden when every tier is
// reached or there are no tiers). Its buttons open the event's missions, its ranking and its reward bands. The
// event's first event mission becomes gv.SelectedEventMissionData before the screen fades in.
//
// Its results are announced on UI_Home_RankingEventFinalDetail ("Menu_Home_RankingEventFinalDetail"): the results'
// picture and description, the player's rank and points as above, and how long the results stay on display; its
// buttons open the reward bands and the ranking. Main thread only.

#include "game/data/model/EventRows.h"
#include "game/data/session/EventRecords.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <string>
#include <vector>

class UIAtlas;
class UILabel;
class UISprite;
namespace TavroEngine {
class BoxCollider;
}

class UI_Home_RankingEventDetail : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_RankingEventDetail, MenuContents)
public:
    using Quota = EventQuotaData::Quota;

    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> parent; // the prefab's; the screen reads it nowhere
    Obj<TavroEngine::GameObject> eventItemParent;
    Obj<UISprite> banner;
    Obj<UILabel> detail;
    Obj<TavroEngine::BoxCollider> detailCollider;
    Obj<TavroEngine::GameObject> RewardButton;
    Obj<TavroEngine::GameObject> MissionButton; // the prefab's; the screen reads it nowhere
    Obj<UILabel> rank;
    Obj<UILabel> rankingPts;
    Obj<UILabel> nextRewardPts;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> iconBg;
    Obj<UILabel> itemName;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> rewardParent;
    Obj<UIAtlas> menuAtlas;
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;
    std::shared_ptr<Quota> QuotaData;

    void onEnter(CompleteEventHandler handler) override;
    void onGetEventMissionList(std::vector<Tovrin1::Model::EventMission> list);
    // The reply to the request of entry number `visit`: handed to onGetEventMissionList only while the screen is
    // still on that entry, so a reply of an earlier entry does not fill the screen after the player came back.
    void onEventMissionListOfVisit(int32_t visit, std::vector<Tovrin1::Model::EventMission> list);
    // Counts the entries; the request of each carries its number.
    int32_t Visit() const { return m_Visit; }
    void setData(const std::shared_ptr<Tovrin1::Model::EventInfo>& eventInfo);
    void setQuotaData(const std::shared_ptr<Quota>& quota);
    void onClick_Back();
    void onClick_RewardConfirm();
    void onClick_Mission();
    void onClick_Ranking();

    // A rank or a point count as shown: its decimal text, "---" for none (0).
    static std::string CountText(int64_t value);
    // The tier shown next: the first, in the server's order, whose count is over the player's points (a tier of
    // exactly the points counts as reached); null when every tier is reached.
    static std::shared_ptr<Quota> NextTier(const std::vector<std::shared_ptr<Quota>>& tiers, int64_t points);

private:
    int32_t m_Visit = 0;
};

class UI_Home_RankingEventFinalDetail : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_RankingEventFinalDetail, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> eventItemParent;
    Obj<UISprite> banner;
    Obj<UILabel> detail;
    Obj<TavroEngine::BoxCollider> detailCollider;
    Obj<TavroEngine::GameObject> rewardButton;
    Obj<UILabel> rank;
    Obj<UILabel> rankingPts;
    Obj<UILabel> remaingDay;
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const std::shared_ptr<Tovrin1::Model::EventInfo>& eventInfo);
    void onClick_Back();
    void onClick_RewardConfirm();
    void onClick_Ranking();
};
