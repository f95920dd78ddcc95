#pragma once

// The roulette menu ("Menu_Roulette"): the paid roulettes open now as a paged row of banners
// (UI_RouletteBannerItem), the page arrows, and the start button that suits the roulette on the page: the normal
// one, the campaign one, or, when the player holds that roulette's ticket, the ticket button with its name and
// count. Each page change looks the ticket up again. Starting hands the list and the page to the paid roulette
// (gv.ChargeRouletteInfoList, gv.SelectedChargeRouletteIndex, gv.ReturnMenu "Menu_Roulette") and changes to
// "ChargeRoulette"; leaving clears the hand-over. With no roulette open a box says so and the home menu follows.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/model/Item.h"
#include "game/data/model/RaidRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

class UIButton;
class UILabel;
class UISprite;
class UI_ScrollBanner;

class UI_Roulette : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Roulette, MenuContents)
public:
    using RouletteInfo = Tovrin1::Model::RouletteInfo;

    Obj<TavroEngine::GameObject> rouletteInfoObj;
    Obj<TavroEngine::GameObject> rouletteInfoListParent;
    Obj<UI_ScrollBanner> scrollBanner;
    Obj<UIButton> normalButton, campaignButton, ticketButton;
    Ref<System::Array<Obj<UILabel>>> buttonLabel;
    Obj<UILabel> ticketButtonLabel;
    Obj<TavroEngine::GameObject> leftButton, rightButton;

    std::vector<std::shared_ptr<RouletteInfo>> RouletteInfoList;
    bool m_ListArrived = false;
    int32_t SelectedRouletteIndex = -1;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void initialize();
    IEnumerator waitExplanationStepFinish();
    void onGetRouletteInfoList(std::vector<RouletteInfo> list);
    void createRouletteInfoList();
    void onClick_StarRoulette();
    void Update();
    void onGetItem(std::optional<Tovrin1::Model::Item> ticket);
    void onGetItemFailed();
};

class UI_RouletteBannerItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_RouletteBannerItem, MyScriptBehaviour)
public:
    Obj<UISprite> bannerSprite;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::RouletteInfo> RouletteInfoData;

    // "RouletteBannerItem - " + id under `parent`, from the prefab "Prefabs/UI/UI_RouletteBannerItem" (a bare
    // object with the component when the prefab is missing, logged).
    static Obj<UI_RouletteBannerItem> create(const Obj<TavroEngine::GameObject>& target,
                                             const Obj<TavroEngine::GameObject>& parent,
                                             std::shared_ptr<Tovrin1::Model::RouletteInfo> rouletteInfo);
    void setData(const std::shared_ptr<Tovrin1::Model::RouletteInfo>& rouletteInfo);
};
