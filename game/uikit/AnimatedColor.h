#pragma once

// Pushes `color` into the widget on its object after every frame's updates, so whatever animates the field drives
// the widget's colour. Without a widget nothing changes.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/UIWidget.h"

class AnimatedColor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(AnimatedColor, TavroEngine::ScriptBehaviour)
public:
    TavroEngine::Color color = TavroEngine::Color::white();
    Obj<UIWidget> mWidget;

private:
    void OnEnable();
    void LateUpdate();
};
