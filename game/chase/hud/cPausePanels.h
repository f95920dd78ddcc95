#pragma once

// The chase's pause screens, made, shown and polled by the pause manager (game/sys, through the panel factory this
// library installs with the system services): the pause button at the top left during play with the play (back)
// button in its place while paused, the pause menu (retire and settings buttons) and the retire question. The
// panels show, register their touch buttons while shown (and only then), and latch the player's choice until the
// pause manager reads it (each read clears it). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cPausePanels.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"

#include <functional>
#include <utility>

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cButtonInfo;
class cTextObj;
} // namespace Tovrin1::Sys

namespace Tovrin1::Chase {

class mbMissionGoalView;

// The pause menu's view: labels its two buttons when it wakes.
class mbPauseMenuPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPauseMenuPanel, TavroEngine::ScriptBehaviour)
public:
    enum class eSe : int32_t { Pause = 0, General = 1, Back = 2, Yes = 3, No = 4 };
    Obj<TavroEngine::GameObject> m_retireButton, m_configButton, m_main_retire_text, m_main_config_text;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_Se;
    void Awake();
};

// The retire question's view: labels its buttons when it wakes, and fills its wide window's text each time it is
// shown (a key another screen put there is used once; a pending rare drop adds the warning that it is lost).
class mbPauseRetirePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPauseRetirePanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_cancelButton, m_decideButton, m_retire_cancel_text, m_retire_decide_text;
    static Ref<Sys::cTextObj> getTextGen();
    // The explanation shown for the window's key (empty: the default) and the stage's rare-drop counters.
    static System::String ExplainText(const System::String& key, int32_t rare1, int32_t rare2);
    void Awake();
    void OnEnable();
};

// The pause configuration: gyro on and off buttons, three volume sliders and a back button. It registers its own
// buttons while shown, stores the gyro setting ("gyro_sensor" 1 on, anything else off) and reports a back tap once
// through `select`. The pause manager holds it through iPauseConfigPanel (cPauseConfigPanel below).
class mbPauseConfigPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPauseConfigPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/PausePanel/PauseConfigPanel.prefab";
    Obj<TavroEngine::GameObject> m_GyroOn, m_GyroOff, m_BgmBar, m_SeBar, m_VoiceBar, m_Title, m_Back;
    Obj<TavroEngine::AudioClip> m_Se;
    ePauseConfig m_Select = ePauseConfig::None;
    Ref<Sys::cTextObj> m_TextGen;
    Obj<TavroEngine::GameObject> m_Text;

    static Obj<mbPauseConfigPanel> createObj();
    void setup();
    void start();
    ePauseConfig select() { return std::exchange(m_Select, ePauseConfig::None); }
    void end();
    void updateGyroButton();
    bool onGyroOn(Sys::cButtonInfo& info);
    bool onGyroOff(Sys::cButtonInfo& info);
    bool onBack(Sys::cButtonInfo& info);
};

class cPauseConfigPanel : public iPauseConfigPanel {
public:
    explicit cPauseConfigPanel(Obj<mbPauseConfigPanel> view) : m_view(std::move(view)) {}
    void start() override;
    void end() override;
    ePauseConfig select() override;
    Obj<TavroEngine::AudioClip> toggleSe() override;
    void Destroy() override;
    Obj<mbPauseConfigPanel> m_view;
};

class cPauseButtonPanel : public iPauseButtonPanel {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/PausePanel/PauseButtonPanel.prefab";
    static constexpr float ICON_W = 124, ICON_H = 64;
    // The hit box of the buttons is their bounds grown by this much in width and height.
    static constexpr float TOUCH_MARGIN = 48;

    cPauseButtonPanel();
    void setVisible(bool f) override;
    void setBackVisible(bool f) override;
    bool isTap() override;
    bool isBackTap() override;
    bool isTouch(const TavroEngine::Vector3& pos) override;
    Obj<TavroEngine::GameObject> root() override { return m_dummy; }
    void Destroy() override;

    Obj<TavroEngine::GameObject> m_dummy, m_obj, m_back;
    bool m_isTap = false, m_visible = false, m_backVisible = false, m_backTap = false;

private:
    static void Show(const Obj<TavroEngine::GameObject>& button, bool f, std::function<bool(Sys::cButtonInfo&)> cb);
};

class cPauseMenuPanel : public iPauseMenuPanel {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/PausePanel/PauseMenuPanel.prefab";
    // The retire button's centre on layout side RIGHT: the top right of the screen, over the dimmed limit button.
    static constexpr float RETIRE_X = 709, RETIRE_Y = 50;

    cPauseMenuPanel();
    void setVisible(bool f) override;
    ePauseMenu select() override;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> Se() override;
    Obj<TavroEngine::GameObject> root() override { return m_obj; }
    void Destroy() override;
    bool onButton(Sys::cButtonInfo& info);

    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbPauseMenuPanel> m_script;
    ePauseMenu m_select = ePauseMenu::NONE;
    bool m_visible = false;
    // The pause copy of the mission goal view, made the first time the menu shows.
    Obj<mbMissionGoalView> m_goalView;
};

class cPauseRetirePanel : public iPauseRetirePanel {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/PausePanel/PauseRetirePanel.prefab";

    cPauseRetirePanel();
    void setVisible(bool f) override;
    ePauseRetire select() override;
    Obj<TavroEngine::GameObject> root() override { return m_obj; }
    void Destroy() override;
    bool onButton(Sys::cButtonInfo& info);

    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbPauseRetirePanel> m_script;
    ePauseRetire m_select = ePauseRetire::NONE;
    bool m_visible = false;
};

// The factory of the three panels, as the pause manager takes it; a panel whose prefab is not loaded is left out.
cPausePanelFactory ChasePausePanelFactory();

} // namespace Tovrin1::Chase
