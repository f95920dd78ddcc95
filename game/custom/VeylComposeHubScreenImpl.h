/*
 * Drives the veyl hub from entry to the next screen. Entry takes the selected item out of gv and
 * asks for the stone and crumb counts; their reply runs setData, which fills the widgets and only
 * then starts the fade in. The three compose clicks share one gate on the item's frames and
 * endurance, while decompose and back go straight to the menus. Item and counts live on the screen
 * between these steps, and gv carries the choice onward.
 */
#pragma once

// The bodies of VeylComposeHubOf (VeylComposeHubScreen.h) and the hubs' field registration, one list for both
// prefabs; included only by the bike's and the weapon's hub units, each instantiating it for itself.

#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeHubScreen.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

namespace Tovrin1::Custom {

// The hub's stored fields in the prefabs' order, `Total` the screen's total label, and its click methods.
template <class S, auto Total> void DescribeVeylHub(ScriptClassBuilder<S>& klass) {
    // Total is a template argument because it is the one field this list does not name through S.
    // It sits mid-list because its place in the stored order counts like the others'.
    klass.template Fields<&S::name, &S::icon, &S::iconBackground, &S::rarity, &S::isEquip, &S::isProtect, &S::isNew,
                          &S::isAntiEnemy, &S::level, &S::veylEndurance, &S::veylFrame, Total, &S::effectValue,
                          &S::veylCompatibilitySprite, &S::veylCompatibility, &S::physicalValue,
                          &S::physicalCompotibility, &S::overLimitObject, &S::overLimitLabel,
                          &S::veylCompositionObject, &S::veylCompositionLabel, &S::decompose, &S::stoneCompose,
                          &S::crumbCompose, &S::orbiumCompose, &S::stoneComposeCount, &S::crumbComposeCount,
                          &S::orbiumComposeCount>();
    klass.template Method<&S::onClick_StoneCompose>();
    klass.template Method<&S::onClick_CrumbCompose>();
    klass.template Method<&S::onClick_OrbiumCompose>();
    klass.template Method<&S::onClick_Decompose>();
    klass.template Method<&S::onClick_Back>();
}

template <class Self, class Row> void VeylComposeHubOf<Self, Row>::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    Kit::BindHeaderBack(&self());
    gv* g = gv::Instance();
    // With no gv the item stays null; setData copes with that, so the reads below still run and
    // the screen still fades in.
    ItemData = g != nullptr ? Self::SelectedItem(*g) : nullptr;
    if (g != nullptr) {
        Self::ForgetOtherKind(*g);
        g->VeylComposeSelectedSupportItem = nullptr; // a booster is chosen anew
    }
    VeylStoneCount = VeylStoneCrumbCount = 0;
    // Each entry takes a new serial, and a reply is used only while its serial is the latest. If
    // the hub is entered again before the first reply, serial 1 no longer equals 2 and that reply
    // is dropped instead of filling the new item with old counts.
    const uint32_t serial = ++m_ReadSerial;
    Obj<Self> me(&self());
    ReadVeylHubCounts([me, serial] { return me != nullptr && serial == me->m_ReadSerial; },
                      [me](int64_t stones, int64_t crumbs) {
                          me->VeylStoneCount = stones;
                          me->VeylStoneCrumbCount = crumbs;
                          me->setData();
                      });
}

// Both ways out call startFadeIn, since onEnter leaves the fade to this method; a return without
// it would leave the hub unfaded.
template <class Self, class Row> void VeylComposeHubOf<Self, Row>::setData() {
    if (ItemData == nullptr) {
        Logger::warning(std::string("[") + Self::kScreen + "] no " + Self::kKindWord + " selected");
        startFadeIn();
        return;
    }
    const Row& r = *ItemData;
    const User* my = Kit::My();
    VeylHubItem item = VeylHubItemOf(r, Kit::ServerTime());
    // Adds the kind's own values to the shared ones, so it has to run before FillVeylHub reads the
    // item. The user may be null here.
    Self::KindValues(item, r, my);
    FillVeylHub(VeylHubWidgetsOf(*this, self().totalLabel()), item, VeylStoneCount, VeylStoneCrumbCount);
    startFadeIn();
}

// A missing item closes the gate silently; a full or used up item closes it with an error box from
// VeylComposeGateOpen. Call it on a click, not while drawing.
template <class Self, class Row> bool VeylComposeHubOf<Self, Row>::gateOpen() const {
    return ItemData != nullptr &&
           VeylComposeGateOpen(ItemData->VeylCompositionLimitFrameCount, ItemData->VeylCompositionFrameCount,
                               ItemData->VeylCompositionLimitCount, ItemData->VeylCompositionCount);
}

template <class Self, class Row> void VeylComposeHubOf<Self, Row>::onClick_StoneCompose() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Stone"));
    if (gateOpen())
        OpenVeylStoneSelection(true);
}

template <class Self, class Row> void VeylComposeHubOf<Self, Row>::onClick_CrumbCompose() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Crumb"));
    if (gateOpen())
        OpenVeylStoneSelection(false);
}

template <class Self, class Row> void VeylComposeHubOf<Self, Row>::onClick_OrbiumCompose() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Orbium"));
    if (gateOpen())
        OpenVeylOrbiumSelection();
}

// Needs no gate: the limits concern adding a composition, and FillVeylHub enables this button only
// when the item has frames in use.
template <class Self, class Row> void VeylComposeHubOf<Self, Row>::onClick_Decompose() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Decompose"));
    Kit::Select(u"Menu_Custom_VeylDecompose");
}

template <class Self, class Row> void VeylComposeHubOf<Self, Row>::onClick_Back() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Back"));
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

} // namespace Tovrin1::Custom
