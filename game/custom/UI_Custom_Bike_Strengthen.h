#pragma once

// The bike strengthening ("Menu_Custom_Bike_Strengthen"), on gv.CustomSelectedBike, on the composition frame: the
// preview ("/pre_composition", cached in gv for the stacked visit, normal and bulk), the status panel with the
// increments, the great-success rate, the Kor cost, the needed materials and their held counts, the tickets; execute
// opens the process-select window when tickets are held (outside bulk mode), else checks Kor and materials; the
// chosen way is confirmed in the icon box and sent ("/strengthen_bike"); the presentation plays until
// `directionSecond`, a touch or back, and the result screen opens stacked. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;
class UI_BikeStatus;
class UI_StrengthenMaterialItem;
namespace Tovrin1::Network {
class PreCompositionResponse;
class StrengthenBikeResponse;
} // namespace Tovrin1::Network

class UI_Custom_Bike_Strengthen : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_Strengthen, MenuContents)
public:
    enum class WindowKind : int32_t { Initial = 0, ProcessSelect = 1 };
    enum class ProcessSelectType : int32_t { NeedMaterial = 0, StrengthenTicket = 1, StrengthenMaterialTicket = 2 };

    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;
    Obj<TavroEngine::GameObject> materialScrollView, materialParent;
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> windowList;
    // Ticket rows, in the order strengthen material ticket, bike strengthen ticket, strengthen ticket.
    Ref<System::Array<Obj<UISprite>>> initialWindowTicketIcons, initialWindowTicketIconBackgrounds,
        initialWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> initialWindowTicketCountValues;
    Obj<UILabel> buttonLabel;
    Ref<System::Array<Obj<UISprite>>> buttonSpriteList;
    Ref<System::Array<Obj<UISprite>>> processSelectWindowTicketIcons, processSelectWindowTicketIconBackgrounds,
        processSelectWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> processSelectWindowTicketCountValues;
    Obj<UILabel> processSelectWindowStrengthenMaterialTicketNeedCountValue;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> shortageItemList;
    Ref<System::Array<Obj<UILabel>>> shortageItemNames, shortageItemCounts;
    Obj<UILabel> shortageItemKor;
    Obj<TavroEngine::GameObject> notShortageDescription;
    Obj<UILabel> descriptionStrengthenMaterialTicket, descriptionNotUseTicket;
    Ref<System::Array<Obj<UISprite>>> strengthenMaterialTicketButtonSpriteList, strengthenTicketButtonSpriteList,
        notUseTicketButtonSpriteList;
    Obj<UIButton> bulkButton;
    Obj<UILabel> bulkLabel;

    std::shared_ptr<Tovrin1::Model::Bike> BikeData;
    std::shared_ptr<Tovrin1::Model::Item> Ticket;
    ProcessSelectType SelectedProcess = ProcessSelectType::NeedMaterial;
    Tovrin1::Custom::Shortage Short;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();
    bool IsConsumptionRead = false; // the consumption list was asked for after the material rows

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void preComposition(bool isBulk);
    Tovrin1::Network::PreCompositionResponse* getPreCompositionResponse() const;
    void onPreComposition(std::shared_ptr<Tovrin1::Network::PreCompositionResponse> response);
    void onPreCompositionFailed(int errorCode);
    void onGetConsumptionItemList(std::vector<Tovrin1::Model::Item> list);
    void onGetConsumptionItemListFailed();
    void changeWindow(WindowKind window);

    void onClick_Execute();
    void onClick_BulkComposition();
    void onClick_SelectNeedMaterial();
    void onClick_SelectStrengthenTicket();
    void onClick_SelectStrengthenMaterialTicket();
    void onClick_MaterialIcon(Obj<UI_StrengthenMaterialItem> item);
    void onChargeFeverGauge(int32_t value);
    void strengthenBikeConfirm(ProcessSelectType type);
    void StrengthenBikeRequest(ProcessSelectType type);
    void onStrengthenBike(std::shared_ptr<Tovrin1::Model::Bike> strengthened);
    void onStrengthenBikeFailed(int errorCode);
    void endDirection();
    void onClick_Back();

    class Listener;

private:
    void setBikeData(const Tovrin1::Network::PreCompositionResponse& response);
    void setInitialWindow();
    void setProcessSelectWindow();
    void setShortageItemList();
    void createCommonObject();
    void fadeInLatch();
    std::shared_ptr<Listener> m_Listener;
};
