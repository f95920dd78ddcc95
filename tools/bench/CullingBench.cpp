// Culling 10,000 renderers of the renderer scene (planes, then the node filter: layer, LOD, layer distance) against
// a bare loop that only tests each box against the six planes and keeps its index.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/RendererScene.h"

namespace {

constexpr int kRendererCount = 10000;

class BenchRenderer : public BaseRenderer {
public:
    BenchRenderer() : BaseRenderer(kRendererIntermediate) {}
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// The node list points at the renderer member, and the parameters point into both vectors. A scene
// must therefore stay where it was built, and its vectors must not grow after construction.
struct CullingScene {
    BenchRenderer renderer;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullingParameters parameters;

    CullingScene() {
        uint32_t seed = 11;
        // A generator with a fixed start value, so both benchmarks cull the same boxes. The
        // multiplication wraps at 32 bits, and the top 24 bits, which a float holds exactly, are
        // scaled to [0, 1). From 11 the first state is 1032213998, which gives 4032085 / 16777216,
        // about 0.2403.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < kRendererCount; ++i) {
            SceneNode node;
            node.renderer = &renderer;
            node.layer = int(i % 4);
            nodes.push_back(node);
            // A field 200 units wide and deep in front of and around the camera: roughly a third is visible.
            bounds.emplace_back(Vector3f(next() * 200 - 100, next() * 20 - 10, next() * 200 - 100),
                                Vector3f(0.5f, 0.5f, 0.5f));
        }
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.5f, 0.3f, 150.0f);
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        ExtractProjectionPlanes(projection * view, parameters.cullingPlanes);
        parameters.cullingPlaneCount = 6;
        parameters.cullingMask = 0xffffffffu;
        parameters.layerCull = kLayerCullPlanar;
        // All layers get the distance of plane 5, so no layer has a shorter range than another.
        // The planes must have been extracted before this.
        for (float& distance : parameters.layerFarCullDistances)
            distance = parameters.cullingPlanes[5].distance;
        parameters.renderers[kDynamicRenderers] = RendererList{bounds.data(), nodes.data(), kRendererCount};
    }
};

void BM_CullRendererLists(benchmark::State& state) {
    CullingScene scene;
    IndexList lists[kRendererListCount];
    for (auto _ : state) {
        CullRendererLists(scene.parameters, lists);
        benchmark::DoNotOptimize(lists[kDynamicRenderers].size);
    }
    // Taken from the last iteration. The item count below is based on the boxes tested, not on
    // those found visible.
    state.counters["visible"] = double(lists[kDynamicRenderers].size);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRendererCount);
}
BENCHMARK(BM_CullRendererLists);

void BM_BarePlaneTestLoop(benchmark::State& state) {
    CullingScene scene;
    // Sized for the case where every box passes, so storing an index never has to grow the vector
    // inside the timed loop.
    std::vector<int> visible(kRendererCount);
    int count = 0;
    for (auto _ : state) {
        count = 0;
        for (int i = 0; i < kRendererCount; ++i) {
            const AABB& box = scene.bounds[size_t(i)];
            bool inside = true;
            for (int p = 0; p < 6 && inside; ++p) {
                const Plane& plane = scene.parameters.cullingPlanes[p];
                // r is the reach of the box along the plane normal. With normal (0, 0, 1),
                // distance -0.3 and half size 0.5, a centre at z = 0 gives -0.3 + 0.5 = 0.2 and
                // stays, while z = -0.5 gives -0.3 and is dropped. A box that just touches the
                // plane stays.
                const float dist = Dot(plane.normal, box.GetCenter()) + plane.distance;
                const float r = std::fabs(plane.normal.x) * box.GetExtent().x +
                                std::fabs(plane.normal.y) * box.GetExtent().y +
                                std::fabs(plane.normal.z) * box.GetExtent().z;
                inside = dist + r >= 0.0f;
            }
            if (inside)
                visible[size_t(count++)] = i;
        }
        benchmark::DoNotOptimize(visible.data());
        benchmark::DoNotOptimize(count);
    }
    state.counters["visible"] = double(count);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRendererCount);
}
BENCHMARK(BM_BarePlaneTestLoop);

} // namespace
