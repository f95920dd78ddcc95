#pragma once

// The orbium strengthening's result ("Menu_Custom_Orbium_ResultStrengthen") on the orbium's result mechanism: the
// card, then the achievement bar. Main thread only.

#include "game/custom/UI_Custom_Orbium_ResultScreen.h"

class UI_Custom_Orbium_ResultStrengthen : public UI_Custom_Orbium_ResultScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_ResultStrengthen, UI_Custom_Orbium_ResultScreen)
};
