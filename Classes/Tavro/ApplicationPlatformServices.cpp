#include "Classes/Tavro/ApplicationPlatformServices.h"

#include <vector>

#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/TavroAppController.h"
#include "engine/core/log/Log.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/PreloadManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/Display.h"
#include "engine/text/FontFaces.h"
#include "engine/text/SystemFontTable.h"
#include "platform/ios/Application.h"
#include "platform/ios/Screen.h"

namespace {

std::string BundlePath() {
    return GetApplicationBundlePath();
}

void OpenURLText(const char* url) {
    if (ios::Application* app = ios::Application::Shared())
        app->OpenURL(url != nullptr ? url : "");
}

// The connection of a screen that is attached, made ready for rendering on this first (or any later) query; null for
// any other handle (a stale one included), which is never dereferenced as a screen.
DisplayConnection* Connection(void* display) {
    for (ios::Screen* screen : ios::Screen::Screens())
        if (screen == display)
            return DisplayManager::Instance().ensureRendering(screen);
    return nullptr;
}

// Display i as scripts number them: the i-th attached screen that has a connection (the main screen first).
void* DisplayAt(int32_t index) {
    int32_t i = 0;
    for (ios::Screen* screen : ios::Screen::Screens()) {
        if (!DisplayManager::Instance().displayAvailable(screen))
            continue;
        if (i++ == index)
            return screen;
    }
    return nullptr;
}

// The presented size: rendering and system size are the same pair.
void DisplaySurfaceSize(void* display, int32_t* width, int32_t* height) {
    DisplayConnection* connection = Connection(display);
    if (connection == nullptr || connection->surface() == nullptr)
        return;
    *width = int32_t(connection->surface()->systemW);
    *height = int32_t(connection->surface()->systemH);
}

void DisplaySurfaceBuffers(void* display, void** color, void** depth) {
    DisplayConnection* connection = Connection(display);
    if (connection == nullptr || connection->surface() == nullptr)
        return;
    if (color != nullptr)
        *color = connection->surface()->engineColorBuffer;
    if (depth != nullptr)
        *depth = connection->surface()->engineDepthBuffer;
}

// The main screen's rendering size is the screen manager's requested resolution; another screen keeps its own.
void SetDisplayRenderingResolution(void* display, int32_t width, int32_t height) {
    DisplayConnection* connection = Connection(display);
    if (connection == nullptr)
        return;
    if (connection->screen() == ios::Screen::Main())
        IosRequestResolution(unsigned(width > 0 ? width : 0), unsigned(height > 0 ? height : 0));
    else
        connection->requestRenderingResolution(float(width), float(height));
}

// --- The script side's display list --------------------------------------------------------------------------------

// A screen connected or went away (and once at start-up): the script list is rebuilt from the screens that have a
// connection, and its handlers run in the next platform-events pass.
void DisplayListChanged(int) {
    std::vector<intptr_t> handles;
    for (ios::Screen* screen : ios::Screen::Screens())
        if (DisplayManager::Instance().displayAvailable(screen))
            handles.push_back(reinterpret_cast<intptr_t>(screen));
    try {
        TavroEngine::Display::RecreateDisplayList(handles);
    } catch (...) {
        LogScriptingException(std::current_exception(), 0, "");
    }
}

// A script-side static callback that scripts may or may not define; none: nothing happens.
void InvokeOptionalScriptCallback(const char* classFullName, const char* method) {
    ScriptingInvocation call(GetCommonScriptingClasses().GetMethod(classFullName, method));
    if (call.method != nullptr)
        call.InvokeIfArgumentsMatch();
}

// Each raised platform event, in its order, reaches its script-side callback once and is cleared.
void DeliverPlatformEvents() {
    if (IosTakePlatformEvent(kIosDisplayListChanged)) {
        try {
            TavroEngine::Display::FireDisplaysUpdated();
        } catch (...) {
            LogScriptingException(std::current_exception(), 0, "");
        }
    }
    if (IosTakePlatformEvent(kIosBannerWasClicked))
        InvokeOptionalScriptCallback("TavroEngine.ADBannerView", "FireBannerWasClicked");
    if (IosTakePlatformEvent(kIosBannerWasLoaded))
        InvokeOptionalScriptCallback("TavroEngine.ADBannerView", "FireBannerWasLoaded");
    if (IosTakePlatformEvent(kIosInterstitialWasLoaded))
        InvokeOptionalScriptCallback("TavroEngine.ADInterstitialAd", "FireInterstitialWasLoaded");
}

} // namespace

void InstallApplicationPlatformServices() {
    ApplicationPlatformHooks hooks;
    hooks.applicationBundlePath = &BundlePath;
    hooks.documentsPath = &GetDocumentsPath;
    hooks.cachesPath = &GetCachesPath;
    hooks.libraryPath = &GetLibraryPath;
    hooks.setNoBackupFlag = &SetNoBackupFlag;
    hooks.systemLanguage = &GetSystemLanguage;
    hooks.internetReachability = &GetInternetReachability;
    hooks.openURL = &OpenURLText;
    hooks.displaySurfaceSize = &DisplaySurfaceSize;
    hooks.displaySurfaceBuffers = &DisplaySurfaceBuffers;
    hooks.setDisplayRenderingResolution = &SetDisplayRenderingResolution;
    hooks.displayCount = [] { return int32_t(DisplayManager::Instance().displayCount()); };
    hooks.displayAt = &DisplayAt;
    SetApplicationPlatformHooks(hooks);
    GetIosShellHooks().displayListChanged = &DisplayListChanged;
    GetPlayerHooks().deliverPlatformEvents = &DeliverPlatformEvents;
    SetPreloadDeviceGenerationFunction(&GetDeviceGeneration);
    SetSystemFontFoldersQuery(&GetSystemFontFolders);
    SetOSVersionFlagsQuery([](int level) { return TavroSystemAtLeast(TavroSystemVersion(level)); });
}

void RemoveApplicationPlatformServices() {
    SetApplicationPlatformHooks(ApplicationPlatformHooks());
    GetIosShellHooks().displayListChanged = nullptr;
    GetPlayerHooks().deliverPlatformEvents = nullptr;
    SetPreloadDeviceGenerationFunction(nullptr);
    SetSystemFontFoldersQuery(nullptr);
    SetOSVersionFlagsQuery(nullptr);
    for (int event = 0; event < kIosPlatformEventCount; ++event)
        IosTakePlatformEvent(IosPlatformEvent(event));
}
