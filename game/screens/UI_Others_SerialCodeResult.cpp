/*
 * Registers one object field and two click methods with the script runtime; entering runs the base
 * entry and fades in at once, as nothing has to load, and either click writes a log line.
 */
#include "game/screens/UI_Others_SerialCodeResult.h"

#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_SerialCodeResult, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_SerialCodeResult::itemParent>();
    klass.Method<&UI_Others_SerialCodeResult::onClick_ReEnter>();
    klass.Method<&UI_Others_SerialCodeResult::onClick_GiftBox>();
}

void UI_Others_SerialCodeResult::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    startFadeIn();
}

void UI_Others_SerialCodeResult::onClick_ReEnter() {
    Logger::info("Click => ReEnter");
}

void UI_Others_SerialCodeResult::onClick_GiftBox() {
    Logger::info("Click => GiftBox");
}
