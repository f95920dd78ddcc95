#include "tests/support/EngineTestEnvironment.h"

#include "engine/player/EngineStartup.h"
#include "engine/player/PreloadManager.h"

// Brings the engine up the way the player does, without a graphics device.
void EngineTestEnvironment::SetUp() {
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
}

void EngineTestEnvironment::TearDown() {
    ReleasePreloadManager();
    CleanupEngine();
    PlayerStaticShutdown();
}
