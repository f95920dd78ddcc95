/*
 * Supplies the bike's side of an over-limit whose general flow lives in the base class: which bike
 * is raised, its texts and error codes, the preview, the confirmation and the request. The
 * overrides read SelectedBikeData, which readItem takes from gv.CustomSelectedBike, and most
 * dereference it unchecked, so hasItem must hold before they are called. A successful reply puts
 * the raised bike into gv while SelectedBikeData keeps the old one, which gives the presentation
 * both states.
 */
#include "game/custom/UI_Custom_Bike_OverLimit.h"

#include "game/custom/CustomKit.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Bike;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

// Nothing is listed for this class itself; its body stays empty.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_OverLimit, "", "Tovrin1.dll") {}

// Turns the reply into calls on the screen as long as the screen exists. A null response is passed
// on as a null bike, which onOverLimitBike rejects with a warning.
class UI_Custom_Bike_OverLimit::BikeListener : public Tovrin1::Network::OverLimitBikeListener::IEventListener {
public:
    explicit BikeListener(Obj<UI_Custom_Bike_OverLimit> screen) : m_Screen(std::move(screen)) {}
    void onOverLimitBike(Tovrin1::Network::OverLimitBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitBike(response != nullptr ? response->OverLimitBike : nullptr);
    }
    void onOverLimitBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitFailed(code);
    }

private:
    Obj<UI_Custom_Bike_OverLimit> m_Screen;
};

// Shares ownership of the row, so the bike stays alive here even after onOverLimitBike has put
// another one into gv.
void UI_Custom_Bike_OverLimit::readItem() {
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
}

String UI_Custom_Bike_OverLimit::itemName() const {
    return Localization::Get(Text(SelectedBikeData->Name));
}

// The texts are built on the first call and live until the program ends, so the returned reference
// stays valid.
const UI_Custom_OverLimitScreen::Texts& UI_Custom_Bike_OverLimit::texts() const {
    static const Texts bike{u"Menu_Custom_Bike_OverLimitBikeMaterial", u"Error_Bike_Material_Not_Exists",
                            u"Message_Menu_Custom_Bike_OverLimit_Check_BikeOverLimitTicket",
                            u"Confirm_Menu_Custom_Bike_OverLimitBikeMaterial_Check_Yes",
                            u"Menu_Custom_Bike_ResultOverLimit"};
    return bike;
}

std::vector<Tovrin1::Custom::KnownError> UI_Custom_Bike_OverLimit::knownErrors() const {
    return {{246, u"Error_OverLimitTicket_Not_Exists"},
            {206, u"Error_Over_Limit_Bike_Failed", u"Failed"},
            {40, u"Error_Kor_Not_Enough", u"Failed"}};
}

// Without gv the base class's values stand in, since a reference has to be returned in either
// case.
const gv::ItemDescription& UI_Custom_Bike_OverLimit::itemTicketValues() const {
    const gv* g = gv::Instance();
    return g != nullptr ? g->BikeOverLimitTicket : UI_Custom_OverLimitScreen::itemTicketValues();
}

bool UI_Custom_Bike_OverLimit::showPreview(const PreCompositionResponse& response) {
    gv* g = gv::Instance();
    // An inactive screen means the player has left, so a late preview changes neither gv nor the
    // panels, and false tells the caller that nothing was shown.
    if (g == nullptr || !gameObject()->activeSelf())
        return false;
    // Stored in gv as well as shown, so the previewed result outlasts this response.
    g->CustomBikeAddValue = response.PreBikeResult;
    ClearChildren(statusParent);
    Obj<GameObject> panel =
        UI_BikeStatus::create(gameObject(), statusParent, *SelectedBikeData, response.PreBikeResult.get(), false,
                              UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    showCost();
    // The material an over-limit asks for: a bike of this kind at this bike's cap.
    ClearChildren(materialParent);
    UI_BikeOverLimitMaterialItem::create(materialParent, *SelectedBikeData);
    // The layout runs after the new cell is in place, as it can only arrange children that exist.
    TavroLibs::LoomUtils::reposition(materialParent);
    onChargeFeverGauge(response.GreatSuccessProb);
    return true;
}

// Asks for the bikes that share this one's BikeId, the kind, as opposed to Id, which names the
// single bike. Each row is cut down to its id and level, the form the base class takes, and a
// missing id becomes an empty string.
void UI_Custom_Bike_OverLimit::readSameKind() {
    Obj<UI_Custom_Bike_OverLimit> self(this);
    RequestHelper::getBikeList({[self](std::vector<Bike> bikes) {
                                    std::vector<Tovrin1::Custom::SameKindItem> sameKind;
                                    // Two bikes at levels 30 and 50 give two entries in the order
                                    // received; nothing is filtered or sorted here.
                                    for (const Bike& b : bikes)
                                        sameKind.push_back({b.Id.value_or(""), b.Level});
                                    if (self != nullptr)
                                        self->onGetSameKindList(sameKind);
                                },
                                [self] {
                                    if (self != nullptr)
                                        self->onGetSameKindListFailed();
                                }},
                               SelectedBikeData->BikeId);
}

// The caption is empty, so the message alone carries the question. Without user data the bike
// counts as neither equipped nor held by a preset.
void UI_Custom_Bike_OverLimit::confirmItem(const String& message, std::function<void()> onYes) {
    const Bike& b = *SelectedBikeData;
    const User* my = My();
    Tovrin1::Custom::CompositionFrame::confirm(String::Empty(), message, texts().yes, GameEnum::Item::Bike, b, b.Rarity,
                                               my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew,
                                               my != nullptr && my->isPresetBike(b.Id), std::move(onYes));
}

std::shared_ptr<Tovrin1::Model::Item> UI_Custom_Bike_OverLimit::ticketFor(int32_t ticketType) const {
    // The bike screens build the ticket from the login's values of its kind.
    const gv* g = gv::Instance();
    if (g == nullptr)
        return nullptr;
    // A type other than the bike's own ticket type falls to the general over-limit ticket. The
    // kind and its values are chosen by the same flag and so cannot be mixed.
    const bool bike = ticketType == itemTicketType();
    return std::make_shared<Tovrin1::Model::Item>(Tovrin1::Custom::CompositionFrame::ticketItem(
        bike ? GameEnum::MaterialType::BikeOverLimitTicket : GameEnum::MaterialType::OverLimitTicket,
        bike ? g->BikeOverLimitTicket : g->OverLimitTicket));
}

void UI_Custom_Bike_OverLimit::sendRequest(const Tovrin1::Model::Item* ticket) {
    if (!m_BikeListener)
        m_BikeListener = std::make_shared<BikeListener>(Obj<UI_Custom_Bike_OverLimit>(this));
    // The \"0\" fills the material's place, since this way of raising the cap names no material
    // bike; a ticket, if there is one, travels in the last argument.
    RequestHelper::overLimitBike(m_BikeListener, SelectedBikeData->Id, NString("0"), ticket);
}

void UI_Custom_Bike_OverLimit::onOverLimitBike(std::shared_ptr<Bike> raised) {
    if (raised == nullptr || SelectedBikeData == nullptr) {
        Logger::warning("[Bike_OverLimit] the reply holds no bike");
        return;
    }
    // Only gv moves on to the raised bike. SelectedBikeData must keep the old row, because the
    // presentation below takes it as the state before and raised as the state after.
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = raised;
    // With a ticket the presentation shows the ticket as the material; the bike stands for both otherwise.
    onOverLimited([&] {
        return DirectionEvolutionBike::create(direction, SelectedBikeData.get(), SelectedBikeData.get(), raised.get(),
                                              Ticket.get());
    });
}

// Clears what showPreview put under the material and the fever gauge's parent. The status panel
// stays until the next preview replaces it.
void UI_Custom_Bike_OverLimit::beforeLeave() {
    ClearChildren(materialParent);
    ClearChildren(feverParent);
}
