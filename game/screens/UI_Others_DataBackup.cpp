/*
 * Asks a yes or no question whose answers both end in a step back; yes first hands a web address
 * to the system browser.
 */
#include "game/screens/UI_Others_DataBackup.h"

#include "engine/script/api/Application.h"
#include "game/data/session/GameConfig.h"
#include "game/screens/OthersPageBack.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_DataBackup, "", "Tovrin1.dll") {
    klass.Method<&UI_Others_DataBackup::onClick_Yes>();
    klass.Method<&UI_Others_DataBackup::onClick_No>();
    klass.Method<&UI_Others_DataBackup::onClick_Back>();
}

void UI_Others_DataBackup::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    PagesHeaderBack(this);
    startFadeIn();
}

void UI_Others_DataBackup::onClick_Yes() {
    // The address is asked from GameConfig at each click, so nothing here keeps a copy that could
    // grow old.
    TavroEngine::Application::OpenURL(String::FromUTF8(GameConfig::getDataBackupUrl()));
    PagesBack();
}

void UI_Others_DataBackup::onClick_No() {
    PagesBack();
}

void UI_Others_DataBackup::onClick_Back() {
    PagesBack();
}
