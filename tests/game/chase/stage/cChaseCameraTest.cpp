// The chase camera: its speed tables, the gear and what it gives the course speed, the boss aim, the rig it
// places and the taps on the road.

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChaseMark.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <cmath>
#include <set>

namespace ChaseStageTests {

TEST(ChaseCameraSpeedTable, ReadsKnownTablesAndRefusesABadTextWhole) {
    using Tovrin1::Chase::cChaseCameraSpeedTable;
    cChaseCameraSpeedTable::Reset();
    std::string error;
    ASSERT_TRUE(cChaseCameraSpeedTable::Parse("# speeds\n_jisoku 50 90 130\n\n_1jisoku 90 160\n_duelDistance 40 100\n"
                                              "_pvJisoku 20 30\n_pvDuelDistance 7 8\n",
                                              error))
        << error;
    EXPECT_EQ(cChaseCameraSpeedTable::_pvJisoku, (std::vector<int32_t>{20, 30}));
    EXPECT_EQ(cChaseCameraSpeedTable::_pvDuelDistance, (std::vector<int32_t>{7, 8}));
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
        {"_pvJisoku 90 90\n", "field _pvJisoku"},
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
    EXPECT_NEAR(local.z, -(cChaseCamera::CAMERA_BACK + 10.0f), 1e-3f);
    EXPECT_NEAR(local.y, cChaseCamera::CAMERA_RISE + camera->CameraY, 1e-3f);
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

// The debug "PV CAMERA" switch: a stage started with it on places the view, runs the course speed and stands the
// boss off after a duel from the alternative set; off, the normal set.
TEST_F(cChaseCameraTest, ThePvCameraSwitchSelectsTheAlternativeSet) {
    using Tovrin1::Chase::cChaseCameraSpeedTable;
    using Tovrin1_Debug::cDebugSetting;
    const bool saved = cDebugSetting::isPvCamera();
    cDebugSetting::set_isPvCamera(true);
    StartRace();
    const auto& pv = cChaseCameraSpeedTable::PV_VIEW;
    EXPECT_EQ(camera->CameraY, pv.height);
    EXPECT_EQ(camera->CameraDistance, pv.distance);
    EXPECT_EQ(camera->CameraPitch, pv.pitch);
    EXPECT_EQ(camera->CameraFov, pv.fov);
    for (int i = 0; i < 240; ++i)
        Step();
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    ASSERT_NE(stand, nullptr);
    EXPECT_NEAR(stand->GetComponent<TavroEngine::Camera>()->fieldOfView(), pv.fov, 1e-2f);
    cChaseCamera::GEAR_TIME_LIMIT = 30;
    cChaseCamera::m_GearTime = 0;
    EXPECT_NEAR(cChaseCamera::GetCameraSpeed(), 0.6f, 1e-5f);
    cChaseCamera::m_GearTime = 30;
    EXPECT_NEAR(cChaseCamera::GetCameraSpeed(), 1.0f, 1e-5f) << "the PV range ends at 100";
    EXPECT_EQ(cChaseCameraSpeedTable::DuelDistances(), (std::vector<int32_t>{45, 150}));
    cDebugSetting::set_isPvCamera(false);
    EXPECT_NEAR(cChaseCamera::GetCameraSpeed(), 1.4f, 1e-5f);
    EXPECT_EQ(cChaseCameraSpeedTable::DuelDistances(), (std::vector<int32_t>{30, 120}));
    EXPECT_EQ(cChaseCameraSpeedTable::View().fov, cChaseCamera::DEFAULT_FOV);
    cDebugSetting::set_isPvCamera(saved);
}

// The rider rides PLAYER_DEFAULT_Z frames ahead of the rail point the main camera stands on. At rest the view stands
// 6 m behind that point and 2.5 m up; the player's own camera moves (the damage punch, the fastest air-speed zoom, a
// slide's drop and pitch) move it a little from there: the camera stays above the road and the whole rider, wheels to
// helmet, on the screen.
TEST_F(cChaseCameraTest, ThePlayersCameraMovesKeepTheRiderInViewAndTheCameraAboveTheRoad) {
    StartRace();
    const Obj<TavroEngine::Transform> main = cChaseCamera::get_MainCamera()->transform();
    const Obj<TavroEngine::Transform> stand = cChaseCamera::get_StandCamera()->transform();
    const Obj<TavroEngine::Camera> lens = cChaseCamera::get_StandCamera()->GetComponent<TavroEngine::Camera>();
    const float ahead = cMakeMap::PLAYER_DEFAULT_Z * cMakeMap::FRAME_2_METER;
    const struct {
        const char* what;
        float distance, y, pitch, fov;
    } views[] = {
        {"rest", cChaseCamera::DEFAULT_DISTANCE, cChaseCamera::DEFAULT_Y, cChaseCamera::DEFAULT_PITCH,
         cChaseCamera::DEFAULT_FOV},
        {"damage punch", 0.65f, 0.6f, cChaseCamera::DEFAULT_PITCH, 67},
        {"air speed 3", 0, cChaseCamera::DEFAULT_Y, cChaseCamera::DEFAULT_PITCH, 100},
        {"slide", cChaseCamera::DEFAULT_DISTANCE + 0.3f, -0.2f, 20, cChaseCamera::DEFAULT_FOV},
    };
    for (const auto& v : views) {
        camera->CameraDistance = v.distance;
        camera->CameraY = v.y;
        camera->CameraPitch = v.pitch;
        camera->CameraFov = v.fov;
        for (int i = 0; i < 240; ++i)
            Step();
        const TavroEngine::Vector3 at = stand->localPosition();
        EXPECT_GT(at.y, 1.0f) << v.what << ": above the road";
        EXPECT_LT(at.z, -5.0f) << v.what << ": behind the rail point, not onto the rider";
        const TavroEngine::Vector3 wheels = lens->WorldToViewportPoint(main->TransformPoint(0, 0, ahead));
        const TavroEngine::Vector3 helmet = lens->WorldToViewportPoint(main->TransformPoint(0, 2.0f, ahead));
        EXPECT_GT(wheels.z, 0.0f) << v.what;
        EXPECT_GT(wheels.y, 0.05f) << v.what << ": the wheels on the screen";
        EXPECT_LT(helmet.y, 0.95f) << v.what << ": the helmet on the screen";
    }
    // The rest view is the one the course was laid out and the taps were played for.
    camera->CameraDistance = cChaseCamera::DEFAULT_DISTANCE;
    camera->CameraY = cChaseCamera::DEFAULT_Y;
    camera->StartCamera();
    Step();
    EXPECT_NEAR(stand->localPosition().z, -6.0f, 1e-3f);
    EXPECT_NEAR(stand->localPosition().y, 2.5f, 1e-3f);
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

using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseMark;

// The tap mark's template where the mark loads it.
void MarkTemplate() {
    const Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Create("Eff_Mark_00");
    prefab->transform()->set_position(TavroEngine::Vector3(0, -100, 0));
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_mark", {{cChaseMark::TEMPLATE_PATH, prefab}});
}

// Taps on a laid course of ten parts, each a flat stretch of its own 50 m apart along z; the ray of a tap falls
// straight down, so the part it lands on is plain.
class cChaseCameraTapTest : public cChaseCameraTest {
protected:
    static constexpr int kParts = 10;
    static constexpr float kSpacing = 50;

    void SetUp() override {
        cChaseCameraTest::SetUp();
        cChaseMark::unload();
        auto* native = static_cast<::Mesh*>(
            ::Object::Produce(::Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        const Vector3f square[] = {{-7, 0, -20}, {7, 0, -20}, {-7, 0, 20}, {7, 0, 20}};
        const uint32_t triangles[] = {0, 2, 1, 1, 2, 3};
        native->SetVertices(square, 4);
        native->SetTriangles(triangles, 6, 0, kMeshTriangles);
        m_Native = native;
        m_Mesh = Obj<TavroEngine::Mesh>(static_cast<TavroEngine::Mesh*>(GetScriptingWrapper(native)));
    }
    void TearDown() override {
        cChaseMark::unload();
        DestroySingleObject(m_Native);
        cChaseCameraTest::TearDown();
    }

    // Lays the ring: the parts in `floors` get a road surface (on a grandchild "floor_main", behind a wall collider
    // and a too short "flo" that do not count); the others carry only those. The player rides part `on`.
    void Lay(const std::set<int>& floors, int on) {
        std::vector<Obj<TavroEngine::GameObject>> parts;
        for (int i = 0; i < kParts; ++i) {
            const Obj<TavroEngine::GameObject> part = TavroEngine::GameObject::Create("part");
            part->transform()->set_position(TavroEngine::Vector3(0, 0, kSpacing * float(i)));
            AddSurface(part, "wall");
            AddSurface(part, "flo");
            if (floors.count(i) != 0) {
                const Obj<TavroEngine::GameObject> group = TavroEngine::GameObject::Create("road");
                group->transform()->set_parent(part->transform());
                group->transform()->set_localPosition(TavroEngine::Vector3());
                AddSurface(group, "floor_main");
            }
            parts.push_back(part);
        }
        mm->m_Maps = parts;
        mm->m_PlayerMapIdx = on;
    }
    void AddSurface(const Obj<TavroEngine::GameObject>& parent, const char* name) {
        const Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(name);
        go->transform()->set_parent(parent->transform());
        go->transform()->set_localPosition(TavroEngine::Vector3());
        go->AddComponent<TavroEngine::MeshCollider>()->set_sharedMesh(m_Mesh);
    }
    // A tap straight down onto the course at world (x, z).
    static TavroEngine::Ray Down(float x, float z) {
        return TavroEngine::Ray(TavroEngine::Vector3(x, 10, z), TavroEngine::Vector3(0, -1, 0));
    }
    static TavroEngine::Ray OverPart(int i) { return Down(0, kSpacing * float(i)); }

    ::Mesh* m_Native = nullptr;
    Obj<TavroEngine::Mesh> m_Mesh;
};

TEST_F(cChaseCameraTapTest, TheRoadAroundThePlayerIsAskedInOrderAndTheFirstFloorDecides) {
    StartRace();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    const struct {
        std::set<int> floors;
        int on, under;
        bool counts;
    } cases[] = {
        // The player's part, the one behind it (around the ring) and three ahead are asked; no other.
        {{0}, 0, 0, true},
        {{9}, 0, 9, true},
        {{1}, 0, 1, true},
        {{2}, 0, 2, true},
        {{3}, 0, 3, true},
        {{4}, 0, 4, false},
        {{8}, 0, 8, false},
        {{0}, 8, 0, true},
        {{1}, 8, 1, true},
        {{2}, 8, 2, false},
        // In the order 0, -1, +1, +2, +3: the first part with a floor decides, and a miss there is no tap although
        // a later part lies under the finger.
        {{0, 9}, 0, 9, false},
        {{9, 1}, 0, 1, false},
        {{1, 2}, 0, 2, false},
        {{2, 3}, 0, 3, false},
        {{0, 1, 2, 3, 9}, 0, 1, false},
        {{4, 9}, 0, 9, true},
        // No floor anywhere: no tap.
        {{}, 0, 0, false},
    };
    for (const auto& c : cases) {
        Lay(c.floors, c.on);
        player->TappedFloor = false;
        EXPECT_EQ(camera->GetFloorPosition(OverPart(c.under), false), c.counts) << c.on << " under " << c.under;
        EXPECT_EQ(player->TappedFloor, c.counts) << c.on << " under " << c.under;
    }
}

TEST_F(cChaseCameraTapTest, ATapTargetsTheTappedPointInCourseUnitsAndAMarkKeepsItOnTheLanes) {
    MarkTemplate();
    StartRace();
    cChaseMark::preload();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    Lay({0}, 0);
    // The bike base turned across the course (its forward is world +x) and off the centre of the part.
    const Obj<TavroEngine::Transform> base = mm->GetPlayerBase(0)->transform();
    base->set_position(TavroEngine::Vector3(1, 0, -2));
    base->set_rotation(TavroEngine::Quaternion::Euler(0, 90, 0));
    const auto tapAt = [&](float lanes, float frames, bool mark) {
        const TavroEngine::Vector3 at = base->TransformPoint(lanes * cMakeMap::LANE_SIZE, 0, frames * 0.3f);
        return camera->GetFloorPosition(Down(at.x, at.z), mark);
    };
    const auto marks = [&] {
        int n = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            n += dynamic_cast<cChaseMark*>(b.Get()) != nullptr;
        return n;
    };
    const struct {
        float lanes, frames;
        bool mark;
        float tapX, tapZ;
    } cases[] = {
        // Four lanes right at 10 frames: the bare target stays there; a marked one is pulled onto the lane limit
        // along the line from the base (10 * 2.6 / 4 frames).
        {4, 10, false, 4, 30},
        {4, 10, true, 2.6f, 26.5f},
        {-4, -8, true, -2.6f, 14.8f},
        {1.5f, -3, true, 1.5f, 17},
        {-1, 4, false, -1, 24},
    };
    for (const auto& c : cases) {
        const auto enemy = MakeRef<cChaseEnemy>();
        enemy->set_Targeted(true);
        player->TappedEnemy = enemy;
        player->TappedFloor = false;
        const int before = marks();
        ASSERT_TRUE(tapAt(c.lanes, c.frames, c.mark)) << c.lanes << "," << c.frames;
        EXPECT_NEAR(player->TapX, c.tapX, 1e-3f) << c.lanes << "," << c.frames << " mark " << c.mark;
        EXPECT_NEAR(player->TapZ, c.tapZ, 1e-3f) << c.lanes << "," << c.frames << " mark " << c.mark;
        EXPECT_TRUE(player->TappedFloor);
        EXPECT_EQ(player->TappedEnemy, nullptr) << "a road tap drops the enemy target";
        EXPECT_FALSE(enemy->get_Targeted());
        EXPECT_EQ(marks(), before + (c.mark ? 1 : 0));
        if (c.mark) {
            const Ref<cChaseEnemy>& shown = mm->GetBullets().back();
            EXPECT_NEAR(shown->m_X, c.tapX, 1e-3f);
            EXPECT_NEAR(shown->m_Z, c.tapZ, 1e-3f);
            EXPECT_EQ(shown->GetObject()->transform()->parent(), mm->transform());
        }
    }
}

} // namespace ChaseStageTests
