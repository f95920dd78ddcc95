/*
 * Sorts a terrain's trees into a binary tree of cells with world-space bounds. BuildTreeCells
 * gives the root the index of every instance, and Split passes these down recursively, so that
 * only leaves hold indices. AddLastTree later sends one new tree down by the same plane test that
 * Split used. Cells store positions in the database's instance list, not the trees themselves, so
 * they fit only while that list keeps its order.
 */
#include "engine/terrain/render/TreeCells.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/terrain/TreeDatabase.h"

namespace {

struct MinMax {
    Vector3f min, max;
    void Encapsulate(const Vector3f& p) {
        min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
    AABB ToAABB() const { return AABB((min + max) * 0.5f, (max - min) * 0.5f); }
};

MinMax FromAABB(const AABB& box) {
    return MinMax{box.GetCenter() - box.GetExtent(), box.GetCenter() + box.GetExtent()};
}

// Signed side of the split plane: above 0 is front, while 0 and below is back. Split and
// AddLastTree must both test it this way, or an added tree would land in the wrong half. With
// normal (1, 0, 0) and distance -30, x = 50 gives 20 (front) and x = 10 gives -20 (back).
float SplitSide(const TreeCell& cell, const Vector3f& point) {
    return cell.splitDistance + Dot(cell.splitNormal, point);
}

} // namespace

Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& terrainPosition, const Vector3f& terrainSize) {
    return Vector3f(terrainSize.x * tree.position.x + terrainPosition.x,
                    terrainSize.y * tree.position.y + terrainPosition.y,
                    terrainSize.z * tree.position.z + terrainPosition.z);
}

void EncapsulateTreeBounds(AABB& bounds, TreeDatabase& database, int tree, const Vector3f& terrainPosition,
                           const Vector3f& terrainSize) {
    const TreeInstance& instance = database.GetInstances()[size_t(tree)];
    const Vector3f w = TreeWorldPosition(instance, terrainPosition, terrainSize);
    const auto& prototypes = database.GetPrototypes();
    AABB box;
    if (instance.index >= 0 && size_t(instance.index) < prototypes.size())
        box = prototypes[size_t(instance.index)].bounds;
    // The width scale serves both x and z. A box from (-2, 0, -2) to (2, 10, 2) with width scale
    // 1.5 and height scale 2 becomes (-3, 0, -3) to (3, 20, 3) around the tree's position.
    const Vector3f s(instance.widthScale, instance.heightScale, instance.widthScale);
    MinMax grown = FromAABB(bounds);
    grown.Encapsulate(w + Scale(s, box.GetCenter() - box.GetExtent()));
    grown.Encapsulate(w + Scale(s, box.GetCenter() + box.GetExtent()));
    bounds = grown.ToAABB();
}

AABB ComputeTreeCellBounds(TreeDatabase& database, const std::vector<int>& trees, const Vector3f& terrainPosition,
                           const Vector3f& terrainSize) {
    if (trees.empty())
        return AABB();
    // Starts as a box of no size at a real tree, so the result covers only the trees and this
    // pivot.
    AABB bounds(TreeWorldPosition(database.GetInstances()[size_t(trees[0])], terrainPosition, terrainSize),
                Vector3f(0, 0, 0));
    for (int tree : trees)
        EncapsulateTreeBounds(bounds, database, tree, terrainPosition, terrainSize);
    return bounds;
}

// Each axis adds the square of how far the point lies outside the box: centre 10, extent 2 and
// point 15 add 9. A point straight above or below the box gets 0.
float HorizontalSqrDistance(const Vector3f& point, const AABB& box) {
    float sum = 0;
    for (int axis : {0, 2}) {
        const float delta = point[axis] - box.GetCenter()[axis];
        const float extent = box.GetExtent()[axis];
        if (delta < -extent)
            sum += (delta + extent) * (delta + extent);
        else if (delta > extent)
            sum += (delta - extent) * (delta - extent);
    }
    return sum;
}

TreeCell::~TreeCell() {
    DestroyBillboardMesh();
}

void TreeCell::DestroyBillboardMesh() {
    if (billboardMesh != nullptr)
        DestroySingleObject(billboardMesh);
    billboardMesh = nullptr;
}

void TreeCell::Split(const Vector3f& terrainPosition, const Vector3f& terrainSize, int limit) {
    // Set before the early returns, so inner cells and leaves alike have bounds.
    bounds = ComputeTreeCellBounds(*database, indices, terrainPosition, terrainSize);
    if (int(indices.size()) <= limit)
        return;
    const auto& instances = database->GetInstances();
    const Vector3f first = TreeWorldPosition(instances[size_t(indices[0])], terrainPosition, terrainSize);
    MinMax positions{first, first};
    for (int tree : indices)
        positions.Encapsulate(TreeWorldPosition(instances[size_t(tree)], terrainPosition, terrainSize));
    const AABB spread = positions.ToAABB();
    // No vertical plane can part trees that share one x and z, so the cell stays a leaf even above
    // the limit.
    if (std::fabs(spread.GetExtent().x) < 1e-6f && std::fabs(spread.GetExtent().z) < 1e-6f)
        return;
    splitNormal = spread.GetExtent().x > spread.GetExtent().z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    // Puts the plane through the middle of the pivots' spread: x from 10 to 50 has its centre at
    // 30 and gives -30.
    splitDistance = -Dot(splitNormal, spread.GetCenter());
    std::vector<int> frontList, backList;
    for (int tree : indices) {
        const Vector3f w = TreeWorldPosition(instances[size_t(tree)], terrainPosition, terrainSize);
        (SplitSide(*this, w) > 0 ? frontList : backList).push_back(tree);
    }
    // Rounding can leave one side empty. Splitting on would then hand the same list to a child
    // again and again, so the cell keeps its indices and stays a leaf.
    if (frontList.empty() || backList.empty())
        return;
    indices.clear();
    front = std::make_unique<TreeCell>();
    front->database = database;
    front->indices = std::move(frontList);
    back = std::make_unique<TreeCell>();
    back->database = database;
    back->indices = std::move(backList);
    front->Split(terrainPosition, terrainSize, limit);
    back->Split(terrainPosition, terrainSize, limit);
}

std::unique_ptr<TreeCell> BuildTreeCells(TreeDatabase& database, const Vector3f& terrainPosition,
                                         const Vector3f& terrainSize, int limit) {
    const size_t count = database.GetInstances().size();
    if (count == 0)
        return nullptr;
    auto root = std::make_unique<TreeCell>();
    root->database = &database;
    root->indices.resize(count);
    for (size_t i = 0; i < count; ++i)
        root->indices[i] = int(i);
    root->Split(terrainPosition, terrainSize, limit);
    return root;
}

bool TreeCell::AddLastTree(const Vector3f& terrainPosition, const Vector3f& terrainSize, int limit) {
    const int tree = int(database->GetInstances().size()) - 1;
    if (tree < 0)
        return true;
    // Every cell on the way down grows, even if the leaf then turns out to be full; a false result
    // therefore leaves enlarged bounds behind for the rebuild to replace.
    EncapsulateTreeBounds(bounds, *database, tree, terrainPosition, terrainSize);
    if (!IsLeaf()) {
        const Vector3f w = TreeWorldPosition(database->GetInstances()[size_t(tree)], terrainPosition, terrainSize);
        return (SplitSide(*this, w) > 0 ? front : back)->AddLastTree(terrainPosition, terrainSize, limit);
    }
    // The sorting state and the billboard mesh were made without the new tree, so both are
    // dropped.
    sortedCategory = -1;
    if (billboardState != 0) {
        DestroyBillboardMesh();
        billboardState = 0;
    }
    if (indices.empty()) {
        indices.push_back(tree);
        bounds = ComputeTreeCellBounds(*database, indices, terrainPosition, terrainSize);
        return true;
    }
    // A leaf is never split here. With a limit of 50 it takes trees up to 100, and the next one
    // returns false with the indices unchanged.
    if (int(indices.size()) >= 2 * limit)
        return false;
    indices.push_back(tree);
    EncapsulateTreeBounds(bounds, *database, tree, terrainPosition, terrainSize);
    return true;
}
