#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/navigation/carving/CarvePolygonSet.h"

class dtNavMesh;

// What carving asks of an obstacle: whether it changed enough to be cut again, and its shape now.
class CarveSource {
public:
    virtual ~CarveSource() = default;
    virtual bool needsRecarve() const = 0;
    virtual void takeCarveSnapshot(CarveShape& shape) = 0;
};

// The navigation manager's carving processor: one record per carving obstacle. Once per frame, before the crowd
// moves, it finds the tiles an obstacle entered, left or moved within, puts each back to its baked state, cuts the
// footprints of all obstacles overlapping it and swaps the rebuilt tile into the tile mesh. Main thread only.
class NavMeshCarving {
public:
    void AddObstacle(CarveSource* obstacle, int* index);
    int RemoveObstacle(int* index);
    // The scene's step (the NavMesh asset of the scene's NavMeshSettings); 1 when a tile was restored or rebuilt.
    int Carve();
    // The step on a given tile mesh and the tile set it was loaded from.
    int CarveTiles(dtNavMesh* mesh, const uint8_t* set, size_t size);
    int GetRecordCount() const { return static_cast<int>(m_Records.size()); }

private:
    struct Record {
        CarveShape shape;
        float bounds[6];
        bool hasBounds;
        CarveSource* obstacle;
        int* indexField;
    };
    std::vector<Record> m_Records;
    std::vector<std::array<float, 6>> m_AreasToRestore;
};
