// libFuzzer target: a navmesh tile set from the input, loaded into a tile mesh (which checks every tile), then read
// the ways queries and the crowd read it: nearest polygons, a path search and its corners, a ray, a slide, wall
// segments, a runtime link and dropping every tile again. Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/navigation/runtime/dtNavMesh.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

void ExerciseQueries(dtNavMesh& mesh) {
    dtNavMeshQuery* query = createNavMeshQuery(&mesh, 64);
    if (query == nullptr)
        return;
    dtQueryFilter filter;
    const dtTileMeshParams& p = mesh.params();
    const float a[3] = {p.origin[0] + p.tileWidth * 0.25f, p.origin[1], p.origin[2] + p.tileDepth * 0.25f};
    const float b[3] = {p.origin[0] + p.tileWidth * 1.75f, p.origin[1], p.origin[2] + p.tileDepth * 1.75f};
    const float extents[3] = {p.tileWidth, 100.0f, p.tileDepth};
    dtNavRef startRef = 0, endRef = 0;
    float startPos[3], endPos[3];
    query->findNearestPoly(a, extents, &filter, &startRef, startPos);
    query->findNearestPoly(b, extents, &filter, &endRef, endPos);
    if (startRef != 0 && endRef != 0) {
        NavStatus s = query->beginPathSearch(startRef, endRef, startPos, endPos, &filter);
        for (int i = 0; i < 8 && navInProgress(s); ++i)
            s = query->stepPathSearch(16, nullptr);
        dtNavRef path[32];
        int count = 0;
        query->collectPath(path, &count, 32);
        float corners[8 * 3];
        uint8_t flags[8];
        dtNavRef refs[8];
        int cornerCount = 0;
        if (count > 0)
            query->buildCorners(startPos, endPos, path, count, corners, flags, refs, &cornerCount, 8);
        float t, hit[3], normal[3], cost, height, out[3];
        uint32_t stopFlags;
        dtNavRef visited[16];
        int visitedCount = 0;
        query->castRay(startRef, startPos, endPos, &filter, &t, hit, normal, visited, &visitedCount, 16);
        query->castRayWithCost(startRef, startPos, endPos, &filter, &t, normal, &stopFlags, &cost, &height);
        query->slideAlongSurface(startRef, startPos, endPos, &filter, out, visited, &visitedCount, 16);
        query->gatherNeighbourhood(startRef, startPos, p.tileWidth, &filter, visited, nullptr, &visitedCount, 16);
        float segments[16 * 6];
        query->collectWallSegments(startRef, &filter, segments, visited, &visitedCount, 16);
        const dtNavRef link = mesh.addRuntimeLink(startPos, endPos, 1, true, 0);
        if (link != 0)
            mesh.removeRuntimeLink(link);
    }
    destroyNavMeshQuery(query);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    dtNavMesh* mesh = createNavMesh();
    if (mesh == nullptr)
        return 0;
    // Read from a copy of exactly the input's length, so a read past the end is seen.
    std::vector<uint8_t> bytes(data, data + size);
    mesh->loadTileSet(bytes.data(), bytes.size());
    if (mesh->tilesInUse() > 0) {
        ExerciseQueries(*mesh);
        for (int i = 0; i < mesh->tileCapacity(); ++i)
            if (mesh->tileSlot(i)->header != nullptr)
                mesh->dropTile(mesh->tileRefBase(mesh->tileSlot(i)), nullptr, nullptr);
    }
    destroyNavMesh(mesh);
    return 0;
}
