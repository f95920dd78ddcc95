/*
 * Entering runs the base entry, passes the screen to the shared back-page kit, rewinds the scroll
 * when its parent object is bound, then fades in; the back click goes to that same kit.
 */
#include "game/screens/UI_Others_UsePolicy.h"

#include "game/screens/OthersPageBack.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_UsePolicy, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_UsePolicy::parent>();
    klass.Method<&UI_Others_UsePolicy::onClick_Back>();
}

void UI_Others_UsePolicy::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    PagesHeaderBack(this);
    if (parent != nullptr)
        TavroLibs::LoomUtils::resetScroll(parent);
    startFadeIn();
}

void UI_Others_UsePolicy::onClick_Back() {
    PagesBack();
}
