/*
 * Fills PlatformOptions from environment variables and from --name=value arguments. Both sources
 * go through the same Apply function, the environment first, so an argument overrides a variable.
 * The device profile comes last and fills in the machine, screen and scale only where neither
 * source gave them. Parsing stops at the first bad value with a message in the error text, while
 * arguments that are not platform options are passed over.
 */
#include "platform/ios/PlatformOptions.h"

#include "platform/ios/CameraCapture.h"

#include "platform/ios/Faults.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/ios/DeviceProfile.h"

namespace ios {
namespace {

// The whole text must be one decimal number: "12x" stops at the x and is refused. The copy
// supplies the terminating zero that strtoll needs and a string_view does not promise. On failure
// the output is left untouched.
bool ParseInteger(std::string_view text, int64_t minimum, int64_t& out) {
    std::string copy(text);
    if (copy.empty())
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number look bad.
    errno = 0;
    long long value = std::strtoll(copy.c_str(), &end, 10);
    if (errno != 0 || end == copy.c_str() || *end != '\0' || value < minimum)
        return false;
    out = value;
    return true;
}

bool ParsePositiveFloat(std::string_view text, float& out) {
    std::string copy(text);
    if (copy.empty())
        return false;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // strtod also reads "inf" and "nan", hence the finite test. Zero is refused and 65536 is the
    // largest value let through.
    if (end == copy.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0.0 || value > 65536.0)
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ParseScreen(std::string_view text, PlatformOptions& out) {
    // Splits at the first x, so "320x480" gives 320 and 480, while "320x480x2" fails because
    // "480x2" is not a whole number text. Both halves go into locals first, so a bad height does
    // not leave a new width behind.
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    float width = 0.0f;
    float height = 0.0f;
    if (!ParsePositiveFloat(text.substr(0, x), width) || !ParsePositiveFloat(text.substr(x + 1), height))
        return false;
    out.screenWidth = width;
    out.screenHeight = height;
    return true;
}

bool ParseBackend(std::string_view text, BackendChoice& out) {
    if (text == "headless")
        out = BackendChoice::kHeadless;
    else if (text == "sdl2")
        out = BackendChoice::kSdl2;
    else if (text == "auto")
        out = BackendChoice::kAuto;
    else
        return false;
    return true;
}

// Case matters and there is no error result: any other text, "TRUE" or a typing mistake included,
// counts as false.
bool IsTrue(std::string_view text) {
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

// Letters, digits, '-' and '_' only: the text ends up in the preferences file and in log lines.
bool IsLanguageTag(std::string_view text) {
    if (text.empty() || text.size() > 35)
        return false;
    // The ranges are spelled out instead of using isalnum, whose answer can change with the
    // locale.
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// One setting by its option name; the same names serve flags (--name=value) and the environment.
bool Apply(std::string_view name, std::string_view value, bool hasValue, PlatformOptions& out, std::string& error) {
    // Sets the message and returns false in one step, so each branch can simply return bad().
    auto bad = [&]() {
        error = "bad value '" + std::string(value) + "' for platform option " + std::string(name);
        return false;
    };
    int64_t number = 0;
    if (name == "platform") {
        if (!ParseBackend(value, out.backend))
            return bad();
    } else if (name == "headless") {
        // Any value after the name is not read: --headless=0 still selects headless. Along with
        // "platform" and "sdl2" this writes the same field, so the last one given wins.
        out.backend = BackendChoice::kHeadless;
    } else if (name == "sdl2") {
        out.backend = BackendChoice::kSdl2;
    } else if (name == "input") {
        out.inputFile = value;
    } else if (name == "capture-every") {
        // 0 is accepted and means no periodic captures. The upper limit also keeps the cast to int
        // in range.
        if (!ParseInteger(value, 0, number) || number > 1000000)
            return bad();
        out.captureEvery = static_cast<int>(number);
    } else if (name == "capture-dir") {
        if (value.empty())
            return bad();
        out.captureDirectory = value;
    } else if (name == "max-frames") {
        if (!ParseInteger(value, -1, number))
            return bad();
        out.maxFrames = number;
    } else if (name == "screen") {
        if (!ParseScreen(value, out))
            return bad();
        // Tells ApplyDeviceProfile to keep this size even when a device is chosen as well. The
        // scale and machine options set flags of their own for the same reason.
        out.screenGiven = true;
    } else if (name == "scale") {
        if (!ParsePositiveFloat(value, out.screenScale) || out.screenScale > 8.0f)
            return bad();
        out.scaleGiven = true;
    } else if (name == "window-zoom") {
        if (!ParsePositiveFloat(value, out.windowZoom) || out.windowZoom > 8.0f)
            return bad();
    } else if (name == "gles2-strict") {
        // A bare --gles2-strict turns it on and --gles2-strict=0 turns it off. Variables are
        // always passed with hasValue true, so there the text decides.
        out.strictGles2 = !hasValue || IsTrue(value);
    } else if (name == "metal") {
        out.metal = !hasValue || IsTrue(value);
    } else if (name == "draw-every-frame") {
        out.drawEveryFrame = !hasValue || IsTrue(value);
    } else if (name == "gfx-threading") {
        if (value == "direct")
            out.gfxThreading = 0;
        else if (value == "threaded")
            out.gfxThreading = 1;
        else if (value == "unthreaded")
            out.gfxThreading = 2;
        else
            return bad();
    } else if (name == "faults") {
        // Every name must be a fault point: a misspelt one would run the test without its fault, passing unseen.
        std::string_view rest = value;
        // Takes one name off the front per pass, so "a,b" is checked as "a" and then "b". Empty
        // pieces, as in "a,,b", are let through. The loop only checks; the list is stored whole
        // and Platform::Open applies it.
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view fault = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            bool known = fault.empty();
            std::string names;
            for (int i = 0; i < int(Fault::kCount); ++i) {
                known = known || fault == FaultName(Fault(i));
                names += std::string(i ? ", " : "") + FaultName(Fault(i));
            }
            if (!known) {
                error = "unknown fault '" + std::string(fault) + "' for platform option faults (known: " + names + ")";
                return false;
            }
        }
        out.faults = value;
    } else if (name == "bundle") {
        out.bundlePath = value;
    } else if (name == "home") {
        out.homeDirectory = value;
    } else if (name == "system-version") {
        if (value.empty())
            return bad();
        out.systemVersion = value;
    } else if (name == "machine") {
        if (value.empty())
            return bad();
        out.machineName = value;
        out.machineGiven = true;
    } else if (name == "device") {
        if (FindDeviceProfile(value) == nullptr) {
            error = "unknown device profile '" + std::string(value) + "' (known: ";
            // The last profile is recognised by its address to close the bracket, so the loop
            // variable has to stay a reference; a copy would never match.
            for (const DeviceProfile& profile : AllDeviceProfiles())
                error += std::string(profile.machine) + (&profile == &AllDeviceProfiles().back() ? ")" : ", ");
            return false;
        }
        out.device = value;
    } else if (name == "language") {
        if (!IsLanguageTag(value))
            return bad();
        out.language = value;
    } else if (name == "network") {
        if (value != "wifi" && value != "cellular" && value != "none")
            return bad();
        out.network = value;
    } else if (name == "cameras") {
        std::vector<CaptureDevice> devices;
        // Parsed here only to refuse a bad list early, with the parser's own reason in the
        // message. The devices are thrown away and the text is kept, and Platform::Open parses it
        // again.
        if (!ParseCaptureDeviceList(std::string(value), devices, error)) {
            error = "bad value for platform option cameras: " + error;
            return false;
        }
        out.cameras = value;
    } else if (name == "font-dirs") {
        out.fontDirectories = value;
    } else if (name == "device-name") {
        out.deviceName = value;
    } else if (name == "vendor-id") {
        out.vendorIdentifier = value;
    }
    // A name that no branch matches also ends here and counts as success, so spelling mistakes in
    // the tables below are not reported by this function.
    return true;
}

struct EnvironmentName {
    const char* variable;
    const char* option;
};

// These option names are handed to Apply without a look at kFlagNames, so each must match one of
// its branches exactly or the variable has no effect. No option appears twice, so the order
// decides only which bad variable is reported first.
constexpr EnvironmentName kEnvironment[] = {
    {"TAVRO_PLATFORM", "platform"},       {"TAVRO_INPUT", "input"},
    {"TAVRO_CAPTURE_EVERY", "capture-every"}, {"TAVRO_CAPTURE_DIR", "capture-dir"},
    {"TAVRO_MAX_FRAMES", "max-frames"},   {"TAVRO_SCREEN", "screen"},
    {"TAVRO_SCALE", "scale"},             {"TAVRO_WINDOW_ZOOM", "window-zoom"},
    {"TAVRO_GLES2_STRICT", "gles2-strict"}, {"TAVRO_IOS_FAULTS", "faults"},
    {"TAVRO_BUNDLE", "bundle"},           {"TAVRO_HOME", "home"},
    {"TAVRO_SYSTEM_VERSION", "system-version"}, {"TAVRO_MACHINE", "machine"},
    {"TAVRO_DEVICE", "device"},           {"TAVRO_LANGUAGE", "language"},
    {"TAVRO_NETWORK", "network"},         {"TAVRO_METAL", "metal"},
    {"TAVRO_FONT_DIRS", "font-dirs"},     {"TAVRO_GFX_THREADING", "gfx-threading"},
    {"TAVRO_DRAW_EVERY_FRAME", "draw-every-frame"}, {"TAVRO_CAMERAS", "cameras"},
};

// The gate for the command line: an option that Apply handles but this list lacks is skipped there
// without a message. A new option needs a branch in Apply and an entry here, plus one in
// kEnvironment if a variable should set it.
constexpr const char* kFlagNames[] = {"platform", "headless", "sdl2", "input", "capture-every", "capture-dir",
                                      "max-frames", "screen", "scale", "window-zoom", "gles2-strict", "faults",
                                      "bundle", "home", "system-version", "machine", "device-name", "vendor-id",
                                      "device", "language", "network", "metal", "font-dirs",
                                      "gfx-threading", "draw-every-frame", "cameras"};

} // namespace

// The options are not reset first, so whatever the caller put in stays unless it is overridden.
// After a failure they hold the settings applied up to that point and should not be used as a
// complete set.
bool ParsePlatformOptions(int argc, char** argv, PlatformOptions& out, std::string& error) {
    error.clear();
    for (const EnvironmentName& entry : kEnvironment) {
        const char* value = std::getenv(entry.variable);
        // Only an unset variable is skipped. One set to empty text is still applied, and for a
        // number such as max-frames that is an error.
        if (value == nullptr)
            continue;
        if (!Apply(entry.option, value, true, out, error)) {
            error += std::string(" (from ") + entry.variable + ")";
            return false;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        std::string_view arg(argv[i]);
        if (arg.size() < 3 || arg.substr(0, 2) != "--")
            continue;
        arg.remove_prefix(2);
        size_t equals = arg.find('=');
        // Only the first equals sign separates, so --input=a=b has the value "a=b". Without one,
        // equals is npos and substr takes the rest of the argument as the name.
        std::string_view name = arg.substr(0, equals);
        bool hasValue = equals != std::string_view::npos;
        std::string_view value = hasValue ? arg.substr(equals + 1) : std::string_view();
        if (!IsPlatformOptionName(name))
            continue;
        bool flagOnly = name == "headless" || name == "sdl2" || name == "gles2-strict" || name == "metal" ||
                        name == "draw-every-frame";
        // The value has to be in the same argument: "--input file" is refused, not read as a pair.
        // The on/off options may stand alone.
        if (!flagOnly && !hasValue) {
            error = "platform option --" + std::string(name) + " needs a value (--" + std::string(name) + "=...)";
            return false;
        }
        if (!Apply(name, value, hasValue, out, error))
            return false;
    }
    // Has to wait until both sources are read, as only then are the "given" flags final. That
    // makes the order of --device and --screen on the command line irrelevant.
    ApplyDeviceProfile(out);
    return true;
}

// The chosen profile fills the facts that were not given on their own.
void ApplyDeviceProfile(PlatformOptions& out) {
    const DeviceProfile* profile = out.device.empty() ? nullptr : FindDeviceProfile(out.device);
    if (profile == nullptr)
        return;
    // Each fact is decided by its own flag: a device given together with --scale=2 takes the
    // profile's machine name and screen size but keeps the scale at 2.
    if (!out.machineGiven)
        out.machineName = profile->machine;
    if (!out.screenGiven) {
        out.screenWidth = profile->widthPoints;
        out.screenHeight = profile->heightPoints;
    }
    if (!out.scaleGiven)
        out.screenScale = profile->scale;
    // No option sets the memory size, so there is no flag to test and the profile's figure is
    // always taken.
    out.memoryMB = profile->memoryMB;
}

bool IsPlatformOptionName(std::string_view name) {
    for (const char* flag : kFlagNames)
        if (name == flag)
            return true;
    return false;
}

// Gives the same words that ParseBackend accepts, so the text can be passed back as --platform=.
const char* BackendChoiceName(BackendChoice choice) {
    switch (choice) {
    case BackendChoice::kHeadless:
        return "headless";
    case BackendChoice::kSdl2:
        return "sdl2";
    default:
        return "auto";
    }
}

} // namespace ios
