// The forward loop without lights: no light is culled or set up yet, so objects draw their "ALWAYS" and
// "FORWARDBASE" passes (vertex-lit sub-shaders their "VERTEX" or "VERTEXLM" passes) with ambient light only, and
// "FORWARDADD" passes never draw (no pixel lights).
#include <algorithm>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

bool g_RenderLoopDynamicBatching = true;

struct RendererRunEntry {
    RendererRunAccepts accepts = nullptr;
    RendererRunDraw draw = nullptr;
};
constexpr int kRendererRunTypes = 16;
RendererRunEntry g_RendererRuns[kRendererRunTypes];

enum ForwardLightMode { kModeAlways = 0, kModeVertex = 1, kModeVertexLM = 2, kModeVertexLMRGBM = 3,
                        kModeForwardBase = 4, kModeForwardAdd = 5 };
constexpr uint32_t kFirstPassBit = 1u << 24;
constexpr uint32_t kSeveralPassesBit = 1u << 25;

int16_t SortingLayerHalf(uint32_t key) {
    return int16_t(uint16_t(key & 0xffffu));
}
int16_t SortingOrderHalf(uint32_t key) {
    return int16_t(uint16_t(key >> 16));
}

// The first passes of the two orders; the rest differ.
int CompareSortingAndQueue(const RenderObjectData& a, const RenderObjectData& b) {
    if (SortingLayerHalf(a.sortingKey) != SortingLayerHalf(b.sortingKey))
        return SortingLayerHalf(a.sortingKey) < SortingLayerHalf(b.sortingKey) ? -1 : 1;
    if (SortingOrderHalf(a.sortingKey) != SortingOrderHalf(b.sortingKey))
        return SortingOrderHalf(a.sortingKey) < SortingOrderHalf(b.sortingKey) ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue < b.queue ? -1 : 1;
    return 0;
}

int32_t InstanceIDOf(const Object* object) {
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Whether a pass of the given light mode draws: only the options mask 0 exists (the quality level's
// soft-vegetation switch is not reachable from here), and there are no pixel lights.
bool ShouldRenderPassUnlit(uint32_t requiredOptions, int lightMode, bool lightmapped, bool vertexLit) {
    if ((requiredOptions & 1u) != 0)
        return false;
    if (vertexLit) {
        switch (lightMode) {
        case kModeAlways:
            return true;
        case kModeVertex:
            return !lightmapped;
        case kModeVertexLM:
            return lightmapped;
        default:
            return false;
        }
    }
    return lightMode == kModeAlways || lightMode == kModeForwardBase;
}

// A run of draws of one pass: mesh renderers are handed to the mesh batcher together, renderers whose type has a
// run drawing function (SetRendererRunDraw) to that function together, others draw one by one.
class ForwardBatcher {
public:
    void Add(BaseRenderer& renderer, const RenderObjectData& object) {
        const int type = renderer.GetRendererType();
        if (type < kRendererRunTypes && g_RendererRuns[type].draw != nullptr &&
            (g_RendererRuns[type].accepts == nullptr || g_RendererRuns[type].accepts(renderer))) {
            if (!m_Run.empty() && m_RunType != type)
                FlushRun();
            FlushMeshes();
            m_RunType = type;
            m_Run.push_back(&object);
            return;
        }
        FlushRun();
        // A renderer with its own property block draws alone: Render hands the block to the device.
        if (type == kRendererMesh && renderer.GetCustomProperties() == nullptr) {
            auto& meshRenderer = static_cast<MeshRenderer&>(renderer);
            Mesh* mesh = meshRenderer.GetMeshForRendering();
            if (mesh == nullptr)
                return;
            MeshBatchItem item;
            for (int i = 0; i < 16; ++i)
                item.matrix[i] = object.node->worldMatrix.m_Data[i];
            item.mesh = mesh;
            item.subMeshIndex = object.subsetIndex;
            item.transformType = object.node->transformType;
            m_Items.push_back(item);
            m_InvScale = object.node->invScale;
            return;
        }
        Flush();
        GfxDevice& device = GetGfxDevice();
        device.SetInverseScale(object.node->invScale);
        device.SetWorldMatrixAndType(object.node->worldMatrix.m_Data, object.node->transformType);
        renderer.Render(object.subsetIndex, *m_Channels);
    }
    void SetChannels(const VertexChannelBindings* channels) { m_Channels = channels; }
    void Flush() {
        FlushRun();
        FlushMeshes();
    }

private:
    void FlushRun() {
        if (m_Run.empty())
            return;
        g_RendererRuns[m_RunType].draw(m_Run.data(), m_Run.size(), *m_Channels);
        m_Run.clear();
    }
    void FlushMeshes() {
        if (m_Items.empty())
            return;
        GfxDevice& device = GetGfxDevice();
        device.SetInverseScale(m_InvScale);
        BatchRenderMeshes(m_Items.data(), m_Items.size(), *m_Channels, g_RenderLoopDynamicBatching);
        m_Items.clear();
    }

    std::vector<MeshBatchItem> m_Items;
    std::vector<const RenderObjectData*> m_Run;
    int m_RunType = 0;
    const VertexChannelBindings* m_Channels = nullptr;
    float m_InvScale = 1.0f;
};

struct DrawState {
    int rendererType = -1;
    int transformType = -1;
    float invScale = -1.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int lightMode = 10;
    int pass = -1;
    int lightmapIndex = -1;
    uint32_t propertiesHash = 0;

    bool operator==(const DrawState& o) const {
        return rendererType == o.rendererType && transformType == o.transformType && material == o.material &&
               shader == o.shader && subShader == o.subShader && lightMode == o.lightMode && pass == o.pass &&
               std::fabs(invScale - o.invScale) <= 0.000001f && lightmapIndex == o.lightmapIndex &&
               propertiesHash == o.propertiesHash;
    }
};

} // namespace

void SetRenderLoopDynamicBatching(bool enabled) {
    g_RenderLoopDynamicBatching = enabled;
}

void SetRendererRunDraw(int rendererType, RendererRunAccepts accepts, RendererRunDraw draw) {
    if (rendererType < 0 || rendererType >= kRendererRunTypes)
        return;
    g_RendererRuns[rendererType] = RendererRunEntry{draw != nullptr ? accepts : nullptr, draw};
}

namespace {
// The draw-state part of both orders: first passes first, then lightmap, static batch, material slot, shader,
// material and pass, so that draws sharing state sit together. Negative, zero or positive like a comparison.
int CompareDrawState(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    if ((ia.passWord & kFirstPassBit) != (ib.passWord & kFirstPassBit))
        return (ia.passWord & kFirstPassBit) != 0 ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey ? -1 : 1;
    if (a.staticBatchKey == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (InstanceIDOf(a.shader) != InstanceIDOf(b.shader))
        return InstanceIDOf(a.shader) < InstanceIDOf(b.shader) ? -1 : 1;
    if (InstanceIDOf(a.material) != InstanceIDOf(b.material))
        return InstanceIDOf(a.material) < InstanceIDOf(b.material) ? -1 : 1;
    if ((ia.passWord & 0xffu) != (ib.passWord & 0xffu))
        return (ia.passWord & 0xffu) < (ib.passWord & 0xffu) ? -1 : 1;
    return 0;
}
} // namespace

bool CompareOpaqueForward(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    if (const int c = CompareSortingAndQueue(a, b))
        return c < 0;
    if (const int c = CompareDrawState(ia, ib))
        return c < 0;
    if (a.distance != b.distance)
        return a.distance > b.distance;
    if (a.sortingOrderExtra != b.sortingOrderExtra)
        return a.sortingOrderExtra > b.sortingOrderExtra;
    return ia.objectIndex < ib.objectIndex;
}

bool CompareTransparentForward(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    if (const int c = CompareSortingAndQueue(a, b))
        return c < 0;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.sortingOrderExtra != b.sortingOrderExtra)
        return a.sortingOrderExtra < b.sortingOrderExtra;
    if (const int c = CompareDrawState(ia, ib))
        return c < 0;
    return ia.objectIndex < ib.objectIndex;
}

void RenderForward(RenderLoop& loop, const std::vector<RenderObjectData>& queue, bool opaque, bool clearCamera) {
    // Preparation: choose each object's sub-shader and list the passes it draws.
    std::vector<ForwardPassItem> items;
    items.reserve(queue.size());
    for (size_t index = 0; index < queue.size(); ++index) {
        const RenderObjectData& object = queue[index];
        const Tincture::Shader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
        if (parsed == nullptr)
            continue;
        const bool lightmapped = object.lightmapIndex < 254;
        int subShader = object.subShaderIndex;
        bool vertexLit = false;
        if (subShader == -1) {
            subShader = parsed->chosenSubShader[2];
            if (subShader == -1) {
                subShader = parsed->chosenSubShader[lightmapped ? 1 : 0];
                vertexLit = true;
            }
        }
        if (subShader < 0 || size_t(subShader) >= parsed->subShaders.size())
            continue;
        const Tincture::SubShader& sub = *parsed->subShaders[size_t(subShader)];
        int drawn = 0;
        for (Tincture::Pass* pass : sub.passes)
            if (ShouldRenderPassUnlit(pass->GetLightModeAndOptions() & 0xffffu, pass->GetLightMode(), lightmapped,
                                      vertexLit) &&
                ++drawn == 2)
                break;
        bool first = true;
        for (size_t p = 0; p < sub.passes.size() && p < 256; ++p) {
            const Tincture::Pass& pass = *sub.passes[p];
            if (!ShouldRenderPassUnlit(pass.GetLightModeAndOptions() & 0xffffu, pass.GetLightMode(), lightmapped,
                                       vertexLit))
                continue;
            ForwardPassItem item;
            item.object = &object;
            item.objectIndex = int(index);
            item.subShaderIndex = subShader;
            item.passWord = uint32_t(p) | (uint32_t(pass.GetLightMode() & 0xff) << 8) | (first ? kFirstPassBit : 0u) |
                            (drawn >= 2 ? kSeveralPassesBit : 0u);
            first = false;
            items.push_back(item);
        }
    }
    std::sort(items.begin(), items.end(), opaque ? &CompareOpaqueForward : &CompareTransparentForward);

    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
    device.SetSRGBWrite(false);
    if (clearCamera)
        loop.GetCamera().Clear();

    RenderManager& manager = GetRenderManager();
    const auto& renderables = manager.GetRenderables();
    auto nextRenderable = renderables.lower_bound(loop.m_QueueBegin);
    const CullResults* results = loop.GetCullResults();
    auto drawRenderablesUpTo = [&](int queueLimit, bool inclusive) {
        while (nextRenderable != renderables.end() && nextRenderable->first < loop.m_QueueEnd &&
               (inclusive ? nextRenderable->first <= queueLimit : nextRenderable->first < queueLimit)) {
            if (results != nullptr)
                nextRenderable->second->RenderRenderable(*results);
            ++nextRenderable;
        }
    };

    ForwardBatcher batcher;
    DrawState previous;
    bool passSet = false;
    int highestQueue = loop.m_QueueBegin;
    for (const ForwardPassItem& item : items) {
        const RenderObjectData& object = *item.object;
        if (object.queue > highestQueue) {
            batcher.Flush();
            drawRenderablesUpTo(object.queue, true);
            highestQueue = object.queue;
        }
        BaseRenderer& renderer = *object.node->renderer;
        DrawState state;
        state.rendererType = renderer.GetRendererType();
        state.transformType = object.node->transformType;
        state.invScale = object.node->invScale;
        state.material = object.material;
        state.shader = object.shader;
        state.subShader = item.subShaderIndex;
        state.lightMode = int((item.passWord >> 8) & 0xffu);
        state.pass = int(item.passWord & 0xffu);
        state.lightmapIndex = object.lightmapIndex;
        state.propertiesHash = renderer.GetCustomPropertiesHash();
        const bool joins = passSet && state == previous && (item.passWord & kSeveralPassesBit) == 0;
        if (!joins) {
            batcher.Flush();
            previous = state;
            renderer.ApplyCustomProperties(*object.material, object.shader, item.subShaderIndex);
            if (state.lightMode == kModeAlways)
                device.DisableLights(0);
            const VertexChannelBindings* channels =
                object.material->SetPassWithShader(object.shader, state.pass, item.subShaderIndex);
            passSet = channels != nullptr;
            batcher.SetChannels(channels);
            if (!passSet) {
                previous = DrawState();
                continue;
            }
        }
        batcher.Add(renderer, object);
    }
    batcher.Flush();
    drawRenderablesUpTo(loop.m_QueueEnd, false);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
}
