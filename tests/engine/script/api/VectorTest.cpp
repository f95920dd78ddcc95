/*
 * Fixes the numeric rules of the vector types and how they behave as boxed objects and in lists,
 * together with the text formatting entry. The thread through the tests is that two kinds of
 * equality exist side by side: the == operator tolerates small differences, whereas Equals, boxes
 * and list searches compare exactly. Inputs are chosen so that the two kinds give different
 * answers, so rounding them to neater numbers would empty the checks. The tests hold no common
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/script/api/Color.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptTraits.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace VectorTestCases {

namespace {

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

TEST(VectorTest, NormalisingKeepsTheThreshold) {
    // A vector this short gives the zero vector instead of a unit vector blown up from rounding
    // noise.
    EXPECT_TRUE(Vector3::Normalize(Vector3(0.000001f, 0, 0)).Equals(Vector3::zero()));
    // Exactly kEpsilon long is still too short.
    EXPECT_TRUE(Vector3(0.00001f, 0, 0).normalized().Equals(Vector3::zero()));
    // The length is 5, so the components become 3 / 5 and 4 / 5.
    Vector2 v(3, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(VectorTest, EqualityIsApproximateAndEqualsExact) {
    const Vector3 a(1, 2, 3);
    const Vector3 b(1.000009f, 2, 3);
    // The x values differ by about 0.000009, which the operator tolerates and Equals does not.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(b));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Equals finds two NaN components equal, so such a value can be found again; the operator says
    // no, as float comparison does.
    EXPECT_TRUE(Vector3(nan, 0, 0).Equals(Vector3(nan, 0, 0)));
    EXPECT_FALSE(Vector3(nan, 0, 0) == Vector3(nan, 0, 0));
    EXPECT_TRUE(Vector2(1, 1) != Vector2(1, 1.1f));
    // Floats just above 4 lie about 0.0000005 apart, so 4.000001f really is a different number
    // from 4 and tests the tolerance.
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
}

// As objects, and in the runtime's containers, the math types compare exactly: a box equals only a box of the same
// type with equal components, and a list finds a value only by its exact components.
TEST(VectorTest, AsObjectsAndInContainersEqualityIsExact) {
    using System::Boxed;
    const Vector3 a(1, 2, 3);
    const Vector3 near(1.000009f, 2, 3);
    auto boxA = MakeRef<Boxed<Vector3>>(a);
    EXPECT_TRUE(boxA->Equals(MakeRef<Boxed<Vector3>>(a).Get()));
    EXPECT_EQ(boxA->GetHashCode(), a.GetHashCode());
    // The operator would call these two equal; the boxes must not.
    EXPECT_FALSE(boxA->Equals(MakeRef<Boxed<Vector3>>(near).Get()));
    // The first three components match and the fourth is 0, so it is the difference in type that
    // makes the boxes unequal.
    EXPECT_FALSE(MakeRef<Boxed<Vector4>>(Vector4(1, 2, 3, 0))->Equals(MakeRef<Boxed<Vector3>>(a).Get()));
    EXPECT_FALSE(boxA->Equals(nullptr));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(MakeRef<Boxed<Vector2>>(Vector2(nan, 1))->Equals(MakeRef<Boxed<Vector2>>(Vector2(nan, 1)).Get()));
    const TavroEngine::Quaternion q(0, 0, 0, 1);
    EXPECT_TRUE(MakeRef<Boxed<TavroEngine::Quaternion>>(q)->Equals(MakeRef<Boxed<TavroEngine::Quaternion>>(q).Get()));
    // The three without an approximate ==: colours of bytes, rays and planes, by their components too.
    const TavroEngine::Color32 c(1, 2, 3, 4);
    EXPECT_TRUE(MakeRef<Boxed<TavroEngine::Color32>>(c)->Equals(MakeRef<Boxed<TavroEngine::Color32>>(c).Get()));
    // Just the last byte differs, so a comparison that left out alpha would fail here.
    EXPECT_FALSE(MakeRef<Boxed<TavroEngine::Color32>>(c)->Equals(
        MakeRef<Boxed<TavroEngine::Color32>>(TavroEngine::Color32(1, 2, 3, 5)).Get()));
    const TavroEngine::Ray ray(a, Vector3(0, 0, 1));
    EXPECT_TRUE(MakeRef<Boxed<TavroEngine::Ray>>(ray)->Equals(MakeRef<Boxed<TavroEngine::Ray>>(ray).Get()));
    EXPECT_FALSE(MakeRef<Boxed<TavroEngine::Ray>>(ray)->Equals(
        MakeRef<Boxed<TavroEngine::Ray>>(TavroEngine::Ray(near, Vector3(0, 0, 1))).Get()));
    const TavroEngine::Plane plane(Vector3(0, 1, 0), 2.0f);
    EXPECT_TRUE(MakeRef<Boxed<TavroEngine::Plane>>(plane)->Equals(MakeRef<Boxed<TavroEngine::Plane>>(plane).Get()));
    EXPECT_FALSE(MakeRef<Boxed<TavroEngine::Plane>>(plane)->Equals(
        MakeRef<Boxed<TavroEngine::Plane>>(TavroEngine::Plane(Vector3(0, 1, 0), 2.5f)).Get()));
    EXPECT_EQ(MakeRef<Boxed<TavroEngine::Plane>>(plane)->GetHashCode(), plane.GetHashCode());

    auto list = MakeRef<System::Collections::Generic::List<Vector3>>();
    list->Add(near);
    list->Add(a);
    // The near value sits at index 0, so a tolerant search would stop there and return 0.
    EXPECT_EQ(list->IndexOf(a), 1);
    // Searching from the back, a tolerant comparison would already match the exact vector at index
    // 1.
    EXPECT_EQ(list->LastIndexOf(near), 0);
    EXPECT_FALSE(list->Contains(Vector3(1.000001f, 2, 3)));
}

TEST(VectorTest, OperationsFollowTheScriptRules) {
    // The zero vector has no direction; the answer is 90 degrees, as for a cosine of 0.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    // A NaN factor gives the start value instead of spreading into the result.
    EXPECT_TRUE(Vector3::Lerp(Vector3(1, 2, 3), Vector3(5, 5, 5), std::numeric_limits<float>::quiet_NaN())
                    .Equals(Vector3(1, 2, 3)));
    // The factor is clamped to 1, so the result does not run past the end point.
    EXPECT_TRUE(Vector3::Lerp(Vector3::zero(), Vector3(10, 0, 0), 2.0f).Equals(Vector3(10, 0, 0)));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(1, 4, 3)));
    EXPECT_TRUE(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)).Equals(Vector3(2, 5, 3)));
    // The dot product with the normal is -1, so twice the normal is added: (1, -1, 0) + (0, 2, 0)
    // = (1, 1, 0).
    EXPECT_TRUE(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()).Equals(Vector3(1, 1, 0)));
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()).Equals(Vector3::forward()));
    const Vector3 negated = -Vector3(0.0f, 1.0f, -2.0f);
    // Negating 0 must give -0, which subtracting from 0 would not. Since -0 == 0 holds, the sign
    // bit is read directly.
    EXPECT_TRUE(std::signbit(negated.x));
    Vector3 v(1, 2, 3);
    v.Scale(Vector3(2, 2, 2));
    EXPECT_TRUE(v.Equals(Vector3(2, 4, 6)));
    // The conversions are implicit: going to two components drops z, and going back up fills z
    // with 0.
    const Vector2 flat = Vector3(1, 2, 3);
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_TRUE(flat.Equals(Vector2(1, 2)));
    EXPECT_TRUE(lifted.Equals(Vector3(4, 5, 0)));
    EXPECT_TRUE(Vector2(Vector4(1, 2, 3, 4)).Equals(Vector2(1, 2)));
}

TEST(VectorTest, IndexersHashesAndText) {
    Vector3 v(1, 2, 3);
    // The indexer gives access to the component itself, so index 2 writes z.
    v[2] = 7;
    EXPECT_EQ(v[2], 7.0f);
    try {
        (void)v[3];
        FAIL();
    } catch (const System::IndexOutOfRangeException& e) {
        EXPECT_EQ(e.Message().ToUTF8(), "Invalid Vector3 index!");
    }
    EXPECT_THROW((void)Vector2()[-1], System::IndexOutOfRangeException);
    EXPECT_THROW((void)Vector4()[4], System::IndexOutOfRangeException);
    // h(x) ^ (h(y) << 2) ^ (h(z) >> 2) over the bit patterns.
    const Vector3 h(1.0f, 2.0f, -3.0f);
    // The y term is shifted as unsigned and loses its bits, leaving 0. The z term is shifted as
    // signed, so its sign bit is copied in and 0xc0400000 becomes 0xf0100000; an unsigned shift
    // would give another hash.
    EXPECT_EQ(h.GetHashCode(), int32_t(0x3f800000) ^ int32_t(0x40000000u << 2) ^ (int32_t(0xc0400000u) >> 2));
    // One decimal is the default. 1.25 lies exactly halfway and goes to 1.3, so ties are rounded
    // away from zero and not to the even digit.
    EXPECT_EQ(Vector3(1.25f, -0.05f, 1000).ToString().ToUTF8(), "(1.3, -0.1, 1000.0)");
    // The format is applied to each component in turn, while brackets and commas stay the same.
    EXPECT_EQ(Vector3(1.25f, 2, 3).ToString(u"F2").ToUTF8(), "(1.25, 2.00, 3.00)");
    EXPECT_EQ(Vector2(0.5f, 2).ToString().ToUTF8(), "(0.5, 2.0)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString().ToUTF8(), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(Vector3::StaticClass().fullName, "TavroEngine.Vector3");
    EXPECT_TRUE(Vector3::StaticClass().IsValueType());
}

// The API's formatting entry passes format and arguments straight to the runtime's composite formatting: a text
// without placeholders comes back unchanged, a 16-bit unsigned argument prints as its number.
TEST(TavroStringTest, FormatsLikeTheRuntime) {
    using TavroEngine::TavroString;
    EXPECT_EQ(TavroString::Format(u"Event:KeyDown   Character:97").ToUTF8(), "Event:KeyDown   Character:97");
    // 2.25 is again an exact tie and rounds up to 2.3, in line with the vectors' own text.
    EXPECT_EQ(TavroString::Format(u"exceeds {0}, {1:F1}", uint16_t(65535), 2.25f).ToUTF8(), "exceeds 65535, 2.3");
    // Placeholders count from 0, so {1} asks for a second argument that was not passed.
    EXPECT_THROW(TavroString::Format(u"{1}", 1), System::FormatException);
}

} // namespace

} // namespace VectorTestCases
