/*
 * Shows one bike with its actions and carries out the equip change. onEnter passes gv's selected
 * bike to setButton, which stores a copy in BikeData and sets the buttons; the status panel, the
 * comparison and the request then work from that copy. Equipping takes two steps: onClick_Equip
 * opens the comparison, and the change confirmed there goes through changeBike to the server. The
 * reply comes back through Listener, and a success runs setButton again with the new row. The
 * other actions only open further menus, which take their bike from gv.
 */
#include "game/custom/UI_Custom_Bike_Selected.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/data/util/Logger.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Bike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_Selected, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_Selected;
    // The fields listed are ones this code never assigns; bikeStatus, BikeData and
    // BikeStatusComparison are filled at run time and stay out of the list.
    klass.Fields<&S::buttonEquip, &S::buttonEquipLabel, &S::buttonStrengthen, &S::buttonStrengthenLabel,
                 &S::buttonDecomposition, &S::bikeStatusParent>();
    klass.Method<&S::onClick_Equip>();
    klass.Method<&S::onClick_StatusComparisonChange>();
    klass.Method<&S::onClick_Strengthen>();
    klass.Method<&S::onClick_VeylCompose>();
    klass.Method<&S::onClick_Decomposition>();
    klass.Method<&S::onClick_Back>();
}

// Passes the network reply on to the screen. The screen owns the listener and the listener holds a
// handle to the screen, so the handle is tested before each call in case the screen is gone when
// the reply arrives.
class UI_Custom_Bike_Selected::Listener : public Tovrin1::Network::ChangeEquipBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_Selected> screen) : m_Screen(std::move(screen)) {}
    void onChangeEquipBike(Tovrin1::Network::ChangeEquipBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipBike(response != nullptr ? response->NewBike : nullptr);
    }
    void onChangeEquipBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_Selected> m_Screen;
};

void UI_Custom_Bike_Selected::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    // Even without a bike the fade-in has to be started, or the menu would stay unfinished; the
    // buttons and the panel are then left as they were.
    if (g == nullptr || g->CustomSelectedBike == nullptr) {
        Logger::warning("[UI_Custom_Bike_Selected] no bike selected");
        startFadeIn();
        return;
    }
    // Has to come before the panel is created, because setButton fills the BikeData that is
    // dereferenced there.
    setButton(*g->CustomSelectedBike);
    ClearChildren(bikeStatusParent);
    Obj<TavroEngine::GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, *BikeData, nullptr, true,
                                                               UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    startFadeIn();
}

// Stores the bike and derives both buttons from it. It runs on entry and again after a successful
// change, so whatever depends on the bike's row or on the equipped id belongs here.
void UI_Custom_Bike_Selected::setButton(const Bike& bike) {
    // A copy, so a later change to the row in gv does not reach this screen until setButton runs
    // again.
    BikeData = std::make_shared<Bike>(bike);
    bikeState =
        Tovrin1::Custom::StrengthenStateOf(bike.Level, bike.LimitLevel, bike.OverLimitLevel, bike.StrengthenLimit);
    const Tovrin1::Custom::StrengthenButton button = Tovrin1::Custom::StrengthenButtonOf(bikeState, true);
    SetText(buttonStrengthenLabel, Localization::Get(button.key));
    if (buttonStrengthen != nullptr)
        if (Obj<UIButton> b = buttonStrengthen->GetComponent<UIButton>())
            b->set_isEnabled(button.enabled);
    const User* my = My();
    // Compared by id with the user's equipped bike: on a match the equip button is disabled and
    // its label reads as equipped. Without a user the bike counts as not equipped and the button
    // stays enabled.
    const bool equipped = my != nullptr && bike.Id == my->EquipBikeId;
    if (buttonEquip != nullptr)
        buttonEquip->set_isEnabled(!equipped);
    SetText(buttonEquipLabel, Localization::Get(equipped ? u"Label_Menu_Custom_Weapon_Selected_ButtonEquipment"
                                                         : u"Label_Menu_Custom_Weapon_Selected_ButtonEquip"));
}

void UI_Custom_Bike_Selected::onClick_Equip() {
    Logger::info("Click => Custom_Bike_Selected_Equip");
    const gv* g = gv::Instance();
    if (BikeData == nullptr || g == nullptr)
        return;
    // Without a known equipped bike the comparison shows this bike on both sides.
    const Bike& before = g->CurrentEquipBike != nullptr ? *g->CurrentEquipBike : *BikeData;
    // The comparison is created once and then reused. Later clicks find it hidden by onClick_Back,
    // so it gets fresh data first and is activated last.
    if (BikeStatusComparison == nullptr) {
        BikeStatusComparison = UI_BikeStatusComparison::create(gameObject(), gameObject(), before, *BikeData,
                                                               UI_BikeStatusComparison::StatusDispType::Comparision);
        return;
    }
    if (Obj<UI_BikeStatusComparison> c = BikeStatusComparison->GetComponent<UI_BikeStatusComparison>()) {
        c->setData(before, *BikeData);
        c->setDispType(UI_BikeStatusComparison::StatusDispType::Comparision);
    }
    BikeStatusComparison->SetActive(true);
}

void UI_Custom_Bike_Selected::onClick_StatusComparisonChange() {
    changeBike();
}

void UI_Custom_Bike_Selected::changeBike() {
    if (BikeData == nullptr)
        return;
    // One listener serves all requests of this screen, including the retry after a failure.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_Selected>(this));
    const User* my = My();
    // The change applies to the user's active preset; with SetPresetNum 2 the request carries 2,
    // and without a user it carries -1.
    RequestHelper::changeEquipBike(m_Listener, *BikeData, my != nullptr ? my->SetPresetNum : -1);
}

void UI_Custom_Bike_Selected::onChangeEquipBike(std::shared_ptr<Bike> newBike) {
    if (newBike == nullptr)
        return;
    // The reply's row refreshes this screen only: gv's selection stays the opener's, as the screens opened from
    // here expect.
    setButton(*newBike);
    // Refreshes the panel built on entry in place, with the same arguments: no increments and the
    // base status tab. BikeData is already the new row here because setButton has just replaced
    // it.
    if (bikeStatus != nullptr)
        bikeStatus->setData(*BikeData, nullptr, true, UI_BikeStatus::DefaultTab::BaseStatus, 0);
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(u"Caption_UI_Custom_Bike_Selected_Equiped"),
                  String::Format(Localization::Get(u"Message_UI_Custom_Bike_Selected_Equiped"),
                                 Localization::Get(Text(BikeData->Name))),
                  MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                  String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
}

void UI_Custom_Bike_Selected::onChangeEquipBikeFailed(int errorCode) {
    Logger::warning("[UI_Custom_Bike_Selected] the bike change failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Bike_Selected> self(this);
    // Code 45 has its own text here. The callback sends the same change again through changeBike
    // and captures a handle instead of the bare pointer, since it may run after the screen is
    // gone.
    Tovrin1::Custom::AnswerFailure(errorCode, {{45, u"Error_Bike_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->changeBike();
    });
}

void UI_Custom_Bike_Selected::onClick_Strengthen() {
    Logger::info("Click => Custom_Bike_Selected_Strengthen");
    using Tovrin1::Custom::StrengthenState;
    // Uses the state stored by setButton, so the click matches the button's label. Only the
    // strengthen branch advances the tutorial, and any state other than these two opens nothing.
    if (bikeState == StrengthenState::Strengthen) {
        NextTutorialStep();
        Select(u"Menu_Custom_Bike_Strengthen");
    } else if (bikeState == StrengthenState::OverLimit) {
        Select(u"Menu_Custom_Bike_OverLimit");
    }
}

void UI_Custom_Bike_Selected::onClick_VeylCompose() {
    Logger::info("Click => Custom_Bike_Selected_VeylCompose");
    Select(u"Menu_Custom_Bike_VeylCompose");
}

void UI_Custom_Bike_Selected::onClick_Decomposition() {
    Logger::info("Click => Custom_Bike_Selected_Decomposition");
    Select(u"Menu_Custom_Bike_Decomposition");
}

void UI_Custom_Bike_Selected::onClick_Back() {
    Logger::info("Click => Custom_Bike_Selected_Back");
    // The first back only hides the comparison and keeps the object for the next onClick_Equip;
    // the next back leaves the menu.
    if (BikeStatusComparison != nullptr && BikeStatusComparison->activeSelf()) {
        BikeStatusComparison->SetActive(false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
