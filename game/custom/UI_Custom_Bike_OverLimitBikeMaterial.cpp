/*
 * Lets the player pay for an over-limit with another bike, supplying the bike's side of the base
 * class's material flow. readList fetches the candidates, onGetBikeList makes them into cells, and
 * a tap records the material and hands its id and counts to chooseMaterial. sendRequest then sends
 * the ids of both bikes, and the reply ends in the presentation. SelectedBikeData is the bike
 * being raised and MaterialBikeData the one given up; the first must be set before the overrides
 * that dereference it are called.
 */
#include "game/custom/UI_Custom_Bike_OverLimitBikeMaterial.h"

#include "game/custom/UI_VeylMessageBox.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_BikeItem.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Bike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

// The two methods registered here are the ones onGetBikeList names by string when it makes a cell,
// so a renamed method needs its string changed too.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_OverLimitBikeMaterial, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_OverLimitBikeMaterial;
    klass.Fields<&S::veylMessageBox>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_BikeMaterialItem>();
}

// Passes the answer on while the screen exists; a null response arrives as a null bike and is
// turned away in onOverLimitBike.
class UI_Custom_Bike_OverLimitBikeMaterial::Listener : public Tovrin1::Network::OverLimitBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_OverLimitBikeMaterial> screen) : m_Screen(std::move(screen)) {}
    void onOverLimitBike(Tovrin1::Network::OverLimitBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitBike(response != nullptr ? response->OverLimitBike : nullptr);
    }
    void onOverLimitBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitFailed(code);
    }

private:
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> m_Screen;
};

void UI_Custom_Bike_OverLimitBikeMaterial::readItem() {
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    // Drops the choice of an earlier visit, so the request cannot name a material the player has
    // not tapped this time.
    MaterialBikeData.reset();
}

String UI_Custom_Bike_OverLimitBikeMaterial::itemName() const {
    return Localization::Get(Text(SelectedBikeData->Name));
}

const UI_Custom_OverLimitMaterialScreen::Texts& UI_Custom_Bike_OverLimitBikeMaterial::texts() const {
    static const Texts bike{u"Message_UI_OverLimitBikeMaterialItem_MoreOverLimit",
                            u"Confirm_UI_OverLimitBikeMaterialItem_Worning_Yes",
                            u"Message_UI_OverLimitBikeMaterialItem_VeylComposition",
                            u"Message_UI_OverLimitBikeMaterialItem_MoreOverLimit_VeylComposition",
                            u"Caption_Menu_Custom_Bike_OverLimitBikeMaterial_Check",
                            u"Message_Menu_Custom_Bike_OverLimitBikeMaterial_Check",
                            u"Message_Menu_Custom_SelectBikeMaterialPreseted",
                            u"Confirm_Menu_Custom_Bike_OverLimitBikeMaterial_Check_Yes",
                            u"Menu_Custom_Bike_ResultOverLimit"};
    return bike;
}

// Ticket errors have no entry, as this screen sends no ticket with its request.
std::vector<Tovrin1::Custom::KnownError> UI_Custom_Bike_OverLimitBikeMaterial::knownErrors() const {
    return {{206, u"Error_Over_Limit_Bike_Failed", u"Failed"}, {40, u"Error_Kor_Not_Enough", u"Failed"}};
}

void UI_Custom_Bike_OverLimitBikeMaterial::readList() {
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> self(this);
    // The same-kind read leaves the selected bike out.
    RequestHelper::getSameBikeList({[self](std::vector<Bike> list) {
                                        if (self != nullptr)
                                            self->onGetBikeList(list);
                                    },
                                    [self] {
                                        if (self != nullptr)
                                            Tovrin1::Custom::AnswerReadFailure();
                                    }},
                                   *SelectedBikeData);
}

void UI_Custom_Bike_OverLimitBikeMaterial::onGetBikeList(const std::vector<Bike>& list) {
    // The list arrives after a request, so the screen may be inactive by now; building cells then
    // would fill a screen nobody sees.
    if (!gameObject()->activeSelf())
        return; // the player has left
    // Copied into locals so that the cell maker holds its own handles and needs no pointer to the
    // screen.
    const Obj<TavroEngine::GameObject> target = gameObject(), parent = materialParent;
    Tovrin1::Custom::BuildCellList(materialParent, scrollView, list, target, [target, parent](const Bike& b, size_t) {
        return Tovrin1::Custom::MadeOf(UI_BikeItem::create(parent, target, b, String(u"onCreate_Item"),
                                                           String(u"onClick_BikeMaterialItem"),
                                                           UI_BikeItem::DispType::HitPoint));
    });
    // Called only after the cells exist, and not at all when the player has left.
    onListBuilt();
}

// Decides for each new cell whether it is dimmed, judging the candidate's level against the
// selected bike's current cap. With a cap of 50 a level 49 bike is dimmed and a level 50 one is
// not, unless it is equipped or protected.
void UI_Custom_Bike_OverLimitBikeMaterial::onCreate_Item(Obj<UI_BikeItem> item) {
    if (item == nullptr || item->BikeData() == nullptr || SelectedBikeData == nullptr)
        return;
    const Bike& b = *item->BikeData();
    const User* my = My();
    item->setDisplayTouchFilter(Tovrin1::Custom::OverLimitMaterialFiltered(
        b.Level, SelectedBikeData->CurrentLimitLevel(), my != nullptr && b.Id == my->EquipBikeId, b.Protected));
}

void UI_Custom_Bike_OverLimitBikeMaterial::onClick_BikeMaterialItem(Obj<UI_BikeItem> item) {
    // Taps are also ignored while the presentation runs, so the material cannot change under it.
    if (item == nullptr || item->BikeData() == nullptr || SelectedBikeData == nullptr || Frame->IsRunDirection)
        return;
    Logger::info("Click => Custom_Bike_OverLimitBikeMaterial_Item");
    // The bike's screen remembers the tapped bike at once; the next tap replaces it.
    MaterialBikeData = std::make_shared<Bike>(*item->BikeData());
    const Bike& m = *MaterialBikeData;
    // A second copy, kept apart from MaterialBikeData because the veyl box reads this one.
    m_Tapped = std::make_shared<Tovrin1::Model::Bike>(m);
    chooseMaterial({m.Id, m.CompositionCount, m.VeylCompositionFrameCount});
}

// Without user data the answer is -1, the value that stands for no preset; 0 would name the first
// one.
int32_t UI_Custom_Bike_OverLimitBikeMaterial::materialPreset(const NString& id) const {
    const User* my = My();
    return my != nullptr ? my->getPresetNumBike(id) : -1;
}

// The box shows the bike being raised, with its own equipped, protected and preset marks. The
// material appears only as far as the caller's message mentions it.
void UI_Custom_Bike_OverLimitBikeMaterial::confirmItem(const String& caption, const String& message,
                                                       std::function<void()> onYes) {
    const Bike& s = *SelectedBikeData;
    const User* my = My();
    Tovrin1::Custom::CompositionFrame::confirm(caption, message, texts().yes, GameEnum::Item::Bike, s, s.Rarity,
                                               my != nullptr && s.Id == my->EquipBikeId, s.Protected, s.IsNew,
                                               my != nullptr && my->isPresetBike(s.Id), std::move(onYes));
}

void UI_Custom_Bike_OverLimitBikeMaterial::sendRequest() {
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_OverLimitBikeMaterial>(this));
    // The third argument names the bike given up, or \"0\" when none is chosen. The ticket is null
    // because the material is the payment.
    RequestHelper::overLimitBike(m_Listener, SelectedBikeData->Id,
                                 MaterialBikeData != nullptr ? MaterialBikeData->Id : NString("0"), nullptr);
}

void UI_Custom_Bike_OverLimitBikeMaterial::onOverLimitBike(std::shared_ptr<Bike> raised) {
    if (raised == nullptr || SelectedBikeData == nullptr) {
        Logger::warning("[Bike_OverLimitBikeMaterial] the reply holds no bike");
        return;
    }
    // Holds the old row under its own name, so the state before the raise stays at hand while gv
    // already has the raised bike.
    const std::shared_ptr<Bike> before = SelectedBikeData;
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = raised;
    // The callable captures locals by reference and is therefore valid only during this call; it
    // must not be kept for later.
    onOverLimited([&] {
        return DirectionEvolutionBike::create(direction, before.get(), MaterialBikeData.get(), raised.get(), nullptr);
    });
}

Obj<UI_VeylMessageBox> UI_Custom_Bike_OverLimitBikeMaterial::veylBox() {
    return veylMessageBox;
}

// Does nothing until a bike has been tapped and the box is present, so it may be called at any
// time.
void UI_Custom_Bike_OverLimitBikeMaterial::fillVeylBox() {
    if (veylMessageBox != nullptr && m_Tapped != nullptr)
        veylMessageBox->setData(*m_Tapped);
}
