/*
 * Builds a stretchable panel as a mesh of 4 x 4 cells: a nine-cell frame whose borders keep their
 * size, plus a strip along the right and the bottom for a shadow. A constructor checks the margins
 * and texture and works out the UVs and material once; GenMesh or UpdateMesh then stores a size,
 * and fill writes positions, UVs, colours and triangles into the mesh. Positions and UVs pass
 * through the same Grid, which keeps their vertex order in step with the triangle and colour
 * indices. Setup has to run before the static Generate, which uses one shared default builder.
 */
#include "game/mission/oldselect/cMissionPanelObj.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "game/mission/oldselect/OldSelectMeshKit.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Sys {

using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
// The quads (top left, top right, bottom left, bottom right), each written as a, b, c, c, b, d.
constexpr int kQuads[16][4] = {{0, 1, 4, 5},     {1, 2, 5, 6},     {2, 3, 6, 7},     {20, 21, 22, 23},
                               {4, 5, 8, 9},     {16, 17, 18, 19}, {6, 7, 10, 11},   {22, 23, 24, 25},
                               {8, 9, 12, 13},   {9, 10, 13, 14},  {10, 11, 14, 15}, {24, 25, 29, 30},
                               {26, 27, 31, 32}, {27, 28, 32, 33}, {28, 29, 33, 34}, {29, 30, 34, 35}};

// Quad 3, {20, 21, 22, 23}, becomes 20, 21, 22, 22, 21, 23 from index 18 on. Both triangles of a
// quad turn the same way, so neither faces away from the other.
std::array<int32_t, 96> MakeTriangles() {
    std::array<int32_t, 96> t{};
    for (int q = 0; q < 16; ++q) {
        const int* v = kQuads[q];
        const int at = q * 6;
        t[at] = v[0];
        t[at + 1] = v[1];
        t[at + 2] = v[2];
        t[at + 3] = v[2];
        t[at + 4] = v[1];
        t[at + 5] = v[3];
    }
    return t;
}

// The entries are, in order, the left, right, top and bottom borders, then the widths of the right
// and the bottom shadow strip. Further entries are ignored.
void CheckMargins(const std::vector<int32_t>& m, const char16_t* name) {
    if (m.size() < 6)
        throw System::ArgumentException(System::String(u"a panel's margins need six entries"), System::String(name));
}

// Vertex (column c, row r) of the grid lands at these indices (-1: none).
template <class T, class F> void Grid(std::array<T, cMissionPanelObj::VERT_COUNT>& out, F at) {
    // Indices 0 to 15 are the frame, row by row.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[size_t(4 * r + c)] = at(c, r);
    // The centre cell's corners are repeated as 16 to 19, so that it can be coloured apart from
    // the frame cells that meet it.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            out[size_t(16 + 2 * (r - 1) + (c - 1))] = at(c, r);
    // 20 to 25 are the right strip. Column 3 is repeated here so that shadow and frame do not
    // share colours.
    for (int r = 0; r <= 2; ++r)
        for (int c = 3; c <= 4; ++c)
            out[size_t(20 + 2 * r + (c - 3))] = at(c, r);
    // 26 to 35 are the bottom strip across all five columns, including the corner below the right
    // strip. This brings the total to 36 vertices.
    for (int r = 3; r <= 4; ++r)
        for (int c = 0; c <= 4; ++c)
            out[size_t(26 + 5 * (r - 3) + c)] = at(c, r);
}

// Makes a new array on every call, so later changes to the builder's own arrays do not reach one
// already handed to a mesh.
template <class T> Ref<System::Array<T>> ToArray(const std::array<T, cMissionPanelObj::VERT_COUNT>& a) {
    auto out = MakeRef<System::Array<T>>(int32_t(a.size()));
    for (size_t i = 0; i < a.size(); ++i)
        (*out)[int32_t(i)] = a[i];
    return out;
}
} // namespace

const std::array<int32_t, 96> cMissionPanelObj::TRIANGLES = MakeTriangles();

cMissionPanelObj::cMissionPanelObj() {
    COLORS.fill(Color(1, 1, 1, 1));
    const std::vector<int32_t> margin = DefaultMargin();
    init(OldSelectMeshKit::DefaultTexture(), margin, margin);
}

cMissionPanelObj::cMissionPanelObj(const Obj<TavroEngine::Texture>& tex, const std::vector<int32_t>& margin)
    : cMissionPanelObj(tex, margin, margin) {}

// The texture margins say where the picture is cut, the vertex margins how wide those borders are
// drawn; they differ when borders should be scaled.
cMissionPanelObj::cMissionPanelObj(const Obj<TavroEngine::Texture>& tex, const std::vector<int32_t>& tmargin,
                                   const std::vector<int32_t>& vmargin) {
    COLORS.fill(Color(1, 1, 1, 1));
    init(tex, tmargin, vmargin);
}

// Everything is checked before the first member is assigned. The size test also protects UVs,
// which divides by width and height.
void cMissionPanelObj::init(const Obj<TavroEngine::Texture>& tex, const std::vector<int32_t>& tmargin,
                            const std::vector<int32_t>& vmargin) {
    CheckMargins(tmargin, u"tmargin");
    CheckMargins(vmargin, u"vmargin");
    if (tex == nullptr)
        throw System::ArgumentNullException(System::String(u"tex"));
    const int32_t tw = tex->width(), th = tex->height();
    if (tw <= 0 || th <= 0)
        throw System::ArgumentException(System::String(u"a panel's texture has no size"), System::String(u"tex"));
    m_texture = tex;
    m_tmargin = tmargin;
    m_vmargin = vmargin;
    m_uv = UVs(tw, th, tmargin);
    m_material = OldSelectMeshKit::BuilderMaterial(tex);
}

// The new builder is complete before it replaces the old one, so if its constructor throws, the
// previous default stays.
void cMissionPanelObj::Setup() {
    s_default = std::make_shared<cMissionPanelObj>();
}

void cMissionPanelObj::Remove() {
    if (s_default == nullptr)
        return;
    // The texture is reached through the builder, so it has to be unloaded before the builder is
    // let go.
    TavroEngine::Resources::UnloadAsset(s_default->texture());
    s_default = nullptr;
}

Obj<TavroEngine::GameObject> cMissionPanelObj::Generate(float wid, float hei, eOriginIs originIs) {
    if (s_default == nullptr)
        throw System::InvalidOperationException(System::String(u"cMissionPanelObj::Setup has not run"));
    return s_default->GenerateObj(wid, hei, originIs);
}

// With left and top at 0, W = 100, H = 60 and margins {8, 8, 8, 8, 4, 4}, the columns are at 0, 8,
// 88, 96, 100 and the rows at 0, -8, -48, -56, -60. W and H therefore include the shadow strips.
std::array<Vector3, cMissionPanelObj::VERT_COUNT> cMissionPanelObj::Positions(float W, float H, eOriginIs origin,
                                                                              const std::vector<int32_t>& m) {
    CheckMargins(m, u"vmargin");
    const float L = cMisc::GetLeft(W, origin), T = cMisc::GetTop(H, origin);
    const float x[5] = {L, L + float(m[0]), L + W - float(m[1]) - float(m[4]), L + W - float(m[4]), L + W};
    const float y[5] = {T, T - float(m[2]), T - H + float(m[3]) + float(m[5]), T - H + float(m[5]), T - H};
    std::array<Vector3, VERT_COUNT> out{};
    Grid(out, [&](int c, int r) { return Vector3(x[c], y[r], 0); });
    return out;
}

// v runs from 1 at the top to 0 at the bottom. A 64 x 64 texture with margins {16, 16, 16, 16, 4,
// 4} gives u 0, 0.25, 0.6875, 0.9375, 1 and v 1, 0.75, 0.3125, 0.0625, 0.
std::array<Vector2, cMissionPanelObj::VERT_COUNT> cMissionPanelObj::UVs(int32_t tw, int32_t th,
                                                                        const std::vector<int32_t>& t) {
    CheckMargins(t, u"tmargin");
    const float w = float(tw), h = float(th);
    const float u[5] = {0, float(t[0]) / w, float(tw - t[1] - t[4]) / w, float(tw - t[4]) / w, 1};
    const float v[5] = {1, float(th - t[2]) / h, float(t[3] + t[5]) / h, float(t[5]) / h, 0};
    std::array<Vector2, VERT_COUNT> out{};
    Grid(out, [&](int c, int r) { return Vector2(u[c], v[r]); });
    return out;
}

// Colours are taken as they are at this moment: a colour set afterwards shows only once the mesh
// is filled again. The triangles follow the vertices because they index them.
void cMissionPanelObj::fill(const Obj<TavroEngine::Mesh>& mesh) const {
    mesh->set_vertices(ToArray(Positions(m_PanelWidth, m_PanelHeight, m_OriginIs, m_vmargin)));
    mesh->set_uv(ToArray(m_uv));
    mesh->set_colors(ToArray(COLORS));
    auto triangles = MakeRef<System::Array<int32_t>>(int32_t(TRIANGLES.size()));
    for (size_t i = 0; i < TRIANGLES.size(); ++i)
        (*triangles)[int32_t(i)] = TRIANGLES[i];
    mesh->set_triangles(triangles);
    mesh->RecalculateBounds();
    mesh->Optimize();
}

Obj<TavroEngine::Mesh> cMissionPanelObj::GenMesh(float wid, float hei, eOriginIs originIs) {
    m_OriginIs = originIs;
    m_PanelWidth = wid;
    m_PanelHeight = hei;
    const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    fill(mesh);
    return mesh;
}

Obj<TavroEngine::GameObject> cMissionPanelObj::GenerateObj(float wid, float hei, eOriginIs originIs) {
    return OldSelectMeshKit::BuilderObject(GenMesh(wid, hei, originIs), m_material);
}

// Takes no origin: the mesh is laid out with the one from this builder's latest GenMesh, which may
// have been for another object.
void cMissionPanelObj::UpdateMesh(const Obj<TavroEngine::GameObject>& obj, float wid, float hei) {
    const Obj<TavroEngine::MeshFilter> filter =
        obj != nullptr ? obj->GetComponent<TavroEngine::MeshFilter>() : Obj<TavroEngine::MeshFilter>();
    // Tested before the size is stored, so a rejected object leaves the builder unchanged.
    if (filter == nullptr)
        throw System::ArgumentException(System::String(u"a panel's object needs a MeshFilter"), System::String(u"obj"));
    m_PanelWidth = wid;
    m_PanelHeight = hei;
    const Obj<TavroEngine::Mesh> mesh = filter->mesh();
    mesh->Clear();
    fill(mesh);
}

// The order is top left, top right, bottom left, bottom right.
void cMissionPanelObj::SetInnerColor(Color c1, Color c2, Color c3, Color c4) {
    COLORS[16] = c1;
    COLORS[17] = c2;
    COLORS[18] = c3;
    COLORS[19] = c4;
}

// Each colour covers all four vertices of one corner cell, so the corners are flat and the edge
// cells between them run from one colour to the next.
void cMissionPanelObj::SetOuterColor(Color c1, Color c2, Color c3, Color c4) {
    const Color c[4] = {c1, c2, c3, c4};
    const int groups[4][4] = {{0, 1, 4, 5}, {2, 3, 6, 7}, {8, 9, 12, 13}, {10, 11, 14, 15}};
    for (int g = 0; g < 4; ++g)
        for (int i : groups[g])
            COLORS[size_t(i)] = c[g];
}

// c2 is the upper end of the right strip, c3 the left end of the bottom strip, and c4 everything
// around the bottom right corner; the cells between run from c2 or c3 to c4.
void cMissionPanelObj::SetShadowColor(Color c2, Color c3, Color c4) {
    for (int i : {20, 21, 22, 23})
        COLORS[size_t(i)] = c2;
    for (int i : {26, 27, 31, 32})
        COLORS[size_t(i)] = c3;
    for (int i : {24, 25, 28, 29, 30, 33, 34, 35})
        COLORS[size_t(i)] = c4;
}

} // namespace Tovrin1::Sys
