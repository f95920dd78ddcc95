// Placement on targets: the laser's ground point and its far limit, the wall hit's side, the follower's angle
// routing and locks, the camera-distance offset.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/TargetPlacement.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"

namespace ChaseStageTests {

using EffectTests::Child;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Places effects relative to other objects and compares the resulting transforms after one or two
// steps. Scenes are built from named objects because the wall hit finds its enemy by name, while
// the laser, follower and camera offset are handed their objects directly. MakeEffect runs a
// callback that fills the new effect's fields. Several checks depend on frame order: the laser
// must stay off once it has switched itself off, and the follower's angles arrive one update after
// its position.
class TargetPlacementTest : public ChaseStageTest {
protected:
    // Reuses a MapRoot already in the scene and creates one only when none is found, so the test
    // does not add a second object under that name.
    Obj<GameObject> Root() {
        const Obj<GameObject> found = GameObject::Find(System::String(u"MapRoot"));
        return found != nullptr ? found : GameObject::Create(u"MapRoot");
    }
};

TEST_F(TargetPlacementTest, TheLaserMarkGoesWhereTheBeamMeetsTheFloorUntilItPassesTheFarLimit) {
    // 3 - 10 * tan(45 + 90 degrees) = 3 + 10 = 13: a beam from height 10 tilted 45 degrees down
    // lands 10 ahead of its start at 3.
    EXPECT_NEAR(Eff_Boss009_Type002_LaserGrandCrossPos::GroundZ(3, 0, 10, 45), 13.0f, 1e-3f) << "tan 135 = -1";
    EXPECT_GT(Eff_Boss009_Type002_LaserGrandCrossPos::GroundZ(0, 0, 10, 0), 1e8f) << "level: far ahead";
    const Obj<GameObject> emitter = Child(nullptr, u"emitter"), origin = Child(nullptr, u"origin"),
                          mark = Child(nullptr, u"mark");
    emitter->transform()->set_localPosition(Vector3(0, 10, 0));
    emitter->transform()->set_localEulerAngles(Vector3(45, 0, 0));
    const Obj<Eff_Boss009_Type002_LaserGrandCrossPos> laser =
        EffectTests::MakeEffect<Eff_Boss009_Type002_LaserGrandCrossPos>(
            [&](const Obj<Eff_Boss009_Type002_LaserGrandCrossPos>& l) {
                l->m_rotObj = emitter;
                l->m_Origin = origin;
                l->GLObj = mark;
            });
    Step(0.01);
    // The same geometry from a start of 0: height 10 at 45 degrees gives z = 10.
    EXPECT_NEAR(mark->transform()->localPosition().z, 10.0f, 1e-3f);
    // The height of -7 is set by the effect; nothing in this scene supplies it.
    EXPECT_FLOAT_EQ(mark->transform()->localPosition().y, -7.0f);
    emitter->transform()->set_localEulerAngles(Vector3(-0.1f, 0, 0)); // read back as 359.9: tan 449.9 is about 573
    Step(0.01);
    // tan 449.9 equals tan 89.9, so the point is 0 - 10 * 573 = -5730, far below the limit.
    EXPECT_FALSE(laser->enabled()) << "a point below -500 switches it off";
    emitter->transform()->set_localEulerAngles(Vector3(45, 0, 0));
    // The mark is reset and the beam given a valid angle again: a laser that still ran would move
    // the mark back to z = 10.
    mark->transform()->set_localPosition(Vector3::zero());
    Step(0.01);
    EXPECT_FLOAT_EQ(mark->transform()->localPosition().z, 0.0f) << "and it stays off";
}

TEST_F(TargetPlacementTest, TheWallHitTakesTheMarksSideAndStaysWhenLevel) {
    const Obj<GameObject> root = Root();
    const Obj<GameObject> mark = Child(root, u"BikeBase0");
    const Obj<GameObject> enemy = Child(root, u"E0011(Clone)");
    // A second object with the bare name stands at x = 100. If the effect measured against it
    // instead of the clone, a mark at 3 would lie on its left and the first row would give -2.
    Child(root, u"E0011")->transform()->set_localPosition(Vector3(100, 0, 0));
    const struct {
        float markX;
        float expected;
    } table[] = {{3, 2}, {-3, -2}, {0, 7}};
    for (const auto& row : table) {
        mark->transform()->set_localPosition(Vector3(row.markX, 0, 0));
        const Obj<Eff_EnemyWallHitOffset> hit =
            EffectTests::MakeEffect<Eff_EnemyWallHitOffset>([](const Obj<Eff_EnemyWallHitOffset>& h) {
                // The starting x of 7 equals neither +2 nor -2, so the level row can tell an
                // untouched position from one written by the effect.
                h->m_pos_offset = 2;
                h->m_enemyObj_name = System::String(u"E0011");
                h->transform()->set_localPosition(Vector3(7, 0, 0));
            });
        Step(0.01);
        EXPECT_FLOAT_EQ(hit->transform()->localPosition().x, row.expected) << "mark at " << row.markX;
    }
}

TEST_F(TargetPlacementTest, TheFollowerRoutesAnglesTrailsByOneUpdateAndLocks) {
    const Obj<GameObject> target = Child(nullptr, u"target");
    target->transform()->set_position(Vector3(1, 2, 3));
    target->transform()->set_eulerAngles(Vector3(0, 30, 0));
    const Obj<Eff_ObjChase> chase = EffectTests::MakeEffect<Eff_ObjChase>([&](const Obj<Eff_ObjChase>& c) {
        c->m_seekObject = target;
        // x takes its angle from the target's y while y itself is locked, so the 30 degrees must
        // turn up on x alone.
        c->m_DivertX_ID = Eff_ObjChase::eDivertX_ID::X_ReferObjectY;
        c->m_LockY = true;
        c->m_LockPosZ = true;
    });
    Step(0.01);
    EXPECT_NEAR(chase->transform()->eulerAngles().x, 0.0f, 1e-3f) << "the angles of the update before (none yet)";
    // Position has no such delay: x and y arrive in the first update, and the locked z keeps its 0
    // instead of the target's 3.
    EXPECT_EQ(chase->transform()->position(), Vector3(1, 2, 0)) << "z kept";
    Step(0.01);
    EXPECT_NEAR(chase->transform()->eulerAngles().x, 30.0f, 1e-2f) << "x follows the target's y angle";
    EXPECT_NEAR(chase->transform()->eulerAngles().y, 0.0f, 1e-2f);

    const Obj<Eff_ObjChase> still = EffectTests::MakeEffect<Eff_ObjChase>([&](const Obj<Eff_ObjChase>& c) {
        c->m_seekObject = target;
        // The rotation starts at 20 about z, which the target does not have, so a write of the
        // target's angles or of zero would show. The position is unlocked and still follows.
        c->m_LockX = c->m_LockY = c->m_LockZ = true;
        c->transform()->set_eulerAngles(Vector3(0, 0, 20));
    });
    Step(0.01);
    EXPECT_NEAR(still->transform()->eulerAngles().z, 20.0f, 1e-2f) << "all locks: the rotation is not touched";
    EXPECT_EQ(still->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(TargetPlacementTest, TheCameraOffsetIsTheDistanceLessTheOffset) {
    const Obj<GameObject> base = Child(nullptr, u"base");
    base->transform()->set_position(Vector3(0, 0, 10));
    const Obj<GameObject> eye = GameObject::Create(u"Eye", {&ScriptClassOf<TavroEngine::Camera>()});
    eye->set_tag(System::String(u"MainCamera"));
    const Obj<Eff_Camera_to_Obj_IntervalOffset> offset = EffectTests::MakeEffect<Eff_Camera_to_Obj_IntervalOffset>(
        [&](const Obj<Eff_Camera_to_Obj_IntervalOffset>& o) { o->m_IntervalBass = base; });
    const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main();
    ASSERT_NE(main, nullptr);
    // The base is placed again relative to whichever camera main() returns, so the distance is 10
    // even if that is not the one created here.
    base->transform()->set_position(main->transform()->position() + Vector3(0, 0, 10));
    Step(0.01);
    // 10 less 0.5. The test sets no offset, so the 0.5 is the effect's default.
    EXPECT_NEAR(offset->transform()->localPosition().z, 9.5f, 1e-4f);
}

} // namespace ChaseStageTests
