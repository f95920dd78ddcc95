#pragma once

// Growable buffers from which the 2D layer builds its quads, tiles, fans and text, vertex by vertex. Callers keep
// positions, texture coordinates and colours parallel (four per quad, one per single vertex); triangle indices refer
// to positions already appended. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"

#include <vector>

namespace Tovrin1::Sys {

class cMeshMaker : public System::Object {
public:
    std::vector<TavroEngine::Vector3> p_vertices;
    std::vector<TavroEngine::Vector2> p_uv;
    std::vector<int32_t> p_triangles;
    std::vector<TavroEngine::Color> p_colors;

    void Clear();
    // Corners (x0, y0), (x1, y0), (x1, y1), (x0, y1): left-top, right-top, right-bottom, left-bottom.
    void AddRectVertices(float x0, float y0, float x1, float y1, float z);
    void AddRectUv(float u0, float v0, float u1, float v1);
    void AddRectColors(TavroEngine::Color color);
    // The quad whose first corner is `idx`: idx, idx+1, idx+3 and idx+3, idx+1, idx+2.
    void AddRectTriangles(int32_t idx);
    void AddVert(TavroEngine::Vector3 p, TavroEngine::Vector2 t, TavroEngine::Color col);
    void AddTriangles(int32_t idx0, int32_t idx1, int32_t idx2);
};

} // namespace Tovrin1::Sys

namespace TavroEngine {
class Mesh;
}
#include "engine/script/Obj.h"

namespace Tovrin1::Sys {

// Writes arrays or a maker into a mesh, replacing its whole content (a missing mesh is created), and recolours
// whole meshes.
class cMeshUtil {
public:
    static Obj<TavroEngine::Mesh> UpdateMesh(Obj<TavroEngine::Mesh> mesh,
                                             const std::vector<TavroEngine::Vector3>& vertices,
                                             const std::vector<TavroEngine::Vector2>& uv,
                                             const std::vector<int32_t>& triangles,
                                             const std::vector<TavroEngine::Color>& colors);
    static Obj<TavroEngine::Mesh> UpdateMesh(Obj<TavroEngine::Mesh> mesh, const cMeshMaker& maker);
    static void SetColor(const Obj<TavroEngine::Mesh>& mesh, TavroEngine::Color color);
    // Keeps red, green and blue; alpha clamped to 0..1.
    static void SetAlpha(const Obj<TavroEngine::Mesh>& mesh, float alpha);
};

// A copy of a mesh's arrays to edit and write back. A mesh without colours gets one (0, 0, 0, 0) per position.
class cMesh : public System::Object {
public:
    explicit cMesh(const Obj<TavroEngine::Mesh>& mesh) { init(mesh); }
    void init(const Obj<TavroEngine::Mesh>& mesh);
    void SetColor(TavroEngine::Color color);
    void SetAlpha(float alpha);
    // Writes the arrays back; a missing mesh gives a new one, returned but not kept.
    Obj<TavroEngine::Mesh> Update();

    Obj<TavroEngine::Mesh> p_mesh;
    std::vector<TavroEngine::Vector3> p_vertices;
    std::vector<TavroEngine::Vector2> p_uv;
    std::vector<int32_t> p_triangles;
    std::vector<TavroEngine::Color> p_colors;
};

} // namespace Tovrin1::Sys
