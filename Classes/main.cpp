// The player: starts the engine over the platform layer and runs the game's frames.
//
//   player [--headless | --sdl2] [--frames N] [--capture[=FILE]] [platform options]   (player --help lists them)
//
// The data folder is "<bundle>/Data" (the bundle defaults to the program's folder; --bundle=DIR names another).
// --frames N ends the application after N frames; --capture writes the last of them to a PNG (when that frame was
// not presented, as the first frame is not, the run goes on to the next presented frame and captures that).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Classes/BrennicAppController.h"
#include "Classes/PlayerOptions.h"
#include "Classes/ShellPreparation.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/Tavro/RemoteNotification.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/TavroAppController.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioModule.h"
#include "engine/bridges/ModuleBridges.h"
#include "engine/bundles/CachingManager.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Rand.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/gui/GUIModule.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/Player.h"
#include "engine/player/TimeManager.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/text/TextModule.h"
#include "engine/ui/CanvasModule.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/Platform.h"
#include "platform/ios/SystemLog.h"
#include "platform/sound/SoundKit.h"

namespace {

// The script generator's seed of every headless run (any fixed value would do).
constexpr uint32_t kHeadlessRandomSeed = 20261230;
// A mark in the program's read-only data: the start-up reports where that data lies.
const char kReadOnlyDataMark[] = "tavro";

// Shell preparation: the uncaught-exception report, system-version flags, the print sink, the configuration folder,
// the game-controller framework.
void PrepareShell(const ios::PlatformOptions& options) {
    InstallUncaughtExceptionHandler();
    TavroComputeSystemVersionFlags(options.systemVersion);
    BuildCalendarTables(options.systemVersion);
    // The engine prints to standard output; a line feed first, as the device's console expects. Output nobody
    // reads there (a pipe) goes to the system log too.
    InstallSystemLogPrintSinkUnlessFile(stdout);
    const std::string documents = AppendPathName(ios::HomeDirectory(), "Documents");
    setenv("XDG_CONFIG_HOME", documents.c_str(), 1);
    // The download cache lives in the application's own library folder (the platform's home, --home), not in the
    // user's; a platform without one leaves the root empty.
    const std::string library = GetLibraryPath();
    SetCachingRootPath(library.empty() ? std::string() : AppendPathName(library, "TavroCache"));
    // The game-controller framework is looked up once, here; the controllers are polled from the first frame on.
    InitGameControllers();
}

// A home folder named relative to the starting working folder becomes absolute once, before anything reads it: the
// engine's file layer resolves relative paths against the data folder instead, so the download cache would write
// its entries in one place and look for them in another (every run would download everything again).
bool MakeHomeAbsolute(ios::PlatformOptions& options, std::string& error) {
    if (options.homeDirectory.empty() || options.homeDirectory[0] == '/')
        return true;
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(options.homeDirectory, failure);
    if (failure) {
        error = "the home folder " + options.homeDirectory + " has no absolute path: " + failure.message();
        return false;
    }
    options.homeDirectory = absolute.lexically_normal().string();
    while (options.homeDirectory.size() > 1 && options.homeDirectory.back() == '/')
        options.homeDirectory.pop_back();
    return true;
}

// A home folder that cannot be created would leave the run without preferences, downloads or saves, each failing
// on its own later: it is refused before anything starts.
bool MakeHomeUsable(const ios::PlatformOptions& options, std::string& error) {
    if (options.homeDirectory.empty())
        return true;
    std::error_code failure;
    std::filesystem::create_directories(options.homeDirectory, failure);
    if (!failure && !std::filesystem::is_directory(options.homeDirectory, failure))
        failure = std::make_error_code(std::errc::not_a_directory);
    if (failure) {
        error = "the home folder " + options.homeDirectory + " cannot be created: " + failure.message();
        return false;
    }
    return true;
}

// A file the run is to write at its end (the last frame's capture, the mixed sound) must be writable before the run
// starts: a run of many minutes would otherwise end by losing what it was for, and with status 0.
bool CheckOutputFile(const std::string& path, const char* option, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    const fs::path file = fs::absolute(path, failure);
    const fs::path folder = file.parent_path();
    const bool writable = !failure && fs::is_directory(folder, failure) && ::access(folder.c_str(), W_OK) == 0 &&
                          !fs::is_directory(file, failure) &&
                          (!fs::exists(file, failure) || ::access(file.c_str(), W_OK) == 0);
    if (!writable)
        error = std::string(option) + ": " + path + " cannot be written";
    return writable;
}

// The folder of numbered captures, made now, so that a folder that cannot be made ends the run before it starts.
bool CheckCaptureFolder(const std::string& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!std::filesystem::is_directory(folder, failure) || ::access(folder.c_str(), W_OK) != 0) {
        error = "--capture-dir: " + folder + " cannot be created or written";
        return false;
    }
    return true;
}

// The classes the engine's own list leaves to the program: the script host's and those of the physics, particle,
// terrain and navigation modules.
void RegisterModuleClasses() {
    RegisterScriptingClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    RegisterParticleClasses();
    RegisterTerrainClasses();
    RegisterNavigationClasses();
}

} // namespace

int main(int argc, char** argv) {
    PlayerOptions playerOptions;
    std::vector<char*> platformArgs;
    std::string error;
    if (!ParsePlayerOptions(argc, argv, playerOptions, platformArgs, error)) {
        std::fprintf(stderr, "player: %s\n", error.c_str());
        return 1;
    }
    if (playerOptions.help) {
        std::fputs(PlayerUsageText(), stdout);
        return 0;
    }
    // A plain run prints what a person needs: the play-by-play goes behind --verbose (the tests ask
    // for the play-by-play alone, which their scripts read: TAVRO_PLAY_TRACE=1).
    SetDetailLogging(playerOptions.verbose);
    const char* playTrace = std::getenv("TAVRO_PLAY_TRACE");
    SetPlayTraceLogging(playTrace != nullptr && std::strcmp(playTrace, "1") == 0);
    ios::PlatformOptions options;
    if (!ios::ParsePlatformOptions(int(platformArgs.size()), platformArgs.data(), options, error) ||
        !MakeHomeAbsolute(options, error)) {
        std::fprintf(stderr, "player: %s\n", error.c_str());
        return 1;
    }
    if (!MakeHomeUsable(options, error) ||
        (playerOptions.capture &&
         !CheckOutputFile(playerOptions.capturePath.empty() ? "player-frame.png" : playerOptions.capturePath,
                          "--capture", error)) ||
        (!playerOptions.audioWav.empty() && !CheckOutputFile(playerOptions.audioWav, "--audio-wav", error)) ||
        ((options.captureDirectory != "." || options.captureEvery > 0) &&
         !CheckCaptureFolder(options.captureDirectory, error))) {
        std::fprintf(stderr, "player: %s\n", error.c_str());
        return 1;
    }
    ios::Platform::Start(options);
    // A run asked to play an input file it cannot use would play nothing and end as if it had: it ends with the
    // reason instead, as for a bad option.
    if (!options.inputFile.empty() && ios::Platform::Get().Input() == nullptr) {
        std::fprintf(stderr, "player: the input file %s\n", ios::Platform::Get().InputError().c_str());
        ios::Platform::Shutdown();
        return 1;
    }
    PrepareShell(options);

    // Sound: the window plays through the sound device; headless runs mix without one (the no-sound output).
    // Headless runs keep the engine's time on the platform's virtual clock, so a run of N frames simulates the same
    // N sixtieths of a second however fast the machine is.
    if (!playerOptions.audioWav.empty())
        SetAudioOfflineOutputFile(playerOptions.audioWav);
    // The virtual clock also waits in real time for work in flight beside the frames (downloads, server replies,
    // level loads, database jobs) before it moves on, so the frame on which a result arrives does not move with the
    // machine's load either.
    if (ios::Platform::Get().IsHeadless()) {
        sound::SetAudioDevicesHidden(true);
        SetRealClockFunction([] { return ios::Platform::Get().Now(); });
        SetBackgroundWorkWaits(true);
        // The script API's generator is seeded from the calendar clock, so two runs of one input file would see
        // other random choices (a boss's first move): headless, it starts from a fixed seed instead.
        GetScriptingRand().SetSeed(kHeadlessRandomSeed);
    }
    InitializeAudioModule();
    InitializeParticlesModule();
    InitializeTextModule();
    InitializeSpriteModule();
    InitializeGUIModule();
    InitializeCanvasModule();
    InitializeAnimationModule();
    // Particle world collisions cast into the physics scene; the navmesh reads terrain heights.
    InstallModuleBridges();
    if (IosPreInitEngine(int(platformArgs.size()), platformArgs.data()) != 1)
        return -1;
    // The script runtime starts with the command line the engine keeps (stored by IosPreInitEngine just above).
    ScriptingRuntimeStart(GetCommandLineArgc(), GetCommandLineArgv(), kScriptingRootDomainName);
    ios::SystemLog("-> registered script modules %p\n", static_cast<const void*>(kReadOnlyDataMark));
    SetGyroscopeEnabled(true);
    // The script host's classes (script asset, script manager, script component) and the physics module's join the
    // engine's class list when the engine starts.
    SetPlayerExtraClasses(&RegisterModuleClasses);
    std::signal(SIGPIPE, SIG_IGN);

    SetPlayerRunOptions(playerOptions);
    ios::RegisterApplicationDelegateClass("TavroAppController", [] { return std::make_unique<TavroAppController>(); });
    // The game's controller takes the delegate slot as its class loads (a class-load hook on the device, where the
    // loop creates the class the slot names): here, before the loop starts.
    RegisterBrennicAppController();
    const int status = ios::ApplicationMain(int(platformArgs.size()), platformArgs.data(), DelegateClassName);
    ios::Platform::Shutdown();
    return status;
}
