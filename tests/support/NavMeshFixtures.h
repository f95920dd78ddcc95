#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/navigation/runtime/NavMeshFormat.h"

// Navmesh tiles and tile sets built in code, in the stored byte format, for the navigation tests and the content
// builder. A tile is described by its polygons (square grid cells or hand-made polygons) and off-mesh connections;
// BuildTile adds what baking would: detail triangles (a fan over each polygon), bounds, a bounding-volume tree and
// enough link slots.
//
// Polygons wind (x0,z0) -> (x0,z1) -> (x1,z1) -> (x1,z0), so edge 0 faces -x, 1 faces +z, 2 faces +x and 3 faces -z.
namespace navfixture {

struct PolyDesc {
    std::vector<uint16_t> vertices;
    uint16_t neighbours[6] = {0, 0, 0, 0, 0, 0};
    uint8_t area = 0;
    uint32_t flags = 1;
};

struct ConnectionDesc {
    float start[3];
    float end[3];
    float radius = 0.5f;
    bool bidirectional = true;
    uint8_t side = kNavSideNone;
    uint8_t area = 2;
    float costOverride = -1.0f;
};

struct TileDesc {
    int x = 0, y = 0, layer = 0;
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<PolyDesc> polys;
    std::vector<ConnectionDesc> connections;
    float agentHeight = 2.0f, agentRadius = 0.5f, agentClimb = 0.5f;
    bool heightMesh = false;
    bool tree = true;
    int extraLinks = 0;
};

// A tile of cells x cells squares covering cell (tx, ty) of a grid with the given origin and tile size. Cells listed
// in `holes` (index row * cells + column, row along z) are left out; edges next to them are walls. Outer edges face
// the neighbouring tiles. Every polygon's area is 0 with flags 1.
TileDesc GridTile(int tx, int ty, float tileSize, int cells, const float origin[3] = nullptr,
                  const std::vector<int>& holes = {}, float height = 0.0f);

std::vector<uint8_t> BuildTile(const TileDesc& desc);

struct SetEntry {
    uint32_t tileRef; // 0: an empty entry
    std::vector<uint8_t> tile;
};

// Reference of polygon 0 of slot `index` with salt 1, for parameters with these maxTiles and maxPolys.
uint32_t TileRefFor(int index, int maxTiles, int maxPolys);

std::vector<uint8_t> BuildTileSet(const dtTileMeshParams& params, const std::vector<SetEntry>& entries);

dtTileMeshParams GridParams(float tileSize, int maxTiles = 256, int maxPolys = 1024, const float origin[3] = nullptr);

// Ready-made sets.
// One 10 x 10 tile at the origin made of 5 x 5 square cells.
std::vector<uint8_t> FlatSquareSet();
// tilesX x tilesZ tiles of 10 x 10 units, each of cells x cells squares, linked across their borders.
std::vector<uint8_t> GridSet(int tilesX, int tilesZ, int cells = 2);
// One 10 x 10 tile of 5 x 5 cells with a wall across the middle row (row 2, columns 0 to 3 left out), so the way
// from the south half to the north half goes round through column 4.
std::vector<uint8_t> WallSet();
// Two tiles side by side whose facing border cells are missing (two islands), joined by a bidirectional off-mesh
// connection from (7.9, 0, 5) to (12.1, 0, 5) stored in tile 0 with side 0. `westExtraLinks` is added to tile 0's
// link slots (negative: fewer than baking would give).
std::vector<uint8_t> IslandsSet(int westExtraLinks = 0);

} // namespace navfixture
