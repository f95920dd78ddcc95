#pragma once

// What the tutorial asks of the menu controller, the global menu bar and the common error handling, in one place.
// Main thread only.

#include <functional>
#include <string>

#include "engine/script/api/GameObject.h"

namespace TutorialLinks {

// The menu shown now (empty without a menu controller).
std::string CurrentMenuName();
// The menu controller's end-of-tutorial handling.
void ExecTutorialEnd();
// The mission button of the global menu bar, or null.
Obj<TavroEngine::GameObject> MissionButton();
// The common error dialog of `errorCode`; `onClosed` gets the dialog's kind (0 None, 1 Retry, 2 Title).
void ProcessCommonError(int32_t errorCode, std::function<void(int32_t kind)> onClosed);
// Back to the title scene with the session and local data dropped.
void ChangeSceneTitle();

} // namespace TutorialLinks
