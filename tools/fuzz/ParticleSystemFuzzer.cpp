// libFuzzer target: a particle system's stored form (playback fields and the sixteen modules with their curves,
// gradients and bursts) followed by a particle renderer's stored fields, read from the input as a downloaded bundle
// would be read, then simulated for a short while and drawn in every render mode into a CPU vertex buffer.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/VertexData.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

class CpuVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t, int vertexCount, int indexCount, int, void*& vertices, void*& indices) override {
        m_Vertices.assign(size_t(vertexCount) * 64, 0);
        m_Indices.assign(size_t(indexCount), 0);
        vertices = m_Vertices.data();
        indices = m_Indices.data();
        return true;
    }
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override {}

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

class CpuDevice : public ParticleDrawDevice {
public:
    CpuVBO vbo;
    Matrix4x4f view;
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    const Matrix4x4f& GetViewMatrix() override { return view; }
    void SetViewMatrix(const Matrix4x4f& m) override { view = m; }
    void SetWorldMatrix(const Matrix4x4f&) override {}
    void AddBatchingStats(int, int, int) override {}
    uint32_t GetSourceChannels(const VertexChannelBindings&) override { return 0x22; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    EnsureParticleClassesRegistered();
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ParticleRendererSettings renderer;
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data, data + size);
    MemoryCacheReader cache(stream);
    BinaryReadTransfer transfer(0);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, stream.size());
    system->Transfer(transfer);
    renderer.Transfer(transfer);
    reader.End();
    renderer.CheckConsistency();

    // The fuzzing budget, not a limit of the engine: a few thousand particles over a few steps.
    system->m_Initial.maxNumParticles = std::min(system->m_Initial.maxNumParticles, 2000);
    system->GetSettings().speed = std::min(system->GetSettings().speed, 4.0f);
    system->Simulate(0.1f, false);
    system->UpdateBounds();

    ParticleCamera camera;
    CpuDevice device;
    device.view.SetTranslate(Vector3f(0, 0, -10));
    VertexChannelBindings channels;
    const size_t n = system->GetParticleCount();
    if (n > 0) {
        for (int mode = kParticleRenderBillboard; mode <= kParticleRenderMesh; ++mode) {
            renderer.m_RenderMode = mode;
            RenderParticles(*system, renderer, camera, device, channels, nullptr, n);
        }
    }
    DestroyObjectImmediate(system);
    return 0;
}
