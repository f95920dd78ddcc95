/*
 * Shows the weapon selected in gv and leads to everything that can be done with it. onEnter fills
 * the buttons and the panel from the row, and setButton stores the strengthen state that
 * onClick_Strengthen later acts on. Equipping goes through the comparison panel, then
 * changeEquipWeapon, then the listener, which brings the reply back to the screen. A successful
 * reply replaces the row held here, and the widgets follow when the result box is answered.
 */
#include "game/custom/UI_Custom_Weapon_Selected.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/db/Database.h"
#include "game/data/util/Logger.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_Selected, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_Selected;
    klass.Fields<&S::buttonEquip, &S::buttonStrengthen, &S::buttonDecomposition, &S::buttonEquipLabel,
                 &S::buttonStrengthenLabel, &S::weaponStatusParent>();
    klass.Method<&S::onClick_Equip>();
    klass.Method<&S::onClick_StatusComparisonChange>();
    klass.Method<&S::onClick_EquipOrbium>();
    klass.Method<&S::onClick_Strengthen>();
    klass.Method<&S::onClick_VeylCompose>();
    klass.Method<&S::onClick_Decomposition>();
    klass.Method<&S::onClick_Back>();
}

// Carries the reply of the equip request to the screen. The reply comes later than the call that
// asked for it, so both callbacks test the screen before using it.
class UI_Custom_Weapon_Selected::Listener : public Tovrin1::Network::ChangeEquipWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Weapon_Selected> screen) : m_Screen(std::move(screen)) {}
    void onChangeEquipWeapon(Tovrin1::Network::ChangeEquipWeaponResponse* response) override {
        // A missing response is passed on as a null weapon, which onChangeEquipWeapon ignores.
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipWeapon(response != nullptr ? response->NewWeapon : nullptr);
    }
    void onChangeEquipWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipWeaponFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_Selected> m_Screen;
};

void UI_Custom_Weapon_Selected::onEnter(CompleteEventHandler handler) {
    // Bound ahead of the early return below, so that the header is set up even when no weapon is
    // selected.
    BindHeaderBack(this);
    gv* g = gv::Instance();
    SelectedWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    // The base still receives the completion handler and the fade-in still starts on this path;
    // only the buttons and the panel are left unfilled.
    if (SelectedWeaponData == nullptr) {
        Logger::warning("[UI_Custom_Weapon_Selected] no weapon selected");
        MenuContents::onEnter(std::move(handler));
        startFadeIn();
        return;
    }
    // Done before the panel is created, so the panel is given a row whose new mark is already
    // cleared.
    if (SelectedWeaponData->IsNew)
        updateItem();
    setButton();
    ClearChildren(weaponStatusParent);
    // Null increments: the detail shows the weapon as it stands, with no change beside the values.
    Obj<TavroEngine::GameObject> panel =
        UI_WeaponStatus::create(gameObject(), weaponStatusParent, SelectedWeaponData, nullptr, true,
                                UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
    weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    // The screen is shown once its buttons and panel are filled.
    MenuContents::onEnter(std::move(handler));
    startFadeIn();
}

void UI_Custom_Weapon_Selected::updateItem() {
    // Cleared locally only: the server is not told.
    SelectedWeaponData->IsNew = false;
    // The whole row is serialized, so the flag has to be cleared before this. Without a database
    // only the row in memory changes.
    if (Database* db = Database::Instance())
        db->replace(SelectedWeaponData->TableName(), SelectedWeaponData->serialize(), {});
}

// Derives both buttons from the current row and player, so it can be run again whenever either
// changes, as it is after an equip change.
void UI_Custom_Weapon_Selected::setButton() {
    if (SelectedWeaponData == nullptr)
        return;
    const Weapon& w = *SelectedWeaponData;
    const User* my = My();
    // With no player loaded the weapon counts as not equipped, and the equip button stays enabled.
    const bool equipped = my != nullptr && w.Id == my->EquipWeaponId;
    if (buttonEquip != nullptr)
        buttonEquip->set_isEnabled(!equipped);
    SetText(buttonEquipLabel, Localization::Get(equipped ? u"Label_Menu_Custom_Weapon_Selected_ButtonEquipment"
                                                         : u"Label_Menu_Custom_Weapon_Selected_ButtonEquip"));
    // Kept in a field so that a tap on the button does what its label announced.
    status = Tovrin1::Custom::StrengthenStateOf(w.Level, w.LimitLevel, w.OverLimitLevel, w.StrengthenLimit);
    const Tovrin1::Custom::StrengthenButton button = Tovrin1::Custom::StrengthenButtonOf(status, false);
    SetText(buttonStrengthenLabel, Localization::Get(button.key));
    if (buttonStrengthen != nullptr)
        buttonStrengthen->set_isEnabled(button.enabled);
}

void UI_Custom_Weapon_Selected::onClick_Equip() {
    Logger::info("Click => Custom_Weapon_Selected_Equip");
    const gv* g = gv::Instance();
    if (SelectedWeaponData == nullptr || g == nullptr)
        return;
    // Without a known equipped weapon the comparison shows this weapon on both sides.
    const Weapon& before = g->CurrentEquipWeapon != nullptr ? *g->CurrentEquipWeapon : *SelectedWeaponData;
    // The comparison is created on the first tap and then reused: closing it only deactivates it,
    // so later taps find it here and refill it.
    if (WeaponStatusComparison == nullptr) {
        WeaponStatusComparison =
            UI_WeaponStatusComparison::create(gameObject(), gameObject(), before, *SelectedWeaponData,
                                              UI_WeaponStatusComparison::StatusDispType::Comparision);
        return;
    }
    // Refilled before it is activated, because an equip change may have replaced both weapons
    // since the comparison was last open.
    if (Obj<UI_WeaponStatusComparison> c = WeaponStatusComparison->GetComponent<UI_WeaponStatusComparison>()) {
        c->setData(before, *SelectedWeaponData);
        c->setDispType(UI_WeaponStatusComparison::StatusDispType::Comparision);
    }
    WeaponStatusComparison->SetActive(true);
}

void UI_Custom_Weapon_Selected::onClick_StatusComparisonChange() {
    changeEquipWeapon();
}

// Sends the equip request, both for the comparison's button and as the retry after a failure. It
// reads the weapon and the preset anew each time, so a retry uses the values of that moment.
void UI_Custom_Weapon_Selected::changeEquipWeapon() {
    if (SelectedWeaponData == nullptr)
        return;
    // One listener serves all requests of this screen, retries included.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_Selected>(this));
    const User* my = My();
    // Without a loaded player the preset number passed is -1.
    RequestHelper::changeEquipWeapon(m_Listener, *SelectedWeaponData, my != nullptr ? my->SetPresetNum : -1);
}

void UI_Custom_Weapon_Selected::onChangeEquipWeapon(std::shared_ptr<Weapon> newWeapon) {
    // A reply without a weapon changes nothing and opens no box.
    if (newWeapon == nullptr)
        return;
    // The screen and gv.CurrentEquipWeapon now share the reply's row, so a comparison opened after
    // this has the same weapon on both sides.
    SelectedWeaponData = newWeapon;
    if (gv* g = gv::Instance())
        g->CurrentEquipWeapon = newWeapon;
    // The box is answered later, so its callback holds this handle and tests it instead of
    // capturing the bare this pointer.
    Obj<UI_Custom_Weapon_Selected> self(this);
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            Localization::Get(u"Caption_Menu_Custom_Weapon_Selected_ChangeWeapon_Result"),
            Localization::Get(u"Message_Menu_Custom_Weapon_Selected_ChangeWeapon_Result"), MessageBox::Kind::Ok,
            [self](MessageBox::Selected) {
                if (self == nullptr)
                    return;
                // The data changed above, but the buttons and the panel are redrawn only once the
                // box is answered.
                self->setButton();
                if (self->weaponStatus != nullptr && self->SelectedWeaponData != nullptr)
                    self->weaponStatus->setData(self->SelectedWeaponData, nullptr, true,
                                                UI_WeaponStatus::DefaultTab::BaseStatus, 0);
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
            String(MessageBox::Default_No_Text));
}

void UI_Custom_Weapon_Selected::onChangeEquipWeaponFailed(int errorCode) {
    Logger::warning("[UI_Custom_Weapon_Selected] the weapon change failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Weapon_Selected> self(this);
    // Code 48 has its own message here. The callback sends the change again, if the screen is
    // still there when it is called.
    Tovrin1::Custom::AnswerFailure(errorCode, {{48, u"Error_Weapon_Not_Exist"}}, [self] {
        if (self != nullptr)
            self->changeEquipWeapon();
    });
}

void UI_Custom_Weapon_Selected::onClick_EquipOrbium() {
    Logger::info("Click => Custom_Weapon_Selected_EquipOrbium");
    NextTutorialStep();
    Select(u"Menu_Custom_Weapon_ChangeOrbium");
}

void UI_Custom_Weapon_Selected::onClick_Strengthen() {
    Logger::info("Click => Custom_Weapon_Selected_Strengthen");
    using Tovrin1::Custom::StrengthenState;
    // Uses the state that setButton stored. A state other than these two matches neither branch,
    // so the tap opens nothing, and the tutorial advances only on the strengthen path.
    if (status == StrengthenState::Strengthen) {
        NextTutorialStep();
        Select(u"Menu_Custom_Weapon_Strengthen");
    } else if (status == StrengthenState::OverLimit) {
        Select(u"Menu_Custom_Weapon_OverLimit");
    }
}

void UI_Custom_Weapon_Selected::onClick_VeylCompose() {
    Logger::info("Click => Custom_Weapon_Selected_VeylCompose");
    Select(u"Menu_Custom_Weapon_VeylCompose");
}

void UI_Custom_Weapon_Selected::onClick_Decomposition() {
    Logger::info("Click => Custom_Weapon_Selected_Decomposition");
    Select(u"Menu_Custom_Weapon_Decomposition");
}

void UI_Custom_Weapon_Selected::onClick_Back() {
    Logger::info("Click => Custom_Weapon_Selected_Back");
    // The object outlives its closing, so a null test alone is not enough. With the comparison
    // open, the first press hides it and the second leaves the screen.
    if (WeaponStatusComparison != nullptr && WeaponStatusComparison->activeSelf()) {
        WeaponStatusComparison->SetActive(false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
