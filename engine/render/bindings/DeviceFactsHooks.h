#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Hashtable.h"

// What the device-facts script classes (SystemInfo, iPhoneSettings, NotificationServices, TouchScreenKeyboard) ask
// the platform layer.
// The host shell installs the entries at start-up; an entry left null answers "nothing known": empty texts,
// generation 0 (Unknown), no gyroscope, no notifications, a keyboard that is never shown. Main thread only.
struct DeviceFactsHooks {
    std::string (*operatingSystem)() = nullptr;
    std::string (*processorType)() = nullptr;
    // The hardware's processor count (null: the processors this process may run on).
    int32_t (*processorCount)() = nullptr;
    int32_t (*physicalMemoryMB)() = nullptr;
    std::string (*deviceUniqueIdentifier)() = nullptr;
    std::string (*deviceName)() = nullptr;
    std::string (*deviceModel)() = nullptr;
    std::string (*systemName)() = nullptr;
    int32_t (*deviceGeneration)() = nullptr;
    bool (*gyroAvailable)() = nullptr;
    // The device is an iPhone (kept by the shell from its first answer): what can vibrate.
    bool (*isIPhone)() = nullptr;
    // Received push notifications, in arrival order.
    int32_t (*remoteNotificationCount)() = nullptr;
    // A copy of notification `index` owned by the caller until destroyRemoteNotification; null when there is none.
    void* (*copyRemoteNotification)(int32_t index) = nullptr;
    void (*destroyRemoteNotification)(void* record) = nullptr;
    // The record's alert body ("" when it has none).
    std::string (*remoteNotificationBody)(const void* record) = nullptr;
    // The record's user info as a new script table (null when it has none); raises TavroException
    // "Invalid key/value type." for a value that has no script form.
    Ref<System::Collections::Hashtable> (*remoteNotificationUserInfo)(const void* record) = nullptr;
    void (*clearRemoteNotifications)() = nullptr;
    // The shell's one on-screen keyboard (texts UTF-8; `text` and `placeholder` may be null).
    void (*keyboardShow)(int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                         const char* text, const char* placeholder) = nullptr;
    void (*keyboardHide)() = nullptr;
    void (*keyboardSetText)(const char* text) = nullptr;
    std::string (*keyboardGetText)() = nullptr;
    bool (*keyboardIsActive)() = nullptr;
    bool (*keyboardIsDone)() = nullptr;
    bool (*keyboardWasCanceled)() = nullptr;
    void (*keyboardSetInputHidden)(bool hidden) = nullptr;
};

const DeviceFactsHooks& GetDeviceFactsHooks();
// Replaces every entry; a default-constructed record removes them all.
void SetDeviceFactsHooks(const DeviceFactsHooks& hooks);

