#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/script/api/ScriptBehaviour.h"

class DelayedCallManager;
class GameObject;
class ScriptBehaviour;
struct ScriptClass;

// What the test scripts did, in order ("name:Message").
std::vector<std::string>& ScriptEvents();
// The events that start with `prefix`.
std::vector<std::string> ScriptEventsOf(const std::string& prefix);

// A player loop for script tests: a clock of its own, a delayed-call manager, and frames that run the delayed-call
// passes, the behaviour managers and the end-of-frame work in the player loop's order.
class ScriptLoopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame with `fixedSteps` fixed steps.
    void Frame(int fixedSteps = 1, double deltaTime = 0.02);
    // An active game object named `name` with a script component of the class (null when it could not be added).
    ::ScriptBehaviour* AddScript(const ScriptClass& klass, const char* name = "Thing", bool active = true);
    GameObject* NewGameObject(const char* name, bool active = true);

    class Clock : public ITimeManager {
    public:
        double GetCurTime() const override { return time; }
        int32_t GetFrameCount() const override { return frame; }
        // Read as fields, as the player's time manager is.
        const double* GetCurTimeField() const override { return &time; }
        const int32_t* GetFrameCountField() const override { return &frame; }
        double time = 10.0;
        int32_t frame = 1;
    };

    Clock clock;
    DelayedCallManager* delayed = nullptr;
    std::vector<int32_t> created; // game objects made by the test, destroyed at the end when still alive
};

// The native component of a script instance.
::ScriptBehaviour* NativeOf(TavroEngine::Object* instance);
