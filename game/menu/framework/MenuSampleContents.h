#pragma once

// A screen with no content of its own: it fades in as soon as it has entered, and its back action goes back one
// screen (the home screen offers none). It stands for the menu names whose screens have not been built yet, and is
// what the menu scene's test screens carry.

#include "game/menu/framework/MenuContents.h"

class MenuSampleContents : public MenuContents {
    TAVRO_SCRIPT_CLASS(MenuSampleContents, MenuContents)
public:
    void onEnter(CompleteEventHandler handler) override;
    void onClick_Back();
};
