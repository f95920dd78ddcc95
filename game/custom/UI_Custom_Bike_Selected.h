#pragma once

// One bike's detail ("Menu_Custom_Bike_Selected"), on gv.CustomSelectedBike: its status panel; equip (the
// comparison with the equipped bike, whose change sends "/change_equip_bike" for the active preset); strengthen
// (or raise the limit at its cap, nothing at the highest level), veyl composition and decomposition, each opened
// stacked. Back closes an open comparison first. Main thread only.

#include "game/custom/CustomRules.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UIButton;
class UILabel;
class UI_BikeStatus;

class UI_Custom_Bike_Selected : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_Selected, MenuContents)
public:
    Obj<UIButton> buttonEquip;
    Obj<UILabel> buttonEquipLabel;
    Obj<TavroEngine::GameObject> buttonStrengthen;
    Obj<UILabel> buttonStrengthenLabel;
    Obj<UIButton> buttonDecomposition;
    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;

    Tovrin1::Custom::StrengthenState bikeState = Tovrin1::Custom::StrengthenState::Strengthen;
    std::shared_ptr<Tovrin1::Model::Bike> BikeData;
    Obj<TavroEngine::GameObject> BikeStatusComparison;

    void onEnter(CompleteEventHandler handler) override;
    void setButton(const Tovrin1::Model::Bike& bike);
    void onClick_Equip();
    void onClick_StatusComparisonChange();
    void onClick_Strengthen();
    void onClick_VeylCompose();
    void onClick_Decomposition();
    void onClick_Back();
    void changeBike();
    void onChangeEquipBike(std::shared_ptr<Tovrin1::Model::Bike> newBike);
    void onChangeEquipBikeFailed(int errorCode);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
};
