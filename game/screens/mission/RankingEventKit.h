#pragma once

// What the ranking event's list screens share: the menu's back and the header's back button bound to a screen's
// handler. Main thread only.

#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"

namespace RankingEventKit {

inline void RankingBack() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

inline void RankingInstallBack(CommonInformation::ClickBackHandler handler) {
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(std::move(handler));
        info->setCommonBackActive();
    }
}

} // namespace RankingEventKit
