#pragma once

// Device-service events of the input script ("alert", "navigation", "composer", "ad"): each type has one handler
// that the service's owner installs. Without a handler an "alert" taps the front alert; other events without a
// handler are logged and dropped. Main thread.

#include <functional>
#include <string>
#include <vector>

#include "platform/ios/InputEvent.h"

namespace ios {

using ServiceEventHandler = std::function<void(const InputEvent& event)>;
// Null removes the handler.
void SetServiceEventHandler(const std::string& type, ServiceEventHandler handler);
void DispatchServiceEvent(const InputEvent& event);

// The clipboard (the general pasteboard): in memory.
void SetPasteboardText(const std::string& text);
std::string PasteboardText();

// What the share and message composers showed, in order (newest last): recorded when one appears, marked
// dismissed when it goes (SystemSheets.h).
struct ComposerRecord {
    std::string kind; // "sms", "facebook"
    std::string text;
    bool dismissed = false;
};
const std::vector<ComposerRecord>& ShownComposers();
void RecordComposer(ComposerRecord record);
void DismissFrontComposer();
void ClearComposers();

} // namespace ios
