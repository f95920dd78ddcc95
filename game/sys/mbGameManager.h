#pragma once

// The one persistent behaviour that owns the game's plain-class services. Awake sets them up in a fixed order
// (debug settings, layers, layout, scene manager, then SystemSetup: device classes, bundle registry, icons,
// quads, touch buttons, the player's wealth, pause); Start hands the scene's players and camera to the music,
// effect and voice services and the 2D camera; Update steps the services in a fixed order; OnLevelWasLoaded
// releases the left scene's bundles and hides the loading indicator once.
//
// Startup() runs the start-up sequence as a coroutine: the early localisation, the engine's download cache, the
// launch request and version list (cVersion), then the common parts, localisation, parameters and resident
// bundles; IsReady() turns true when all are done. It also owns the download-failure alert (failed downloads
// without an error handler join one list; the first opens the one-button alert "Error_WWW_Failed"; its reply
// retries every listed download in list order, however often) and one general alert with a callback. A second copy (the boot scene loaded
// again) removes itself. Two debug aids follow the debug settings: a frame-rate and memory indicator and an
// invisible-when-off button that hides the cameras drawing only the 2D layers. Main thread only.

#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/IEnumerator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Sys {
class cWWW;
class cLayout;
}
namespace TavroEngine {
class GUISkin;
class GUIStyle;
} // namespace TavroEngine

class mbGameManager : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbGameManager, MyScriptBehaviour)
public:
    // Scene references: the music and effect players' objects and the 2D-layer camera object.
    Obj<TavroEngine::GameObject> m_bgmPlayer;
    Obj<TavroEngine::GameObject> m_sePlayer;
    Obj<TavroEngine::GameObject> m_cameraObj;
    // The screen layout set up when the manager woke; each update re-reads the screen size into it.
    Ref<Tovrin1::Sys::cLayout> m_layout;

    static Obj<mbGameManager> get_instance() { return s_instance; }
    // Clears the ready flag and starts the start-up sequence on the instance.
    static void Startup();
    static IEnumerator startupSeq();
    static bool IsReady() { return s_isReady; }
    // For hosts that stand in for the start-up sequence (tests of the screens that wait for it).
    static void set_IsReady(bool ready) { s_isReady = ready; }
    // Does nothing without a game manager.
    static void OpenWWWError(Tovrin1::Sys::cWWW* www);
    static void OpenAssetBundleMissing(const std::string& resPath);
    // A native one-button alert whose press calls `callback` once; a second alert replaces the waiting callback.
    static void OpenAlert(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> callback);

    // The alerts' replies.
    void WWWErrorCB(System::String button);
    void _alertCB(System::String button);
    size_t failedDownloadCount() const { return m_errorWWW.size(); }

    void Reboot();
    bool isGuiOn() const { return m_guiOn; }
    // Layout updates left to skip after a resume.
    int32_t waitScreenSizeUpdate() const { return m_waitScreenSizeUpdate; }
    const std::string& bootName() const { return m_bootName; }

    // Pause and scene-load messages (also callable by hosts and tests).
    void OnApplicationPause(bool pauseStatus);
    void OnLevelWasLoaded(int32_t level);

    // The debug aids' state.
    const std::string& indicatorText() const;
    float minFps() const;
    int32_t measuredFrameRate() const;
    // The GUI button's press: toggles the 2D-layer cameras.
    void ToggleGui();
    // Enables or disables every camera that draws the 2D layers and nothing else, as the switch stands.
    void execGuiOnOff();
    static Ref<TavroEngine::GUIStyle> getIndicatorStyle();
    static Obj<TavroEngine::GUISkin> getMyGuiSkin();

private:
    void Awake();
    void Start();
    void Update();
    void OnGUI();
    void OnDestroy();
    void initMeasureFps();
    void initIndicator();
    void updateIndicator();
    void initGuiOnOff();
    static void SystemSetup();
    static void SystemRemove();

    std::vector<Ref<Tovrin1::Sys::cWWW>> m_errorWWW;
    std::function<void()> m_alertCB;
    std::string m_bootName;
    int32_t m_waitScreenSizeUpdate = 0;
    bool m_guiOn = true;

    // The indicator's meter, text and styles and the GUI button's (kept out of this widely included header).
    struct DebugAids;
    std::shared_ptr<DebugAids> m_aids;

    static inline Obj<mbGameManager> s_instance;
    static inline bool s_isReady = false;
};
