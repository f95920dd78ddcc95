#pragma once

#include <cstdint>

#include "engine/script/api/Object.h"
#include "engine/render/api/TextureApi.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Hashtable.h"
#include "platform/runtime/String.h"

// The script-facing device facts: SystemInfo, Screen, iPhoneSettings, the download cache's index record, and the
// received push notifications. Members call the internal calls of engine/render/bindings/DeviceBindings.cpp.
namespace TavroEngine {

enum class NPOTSupport : int32_t { None = 0, Restricted = 1, Full = 2 };
enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
    Landscape = 3,
};
enum class iPhoneGeneration : int32_t {
    Unknown = 0, iPhone = 1, iPhone3G = 2, iPhone3GS = 3, iPodTouch1Gen = 4, iPodTouch2Gen = 5, iPodTouch3Gen = 6,
    iPad1Gen = 7, iPhone4 = 8, iPodTouch4Gen = 9, iPad2Gen = 10, iPhone4S = 11, iPad3Gen = 12, iPhone5 = 13,
    iPodTouch5Gen = 14, iPadMini1Gen = 15, iPad4Gen = 16, iPhone5C = 17, iPhone5S = 18, iPad5Gen = 19,
    iPadMini2Gen = 20, iPhone6 = 21, iPhone6Plus = 22, iPadMini3Gen = 23, iPadAir2 = 24, iPhoneUnknown = 10001,
    iPadUnknown = 10002, iPodTouchUnknown = 10003,
};

struct Resolution {
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RefreshRate = 0;
    int32_t width() const { return m_Width; }
    void set_width(int32_t v) { m_Width = v; }
    int32_t height() const { return m_Height; }
    void set_height(int32_t v) { m_Height = v; }
    int32_t refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t v) { m_RefreshRate = v; }
    static const ScriptClass& StaticClass();
};

// One entry of the download cache's index.
struct CacheIndex {
    System::String name;
    int32_t bytesUsed = 0;
    int32_t expires = 0;
    static const ScriptClass& StaticClass();
};

class SystemInfo : public System::Object {
    TAVRO_SCRIPT_CLASS(SystemInfo, System::Object)

    static System::String operatingSystem();
    static System::String processorType();
    static int32_t processorCount();
    static int32_t systemMemorySize();
    static int32_t graphicsMemorySize();
    static System::String graphicsDeviceName();
    static System::String graphicsDeviceVendor();
    static int32_t graphicsDeviceID();
    static int32_t graphicsDeviceVendorID();
    static System::String graphicsDeviceVersion();
    static int32_t graphicsShaderLevel();
    static int32_t graphicsPixelFillrate();
    static bool supportsShadows();
    static bool supportsRenderTextures();
    static bool supportsRenderToCubemap();
    static bool supportsImageEffects();
    static bool supports3DTextures();
    static bool supportsComputeShaders();
    static bool supportsInstancing();
    static int32_t supportedRenderTargetCount();
    static int32_t supportsStencil();
    // Raises ArgumentException for a value outside the enumeration's 0 to 20.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static NPOTSupport npotSupport();
    static System::String deviceUniqueIdentifier();
    static System::String deviceName();
    static System::String deviceModel();
    static bool supportsAccelerometer();
    static bool supportsGyroscope();
    static bool supportsLocationService();
    static bool supportsVibration();
    static DeviceType deviceType();
};

class Screen : public System::Object {
    TAVRO_SCRIPT_CLASS(Screen, System::Object)

    static Ref<System::Array<Resolution>> resolutions();
    static Resolution currentResolution();
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    static void SetResolution(int32_t width, int32_t height, bool fullscreen) {
        SetResolution(width, height, fullscreen, 0);
    }
    static int32_t width();
    static int32_t height();
    static float dpi();
    static void set_autorotateToPortrait(bool value);
    static void set_autorotateToPortraitUpsideDown(bool value);
    static void set_autorotateToLandscapeLeft(bool value);
    static void set_autorotateToLandscapeRight(bool value);
    static void set_orientation(ScreenOrientation value);
};

class iPhoneSettings : public System::Object {
    TAVRO_SCRIPT_CLASS(iPhoneSettings, System::Object)

    static System::String uniqueIdentifier();
    static System::String name();
    static System::String model();
    static System::String systemName();
    static iPhoneGeneration generation();
};

// A received push notification; it owns a copy of the platform's record (m_Ptr) until Destroy, which clears m_Ptr so
// that the destructor's Destroy frees nothing twice.
class RemoteNotification : public System::Object {
    TAVRO_SCRIPT_CLASS(RemoteNotification, System::Object)

    ~RemoteNotification() override;
    // Null once the record is released.
    System::String alertBody();
    // A new table of the user-information entries with the kinds the platform delivered them in (null once
    // released or when there are none).
    Ref<System::Collections::Hashtable> userInfo();
    void Destroy();

    intptr_t m_Ptr = 0;
};

class NotificationServices : public System::Object {
    TAVRO_SCRIPT_CLASS(NotificationServices, System::Object)

    static int32_t remoteNotificationCount();
    // A new object with its own copy; raises TavroException "Index out of bounds." outside 0 to count - 1.
    static Ref<RemoteNotification> GetRemoteNotification(int32_t index);
    static Ref<System::Array<Ref<RemoteNotification>>> remoteNotifications();
    static void ClearRemoteNotifications();
};

enum class TouchScreenKeyboardType : int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

struct TouchScreenKeyboard_InternalConstructorHelperArguments {
    uint32_t keyboardType = 0;
    uint32_t autocorrection = 0;
    uint32_t multiline = 0;
    uint32_t secure = 0;
    uint32_t alert = 0;
    static const ScriptClass& StaticClass();
};

// The device's on-screen keyboard as script code opens it; m_Ptr holds the native keyboard record (0 once destroyed).
class TouchScreenKeyboard : public System::Object {
    TAVRO_SCRIPT_CLASS(TouchScreenKeyboard, System::Object)

    TouchScreenKeyboard() = default;
    // Opens the device's keyboard with these settings (the native record made by the constructor helper).
    TouchScreenKeyboard(System::String text, TouchScreenKeyboardType keyboardType, bool autocorrection, bool multiline,
                        bool secure, bool alert, System::String textPlaceholder);
    ~TouchScreenKeyboard() override;
    static Ref<TouchScreenKeyboard> Open(System::String text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure, bool alert,
                                         System::String textPlaceholder);
    static Ref<TouchScreenKeyboard> Open(System::String text, TouchScreenKeyboardType keyboardType = {},
                                         bool autocorrection = true, bool multiline = false, bool secure = false) {
        return Open(std::move(text), keyboardType, autocorrection, multiline, secure, false, System::String(u""));
    }
    System::String text();
    void set_text(System::String value);
    static void set_hideInput(bool value);
    // Whether the platform has an on-screen keyboard: the phone and tablet players (iPhone, Android, Windows Phone,
    // BlackBerry, Tizen). This device reports the iPhone player.
    static bool isSupported();
    bool active();
    void set_active(bool value);
    bool done();
    bool wasCanceled();
    void Destroy();

    intptr_t m_Ptr = 0;
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TouchScreenKeyboardType)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::NPOTSupport)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::DeviceType)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::ScreenOrientation)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::iPhoneGeneration)
