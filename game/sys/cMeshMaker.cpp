#include "game/sys/cMeshMaker.h"

namespace Tovrin1::Sys {

void cMeshMaker::Clear() {
    p_vertices.clear();
    p_uv.clear();
    p_triangles.clear();
    p_colors.clear();
}

void cMeshMaker::AddRectVertices(float x0, float y0, float x1, float y1, float z) {
    p_vertices.insert(p_vertices.end(), {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

void cMeshMaker::AddRectUv(float u0, float v0, float u1, float v1) {
    p_uv.insert(p_uv.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
}

void cMeshMaker::AddRectColors(TavroEngine::Color color) { p_colors.insert(p_colors.end(), 4, color); }

void cMeshMaker::AddRectTriangles(int32_t idx) {
    p_triangles.insert(p_triangles.end(), {idx, idx + 1, idx + 3, idx + 3, idx + 1, idx + 2});
}

void cMeshMaker::AddVert(TavroEngine::Vector3 p, TavroEngine::Vector2 t, TavroEngine::Color col) {
    p_vertices.push_back(p);
    p_uv.push_back(t);
    p_colors.push_back(col);
}

void cMeshMaker::AddTriangles(int32_t idx0, int32_t idx1, int32_t idx2) {
    p_triangles.insert(p_triangles.end(), {idx0, idx1, idx2});
}

} // namespace Tovrin1::Sys
