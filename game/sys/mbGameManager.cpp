#include "game/sys/mbGameManager.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Caching.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Time.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/transport/HttpClient.h"
#include "game/sys/Layers.h"
#include "game/sys/cCommonError.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "game/uikit/Localization.h"

#include <algorithm>

using namespace Tovrin1::Sys;

void mbGameManager::Awake() {
    if (s_instance != nullptr && s_instance.Get() != this) {
        // One game manager per run: a second copy (a scene loaded again) removes itself.
        suicide();
        return;
    }
    s_instance = Obj<mbGameManager>(this);
    immortal();
    m_bootName = TavroEngine::Application::loadedLevelName().ToUTF8();
    Tovrin1_Debug::cDebugSetting::Init(TavroEngine::Application::levelCount(),
                                       int32_t(cSceneManager::s_residentScene.size()),
                                       TavroEngine::Application::isEditor());
    eLayer::Init();
    cLayout::Setup();
    cSceneManager::Init();
    Tovrin1::Sys::cCommonError::InstallLaunchRetry();
    if (g_installSysServicesOnWake)
        InstallSysServices(gameObject());
    SystemSetup();
}

void mbGameManager::SystemSetup() {
    const cSysServices& s = SysServices();
    cSysInfo::Setup();
    cResources::Setup();
    CallService(s.iconManagerSetup);
    CallService(s.texObjSetup);
    CallService(s.buttonReceiverSetup);
    Tovrin1::GM::cPlayerWealth::setup();
    CallService(s.pauseSetup);
}

void mbGameManager::SystemRemove() {
    const cSysServices& s = SysServices();
    CallService(s.pauseRemove);
    CallService(s.touchEffectEnd);
    CallService(s.buttonReceiverRemove);
    CallService(s.texObjRemove);
    CallService(s.iconManagerRemove);
    cResources::Remove();
}

void mbGameManager::Start() {
    const cSysServices& s = SysServices();
    CallService(s.cameraGUI3DInit, m_cameraObj, eCameraDepth::GUI3D);
    CallService(s.bgmInit, m_bgmPlayer);
    CallService(s.seInit, m_sePlayer);
    // The voice service starts here too, so voice calls made before it do nothing instead of failing.
    CallService(s.voiceInit);
}

void mbGameManager::OnDestroy() {
    if (s_instance.Get() == this)
        s_instance = nullptr;
}

void mbGameManager::Startup() {
    s_isReady = false;
    s_instance->StartCoroutine(startupSeq());
}

IEnumerator mbGameManager::startupSeq() {
    if (Obj<TavroEngine::TextAsset> early =
            TavroEngine::Resources::Load(System::String::FromUTF8("Text/EarlyLocalization")).As<TavroEngine::TextAsset>();
        early != nullptr)
        Localization::LoadCSV(early);
    Localization::set_language(System::String::FromUTF8(GameSetting::LocalizationLanguage()));
    if (TavroEngine::Caching::enabled()) {
        do
            co_yield nullptr;
        while (!TavroEngine::Caching::ready());
    }
    // Server replies store into the session values, so they exist before the launch request (the return to the
    // title drops them and the title scene makes them again).
    if (gv::Instance() == nullptr)
        gv::Create();
    cVersion::Setup();
    while (!cVersion::IsDone())
        co_yield nullptr;
    CallService(SysServices().commonSetup);
    cLocalization::Setup();
    cParam::Setup();
    cResident::Setup();
    while (!cResident::IsDone())
        co_yield nullptr;
    while (!cParam::IsDone() || !cLocalization::IsDone())
        co_yield nullptr;
    s_isReady = true;
    // A milestone of the boot, in the engine log (game time), where a run of the player shows it.
    PrintfConsole("mbGameManager: ready at %.3f\n", double(TavroEngine::Time::time()));
}

void mbGameManager::Update() {
    // The server client's exchanges and the data layer's queue take their frame step here: they are plain classes,
    // and the game manager is the game's one persistent host behaviour.
    TavroLibs::Network::HttpClient::UpdateAll();
    if (Database* db = Database::Instance())
        db->Update();
    Tovrin1::Network::CommitBarrier::UpdateAll();
    if (m_waitScreenSizeUpdate != 0)
        --m_waitScreenSizeUpdate;
    else if (cLayout::instance() != nullptr)
        cLayout::instance()->Update();
    const cSysServices& s = SysServices();
    CallService(s.seUpdate);
    CallService(s.bgmUpdate);
    CallService(s.pauseUpdate);
    CallService(s.buttonReceiverUpdate);
    CallService(s.touchEffectUpdate);
    cResources::Update();
    CallService(s.iconManagerUpdate);
    CallService(s.escapeUpdate);
}

void mbGameManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        m_waitScreenSizeUpdate = 5;
}

void mbGameManager::OnLevelWasLoaded(int32_t level) {
    Logger::info("OnLevelWasLoaded:" + std::to_string(level));
    PrintfConsole("mbGameManager: level %s loaded at %.3f\n",
                  TavroEngine::Application::loadedLevelName().ToUTF8().c_str(), double(TavroEngine::Time::time()));
    CallService(SysServices().bgmUnload);
    cSceneManager::UnloadForScene();
    Obj<NowLoading> loading = NowLoading::Instance();
    if (loading != nullptr && loading->isShowing())
        loading->hide();
}

void mbGameManager::Reboot() {
    StopAllCoroutines();
    SystemRemove();
    SystemSetup();
    TavroEngine::Application::LoadLevel(System::String::FromUTF8(m_bootName));
}

void mbGameManager::OpenWWWError(Tovrin1::Sys::cWWW* www) {
    if (s_instance == nullptr)
        return;
    mbGameManager& self = *s_instance;
    // A download that finished without an error text but gave no bundle is told apart in the log.
    if (www->error().empty())
        Logger::error("[cWWW-err]not an asset bundle(" + Tovrin1::Sys::cWWW::AddAppVer(www->name()) + ")");
    if (self.m_errorWWW.empty()) {
        cAlertView::Open(Localization::Get("Error_Message").ToUTF8(), Localization::Get("Error_WWW_Failed").ToUTF8(),
                         Localization::Get("Label_MessageBox_Ok").ToUTF8(), self.gameObject()->name().ToUTF8(), "WWWErrorCB");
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

void mbGameManager::OpenAssetBundleMissing(const std::string& resPath) {
    OpenAlert("AssetBundleMissing", resPath, "確認", nullptr);
}

void mbGameManager::OpenAlert(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> callback) {
    if (s_instance == nullptr)
        return;
    s_instance->m_alertCB = std::move(callback);
    cAlertView::Open(title, message, button, s_instance->gameObject()->name().ToUTF8(), "_alertCB");
}

void mbGameManager::_alertCB(System::String) {
    std::function<void()> cb;
    cb.swap(m_alertCB);
    if (cb)
        cb();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbGameManager, "", "Tovrin1.dll") {
    klass.Field<&mbGameManager::m_bgmPlayer>();
    klass.Field<&mbGameManager::m_sePlayer>();
    klass.Field<&mbGameManager::m_cameraObj>();
    klass.Method<&mbGameManager::WWWErrorCB>();
    klass.Method<&mbGameManager::_alertCB>();
}
