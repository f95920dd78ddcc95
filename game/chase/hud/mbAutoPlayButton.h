#pragma once

// The auto-play toggle near the top right, in stages that allow auto play: two sprites of the chase/duel atlas, one
// shown while auto play is on ("bt_at2A"), one while it is off ("bt_at1"); a tap on the shown one switches. The
// switch is the stage's m_IsAutoPlay; each change after the first (the set-up) plays the pause manager's toggle sound
// and is remembered for the current mission in the preference store. Built at run time (no prefab); the race view
// makes it and calls destroy when the chase view goes. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cButtonInfo;
}

namespace Tovrin1::Chase {

class mbAutoPlayButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAutoPlayButton, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* ON_SPRITE = "bt_at2A";
    static constexpr const char* OFF_SPRITE = "bt_at1";
    static constexpr float POS_X = 597, POS_Y = 96, POS_Z = -100;

    static Obj<mbAutoPlayButton> createObj();
    void setup();
    bool get_Activity() const;
    void set_Activity(bool value);
    void destroy();

    Obj<TavroEngine::GameObject> m_OnButton, m_OffButton;
    bool m_AtFirst = true;
    // How often a change played the toggle sound (a record; the sound itself is the pause manager's).
    int32_t toggleSounds = 0;

private:
    bool OnTap(Sys::cButtonInfo& info, bool value);
};

} // namespace Tovrin1::Chase
