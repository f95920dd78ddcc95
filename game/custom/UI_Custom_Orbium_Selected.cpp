/*
 * Shows one orbium in detail and starts what can be done with it: strengthening, evolving,
 * switching its protection and taking it off its weapons. SelectedOrbiumData is the row on show,
 * and gv.CustomSelectedOrbium is the same choice as shared with other screens, so the handlers for
 * successful replies update both. Entering either shows a handed-over row without buttons or takes
 * the selection and normally reads it afresh before the fade-in. Protection and removal are
 * confirmed first, sent through one Listener, and can be repeated after a failure.
 */
#include "game/custom/UI_Custom_Orbium_Selected.h"

#include "engine/core/log/Log.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_Selected, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_Selected;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::level,
                 &S::experience, &S::effectType, &S::effectValue, &S::coolTime, &S::effectDescription, &S::elementIcon,
                 &S::elementTextIcon, &S::buttonStrengthen, &S::buttonEvolve, &S::buttonFavorite, &S::buttonRemove,
                 &S::spriteFavoriteIcon>();
    klass.Method<&S::onClick_Strengthen>();
    klass.Method<&S::onClick_Evolve>();
    klass.Method<&S::onClick_Favorite>();
    klass.Method<&S::onClick_Remove>();
    klass.Method<&S::onClick_OrbiumEquipWeaponWindowExecute>();
    klass.Method<&S::onClick_Back>();
}

// One object answers both requests. The two failure callbacks meet in onRequestFailed, where the
// flag tells which request to repeat.
class UI_Custom_Orbium_Selected::Listener : public Tovrin1::Network::ChangeProtectedOrbiumListener::IEventListener,
                                            public Tovrin1::Network::RemoveAllEquipOrbiumListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Orbium_Selected> screen) : m_Screen(std::move(screen)) {}
    void onChangeProtectedOrbium(Tovrin1::Network::ChangeProtectedOrbiumResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeProtectedOrbium(r != nullptr ? r->TargetOrbium : nullptr);
    }
    void onChangeProtectedOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onRequestFailed(code, false);
    }
    // The response is not looked at: its arrival counts as success, and the screen updates its own
    // row.
    void onRemoveAllEquipOrbium(Tovrin1::Network::RemoveAllEquipOrbiumResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onRemoveAllEquipOrbium();
    }
    void onRemoveAllEquipOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onRequestFailed(code, true);
    }

private:
    Obj<UI_Custom_Orbium_Selected> m_Screen;
};

namespace {
// Switches whether the button can be used but leaves its object active, unlike ShowButton, which
// turns the whole object on or off. Both skip a button that is not bound.
void EnableButton(const Obj<UIButton>& b, bool on) {
    if (b != nullptr)
        b->set_isEnabled(on);
}
void ShowButton(const Obj<UIButton>& b, bool on) {
    if (b != nullptr)
        b->gameObject()->SetActive(on);
}
// Opens a box with a single Ok. The choice is ignored because there is just one, and closed may be
// left out when nothing has to follow.
void OkBox(const String& caption, const String& message, std::function<void()> closed = nullptr) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            caption, message, MessageBox::Kind::Ok,
            [closed = std::move(closed)](MessageBox::Selected) {
                if (closed)
                    closed();
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
            String(MessageBox::Default_No_Text));
}
} // namespace

// There are three ways in: a row handed over for viewing, the tutorial's row shown as it is, and
// the usual selection, which is read again before it is shown.
void UI_Custom_Orbium_Selected::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    gv* g = gv::Instance();
    if (g != nullptr && g->OrbiumDetailData != nullptr) {
        // View mode: the row the opener handed over, once.
        SelectedOrbiumData = std::make_shared<Orbium>(*g->OrbiumDetailData);
        // Clearing it is what makes view mode last for one entry. Otherwise the next normal
        // opening would show this row again, without its buttons.
        g->OrbiumDetailData = nullptr;
        setData(*SelectedOrbiumData);
        startFadeIn();
        // setData only enables or disables the buttons, so view mode has to hide their objects as
        // well.
        for (const Obj<UIButton>& b : {buttonStrengthen, buttonEvolve, buttonFavorite, buttonRemove})
            ShowButton(b, false);
        return;
    }
    // An earlier entry in view mode may have hidden the buttons on this same screen object.
    for (const Obj<UIButton>& b : {buttonStrengthen, buttonEvolve, buttonFavorite, buttonRemove})
        ShowButton(b, true);
    // This shares the row with gv and does not copy it. The read below puts a separate copy in its
    // place.
    SelectedOrbiumData = g != nullptr ? g->CustomSelectedOrbium : nullptr;
    if (SelectedOrbiumData == nullptr) {
        Logger::warning("[UI_Custom_Orbium_Selected] no orbium selected");
        startFadeIn();
        return;
    }
    const User* my = My();
    if (my != nullptr && my->Tutorial != nullptr && my->Tutorial->IsShowCustomOrbiumStrengthen) {
        setData(*SelectedOrbiumData); // the tutorial's row is the server's, not in the local table
        startFadeIn();
        return;
    }
    // The number marks this entry's read, so an answer that belongs to an earlier entry cannot
    // replace the orbium now on show.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Orbium_Selected> self(this);
    RequestHelper::getOrbium({[self, serial](std::optional<Orbium> row) {
                                  if (self == nullptr || serial != self->m_ReadSerial)
                                      return;
                                  // An empty answer keeps the row taken from gv, which was checked
                                  // for null above, so setData can dereference it either way.
                                  if (row)
                                      self->SelectedOrbiumData = std::make_shared<Orbium>(*row);
                                  self->setData(*self->SelectedOrbiumData);
                                  self->startFadeIn();
                              },
                              [] { Tovrin1::Custom::AnswerReadFailure(); }},
                             SelectedOrbiumData->Id);
}

// Fills the card and sets the buttons from one row. It runs on entry and again after a protection
// change, so everything that depends on the row belongs here.
void UI_Custom_Orbium_Selected::setData(const Orbium& o) {
    SetSprite(iconBg, MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground(0)));
    LoadIcon(icon, o.AssetName());
    Show(isEquip, o.IsEquipped);
    const gv* g = gv::Instance();
    // The flag passed is true when the current weapon does not hold this orbium, which sets apart
    // an orbium worn on another weapon. Without a current weapon the mark is only shown or hidden.
    if (isEquip != nullptr && g != nullptr && g->CurrentEquipWeapon != nullptr)
        MenuHelper::setPresetEquip(isEquip, !g->CurrentEquipWeapon->isEquipOrbium(o.Id));
    Show(isProtect, o.Protected);
    Show(isNew, o.IsNew);
    SetSprite(rarity, MenuHelper::getRaritySpriteName(o.Rarity));
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(level, String::Format(String(u"{0}/{1}"), Decimal(o.Level), Decimal(o.MaxLevel)));
    SetText(experience, String::Format(String(u"{0}/{1}"), Decimal(o.Exp), Decimal(o.NextExp)));
    SetText(effectType, MenuHelper::getEnumString(o.EffectType));
    SetText(effectValue, Decimal(o.EffectValue()));
    SetText(coolTime, String::Format(Localization::Get(u"Label_Menu_Coustom_Orbium_Selected_CoolTime"),
                                     MenuHelper::getRecoveryTime(o.RecoveryTime)));
    SetText(effectDescription, MenuHelper::getStringOrbiumSkillDescription(o.EffectDescription));
    SetSprite(elementIcon, MenuHelper::getElementTypeSpriteName(o.Element()));
    SetSprite(elementTextIcon, MenuHelper::getElementTypeTextSpriteName(o.Element()));
    // The icon shows the present state, not what a press would do.
    SetSprite(spriteFavoriteIcon, String(o.Protected ? u"icon_lock3" : u"icon_lock2"));
    // Strengthening and evolving exclude each other. With a cap of 40, level 39 enables only
    // strengthening. Level 40 disables it and enables evolving if IsEvolve is set; if it is not,
    // both are off.
    EnableButton(buttonStrengthen, o.Level < o.MaxLevel);
    EnableButton(buttonEvolve, o.Level >= o.MaxLevel && o.IsEvolve);
    // Removal makes sense only while some weapon holds the orbium.
    EnableButton(buttonRemove, o.IsEquipped);
    EnableButton(buttonFavorite, true);
}

void UI_Custom_Orbium_Selected::onClick_Strengthen() {
    Logger::info("Click => Custom_Orbium_Selected_Strengthen");
    // Strengthening is the step the tutorial leads through, so the tutorial moves on before the
    // menu changes. The evolve button has no such step.
    NextTutorialStep();
    Select(u"Menu_Custom_Orbium_Strengthen");
}

void UI_Custom_Orbium_Selected::onClick_Evolve() {
    Logger::info("Click => Custom_Orbium_Selected_Evolve");
    Select(u"Menu_Custom_Orbium_Evolve");
}

void UI_Custom_Orbium_Selected::onClick_Favorite() {
    Logger::info("Click => Custom_Orbium_Selected_Favorite");
    if (SelectedOrbiumData == nullptr)
        return;
    // The state before the change picks the texts: a protected orbium gets the question about
    // cancelling. The keys are those of the weapon screen, so changing their texts changes both
    // places.
    const bool on = SelectedOrbiumData->Protected;
    Obj<UI_Custom_Orbium_Selected> self(this);
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            Localization::Get(on ? u"Caption_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Check"
                                 : u"Caption_Menu_Custom_Weapon_Selected_ChangeFavorite_Check"),
            Localization::Get(on ? u"Message_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Check"
                                 : u"Message_Menu_Custom_Weapon_Selected_ChangeFavorite_Check"),
            MessageBox::Kind::YesNo,
            [self](MessageBox::Selected selected) {
                // Any answer but Yes leaves the orbium as it is, and nothing is sent.
                if (self != nullptr && selected == MessageBox::Selected::Yes)
                    self->changeProtectedOrbium();
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
            String(on ? u"Confirm_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Yes"
                      : u"Confirm_Menu_Custom_Weapon_Selected_ChangeFavorite_Yes"),
            String(MessageBox::Default_Cancel_Text));
}

// Sends a copy of the row with its present flag. Nothing is switched locally, so the card keeps
// the old state until the reply brings the new row, and a failure needs no undoing.
void UI_Custom_Orbium_Selected::changeProtectedOrbium() {
    if (SelectedOrbiumData == nullptr)
        return;
    // Whichever request comes first creates the listener, and the other one uses it too.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Orbium_Selected>(this));
    RequestHelper::changeProtectedOrbium(m_Listener, std::make_shared<Orbium>(*SelectedOrbiumData));
}

void UI_Custom_Orbium_Selected::onChangeProtectedOrbium(std::shared_ptr<Orbium> target) {
    if (target == nullptr) {
        Logger::warning("[UI_Custom_Orbium_Selected] the favourite reply names no orbium");
        return;
    }
    if (gv* g = gv::Instance())
        g->CustomSelectedOrbium = target;
    // A copy of its own, so that clearing IsEquipped later in onRemoveAllEquipOrbium does not
    // alter the row held by gv.
    SelectedOrbiumData = std::make_shared<Orbium>(*target);
    setData(*SelectedOrbiumData);
    // This is the state after the change, so the choice of texts runs opposite to
    // onClick_Favorite: true now means protection was just set, while there it meant the player
    // wants to cancel it.
    const bool on = SelectedOrbiumData->Protected;
    OkBox(Localization::Get(on ? u"Caption_Menu_Custom_Weapon_Selected_ChangeFavorite_Result"
                               : u"Caption_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Result"),
          Localization::Get(on ? u"Message_Menu_Custom_Weapon_Selected_ChangeFavorite_Result"
                               : u"Message_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Result"));
}

// Only opens the window; the request waits for its button. The handle is kept so that onClick_Back
// can close the window, and is passed in again at the next opening.
void UI_Custom_Orbium_Selected::onClick_Remove() {
    Logger::info("Click => Custom_Orbium_Selected_Remove");
    if (SelectedOrbiumData == nullptr)
        return;
    // The window lists the weapons holding the orbium before they all lose it.
    OrbiumEquipWeaponWindow = UI_OrbiumEquipWeaponWindow::show(
        OrbiumEquipWeaponWindow, gameObject(), *SelectedOrbiumData,
        String::Format(Localization::Get(u"Message_Menu_Custom_OrbiumSelected_LumpRemove"),
                       Localization::Get(Text(SelectedOrbiumData->Name)), Decimal(SelectedOrbiumData->Level)),
        Localization::Get(u"Label_Menu_Custom_Orbium_Selected_WindowButtonRemove"));
}

// The player has already confirmed in the window, so the request goes out without another
// question.
void UI_Custom_Orbium_Selected::onClick_OrbiumEquipWeaponWindowExecute() {
    requestRemoveAllEquipOrbium();
}

// Also the entry for repeating a failed removal, which is why the row is checked again here.
void UI_Custom_Orbium_Selected::requestRemoveAllEquipOrbium() {
    if (SelectedOrbiumData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Orbium_Selected>(this));
    RequestHelper::removeAllEquipOrbium(m_Listener, *SelectedOrbiumData);
}

void UI_Custom_Orbium_Selected::onRemoveAllEquipOrbium() {
    if (SelectedOrbiumData == nullptr)
        return;
    // The reply brings no row to the screen, so the flag is cleared by hand and a copy goes to gv.
    // Other screens then see the orbium as unequipped.
    SelectedOrbiumData->IsEquipped = false;
    if (gv* g = gv::Instance())
        g->CustomSelectedOrbium = std::make_shared<Orbium>(*SelectedOrbiumData);
    // The button and the equip mark change only when the box is closed. The handle is tested there
    // because the screen may be gone by then.
    Obj<UI_Custom_Orbium_Selected> self(this);
    OkBox(String::Empty(),
          String::Format(Localization::Get(u"Message_Menu_Custom_OrbiumSelected_LumpRemoveSuccess"),
                         Localization::Get(Text(SelectedOrbiumData->Name)), Decimal(SelectedOrbiumData->Level)),
          [self] {
              if (self == nullptr)
                  return;
              EnableButton(self->buttonRemove, false);
              Show(self->isEquip, false);
          });
}

void UI_Custom_Orbium_Selected::onRequestFailed(int errorCode, bool isRemoval) {
    Obj<UI_Custom_Orbium_Selected> self(this);
    // Code 60 gets its own text for both requests. The repeat sends the request directly, without
    // asking the player to confirm again.
    Tovrin1::Custom::AnswerFailure(errorCode, {{60, u"Error_Orbium_Not_Exist"}}, [self, isRemoval] {
        if (self == nullptr)
            return;
        if (isRemoval)
            self->requestRemoveAllEquipOrbium();
        else
            self->changeProtectedOrbium();
    });
}

void UI_Custom_Orbium_Selected::onClick_Back() {
    Logger::info("Click => Custom_Orbium_Selected_Back");
    // While the weapon window is open, back closes just that window. The next press leaves the
    // screen.
    if (UI_OrbiumEquipWeaponWindow::closeShown(OrbiumEquipWeaponWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
