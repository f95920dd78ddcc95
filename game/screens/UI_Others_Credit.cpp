#include "game/screens/UI_Others_Credit.h"

#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_Credit, "", "Tovrin1.dll") {
    klass.Method<&UI_Others_Credit::onClick_Back>();
}

void UI_Others_Credit::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The base entry leaves the page transparent; the header's back keeps its default.
    startFadeIn();
}

void UI_Others_Credit::onClick_Back() {
    Logger::info("Click => Help Back");
    // The others menu is selected anew, stacking the credits under it.
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String(u"Menu_Others"), true);
    startFadeIn();
}
