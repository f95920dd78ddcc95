#pragma once

// The engine's start-up and shut-down stages, run in this order by the program entry, the platform layer and the
// test and tool programs that host the engine:
//   PlayerPreInitialize        once per process: main thread, memory, start-up callbacks
//   InitializeEngineNoGraphics classes registered, message IDs assigned, classes initialised
//   InitializeEngineGraphics   once: job scheduler, post-initialisation, message tables closed
//   CleanupEngine              class clean-up, message handler and job scheduler destroyed
//   PlayerStaticShutdown       once, at exit: clean-up callbacks in reverse, memory manager shut down
// Extra classes (a tool's or a test's own) register between RegisterAllClasses and the class passes through the
// hook given to InitializeEngineNoGraphics.

using RegisterExtraClassesFunction = void (*)();

void PlayerPreInitialize();
void PlayerStaticShutdown();

bool InitializeEngineNoGraphics(RegisterExtraClassesFunction registerExtraClasses = nullptr);
bool InitializeEngineGraphics();
void CleanupEngine();
