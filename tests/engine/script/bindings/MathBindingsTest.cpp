/*
 * Checks that the script math functions are registered under the expected signatures and function
 * types, and that the quaternion to Euler conversion handles its two poles. Both tests call
 * MathBindings::Register() and then look functions up through ResolveInternalCall, so each can run
 * alone. The first compares the type recorded for a signature with the alias in MathBindings; the
 * second casts a resolved pointer to such an alias and calls it, which is sound only while the two
 * types agree.
 */
#include "engine/script/bindings/MathBindings.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/script/InternalCalls.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace MathBindingsTestCases {

namespace {

// Pairs a full signature with the function type expected for it. A reference is enough for the
// type, because typeid yields objects that live until the program ends.
struct Row {
    const char* signature;
    const std::type_info& type;
};

TEST(MathBindingsTest, EverySignatureResolvesToItsWrappersType) {
    MathBindings::Register();
    // Functions of the same shape share one alias: Slerp and Lerp both expect
    // QuaternionInterpolate. A row therefore pins the type stored for a signature, not which
    // function of that type answers to it.
    const Row rows[] = {
        {"TavroEngine.Vector3::INTERNAL_CALL_Slerp(TavroEngine.Vector3&,TavroEngine.Vector3&,System.Single)",
         typeid(MathBindings::Vector3Slerp)},
        {"TavroEngine.Vector3::INTERNAL_CALL_RotateTowards(TavroEngine.Vector3&,TavroEngine.Vector3&,System.Single,"
         "System.Single)",
         typeid(MathBindings::Vector3RotateTowards)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,TavroEngine.Vector3&)",
         typeid(MathBindings::QuaternionAngleAxis)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_FromToRotation(TavroEngine.Vector3&,TavroEngine.Vector3&)",
         typeid(MathBindings::QuaternionFromVectors)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_LookRotation(TavroEngine.Vector3&,TavroEngine.Vector3&)",
         typeid(MathBindings::QuaternionFromVectors)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_Slerp(TavroEngine.Quaternion&,TavroEngine.Quaternion&,System.Single)",
         typeid(MathBindings::QuaternionInterpolate)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_Lerp(TavroEngine.Quaternion&,TavroEngine.Quaternion&,System.Single)",
         typeid(MathBindings::QuaternionInterpolate)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_Inverse(TavroEngine.Quaternion&)", typeid(MathBindings::QuaternionUnary)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(TavroEngine.Quaternion&)",
         typeid(MathBindings::QuaternionToEuler)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(TavroEngine.Vector3&)",
         typeid(MathBindings::QuaternionFromEuler)},
        {"TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad(TavroEngine.Quaternion&,TavroEngine.Vector3&,"
         "System.Single&)",
         typeid(MathBindings::QuaternionToAxisAngle)},
        {"TavroEngine.Matrix4x4::INTERNAL_CALL_Inverse(TavroEngine.Matrix4x4&)", typeid(MathBindings::MatrixUnary)},
        {"TavroEngine.Matrix4x4::INTERNAL_CALL_Transpose(TavroEngine.Matrix4x4&)", typeid(MathBindings::MatrixUnary)},
        {"TavroEngine.Matrix4x4::INTERNAL_CALL_Invert(TavroEngine.Matrix4x4&,TavroEngine.Matrix4x4&)",
         typeid(MathBindings::MatrixInvert)},
        {"TavroEngine.Matrix4x4::get_isIdentity()", typeid(MathBindings::MatrixIsIdentity)},
        {"TavroEngine.Matrix4x4::INTERNAL_CALL_TRS(TavroEngine.Vector3&,TavroEngine.Quaternion&,TavroEngine.Vector3&)",
         typeid(MathBindings::MatrixTRS)},
        {"TavroEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,"
         "System.Single)",
         typeid(MathBindings::MatrixOrtho)},
        {"TavroEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)",
         typeid(MathBindings::MatrixPerspective)},
        {"TavroEngine.Bounds::INTERNAL_CALL_Internal_Contains(TavroEngine.Bounds&,TavroEngine.Vector3&)",
         typeid(MathBindings::BoundsContains)},
        {"TavroEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(TavroEngine.Bounds&,TavroEngine.Vector3&)",
         typeid(MathBindings::BoundsSqrDistance)},
        {"TavroEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(TavroEngine.Ray&,TavroEngine.Bounds&,System.Single&)",
         typeid(MathBindings::BoundsIntersectRay)},
        {"TavroEngine.Mathf::PerlinNoise(System.Single,System.Single)", typeid(MathBindings::PerlinNoise)},
    };
    for (const Row& row : rows) {
        // Reset for each row, so a type left by the previous row cannot satisfy the checks below.
        const std::type_info* type = nullptr;
        EXPECT_NE(ResolveInternalCall(row.signature, &type), nullptr) << row.signature;
        // Asserted because the next line dereferences the pointer; a null here ends the whole
        // test, not just this row.
        ASSERT_NE(type, nullptr) << row.signature;
        // Compared by value: one type may have several type_info objects across shared libraries,
        // so comparing addresses could fail for equal types.
        EXPECT_TRUE(*type == row.type) << row.signature;
    }
}

TEST(MathBindingsTest, EulerSingularitiesTakeTheirCases) {
    MathBindings::Register();
    // The lookup also works by name alone, without the parameter list. The cast checks nothing;
    // the table's row for this function is what ties it to QuaternionToEuler.
    const auto toEuler = reinterpret_cast<MathBindings::QuaternionToEuler>(
        ResolveInternalCall("TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad"));
    // Straight down the x axis by +90 degrees: R12 = -1, case x = pi/2, z = 0.
    const float s = 0.70710677f;
    // s is both the sine and the cosine of 45 degrees, the half angle of a 90 degree turn. The
    // matrix term 2(yz - wx) becomes -2 * 0.5 = -1, which selects the pole.
    const TavroEngine::Vector3 down = toEuler(TavroEngine::Quaternion(s, 0, 0, s));
    EXPECT_FLOAT_EQ(down.x, 1.5707964f);
    // Compared exactly, since at the pole y and z turn about the same axis and the case sets z to
    // zero instead of computing it.
    EXPECT_EQ(down.z, 0.0f);
    // By -90 degrees: R12 = +1, case x = 3 pi / 2.
    const TavroEngine::Vector3 up = toEuler(TavroEngine::Quaternion(-s, 0, 0, s));
    // The angle is given as 3 pi / 2, not as the equal turn -pi / 2, so -1.5707964 would fail
    // here.
    EXPECT_FLOAT_EQ(up.x, 4.712389f);
    EXPECT_EQ(up.z, 0.0f);
}

} // namespace

} // namespace MathBindingsTestCases
