#include "Classes/TavroAppController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/PlayerOptions.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/Tavro/MetalHelper.h"
#include "Classes/Tavro/MoviePlayer.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/Tavro/TouchInput.h"
#include "Classes/Tavro/WWWConnection.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard/KeyboardDelegate.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/TavroView.h"
#include "Classes/UI/TavroViewController.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/Player.h"
#include "engine/player/ScreenshotStore.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Device.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/InputScript.h"
#include "platform/ios/MetalFramework.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Window.h"
#include "platform/metal/MetalStandIn.h"

namespace {

bool s_SystemAtLeast[int(TavroSystemVersion::kCount)] = {true, true, true, true, true};
int s_SelectedAPI = apiNone;
std::unique_ptr<ios::GLContext> s_MainContext;
// The rendering size StartMainScreenRendering chose.
unsigned s_RenderingWidth = 0;
unsigned s_RenderingHeight = 0;
std::shared_ptr<metal::Device> s_MetalDevice;
TavroShellState s_ShellState;
TavroAppController* s_Current = nullptr;
bool s_FrameLimitReached = false;

// A run limited to a number of frames (--frames N) counts the platform's clock frames (60 a second), as the input
// file and --capture-every do: the last frame run is the last one whose clock frame is at most N (the next tick would
// pass it). It captures that frame when asked and then ends the application, from the run loop's next turn so that
// the frame in progress finishes first. A frame whose present is suppressed (the first one, drawn while the game UI
// comes up) captures nothing, so the request stays queued and the run goes on to the next presented frame, a few
// frames at most.
constexpr int64_t kCaptureExtraFrames = 4;
bool s_CaptureRequested = false;
int64_t s_FramesPastLimit = 0;

// A headless run given neither --frames nor --max-frames ends at the end of its input: once its last event (without
// an input, the start) lies this many clock frames (10 s) behind, time enough for the screens that event leads to to
// come to rest (a scene change with its downloads and loads, which the virtual clock waits for, and its tweens). It
// otherwise ran for ever, a core busy, whatever its input said.
constexpr int64_t kInputSettleFrames = 600;

// The clock frame a run ends at: --frames N, the end of a headless run's input, or -1 (it runs until it quits).
int64_t EndFrame(const PlayerOptions& options) {
    if (options.frames > 0)
        return options.frames;
    const ios::Platform& platform = ios::Platform::Get();
    if (!platform.IsHeadless() || platform.Options().maxFrames >= 0)
        return -1;
    const ios::InputScript* input = ios::Platform::Get().Input();
    return std::max<int64_t>(input != nullptr ? input->LastFrame() : 0, 0) + kInputSettleFrames;
}

// Whether the frame now running is the last one of the run: the next tick, `interval` clock frames on, would pass
// its end.
bool IsLastFrame(const PlayerOptions& options, int interval) {
    const int64_t end = EndFrame(options);
    return end > 0 && ios::Platform::Get().Frame() + std::max(interval, 1) > end;
}

void BeforeFrame(int interval) {
    const PlayerOptions& options = GetPlayerRunOptions();
    if (options.capture && !s_CaptureRequested && IsLastFrame(options, interval)) {
        s_CaptureRequested = true;
        ios::Platform::Get().RequestCapture(options.capturePath.empty() ? "player-frame.png" : options.capturePath);
    }
}

void AfterFrame(int interval) {
    const PlayerOptions& options = GetPlayerRunOptions();
    if (s_FrameLimitReached || !IsLastFrame(options, interval))
        return;
    if (s_CaptureRequested && ios::Platform::Get().HasPendingCapture()) {
        if (++s_FramesPastLimit <= kCaptureExtraFrames)
            return;
        ErrorString("--capture: no frame of the run was presented, nothing was captured");
    }
    s_FrameLimitReached = true;
    ios::RunLoop::Main().Async([]() {
        if (ios::Application* app = ios::Application::Shared())
            app->Terminate();
    });
}

void PrintLifecycle(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Numeric comparison of dotted version texts ("8.10" is above "8.2").
int CompareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        long x = 0, y = 0;
        while (i < a.size() && a[i] != '.')
            x = x * 10 + (a[i] >= '0' && a[i] <= '9' ? a[i] - '0' : 0), ++i;
        while (j < b.size() && b[j] != '.')
            y = y * 10 + (b[j] >= '0' && b[j] <= '9' ? b[j] - '0' : 0), ++j;
        if (x != y)
            return x < y ? -1 : 1;
        ++i, ++j;
    }
    return 0;
}

void FrameRateChanged(int rate) {
    if (s_Current != nullptr)
        s_Current->callbackFramerateChange(rate);
}

} // namespace

bool TavroSystemAtLeast(TavroSystemVersion version) {
    return s_SystemAtLeast[int(version)];
}

void TavroComputeSystemVersionFlags(const std::string& systemVersion) {
    static const char* const kVersions[] = {"6.0", "7.0", "8.0", "8.1", "8.2"};
    for (int i = 0; i < int(TavroSystemVersion::kCount); ++i)
        s_SystemAtLeast[i] = CompareVersions(systemVersion, kVersions[i]) >= 0;
}

TavroShellState& GetTavroShellState() {
    return s_ShellState;
}

int TavroSelectedRenderingAPI() {
    return s_SelectedAPI;
}

ios::GLContext* TavroMainGLContext() {
    return s_MainContext.get();
}

metal::Device* TavroMetalDevice() {
    return s_MetalDevice.get();
}

int EngineOrientationToInterface(int orientation) {
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

int TavroCurrentOrientation() {
    TavroAppController* app = TavroAppController::Current();
    return app != nullptr && app->tavroView() != nullptr ? app->tavroView()->contentOrientation() : 0;
}

int InterfaceOrientationToEngine(int orientation) {
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

unsigned EngineOrientationToMask(int orientation) {
    return orientation >= 1 && orientation <= 4 ? 1u << orientation : 2u;
}

void StartMainScreenRendering(unsigned* width, unsigned* height) {
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    unsigned w = 0, h = 0;
    if (main != nullptr) {
        // The default rendering size: the screen's pixel size, scaled or fixed by the player setting.
        main->updateScreenSize();
        int32_t targetW = 0, targetH = 0;
        DefaultRenderingResolution(IosTargetResolution(), GetDeviceGeneration(), main->screenSize().width,
                                   main->screenSize().height, &targetW, &targetH);
        w = unsigned(targetW > 0 ? targetW : 0);
        h = unsigned(targetH > 0 ? targetH : 0);
    }
    IosRequestResolution(w, h);
    if (main != nullptr)
        main->initRendering();
    *width = w;
    *height = h;
    s_RenderingWidth = w;
    s_RenderingHeight = h;
    // The device sets the window rectangle (every camera recomputes its viewport from it) as it is created; a GL ES
    // device first has the main context made current (PrepareMainContextForDevice).
}

bool PrepareMainContextForDevice(int* width, int* height) {
    MakeContextCurrent(s_MainContext.get());
    *width = int(std::min(s_RenderingWidth, 0x7FFFFFFFu));
    *height = int(std::min(s_RenderingHeight, 0x7FFFFFFFu));
    return DisplayManager::Instance().mainDisplay() != nullptr;
}

TavroAppController::TavroAppController() {
    if (s_Current == nullptr)
        s_Current = this;
}

TavroAppController::~TavroAppController() {
    CoreMotionStop();
    if (m_DisplayLink != nullptr)
        m_DisplayLink->Invalidate();
    m_DisplayLink.reset();
    SetTargetFrameRateListener(nullptr);
    HideActivityIndicator();
    HideSplashScreen();
    // The displays' surfaces go before the main context they share objects with.
    DisplayManager::Destroy();
    if (m_RootController != nullptr)
        m_RootController->SetView(nullptr);
    m_RootController.reset();
    InstallTouchInput(nullptr);
    m_TavroView.reset();
    MakeContextCurrent(nullptr);
    s_MainContext.reset();
    s_MetalDevice.reset();
    if (s_SelectedAPI == apiMetal)
        ios::UnloadMetalFramework();
    s_SelectedAPI = apiNone;
    s_ShellState = TavroShellState{};
    s_FrameLimitReached = false;
    s_CaptureRequested = false;
    s_FramesPastLimit = 0;
    if (s_Current == this)
        s_Current = nullptr;
}

TavroAppController* TavroAppController::Current() {
    return s_Current;
}

bool TavroAppController::DidFinishLaunching(ios::Application& app, const ios::LaunchOptions& options) {
    PrintLifecycle("-> applicationDidFinishLaunching()");
    // A notification that launched the application reaches scripts as one received while running would.
    if (options.hasLocalNotification)
        IosQueueLocalNotification(options.localNotification);
    if (options.hasRemoteNotification)
        IosQueueRemoteNotification(options.remoteNotification);
    ios::Device& device = ios::Device::Current();
    if (!device.IsGeneratingDeviceOrientationNotifications())
        device.BeginGeneratingDeviceOrientationNotifications();
    IosStartEngine(ios::Bundle::Main().Path());
    // The input method's pending text, which a focused layout text field makes room for.
    app.SetCompositionHandler([](const std::string& text) {
        if (InputManager* input = GetInputManagerPtr())
            input->compositionString = text;
    });
    // Keys from the window or the input file reach the scripts' key queries (the menus' back key among them).
    app.SetKeyHandler([](const std::string& key, bool down) {
        if (InputManager* input = GetInputManagerPtr())
            input->SetKeyState(StringToKey(key), down);
    });
    // A desktop mouse wheel: the scripts' scroll delta and the "Mouse ScrollWheel" axis, over the wheel's position.
    app.SetScrollHandler([](ios::Point location, float dx, float dy) { ProcessScrollWheel(location, dx, dy); });
    selectRenderingAPI();
    (void)renderingAPI();
    createMainDisplay();
    // The keyboard exists before the views that may ask for it. One from an earlier launch in this process (the
    // shell's tests launch several) is kept, as IosShutdown is what destroys it.
    if (KeyboardDelegate::Existing() == nullptr)
        KeyboardDelegate::Initialize();
    createViewHierarchy();
    SetTargetFrameRateListener(&FrameRateChanged);
    preStartTavro();
    return true;
}

namespace {
// One of the delegate's notification posts, its typed user info in `payload`.
void PostWithPayload(const char* name, const void* object, ios::PlatformValue payload) {
    ios::Notification notification;
    notification.name = name;
    notification.object = object;
    notification.payload = std::move(payload);
    ios::NotificationCenter::Default().Post(notification);
}
} // namespace

void TavroAppController::DidReceiveLocalNotification(ios::Application&, const ios::PlatformValue& notification) {
    PostWithPayload("kTavroDidReceiveLocalNotification", this, notification);
    IosQueueLocalNotification(notification);
}

void TavroAppController::DidReceiveRemoteNotification(ios::Application&, const ios::PlatformValue& payload) {
    PostWithPayload("kTavroDidReceiveRemoteNotification", nullptr, payload);
    IosQueueRemoteNotification(payload);
}

void TavroAppController::DidRegisterForRemoteNotifications(ios::Application&, const std::vector<uint8_t>& token) {
    PostWithPayload("kTavroDidRegisterForRemoteNotificationsWithDeviceToken", nullptr,
                    ios::PlatformValue::Data(std::string(token.begin(), token.end())));
    IosDeviceTokenRegistered(token);
}

void TavroAppController::DidFailToRegisterForRemoteNotifications(ios::Application&, const std::string& error) {
    PostWithPayload("kTavroDidFailToRegisterForRemoteNotificationsWithError", nullptr,
                    ios::PlatformValue::String(error));
    IosDeviceTokenFailed(error);
}

void TavroAppController::DidBecomeActive(ios::Application&) {
    PrintLifecycle("-> applicationDidBecomeActive()");
    if (s_ShellState.playerStarted) {
        if (s_ShellState.resignedActive)
            IosSetPause(false);
        IosSetFocus(true);
    } else if (!s_ShellState.startQueued) {
        s_ShellState.startQueued = true;
        ios::RunLoop::Main().PerformAfterDelay(0.0, [this]() { startTavro(); });
    }
    s_ShellState.resignedActive = false;
}

void TavroAppController::WillResignActive(ios::Application&) {
    PrintLifecycle("-> applicationWillResignActive()");
    if (s_ShellState.playerStarted) {
        IosSetFocus(false);
        IosSetPause(true);
        StopCurrentMovie();
        // One last frame so that scripts run their pause handlers.
        frameStep(true);
    }
    s_ShellState.resignedActive = true;
}

void TavroAppController::DidEnterBackground(ios::Application&) {
    PrintLifecycle("-> applicationDidEnterBackground()");
}

void TavroAppController::WillEnterForeground(ios::Application&) {
    PrintLifecycle("-> applicationWillEnterForeground()");
    if (s_ShellState.playerStarted && m_TavroView != nullptr)
        m_TavroView->recreateGLESSurfaceIfNeeded();
}

void TavroAppController::DidReceiveMemoryWarning(ios::Application&) {
    PrintLifecycle("WARNING -> applicationDidReceiveMemoryWarning()");
}

void TavroAppController::WillTerminate(ios::Application&) {
    PrintLifecycle("-> applicationWillTerminate()");
    if (m_DisplayLink != nullptr)
        m_DisplayLink->Invalidate();
    // Behind a threaded device client the render worker holds the context: the shell takes the device for the
    // teardown (the client gives it back to its worker only to stop it).
    if (GfxDevice* device = GetGfxDevicePtr(); device != nullptr && &GetRealGfxDevice() != device)
        device->AcquireThreadOwnership();
    MakeContextCurrent(s_MainContext.get());
    // The displays' engine surfaces are released through the device, so they go while it exists.
    DisplayManager::Destroy();
    m_MainDisplay = nullptr;
    IosShutdown();
    WWWTransportShutdown();
}

bool TavroAppController::OpenURL(ios::Application&, const std::string& url, const std::string& sourceApplication,
                                 const std::string& annotation) {
    // An empty text stands for a value the system did not give.
    ios::Dictionary info;
    if (!url.empty())
        info["url"] = url;
    if (!sourceApplication.empty())
        info["sourceApplication"] = sourceApplication;
    if (!annotation.empty())
        info["annotation"] = annotation;
    ios::NotificationCenter::Default().Post("kTavroOnOpenURL", nullptr, info);
    return true;
}

unsigned TavroAppController::SupportedInterfaceOrientations(ios::Application&, ios::Window*) {
    return ios::kOrientationMaskAll;
}

bool TavroAppController::paused() const {
    return IosIsPaused();
}

void TavroAppController::setPaused(bool paused) {
    IosSetPause(paused);
}

void TavroAppController::startTavro() {
    if (s_ShellState.playerStarted) {
        DebugStringToFile("[TavroAppController startTavro:] called after Tavro has been initialized", 0,
                          "Classes/TavroAppController", __LINE__, kAssert, 0, 0);
        return;
    }
    IosStartGraphics();
    DisplayManager::Instance().updateDisplayListInTavro();
    // The splash controller holds the orientation the interface has while the engine starts.
    ios::ViewController* splash = SplashScreenController::Instance();
    updateOrientationFromController(splash != nullptr ? splash : m_RootController.get());
    IosLoadFirstLevel();
    showGameUI();
    createDisplayLink();
    IosSetFocus(true);
}

// --- Rendering -------------------------------------------------------------------------------------------------------

void TavroAppController::selectRenderingAPI() {
    if (s_SelectedAPI != apiNone) {
        ErrorString("[TavroAppController selectRenderingApi] called twice");
        return;
    }
    // The Metal framework is there only when the platform was started with it; without a device it is unloaded.
    if (TavroSystemAtLeast(TavroSystemVersion::k80) && IosRenderingApiAllowed(apiMetal)) {
        if (ios::LoadMetalFramework()) {
            s_MetalDevice = ios::MetalCreateSystemDefaultDevice();
            if (s_MetalDevice != nullptr)
                s_SelectedAPI = apiMetal;
            else
                ios::UnloadMetalFramework();
        }
    }
    if (s_SelectedAPI == apiNone && TavroSystemAtLeast(TavroSystemVersion::k70) &&
        IosRenderingApiAllowed(apiOpenGLES3)) {
        s_MainContext = ios::GLContext::Create(apiOpenGLES3);
        if (s_MainContext != nullptr)
            s_SelectedAPI = apiOpenGLES3;
    }
    if (s_SelectedAPI == apiNone && IosRenderingApiAllowed(apiOpenGLES2)) {
        s_MainContext = ios::GLContext::Create(apiOpenGLES2);
        if (s_MainContext != nullptr)
            s_SelectedAPI = apiOpenGLES2;
    }
}

int TavroAppController::renderingAPI() const {
    if (s_SelectedAPI == apiNone)
        ErrorString("[TavroAppController renderingAPI] called before [TavroAppController selectRenderingApi]");
    return s_SelectedAPI;
}

void TavroAppController::createDisplayLink() {
    const int rate = IosTargetFrameRate();
    int interval = int(60.0 / double(rate));
    if (interval < 1) {
        ErrorString("animationFrameInterval >= 1");
        interval = 1;
    }
    m_DisplayLink = std::make_unique<ios::DisplayLink>([this](ios::DisplayLink&) { repaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    m_DisplayLink->AddToRunLoop(ios::RunLoop::Main());
}

void TavroAppController::repaintDisplayLink() {
    if (m_DisplayLink == nullptr)
        return;
    m_DisplayLink->SetPaused(true);
    ios::RunLoop::Main().Async([this]() {
        // Web requests move on and call back between frames, also while the player is paused or inactive.
        WWWTransportUpdate();
        if (!s_ShellState.resignedActive)
            repaint();
        if (m_DisplayLink != nullptr)
            m_DisplayLink->SetPaused(false);
    });
}

void TavroAppController::repaint() {
    checkOrientationRequest();
    if (m_TavroView != nullptr)
        m_TavroView->recreateGLESSurfaceIfNeeded();
    if (!IosIsPaused())
        frameStep(false);
}

void TavroAppController::frameStep(bool forced) {
    if (s_FrameLimitReached)
        return;
    IosProcessInput();
    DisplayManager& displays = DisplayManager::Instance();
    displays.prepareFrameRendering();
    const int interval = m_DisplayLink != nullptr ? m_DisplayLink->FrameInterval() : 1;
    BeforeFrame(interval);
    if (forced)
        IosPlayerLoopForced();
    else
        IosPlayerLoop();
    AfterFrame(interval);
    displays.teardownRendering();
}

void TavroAppController::callbackGfxInited() {
    if (s_SelectedAPI == apiMetal)
        InitRenderingMTL();
    else
        InitRenderingGLES();
    s_ShellState.graphicsReady = true;
    shouldAttachRenderDelegate();
    RenderDelegateMainDisplayInited(m_MainDisplay != nullptr ? m_MainDisplay->surface() : nullptr);
    if (m_TavroView != nullptr)
        m_TavroView->recreateGLESSurface();
    if (m_MainDisplay != nullptr && m_MainDisplay->surface() != nullptr)
        m_MainDisplay->surface()->allowScreenshot = 1;
}

void TavroAppController::callbackPresent(const TavroFrameStats&) {
    if (s_ShellState.suppressPresent || s_ShellState.resignedActive)
        return;
    // A script's screenshot is read back in the engine device's context, before the surface presents (the surface's
    // own check then finds nothing pending).
    if (IosScreenshotPending())
        IosTakePendingScreenshot();
    DisplayManager::Instance().present();
}

void TavroAppController::callbackFramerateChange(int rate) {
    int interval = rate < 1 ? 1 : int(60.0 / double(rate));
    if (interval < 1)
        interval = 1;
    if (m_DisplayLink != nullptr)
        m_DisplayLink->SetFrameInterval(interval);
}

// --- View handling ---------------------------------------------------------------------------------------------------

void TavroAppController::createMainDisplay() {
    m_MainDisplay = DisplayManager::Initialize().mainDisplay();
    if (m_MainDisplay != nullptr)
        m_MainDisplay->createView(true, false);
}

ios::Window* TavroAppController::window() const {
    return m_MainDisplay != nullptr ? m_MainDisplay->window() : nullptr;
}

ios::View* TavroAppController::initTavroView() {
    m_TavroView.reset(TavroView::CreateFromMainScreen());
    if (ios::Screen* screen = ios::Screen::Main())
        m_TavroView->SetContentScaleFactor(screen->NativeScale());
    m_TavroView->SetAutoresizingMask(ios::View::kFlexibleWidth | ios::View::kFlexibleHeight);
    InstallTouchInput(m_TavroView.get());
    return m_TavroView.get();
}

ios::ViewController* TavroAppController::createRootViewController() {
    const int request = IosRequestedOrientation();
    std::unique_ptr<TavroViewControllerBase> controller;
    if (!TavroSystemAtLeast(TavroSystemVersion::k80) || request == 5)
        controller = std::make_unique<TavroDefaultViewController>();
    else if (request >= 1 && request <= 4)
        controller = CreateTavroViewControllerForOrientation(request);
    else {
        ErrorString("bad ScreenOrientation provided");
        controller = std::make_unique<TavroDefaultViewController>();
    }
    controller->assignTavroView(m_TavroView.get());
    return controller.release();
}

void TavroAppController::createViewHierarchyImpl() {
    m_RootView = m_TavroView.get();
    m_RootController.reset(createRootViewController());
}

void TavroAppController::createViewHierarchy() {
    if (m_TavroView == nullptr || window() == nullptr) {
        ErrorString(m_TavroView == nullptr ? "_tavroView should be inited at this point"
                                           : "_window should be inited at this point");
        return;
    }
    createViewHierarchyImpl();
    if (m_RootView == nullptr || m_RootController == nullptr) {
        ErrorString(m_RootView == nullptr ? "createViewHierarchyImpl must assign _rootView"
                                          : "createViewHierarchyImpl must assign _rootController");
        return;
    }
    if (ios::Screen* screen = ios::Screen::Main())
        m_RootView->SetContentScaleFactor(screen->NativeScale());
    m_RootView->SetAutoresizingMask(ios::View::kFlexibleWidth | ios::View::kFlexibleHeight);
    m_RootController->SetView(m_RootView);
    // A hierarchy a subclass built gets the game view into its root controller too.
    if (auto* root = dynamic_cast<TavroViewControllerBase*>(m_RootController.get()))
        root->assignTavroView(m_TavroView.get());
    window()->MakeKeyAndVisible();
    ios::View::SetAnimationsEnabled(false);
    // The launch picture covers the window while the engine starts, with the loading indicator spinning over it.
    ShowSplashScreen(window());
    ios::View* splash = SplashScreen::Instance();
    ShowActivityIndicator(splash != nullptr ? splash : window(), LoadingActivityIndicatorStyle());
}

void TavroAppController::showGameUI() {
    HideActivityIndicator();
    HideSplashScreen();
    if (m_RootController != nullptr)
        updateOrientationFromController(m_RootController.get());
    if (m_TavroView != nullptr)
        m_TavroView->recreateGLESSurface();
    if (ios::Window* win = window()) {
        win->AddSubview(m_RootView);
        win->SetRootViewController(m_RootController.get());
        win->BringSubviewToFront(m_RootView);
    }
    s_ShellState.playerStarted = true;
    s_ShellState.suppressPresent = true;
    if (!IosIsPaused())
        frameStep(false);
    s_ShellState.suppressPresent = false;
    repaint();
    ios::View::SetAnimationsEnabled(true);
}

void TavroAppController::checkOrientationRequest() {
    const int request = IosRequestedOrientation();
    if (request >= 1 && request <= 4) {
        if (m_TavroView != nullptr && request != m_TavroView->contentOrientation())
            orientTavro(request);
        s_ShellState.autoRotationInForce = false;
    } else if (request == 5 && !s_ShellState.autoRotationInForce) {
        transitionToViewController(std::unique_ptr<ios::ViewController>(createRootViewController()));
        ios::ViewController::AttemptRotationToDeviceOrientation();
        s_ShellState.autoRotationInForce = true;
    }
}

void TavroAppController::orientTavro(int orientation) {
    if (s_ShellState.playerStarted)
        IosWaitForGpu();
    // The text editor comes back only once the status bar has turned too.
    KeyboardDelegate::StartReorientation();
    onForcedOrientation(orientation);
    if (ios::Application* app = ios::Application::Shared())
        app->SetStatusBarOrientation(ios::InterfaceOrientation(EngineOrientationToInterface(orientation)));
    KeyboardDelegate::FinishReorientation();
}

void TavroAppController::onForcedOrientation(int orientation) {
    if (m_TavroView != nullptr)
        m_TavroView->willRotateTo(orientation);
    transitionToViewController(std::unique_ptr<ios::ViewController>(createRootViewController()));
    if (m_TavroView != nullptr)
        m_TavroView->didRotate();
}

void TavroAppController::updateOrientationFromController(ios::ViewController* controller) {
    if (controller == nullptr)
        return;
    const int orientation = InterfaceOrientationToEngine(int(controller->GetInterfaceOrientation()));
    RenderDelegateOrientationChange(orientation);
    orientTavro(orientation);
}

void TavroAppController::transitionToViewController(std::unique_ptr<ios::ViewController> controller) {
    if (controller == nullptr)
        return;
    if (m_RootController != nullptr)
        m_RootController->SetView(nullptr);
    controller->SetView(m_RootView);
    std::unique_ptr<ios::ViewController> old = std::move(m_RootController);
    m_RootController = std::move(controller);
    // The window shows the new controller, which puts the game view in it at the window's size; laid out at once,
    // the view reports that size, so the turn that follows rebuilds the surface for it.
    if (ios::Window* win = window())
        win->SetRootViewController(m_RootController.get());
    if (m_RootView != nullptr)
        m_RootView->LayoutSubviews();
}
