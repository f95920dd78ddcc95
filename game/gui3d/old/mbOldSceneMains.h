#pragma once

// The main behaviours of the older 2D-layer scenes. mbHomeTopMain, the older home top ("HomeTop"): the common
// furniture with the home caption (menu bar with home, gacha, friends and etc disabled, rider, message line, status
// panel), no back bar, a menu callback that lets every selection through, and a vertical scroll bar whose drag
// brings a hidden "00entry" button (back to the boot scene) down into view. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/old/cCommonMenu.h"

namespace Tovrin1::Sys {
class mbGuiScrollBar;
}

class mbHomeTopMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHomeTopMain, TavroEngine::ScriptBehaviour)
public:
    static constexpr float ENTRY_BUTTON_HEIGHT = 128;
    // The boot scene's level name (scene names are case-sensitive; the button's label keeps its own spelling).
    static constexpr const char* ENTRY_LEVEL = "00Entry";

    static void fromPause(bool f) { s_fromPause = f; }
    void Start();
    void Update() {}
    void OnGUI();
    bool callback(Tovrin1::Common::eCaption cap);
    const Obj<Tovrin1::Sys::mbGuiScrollBar>& scrollBar() const { return m_ScrollBar; }

    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;

private:
    static inline bool s_fromPause = false;
};
