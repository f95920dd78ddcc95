/*
 * Ties a mesh or a query to the lifetime of a test object and reads polygon links back out of a
 * tile. A failed load does not stop construction; its result is kept in status for the test to
 * check.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/navigation/runtime/dtNavMesh.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

// A tile mesh loaded from fixture bytes, freed with the test.
struct LoadedNavMesh {
    explicit LoadedNavMesh(const std::vector<uint8_t>& set) : mesh(createNavMesh()) {
        status = mesh->loadTileSet(set.data(), set.size());
    }
    ~LoadedNavMesh() { destroyNavMesh(mesh); }
    LoadedNavMesh(const LoadedNavMesh&) = delete;
    LoadedNavMesh& operator=(const LoadedNavMesh&) = delete;
    dtNavMesh* mesh;
    NavStatus status;
};

struct QueryHolder {
    QueryHolder(const dtNavMesh* mesh, int nodes) : query(createNavMeshQuery(mesh, nodes)) {}
    ~QueryHolder() { destroyNavMeshQuery(query); }
    // A copy would destroy the same query twice.
    QueryHolder(const QueryHolder&) = delete;
    QueryHolder& operator=(const QueryHolder&) = delete;
    dtNavMeshQuery* operator->() const { return query; }
    dtNavMeshQuery* query;
};

// Targets of a polygon's tile links, in list order.
inline std::vector<dtNavRef> LinkTargets(const dtNavMesh& mesh, dtNavRef ref) {
    std::vector<dtNavRef> out;
    const dtMeshTile* tile;
    const dtNavPoly* poly;
    if (navFailed(mesh.resolveRef(ref, &tile, &poly)))
        return out;
    // Links form a chain of indices into the tile's link array, ended by kNavNullLink; a polygon
    // without links starts at that value.
    for (uint32_t i = poly->firstLink; i != kNavNullLink; i = tile->links[i].next)
        out.push_back(tile->links[i].target);
    return out;
}
