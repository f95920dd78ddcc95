/*
 * Splits the command line into the player's own flags and the arguments left for the platform
 * layer, and keeps the options of the current run. ParsePlayerOptions makes one pass over argv and
 * stops at the first error. The parsed result is not stored by itself: a caller hands it to
 * SetPlayerRunOptions, and readers get it from GetPlayerRunOptions.
 */
#include "Classes/PlayerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/ios/PlatformOptions.h"

namespace {

// Holds the defaults of PlayerOptions until SetPlayerRunOptions is called.
PlayerOptions s_RunOptions;

// Accepts a whole decimal number from 1 up and writes `out` only on success, so a refused value
// leaves the default of -1 in place. "600" gives 600; "0", "-5", "12x" and an empty text are
// refused.
bool ParseFrames(const char* text, int64_t& out) {
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // `end` stands at the first character not used: for "12x" that is the x, for a text without
    // digits the start of the text. Either way it is not the terminator.
    if (errno != 0 || *end != '\0' || value < 1)
        return false;
    out = value;
    return true;
}

// "--name" or "--name=value" whose name the platform layer does not take.
bool IsUnknownOption(std::string_view arg) {
    // A bare "--" has no name and is not reported; it goes on to the platform layer.
    if (arg.size() < 3 || arg.substr(0, 2) != "--")
        return false;
    arg.remove_prefix(2);
    // Without a '=' find gives npos and substr keeps the whole rest, so "--scale=2" and "--scale"
    // are both looked up as "scale".
    return !ios::IsPlatformOptionName(arg.substr(0, arg.find('=')));
}

// Written by hand and not derived from the parser: an option added to or changed in
// ParsePlayerOptions has to be changed here as well.
constexpr char kUsage[] =
    "Usage: player [options]\n"
    "Starts the engine and runs the game from <bundle>/Data.\n"
    "\n"
    "  --help, -h              print this text and exit\n"
    "  --verbose               also print the play-by-play (strikes, lane changes, shots, boss actions,\n"
    "                          duel taps) and each download's steps\n"
    "  --bundle=DIR            bundle folder holding Data (default: the program's folder)\n"
    "  --headless              run without a window (EGL surfaceless, virtual clock)\n"
    "  --sdl2                  run in a window\n"
    "  --platform=auto|headless|sdl2\n"
    "                          choose the back end (auto: a window when a display server is reachable)\n"
    "  --frames N              end the application at clock frame N (1 or more; see Frames below); without it\n"
    "                          (and --max-frames) a headless run ends 600 clock frames after its input's last\n"
    "                          event\n"
    "  --capture[=FILE]        write the last frame to a PNG (default player-frame.png)\n"
    "  --audio-wav=FILE        mix the sound offline at the frames' pace and write it to FILE at exit\n"
    "  --device=MACHINE        device profile by machine name (sets machine name, screen and scale)\n"
    "  --input=FILE            JSON-lines input script\n"
    "  --capture-every=N       capture a presented frame every N clock frames into --capture-dir=DIR\n"
    "                          (frame-<clock frame>.png)\n"
    "  --max-frames=N          headless: terminate once the clock passes frame N\n"
    "  --draw-every-frame      headless: draw the screen of every frame (by default only the captured frames'\n"
    "                          screens are drawn; the others run everything else)\n"
    "  --screen=WxH            main screen in points, portrait\n"
    "  --scale=S               pixels per point\n"
    "  --window-zoom=Z         window pixels per screen pixel\n"
    "  --gles2-strict          strict GL ES 2 contexts\n"
    "  --metal                 the Metal framework is present (recording only: nothing is drawn or captured)\n"
    "  --gfx-threading=direct|threaded|unthreaded\n"
    "                          how the GL ES device is driven (default direct, as the player makes it;\n"
    "                          threaded: a render thread replays the device calls)\n"
    "  --home=DIR              sandbox home folder\n"
    "  --system-version=V, --machine=M, --device-name=N, --vendor-id=U\n"
    "                          device facts\n"
    "  --language=TAG          preferred language (\"de\", \"pt-BR\")\n"
    "  --network=wifi|cellular|none\n"
    "                          what network reachability reports\n"
    "  --cameras=NAME[:front|:back][:WxH],...\n"
    "                          the device's cameras (default none); each makes a moving picture while it runs\n"
    "  --faults=a,b            platform fault points, for tests\n"
    "\n"
    "Frames: --frames, --capture-every, --max-frames and the input file's \"frame\" all count one clock, the\n"
    "platform's 60 frames a second (virtual without a window: frame F is at F/60 s however long it takes; in a\n"
    "window, real time). The game draws one frame every 2 clock frames at its usual 30 frames a second.\n"
    "\n"
    "The platform options can also come from the environment (TAVRO_BUNDLE, TAVRO_PLATFORM, TAVRO_INPUT, ...);\n"
    "options on the command line win.\n";

} // namespace

const char* PlayerUsageText() {
    return kUsage;
}

// `rest` is emptied first, but `out` is not reset: the caller passes it with its defaults, and
// flags read before an error stay set. When a flag is repeated, the last value wins. Each test
// asks for i > 0, so argv[0] reaches `rest` even if the program's name looks like an option.
bool ParsePlayerOptions(int argc, char** argv, PlayerOptions& out, std::vector<char*>& rest, std::string& error) {
    rest.clear();
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        if (i > 0 && std::strcmp(arg, "--frames") == 0) {
            // The bound is tested first, so a "--frames" at the end of the line never reads past
            // argv. The next argument is taken as the value whatever it looks like: in "--frames
            // --capture" the text "--capture" fails as a number.
            if (i + 1 >= argc || !ParseFrames(argv[i + 1], out.frames)) {
                error = "--frames needs a whole number of frames, 1 or more";
                return false;
            }
            // Skips the value, which would otherwise land in `rest` as an argument of its own.
            ++i;
        } else if (i > 0 && std::strncmp(arg, "--frames=", 9) == 0) {
            if (!ParseFrames(arg + 9, out.frames)) {
                error = "--frames needs a whole number of frames, 1 or more";
                return false;
            }
        } else if (i > 0 && std::strcmp(arg, "--capture") == 0) {
            out.capture = true;
        } else if (i > 0 && std::strncmp(arg, "--capture=", 10) == 0) {
            out.capture = true;
            out.capturePath = arg + 10;
            if (out.capturePath.empty()) {
                error = "--capture= needs a file name";
                return false;
            }
        } else if (i > 0 && std::strncmp(arg, "--audio-wav=", 12) == 0) {
            out.audioWav = arg + 12;
            if (out.audioWav.empty()) {
                error = "--audio-wav= needs a file name";
                return false;
            }
        } else if (i > 0 && std::strcmp(arg, "--verbose") == 0) {
            out.verbose = true;
        } else if (i > 0 && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
            out.help = true;
        } else if (i > 0 && (IsUnknownOption(arg) || (arg[0] == '-' && arg[1] != '-' && arg[1] != '\0'))) {
            // A single-dash option other than -h is none of ours either: it was once passed over without a word.
            error = std::string("unknown option '") + arg + "' (player --help lists the options)";
            return false;
        } else {
            rest.push_back(argv[i]);
        }
    }
    return true;
}

void SetPlayerRunOptions(const PlayerOptions& options) {
    // Copies the options, so the caller's object may go away afterwards.
    s_RunOptions = options;
}

const PlayerOptions& GetPlayerRunOptions() {
    // Refers to the stored object itself: a reference kept by a caller shows the values of a later
    // SetPlayerRunOptions.
    return s_RunOptions;
}
