/*
 * Runs the application's life cycle in one process: ApplicationMain looks a delegate up by name,
 * wraps it in an Application and drives the main run loop until Terminate stops it. The life-cycle
 * methods are a small state machine over active, inactive and background. Each transition stores
 * the new state first, then calls the delegate, then posts the matching notification, so both
 * listeners read the new state. Work queued on the run loop checks the shared pointer before it
 * touches the object, since the application may be gone by then. After Terminate, system events
 * are dropped.
 */
#include "platform/ios/Application.h"
#include "platform/ios/AlertView.h"
#include "platform/ios/NotificationCenter.h"

#include <map>

#include "engine/core/log/Log.h"
#include "platform/ios/Device.h"
#include "platform/ios/Faults.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Touch.h"
#include "platform/ios/UserDefaults.h"
#include "platform/ios/Window.h"

namespace ios {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
Application* s_Shared = nullptr;

// A static inside a function is built on first use, so delegate classes can be registered from
// static initializers in other files, whatever order those run in.
std::map<std::string, DelegateFactory>& DelegateClasses() {
    static std::map<std::string, DelegateFactory> classes;
    return classes;
}

} // namespace

// Registering a name again replaces its earlier factory.
void RegisterApplicationDelegateClass(const std::string& name, DelegateFactory factory) {
    DelegateClasses()[name] = std::move(factory);
}

bool IsApplicationDelegateClassRegistered(const std::string& name) {
    return DelegateClasses().count(name) != 0;
}

int ApplicationMain(int argc, char** argv, const std::string& delegateClassName) {
    if (!Platform::IsStarted()) {
        PlatformOptions options;
        std::string error;
        if (!ParsePlatformOptions(argc, argv, options, error)) {
            ErrorString(error.c_str());
            return 1;
        }
        Platform::Start(options);
    }
    // An entry with an empty factory counts as unregistered, because calling an empty
    // std::function would throw.
    auto found = DelegateClasses().find(delegateClassName);
    if (found == DelegateClasses().end() || !found->second) {
        ErrorString(("ApplicationMain: no application delegate class named '" + delegateClassName + "'").c_str());
        return 1;
    }
    // Declared before the Application, which keeps only a raw pointer to it, so the delegate is
    // destroyed last.
    std::unique_ptr<ApplicationDelegate> delegate = found->second();
    if (!delegate) {
        ErrorString(("ApplicationMain: the factory of '" + delegateClassName + "' made no delegate").c_str());
        return 1;
    }
    // Reset has to come before Launch, which queues the first activation on this same loop.
    RunLoop& loop = RunLoop::Main();
    loop.Reset();
    {
        Application app(delegate.get());
        app.Launch(LaunchOptions{});
        loop.Run();
        // Does nothing when Terminate was what ended the loop; otherwise the delegate still hears
        // WillTerminate and the defaults are saved.
        app.Terminate();
    }
    return 0;
}

Application* Application::Shared() {
    return s_Shared;
}

Application::Application(ApplicationDelegate* delegate) : m_Delegate(delegate) {
    if (s_Shared != nullptr)
        ErrorString("Application: a second application object replaces the first");
    s_Shared = this;
}

// The check matters when a second application took over: destroying the first must not clear the
// pointer to the second.
Application::~Application() {
    if (s_Shared == this)
        s_Shared = nullptr;
}

Window* Application::KeyWindow() const {
    return Window::KeyWindow();
}

unsigned Application::SupportedInterfaceOrientations(Window* window) {
    return m_Delegate != nullptr ? m_Delegate->SupportedInterfaceOrientations(*this, window) : kOrientationMaskAll;
}

// Works once per object. The delegate runs while the state is inactive, and its bool answer is not
// used.
void Application::Launch(const LaunchOptions& options) {
    if (m_Launched) {
        ErrorString("Application: launched twice");
        return;
    }
    m_Launched = true;
    m_State = ApplicationState::kInactive;
    if (m_Delegate != nullptr)
        m_Delegate->DidFinishLaunching(*this, options);
    NotificationCenter::Default().Post("UIApplicationDidFinishLaunchingNotification", this);
    // The first activation follows in the next turn of the run loop, as on the device.
    RunLoop::Main().Async([this]() {
        // The pointer comparison comes first, so no member is read once this object is destroyed.
        // The state test skips the activation if the application has already become active or gone
        // to the background in the meantime.
        if (s_Shared == this && !m_Terminated && m_State == ApplicationState::kInactive)
            BecomeActive();
    });
}

// Coming from the background, the state passes through inactive, so the delegate hears
// WillEnterForeground and then DidBecomeActive. From inactive it hears only the second.
void Application::BecomeActive() {
    if (m_Terminated || m_State == ApplicationState::kActive)
        return;
    if (m_State == ApplicationState::kBackground) {
        m_State = ApplicationState::kInactive;
        if (m_Delegate != nullptr)
            m_Delegate->WillEnterForeground(*this);
        NotificationCenter::Default().Post("UIApplicationWillEnterForegroundNotification", this);
    }
    m_State = ApplicationState::kActive;
    if (m_Delegate != nullptr)
        m_Delegate->DidBecomeActive(*this);
    NotificationCenter::Default().Post("UIApplicationDidBecomeActiveNotification", this);
}

void Application::ResignActive() {
    if (m_Terminated || m_State != ApplicationState::kActive)
        return;
    // Touches are cancelled while the state is still active, before the delegate learns of the
    // change.
    TouchTracker::Get().CancelAll();
    m_State = ApplicationState::kInactive;
    if (m_Delegate != nullptr)
        m_Delegate->WillResignActive(*this);
    NotificationCenter::Default().Post("UIApplicationWillResignActiveNotification", this);
}

void Application::EnterBackground() {
    if (m_Terminated || m_State == ApplicationState::kBackground)
        return;
    // Returns at once when already inactive. From active, the delegate hears WillResignActive and
    // then DidEnterBackground.
    ResignActive();
    m_State = ApplicationState::kBackground;
    if (m_Delegate != nullptr)
        m_Delegate->DidEnterBackground(*this);
    NotificationCenter::Default().Post("UIApplicationDidEnterBackgroundNotification", this);
    // The system saves the defaults when an application leaves the screen.
    UserDefaults::Standard().Synchronize();
}

// Acts only from the background; an application that is merely inactive is left as it is.
void Application::EnterForeground() {
    if (m_Terminated || m_State != ApplicationState::kBackground)
        return;
    BecomeActive();
}

void Application::ReceiveMemoryWarning() {
    if (!m_Terminated && m_Delegate != nullptr)
        m_Delegate->DidReceiveMemoryWarning(*this);
}

void Application::Terminate() {
    if (m_Terminated)
        return;
    // Set before the callbacks, so a Terminate called from within WillTerminate returns at once
    // instead of recursing.
    m_Terminated = true;
    if (m_Delegate != nullptr)
        m_Delegate->WillTerminate(*this);
    NotificationCenter::Default().Post("UIApplicationWillTerminateNotification", this);
    // Saved after the delegate and the observers have run, so that defaults they write on the way
    // out are included.
    UserDefaults::Standard().Synchronize();
    RunLoop::Main().Stop();
}

void Application::ReceiveOpenURL(const std::string& url, const std::string& source, const std::string& annotation) {
    if (!m_Terminated && m_Delegate != nullptr)
        m_Delegate->OpenURL(*this, url, source, annotation);
}

void Application::ReceiveNotification(bool remote, const PlatformValue& payload) {
    if (m_Terminated || m_Delegate == nullptr)
        return;
    if (remote)
        m_Delegate->DidReceiveRemoteNotification(*this, payload);
    else
        m_Delegate->DidReceiveLocalNotification(*this, payload);
}

// The outcome arrives through the run loop, so the delegate is not called back inside its own
// call. The request is dropped if the application was replaced or terminated before that turn.
void Application::RegisterForRemoteNotifications() {
    RunLoop::Main().Async([this]() {
        if (s_Shared != this || m_Terminated || m_Delegate == nullptr)
            return;
        if (IsFaultSet(Fault::kPushRegistrationFails)) {
            m_Delegate->DidFailToRegisterForRemoteNotifications(*this, "remote notifications are not available");
            return;
        }
        // A stable stand-in token: 32 bytes derived from the vendor identifier.
        std::string seed = Device::Current().IdentifierForVendor().value_or("tavro");
        std::vector<uint8_t> token(32);
        // The hash carries over from byte to byte and mixes in the index, so each token byte
        // depends on the whole seed and on its position. The same seed gives the same token, and
        // unsigned overflow simply wraps.
        uint32_t hash = 2166136261u;
        for (size_t i = 0; i < token.size(); ++i) {
            for (char c : seed)
                hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
            hash = (hash ^ static_cast<uint32_t>(i)) * 16777619u;
            token[i] = static_cast<uint8_t>(hash >> 24);
        }
        m_Delegate->DidRegisterForRemoteNotifications(*this, token);
    });
}

void Application::RegisterForRemoteNotificationTypes(unsigned types) {
    m_RemoteNotificationTypes = types;
    RegisterForRemoteNotifications();
}

void Application::RegisterUserNotificationSettings(const UserNotificationSettings& settings) {
    m_UserNotificationSettings = settings;
    // A separate flag, so that registered settings with no types and no categories differ from
    // none registered, for which the getter answers null.
    m_HasUserNotificationSettings = true;
}

bool Application::OpenURL(const std::string& url) {
    // Only a non-empty scheme is required: "tel:123" passes, while "page" and ":page" are refused.
    size_t colon = url.find(':');
    if (url.empty() || colon == std::string::npos || colon == 0) {
        ErrorString("Application: cannot open a text that is not an URL");
        return false;
    }
    // Recorded only; the text is not logged since URLs may carry tokens. There is no other application to open it
    // in, so the player is told where the page would have opened (its origin only, for the same reason): a link
    // that silently does nothing reads as a broken button.
    m_OpenedURLs.push_back(url);
    const size_t hostStart = url.compare(colon, 3, "://") == 0 ? colon + 3 : colon + 1;
    const std::string origin = url.substr(0, url.find_first_of("/?#", hostStart));
    ShowAlert({"Link", "No web browser on this device: " + origin + " would open here.", {"OK"}}, nullptr);
    return true;
}

// Input that comes while no handler is set is dropped; the test is needed because calling an empty
// std::function throws. Composition and scroll input work the same way.
void Application::HandleKey(const std::string& key, bool down) {
    if (m_KeyHandler)
        m_KeyHandler(key, down);
}

void Application::HandleComposition(const std::string& text) {
    if (m_CompositionHandler)
        m_CompositionHandler(text);
}

void Application::HandleScroll(Point location, float dx, float dy) {
    if (m_ScrollHandler)
        m_ScrollHandler(location, dx, dy);
}

} // namespace ios
