#pragma once

#include <memory>
#include <string>

#include "Classes/ShellClassNames.h"
#include "platform/ios/Application.h"

struct TavroFrameStats;
class DisplayConnection;
class TavroView;
namespace metal {
class Device;
} // namespace metal
namespace ios {
class DisplayLink;
class GLContext;
class View;
class ViewController;
class Window;
} // namespace ios

// System versions the shell asks about, compared numerically with the device's version once at program entry.
enum class TavroSystemVersion : int { k60 = 0, k70, k80, k81, k82, kCount };
bool TavroSystemAtLeast(TavroSystemVersion version);
// Computes the flags from a version text ("8.2"); the program entry calls it with the device's.
void TavroComputeSystemVersionFlags(const std::string& systemVersion);

// The shell's process-wide state.
struct TavroShellState {
    bool playerStarted = false;
    bool resignedActive = false;
    bool startQueued = false;
    bool graphicsReady = false;
    bool suppressPresent = false;
    bool autoRotationInForce = false;
};
TavroShellState& GetTavroShellState();

// The rendering API selected at launch (0 before) and the GL ES context made for it.
int TavroSelectedRenderingAPI();
ios::GLContext* TavroMainGLContext();
// The process-wide Metal device when Metal was selected, else null.
metal::Device* TavroMetalDevice();
// Engine callback before the device is created: requests the default rendering size and starts rendering on the
// main display.
void StartMainScreenRendering(unsigned* width, unsigned* height);
// The GL ES device's creation hook: makes the main context current and gives the rendering size chosen above;
// false without a main display.
bool PrepareMainContextForDevice(int* width, int* height);

// The application's delegate: turns the application life cycle into engine calls, builds the window and views,
// and drives frames from the display link.
class RenderPluginDelegate;

class TavroAppController : public ios::ApplicationDelegate {
public:
    TavroAppController();
    ~TavroAppController() override;

    // The running controller (the shared application's delegate), or null.
    static TavroAppController* Current();

    bool DidFinishLaunching(ios::Application& app, const ios::LaunchOptions& options) override;
    void DidBecomeActive(ios::Application& app) override;
    void WillResignActive(ios::Application& app) override;
    void DidEnterBackground(ios::Application& app) override;
    void WillEnterForeground(ios::Application& app) override;
    void DidReceiveMemoryWarning(ios::Application& app) override;
    // Each posts its "kTavro..." notification, then hands the notification, payload, token or error to the engine.
    void DidReceiveLocalNotification(ios::Application& app, const ios::PlatformValue& notification) override;
    void DidReceiveRemoteNotification(ios::Application& app, const ios::PlatformValue& payload) override;
    void DidRegisterForRemoteNotifications(ios::Application& app, const std::vector<uint8_t>& deviceToken) override;
    void DidFailToRegisterForRemoteNotifications(ios::Application& app, const std::string& error) override;
    void WillTerminate(ios::Application& app) override;
    // Posts "kTavroOnOpenURL" with "url", "sourceApplication" and "annotation" for those that are given; true.
    bool OpenURL(ios::Application& app, const std::string& url, const std::string& sourceApplication,
                 const std::string& annotation) override;
    unsigned SupportedInterfaceOrientations(ios::Application& app, ios::Window* window) override;

    // Hooks for the game's controller.
    virtual void preStartTavro() {}
    virtual void shouldAttachRenderDelegate() {}
    // Set by a subclass in shouldAttachRenderDelegate (not owned); null in this game.
    RenderPluginDelegate* renderDelegate = nullptr;

    void startTavro();
    bool paused() const;
    void setPaused(bool paused);

    // --- Rendering -------------------------------------------------------------------------------------------------
    static void selectRenderingAPI();
    int renderingAPI() const;
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    // One pass of the player loop between the display manager's prepare and teardown.
    void frameStep(bool forced);
    void callbackGfxInited();
    void callbackPresent(const TavroFrameStats& statistics);
    void callbackFramerateChange(int rate);
    ios::DisplayLink* displayLink() const { return m_DisplayLink.get(); }

    // --- View handling ---------------------------------------------------------------------------------------------
    // The display manager and the main display connection, whose view (the game view) is made but not shown yet.
    void createMainDisplay();
    ios::View* initTavroView();
    void createViewHierarchy();
    // Assigns the root view (the game view) and the root controller; subclasses may build their own hierarchy.
    virtual void createViewHierarchyImpl();
    ios::ViewController* createRootViewController();
    void showGameUI();
    void checkOrientationRequest();
    void orientTavro(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(ios::ViewController* controller);
    void transitionToViewController(std::unique_ptr<ios::ViewController> controller);

    TavroView* tavroView() const { return m_TavroView.get(); }
    ios::Window* window() const;
    ios::View* rootView() const { return m_RootView; }
    ios::ViewController* rootViewController() const { return m_RootController.get(); }
    DisplayConnection* mainDisplay() const { return m_MainDisplay; }

protected:
    // What createViewHierarchyImpl assigns (a subclass that builds its own hierarchy sets both).
    ios::View* m_RootView = nullptr;
    std::unique_ptr<ios::ViewController> m_RootController;

private:
    std::unique_ptr<TavroView> m_TavroView;
    std::unique_ptr<ios::DisplayLink> m_DisplayLink;
    DisplayConnection* m_MainDisplay = nullptr;
};

// Screen orientation conversions between the engine (1 portrait, 2 upside down, 3 landscape left, 4 landscape
// right) and the interface.
int EngineOrientationToInterface(int orientation);
int InterfaceOrientationToEngine(int orientation);
unsigned EngineOrientationToMask(int orientation);
// The content orientation of the running controller's game view (what the camera's rotation follows); 0 without one.
int TavroCurrentOrientation();
