#include "engine/render/loop/RenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/shaders/GrabPass.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

// Restores the device's wireframe state however the loop ends.
struct WireframeScope {
    bool saved = GetGfxDevice().GetWireframe();
    ~WireframeScope() { GetGfxDevice().SetWireframe(saved); }
};

int16_t ClampQueue(int queue) {
    return int16_t(std::clamp(queue, -32768, 32767));
}

// Renderers share few materials: a material's reference, the material it resolves to (the default material for a
// missing one), its shader and queue are found once per queue build and kept in a small direct-mapped table keyed
// by the reference's instance ID; a collision only looks them up again. Nothing is destroyed while the queues are
// built, so an ID names the same material throughout.
class MaterialFactsCache {
public:
    struct Facts {
        int32_t instanceID = 0;
        bool known = false;
        Material* material = nullptr; // null: no material and no default one, the slot draws nothing
        Shader* shader = nullptr;
        int queue = 0;
    };
    const Facts& Get(PPtr<Material> reference) {
        const int32_t id = reference.GetInstanceID();
        const uint64_t hash = uint64_t(uint32_t(id)) * 0x9e3779b97f4a7c15ull;
        Facts& facts = m_Entries[hash >> 60];
        if (!facts.known || facts.instanceID != id) {
            facts.instanceID = id;
            facts.known = true;
            Material* material = reference.Get();
            if (material == nullptr)
                material = Material::GetDefaultMaterial();
            facts.material = material;
            facts.shader = material != nullptr ? material->GetShader() : nullptr;
            const Tincture::Shader* parsed = facts.shader != nullptr ? facts.shader->GetParsedForm() : nullptr;
            // Material::GetRenderQueue from the shader already found.
            facts.queue = material == nullptr                     ? 0
                          : material->GetCustomRenderQueue() >= 0 ? material->GetCustomRenderQueue()
                          : parsed != nullptr                     ? parsed->renderQueue
                                                                  : 2000;
        }
        return facts;
    }

private:
    static constexpr size_t kSize = 16;
    Facts m_Entries[kSize];
};

} // namespace

void RenderLoop::AddTempRenderTexture(RenderTexture* texture) {
    if (texture == nullptr)
        return;
    if (m_TempRenderTextureCount == kMaxTempRenderTextures) {
        GetRenderTexturePool().ReleaseTemporary(texture);
        return;
    }
    m_TempRenderTextures[m_TempRenderTextureCount++] = texture;
}

void RenderLoop::ReleaseTempRenderTextures() {
    for (int i = 0; i < m_TempRenderTextureCount; ++i) {
        GetRenderTexturePool().ReleaseTemporary(m_TempRenderTextures[i]);
        m_TempRenderTextures[i] = nullptr;
    }
    m_TempRenderTextureCount = 0;
    // The frame's grab-pass textures go back with its temporaries, before the camera's depth textures.
    Tincture::ReleaseGrabTextures();
}

void RunImageEffects(RenderLoop& loop, RenderTexture* finalTarget, int stage) {
    Camera& camera = loop.GetCamera();
    ImageFilters& filters = loop.m_ImageFilters;
    const bool forced = camera.GetRenderOpaqueImageEffectsIntoTexture();
    const bool hasFilters = !filters.GetOpaqueFilters().empty() || !filters.GetFinalFilters().empty();
    const bool grab = hasFilters && camera.GetUsesIntermediateBackBuffer();
    if (grab) {
        RenderTexture* fill = stage == 1 && !filters.GetOpaqueFilters().empty() ? filters.GetFirstTarget()
                                                                                : filters.GetStageSource(forced, 1);
        if (fill != nullptr) {
            int rect[4];
            RectRoundToInt(camera.GetScreenViewportRect(true), rect);
            fill->GrabPixels(rect[0], rect[1], rect[2], rect[3]);
            // Copied from the back buffer, not rendered into: upside down where the device does not flip targets.
            fill->FixVerticalTexelSizeSign(false);
        }
    }
    filters.Run(finalTarget, forced, stage, grab, camera.GetUsingHDR());
    if (stage == 1 && !grab && filters.GetFirstTarget() != nullptr) {
        // The transparent geometry goes on in the texture the later stage reads.
        camera.SetCurrentTargetTexture(filters.GetStageSource(forced, 0));
        RenderTexture::SetActive(camera.GetCurrentTargetTexture());
        int rect[4];
        RectRoundToInt(camera.GetCameraTargetRect(), rect);
        GetGfxDevice().SetViewport(rect[0], rect[1], rect[2], rect[3]);
    }
}

RenderLoop* CreateRenderLoop(Camera& camera) {
    return new RenderLoop(camera);
}

void DeleteRenderLoop(RenderLoop* loop) {
    delete loop;
}

void RenderLoop::PrepareForCamera(bool hasReplacement) {
    m_Objects[0].clear();
    m_Objects[1].clear();
    // Temporaries are released when the camera's render ends; a render that ended early (an exception) left its
    // own behind, which would otherwise never go back to the pool.
    ReleaseTempRenderTextures();
    m_ViewMatrix = m_Camera.GetWorldToCameraMatrix();
    m_CameraPosition = m_Camera.GetPosition();
    // The camera's transparency sort mode: 2 by depth along the view, 1 by distance; otherwise orthographic
    // cameras sort by view depth and perspective ones by distance.
    const int sortMode = m_Camera.GetTransparencySortMode();
    m_SortByViewDepth = sortMode == 2 ? true : sortMode == 1 ? false : m_Camera.GetOrthographic();
    const CameraRect rect = m_Camera.GetCameraTargetRect();
    m_Viewport[0] = rect.x;
    m_Viewport[1] = rect.y;
    m_Viewport[2] = rect.width;
    m_Viewport[3] = rect.height;
    m_HasReplacementShader = hasReplacement;
}

int CompareSortingLayerOrderAndQueue(const RenderObjectData& a, const RenderObjectData& b) {
    const int16_t layerA = SortingLayerHalf(a.sortingKey), layerB = SortingLayerHalf(b.sortingKey);
    if (layerA != layerB)
        return layerA < layerB ? -1 : 1;
    const int16_t orderA = SortingOrderHalf(a.sortingKey), orderB = SortingOrderHalf(b.sortingKey);
    if (orderA != orderB)
        return orderA < orderB ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue < b.queue ? -1 : 1;
    return 0;
}

namespace {

// The two queues' entries written through counts and addresses held in locals, into the queues' storage (opened up to
// its capacity at the start, doubled when full, cut to the counts at the end): each entry's stores might have changed
// a vector's own pointers, so appending to the vector read and wrote them through memory at every entry, and which of
// the two vectors it was was known only per entry.
struct QueueStorage {
    RenderObjectData* data;
    size_t size;
};
[[gnu::noinline]] QueueStorage GrowQueue(std::vector<RenderObjectData>& queue) {
    queue.resize(std::max<size_t>(queue.size() * 2, 1));
    return QueueStorage{queue.data(), queue.size()};
}
std::vector<RenderObjectData>* OpenQueues(std::vector<RenderObjectData>* both) {
    for (int i = 0; i < 2; ++i)
        both[i].resize(std::max(both[i].size(), both[i].capacity()));
    return both;
}
struct QueueWriter {
    std::vector<RenderObjectData>* queues;
    RenderObjectData* opaqueData;
    RenderObjectData* transparentData;
    size_t opaqueCount = 0, transparentCount = 0;
    size_t opaqueSize, transparentSize;
    explicit QueueWriter(std::vector<RenderObjectData>* both)
        : queues(OpenQueues(both)), opaqueData(both[0].data()), transparentData(both[1].data()),
          opaqueSize(both[0].size()), transparentSize(both[1].size()) {}
    // Queue 2500 and below opaque, above transparent.
    RenderObjectData& Append(int16_t queue) {
        if (queue > 2500) {
            if (transparentCount == transparentSize) [[unlikely]] {
                const QueueStorage grown = GrowQueue(queues[1]);
                transparentData = grown.data;
                transparentSize = grown.size;
            }
            return transparentData[transparentCount++];
        }
        if (opaqueCount == opaqueSize) [[unlikely]] {
            const QueueStorage grown = GrowQueue(queues[0]);
            opaqueData = grown.data;
            opaqueSize = grown.size;
        }
        return opaqueData[opaqueCount++];
    }
    void Finish() {
        queues[0].resize(opaqueCount);
        queues[1].resize(transparentCount);
    }
};

// One node's queue entries. Mesh renderers, the common kind, come in as their final class, so their getters are
// called directly and inline instead of through the renderer's table; any other renderer as a BaseRenderer.
template <typename RendererKind>
void AppendNodeObjects(const CullResults& results, const RenderNode& node, RendererKind& renderer,
                       float viewZ, float depthOrDistance, MaterialFactsCache& materials,
                       const Tincture::Shader* replacementParsed, QueueWriter& queues) {
    Shader* replacement = results.replacementShader;
    const float fudge = renderer.GetSortingFudge();
    const int materialCount = renderer.GetMaterialCount();
    const int32_t staticBatchKey = renderer.GetStaticBatchKey();
    const uint8_t lightmapIndex = renderer.GetLightmapIndex();
    for (int slot = 0; slot < materialCount; ++slot) {
        const MaterialFactsCache::Facts& facts = materials.Get(renderer.GetMaterial(slot));
        Material* material = facts.material;
        if (material == nullptr)
            continue;
        Shader* shader = facts.shader;
        int subShader = -1;
        int queue = facts.queue;
        if (replacement != nullptr) {
            // With a tag, only objects whose shader's active sub-shader carries it, drawn with the first
            // replacement sub-shader of the same value; without one, sub-shader 0 for everything.
            subShader = 0;
            if (results.replacementTagSet) {
                const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
                const int value = parsed != nullptr ? parsed->GetTag(results.replacementTagID, true) : -1;
                subShader = value != -1 ? replacement->FindSubShaderWithTag(results.replacementTagID, value) : -1;
                if (subShader == -1)
                    continue;
            }
            if (material->GetCustomRenderQueue() < 0 && replacementParsed != nullptr)
                queue = replacementParsed->GetSubShaderQueue(subShader);
            shader = replacement;
        }
        // Written in place, every field: an entry built on the stack and copied in is read back right after its
        // stores, in wider words than they were, and waits for them (a store-forwarding stall per entry).
        const int16_t clampedQueue = ClampQueue(queue);
        RenderObjectData& object = queues.Append(clampedQueue);
        object.material = material;
        object.shader = shader;
        object.queue = clampedQueue;
        object.subsetIndex = uint16_t(renderer.GetSubsetIndex(slot));
        object.subShaderIndex = int16_t(subShader);
        object.materialIndex = uint16_t(slot);
        object.lightmapIndex = lightmapIndex;
        object.sortingOrderExtra = renderer.GetDistanceSortingOrder();
        object.staticBatchKey = staticBatchKey;
        object.distance = depthOrDistance - fudge;
        object.viewDepth = -viewZ;
        object.node = &node;
        object.sortingKey = renderer.GetSortKey();
    }
}

} // namespace

void BuildRenderQueues(RenderLoop& loop, const CullResults& results) {
    const Matrix4x4f& view = loop.GetViewMatrix();
    Shader* replacement = results.replacementShader;
    const Tincture::Shader* replacementParsed = replacement != nullptr ? replacement->GetParsedForm() : nullptr;
    MaterialFactsCache materials;
    // The view's depth row and the eye in locals: read through the loop in the node loop, they were loaded again for
    // every node, as the entries' stores might have changed them.
    const float row0 = view.Get(2, 0), row1 = view.Get(2, 1), row2 = view.Get(2, 2), row3 = view.Get(2, 3);
    const Vector3f eye = loop.GetCameraPosition();
    const bool byViewDepth = loop.GetSortByViewDepth();
    QueueWriter queues(loop.m_Objects);
    for (const RenderNode& node : results.renderNodes) {
        if (!std::isfinite(node.invScale))
            continue;
        BaseRenderer& renderer = *node.renderer;
        const Vector3f& center = node.worldAABB.GetCenter();
        const float viewZ = row0 * center.x + row1 * center.y + row2 * center.z + row3;
        float depthOrDistance;
        if (byViewDepth) {
            depthOrDistance = viewZ;
        } else {
            const Vector3f d = center - eye;
            depthOrDistance = -(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        if (renderer.GetRendererType() == kRendererMesh) {
            AppendNodeObjects(results, node, static_cast<MeshRenderer&>(renderer), viewZ, depthOrDistance,
                              materials, replacementParsed, queues);
        } else {
            AppendNodeObjects(results, node, renderer, viewZ, depthOrDistance, materials, replacementParsed,
                              queues);
        }
    }
    queues.Finish();
}

void DoRenderLoop(RenderLoop& loop, int renderPath, CullResults& results) {
    loop.m_CullResults = &results;
    loop.m_ShadowCullData = &results.shadowCullData;
    WireframeScope wireframe;
    loop.PrepareForCamera(results.replacementShader != nullptr);
    BuildRenderQueues(loop, results);

    // Path 0 is vertex-lit, 2 the pre-pass (which draws into a render texture: without one it draws forward).
    const bool vertexLit = renderPath == 0;
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    loop.m_QueueBegin = 0;
    loop.m_QueueEnd = 2501;
    PrePassOutputs outputs;
    if (renderPath == 2 && loop.GetCamera().GetCurrentTargetTexture() != nullptr) {
        std::vector<RenderObjectData>& fallback = loop.m_PrePassFallback;
        fallback.clear();
        DoPrePassRenderLoop(loop, loop.m_Objects[0], fallback, results.activeLights, linear, outputs);
        // Objects whose shaders have no pre-pass sub-shader draw forward over the same frame, and join the camera's
        // depth textures the pre-pass made without them.
        if (!fallback.empty()) {
            RenderForward(loop, fallback, true, true, false, outputs.mainLightShadows);
            AddObjectsToCameraDepthTextures(loop.GetCamera(), outputs.depthTexture, outputs.depthNormalsTexture,
                                            fallback, outputs.separateDepthTexture, true, true);
        }
    } else if (vertexLit) {
        RenderVertexLit(loop, loop.m_Objects[0], true, true);
    } else {
        RenderForward(loop, loop.m_Objects[0], true, false, true);
    }

    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(linear);
    loop.GetCamera().RenderSkybox();
    device.SetSRGBWrite(false);
    RunImageEffects(loop, loop.GetCamera().GetCurrentTargetTexture(), 1);

    loop.m_QueueBegin = 2501;
    loop.m_QueueEnd = 5000;
    if (vertexLit)
        RenderVertexLit(loop, loop.m_Objects[1], false, false);
    else
        RenderForward(loop, loop.m_Objects[1], false, false, false);
    // Only the pre-pass leaves depth textures to add to; elsewhere this does nothing.
    AddObjectsToCameraDepthTextures(loop.GetCamera(), outputs.depthTexture, outputs.depthNormalsTexture,
                                    loop.m_Objects[1], outputs.separateDepthTexture, false, false);
    loop.m_CullResults = nullptr;
    loop.m_ShadowCullData = nullptr;
}
