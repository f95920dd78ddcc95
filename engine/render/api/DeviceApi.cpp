/*
 * Gives scripts access to device facts, screen settings, remote notifications and the on-screen
 * keyboard, by forwarding to native bindings through function-local static InternalCall objects.
 * SystemInfo, Screen and iPhoneSettings are used through parameterless static getters generated by
 * one macro, which derives the binding's name from the class and member. RemoteNotification and
 * TouchScreenKeyboard are objects instead: they pass themselves to their bindings and call Destroy
 * from their destructors. The registrations describe the enums, classes and fields to the script
 * runtime.
 */
#include "engine/render/api/DeviceApi.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Application.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The alias K shortens the lines only; the strings are the names scripts see and have to be kept
// in step with the enumerators by hand.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TouchScreenKeyboardType, "TavroEngine", "TouchScreenKeyboardType",
                           TavroEngine::kEngineAssembly) {
    using K = TavroEngine::TouchScreenKeyboardType;
    klass.EnumValue("Default", K::Default);
    klass.EnumValue("ASCIICapable", K::ASCIICapable);
    klass.EnumValue("NumbersAndPunctuation", K::NumbersAndPunctuation);
    klass.EnumValue("URL", K::URL);
    klass.EnumValue("NumberPad", K::NumberPad);
    klass.EnumValue("PhonePad", K::PhonePad);
    klass.EnumValue("NamePhonePad", K::NamePhonePad);
    klass.EnumValue("EmailAddress", K::EmailAddress);
}
// Registered so that SystemInfo's npotSupport has a script type to return.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::NPOTSupport, "TavroEngine", "NPOTSupport", TavroEngine::kEngineAssembly) {
    klass.EnumValue("None", TavroEngine::NPOTSupport::None);
    klass.EnumValue("Restricted", TavroEngine::NPOTSupport::Restricted);
    klass.EnumValue("Full", TavroEngine::NPOTSupport::Full);
}
// The result type of SystemInfo's deviceType getter.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::DeviceType, "TavroEngine", "DeviceType", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Unknown", TavroEngine::DeviceType::Unknown);
    klass.EnumValue("Handheld", TavroEngine::DeviceType::Handheld);
    klass.EnumValue("Console", TavroEngine::DeviceType::Console);
    klass.EnumValue("Desktop", TavroEngine::DeviceType::Desktop);
}
// The type Screen's orientation setter takes. Names are registered one by one, so an orientation
// missing from this list would still work in C++ but have no name in the script type.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::ScreenOrientation, "TavroEngine", "ScreenOrientation",
                           TavroEngine::kEngineAssembly) {
    using O = TavroEngine::ScreenOrientation;
    klass.EnumValue("Unknown", O::Unknown);
    klass.EnumValue("Portrait", O::Portrait);
    klass.EnumValue("PortraitUpsideDown", O::PortraitUpsideDown);
    klass.EnumValue("LandscapeLeft", O::LandscapeLeft);
    klass.EnumValue("LandscapeRight", O::LandscapeRight);
    klass.EnumValue("AutoRotation", O::AutoRotation);
    klass.EnumValue("Landscape", O::Landscape);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::iPhoneGeneration, "TavroEngine", "iPhoneGeneration",
                           TavroEngine::kEngineAssembly) {
    using G = TavroEngine::iPhoneGeneration;
    // Each row pairs a script name with its enumerator. The table is constexpr, so it is built at
    // compile time and costs nothing at start-up beyond the loop. A new device generation needs a
    // row here as well as an enumerator.
    static constexpr struct {
        const char* name;
        G value;
    } kNames[] = {
        {"Unknown", G::Unknown}, {"iPhone", G::iPhone}, {"iPhone3G", G::iPhone3G}, {"iPhone3GS", G::iPhone3GS},
        {"iPodTouch1Gen", G::iPodTouch1Gen}, {"iPodTouch2Gen", G::iPodTouch2Gen}, {"iPodTouch3Gen", G::iPodTouch3Gen},
        {"iPad1Gen", G::iPad1Gen}, {"iPhone4", G::iPhone4}, {"iPodTouch4Gen", G::iPodTouch4Gen},
        {"iPad2Gen", G::iPad2Gen}, {"iPhone4S", G::iPhone4S}, {"iPad3Gen", G::iPad3Gen}, {"iPhone5", G::iPhone5},
        {"iPodTouch5Gen", G::iPodTouch5Gen}, {"iPadMini1Gen", G::iPadMini1Gen}, {"iPad4Gen", G::iPad4Gen},
        {"iPhone5C", G::iPhone5C}, {"iPhone5S", G::iPhone5S}, {"iPad5Gen", G::iPad5Gen},
        {"iPadMini2Gen", G::iPadMini2Gen}, {"iPhone6", G::iPhone6}, {"iPhone6Plus", G::iPhone6Plus},
        {"iPadMini3Gen", G::iPadMini3Gen}, {"iPadAir2", G::iPadAir2}, {"iPhoneUnknown", G::iPhoneUnknown},
        {"iPadUnknown", G::iPadUnknown}, {"iPodTouchUnknown", G::iPodTouchUnknown},
    };
    // Registers in table order, so moving a row changes the order in which the names are added.
    for (const auto& entry : kNames)
        klass.EnumValue(entry.name, entry.value);
}

namespace TavroEngine {

// --- SystemInfo ---------------------------------------------------------------------------------------------------

#define TAVRO_STATIC_GETTER(Class, Type, member)                                                                       \
    Type Class::member() {                                                                                             \
        static InternalCall<Type (*)()> s_Call("TavroEngine." #Class "::get_" #member "()");                          \
        return s_Call.Get()();                                                                                         \
    }
// The macro turns class and member names into the lookup string: Screen and width give
// "TavroEngine.Screen::get_width()". Renaming a C++ member therefore changes which binding is
// looked up, and the compiler won't report it. The return type isn't part of the string, so it has
// to match the native function by care alone. For example, supportsStencil is an int32_t although
// the neighbouring supports members are bool. Strings and arrays come back as runtime objects, and
// small structs such as Resolution by value.
TAVRO_STATIC_GETTER(SystemInfo, System::String, operatingSystem)
TAVRO_STATIC_GETTER(SystemInfo, System::String, processorType)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, processorCount)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, systemMemorySize)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, graphicsMemorySize)
TAVRO_STATIC_GETTER(SystemInfo, System::String, graphicsDeviceName)
TAVRO_STATIC_GETTER(SystemInfo, System::String, graphicsDeviceVendor)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, graphicsDeviceID)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, graphicsDeviceVendorID)
TAVRO_STATIC_GETTER(SystemInfo, System::String, graphicsDeviceVersion)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, graphicsShaderLevel)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, graphicsPixelFillrate)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsShadows)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsRenderTextures)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsRenderToCubemap)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsImageEffects)
TAVRO_STATIC_GETTER(SystemInfo, bool, supports3DTextures)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsComputeShaders)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsInstancing)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, supportedRenderTargetCount)
TAVRO_STATIC_GETTER(SystemInfo, int32_t, supportsStencil)
TAVRO_STATIC_GETTER(SystemInfo, NPOTSupport, npotSupport)
TAVRO_STATIC_GETTER(SystemInfo, System::String, deviceUniqueIdentifier)
TAVRO_STATIC_GETTER(SystemInfo, System::String, deviceName)
TAVRO_STATIC_GETTER(SystemInfo, System::String, deviceModel)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsAccelerometer)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsGyroscope)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsLocationService)
TAVRO_STATIC_GETTER(SystemInfo, bool, supportsVibration)
TAVRO_STATIC_GETTER(SystemInfo, DeviceType, deviceType)
TAVRO_STATIC_GETTER(Screen, Ref<System::Array<Resolution>>, resolutions)
TAVRO_STATIC_GETTER(Screen, Resolution, currentResolution)
TAVRO_STATIC_GETTER(Screen, int32_t, width)
TAVRO_STATIC_GETTER(Screen, int32_t, height)
TAVRO_STATIC_GETTER(Screen, float, dpi)
TAVRO_STATIC_GETTER(iPhoneSettings, System::String, uniqueIdentifier)
TAVRO_STATIC_GETTER(iPhoneSettings, System::String, name)
TAVRO_STATIC_GETTER(iPhoneSettings, System::String, model)
TAVRO_STATIC_GETTER(iPhoneSettings, System::String, systemName)
TAVRO_STATIC_GETTER(iPhoneSettings, iPhoneGeneration, generation)
TAVRO_STATIC_GETTER(NotificationServices, int32_t, remoteNotificationCount)
#undef TAVRO_STATIC_GETTER

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // Written out by hand because the getter macro covers only functions without parameters; the
    // format's full script type name is part of the signature.
    static InternalCall<bool (*)(RenderTextureFormat)> s_Call(
        "TavroEngine.SystemInfo::SupportsRenderTextureFormat(TavroEngine.RenderTextureFormat)");
    // The format is passed on unchecked, so the answer for an unusual value is the binding's.
    return s_Call.Get()(format);
}

// --- Screen -------------------------------------------------------------------------------------------------------

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate) {
    // The four parameter types must appear in the signature in the same order as in the function
    // pointer. Width and height are both int32_t, so swapping them would compile.
    static InternalCall<void (*)(int32_t, int32_t, bool, int32_t)> s_Call(
        "TavroEngine.Screen::SetResolution(System.Int32,System.Int32,System.Boolean,System.Int32)");
    // Nothing is validated or stored here. To learn the size in effect, read width and height,
    // which ask the native side again.
    s_Call.Get()(width, height, fullscreen, preferredRefreshRate);
}

#define TAVRO_SCREEN_SETTER(Type, member)                                                                              \
    void Screen::set_##member(Type value) {                                                                            \
        static InternalCall<void (*)(Type)> s_Call("TavroEngine.Screen::set_" #member);                          \
        s_Call.Get()(value);                                                                                           \
    }
TAVRO_SCREEN_SETTER(bool, autorotateToPortrait)
TAVRO_SCREEN_SETTER(bool, autorotateToPortraitUpsideDown)
TAVRO_SCREEN_SETTER(bool, autorotateToLandscapeLeft)
TAVRO_SCREEN_SETTER(bool, autorotateToLandscapeRight)
TAVRO_SCREEN_SETTER(ScreenOrientation, orientation)
#undef TAVRO_SCREEN_SETTER

// --- Notifications ------------------------------------------------------------------------------------------------

RemoteNotification::~RemoteNotification() {
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    // Destroy goes through a binding that may raise a script exception, which is caught and
    // dropped here. Only System::Exception is caught; an exception of an unrelated type would
    // still terminate.
    try {
        Destroy();
    } catch (const System::Exception&) {
    }
}

// Passes the notification itself, as the binding needs the object to find its native data. The
// text is fetched on each call and isn't kept.
System::String RemoteNotification::alertBody() {
    static InternalCall<System::String (*)(RemoteNotification*)> s_Call(
        "TavroEngine.RemoteNotification::get_alertBody()");
    return s_Call.Get()(this);
}

// The native function returns a Ref directly, so no wrapping is needed here, unlike the Obj
// results of engine objects.
Ref<System::Collections::Hashtable> RemoteNotification::userInfo() {
    static InternalCall<Ref<System::Collections::Hashtable> (*)(RemoteNotification*)> s_Call(
        "TavroEngine.RemoteNotification::get_userInfo()");
    return s_Call.Get()(this);
}

// Keeps no record of having run. If it is called explicitly, the destructor calls it again later,
// so the binding can see the same object twice.
void RemoteNotification::Destroy() {
    static InternalCall<void (*)(RemoteNotification*)> s_Call("TavroEngine.RemoteNotification::Destroy()");
    s_Call.Get()(this);
}

// The index is forwarded without a range check; remoteNotifications below stays within 0 to count
// - 1.
Ref<RemoteNotification> NotificationServices::GetRemoteNotification(int32_t index) {
    static InternalCall<Ref<RemoteNotification> (*)(int32_t)> s_Call(
        "TavroEngine.NotificationServices::GetRemoteNotification(System.Int32)");
    return s_Call.Get()(index);
}

// Builds a new array on each call, so a caller that loops should fetch it once and keep it.
// Editing the array doesn't change the native list.
Ref<System::Array<Ref<RemoteNotification>>> NotificationServices::remoteNotifications() {
    // The count is read once and used for both the array size and the loop, so the two can't
    // disagree. With a count of 3 the loop asks for indices 0, 1 and 2; with 0 it is skipped and
    // the result is an empty array, not null.
    const int32_t count = remoteNotificationCount();
    auto result = MakeRef<System::Array<Ref<RemoteNotification>>>(count);
    // One native call per element, made in index order, so the array has the order of the
    // binding's list.
    for (int32_t i = 0; i < count; ++i)
        (*result)[i] = GetRemoteNotification(i);
    return result;
}

// Acts on the native list. An array returned earlier by remoteNotifications is a separate object
// and keeps its references.
void NotificationServices::ClearRemoteNotifications() {
    static InternalCall<void (*)()> s_Call("TavroEngine.NotificationServices::ClearRemoteNotifications()");
    s_Call.Get()();
}

// --- TouchScreenKeyboard -------------------------------------------------------------------------------------------

bool TouchScreenKeyboard::isSupported() {
    // Decided from the platform alone, without asking a keyboard binding. A platform that isn't
    // listed falls to the default and counts as unsupported, so a new one with an on-screen
    // keyboard needs its own case.
    switch (Application::platform()) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
    case RuntimePlatform::WP8Player:
    case RuntimePlatform::BB10Player:
    case RuntimePlatform::TizenPlayer:
        return true;
    default:
        return false;
    }
}

TouchScreenKeyboard::TouchScreenKeyboard(System::String text, TouchScreenKeyboardType keyboardType,
                                         bool autocorrection, bool multiline, bool secure, bool alert,
                                         System::String textPlaceholder) {
    // The options travel in one struct passed by address, which the signature shows as a trailing
    // &, while the two strings remain separate arguments.
    static InternalCall<void (*)(TouchScreenKeyboard*, TouchScreenKeyboard_InternalConstructorHelperArguments*,
                                 System::String, System::String)>
        s_Call("TavroEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
               "TavroEngine.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)");
    // Lives on the stack, so its address is good only during the call. The five fields registered
    // for this struct further down are all assigned before it is passed.
    TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    // The enum is converted to an unsigned 32-bit number, the form the struct stores it in.
    arguments.keyboardType = uint32_t(keyboardType);
    // The flags are widened from bool to a full number, true to 1 and false to 0, so the native
    // side reads whole fields and doesn't depend on the size of a bool.
    arguments.autocorrection = autocorrection ? 1u : 0u;
    arguments.multiline = multiline ? 1u : 0u;
    arguments.secure = secure ? 1u : 0u;
    arguments.alert = alert ? 1u : 0u;
    // The strings are by-value parameters not used again, so they can be moved. If this call
    // throws, construction hasn't finished and the destructor doesn't run, so Destroy isn't called
    // for that object.
    s_Call.Get()(this, &arguments, std::move(text), std::move(textPlaceholder));
}

// Creates the object and leaves the opening to the constructor's binding. It doesn't consult
// isSupported, so callers that need that answer ask first.
Ref<TouchScreenKeyboard> TouchScreenKeyboard::Open(System::String text, TouchScreenKeyboardType keyboardType,
                                                   bool autocorrection, bool multiline, bool secure, bool alert,
                                                   System::String textPlaceholder) {
    // The arguments keep the constructor's order. The four bools in the middle are interchangeable
    // to the compiler, so a swap between them would go unnoticed.
    return MakeRef<TouchScreenKeyboard>(std::move(text), keyboardType, autocorrection, multiline, secure, alert,
                                        std::move(textPlaceholder));
}

TouchScreenKeyboard::~TouchScreenKeyboard() {
    // Guarded for the same reason as the RemoteNotification destructor: a script exception from
    // Destroy must not leave a destructor.
    try {
        Destroy();
    } catch (const System::Exception&) {
    }
}

// Reads the native keyboard's text at the time of the call, so what the user types shows up only
// when this is called again.
System::String TouchScreenKeyboard::text() {
    static InternalCall<System::String (*)(TouchScreenKeyboard*)> s_Call("TavroEngine.TouchScreenKeyboard::get_text()");
    return s_Call.Get()(this);
}

// Replaces the text through the binding; no copy is kept in this object.
void TouchScreenKeyboard::set_text(System::String value) {
    static InternalCall<void (*)(TouchScreenKeyboard*, System::String)> s_Call(
        "TavroEngine.TouchScreenKeyboard::set_text(System.String)");
    s_Call.Get()(this, value);
}

// The function pointer takes only the bool and no keyboard, so the setting isn't tied to one
// instance.
void TouchScreenKeyboard::set_hideInput(bool value) {
    static InternalCall<void (*)(bool)> s_Call("TavroEngine.TouchScreenKeyboard::set_hideInput(System.Boolean)");
    s_Call.Get()(value);
}

// State queries like this one are polled: each call asks the binding, and nothing here notifies
// the caller of a change.
bool TouchScreenKeyboard::active() {
    static InternalCall<bool (*)(TouchScreenKeyboard*)> s_Call("TavroEngine.TouchScreenKeyboard::get_active()");
    return s_Call.Get()(this);
}

// Changes the state of an existing keyboard object, so the same instance can be used again without
// another Open.
void TouchScreenKeyboard::set_active(bool value) {
    static InternalCall<void (*)(TouchScreenKeyboard*, bool)> s_Call(
        "TavroEngine.TouchScreenKeyboard::set_active(System.Boolean)");
    s_Call.Get()(this, value);
}

// Separate from wasCanceled, so a caller that must tell accepted input from abandoned input reads
// both.
bool TouchScreenKeyboard::done() {
    static InternalCall<bool (*)(TouchScreenKeyboard*)> s_Call("TavroEngine.TouchScreenKeyboard::get_done()");
    return s_Call.Get()(this);
}

bool TouchScreenKeyboard::wasCanceled() {
    static InternalCall<bool (*)(TouchScreenKeyboard*)> s_Call("TavroEngine.TouchScreenKeyboard::get_wasCanceled()");
    return s_Call.Get()(this);
}

// Passes the object, not the pointer it holds, so any change to m_Ptr is up to the binding; this
// side doesn't clear it.
void TouchScreenKeyboard::Destroy() {
    static InternalCall<void (*)(TouchScreenKeyboard*)> s_Call("TavroEngine.TouchScreenKeyboard::Destroy()");
    s_Call.Get()(this);
}

// The native pointer is registered as a private field, so the runtime knows of it without it being
// part of the public script interface.
TAVRO_REGISTER_SCRIPT_CLASS(TouchScreenKeyboard, "TavroEngine", kEngineAssembly) {
    klass.Field<&TouchScreenKeyboard::m_Ptr>(kFieldPrivate);
}
// Describes the block the constructor passes by address. Both sides read the same memory, so a
// field added or moved in the struct has to be matched in the native code.
TAVRO_REGISTER_SCRIPT_CLASS(TouchScreenKeyboard_InternalConstructorHelperArguments, "TavroEngine", kEngineAssembly) {
    klass.Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::keyboardType>();
    klass.Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::autocorrection>();
    klass.Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::multiline>();
    klass.Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::secure>();
    klass.Field<&TouchScreenKeyboard_InternalConstructorHelperArguments::alert>();
}
// Returned by value from currentResolution and as array elements from resolutions, with its fields
// registered as private.
TAVRO_REGISTER_SCRIPT_CLASS(Resolution, "TavroEngine", kEngineAssembly) {
    klass.Field<&Resolution::m_Width>(kFieldPrivate);
    klass.Field<&Resolution::m_Height>(kFieldPrivate);
    klass.Field<&Resolution::m_RefreshRate>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(CacheIndex, "TavroEngine", kEngineAssembly) {
    klass.Field<&CacheIndex::name>();
    klass.Field<&CacheIndex::bytesUsed>();
    klass.Field<&CacheIndex::expires>();
}
// Empty bodies register the class name without fields; the values come from static getters, so
// there is no per-object data to describe.
TAVRO_REGISTER_SCRIPT_CLASS(SystemInfo, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Screen, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(iPhoneSettings, "TavroEngine", kEngineAssembly) {}
// Like the keyboard, a notification registers just its native pointer.
TAVRO_REGISTER_SCRIPT_CLASS(RemoteNotification, "TavroEngine", kEngineAssembly) {
    klass.Field<&RemoteNotification::m_Ptr>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(NotificationServices, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
