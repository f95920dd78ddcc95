/*
 * Checks axis-aligned boxes in their centre-and-extent form and in their min-max form. The tests
 * go from point queries through growing and merging to transforms, where a result is compared
 * either with numbers worked out by hand or with a second way of computing the same box. Exact
 * comparisons are used where the result must carry no rounding, and BoxNear with a tolerance
 * elsewhere. Several tests pass the same box as input and output, since that use has to keep
 * working.
 */
#include "engine/core/math/AABB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "tests/engine/core/math/MathTestHelpers.h"

namespace {

const float kInf = std::numeric_limits<float>::infinity();

::testing::AssertionResult BoxNear(const AABB& a, const AABB& e, float tolerance) {
    ::testing::AssertionResult center = VectorNear(a.m_Center, e.m_Center, tolerance);
    // Centre and extent are compared one after the other, so a failure names the half that is off
    // and keeps the details from VectorNear.
    if (!center)
        return center << " (centre)";
    ::testing::AssertionResult extent = VectorNear(a.m_Extent, e.m_Extent, tolerance);
    if (!extent)
        return extent << " (extent)";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(AABB, ContainsPointIncludesTheFaces) {
    // The box reaches from 0 to 2 in x, from 1.5 to 2.5 in y and from 1 to 5 in z.
    const AABB box(Vector3f(1, 2, 3), Vector3f(1, 0.5f, 2));
    struct Case {
        Vector3f point;
        bool inside;
    };
    // The points outside lie 0.0001 beyond a face. The NaN point must be refused as well, which a
    // test written as "not beyond any face" would get wrong, because every ordering comparison
    // with NaN is false.
    const Case cases[] = {
        {Vector3f(1, 2, 3), true},        {Vector3f(2, 2, 3), true}, // on the +x face
        {Vector3f(0, 1.5f, 1), true},                                // a corner
        {Vector3f(2.0001f, 2, 3), false}, {Vector3f(1, 1.4999f, 3), false},
        {Vector3f(1, 2, 5.0001f), false}, {Vector3f(NAN, 2, 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.ContainsPoint(c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(AABB, DistanceAndClosestPoint) {
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // Inside the box the distance is exactly 0, not the distance to the nearest face.
    EXPECT_EQ(CalculateSqrDistance(Vector3f(0.5f, -0.5f, 0.9f), box), 0.0f);
    // 3 beyond the +x face and 4 beyond the -y face.
    EXPECT_EQ(CalculateSqrDistance(Vector3f(4, -5, 0.5f), box), 25.0f);

    Vector3f closest;
    // A squared distance can't be negative, so -1 shows whether the function wrote its result.
    float sqrDistance = -1;
    ClosestPointOnAABB(Vector3f(4, -5, 0.5f), box, closest, sqrDistance);
    // Each coordinate is limited to the box on its own: 4 becomes 1, -5 becomes -1, and 0.5 is in
    // range and stays.
    EXPECT_EQ(closest, Vector3f(1, -1, 0.5f));
    EXPECT_EQ(sqrDistance, 25.0f);

    // Inside, the point comes back bit for bit even where centre + (point - centre)
    // would round differently.
    const AABB far(Vector3f(1e8f, 0, 0), Vector3f(1e8f, 1, 1));
    // Floats near 1e8 are 8 apart, so 0.1 - 1e8 rounds to -1e8, and adding the centre back would
    // give 0 instead of 0.1.
    const Vector3f inside(0.1f, 0.3f, -0.7f);
    ClosestPointOnAABB(inside, far, closest, sqrDistance);
    EXPECT_EQ(closest, inside);
    EXPECT_EQ(sqrDistance, 0.0f);
}

TEST(AABB, EncapsulateAndCorners) {
    AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // In x the box grows from -1..1 to -1..3, so centre 1 and extent 2. In z it becomes -2..1, so
    // centre -0.5 and extent 1.5. In y nothing changes.
    box.Encapsulate(Vector3f(3, 0, -2));
    EXPECT_EQ(box.m_Center, Vector3f(1, 0, -0.5f));
    EXPECT_EQ(box.m_Extent, Vector3f(2, 1, 1.5f));
    box.Encapsulate(Vector3f(0, 0, 0)); // already inside
    EXPECT_EQ(box.m_Extent, Vector3f(2, 1, 1.5f));

    const AABB unit(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    Vector3f corners[8];
    unit.GetCorners(corners);
    // The index works as three bits, x lowest and z highest: corner 5 is binary 101, so x and z
    // are at their maximum and y at its minimum.
    const Vector3f expected[8] = {Vector3f(-1, -2, -3), Vector3f(1, -2, -3), Vector3f(-1, 2, -3), Vector3f(1, 2, -3),
                                  Vector3f(-1, -2, 3),  Vector3f(1, -2, 3),  Vector3f(-1, 2, 3),  Vector3f(1, 2, 3)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;

    // The min-max form walks round each face instead: its third corner is (max x, max y, min z).
    MinMaxAABB minMax(unit);
    minMax.GetCorners(corners);
    // Compared with the order above, corners 2 and 3 trade places, and so do 6 and 7. Code that
    // picks corners by index can't switch between the two forms unchanged.
    const Vector3f expectedMinMax[8] = {Vector3f(-1, -2, -3), Vector3f(1, -2, -3), Vector3f(1, 2, -3),
                                        Vector3f(-1, 2, -3),  Vector3f(-1, -2, 3), Vector3f(1, -2, 3),
                                        Vector3f(1, 2, 3),    Vector3f(-1, 2, 3)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expectedMinMax[i]) << i;
}

TEST(AABB, CombineMinMaxSkipsEmptyBoxes) {
    // A box made without arguments is empty, which the first combination below relies on.
    const MinMaxAABB empty;
    const MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const MinMaxAABB b(Vector3f(-1, 0.5f, 2), Vector3f(0.5f, 3, 4));
    // Starts as a real box away from the others, so a result that was not written would be
    // noticed.
    MinMaxAABB out(Vector3f(9, 9, 9), Vector3f(10, 10, 10));

    CombineMinMaxAABB(out, empty, empty);
    EXPECT_TRUE(out.IsEmpty());
    CombineMinMaxAABB(out, empty, b);
    EXPECT_EQ(out.m_Min, b.m_Min);
    EXPECT_EQ(out.m_Max, b.m_Max);
    CombineMinMaxAABB(out, a, empty);
    EXPECT_EQ(out.m_Min, a.m_Min);
    EXPECT_EQ(out.m_Max, a.m_Max);
    CombineMinMaxAABB(out, a, b);
    EXPECT_EQ(out.m_Min, Vector3f(-1, 0, 0));
    EXPECT_EQ(out.m_Max, Vector3f(1, 3, 4));

    // Half-empty boxes count as empty: a minimum of +inf with a finite maximum, and the reverse.
    const MinMaxAABB noMin(Vector3f(kInf, kInf, kInf), Vector3f(5, 5, 5));
    const MinMaxAABB noMax(Vector3f(-5, -5, -5), Vector3f(-kInf, -kInf, -kInf));
    EXPECT_TRUE(noMin.IsEmpty());
    EXPECT_TRUE(noMax.IsEmpty());
    // A plain maximum over both boxes would give 5 here and a plain minimum below would give -5;
    // the half-empty box must add nothing.
    CombineMinMaxAABB(out, a, noMin);
    EXPECT_EQ(out.m_Max, a.m_Max);
    CombineMinMaxAABB(out, noMax, a);
    EXPECT_EQ(out.m_Min, a.m_Min);

    // Out may be one of the inputs.
    MinMaxAABB accumulate = a;
    // Tried with the output as the first input and then as the second, so neither input may be
    // read after the output has been changed.
    CombineMinMaxAABB(accumulate, accumulate, b);
    EXPECT_EQ(accumulate.m_Min, Vector3f(-1, 0, 0));
    MinMaxAABB second = b;
    CombineMinMaxAABB(second, a, second);
    EXPECT_EQ(second.m_Max, Vector3f(1, 3, 4));
}

TEST(AABB, TransformByMatrix) {
    const AABB cube(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    Matrix4x4f rotate;
    QuaternionToMatrix4x4(AxisAngleToQuaternion(Vector3f::zAxis, kPI / 4), rotate);
    AABB out;
    TransformAABB(cube, rotate, out);
    // At 45 degrees each of x and y gets 0.5 * cos 45 + 0.5 * sin 45 = 0.7071, while z is the axis
    // and keeps 0.5.
    EXPECT_TRUE(BoxNear(out, AABB(Vector3f(0, 0, 0), Vector3f(0.70710678f, 0.70710678f, 0.5f)), 1e-6f));

    // Affine matrices with rotation, non-uniform scale and translation: the extent form
    // and the corner form agree.
    const AABB box(Vector3f(1, -2, 0.5f), Vector3f(0.5f, 2, 1));
    Matrix4x4f trs;
    // The scale in y is negative on purpose: an extent must be built from the sizes of the matrix
    // entries without their signs, or it could shrink or turn negative.
    trs.SetTRS(Vector3f(3, 4, -5), AxisAngleToQuaternion(Normalize(Vector3f(1, 2, -1)), 0.8f), Vector3f(2, -1, 0.5f));
    AABB byExtent, byCorners;
    TransformAABB(box, trs, byExtent);
    TransformAABBByCorners(box, trs, byCorners);
    EXPECT_TRUE(BoxNear(byExtent, byCorners, 1e-5f));
    // The tolerance is 0, so the centre must be exactly what MultiplyPoint3 gives.
    EXPECT_TRUE(VectorNear(byExtent.m_Center, trs.MultiplyPoint3(box.m_Center), 0));

    // In place.
    AABB inPlace = box;
    // The result must equal the one with a separate output to the last bit, so the input may not
    // be overwritten while it is still needed.
    TransformAABB(inPlace, trs, inPlace);
    EXPECT_TRUE(BoxNear(inPlace, byExtent, 0));
}

TEST(AABB, TransformByPositionRotationAndBack) {
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 1.5f));
    const Vector3f position(10, -4, 2);
    const Quaternionf rotation = AxisAngleToQuaternion(Normalize(Vector3f(0.3f, 1, 0.2f)), 1.1f);

    AABB world;
    TransformAABBByPositionRotation(box, position, rotation, world);
    Matrix4x4f tr;
    // The same position and rotation as a matrix give a second route to the box.
    tr.SetTR(position, rotation);
    AABB viaMatrix;
    TransformAABB(box, tr, viaMatrix);
    EXPECT_TRUE(BoxNear(world, viaMatrix, 1e-5f));

    // Back into local space: the centre returns; the extent grows, never shrinks.
    AABB local;
    InverseTransformAABBByPositionRotation(world, position, rotation, local);
    EXPECT_TRUE(VectorNear(local.m_Center, box.m_Center, 1e-5f));
    // The world box encloses the turned box, and the box turned back encloses the world box in
    // turn, so the extent can only grow. The small allowance is for rounding.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(local.m_Extent[i], box.m_Extent[i] - 1e-5f);

    // A quarter turn about z swaps the x and y extents exactly in either direction.
    const Quaternionf quarter = AxisAngleToQuaternion(Vector3f::zAxis, kHalfPI);
    // The centre (1, 2, 3) less the position is (0, 2, 3). Turning it back by 90 degrees about z
    // gives (2, 0, 3), and the extents 0.5 and 1 change places.
    InverseTransformAABBByPositionRotation(box, Vector3f(1, 0, 0), quarter, local);
    EXPECT_TRUE(BoxNear(local, AABB(Vector3f(2, 0, 3), Vector3f(1, 0.5f, 1.5f)), 1e-6f));
}
