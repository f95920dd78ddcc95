/*
 * Shows what a composition produced and hands it on as the new selection. Entry copies the old and
 * new item out of gv, works out the gained composition, then builds the panel and model; confirm
 * writes the result back to gv before the hub opens, because the hub reads its item from there on
 * entry.
 */
#pragma once

// The bodies of VeylComposeResultOf (VeylComposeResultScreen.h); included only by the bike's and the weapon's veyl
// result screens, each instantiating it for itself.

#include "engine/script/api/Transform.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/VeylComposeResultScreen.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>
#include <vector>

namespace Tovrin1::Custom {

template <class Self, class Row> void VeylComposeResultOf<Self, Row>::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    SelectedData = g != nullptr ? Self::SelectedItem(*g) : nullptr;
    ResultData = g != nullptr ? Self::ResultItem(*g) : nullptr;
    std::vector<int64_t> before, after;
    if (SelectedData != nullptr)
        for (const auto& p : SelectedData->VeylCompositionParams)
            before.push_back(p.Id);
    if (ResultData != nullptr)
        for (const auto& p : ResultData->VeylCompositionParams)
            after.push_back(p.Id);
    // Compares the parameter ids before and after. It is set ahead of setData so that the status
    // panel is built with the mark already known; a missing item simply gives an empty list.
    AddVeylComposeParamId = GainedVeylParam(before, after);
    Kit::BindHeaderBack(&self());
    setData();
    startFadeIn();
}

template <class Self, class Row> void VeylComposeResultOf<Self, Row>::setData() {
    // Clears the panel of an earlier fill first, otherwise a second call would stack another on
    // top of it.
    Kit::ClearChildren(self().statusParent());
    const gv* g = gv::Instance();
    if (ResultData == nullptr) {
        // The badge is set on this path too, so it never keeps the state of an earlier result.
        Kit::Show(success, g != nullptr && g->IsGreatSuccess);
        Logger::warning(std::string("[") + Self::kScreen + "] no composed " + Self::kKindWord);
        return;
    }
    Obj<TavroEngine::GameObject> panel = self().makeStatus(*ResultData, SelectedData.get());
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    Kit::Show(success, g != nullptr && g->IsGreatSuccess);
    CommonModel = StartResultModel(*this, Self::kModelKind, Self::DesignId(*ResultData).value_or(""));
}

template <class Self, class Row> void VeylComposeResultOf<Self, Row>::onClick_Confirm() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Confirm"));
    // Without a result the old selection stays, and the player still gets back to the hub.
    if (gv* g = gv::Instance(); g != nullptr && ResultData != nullptr)
        Self::SelectItem(*g, ResultData);
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // The stack is cut back to the hub first, so that back from the hub does not lead into the
        // finished composition.
        menus->popMenuStack(System::String(Self::kHub));
        menus->select(System::String(Self::kHub), false);
    }
}

template <class Self, class Row> void VeylComposeResultOf<Self, Row>::onLeave(CompleteEventHandler handler) {
    // Hides the model before the base class handles leaving and its handler is passed on.
    HideResultModel(CommonModel);
    MenuContents::onLeave(std::move(handler));
}

} // namespace Tovrin1::Custom
