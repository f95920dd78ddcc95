#pragma once

// Single-precision constants of the shared maths. Angles are radians everywhere.
constexpr float kPI = 3.14159265358979323846f;
constexpr float kHalfPI = kPI * 0.5f;
constexpr float kTwoPI = 6.2831855f;
constexpr float kDeg2Rad = kPI / 180.0f;
constexpr float kRad2Deg = 180.0f / kPI;
