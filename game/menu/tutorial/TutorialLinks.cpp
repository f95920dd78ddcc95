#include "game/menu/tutorial/TutorialLinks.h"

#include "game/sys/MenuHelper.h"

namespace TutorialLinks {

std::string CurrentMenuName() { return {}; }

void ExecTutorialEnd() {}

Obj<TavroEngine::GameObject> MissionButton() { return nullptr; }

void ProcessCommonError(int32_t errorCode, std::function<void(int32_t kind)> onClosed) {
    MenuHelper::processCommonError(errorCode, [onClosed = std::move(onClosed)](CommonErrorHelper::Type type) {
        if (onClosed)
            onClosed(int32_t(type));
    });
}

void ChangeSceneTitle() { MenuHelper::changeSceneTitle(); }

} // namespace TutorialLinks
