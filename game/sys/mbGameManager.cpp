#include "game/sys/mbGameManager.h"

#include "engine/script/api/GameObject.h"
#include "game/sys/cVoice.h"
#include "game/sys/cWWW.h"

#include <algorithm>

void mbGameManager::Awake() {
    if (s_instance != nullptr && s_instance.Get() != this) {
        // One game manager per run: a second copy (a scene loaded again) removes itself.
        suicide();
        return;
    }
    s_instance = Obj<mbGameManager>(this);
    immortal();
}

void mbGameManager::Start() {
    // Before this, voice calls do nothing (the service answers null).
    Tovrin1::Sys::cVoice::Init(Tovrin1::Sys::cVoice::CreatePlayerObject());
}

void mbGameManager::OnDestroy() {
    if (s_instance.Get() == this)
        s_instance = nullptr;
}

void mbGameManager::OpenWWWError(Tovrin1::Sys::cWWW* www) {
    if (s_instance == nullptr)
        return;
    mbGameManager& self = *s_instance;
    if (self.m_errorWWW.empty()) {
        // The localised texts arrive with the localisation service; their keys stand in until then.
        cAlertView::Open("Error_Message", "Error_WWW_Failed", "Label_MessageBox_Ok",
                         self.gameObject()->name().ToUTF8(), "WWWErrorCB");
    }
    const bool listed = std::any_of(self.m_errorWWW.begin(), self.m_errorWWW.end(),
                                    [www](const Ref<Tovrin1::Sys::cWWW>& e) { return e.Get() == www; });
    if (!listed)
        self.m_errorWWW.push_back(Ref<Tovrin1::Sys::cWWW>(www));
}

void mbGameManager::WWWErrorCB(System::String) {
    std::vector<Ref<Tovrin1::Sys::cWWW>> list;
    list.swap(m_errorWWW);
    for (const Ref<Tovrin1::Sys::cWWW>& www : list)
        www->retry();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbGameManager, "", "Tovrin1.dll") {
    klass.Method("WWWErrorCB", &mbGameManager::WWWErrorCB);
}
