#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/UserAuthorizationState.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/EngineVersion.h"
#include "engine/player/InputManager.h"
#include "engine/player/LoadedLevel.h"
#include "engine/player/Player.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/RuntimePlatform.h"
#include "engine/player/PreloadLevelOperation.h"
#include "engine/player/PreloadManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Display.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptValue.h"

namespace {

using TavroEngine::NetworkReachability;
using TavroEngine::RenderBuffer;
using TavroEngine::RuntimePlatform;
using TavroEngine::SystemLanguage;
using TavroEngine::ThreadPriority;

System::String NewString(const std::string& text) {
    return ScriptingStringNew(text.c_str());
}

PlayerSettings* CurrentPlayerSettings() {
    return dynamic_object_cast<PlayerSettings>(GetPlayerSettingsPtr());
}

// --- Application ---------------------------------------------------------------------------------------------------

void Quit() {
    if (InputManager* input = GetInputManagerPtr())
        input->quitRequested = true;
}

int32_t get_loadedLevel() {
    return GetLoadedLevelIndex();
}

System::String get_loadedLevelName() {
    return NewString(GetLoadedLevelName());
}

// The script manager's AsyncOperation object for the operation, which takes over the caller's reference; null when
// there is no such class (the reference is dropped then: the load itself is queued and goes on).
Ref<System::Object> WrapAsyncOperation(AsyncOperation* operation) {
    const ScriptClass* klass = GetCommonScriptingClasses().asyncOperation;
    Ref<System::Object> object = klass != nullptr ? ScriptingObjectNew(klass) : Ref<System::Object>();
    const ScriptField* pointer = nullptr;
    for (const ScriptClass* type = klass; type != nullptr && pointer == nullptr; type = type->parent) {
        pointer = ScriptingClassGetField(type, "m_Ptr");
        if (pointer != nullptr && pointer->IsStatic())
            pointer = nullptr;
    }
    if (object == nullptr || pointer == nullptr) {
        // The script manager reports the missing class when it loads; LoadLevel, which drops the result, must not
        // complain about it on every call.
        operation->Release();
        return Ref<System::Object>();
    }
    pointer->SetValue(object.Get(), ScriptValue::FromInt64(int64_t(reinterpret_cast<intptr_t>(operation))));
    return object;
}

Ref<System::Object> LoadLevelAsync(System::String scriptLevelName, int32_t index, bool additive,
                                   bool mustCompleteNextFrame) {
    const std::string name = ToUTF8(scriptLevelName);
    std::string levelPath;
    std::string sharedAssetPath;
    int32_t levelIndex = -1;
    if (!GetLevelAndAssetPath(name, index, &levelPath, &sharedAssetPath, &levelIndex))
        return Ref<System::Object>();
    PreloadLevelOperation* operation =
        PreloadLevelOperation::LoadLevel(levelPath, sharedAssetPath, levelIndex,
                                         additive ? kLoadLevelAdditive : kLoadLevelReplace, mustCompleteNextFrame);
    if (operation == nullptr)
        return Ref<System::Object>();
    return WrapAsyncOperation(operation);
}

bool get_isLoadingLevel() {
    return IsLoadingLevel();
}

int32_t get_levelCount() {
    return GetLevelCount();
}

int32_t get_streamedBytes() {
    return 0;
}

bool get_isPlaying() {
    return GameObject::IsWorldPlaying();
}

// Only the authoring tool installs the entry; the player answers false.
bool get_isEditor() {
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    return hooks.isEditorHost != nullptr && hooks.isEditorHost();
}

bool get_isWebPlayer() {
    return false;
}

RuntimePlatform get_platform() {
    return RuntimePlatform(GetRuntimePlatform());
}

bool get_runInBackground() {
    return GetRunInBackground();
}

System::String get_dataPath() {
    return NewString(GetAppDataPath());
}

System::String get_streamingAssetsPath() {
    return NewString(GetStreamingAssetsPath());
}

System::String get_persistentDataPath() {
    return NewString(GetPersistentDataPath());
}

System::String get_temporaryCachePath() {
    return NewString(GetTemporaryCachePath());
}

System::String get_srcValue() {
    PlayerSettings* settings = CurrentPlayerSettings();
    return NewString(settings != nullptr ? settings->m_SrcValue : std::string());
}

System::String get_absoluteURL() {
    PlayerSettings* settings = CurrentPlayerSettings();
    return NewString(settings != nullptr ? settings->m_AbsoluteURL : std::string());
}

System::String get_tavroVersion() {
    return ScriptingStringNew(kEngineVersionNumber);
}

bool get_webSecurityEnabled() {
    return false;
}

void OpenURL(System::String url) {
    if (GetApplicationPlatformHooks().openURL != nullptr)
        GetApplicationPlatformHooks().openURL(ToUTF8(url).c_str());
}

int32_t get_targetFrameRate() {
    return GetTargetFrameRate();
}

void set_targetFrameRate(int32_t rate) {
    SetTargetFrameRate(rate);
}

SystemLanguage get_systemLanguage() {
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    return SystemLanguage(hooks.systemLanguage != nullptr ? hooks.systemLanguage() : kSystemLanguageUnknownValue);
}

ThreadPriority get_backgroundLoadingPriority() {
    return ThreadPriority(GetPreloadManager().GetThreadPriority());
}

NetworkReachability get_internetReachability() {
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    return NetworkReachability(hooks.internetReachability != nullptr ? hooks.internetReachability() : 0);
}

void ReplyToUserAuthorizationRequest(bool reply, bool remember) {
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(reply, remember);
}

int32_t GetUserAuthorizationRequestMode_Internal() {
    return GetUserAuthorizationManager().GetUserAuthorizationRequestMode();
}

// --- Display -------------------------------------------------------------------------------------------------------

void* Screen(intptr_t display) {
    return reinterpret_cast<void*>(display);
}

void GetSystemExtImpl(intptr_t display, int32_t* width, int32_t* height) {
    NullCheckArgument(width);
    NullCheckArgument(height);
    *width = 0;
    *height = 0;
    // The placeholder display (handle 0) has no surface to ask about.
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    if (display != 0 && hooks.displaySurfaceSize != nullptr)
        hooks.displaySurfaceSize(Screen(display), width, height);
}

void GetRenderingExtImpl(intptr_t display, int32_t* width, int32_t* height) {
    GetSystemExtImpl(display, width, height);
}

void GetRenderingBuffersImpl(intptr_t display, RenderBuffer* color, RenderBuffer* depth) {
    NullCheckArgument(color);
    NullCheckArgument(depth);
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    if (display == 0 || hooks.displaySurfaceBuffers == nullptr)
        return;
    void* colorBuffer = nullptr;
    void* depthBuffer = nullptr;
    hooks.displaySurfaceBuffers(Screen(display), &colorBuffer, &depthBuffer);
    color->m_BufferPtr = reinterpret_cast<intptr_t>(colorBuffer);
    depth->m_BufferPtr = reinterpret_cast<intptr_t>(depthBuffer);
}

void SetRenderingResolutionImpl(intptr_t display, int32_t width, int32_t height) {
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    if (display != 0 && hooks.setDisplayRenderingResolution != nullptr)
        hooks.setDisplayRenderingResolution(Screen(display), width, height);
}

// The platform shows every display it lists: activating one does nothing.
void ActivateDisplayImpl(intptr_t) {}

} // namespace

void RegisterApplicationBindings() {
    RegisterInternalCall("TavroEngine.Application::Quit", &Quit);
    RegisterInternalCall("TavroEngine.Application::get_loadedLevel", &get_loadedLevel);
    RegisterInternalCall("TavroEngine.Application::get_loadedLevelName", &get_loadedLevelName);
    RegisterInternalCall("TavroEngine.Application::LoadLevelAsync", &LoadLevelAsync);
    RegisterInternalCall("TavroEngine.Application::get_isLoadingLevel", &get_isLoadingLevel);
    RegisterInternalCall("TavroEngine.Application::get_levelCount", &get_levelCount);
    RegisterInternalCall("TavroEngine.Application::get_streamedBytes", &get_streamedBytes);
    RegisterInternalCall("TavroEngine.Application::get_isPlaying", &get_isPlaying);
    RegisterInternalCall("TavroEngine.Application::get_isEditor", &get_isEditor);
    RegisterInternalCall("TavroEngine.Application::get_isWebPlayer", &get_isWebPlayer);
    RegisterInternalCall("TavroEngine.Application::get_platform", &get_platform);
    RegisterInternalCall("TavroEngine.Application::get_runInBackground", &get_runInBackground);
    RegisterInternalCall("TavroEngine.Application::get_dataPath", &get_dataPath);
    RegisterInternalCall("TavroEngine.Application::get_streamingAssetsPath", &get_streamingAssetsPath);
    RegisterInternalCall("TavroEngine.Application::get_persistentDataPath", &get_persistentDataPath);
    RegisterInternalCall("TavroEngine.Application::get_temporaryCachePath", &get_temporaryCachePath);
    RegisterInternalCall("TavroEngine.Application::get_srcValue", &get_srcValue);
    RegisterInternalCall("TavroEngine.Application::get_absoluteURL", &get_absoluteURL);
    RegisterInternalCall("TavroEngine.Application::get_tavroVersion", &get_tavroVersion);
    RegisterInternalCall("TavroEngine.Application::get_webSecurityEnabled", &get_webSecurityEnabled);
    RegisterInternalCall("TavroEngine.Application::OpenURL", &OpenURL);
    RegisterInternalCall("TavroEngine.Application::get_targetFrameRate", &get_targetFrameRate);
    RegisterInternalCall("TavroEngine.Application::set_targetFrameRate", &set_targetFrameRate);
    RegisterInternalCall("TavroEngine.Application::get_systemLanguage", &get_systemLanguage);
    RegisterInternalCall("TavroEngine.Application::get_backgroundLoadingPriority", &get_backgroundLoadingPriority);
    RegisterInternalCall("TavroEngine.Application::get_internetReachability", &get_internetReachability);
    RegisterInternalCall("TavroEngine.Application::ReplyToUserAuthorizationRequest", &ReplyToUserAuthorizationRequest);
    RegisterInternalCall("TavroEngine.Application::GetUserAuthorizationRequestMode_Internal",
                         &GetUserAuthorizationRequestMode_Internal);

    RegisterInternalCall("TavroEngine.Display::GetSystemExtImpl", &GetSystemExtImpl);
    RegisterInternalCall("TavroEngine.Display::GetRenderingExtImpl", &GetRenderingExtImpl);
    RegisterInternalCall("TavroEngine.Display::GetRenderingBuffersImpl", &GetRenderingBuffersImpl);
    RegisterInternalCall("TavroEngine.Display::SetRenderingResolutionImpl", &SetRenderingResolutionImpl);
    RegisterInternalCall("TavroEngine.Display::ActivateDisplayImpl", &ActivateDisplayImpl);
}
