// The chase camera: its speed tables, the gear and what it gives the course speed, the boss aim and the rig it
// places.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <cmath>

namespace ChaseStageTests {

TEST(ChaseCameraSpeedTable, ReadsKnownTablesAndRefusesABadTextWhole) {
    using Tovrin1::Chase::cChaseCameraSpeedTable;
    cChaseCameraSpeedTable::Reset();
    std::string error;
    ASSERT_TRUE(cChaseCameraSpeedTable::Parse("# speeds\n_jisoku 50 90 130\n\n_1jisoku 90 160\n_duelDistance 40 100\n",
                                              error))
        << error;
    EXPECT_EQ(cChaseCameraSpeedTable::_jisoku, (std::vector<int32_t>{50, 90, 130}));
    EXPECT_EQ(cChaseCameraSpeedTable::_1jisoku, (std::vector<int32_t>{90, 160}));
    EXPECT_EQ(cChaseCameraSpeedTable::_duelDistance, (std::vector<int32_t>{40, 100}));

    const struct {
        const char* text;
        const char* names;
    } bad[] = {
        {"_jisoku 50 90\n_speed 1 2\n", "line 2, field _speed"},
        {"_jisoku 50\n", "line 1, field _jisoku"},
        {"_1jisoku 90 x\n", "line 1, field _1jisoku"},
        {"_1jisoku 90 -1\n", "line 1, field _1jisoku"},
        {"_duelDistance 1 100001\n", "line 1, field _duelDistance"},
        {"_jisoku 90 90\n", "field _jisoku"},
        {"_jisoku 130 90\n", "field _jisoku"},
        {"_jisoku 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 "
         "37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65\n",
         "line 1, field _jisoku"},
    };
    for (const auto& b : bad) {
        error.clear();
        EXPECT_FALSE(cChaseCameraSpeedTable::Parse(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.names), std::string::npos) << error;
        EXPECT_EQ(cChaseCameraSpeedTable::_jisoku, (std::vector<int32_t>{50, 90, 130})) << "nothing changes";
    }
    cChaseCameraSpeedTable::Reset();
}

class cChaseCameraTest : public ChaseStageTest {
protected:
    void StartRace() {
        BuildStage(true);
        ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); }));
    }
};

TEST_F(cChaseCameraTest, TheGearGrowsInTheRaceAndSetsTheSpeedRange) {
    BuildStage(true);
    Step();
    Step();
    ASSERT_EQ(mm->m_raceStat, eRaceStat::OPENING);
    EXPECT_EQ(cChaseCamera::m_GearTime, 0.0f) << "no gear before the race";
    ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); }));
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_NEAR(cChaseCamera::m_GearTime, 1.0f, 0.05f);
    // GearRate, the speed, the full-speed test and the speed level, along the gear time (limit 30 s; the set-up
    // took the limit from the bike's acceleration, 0 here: 60 s).
    EXPECT_EQ(cChaseCamera::GEAR_TIME_LIMIT, 60.0f);
    cChaseCamera::GEAR_TIME_LIMIT = 30;
    const struct {
        float gear, rate, speed;
        bool full;
        int level;
    } cases[] = {{0, 0, 0.6f, false, 0},      {15, 0.5f, 1.0f, false, 1}, {29.6f, 29.6f / 30, 0, false, 2},
                 {29.7f, 0.99f, 0, true, 2},  {30, 1, 1.4f, true, 3}};
    for (const auto& c : cases) {
        cChaseCamera::m_GearTime = c.gear;
        EXPECT_NEAR(cChaseCamera::get_GearRate(), c.rate, 1e-5f) << c.gear;
        if (c.speed > 0) {
            EXPECT_NEAR(cChaseCamera::GetCameraSpeed(), c.speed, 1e-5f) << c.gear;
        }
        EXPECT_EQ(cChaseCamera::get_IsFullSpeed(), c.full) << c.gear;
        EXPECT_EQ(camera->GetSpeedLevel(), c.level) << c.gear;
    }
    // The bike's acceleration sets the gear time limit.
    mm->get_ChasePlayer()->setAccel(600);
    EXPECT_EQ(cChaseCamera::GEAR_TIME_LIMIT, 30.0f);
    mm->get_ChasePlayer()->setAccel(1190);
    EXPECT_EQ(cChaseCamera::GEAR_TIME_LIMIT, 3.0f);
    mm->get_ChasePlayer()->setAccel(-1000);
    EXPECT_EQ(cChaseCamera::GEAR_TIME_LIMIT, 60.0f);
}

TEST_F(cChaseCameraTest, HitsAndKilometresTakeGearBack) {
    StartRace();
    cChaseCamera::GEAR_TIME_LIMIT = 30;
    cChaseCamera::m_GearTime = 30;
    // The km/h scale (98 to 150) spans the whole gear time: 26 km/h is half of it.
    camera->DecSpeedByKMPH(26);
    EXPECT_NEAR(cChaseCamera::m_GearTime, 15.0f, 1e-4f);
    camera->DecSpeedByKMPH(0);
    camera->DecSpeedByKMPH(-5);
    EXPECT_NEAR(cChaseCamera::m_GearTime, 15.0f, 1e-4f) << "nothing for 0 or less";
    camera->Damaged();
    EXPECT_NEAR(cChaseCamera::m_GearTime, 15.0f - cChaseCamera::GEAR_LOSS_DAMAGE, 1e-4f);
    camera->DecSpeedByKMPH(1000);
    EXPECT_EQ(cChaseCamera::m_GearTime, 0.0f) << "never below 0";
    // A hurt player gains no gear.
    mm->get_ChasePlayer()->DamageWaitCount = 10;
    Step();
    EXPECT_EQ(cChaseCamera::m_GearTime, 0.0f);
}

TEST_F(cChaseCameraTest, TheBossAimMovesATenthAFrame) {
    StartRace();
    camera->SetBossAim(0.35f);
    EXPECT_NEAR(camera->get_BossAim(), 0.1f, 1e-6f) << "the first step is at once";
    Step();
    EXPECT_NEAR(camera->get_BossAim(), 0.2f, 1e-6f);
    Step();
    Step();
    EXPECT_NEAR(camera->get_BossAim(), 0.35f, 1e-6f) << "the last step lands on the target";
    camera->SetBossAim(0);
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(camera->get_BossAim(), 0.0f);
}

TEST_F(cChaseCameraTest, TheStandCameraHangsBehindTheMainCameraAtItsTargets) {
    StartRace();
    const Obj<TavroEngine::GameObject> main = cChaseCamera::get_MainCamera();
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(cChaseCamera::get_TrueCamera(), stand);
    EXPECT_EQ(stand->transform()->parent()->parent(), main->transform()) << "below the stand camera's pivot";
    camera->CameraDistance = 10;
    camera->CameraFov = 40;
    for (int i = 0; i < 240; ++i)
        Step();
    EXPECT_NEAR(camera->CameraDistanceOld, 10.0f, 1e-3f);
    const TavroEngine::Vector3 local = stand->transform()->localPosition();
    EXPECT_NEAR(local.z, -10.0f, 1e-3f);
    EXPECT_NEAR(local.y, camera->CameraY, 1e-3f);
    EXPECT_NEAR(stand->GetComponent<TavroEngine::Camera>()->fieldOfView(), 40.0f, 1e-2f);
    // The pose of the rail's rig camera reaches the main camera through the sub camera, turned to look along the
    // course (the rig camera's right axis points back along it), and the lateral offset follows the player.
    const Obj<TavroEngine::GameObject> rail = TavroEngine::GameObject::Create("RailCamera");
    rail->transform()->set_position(TavroEngine::Vector3(0, 3, 40));
    const Obj<TavroEngine::GameObject> rig = TavroEngine::GameObject::Create("Camera");
    rig->transform()->set_parent(rail->transform());
    rig->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 10));
    rig->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 90, 0));
    cMakeMap::m_RailCamera = rail;
    // The player's lane follows its 2D body.
    mm->get_ChasePlayer()->Collision2D->transform()->set_position(TavroEngine::Vector3(2, 8, 0));
    mm->get_ChasePlayer()->LaneNow = 2;
    Step();
    const TavroEngine::Vector3 at = main->transform()->position();
    EXPECT_NEAR(at.z, 50.0f, 1e-4f);
    EXPECT_NEAR(at.x, 2 * 0.4f * cMakeMap::LANE_SIZE * cChaseCamera::CAMERA_X_FOLLOW, 1e-4f);
    EXPECT_NEAR(at.y, 3.0f, 1e-4f);
    EXPECT_NEAR(main->transform()->forward().z, 1.0f, 1e-4f) << "the view looks along the course";
}

TEST_F(cChaseCameraTest, TheBossCameraHookReplacesThePlacementWhileItsTimeLasts) {
    StartRace();
    int calls = 0;
    camera->func1 = [&calls] { ++calls; };
    Step();
    EXPECT_EQ(calls, 0) << "no boss-camera time";
    mm->set_BossCamera(1);
    const TavroEngine::Vector3 before = cChaseCamera::get_StandCamera()->transform()->localPosition();
    camera->CameraDistance = 20;
    Step();
    Step();
    EXPECT_EQ(calls, 2);
    const TavroEngine::Vector3 after = cChaseCamera::get_StandCamera()->transform()->localPosition();
    EXPECT_EQ(after.z, before.z) << "the hook places the stand camera";
    camera->func1 = nullptr;
}

} // namespace ChaseStageTests
