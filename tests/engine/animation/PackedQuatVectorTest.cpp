// Unit quaternions packed in 32 bits: the largest component's index and sign lead, the others follow on 9, 10 and
// 10 bits; unpacking rebuilds the largest from the other three. Data shorter than the items is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/animation/AnimationCurveRecords.h"
#include "engine/animation/CompressedAnimationCurve.h"
#include "engine/render/mesh/PackedBitVector.h"

namespace {

// In memory the bit size precedes the data (the stored form has them the other way round).
TEST(PackedBitVectorTest, TheBitSizePrecedesTheDataInMemory) {
    EXPECT_LT(offsetof(PackedIntVector, m_BitSize), offsetof(PackedIntVector, m_Data));
    EXPECT_LT(offsetof(PackedFloatVector, m_BitSize), offsetof(PackedFloatVector, m_Data));
}

TEST(PackedQuatVectorTest, QuaternionsComeBackWithinAQuantisationStep) {
    const float h = std::sqrt(0.5f);
    const Quaternionf quats[] = {Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, -1), Quaternionf(h, 0, 0, h),
                                 Quaternionf(0.5f, -0.5f, 0.5f, -0.5f), Quaternionf(0.1f, -0.9f, 0.3f, 0.3f)};
    const size_t count = std::size(quats);
    PackedQuatVector packed;
    packed.PackQuats(quats, count);
    ASSERT_EQ(packed.m_NumItems, count);
    ASSERT_EQ(packed.m_Data.size(), count * 4);
    // (0, 0, 0, 1): L = 3, positive; the first three bits of the stream.
    EXPECT_EQ(packed.m_Data[0] & 7, 3);
    // (0, 0, 0, -1): L = 3 with the sign bit.
    EXPECT_EQ(packed.m_Data[4] & 7, 7);
    std::vector<Quaternionf> out(count);
    ASSERT_TRUE(packed.UnpackQuats(out.data()));
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const Quaternionf& q = quats[i];
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        // One step of 9 bits over the range -1..1, and the rebuilt component's error from it.
        const float step = 2.0f / 511.0f;
        EXPECT_NEAR(out[i].x, q.x / length, 2 * step);
        EXPECT_NEAR(out[i].y, q.y / length, 2 * step);
        EXPECT_NEAR(out[i].z, q.z / length, 2 * step);
        EXPECT_NEAR(out[i].w, q.w / length, 2 * step);
    }
    EXPECT_NEAR(out[0].w, 1.0f, 1e-5f);

    // A stream whose data does not hold its items is refused and nothing is written.
    packed.m_Data.resize(count * 4 - 1);
    std::vector<Quaternionf> untouched(count, Quaternionf(9, 9, 9, 9));
    EXPECT_FALSE(packed.UnpackQuats(untouched.data()));
    EXPECT_EQ(untouched[0].x, 9.0f);
}

// Components unpack in double precision and are stored as float: 2 on 9 bits is -0.992172182, where a float
// division gives -0.992172241. Key times likewise: 5 hundredths are 0.05f.
TEST(PackedQuatVectorTest, ComponentsAndKeyTimesAreComputedInDouble) {
    PackedQuatVector packed;
    // w largest: x takes 9 bits; x = 2.5 / 511 * 2 - 1 stores q = 2.
    const Quaternionf quat(2.5f / 511.0f * 2.0f - 1.0f, 0, 0, 1.0f);
    packed.PackQuats(&quat, 1);
    Quaternionf out;
    ASSERT_TRUE(packed.UnpackQuats(&out));
    EXPECT_EQ(out.x, float(2.0 / (511.0 * 0.5) - 1.0));

    QuaternionCurve curve;
    curve.curve.m_Curve.resize(2);
    curve.curve.m_Curve[1].time = 0.05f;
    for (auto& key : curve.curve.m_Curve)
        key.value = Quaternionf(0, 0, 0, 1);
    CompressedAnimationCurve compressed;
    compressed.CompressQuatCurve(curve);
    QuaternionCurve back;
    ASSERT_TRUE(compressed.DecompressQuatCurve(back));
    EXPECT_EQ(back.curve.m_Curve[1].time, 0.05f);
}

} // namespace
