/*
 * Keeps the single running platform: it applies the options, resets the shared services, opens a
 * window or headless back end, and then routes input and names capture files. Start creates the
 * instance and Open does the work in a fixed order, while Shutdown closes what was opened and puts
 * the environment back. DeliverScriptedInput takes the records due from the loaded script and
 * passes them to Dispatch, which hands them to touches, keys, sensors, the application and other
 * services. Captures wait in a queue that TakeCapturePath empties one present at a time. Time
 * comes from the back end, and in headless mode it is a frame counter that moves only when it is
 * told to.
 */
#include "platform/ios/Platform.h"

#include "platform/ios/Keychain.h"
#include "platform/ios/NetworkLibraries.h"
#include "platform/ios/ServiceEvents.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log/Log.h"
#include "engine/core/threads/BackgroundWork.h"
#include "platform/ios/AlertOverlay.h"
#include "platform/ios/Application.h"
#include "platform/ios/Backend.h"
#include "platform/ios/Device.h"
#include "platform/ios/Faults.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/InputScript.h"
#include "platform/ios/Keyboard.h"
#include "platform/ios/Location.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Reachability.h"
#include "platform/ios/CameraCapture.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/UserDefaults.h"

namespace ios {
namespace {

// Owned here, and null means not started. Start sets it before Open runs and Shutdown clears it
// only after the services and back end are done, so code that calls Platform::Get() in between
// finds this instance instead of starting a second one.
Platform* s_Platform = nullptr;
constexpr const char* kGlesOverride = "MESA_GLES_VERSION_OVERRIDE";

// Only looks at whether either variable holds text and does not try to connect. If the named
// display turns out to be unusable, Open still falls back to headless when the window fails to
// open.
bool DisplayServerReachable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Runs both when a platform opens and when it shuts down, so a second platform in the same process
// does not inherit touches, sensors or defaults from the first. It also empties the camera list,
// which is why Open sets the cameras after this call.
void ResetServices() {
    TouchTracker::Get().Reset();
    SoftKeyboard::Get().Reset();
    GameController::DisconnectAll();
    MotionManager::ResetSensors();
    LocationManager::ResetService();
    Device::Current().Reset();
    Bundle::Main().Reset();
    RunLoop::Main().Reset();
    UserDefaults::Standard().Reset();
    Reachability::Get().Reset();
    SetCaptureDevices({});
    SetKeychainDeviceLock(KeychainDeviceLock::kUnlocked);
}

} // namespace

bool Platform::Start(const PlatformOptions& options) {
    if (s_Platform != nullptr) {
        ErrorString("Platform: already started");
        return false;
    }
    InitNetworkLibraries();
    s_Platform = new Platform();
    s_Platform->Open(options);
    return true;
}

bool Platform::Open(const PlatformOptions& options) {
    m_Options = options;
    // The first periodic capture is due at frame N, not at frame 0: with captureEvery 10, frames 0
    // to 9 are left out. With 0 this value is not used, as both places that read it test
    // captureEvery > 0 first.
    m_NextEveryCapture = m_Options.captureEvery;
    // Needed for options built in code, which have not been through ParsePlatformOptions. For
    // parsed options it repeats the same assignments and changes nothing.
    ApplyDeviceProfile(m_Options);
    if (!m_Options.faults.empty())
        SetFaultsFromList(m_Options.faults);

    // Mesa reads the GL ES version cap when the display is initialised: set it before the back end opens.
    if (m_Options.strictGles2) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. The separate flag tells "was not set" from "was set to empty text", so that
        // Shutdown can restore either state.
        const char* previous = std::getenv(kGlesOverride);
        m_HadGlesOverride = previous != nullptr;
        m_SavedGlesOverride = previous != nullptr ? previous : "";
        setenv(kGlesOverride, "2.0", 1);
        m_SetGlesOverride = true;
    }

    ResetServices();
    Screen::CreateMain(m_Options.screenWidth, m_Options.screenHeight, m_Options.screenScale);
    // The option was checked when it was parsed; options built in code are checked here.
    std::vector<CaptureDevice> cameras;
    std::string cameraError;
    if (ParseCaptureDeviceList(m_Options.cameras, cameras, cameraError))
        SetCaptureDevices(std::move(cameras));
    else
        ErrorString(("Platform: " + cameraError).c_str());

    // An explicit sdl2 choice tries the window even when no display variable is set; only auto
    // asks for one first.
    bool wantWindow = m_Options.backend == BackendChoice::kSdl2 ||
                      (m_Options.backend == BackendChoice::kAuto && DisplayServerReachable());
    if (wantWindow) {
        m_Backend = detail::CreateSdl2Backend();
        // A back end that fails to open is closed and dropped at once, so the null tests below
        // cover both cases: none could be created, or one was created but did not open.
        if (m_Backend && !m_Backend->Open(m_Options)) {
            m_Backend->Close();
            m_Backend.reset();
        }
        if (!m_Backend)
            WarningString("Platform: no window could be opened; running headless");
    }
    if (!m_Backend) {
        m_Backend = detail::CreateHeadlessBackend();
        // The result needs no test, since the headless Open returns true even when EGL is not
        // available.
        m_Backend->Open(m_Options);
    }
    // Comes last, once the services and the back end are in place. A script that cannot be loaded
    // does not stop the start; the reason stays in InputError() for the caller to look at.
    if (!m_Options.inputFile.empty())
        LoadInput(m_Options.inputFile);
    return true;
}

void Platform::Shutdown() {
    if (s_Platform == nullptr)
        return;
    Platform* platform = s_Platform;
    ResetServices();
    if (platform->m_Backend)
        platform->m_Backend->Close();
    Screen::DestroyAll();
    // Undone only if Open made the change. A variable that existed before gets its old text back,
    // and one that did not is removed, so a later platform without strict GLES 2 does not see the
    // cap.
    if (platform->m_SetGlesOverride) {
        if (platform->m_HadGlesOverride)
            setenv(kGlesOverride, platform->m_SavedGlesOverride.c_str(), 1);
        else
            unsetenv(kGlesOverride);
    }
    s_Platform = nullptr;
    delete platform;
}

// Defined here because the header only forward-declares Backend and InputScript, and destroying a
// unique_ptr needs the complete type.
Platform::~Platform() = default;

bool Platform::IsStarted() {
    return s_Platform != nullptr;
}

Platform& Platform::Get() {
    if (s_Platform == nullptr) {
        PlatformOptions options;
        std::string error;
        // An argument count of 0 leaves only the environment to read. One bad variable discards
        // the others too: the parse may have filled part of the options before it failed, so they
        // are replaced by fresh defaults.
        if (!ParsePlatformOptions(0, nullptr, options, error)) {
            ErrorString(("Platform: " + error + "; using the defaults").c_str());
            options = PlatformOptions{};
        }
        Start(options);
    }
    return *s_Platform;
}

// Answers headless while no back end exists yet, as during the first part of Open. Now() and
// Frame() have no such fallback and must not be called before the back end is set.
BackendChoice Platform::Kind() const {
    return m_Backend ? m_Backend->Kind() : BackendChoice::kHeadless;
}

double Platform::Now() const {
    return m_Backend->Now();
}

int64_t Platform::Frame() const {
    return m_Backend->Frame();
}

void Platform::RequestCapture(const std::string& path) {
    // An empty path is queued as it is. Its name depends on the frame that is finally presented,
    // so TakeCapturePath makes it up then.
    m_CaptureRequests.push_back(path);
}

void Platform::RequestScriptedCapture(const std::string& path) {
    if (path.empty()) {
        RequestCapture();
        return;
    }
    // An input file names where its captures go, but only inside the folders the run names: the capture folder
    // and the input file's own. A relative path is taken in the capture folder; ".." and links are resolved before
    // the check, so neither leads out.
    namespace fs = std::filesystem;
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, which is normal for a
    // picture still to be written.
    const fs::path captures = fs::weakly_canonical(fs::absolute(m_Options.captureDirectory, error), error);
    const fs::path requested = fs::path(path).is_absolute() ? fs::path(path) : captures / path;
    const fs::path resolved = fs::weakly_canonical(requested, error);
    // Compares whole path components, not characters: with the root /run/shots, /run/shots/a.png
    // is inside but /run/shots2/a.png is not, though a plain text prefix would accept it. The
    // empty test matters because m_InputFolder is empty until a script is loaded, and an empty
    // root would match every path.
    auto inside = [&](const fs::path& root) {
        return !root.empty() &&
               std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first == root.end();
    };
    if (error || resolved.filename().empty() || !(inside(captures) || inside(fs::path(m_InputFolder)))) {
        ErrorString(("Input script: the capture path \"" + path +
                     "\" leads out of the capture folder and the input file's folder; not captured")
                        .c_str());
        return;
    }
    // Queues the resolved path rather than the text from the script, so the path that was checked
    // is the one that gets used.
    RequestCapture(resolved.string());
}

void Platform::NoteCaptured(const std::string& path) {
    m_CapturedFiles.push_back(path);
    const std::string name = std::filesystem::path(path).filename().string();
    // "NN-" and ".png" take 7 characters, so more than 7 leaves at least one for the screen's
    // name, and testing the size first keeps the index reads in range. For "07-menu.png", 11
    // characters long, substr(3, 4) gives "menu" and the line starts "screen 07: menu". The casts
    // are needed because isdigit is undefined for negative char values.
    if (name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' &&
        name.compare(name.size() - 4, 4, ".png") == 0)
        PrintfConsole("screen %.2s: %s (%s)\n", name.c_str(), name.substr(3, name.size() - 7).c_str(), path.c_str());
}

bool Platform::WillCaptureNextPresent() const {
    // Must stay the same test as the two branches of TakeCapturePath, but without using anything
    // up. If they differed, a headless run could capture a frame whose screen was never drawn.
    return !m_CaptureRequests.empty() || (m_Options.captureEvery > 0 && Frame() >= m_NextEveryCapture);
}

bool Platform::ShouldDrawScreen() const {
    return !IsHeadless() || m_Options.drawEveryFrame || WillCaptureNextPresent();
}

// Each call uses up what it answers, so it must be called once per present. A queued request goes
// first and leaves m_NextEveryCapture alone, so a periodic capture due on the same frame is taken
// at a following present instead of being lost.
std::string Platform::TakeCapturePath() {
    char name[64];
    std::string path;
    if (!m_CaptureRequests.empty()) {
        path = m_CaptureRequests.front();
        // One request is served per present, oldest first; three queued requests need three
        // presents.
        m_CaptureRequests.erase(m_CaptureRequests.begin());
        if (path.empty()) {
            std::snprintf(name, sizeof(name), "/capture-%06lld.png", static_cast<long long>(Frame()));
            path = m_Options.captureDirectory + name;
        }
    } else if (m_Options.captureEvery > 0 && Frame() >= m_NextEveryCapture) {
        // Counted on the clock, as the input file's frames are: the first frame presented at or after every Nth
        // clock frame, named by its clock frame.
        const int64_t every = m_Options.captureEvery;
        std::snprintf(name, sizeof(name), "/frame-%06lld.png", static_cast<long long>(Frame()));
        path = m_Options.captureDirectory + name;
        // Moves to the next multiple of N after the current frame. With N = 10, frame 23 gives (2
        // + 1) * 10 = 30 and frame 30 gives 40. A jump over several multiples therefore yields one
        // capture, not a backlog.
        m_NextEveryCapture = (Frame() / every + 1) * every;
    }
    if (!path.empty()) {
        // The error_code overload keeps a folder that cannot be created from throwing here; the
        // path is returned either way.
        std::error_code error;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, error);
    }
    return path;
}

bool Platform::LoadInput(const std::string& path) {
    // Loaded into a new object first, so a file that fails leaves the earlier script and its
    // folder in use and changes only the error text.
    auto input = std::make_unique<InputScript>();
    if (!input->LoadFile(path)) {
        m_InputError = input->LoadError();
        return false;
    }
    m_InputError.clear();
    m_Input = std::move(input);
    std::error_code error;
    // Stored in the same canonical form that RequestScriptedCapture gives the requested path, as
    // its comparison goes component by component.
    m_InputFolder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error).parent_path().string();
    return true;
}

int64_t Platform::DeliverScriptedInput(int64_t frame) {
    if (!m_Input)
        return -1;
    for (const InputEvent& event : m_Input->TakeDue(frame))
        Dispatch(event);
    return m_Input->NextFrame();
}

void Platform::DispatchKey(const InputEvent& event) {
    Application* app = Application::Shared();
    SoftKeyboard& keyboard = SoftKeyboard::Get();
    // Read once, before the keyboard acts on the key, so that OnKey judges this event by the state
    // in which it arrived, whatever Return or Escape does to the keyboard.
    const bool typing = keyboard.IsVisible();
    if (typing && event.down) {
        if (event.key == "backspace")
            keyboard.Backspace();
        else if (event.key == "return" || event.key == "enter")
            keyboard.PressReturn();
        else if (event.key == "escape")
            keyboard.PressToolbarButton(BarButtonItem::Kind::kCancel);
    }
    // Gets key releases as well as presses, and runs even without an application, so m_Keys is
    // told about every key that reaches this method.
    const KeyControls::Result result = m_Keys.OnKey(event.key, event.down, typing);
    if (app != nullptr)
        for (const KeyControls::Key& key : result.keys)
            app->HandleKey(key.name, key.down);
    // Steering by keys is turned into a motion record and enters through MotionManager::Apply, the
    // same way as scripted motion. The mask marks attitude as the only part filled in.
    if (result.steerChanged) {
        InputEvent tilt;
        tilt.type = InputEvent::Type::kMotion;
        tilt.motionMask = InputEvent::kAttitude;
        KeyControls::SteerAttitude(result.steer, tilt.attitude);
        MotionManager::Apply(tilt);
    }
    if (result.quit) {
        // As the window's close button: the application goes to the background and terminates.
        if (app != nullptr) {
            app->EnterBackground();
            app->Terminate();
        } else {
            RunLoop::Main().Stop();
        }
    }
}

void Platform::Dispatch(const InputEvent& event) {
    Application* app = Application::Shared();
    SoftKeyboard& keyboard = SoftKeyboard::Get();
    switch (event.type) {
    case InputEvent::Type::kTouch:
        // A shown alert is modal, as in the window: a finger going down answers the button under it (if any) and no
        // new touch reaches the game meanwhile (one that began before the alert still ends).
        if (FrontAlert() != nullptr && (event.phase == TouchPhase::kBegan || TouchTracker::Get().ActiveCount() == 0)) {
            Screen* screen = Screen::Main();
            const Rect bounds = screen != nullptr ? screen->Bounds() : Rect();
            // Turns the touch position into fractions of the screen for the alert: x = 160 on a
            // screen 320 wide becomes 0.5. The size tests also prevent a division by zero when
            // there is no main screen and the bounds are empty.
            if (event.phase == TouchPhase::kBegan && bounds.size.width > 0 && bounds.size.height > 0)
                ClickAlertAt(event.x / bounds.size.width, event.y / bounds.size.height);
            break;
        }
        TouchTracker::Get().Dispatch(event.finger, event.phase, Point{event.x, event.y}, event.lost);
        break;
    case InputEvent::Type::kKey:
        // Return and Escape answer a shown alert first, as the window's keys do.
        if (event.down && PressAlertKey(event.key))
            break;
        // Alerts are offered key presses only, so the release of a key that answered an alert
        // still comes through here.
        DispatchKey(event);
        break;
    case InputEvent::Type::kText:
        // Without a visible keyboard the text is dropped. The warning is given only for events
        // that carry a script line, as it has to name one.
        if (keyboard.IsVisible())
            keyboard.TypeText(event.text);
        else if (event.line > 0)
            WarningString(
                ("Input script line " + std::to_string(event.line) + ": text typed while no text input has the focus")
                    .c_str());
        break;
    case InputEvent::Type::kScroll:
        if (app != nullptr)
            app->HandleScroll(Point{event.x, event.y}, event.value, event.value2);
        break;
    case InputEvent::Type::kComposition:
        if (app != nullptr)
            app->HandleComposition(event.text);
        break;
    case InputEvent::Type::kKeyboard:
        // Any action other than these three names, an empty one included, dismisses the keyboard.
        if (event.action == "return")
            keyboard.PressReturn();
        else if (event.action == "done")
            keyboard.PressToolbarButton(BarButtonItem::Kind::kDone);
        else if (event.action == "cancel")
            keyboard.PressToolbarButton(BarButtonItem::Kind::kCancel);
        else
            keyboard.Dismiss();
        break;
    case InputEvent::Type::kMotion:
    case InputEvent::Type::kTilt:
        MotionManager::Apply(event);
        break;
    case InputEvent::Type::kPad:
        GameController::Apply(event);
        break;
    case InputEvent::Type::kLifecycle:
        // Terminate still has to end the run when there is no application, so it stops the run
        // loop directly, as the quit key does in DispatchKey. The other actions have nothing to
        // act on and are only logged.
        if (app == nullptr) {
            if (event.action == "terminate")
                RunLoop::Main().Stop();
            else
                WarningString(("Life-cycle event '" + event.action + "' without a running application").c_str());
            break;
        }
        if (event.action == "resign")
            app->ResignActive();
        else if (event.action == "activate")
            app->BecomeActive();
        else if (event.action == "background")
            app->EnterBackground();
        else if (event.action == "foreground")
            app->EnterForeground();
        else if (event.action == "memoryWarning")
            app->ReceiveMemoryWarning();
        else if (event.action == "terminate")
            app->Terminate();
        break;
    case InputEvent::Type::kOpenUrl:
        if (app != nullptr)
            app->ReceiveOpenURL(event.text, event.source, event.annotation);
        break;
    case InputEvent::Type::kNotification:
        if (app != nullptr)
            app->ReceiveNotification(event.remote, event.payload);
        break;
    case InputEvent::Type::kOrientation:
        Device::Current().SetOrientation(static_cast<DeviceOrientation>(event.orientation));
        break;
    case InputEvent::Type::kCapture:
        // Goes through the folder check, unlike a direct RequestCapture, because the path comes
        // from the input file.
        RequestScriptedCapture(event.text);
        break;
    case InputEvent::Type::kService:
        DispatchServiceEvent(event);
        break;
    case InputEvent::Type::kLocation:
    case InputEvent::Type::kHeading:
        LocationManager::Apply(event);
        break;
    }
}

namespace detail {
namespace {

// No window and no real time: the clock is a frame counter that jumps to wherever the run loop
// has something to do next.
class HeadlessBackend : public Backend {
public:
    BackendChoice Kind() const override { return BackendChoice::kHeadless; }
    bool Open(const PlatformOptions&) override {
        // Without GL the platform still runs; contexts then fail to be created.
        OpenSurfacelessEgl();
        return true;
    }
    void Close() override { CloseEgl(); }
    // Derived from the frame number alone, so frame 90 is 1.5 seconds, and the time stands still
    // between calls of AdvanceTo however long the work takes.
    double Now() const override { return static_cast<double>(m_Frame) / Platform::kVsyncRate; }
    int64_t Frame() const override { return m_Frame; }
    void AdvanceTo(int64_t targetFrame, bool) override {
        // The clock never runs backwards, and a target equal to the current frame returns before
        // waiting for background work.
        if (targetFrame <= m_Frame)
            return;
        // Work in flight (downloads, replies, loads) finishes in real time before the clock moves on, so the frame
        // that sees its result does not move with the machine's load. Only when the process asks for it (the player
        // program): tests that drive a platform of their own keep the plain jump.
        SyncBackgroundWork();
        m_Frame = targetFrame;
    }

private:
    int64_t m_Frame = 0;
};

} // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace detail
} // namespace ios
