#pragma once

// The older mission select's textured planes as one mesh of the 2D layer: one rectangle of four vertices per plane,
// each showing an area of one texture (areas in pixels from the texture's top-left corner), with four vertex colours
// per plane. The builder holds the texture (its size as first given), its areas, its own material (the 2D layer's
// shader, white, the texture), the areas selected for the planes (SetupUv, which also turns every colour white), the
// planes' positions, sizes and origins; it builds the mesh, or an object drawing it, and rewrites an object's mesh.
// The shared default builder (Setup to Remove) has the texture "Sys/cm_win" and the area (0, 0, 1, 1). A missing
// texture, a selection naming an area that is not there, or planes with fewer selected areas, sizes or origins than
// positions, are refused with an argument error before any mesh is written. Main thread only.

#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/eOriginIs.h"

#include <array>
#include <memory>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cMissionPlaneObj {
public:
    static constexpr int VERT_H_COUNT = 2;
    static constexpr int VERT_V_COUNT = 2;
    static constexpr int VERT_COUNT = 4;
    static constexpr int TRI_VERT_COUNT = 6;
    static constexpr const char16_t* RES_LOCATION = u"Sys/";
    static constexpr std::array<int32_t, 6> TRIANGLES = {0, 1, 2, 2, 1, 3};

    // The texture "Sys/cm_win" with the one area (0, 0, 1, 1).
    cMissionPlaneObj();
    // The texture `tex` with one area over all of it, the one area `r`, or the areas `r`.
    explicit cMissionPlaneObj(const Obj<TavroEngine::Texture>& tex);
    cMissionPlaneObj(const Obj<TavroEngine::Texture>& tex, TavroEngine::Rect r);
    cMissionPlaneObj(const Obj<TavroEngine::Texture>& tex, std::vector<TavroEngine::Rect> r);

    void SetupUv(const std::vector<int32_t>& idx);
    void SetupUv(int32_t idx) { SetupUv(std::vector<int32_t>{idx}); }
    void SetColors(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetColor(int32_t id, TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3,
                  TavroEngine::Color c4);

    Obj<TavroEngine::Mesh> GenMesh(const std::vector<TavroEngine::Vector3>& p,
                                   const std::vector<TavroEngine::Vector2>& s, const std::vector<eOriginIs>& originIs);
    // A new object on the layer GUI3D drawing GenMesh(p, s, originIs) with the builder's material, no shadows; the
    // second form for one plane.
    Obj<TavroEngine::GameObject> GenerateObj(const std::vector<TavroEngine::Vector3>& p,
                                             const std::vector<TavroEngine::Vector2>& s,
                                             const std::vector<eOriginIs>& originIs);
    Obj<TavroEngine::GameObject> GenerateObj(TavroEngine::Vector3 p, TavroEngine::Vector2 s, eOriginIs originIs);
    // Rewrites the mesh of `obj`'s MeshFilter (its own instance) from the planes held (after new positions and sizes
    // with the second form). An object without a MeshFilter is refused.
    void UpdateMesh(const Obj<TavroEngine::GameObject>& obj);
    void UpdateMesh(const Obj<TavroEngine::GameObject>& obj, const std::vector<TavroEngine::Vector3>& p,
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
    // The texture; a new one also becomes the material's main texture, while the UVs keep the first one's size.
    const Obj<TavroEngine::Texture>& texture() const { return m_texture; }
    void set_texture(const Obj<TavroEngine::Texture>& tex);

    // The shared default builder: made by Setup, its texture unloaded and the builder dropped by Remove (nothing
    // without a Setup).
    static inline std::shared_ptr<cMissionPlaneObj> s_default;
    static void Setup();
    static void Remove();

private:
    void init(const Obj<TavroEngine::Texture>& tex, std::vector<TavroEngine::Rect> r);
    void MeshInfoCopy(const std::vector<TavroEngine::Vector3>& p, const std::vector<TavroEngine::Vector2>& s);
    void fill(const Obj<TavroEngine::Mesh>& mesh) const;
    Obj<TavroEngine::Texture> m_texture;
    std::vector<TavroEngine::Vector2> m_uv;
    std::vector<eOriginIs> m_OriginIs;
    std::vector<TavroEngine::Vector3> m_Vertices, m_Position;
    std::vector<TavroEngine::Vector2> m_Size;
    std::vector<TavroEngine::Rect> m_Area;
    std::vector<int32_t> m_AreaIdx;
    int32_t m_VertexNum = 0;
    float m_rw = 0, m_rh = 0;
    Obj<TavroEngine::Material> m_material;
    std::vector<int32_t> m_Triangles;
    std::vector<TavroEngine::Color> m_Colors;
};

} // namespace Tovrin1::Sys
