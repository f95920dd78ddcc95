#include "engine/render/culling/CullResults.h"

#include "engine/render/renderer/RendererScene.h"

void CullRendererLists(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]) {
    for (int list = 0; list < kRendererListCount; ++list) {
        const RendererList& renderers = parameters.renderers[list];
        IndexList& result = lists[list];
        result.indices.resize(size_t(renderers.count));
        result.size = 0;
        for (int i = 0; i < renderers.count; ++i)
            if (IntersectAABBPlanes(renderers.bounds[i], parameters.cullingPlanes, parameters.cullingPlaneCount))
                result.indices[size_t(result.size++)] = i;
        FilterCulledNodes(result, renderers.nodes, renderers.bounds, parameters);
    }
}

void FilterCulledNodes(IndexList& list, const SceneNode* nodes, const AABB* bounds,
                       const SceneCullingParameters& parameters) {
    int kept = 0;
    for (int i = 0; i < list.size; ++i) {
        const int index = list.indices[size_t(i)];
        if (IsNodeVisible(nodes[index], bounds[index], parameters))
            list.indices[size_t(kept++)] = index;
    }
    list.size = kept;
}

bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters) {
    // A layer outside 0..31 is in no mask.
    if (node.layer < 0 || node.layer > 31 || (parameters.cullingMask & (1u << node.layer)) == 0 ||
        node.renderer == nullptr || node.disabled != 0)
        return false;
    // Group 0 is the registry's reserved slot: a disabled group's renderers are not under level control.
    if (node.lodIndexMask != 0 && node.lodGroupIndex != 0) {
        if (node.lodGroupIndex < 0 || node.lodGroupIndex >= parameters.lodGroupCount ||
            (parameters.lodMasks[node.lodGroupIndex] & node.lodIndexMask) == 0)
            return false;
    }
    const float d = parameters.layerFarCullDistances[node.layer];
    if (parameters.layerCull == kLayerCullSpherical) {
        if (d == 0.0f)
            return true;
        return SqrMagnitude(parameters.position - bounds.GetCenter()) <= d * d;
    }
    if (parameters.layerCull == kLayerCullPlanar) {
        Plane farPlane = parameters.cullingPlanes[5];
        farPlane.distance = d;
        return IntersectAABBPlanes(bounds, &farPlane, 1);
    }
    return true;
}

void CullResults::Reset() {
    for (IndexList& list : visibleIndices)
        list.size = 0;
    renderNodes.clear();
    sceneCullParameters = SceneCullingParameters();
    replacementShader = nullptr;
    replacementTagID = 0;
    replacementTagSet = false;
    isValid = false;
    lodMasks.clear();
    lodFades.clear();
    activeLights.Clear();
    objectLights.Clear();
    shadowCullData = ShadowCullData();
    occlusionBuffer = OcclusionBuffer();
}
