#include "tests/support/EngineTestEnvironment.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/threads/Thread.h"

void EngineTestEnvironment::SetUp() {
    // As the engine's pre-initialisation: record the main thread, then set up
    // its memory (which creates the built-in allocators).
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
}

void EngineTestEnvironment::TearDown() {
    // As the engine's exit handler: last frame upkeep, then the main thread's
    // clean-up, which shuts the memory manager down.
    GetMemoryManager().FrameMaintenance(true);
    CleanupMemoryForThread();
}
