#pragma once

// The others hub ("Menu_Others"): buttons to the settings, profile, language, invite and serial codes,
// achievements and the static pages by menu name, and to the game's web pages in the system browser. Entries of the
// cooperation features show only while one is usable; the data-backup and inherit entries hide on the store-review
// server, the inherit entry also while invites are not usable. It waits for a running tutorial explanation first.
// No server call. Main thread only.

#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

class UI_Others : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others, MenuContents)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> CooperationButtons;
    Obj<TavroEngine::GameObject> gpgsButton;
    Obj<TavroEngine::GameObject> gpgsButtonMessage;
    Obj<TavroEngine::GameObject> dataBackupButton;
    Obj<TavroEngine::GameObject> inheritButton;

    void onEnter(CompleteEventHandler handler) override;
    void initialize();
    void onClick_Help();
    void onClick_Credit();
    void onClick_UserSetting();
    void onClick_UsePolicy();
    void onClick_SerialCode();
    void onClick_SelectLanguage();
    void onClick_GameSetting();
    void onClick_OfficialSite();
    void onClick_Achievement();
    void onClick_EMark();
    void onClick_License();
    void onClick_Support();
    void onClick_loginGpgs() {}
    void onClick_DataBackup();
    void onClick_FriendCode();

private:
    static IEnumerator waitExplanationStepFinish(Obj<UI_Others> self);
};
