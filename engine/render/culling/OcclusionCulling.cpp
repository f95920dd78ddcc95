/*
 * Culls the scene's renderer lists with precomputed occlusion data, once for a camera and once for
 * shadow casters. Both paths size the index lists, build an occlusion frustum from the culling
 * parameters, let the occlusion library pick candidates and then drop nodes that fail the node
 * filter. The static list is answered straight from the data, so its count must equal the data's
 * object count, while the other lists are tested by their bounding boxes. When the data can't be
 * used, both fall back to plane culling through CullRendererLists.
 */
#include "engine/render/culling/CullResults.h"

#include <algorithm>

#include "engine/render/renderer/RendererScene.h"

namespace {

void ToOcclusionBox(const AABB& bounds, OcclusionBox& box) {
    const Vector3f min = bounds.GetMin(), max = bounds.GetMax();
    box = OcclusionBox{{min.x, min.y, min.z}, {max.x, max.y, max.z}};
}

// Every list but 0 sized for its full count and emptied.
void PrepareOcclusionLists(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]) {
    // List 0 is sized here too, because both callers pass its storage as a raw output array and
    // set its size afterwards from the returned count.
    for (int list = 0; list < kRendererListCount; ++list) {
        lists[list].indices.resize(size_t(std::max(parameters.renderers[list].count, 0)));
        lists[list].size = 0;
    }
}

} // namespace

void SetupOcclusionFrustum(const SceneCullingParameters& parameters, OcclusionFrustum& frustum) {
    OcclusionFrustumInit(frustum);
    // Planes 0 to 5 are left out, as the view volume goes in as the matrix below; with a count of
    // 8, only planes 6 and 7 are added.
    for (int i = 6; i < parameters.cullingPlaneCount; ++i) {
        const Plane& plane = parameters.cullingPlanes[i];
        const float values[4] = {plane.normal.x, plane.normal.y, plane.normal.z, plane.distance};
        OcclusionFrustumAddPlane(frustum, values);
    }
    OcclusionFrustumSetWorldToClip(frustum, parameters.worldToClipMatrix.m_Data);
    const float position[3] = {parameters.position.x, parameters.position.y, parameters.position.z};
    OcclusionFrustumSetPosition(frustum, position);
}

void CullRendererListsWithOcclusion(SceneCullingParameters& parameters, IndexList lists[kRendererListCount]) {
    PrepareOcclusionLists(parameters, lists);
    const RendererList& statics = parameters.renderers[kStaticRenderers];
    OcclusionBuffer localBuffer;
    // A buffer supplied in the parameters keeps the query's result after this call; the local one
    // is discarded on return.
    OcclusionBuffer& buffer = parameters.occlusionBuffer != nullptr ? *parameters.occlusionBuffer : localBuffer;
    int count = 0;
    // Starting as failed sends a skipped query down the same fallback as one that ran and failed.
    int result = kOcclusionQueryFailed;
    // The static list holds one node per object of the data; a scene out of step with its data is a failure too.
    if (parameters.occlusionQuery != nullptr && parameters.occlusionData != nullptr &&
        OcclusionGetObjectCount(*parameters.occlusionData) == statics.count) {
        OcclusionFrustum frustum;
        SetupOcclusionFrustum(parameters, frustum);
        result = OcclusionQueryPortalVisibility(*parameters.occlusionQuery, frustum, lists[kStaticRenderers].indices.data(),
                                                statics.count, &count, &buffer);
    }
    if (result == kOcclusionQueryFailed) {
        // Clearing the flags tells later users of the parameters that these lists were culled by
        // planes alone. CullRendererLists sets each list's size itself, so nothing a failed query
        // wrote survives.
        parameters.useOcclusionCulling = false;
        parameters.useShadowCasterOcclusion = false;
        CullRendererLists(parameters, lists);
        return;
    }
    lists[kStaticRenderers].size = count;
    FilterCulledNodes(lists[kStaticRenderers], statics.nodes, statics.bounds, parameters);
    for (int list = kDynamicRenderers; list < kRendererListCount; ++list) {
        const RendererList& renderers = parameters.renderers[list];
        IndexList& visible = lists[list];
        for (int i = 0; i < renderers.count; ++i) {
            OcclusionBox box;
            ToOcclusionBox(renderers.bounds[i], box);
            // Relies on the buffer the query above has filled, so the static query has to run
            // first.
            if (OcclusionBufferIsBoxVisible(buffer, box.min, box.max))
                visible.indices[size_t(visible.size++)] = i;
        }
        FilterCulledNodes(visible, renderers.nodes, renderers.bounds, parameters);
    }
}

void CullShadowCastersWithOcclusion(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]) {
    PrepareOcclusionLists(parameters, lists);
    if (parameters.occlusionData == nullptr ||
        OcclusionGetObjectCount(*parameters.occlusionData) != parameters.renderers[kStaticRenderers].count) {
        CullRendererLists(parameters, lists);
        return;
    }
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    // One box per node of lists 1-4; a node's global index is the counts of the lists before it plus its index.
    int starts[kRendererListCount] = {};
    // Counts of 10, 0, 5 and 7 give starts 0, 10, 10 and 15 and a total of 22.
    int total = 0;
    for (int list = kDynamicRenderers; list < kRendererListCount; ++list) {
        starts[list] = total;
        total += std::max(parameters.renderers[list].count, 0);
    }
    // A small scene's boxes and dynamic results live on the stack (the index array then needs at most 124 blocks
    // of 16 bytes); a larger one takes them from the heap.
    constexpr int kStackNodes = 124 * 16 / int(sizeof(int));
    OcclusionBox stackBoxes[kStackNodes];
    int stackIndices[kStackNodes];
    std::vector<OcclusionBox> heapBoxes;
    std::vector<int> heapIndices;
    OcclusionBox* boxes = stackBoxes;
    int* dynamicIndices = stackIndices;
    // With 4-byte ints the limit is 496 nodes, so 497 is the first total to use the heap.
    if (total > kStackNodes) {
        heapBoxes.resize(size_t(total));
        heapIndices.resize(size_t(total));
        boxes = heapBoxes.data();
        dynamicIndices = heapIndices.data();
    }
    for (int list = kDynamicRenderers; list < kRendererListCount; ++list)
        for (int i = 0; i < parameters.renderers[list].count; ++i)
            ToOcclusionBox(parameters.renderers[list].bounds[i], boxes[starts[list] + i]);
    int staticCount = 0, dynamicCount = 0;
    const float towardsLight[3] = {parameters.occlusionLightDir.x, parameters.occlusionLightDir.y,
                                   parameters.occlusionLightDir.z};
    OcclusionCullShadowCasters(*parameters.occlusionData, frustum, towardsLight, boxes, total,
                               lists[kStaticRenderers].indices.data(), &staticCount, dynamicIndices, &dynamicCount);
    lists[kStaticRenderers].size = staticCount;
    for (int k = 0; k < dynamicCount; ++k) {
        const int index = dynamicIndices[k];
        // The ranges don't overlap and an empty list matches nothing, so at most one list takes
        // the index. With the starts 0, 10, 10 and 15, global index 12 becomes index 2 of list 3.
        for (int list = kRendererListCount - 1; list >= kDynamicRenderers; --list)
            if (index >= starts[list] && index < starts[list] + parameters.renderers[list].count) {
                lists[list].indices[size_t(lists[list].size++)] = index - starts[list];
                break;
            }
    }
    // The library was given only boxes and a frustum, so layers, disabled nodes and
    // level-of-detail masks are applied here.
    for (int list = 0; list < kRendererListCount; ++list)
        FilterCulledNodes(lists[list], parameters.renderers[list].nodes, parameters.renderers[list].bounds,
                          parameters);
}
