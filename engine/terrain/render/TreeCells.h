#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Vector3.h"

class Mesh;
class TreeDatabase;
struct TreeInstance;

// The trees of one terrain, split into a two-way partition of cells by vertical planes so that the tree renderer can
// drop whole cells beyond the tree distance, draw whole far cells as one billboard mesh and sort only the trees of
// near cells one by one. A build splits a cell along the larger of its x and z position spreads until a cell holds at
// most `limit` trees (or all its trees stand on one vertical line); added trees go down to their leaf, which takes
// them until it holds 2 x limit. Owned by the tree renderer; main thread only.
struct TreeCell {
    TreeDatabase* database = nullptr;
    std::vector<int> indices;
    AABB bounds;
    Mesh* billboardMesh = nullptr; // owned; the leaf's "tree billboard" mesh
    int sortedCategory = -1;
    int category = 0;
    // 0 no billboard mesh, 1 visible in the last frame, -1 pending removal within a frame.
    int billboardState = 0;
    Vector3f splitNormal;
    float splitDistance = 0;
    std::unique_ptr<TreeCell> front, back;

    TreeCell() = default;
    ~TreeCell();
    TreeCell(const TreeCell&) = delete;
    TreeCell& operator=(const TreeCell&) = delete;

    bool IsLeaf() const { return front == nullptr; }
    void DestroyBillboardMesh();
    // Takes in the database's last tree; false when its leaf is full (the caller rebuilds every cell).
    bool AddLastTree(const Vector3f& terrainPosition, const Vector3f& terrainSize, int limit);
    void Split(const Vector3f& terrainPosition, const Vector3f& terrainSize, int limit);
};

// The root of a new partition over every tree of the database, or null without trees.
std::unique_ptr<TreeCell> BuildTreeCells(TreeDatabase& database, const Vector3f& terrainPosition,
                                         const Vector3f& terrainSize, int limit);
// World position of a tree (its normalised position scaled by the terrain size, moved by the terrain position).
Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& terrainPosition, const Vector3f& terrainSize);
// The bounds of the trees' boxes, starting from the first tree's pivot.
AABB ComputeTreeCellBounds(TreeDatabase& database, const std::vector<int>& trees, const Vector3f& terrainPosition,
                           const Vector3f& terrainSize);
void EncapsulateTreeBounds(AABB& bounds, TreeDatabase& database, int tree, const Vector3f& terrainPosition,
                           const Vector3f& terrainSize);
// Squared distance from the point to the box in the horizontal plane (x and z only).
float HorizontalSqrDistance(const Vector3f& point, const AABB& box);
