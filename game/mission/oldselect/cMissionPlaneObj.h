#pragma once

// The older mission select's textured planes as one mesh of the 2D layer: one rectangle of four vertices per plane,
// each showing an area of one texture (areas in pixels from the texture's top-left corner), with four vertex colours
// per plane. The builder holds the texture's size, its areas, the areas selected for the planes (SetupUv, which
// also turns every colour white), the planes' positions, sizes and origins, and builds or rewrites the mesh. A
// selection naming an area that is not there, or planes with fewer selected areas, sizes or origins than positions,
// are refused with an argument error before any mesh is written. Main thread only.

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/eOriginIs.h"

#include <array>
#include <vector>

namespace Tovrin1::Sys {

class cMissionPlaneObj {
public:
    static constexpr int VERT_COUNT = 4;
    static constexpr int TRI_VERT_COUNT = 6;
    static constexpr std::array<int32_t, 6> TRIANGLES = {0, 1, 2, 2, 1, 3};

    // A texture of `textureWidth` x `textureHeight` pixels and its areas (the whole texture when none is given).
    cMissionPlaneObj(int32_t textureWidth, int32_t textureHeight);
    cMissionPlaneObj(int32_t textureWidth, int32_t textureHeight, std::vector<TavroEngine::Rect> areas);

    void SetupUv(const std::vector<int32_t>& idx);
    void SetupUv(int32_t idx) { SetupUv(std::vector<int32_t>{idx}); }
    void SetColors(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetColor(int32_t id, TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3,
                  TavroEngine::Color c4);

    Obj<TavroEngine::Mesh> GenMesh(const std::vector<TavroEngine::Vector3>& p,
                                   const std::vector<TavroEngine::Vector2>& s, const std::vector<eOriginIs>& originIs);
    // Rewrites `mesh` from the planes held (after new positions and sizes with the second form).
    void UpdateMesh(const Obj<TavroEngine::Mesh>& mesh);
    void UpdateMesh(const Obj<TavroEngine::Mesh>& mesh, const std::vector<TavroEngine::Vector3>& p,
                    const std::vector<TavroEngine::Vector2>& s);
    // The planes' positions, sizes and origins with their vertices and indices, as GenMesh takes them, without a mesh.
    void SetPlanes(const std::vector<TavroEngine::Vector3>& p, const std::vector<TavroEngine::Vector2>& s,
                   const std::vector<eOriginIs>& originIs);
    // The vertices and indices of the planes held (what GenMesh writes).
    void GenMeshSub();

    const std::vector<TavroEngine::Vector2>& uv() const { return m_uv; }
    const std::vector<TavroEngine::Vector3>& vertices() const { return m_Vertices; }
    const std::vector<int32_t>& triangles() const { return m_Triangles; }
    const std::vector<TavroEngine::Color>& colors() const { return m_Colors; }
    const std::vector<TavroEngine::Vector3>& Positions() const { return m_Position; }
    const std::vector<TavroEngine::Vector2>& Sizes() const { return m_Size; }

private:
    void MeshInfoCopy(const std::vector<TavroEngine::Vector3>& p, const std::vector<TavroEngine::Vector2>& s);
    void fill(const Obj<TavroEngine::Mesh>& mesh) const;
    std::vector<TavroEngine::Vector2> m_uv;
    std::vector<eOriginIs> m_OriginIs;
    std::vector<TavroEngine::Vector3> m_Vertices, m_Position;
    std::vector<TavroEngine::Vector2> m_Size;
    std::vector<TavroEngine::Rect> m_Area;
    std::vector<int32_t> m_AreaIdx;
    int32_t m_VertexNum = 0;
    float m_rw = 0, m_rh = 0;
    std::vector<int32_t> m_Triangles;
    std::vector<TavroEngine::Color> m_Colors;
};

} // namespace Tovrin1::Sys
