#pragma once

// The menu music: each menu name belongs to a music group (mission top, mission select, event screens, roulette);
// names of no group play the home music. The menu controller calls setBgm whenever it selects a screen; the music
// service decides whether the piece already plays. One instance (UniqueComponent) on the menu scene. Main thread
// only.

#include "game/data/util/UniqueComponent.h"
#include "game/sys/cBgm.h"
#include "platform/runtime/String.h"

#include <cstdint>

class BgmController : public UniqueComponent<BgmController> {
    TAVRO_SCRIPT_CLASS(BgmController, MyScriptBehaviour)
public:
    // The group of a menu name: 0 to 3, or -1 for none (also for null).
    static int32_t groupOf(const System::String& menuName);
    // The piece for a menu name under the current session (event music from gv).
    static Tovrin1::Sys::eBgmId bgmFor(const System::String& menuName);

    void setBgm(const System::String& menuName);

private:
    void Awake() { UniqueAwake(); }
};

// The click sound of a kit button or pop-up list, played only while the control is usable.
class ButtonSound : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ButtonSound, MyScriptBehaviour)
public:
    Obj<TavroEngine::AudioClip> clip;

    void OnClick();
    bool canPlay();
};
