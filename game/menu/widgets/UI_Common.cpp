#include "game/menu/widgets/UI_Common.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Common, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_CommonMenu, "", "Tovrin1.dll") {
    klass.Field<&UI_CommonMenu::title>();
}

Obj<TavroEngine::Camera> UI_Common::getCamera() {
    return GetComponentInChildren<TavroEngine::Camera>();
}

void UI_Common::InstallSysLinks() {
    Tovrin1::Sys::cMisc::s_uiCommonCamera = [] {
        const Obj<UI_Common> common = Instance();
        return common != nullptr ? common->getCamera() : Obj<TavroEngine::Camera>();
    };
}

namespace {
const bool s_installerAdded = (Tovrin1::Sys::AddSysServicesInstaller(&UI_Common::InstallSysLinks), true);
}

void UI_Common::enableAudioListener(bool enable) {
    if (Obj<TavroEngine::AudioListener> listener = GetComponent<TavroEngine::AudioListener>(); listener != nullptr)
        listener->set_enabled(enable);
}

void UI_CommonMenu::showMenuTitle() {
    if (title != nullptr)
        title->SetActive(true);
}

void UI_CommonMenu::hideMenuTitle() {
    if (title != nullptr)
        title->SetActive(false);
}
