#pragma once

#include <cstdint>
#include <vector>

struct dtMeshTile;

// An obstacle's carving shape: its local-to-world matrix (column-major; columns 0-2 the scaled local axes, column 3
// the position) and its half extents along the local axes.
struct CarveShape {
    float matrix[16];
    float extents[3];
};

// The planes of one obstacle's box grown by the agent dimensions, relative to the centre of the tile being rebuilt:
// six box planes and up to six bevels. A point is inside when n . p + d is below 0 for every plane.
struct CarveHull {
    static constexpr int kMaxPlanes = 12;
    float planes[kMaxPlanes][4];
    int count = 0;
};

// Builds the hull of `shape` for a tile centred at `centre` with the tile's agent height and radius; false (no hull)
// when an axis of the shape is degenerate.
bool BuildCarveHull(const CarveShape& shape, const float* worldMin, const float* worldMax, const float* centre,
                    float agentHeight, float agentRadius, CarveHull& out);

// A tile's ground polygons as a welded polygon set that obstacle hulls are cut out of, then written back as tile data.
// Coordinates are relative to the tile's centre, on a grid of step q (the reciprocal of a whole number), so pieces of
// neighbouring cuts share vertices exactly. Main thread only (carving runs before the crowd step).
class CarvePolygonSet {
public:
    struct Polygon {
        uint16_t neighbours[6];
        uint16_t vertices[6];
        uint8_t vertexCount;
        uint8_t carved;
    };

    void Setup(float weldingStep);
    bool AddTile(const dtMeshTile* tile, const float* centre);
    bool Cut(const std::vector<CarveHull>& hulls);
    void Finish();

    const std::vector<Polygon>& polygons() const { return m_Polygons; }
    const std::vector<float>& vertices() const { return m_Vertices; }
    const std::vector<int>& sources() const { return m_Sources; }
    int vertexCount() const { return static_cast<int>(m_Vertices.size() / 3); }
    float step() const { return m_Step; }

private:
    uint16_t weld(const float* p);
    void snap(const float* p, float* out) const;
    bool cutPolygon(int k, const CarveHull& hull, std::vector<Polygon>& added, std::vector<int>& addedSources);

    std::vector<Polygon> m_Polygons;
    std::vector<float> m_Vertices;
    std::vector<int> m_Sources;
    std::vector<uint16_t> m_Buckets;
    std::vector<uint16_t> m_Chain;
    float m_Step = 1.0f;
    bool m_Full = false;
};

inline constexpr int kMaxCarvedTilePolygons = 4096;

// New tile data (navAlloc; the caller owns it) from a finished set and its source tile, or null: more than 4096
// polygons (reported) or no memory.
uint8_t* WriteCarvedTile(const CarvePolygonSet& set, const dtMeshTile* source, const float* centre, int* dataSize);
