/*
 * Scene helpers do their work in Awake, while the loading indicator counts nested requests and
 * passes its display to the installed services. Both ways of showing go through open, which raises
 * the count, and hide lowers it and closes the indicator only when no request is left. The
 * indicator's visible state is read from its collider object, not from the count.
 */
#include "game/sys/NowLoading.h"

#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/network/NetworkSettings.h"
#include "game/network/SystemInfo.h"
#include "game/network/transport/Cipher.h"
#include "game/sys/SendSocialMessage.h"
#include "game/sys/cSysServices.h"
#include "game/uikit/Localization.h"

using Tovrin1::Sys::CallService;
using Tovrin1::Sys::SysServices;

void BootLoader::Awake() {
    if (objects == nullptr)
        throw System::NullReferenceException();
    for (int32_t i = 0; i < objects->Count(); ++i)
        PrefabFactory::createUnique((*objects)[i].As<TavroEngine::GameObject>(), Obj<TavroEngine::GameObject>(),
                                    true);
}

void GlobalInitializer::Awake() {
    // The key is a setting (defaulting to the shipped one), never a constant here.
    const std::string key = NetworkSettings::PayloadKey();
    Cipher* cipher = Cipher::Instance();
    // An existing cipher is kept and only its Crypt object is replaced below; one is created only
    // when there is none.
    if (cipher == nullptr)
        cipher = &Cipher::Create(key);
    cipher->Crypt = std::make_unique<TavroLibs::Cryptography::AesCryptObject>(key, key);
    // The device facts the launch and login send carry this installation's identifier.
    Tovrin1::SystemInfo::SetInstallationIdentifierSource([] { return Tovrin1::Sys::Device::getUiid(); });
    // The cipher and the identifier source do not refer to this object, so both stay usable after
    // it is gone.
    suicide();
}

void Startup::Awake() { Localization::set_language(System::String::FromUTF8(GameSetting::LocalizationLanguage())); }

void NowLoading::Start() {
    if (collider != nullptr)
        collider->SetActive(false);
}

void NowLoading::open(bool withProgress) {
    // Nested calls are counted, and each one passes its own withProgress to the service again.
    ++m_showCount;
    Logger::info("<color=blue>NowLoading.show()</color> ShowCount=" + std::to_string(m_showCount));
    collider->SetActive(true);
    CallService(SysServices().nowLoadingOpen, withProgress);
}

void NowLoading::show() {
    open(false);
    CallService(SysServices().tutorialHideStep);
}

void NowLoading::showWithProgress() {
    open(true);
    gv* values = gv::Instance();
    // A progress value is sent at once only when the session has a non-zero
    // NowloadingProgressDivideNum; otherwise the indicator opens without one.
    if (values != nullptr && values->NowloadingProgressDivideNum != 0)
        progress(values->NowloadingProgressDivide);
}

void NowLoading::hide() {
    --m_showCount;
    Logger::info("<color=blue>NowLoading.hide()</color> ShowCount=" + std::to_string(m_showCount));
    // After two shows, the first hide goes from 2 to 1 and returns here; the second reaches 0 and
    // closes.
    if (m_showCount > 0)
        return;
    collider->SetActive(false);
    CallService(SysServices().nowLoadingClose);
    // A hide without a show brings the count to -1; resetting it makes the next show count as 1
    // again, so one hide is enough to close it.
    m_showCount = 0;
    CallService(SysServices().tutorialShowStep);
}

bool NowLoading::isShowing() { return collider != nullptr && collider->activeSelf(); }

void NowLoading::progress(float p) { CallService(SysServices().nowLoadingProgress, p); }

TAVRO_REGISTER_SCRIPT_CLASS(BootLoader, "", "Tovrin1.dll") { klass.Field<&BootLoader::objects>(); }
TAVRO_REGISTER_SCRIPT_CLASS(GlobalInitializer, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Startup, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(NowLoading, "", "Tovrin1.dll") { klass.Field<&NowLoading::collider>(); }
