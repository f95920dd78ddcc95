#pragma once

// A screen with no content of its own: it fades in as soon as it has entered. It stands for the menu names whose
// screens have not been built yet, and is what the menu test scene's screens carry.

#include "game/menu/framework/MenuContents.h"

class MenuSampleContents : public MenuContents {
    TAVRO_SCRIPT_CLASS(MenuSampleContents, MenuContents)
public:
    void onEnter(CompleteEventHandler handler) override {
        MenuContents::onEnter(std::move(handler));
        startFadeIn();
    }
};
