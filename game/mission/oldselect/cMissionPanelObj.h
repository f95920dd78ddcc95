#pragma once

// The older mission select's framed panel as one mesh of the 2D layer: a nine-slice frame (four corners, four border
// strips and a centre of its own four vertices, so the centre's colours meet the frame's at a hard edge) with a
// shadow band along the right and bottom edges; 36 vertices on a grid of five columns and five rows, 16 quads. The
// builder holds the texture, the margins in texture pixels and in vertex units ({left, right, top, bottom, right
// shadow width, bottom shadow height}), the UVs, the 36 vertex colours and its own material (the 2D layer's shader,
// white, the texture); it builds a mesh, or an object drawing one, for a width, height and origin, and rewrites an
// object's mesh after a size or colour change. Every object generated from one builder shares its material; each
// gets its own mesh. The shared default builder (Setup to Remove) has the texture "Sys/cm_win" and the default
// margins. Margins are not clamped: a size under their sum crosses cells. A missing texture, or a margin array of
// fewer than six entries, is refused with an argument error before anything is written. Main thread only.

#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Color.h"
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

class cMissionPanelObj {
public:
    static constexpr int VERT_H_COUNT = 5;
    static constexpr int VERT_V_COUNT = 5;
    static constexpr int VERT_COUNT = 36;
    static constexpr int INNER_COL_1 = 16, INNER_COL_2 = 17, INNER_COL_3 = 18, INNER_COL_4 = 19;
    static constexpr int OUTER_COL_1 = 0, OUTER_COL_2 = 2, OUTER_COL_3 = 8, OUTER_COL_4 = 10;
    static const std::array<int32_t, 96> TRIANGLES;
    static constexpr const char16_t* RES_LOCATION = u"Sys/";
    static std::vector<int32_t> DefaultMargin() { return {24, 12, 24, 12, 12, 12}; }

    // The texture "Sys/cm_win" with the default margins.
    cMissionPanelObj();
    // The texture `tex`; the same margins in pixels and in vertex units, or apart.
    cMissionPanelObj(const Obj<TavroEngine::Texture>& tex, const std::vector<int32_t>& margin);
    cMissionPanelObj(const Obj<TavroEngine::Texture>& tex, const std::vector<int32_t>& tmargin,
                     const std::vector<int32_t>& vmargin);

    // The 36 positions of a panel of `wid` x `hei` with its origin at `originIs` (y up, z 0).
    static std::array<TavroEngine::Vector3, VERT_COUNT> Positions(float wid, float hei, eOriginIs originIs,
                                                                  const std::vector<int32_t>& vmargin);
    // The 36 UVs of the margins on a texture of tw x th pixels.
    static std::array<TavroEngine::Vector2, VERT_COUNT> UVs(int32_t tw, int32_t th,
                                                            const std::vector<int32_t>& tmargin);

    Obj<TavroEngine::Mesh> GenMesh(float wid, float hei, eOriginIs originIs);
    // A new object on the layer GUI3D drawing GenMesh(wid, hei, originIs) with the builder's material, no shadows.
    Obj<TavroEngine::GameObject> GenerateObj(float wid, float hei, eOriginIs originIs);
    // Rewrites the mesh of `obj`'s MeshFilter (its own instance) for the new size; the origin of the last GenMesh
    // stays. An object without a MeshFilter is refused.
    void UpdateMesh(const Obj<TavroEngine::GameObject>& obj, float wid, float hei);
    void SetInnerColor(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetOuterColor(TavroEngine::Color c1, TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);
    void SetShadowColor(TavroEngine::Color c2, TavroEngine::Color c3, TavroEngine::Color c4);

    float Width() const { return m_PanelWidth; }
    float Height() const { return m_PanelHeight; }
    const std::vector<int32_t>& margin() const { return m_tmargin; }
    const std::vector<int32_t>& vmargin() const { return m_vmargin; }
    const std::array<TavroEngine::Color, VERT_COUNT>& colors() const { return COLORS; }
    TavroEngine::Color InnerColor() const { return COLORS[16]; }
    TavroEngine::Color OuterColor() const { return COLORS[0]; }
    const std::array<TavroEngine::Vector2, VERT_COUNT>& uv() const { return m_uv; }
    const Obj<TavroEngine::Texture>& texture() const { return m_texture; }

    // The shared default builder: made by Setup, its texture unloaded and the builder dropped by Remove (nothing
    // without a Setup), used by Generate.
    static inline std::shared_ptr<cMissionPanelObj> s_default;
    static void Setup();
    static void Remove();
    static Obj<TavroEngine::GameObject> Generate(float wid, float hei, eOriginIs originIs);

private:
    void init(const Obj<TavroEngine::Texture>& tex, const std::vector<int32_t>& tmargin,
              const std::vector<int32_t>& vmargin);
    void fill(const Obj<TavroEngine::Mesh>& mesh) const;
    std::vector<int32_t> m_tmargin, m_vmargin;
    Obj<TavroEngine::Texture> m_texture;
    std::array<TavroEngine::Vector2, VERT_COUNT> m_uv{};
    eOriginIs m_OriginIs = eOriginIs::LEFT_TOP;
    float m_PanelWidth = 0, m_PanelHeight = 0;
    Obj<TavroEngine::Material> m_material;
    std::array<TavroEngine::Color, VERT_COUNT> COLORS;
};

} // namespace Tovrin1::Sys
