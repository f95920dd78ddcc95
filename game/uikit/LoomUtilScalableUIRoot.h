#pragma once

// Switches the `UIRoot` on its object to a fixed virtual height chosen from a design size (`manualWidth` x
// `manualHeight`, 960 x 640 by default): screens at least as wide as the design, relative to their height, show
// `manualHeight` virtual pixels; relatively narrower screens show more height, so the design width still fits
// across (1024 x 768 gives 720). Works once, in Awake, before the root's own Start.

#include "engine/script/Obj.h"
#include "game/data/util/GameObjectUtils.h"

#include <cstdint>

class UIRoot;

class LoomUtilScalableUIRoot : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(LoomUtilScalableUIRoot, MyScriptBehaviour)
public:
    int32_t manualWidth = 960;
    int32_t manualHeight = 640;
    Obj<UIRoot> root;

private:
    void Awake();
};
