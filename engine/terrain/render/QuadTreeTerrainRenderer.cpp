/*
 * Draws one terrain as a quadtree of patches whose detail depends on the camera distance. Each
 * frame needs three steps in order: ComputeLODs marks every node as hidden (0), split into
 * children (1) or drawn (2), EnforceNeighborConstraints splits patches that are too coarse for
 * their neighbours, and Render compares the marks with the previous ones and queues draws. A
 * queued QuadTreeNodeRenderer later calls RenderNode, which takes a vertex buffer and fills it if
 * the patch is marked for rebuilding. Buffers of patches no longer drawn go to a free list for
 * reuse. Queued draws hold a weak token and a node index, so they may outlive the terrain
 * renderer.
 */
#include "engine/terrain/render/QuadTreeTerrainRenderer.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/render/camera/Camera.h"
#include "engine/shaders/Material.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/render/SplatMaterials.h"
#include "engine/terrain/render/TerrainPatchStrips.h"
#include "engine/terrain/render/TerrainPools.h"
#include "engine/core/memory/MemoryPool.h"

namespace {

// Eight floats of four bytes each: position (3), normal (3) and texture coordinate (2). It must
// agree with the layout written in UpdatePatchMesh.
constexpr int kPatchVertexStride = 32;

// Squared distance from a point to a box, 0 inside.
float PatchSqrDistance(const Vector3f& point, const AABB& box) {
    float sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // This is the gap beyond the box face on one axis, negative between the faces. For a box
        // at the origin with extent 5 and the point (8, 9, 0), the gaps are 3, 4 and -5, which
        // gives 9 + 16 = 25.
        const float d = std::fabs(point[axis] - box.GetCenter()[axis]) - box.GetExtent()[axis];
        if (d > 0)
            sum += d * d;
    }
    return sum;
}

} // namespace

// The alive token is a shared pointer to this object's address. Queued draws keep weak references
// to it, which expire when the renderer is destroyed. Without terrain data the quadtree stays
// empty and nothing is drawn.
QuadTreeTerrainRenderer::QuadTreeTerrainRenderer(PPtr<TerrainData> terrainData, const Vector3f& position,
                                                 int lightmapIndex)
    : m_SplatMaterials(new SplatMaterials(terrainData)), m_Position(position), m_TerrainData(terrainData),
      m_LightmapIndex(lightmapIndex), m_AliveToken(std::make_shared<QuadTreeTerrainRenderer*>(this)) {
    if (TerrainData* data = m_TerrainData.Get())
        BuildNodes(data->GetHeightmap());
}

QuadTreeTerrainRenderer::~QuadTreeTerrainRenderer() {
    m_SplatMaterials.reset();
    // Handing all node buffers to the free list first lets the loop below delete used and spare
    // buffers together.
    for (QuadTreeNode& node : m_Quadtree)
        ReturnBuffer(node);
    for (VBO* vbo : m_FreeVBOs)
        GetGfxDevice().DeleteVBO(vbo);
}

// Creates or refreshes the node for each patch. Existing nodes keep their buffer and visibility
// when the array is resized, so ReloadAll resets those before it calls this.
void QuadTreeTerrainRenderer::BuildNodes(const Heightmap& heightmap) {
    m_Scale = heightmap.GetScale();
    m_Levels = heightmap.GetLevels();
    // A height map refused at load has no patches: nothing is drawn.
    if (!heightmap.IsValid() || heightmap.GetHeights().empty()) {
        // A node is the holder of its buffer pointer, so the buffers must be returned before the
        // nodes are cleared.
        for (QuadTreeNode& node : m_Quadtree)
            ReturnBuffer(node);
        m_Quadtree.clear();
        return;
    }
    // The root has the highest index, so its index plus one is the node count. With 2 levels that
    // is 16 + 4 + 1 = 21 nodes, the root being number 20.
    m_Quadtree.resize(size_t(heightmap.GetPatchIndex(0, 0, m_Levels)) + 1);
    for (int level = 0; level <= m_Levels; ++level) {
        // Patches per side halve with each level: with 3 levels, level 0 has 8 and level 3 has
        // only the root.
        const int count = 1 << (m_Levels - level);
        for (int y = 0; y < count; ++y)
            for (int x = 0; x < count; ++x) {
                QuadTreeNode& node = m_Quadtree[size_t(heightmap.GetPatchIndex(x, y, level))];
                node.x = x;
                node.y = y;
                node.level = level;
                node.maxHeightError = heightmap.GetMaximalHeightError(x, y, level);
                AABB bounds = heightmap.GetPatchBounds(x, y, level);
                // Patch bounds come relative to the terrain, and adding the position makes them
                // comparable with the camera position. The relative form is kept separately in
                // localBounds for the queued draws.
                node.bounds = AABB(bounds.GetCenter() + m_Position, bounds.GetExtent());
            }
    }
}

// Refreshes the errors in place, so nodes and buffers survive. The new values count from the next
// ComputeLODs on.
void QuadTreeTerrainRenderer::ReloadPrecomputedError() {
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr || !data->GetHeightmap().IsValid())
        return;
    for (QuadTreeNode& node : m_Quadtree)
        node.maxHeightError = data->GetHeightmap().GetMaximalHeightError(node.x, node.y, node.level);
}

// The same in-place refresh for the bounds that drive distance tests. Patch meshes are not rebuilt
// by this.
void QuadTreeTerrainRenderer::ReloadBounds() {
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr || !data->GetHeightmap().IsValid())
        return;
    for (QuadTreeNode& node : m_Quadtree) {
        const AABB bounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
        node.bounds = AABB(bounds.GetCenter() + m_Position, bounds.GetExtent());
    }
}

void QuadTreeTerrainRenderer::ReloadAll() {
    for (QuadTreeNode& node : m_Quadtree) {
        if (node.visibility == 2)
            ReturnBuffer(node);
        // With both states at 0, the next Render treats each drawn patch as new and rebuilds its
        // mesh.
        node.visibility = node.lastVisibility = 0;
    }
    m_SplatMaterials->Cleanup();
    m_SplatMaterials.reset(new SplatMaterials(m_TerrainData));
    // The array and the base map material came from the SplatMaterials object just replaced, so
    // they are dropped here and fetched again in Render.
    m_SplatMaterialArray = nullptr;
    m_SplatMaterialCount = 0;
    m_BaseMapMaterial = nullptr;
    if (TerrainData* data = m_TerrainData.Get())
        BuildNodes(data->GetHeightmap());
}

void QuadTreeTerrainRenderer::UnloadVBOFromGfxDevice() {
    for (QuadTreeNode& node : m_Quadtree) {
        ReturnBuffer(node);
        // ReturnBuffer clears the rebuild flags, so they have to be set after it. Without them a
        // patch that stays drawn would get a new buffer in RenderNode and leave it unfilled.
        node.flags |= kNodeRebuildVertices | kNodeRebuildIndices;
    }
    for (VBO* vbo : m_FreeVBOs)
        GetGfxDevice().DeleteVBO(vbo);
    // The list must not keep deleted buffers, as RenderNode takes its buffers from it.
    m_FreeVBOs.clear();
}

// Stores plain pointers without ownership, so they must be reset before a neighbour is destroyed.
// A neighbour that is null or another kind of renderer counts as no neighbour. Only this side of
// the link is set; the other terrain needs its own call.
void QuadTreeTerrainRenderer::SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right,
                                           TerrainRenderer* bottom) {
    m_Left = dynamic_cast<QuadTreeTerrainRenderer*>(left);
    m_Top = dynamic_cast<QuadTreeTerrainRenderer*>(top);
    m_Right = dynamic_cast<QuadTreeTerrainRenderer*>(right);
    m_Bottom = dynamic_cast<QuadTreeTerrainRenderer*>(bottom);
}

const TerrainRenderer* QuadTreeTerrainRenderer::GetNeighbor(NeighborSide side) const {
    switch (side) {
    case kNeighborLeft:
        return m_Left;
    case kNeighborTop:
        return m_Top;
    case kNeighborRight:
        return m_Right;
    case kNeighborBottom:
        return m_Bottom;
    }
    return nullptr;
}

const Heightmap* QuadTreeTerrainRenderer::GetHeightmap() const {
    TerrainData* data = m_TerrainData.Get();
    return data != nullptr ? &data->GetHeightmap() : nullptr;
}

// Returns null for any level or position outside the tree. Callers depend on this: children of a
// level 0 node are asked for at level -1 and simply come back as null.
QuadTreeTerrainRenderer::QuadTreeNode* QuadTreeTerrainRenderer::GetNode(int x, int y, int level) {
    if (level < 0 || level > m_Levels || m_Quadtree.empty())
        return nullptr;
    const int count = 1 << (m_Levels - level);
    if (x < 0 || y < 0 || x >= count || y >= count)
        return nullptr;
    // Same indexing as the height map: finest level first, root last.
    size_t base = 0;
    // Adds up the sizes of the finer levels. With 2 levels, node (1, 0) on level 1 has base 16 and
    // so index 17.
    for (int l = 0; l < level; ++l)
        base += size_t(1) << (2 * (m_Levels - l));
    return &m_Quadtree[base + size_t(x) + size_t(y) * size_t(count)];
}

// Finds the node at a position that may lie just outside this terrain, following the neighbour
// links. The result has a null node when there is no terrain there or the level does not exist in
// it.
QuadTreeTerrainRenderer::FoundNode QuadTreeTerrainRenderer::FindNode(int x, int y, int level) {
    QuadTreeTerrainRenderer* r = this;
    if (level < 0)
        return {};
    // Each step crosses at most one border; neighbours are expected to share this terrain's resolution.
    for (int guard = 0; guard < 8 && r != nullptr && level <= r->m_Levels; ++guard) {
        const int n = 1 << (r->m_Levels - level);
        if (x >= 0 && x < n && y >= 0 && y < n) {
            QuadTreeNode* node = r->GetNode(x, y, level);
            return node != nullptr ? FoundNode{r, node} : FoundNode{};
        }
        // Stepping off one side enters the neighbour at its opposite side. With 4 patches per
        // side, x = -1 becomes x = 3 in the left terrain. Top lies in the direction of growing y.
        if (x == -1 && r->m_Left != nullptr) {
            x = n - 1;
            r = r->m_Left;
        } else if (x == n && r->m_Right != nullptr) {
            x = 0;
            r = r->m_Right;
        } else if (y == n && r->m_Top != nullptr) {
            y = 0;
            r = r->m_Top;
        } else if (y == -1 && r->m_Bottom != nullptr) {
            y = n - 1;
            r = r->m_Bottom;
        } else {
            return {};
        }
    }
    return {};
}

// Without a camera the marks of the previous selection stay in force.
void QuadTreeTerrainRenderer::ComputeLODs(Camera* camera, int maximumLOD, float pixelError, float basemapDistance) {
    if (camera == nullptr)
        return;
    ComputeLODsAt(camera->GetPosition(), camera->GetFieldOfView(), camera->GetNear(),
                  camera->GetScreenViewportRect(true).height, maximumLOD, pixelError, basemapDistance);
}

void QuadTreeTerrainRenderer::ComputeLODsAt(const Vector3f& cameraPosition, float fieldOfView, float nearClip,
                                            float viewportHeight, int maximumLOD, float pixelError,
                                            float basemapDistance) {
    // This is the finest level that may be drawn: 0 allows full detail, and a value at or above
    // the level count draws only the root. Negative input counts as 0.
    m_MaxLODLevel = maximumLOD >= 0 ? std::min(maximumLOD, m_Levels) : 0;
    const float t = std::tan(fieldOfView * 0.5f / 360.0f * 2.0f * 3.1415927f);
    // Turns a height error into the distance at which it covers pixelError pixels. The near plane
    // cancels out, leaving viewportHeight / (2 * pixelError * t). With a 60 degree view, 1000
    // pixels and an error of 5, t is 0.577 and the factor about 173, so a patch that is off by 1
    // unit splits within 173 units.
    m_LODFactor = (nearClip / std::fabs(nearClip * t)) / (2.0f * pixelError / viewportHeight);
    m_CameraPosition = cameraPosition;
    m_SplatMapDistanceSqr = basemapDistance * basemapDistance;
    if (!m_Quadtree.empty())
        SelectLevel(m_Quadtree.back());
}

void QuadTreeTerrainRenderer::SelectLevel(QuadTreeNode& node) {
    const float d2 = PatchSqrDistance(m_CameraPosition, node.bounds);
    const float allowed = node.maxHeightError * m_LODFactor;
    // Far patches are drawn whole and close ones split until the finest allowed level. A flat
    // patch has error 0 and is drawn whole unless the camera is inside its bounds. An infinite
    // error splits at any finite distance.
    if (d2 > allowed * allowed || node.level == m_MaxLODLevel) {
        MarkDrawn(node);
        return;
    }
    node.visibility = 1;
    // The low bit of c steps in x and the high bit in y, so node (3, 1) has the children (6, 2),
    // (7, 2), (6, 3) and (7, 3).
    for (int c = 0; c < 4; ++c)
        if (QuadTreeNode* child = GetNode(2 * node.x + (c & 1), 2 * node.y + (c >> 1), node.level - 1))
            SelectLevel(*child);
}

// The near flag later decides between the splat materials and the base map in QueueNode. Marks
// left below this node by an earlier selection are cleared, so that no ground is drawn twice.
void QuadTreeTerrainRenderer::MarkDrawn(QuadTreeNode& node) {
    node.visibility = 2;
    if (PatchSqrDistance(m_CameraPosition, node.bounds) < m_SplatMapDistanceSqr)
        node.flags |= kNodeNear;
    else
        node.flags &= uint8_t(~kNodeNear);
    HideDescendants(node);
}

void QuadTreeTerrainRenderer::HideDescendants(const QuadTreeNode& node) {
    for (int c = 0; c < 4; ++c) {
        QuadTreeNode* child = GetNode(2 * node.x + (c & 1), 2 * node.y + (c >> 1), node.level - 1);
        // A hidden node has no visible descendants, so the descent can stop here. lastVisibility
        // is left alone because RenderWalk still needs it to find buffers to release.
        if (child == nullptr || child->visibility == 0)
            continue;
        child->visibility = 0;
        HideDescendants(*child);
    }
}

void QuadTreeTerrainRenderer::EnforceNeighborConstraints() {
    if (!m_Quadtree.empty())
        ConstrainNode(m_Quadtree.back());
}

// Keeps drawn patches from bordering one that is more than one level coarser, since the index
// strips are chosen by a single yes or no per side.
void QuadTreeTerrainRenderer::ConstrainNode(QuadTreeNode& node) {
    if (node.visibility == 0)
        return;
    if (node.visibility == 1) {
        for (int c = 0; c < 4; ++c)
            if (QuadTreeNode* child = GetNode(2 * node.x + (c & 1), 2 * node.y + (c >> 1), node.level - 1))
                ConstrainNode(*child);
        return;
    }
    static const int kStepX[4] = {-1, 1, 0, 0};
    static const int kStepY[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
        FoundNode n = FindNode(node.x + kStepX[d], node.y + kStepY[d], node.level);
        // A visible neighbour is drawn at this level or split finer, and finer patches make this
        // check themselves. The root of a neighbouring terrain has no parent to test.
        if (n.node == nullptr || n.node->visibility != 0 || n.node->level == n.renderer->m_Levels)
            continue;
        QuadTreeNode* parent = n.renderer->GetNode(n.node->x / 2, n.node->y / 2, n.node->level + 1);
        // If the parent is hidden too, the ground there is covered by a patch at least two levels
        // coarser. Beside a level 0 patch, a neighbour drawn at level 2 is split so that its level
        // 1 patch is drawn.
        if (parent != nullptr && parent->visibility == 0)
            n.renderer->ForceDrawn(*parent);
    }
}

// Makes a hidden node drawn by splitting the drawn patch above it. The recursion climbs first: to
// reach level 1 under a root drawn at level 3, the root is split into level 2 patches, then one of
// those into level 1 patches.
void QuadTreeTerrainRenderer::ForceDrawn(QuadTreeNode& node) {
    QuadTreeNode* parent = GetNode(node.x / 2, node.y / 2, node.level + 1);
    if (parent == nullptr)
        return;
    if (parent->visibility == 0)
        ForceDrawn(*parent);
    if (parent->visibility != 2)
        return;
    QuadTreeNode* children[4];
    // All four children are drawn, not just the one asked for, because the parent stops covering
    // their ground.
    for (int c = 0; c < 4; ++c) {
        children[c] = GetNode(2 * parent->x + (c & 1), 2 * parent->y + (c >> 1), parent->level - 1);
        if (children[c] != nullptr)
            MarkDrawn(*children[c]);
    }
    parent->visibility = 1;
    // The new, finer patches may now be too fine for their own neighbours, so the rule is checked
    // again from each of them.
    for (QuadTreeNode* child : children)
        if (child != nullptr)
            ConstrainNode(*child);
}

// Sets one bit per side that needs no stitching: 1 left, 2 right, 4 top, 8 bottom. A bit is clear
// when the neighbour on that side is hidden, which means coarser ground there. With only the right
// side coarser the mask is 1 + 4 + 8 = 13. A missing neighbour counts as matching.
int QuadTreeTerrainRenderer::ComputeEdgeMask(const QuadTreeNode& node) const {
    static const int kStepX[4] = {-1, 1, 0, 0};
    static const int kStepY[4] = {0, 0, 1, -1};
    int mask = 0;
    for (int d = 0; d < 4; ++d) {
        const FoundNode n = FindNodeConst(node.x + kStepX[d], node.y + kStepY[d], node.level);
        if (n.node == nullptr || n.node->visibility != 0)
            mask |= 1 << d;
    }
    return mask;
}

// Keeps the arguments in members for QueueNode and fetches the materials anew on each call. A
// template that is not a Material is treated as none.
void QuadTreeTerrainRenderer::Render(Camera* camera, int layer, bool castShadows, Object* materialTemplate) {
    m_Layer = layer;
    m_Camera = camera;
    m_CastShadows = castShadows;
    Material* templateMaterial = dynamic_cast<Material*>(materialTemplate);
    m_SplatMaterialArray = m_SplatMaterials->GetMaterials(templateMaterial, m_SplatMaterialCount);
    m_BaseMapMaterial = m_SplatMaterials->GetSplatBaseMaterial(templateMaterial);
    if (!m_Quadtree.empty())
        RenderWalk(m_Quadtree.back());
}

// Compares the new state v with the previous state w, so that buffers are released and meshes
// rebuilt only where something changed.
void QuadTreeTerrainRenderer::RenderWalk(QuadTreeNode& node) {
    const int v = node.visibility, w = node.lastVisibility;
    if (v == 2) {
        const int mask = ComputeEdgeMask(node);
        if (w != 2) {
            ReturnBuffer(node);
            if (TerrainData* data = m_TerrainData.Get())
                node.localBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
            // Must follow ReturnBuffer, which clears these flags. A reused buffer still holds
            // another patch's data, so both parts are rebuilt.
            node.flags |= kNodeRebuildVertices | kNodeRebuildIndices;
            node.edgeMask = mask;
        } else {
            // A patch with infinite error gets new vertices each time it is drawn again.
            if (std::isinf(node.maxHeightError))
                node.flags |= kNodeRebuildVertices;
            // A change of detail next door affects only how the edges are joined, so the indices
            // are renewed and the vertices kept.
            if (mask != node.edgeMask) {
                node.flags |= kNodeRebuildIndices;
                node.edgeMask = mask;
            }
        }
        QueueNode(node);
        // The patch was split last time, so its former children still hold buffers.
        if (w == 1)
            ReleaseDescendants(node);
    } else if (v == 1) {
        if (w == 2)
            ReturnBuffer(node);
        for (int c = 0; c < 4; ++c)
            if (QuadTreeNode* child = GetNode(2 * node.x + (c & 1), 2 * node.y + (c >> 1), node.level - 1))
                RenderWalk(*child);
    } else {
        if (w == 2)
            ReturnBuffer(node);
        else if (w == 1)
            ReleaseDescendants(node);
    }
    node.lastVisibility = v;
}

// Goes by lastVisibility, as visibility has already been cleared by HideDescendants. Split nodes
// are followed down and drawn ones give up their buffer.
void QuadTreeTerrainRenderer::ReleaseDescendants(const QuadTreeNode& node) {
    for (int c = 0; c < 4; ++c) {
        QuadTreeNode* child = GetNode(2 * node.x + (c & 1), 2 * node.y + (c >> 1), node.level - 1);
        if (child == nullptr || child->lastVisibility == 0)
            continue;
        if (child->lastVisibility == 1)
            ReleaseDescendants(*child);
        else
            ReturnBuffer(*child);
        child->lastVisibility = 0;
    }
}

// Moves the buffer to the free list without deleting it. Pending rebuilds are dropped too, so a
// caller that wants one must set the flags afterwards.
void QuadTreeTerrainRenderer::ReturnBuffer(QuadTreeNode& node) {
    if (node.vbo != nullptr) {
        m_FreeVBOs.push_back(node.vbo);
        node.vbo = nullptr;
    }
    node.flags &= uint8_t(~(kNodeRebuildVertices | kNodeRebuildIndices));
}

void QuadTreeTerrainRenderer::QueueNode(QuadTreeNode& node) {
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Only a translation is needed, because UpdatePatchMesh writes vertices that are already
    // scaled.
    matrix.SetTranslate(m_Position);
    const auto queue = [&](Material* material) {
        auto* draw = new QuadTreeNodeRenderer(matrix, node.localBounds, material != nullptr ? material->GetInstanceID() : 0,
                                              m_Layer, m_CastShadows, m_AliveToken, IndexOf(node));
        draw->SetLightmapIndexInt(m_LightmapIndex);
        if (m_Camera != nullptr)
            m_Camera->GetIntermediateRenderers().Add(draw);
        else
            GetSceneIntermediateRenderers().Add(draw);
    };
    // A near patch is queued once per splat material, so 2 materials give 2 draws of the same
    // mesh. A distant patch needs a single draw with the base map.
    if ((node.flags & kNodeNear) != 0) {
        for (int i = 0; i < m_SplatMaterialCount; ++i)
            queue(m_SplatMaterialArray[i]);
    } else {
        queue(m_BaseMapMaterial);
    }
}

void QuadTreeTerrainRenderer::RenderNode(size_t nodeIndex, const VertexChannelBindings& channels,
                                         const MaterialPropertyBlock* properties) {
    // The tree may have been rebuilt with fewer nodes since this draw was queued.
    if (nodeIndex >= m_Quadtree.size())
        return;
    QuadTreeNode& node = m_Quadtree[nodeIndex];
    // Buffers are taken at draw time, so a new patch that is queued but not rendered holds none.
    // Its rebuild flags stay set until it is.
    if (node.vbo == nullptr) {
        if (!m_FreeVBOs.empty()) {
            node.vbo = m_FreeVBOs.back();
            m_FreeVBOs.pop_back();
        } else {
            node.vbo = GetGfxDevice().CreateVBO();
        }
    }
    if ((node.flags & kNodeRebuildVertices) != 0) {
        if (TerrainData* data = m_TerrainData.Get())
            UpdatePatchMesh(node, data->GetHeightmap());
        // Clearing the flag lets further draws of this patch, one per material, reuse the mesh.
        node.flags &= uint8_t(~kNodeRebuildVertices);
    }
    if ((node.flags & kNodeRebuildIndices) != 0) {
        UpdatePatchIndices(node);
        node.flags &= uint8_t(~kNodeRebuildIndices);
    }
    // The draw's own shader values (a block set on the queued draw) reach the device before the patch is drawn.
    if (properties != nullptr)
        GetGfxDevice().SetMaterialProperties(*properties);
    if (node.vbo == nullptr || node.indexCount == 0 || node.vertexCount == 0)
        return;
    node.vbo->DrawVBO(channels, uint32_t(node.firstIndexByte), uint32_t(node.indexCount),
                      GfxPrimitiveType(node.topology), uint32_t(node.firstVertex), uint32_t(node.vertexCount));
}

void QuadTreeTerrainRenderer::UpdatePatchMesh(QuadTreeNode& node, const Heightmap& heightmap) {
    if (!heightmap.IsValid() || node.vbo == nullptr)
        return;
    // Distance between the samples used: at level 2 every fourth one, so 16 steps span 64 samples.
    const int s = 1 << node.level;
    const int w = heightmap.GetWidth(), h = heightmap.GetHeightSamples();
    const std::vector<int16_t>& heights = heightmap.GetHeights();
    const Vector3f scale = heightmap.GetScale();
    std::vector<float> vertices(size_t(terrain_patch::kPatchVertexCount) * 8);
    float* out = vertices.data();
    for (int i = 0; i < terrain_patch::kPatchSide; ++i)
        for (int k = 0; k < terrain_patch::kPatchSide; ++k) {
            const int sx = (16 * node.x + i) * s, sz = (16 * node.y + k) * s;
            // Heights are stored with z running fastest, so x is multiplied by the number of
            // samples along z.
            const float sample = float(heights[size_t(sz) + size_t(sx) * size_t(h)]);
            out[0] = float(s) * (scale.x * float(16 * node.x + i));
            out[1] = (scale.y / Heightmap::kNormalizeDivisor) * sample;
            out[2] = float(s) * (scale.z * float(16 * node.y + k));
            // Passing this renderer gives the height map a way to reach the neighbouring terrains
            // at the border.
            const Vector3f normal = heightmap.CalculateNormalSobelRespectingNeighbors(sx, sz, *this);
            out[3] = normal.x;
            out[4] = normal.y;
            out[5] = normal.z;
            // Runs from 0 to 1 over the whole terrain, not the patch. With w = 65, node.x = 1,
            // level 1 and i = 8, this is 32/64 + 16/64 = 0.75.
            out[6] = float(16 * node.x * s) / float(w - 1) + float(s) * (1.0f / float(w - 1)) * float(i);
            out[7] = float(16 * node.y * s) / float(h - 1) + float(s) * (1.0f / float(h - 1)) * float(k);
            out += 8;
        }
    VertexDataRecord record;
    const auto channel = [&record](int c, int offset, int dimension) {
        record.channels[c].stream = 0;
        record.channels[c].offset = uint8_t(offset);
        record.channels[c].format = 0;
        record.channels[c].dimension = uint8_t(dimension);
    };
    channel(kShaderChannelVertex, 0, 3);
    channel(kShaderChannelNormal, 12, 3);
    channel(kShaderChannelTexCoord0, 24, 2);
    // Both texture coordinate channels read the same two floats at byte 24.
    channel(kShaderChannelTexCoord1, 24, 2);
    record.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                    (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    record.streams[0].offset = 0;
    record.streams[0].stride = kPatchVertexStride;
    // The record points into the local vector, so the data is valid only until this function
    // returns.
    record.data = reinterpret_cast<const uint8_t*>(vertices.data());
    record.dataSize = int32_t(vertices.size() * sizeof(float));
    record.vertexCount = terrain_patch::kPatchVertexCount;
    node.vbo->UpdateVertexData(record);
    node.localBounds = heightmap.GetPatchBounds(node.x, node.y, node.level);
    node.vertexCount = terrain_patch::kPatchVertexCount;
}

void QuadTreeTerrainRenderer::UpdatePatchIndices(QuadTreeNode& node) {
    if (node.vbo == nullptr)
        return;
    // The mask picks one of 16 strips, which already contain the stitching towards coarser sides.
    const std::vector<uint16_t>& strip = terrain_patch::GetPatchStrip(node.edgeMask & 15);
    IndexDataRecord record;
    record.indices = strip.data();
    record.count = int32_t(strip.size());
    // This field is a bit mask of primitive types, while node.topology below keeps the plain value
    // for the draw call.
    record.extra = 1u << kPrimitiveTriangleStrip;
    node.vbo->UpdateIndexData(record);
    node.indexCount = int32_t(strip.size());
    node.topology = kPrimitiveTriangleStrip;
}

QuadTreeNodeRenderer::QuadTreeNodeRenderer(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID,
                                           int layer, bool castShadows,
                                           std::weak_ptr<QuadTreeTerrainRenderer*> terrainRenderer, size_t node)
    : MeshIntermediateRenderer(matrix, nullptr, localBounds, materialID, layer, castShadows, true, 0),
      m_TerrainRenderer(std::move(terrainRenderer)), m_Node(node) {}

// Takes the block from a pool sized for this class. A request larger than a block and a pool that
// gives no block both end in bad_alloc, so null is not returned.
void* QuadTreeNodeRenderer::operator new(size_t size) {
    MemoryPool& pool = terrain_pools::PatchDrawPool(sizeof(QuadTreeNodeRenderer));
    if (size <= size_t(pool.GetBlockSize()))
        if (void* block = pool.AllocateBlock())
            return block;
    throw std::bad_alloc();
}

void QuadTreeNodeRenderer::operator delete(void* block, size_t) {
    // The same size has to be passed as in operator new, so that the block goes back to the pool
    // it came from.
    if (block != nullptr)
        terrain_pools::PatchDrawPool(sizeof(QuadTreeNodeRenderer)).Deallocate(block);
}

void QuadTreeNodeRenderer::Render(int, const VertexChannelBindings& channels) {
    // If the terrain renderer has been destroyed since this draw was queued, the lock gives null
    // and the draw is skipped.
    std::shared_ptr<QuadTreeTerrainRenderer*> renderer = m_TerrainRenderer.lock();
    if (renderer != nullptr && *renderer != nullptr)
        (*renderer)->RenderNode(m_Node, channels, GetCustomProperties());
}
