#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/loop/ForwardSortScratch.h"
#include "engine/render/mesh/MeshBatching.h"

class BaseRenderer;
class Camera;
class Material;
class Mesh;
class RenderTexture;
class Shader;
struct CullResults;
struct RenderNode;
struct VertexChannelBindings;

// What a camera's render draws, once it has culled: DoRenderLoop turns the visible render nodes into an opaque and a
// transparent queue of RenderObjectData (one per renderer and material slot), runs the loop of the camera's path
// over the opaque queue (vertex-lit cameras the vertex-lit loop, pre-pass cameras the pre-pass loop of
// PrePassRenderLoop.h with the forward loop for what it hands back, the others the forward loop), draws the skybox,
// then the transparent queue. Main thread only.

struct RenderObjectData {
    Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subsetIndex = 0;
    int16_t subShaderIndex = -1;
    uint16_t materialIndex = 0;
    uint16_t lightmapIndex = 255;
    uint16_t sortingOrderExtra = 0;
    int32_t staticBatchKey = 0;
    float distance = 0.0f;
    float viewDepth = 0.0f;
    const RenderNode* node = nullptr;
    Shader* shader = nullptr;
    uint32_t sortingKey = 0;
};

// The leading keys of every loop's order: the sorting layer and the sorting order (the signed low and high halves
// of `sortingKey`), then the queue. Negative, zero or positive like a comparison.
int CompareSortingLayerOrderAndQueue(const RenderObjectData& a, const RenderObjectData& b);
inline int16_t SortingLayerHalf(uint32_t key) {
    return int16_t(uint16_t(key & 0xffffu));
}
inline int16_t SortingOrderHalf(uint32_t key) {
    return int16_t(uint16_t(key >> 16));
}

// What the forward loop's draws need of an object's renderer, read once while the queue is prepared (in queue order,
// so in memory order) instead of through the renderer at every sorted draw.
struct ForwardObjectFacts {
    Mesh* mesh = nullptr; // the mesh to batch, for a mesh renderer
    int32_t staticBatchID = 0; // that renderer's combined mesh when it is statically batched
    uint32_t propertiesHash = 0;
    int16_t rendererType = 0;
    bool batchesAsMesh = false;
    bool receivesShadows = false;
};

// A forward queue's object inside the shadow range, with the sub-shader it draws with: what a screen-space shadow
// collection draws.
struct ForwardShadowReceiver {
    const RenderObjectData* object = nullptr;
    int subShaderIndex = 0;
};

// Orders of pass items; true when `a` draws before `b`.
struct ForwardPassItem {
    const RenderObjectData* object = nullptr;
    uint32_t passWord = 0; // bits 0-7 pass index, 8-15 light mode, 24 first pass, 25 object draws several passes
    int objectIndex = 0;
    int subShaderIndex = 0;
};

// One draw of the forward loop in drawing order, with everything the draw needs of its pass item, queue entry,
// render node and renderer facts (the node's world matrix by its address). The records are written in queue order (so
// those are read in memory order) at their sorted places; the draws then read them one after the other instead of
// fetching entries and nodes scattered over memory in sorted order.
struct ForwardDrawRecord {
    const float* worldMatrix;
    const RenderObjectData* object;
    BaseRenderer* renderer;
    Material* material;
    Shader* shader;
    ForwardObjectFacts facts;
    size_t lightSetOffset;
    float invScale;
    int32_t transformType;
    uint32_t passWord;
    int32_t subShaderIndex;
    int32_t objectIndex;
    int16_t queue;
    uint16_t subsetIndex;
    uint16_t lightmapIndex;
    uint8_t receiver; // within the shadow range of this frame's shadows
};

struct ShadowCullData;

// The per-camera render-loop state: the queues (kept between frames for their capacity) and the camera's view.
class RenderLoop {
public:
    explicit RenderLoop(Camera& camera) : m_Camera(camera) {}

    // Takes the camera's view matrix, target viewport and position and the transparent sort flag for this frame, and
    // whether it renders with a replacement shader; empties both queues (their storage kept) and the temporaries
    // list (any a render that never finished left there go back to the pool).
    void PrepareForCamera(bool hasReplacement);

    Camera& GetCamera() const { return m_Camera; }
    const Matrix4x4f& GetViewMatrix() const { return m_ViewMatrix; }
    const Vector3f& GetCameraPosition() const { return m_CameraPosition; }
    bool GetSortByViewDepth() const { return m_SortByViewDepth; }
    CullResults* GetCullResults() const { return m_CullResults; }
    // The shadow part of the cull results; set and cleared with them.
    const ShadowCullData* GetShadowCullData() const { return m_ShadowCullData; }
    // Pixel rectangle (x, y, width, height) of the camera's target for this frame.
    const float* GetViewport() const { return m_Viewport; }
    bool GetHasReplacementShader() const { return m_HasReplacementShader; }

    std::vector<RenderObjectData> m_Objects[2];
    // Set by DoRenderLoop for each of its two queues.
    int m_QueueBegin = 0;
    int m_QueueEnd = 0;
    // The camera's image filters (Camera::AddImageFilter).
    ImageFilters m_ImageFilters;

    // Pool temporaries that live until the camera has finished rendering (at most kMaxTempRenderTextures; a further
    // one goes back to the pool at once), then return to the pool.
    static constexpr int kMaxTempRenderTextures = 8;

    // Scratch arrays of the loops, kept for their storage from frame to frame.
    std::vector<uint8_t> m_LightSetScratch;
    std::vector<size_t> m_OffsetScratch;
    std::vector<ForwardPassItem> m_PassItemScratch;
    std::vector<uint8_t> m_ReceiverScratch;
    std::vector<ForwardShadowReceiver> m_ShadowReceiverScratch;
    std::vector<BatchItem> m_MeshBatchScratch;
    std::vector<ForwardObjectFacts> m_ObjectFactScratch;
    std::vector<uint32_t> m_DrawPositionScratch;
    std::vector<ForwardDrawRecord> m_DrawScratch;
    ForwardSortScratch m_SortScratch;
    std::vector<RenderObjectData> m_PrePassFallback;
    void AddTempRenderTexture(RenderTexture* texture);
    void ReleaseTempRenderTextures();
    int GetTempRenderTextureCount() const { return m_TempRenderTextureCount; }

private:
    friend void DoRenderLoop(RenderLoop& loop, int renderPath, CullResults& results);

    Camera& m_Camera;
    CullResults* m_CullResults = nullptr;
    const ShadowCullData* m_ShadowCullData = nullptr;
    Matrix4x4f m_ViewMatrix;
    float m_Viewport[4] = {};
    Vector3f m_CameraPosition;
    bool m_SortByViewDepth = false;
    bool m_HasReplacementShader = false;
    RenderTexture* m_TempRenderTextures[kMaxTempRenderTextures] = {};
    int m_TempRenderTextureCount = 0;
};

// The camera's render-loop context: made with the camera, deleted with it (null is allowed).
RenderLoop* CreateRenderLoop(Camera& camera);
void DeleteRenderLoop(RenderLoop* loop);
void DoRenderLoop(RenderLoop& loop, int renderPath, CullResults& results);
// Runs the camera's image filters of one stage (1 after the opaque geometry, 0 at the end of the camera) into
// `finalTarget` (null: the back buffer); a camera drawing straight into the back buffer has its pixels grabbed first.
void RunImageEffects(RenderLoop& loop, RenderTexture* finalTarget, int stage);

// Draws every material slot of the visible nodes with the replacement shader, as the queue form below does (depth:
// the view-space z of each node's bounds centre under the current camera); the camera's depth textures are drawn so.
void RenderSceneShaderReplacement(const std::vector<RenderNode>& nodes, Shader* replacement,
                                  const std::string& tagName);
// Draws the queue with the replacement shader (ShaderReplacement.cpp): each object with the replacement's sub-shader
// whose `tagName` tag has the value of the object's own active sub-shader (objects without the tag, or without such
// a sub-shader, are left out), or with sub-shader 0 when the tag name is empty; sorted by sorting layer and order,
// sub-shader, then nearest first.
void RenderObjectsShaderReplacement(const std::vector<RenderObjectData>& queue, Shader* replacement,
                                    const std::string& tagName);
// The pre-pass path's objects that its own passes did not put into the camera's depth textures: the transparent
// queue into the depth texture (depth texture mode bit 1, "Hidden/Camera-DepthTexture"), the queue into the
// depth-normals texture (bit 2, "Hidden/Camera-DepthNormalTexture"), both by "RenderType". Nothing without a depth
// texture or with an empty queue; the camera's target is set up again after each.
void AddObjectsToCameraDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                     const std::vector<RenderObjectData>& queue, bool separateDepthTexture,
                                     bool leftover, bool restoreClears);
// Fills the loop's two queues from the visible render nodes (queue 2500 and below opaque, above transparent).
void BuildRenderQueues(RenderLoop& loop, const CullResults& results);

// The forward loop over one queue: sorts the pass items (the opaque or transparent order), clears the camera first
// when asked, then draws each pass, joining consecutive mesh renderers of one pass into batches.
// `leftover`: the pre-pass's leftover queue, whose draws batch only within a static batch. `prePassMainShadows`:
// the main light's screen-space shadows the pre-pass collected (or null); on a device that collects shadows in
// screen space the queue's main light samples them instead of rendering a map of its own, and the texture stays
// the pre-pass's (its temporaries release it).
void RenderForward(RenderLoop& loop, const std::vector<RenderObjectData>& queue, bool opaque, bool leftover,
                   bool clearCamera, RenderTexture* prePassMainShadows = nullptr);
// Whether the forward and vertex-lit loops write sRGB: in a linear colour space, when the camera draws into the back
// buffer or into an sRGB render texture (a plain texture keeps the linear values for whatever reads it next).
bool CameraWritesSRGB(const Camera& camera);

bool CompareOpaqueForward(const ForwardPassItem& a, const ForwardPassItem& b);
bool CompareTransparentForward(const ForwardPassItem& a, const ForwardPassItem& b);
// Sorts into the order of the comparisons above by the loop's keyed sort (ForwardPassItemPositions), with scratch of
// its own.
void SortForwardPassItems(std::vector<ForwardPassItem>& items, bool opaque);
// The same order as each item's place in it: `positions[i]` is where item i draws (without items, `positions` and
// the scratch are left as they were). The scratch keeps its storage for the next call (the loop's m_SortScratch).
void ForwardPassItemPositions(const std::vector<ForwardPassItem>& items, bool opaque, std::vector<uint32_t>& positions,
                              ForwardSortScratch& scratch);

// The vertex-lit loop over one queue: fixed-function lights per object, the vertex-lit sub-shader's passes
// ("VERTEX" without a lightmap, "VERTEXLM" with one, "ALWAYS"), drawn through the loops' batch renderer: equal
// consecutive draw states join one batch (meshes, and renderer runs such as sprites).
void RenderVertexLit(RenderLoop& loop, const std::vector<RenderObjectData>& queue, bool opaque, bool clearCamera);
bool ShouldRenderVertexLitPass(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool hasLightmap,
                               bool rgbmLightmaps);
// The forward loop's pass rule; vertex-lit objects follow ShouldRenderVertexLitPass.
bool ShouldRenderPass(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                      bool rgbmLightmaps, bool vertexLit, bool hasAdditionalLights);
// RGBM lightmaps are in use when the device has more than two texture units and reports the capability.
bool UsesRGBMLightmaps();
// The vertex-lit orders: like the forward ones without the shader key, static-batch keys ascending; pass words carry
// the first-pass bit at 16 and the several-passes bit at 17.
bool CompareOpaqueVertexLit(const ForwardPassItem& a, const ForwardPassItem& b);
bool CompareTransparentVertexLit(const ForwardPassItem& a, const ForwardPassItem& b);

// Whether draws of mesh renderers may join CPU-transformed batches (BuildSettings' switch, set by the player).
void SetRenderLoopDynamicBatching(bool enabled);
bool GetRenderLoopDynamicBatching();

// Renderers of one type drawn together when consecutive draws share a pass: the owning module installs a drawing
// function for its renderer type (particle renderers in a quad mode share one vertex chunk). `accepts` tells
// whether a renderer may join such a run; others of the type draw alone. Null functions remove the entry.
using RendererRunAccepts = bool (*)(const BaseRenderer& renderer);
using RendererRunDraw = void (*)(const RenderObjectData* const* objects, size_t count,
                                 const VertexChannelBindings& channels);
void SetRendererRunDraw(int rendererType, RendererRunAccepts accepts, RendererRunDraw draw);
