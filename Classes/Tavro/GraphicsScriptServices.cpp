/*
 * Fills one table of function pointers with device, notification and keyboard functions and hands
 * it over in a single call. Functions whose signature already fits go in directly; the small
 * wrappers unwrap optional strings, forward the keyboard arguments or hide the notification record
 * type behind a void pointer. A notification record is copied out by index, read through that
 * pointer and then given back to be destroyed.
 */
#include "Classes/Tavro/GraphicsScriptServices.h"

#include <memory>

#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/Tavro/RemoteNotification.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/UI/Keyboard/KeyboardDelegate.h"
#include "engine/render/bindings/DeviceFactsHooks.h"

namespace {

std::string UniqueIdentifier() {
    return GetVendorIdentifier().value_or("");
}

std::string DeviceName() {
    return GetDeviceName().value_or("");
}

std::string SystemName() {
    return GetDeviceSystemName().value_or("");
}

void* CopyNotification(int32_t index) {
    // release() gives up ownership, so the record now belongs to whoever holds the raw pointer and
    // is freed only when that pointer goes to DestroyNotification.
    return CopyRemoteNotification(index).release();
}

void DestroyNotification(void* record) {
    // The cast back to the real type is required: deleting through a void pointer would not run
    // the record's destructor. A null pointer is harmless here.
    delete static_cast<RemoteNotificationRecord*>(record);
}

std::string NotificationBody(const void* record) {
    return static_cast<const RemoteNotificationRecord*>(record)->alertBody;
}

Ref<System::Collections::Hashtable> NotificationUserInfo(const void* record) {
    // The record is dereferenced unchecked, as in NotificationBody, so it must be non-null and not
    // yet destroyed.
    return RemoteNotificationUserInfoToScript(*static_cast<const RemoteNotificationRecord*>(record));
}

void ShowKeyboard(int32_t type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                  const char* placeholder) {
    KeyboardShow(type, autocorrection, multiline, secure, alert, text, placeholder);
}

} // namespace

void InstallGraphicsScriptServices() {
    DeviceFactsHooks hooks;
    hooks.operatingSystem = &GetOperatingSystem;
    hooks.processorType = &GetProcessorType;
    hooks.processorCount = &GetProcessorCount;
    // SystemInfo.systemMemorySize is the device profile's memory (1024 MiB on the default phone), which puts the
    // game in its 1 GB class: ten bundle downloads at once, unused assets kept at scene changes.
    hooks.physicalMemoryMB = &GetPhysicalMemoryMB;
    hooks.deviceUniqueIdentifier = &UniqueIdentifier;
    hooks.deviceName = &DeviceName;
    hooks.deviceModel = &GetDeviceModel;
    hooks.systemName = &SystemName;
    hooks.deviceGeneration = &GetDeviceGeneration;
    hooks.gyroAvailable = &IosGyroAvailable;
    hooks.isIPhone = &IsIPhone;
    hooks.remoteNotificationCount = &GetRemoteNotificationCount;
    hooks.copyRemoteNotification = &CopyNotification;
    hooks.destroyRemoteNotification = &DestroyNotification;
    hooks.remoteNotificationBody = &NotificationBody;
    hooks.remoteNotificationUserInfo = &NotificationUserInfo;
    hooks.clearRemoteNotifications = &ClearRemoteNotifications;
    hooks.keyboardShow = &ShowKeyboard;
    hooks.keyboardHide = &KeyboardHide;
    hooks.keyboardSetText = &KeyboardSetText;
    hooks.keyboardGetText = &KeyboardGetText;
    hooks.keyboardIsActive = &KeyboardIsActive;
    hooks.keyboardIsDone = &KeyboardIsDone;
    hooks.keyboardWasCanceled = &KeyboardWasCanceled;
    hooks.keyboardSetInputHidden = &KeyboardSetInputHidden;
    SetDeviceFactsHooks(hooks);
}

void RemoveGraphicsScriptServices() {
    // A default-constructed table replaces the whole installed one, so no entry has to be cleared
    // by itself.
    SetDeviceFactsHooks(DeviceFactsHooks());
}
