#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ios {

// Which back end runs the platform: a real window (`sdl2`) or none (`headless`).
// `kAuto` takes the window when a display server is reachable, else headless.
enum class BackendChoice : int { kAuto = 0, kHeadless = 1, kSdl2 = 2 };

// Start-up options of the platform layer. Read from the environment first and then from
// the command line, whose flags win (see docs/modules/platform-ios.md for the list).
struct PlatformOptions {
    BackendChoice backend = BackendChoice::kAuto;
    std::string inputFile;                 // JSON-lines input script (both back ends)
    int captureEvery = 0;                  // a capture every N clock frames (0: never)
    std::string captureDirectory = ".";    // where numbered captures go
    int64_t maxFrames = -1;                // headless: terminate after this frame (-1: run until quit)
    float screenWidth = 320.0f;            // main screen in points, portrait
    float screenHeight = 568.0f;
    float screenScale = 2.0f;              // pixels per point
    float windowZoom = 1.0f;               // sdl2: window pixels per screen pixel
    std::string systemVersion = "8.2";
    std::string device;                    // device profile by machine name (DeviceProfile.h); empty: the default
    std::string machineName = "iPhone6,1"; // what `hw.machine` answers
    int memoryMB = 1024;                   // what the hardware memory size query answers, in MiB (the profile's)
    std::string deviceName = "Tavro Device";
    std::string vendorIdentifier;          // empty: generated once and kept in the home folder
    bool strictGles2 = false;              // make GL ES 2 contexts strict (no ES 3 at all)
    bool metal = false;                    // the Metal framework is present (a recording stand-in: no pixels)
    // Headless: draw the screen of every frame, not only of the frames that are captured (a frame nobody looks at
    // leaves its back-buffer draws out by default; its render textures, culling and scripts run all the same).
    bool drawEveryFrame = false;
    // How the graphics device is made: 0 directly, as the player makes it (its settings' multithreaded rendering flag
    // is not read); 1 through the device client with a render thread, 2 through the client without one (choices
    // for development).
    int gfxThreading = 0;
    std::string faults;                    // fault names, see Faults.h
    std::string bundlePath;                // empty: the executable's folder
    std::string homeDirectory;             // empty: $TAVRO_HOME or ~/.local/share/tavro
    std::string language;                  // preferred language ("de", "pt-BR"); empty: from LANGUAGE/LC_*/LANG
    std::string network = "wifi";          // reachability: "wifi", "cellular" or "none"
    std::string fontDirectories;           // the system's font folders, ':'-separated (one level each); empty: none
    std::string cameras;                   // the capture devices, "NAME[:front|:back][:WxH]" by commas; empty: none
    // Set by the parser when the fact was given on its own, so that a device profile does not replace it.
    bool machineGiven = false;
    bool screenGiven = false;
    bool scaleGiven = false;
};

// Fills `out` from the environment and then from argv. Flags the platform does not know are left
// for the engine. On a bad value `error` names it and the result is false.
bool ParsePlatformOptions(int argc, char** argv, PlatformOptions& out, std::string& error);

// Fills machine name and screen from `device` where they were not given on their own, and the memory size. The parser calls it; call it
// for options built in code. An unknown profile changes nothing.
void ApplyDeviceProfile(PlatformOptions& out);

const char* BackendChoiceName(BackendChoice choice);

// True for a flag name (without "--" and value) that ParsePlatformOptions takes.
bool IsPlatformOptionName(std::string_view name);

} // namespace ios
