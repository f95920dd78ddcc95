// Evaluating 100 animators per frame, each playing a one-dimensional blend of two clips on a 30-bone generic
// skeleton (position and rotation per bone), against a bare loop that samples the same two clips and blends the
// same values. Both run the same number of curves per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr int kBones = 30;
constexpr int kAnimators = 100;
constexpr int kFrames = 31;
constexpr uint32_t kSpeedID = 1;

struct BenchScene {
    memory::ChainedAllocator arena{1 << 20};
    memory::KinetraAllocator heap;
    std::vector<CurveBinding> bindings;
    ControllerConstant* controller = nullptr;
    ClipMuscleConstant* clips[2] = {};
    std::vector<std::unique_ptr<ControllerRun>> runs;

    BenchScene() {
        for (int b = 0; b < kBones; ++b) {
            bindings.push_back({uint32_t(100 + b), 1, kPositionType});
            bindings.push_back({uint32_t(100 + b), 2, kQuaternionType});
        }
        for (int c = 0; c < 2; ++c) {
            std::vector<std::vector<float>> frames(kFrames);
            for (int f = 0; f < kFrames; ++f)
                for (int b = 0; b < kBones; ++b) {
                    const float a = 0.1f * float(f) * (c + 1) + 0.05f * float(b);
                    frames[f].insert(frames[f].end(), {std::sin(a), 0.1f * b, std::cos(a)});
                    frames[f].insert(frames[f].end(), {0, std::sin(a * 0.5f), 0, std::cos(a * 0.5f)});
                }
            clips[c] = MakeClip(arena, frames, 30.0f, {}, 1.0f, true);
        }
        auto* params = Parameters(arena, {{kSpeedID, kFloatType}});
        auto* tree = Tree1d(arena, kSpeedID, {{0.0f, 1}, {1.0f, 2}});
        const BlendTreeConstant* trees[] = {tree};
        const StateConstant* state = CreateStateConstant(nullptr, 0, 1, false, false, 0, trees, 1, 1, 1, 0, true, arena);
        controller = New<ControllerConstant>(arena);
        auto* layer = New<LayerConstant>(arena);
        layer->m_StateMachineIndex = 0;
        FillRefs(arena, controller->m_LayerArray, std::vector<LayerConstant*>{layer});
        FillRefs(arena, controller->m_StateMachineArray,
                 std::vector<StateMachineConstant*>{CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena)});
        controller->m_Values.Set(params);
        controller->m_DefaultValues.Set(CreateValueArray(*params, arena));
        AssignLeafIndexOffsets(*controller);
        const std::vector<LeafClip> leaves = {{1, clips[0], bindings.data(), uint32_t(bindings.size())},
                                              {2, clips[1], bindings.data(), uint32_t(bindings.size())}};
        for (int i = 0; i < kAnimators; ++i) {
            runs.push_back(std::make_unique<ControllerRun>(heap, *controller, leaves));
            runs.back()->memory->m_Values->m_FloatValues.Get()[0] = 0.3f + 0.004f * i;
        }
    }
};

void BM_Animators100(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        for (auto& run : scene.runs) run->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(scene.runs[0]->output->m_Values->m_PositionValues.Get()[0]);
    }
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_Animators100);

// The same sampling and blending written out by hand: two clips sampled, positions lerped, rotations nlerped.
void BM_RawSampling100(benchmark::State& state) {
    BenchScene scene;
    const uint32_t curves = kBones * 7;
    std::vector<ClipMemory*> memories;
    for (int i = 0; i < kAnimators * 2; ++i)
        memories.push_back(CreateClipMemory(*scene.clips[i % 2]->m_Clip.Get(), curves, scene.heap));
    std::vector<float> a(curves), b(curves), out(curves);
    float time = 0;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        const float t = std::fmod(time, 1.0f);
        for (int i = 0; i < kAnimators; ++i) {
            const float w = 0.3f + 0.004f * i;
            SampleClip(*scene.clips[0]->m_Clip.Get(), t, *memories[2 * i], a.data());
            SampleClip(*scene.clips[1]->m_Clip.Get(), t, *memories[2 * i + 1], b.data());
            for (int bone = 0; bone < kBones; ++bone) {
                const float* pa = &a[bone * 7];
                const float* pb = &b[bone * 7];
                float* po = &out[bone * 7];
                for (int k = 0; k < 3; ++k) po[k] = pa[k] + (pb[k] - pa[k]) * w;
                const float4 q = QuatNLerp(float4{pa[3], pa[4], pa[5], pa[6]}, float4{pb[3], pb[4], pb[5], pb[6]}, w);
                po[3] = q.x;
                po[4] = q.y;
                po[5] = q.z;
                po[6] = q.w;
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    for (ClipMemory* memory : memories) DestroyClipMemory(memory, scene.heap);
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_RawSampling100);

} // namespace
