#include "game/sys/mbGameManager.h"

#include "engine/core/log/Log.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Caching.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Time.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/session/EngineHooks.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/transport/HttpClient.h"
#include "game/sys/Layers.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMeasureFps.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "game/sys/meminfo.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/CoreLibrary.h"

#include <algorithm>
#include <cstdio>

using namespace Tovrin1::Sys;

namespace {

// A GUI style whose background is a 1 by 1 texture of `background` and whose text is `text`.
Ref<TavroEngine::GUIStyle> FlatStyle(const TavroEngine::Color& background, const TavroEngine::Color& text) {
    auto style = MakeRef<TavroEngine::GUIStyle>();
    Obj<TavroEngine::Texture2D> texture = TavroEngine::Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, background);
    texture->Apply();
    style->normal()->set_background(texture);
    style->normal()->set_textColor(text);
    return style;
}

Ref<TavroEngine::GUIStyle> s_indicatorStyle;
Obj<TavroEngine::GUISkin> s_myGuiSkin;

} // namespace

struct mbGameManager::DebugAids {
    std::shared_ptr<cMeasureFps> measureFps;
    TavroEngine::Matrix4x4 scale;
    std::string indicatorText;
    TavroEngine::Rect indicatorRect;
    float minFps = 0;
    int32_t frameRate = 0;
    TavroEngine::Rect guiOnOffRect;
    Ref<TavroEngine::GUIStyle> guiOnStyle;
    Ref<TavroEngine::GUIStyle> guiOffStyle;
    int32_t guiMask = 0;
    int32_t guiMask2 = 0;
};

const std::string& mbGameManager::indicatorText() const {
    return m_aids->indicatorText;
}
float mbGameManager::minFps() const {
    return m_aids->minFps;
}
int32_t mbGameManager::measuredFrameRate() const {
    return m_aids->frameRate;
}
Ref<TavroEngine::GUIStyle> mbGameManager::getIndicatorStyle() {
    return s_indicatorStyle;
}
Obj<TavroEngine::GUISkin> mbGameManager::getMyGuiSkin() {
    return s_myGuiSkin;
}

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
                                       int32_t(cSceneManager::get_residentScene().size()),
                                       TavroEngine::Application::isEditor());
    // Before the layer names are resolved: the GUI masks take the layers' built-in numbers.
    m_aids = std::make_shared<DebugAids>();
    initIndicator();
    initGuiOnOff();
    eLayer::Init();
    cLayout::Setup();
    m_layout = cLayout::instance();
    cSceneManager::Init();
    Tovrin1::Sys::cCommonError::InstallLaunchRetry();
    if (g_installSysServicesOnWake) {
        // The data layer's preferences (the player's settings: tilt steering, volumes, the menus' explanations) live
        // in the engine's preference store, so the game reads what the player and the configuration saved.
        GameDataHooks::InstallEngineHooks();
        InstallSysServices(gameObject());
    }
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
    // The game is played in landscape only: the screen follows the device between the two landscape sides.
    TavroEngine::Screen::set_orientation(TavroEngine::ScreenOrientation::AutoRotation);
    TavroEngine::Screen::set_autorotateToLandscapeLeft(true);
    TavroEngine::Screen::set_autorotateToLandscapeRight(true);
    TavroEngine::Screen::set_autorotateToPortrait(false);
    TavroEngine::Screen::set_autorotateToPortraitUpsideDown(false);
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
    cLocalization::SetupEarly();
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
    s_myGuiSkin = TavroEngine::Resources::Load(System::String::FromUTF8("GUI/MyGUISkin")).As<TavroEngine::GUISkin>();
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
    if (m_aids != nullptr)
        updateIndicator();
    // A full collection every 30 frames keeps the runtime's heap from growing between scene changes.
    if (TavroEngine::Time::frameCount() % 30 == 0)
        System::GC::Collect();
    // The server client's exchanges and the data layer's queue take their frame step here: they are plain classes,
    // and the game manager is the game's one persistent host behaviour.
    TavroLibs::Network::HttpClient::UpdateAll();
    if (Database* db = Database::Instance())
        db->Update();
    Tovrin1::Network::CommitBarrier::UpdateAll();
    // The layout exists from Awake on, before the first update.
    if (m_waitScreenSizeUpdate != 0)
        --m_waitScreenSizeUpdate;
    else
        m_layout->Update();
    const cSysServices& s = SysServices();
    CallService(s.seUpdate);
    CallService(s.bgmUpdate);
    CallService(s.pauseUpdate);
    CallService(s.buttonReceiverUpdate);
    CallService(s.touchEffectUpdate);
    cResources::Update();
    CallService(s.iconManagerUpdate);
    CallService(s.escapeUpdate);
    CallService(s.layoutCheckUpdate);
}

void mbGameManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        m_waitScreenSizeUpdate = 5;
}

void mbGameManager::OnLevelWasLoaded(int32_t level) {
    Logger::info("OnLevelWasLoaded:" + std::to_string(level));
    PrintfConsole("mbGameManager: level %s loaded at %.3f\n",
                  TavroEngine::Application::loadedLevelName().ToUTF8().c_str(), double(TavroEngine::Time::time()));
    if (!m_guiOn && m_aids != nullptr)
        execGuiOnOff();
    CallService(SysServices().bgmUnload);
    cSceneManager::UnloadForScene();
    Obj<NowLoading> loading = NowLoading::Instance();
    if (loading != nullptr && loading->isShowing())
        loading->hide();
    if (Tovrin1_Debug::cDebugSetting::isFpsIndicate() && m_aids != nullptr)
        initMeasureFps();
}

void mbGameManager::initMeasureFps() {
    m_aids->measureFps = std::make_shared<cMeasureFps>(0.5f);
    int32_t rate = TavroEngine::Application::targetFrameRate();
    if (rate < 0)
        rate = 100;
    m_aids->minFps = float(rate);
    m_aids->frameRate = rate;
}

void mbGameManager::initIndicator() {
    initMeasureFps();
    m_aids->scale = TavroEngine::Matrix4x4::Scale(TavroEngine::Vector3(2, 2, 2));
    m_aids->indicatorRect = TavroEngine::Rect(351.5f, 0, 75, 15);
    updateIndicator();
    s_indicatorStyle = FlatStyle(TavroEngine::Color(0, 0, 0, 0.5f), TavroEngine::Color(1, 1, 1, 1));
}

void mbGameManager::updateIndicator() {
    std::string text;
    if (Tovrin1_Debug::cDebugSetting::isFpsIndicate()) {
        if (TavroEngine::Application::targetFrameRate() == m_aids->frameRate) {
            m_aids->measureFps->Update();
            m_aids->minFps = std::min(m_aids->minFps, m_aids->measureFps->FPS());
        } else {
            initMeasureFps();
        }
        char line[48];
        std::snprintf(line, sizeof line, "%5.2fFPS\n%5.2fFPS", double(m_aids->measureFps->FPS()),
                      double(m_aids->minFps));
        // Each piece is a line of its own: it ends with a line feed, so the box is as tall as the lines it shows.
        text += line;
        text += '\n';
    }
    if (Tovrin1_Debug::cDebugSetting::isMemIndicate()) {
        text += meminfo::ToString();
        text += '\n';
    }
    m_aids->indicatorText = text;
    const int32_t scene = TavroEngine::Application::loadedLevel();
    if (scene == 0 || scene == 9) {
        const int32_t lines = int32_t(std::count(text.begin(), text.end(), '\n')) + 1;
        m_aids->indicatorRect.set_height(float(15 * lines - 15));
    }
}

void mbGameManager::initGuiOnOff() {
    m_aids->guiOnOffRect = TavroEngine::Rect(386, 10, 80, 50);
    m_aids->guiOnStyle = FlatStyle(TavroEngine::Color(0, 1, 0, 0.5f), TavroEngine::Color(1, 1, 1, 1));
    // Off: no background and a clear text, so the button cannot be seen but still takes the tap that turns it on.
    m_aids->guiOffStyle = MakeRef<TavroEngine::GUIStyle>();
    m_aids->guiOffStyle->normal()->set_textColor(TavroEngine::Color(1, 1, 1, 0));
    m_aids->guiMask = int32_t((1u << eLayer::GUI3D) | (1u << eLayer::GUI_Divide));
    m_aids->guiMask2 = ~m_aids->guiMask;
    m_guiOn = true;
}

void mbGameManager::OnGUI() {
    if (m_aids == nullptr)
        return;
    const bool fps = Tovrin1_Debug::cDebugSetting::isFpsIndicate();
    const bool mem = Tovrin1_Debug::cDebugSetting::isMemIndicate();
    if (fps || mem) {
        if (cLayout::instance() != nullptr)
            TavroEngine::GUI::set_matrix(cLayout::instance()->rightMatrix() * m_aids->scale);
        if (s_myGuiSkin != nullptr)
            TavroEngine::GUI::set_skin(s_myGuiSkin);
        TavroEngine::GUI::Label(m_aids->indicatorRect,
                                TavroEngine::GUIContent::Temp(m_aids->indicatorText.c_str()).Get(),
                                s_indicatorStyle.Get());
    }
    if (Tovrin1_Debug::cDebugSetting::isGuiOnOff()) {
        cLayout::GUILayoutCenter();
        if (s_myGuiSkin != nullptr)
            TavroEngine::GUI::set_skin(s_myGuiSkin);
        TavroEngine::GUIStyle* style = m_guiOn ? m_aids->guiOnStyle.Get() : m_aids->guiOffStyle.Get();
        if (TavroEngine::GUI::Button(m_aids->guiOnOffRect,
                                     TavroEngine::GUIContent::Temp(m_guiOn ? "GUI Off" : "GUI On").Get(), style))
            ToggleGui();
    }
}

void mbGameManager::ToggleGui() {
    m_guiOn = !m_guiOn;
    execGuiOnOff();
}

void mbGameManager::execGuiOnOff() {
    const Ref<System::Array<Obj<TavroEngine::Camera>>> cameras =
        TavroEngine::Object::FindObjectsOfType<TavroEngine::Camera>();
    for (int32_t i = 0; cameras != nullptr && i < cameras->Length(); ++i) {
        TavroEngine::Camera* camera = (*cameras)[i].Get();
        if (camera == nullptr)
            continue;
        const int32_t mask = camera->cullingMask();
        if ((mask & m_aids->guiMask) != 0 && (mask & m_aids->guiMask2) == 0)
            camera->set_enabled(m_guiOn);
    }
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
        // One dialog collects every failure while it is open; its one button retries them all.
        cAlertView::Open(Localization::Get("Error_Message").ToUTF8(), Localization::Get("Error_WWW_Failed").ToUTF8(),
                         Localization::Get("Label_MessageBox_Ok").ToUTF8(), self.gameObject()->name().ToUTF8(),
                         "WWWErrorCB");
    }
    const bool listed = std::any_of(self.m_errorWWW.begin(), self.m_errorWWW.end(),
                                    [www](const Ref<Tovrin1::Sys::cWWW>& e) { return e.Get() == www; });
    if (!listed)
        self.m_errorWWW.push_back(Ref<Tovrin1::Sys::cWWW>(www));
}

void mbGameManager::WWWErrorCB(System::String) {
    // The list is emptied before the retries: a download that fails again at once opens a new dialog.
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
