#pragma once

// The bike over-limit's material choice ("Menu_Custom_Bike_OverLimitBikeMaterial"), stacked on the over-limit
// screen, on gv.CustomSelectedBike: the player's other bikes of the same kind as cells, dimmed when below the bike's
// current cap, equipped or protected. A tapped bike is remembered at once; a material over-limited more often than
// the bike, or carrying veyl compositions, is warned about first; the final question names the bike raised (and the
// material's preset); Yes sends "/over_limit_bike" with the material and no ticket, the presentation plays and
// "Menu_Custom_Bike_ResultOverLimit" opens stacked. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UI_BikeItem;

class UI_Custom_Bike_OverLimitBikeMaterial : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_OverLimitBikeMaterial, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, bikeMaterialParent;
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData, MaterialBikeData;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void onGetBikeList(const std::vector<Tovrin1::Model::Bike>& list);
    void onCreate_Item(Obj<UI_BikeItem> item);
    void onClick_BikeMaterialItem(Obj<UI_BikeItem> item);
    void finalConfirm(std::shared_ptr<Tovrin1::Model::Bike> material);
    void overLimitBike();
    void onOverLimitBike(std::shared_ptr<Tovrin1::Model::Bike> raised);
    void onOverLimitBikeFailed(int errorCode);
    void endDirection();
    void onClick_Back();

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
};
