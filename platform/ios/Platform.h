#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/KeyControls.h"
#include "platform/ios/PlatformOptions.h"

namespace ios {

class InputScript;
struct InputEvent;
namespace detail {
class Backend;
}

// The running platform: the chosen back end, its clock, the scripted input and frame captures.
// Everything here is used on the main thread.
class Platform {
public:
    // Frames of the clock are vsyncs of a 60 Hz screen.
    static constexpr int kVsyncRate = 60;

    // Starts with these options: applies the fault list, picks and opens the back end (a window back end
    // that cannot open falls back to headless, logged), creates the main screen and loads the input script.
    // False when the platform is already running.
    static bool Start(const PlatformOptions& options);
    // Closes the back end and forgets screens, queued blocks and captures. GL contexts must be gone.
    static void Shutdown();
    static bool IsStarted();
    // The running platform; started from the environment alone when nobody started it.
    static Platform& Get();

    const PlatformOptions& Options() const { return m_Options; }
    BackendChoice Kind() const;
    bool IsHeadless() const { return Kind() == BackendChoice::kHeadless; }

    // Seconds since start (virtual in headless: frame / 60).
    double Now() const;
    // The current vsync number.
    int64_t Frame() const;

    // Captures the next presented frame to `path` (empty: "capture-<frame>.png" in the capture folder).
    void RequestCapture(const std::string& path = std::string());
    // Called at each present; answers the file to write, or empty: a requested capture first, else with
    // --capture-every=N the first present at or after each Nth clock frame.
    std::string TakeCapturePath();
    // A written capture. One named "NN-<screen>.png" (a playthrough's picture of a screen) is also told on the console
    // at once, "screen NN: <screen> (<path>)", so a run's terminal shows each screen as it comes up.
    void NoteCaptured(const std::string& path);
    // Whether the next present is captured: a requested capture waits, or --capture-every is due. Asked before the
    // frame is drawn, so that a headless run draws the screen of captured frames only (--draw-every-frame: all).
    bool WillCaptureNextPresent() const;
    // Whether the frame now starting must draw its screen: always with a window or --draw-every-frame.
    bool ShouldDrawScreen() const;
    // True while a requested capture waits for a present.
    bool HasPendingCapture() const { return !m_CaptureRequests.empty(); }
    const std::vector<std::string>& CapturedFiles() const { return m_CapturedFiles; }

    // Null when no input script was given or it could not be read.
    InputScript* Input() { return m_Input.get(); }
    // Loads an input script (replacing any); false when the file cannot be read. Bad lines are
    // logged and skipped, the good ones kept.
    bool LoadInput(const std::string& path);
    // Why the last LoadInput (the one of --input at start included) refused its file; empty after one that loaded.
    // A program started with an input file it cannot use ends with this message.
    const std::string& InputError() const { return m_InputError; }
    // Delivers scripted events due at or before `frame`; the earliest pending frame, or -1.
    int64_t DeliverScriptedInput(int64_t frame);
    // Routes one input record to the service it is for.
    void Dispatch(const InputEvent& event);

    detail::Backend& Backend() { return *m_Backend; }

    ~Platform();

private:
    Platform() = default;
    bool Open(const PlatformOptions& options);

    // A key through the desktop key mapping (KeyControls.h): the game's keys, the tilt, quitting.
    void DispatchKey(const InputEvent& event);

    PlatformOptions m_Options;
    KeyControls m_Keys;
    std::unique_ptr<detail::Backend> m_Backend;
    // An input file's capture, kept inside the capture folder or the input file's folder (else refused, logged).
    void RequestScriptedCapture(const std::string& path);
    std::unique_ptr<InputScript> m_Input;
    std::string m_InputError;
    std::string m_InputFolder; // canonical, empty before an input file is loaded
    std::vector<std::string> m_CaptureRequests;
    int64_t m_NextEveryCapture = 0;
    std::vector<std::string> m_CapturedFiles;
    std::string m_SavedGlesOverride;
    bool m_HadGlesOverride = false;
    bool m_SetGlesOverride = false;
};

} // namespace ios
