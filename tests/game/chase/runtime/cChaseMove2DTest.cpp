// The 2D mover on the stage's clock: the three modes and their speeds, arrival, bounces off walls and bodies, the
// frozen state, the local limits, the boss's yield to a player steering against it, the player's real-time speed in
// slow motion, and the 2D-layer mover's start from its previous target.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cLayout.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

using V2 = TavroEngine::Vector2;
using V3 = TavroEngine::Vector3;

// Compares each axis on its own, so a failure shows which one is off; `what` labels it.
void NearMove(const V3& a, const V3& b, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// A contact with a collider on an object of that name, its first contact's normal `normal`.
Ref<TavroEngine::Collision2D> HitBy(const char* name, V2 normal, bool withContact = true) {
    auto hit = MakeRef<TavroEngine::Collision2D>();
    // The object's name decides the kind of bounce: the tests pass "L" and "U" for walls and
    // "enemy" for another body.
    hit->m_Collider = TavroEngine::GameObject::Create(System::String(name))->AddComponent<TavroEngine::BoxCollider2D>();
    // Without a contact the array is empty rather than null, which is the case a handler must
    // check before it reads the first normal.
    hit->m_Contacts = MakeRef<System::Array<TavroEngine::ContactPoint2D>>(withContact ? 1 : 0);
    if (withContact)
        (*hit->m_Contacts)[0].m_Normal = normal;
    return hit;
}

} // namespace

// Adds a standalone mover to the stage fixture. Tests call its collision handlers directly, so no
// physics contact has to be staged.
class cChaseMove2DTest : public ChaseStageTest {
protected:
    // A started mover at `at`, without a rigid body so that only the mover moves it.
    Obj<cChaseMove2D> Mover(V3 at = V3(0, 0, 0)) {
        const Obj<TavroEngine::GameObject> body = TavroEngine::GameObject::Create(u"body");
        body->transform()->set_position(at);
        const Obj<cChaseMove2D> mover = body->AddComponent<cChaseMove2D>();
        // Set before the first Step, so the stage is already there when Start and the first Update
        // run.
        mover->m_MakeMap = mm;
        Step(); // Start, and a first Update that moves nothing
        return mover;
    }
    static V3 At(const Obj<cChaseMove2D>& mover) { return mover->transform()->position(); }
};

TEST_F(cChaseMove2DTest, DirectionModeMovesTenTimesTheVelocityAndZeroStops) {
    const auto mover = Mover();
    EXPECT_FLOAT_EQ(mover->m_ScaleX, 2.6f);
    EXPECT_FLOAT_EQ(mover->m_ScaleZ, 0.4f);
    mover->SetDirection(3, 4);
    // The velocity (3, 4) is kept as a speed of 5 and the unit direction (0.6, 0.8), not as two
    // separate numbers.
    EXPECT_FLOAT_EQ(mover->GetSpeed(), 5);
    NearMove(mover->m_Dir, V3(0.6f, 0.8f, 0), "unit direction");
    Step(0.02);
    // 0.02 x 5 x 10 is exactly 1, so the position reached equals the unit direction.
    NearMove(At(mover), V3(0.6f, 0.8f, 0), "0.02 s x 5 x 10 along the direction");

    // Replacing one component has to rebuild the speed and the direction together: x becomes 2
    // while y must still read 4, although the unit vector has changed.
    mover->SetDirectionX(2);
    EXPECT_FLOAT_EQ(mover->GetDirectionX(), 2);
    EXPECT_FLOAT_EQ(mover->GetDirectionY(), 4);
    mover->SetDirectionY(-1);
    EXPECT_FLOAT_EQ(mover->GetDirectionX(), 2);
    EXPECT_FLOAT_EQ(mover->GetDirectionY(), -1);

    mover->SetDirection(0, 0);
    EXPECT_EQ(mover->GetSpeed(), 0);
    NearMove(mover->m_Dir, V3(0, 0, 0), "no division by zero");
    mover->SetSuction(0, 0);
    EXPECT_EQ(mover->m_SuctionSpeed, 0);
    const V3 before = At(mover);
    Step(0.02);
    NearMove(At(mover), before, "stopped");
}

TEST_F(cChaseMove2DTest, TargetModeScalesToPlaneUnitsAndLandsExactlyOnArrival) {
    const auto mover = Mover();
    mover->SetTargetEnemy(1, 2, 1, 0);
    // Lane 1 x 2.6 gives x 2.6 and depth 2 x 0.4 gives y 0.8. The speed is scaled by the lane
    // width too, so 1 becomes 2.6.
    NearMove(mover->m_Target, V3(2.6f, 0.8f, 0), "lane and depth scales");
    EXPECT_FLOAT_EQ(mover->GetSpeed(), 2.6f);
    EXPECT_TRUE(mover->m_UseTarget);
    EXPECT_FALSE(mover->m_TypeBoss);

    Step(0.25); // 0.65 of the 2.72 to go: no factor of 10 in target mode
    EXPECT_NEAR(At(mover).magnitude(), 0.65f, 1e-3f);
    for (int i = 0; i < 3; ++i)
        Step(0.25);
    EXPECT_TRUE(mover->m_UseTarget) << "0.12 short";
    // Four steps of 2.6 x 0.25 = 0.65 make 2.6 of the 2.72.
    EXPECT_NEAR(At(mover).magnitude(), 2.6f, 1e-3f);
    // A fifth full step would reach 3.25, past the target. The mover is placed on the target
    // instead, and target mode and speed are both cleared.
    Step(0.25); // this one would pass it: lands on it
    NearMove(At(mover), V3(2.6f, 0.8f, 0), "exactly on the target");
    EXPECT_FALSE(mover->m_UseTarget);
    EXPECT_EQ(mover->GetSpeed(), 0);
}

TEST_F(cChaseMove2DTest, BouncesOffWallsKeepSpeedAndOffBodiesSlowDownForHalfASecond) {
    const auto mover = Mover();
    mover->SetDirection(3, 4);
    mover->OnCollisionEnter2D(HitBy("L", V2(1, 0)));
    EXPECT_TRUE(mover->m_Hit);
    // The direction changes from (0.6, 0.8) to (-0.6, 0.8); its length stays 1, so the speed needs
    // no correction.
    NearMove(mover->m_Dir, V3(-0.6f, 0.8f, 0), "a side wall flips x only");
    mover->OnCollisionEnter2D(HitBy("U", V2(0, -1)));
    NearMove(mover->m_Dir, V3(-0.6f, -0.8f, 0), "a depth wall flips y only");
    EXPECT_EQ(mover->m_HitCount, 0) << "walls keep the full speed";
    // Leaving a contact only clears m_Hit, so the handler has to cope with a null collision.
    mover->OnCollisionExit2D(nullptr);
    EXPECT_FALSE(mover->m_Hit);

    // Another body head on: the direction turns halfway to its mirror image, and the step is halved.
    mover->SetDirection(0, 1);
    mover->OnCollisionEnter2D(HitBy("enemy", V2(1, 0)));
    EXPECT_FLOAT_EQ(mover->m_HitCount, cChaseMove2D::HIT_WAIT_RATE);
    EXPECT_EQ(mover->m_ContactNormal.x, 1);
    NearMove(mover->m_Dir, V3(0, 1, 0), "mirroring (0, 1) about (1, 0) leaves it");
    // A glancing hit: (1, 0) mirrored about the diagonal normal is (0, 1); halfway between is the diagonal.
    mover->SetDirection(1, 0);
    // The mirror image is d - 2(d.n)n: d.n is -0.707, so (1, 0) + 1.414 x (-0.707, 0.707) gives
    // (0, 1).
    mover->OnCollisionEnter2D(HitBy("enemy", V2(-0.70710678f, 0.70710678f)));
    NearMove(mover->m_Dir, V3(0.70710678f, 0.70710678f, 0), "spherical halfway to the mirror image");

    mover->SetDirection(1, 0);
    // Sets the slowdown by hand, so the distance below depends on the counter alone and not on a
    // turned direction.
    mover->m_HitCount = cChaseMove2D::HIT_WAIT_RATE;
    const V3 start = At(mover);
    Step(0.1);
    // 0.1 s x speed 1 x 0.5 x 10 moves it 0.5, and the counter drops from 0.5 to 0.4.
    EXPECT_NEAR(At(mover).x - start.x, 0.1f * 1 * 0.5f * 10, 1e-4f) << "half speed right after the bounce";
    EXPECT_NEAR(mover->m_HitCount, 0.4f, 1e-5f);
    // Four of these steps use up the remaining 0.4; the fifth would take the counter to -0.1
    // without the lower bound.
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    EXPECT_EQ(mover->m_HitCount, 0) << "counts down to 0, not below";

    // Without contacts a body hit changes nothing but m_Hit.
    mover->OnCollisionEnter2D(HitBy("enemy", V2(0, 1), false));
    NearMove(mover->m_Dir, V3(1, 0, 0), "no contact, no bounce");
    EXPECT_EQ(mover->m_HitCount, 0);
}

TEST_F(cChaseMove2DTest, FrozenClampsDepthOnlyAndLocalLimitsHold) {
    const auto mover = Mover(V3(0, 5, 0));
    // The range is in world units: y 5 comes down to 2 itself, not to 2 x the depth scale.
    mover->SetYRange(-1, 2);
    mover->SetDirection(1, 0);
    // Preset to a value above 0, so that a countdown during the frozen step would show.
    mover->m_HitCount = 0.3f;
    mover->m_Freeze = true;
    Step(0.1);
    NearMove(At(mover), V3(0, 2, 0), "clamped into the depth range, not moved");
    EXPECT_FLOAT_EQ(mover->m_HitCount, 0.3f) << "a frozen mover does not count down";

    mover->m_Freeze = false;
    mover->m_HitCount = 0;
    mover->transform()->set_position(V3(0, 0, 3));
    // 100 x 10 x 0.1 s would carry it 100 units to the right, far past the limit of 7.6.
    mover->SetDirection(100, 0);
    Step(0.1);
    NearMove(At(mover), V3(7.6f, 0, 0), "x held to the limit, z forced to 0");
    mover->SetDirection(-1000, 0);
    Step(0.1);
    EXPECT_FLOAT_EQ(At(mover).x, -7.6f);

    // The locks capture on their first frame and hold from then on.
    mover->SetDirection(1, 1);
    // Set while the mover stands at the left limit. The first step fixes x, which is why lockedX
    // is read only after it.
    mover->m_LockX = true;
    Step(0.1);
    const float lockedX = At(mover).x;
    Step(0.1);
    EXPECT_FLOAT_EQ(At(mover).x, lockedX);
    // Speed 1.414 along the diagonal is 1 unit per axis in 0.1 s, so two steps lift y well past
    // 0.5 while x stands still.
    EXPECT_GT(At(mover).y, 0.5f) << "y still moves";
    mover->m_LockX = false;
    Step(0.1);
    EXPECT_GT(At(mover).x, lockedX) << "released";
}

TEST_F(cChaseMove2DTest, ABossYieldsToThePlayerSteeringAgainstIt) {
    // The yield depends on the player's position and steering, so this test needs the built stage
    // with its player.
    BuildStage();
    Step();
    const Obj<cChasePlayer> player = mm->get_ChasePlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->Collision2D, nullptr);
    Obj<cChaseMove2D> playerBody = player->Collision2D->GetComponent<cChaseMove2D>();
    if (playerBody == nullptr)
        playerBody = player->Collision2D->AddComponent<cChaseMove2D>();
    const V3 q = player->Collision2D->transform()->position();

    const auto boss = Mover(q + V3(-0.5f, 0, 0)); // left of the player, overlapping it
    // Mover has run a frame since the position was given, so it is set again.
    boss->transform()->set_position(q + V3(-0.5f, 0, 0));
    // Solves y = (depth + GetBossZ()) x m_ScaleZ for the player's height, so the way to the target
    // leads sideways through the player.
    const float depth = q.y / boss->m_ScaleZ - mm->GetBossZ();
    // The boss heads right, so negative steering is against it. -1 makes it yield but -0.05 is too
    // weak to count; steering to the right never stops it.
    const struct {
        float steer;
        bool yields;
    } cases[] = {{-1, true}, {-0.05f, false}, {0.1f, false}, {1, false}};
    for (const auto& c : cases) {
        boss->transform()->set_position(q + V3(-0.5f, 0, 0));
        // A yield in the case before leaves a wait running, which would hold the boss in this case
        // as well.
        boss->m_DontMoveCount = 0;
        boss->SetTarget(3, depth, 1, 0); // to the right, through the player
        EXPECT_TRUE(boss->m_TypeBoss);
        player->SteerInput = c.steer;
        // Updates this mover alone; a whole frame would also run the stage and could move the
        // player away from q.
        boss->ForceUpdate();
        if (c.yields) {
            EXPECT_EQ(boss->GetSpeed(), 0) << c.steer;
            EXPECT_FLOAT_EQ(boss->m_DontMoveCount, cChaseMove2D::DONT_MOVE_TIMER) << c.steer;
            EXPECT_FLOAT_EQ(At(boss).x, q.x - 0.5f) << "does not push into the player";
        } else {
            EXPECT_GT(At(boss).x, q.x - 0.5f) << "steering " << c.steer << " lets it move on";
        }
    }
    // After the wait it stays put until its speed is set anew.
    boss->transform()->set_position(q + V3(-0.5f, 0, 0));
    boss->SetTarget(3, depth, 1, 0);
    player->SteerInput = -1;
    boss->ForceUpdate();
    player->SteerInput = 0;
    // The player no longer steers and the wait runs out, yet the boss stays: yielding set its
    // speed to 0 and nothing in the countdown restores it.
    for (int i = 0; i < 20; ++i)
        boss->ForceUpdate();
    EXPECT_EQ(boss->m_DontMoveCount, 0);
    EXPECT_FLOAT_EQ(At(boss).x, q.x - 0.5f);
    // The target was kept through the yield, so a new speed alone is enough to go on.
    boss->SetSpeed(1);
    boss->ForceUpdate();
    EXPECT_GT(At(boss).x, q.x - 0.5f);
}

TEST_F(cChaseMove2DTest, ThePlayersBodyKeepsRealTimeSpeedInSlowMotion) {
    const auto bike = Mover();
    const auto other = Mover();
    bike->set_IsPlayer(true);
    bike->SetDirection(1, 0);
    other->SetDirection(1, 0);
    Tovrin1::Chase::cChaseTimer::slow(0.5f, 100);
    Step(0.02);
    // Read back from the clock because slow motion has already scaled it. A delta of 0.01 moves
    // the other body 0.1, while the player's body divides by 0.5 and moves 0.2.
    const float dt = TavroEngine::Time::deltaTime();
    EXPECT_NEAR(At(other).x, dt * 10, 1e-5f);
    EXPECT_NEAR(At(bike).x, dt / 0.5f * 10, 1e-5f);
    // The slow motion belongs to the static chase timer, so it is ended here rather than carried
    // into the next test.
    Tovrin1::Chase::cChaseTimer::EndChase();
}

TEST_F(cChaseMove2DTest, GuiMoverStartsFromThePreviousTarget) {
    Tovrin1::Sys::cLayout::Setup();
    const Obj<TavroEngine::GameObject> panel = TavroEngine::GameObject::Create(u"panel");
    const Obj<cChaseMoveGUI3D> move = panel->AddComponent<cChaseMoveGUI3D>();
    // A duration of 0 places the panel at once and leaves nothing to wait for.
    move->SetTo(V3(10, 20, 5), 2, Tovrin1::Sys::eLayout::LEFT, 0);
    const V3 placed = panel->transform()->localPosition();
    EXPECT_EQ(move->m_Wait, 0);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().z, panel->transform()->localScale().x);

    move->SetTo(V3(50, 20, 5), 4, Tovrin1::Sys::eLayout::LEFT, 1);
    NearMove(panel->transform()->localPosition(), placed, "nothing written until the update");
    Step(0.25);
    // Part way: where an immediate placement of the blended position and scale puts a twin panel.
    const float t = move->m_LapTime / 1.0f;
    ASSERT_GT(t, 0);
    ASSERT_LT(t, 1);
    const Obj<TavroEngine::GameObject> twin = TavroEngine::GameObject::Create(u"twin");
    // At t = 0.25 the twin would stand at x 10 + 40 x 0.25 = 20 with scale 2 + 2 x 0.25 = 2.5.
    // Comparing two panels avoids repeating the layout's conversion here.
    twin->AddComponent<cChaseMoveGUI3D>()->SetTo(V3(10 + 40 * t, 20, 5), 2 + 2 * t, Tovrin1::Sys::eLayout::LEFT, 0);
    NearMove(panel->transform()->localPosition(), twin->transform()->localPosition(), "blended position");
    NearMove(panel->transform()->localScale(), twin->transform()->localScale(), "blended scale");

    // Interrupts the move on its way to x 50. The new one starts from x 50 and scale 4, so the
    // panel does not continue from where it was drawn.
    move->SetTo(V3(90, 20, 5), 6, Tovrin1::Sys::eLayout::LEFT, 1);
    NearMove(move->m_Pos, V3(50, 20, 5), "from the previous target, not the half-way point");
    EXPECT_FLOAT_EQ(move->m_Scale, 4);
    // 1.5 s in all, more than the 1 s the move takes.
    for (int i = 0; i < 6; ++i)
        Step(0.25);
    EXPECT_EQ(move->m_Wait, 0) << "idle once there";
    const V3 arrived = panel->transform()->localPosition();
    const V3 arrivedScale = panel->transform()->localScale();
    move->SetTo(V3(90, 20, 5), 6, Tovrin1::Sys::eLayout::LEFT, 0);
    NearMove(arrived, panel->transform()->localPosition(), "the move ended where an immediate placement puts it");
    NearMove(arrivedScale, panel->transform()->localScale(), "with the same scale");
    Tovrin1::Sys::cLayout::Remove();
}

} // namespace ChaseStageTests
