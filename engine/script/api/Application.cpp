/*
 * Forwards static calls from C++ to engine functions that are identified by a text signature such
 * as "TavroEngine.Application::Quit()". A typical method keeps one function-local InternalCall,
 * takes a typed function pointer from it with Get() and calls that, so no level, path or frame
 * rate value is stored here. The only state held here is the log delegate, which carries log
 * entries the other way, from the engine to script code. The registration blocks at the end give
 * the script runtime the log entry point and the names and values of the enums.
 */
#include "engine/script/api/Application.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// Shared by the whole program and null until something assigns it; CallLogCallback tests for that
// null before invoking.
Application::LogCallback Application::s_LogCallback;

namespace {
// Shared body of the getters that take no arguments. R is deduced from the InternalCall's function
// type, so a getter whose declared call type and return type don't convert fails to compile. The
// parameter is a reference so that the caller's static object is used, not a temporary copy of it.
template <class R> R CallGetter(InternalCall<R (*)()>& call) {
    return call.Get()();
}
} // namespace

void Application::Quit() {
    // The static is built on the first call and reused by later ones. The template argument and
    // the text signature describe the same function separately, and the compiler can't compare
    // them, so a change to one needs the same change to the other.
    static InternalCall<void (*)()> s_Call("TavroEngine.Application::Quit()");
    s_Call.Get()();
}

int32_t Application::loadedLevel() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Application::get_loadedLevel()");
    return CallGetter(s_Call);
}

System::String Application::loadedLevelName() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_loadedLevelName()");
    return CallGetter(s_Call);
}

// Uses the same engine call as LoadLevelAsync with mustCompleteNextFrame set to true, which is
// what makes the load finish in the next frame. The returned operation object is dropped, so a
// caller that needs progress must use LoadLevelAsync instead.
void Application::LoadLevel(System::String name) {
    LoadLevelAsync(std::move(name), -1, false, true);
}

// Differs from LoadLevel only in the last flag, false here, and in handing the operation back. The
// level is chosen by name; the index is passed as -1 and the load is not additive.
Ref<System::Object> Application::LoadLevelAsync(System::String levelName) {
    return LoadLevelAsync(std::move(levelName), -1, false, false);
}

// The one place where level loads reach the engine; LoadLevel and the shorter overload both end up
// here. The result can be null, as for a level that is not in the build settings, so test it
// before using it.
Ref<System::Object> Application::LoadLevelAsync(System::String scriptLevelName, int32_t index, bool additive,
                                                bool mustCompleteNextFrame) {
    static InternalCall<Ref<System::Object> (*)(System::String, int32_t, bool, bool)> s_Call(
        "TavroEngine.Application::LoadLevelAsync(System.String,System.Int32,System.Boolean,System.Boolean)");
    return s_Call.Get()(std::move(scriptLevelName), index, additive, mustCompleteNextFrame);
}

bool Application::isLoadingLevel() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Application::get_isLoadingLevel()");
    return CallGetter(s_Call);
}

int32_t Application::levelCount() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Application::get_levelCount()");
    return CallGetter(s_Call);
}

int32_t Application::streamedBytes() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Application::get_streamedBytes()");
    return CallGetter(s_Call);
}

bool Application::isPlaying() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Application::get_isPlaying()");
    return CallGetter(s_Call);
}

bool Application::isEditor() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Application::get_isEditor()");
    return CallGetter(s_Call);
}

bool Application::isWebPlayer() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Application::get_isWebPlayer()");
    return CallGetter(s_Call);
}

RuntimePlatform Application::platform() {
    // The engine's result is received directly as the enum, whose underlying type is int32_t, so
    // the numbers in the header must agree with the engine's: a returned 11 reads as Android. The
    // language, priority and reachability getters depend on their enums in the same way.
    static InternalCall<RuntimePlatform (*)()> s_Call("TavroEngine.Application::get_platform()");
    return CallGetter(s_Call);
}

bool Application::runInBackground() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Application::get_runInBackground()");
    return CallGetter(s_Call);
}

System::String Application::dataPath() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_dataPath()");
    return CallGetter(s_Call);
}

System::String Application::streamingAssetsPath() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_streamingAssetsPath()");
    return CallGetter(s_Call);
}

System::String Application::persistentDataPath() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_persistentDataPath()");
    return CallGetter(s_Call);
}

System::String Application::temporaryCachePath() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_temporaryCachePath()");
    return CallGetter(s_Call);
}

System::String Application::srcValue() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_srcValue()");
    return CallGetter(s_Call);
}

System::String Application::absoluteURL() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_absoluteURL()");
    return CallGetter(s_Call);
}

System::String Application::tavroVersion() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Application::get_tavroVersion()");
    return CallGetter(s_Call);
}

bool Application::webSecurityEnabled() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Application::get_webSecurityEnabled()");
    return CallGetter(s_Call);
}

void Application::OpenURL(System::String url) {
    static InternalCall<void (*)(System::String)> s_Call("TavroEngine.Application::OpenURL(System.String)");
    // The string is handed over as it came; turning a null URL into an empty one is not done at
    // this level.
    s_Call.Get()(std::move(url));
}

int32_t Application::targetFrameRate() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Application::get_targetFrameRate()");
    return CallGetter(s_Call);
}

// Passes the value on without clamping or remembering it. A later targetFrameRate() asks the
// engine again, so it reports what the engine holds, not what was passed here.
void Application::set_targetFrameRate(int32_t value) {
    static InternalCall<void (*)(int32_t)> s_Call("TavroEngine.Application::set_targetFrameRate(System.Int32)");
    s_Call.Get()(value);
}

SystemLanguage Application::systemLanguage() {
    static InternalCall<SystemLanguage (*)()> s_Call("TavroEngine.Application::get_systemLanguage()");
    return CallGetter(s_Call);
}

ThreadPriority Application::backgroundLoadingPriority() {
    static InternalCall<ThreadPriority (*)()> s_Call("TavroEngine.Application::get_backgroundLoadingPriority()");
    return CallGetter(s_Call);
}

NetworkReachability Application::internetReachability() {
    static InternalCall<NetworkReachability (*)()> s_Call("TavroEngine.Application::get_internetReachability()");
    return CallGetter(s_Call);
}

void Application::ReplyToUserAuthorizationRequest(bool reply, bool remember) {
    static InternalCall<void (*)(bool, bool)> s_Call(
        "TavroEngine.Application::ReplyToUserAuthorizationRequest(System.Boolean,System.Boolean)");
    s_Call.Get()(reply, remember);
}

// Returns the raw integer; the inline GetUserAuthorizationRequestMode in the header casts it to
// UserAuthorization. The value is a bit set, so 3 means WebCam (1) and Microphone (2) together and
// matches neither enumerator. Test single bits instead of comparing for equality.
int32_t Application::GetUserAuthorizationRequestMode_Internal() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Application::GetUserAuthorizationRequestMode_Internal()");
    return CallGetter(s_Call);
}

Application::LogCallback Application::LogCallbackFromNative(NativeLogFunction function) {
    // A null function becomes a null delegate, so the null test in CallLogCallback also covers
    // this case and the lambda never calls through a null pointer.
    if (function == nullptr)
        return nullptr;
    // The function pointer is plain state: nothing it captures can outlive its object.
    return System::Unbound([function](System::String logString, System::String stackTrace, LogType type) {
        // These two locals own the UTF-8 text behind the pointers passed below and are destroyed
        // when the lambda returns. A receiver that wants to keep a text must copy it during the
        // call.
        const std::string condition = logString.IsNull() ? std::string() : logString.ToUTF8();
        const std::string trace = stackTrace.IsNull() ? std::string() : stackTrace.ToUTF8();
        // Null and empty stay distinct: a null script string arrives as a null pointer, an empty
        // one as a pointer to a terminating NUL. The type goes over as its number, so
        // LogType::Exception arrives as 4.
        function(logString.IsNull() ? nullptr : condition.c_str(), stackTrace.IsNull() ? nullptr : trace.c_str(),
                 static_cast<int32_t>(type));
    });
}

// Drops the entry when no delegate is set. Otherwise it invokes the delegate directly, so the
// receiver runs inside this call and the caller waits for it.
void Application::CallLogCallback(System::String logString, System::String stackTrace, LogType type) {
    if (s_LogCallback == nullptr)
        return;
    s_LogCallback.Invoke(std::move(logString), std::move(stackTrace), type);
}

TAVRO_REGISTER_SCRIPT_CLASS(Application, "TavroEngine", kEngineAssembly) {
    // The engine calls this method from its side, so it has to be registered. The other methods of
    // the class are plain C++ calls into the engine and are not listed.
    klass.Method<&Application::CallLogCallback>();
}

} // namespace TavroEngine

// The enum registrations stand outside the namespace, as their TAVRO_DECLARE_SCRIPT_TYPE lines in
// the header do, so the types are written with full qualification.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::LogType, "TavroEngine", "LogType", TavroEngine::kEngineAssembly) {
    using TavroEngine::LogType;
    klass.EnumValue("Error", LogType::Error)
        .EnumValue("Assert", LogType::Assert)
        .EnumValue("Warning", LogType::Warning)
        .EnumValue("Log", LogType::Log)
        .EnumValue("Exception", LogType::Exception);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::RuntimePlatform, "TavroEngine", "RuntimePlatform",
                           TavroEngine::kEngineAssembly) {
    using E = TavroEngine::RuntimePlatform;
    // Names and values are paired explicitly, so the order of these lines doesn't set the numbers.
    // A new platform must be added both in the header's enum and here, or scripts won't find it by
    // name.
    klass.EnumValue("OSXEditor", E::OSXEditor);
    klass.EnumValue("OSXPlayer", E::OSXPlayer);
    klass.EnumValue("WindowsPlayer", E::WindowsPlayer);
    klass.EnumValue("OSXWebPlayer", E::OSXWebPlayer);
    klass.EnumValue("OSXDashboardPlayer", E::OSXDashboardPlayer);
    klass.EnumValue("WindowsWebPlayer", E::WindowsWebPlayer);
    klass.EnumValue("WindowsEditor", E::WindowsEditor);
    klass.EnumValue("IPhonePlayer", E::IPhonePlayer);
    klass.EnumValue("PS3", E::PS3);
    klass.EnumValue("XBOX360", E::XBOX360);
    klass.EnumValue("Android", E::Android);
    klass.EnumValue("NaCl", E::NaCl);
    klass.EnumValue("LinuxPlayer", E::LinuxPlayer);
    klass.EnumValue("FlashPlayer", E::FlashPlayer);
    // The numbering has gaps: FlashPlayer is 15 and this one is 18. Don't use the values as
    // positions in a list.
    klass.EnumValue("MetroPlayerX86", E::MetroPlayerX86);
    klass.EnumValue("MetroPlayerX64", E::MetroPlayerX64);
    klass.EnumValue("MetroPlayerARM", E::MetroPlayerARM);
    klass.EnumValue("WP8Player", E::WP8Player);
    // BB10Player and BlackBerryPlayer are both 22, so either name gives the same platform and the
    // value alone can't tell which name was used.
    klass.EnumValue("BB10Player", E::BB10Player);
    klass.EnumValue("BlackBerryPlayer", E::BlackBerryPlayer);
    klass.EnumValue("TizenPlayer", E::TizenPlayer);
    klass.EnumValue("PSP2", E::PSP2);
    klass.EnumValue("PS4", E::PS4);
    klass.EnumValue("PSMPlayer", E::PSMPlayer);
    klass.EnumValue("XboxOne", E::XboxOne);
    klass.EnumValue("SamsungTVPlayer", E::SamsungTVPlayer);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::NetworkReachability, "TavroEngine", "NetworkReachability",
                           TavroEngine::kEngineAssembly) {
    using E = TavroEngine::NetworkReachability;
    klass.EnumValue("NotReachable", E::NotReachable);
    klass.EnumValue("ReachableViaCarrierDataNetwork", E::ReachableViaCarrierDataNetwork);
    klass.EnumValue("ReachableViaLocalAreaNetwork", E::ReachableViaLocalAreaNetwork);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::ThreadPriority, "TavroEngine", "ThreadPriority", TavroEngine::kEngineAssembly) {
    using E = TavroEngine::ThreadPriority;
    klass.EnumValue("Low", E::Low);
    klass.EnumValue("BelowNormal", E::BelowNormal);
    klass.EnumValue("Normal", E::Normal);
    // High is 4, not 3, so adding one to Normal doesn't give a named priority.
    klass.EnumValue("High", E::High);
}

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::SystemLanguage, "TavroEngine", "SystemLanguage", TavroEngine::kEngineAssembly) {
    using E = TavroEngine::SystemLanguage;
    klass.EnumValue("Afrikaans", E::Afrikaans);
    klass.EnumValue("Arabic", E::Arabic);
    klass.EnumValue("Basque", E::Basque);
    klass.EnumValue("Belarusian", E::Belarusian);
    klass.EnumValue("Bulgarian", E::Bulgarian);
    klass.EnumValue("Catalan", E::Catalan);
    klass.EnumValue("Chinese", E::Chinese);
    klass.EnumValue("Czech", E::Czech);
    klass.EnumValue("Danish", E::Danish);
    klass.EnumValue("Dutch", E::Dutch);
    klass.EnumValue("English", E::English);
    klass.EnumValue("Estonian", E::Estonian);
    klass.EnumValue("Faroese", E::Faroese);
    klass.EnumValue("Finnish", E::Finnish);
    klass.EnumValue("French", E::French);
    klass.EnumValue("German", E::German);
    klass.EnumValue("Greek", E::Greek);
    klass.EnumValue("Hebrew", E::Hebrew);
    // Hugarian and Hungarian are two names for the value 18. Both are registered so that a lookup
    // by either spelling succeeds.
    klass.EnumValue("Hugarian", E::Hugarian);
    klass.EnumValue("Hungarian", E::Hungarian);
    klass.EnumValue("Icelandic", E::Icelandic);
    klass.EnumValue("Indonesian", E::Indonesian);
    klass.EnumValue("Italian", E::Italian);
    klass.EnumValue("Japanese", E::Japanese);
    klass.EnumValue("Korean", E::Korean);
    klass.EnumValue("Latvian", E::Latvian);
    klass.EnumValue("Lithuanian", E::Lithuanian);
    klass.EnumValue("Norwegian", E::Norwegian);
    klass.EnumValue("Polish", E::Polish);
    klass.EnumValue("Portuguese", E::Portuguese);
    klass.EnumValue("Romanian", E::Romanian);
    klass.EnumValue("Russian", E::Russian);
    klass.EnumValue("SerboCroatian", E::SerboCroatian);
    klass.EnumValue("Slovak", E::Slovak);
    klass.EnumValue("Slovenian", E::Slovenian);
    klass.EnumValue("Spanish", E::Spanish);
    klass.EnumValue("Swedish", E::Swedish);
    klass.EnumValue("Thai", E::Thai);
    klass.EnumValue("Turkish", E::Turkish);
    klass.EnumValue("Ukrainian", E::Ukrainian);
    klass.EnumValue("Vietnamese", E::Vietnamese);
    // Unknown is an ordinary value, 40, after the last language; zero means Afrikaans, so a zeroed
    // variable doesn't read as unknown.
    klass.EnumValue("Unknown", E::Unknown);
}
