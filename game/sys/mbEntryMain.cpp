#include "game/sys/mbEntryMain.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/session/GameConfig.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"
#include "game/sys/mbGameManager.h"

using namespace Tovrin1::Sys;
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eServerIs;

void mbEntryMain::Start() {
    const cSysServices& s = SysServices();
    CallService(s.hpGaugeRemove);
    CallService(s.bgmStop);
    CallService(s.seStopAll);
    CallService(s.pauseReset);
    cScreen::FadeSet(0);
    cDebugSetting::set_isQRTMenu(false);
    m_stat = eStat::NONE;
    // The build configuration keeps its configured game server; the call only records the wish.
    GameConfig::setConnectServerUrl(GameConfig::Game_Server_Url());
    gotoQRTTitle(eServerIs::PRODUCT);
}

void mbEntryMain::gotoQRTTitle(eServerIs server) {
    cDebugSetting::set_serverIs(server);
    m_stat = eStat::NONE;
    StartCoroutine(LogoCautionSeq(Obj<mbEntryMain>(this)));
}

IEnumerator mbEntryMain::LogoCautionSeq(Obj<mbEntryMain> self) {
    const cSysServices& s = SysServices();
    CallService(s.setUICommonCameraDepth, eCameraDepth::UI_COMMON);
    mbGameManager::Startup();
    cScreen::FadeSet(1);
    if (s.genCautionObj)
        self->m_cautionObj = s.genCautionObj(self->m_caution, 1136, 640);
    else
        self->m_cautionObj = TavroEngine::GameObject::Create(System::String::FromUTF8("caution"));
    if (self->m_cautionObj != nullptr && cLayout::instance() != nullptr) {
        cLayout::SetPosition(self->m_cautionObj->transform(), eLayout::CENTER, 426, 320, -100);
        cLayout::SetScale(self->m_cautionObj->transform());
    }
    // The boot's milestones go to the engine log (game time), where a run of the player shows them.
    if (self->m_cautionObj != nullptr)
        PrintfConsole("mbEntryMain: caution shown at %.3f\n", double(TavroEngine::Time::time()));
    cScreen::FadeIn(0.25f);
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(2.0f);
    co_yield nullptr;
    while (!cVersion::IsDoneLaunch())
        co_yield nullptr;
    cScreen::FadeOut(0.25f);
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    if (self->m_cautionObj != nullptr) {
        TavroEngine::Object::Destroy(self->m_cautionObj);
        PrintfConsole("mbEntryMain: caution removed at %.3f\n", double(TavroEngine::Time::time()));
    }
    self->m_cautionObj = nullptr;
    CallService(s.resetUICommonCameraDepth);
    GotoQRTTitle();
}

void mbEntryMain::GotoQRTTitle() {
    cDebugSetting::set_isQRTMenu(true);
    cSceneManager::ChangeScene("QRT_Title", false, false);
    if (cSysInfo::isHalfResolution)
        CallService(SysServices().halfResolution);
}

void mbEntryMain::Update() {
    if (m_wait > 0)
        m_wait -= TavroEngine::Time::deltaTime();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbEntryMain, "", "Tovrin1.dll") { klass.Field<&mbEntryMain::m_caution>(); }
