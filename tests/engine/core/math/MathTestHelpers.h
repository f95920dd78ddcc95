/*
 * Builds matrices from row-ordered literals and compares vectors, quaternions and matrices within
 * a tolerance for the math tests. The comparisons return a gtest AssertionResult, so EXPECT_TRUE
 * prints the differing values. They share one form of check, !(difference <= tolerance), which
 * also fails for NaN because a comparison with NaN is false.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

// Matrices are written row by row in the tests, the way they are read on paper.
inline Matrix4x4f MatrixFromRows(const float (&rows)[16]) {
    // Writing through Get(r, c) keeps the helper independent of how the matrix stores its
    // elements; rows[7], for example, goes to row 1, column 3.
    Matrix4x4f m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.Get(r, c) = rows[r * 4 + c];
    return m;
}

// A tolerance of 0 asks for equal components, though 0 and -0 still match.
inline ::testing::AssertionResult VectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (!(fabsf(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
                   << expected.y << ", " << expected.z << ") at component " << i;
    return ::testing::AssertionSuccess();
}

// The sign matters here: q and -q do not match, even though they describe the same rotation.
inline ::testing::AssertionResult QuaternionNear(const Quaternionf& actual, const Quaternionf& expected,
                                                 float tolerance) {
    for (int i = 0; i < 4; ++i)
        if (!(fabsf(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") != ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
    return ::testing::AssertionSuccess();
}

// The same rotation: q and -q are both accepted.
inline ::testing::AssertionResult SameRotation(const Quaternionf& actual, const Quaternionf& expected,
                                               float tolerance) {
    if (QuaternionNear(actual, expected, tolerance) || QuaternionNear(actual, -expected, tolerance))
        return ::testing::AssertionSuccess();
    // Reached only when both signs failed, so this repeats the first comparison to return its
    // message.
    return QuaternionNear(actual, expected, tolerance);
}

// N cannot be deduced from the arguments, which is why the MatrixNear overloads name both template
// arguments.
template <typename Matrix, int N>
inline ::testing::AssertionResult ElementsNear(const Matrix& actual, const Matrix& expected, float tolerance) {
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if (!(fabsf(actual.Get(r, c) - expected.Get(r, c)) <= tolerance))
                return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << actual.Get(r, c)
                                                     << ", expected " << expected.Get(r, c);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatrixNear(const Matrix4x4f& a, const Matrix4x4f& e, float tolerance) {
    return ElementsNear<Matrix4x4f, 4>(a, e, tolerance);
}
inline ::testing::AssertionResult MatrixNear(const Matrix3x3f& a, const Matrix3x3f& e, float tolerance) {
    return ElementsNear<Matrix3x3f, 3>(a, e, tolerance);
}
