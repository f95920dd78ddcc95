// Render-loop CPU work around lights, without a device:
// - sorting the pass items of a 2,000-object opaque queue with the forward loop's order, against a sort of the same
//   items by one precomputed 64-bit key;
// - the light part of a frame for 2,000 visible renderers and 4 lights (a directional main light, three point
//   lights): light culling, the per-object light lists and the per-object light selection, against a bare loop
//   that tests every light's sphere against every renderer's box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/math/Intersection.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/Light.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/renderer/BaseRenderer.h"

namespace {

// Compares two pieces of per-frame CPU work with simpler loops: ordering an opaque queue, and
// finding the lights that affect each renderer. QueueFixture supplies random pass items to the
// sorts, while FrameFixture starts the engine and sets up the nodes, lights and camera for the
// light benchmarks. Fixtures are static and built on first use, ahead of the timed loop. They draw
// from one shared random sequence, so the contents of a fixture depend on what was drawn before
// it. Rates are per object, 2,000 to an iteration.
constexpr int kObjects = 2000;

uint32_t g_Seed = 7;
// Returns a value from 0 up to but not including 1. The upper 24 bits of the seed fit a float
// exactly, so the largest result is 16777215 / 16777216, and int(NextRandom() * 4) can never be 4.
float NextRandom() {
    g_Seed = g_Seed * 1664525u + 1013904223u;
    return float(g_Seed >> 8) / float(1u << 24);
}

struct QueueFixture {
    std::vector<RenderObjectData> objects;
    std::vector<ForwardPassItem> items;
    QueueFixture() {
        // Sized in full before any item is made, because the items keep pointers into this vector;
        // growing it later, or copying the fixture, would leave them pointing at the wrong
        // storage.
        objects.resize(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            RenderObjectData& o = objects[size_t(i)];
            // About nine in ten objects get queue 2000 and the rest 2450. With half the lightmap
            // indices at 255 and just three material indices, many comparisons tie on the early
            // fields and have to go on to later ones.
            o.queue = int16_t(NextRandom() < 0.9f ? 2000 : 2450);
            o.lightmapIndex = uint16_t(NextRandom() < 0.5f ? 255 : int(NextRandom() * 4));
            o.materialIndex = uint16_t(NextRandom() * 3);
            o.distance = NextRandom() * 100.0f;
        }
        for (int i = 0; i < kObjects; ++i) {
            ForwardPassItem item;
            item.object = &objects[size_t(i)];
            item.objectIndex = i;
            // The low bits are 0 or 1 and bit 24 is set in each item, so the word is 0x01000000 or
            // 0x01000001.
            item.passWord = uint32_t(NextRandom() * 2) | (1u << 24);
            items.push_back(item);
        }
    }
};

void BM_SortOpaqueQueue(benchmark::State& state) {
    static QueueFixture fixture;
    std::vector<ForwardPassItem> items;
    for (auto _ : state) {
        // Restores the unsorted order each time, as sorting an already sorted list would measure
        // something else. The copy is timed, but after the first iteration it reuses the vector's
        // storage.
        items = fixture.items;
        std::sort(items.begin(), items.end(), &CompareOpaqueForward);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SortOpaqueQueue);

void BM_SortByPrecomputedKey(benchmark::State& state) {
    static QueueFixture fixture;
    std::vector<std::pair<uint64_t, int>> keys;
    for (const ForwardPassItem& item : fixture.items) {
        const RenderObjectData& o = *item.object;
        // Packs the fields from most to least significant, so one integer comparison orders by
        // queue, lightmap, material, pass, then distance. Queue 2000, lightmap 255, material 2,
        // pass byte 1 and distance 12.5 give 0x07D000FF020104E2. Material has eight bits before it
        // would run into the lightmap field, enough for the fixture's 0 to 2; distances below 100
        // become at most 10,000 and fit the low sixteen.
        const uint64_t key = uint64_t(uint16_t(o.queue)) << 48 | uint64_t(o.lightmapIndex) << 32 |
                             uint64_t(o.materialIndex) << 24 | uint64_t(item.passWord & 0xff) << 16 |
                             uint64_t(uint16_t(o.distance * 100.0f));
        // The index rides along as the second member of the pair, so it also breaks ties between
        // equal keys.
        keys.emplace_back(key, item.objectIndex);
    }
    std::vector<std::pair<uint64_t, int>> work;
    for (auto _ : state) {
        work = keys;
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SortByPrecomputedKey);

class BenchNodeRenderer : public BaseRenderer {
public:
    BenchNodeRenderer() : BaseRenderer(kRendererIntermediate) {}
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// The nodes point at the renderer member, so the fixture must stay where it was built;
// GetFrameFixture hands it out by reference for that reason.
struct FrameFixture {
    BenchNodeRenderer renderer;
    std::vector<RenderNode> nodes;
    std::vector<Light*> lights;
    ShadowCullData shadow;
    SceneCullingParameters parameters;

    FrameFixture() {
        // The engine has to be up before the lamps further down can be created. Graphics start-up
        // is left out, as nothing here draws.
        PlayerPreInitialize();
        InitializeEngineNoGraphics();
        for (int i = 0; i < kObjects; ++i) {
            RenderNode node;
            const Vector3f center(NextRandom() * 80 - 40, NextRandom() * 10 - 5, NextRandom() * 80 + 5);
            // The world box, local box and matrix describe the same placement: the local box sits
            // at the origin and the matrix moves it to center. Change them together.
            node.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
            node.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
            node.worldMatrix.SetTranslate(center);
            node.renderer = &renderer;
            nodes.push_back(node);
        }
        const Vector3f positions[4] = {{0, 0, 0}, {-10, 2, 20}, {10, 2, 40}, {0, 2, 60}};
        for (int i = 0; i < 4; ++i) {
            GameObject* gameObject = CreateGameObject("Lamp", {"Transform", "Light"});
            gameObject->GetTransform()->SetPosition(positions[i]);
            Light* light = gameObject->QueryComponent<Light>();
            // The first light is directional and the other three are point lights, placed at z =
            // 20, 40 and 60 within the nodes' depth range of 5 to 85.
            light->SetType(i == 0 ? kLightDirectional : kLightPoint);
            light->SetRange(15.0f);
            lights.push_back(light);
        }
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 150.0f);
        Matrix4x4f view;
        // The projection looks down negative z, so flipping z makes the camera at the origin look
        // along positive z, where the nodes are; this agrees with viewDir below.
        view.SetScale(Vector3f(1, 1, -1));
        shadow.cameraWorldToClip = projection * view;
        ExtractProjectionPlanes(shadow.cameraWorldToClip, parameters.cullingPlanes);
        parameters.cullingPlaneCount = 6;
        shadow.viewDir = Vector3f(0, 0, 1);
        // Near and far repeat the values given to SetPerspective and have to be changed along with
        // them.
        shadow.cameraNear = 0.3f;
        shadow.cameraFar = 150.0f;
        shadow.shadowDistance = 15.0f;
    }
};

FrameFixture& GetFrameFixture() {
    static FrameFixture fixture;
    return fixture;
}

void BM_LightsOfAFrame(benchmark::State& state) {
    FrameFixture& f = GetFrameFixture();
    // Declared outside the loop so that the containers can keep their storage between iterations,
    // as they would from frame to frame.
    ActiveLights active;
    ObjectLightIndices lists;
    std::vector<uint8_t> blocks;
    for (auto _ : state) {
        CullLights(f.parameters, f.shadow, active);
        // Every node's list, as for a queue whose objects all read lights.
        lists.Clear();
        for (const RenderNode& node : f.nodes) {
            // Records where this node's lights begin, so it has to run before the cull call
            // appends them.
            lists.offsets.push_back(uint32_t(lists.indices.size()));
            CullPerObjectLights(active, node.worldAABB, node.localAABB, node.worldMatrix, 1.0f, kRendererMesh, 1u,
                                false, false, lists.indices);
        }
        // A closing offset lets the last node's count be found like the others, as offsets[i + 1]
        // - offsets[i]. Nodes with 2, 0 and 1 lights give 0, 2, 2, 3, and the middle node's count
        // comes out as 0.
        lists.offsets.push_back(uint32_t(lists.indices.size()));
        blocks.clear();
        for (size_t i = 0; i < f.nodes.size(); ++i)
            ComputeForwardObjectLights(blocks, lists.indices.data() + lists.offsets[i],
                                       int(lists.offsets[i + 1] - lists.offsets[i]), active, f.nodes[i], 0, 4,
                                       ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LightsOfAFrame);

void BM_BareLightBoxLoop(benchmark::State& state) {
    FrameFixture& f = GetFrameFixture();
    std::vector<uint32_t> out;
    for (auto _ : state) {
        out.clear();
        for (const RenderNode& node : f.nodes)
            for (uint32_t l = 0; l < f.lights.size(); ++l) {
                const Light& light = *f.lights[l];
                // The point light's reach is taken as a box around it, which is looser than a
                // sphere: a node 14 units away on both x and z is accepted at range 15, although
                // its center is about 19.8 away.
                const AABB box(light.GetWorldPosition(), Vector3f(light.GetRange(), light.GetRange(), light.GetRange()));
                // A directional light reaches every node, so the type test comes first and skips
                // the box test.
                if (light.GetType() == kLightDirectional || IntersectAABBAABB(box, node.worldAABB))
                    out.push_back(l);
            }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareLightBoxLoop);

} // namespace
