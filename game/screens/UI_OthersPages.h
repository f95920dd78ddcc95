#pragma once

// The others menu's static pages: the licences ("Menu_Others_License", one label per licence text from numbered
// text keys, stacked in one scroll view), the terms of use ("Menu_Others_UsePolicy", its text on the prefab), the
// credits ("Menu_Others_Credit", on the prefab) and the data backup ("Menu_Others_DataBackup": yes opens the account
// portal's data-registration page in the system browser). None sends anything. Main thread only.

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

class UI_Others_UsePolicy : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_UsePolicy, MenuContents)
public:
    Obj<TavroEngine::GameObject> parent;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_Back();
};

class UI_Others_Credit : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_Credit, MenuContents)
public:
    // Fades in (the base entry alone left the page invisible); no header back of its own: the page's button leads
    // back.
    void onEnter(CompleteEventHandler handler) override;
    // Back to the others menu, stacking the credits.
    void onClick_Back();
};

class UI_Others_DataBackup : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_DataBackup, MenuContents)
public:
    void onEnter(CompleteEventHandler handler) override;
    void onClick_Yes();
    void onClick_No();
    void onClick_Back();
};
