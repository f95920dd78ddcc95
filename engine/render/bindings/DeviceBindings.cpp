/*
 * Answers script queries about the device, the screen, remote notifications and the on-screen
 * keyboard. Facts come from three sources: the graphics device caps, the screen manager, and a
 * table of platform function pointers that SetDeviceFactsHooks fills. An absent hook or screen
 * manager yields a neutral answer or a dropped request, so scripts can call in before the platform
 * is ready. Notification and keyboard objects keep a native record in their m_Ptr field, which
 * their Destroy functions release. RegisterDeviceBindings ties the functions to script names.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"

namespace DeviceBindingsImpl {

// The platform's function table, shared by the functions below. Entries may be null, so each use
// tests its entry first; new code must do the same.
DeviceFactsHooks g_Hooks;

// Common path for text facts: calls the hook if there is one and converts its UTF-8 result, or
// gives an empty string without it.
System::String Text(std::string (*entry)()) {
    return System::String::FromUTF8(entry != nullptr ? entry() : std::string());
}

// --- SystemInfo
constexpr int kDepthRenderTextureFormat = 1;

// Gate for the render-texture queries below, which report no support when this is false, whatever
// the more specific caps say.
bool RenderTexturesAvailable() {
    return GetDeviceCaps().hasRenderToTexture;
}

System::String get_operatingSystem() { return Text(g_Hooks.operatingSystem); }
System::String get_processorType() { return Text(g_Hooks.processorType); }
// What the machine has, as the hardware query tells it; the worker pools size themselves by the affinity count.
int32_t get_processorCount() {
    // The hook takes precedence, and the engine's own count is the fallback, so unlike most facts
    // here this one does not drop to 0 without a hook.
    return g_Hooks.processorCount != nullptr ? g_Hooks.processorCount() : SystemInfo::GetProcessorCount();
}
int32_t get_systemMemorySize() { return g_Hooks.physicalMemoryMB != nullptr ? g_Hooks.physicalMemoryMB() : 0; }
// Truncated toward zero, as a float-to-int conversion; values outside the int range saturate.
int32_t get_graphicsMemorySize() {
    const float megabytes = GetDeviceCaps().videoMemoryMB;
    // NaN is the one value not equal to itself. It has to be caught first, because both range
    // tests below are false for it and it would reach the cast.
    if (!(megabytes == megabytes))
        return 0;
    // 2147483520 is the largest float below 2^31, so anything from there up answers INT32_MAX.
    // Converting a float outside the int range is undefined behaviour in C++.
    if (megabytes >= 2147483520.0f)
        return INT32_MAX;
    if (megabytes <= -2147483648.0f)
        return INT32_MIN;
    // In range now, so the cast just drops the fraction: 511.9 gives 511.
    return int32_t(megabytes);
}
System::String get_graphicsDeviceName() { return System::String::FromUTF8(GetDeviceCaps().rendererName); }
System::String get_graphicsDeviceVendor() { return System::String::FromUTF8(GetDeviceCaps().vendorName); }
int32_t get_graphicsDeviceID() { return GetDeviceCaps().rendererID; }
int32_t get_graphicsDeviceVendorID() { return GetDeviceCaps().vendorID; }
System::String get_graphicsDeviceVersion() { return System::String::FromUTF8(GetDeviceCaps().versionText); }
int32_t get_graphicsShaderLevel() { return GetDeviceCaps().shaderLevel; }
// A constant; the device is not asked, and -1 cannot be mistaken for a measured rate.
int32_t get_graphicsPixelFillrate() { return -1; }
// Shadows need a depth render texture and the device's own shadow test (shader level, cubemaps, NPOT targets).
bool get_supportsShadows() {
    return RenderTexturesAvailable() && GetDeviceCaps().renderTextureFormatSupported[kDepthRenderTextureFormat] &&
           SupportsShadows();
}
bool get_supportsRenderTextures() { return RenderTexturesAvailable(); }
bool get_supportsRenderToCubemap() { return RenderTexturesAvailable() && GetDeviceCaps().hasRenderToCubemap; }
// Needs render textures that are not power-of-two sized as well, since a screen-sized target
// seldom has such sides.
bool get_supportsImageEffects() { return RenderTexturesAvailable() && GetDeviceCaps().npotRenderTextures > 0; }
bool get_supports3DTextures() { return GetDeviceCaps().supports3DTextures; }
bool get_supportsComputeShaders() { return GetDeviceCaps().supportsComputeShaders; }
bool get_supportsInstancing() { return GetDeviceCaps().supportsInstancing; }
// Reports 0 targets when render textures are missing, even if the caps hold a larger number.
int32_t get_supportedRenderTargetCount() { return RenderTexturesAvailable() ? GetDeviceCaps().maxRenderTargets : 0; }
// The script property is an integer, so the flag is turned into 1 or 0.
int32_t get_supportsStencil() { return GetDeviceCaps().hasStencil ? 1 : 0; }
bool SupportsRenderTextureFormat(TavroEngine::RenderTextureFormat format) {
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295 and fails the
    // test like any index that is too large.
    const uint32_t index = uint32_t(format);
    // Tested before the availability gate, so a bad format raises even on a device without render
    // textures, and the table is never read out of bounds.
    if (index >= uint32_t(DeviceCaps::kRenderTextureFormatCount))
        RaiseArgumentException("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
    return RenderTexturesAvailable() && GetDeviceCaps().renderTextureFormatSupported[index];
}
// Passes the caps number straight through, so both sides must number the support levels alike.
TavroEngine::NPOTSupport get_npotSupport() { return TavroEngine::NPOTSupport(GetDeviceCaps().npotSupport); }
System::String get_deviceUniqueIdentifier() { return Text(g_Hooks.deviceUniqueIdentifier); }
System::String get_deviceName() { return Text(g_Hooks.deviceName); }
System::String get_deviceModel() { return Text(g_Hooks.deviceModel); }
// Fixed answer, as with location service and device type below; neither caps nor hooks are
// consulted.
bool get_supportsAccelerometer() { return true; }
bool get_supportsGyroscope() { return g_Hooks.gyroAvailable != nullptr && g_Hooks.gyroAvailable(); }
bool get_supportsLocationService() { return true; }
// Vibration support is inferred from the device being an iPhone, and is false when the hook is
// absent.
bool get_supportsVibration() { return g_Hooks.isIPhone != nullptr && g_Hooks.isIPhone(); }
TavroEngine::DeviceType get_deviceType() { return TavroEngine::DeviceType::Handheld; }

// --- Screen
// Before the platform made its screen manager (and after its release) the screen answers 0 and no resolutions, and
// what scripts ask of it is dropped.
Ref<System::Array<TavroEngine::Resolution>> get_resolutions() {
    const ScreenManager* screen = GetScreenManager();
    // Holds its own list for the length of the call, so the array size and the loop below work
    // from the same entries.
    const std::vector<ScreenManager::Resolution> modes =
        screen != nullptr ? screen->GetResolutions() : std::vector<ScreenManager::Resolution>();
    // The script array is created at its final length and then filled in place; without a screen
    // manager it has length 0 and the loop does nothing.
    auto result = NewScriptingArray<TavroEngine::Resolution>(int32_t(modes.size()));
    TavroEngine::Resolution* elements = ScriptingArrayElements(*result);
    for (size_t i = 0; i < modes.size(); ++i) {
        TavroEngine::Resolution& element = elements[i];
        element.m_Width = modes[i].width;
        element.m_Height = modes[i].height;
        element.m_RefreshRate = modes[i].refreshRate;
    }
    return result;
}
TavroEngine::Resolution get_currentResolution() {
    const ScreenManager* screen = GetScreenManager();
    const ScreenManager::Resolution current =
        screen != nullptr ? screen->GetCurrentResolution() : ScreenManager::Resolution();
    TavroEngine::Resolution result;
    result.m_Width = current.width;
    result.m_Height = current.height;
    // The refresh rate is always given as 60, and the rate in the screen manager's record is not
    // used, unlike in get_resolutions.
    result.m_RefreshRate = 60;
    return result;
}
void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate) {
    // The request is handed on as it came, with no check of the size or rate here.
    if (ScreenManager* screen = GetScreenManager())
        screen->RequestResolution(width, height, fullscreen, preferredRefreshRate);
}
int32_t get_width() { return GetScreenManager() != nullptr ? GetScreenManager()->GetWidth() : 0; }
int32_t get_height() { return GetScreenManager() != nullptr ? GetScreenManager()->GetHeight() : 0; }
float get_dpi() { return GetScreenManager() != nullptr ? GetScreenManager()->GetDPI() : 0.0f; }
// Shared by the four autorotate setters, which differ only in the orientation bit they pass. Each
// call changes the permission for that one orientation.
void SetAutorotation(uint32_t bit, bool value) {
    if (ScreenManager* screen = GetScreenManager())
        screen->SetAllowedOrientation(bit, value);
}
void set_autorotateToPortrait(bool value) { SetAutorotation(ScreenManager::kAllowPortrait, value); }
void set_autorotateToPortraitUpsideDown(bool value) { SetAutorotation(ScreenManager::kAllowPortraitUpsideDown, value); }
void set_autorotateToLandscapeLeft(bool value) { SetAutorotation(ScreenManager::kAllowLandscapeLeft, value); }
void set_autorotateToLandscapeRight(bool value) { SetAutorotation(ScreenManager::kAllowLandscapeRight, value); }
void set_orientation(TavroEngine::ScreenOrientation value) {
    // The script enum's number is passed on, so its values must match what RequestOrientation
    // takes.
    if (ScreenManager* screen = GetScreenManager())
        screen->RequestOrientation(int32_t(value));
}

// --- iPhoneSettings
System::String get_systemName() { return Text(g_Hooks.systemName); }
TavroEngine::iPhoneGeneration get_generation() {
    // Without a hook the generation is 0, converted to the script enum like any other number.
    return TavroEngine::iPhoneGeneration(g_Hooks.deviceGeneration != nullptr ? g_Hooks.deviceGeneration() : 0);
}

// --- Notifications: each script object owns its own copy of the platform's record (m_Ptr).
using NotificationWrapper = TavroEngine::RemoteNotification;

// m_Ptr is an integer field on the script object that holds the address of the native record. A
// null object and a cleared field both come out as null, so callers need one test.
const void* RecordOf(const NotificationWrapper* self) {
    return self != nullptr ? reinterpret_cast<const void*>(self->m_Ptr) : nullptr;
}
System::String get_alertBody(NotificationWrapper* self) {
    const void* record = RecordOf(self);
    if (record == nullptr || g_Hooks.remoteNotificationBody == nullptr)
        return System::String();
    const std::string body = g_Hooks.remoteNotificationBody(record);
    // An empty body gets the same default string as a missing record, so scripts see no difference
    // between the two.
    return body.empty() ? System::String() : System::String::FromUTF8(body);
}
// The table is made by the hook from the record on each call. Null stands for a destroyed object
// or an absent hook.
Ref<System::Collections::Hashtable> get_userInfo(NotificationWrapper* self) {
    const void* record = RecordOf(self);
    if (record == nullptr || g_Hooks.remoteNotificationUserInfo == nullptr)
        return nullptr;
    return g_Hooks.remoteNotificationUserInfo(record);
}
// Frees the record and clears m_Ptr, so the destructor's call after an explicit Destroy frees nothing twice.
void Destroy(NotificationWrapper* self) {
    // Zero means there is nothing to free, either because no record was ever set or because it was
    // already destroyed.
    if (self == nullptr || self->m_Ptr == 0)
        return;
    if (g_Hooks.destroyRemoteNotification != nullptr)
        g_Hooks.destroyRemoteNotification(reinterpret_cast<void*>(self->m_Ptr));
    self->m_Ptr = 0;
}
int32_t get_remoteNotificationCount() {
    return g_Hooks.remoteNotificationCount != nullptr ? g_Hooks.remoteNotificationCount() : 0;
}
// Gives the script object a record of its own, obtained from the copy hook. Ownership moves into
// m_Ptr and lasts until Destroy is called on that object.
Ref<NotificationWrapper> GetRemoteNotification(int32_t index) {
    // With no count hook the count is 0, so any index raises here. Valid indices run from 0 to
    // count - 1.
    if (index < 0 || index >= get_remoteNotificationCount())
        RaiseTavroException("Index out of bounds.");
    void* record = g_Hooks.copyRemoteNotification != nullptr ? g_Hooks.copyRemoteNotification(index) : nullptr;
    // The copy can still come back null, for one when its hook is absent. Raising the same error
    // here keeps scripts from getting an object without a record.
    if (record == nullptr)
        RaiseTavroException("Index out of bounds.");
    auto result = MakeRef<NotificationWrapper>();
    result->m_Ptr = reinterpret_cast<intptr_t>(record);
    return result;
}
// Acts on the platform's own list. Objects handed out earlier hold copies and keep working until
// they are destroyed.
void ClearRemoteNotifications() {
    if (g_Hooks.clearRemoteNotifications != nullptr)
        g_Hooks.clearRemoteNotifications();
}

// --- TouchScreenKeyboard: the record keeps what showing the keyboard again needs.
struct KeyboardRecord {
    // Stored as a plain number, as the show hook takes it.
    int32_t keyboardType = 0;
    // Held as an owned string because the script string it came from may be gone when the keyboard
    // is shown again.
    std::string placeholder;
    bool autocorrection = false, multiline = false, secure = false, alert = false;
};
using KeyboardWrapper = TavroEngine::TouchScreenKeyboard;
bool g_KeyboardInputHidden = false;

// Keyboard counterpart of RecordOf: null for a null object or one whose record was destroyed.
KeyboardRecord* KeyboardOf(const KeyboardWrapper* self) {
    return self != nullptr ? reinterpret_cast<KeyboardRecord*>(self->m_Ptr) : nullptr;
}
// The hook receives raw pointers into strings owned by the record and the caller. They are
// promised just for the duration of the call, so a hook that needs them later must copy them.
void ShowKeyboard(const KeyboardRecord& record, const char* text) {
    if (g_Hooks.keyboardShow != nullptr)
        g_Hooks.keyboardShow(record.keyboardType, record.autocorrection, record.multiline, record.secure, record.alert,
                             text, record.placeholder.c_str());
}
void Keyboard_Construct(KeyboardWrapper* self, TavroEngine::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
                        System::String text, System::String placeholder) {
    // Both pointers are checked before anything is allocated or shown.
    NullCheckArgument(self);
    NullCheckArgument(arguments);
    // Held by a unique_ptr until the end, so an exception from the string conversions or the hook
    // frees the record and leaves the object's old one in place.
    auto record = std::make_unique<KeyboardRecord>();
    record->keyboardType = int32_t(arguments->keyboardType);
    // The script side passes its flags as integers, and any non-zero value counts as true.
    record->autocorrection = arguments->autocorrection != 0;
    record->multiline = arguments->multiline != 0;
    record->secure = arguments->secure != 0;
    record->alert = arguments->alert != 0;
    record->placeholder = ToUTF8(placeholder);
    // The opening text is used for this one call and is not kept in the record, which is why a
    // later show passes null for it.
    const std::string initial = ToUTF8(text);
    ShowKeyboard(*record, initial.c_str());
    // A second construction on the same object replaces its record instead of leaking it.
    delete KeyboardOf(self);
    // Ownership passes to the script object here; Keyboard_Destroy is what frees the record after
    // this.
    self->m_Ptr = reinterpret_cast<intptr_t>(record.release());
}
// Frees the record and clears m_Ptr; the keyboard stays on screen.
void Keyboard_Destroy(KeyboardWrapper* self) {
    // A second call finds m_Ptr at 0 and does nothing, so destroying twice is harmless.
    if (KeyboardRecord* record = KeyboardOf(self)) {
        delete record;
        self->m_Ptr = 0;
    }
}
// The text comes from the platform, not from the record, and the hook is not told which object
// asks. Two live keyboard objects therefore read the same text.
System::String Keyboard_get_text(KeyboardWrapper* self) {
    if (KeyboardOf(self) == nullptr || g_Hooks.keyboardGetText == nullptr)
        return System::String(u"");
    return System::String::FromUTF8(g_Hooks.keyboardGetText());
}
void Keyboard_set_text(KeyboardWrapper* self, System::String value) {
    // The converted string is a temporary that lasts until the hook returns, so its pointer must
    // not be kept beyond the call.
    if (KeyboardOf(self) != nullptr && g_Hooks.keyboardSetText != nullptr)
        g_Hooks.keyboardSetText(ToUTF8(value).c_str());
}
// Takes no keyboard object: the setting is shared by all keyboards, and can be made before one is
// constructed.
void Keyboard_set_hideInput(bool value) {
    g_KeyboardInputHidden = value;
    if (g_Hooks.keyboardSetInputHidden != nullptr)
        g_Hooks.keyboardSetInputHidden(value);
}
// An object whose record was destroyed reports false even while the platform's keyboard is still
// up. The done and canceled queries follow the same pattern.
bool Keyboard_get_active(KeyboardWrapper* self) {
    return KeyboardOf(self) != nullptr && g_Hooks.keyboardIsActive != nullptr && g_Hooks.keyboardIsActive();
}
void Keyboard_set_active(KeyboardWrapper* self, bool value) {
    const KeyboardRecord* record = KeyboardOf(self);
    // Without a record there are no settings to show with, so both showing and hiding are ignored.
    if (record == nullptr)
        return;
    // Shows the keyboard again with the type, flags and placeholder saved at construction, passing
    // null in place of a text.
    if (value)
        ShowKeyboard(*record, nullptr);
    else if (g_Hooks.keyboardHide != nullptr)
        g_Hooks.keyboardHide();
}
bool Keyboard_get_done(KeyboardWrapper* self) {
    return KeyboardOf(self) != nullptr && g_Hooks.keyboardIsDone != nullptr && g_Hooks.keyboardIsDone();
}
bool Keyboard_get_wasCanceled(KeyboardWrapper* self) {
    return KeyboardOf(self) != nullptr && g_Hooks.keyboardWasCanceled != nullptr && g_Hooks.keyboardWasCanceled();
}

} // namespace DeviceBindingsImpl

// Returns a reference to the live table, so a caller that holds it sees the entries change after a
// later SetDeviceFactsHooks.
const DeviceFactsHooks& GetDeviceFactsHooks() {
    return DeviceBindingsImpl::g_Hooks;
}

// Replaces the whole table. To change one entry, copy the current table, edit the copy and pass it
// in; an entry left null switches its fact back to the fallback.
void SetDeviceFactsHooks(const DeviceFactsHooks& hooks) {
    DeviceBindingsImpl::g_Hooks = hooks;
}

void RegisterDeviceBindings() {
    using namespace DeviceBindingsImpl;
// The script name is built from the C++ function name, so the two must stay identical:
// get_deviceName becomes TavroEngine.SystemInfo::get_deviceName.
#define TAVRO_SYSTEMINFO_BINDING(name) RegisterInternalCall("TavroEngine.SystemInfo::" #name, &name)
    TAVRO_SYSTEMINFO_BINDING(get_operatingSystem);
    TAVRO_SYSTEMINFO_BINDING(get_processorType);
    TAVRO_SYSTEMINFO_BINDING(get_processorCount);
    TAVRO_SYSTEMINFO_BINDING(get_systemMemorySize);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsMemorySize);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsDeviceName);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsDeviceVendor);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsDeviceID);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsDeviceVendorID);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsDeviceVersion);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsShaderLevel);
    TAVRO_SYSTEMINFO_BINDING(get_graphicsPixelFillrate);
    TAVRO_SYSTEMINFO_BINDING(get_supportsShadows);
    TAVRO_SYSTEMINFO_BINDING(get_supportsRenderTextures);
    TAVRO_SYSTEMINFO_BINDING(get_supportsRenderToCubemap);
    TAVRO_SYSTEMINFO_BINDING(get_supportsImageEffects);
    TAVRO_SYSTEMINFO_BINDING(get_supports3DTextures);
    TAVRO_SYSTEMINFO_BINDING(get_supportsComputeShaders);
    TAVRO_SYSTEMINFO_BINDING(get_supportsInstancing);
    TAVRO_SYSTEMINFO_BINDING(get_supportedRenderTargetCount);
    TAVRO_SYSTEMINFO_BINDING(get_supportsStencil);
    TAVRO_SYSTEMINFO_BINDING(SupportsRenderTextureFormat);
    TAVRO_SYSTEMINFO_BINDING(get_npotSupport);
    TAVRO_SYSTEMINFO_BINDING(get_deviceUniqueIdentifier);
    TAVRO_SYSTEMINFO_BINDING(get_deviceName);
    TAVRO_SYSTEMINFO_BINDING(get_deviceModel);
    TAVRO_SYSTEMINFO_BINDING(get_supportsAccelerometer);
    TAVRO_SYSTEMINFO_BINDING(get_supportsGyroscope);
    TAVRO_SYSTEMINFO_BINDING(get_supportsLocationService);
    TAVRO_SYSTEMINFO_BINDING(get_supportsVibration);
    TAVRO_SYSTEMINFO_BINDING(get_deviceType);
#undef TAVRO_SYSTEMINFO_BINDING
// Same scheme for the Screen class. A separate macro is needed because the class name is part of
// the string.
#define TAVRO_SCREEN_BINDING(name) RegisterInternalCall("TavroEngine.Screen::" #name, &name)
    TAVRO_SCREEN_BINDING(get_resolutions);
    TAVRO_SCREEN_BINDING(get_currentResolution);
    TAVRO_SCREEN_BINDING(SetResolution);
    TAVRO_SCREEN_BINDING(get_width);
    TAVRO_SCREEN_BINDING(get_height);
    TAVRO_SCREEN_BINDING(get_dpi);
    TAVRO_SCREEN_BINDING(set_autorotateToPortrait);
    TAVRO_SCREEN_BINDING(set_autorotateToPortraitUpsideDown);
    TAVRO_SCREEN_BINDING(set_autorotateToLandscapeLeft);
    TAVRO_SCREEN_BINDING(set_autorotateToLandscapeRight);
    TAVRO_SCREEN_BINDING(set_orientation);
#undef TAVRO_SCREEN_BINDING
    // Identifier, name and model reuse the SystemInfo functions, so both script classes always
    // give the same answers.
    RegisterInternalCall("TavroEngine.iPhoneSettings::get_uniqueIdentifier", &get_deviceUniqueIdentifier);
    RegisterInternalCall("TavroEngine.iPhoneSettings::get_name", &get_deviceName);
    RegisterInternalCall("TavroEngine.iPhoneSettings::get_model", &get_deviceModel);
    RegisterInternalCall("TavroEngine.iPhoneSettings::get_systemName", &get_systemName);
    RegisterInternalCall("TavroEngine.iPhoneSettings::get_generation", &get_generation);
    // From here on the names are written out, as the entries span several script classes.
    RegisterInternalCall("TavroEngine.RemoteNotification::get_alertBody", &get_alertBody);
    RegisterInternalCall("TavroEngine.RemoteNotification::get_userInfo", &get_userInfo);
    RegisterInternalCall("TavroEngine.RemoteNotification::Destroy", &Destroy);
    RegisterInternalCall("TavroEngine.NotificationServices::get_remoteNotificationCount", &get_remoteNotificationCount);
    RegisterInternalCall("TavroEngine.NotificationServices::GetRemoteNotification", &GetRemoteNotification);
    RegisterInternalCall("TavroEngine.NotificationServices::ClearRemoteNotifications", &ClearRemoteNotifications);
    // The keyboard functions carry a Keyboard_ prefix in C++, which keeps Keyboard_Destroy apart
    // from the notification's Destroy, so their script names cannot be derived from them.
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                         &Keyboard_Construct);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::Destroy", &Keyboard_Destroy);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::get_text", &Keyboard_get_text);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::set_text", &Keyboard_set_text);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::set_hideInput", &Keyboard_set_hideInput);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::get_active", &Keyboard_get_active);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::set_active", &Keyboard_set_active);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::get_done", &Keyboard_get_done);
    RegisterInternalCall("TavroEngine.TouchScreenKeyboard::get_wasCanceled", &Keyboard_get_wasCanceled);
}
