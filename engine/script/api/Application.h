#pragma once

#include <cstdint>

#include "platform/runtime/Delegate.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    OSXWebPlayer = 3,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    PS3 = 9,
    XBOX360 = 10,
    Android = 11,
    NaCl = 12,
    LinuxPlayer = 13,
    FlashPlayer = 15,
    MetroPlayerX86 = 18,
    MetroPlayerX64 = 19,
    MetroPlayerARM = 20,
    WP8Player = 21,
    BB10Player = 22,
    BlackBerryPlayer = 22,
    TizenPlayer = 23,
    PSP2 = 24,
    PS4 = 25,
    PSMPlayer = 26,
    XboxOne = 27,
    SamsungTVPlayer = 28,
};

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// A bit set.
enum class UserAuthorization : int32_t { WebCam = 1, Microphone = 2 };

enum class ThreadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hugarian = 18,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Unknown = 40,
};

// The running application: levels, folders, version, frame rate and the facts of this player.
class Application : public System::Object {
    TAVRO_SCRIPT_CLASS(Application, System::Object)

    using LogCallback = System::Delegate<void(System::String logString, System::String stackTrace, LogType type)>;
    // A native log receiver: the two texts as NUL-terminated UTF-8 made for the call and freed after it (a null
    // string as a null pointer), the type as its integer value.
    using NativeLogFunction = void (*)(const char* logString, const char* stackTrace, int32_t type);
    // A LogCallback that stands for a native function (null for a null function).
    static LogCallback LogCallbackFromNative(NativeLogFunction function);

    // Ends the player after the current pass of the loop.
    static void Quit();
    static int32_t loadedLevel();
    static System::String loadedLevelName();
    // Loads the level (by its name in the build settings) in place at the start of the next frame.
    static void LoadLevel(System::String name);
    // Loads the level on the loading thread. The result is the script manager's `AsyncOperation` object holding
    // the operation, or null when the level is not in the build settings.
    static Ref<System::Object> LoadLevelAsync(System::String levelName);
    static Ref<System::Object> LoadLevelAsync(System::String scriptLevelName, int32_t index, bool additive,
                                              bool mustCompleteNextFrame);
    static bool isLoadingLevel();
    static int32_t levelCount();
    static int32_t streamedBytes();
    static bool isPlaying();
    static bool isEditor();
    static bool isWebPlayer();
    static RuntimePlatform platform();
    static bool runInBackground();
    static System::String dataPath();
    static System::String streamingAssetsPath();
    // Empty when the folder is unavailable.
    static System::String persistentDataPath();
    static System::String temporaryCachePath();
    static System::String srcValue();
    static System::String absoluteURL();
    static System::String tavroVersion();
    static bool webSecurityEnabled();
    // A null URL is passed on as "".
    static void OpenURL(System::String url);
    static int32_t targetFrameRate();
    static void set_targetFrameRate(int32_t value);
    static SystemLanguage systemLanguage();
    static ThreadPriority backgroundLoadingPriority();
    static NetworkReachability internetReachability();
    static void ReplyToUserAuthorizationRequest(bool reply, bool remember);
    static void ReplyToUserAuthorizationRequest(bool reply) { ReplyToUserAuthorizationRequest(reply, false); }
    static int32_t GetUserAuthorizationRequestMode_Internal();
    static UserAuthorization GetUserAuthorizationRequestMode() {
        return UserAuthorization(GetUserAuthorizationRequestMode_Internal());
    }

    // Called by the engine for each log entry; hands it to s_LogCallback when one is set (nothing sets it).
    static void CallLogCallback(System::String logString, System::String stackTrace, LogType type);

    static LogCallback s_LogCallback;
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::LogType)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::RuntimePlatform)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::NetworkReachability)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::ThreadPriority)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::SystemLanguage)
