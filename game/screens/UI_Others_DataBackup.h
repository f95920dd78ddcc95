#pragma once

// The data backup ("Menu_Others_DataBackup", a page of the others menu): yes opens the account portal's
// data-registration page in the system browser. Sends nothing. Main thread only.

#include "game/menu/framework/MenuContents.h"

class UI_Others_DataBackup : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_DataBackup, MenuContents)
public:
    void onEnter(CompleteEventHandler handler) override;
    void onClick_Yes();
    void onClick_No();
    void onClick_Back();
};
