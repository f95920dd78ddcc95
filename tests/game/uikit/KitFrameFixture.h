#pragma once

// Frames for the UI kit's behaviour tests: the script loop (ScriptLoopTest) with a script runtime manager, so
// engine objects get their script wrappers, and a time manager on a hand-driven real clock, so the engine's scaled
// time and the kit's RealTime both follow the seconds a test steps. Every game object is destroyed afterwards.

#include "tests/engine/script/ScriptLoopFixture.h"

class ScriptRuntimeManager;
class TimeManager;

namespace KitTests {

class KitFrameTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the real clock on by `seconds` and runs one frame of the script loop.
    void Step(double seconds);
    // The engine's time scale (0 pauses the scaled clock).
    void SetTimeScale(float scale);

    ScriptRuntimeManager* m_Scripts = nullptr;
    TimeManager* m_Time = nullptr;
};

} // namespace KitTests
