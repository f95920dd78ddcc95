#pragma once

#include <cstdint>

#include "engine/core/math/AnimationCurve.h"

// Polynomial forms of the keyframe curves that particle values follow over a particle's normalised age (0 … 1).
// A module evaluates a curve for every particle on every step, and the closed-form replay and the conservative bounds
// need the curve's integral and double integral, so each curve is converted once into cubic pieces:
// - TwoPieceCubicCurve, the fast form: at most three keys spanning 0 … 1, two cubics split at the middle key;
// - PiecewiseCubicCurve, the general form: up to eight cubics, used for integrals when the fast form does not fit.
// A cubic piece (a, b, c, d) means ((a x + b) x + c) x + d with x measured from the piece's start. The forms are
// plain values, built on the caller's stack; nothing here allocates or reports.

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    void Include(float v) {
        min = v < min ? v : min;
        max = v > max ? v : max;
    }
};

struct TwoPieceCubicCurve {
    // pieces[i] = (a, b, c, d); piece 0 covers [0, split], piece 1 (split, 1].
    float pieces[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    float split = 1.0f;
    // The integral of piece 0 over [0, split]; set by DoubleIntegrate.
    float carriedValue = 0.0f;

    static bool CanBuildFrom(const AnimationCurve& curve);
    // The curve times scale; false (form untouched) when the curve does not qualify.
    bool BuildFrom(const AnimationCurve& curve, float scale);

    // The plain form at t: piece 1 only when t is strictly beyond split.
    float Evaluate(float t) const {
        if (t > split) {
            const float x = t - split;
            return ((pieces[1][0] * x + pieces[1][1]) * x + pieces[1][2]) * x + pieces[1][3];
        }
        return ((pieces[0][0] * t + pieces[0][1]) * t + pieces[0][2]) * t + pieces[0][3];
    }

    // In place: a/4, b/3, c/2 per piece, so that x·P(x) is the piece's integral from its start.
    void Integrate();
    // In place: carriedValue = integral of piece 0 over [0, split]; then a/20, b/12, c/6, d/2 per piece.
    void DoubleIntegrate();
    // On an integrated form: the integral from 0 to t.
    float EvaluateIntegrated(float t) const;
    // On a double-integrated form: the double integral from 0 to t.
    float EvaluateDoubleIntegrated(float t) const;
    // On an integrated form: the range of the integral over [0, 1], always including 0.
    FloatRange CalculateIntegratedRange() const;
    // On a double-integrated form: the range over the twenty sample times 0.05 … 1, always including 0.
    FloatRange CalculateDoubleIntegratedRange() const;
};

// Replaces the keyframe curve with two flat keys of value at times 0 and 1 and fits form to it with scale 1.
void BuildConstantCurve(AnimationCurve& curve, TwoPieceCubicCurve& form, float value);

struct PiecewiseCubicCurve {
    static constexpr int kMaxPieces = 8;
    float pieces[kMaxPieces][4] = {};
    float integration[kMaxPieces] = {};       // the integral at the start of each piece
    float doubleIntegration[kMaxPieces] = {}; // the double integral at the start of each piece
    float endTimes[kMaxPieces] = {};          // the last piece always ends at 1.01
    int count = 1;

    // (keys − 1) + (first time not exactly 0) + (last time not exactly 1) must not exceed 8.
    static bool CanBuildFrom(const AnimationCurve& curve);
    // The caller checks CanBuildFrom first; a curve that does not qualify builds nothing and answers false.
    bool BuildFrom(const AnimationCurve& curve, float scale);

    float StartOf(int piece) const { return piece == 0 ? 0.0f : endTimes[piece - 1]; }
    void Integrate();
    void DoubleIntegrate();
    // 1 past the last end time.
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    FloatRange CalculateIntegratedRange() const;
    FloatRange CalculateDoubleIntegratedRange() const;
};

// Real roots of A x³ + B x² + C x + D = 0 into roots (up to three); answers their number.
int SolveCubic(double a, double b, double c, double d, float roots[3]);
