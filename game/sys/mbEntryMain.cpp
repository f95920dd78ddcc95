#include "game/sys/mbEntryMain.h"

#include "engine/core/log/Log.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUIElementScripting.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/session/GameConfig.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTexObj.h"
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
    m_winRect = TavroEngine::Rect(126, 20, 600, 600);
    // The production server's API address, as a server button hands its own; the build configuration keeps its
    // configured game server, so the call only records the wish.
    GameConfig::setConnectServerUrl(cDebugSetting::getApiServerUrl(eServerIs::PRODUCT));
    // The stored developer switch opens the debug entry in place of the release start: the recorded roads reach the
    // test scenes through it (no touch on the release path opens the menu). Without it, Start goes on as released.
    if (PlayerPrefs::GetInt(DEBUG_ENTRY_KEY, 0) == 1) {
        PrintfConsole("mbEntryMain: debug entry\n");
        m_stat = eStat::TOP_MENU;
        return;
    }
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
    if (Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main()) {
        camera->set_clearFlags(TavroEngine::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(TavroEngine::Color(0, 0, 0, 1));
    }
    // The caution quad comes from a generator of its own (the default shader and corner colours), so it does not
    // depend on the shared one being set up yet.
    const Ref<cTexObj> texObj = MakeRef<cTexObj>();
    cScreen::FadeSet(1);
    self->m_cautionObj = texObj->GenerateObj(Obj<TavroEngine::Texture>(self->m_caution), 1136, 640,
                                             TavroEngine::Color(1, 1, 1, 1), eOriginIs::CENTER);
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
    if (m_wait > 0) {
        m_wait -= TavroEngine::Time::deltaTime();
        return;
    }
    TavroEngine::Vector3 touch;
    if (m_stat == eStat::SELECT_SERVER && cInput::GetTouchDown(touch) && cLayout::instance() != nullptr) {
        const TavroEngine::Vector3 p = cLayout::ConvertMousePosition(eLayout::CENTER, touch);
        if (!m_winRect.Contains(TavroEngine::Vector2(p.x, p.y)))
            m_stat = eStat::TOP_MENU;
    }
}

const std::vector<mbEntryMain::ServerButton>& mbEntryMain::ServerButtons() {
    static const std::vector<ServerButton> buttons = {
        {"TEST", eServerIs::TEST, 0, 0},       {"STAGING", eServerIs::STG, 0, 1}, {"PREPRO", eServerIs::PRE, 0, 2},
        {"PRODUCT", eServerIs::PRODUCT, 0, 3}, {"TEST2", eServerIs::TEST2, 1, 0}, {"STAGING2", eServerIs::STG2, 1, 1},
        {"EXAMIN", eServerIs::EXAMIN, 1, 2},   {"TEST3", eServerIs::TEST3, 2, 0}, {"CHECK", eServerIs::CHECK, 2, 1},
        {"DEVELOPMENT", eServerIs::DEV, 2, 2}, {"SDEV2", eServerIs::SDEV2, 3, 0}, {"SDEV3", eServerIs::SDEV3, 3, 1},
        {"CDEV2", eServerIs::CDEV2, 3, 2},     {"CDEV3", eServerIs::CDEV3, 3, 3}};
    return buttons;
}

void mbEntryMain::OnGUI() {
    if (m_wait > 0)
        return;
    if (m_skin)
        TavroEngine::GUI::set_skin(m_skin);
    switch (m_stat) {
    case eStat::TOP_MENU:
        topMenu();
        break;
    case eStat::SELECT_SERVER:
        selectServer();
        break;
    case eStat::NONE:
        break;
    }
}

std::vector<mbEntryMain::MenuButton>
mbEntryMain::TopMenuButtons(const std::function<bool(const std::string&)>& available) {
    using A = eMenuAction;
    constexpr float W = 160, H = 128;
    constexpr int32_t kColumns = 5, kRows = 5; // the cells of the 853 by 640 group
    std::vector<MenuButton> out;
    bool taken[kRows][kColumns] = {};
    const auto place = [&](const char* label, const char* scene, A action, int32_t column, int32_t row) {
        taken[row][column] = true;
        out.push_back({label, scene, action, TavroEngine::Rect(W * float(column), H * float(row), W, H)});
    };
    // The game's rows, each filled from the left; a test scene's button only while its flag is set.
    int32_t row = 0, column = 0;
    const auto add = [&](const char* label, const char* scene, A action) { place(label, scene, action, column++, row); };
    const auto test = [&](const char* label, const char* scene, A action) {
        if (available && available(scene))
            add(label, scene, action);
    };
    const auto next = [&] {
        ++row;
        column = 0;
    };
    add("QRT_Title", "", A::SelectServer);
    add("DebugSetting", "DebugSetting", A::LoadLevel);
    next();
    add("LocalizeTest", "LocalizeTest", A::ChangeScene);
    for (const char* scene : {"SysTest", "CommonTest", "ChaseTest", "DuelTest"})
        test(scene, scene, A::ChangeScene);
    next();
    add("DuelDemo", "DuelEntrance", A::ChangeScene);
    test("Charge\nRoulette", "ChargeRoulette", A::CoverAndChangeScene);
    next();
    add("Veyl", "veylTest", A::ChangeScene);
    // Ours, each in its own cell, or when a test scene's button took it the next free cell in reading order. They stay
    // because the recorded roads enter their test screens through them; the menu opens only on the developer switch.
    const auto ours = [&](const char* label, const char* scene, A action, int32_t c, int32_t r) {
        for (int32_t cell = r * kColumns + c; cell < kRows * kColumns; ++cell)
            if (!taken[cell / kColumns][cell % kColumns]) {
                place(label, scene, action, cell % kColumns, cell / kColumns);
                return;
            }
    };
    // The second way into the game (login, "StartupTitle", the older home screen).
    ours("Startup", "Startup", A::ChangeScene, 2, 0);
    // The older friend menu and crystal shop, which the older menu bar never enables.
    ours("FriendTop", "FriendTop", A::ChangeScene, 1, 1);
    ours("CrystalShop", "CrystalShop", A::ChangeScene, 2, 1);
    // The prefab viewer, and the touch-effect test level (its buttons lead to the 30 frames a second one and the home
    // test level).
    ours("PrefabViewer", "PrefabViewer", A::ChangeScene, 1, 2);
    ours("TouchEffect", "Test_TouchEffect_60FPS", A::LoadLevel, 2, 2);
    // The request test screen (every server call and local list query one tap away) and the model viewer.
    ours("RequestTest", "RequestTest", A::ChangeScene, 1, 3);
    ours("ModelViewer", "ModelViewer", A::LoadLevel, 2, 3);
    // The texture-piece viewer (every piece of the older 2D screens by its name) and the icon download test (ten user
    // icons fetched by name from the developer server).
    ours("TexturePieces", "TexturePieceViewer", A::ChangeScene, 0, 4);
    ours("WWWResources", "WWWResourcesTest", A::ChangeScene, 1, 4);
    return out;
}

void mbEntryMain::topMenu() {
    using TavroEngine::GUI;
    cLayout::GUILayoutCenter();
    GUI::BeginGroup(TavroEngine::Rect(0, 0, 853, 640));
    const cSysServices& s = SysServices();
    for (const MenuButton& b : TopMenuButtons(s.testSceneAvailable))
        if (GUI::Button(b.rect, System::String::FromUTF8(b.label)))
            pressMenuButton(b);
    GUI::EndGroup();
}

void mbEntryMain::pressMenuButton(const MenuButton& b) {
    switch (b.action) {
    case eMenuAction::SelectServer:
        m_stat = eStat::SELECT_SERVER;
        break;
    case eMenuAction::LoadLevel:
        TavroEngine::Application::LoadLevel(System::String::FromUTF8(b.scene));
        break;
    case eMenuAction::CoverAndChangeScene:
        cScreen::FadeSet(1);
        ChangeScene(b.scene);
        break;
    case eMenuAction::ChangeScene:
        ChangeScene(b.scene);
        break;
    }
}

void mbEntryMain::selectServer() {
    using TavroEngine::GUI;
    using TavroEngine::Rect;
    cLayout::GUILayoutCenter();
    GUI::Window(0, m_winRect, GUI::WindowFunction(this, &mbEntryMain::serverWindow), System::String(u"SELECT SERVER"));
}

void mbEntryMain::serverWindow(int32_t) {
    using TavroEngine::GUI;
    using TavroEngine::Rect;
    // Below the window's title, in the window's own coordinates.
    for (const ServerButton& b : ServerButtons()) {
        const Rect r(10 + 145 * float(b.column), 30 + 145 * float(b.row), 140, 140);
        if (GUI::Button(r, System::String::FromUTF8(b.label)))
            pressServer(b.server);
    }
}

void mbEntryMain::pressServer(eServerIs server) {
    GameConfig::setConnectServerUrl(cDebugSetting::getApiServerUrl(server));
    gotoQRTTitle(server);
}

void mbEntryMain::ChangeScene(const std::string& next) {
    if (m_isChangeScene)
        return;
    m_isChangeScene = true;
    CallService(SysServices().sePlayOneShot, 1);
    cDebugSetting::set_entrySelect(next);
    StartCoroutine(ChangeSceneSeq(Obj<mbEntryMain>(this), next));
}

IEnumerator mbEntryMain::ChangeSceneSeq(Obj<mbEntryMain> self, std::string next) {
    // What the wait is for shows in this object's GUI text (when it has one).
    const auto show = [&self](const char16_t* what) {
        if (const Obj<TavroEngine::GUIText> line = self != nullptr ? self->guiText() : nullptr; line != nullptr)
            line->set_text(System::String(what));
    };
    while (cIconManager::IsLoading()) {
        show(u"Icon Loading");
        co_yield nullptr;
    }
    if (!s_GameManagerSetup) {
        s_GameManagerSetup = true;
        mbGameManager::Startup();
        while (!mbGameManager::IsReady()) {
            show(u"GameManager Startup");
            co_yield nullptr;
        }
    }
    PrintfConsole("mbEntryMain: debug entry to %s\n", next.c_str());
    cSceneManager::ChangeScene(next, false, false);
}

void mbEntryMain::load4Chase() {
    const std::shared_ptr<Tovrin1::GM::cPlayerWealth>& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    if (wealth == nullptr || wealth->CurrentWeapon == nullptr)
        return;
    const Tovrin1::GM::cWeapon& weapon = *wealth->CurrentWeapon;
    for (int32_t pit = 0; pit < weapon.getMaxPitNumber(); ++pit) {
        const std::shared_ptr<Tovrin1::GM::cOrbium> orbium = weapon.getOrbium(pit);
        if (orbium != nullptr && orbium->getID() != 0)
            cIconManager::RegistLoad(eIcon::ORBIUM, orbium->getID());
    }
}

void mbEntryMain::BattleSetup() {
    CallService(SysServices().defaultMissionData);
    Tovrin1::GM::cBattleParam::MissionStart();
    Tovrin1::GM::cBattleParam::instance()->StageStart();
    Tovrin1::GM::cBattleParam::instance()->RoundStart();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbEntryMain, "", "Tovrin1.dll") {
    klass.Field<&mbEntryMain::m_caution>();
    klass.Field<&mbEntryMain::m_skin>();
}
