/*
 * Supplies the bike's side of the shared strengthen screen: the base class runs the flow and asks
 * the overrides here for the bike's values, texts, dialog and request. A preview response is
 * turned into numbers by previewOf and into the status panel by showStatus. sendRequest starts the
 * strengthening, and the reply returns through BikeListener to onStrengthenBike or to the base's
 * failure handling. Two values are left in gv for the result menu: the preview increments and the
 * strengthened bike.
 */
#include "game/custom/UI_Custom_Bike_Strengthen.h"

#include "game/custom/CustomKit.h"
#include "game/custom/DirectionStrengthenBike.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Bike;
using Tovrin1::Network::PreCompositionResponse;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_Strengthen, "", "Tovrin1.dll") {}

class UI_Custom_Bike_Strengthen::BikeListener : public Tovrin1::Network::StrengthenBikeListener::IEventListener {
public:
    explicit BikeListener(Obj<UI_Custom_Bike_Strengthen> screen) : m_Screen(std::move(screen)) {}
    void onStrengthenBike(Tovrin1::Network::StrengthenBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenBike(response != nullptr ? response->StrengthenedBike : nullptr);
    }
    void onStrengthenBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenFailed(code);
    }

private:
    Obj<UI_Custom_Bike_Strengthen> m_Screen;
};

void UI_Custom_Bike_Strengthen::onEnter(CompleteEventHandler handler) {
    const gv* g = gv::Instance();
    // Set before the base's onEnter, since hasItem, itemId and itemLevel all read BikeData. Apart
    // from hasItem, the overrides dereference it unchecked, so they may be called only while
    // hasItem is true.
    BikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    UI_Custom_StrengthenScreen::onEnter(std::move(handler));
}

std::optional<UI_Custom_StrengthenScreen::PreviewValues>
UI_Custom_Bike_Strengthen::previewOf(const PreCompositionResponse& r) const {
    // A response for another kind of item, or one without a bike preview, gives no values at all
    // instead of zeros.
    if (r.PreBikeResult == nullptr)
        return std::nullopt;
    // The materials are passed as a pointer into the response's row, not as a copy, so the values
    // must not be kept longer than that row.
    return PreviewValues{r.PreBikeResult->Level, r.PreBikeResult->StrengthenCost,
                         &r.PreBikeResult->StrengthenMaterials};
}

void UI_Custom_Bike_Strengthen::showStatus(const PreCompositionResponse& r) {
    // Kept in gv so that the result screen can show the same increments after this screen is left.
    // Each new preview overwrites it, so the last one shown is the one the result uses.
    if (gv* g = gv::Instance())
        g->CustomBikeAddValue = r.PreBikeResult;
    ClearChildren(statusParent);
    Obj<TavroEngine::GameObject> panel =
        UI_BikeStatus::create(gameObject(), statusParent, *BikeData, r.PreBikeResult.get(), false,
                              UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
}

const UI_Custom_StrengthenScreen::Texts& UI_Custom_Bike_Strengthen::texts() const {
    // Built once and shared, so the returned reference stays valid after the call.
    static const Texts bike{
        u"Label_Menu_Custom_Bike_Strengthen_Execute", u"Label_Menu_Custom_Bike_Strengthen_Execute_Bulk",
        u"Caption_Menu_Custom_Bike_Strengthen_Check", u"Label_Menu_Custom_Bike_Strengthen_Confirm_Yes"};
    return bike;
}

bool UI_Custom_Bike_Strengthen::tutorialStage() const {
    const User* my = My();
    return my != nullptr && my->Tutorial != nullptr && my->Tutorial->IsShowCustomBikeStrengthen;
}

void UI_Custom_Bike_Strengthen::confirmItem(const String& caption, const String& message, const char16_t* yesKey,
                                            std::function<void()> onYes) {
    const Bike& b = *BikeData;
    const User* my = My();
    // The equipped and preset marks need the user's row; without a user both are false and the
    // dialog still opens.
    Tovrin1::Custom::CompositionFrame::confirm(caption, message, yesKey, GameEnum::Item::Bike, b, b.Rarity,
                                               my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew,
                                               my != nullptr && my->isPresetBike(b.Id), std::move(onYes));
}

String UI_Custom_Bike_Strengthen::itemName() const {
    return Localization::Get(Text(BikeData->Name));
}

void UI_Custom_Bike_Strengthen::sendRequest(int64_t addLevel, const Tovrin1::Model::Item* ticket) {
    // Created at the first request and reused; it holds a handle to the screen, which it checks
    // before passing on a reply.
    if (!m_BikeListener)
        m_BikeListener = std::make_shared<BikeListener>(Obj<UI_Custom_Bike_Strengthen>(this));
    Tovrin1::Network::RequestHelper::strengthenBike(m_BikeListener, *BikeData, addLevel, std::nullopt, ticket);
}

// Maps the server's codes for this request to text keys: 45, for example, gives the same
// missing-bike text as on the bike's detail screen. A new code with its own message is added here.
std::vector<Tovrin1::Custom::KnownError> UI_Custom_Bike_Strengthen::knownErrors() const {
    return {{40, u"Error_Kor_Not_Enough"},
            {45, u"Error_Bike_Not_Exist"},
            {167, u"Error_Bike_Material_Not_Exists"},
            {192, u"Error_Strengthen_Bike_Limited"},
            {203, u"Error_Material_Not_Enough"},
            {244, u"Error_StrengthenMaterialTicket_Not_Enough"},
            {245, u"Error_StrengthenTicket_Not_Enough"}};
}

void UI_Custom_Bike_Strengthen::onStrengthenBike(std::shared_ptr<Bike> strengthened) {
    // Stored before the presentation starts, because the result menu reads the new bike from gv on
    // entry. A null reply is stored as well, so an older result cannot be shown in its place.
    if (gv* g = gv::Instance())
        g->StrengthenBikeResult = strengthened;
    // The lambda refers to the local pointer, so onStrengthened has to call it before returning
    // and must not store it.
    onStrengthened([&] { return DirectionStrengthenBike::create(direction, strengthened.get()); });
}
