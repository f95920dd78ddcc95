#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/TLSAllocator.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/threads/Thread.h"
#include "engine/player/EngineStartup.h"
#include "engine/player/PreloadManager.h"

// Brings the engine up the way the player does, without a graphics device.
void EngineTestEnvironment::SetUp() {
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    // The job scheduler's workers start in the background, each registering a temporary buffer of its own. Tests
    // that count the process's buffers or read its allocators' figures start once they have (or after 5 s).
    if (const JobScheduler* scheduler = GetJobScheduler()) {
        const auto* temp = GetMemoryManager().GetTempAllocator();
        const int wanted = 1 + scheduler->GetWorkerCount();
        for (int i = 0; i < 5000 && temp != nullptr && temp->GetRegisteredAllocatorCount() < wanted; ++i)
            Thread::Sleep(0.001);
    }
}

void EngineTestEnvironment::TearDown() {
    ReleasePreloadManager();
    CleanupEngine();
    PlayerStaticShutdown();
}
