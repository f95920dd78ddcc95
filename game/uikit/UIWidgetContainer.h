#pragma once

// The empty common base of the kit's interactive containers (buttons, toggles, grids, tables, popup lists, bars),
// so code can ask whether an object carries one of them. No state, no operations.

#include "engine/script/api/ScriptBehaviour.h"

class UIWidgetContainer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIWidgetContainer, TavroEngine::ScriptBehaviour)
};
