#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "platform/occlusion/OcclusionKit.h"

class BaseRenderer;
class Shader;
struct SceneNode;

// What culling one camera produces and its render consumes: per renderer list the visible node indices, and one
// render node per visible node (the renderer's transform information copied after every culling script ran).

// The renderer lists: 0 static renderers known to occlusion data, 1 other scene renderers, 2 the scene's one-frame
// renderers, 3 the camera's own one-frame renderers, 4 terrain renderers.
enum { kStaticRenderers = 0, kDynamicRenderers, kSceneIntermediateRenderers, kCameraIntermediateRenderers,
       kTerrainRenderers, kRendererListCount };

struct RendererList {
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int count = 0;
};

struct RenderNode {
    RenderNode() = default;
    // The culling pass makes each node in place from its fields (emplace_back), so it is never built on the stack
    // and copied (engine/render/camera/Camera.cpp says why).
    RenderNode(const Matrix4x4f& world, const AABB& worldBounds, const AABB& localBounds, float inverseScale,
               int32_t type, BaseRenderer* owner, float fade)
        : worldMatrix(world), worldAABB(worldBounds), localAABB(localBounds), invScale(inverseScale),
          transformType(type), renderer(owner), lodFade(fade) {}

    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0f;
    int32_t transformType = 0;
    BaseRenderer* renderer = nullptr;
    float lodFade = 0.0f;
};

enum LayerCullMode : int32_t { kLayerCullNone = 0, kLayerCullPlanar = 1, kLayerCullSpherical = 2 };

struct SceneCullingParameters {
    Vector3f lodPosition;
    float lodFieldOfView = 0.0f;
    float lodOrthoSize = 0.0f;
    int cameraPixelHeight = 0;
    Plane cullingPlanes[10];
    int cullingPlaneCount = 0;
    uint32_t cullingMask = 0xffffffffu;
    float layerFarCullDistances[32] = {};
    int32_t layerCull = kLayerCullNone;
    bool isOrthographic = false;
    Matrix4x4f worldToClipMatrix;
    Vector3f position;
    RendererList renderers[kRendererListCount];
    const uint8_t* lodMasks = nullptr;
    int lodGroupCount = 0;
    // Occlusion: the scene's data and query (held by the renderer scene), the view the camera's query leaves behind
    // (its cull results own it), and the direction towards a directional light whose casters are culled.
    bool useOcclusionCulling = false;
    bool useShadowCasterOcclusion = false;
    const OcclusionDataSet* occlusionData = nullptr;
    const OcclusionQuery* occlusionQuery = nullptr;
    OcclusionBuffer* occlusionBuffer = nullptr;
    Vector3f occlusionLightDir;
    bool cullLights = false;
    // Forward path only: lightmapped renderers cast no realtime shadows, unless dual lightmaps are used in the
    // forward path (their realtime shadows then fade into the baked ones).
    bool excludeLightmappedShadowCasters = false;
    // The path lights objects one by one (forward, vertex-lit).
    bool needsPerObjectLights = false;
    int renderPath = 1;
};

struct IndexList {
    std::vector<int> indices;
    int size = 0;
};

struct CullResults {
    IndexList visibleIndices[kRendererListCount];
    std::vector<RenderNode> renderNodes;
    SceneCullingParameters sceneCullParameters;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool replacementTagSet = false;
    bool isValid = false;
    // One level mask and one fade per LOD group slot (LODGroupRegistry::SelectLevels), for this pass.
    std::vector<uint8_t> lodMasks;
    std::vector<float> lodFades;
    // Lights: the camera's active lights, the shadowed ones, each render node's lights and the shadow culling data
    // (filled when the cull asks for lights; each node's lights are listed by the cull).
    ActiveLights activeLights;
    // Indices into activeLights of the lights whose shadows this view draws (their shadowInfo points here).
    std::vector<int> shadowedLights;
    ObjectLightIndices objectLights;
    ShadowCullData shadowCullData;
    OcclusionBuffer occlusionBuffer;
    // The terrain renderers this cull collected; list 4 of sceneCullParameters points into them. They live with the
    // results, not the camera, so that culling the camera again (a stereo render culls both eyes before drawing
    // either) leaves the first results' list intact.
    std::vector<SceneNode> m_TerrainNodes;
    std::vector<AABB> m_TerrainBounds;

    // Back to a fresh state, keeping the arrays' storage (the render manager reuses one per camera render, so a
    // frame does not allocate and fault in new pages for every camera).
    void Reset();
};

// Plane culling of the five lists, then the node filter.
void CullRendererLists(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]);
// Compacts a result list to the nodes IsNodeVisible accepts.
void FilterCulledNodes(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                       const SceneCullingParameters& parameters);
// Layer in the mask, a renderer present and not excluded, the LOD mask shared with its group's, and the layer's cull
// distance.
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters);

// The kit's frustum for the parameters: the culling planes past the first six as extra planes, then the
// world-to-clip matrix and the position.
void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionFrustum& frustum);
// Camera culling through the occlusion data: list 0 from the kit's portal query, lists 1-4 through the view it
// leaves; then the node filter. A failed query clears both occlusion flags and plane-culls instead.
void CullRendererListsWithOcclusion(SceneCullingParameters& parameters, IndexList lists[kRendererListCount]);
// Shadow casters of a directional light (parameters.occlusionLightDir points towards it) through the kit; then the
// node filter.
void CullShadowCastersWithOcclusion(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]);
