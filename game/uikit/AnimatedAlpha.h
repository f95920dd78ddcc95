#pragma once

// Pushes `alpha` into the widget and the panel on its object after every frame's updates, so whatever animates the
// field (an animation clip) drives the kit's alpha. A missing widget or panel is skipped.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIWidget.h"

class AnimatedAlpha : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(AnimatedAlpha, TavroEngine::ScriptBehaviour)
public:
    float alpha = 1;
    Obj<UIWidget> mWidget;
    Obj<UIPanel> mPanel;

private:
    void OnEnable();
    void LateUpdate();
};
