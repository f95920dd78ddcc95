#pragma once

// How the game's native plug-ins answer script code: a text sent to a named game object's method through the
// engine's queue of messages for named objects (QueueSendMessage), delivered in the player loop. Tests may put a
// sink in the queue's place to read what a plug-in sends.

#include <functional>
#include <string>

using PluginMessageSink = std::function<void(const std::string& object, const std::string& method,
                                             const std::string& message)>;

void SendPluginMessage(const std::string& object, const std::string& method, const std::string& message);
// Replaces the queue (null: the queue again).
void SetPluginMessageSink(PluginMessageSink sink);
