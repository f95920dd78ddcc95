// Costs of the shared maths that sit on per-frame paths: matrix products and inverses
// for the transform hierarchy, array transforms, box transforms, noise and half floats.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/HalfConverter.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/PerlinNoise.h"
#include "engine/core/math/Quaternion.h"

namespace {

// Times single maths calls over fixed inputs that are built before the timed loop. Most matrix
// cases draw on SomeTRS, whose rotation and uneven scale keep the matrices from being trivial.
// Cases on one value pass an input through DoNotOptimize so that the call can't be folded or moved
// out of the loop, and the results go through it so that the work isn't dropped. The two array
// cases report a rate per element.
Matrix4x4f SomeTRS(float seed) {
    Matrix4x4f m;
    // The axis is normalised because an axis-angle quaternion is a unit one only for a unit axis.
    // Seed 1 turns by 0.7 radians, seed 2 by 1.4.
    m.SetTRS(Vector3f(seed, 2, -3), AxisAngleToQuaternion(Normalize(Vector3f(1, seed, 0.5f)), 0.7f * seed),
             Vector3f(1.5f, 0.5f, 2));
    return m;
}

void BM_Matrix4x4Product(benchmark::State& state) {
    Matrix4x4f a = SomeTRS(1), b = SomeTRS(2), out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        MultiplyMatrix4x4(a, b, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Matrix4x4Product);

void BM_MultiplyAffineMatrices(benchmark::State& state) {
    Matrix4x4f a = SomeTRS(1), b = SomeTRS(2), out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        // Same inputs as the full product, so the two times compare directly; both are TRS
        // matrices and so meet the affine precondition.
        MultiplyAffineMatrices(a, b, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_MultiplyAffineMatrices);

void BM_SetTRS(benchmark::State& state) {
    Quaternionf q = AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.5f);
    Matrix4x4f out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        out.SetTRS(Vector3f(1, 2, 3), q, Vector3f(2, 2, 2));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SetTRS);

void BM_InvertAffineMatrix(benchmark::State& state) {
    Matrix4x4f m = SomeTRS(1), out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        // The scales 1.5, 0.5 and 2 multiply to a determinant of 1.5, so this matrix has an
        // inverse.
        benchmark::DoNotOptimize(InvertAffineMatrix(m, out));
    }
}
BENCHMARK(BM_InvertAffineMatrix);

void BM_InvertMatrix4x4Full(benchmark::State& state) {
    Matrix4x4f m = SomeTRS(1), out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(InvertMatrix4x4Full(m, out));
    }
}
BENCHMARK(BM_InvertMatrix4x4Full);

void BM_TransformPoints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Vector3f> in(count, Vector3f(1, 2, 3)), out(count);
    Matrix4x4f m = SomeTRS(1);
    for (auto _ : state) {
        TransformPoints(m, in.data(), out.data(), count);
        // Handing over the pointer makes the compiler assume the buffer is read, so the writes to
        // it must happen.
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformPoints)->Arg(1024);

void BM_TransformAABB(benchmark::State& state) {
    AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 2)), out;
    Matrix4x4f m = SomeTRS(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(box);
        TransformAABB(box, m, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TransformAABB);

void BM_PerlinNoise2D(benchmark::State& state) {
    float x = 0.37f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PerlinNoise2D(x, 12.5f));
        // Moves the sample along so that passes don't repeat one point: from 0.37, about 63 steps
        // reach the next lattice line at 1.0.
        x += 0.01f;
    }
}
BENCHMARK(BM_PerlinNoise2D);

void BM_ConvertFloatsToHalves(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<float> in(count);
    // Runs from -100 up to about 278.5 for 1,024 values, changing sign between elements 270 and
    // 271, well inside the half range of ±65504.
    for (size_t i = 0; i < count; ++i)
        in[i] = static_cast<float>(i) * 0.37f - 100.0f;
    std::vector<uint16_t> out(count);
    HalfConverter& converter = GetHalfConverter();
    for (auto _ : state) {
        converter.ConvertFloatsToHalves(in.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_ConvertFloatsToHalves)->Arg(1024);

} // namespace
