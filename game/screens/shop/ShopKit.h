#pragma once

// Small helpers the shop screens share: localised texts, showing and hiding, label texts, the common error
// dialog's answers. Main thread only.

#include <functional>

#include "engine/script/api/GameObject.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/screens/mission/MissionScreenKit.h"

namespace ShopKit {

// The mission screens' widget helpers serve the shop as they are.
using MissionScreenKit::L;
using MissionScreenKit::SetLabel;
using MissionScreenKit::SetText;
using MissionScreenKit::Show;

// Hands a failed call's code to the common error dialog: Retry runs `retry`, Title returns to the title scene, the
// dialog's other answer runs `otherwise` (when given).
inline void CommonError(int32_t errorCode, std::function<void()> retry, std::function<void()> otherwise = nullptr) {
    using Type = CommonErrorHelper::Type;
    MenuHelper::processCommonError(errorCode, [retry = std::move(retry), otherwise = std::move(otherwise)](Type type) {
        if (type == Type::Retry)
            retry();
        else if (type == Type::Title)
            MenuHelper::changeSceneTitle();
        else if (otherwise)
            otherwise();
    });
}

} // namespace ShopKit
