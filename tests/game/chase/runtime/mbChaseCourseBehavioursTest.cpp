// The resize behaviour: the stretch from the own radius to the target's far side, applied to the children's axis.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using mbChaseResizeTest = ChaseStageTest;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

TEST(mbChaseResize, StretchLength) {
    // The length covers both extents, from min(-mine, h - target) to max(mine, h + target). For h
    // = -0.5 that is min(-1, -1.5) to max(1, 0.5), so 2.5; for h = 0 the extents coincide and
    // leave 2.
    const struct {
        float h, mine, target;
        eChaseResizeAxis axis;
        float length;
    } cases[] = {
        {10, 1, 1, eChaseResizeAxis::AXIS_Z, 12},      // from -1 to 11
        {-0.5f, 1, 1, eChaseResizeAxis::AXIS_Z, 2.5f}, // from -1.5 to 1
        {0, 1, 1, eChaseResizeAxis::AXIS_X, 2},
        {10, 1, 1, eChaseResizeAxis(3), 0}, // no such axis
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mbChaseResize::StretchLength(c.h, c.mine, c.target, c.axis), c.length) << c.h;
}

TEST_F(mbChaseResizeTest, StretchesTheChildrensAxisTowardsTheTarget) {
    const Obj<GameObject> beam = GameObject::Create(u"beam");
    const Obj<GameObject> a = GameObject::Create(u"a");
    a->transform()->set_parent(beam->transform());
    const Obj<GameObject> b = GameObject::Create(u"b");
    b->transform()->set_parent(beam->transform());
    const Obj<GameObject> target = GameObject::Create(u"target");
    target->transform()->set_position(Vector3(0, 0, 10));
    const Obj<mbChaseResize> resize = beam->AddComponent<mbChaseResize>();
    // Radii and axes keep their defaults: the distance is measured along z, and 10 plus a radius
    // of 1 at each end gives the 12 expected below.
    resize->m_Target = target;
    resize->m_Scale = Vector3(2, 1, 3);
    Step();
    // Both children get the same scale, with x and z taken from m_Scale.
    for (const Obj<GameObject>& child : {a, b}) {
        const Vector3 s = child->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, 2);
        EXPECT_FLOAT_EQ(s.y, 12) << "the y axis stretched by the length";
        EXPECT_FLOAT_EQ(s.z, 3);
    }
    // With a valid axis the new distance would give 20 + 2 = 22, so a y scale still at 12 shows
    // that the pass left the children alone.
    resize->m_Axis2 = eChaseResizeAxis(-1);
    target->transform()->set_position(Vector3(0, 0, 20));
    Step();
    EXPECT_FLOAT_EQ(a->transform()->localScale().y, 12) << "no child changes for an axis outside 0 to 2";
}

} // namespace ChaseStageTests
