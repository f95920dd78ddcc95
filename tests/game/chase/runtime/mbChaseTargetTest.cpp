// The touch test against an enemy's volume as the chase camera sees it, and the viewport clip it shares with the
// collider display.
#include "game/chase/runtime/mbChaseTarget.h"

#include <gtest/gtest.h>

#include "engine/core/object/base/Object.h"
#include "engine/physics/Collider.h"
#include "engine/script/api/Collider.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/ChaseViewportClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/runtime/ChaseViewFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/CapsuleAxis.h"
#include "tests/support/TempDirectory.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::BoxCollider;
using TavroEngine::CapsuleCollider;
using TavroEngine::SphereCollider;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// The script API sets neither a capsule's height nor its axis: the native collider takes the height, and the axis
// as a load gives it.
void ShapeCapsule(const Obj<CapsuleCollider>& capsule, float radius, float height, int direction) {
    capsule->set_radius(radius);
    auto* native = dynamic_object_cast<::CapsuleCollider>(::Object::IDToPointer(capsule.GetInstanceID()));
    ASSERT_NE(native, nullptr);
    native->SetHeight(height);
    ASSERT_TRUE(LoadCapsuleDirection(*native, direction));
    native->AwakeFromLoad(kDefaultAwakeFromLoad);
}

class TouchTargetTest : public ChaseViewTest {
protected:
    Obj<mbChaseTarget> TargetOn(const Obj<TavroEngine::GameObject>& volume) {
        const Obj<mbChaseTarget> target = volume->AddComponent<mbChaseTarget>();
        target->m_Collider = volume;
        return target;
    }
    Vector2 Screen(Vector3 world) {
        const Vector3 s = view->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    }
};

// Score = (R - d) / R with R the projected radius plus the tolerance and d the touch's distance from the centre.
TEST_F(TouchTargetTest, SphereScoreFallsFromOneAtTheCentreToZeroAtTheWidenedOutline) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0));
    enemy->AddComponent<SphereCollider>()->set_radius(1.0f);
    const Obj<mbChaseTarget> target = TargetOn(enemy);
    const Vector2 centre = Screen(Vector3(0, 0, 0));
    const float projected =
        Vector3::Distance(view->WorldToScreenPoint(Vector3(0, 0, 0)), view->WorldToScreenPoint(Vector3(0, 1, 0)));
    ASSERT_GT(projected, 20.0f);
    const float tolerance = 10;
    const float r = projected + tolerance;
    const struct {
        float d;
        float expected;
    } rows[] = {{0, 1.0f}, {r * 0.5f, 0.5f}, {r * 0.75f, 0.25f}, {r, 0}, {r + 5, 0}};
    for (const auto& row : rows)
        EXPECT_NEAR(target->IsInner(centre + Vector2(row.d, 0), tolerance), row.expected, 1e-4f) << row.d;
}

TEST_F(TouchTargetTest, SphereCentreInFrontOfTheNearPlaneScoresNothingEvenWhenItsSurfaceIsSeen) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, -9.8f)); // 0.2 m from the camera, near is 0.3
    enemy->AddComponent<SphereCollider>()->set_radius(5.0f);
    EXPECT_EQ(TargetOn(enemy)->IsInner(Vector2(320, 240), 10), 0);
}

TEST_F(TouchTargetTest, CapsuleSeenEndOnIsScoredAsOneSphereAtItsMiddle) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0));
    const Obj<CapsuleCollider> capsule = enemy->AddComponent<CapsuleCollider>();
    ShapeCapsule(capsule, 0.5f, 3.0f, 2); // along the view
    const Obj<mbChaseTarget> target = TargetOn(enemy);
    const Vector2 touch = Screen(Vector3(0, 0, 0)) + Vector2(8, 0);
    const float score = target->IsInner(touch, 10);
    EXPECT_GT(score, 0);
    EXPECT_FLOAT_EQ(score, target->IsInnerSpherer(touch, 10, Vector3(0, 0, 0), 0.5f));
}

TEST_F(TouchTargetTest, CapsuleAcrossTheViewScoresAlongItsLineAndAtItsEnds) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0));
    const Obj<CapsuleCollider> capsule = enemy->AddComponent<CapsuleCollider>();
    ShapeCapsule(capsule, 0.5f, 5.0f, 0); // ends at x = -2 and 2
    const Obj<mbChaseTarget> target = TargetOn(enemy);
    EXPECT_NEAR(target->IsInner(Screen(Vector3(1, 0, 0)), 5), 1.0f, 1e-4f); // on the line
    EXPECT_GT(target->IsInner(Screen(Vector3(2.3f, 0, 0)), 5), 0);          // round the end
    EXPECT_EQ(target->IsInner(Screen(Vector3(1, 2, 0)), 5), 0);             // well off the line
}

TEST_F(TouchTargetTest, BoxScoresExactlyOneStrictlyInsideItsHullAndNothingOnIt) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0));
    enemy->AddComponent<BoxCollider>()->set_size(Vector3(2, 2, 2));
    const Obj<mbChaseTarget> target = TargetOn(enemy);
    const Vector2 centre = Screen(Vector3(0, 0, 0));
    EXPECT_EQ(target->IsInner(centre, 0), 1.0f);
    const float right = (*target->sup)[0].y; // the hull's largest screen x
    EXPECT_GT(right, centre.x);
    EXPECT_EQ(target->IsInner(Vector2(right, centre.y), 0), 0);
    EXPECT_EQ(target->IsInner(Vector2(right - 0.5f, centre.y), 0), 1.0f);
    EXPECT_EQ(target->IsInner(Vector2(right + 1, centre.y), 50), 0); // the tolerance plays no part for boxes
}

// A volume whose boxes are all disabled gets no box verdict, though a hull from the previous call is still there.
TEST_F(TouchTargetTest, VolumeWithoutEnabledBoxesIsNotJudgedOnAnEarlierHull) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> box = enemy->AddComponent<BoxCollider>();
    box->set_size(Vector3(2, 2, 2));
    const Obj<mbChaseTarget> target = TargetOn(enemy);
    const Vector2 centre = Screen(Vector3(0, 0, 0));
    ASSERT_EQ(target->IsInner(centre, 0), 1.0f);
    box->set_enabled(false);
    EXPECT_EQ(target->IsInner(centre, 0), 0);
}

// The volume is the first collision object on the enemy layer with an enabled collider; without one the component
// removes itself.
TEST_F(TouchTargetTest, StartFindsTheVolumeOnTheEnemyLayerOrRemovesTheComponent) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0), 0);
    const Obj<TavroEngine::GameObject> wrongLayer = Thing(Vector3(0, 0, 0), 12);
    const Obj<TavroEngine::GameObject> disabled = Thing(Vector3(0, 0, 0), 10);
    const Obj<TavroEngine::GameObject> volume = Thing(Vector3(0, 0, 0), 10);
    for (const Obj<TavroEngine::GameObject>& child : {wrongLayer, disabled, volume}) {
        child->transform()->set_parent(enemy->transform());
        child->AddComponent<cChaseCollision>();
        child->AddComponent<SphereCollider>();
    }
    disabled->GetComponent<SphereCollider>()->set_enabled(false);
    const Obj<mbChaseTarget> target = enemy->AddComponent<mbChaseTarget>();
    Step();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Collider, volume);

    const Obj<TavroEngine::GameObject> bare = Thing(Vector3(0, 0, 0), 10);
    bare->AddComponent<SphereCollider>(); // a collider, but no collision object
    const Obj<mbChaseTarget> none = bare->AddComponent<mbChaseTarget>();
    Step();
    Step();
    EXPECT_EQ(bare->GetComponent<mbChaseTarget>(), nullptr);
}

TEST_F(TouchTargetTest, NoCameraOrNoVolumeScoresNothing) {
    const Obj<TavroEngine::GameObject> enemy = Thing(Vector3(0, 0, 0));
    enemy->AddComponent<SphereCollider>();
    const Obj<mbChaseTarget> target = TargetOn(enemy);
    target->m_Collider = nullptr;
    EXPECT_EQ(target->IsInner(Vector2(320, 240), 10), 0);
    target->m_Collider = enemy;
    cChaseCamera::m_TrueCamera = nullptr; // and no camera tagged as the main one
    EXPECT_EQ(target->IsInner(Vector2(320, 240), 10), 0);
}

// The chase camera's tap target search over the stage's bosses and enemies, each an object with a sphere volume.
TEST_F(TouchTargetTest, ATapAimsAtTheBestScoredTargetBossesFirstAndOnlyInABossMission) {
    BuildStage();
    Step();
    cChaseCamera::m_TrueCamera = view->gameObject();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const auto body = [&](Vector3 at, float radius) {
        const auto e = MakeRef<Tovrin1::Chase::cChaseEnemy>();
        e->m_Object = Thing(at);
        e->m_Object->AddComponent<SphereCollider>()->set_radius(radius);
        TargetOn(e->m_Object);
        return e;
    };
    // Seen from the view: an enemy at the centre, a second at the same place, one a little right, a boss on the
    // centre too; the tolerance differs (48 px for the boss, 24 for enemies at 480 px high).
    const auto first = body(Vector3(0, 0, 0), 0.5f);
    const auto twin = body(Vector3(0, 0, 0), 0.5f);
    const auto right = body(Vector3(1.2f, 0, 0), 0.5f);
    const auto boss = body(Vector3(0, 0, 0), 0.5f);
    mm->m_ChaseEnemies = {right, first, twin};
    mm->m_ChaseBoss = {boss, nullptr, nullptr, nullptr, nullptr};
    const Vector2 centre = Screen(Vector3(0, 0, 0));
    const Vector2 onRight = Screen(Vector3(1.2f, 0, 0));
    const auto savedGoal = cMakeMap::m_MissionGoal;
    using G = cMakeMap::eMissionGoal;
    const struct {
        G goal;
        Vector2 at;
        Ref<Tovrin1::Chase::cChaseEnemy> expected;
        const char* what;
    } rows[] = {
        {G::ARRIVAL, centre, first, "the best score, the first of two equal ones"},
        {G::ARRIVAL, onRight, right, "the one under the touch"},
        {G::BOSS, onRight, right, "a boss far from the touch loses to the enemy under it"},
        {G::BOSS, centre, boss, "on the centre the boss, found first, keeps its tie"},
        {G::ARRIVAL, Vector2(20, 20), nullptr, "nothing near the touch"},
    };
    for (const auto& r : rows) {
        cMakeMap::m_MissionGoal = r.goal;
        EXPECT_EQ(camera->SearchTapTarget(r.at), r.expected) << r.what;
    }
    // A touch that finds a target makes it the tapped enemy and drops a floor tap; a new one moves the mark.
    cMakeMap::m_MissionGoal = G::ARRIVAL;
    player->TappedFloor = true;
    ASSERT_TRUE(camera->TapTarget(centre));
    EXPECT_EQ(player->TappedEnemy, first);
    EXPECT_TRUE(first->get_Targeted());
    EXPECT_FALSE(player->TappedFloor);
    ASSERT_TRUE(camera->TapTarget(onRight));
    EXPECT_EQ(player->TappedEnemy, right);
    EXPECT_FALSE(first->get_Targeted());
    EXPECT_TRUE(right->get_Targeted());
    EXPECT_FALSE(camera->TapTarget(Vector2(20, 20)));
    EXPECT_EQ(player->TappedEnemy, right) << "a touch that finds nothing leaves the target to the road tap";
    player->TappedEnemy = nullptr;
    mm->m_ChaseEnemies.clear();
    mm->m_ChaseBoss = {};
    cMakeMap::m_MissionGoal = savedGoal;
}

TEST(ChaseViewportClip, CalcLineCrossAnswersTheParameterOnTheFirstSegment) {
    const struct {
        Vector2 a, b, c, d;
        float expected;
    } rows[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, 0.5f},  // crossing in the middle of both
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, -1},     // parallel
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, -1},    // beyond the end of the first
        {{0, 0}, {2, 0}, {1, 0.5f}, {1, 2}, -1},  // the second stops short
        {{0, 0}, {4, 0}, {1, -1}, {1, 1}, 0.25f}, // parameter on the first, not the second
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(ChaseViewportClip::CalcLineCross(row.a, row.b, row.c, row.d), row.expected);
}

TEST_F(ChaseViewTest, LineClipRejectsUnseenSegmentsAndCutsOthersToTheView) {
    // Both ends behind the near plane; both far left of the view.
    Vector3 p(0, 0, -12), q(1, 0, -11);
    EXPECT_EQ(ChaseViewportClip::LineClip(*view, p, q), 1);
    p = Vector3(-100, 0, 0);
    q = Vector3(-100, 1, 5);
    EXPECT_EQ(ChaseViewportClip::LineClip(*view, p, q), 1);
    // Wholly inside: untouched.
    p = Vector3(-1, 0, 0);
    q = Vector3(1, 0, 0);
    EXPECT_EQ(ChaseViewportClip::LineClip(*view, p, q), 0);
    EXPECT_EQ(p, Vector3(-1, 0, 0));
    EXPECT_EQ(q, Vector3(1, 0, 0));
    // Across the whole view: both ends come back on the left and right edges, still on the line.
    p = Vector3(-50, 0, 0);
    q = Vector3(50, 0, 0);
    ASSERT_EQ(ChaseViewportClip::LineClip(*view, p, q), 0);
    for (const Vector3& end : {p, q}) {
        const Vector3 v = view->WorldToViewportPoint(end);
        EXPECT_GE(v.x, 0.0f);
        EXPECT_LE(v.x, 1.0f);
        EXPECT_NEAR(std::min(v.x, 1 - v.x), 0, 1e-3f);
        EXPECT_NEAR(end.y, 0, 1e-4f);
        EXPECT_NEAR(end.z, 0, 1e-4f);
    }
    // One end behind the camera: moved to just past the near plane.
    p = Vector3(0, 0, -20);
    q = Vector3(0, 0, 0);
    ASSERT_EQ(ChaseViewportClip::LineClip(*view, p, q), 0);
    EXPECT_NEAR(view->WorldToViewportPoint(p).z, 0.3f, 1e-3f);
}

// The camera's own tap handling: a touch of the screen on an enemy aims at it; one on nothing is left to the road
// (this course has no road surface, so it changes nothing).
TEST_F(TouchTargetTest, ATouchOnAnEnemyMakesItTheTappedEnemyAndOneOnNothingIsARoadTap) {
    TempDirectory temp;
    GameSysTests::ScriptedInput scripted;
    ASSERT_TRUE(scripted.Start(temp.Path()));
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 1136, 640}); // the scripted phone's pixels
    BuildStage();
    Step();
    cChaseCamera::m_TrueCamera = view->gameObject();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    const auto enemy = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    enemy->m_Object = Thing(Vector3(0.5f, 0.3f, 0));
    enemy->m_Object->AddComponent<SphereCollider>()->set_radius(0.5f);
    TargetOn(enemy->m_Object);
    mm->m_ChaseEnemies = {enemy};
    const auto savedGoal = cMakeMap::m_MissionGoal;
    cMakeMap::m_MissionGoal = cMakeMap::eMissionGoal::ARRIVAL;
    const Vector2 on = Screen(Vector3(0.5f, 0.3f, 0));
    // Touches in the 2D layer's world units: the screen's centre is 0, 0.
    ASSERT_TRUE(scripted.Load(GameSysTests::ScriptedInput::Tap(2, on.x - 568, on.y - 320) +
                              GameSysTests::ScriptedInput::Tap(6, -500, 280)));
    player->TappedFloor = true;
    bool jump = false, slide = false;
    const auto frameTo = [&](int64_t frame) {
        while (scripted.frame() < frame) {
            scripted.Deliver();
            camera->UpdateTap(jump, slide, 1.0f / 60.0f);
        }
    };
    frameTo(3);
    EXPECT_EQ(player->TappedEnemy, enemy) << "the touch on the enemy aims at it";
    EXPECT_TRUE(enemy->get_Targeted());
    EXPECT_FALSE(player->TappedFloor) << "in place of the floor point";
    frameTo(8);
    EXPECT_EQ(player->TappedEnemy, enemy) << "a touch on nothing is a road tap, which missed the road here";
    player->TappedEnemy = nullptr;
    mm->m_ChaseEnemies.clear();
    cMakeMap::m_MissionGoal = savedGoal;
    scripted.Stop();
}

} // namespace
} // namespace ChaseStageTests
