#pragma once

#include <string>

#include "engine/player/EngineStartup.h"

// The engine side of the application's life, called by the platform layer: start without and with graphics, the
// first level, pause and focus, quitting and clean-up. Main thread only. The stages of EngineStartup.h run inside.

// Pause state of the player: frames run only while it is running.
enum PlayerPause : int {
    kPlayerRunning = 0,
    kPlayerPausing = 1, // paused without telling scripts
    kPlayerPaused = 2,  // paused, scripts heard "OnApplicationPause"
};

// The engine version the player reports.
extern const char* const kEngineVersion;

// Classes of the program's own (the script host's) registered with the engine's at start-up.
void SetPlayerExtraClasses(RegisterExtraClassesFunction registerExtraClasses);

// Checks the data folder (it must hold "mainData"), creates the persistent manager, starts the engine without
// graphics and preloads the five early managers. False, with the reason printed, on any failure; nothing is left
// half started that a later PlayerCleanup could not take down.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& contentsFolder);
// Starts graphics (once) and loads the global managers. False, with the reason printed, on failure.
bool PlayerInitEngineGraphics();
// Loads the first level from "mainData" synchronously and resets the clock.
void PlayerLoadFirstLevel();

void SetPlayerPause(int state);
int GetPlayerPause();
void SetPlayerFocus(bool focused);

// Tells scripts the application quits ("OnApplicationQuit"); false when a script cancelled it (not forced).
bool NotifyPlayerQuit(bool forced);
// Quits: false (and the player running again) when a script cancelled the quit; with `full` the engine is torn
// down. The caller then runs PlayerStaticShutdown.
bool PlayerCleanup(bool full, bool forced);
// Destroys every loaded object in passes: scene objects, then assets, then the managers (player settings last).
void DestroyWorld();

// The folder the player reads its data from; empty before start-up and after shut-down.
const std::string& GetPlayerDataFolder();

bool GetRunInBackground();
int GetTargetFrameRate();
// Stores the rate and tells the platform layer's frame driver through the installed listener.
void SetTargetFrameRate(int rate);
using TargetFrameRateListener = void (*)(int rate);
void SetTargetFrameRateListener(TargetFrameRateListener listener);
