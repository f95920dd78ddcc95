/*
 * Lets the player pick the orbium used up in an evolution, sends the request and plays the
 * presentation that leads to the result screen. Entering reads the candidates, and the list's
 * arrival builds the rows and fades the screen in. A tapped row is kept in AddOrbium, passes the
 * equip warning if needed and then the question, and goes out together with
 * gv.CustomSelectedOrbium. The reply comes back through the Listener, is stored in
 * gv.ComposedOrbiumResult and starts the presentation on Frame. Update or the back button ends
 * that presentation and opens the result.
 */
#include "game/custom/UI_Custom_Orbium_EvolveMaterial.h"
#include "game/custom/OrbiumCells.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_EvolveMaterial, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_EvolveMaterial;
    klass.Fields<&S::scrollView, &S::evolveMaterialParent, &S::feverParent, &S::feverPosition, &S::direction,
                 &S::directionSecond>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_OrbiumEvolveMaterialItem>();
    klass.Method<&S::onClick_OrbiumEquipWeaponWindowExecute>();
    klass.Method<&S::onClick_Back>();
}

// Passes the network answers on to the screen. The handle is tested before each call, so an answer
// that finds no screen is dropped.
class UI_Custom_Orbium_EvolveMaterial::Listener : public Tovrin1::Network::EvolveOrbiumListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Orbium_EvolveMaterial> screen) : m_Screen(std::move(screen)) {}
    void onEvolveOrbium(Tovrin1::Network::EvolveOrbiumResponse* response) override {
        // An empty response is passed on as a null orbium, so the case is handled in one place,
        // the screen's onEvolveOrbium.
        if (m_Screen != nullptr)
            m_Screen->onEvolveOrbium(response != nullptr ? response->EvolveOrbium : nullptr);
    }
    void onEvolveOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onEvolveOrbiumFailed(code);
    }

private:
    Obj<UI_Custom_Orbium_EvolveMaterial> m_Screen;
};

void UI_Custom_Orbium_EvolveMaterial::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // Frame is created together with the screen object, so the configured length is copied into it
    // at each entry, before a presentation can start.
    Frame->directionSecond = directionSecond;
    const gv* g = gv::Instance();
    BaseOrbium = g != nullptr ? g->CustomSelectedOrbium : nullptr;
    // A pick from an earlier visit must not be sent with the base orbium of this one.
    AddOrbium.reset();
    Ticket.reset();
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    if (BaseOrbium == nullptr) {
        Logger::warning("[Orbium_EvolveMaterial] no orbium selected");
        startFadeIn();
        return;
    }
    // Each read gets its own number. If the screen is entered again while read 1 is still open,
    // m_ReadSerial becomes 2 and the answer to read 1 is dropped.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Orbium_EvolveMaterial> self(this);
    RequestHelper::getSameOrbiumList({[self, serial](std::vector<Orbium> list) {
                                          if (self != nullptr && serial == self->m_ReadSerial)
                                              self->onGetOrbiumList(list);
                                      },
                                      [] { Tovrin1::Custom::AnswerReadFailure(); }},
                                     *BaseOrbium);
}

void UI_Custom_Orbium_EvolveMaterial::onGetOrbiumList(const std::vector<Orbium>& list) {
    // onLeave does not raise m_ReadSerial, so a late list can still pass the serial test. This
    // check keeps it from filling a screen that is no longer active.
    if (!gameObject()->activeSelf())
        return;
    ClearChildren(evolveMaterialParent);
    for (const Orbium& o : list)
        UI_OrbiumEvolveMaterialItem::create(evolveMaterialParent, gameObject(), o);
    TavroLibs::LoomUtils::resetScroll(scrollView, evolveMaterialParent);
    // With an orbium selected, the fade-in happens only here, once the rows stand. An empty list
    // also gets here and shows a screen without rows.
    startFadeIn();
}

void UI_Custom_Orbium_EvolveMaterial::onClick_OrbiumEvolveMaterialItem(Ref<RowMessage> orbium) {
    const std::shared_ptr<Tovrin1::Model::Orbium> row =
        orbium != nullptr ? orbium->Row<Tovrin1::Model::Orbium>() : nullptr;
    // Picks are refused while the presentation runs, because the request for the earlier pick has
    // already been answered.
    if (row == nullptr || Frame->IsRunDirection)
        return;
    AddOrbium = row;
    // Only an unequipped orbium goes straight to the question. For an equipped one the window's
    // button leads there through onClick_OrbiumEquipWeaponWindowExecute.
    if (!AddOrbium->IsEquipped) {
        evolveOrbiumConfirm();
        return;
    }
    // An equipped orbium is used up only after the warning that lists the weapons it sits on.
    OrbiumEquipWeaponWindow = UI_OrbiumEquipWeaponWindow::show(OrbiumEquipWeaponWindow, gameObject(), *AddOrbium,
                                                               UI_OrbiumEquipWeaponWindow::pickWarning(*AddOrbium),
                                                               UI_OrbiumEquipWeaponWindow::pickButton());
}

// Relies on AddOrbium, which was set before the window opened.
void UI_Custom_Orbium_EvolveMaterial::onClick_OrbiumEquipWeaponWindowExecute() {
    evolveOrbiumConfirm();
}

void UI_Custom_Orbium_EvolveMaterial::evolveOrbiumConfirm() {
    if (AddOrbium == nullptr || BaseOrbium == nullptr)
        return;
    const Orbium& b = *BaseOrbium;
    const gv* g = gv::Instance();
    // IsEquipped alone does not say which weapon holds the orbium. Combined with held it gives two
    // flags that are never both true: on the current weapon the first is set, on another weapon
    // the last, and neither when it is not equipped.
    const bool held = g != nullptr && g->CurrentEquipWeapon != nullptr && g->CurrentEquipWeapon->isEquipOrbium(b.Id);
    Obj<UI_Custom_Orbium_EvolveMaterial> self(this);
    // The question names the material; the box shows the orbium that evolves.
    Tovrin1::Custom::CompositionFrame::confirm(
        String::Empty(),
        String::Format(Localization::Get(u"Message_Menu_Custom_Orbium_Evolve_Check"),
                       Localization::Get(Text(AddOrbium->Name)), Decimal(AddOrbium->Level)),
        u"Confirm_Menu_Custom_Orbium_Evolve_Yes", GameEnum::Item::Orbium, b, b.Rarity, b.IsEquipped && held,
        b.Protected, b.IsNew, b.IsEquipped && !held, [self] {
            if (self != nullptr)
                self->evolveOrbium();
        });
}

// Sends the request, both after the player's yes and as the repeat after a failure. The base is
// taken from gv again, so BaseOrbium matches what was sent when the presentation is built from it.
void UI_Custom_Orbium_EvolveMaterial::evolveOrbium() {
    const gv* g = gv::Instance();
    if (g == nullptr || g->CustomSelectedOrbium == nullptr || AddOrbium == nullptr)
        return;
    BaseOrbium = g->CustomSelectedOrbium;
    // Created at the first send and used again for later ones.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Orbium_EvolveMaterial>(this));
    RequestHelper::evolveOrbium(m_Listener, *BaseOrbium, AddOrbium.get(), Ticket.get());
}

void UI_Custom_Orbium_EvolveMaterial::onEvolveOrbium(std::shared_ptr<Orbium> evolved) {
    gv* g = gv::Instance();
    if (evolved == nullptr || g == nullptr) {
        Logger::warning("[Orbium_EvolveMaterial] the reply holds no orbium");
        return;
    }
    // Stored before the presentation starts, since the result screen reads it on entering and the
    // player can cut the presentation short at once.
    g->ComposedOrbiumResult = evolved;
    // The lambda captures by reference, evolved included, so it may run only while this call
    // lasts.
    Frame->startDirection([&] {
        return DirectionEvolutionOrbium::create(direction, BaseOrbium.get(), AddOrbium.get(), evolved.get(),
                                                Ticket.get());
    });
}

void UI_Custom_Orbium_EvolveMaterial::onEvolveOrbiumFailed(int errorCode) {
    Logger::warning("[Orbium_EvolveMaterial] the evolution failed with " + std::to_string(errorCode));
    Obj<UI_Custom_Orbium_EvolveMaterial> self(this);
    // Code 40 gets its own text. The lambda repeats the request with the same pick and does not
    // ask the question again.
    Tovrin1::Custom::AnswerFailure(errorCode, {{40, u"Error_Kor_Not_Enough"}}, [self] {
        if (self != nullptr)
            self->evolveOrbium();
    });
}

void UI_Custom_Orbium_EvolveMaterial::Update() {
    if (Frame->IsRunDirection && Frame->directionDone())
        endDirection();
}

// Reached from Update when the time is up and from onClick_Back when the player skips. Both ways
// lead to the result, because the evolution is already done by then.
void UI_Custom_Orbium_EvolveMaterial::endDirection() {
    Frame->endDirection();
    Select(u"Menu_Custom_Orbium_ResultEvolve");
}

void UI_Custom_Orbium_EvolveMaterial::onClick_Back() {
    Logger::info("Click => Custom_Orbium_EvolveMaterial_Back");
    // The order matters: a running presentation is skipped first, then an open equip-weapon window
    // is closed, and only with neither of them does back leave the menu.
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    if (UI_OrbiumEquipWeaponWindow::closeShown(OrbiumEquipWeaponWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Orbium_EvolveMaterial::onLeave(CompleteEventHandler handler) {
    // The rows and the fever display are built anew at each entry, so nothing is kept while the
    // screen is closed.
    ClearChildren(evolveMaterialParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
