// The camera attacks' shared pieces: the orbit path (arc lengths, the walk out and back, the paths it refuses), the
// player's steering settings held and given back, and the hook's life on a running stage (it ends with its time, with
// its boss, or when its boss releases it; another boss's release leaves it).

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cBossCameraHook.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/boss/BossTestFixture.h"

#include <algorithm>
#include <array>
#include <utility>

namespace BossTests {

using TavroEngine::Quaternion;
using TavroEngine::Vector3;

namespace {

const Vector3 kBase(0, 2.5f, -6.0f);

cBossOrbitPath OrbitOf(float side) {
    cBossOrbitPath path;
    path.Build({kBase, kBase + Vector3(-2.0f * side, 0, 3), kBase + Vector3(0, 1, 6)},
               {Vector3(0, -90, 12), Vector3(0, 0, 15), Vector3(0, 90, 10)}, 64);
    return path;
}

} // namespace

class cBossCameraHookTest : public BossTest {};

TEST_F(cBossCameraHookTest, ThePathRunsOutOnOneSideAndBackMirrored) {
    cBossOrbitPath path = OrbitOf(1);
    ASSERT_TRUE(path.Valid());
    ASSERT_GE(path.m_Positions->Count(), 3);
    ASSERT_EQ(path.m_Sum->Length(), path.m_Positions->Count());
    EXPECT_EQ((*path.m_Sum)[0], 0.0f);
    EXPECT_EQ((*path.m_Sum)[path.m_Sum->Length() - 1], path.m_Total);
    for (int32_t k = 1; k < path.m_Sum->Length(); ++k)
        ASSERT_GE((*path.m_Sum)[k], (*path.m_Sum)[k - 1]);

    Vector3 pos;
    Quaternion rot;
    const Vector3 normal(0, -90, 12);
    path.Place(0, kBase, normal, 0, 0, pos, rot);
    EXPECT_NEAR(Vector3::Distance(pos, kBase), 0, 1e-4f) << "rate 0 is the normal place";
    EXPECT_NEAR(Quaternion::Angle(rot, Quaternion::Euler(12, 0, 0)), 0, 0.1f) << "rate 0 is the normal view";

    // Outward: the camera swings out to the middle point's side (x < 0 for side +1) and turns toward the bike.
    path.Place(0.5f, kBase, normal, 0, 0, pos, rot);
    EXPECT_LT(pos.x, -0.5f);
    EXPECT_FALSE(path.m_Back);
    const int32_t outIndex = path.m_Index;

    // Exactly 1 snaps to the end point, and the walk turns back.
    path.Place(1.0f, kBase, normal, 0, 0, pos, rot);
    EXPECT_NEAR(Vector3::Distance(pos, (*path.m_Positions)[path.m_Positions->Count() - 1]), 0, 1e-4f);
    EXPECT_TRUE(path.m_Back);
    EXPECT_LT((rot * Vector3(0, 0, 1)).z, -0.9f) << "the end looks back at the rider";

    // Back: the same rate passes the other side, and the index walked down from the end.
    path.Place(0.5f, kBase, normal, 0, 0, pos, rot);
    EXPECT_GT(pos.x, 0.5f);
    EXPECT_LE(path.m_Index, outIndex + 1);
    path.Place(0, kBase, normal, 0, 0, pos, rot);
    EXPECT_NEAR(Vector3::Distance(pos, Vector3(-kBase.x, kBase.y, kBase.z)), 0, 1e-4f);
    EXPECT_EQ(path.m_Index, 0);
}

TEST_F(cBossCameraHookTest, APathWithoutLengthIsRefused) {
    cBossOrbitPath same;
    EXPECT_FALSE(same.Build({kBase, kBase, kBase}, {Vector3(), Vector3(), Vector3()}, 64));
    EXPECT_FALSE(same.Valid());
    cBossOrbitPath none;
    EXPECT_FALSE(none.Valid());
}

TEST_F(cBossCameraHookTest, TheSteeringComesBackAsItWasSaved) {
    const Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(u"player");
    const Obj<cChasePlayer> player = go->AddComponent<cChasePlayer>();
    player->PlayerOffsetZ = 3.0f;
    cBossPlayerHold hold;
    hold.Save(*player);
    player->SetSteerInputRotate(180);
    player->PlayerOffsetZ = 0;
    player->SteerInputScale = Vector3(0, 1, 0);
    player->SteerLaneScale = 0;
    player->ExecGoodSlidingOk = false;
    hold.Save(*player); // a second save keeps the first
    hold.Restore(*player);
    EXPECT_FALSE(hold.Held());
    EXPECT_NEAR(Vector3::Distance(player->SteerInputRotateX, Vector3(1, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(player->SteerInputRotateZ, Vector3(0, 1, 1)), 0, 1e-5f);
    EXPECT_EQ(player->PlayerOffsetZ, 3.0f);
    EXPECT_EQ(player->SteerInputScale.x, 1.0f);
    EXPECT_EQ(player->SteerLaneScale, 1.0f);
    EXPECT_TRUE(player->ExecGoodSlidingOk);
    player->PlayerOffsetZ = 7.0f;
    hold.Restore(*player); // nothing held: nothing changes
    EXPECT_EQ(player->PlayerOffsetZ, 7.0f);
}

TEST_F(cBossCameraHookTest, TheHookEndsWithItsTimeItsBossOrItsRelease) {
    StartBossStage();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(cChaseCamera::get_StandCamera(), nullptr);
    cBossBehaviour& boss = *Behaviour();
    cBossOrbitPath path = OrbitOf(1);
    int calls = 0;

    // With its time: the hook runs while the time lasts, then the camera's own view is back.
    cBossCameraHook::Install(*mm, boss, 0.5f, [&] {
        ++calls;
        return cBossCameraHook::OrbitFrame(*mm, path, 1.0f, false);
    });
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, boss));
    Step();
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(path.m_Back) << "the orbit's end placed";
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_FALSE(static_cast<bool>(camera->func1));
    EXPECT_EQ(mm->get_BossCamera(), 0.0f);
    EXPECT_NEAR(Vector3::Distance(cChaseCamera::get_StandCamera()->transform()->localPosition(), camera->m_CameraPos),
                0, 1e-3f);

    // A path without length keeps the normal view while the hook runs.
    cBossOrbitPath flat;
    cBossCameraHook::Install(*mm, boss, 5.0f, [&] { return cBossCameraHook::OrbitFrame(*mm, flat, 0.5f, false); });
    Step();
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, boss));
    EXPECT_NEAR(Vector3::Distance(cChaseCamera::get_StandCamera()->transform()->localPosition(), camera->m_CameraPos),
                0, 1e-3f);

    // Another boss's release leaves it; its own takes it at once.
    const Obj<TavroEngine::GameObject> other = TavroEngine::GameObject::Create(u"other");
    EXPECT_FALSE(cBossCameraHook::Release(*mm, *other->AddComponent<cBoss001Behaviour>()));
    EXPECT_TRUE(cBossCameraHook::IsInstalled(*mm, boss));
    EXPECT_TRUE(cBossCameraHook::Release(*mm, boss));
    EXPECT_FALSE(static_cast<bool>(camera->func1));
    EXPECT_EQ(mm->get_BossCamera(), 0.0f);

    // A boss that is gone takes its hook with it on the next frame, without calling into it.
    const Obj<TavroEngine::GameObject> gone = TavroEngine::GameObject::Create(u"gone");
    cBossCameraHook::Install(*mm, *gone->AddComponent<cBoss001Behaviour>(), 5.0f, [&] {
        ADD_FAILURE() << "the hook of a destroyed boss was called";
        return true;
    });
    TavroEngine::Object::DestroyImmediate(gone);
    Step();
    EXPECT_FALSE(static_cast<bool>(camera->func1));
    EXPECT_EQ(mm->get_BossCamera(), 0.0f);
}

// The side view of a camera attack, at its full blend on either side: the drawn rider and the player's base (where
// the attack brings its boss) both inside the picture. Laid out from the resting view as the attacks give it, it
// hung 3 m short of the base and looked across the road with both out of the picture. The whole rider, wheels to
// helmet, stays inside with a margin, and so does a boss's body over the base (a flyer's from 1.3 to 2.5 m up);
// the camera stands clear of a body that reaches 2.3 m across (the storm dragon's wings): with its place 2 m to the
// side (the attack's offset taken in metres, not lanes) the dragon filled the picture and the rider stood at its
// edge, cut off at the bottom.
TEST_F(cBossCameraHookTest, TheSideViewKeepsTheRiderAndTheBossesPlaceInThePicture) {
    StartBossStage();
    ASSERT_NE(camera, nullptr);
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    ASSERT_NE(stand, nullptr);
    const Obj<TavroEngine::Camera> view = stand->GetComponent<TavroEngine::Camera>();
    ASSERT_NE(view, nullptr);
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetPlayer(), nullptr);
    ASSERT_NE(mm->GetPlayerBase(0), nullptr);
    cBossBehaviour& boss = *Behaviour();
    for (const int32_t side : {0, 1}) {
        cBossCameraHook::Install(*mm, boss, 5.0f,
                                 [&] { return cBossCameraHook::SideFrame(*mm, 1.0f, side, -2.0f, 0.0f, 3.0f, 21.0f); });
        Step();
        const Vector3 rider = player->GetPlayer()->transform()->position();
        const Vector3 base = mm->GetPlayerBase(0)->transform()->position();
        const std::array<std::pair<const char*, Vector3>, 6> marks{{
            {"the rider", rider + Vector3(0, 1, 0)},
            {"the wheels", rider + Vector3(0, 0.1f, 0)},
            {"the helmet", rider + Vector3(0, 2.2f, 0)},
            {"the base", base + Vector3(0, 1, 0)},
            {"a flyer's belly", base + Vector3(0, 1.3f, 0)},
            {"a flyer's back", base + Vector3(0, 2.5f, 0)},
        }};
        for (const auto& [what, p] : marks) {
            const Vector3 v = view->WorldToViewportPoint(p);
            EXPECT_GT(v.z, 0.0f) << "side " << side << ": " << what;
            EXPECT_TRUE(v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f)
                << "side " << side << ": " << what << " at " << v.x << ", " << v.y << " of the picture";
        }
        const Vector3 lens = stand->transform()->position();
        EXPECT_GT(Vector3::Distance(Vector3(lens.x, 0, lens.z), Vector3(base.x, 0, base.z)), 2.3f + 1.0f)
            << "side " << side << ": a boss's body over the base reaches the lens";
        EXPECT_TRUE(cBossCameraHook::Release(*mm, boss));
    }
}

// An orbit's key places are the attack's offsets from the resting view as given, on either side: its held view,
// looking back from over the road, frames the boss and what it sends at the rider (pushed on by the side views'
// forward measure, it left both specks far down the road).
TEST_F(cBossCameraHookTest, AnOrbitStandsWhereTheAttackPlacesIt) {
    StartBossStage();
    ASSERT_NE(camera, nullptr);
    ASSERT_GT(cBossCameraHook::ViewForward(*mm), 0.5f) << "the resting view stands further back than laid out";
    constexpr int32_t divisions = 16;
    for (const float side : {1.0f, -1.0f}) {
        cBossOrbitPath path;
        ASSERT_TRUE(cBossCameraHook::BuildOrbit(*mm, path, side, Vector3(-2, 0.5f, 3), 15.0f, Vector3(0, 1, 6), 10.0f,
                                                divisions));
        const auto& points = *path.m_Positions;
        ASSERT_GT(points.Count(), divisions);
        const Vector3 base = camera->m_CameraBasePos;
        EXPECT_NEAR(Vector3::Distance(points[0], base), 0, 1e-4f) << "side " << side;
        float middle = 1e9f;
        for (int32_t i = 0; i < points.Count(); ++i)
            middle = std::min(middle, Vector3::Distance(points[i], base + Vector3(-2 * side, 0.5f, 3)));
        EXPECT_LT(middle, 1e-3f) << "side " << side << ": the middle";
        EXPECT_NEAR(Vector3::Distance(points[points.Count() - 1], base + Vector3(0, 1, 6)), 0, 1e-3f)
            << "side " << side << ": the end";
    }
}

// The hooked normal view leans with the rider's steering (-25 degrees a full steer, about the view's axis), at the
// blend's start and on the hook's last call alike.
TEST_F(cBossCameraHookTest, TheNormalViewLeansWithTheSteering) {
    StartBossStage();
    ASSERT_NE(camera, nullptr);
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    ASSERT_NE(stand, nullptr);
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    for (const float steer : {0.0f, 0.8f, -1.0f}) {
        const Quaternion expected = Quaternion::Euler(camera->CameraPitchOld, 0, -25.0f * steer);
        player->SteerInputOld = steer;
        mm->set_BossCamera(5.0f);
        EXPECT_TRUE(cBossCameraHook::SideFrame(*mm, 0.0f, 0, -2.0f, 0.0f, 3.0f, 21.0f));
        EXPECT_NEAR(Quaternion::Angle(stand->transform()->localRotation(), expected), 0, 0.1f) << "steer " << steer;
        mm->set_BossCamera(0.0f);
        EXPECT_FALSE(cBossCameraHook::SideFrame(*mm, 1.0f, 0, -2.0f, 0.0f, 3.0f, 21.0f));
        EXPECT_NEAR(Quaternion::Angle(stand->transform()->localRotation(), expected), 0, 0.1f)
            << "steer " << steer << ", the last call";
    }
}

} // namespace BossTests
