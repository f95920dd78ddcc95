/*
 * Hands a plug-in's text to script code through the installed sink or, while there is none, the
 * engine's message queue, and makes the heap copies in which text results are returned.
 */
#include "Classes/Plugins/PluginMessages.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/script/QueuedSendMessages.h"

namespace {
PluginMessageSink g_PluginMessageSink;
// Where the device plug-ins' copy routine lives in the shell's layout.
constexpr const char* kPluginHeapCopySource = "Libraries/Device";
} // namespace

void SendPluginMessage(const std::string& object, const std::string& method, const std::string& message) {
    if (g_PluginMessageSink) {
        g_PluginMessageSink(object, method, message);
        return;
    }
    // The message goes with its explicit length, while the two names go as NUL-terminated text.
    QueueSendMessage(object.c_str(), method.c_str(), message.data(), message.size());
}

void SetPluginMessageSink(PluginMessageSink sink) { g_PluginMessageSink = std::move(sink); }

char* PluginHeapCopy(const char* text, void* (*allocate)(size_t)) {
    if (text == nullptr) {
        DebugStringToFile("!!string", 0, kPluginHeapCopySource, __LINE__, kAssert);
        return nullptr;
    }
    // The size counts the terminating NUL, so memcpy brings it along: "abc" takes 4 bytes, and
    // empty text still takes 1.
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(allocate != nullptr ? allocate(size) : std::malloc(size));
    if (copy == nullptr) {
        DebugStringToFile("!!c", 0, kPluginHeapCopySource, __LINE__, kAssert);
        return nullptr;
    }
    std::memcpy(copy, text, size);
    return copy;
}
