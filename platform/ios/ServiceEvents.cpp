#include "platform/ios/ServiceEvents.h"

#include <cstdio>
#include <map>

#include "platform/ios/AlertView.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/SystemSheets.h"

namespace ios {

namespace {
std::map<std::string, ServiceEventHandler>& ServiceHandlers() {
    static std::map<std::string, ServiceEventHandler> handlers;
    return handlers;
}
std::string g_Pasteboard;
std::vector<ComposerRecord> g_Composers;
} // namespace

void SetServiceEventHandler(const std::string& type, ServiceEventHandler handler) {
    if (handler)
        ServiceHandlers()[type] = std::move(handler);
    else
        ServiceHandlers().erase(type);
}

void DispatchServiceEvent(const InputEvent& event) {
    const bool routeChange = event.control == "audioRoute";
    // A route change is the audio session's: everyone observing it hears it, whether or not a movie plays.
    if (routeChange)
        NotificationCenter::Default().Post(kAudioSessionRouteChangeNotification);
    auto it = ServiceHandlers().find(event.control);
    if (it != ServiceHandlers().end()) {
        it->second(event);
        return;
    }
    if (event.control == "alert") {
        if (!TapAlertButton(int(event.value)))
            std::fprintf(stderr, "Input script: line %d: no alert with button %d is shown\n", event.line,
                         int(event.value));
        return;
    }
    if (routeChange)
        return;
    if (event.control == "composer") {
        const ComposeResult result = event.text == "sent"     ? ComposeResult::Sent
                                     : event.text == "failed" ? ComposeResult::Failed
                                                              : ComposeResult::Cancelled;
        if (!FinishFrontComposer(result))
            std::fprintf(stderr, "Input script: line %d: no composer is shown\n", event.line);
        return;
    }
    std::fprintf(stderr, "Input script: line %d: nothing handles \"%s\" events\n", event.line, event.control.c_str());
}

void SetPasteboardText(const std::string& text) { g_Pasteboard = text; }
std::string PasteboardText() { return g_Pasteboard; }

const std::vector<ComposerRecord>& ShownComposers() { return g_Composers; }
void RecordComposer(ComposerRecord record) { g_Composers.push_back(std::move(record)); }
void DismissFrontComposer() {
    for (auto it = g_Composers.rbegin(); it != g_Composers.rend(); ++it)
        if (!it->dismissed) {
            it->dismissed = true;
            return;
        }
}
void ClearComposers() { g_Composers.clear(); }

} // namespace ios
