/*
 * Each call looks up the menu controller or the global menu bar afresh and keeps no reference, so
 * an absent instance gives an empty result or no action. The error dialog and the title change go
 * through MenuHelper's static functions instead.
 */
#include "game/menu/tutorial/TutorialLinks.h"

#include "game/menu/framework/GlobalMenuController.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"

namespace TutorialLinks {

std::string CurrentMenuName() {
    Obj<MenuController> controller = MenuController::Instance();
    return controller != nullptr ? controller->CurrentMenuName().ToUTF8() : std::string();
}

void ExecTutorialEnd() {
    if (Obj<MenuController> controller = MenuController::Instance(); controller != nullptr)
        controller->execTutorialEnd();
}

Obj<TavroEngine::GameObject> MissionButton() {
    Obj<GlobalMenuController> bar = GlobalMenuController::Instance();
    return bar != nullptr ? bar->getMissionButton() : nullptr;
}

void ProcessCommonError(int32_t errorCode, std::function<void(int32_t kind)> onClosed) {
    // The dialog's enum is handed on as a plain number, so callers need not know the helper's
    // type. An empty onClosed is skipped.
    MenuHelper::processCommonError(errorCode, [onClosed = std::move(onClosed)](CommonErrorHelper::Type type) {
        if (onClosed)
            onClosed(int32_t(type));
    });
}

void ChangeSceneTitle() {
    MenuHelper::changeSceneTitle();
}

} // namespace TutorialLinks
