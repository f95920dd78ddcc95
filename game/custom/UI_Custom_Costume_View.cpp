/*
 * Registers the icon and name fields and, on entry, lets the base class run before starting the
 * fade-in; neither field is filled.
 */
#include "game/custom/UI_Custom_Costume_View.h"

#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Costume_View, "", "Tovrin1.dll") {
    klass.Fields<&UI_Custom_Costume_View::icon, &UI_Custom_Costume_View::name>();
}

void UI_Custom_Costume_View::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    startFadeIn();
}
