// Collider shaping on course and enemy prefabs: boxes connected to a face of another box (also in chains), boxes
// grown to span a target, spheres kept on targets, and rings of spheres or boxes.
#include "game/chase/runtime/mbChaseColliderShaping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/script/api/Collider.h"
#include "tests/game/chase/runtime/ChaseViewFixture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::BoxCollider;
using TavroEngine::SphereCollider;
using TavroEngine::Vector3;

// Compares each axis with an absolute tolerance of 1e-4. The checks do not stop the test, so one
// run reports all the axes that are off.
void ExpectShape(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class ShapingTest : public ChaseViewTest {};

// Target box centre (1, 2, 3), size (2, 4, 6); length 1, adder (0.5, 0.5, 0.5), offset (10, 20, 30).
TEST_F(ShapingTest, ConnectPlacesABoxAgainstEachFaceOfTheTargetBox) {
    // On the connected axis the size is the length and the centre lies half a length outside the
    // target's face: CONNECT_MX gives 1 - 2/2 - 1/2 = -0.5, CONNECT_PY gives 2 + 4/2 + 1/2 = 4.5.
    // Offset and adder act on the other two axes only: for CONNECT_MX the y centre is 2 + 20 = 22
    // and the y size 4 + 0.5 = 4.5.
    const struct {
        eConnectSide side;
        Vector3 center, size;
    } rows[] = {
        {eConnectSide::CONNECT_MX, {-0.5f, 22, 33}, {1, 4.5f, 6.5f}},
        {eConnectSide::CONNECT_PX, {2.5f, 22, 33}, {1, 4.5f, 6.5f}},
        {eConnectSide::CONNECT_MY, {11, -0.5f, 33}, {2.5f, 1, 6.5f}},
        {eConnectSide::CONNECT_PY, {11, 4.5f, 33}, {2.5f, 1, 6.5f}},
        {eConnectSide::CONNECT_MZ, {11, 22, -0.5f}, {2.5f, 4.5f, 1}},
        {eConnectSide::CONNECT_PZ, {11, 22, 6.5f}, {2.5f, 4.5f, 1}},
    };
    for (const auto& row : rows) {
        const Obj<TavroEngine::GameObject> target = Thing(Vector3(0, 0, 0));
        const Obj<BoxCollider> targetBox = target->AddComponent<BoxCollider>();
        targetBox->set_center(Vector3(1, 2, 3));
        targetBox->set_size(Vector3(2, 4, 6));
        // Switched off before the update, so the enabled check below passes only if the new box,
        // enabled by default, took over this state.
        targetBox->set_enabled(false);
        const Obj<TavroEngine::GameObject> self = Thing(Vector3(0, 0, 0));
        const Obj<BoxCollider> box = self->AddComponent<BoxCollider>();
        const Obj<mbChaseColliderConnect> connect = self->AddComponent<mbChaseColliderConnect>();
        connect->m_Target = target;
        connect->m_Side = row.side;
        connect->m_Adder = Vector3(0.5f, 0.5f, 0.5f);
        connect->m_Offset = Vector3(10, 20, 30);
        connect->UpdateSub();
        ExpectShape(box->center(), row.center, "center");
        ExpectShape(box->size(), row.size, "size");
        EXPECT_FALSE(box->enabled()); // follows the target box
        EXPECT_TRUE(connect->m_UpdateDone);
    }
}

TEST_F(ShapingTest, ConnectOnTopOfAUnitBoxMatchesTheWorkedValue) {
    const Obj<TavroEngine::GameObject> target = Thing(Vector3(0, 0, 0));
    target->AddComponent<BoxCollider>()->set_size(Vector3(2, 2, 2));
    const Obj<TavroEngine::GameObject> self = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> box = self->AddComponent<BoxCollider>();
    const Obj<mbChaseColliderConnect> connect = self->AddComponent<mbChaseColliderConnect>();
    // Only the target is set, so the test also pins the defaults: top side, length 1, no adder and
    // no offset. The centre is 0 + 2/2 + 1/2 = 1.5, and x and z keep the target's size.
    connect->m_Target = target;
    Step();
    ExpectShape(box->center(), Vector3(0, 1.5f, 0), "center");
    ExpectShape(box->size(), Vector3(2, 1, 2), "size");
}

// A on B on C: within one frame A's box rests on B's new box whatever order the updates run in; a one-shot box is
// computed at start only.
TEST_F(ShapingTest, ConnectChainSettlesFromTheFarEndInOneFrameAndOneShotStaysPut) {
    const Obj<TavroEngine::GameObject> c = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> cBox = c->AddComponent<BoxCollider>();
    cBox->set_size(Vector3(2, 2, 2));
    const Obj<TavroEngine::GameObject> b = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> bBox = b->AddComponent<BoxCollider>();
    const Obj<TavroEngine::GameObject> a = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> aBox = a->AddComponent<BoxCollider>();
    // A's connect is added before the one on B that it depends on, so creation order alone would
    // not settle the chain.
    const Obj<mbChaseColliderConnect> onB = a->AddComponent<mbChaseColliderConnect>();
    onB->m_Target = b;
    const Obj<mbChaseColliderConnect> onC = b->AddComponent<mbChaseColliderConnect>();
    onC->m_Target = c;
    Step();
    ExpectShape(bBox->center(), Vector3(0, 1.5f, 0), "b");
    ExpectShape(aBox->center(), Vector3(0, 2.5f, 0), "a");
    // C's top rises from 1 to 2, which puts B's centre at 2.5 and its top at 3, and so A's centre
    // at 3.5. Had A read B's box of the previous frame, with its top at 2, it would have stayed at
    // 2.5.
    cBox->set_size(Vector3(4, 4, 4));
    Step();
    ExpectShape(bBox->center(), Vector3(0, 2.5f, 0), "b after");
    ExpectShape(aBox->center(), Vector3(0, 3.5f, 0), "a after");

    const Obj<TavroEngine::GameObject> once = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> onceBox = once->AddComponent<BoxCollider>();
    const Obj<mbChaseColliderConnect> oneShot = once->AddComponent<mbChaseColliderConnect>();
    oneShot->m_Target = c;
    // With C at size 4 the first pass gives 4/2 + 1/2 = 2.5. Once C is back at size 2, a connect
    // that kept updating would drop to 1.5.
    oneShot->m_OneAction = true;
    Step();
    ExpectShape(onceBox->center(), Vector3(0, 2.5f, 0), "one-shot");
    cBox->set_size(Vector3(2, 2, 2));
    Step();
    Step();
    ExpectShape(onceBox->center(), Vector3(0, 2.5f, 0), "one-shot later");
}

TEST_F(ShapingTest, ResizeBoundsASphereAroundItselfAndOneAroundTheTarget) {
    const Obj<TavroEngine::GameObject> target = Thing(Vector3(4, 0, 0));
    const Obj<TavroEngine::GameObject> self = Thing(Vector3(0, 0, 0));
    const Obj<BoxCollider> first = self->AddComponent<BoxCollider>();
    const Obj<BoxCollider> second = self->AddComponent<BoxCollider>();
    const Obj<mbChaseColliderResize> resize = self->AddComponent<mbChaseColliderResize>();
    resize->m_Target = target;
    // The own radius keeps its default of 1, so the span runs from 0 - 1 to 4 + 2 = 6, and across
    // it the size is 2 * max(1, 2) = 4. Both boxes on the object get this shape.
    resize->m_TargetRadius = 2.0f;
    Step();
    for (const Obj<BoxCollider>& box : {first, second}) {
        ExpectShape(box->center(), Vector3(2.5f, 0, 0), "center"); // x from -1 to 6
        ExpectShape(box->size(), Vector3(7, 4, 4), "size");        // y and z: the larger radius both ways
    }
    // Once per frame whoever asks first (a connect resting on it, or its own update): a second call is ignored
    // until the frame's late update.
    target->transform()->set_position(Vector3(8, 0, 0));
    // The late update of the Step() above has cleared the guard, so this direct call does the
    // work: x from -1 to 8 + 2 = 10, centre 4.5.
    resize->Update();
    ExpectShape(first->center(), Vector3(4.5f, 0, 0), "first call");
    target->transform()->set_position(Vector3(12, 0, 0));
    // A pass with the target at 12 would span -1 to 14 and give centre 6.5, the value seen only
    // after the guard is cleared.
    resize->Update();
    ExpectShape(first->center(), Vector3(4.5f, 0, 0), "second call");
    Step(); // this frame's own update finds it done; the late update clears the guard
    ExpectShape(first->center(), Vector3(4.5f, 0, 0), "same frame");
    Step();
    ExpectShape(first->center(), Vector3(6.5f, 0, 0), "next frame");
}

TEST_F(ShapingTest, MoveKeepsOneSpherePerTargetAndStopsAtANullEntry) {
    const Obj<TavroEngine::GameObject> self = Thing(Vector3(1, 0, 0));
    const Obj<TavroEngine::GameObject> a = Thing(Vector3(3, 0, 0));
    const Obj<TavroEngine::GameObject> b = Thing(Vector3(0, 5, 0));
    const Obj<mbChaseColliderMove> move = self->AddComponent<mbChaseColliderMove>();
    // The null stands between two valid entries, which tells stopping apart from skipping:
    // skipping it would give two spheres.
    move->m_Target = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(
        std::initializer_list<Obj<TavroEngine::GameObject>>{a, nullptr, b});
    move->m_Radius = 0.5f;
    Step();
    auto spheres = self->GetComponents<SphereCollider>();
    ASSERT_EQ(spheres->Length(), 1); // the null entry ends the pass before b
    // The centre is relative to the component's own object: 3 - 1 = 2.
    ExpectShape((*spheres)[0]->center(), Vector3(2, 0, 0), "on a");
    EXPECT_FLOAT_EQ((*spheres)[0]->radius(), 0.5f);
    (*move->m_Target)[1] = b;
    // The array has no gap now, yet b still gets no sphere: this pass only moves the existing one,
    // to (1, 1, 0) - (1, 0, 0) = (0, 1, 0).
    a->transform()->set_position(Vector3(1, 1, 0));
    Step();
    spheres = self->GetComponents<SphereCollider>();
    ASSERT_EQ(spheres->Length(), 1); // the update adds no sphere
    ExpectShape((*spheres)[0]->center(), Vector3(0, 1, 0), "follows a");
}

// Lists the spheres' angles around the y axis in component order, so comparing two lists checks
// the order as well.
std::vector<float> RingAngles(const Obj<TavroEngine::GameObject>& obj) {
    std::vector<float> angles;
    const auto spheres = obj->GetComponents<SphereCollider>();
    for (const Obj<SphereCollider>& s : *spheres) {
        // atan2 returns -180 to 180, so -45 becomes 315. The -0.01 threshold keeps rounding noise
        // just below zero from turning into 360, and rounding to whole degrees allows an exact
        // comparison.
        float deg = std::atan2(s->center().z, s->center().x) * 57.29578f;
        angles.push_back(std::round(deg < -0.01f ? deg + 360 : deg));
    }
    return angles;
}

TEST_F(ShapingTest, TorusBuildsItsRingOfSpheresWithinThePartialRange) {
    // Eight colliders stand 45 degrees apart, and each angle is tried as it is and with 360 added.
    // Centre 360 with range 60 accepts 300 to 420: 315 passes directly, 0 and 45 pass as 360 and
    // 405, and 90 fails as 450.
    const struct {
        int32_t num;
        bool partial;
        float center, range;
        std::vector<float> angles;
    } rows[] = {
        {1, false, 0, 0, {0, 180}},       // at least two colliders
        {8, true, 0, 45, {0}},            // 45 is on the open bound; 315 + 360 is not in range
        {8, true, 360, 60, {0, 45, 315}}, // 0 and 45 reached by adding 360
    };
    for (const auto& row : rows) {
        const Obj<TavroEngine::GameObject> obj = Thing(Vector3(0, 0, 0));
        const Obj<mbChaseColliderTorus> torus = obj->AddComponent<mbChaseColliderTorus>();
        torus->m_Num = row.num;
        torus->m_Partial = row.partial;
        torus->m_CenterAng = row.center;
        torus->m_RangeAng = row.range;
        Step();
        EXPECT_EQ(RingAngles(obj), row.angles) << row.num << " " << row.center;
        const auto spheres = obj->GetComponents<SphereCollider>();
        for (const Obj<SphereCollider>& s : *spheres) {
            EXPECT_FLOAT_EQ(s->radius(), 2.0f);                         // (5 - 1) / 2
            EXPECT_NEAR(Vector3(s->center()).magnitude(), 3.0f, 1e-4f); // on the middle of the ring
            EXPECT_FALSE(s->enabled());
        }
    }
}

TEST_F(ShapingTest, TorusOfBoxesFillsItsSlices) {
    const Obj<TavroEngine::GameObject> obj = Thing(Vector3(0, 0, 0));
    const Obj<mbChaseColliderTorus> torus = obj->AddComponent<mbChaseColliderTorus>();
    torus->m_Box = true;
    torus->m_Num = 4;
    // Two slices split the ring between radius 1 and 5 into bands 2 wide, with their middles at 2
    // and 4.
    torus->m_Slice = 2;
    torus->m_Center = Vector3(0, 1, 0);
    torus->m_StartEnable = true;
    Step();
    const auto boxes = obj->GetComponents<BoxCollider>();
    ASSERT_EQ(boxes->Length(), 8);
    // Boxes are ordered by slice first, then by angle in steps of 90 degrees: 0 to 3 are inner, 4
    // to 7 outer, so index 5 is the outer box at 90.
    ExpectShape((*boxes)[0]->center(), Vector3(2, 1, 0), "inner slice at 0");
    ExpectShape((*boxes)[4]->center(), Vector3(4, 1, 0), "outer slice at 0");
    ExpectShape((*boxes)[5]->center(), Vector3(0, 1, 4), "outer slice at 90");
    ExpectShape((*boxes)[0]->size(), Vector3(2, 4, 2), "size");
    EXPECT_TRUE((*boxes)[7]->enabled());
}

} // namespace
} // namespace ChaseStageTests
