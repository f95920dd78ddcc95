#pragma once

// A click on this item centres it: through the `UICenterOnChild` above it when there is one (nothing while that is
// disabled), else by springing the clipping panel above it (strength 6) when the panel carries a scroll view.
// Main thread only.

#include "engine/script/api/ScriptBehaviour.h"

class UICenterOnClick : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UICenterOnClick, TavroEngine::ScriptBehaviour)
public:
    void OnClick();
};
