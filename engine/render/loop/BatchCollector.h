#pragma once

// The render loops' batch collector: consecutive draws of one pass state handed over one by one and drawn together
// where their renderers allow. Included by the loop sources only.
#include <cstring>
#include <vector>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/MeshRenderer.h"

// SetRenderLoopDynamicBatching's switch and SetRendererRunDraw's table.
extern bool g_RenderLoopDynamicBatching;
struct RendererRunEntry {
    RendererRunAccepts accepts = nullptr;
    RendererRunDraw draw = nullptr;
};
constexpr int kRendererRunTypes = 16;
extern RendererRunEntry g_RendererRuns[kRendererRunTypes];

inline ForwardObjectFacts GetForwardObjectFacts(BaseRenderer& renderer) {
    ForwardObjectFacts facts;
    facts.rendererType = int16_t(renderer.GetRendererType());
    facts.propertiesHash = renderer.GetCustomPropertiesHash();
    facts.receivesShadows = renderer.GetReceiveShadows();
    // With or without a property block of its own: the loops end a run where the block's hash changes, and the
    // mesh batcher hands the run's block to the device.
    facts.batchesAsMesh = facts.rendererType == kRendererMesh;
    if (facts.batchesAsMesh) {
        auto& meshRenderer = static_cast<MeshRenderer&>(renderer);
        facts.mesh = meshRenderer.GetMeshForRenderingInline();
        facts.staticBatchID = meshRenderer.MeshRenderer::GetStaticBatchKey();
    }
    return facts;
}

// A run of draws of one pass: mesh renderers are handed to the mesh batcher together, renderers whose type has a
// run drawing function (SetRendererRunDraw) to that function together, others draw one by one. The run drawers of
// the sprite and particle renderers live in libraries above this one, so they are reached through that table.
class BatchCollector {
public:
    // The mesh items live in the loop's scratch array, which keeps its storage (and its length) between frames: the
    // items of the open batch are its first m_Count entries.
    // `dynamicBatching` false keeps every mesh run out of dynamic batches (the pre-pass loops draw them so).
    explicit BatchCollector(std::vector<BatchItem>& items, bool dynamicBatching = true)
        : m_Items(items), m_DynamicBatching(dynamicBatching) {}
    // Queues the draw of `object` with the channel assignment of the pass just set, or draws it now. A draw with
    // another channel assignment than the queued ones flushes them first.
    void Add(BaseRenderer& renderer, const RenderObjectData& object, const ForwardObjectFacts& facts,
             const VertexChannelBindings& channels) {
        Add(renderer, object, facts, channels, object.node->worldMatrix.m_Data, object.node->transformType,
            object.node->invScale, object.subsetIndex);
    }
    // The same with the object's world matrix, transform type, inverse scale and sub-set given by the caller (copies
    // of its node's and its own, read in memory order).
    void Add(BaseRenderer& renderer, const RenderObjectData& object, const ForwardObjectFacts& facts,
             const VertexChannelBindings& channels, const float* worldMatrix, int transformType, float invScale,
             int subsetIndex) {
        if (&channels != m_Channels) [[unlikely]]
            SetChannels(&channels);
        const int type = facts.rendererType;
        m_PendingLODFade = object.node->lodFade;
        // A pass whose texture units generate coordinates (from object or eye positions and normals) or that reads
        // no position draws every object alone: merged objects would be generated from the merged vertices.
        if (m_DrawsAlone) [[unlikely]] {
            DrawAlone(renderer, type, worldMatrix, transformType, invScale, subsetIndex);
            return;
        }
        // The common case in line: a mesh that batches, no run of another kind open and none for its type.
        // A mesh renderer without a mesh is queued too: the batch drawer and its own Render draw nothing for it.
        if (facts.batchesAsMesh && m_Run.empty() &&
            (type >= kRendererRunTypes || g_RendererRuns[type].draw == nullptr)) {
            AddMesh(renderer, facts.mesh, worldMatrix, transformType, invScale, subsetIndex, facts.staticBatchID);
            return;
        }
        AddOther(renderer, object, facts, worldMatrix, transformType, invScale, subsetIndex);
    }
    // Draws and empties the queue; the collector then holds no channel assignment and no type.
    void Flush() {
        FlushRun();
        FlushMeshes();
        m_Channels = nullptr;
        m_RunType = 0;
    }
    size_t GetCount() const { return m_Count + m_Run.size(); }

private:
    // A draw's channel assignment differs from the queued ones': they are drawn with theirs first. Whether the pass's
    // draws may be merged is asked of the device once per run (the pass stays set while a run is open).
    [[gnu::noinline]] void SetChannels(const VertexChannelBindings* channels) {
        if (m_Count != 0 || !m_Run.empty())
            Flush();
        m_Channels = channels;
        const GfxDevice& device = GetGfxDevice();
        m_DrawsAlone = (channels->sourceMask & 1u) == 0 || device.TexGenQueryAnyA() || device.TexGenQueryAnyB();
    }
    void AddMesh(BaseRenderer& renderer, Mesh* mesh, const float* worldMatrix, int transformType, float invScale,
                 int subsetIndex, int32_t staticBatchID) {
        // Written in place, every field: an item built on the stack and copied in is read back right after its
        // stores, in wider words than they were, and waits for them (a store-forwarding stall per draw). Through the
        // count, as std::vector's emplace_back with its growth path was a call per draw.
        if (m_Count == m_Items.size()) [[unlikely]]
            GrowItems();
        BatchItem& item = m_Items[m_Count++];
        std::memcpy(item.matrix, worldMatrix, sizeof(item.matrix));
        item.renderer = &renderer;
        item.mesh = mesh;
        item.subMeshIndex = subsetIndex;
        item.transformType = transformType;
        item.staticBatchID = staticBatchID;
        m_InvScale = invScale;
        m_LODFade = m_PendingLODFade;
    }
    [[gnu::noinline]] void AddOther(BaseRenderer& renderer, const RenderObjectData& object,
                                    const ForwardObjectFacts& facts, const float* worldMatrix, int transformType,
                                    float invScale, int subsetIndex) {
        const int type = facts.rendererType;
        if (type < kRendererRunTypes && g_RendererRuns[type].draw != nullptr &&
            (g_RendererRuns[type].accepts == nullptr || g_RendererRuns[type].accepts(renderer))) {
            if (!m_Run.empty() && m_RunType != type)
                FlushRun();
            FlushMeshes();
            m_RunType = type;
            m_Run.push_back(&object);
            return;
        }
        if (facts.batchesAsMesh) {
            FlushRun();
            AddMesh(renderer, facts.mesh, worldMatrix, transformType, invScale, subsetIndex, facts.staticBatchID);
            return;
        }
        DrawAlone(renderer, type, worldMatrix, transformType, invScale, subsetIndex);
    }
    // A draw that cannot join a run is drawn now. Queued draws of its own type stay queued (the pass state they were
    // set up with is still current) and are drawn at the next flush; a run of another type ends first.
    [[gnu::noinline]] void DrawAlone(BaseRenderer& renderer, int type, const float* worldMatrix, int transformType,
                                     float invScale, int subsetIndex) {
        if (!m_Run.empty() && m_RunType != type)
            FlushRun();
        if (m_Count != 0 && type != kRendererMesh)
            FlushMeshes();
        Render(renderer, m_PendingLODFade, worldMatrix, transformType, invScale, subsetIndex);
    }
    void Render(BaseRenderer& renderer, float lodFade, const float* worldMatrix, int transformType, float invScale,
                int subsetIndex) {
        GfxDevice& device = GetGfxDevice();
        SetObjectScaleAndLODFade(device, lodFade, invScale);
        device.SetWorldMatrixAndType(worldMatrix, transformType);
        renderer.Render(subsetIndex, *m_Channels);
    }
    // A run of one is its renderer's own draw, not its type's run drawing.
    void FlushRun() {
        if (m_Run.empty())
            return;
        if (m_Run.size() == 1) {
            const RenderObjectData& object = *m_Run.front();
            const RenderNode& node = *object.node;
            Render(*node.renderer, node.lodFade, node.worldMatrix.m_Data, node.transformType, node.invScale,
                   object.subsetIndex);
        } else {
            g_RendererRuns[m_RunType].draw(m_Run.data(), m_Run.size(), *m_Channels);
        }
        m_Run.clear();
    }
    // Room for 128 items at first, doubled whenever it is full.
    [[gnu::noinline]] void GrowItems() { m_Items.resize(m_Items.empty() ? 128 : m_Items.size() * 2); }
    // A run of one mesh is its renderer's own draw too.
    void FlushMeshes() {
        if (m_Count == 0)
            return;
        if (m_Count == 1 && m_Items[0].renderer != nullptr) {
            const BatchItem& item = m_Items[0];
            m_Count = 0;
            Render(*item.renderer, m_LODFade, item.matrix, item.transformType, m_InvScale, item.subMeshIndex);
            return;
        }
        SetObjectScaleAndLODFade(GetGfxDevice(), m_LODFade, m_InvScale);
        BatchRenderMeshes(m_Items.data(), m_Count, *m_Channels, g_RenderLoopDynamicBatching && m_DynamicBatching);
        m_Count = 0;
    }

    std::vector<BatchItem>& m_Items;
    size_t m_Count = 0;
    std::vector<const RenderObjectData*> m_Run;
    int m_RunType = 0;
    const VertexChannelBindings* m_Channels = nullptr;
    float m_InvScale = 1.0f;
    // The LOD fade of the open mesh batch, and of the object being added (read from its node).
    float m_LODFade = 0.0f;
    float m_PendingLODFade = 0.0f;
    bool m_DrawsAlone = false;
    bool m_DynamicBatching = true;
};
