// Self-moving effects and the billboard: Mat2Quat's worked matrices, the axial billboard's basis and its degenerate
// case, the per-frame roll step, drift and the lightning tilt's bounds.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/EffectMotion.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"

#include <cmath>

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

// Checks the billboard's matrix conversion and its facing, then the effects that move by
// themselves. Mat2Quat is called directly on known matrices, while the behaviours are made through
// MakeEffect, stepped and read from their transforms. Where a behaviour draws random values, the
// test either pins the range to one value or checks the bounds over many frames.
class EffectMotionTest : public ChaseStageTest {
protected:
    // Compares part by part, so q and -q count as different although they are the same rotation.
    // The sign that Mat2Quat picks is therefore checked as well.
    static void ExpectQuat(const Quaternion& q, float x, float y, float z, float w, const char* what) {
        EXPECT_NEAR(q.x, x, 1e-6f) << what;
        EXPECT_NEAR(q.y, y, 1e-6f) << what;
        EXPECT_NEAR(q.z, z, 1e-6f) << what;
        EXPECT_NEAR(q.w, w, 1e-6f) << what;
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }
};

TEST_F(EffectMotionTest, Mat2QuatOfTheWorkedMatrices) {
    // k numbers the parts x, y, z, w from 0, and the largest candidate is worked out first. For
    // the quarter turn z and w tie, and the earlier one, z, is kept. For zero columns all four
    // tie, so x is used: half the square root of 1 is 0.5.
    const struct {
        Vector3 m1, m2, m3;
        float x, y, z, w;
        const char* what;
    } table[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 0, 0, 1, "identity"},
        {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0, 1, 0, 0, "half turn about y"},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}, 1, 0, 0, 0, "half turn about x"},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 0, 0, 0.70710678f, 0.70710678f, "quarter turn about z, the tie keeps k 2"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f, 0, 0, 0, "zero columns: four equal candidates keep k 0"},
    };
    for (const auto& row : table)
        ExpectQuat(Eff_Billboard::Mat2Quat(row.m1, row.m2, row.m3), row.x, row.y, row.z, row.w, row.what);
}

TEST_F(EffectMotionTest, TheAxialBillboardTurnsItsYAxisToTheCameraAndKeepsItsRotationWhenDegenerate) {
    const Obj<GameObject> eye = GameObject::Create(u"Eye", {&ScriptClassOf<TavroEngine::Camera>()});
    // Camera::main() finds the camera by this tag.
    eye->set_tag(System::String(u"MainCamera"));
    const Obj<TavroEngine::Camera> main = TavroEngine::Camera::main();
    ASSERT_NE(main, nullptr);
    const Obj<GameObject> parent = GameObject::Create(u"beam");
    const Obj<Eff_Billboard> board = EffectTests::MakeEffect<Eff_Billboard>([](const Obj<Eff_Billboard>&) {}, parent);
    // The camera is 5 straight above, at right angles to the unrotated parent's forward along z,
    // so a basis exists.
    const Vector3 at = main->transform()->position() + Vector3(0, -5, 0);
    parent->transform()->set_position(at);
    Step(0.01);
    ExpectNear(board->transform()->up(), Vector3(0, 1, 0), "up points at the camera above");
    ExpectNear(board->transform()->forward(), Vector3(0, 0, 1), "forward stays the parent's");

    // The camera straight along the locked axis: no basis, the rotation stays.
    parent->transform()->set_rotation(Quaternion::Euler(-90, 0, 0)); // the parent's forward is along world y
    // Set after the parent's turn, which would otherwise carry the child along with it. The 30
    // degrees about z make any rewriting of the rotation visible in the dot product.
    const Quaternion kept = Quaternion::Euler(0, 0, 30);
    board->transform()->set_rotation(kept);
    Step(0.01);
    EXPECT_GT(Quaternion::Dot(board->transform()->rotation(), kept), 0.9999f);

    const Obj<Eff_Billboard> orphan = EffectTests::MakeEffect<Eff_Billboard>(
        [](const Obj<Eff_Billboard>& b) { b->transform()->set_rotation(Quaternion::Euler(10, 0, 0)); });
    Step(0.01);
    EXPECT_NEAR(orphan->transform()->eulerAngles().x, 10.0f, 1e-2f) << "an axis mode needs a parent";
}

TEST_F(EffectMotionTest, RollStepsDriftAndTilt) {
    // The steps fit 360 / (times x interval): 360 / 60 = 6. A product of 0 or below, here 0 and
    // -6, gives no turn at all.
    const struct { float times, interval, step; } steps[] = {{4, 15, 6}, {0, 15, 0}, {-2, 3, 0}};
    for (const auto& row : steps) {
        const Obj<Eff_RollingEffect> roll =
            EffectTests::MakeEffect<Eff_RollingEffect>([&](const Obj<Eff_RollingEffect>& r) {
                r->NumberOfTimes = row.times;
                r->Interval = row.interval;
            });
        Step(0.5);
        EXPECT_FLOAT_EQ(roll->Step(), row.step) << row.times << " x " << row.interval;
        EXPECT_NEAR(roll->transform()->localEulerAngles().y, row.step, 1e-3f) << "one step a frame, whatever the time";
    }

    // Equal lower and upper limits leave nothing to chance, so 4 x 0.25 s at 2 units a second must
    // give exactly 2.
    const Obj<Eff_RandomMove> drift = EffectTests::MakeEffect<Eff_RandomMove>([](const Obj<Eff_RandomMove>& m) {
        m->X_moveMINI = m->X_moveMAX = 2;
        m->Y_moveMINI = m->Y_moveMAX = 0;
        m->Z_moveMINI = m->Z_moveMAX = 0;
    });
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_NEAR(drift->transform()->position().x, 2.0f, 1e-4f) << "2 units a second along its own x";

    const Obj<Eff_Thunder01_RandomPos> bolt =
        EffectTests::MakeEffect<Eff_Thunder01_RandomPos>([](const Obj<Eff_Thunder01_RandomPos>&) {});
    for (int i = 0; i < 200; ++i) {
        Step(0.01);
        const Vector3 e = bolt->transform()->localEulerAngles();
        // Euler angles are read back as 0 to 360, so a tilt of -20 appears as 340 and is mapped
        // back by 340 - 360. The spare 0.01 in the bounds is for rounding.
        const auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
        ASSERT_LE(std::abs(signedAngle(e.x)), 20.01f);
        ASSERT_LE(std::abs(signedAngle(e.y)), 20.01f);
        ASSERT_NEAR(signedAngle(e.z), 0.0f, 1e-3f);
    }
}

} // namespace ChaseStageTests
