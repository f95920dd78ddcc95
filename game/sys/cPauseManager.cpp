#include "game/sys/cPauseManager.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/custom/Utility.h"
#include "game/sys/Layers.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"
#include "game/sys/mbGameManager.h"

namespace Tovrin1::Sys {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using TavroEngine::Time;

namespace {

bool PauseAsk(const std::function<bool()>& f) { return f ? f() : false; }
void PauseCall(const std::function<void()>& f) {
    if (f)
        f();
}

// The screen cover that hides the stage while the scene changes after a retire; kept until the next one.
Ref<iPauseFade>& PauseCover() {
    static Ref<iPauseFade> cover;
    return cover;
}

} // namespace

// ---- facade ----

void cPauseManager::Setup() {
    if (s_inst == nullptr)
        s_inst = MakeRef<cPauseManager>();
}

void cPauseManager::Remove() {
    PauseCover() = nullptr;
    if (s_inst == nullptr)
        return;
    s_inst->Destroy();
    s_inst = nullptr;
}

void cPauseManager::Start() {
    Setup();
    cPauseManager& self = *s_inst;
    // A set whose objects an earlier scene took is made again whole: held on to, the next chase would pause with
    // a dimmed screen and neither its button nor its menu.
    if (!self.panelsLive())
        self.Destroy();
    self.Create();
    self.m_enable = false;
    if (self.m_stat == eStat::ICON) {
        self.m_stat = eStat::DISABLE;
        self.setIconVisible(false);
    }
}

void cPauseManager::StartWithScenePanels() {
    if (s_inst == nullptr || !s_inst->panelsLive())
        Start();
}

void cPauseManager::End() {
    if (s_inst == nullptr)
        return;
    cPauseManager& self = *s_inst;
    self.m_enable = false;
    if (self.m_stat == eStat::ICON) {
        self.m_stat = eStat::DISABLE;
        self.setIconVisible(false);
    }
    self.Destroy();
}

void cPauseManager::Reset() {
    // The next scene has come: the cover of the last retire is let go.
    PauseCover() = nullptr;
    if (s_inst == nullptr)
        return;
    s_inst->reset();
    cSe::StopAll();
    cVoice::StopAll();
}

void cPauseManager::Update() {
    if (s_inst != nullptr)
        s_inst->update();
}

bool cPauseManager::isPause() { return s_inst != nullptr && s_inst->IsPause(); }
bool cPauseManager::isPauseMenu() { return s_inst != nullptr && s_inst->IsPauseMenu(); }
bool cPauseManager::enable() { return s_inst != nullptr && s_inst->m_enable; }

void cPauseManager::set_enable(bool value) {
    if (s_inst != nullptr)
        s_inst->SetEnable(value);
}

bool cPauseManager::IsTouchPauseIcon(const TavroEngine::Vector2& pos) {
    return s_inst != nullptr && s_inst->isTouchPauseIcon(TavroEngine::Vector3(pos.x, pos.y, 0));
}

// ---- instance ----

cPauseManager::cPauseManager() : FADE_COLOR(0, 0, 0, 1) { reset(); }

void cPauseManager::reset() {
    setIconVisible(false);
    setMenuVisible(false);
    setRetireVisible(false);
    fadeOff();
    m_enable = false;
    m_stat = eStat::DISABLE;
    m_timeScale = 1.0f;
    m_freezeTime = false;
    Time::set_timeScale(1.0f);
}

void cPauseManager::SetEnable(bool f) {
    m_enable = f;
    if (m_stat == eStat::ICON && !f) {
        m_stat = eStat::DISABLE;
        setIconVisible(false);
    } else if (m_stat == eStat::DISABLE && f) {
        m_stat = eStat::ICON;
    }
}

// The lightening after a resume still counts as pause: game time and the chase wait for the picture (a tenth of a
// second of real time), and the per-frame step then lets time run again.
bool cPauseManager::IsPause() {
    return m_stat == eStat::MENU || m_stat == eStat::PAUSE || isFade();
}

bool cPauseManager::update() {
    if (m_fade != nullptr)
        m_fade->Update();
    if (m_pauseWaitTime > 0)
        m_pauseWaitTime -= Time::deltaTime();
    if (m_stat == eStat::ICON) {
        releaseTime();
        const bool visible =
            !PauseAsk(s_links.isScreenFade) && !PauseAsk(s_links.isScenePreload) && m_pauseWaitTime <= 0;
        if (m_icon == nullptr)
            return false;
        m_icon->setVisible(visible);
        // The tap is read (and so consumed) every frame, whether or not it may start anything; a hidden icon takes
        // none, so during a screen fade or a scene preload only the back key can ask. A request counts once the
        // wait after the last resume is over.
        const bool tapped = m_icon->isTap();
        const bool request = tapped || (m_enable && escape());
        if (request && m_pauseWaitTime <= 0) {
            Obj<mbGameManager> host = mbGameManager::get_instance();
            if (host != nullptr) {
                PrintfConsole("cPauseManager: pause menu opened by the %s\n", tapped ? "pause button" : "back key");
                host->StartCoroutine(pauseSeq(Ref<cPauseManager>(this)));
            }
        }
    } else if (m_stat == eStat::DISABLE) {
        releaseTime();
    }
    return false;
}

// ---- the pause sequence ----

IEnumerator cPauseManager::pauseSeq(Ref<cPauseManager> self) {
    eStage stage = self->openSeq();
    while (stage != eStage::Done) {
        co_yield nullptr;
        switch (stage) {
        case eStage::Menu:
            stage = self->menuStage();
            break;
        case eStage::Confirm:
            stage = self->confirmStage();
            break;
        case eStage::Result:
            stage = self->resultStage();
            break;
        case eStage::Config:
            stage = self->configStage();
            break;
        case eStage::Done:
            break;
        }
    }
}

cPauseManager::eStage cPauseManager::openSeq() {
    cSe::PauseAll(false);
    cVoice::PauseAll(false);
    playSe(iPauseMenuPanel::eSe::Pause);
    setGUIVisible(false);
    setIconVisible(false);
    fadeOut();
    m_stat = eStat::MENU;
    freezeTime(true);
    showMenu();
    return eStage::Menu;
}

void cPauseManager::showMenu() {
    setBackVisible(false);
    pushLayer();
    setBackVisible(true);
    setMenuVisible(true);
}

void cPauseManager::showConfirm() {
    PauseCall(s_links.nowLoadingHide);
    setBackVisible(false);
    pushLayer();
    setBackVisible(true);
    setRetireVisible(true);
}

cPauseManager::eStage cPauseManager::menuStage() {
    ePauseMenu sel;
    const bool backTap = m_icon != nullptr && m_icon->isBackTap();
    if (backTap || escape()) {
        sel = ePauseMenu::PLAY;
        m_pauseWaitTime = 0.5f;
        PrintfConsole("cPauseManager: resumed by the %s\n", backTap ? "play button" : "back key");
    } else {
        sel = m_menu != nullptr ? m_menu->select() : ePauseMenu::NONE;
        if (sel == ePauseMenu::NONE)
            return eStage::Menu;
        PrintfConsole("cPauseManager: pause menu's %s\n", sel == ePauseMenu::RETIRE   ? "retire"
                                                            : sel == ePauseMenu::CONFIG ? "settings"
                                                                                        : "play");
    }
    setMenuVisible(false);
    popLayer();
    switch (sel) {
    case ePauseMenu::CONFIG:
        playSe(iPauseMenuPanel::eSe::General);
        setBackVisible(false);
        pushLayer();
        setBackVisible(true);
        if (m_config != nullptr)
            m_config->start();
        return eStage::Config;
    case ePauseMenu::RETIRE:
        playSe(iPauseMenuPanel::eSe::General);
        showConfirm();
        return eStage::Confirm;
    default:
        return resume();
    }
}

cPauseManager::eStage cPauseManager::confirmStage() {
    ePauseRetire sel2;
    if (m_icon != nullptr && m_icon->isBackTap())
        sel2 = ePauseRetire::PLAY;
    else if (escape())
        sel2 = ePauseRetire::CANCEL;
    else
        sel2 = m_retire != nullptr ? m_retire->select() : ePauseRetire::NONE;
    if (sel2 == ePauseRetire::NONE)
        return eStage::Confirm;
    PrintfConsole("cPauseManager: retire question answered %s\n", sel2 == ePauseRetire::DECIDE ? "yes"
                                                                   : sel2 == ePauseRetire::PLAY ? "with the play button"
                                                                                                : "no");
    setRetireVisible(false);
    popLayer();
    switch (sel2) {
    case ePauseRetire::DECIDE:
        playSe(iPauseMenuPanel::eSe::Yes);
        if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
            setBackVisible(false);
            PauseCall(s_links.nowLoadingShow);
            // Marked as under way before the request goes out, so that no reply can be overwritten.
            m_res = eRetireRes::EXEC;
            retireMission();
            pushLayer();
            return resultStage();
        }
        procForChangeScene();
        if (s_links.changeScene)
            s_links.changeScene(s_links.menuSceneToBack ? s_links.menuSceneToBack() : std::string());
        return eStage::Done;
    case ePauseRetire::PLAY:
        setRetireVisible(false);
        return resume();
    default:
        playSe(iPauseMenuPanel::eSe::No);
        showMenu();
        return eStage::Menu;
    }
}

cPauseManager::eStage cPauseManager::resultStage() {
    if (m_res == eRetireRes::EXEC)
        return eStage::Result;
    popLayer();
    if (m_res == eRetireRes::RETRY) {
        showConfirm();
        return eStage::Confirm;
    }
    return eStage::Done;
}

cPauseManager::eStage cPauseManager::configStage() {
    ePauseConfig sel;
    if (m_icon != nullptr && m_icon->isBackTap())
        sel = ePauseConfig::MissionContinue;
    else if (escape())
        sel = ePauseConfig::ReturnPause;
    else
        sel = m_config != nullptr ? m_config->select() : ePauseConfig::None;
    if (sel == ePauseConfig::None)
        return eStage::Config;
    if (m_config != nullptr)
        m_config->end();
    popLayer();
    if (sel == ePauseConfig::ReturnPause) {
        playSe(iPauseMenuPanel::eSe::Back);
        showMenu();
        return eStage::Menu;
    }
    return resume();
}

cPauseManager::eStage cPauseManager::resume() {
    cSe::PauseAll(true);
    cVoice::PauseAll(true);
    playSe(iPauseMenuPanel::eSe::General);
    fadeIn();
    changeToIcon();
    setGUIVisible(true);
    setIconVisible(false);
    return eStage::Done;
}

// ---- retire ----

void cPauseManager::retireMission() {
    // The request holds its listener until the reply; the handle it gets keeps a reference to the service that long.
    using Listener = Tovrin1::Network::RetireMissionListener::IEventListener;
    _retireMission(
        std::shared_ptr<Listener>(static_cast<Listener*>(this), [keep = Ref<cPauseManager>(this)](Listener*) {}));
}

void cPauseManager::_retireMission(
    const std::shared_ptr<Tovrin1::Network::RetireMissionListener::IEventListener>& listener) {
    if (PauseAsk(s_links.isRaid)) {
        Tovrin1::Network::RequestHelper::retireMission(listener,
                                                       NString(s_links.userRaidId ? s_links.userRaidId() : ""));
        return;
    }
    const Tovrin1::Model::Mission* mission = s_links.mission ? s_links.mission() : nullptr;
    if (mission == nullptr) {
        // No mission to name: the request cannot be formed; the player gets the failure path, never a hang.
        ErrorString("cPauseManager: retire without a mission");
        listener->onRetireMissionFailed(-1);
        return;
    }
    Tovrin1::Network::RequestHelper::retireMission(listener, *mission);
}

void cPauseManager::onRetireMission(Tovrin1::Network::RetireMissionResponse*) {
    m_res = eRetireRes::DONE;
    procForChangeScene();
    if (s_links.changeScene)
        s_links.changeScene(s_links.menuSceneToBack ? s_links.menuSceneToBack() : std::string());
}

void cPauseManager::onRetireMissionFailed(int32_t errorCode) {
    Logger::info("=== onRetireMissionFailed ===:err" + std::to_string(errorCode));
    // The indicator counts its show calls: hide until it reports hidden (bounded, should it never say so).
    for (int i = 0; i < 1000 && PauseAsk(s_links.nowLoadingIsShowing); ++i)
        PauseCall(s_links.nowLoadingHide);
    Ref<cPauseManager> self(this);
    auto handler = [self](int32_t type) {
        if (type == 2) {
            self->m_res = eRetireRes::DONE;
            self->procForChangeScene();
            PauseCall(s_links.changeSceneTitle);
        } else {
            self->m_res = eRetireRes::RETRY;
        }
    };
    if (s_links.processCommonError)
        s_links.processCommonError(errorCode, handler);
    else
        handler(1);
}

void cPauseManager::procForChangeScene() {
    m_timeScale = 1.0f;
    setBackVisible(false);
    setGUIVisible(true);
    // Ending the mission ends the pause panels too.
    if (s_links.missionEnd)
        s_links.missionEnd();
    else
        End();
    // The screen is covered at once: an opaque black plane at the centre of the 2D layer, in front of the stage,
    // standing alone at the scene's top, so it goes with the scene it covers.
    Ref<iPauseFade> cover =
        s_fadeFactory ? s_fadeFactory(-999.0f) : Ref<iPauseFade>(MakeRef<cPauseFade3D>(-999.0f, false));
    if (cover != nullptr) {
        cover->fadeSet(TavroEngine::Color(0, 0, 0, 1), 1.0f);
        const Obj<GameObject> plane = cover->obj();
        Tovrin1::Custom::Utility::set2D(plane, eLayout::CENTER, TavroEngine::Vector3(426, 320, -999),
                                        TavroEngine::Vector3(1, 1, 1), nullptr);
        cover->Update();
        if (plane != nullptr)
            plane->SetActive(true);
    }
    PauseCover() = cover;
    PauseCall(s_links.resetUICommonCameraDepth);
}

// ---- small steps ----

bool cPauseManager::isTouchPauseIcon(const TavroEngine::Vector3& pos) {
    return m_icon != nullptr && m_icon->isTouch(pos);
}

void cPauseManager::changeToIcon() {
    if (m_enable) {
        m_stat = eStat::ICON;
        setIconVisible(true);
    } else {
        m_stat = eStat::DISABLE;
        setIconVisible(false);
    }
}

void cPauseManager::freezeTime(bool f) {
    if (f) {
        m_freezeTime = true;
        const float scale = Time::timeScale();
        // A freeze while time already stands keeps the scale remembered before.
        if (scale > 0)
            m_timeScale = scale;
        Time::set_timeScale(0.0f);
    } else {
        m_freezeTime = false;
        Time::set_timeScale(m_timeScale);
    }
}

void cPauseManager::releaseTime() {
    if (!m_freezeTime || isFade())
        return;
    m_freezeTime = false;
    Time::set_timeScale(m_timeScale);
}

void cPauseManager::fadeOut() {
    if (m_fade != nullptr)
        m_fade->fadeStart(FADE_COLOR, FADE_ALPHA, FADE_SPAN);
}

void cPauseManager::fadeIn() {
    if (m_fade != nullptr)
        m_fade->fadeStart(FADE_COLOR, 0.0f, FADE_SPAN);
}

void cPauseManager::fadeOff() {
    if (m_fade != nullptr)
        m_fade->fadeSet(FADE_COLOR, 0.0f);
}

bool cPauseManager::isFade() { return m_fade != nullptr && m_fade->isFade(); }

void cPauseManager::setIconVisible(bool f) {
    if (m_icon != nullptr)
        m_icon->setVisible(f);
}

void cPauseManager::setBackVisible(bool f) {
    if (m_icon != nullptr)
        m_icon->setBackVisible(f);
}

void cPauseManager::setMenuVisible(bool f) {
    if (m_menu != nullptr)
        m_menu->setVisible(f);
}

void cPauseManager::setRetireVisible(bool f) {
    if (m_retire != nullptr)
        m_retire->setVisible(f);
    if (m_rareDrop == nullptr)
        return;
    if (f && s_links.rareDropValues) {
        const auto [val1, val2] = s_links.rareDropValues();
        m_rareDrop->SetValue(val1, val2);
    }
    if (Obj<GameObject> root = m_rareDrop->get_obj())
        root->SetActive(f);
}

void cPauseManager::setGUIVisible(bool f) {
    // The root itself, inactive or not yet made: a scene whose 2D objects come later still opens with it hidden.
    Obj<GameObject> root = cGUIRoot::root();
    if (root == nullptr)
        return;
    const float s = f ? 1.0f : 0.0f;
    root->transform()->set_localScale(TavroEngine::Vector3(s, s, s));
}

bool cPauseManager::panelsLive() const {
    // The button stands for the set (the panels are made together, from one scene's content).
    return m_icon != nullptr && !(m_iconRooted && m_icon->root() == nullptr);
}

void cPauseManager::Create() {
    auto resident = [](const Obj<GameObject>& root) {
        if (s_links.addResident && root != nullptr)
            s_links.addResident(root);
    };
    if (m_icon == nullptr && s_factory.icon && (m_icon = s_factory.icon()) != nullptr) {
        m_iconRooted = m_icon->root() != nullptr;
        resident(m_icon->root());
    }
    if (m_menu == nullptr && s_factory.menu && (m_menu = s_factory.menu()) != nullptr)
        resident(m_menu->root());
    if (m_retire == nullptr && s_factory.retire && (m_retire = s_factory.retire()) != nullptr)
        resident(m_retire->root());
    if (m_rareDrop == nullptr && s_factory.rareDrop && (m_rareDrop = s_factory.rareDrop()) != nullptr) {
        m_rareDrop->setZ(-900.0f);
        if (Obj<GameObject> root = m_rareDrop->get_obj()) {
            root->SetActive(false);
            root->set_name(System::String(u"PauseRareDropPanel"));
        }
        resident(m_rareDrop->get_obj());
    }
    if (m_fade == nullptr) {
        m_fade = s_fadeFactory ? s_fadeFactory(-790.0f) : Ref<iPauseFade>(MakeRef<cPauseFade3D>(-790.0f));
        // Its plane, made now, stays with the panels when the normal root is hidden.
        if (m_fade != nullptr)
            resident(m_fade->obj());
    }
    if (m_config == nullptr && s_factory.config)
        m_config = s_factory.config();
}

void cPauseManager::Destroy() {
    if (m_icon != nullptr)
        m_icon->Destroy();
    m_icon = nullptr;
    if (m_menu != nullptr)
        m_menu->Destroy();
    m_menu = nullptr;
    if (m_retire != nullptr)
        m_retire->Destroy();
    m_retire = nullptr;
    if (m_fade != nullptr)
        m_fade->Destroy();
    m_fade = nullptr;
    if (m_config != nullptr)
        m_config->Destroy();
    m_config = nullptr;
    if (m_rareDrop != nullptr)
        m_rareDrop->Destroy();
    m_rareDrop = nullptr;
}

void cPauseManager::playSe(iPauseMenuPanel::eSe se) {
    if (m_menu == nullptr)
        return;
    // A missing clip (or a short array) is skipped: the sequence must always reach its end, never leaving game
    // time frozen.
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> clips = m_menu->Se();
    const int32_t index = int32_t(se);
    if (clips == nullptr || index >= clips->Length())
        return;
    cSe::PlayOneShot((*clips)[index]);
}

void cPauseManager::playToggleSe() {
    if (m_config != nullptr)
        cSe::PlayOneShot(m_config->toggleSe());
}

void cPauseManager::pushLayer() {
    ++m_openLayers;
    PauseCall(s_links.pushLayer);
}

void cPauseManager::popLayer() {
    --m_openLayers;
    PauseCall(s_links.popLayer);
}

bool cPauseManager::escape() { return PauseAsk(s_links.getEscape); }

void cPauseManager::backup() {
    Ref<System::Array<Obj<GameObject>>> all = TavroEngine::Object::FindObjectsOfType<GameObject>();
    if (all == nullptr)
        return;
    for (const Obj<GameObject>& obj : *all) {
        if (obj == nullptr || obj->layer() != eLayer::GUI3D || !obj->activeInHierarchy())
            continue;
        Obj<TavroEngine::Transform> parent = obj->transform()->parent();
        if (parent != nullptr) {
            const System::String name = parent->gameObject()->name();
            if (name != System::String(u"GuiRoot") && name != System::String(u"GuiResidentRoot"))
                continue;
        }
        if (obj->name().Contains(System::String(u"Pause")))
            continue;
        obj->SetActive(false);
        m_backup.push_back(obj);
    }
}

void cPauseManager::recover() {
    for (const Obj<GameObject>& obj : m_backup)
        if (obj != nullptr)
            obj->SetActive(true);
    m_backup.clear();
}

} // namespace Tovrin1::Sys
