#include "engine/render/culling/CullResults.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer/RendererScene.h"

// The node filter without the layer's far distance.
static bool IsNodeVisibleBeforeDistance(const SceneNode& node, const SceneCullingParameters& parameters);

namespace {

// A culling plane with its normal's absolute values, so the box test does not recompute them per box. The test is
// the same arithmetic as BoxBehindPlane in the same order, so it gives the same answers.
struct CullPlane {
    float nx, ny, nz, d, ax, ay, az;
};

inline bool BoxInFrontOfAll(const AABB& box, const CullPlane* planes, int count) {
    const Vector3f& c = box.GetCenter();
    const Vector3f& e = box.GetExtent();
    for (int p = 0; p < count; ++p) {
        const CullPlane& plane = planes[p];
        const float dist = (plane.nx * c.x + plane.ny * c.y + plane.nz * c.z) + plane.d;
        const float r = plane.ax * e.x + plane.ay * e.y + plane.az * e.z;
        if (dist + r < 0.0f)
            return false;
    }
    return true;
}

} // namespace

// The plane test and the node filter in one pass: a box outside the planes never loads its node. In planar layer
// culling a layer whose far distance is the far plane's own repeats a test the box has just passed, so it is skipped.
void CullRendererLists(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]) {
    const int planeCount =
        std::min(parameters.cullingPlaneCount, int(sizeof(parameters.cullingPlanes) / sizeof(Plane)));
    CullPlane planes[sizeof(parameters.cullingPlanes) / sizeof(Plane)];
    for (int p = 0; p < planeCount; ++p) {
        const Plane& plane = parameters.cullingPlanes[p];
        planes[p] = CullPlane{plane.normal.x,
                              plane.normal.y,
                              plane.normal.z,
                              plane.distance,
                              std::fabs(plane.normal.x),
                              std::fabs(plane.normal.y),
                              std::fabs(plane.normal.z)};
    }
    const bool planar = parameters.layerCull == kLayerCullPlanar;
    const bool farTested = planar && planeCount >= 6;
    uint32_t farIsOwn = 0; // layers whose planar far test is the sixth plane's
    for (int layer = 0; layer < 32; ++layer)
        if (farTested && parameters.layerFarCullDistances[layer] == parameters.cullingPlanes[5].distance)
            farIsOwn |= 1u << layer;
    for (int list = 0; list < kRendererListCount; ++list) {
        const RendererList& renderers = parameters.renderers[list];
        IndexList& result = lists[list];
        result.indices.resize(size_t(renderers.count));
        int kept = 0;
        int* out = result.indices.data();
        for (int i = 0; i < renderers.count; ++i) {
            const AABB& box = renderers.bounds[i];
            if (!BoxInFrontOfAll(box, planes, planeCount))
                continue;
            const SceneNode& node = renderers.nodes[i];
            const bool visible = planar && node.layer >= 0 && node.layer <= 31 && (farIsOwn & (1u << node.layer)) != 0
                                     ? IsNodeVisibleBeforeDistance(node, parameters)
                                     : IsNodeVisible(node, box, parameters);
            if (visible)
                out[kept++] = i;
        }
        result.size = kept;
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

static bool IsNodeVisibleBeforeDistance(const SceneNode& node, const SceneCullingParameters& parameters) {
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
    return true;
}

bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters) {
    if (!IsNodeVisibleBeforeDistance(node, parameters))
        return false;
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
