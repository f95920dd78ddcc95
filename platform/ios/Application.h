#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/InputEvent.h"
#include "platform/ios/Screen.h"

namespace ios {

class Application;
class Window;

enum class ApplicationState : int { kActive = 0, kInactive = 1, kBackground = 2 };

// What the application was launched with.
struct LaunchOptions {
    bool hasLocalNotification = false;
    PlatformValue localNotification;
    bool hasRemoteNotification = false;
    PlatformValue remoteNotification;
    std::string url;
};

// The application's delegate: the life-cycle events and system callbacks, all on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool DidFinishLaunching(Application& app, const LaunchOptions& options) {
        (void)app, (void)options;
        return true;
    }
    virtual void DidBecomeActive(Application& app) { (void)app; }
    virtual void WillResignActive(Application& app) { (void)app; }
    virtual void DidEnterBackground(Application& app) { (void)app; }
    virtual void WillEnterForeground(Application& app) { (void)app; }
    virtual void DidReceiveMemoryWarning(Application& app) { (void)app; }
    virtual void WillTerminate(Application& app) { (void)app; }
    virtual bool OpenURL(Application& app, const std::string& url, const std::string& sourceApplication,
                         const std::string& annotation) {
        (void)app, (void)url, (void)sourceApplication, (void)annotation;
        return false;
    }
    virtual void DidReceiveLocalNotification(Application& app, const PlatformValue& notification) {
        (void)app, (void)notification;
    }
    virtual void DidReceiveRemoteNotification(Application& app, const PlatformValue& payload) { (void)app, (void)payload; }
    virtual void DidRegisterForRemoteNotifications(Application& app, const std::vector<uint8_t>& deviceToken) {
        (void)app, (void)deviceToken;
    }
    virtual void DidFailToRegisterForRemoteNotifications(Application& app, const std::string& error) {
        (void)app, (void)error;
    }
    virtual unsigned SupportedInterfaceOrientations(Application& app, Window* window) {
        (void)app, (void)window;
        return kOrientationMaskAll;
    }
};

using DelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>()>;

// Makes a delegate class known by name, so that ApplicationMain can create it from its name.
void RegisterApplicationDelegateClass(const std::string& name, DelegateFactory factory);
bool IsApplicationDelegateClassRegistered(const std::string& name);

// The program's application loop: starts the platform from argv and the environment (unless it runs
// already), creates the delegate registered under `delegateClassName`, launches it, activates it and
// runs the main run loop until the application terminates. Answers the exit status: 0 after a normal
// end, 1 when the options are bad or no such delegate class is registered.
int ApplicationMain(int argc, char** argv, const std::string& delegateClassName);

// The running application (one per process run).
class Application {
public:
    // Null outside ApplicationMain (or a test's own Application).
    static Application* Shared();

    explicit Application(ApplicationDelegate* delegate);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    ApplicationDelegate* Delegate() const { return m_Delegate; }
    ApplicationState State() const { return m_State; }
    bool IsTerminated() const { return m_Terminated; }
    Window* KeyWindow() const;

    // The delegate's answer, or all orientations without a delegate.
    unsigned SupportedInterfaceOrientations(Window* window);
    InterfaceOrientation StatusBarOrientation() const { return m_StatusBarOrientation; }
    void SetStatusBarOrientation(InterfaceOrientation orientation) { m_StatusBarOrientation = orientation; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    // Height in points: 20 while shown, 0 while hidden.
    float StatusBarHeight() const { return m_StatusBarHidden ? 0.0f : 20.0f; }
    bool IsIdleTimerDisabled() const { return m_IdleTimerDisabled; }
    void SetIdleTimerDisabled(bool disabled) { m_IdleTimerDisabled = disabled; }

    // Asks for a push token; the delegate hears the outcome in a later run-loop turn.
    void RegisterForRemoteNotifications();
    // Notification types: badge 1, sound 2, alert 4.
    enum NotificationType : unsigned { kNotificationTypeBadge = 1, kNotificationTypeSound = 2, kNotificationTypeAlert = 4 };
    // The registration of systems before 8.0: the types are kept, and a push token is asked for as above.
    void RegisterForRemoteNotificationTypes(unsigned types);
    unsigned RegisteredRemoteNotificationTypes() const { return m_RemoteNotificationTypes; }
    // What the user is asked to allow on system 8 and later (the token is asked for separately); kept as registered.
    struct UserNotificationSettings {
        unsigned types = 0;
        std::vector<std::string> categories;
    };
    void RegisterUserNotificationSettings(const UserNotificationSettings& settings);
    const UserNotificationSettings* RegisteredUserNotificationSettings() const {
        return m_HasUserNotificationSettings ? &m_UserNotificationSettings : nullptr;
    }
    // Opens an URL in another application: there is none here, so it is recorded and an alert tells
    // where the page would open (its scheme and host only). False for an empty URL or one without a
    // scheme.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedURLs() const { return m_OpenedURLs; }

    // Hardware keys by engine key name ("a", "space", "left shift").
    void SetKeyHandler(std::function<void(const std::string& key, bool down)> handler) {
        m_KeyHandler = std::move(handler);
    }
    void HandleKey(const std::string& key, bool down);
    // The input method's pending text (a desktop window's text editing; empty when the composition ends).
    void SetCompositionHandler(std::function<void(const std::string& text)> handler) {
        m_CompositionHandler = std::move(handler);
    }
    void HandleComposition(const std::string& text);
    // A mouse wheel turned over `location` (points of the main window): `dx`, `dy` in wheel steps, `dy` positive
    // away from the user (scrolling up), `dx` positive to the right. A phone has no wheel; the desktop window and
    // the input file's `scroll` events do.
    void SetScrollHandler(std::function<void(Point location, float dx, float dy)> handler) {
        m_ScrollHandler = std::move(handler);
    }
    void HandleScroll(Point location, float dx, float dy);

    // System events. Each moves the state as the system would and tells the delegate.
    void Launch(const LaunchOptions& options);
    void BecomeActive();    // from the background through the foreground
    void ResignActive();    // cancels the touches in progress
    void EnterBackground(); // resigning first when active
    void EnterForeground(); // then becomes active
    void ReceiveMemoryWarning();
    // Tells the delegate once and stops the main run loop.
    void Terminate();
    void ReceiveOpenURL(const std::string& url, const std::string& source, const std::string& annotation);
    void ReceiveNotification(bool remote, const PlatformValue& payload);

private:
    ApplicationDelegate* m_Delegate;
    ApplicationState m_State = ApplicationState::kInactive;
    bool m_Launched = false;
    bool m_Terminated = false;
    InterfaceOrientation m_StatusBarOrientation = InterfaceOrientation::kPortrait;
    bool m_StatusBarHidden = false;
    bool m_IdleTimerDisabled = false;
    std::vector<std::string> m_OpenedURLs;
    unsigned m_RemoteNotificationTypes = 0;
    bool m_HasUserNotificationSettings = false;
    UserNotificationSettings m_UserNotificationSettings;
    std::function<void(const std::string&, bool)> m_KeyHandler;
    std::function<void(const std::string&)> m_CompositionHandler;
    std::function<void(Point, float, float)> m_ScrollHandler;
};

} // namespace ios
