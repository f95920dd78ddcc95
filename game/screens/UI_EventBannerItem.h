#pragma once

// One banner of the home screen's strip of running events: the event's picture (its ranking-result picture for a
// ranking result that has one), the bonus-time badge, and a tap that hands the event to the home screen. Made from
// "Prefabs/UI/UI_EventBannerItem" by create. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/EventRows.h"
#include "game/data/util/GameObjectUtils.h"

class UISprite;

class UI_EventBannerItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EventBannerItem, MyScriptBehaviour)
public:
    Obj<UISprite> sprite;
    Obj<TavroEngine::GameObject> bonusTime;
    Obj<TavroEngine::GameObject> Target;
    Obj<TavroEngine::GameObject> bonusTimeTarget;
    Tovrin1::Model::EventInfo EventInfoData;

    static Obj<UI_EventBannerItem> create(const Obj<TavroEngine::GameObject>& target,
                                          const Obj<TavroEngine::GameObject>& parent,
                                          const Tovrin1::Model::EventInfo& eventInfo);
    void setData(const Tovrin1::Model::EventInfo& eventInfo);
    void onClick_EventBannerItem();
    // The asset the picture is loaded from: empty when the event has none.
    static std::string PictureAsset(const Tovrin1::Model::EventInfo& eventInfo);
};
