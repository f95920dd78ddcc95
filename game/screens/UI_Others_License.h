#pragma once

// The licences ("Menu_Others_License", a page of the others menu): one label per licence text from numbered text
// keys, stacked in one scroll view. Sends nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"

class UILabel;

class UI_Others_License : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_License, MenuContents)
public:
    Obj<TavroEngine::GameObject> parent;
    Ref<System::Array<Obj<UILabel>>> licenseLabel;

    void onEnter(CompleteEventHandler handler) override;
    // Each label starts where the one before ends (the first at 0), sized to its text.
    void layOutLabels();
    void onClick_Back();
};
