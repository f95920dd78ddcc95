#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ios/PlatformValue.h"

struct RemoteNotificationRecord;

// Small questions the engine asks the platform: language, folders, backup marks, reachability, the idle timer and
// the notifications received while the game runs. Main thread unless stated.

// `SystemLanguage` values (0 Afrikaans ... 39 Vietnamese, 40 Unknown).
enum : int32_t { kSystemLanguageUnknown = 40 };

// The first preferred language, looked up once (a change is seen after a restart).
int32_t GetSystemLanguage();
// The rule itself: the first two characters of a language tag ("zh-Hans" -> 6); 40 when unknown.
int32_t SystemLanguageFromTag(const std::string& tag);

std::string GetDocumentsPath();
std::string GetLibraryPath();
std::string GetCachesPath();
// Marks a file or folder so that backups skip it: a one-byte attribute of value 1. 0 on success, -1 on failure
// (a null or empty path, or the file system refused; logged).
int SetNoBackupFlag(const char* path);

// Kept from the first call.
const std::string& GetApplicationBundlePath();
// The info value "UILaunchStoryboardName", looked up once; null when missing.
const char* GetLaunchStoryboardName();

// 0 not reachable, 1 through the carrier's data network, 2 through a local area network.
int32_t GetInternetReachability();
int32_t InternetReachabilityFromFlags(bool flagsRead, uint32_t flags);

int32_t GetProcessorCount();
// The architecture name of the running processor; "UNKNOWN" when the system gives none.
std::string GetProcessorType();
// Physical memory in megabytes, computed once.
int32_t GetPhysicalMemoryMB();
// a <= system version < b, comparing dotted numbers.
bool IsSystemVersionInRange(const char* a, const char* b);
// The device model begins with "iPhone"; kept from the first call.
bool IsIPhone();

bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

// Received notifications, kept for scripts in arrival order.
void AddLocalNotification(const ios::PlatformValue& notification);
int32_t GetLocalNotificationCount();
void ClearLocalNotifications();
void AddRemoteNotification(const ios::PlatformValue& payload);
int32_t GetRemoteNotificationCount();
// A copy owned by the caller; null for an index out of range.
std::unique_ptr<RemoteNotificationRecord> CopyRemoteNotification(int32_t index);
void ClearRemoteNotifications();
// A failed push registration: hands the error to the notification services' registration error.
void SetRemoteNotificationError(const std::string& error);
// The shell's controllers carry their status-bar answers as members (TavroViewController.h); there is no class to
// add them to at run time, so nothing stands for the platform's AddStatusBarMethods.

// Forgets the kept answers and the notification lists (a platform restart).
void ResetPlatformServices();
