#pragma once

// A chase stage on the script loop: the rig objects of the "Chase" level ("Dummy/Camera", "Dummy/Camera_00",
// "Dummy/Camera_01" with a camera, "CameraGUI3D", "GuiRoot", "Collision2D"), "MapRoot" with the chase camera and
// the stage manager, a time manager on a fake clock, and a scene loader that records the scenes it is asked for.
// The statics the stage keeps across scenes are put back to their program-start values before each test.

#include "engine/script/Obj.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <string>
#include <vector>

class ScriptRuntimeManager;
class TimeManager;
class cMakeMap;
class cChaseCamera;

namespace ChaseStageTests {

class ChaseStageTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the stage; Awake runs at once, Start with the first step.
    void BuildStage();
    // One frame of `seconds` of game time (scaled by the time scale).
    void Step(double seconds = 1.0 / 60.0);
    // Frames until `done` holds or `limit` frames passed; answers whether it held.
    template <class F> bool StepUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    Obj<cMakeMap> mm;
    Obj<cChaseCamera> camera;
    ScriptRuntimeManager* m_Scripts = nullptr;
    TimeManager* m_Time = nullptr;
    // The scenes the stage changed to, in order.
    std::vector<std::string> loadedScenes;
};

// The program-start values of the statics the stage keeps across scenes.
void ResetChaseStatics();

} // namespace ChaseStageTests
