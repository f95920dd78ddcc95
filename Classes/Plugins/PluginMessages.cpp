#include "Classes/Plugins/PluginMessages.h"

#include "engine/script/QueuedSendMessages.h"

namespace {
PluginMessageSink g_PluginMessageSink;
}

void SendPluginMessage(const std::string& object, const std::string& method, const std::string& message) {
    if (g_PluginMessageSink) {
        g_PluginMessageSink(object, method, message);
        return;
    }
    QueueSendMessage(object.c_str(), method.c_str(), message.data(), message.size());
}

void SetPluginMessageSink(PluginMessageSink sink) { g_PluginMessageSink = std::move(sink); }
