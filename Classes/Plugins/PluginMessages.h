#pragma once

// How the game's native plug-ins answer script code: a text sent to a named game object's method through the
// engine's queue of messages for named objects (QueueSendMessage), delivered in the player loop. Tests may put a
// sink in the queue's place to read what a plug-in sends.

#include <cstddef>
#include <functional>
#include <string>

using PluginMessageSink = std::function<void(const std::string& object, const std::string& method,
                                             const std::string& message)>;

void SendPluginMessage(const std::string& object, const std::string& method, const std::string& message);
// Replaces the queue (null: the queue again).
void SetPluginMessageSink(PluginMessageSink sink);

// A plug-in's text result: a NUL-terminated copy from malloc, which the script side converts and frees. A missing text
// (the callers never pass one) or a failed allocation is reported as an assertion of the copy routine ("!!string",
// "!!c") and gives null, which the script side reads as empty text: the program carries on rather than stopping over
// one text. `allocate` is malloc unless a test gives another.
char* PluginHeapCopy(const char* text, void* (*allocate)(size_t) = nullptr);
inline char* PluginHeapCopy(const std::string& text) { return PluginHeapCopy(text.c_str()); }
