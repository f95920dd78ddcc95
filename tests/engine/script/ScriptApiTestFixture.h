#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/script/Obj.h"
#include "tests/engine/script/ScriptTestClasses.h"

class DelayedCallManager;

// Script code against the engine: a script manager, a delayed-call manager driven by a test clock (so delayed
// destruction runs), the test component and behaviour classes. Game objects left at the end are destroyed.
class ScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The delayed-call passes of one frame, as the player loop runs them.
    void Frame(double deltaTime = 1.0 / 30.0);

    class Clock : public ITimeManager {
    public:
        double GetCurTime() const override { return time; }
        int32_t GetFrameCount() const override { return frame; }
        double time = 10.0;
        int32_t frame = 1;
    };

    ScriptManagerScope manager;
    Clock clock;
    DelayedCallManager* delayedCalls = nullptr;
};
