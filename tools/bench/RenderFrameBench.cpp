// The CPU side of a whole camera frame (the render manager's camera walk) on the recording (null) device: 2,000 mesh
// renderers of 8 unlit materials and 4 lights (one directional, three point), culled, queued, sorted, lit and drawn by
// the forward loop, against a bare loop that culls the same boxes against the six planes, sorts the survivors by
// material and distance and records the same draws (world matrix, pass, mesh draw) on the same device.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/math/Intersection.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/VBO.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/support/RenderContent.h"
#include "tools/bench/BenchClock.h"

namespace {

constexpr int kRenderers = 2000;
constexpr int kMaterials = 8;

uint32_t g_FrameSeed = 11;
float NextFrameRandom() {
    g_FrameSeed = g_FrameSeed * 1664525u + 1013904223u;
    return float(g_FrameSeed >> 8) / float(1u << 24);
}

// The null device with fixed-function passes accepted (it keeps no combiners), vertex buffers kept (the null device
// makes none, and a mesh without one is not drawn: the frame then asked for a buffer at every draw and drew nothing)
// and every call counted.
class RecordingDevice : public GfxNullDevice {
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        OnCall("CreateTextureCombiners");
        return new TextureCombinersHandle{count, stages};
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        OnCall("DeleteTextureCombiners");
        delete combiners;
        combiners = nullptr;
    }
    // A buffer that keeps nothing and counts its draws, so meshes upload once and are drawn as on a device.
    class KeptVBO : public VBO {
    public:
        explicit KeptVBO(const RecordingDevice& d) : device(d) {}
        void UpdateVertexData(const VertexDataRecord&) override { device.OnCall("UpdateVertexData"); }
        void UpdateIndexData(const IndexDataRecord&) override { device.OnCall("UpdateIndexData"); }
        void DrawVBO(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {
            device.OnCall("DrawVBO");
            ++device.draws;
        }
        void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t,
                               uint32_t, uint32_t) override {
            device.OnCall("DrawCustomIndexed");
            ++device.draws;
        }
        bool IsVertexBufferLost() const override { return false; }
        const RecordingDevice& device;
    };
    VBO* CreateVBO() override {
        OnCall("CreateVBO");
        return new KeptVBO(*this);
    }
    void DeleteVBO(VBO* vbo) override {
        OnCall("DeleteVBO");
        delete vbo;
    }
    void OnCall(const char*) const override { ++calls; }
    mutable uint64_t calls = 0;
    mutable uint64_t draws = 0; // mesh draws from kept buffers
};

struct SceneFixture {
    Camera* camera = nullptr;
    Mesh* mesh = nullptr;
    std::vector<Material*> materials;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;

    SceneFixture() {
        PlayerPreInitialize();
        InitializeEngineNoGraphics();
        SetGfxDevice(new RecordingDevice());
        Tincture::InitializeGlobalProperties();
        mesh = RenderContent::MakeCubeMesh(0.5f);
        for (int i = 0; i < kMaterials; ++i)
            materials.push_back(
                RenderContent::MakeUnlitColorMaterial(ColorValue{float(i) / kMaterials, 0.5f, 0.5f, 1.0f}));
        for (int i = 0; i < kRenderers; ++i) {
            const Vector3f position(NextFrameRandom() * 80 - 40, NextFrameRandom() * 10 - 5,
                                    NextFrameRandom() * 120 - 20);
            GameObject* cube = RenderContent::MakeMeshObject("Cube", mesh, materials[size_t(i % kMaterials)], position);
            renderers.push_back(cube->QueryComponent<MeshRenderer>());
        }
        const Vector3f lamps[4] = {{0, 0, 0}, {-10, 2, 20}, {10, 2, 40}, {0, 2, 60}};
        for (int i = 0; i < 4; ++i) {
            GameObject* gameObject = CreateGameObject("Lamp", {"Transform", "Light"});
            gameObject->GetTransform()->SetPosition(lamps[i]);
            Light* light = gameObject->QueryComponent<Light>();
            light->SetType(i == 0 ? kLightDirectional : kLightPoint);
            light->SetRange(15.0f);
            lights.push_back(light);
        }
        camera = RenderContent::MakeCameraObject("Camera", Vector3f(0, 0, -30));
        camera->SetFar(150.0f);
        Renderer::UpdateAllRenderers();
    }
};

SceneFixture& GetScene() {
    static SceneFixture scene;
    return scene;
}

// Device calls per frame since the counter was last read (the benchmark's own iterations).
uint64_t DeviceCallsPerFrame(const benchmark::State& state) {
    auto& device = static_cast<RecordingDevice&>(GetGfxDevice());
    const uint64_t calls = device.calls;
    device.calls = 0;
    return state.iterations() > 0 ? calls / uint64_t(state.iterations()) : 0;
}

void CameraFrame(benchmark::State& state, bool lightsOn) {
    SceneFixture& scene = GetScene();
    for (Light* light : scene.lights)
        light->SetEnabled(lightsOn);
    GfxDevice& device = GetGfxDevice();
    static_cast<RecordingDevice&>(device).calls = 0;
    static_cast<RecordingDevice&>(device).draws = 0;
    size_t visible = 0;
    for (auto _ : state) {
        device.BeginFrame();
        Renderer::UpdateAllRenderers();
        GetRenderManager().RenderCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
        device.EndFrame();
    }
    CullResults results;
    scene.camera->Cull(results);
    visible = results.renderNodes.size();
    // Every visible cube is one mesh draw: a frame that drew fewer would time less than the whole frame.
    if (state.iterations() > 0 && static_cast<RecordingDevice&>(device).draws < uint64_t(state.iterations()) * visible)
        state.SkipWithError("the frame did not draw every visible mesh");
    state.counters["visible"] = double(visible);
    state.counters["device calls"] = double(DeviceCallsPerFrame(state));
    state.SetItemsProcessed(state.iterations() * kRenderers);
    for (Light* light : scene.lights)
        light->SetEnabled(true);
}
void BM_CameraFrame(benchmark::State& state) {
    CameraFrame(state, true);
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);
// The same frame with the four lights disabled: no light culling, no per-object light lists or selection, which the
// bare loop below does not do either (the difference to BM_CameraFrame is that light work alone).
void BM_CameraFrameWithoutLights(benchmark::State& state) {
    CameraFrame(state, false);
}
BENCHMARK(BM_CameraFrameWithoutLights)->Unit(benchmark::kMicrosecond);

// The same draws without the engine's loop: plane test, sort by (material, distance), matrix, pass, draw.
struct BareLoop {
    struct Draw {
        int material;
        float distance;
        MeshRenderer* renderer;
    };
    SceneFixture& scene = GetScene();
    Plane planes[6];
    Vector3f eye;
    std::vector<Draw> draws;

    BareLoop() {
        scene.camera->CalculateFrustumPlanes(scene.camera->GetWorldToClipMatrix(), scene.camera->GetFar(), false,
                                             planes);
        eye = scene.camera->GetPosition();
        draws.reserve(kRenderers);
    }
    void Run() {
        GfxDevice& device = GetGfxDevice();
        device.BeginFrame();
        draws.clear();
        for (size_t i = 0; i < scene.renderers.size(); ++i) {
            MeshRenderer* renderer = scene.renderers[i];
            const AABB& box = renderer->GetTransformInfo().worldAABB;
            if (!IntersectAABBPlanes(box, planes, 6))
                continue;
            const Vector3f d = box.GetCenter() - eye;
            draws.push_back(Draw{int(i % kMaterials), d.x * d.x + d.y * d.y + d.z * d.z, renderer});
        }
        std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
            return a.material != b.material ? a.material < b.material : a.distance < b.distance;
        });
        device.SetViewMatrix(scene.camera->GetWorldToCameraMatrix().m_Data);
        int current = -1;
        const VertexChannelBindings* channels = nullptr;
        for (const Draw& draw : draws) {
            if (draw.material != current) {
                current = draw.material;
                channels = scene.materials[size_t(current)]->SetPassWithShader(
                    scene.materials[size_t(current)]->GetShader(), 0, 0);
            }
            if (channels == nullptr)
                continue;
            const TransformInfo& info = draw.renderer->GetTransformInfo();
            device.SetWorldMatrixAndType(info.worldMatrix.m_Data, info.transformType);
            draw.renderer->Render(0, *channels);
        }
        device.EndFrame();
    }
};

void BM_BareCullSortDraw(benchmark::State& state) {
    BareLoop bare;
    static_cast<RecordingDevice&>(GetGfxDevice()).calls = 0;
    for (auto _ : state)
        bare.Run();
    state.counters["visible"] = double(bare.draws.size());
    state.counters["device calls"] = double(DeviceCallsPerFrame(state));
    state.SetItemsProcessed(state.iterations() * kRenderers);
}
BENCHMARK(BM_BareCullSortDraw)->Unit(benchmark::kMicrosecond);

// The frame and the bare loop side by side in one thread, ten of each in turn per iteration, so the shared
// machine's load falls on both alike: `frame_over_bare` is the ratio of their thread CPU times.
void BM_CameraFrameOverBare(benchmark::State& state) {
    GetScene();
    BareLoop bare;
    GfxDevice& device = GetGfxDevice();
    double frame = 0.0, reference = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        for (int i = 0; i < 10; ++i) {
            device.BeginFrame();
            Renderer::UpdateAllRenderers();
            GetRenderManager().RenderCameras();
            GetRendererScene().ClearIntermediateRenderers();
            GetRendererScene().EndOfFrameVisibility();
            device.EndFrame();
        }
        const double t1 = ThreadSeconds();
        for (int i = 0; i < 10; ++i)
            bare.Run();
        reference += ThreadSeconds() - t1;
        frame += t1 - t0;
    }
    state.counters["frame_over_bare"] = reference > 0.0 ? frame / reference : 0.0;
}
BENCHMARK(BM_CameraFrameOverBare)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
