/*
 * Supplies the weapon's side of the shared strengthen screen, which reaches it through the
 * overridden methods. onEnter picks the weapon out of gv, previewOf and showStatus turn a preview
 * reply into values and a panel, and confirmItem and sendRequest take the player's choice to the
 * request. The listener returns the reply to onStrengthenWeapon, which stores the result in gv and
 * then starts the presentation. The increments and the result left in gv are what the result
 * screen reads.
 */
#include "game/custom/UI_Custom_Weapon_Strengthen.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionStrengthenWeapon.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::PreCompositionResponse;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_Strengthen, "", "Tovrin1.dll") {}

// Hands the strengthen reply to the screen. A success without a response is dropped, as
// onStrengthenWeapon takes a reference and needs a real one.
class UI_Custom_Weapon_Strengthen::WeaponListener : public Tovrin1::Network::StrengthenWeaponListener::IEventListener {
public:
    explicit WeaponListener(Obj<UI_Custom_Weapon_Strengthen> screen) : m_Screen(std::move(screen)) {}
    void onStrengthenWeapon(Tovrin1::Network::StrengthenWeaponResponse* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onStrengthenWeapon(*response);
    }
    void onStrengthenWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onStrengthenFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_Strengthen> m_Screen;
};

void UI_Custom_Weapon_Strengthen::onEnter(CompleteEventHandler handler) {
    const gv* g = gv::Instance();
    // Set before the base entry, so that overrides such as hasItem and itemId already answer for
    // this weapon if the base asks. itemId and itemLevel dereference the row, which makes hasItem
    // the test to make first.
    StrengthenWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    UI_Custom_StrengthenScreen::onEnter(std::move(handler));
}

void UI_Custom_Weapon_Strengthen::onLeave(CompleteEventHandler handler) {
    // Names MenuContents directly, so an onLeave in UI_Custom_StrengthenScreen would not run for
    // this screen.
    MenuContents::onLeave(std::move(handler));
    ClearChildren(materialParent);
}

std::optional<UI_Custom_StrengthenScreen::PreviewValues>
UI_Custom_Weapon_Strengthen::previewOf(const PreCompositionResponse& r) const {
    // An empty optional tells the caller that the reply holds no weapon preview.
    if (r.PreWeaponResult == nullptr)
        return std::nullopt;
    // The materials are passed as a pointer into the reply's preview, not copied, so these values
    // must not be used after that preview is gone.
    return PreviewValues{r.PreWeaponResult->Level, r.PreWeaponResult->StrengthenCost,
                         &r.PreWeaponResult->StrengthenMaterials};
}

void UI_Custom_Weapon_Strengthen::showStatus(const PreCompositionResponse& r) {
    // The increments shown are the ones the screens after this one read.
    if (gv* g = gv::Instance())
        g->CustomWeaponAddValue = r.PreWeaponResult;
    // The previous preview's panel goes first, so repeated previews leave one panel.
    ClearChildren(statusParent);
    // The preview may be null, in which case the panel gets no increments. The pointer is
    // borrowed; gv shares ownership of the preview from the assignment above.
    Obj<GameObject> panel =
        UI_WeaponStatus::create(gameObject(), statusParent, StrengthenWeaponData, r.PreWeaponResult.get(), false,
                                UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
    weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
}

const UI_Custom_StrengthenScreen::Texts& UI_Custom_Weapon_Strengthen::texts() const {
    // The weapon's confirm has no caption.
    static const Texts weapon{u"Label_Menu_Custom_Weapon_Strengthen_Execute",
                              u"Label_Menu_Custom_Weapon_Strengthen_Execute_Bulk", u"",
                              u"Caption_Menu_Custom_Weapon_StrengthenWeapon_Confirm_Yes"};
    return weapon;
}

bool UI_Custom_Weapon_Strengthen::tutorialStage() const {
    const User* my = My();
    // A missing player or missing tutorial data counts as not being in this stage.
    return my != nullptr && my->Tutorial != nullptr && my->Tutorial->IsShowCustomWeaponStrengthen;
}

String UI_Custom_Weapon_Strengthen::successText(int32_t percent) const {
    return String::Format(Localization::Get(u"Label_Common_GreatSuccessProb"), Decimal(percent));
}

void UI_Custom_Weapon_Strengthen::confirmItem(const String& caption, const String& message, const char16_t* yesKey,
                                              std::function<void()> onYes) {
    // Needs a selected weapon, since the row is dereferenced without a test.
    const Weapon& w = *StrengthenWeaponData;
    const User* my = My();
    // Without a loaded player the equipped and preset marks are both false. onYes is moved on, so
    // this method cannot call it itself afterwards.
    Tovrin1::Custom::CompositionFrame::confirm(caption, message, yesKey, GameEnum::Item::Weapon, w, w.Rarity,
                                               my != nullptr && w.Id == my->EquipWeaponId, w.Protected, w.IsNew,
                                               my != nullptr && my->isPresetWeapon(w.Id), std::move(onYes));
}

String UI_Custom_Weapon_Strengthen::itemName() const {
    // The row's Name is a localization key, not the text to show.
    return Localization::Get(Text(StrengthenWeaponData->Name));
}

// Sends the strengthening for the given number of levels. The ticket is a pointer because it may
// be absent. The answer arrives through the listener, which is created on the first request and
// reused.
void UI_Custom_Weapon_Strengthen::sendRequest(int64_t addLevel, const Tovrin1::Model::Item* ticket) {
    if (!m_WeaponListener)
        m_WeaponListener = std::make_shared<WeaponListener>(Obj<UI_Custom_Weapon_Strengthen>(this));
    Tovrin1::Network::RequestHelper::strengthenWeapon(m_WeaponListener, *StrengthenWeaponData, addLevel, std::nullopt,
                                                      ticket);
}

// Pairs the error codes that have a message of their own on this screen with its key, for the base
// to look up.
std::vector<Tovrin1::Custom::KnownError> UI_Custom_Weapon_Strengthen::knownErrors() const {
    return {{40, u"Error_Kor_Not_Enough"},
            {48, u"Error_Weapon_Not_Exist"},
            {90, u"Error_Weapon_Material_Not_Exists"},
            {193, u"Error_Strengthen_Weapon_Limited"},
            {203, u"Error_Material_Not_Enough"},
            {244, u"Error_StrengthenMaterialTicket_Not_Enough"},
            {245, u"Error_StrengthenTicket_Not_Enough"}};
}

void UI_Custom_Weapon_Strengthen::onStrengthenWeapon(Tovrin1::Network::StrengthenWeaponResponse& response) {
    // Stored before the presentation starts, so that the result is in gv by the time the result
    // screen opens.
    if (gv* g = gv::Instance())
        g->StrengthenWeaponResult = response.Result;
    NextTutorialStep();
    startDirection(response);
}

void UI_Custom_Weapon_Strengthen::startDirection(Tovrin1::Network::StrengthenWeaponResponse& response) {
    // The lambda refers to the reply without owning it, so onStrengthened has to call it while the
    // reply is still alive.
    onStrengthened([&] {
        // What was spent: the player's rows of the materials looked up on this visit (never-held ones left out),
        // and the ticket; a strengthen ticket's presentation shows the ticket alone.
        std::vector<Tovrin1::Model::Item> spent = Frame->spentMaterials();
        return DirectionStrengthenWeapon::create(direction, response.Result.get(), spent, Ticket.get());
    });
}

Tovrin1::Model::Item UI_Custom_Weapon_Strengthen::ticketFor(GameEnum::MaterialType kind) const {
    // A held row is returned as a copy, so the caller's ticket does not follow later changes to
    // the frame's row.
    if (const Tovrin1::Model::Item* row = Frame->ticketRow(kind))
        return *row;
    return UI_Custom_StrengthenScreen::ticketFor(kind); // none held: the login's description of the kind
}
