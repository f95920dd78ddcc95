#pragma once

// The detail screen of a campaign ("Menu_Home_EventDetail"), stacked over home when its banner is tapped (the event
// is gv.EventInfoData): one of two page layouts (index 1 when the event names a menu and its label, with a button
// to that menu; index 0 otherwise) shows the campaign's picture (the ranking result's own picture for a ranking
// result, none when the campaign has none, the description then moved up) and its long description in a scrollable
// text whose collider covers the whole text. Its buttons open the event's missions, the two fixed information pages
// (UI_Home_EventDetailRanking "Menu_Home_EventDetailRanking", UI_Home_EventDetailReward
// "Menu_Home_EventDetailReward"), the event's web page when it has one, and the named menu. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/EventRows.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"

#include <memory>

class UILabel;
class UISprite;
namespace TavroEngine {
class BoxCollider;
}

class UI_Home_EventDetail : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_EventDetail, MenuContents)
public:
    template <class T> using Array = Ref<System::Array<Obj<T>>>;

    Array<TavroEngine::GameObject> windowObject, scrollView, parent;
    Array<UISprite> banner;
    Array<UILabel> detail;
    Array<TavroEngine::BoxCollider> detailCollider;
    Obj<TavroEngine::GameObject> WebDetailButton, MenuLinkButton;
    Obj<UILabel> MenuLinkLabel;
    TavroEngine::Vector3 DetailLabelPositionNormal = TavroEngine::Vector3(0, -12, 0);
    TavroEngine::Vector3 DetailLabelPositionSpriteNone = TavroEngine::Vector3(0, 148, 0);
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const std::shared_ptr<Tovrin1::Model::EventInfo>& eventInfo);
    void onClick_Back();
    void onClick_RewardConfirm();
    void onClick_Mission();
    void onClick_Ranking();
    void onClick_WebDetailPage();
    void onClick_MenuLink();

    // The layout an event uses: 1 when it names both a menu and that menu's label, else 0.
    static int32_t LayoutOf(const Tovrin1::Model::EventInfo& e);
    // The picture a layout shows and where the description then stands: the ranking result's own picture for a
    // ranking result that has one, else the campaign's; none (an empty asset name) when the campaign has none.
    struct Picture {
        std::string assetName;
        bool shown = false;
    };
    static Picture PictureOf(const Tovrin1::Model::EventInfo& e);
};

// The campaign's fixed information pages: their content is the prefab's; back returns to the campaign.
class UI_Home_EventDetailRanking : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_EventDetailRanking, MenuContents)
public:
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const std::shared_ptr<Tovrin1::Model::EventInfo>&) {}
    void onClick_Back();
};

class UI_Home_EventDetailReward : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Home_EventDetailReward, MenuContents)
public:
    std::shared_ptr<Tovrin1::Model::EventInfo> EventInfoData;

    void onEnter(CompleteEventHandler handler) override;
    void setData(const std::shared_ptr<Tovrin1::Model::EventInfo>&) {}
    void onClick_Back();
};
