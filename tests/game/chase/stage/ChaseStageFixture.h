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

    // Builds the stage; Awake runs at once, Start with the first step. With a course (the default), the stage gets
    // the least course its set-up accepts (MakeTestCourse) and runs; without, its set-up stops for want of one.
    void BuildStage(bool withCourse = true);
    // The content's course: map001's stage without the test course, the "Chase" level's rail camera with the children
    // its clips move, and the course table naming these road parts (the caller registered their prefabs in
    // "Chase_m001"); the stage lays them in the frames that follow.
    void BuildContentStage(const std::vector<int32_t>& course);
    // A kind-0 road part where the course building loads it (a straight of 18 m: its camera clip moves the rig's
    // "Camera" from z 0 to 18 over one second; one floor; both joints), an empty camera-rig root and the scene's
    // "RailCamera". The course table
    // (`pieces` kind-0 parts) is handed to the stage manager once it exists.
    void MakeTestCourse();
    int coursePieces = 10;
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
    std::vector<int32_t> nativeClips;
};

// The program-start values of the statics the stage keeps across scenes.
void ResetChaseStatics();

} // namespace ChaseStageTests
