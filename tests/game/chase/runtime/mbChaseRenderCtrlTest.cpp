// Render switches: the show/hide pass with skipped steps, and the shutter that closes with the smallest player
// distance and never reopens.

#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/chase/stage/cMakeMap.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using mbChaseRenderCtrlTest = ChaseStageTest;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Coroutine waits count the loop's own 0.02 s a frame: frames of that length keep both clocks together.
constexpr double kFrame = 0.02;

} // namespace

// The object's own renderer starts off and the child's starts on, so a wrong show would turn up on
// the first and the hide can be seen on the second. The child also proves that the pass reaches
// renderers below the component's object.
TEST_F(mbChaseRenderCtrlTest, ANegativeOnTimeOnlyHides) {
    const Obj<GameObject> obj = GameObject::Create(u"sign");
    const Obj<TavroEngine::MeshRenderer> renderer = obj->AddComponent<TavroEngine::MeshRenderer>();
    renderer->set_enabled(false);
    const Obj<GameObject> child = GameObject::Create(u"child");
    child->transform()->set_parent(obj->transform());
    const Obj<TavroEngine::MeshRenderer> childRenderer = child->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<mbChaseRenderCtrl> ctrl = obj->AddComponent<mbChaseRenderCtrl>();
    // A negative time skips its step: with -1 here nothing is shown, while the hide still comes
    // after m_OffTime.
    ctrl->m_OnTime = -1;
    ctrl->m_OffTime = 2;
    // 90 frames of 0.02 s make 1.8 s, just short of the 2 s; the 15 frames below bring it to 2.1
    // s.
    for (int i = 0; i < 90; ++i)
        Step(kFrame);
    EXPECT_FALSE(renderer->enabled()) << "never shown by it";
    EXPECT_TRUE(childRenderer->enabled()) << "still shown after 1.8 s";
    for (int i = 0; i < 15; ++i)
        Step(kFrame);
    EXPECT_FALSE(childRenderer->enabled()) << "hidden after 2 s";
}

TEST_F(mbChaseRenderCtrlTest, ZeroTimesShowAndHideAtOnce) {
    const Obj<GameObject> obj = GameObject::Create(u"sign");
    const Obj<TavroEngine::MeshRenderer> renderer = obj->AddComponent<TavroEngine::MeshRenderer>();
    renderer->set_enabled(false);
    const Obj<mbChaseRenderCtrl> ctrl = obj->AddComponent<mbChaseRenderCtrl>();
    // Only the hide is skipped; m_OnTime keeps its default, and the single Step below must be
    // enough for the show.
    ctrl->m_OffTime = -1;
    Step();
    EXPECT_TRUE(renderer->enabled()) << "shown in the first frame, kept on";
}

// Builds a stage with a gate and its two moving parts; left and right stay at hand so that tests
// can read their local positions.
class mbChaseShutterTest : public ChaseStageTest {
protected:
    // The parts L and R hang under the stage's 2D collision object and exist before the shutter's
    // first frame, which fills m_TargetObjectL and m_TargetObjectR. The caller has to Step once
    // after this for that to happen.
    Obj<mbChaseShutter> MakeShutter(float minLen, float maxLen) {
        BuildStage();
        Step();
        mm->m_Collision2DObj = GameObject::Find(u"Collision2D");
        left = GameObject::Create(u"L");
        left->transform()->set_parent(mm->m_Collision2DObj->transform());
        right = GameObject::Create(u"R");
        right->transform()->set_parent(mm->m_Collision2DObj->transform());
        const Obj<mbChaseShutter> s = GameObject::Create(u"gate")->AddComponent<mbChaseShutter>();
        s->m_MinLen = minLen;
        s->m_MaxLen = maxLen;
        // Pos1 is the open place, taken at m_MaxLen, and Pos2 the closed one, taken at m_MinLen.
        // With 19 units between them and limits of 1 and 20, one metre of distance moves a part by
        // one unit.
        s->m_Pos1L = Vector3(-19, 0, 0);
        s->m_Pos2L = Vector3(0, 0, 0);
        s->m_Pos1R = Vector3(19, 0, 0);
        s->m_Pos2R = Vector3(0, 0, 0);
        return s;
    }
    Obj<GameObject> left, right;
};

TEST_F(mbChaseShutterTest, LimitsAreRaisedToAtLeastOneAndOneApart) {
    // The minimum goes from 0.5 to 1 first, and the maximum is then held one above the raised
    // value: 1 + 1 = 2, not 0.5 + 1 = 1.5.
    const Obj<mbChaseShutter> s = MakeShutter(0.5f, 1);
    Step();
    EXPECT_EQ(s->m_MinLen, 1);
    EXPECT_EQ(s->m_MaxLen, 2);
    EXPECT_EQ(s->m_TargetObjectL, left);
    EXPECT_EQ(s->m_TargetObjectR, right);
}

TEST_F(mbChaseShutterTest, APlayerPassingAtFiveMetresLeavesThePartsThereForGood) {
    const Obj<mbChaseShutter> s = MakeShutter(1, 20);
    Step();
    EXPECT_EQ(s->m_ReferObject, mm->GetPlayer()) << "the stage's player";
    // A player of the test's own: the stage moves its player along the course every frame.
    s->m_ReferObject = GameObject::Create(u"player");
    const Obj<GameObject> player = s->m_ReferObject;
    const Vector3 gate = s->transform()->position();
    // Distance 10 gives t = (10 - 1) / (20 - 1) = 9/19, so the left part belongs at -19 * 9/19 =
    // -9 once the delay is over.
    player->transform()->set_position(gate + Vector3(0, 0, 10));
    for (int i = 0; i < 5; ++i)
        Step(kFrame);
    EXPECT_EQ(left->transform()->localPosition().x, 0) << "within the delay of 0.2 s nothing moves";
    for (int i = 0; i < 10; ++i)
        Step(kFrame);
    EXPECT_NEAR(left->transform()->localPosition().x, -9, 1e-4) << "t = 9/19";
    // The offset is sideways this time: the distance counts in x as well as along z.
    player->transform()->set_position(gate + Vector3(5, 0, 0));
    Step();
    EXPECT_NEAR(left->transform()->localPosition().x, -4, 1e-4) << "t = 4/19";
    EXPECT_NEAR(right->transform()->localPosition().x, 4, 1e-4);
    // At distance 15 the left part would stand at -14, but the smallest distance so far, 5, still
    // decides.
    player->transform()->set_position(gate + Vector3(0, 0, -15));
    Step();
    EXPECT_NEAR(left->transform()->localPosition().x, -4, 1e-4) << "they never open again";
    EXPECT_FALSE(s->m_Done);
    // 0.5 lies below m_MinLen, so t stops at 0 and the parts rest exactly on Pos2 instead of
    // running past it.
    player->transform()->set_position(gate + Vector3(0, 0, 0.5f));
    Step();
    EXPECT_TRUE(s->m_Done);
    EXPECT_NEAR(left->transform()->localPosition().x, 0, 1e-6) << "closed";
}

} // namespace ChaseStageTests
