#pragma once

// What the pause service needs of the pause panels, which belong to the chase heads-up display: the pause icon
// (with the back button that takes its place while paused), the menu with its sound clips, the retire
// confirmation, the rare-drop panel and the settings panel. The panels read and clear their own choices; the
// service shows, hides and destroys them. The chase HUD (game/chase/hud/cPausePanels.h) implements the icon, menu
// and retire panels and installs their factory (SetPanelFactory) with the system services; without a factory the
// service runs without panels and skips every step that would touch one. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <functional>

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Chase {

enum class ePauseMenu : int32_t { NONE = 0, PLAY = 1, RETIRE = 2, CONFIG = 3 };
enum class ePauseRetire : int32_t { NONE = 0, CANCEL = 1, DECIDE = 2, PLAY = 3 };
enum class ePauseConfig : int32_t { None = 0, ReturnPause = 1, MissionContinue = 2 };

// The pause icon and, at the same place, the back (play) button shown while paused.
class iPauseButtonPanel : public System::Object {
public:
    virtual void setVisible(bool f) = 0;
    virtual void setBackVisible(bool f) = 0;
    // Read and cleared.
    virtual bool isTap() = 0;
    virtual bool isBackTap() = 0;
    // The icon while it is shown, else the back button while that is shown.
    virtual bool isTouch(const TavroEngine::Vector3& pos) = 0;
    virtual Obj<TavroEngine::GameObject> root() = 0;
    virtual void Destroy() = 0;
};

class iPauseMenuPanel : public System::Object {
public:
    // The sound clips of the menu behaviour, indexed by eSe (Pause, General, Back, Yes, No).
    enum class eSe : int32_t { Pause = 0, General = 1, Back = 2, Yes = 3, No = 4 };
    virtual void setVisible(bool f) = 0;
    virtual ePauseMenu select() = 0; // read and cleared
    virtual Ref<System::Array<Obj<TavroEngine::AudioClip>>> Se() = 0;
    virtual Obj<TavroEngine::GameObject> root() = 0;
    virtual void Destroy() = 0;
};

class iPauseRetirePanel : public System::Object {
public:
    virtual void setVisible(bool f) = 0;
    virtual ePauseRetire select() = 0; // read and cleared
    virtual Obj<TavroEngine::GameObject> root() = 0;
    virtual void Destroy() = 0;
};

// The two rare-drop counters (the chase HUD's cRareDropTopPanel, which the race view and the duel hold as it is).
class iRareDropTopPanel : public System::Object {
public:
    virtual void SetValue(int32_t val1, int32_t val2) = 0;
    virtual void setZ(float z) = 0;
    virtual Obj<TavroEngine::GameObject> get_obj() = 0;
    virtual void Destroy() = 0;
};

class iPauseConfigPanel : public System::Object {
public:
    virtual void start() = 0;
    virtual void end() = 0;
    virtual ePauseConfig select() = 0; // read and cleared
    virtual Obj<TavroEngine::AudioClip> toggleSe() = 0;
    virtual void Destroy() = 0;
};

// Makes the panels; each entry may be left empty (that panel is then missing).
struct cPausePanelFactory {
    std::function<Ref<iPauseButtonPanel>()> icon;
    std::function<Ref<iPauseMenuPanel>()> menu;
    std::function<Ref<iPauseRetirePanel>()> retire;
    std::function<Ref<iRareDropTopPanel>()> rareDrop;
    std::function<Ref<iPauseConfigPanel>()> config;
};

} // namespace Tovrin1::Chase
