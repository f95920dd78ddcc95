#pragma once

// The bike over-limit ("Menu_Custom_Bike_OverLimit") on the composition frame, on gv.CustomSelectedBike: the
// server's preview of the raised cap ("/pre_composition", not cached), the bike's over-limit cost, the bike and
// general over-limit tickets held, and whether another bike of the same kind stands at the bike's level. The
// over-limit button opens the process-select window while a ticket is held; otherwise (and from that window's
// material button) Kor short gives its box, a material at hand opens the material selection
// ("Menu_Custom_Bike_OverLimitBikeMaterial"), none gives its box and then the selection anyway. The ticket way is
// confirmed in the icon box and sent here ("/over_limit_bike" with the bike's ticket while one is held, else the
// general one); the presentation DirectionEvolutionBike plays and "Menu_Custom_Bike_ResultOverLimit" opens stacked.
// Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>

class UILabel;
class UISprite;
class UI_BikeStatus;
namespace Tovrin1::Network {
class PreCompositionResponse;
class OverLimitBikeResponse;
} // namespace Tovrin1::Network

class UI_Custom_Bike_OverLimit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_OverLimit, MenuContents)
public:
    enum class WindowKind : int32_t { Initial = 0, ProcessSelect = 1 };
    enum class ProcessSelectType : int32_t { NeedMaterial = 0, OverLimitTicket = 1 };

    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;
    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> materialParent;
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> windowList;
    // Ticket rows: the bike over-limit ticket, then the general over-limit ticket.
    Ref<System::Array<Obj<UISprite>>> initialWindowTicketIcons, initialWindowTicketIconBackgrounds,
        initialWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> initialWindowTicketCountValues;
    Ref<System::Array<Obj<UISprite>>> buttonSpriteList;
    Ref<System::Array<Obj<UISprite>>> processSelectWindowTicketIcons, processSelectWindowTicketIconBackgrounds,
        processSelectWindowTicketRarities;
    Ref<System::Array<Obj<UILabel>>> processSelectWindowTicketCountValues;
    // The first row names the missing material bike, the last the missing Kor.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> shortageItemList;
    Ref<System::Array<Obj<UILabel>>> shortageItemNames, shortageItemLevels;
    Obj<UILabel> shortageItemKor;
    Obj<TavroEngine::GameObject> notShortageDescription;
    Ref<System::Array<Obj<UISprite>>> overLimitTicketButtonSpriteList, notUseTicketButtonSpriteList;
    Obj<UILabel> descriptionNotUseTicket;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;

    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData;
    std::shared_ptr<Tovrin1::Model::Item> Ticket;
    Tovrin1::Custom::OverLimitTickets Tickets;
    bool IsKorShort = false, IsMaterialShort = false;
    bool IsMaterialChecked = false; // the same-kind bikes were read this visit
    ProcessSelectType SelectedProcess = ProcessSelectType::OverLimitTicket;
    std::shared_ptr<Tovrin1::Custom::CompositionFrame> Frame = std::make_shared<Tovrin1::Custom::CompositionFrame>();

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void precomPosition();
    void onPreComposition(const Tovrin1::Network::PreCompositionResponse& response);
    void onPreCompositionFailed(int errorCode);
    void onGetConsumptionItemList(const std::vector<Tovrin1::Model::Item>& list);
    void onGetBikeList(const std::vector<Tovrin1::Model::Bike>& list);
    void changeWindow(WindowKind window);

    void onClick_SelectBikeMaterial();
    void onClick_SelectOverLimitTicket();
    void onClick_SelectNeedMaterial();
    void onChargeFeverGauge(int32_t value);
    void overLimitBikeConfirm(ProcessSelectType type);
    void overLimitBike(ProcessSelectType type);
    void onOverLimitBike(std::shared_ptr<Tovrin1::Model::Bike> raised);
    void onOverLimitBikeFailed(int errorCode);
    void endDirection();
    void onClick_Back();

    class Listener;

private:
    void setInitialWindow();
    void setProcessSelectWindow();
    // The material way: Kor, then whether a material bike is at hand.
    void materialWay(bool ticketTest);
    std::shared_ptr<Listener> m_Listener;
};
