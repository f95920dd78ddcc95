#include "game/screens/UI_Others_Credit.h"

#include "game/data/util/Logger.h"
#include "game/screens/OthersPageBack.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_Credit, "", "Tovrin1.dll") {
    klass.Method<&UI_Others_Credit::onClick_Back>();
}

void UI_Others_Credit::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The back key (Escape) leads back as the page's button does: without a handler of its own the header's default
    // jumped home and emptied the road behind. The header's back button stays hidden, the page has its own.
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Others_Credit>(this), [](UI_Others_Credit& page) { page.onClick_Back(); }));
    startFadeIn();
}

void UI_Others_Credit::onClick_Back() {
    Logger::info("Click => Help Back");
    // Back to the others menu by the road the person came (a select stacking the credits piled both screens up).
    PagesBack();
}
