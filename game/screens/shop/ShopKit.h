#pragma once

// Small helpers the shop screens share: localised texts, showing and hiding, label texts. A failed call goes to the
// common error dialog with its answers through CommonErrorHelper::answer. Main thread only.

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

} // namespace ShopKit
