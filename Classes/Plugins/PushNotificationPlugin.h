#pragma once

// The push plug-in: the installation's two switches, the bundle identifier, the installation's object identifier,
// the badge, and rescue pushes that one player sends to others' devices through the mobile backend. Main thread;
// the backend's network work runs on the services' worker thread. Tokens and payloads are never logged.

#include <cstdint>
#include <string>

extern "C" {
void pushNotification_Initialize_(const char* a, const char* b, const char* c);
void pushNotification_SetConfig_(bool notification, bool rescue);
// Heap copies (malloc) that the caller frees; GetObjectId_ gives null while the installation has no identifier.
char* pushNotification_GetBundleIdentifier_();
void pushNotification_DeleteBadge_();
char* pushNotification_GetObjectId_();
void pushNotification_SendMessage_(const char* title, const char* message);
// `count` is taken only up to the number of identifiers the array holds before its first null entry.
void pushNotification_SendMessageWithTarget_(const char* title, const char* message, const char* const* targets,
                                             int32_t count);
}

// The installation's keys for the application's bundle identifier: the release, development and other pairs
// come from the game's configuration (settings), never from code.
void SetPushBackendKeysForBundle(const std::string& bundleIdentifier);
