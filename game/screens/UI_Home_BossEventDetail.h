#pragma once

// The detail screen of a boss-defeat event ("Menu_Home_BossEventDetail"), stacked over home when its banner is
// tapped (the event is gv.EventInfoData): the event's large picture, its long description in a scrollable text
// whose collider covers the whole text, the event as a list item with its filter, the reward button when the event
// has rewards, and the missions button that opens "Menu_Mission_EventMissionList" for the event's category.
// Entering it again for the same event (back from its mission list) keeps the scroll position; another event
// resets it. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UILabel;
class UISprite;
namespace TavroEngine {
class BoxCollider;
}

class UI_Home_BossEventDetail : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_BossEventDetail, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> eventItemParent;
    Obj<UISprite> banner;
    Obj<UILabel> detail;
    Obj<TavroEngine::BoxCollider> detailCollider;
    Obj<TavroEngine::GameObject> RewardButton;
    Obj<TavroEngine::GameObject> MissionButton;
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;
    bool IsResetScroll = false;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const std::shared_ptr<Tovrin1::Model::EventInfo>& eventInfo);
    void onClick_Back();
    void onClick_RewardConfirm();
    void onClick_Mission();
};

namespace EventDetailRules {
// The description block's collider: 880 units wide, as tall as the text, its centre `k` times the text's height
// below or above the label's origin (k 0.5 on the campaign screen, -0.5 on the boss and ranking screens); the x of
// the centre and the z of both stay as they were.
struct ColliderBox {
    TavroEngine::Vector3 size, center;
};
ColliderBox DescriptionCollider(float textHeight, float k, const TavroEngine::Vector3& size,
                                const TavroEngine::Vector3& center);
// The description block of the event detail screens: `detail` shows the localised text of the key `key` (its
// decimal text), made pixel-perfect, and `collider` then covers it as DescriptionCollider says.
void ShowDescription(const Obj<UILabel>& detail, const Obj<TavroEngine::BoxCollider>& collider, int64_t key, float k);
// Whether entering the screen for `next` resets its scroll: no event shown yet, or another event's id.
bool ResetsScroll(const Tovrin1::Model::EventInfo* shown, const Tovrin1::Model::EventInfo* next);
// The event home chose (gv.EventInfoData); none without the global values.
std::shared_ptr<Tovrin1::Model::EventInfo> ChosenEvent();
// The mission list's category for the event's missions (gv.SelectMissionCategory); nothing without the global
// values.
void ChooseMissionCategory(GameEnum::MissionCategory category);
} // namespace EventDetailRules
