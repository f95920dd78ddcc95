/*
 * Appends quads, single vertices and triangles to plain vectors, then turns those vectors into
 * engine arrays and loads them into a mesh. Recolouring first goes the opposite way: cMesh copies
 * a mesh's arrays out, edits the colours and sends everything back through the same UpdateMesh, so
 * each recolour rewrites the whole mesh.
 */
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

// idx is the number of positions present before the quad's four were added; with one quad already
// there, idx 4 gives 4, 5, 7 and 7, 5, 6.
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

#include "engine/render/api/MeshApi.h"

#include <algorithm>

namespace Tovrin1::Sys {

using TavroEngine::Color;
using TavroEngine::Mesh;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
template <class T> Ref<System::Array<T>> MeshArrayOf(const std::vector<T>& items) {
    return MakeRef<System::Array<T>>(items.begin(), items.end());
}
template <class T> std::vector<T> MeshVectorOf(const Ref<System::Array<T>>& items) {
    // A null array, from a channel the mesh does not have, becomes an empty vector.
    if (items == nullptr)
        return {};
    return std::vector<T>(items->begin(), items->end());
}
} // namespace

Obj<Mesh> cMeshUtil::UpdateMesh(Obj<Mesh> mesh, const std::vector<Vector3>& vertices, const std::vector<Vector2>& uv,
                                const std::vector<int32_t>& triangles, const std::vector<Color>& colors) {
    // A mesh passed in is emptied and refilled, so its other holders see the new content; for a
    // null one the caller must keep the returned handle.
    if (mesh == nullptr)
        mesh = Mesh::Create();
    else
        mesh->Clear();
    // Positions first, so every triangle index is valid when the triangles are set.
    mesh->set_vertices(MeshArrayOf(vertices));
    mesh->set_uv(MeshArrayOf(uv));
    mesh->set_triangles(MeshArrayOf(triangles));
    mesh->set_colors(MeshArrayOf(colors));
    mesh->RecalculateBounds();
    mesh->Optimize();
    return mesh;
}

Obj<Mesh> cMeshUtil::UpdateMesh(Obj<Mesh> mesh, const cMeshMaker& maker) {
    return UpdateMesh(std::move(mesh), maker.p_vertices, maker.p_uv, maker.p_triangles, maker.p_colors);
}

void cMeshUtil::SetColor(const Obj<Mesh>& mesh, Color color) {
    // The result of Update can be dropped because edit refills the mesh it was given.
    cMesh edit(mesh);
    edit.SetColor(color);
    edit.Update();
}

void cMeshUtil::SetAlpha(const Obj<Mesh>& mesh, float alpha) {
    cMesh edit(mesh);
    edit.SetAlpha(alpha);
    edit.Update();
}

void cMesh::init(const Obj<Mesh>& mesh) {
    p_mesh = mesh;
    p_vertices = MeshVectorOf(mesh->vertices());
    p_uv = MeshVectorOf(mesh->uv());
    p_triangles = MeshVectorOf(mesh->triangles());
    p_colors = MeshVectorOf(mesh->colors());
    // One colour per position must exist before SetColor or SetAlpha, which only overwrite
    // entries; SetAlpha(0.5) on an uncoloured mesh thus gives (0, 0, 0, 0.5).
    if (p_colors.empty())
        p_colors.assign(p_vertices.size(), Color(0, 0, 0, 0));
}

void cMesh::SetColor(Color color) { std::fill(p_colors.begin(), p_colors.end(), color); }

void cMesh::SetAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    for (Color& c : p_colors)
        c.a = a;
}

Obj<Mesh> cMesh::Update() { return cMeshUtil::UpdateMesh(p_mesh, p_vertices, p_uv, p_triangles, p_colors); }

} // namespace Tovrin1::Sys
