/*
 * Keeps one record per carving obstacle and turns obstacle changes into rebuilt navigation mesh
 * tiles. Adding and removing only edit the records and queue the areas left behind. CarveTiles
 * then snapshots the changed obstacles, tests their bounds and the queued areas against the loaded
 * tiles, reloads the tiles that were hit from the tile set and cuts the hulls of the overlapping
 * obstacles into them. The queue is emptied at the end of that pass. The obstacle and index
 * pointers are stored, so both must outlive their record.
 */
#include "engine/navigation/carving/NavMeshCarving.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavMemory.h"
#include "engine/navigation/runtime/dtNavMesh.h"

namespace {

// Compares the centre distance with the summed half sizes on each axis. The test is strict, so
// boxes that only touch do not overlap: [0, 2] and [2, 4] have centres 2 apart and half sizes
// adding up to 2. A NaN bound also gives false.
bool boxesOverlap(const float* a, const float* b) {
    for (int k = 0; k < 3; ++k) {
        const float ca = (a[k] + a[k + 3]) * 0.5f, cb = (b[k] + b[k + 3]) * 0.5f;
        const float ha = (a[k + 3] - a[k]) * 0.5f, hb = (b[k + 3] - b[k]) * 0.5f;
        if (!(std::fabs(ca - cb) < ha + hb))
            return false;
    }
    return true;
}

// Transforms the eight corners of the oriented box and keeps the extremes, as minimum x, y, z and
// then maximum x, y, z. The bits of `corner` pick the sign of each local axis.
void shapeBounds(const CarveShape& s, float* out) {
    for (int k = 0; k < 3; ++k) {
        out[k] = 3.4e38f;
        out[k + 3] = -3.4e38f;
    }
    for (int corner = 0; corner < 8; ++corner) {
        const float local[3] = {(corner & 1) ? s.extents[0] : -s.extents[0], (corner & 2) ? s.extents[1] : -s.extents[1],
                                (corner & 4) ? s.extents[2] : -s.extents[2]};
        for (int k = 0; k < 3; ++k) {
            const float w = s.matrix[k] * local[0] + s.matrix[4 + k] * local[1] + s.matrix[8 + k] * local[2] +
                            s.matrix[12 + k];
            out[k] = std::min(out[k], w);
            out[k + 3] = std::max(out[k + 3], w);
        }
    }
}

// Smaller x, then z, then y first; on equal positions the larger extents first, so the cut does not depend on the
// order obstacles registered in.
bool carveOrderBefore(const CarveShape& a, const CarveShape& b) {
    const float* pa = &a.matrix[12];
    const float* pb = &b.matrix[12];
    if (pa[0] != pb[0])
        return pa[0] < pb[0];
    if (pa[2] != pb[2])
        return pa[2] < pb[2];
    if (pa[1] != pb[1])
        return pa[1] < pb[1];
    return navVlenSq(a.extents) > navVlenSq(b.extents);
}

} // namespace

void NavMeshCarving::AddObstacle(CarveSource* obstacle, int* index) {
    *index = static_cast<int>(m_Records.size());
    Record r{};
    r.obstacle = obstacle;
    r.indexField = index;
    r.hasBounds = false;
    m_Records.push_back(r);
}

// Fills the hole with the last record and rewrites that obstacle's own index through indexField,
// so indices stay dense but may change on any removal. Returns the number of records left.
int NavMeshCarving::RemoveObstacle(int* index) {
    const size_t i = static_cast<size_t>(*index);
    if (m_Records[i].hasBounds) {
        std::array<float, 6> area;
        std::memcpy(area.data(), m_Records[i].bounds, sizeof(float) * 6);
        m_AreasToRestore.push_back(area);
    }
    const size_t last = m_Records.size() - 1;
    if (i != last) {
        m_Records[i] = m_Records[last];
        *m_Records[i].indexField = static_cast<int>(i);
    }
    m_Records.pop_back();
    *index = -1;
    return static_cast<int>(m_Records.size());
}

int NavMeshCarving::Carve() {
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings != nullptr ? settings->m_NavMesh.Get() : nullptr;
    if (asset == nullptr || asset->GetTileMesh() == nullptr)
        return 0;
    return CarveTiles(asset->GetTileMesh(), asset->m_MeshData.data(), asset->m_MeshData.size());
}

int NavMeshCarving::CarveTiles(dtNavMesh* mesh, const uint8_t* set, size_t size) {
    std::vector<int> changed;
    for (size_t i = 0; i < m_Records.size(); ++i) {
        Record& r = m_Records[i];
        if (!r.obstacle->needsRecarve())
            continue;
        // The old bounds must be queued before the snapshot overwrites them, or the tiles the
        // obstacle has left would keep their hole.
        if (r.hasBounds) {
            std::array<float, 6> area;
            std::memcpy(area.data(), r.bounds, sizeof(float) * 6);
            m_AreasToRestore.push_back(area);
        }
        r.obstacle->takeCarveSnapshot(r.shape);
        shapeBounds(r.shape, r.bounds);
        r.hasBounds = true;
        changed.push_back(static_cast<int>(i));
    }
    if (changed.empty() && m_AreasToRestore.empty())
        return 0;
    int counted = 0;
    for (int slot = 0; slot < mesh->tileCapacity(); ++slot) {
        const dtMeshTile* tile = mesh->tileSlot(slot);
        if (tile->header == nullptr)
            continue;
        const dtTileHeader* h = tile->header;
        const float R = h->agentRadius;
        const float tileBox[6] = {h->boundsMin[0] - R, h->boundsMin[1], h->boundsMin[2] - R,
                                  h->boundsMax[0] + R, h->boundsMax[1] + R, h->boundsMax[2] + R};
        bool rebuild = false, restore = false;
        for (int i : changed)
            if (boxesOverlap(m_Records[static_cast<size_t>(i)].bounds, tileBox))
                rebuild = true;
        if (!rebuild)
            for (const auto& area : m_AreasToRestore)
                if (boxesOverlap(area.data(), tileBox))
                    restore = true;
        if (!rebuild && !restore)
            continue;
        // Every obstacle over the tile is gathered, not just the changed ones, because the reload
        // below also wipes the cuts of those that stayed still.
        std::vector<const Record*> gathered;
        for (const Record& r : m_Records)
            if (r.hasBounds && boxesOverlap(r.bounds, tileBox))
                gathered.push_back(&r);
        std::stable_sort(gathered.begin(), gathered.end(),
                         [](const Record* a, const Record* b) { return carveOrderBefore(a->shape, b->shape); });
        if (!rebuild && !gathered.empty())
            rebuild = true;

        // Cutting starts from the baked tile each time, so cuts do not pile up. With no obstacle
        // left over the tile, this reload is the whole job.
        mesh->reloadTileFromSet(set, size, slot);
        ++counted;
        if (!rebuild)
            continue;
        const dtMeshTile* restored = mesh->tileSlot(slot);
        if (restored->header == nullptr)
            continue;
        const dtTileHeader* rh = restored->header;
        float centre[3];
        for (int k = 0; k < 3; ++k)
            centre[k] = (rh->boundsMin[k] + rh->boundsMax[k]) * 0.5f;
        std::vector<CarveHull> hulls;
        for (const Record* r : gathered) {
            CarveHull hull;
            if (BuildCarveHull(r->shape, r->bounds, r->bounds + 3, centre, rh->agentHeight, rh->agentRadius, hull))
                hulls.push_back(hull);
        }
        CarvePolygonSet polys;
        polys.Setup((rh->boundsMax[0] - rh->boundsMin[0]) * 6.1035156e-5f);
        if (!polys.AddTile(restored, centre) || !polys.Cut(hulls))
            continue;
        polys.Finish();
        int dataSize = 0;
        uint8_t* data = WriteCarvedTile(polys, restored, centre, &dataSize);
        if (data == nullptr)
            continue;
        // The reference is read before the drop and handed to insertTile with the new data. If the
        // insert fails, the buffer still belongs to this function and is freed here.
        const dtNavRef ref = mesh->tileRefBase(restored);
        mesh->dropTile(ref, nullptr, nullptr);
        if (navFailed(mesh->insertTile(data, dataSize, kNavTileFreeData, ref, nullptr)))
            navFree(data);
    }
    m_AreasToRestore.clear();
    return counted > 0 ? 1 : 0;
}
