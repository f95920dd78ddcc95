#include "engine/render/culling/CullResults.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <emmintrin.h>
#endif

#include "engine/render/renderer/RendererScene.h"

// The node filter without the layer's far distance; inline, as the list cull asks it for every box.
static inline bool IsNodeVisibleBeforeDistance(const SceneNode& node, const SceneCullingParameters& parameters) {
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

namespace {

// The culling planes four at a time, each field of four planes in one vector, with their normals' absolute values, so
// the box test neither recomputes them per box nor branches per plane: a box's distances to four planes are computed
// side by side and tested together. Each lane is the same arithmetic as BoxBehindPlane in the same order, so it gives
// the same answers; unused lanes are zero planes, whose distance is never below zero (0 + 0, or NaN for an infinite
// box, as the real planes give it too).
typedef float CullLanes __attribute__((vector_size(16)));
typedef int32_t CullMask __attribute__((vector_size(16)));

struct CullPlaneGroup {
    CullLanes nx, ny, nz, d, ax, ay, az;
};

constexpr int kMaxCullGroups = 3; // up to 12 planes; the parameters hold 10

inline bool BoxInFrontOfAll(const AABB& box, const CullPlaneGroup* groups, int groupCount) {
    const Vector3f& c = box.GetCenter();
    const Vector3f& e = box.GetExtent();
    const CullLanes cx = {c.x, c.x, c.x, c.x}, cy = {c.y, c.y, c.y, c.y}, cz = {c.z, c.z, c.z, c.z};
    const CullLanes ex = {e.x, e.x, e.x, e.x}, ey = {e.y, e.y, e.y, e.y}, ez = {e.z, e.z, e.z, e.z};
    const CullLanes zero = {0.0f, 0.0f, 0.0f, 0.0f};
    CullMask behind = {0, 0, 0, 0};
    for (int g = 0; g < groupCount; ++g) {
        const CullPlaneGroup& p = groups[g];
        const CullLanes dist = (p.nx * cx + p.ny * cy + p.nz * cz) + p.d;
        const CullLanes r = p.ax * ex + p.ay * ey + p.az * ez;
        behind |= (dist + r) < zero;
    }
#if defined(__SSE__)
    return _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(behind))) == 0;
#else
    return (behind[0] | behind[1] | behind[2] | behind[3]) == 0;
#endif
}

} // namespace

// The indices of one list's boxes in view that pass the node filter, in list order; kGroups is the plane group count
// when fixed at compile time, 0 to read groupCount. Whether a box is in view follows no pattern, so it is not
// branched on: the node filter (which has no effects) is asked for every box, and each index is written and kept
// only when both answer yes.
template <int kGroups>
static int KeepInView(const RendererList& renderers, const CullPlaneGroup* groups, int groupCount, bool planar,
                      uint32_t farIsOwn, const SceneCullingParameters& parameters, int* out) {
    int kept = 0;
    for (int i = 0; i < renderers.count; ++i) {
        const AABB& box = renderers.bounds[i];
        const bool inside = BoxInFrontOfAll(box, groups, kGroups != 0 ? kGroups : groupCount);
        const SceneNode& node = renderers.nodes[i];
        const bool visible = planar && node.layer >= 0 && node.layer <= 31 && (farIsOwn & (1u << node.layer)) != 0
                                 ? IsNodeVisibleBeforeDistance(node, parameters)
                                 : IsNodeVisible(node, box, parameters);
        out[kept] = i;
        kept += int(inside) & int(visible);
    }
    return kept;
}

// The plane test and the node filter in one pass: a box outside the planes never loads its node. In planar layer
// culling a layer whose far distance is the far plane's own repeats a test the box has just passed, so it is skipped.
void CullRendererLists(const SceneCullingParameters& parameters, IndexList lists[kRendererListCount]) {
    const int planeCount =
        std::min(parameters.cullingPlaneCount, int(sizeof(parameters.cullingPlanes) / sizeof(Plane)));
    CullPlaneGroup groups[kMaxCullGroups] = {};
    for (int p = 0; p < planeCount && p < kMaxCullGroups * 4; ++p) {
        const Plane& plane = parameters.cullingPlanes[p];
        CullPlaneGroup& group = groups[p / 4];
        const int lane = p % 4;
        group.nx[lane] = plane.normal.x;
        group.ny[lane] = plane.normal.y;
        group.nz[lane] = plane.normal.z;
        group.d[lane] = plane.distance;
        group.ax[lane] = std::fabs(plane.normal.x);
        group.ay[lane] = std::fabs(plane.normal.y);
        group.az[lane] = std::fabs(plane.normal.z);
    }
    const int groupCount = (std::min(planeCount, kMaxCullGroups * 4) + 3) / 4;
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
        // A camera's six planes are two groups: that count is fixed for the loop, which then unrolls.
        result.size =
            groupCount == 2
                ? KeepInView<2>(renderers, groups, groupCount, planar, farIsOwn, parameters, result.indices.data())
                : KeepInView<0>(renderers, groups, groupCount, planar, farIsOwn, parameters, result.indices.data());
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
    shadowedLights.clear();
    objectLights.Clear();
    shadowCullData = ShadowCullData();
    occlusionBuffer = OcclusionBuffer();
    m_TerrainNodes.clear();
    m_TerrainBounds.clear();
}
