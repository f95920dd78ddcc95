#pragma once

// The pause of a chase stage or a duel. While a mission runs and the mode allows it (enable), a pause icon shows;
// a tap or the back key opens the pause sequence: effects and voices pause (the music plays on), the 2D layer's
// normal root is hidden, the picture darkens to FADE_ALPHA over FADE_SPAN seconds of real time and game time
// freezes (time scale 0). From the menu the player resumes, opens the settings, or confirms a retire, which sends
// "/retire_mission" to the game server (title flow) or goes straight back to the menu scene. After a resume game
// time stands until the picture has lightened (a tenth of a second of real time); the pause lasts as long.
//
// One plain instance (Setup/Remove by the game manager, Update once a frame from its update); the mission's battle
// parameters call Start and End; the chase and the duel set enable and read isPause every frame. The sequence runs
// as a coroutine on the game manager and moves one stage per frame whatever the time scale.
//
// The panels come from the chase heads-up display through SetPanelFactory, the drawn darkening from the 2D layer
// through SetFadeFactory, and the neighbours the sequence calls (button layers, back key, scene manager, loading
// indicator, mission flow, common errors) through SetLinks; whatever is not installed is skipped. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "game/network/DefaultRequestListener.h"
#include "game/sys/cPauseFade.h"
#include "game/sys/cPausePanels.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Model {
class Mission;
}
namespace Tovrin1::Network {
class RetireMissionResponse;
}

namespace Tovrin1::Sys {

class cPauseManager : public System::Object, public Tovrin1::Network::RetireMissionListener::IEventListener {
public:
    enum class eStat : int32_t { DISABLE = 0, ICON = 1, MENU = 2, PAUSE = 3 };
    enum class eRetireRes : int32_t { EXEC = 0, DONE = 1, RETRY = 2 };
    static constexpr float FADE_ALPHA = 0.5f;
    static constexpr float FADE_SPAN = 0.1f;

    // The neighbours the sequence calls. Every entry may be empty: it is then skipped (a query answers false, 0 or
    // empty).
    struct Links {
        std::function<bool()> isScreenFade;   // a screen fade runs
        std::function<bool()> isScenePreload; // a scene preload runs
        std::function<bool()> getEscape;      // the back key was pressed this frame
        std::function<void()> pushLayer;      // a new touch-button layer
        std::function<void()> popLayer;
        std::function<void()> nowLoadingShow;
        std::function<void()> nowLoadingHide;
        std::function<bool()> nowLoadingIsShowing;
        std::function<void(const std::string&)> changeScene;
        std::function<std::string()> menuSceneToBack;
        std::function<void()> missionEnd; // ends the mission; it calls cPauseManager::End
        std::function<void()> resetUICommonCameraDepth;
        std::function<std::pair<int32_t, int32_t>()> rareDropValues;
        std::function<void(const Obj<TavroEngine::GameObject>&)> addResident;
        // The common error dialog; the handler gets the error kind (0 None, 1 Retry, 2 Title).
        std::function<void(int32_t, std::function<void(int32_t)>)> processCommonError;
        std::function<void()> changeSceneTitle;
        // The mission to retire from: a raid by its user raid id, else the mission.
        std::function<bool()> isRaid;
        std::function<std::string()> userRaidId;
        std::function<const Tovrin1::Model::Mission*()> mission;
    };
    static void SetLinks(Links links) { s_links = std::move(links); }
    static Links& links() { return s_links; }
    static void SetPanelFactory(Tovrin1::Chase::cPausePanelFactory factory) { s_factory = std::move(factory); }
    // Makes the darkening plane at the given 2D-layer z; empty: the 2D layer's pause fade (cPauseFade3D).
    static void SetFadeFactory(std::function<Ref<iPauseFade>(float z)> factory) { s_fadeFactory = std::move(factory); }

    static void Setup();
    static void Remove();
    static void Start();
    // Start again when the panels are not live: what a scene that shows the pause calls once its content is loaded
    // (the mission's start runs ahead of the scene bundles that hold the panels' prefabs, and a scene change takes
    // the panels of the scene before).
    static void StartWithScenePanels();
    static void End();
    static void Reset();
    static void Update();
    static bool isPause();
    static bool isPauseMenu();
    static bool enable();
    static void set_enable(bool value);
    static bool IsTouchPauseIcon(const TavroEngine::Vector2& pos);
    static Ref<cPauseManager> instance() { return s_inst; }
    // Sends the retire request for the current mission (a raid by its user raid id); the duel's lose view passes
    // its own listener. Without a mission to name, the listener hears a failure (code -1).
    static void _retireMission(const std::shared_ptr<Tovrin1::Network::RetireMissionListener::IEventListener>& listener);

    cPauseManager();
    void reset();
    void SetEnable(bool f);
    bool GetEnable() const { return m_enable; }
    bool IsPause();
    bool IsPauseMenu() const { return m_stat == eStat::MENU; }
    bool update();
    // The service is the retire request's listener itself.
    void retireMission();
    void onRetireMission(Tovrin1::Network::RetireMissionResponse* res) override;
    void onRetireMissionFailed(int32_t errorCode) override;
    void playToggleSe();
    // The icon test behind IsTouchPauseIcon: on the icon while it shows, else on the back button while that shows.
    bool isTouchPauseIcon(const TavroEngine::Vector3& pos);

    // State, for the tests and the debug pages.
    eStat stat() const { return m_stat; }
    eRetireRes res() const { return m_res; }
    float pauseWaitTime() const { return m_pauseWaitTime; }
    bool freezing() const { return m_freezeTime; }
    const Ref<iPauseFade>& fade() const { return m_fade; }
    const Ref<Tovrin1::Chase::iPauseButtonPanel>& icon() const { return m_icon; }
    // Whether the pause panels are made and their objects still live (the panels belong to the scene they were made
    // in: the duel, result and menus between two chases take them away; the pause button stands for the set).
    bool panelsLive() const;
    const Ref<Tovrin1::Chase::iPauseMenuPanel>& menu() const { return m_menu; }
    const Ref<Tovrin1::Chase::iPauseRetirePanel>& retirePanel() const { return m_retire; }
    const Ref<Tovrin1::Chase::iRareDropTopPanel>& rareDrop() const { return m_rareDrop; }
    const Ref<Tovrin1::Chase::iPauseConfigPanel>& config() const { return m_config; }
    const std::vector<Obj<TavroEngine::GameObject>>& backupList() const { return m_backup; }
    void backup();
    void recover();

private:
    enum class eStage { Menu, Confirm, Result, Config, Done };

    static IEnumerator pauseSeq(Ref<cPauseManager> self);
    eStage openSeq();
    eStage menuStage();
    eStage confirmStage();
    eStage resultStage();
    eStage configStage();
    eStage resume();
    void showMenu();
    void showConfirm();
    void procForChangeScene();
    void changeToIcon();
    void freezeTime(bool f);
    void releaseTime();
    void fadeOut();
    void fadeIn();
    void fadeOff();
    bool isFade();
    void setIconVisible(bool f);
    void setBackVisible(bool f);
    void setMenuVisible(bool f);
    void setRetireVisible(bool f);
    void setGUIVisible(bool f);
    void Create();
    void Destroy();
    void playSe(Tovrin1::Chase::iPauseMenuPanel::eSe se);
    void pushLayer();
    void popLayer();
    bool escape();

    Ref<Tovrin1::Chase::iPauseButtonPanel> m_icon;
    bool m_iconRooted = false; // the button had an object when it was made (a panel made without one is kept)
    Ref<Tovrin1::Chase::iPauseMenuPanel> m_menu;
    Ref<Tovrin1::Chase::iPauseRetirePanel> m_retire;
    Ref<iPauseFade> m_fade;
    Ref<Tovrin1::Chase::iPauseConfigPanel> m_config;
    Ref<Tovrin1::Chase::iRareDropTopPanel> m_rareDrop;
    TavroEngine::Color FADE_COLOR;
    float m_pauseWaitTime = -0.1f;
    std::vector<Obj<TavroEngine::GameObject>> m_backup;
    eStat m_stat = eStat::DISABLE;
    bool m_enable = false;
    bool m_freezeTime = false;
    float m_timeScale = 1.0f;
    eRetireRes m_res = eRetireRes::EXEC;
    int32_t m_openLayers = 0;

    static inline Ref<cPauseManager> s_inst;
    static inline Links s_links;
    static inline Tovrin1::Chase::cPausePanelFactory s_factory;
    static inline std::function<Ref<iPauseFade>(float)> s_fadeFactory;
};

} // namespace Tovrin1::Sys
