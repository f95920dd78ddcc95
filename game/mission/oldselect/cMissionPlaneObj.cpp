/*
 * Turns a list of planes into vertex, UV, colour and index arrays and copies them into a mesh. The
 * constructors hand texture and areas to init; SetupUv then sizes the per-vertex arrays, so it has
 * to run before colours are set and before GenMesh or SetPlanes. Positions, sizes and origins pass
 * through MeshInfoCopy into GenMeshSub, and fill writes the result. Colour and area changes stay
 * in the builder until the next fill, through GenMesh or UpdateMesh.
 */
#include "game/mission/oldselect/cMissionPlaneObj.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "game/mission/oldselect/OldSelectMeshKit.h"
#include "game/sys/cMisc.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/Exception.h"
#include <algorithm>

namespace Tovrin1::Sys {

using TavroEngine::Color;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
[[noreturn]] void Refuse(const char16_t* message, const char16_t* name) {
    throw System::ArgumentException(System::String(message), System::String(name));
}
template <class T> Ref<System::Array<T>> PlaneArray(const std::vector<T>& v) {
    auto out = MakeRef<System::Array<T>>(int32_t(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
        (*out)[int32_t(i)] = v[i];
    return out;
}
} // namespace

// SetColors does nothing until SetupUv has run, since m_VertexNum is still 0.
cMissionPlaneObj::cMissionPlaneObj() {
    m_Colors.assign(4, Color(1, 1, 1, 1));
    init(OldSelectMeshKit::DefaultTexture(), {Rect(0, 0, 1, 1)});
}

cMissionPlaneObj::cMissionPlaneObj(const Obj<TavroEngine::Texture>& tex) {
    m_Colors.assign(4, Color(1, 1, 1, 1));
    // Checked here as well as in init, because the area below already reads the texture's size.
    if (tex == nullptr)
        throw System::ArgumentNullException(System::String(u"tex"));
    init(tex, {Rect(0, 0, float(tex->width()), float(tex->height()))});
}

cMissionPlaneObj::cMissionPlaneObj(const Obj<TavroEngine::Texture>& tex, Rect r)
    : cMissionPlaneObj(tex, std::vector<Rect>{r}) {}

cMissionPlaneObj::cMissionPlaneObj(const Obj<TavroEngine::Texture>& tex, std::vector<Rect> r) {
    m_Colors.assign(4, Color(1, 1, 1, 1));
    init(tex, std::move(r));
}

void cMissionPlaneObj::init(const Obj<TavroEngine::Texture>& tex, std::vector<Rect> r) {
    if (tex == nullptr)
        throw System::ArgumentNullException(System::String(u"tex"));
    const int32_t tw = tex->width(), th = tex->height();
    // A zero size would make the reciprocals below infinite and spoil every UV.
    if (tw <= 0 || th <= 0)
        Refuse(u"a plane's texture has no size", u"tex");
    m_Area = std::move(r);
    m_texture = tex;
    // Factors from pixels to UVs: on a texture 256 pixels wide, x = 64 becomes 64 * 1/256 = 0.25.
    m_rw = 1.0f / float(tw);
    m_rh = 1.0f / float(th);
    m_material = OldSelectMeshKit::BuilderMaterial(tex);
}

void cMissionPlaneObj::set_texture(const Obj<TavroEngine::Texture>& tex) {
    m_texture = tex;
    if (m_material != nullptr)
        m_material->set_mainTexture(tex);
}

void cMissionPlaneObj::Setup() {
    s_default = std::make_shared<cMissionPlaneObj>();
}

void cMissionPlaneObj::Remove() {
    if (s_default == nullptr)
        return;
    // The texture is reached through the builder, so it is unloaded before the builder is dropped.
    TavroEngine::Resources::UnloadAsset(s_default->texture());
    s_default = nullptr;
}

void cMissionPlaneObj::SetupUv(const std::vector<int32_t>& idx) {
    // The whole selection is checked first, so a refused one leaves the previous selection, UVs
    // and colours as they were.
    for (int32_t i : idx)
        if (i < 0 || size_t(i) >= m_Area.size())
            Refuse(u"a plane's area index names no area", u"idx");
    m_AreaIdx = idx;
    m_VertexNum = 4 * int32_t(idx.size());
    m_uv.assign(size_t(m_VertexNum), Vector2());
    m_Colors.assign(size_t(m_VertexNum), Color(1, 1, 1, 1));
    for (size_t i = 0; i < idx.size(); ++i) {
        const Rect& a = m_Area[size_t(idx[i])];
        // Areas count y downwards while v runs upwards, hence the 1 - y. Area (64, 128, 32, 64) on
        // 256 x 256 gives u 0.25 to 0.375 and v 0.5 down to 0.25. A negative width puts u1 left of
        // u0 and mirrors the picture.
        const float u0 = a.x() * m_rw, u1 = u0 + a.width() * m_rw;
        const float v0 = 1 - a.y() * m_rh, v1 = v0 - a.height() * m_rh;
        m_uv[4 * i] = Vector2(u0, v0);
        m_uv[4 * i + 1] = Vector2(u1, v0);
        m_uv[4 * i + 2] = Vector2(u0, v1);
        m_uv[4 * i + 3] = Vector2(u1, v1);
    }
}

// Gives every plane the same four corners, in vertex order: top left, top right, bottom left,
// bottom right.
void cMissionPlaneObj::SetColors(Color c1, Color c2, Color c3, Color c4) {
    for (size_t i = 0; i + 3 < m_Colors.size() && i < size_t(m_VertexNum); i += 4) {
        m_Colors[i] = c1;
        m_Colors[i + 1] = c2;
        m_Colors[i + 2] = c3;
        m_Colors[i + 3] = c4;
    }
}

// `id` is the plane's place in the list given to SetupUv, not an area index: id 2 owns vertices 8
// to 11.
void cMissionPlaneObj::SetColor(int32_t id, Color c1, Color c2, Color c3, Color c4) {
    if (id < 0 || size_t(4 * id + 3) >= m_Colors.size())
        Refuse(u"a plane's index names no plane", u"id");
    m_Colors[size_t(4 * id)] = c1;
    m_Colors[size_t(4 * id + 1)] = c2;
    m_Colors[size_t(4 * id + 2)] = c3;
    m_Colors[size_t(4 * id + 3)] = c4;
}

// Leaves the origins alone, so an update with new positions keeps those of the last SetPlanes.
void cMissionPlaneObj::MeshInfoCopy(const std::vector<Vector3>& p, const std::vector<Vector2>& s) {
    // Every plane needs its size and its selected area: checked before anything is kept.
    if (s.size() < p.size() || m_AreaIdx.size() < p.size())
        Refuse(u"fewer sizes or selected areas than plane positions", u"s");
    m_Position = p;
    // As many sizes as given, of which the planes' are copied (checked above: there are at least as many).
    m_Size.assign(s.size(), Vector2());
    std::copy(s.begin(), s.begin() + std::ptrdiff_t(p.size()), m_Size.begin());
}

void cMissionPlaneObj::GenMeshSub() {
    const size_t n = m_Position.size();
    // Checked again because UpdateMesh comes here without SetPlanes: the positions may have grown,
    // or SetupUv may have selected fewer areas since.
    if (m_OriginIs.size() < n || m_Size.size() < n || m_AreaIdx.size() < n)
        Refuse(u"fewer origins, sizes or selected areas than plane positions", u"originIs");
    // Sized by the selected areas, to match the UVs and colours. With three areas and two planes
    // there are 12 vertices but 12 indices; the last four vertices stay at zero and no triangle
    // uses them.
    m_Vertices.assign(size_t(m_VertexNum), Vector3());
    m_Triangles.assign(6 * n, 0);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = m_Position[i];
        const Vector2 s = m_Size[i];
        // L and T are the left and top edges relative to the plane's position, with y up. L = -50,
        // width 100 and p.x = 10 give x from -40 to 60.
        const float L = cMisc::GetLeft(s.x, m_OriginIs[i]), T = cMisc::GetTop(s.y, m_OriginIs[i]);
        const float x0 = L + p.x, x1 = L + s.x + p.x, y0 = T + p.y, y1 = T - s.y + p.y;
        m_Vertices[4 * i] = Vector3(x0, y0, p.z);
        m_Vertices[4 * i + 1] = Vector3(x1, y0, p.z);
        m_Vertices[4 * i + 2] = Vector3(x0, y1, p.z);
        m_Vertices[4 * i + 3] = Vector3(x1, y1, p.z);
        // Shifts the pattern by four vertices per plane: plane 1 gets 4, 5, 6, 6, 5, 7.
        for (size_t k = 0; k < 6; ++k)
            m_Triangles[6 * i + k] = int32_t(4 * i) + TRIANGLES[k];
    }
}

void cMissionPlaneObj::fill(const Obj<TavroEngine::Mesh>& mesh) const {
    // Vertices go in before the indices that refer to them.
    mesh->set_vertices(PlaneArray(m_Vertices));
    mesh->set_uv(PlaneArray(m_uv));
    mesh->set_colors(PlaneArray(m_Colors));
    mesh->set_triangles(PlaneArray(m_Triangles));
    mesh->RecalculateBounds();
    mesh->Optimize();
}

void cMissionPlaneObj::SetPlanes(const std::vector<Vector3>& p, const std::vector<Vector2>& s,
                                 const std::vector<eOriginIs>& originIs) {
    // Tested before MeshInfoCopy stores anything, so a refusal here keeps the earlier planes
    // whole.
    if (originIs.size() < p.size())
        Refuse(u"fewer origins than plane positions", u"originIs");
    MeshInfoCopy(p, s);
    m_OriginIs = originIs;
    GenMeshSub();
}

Obj<TavroEngine::Mesh> cMissionPlaneObj::GenMesh(const std::vector<Vector3>& p, const std::vector<Vector2>& s,
                                                 const std::vector<eOriginIs>& originIs) {
    SetPlanes(p, s, originIs);
    const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    fill(mesh);
    return mesh;
}

Obj<TavroEngine::GameObject> cMissionPlaneObj::GenerateObj(const std::vector<Vector3>& p, const std::vector<Vector2>& s,
                                                           const std::vector<eOriginIs>& originIs) {
    return OldSelectMeshKit::BuilderObject(GenMesh(p, s, originIs), m_material);
}

Obj<TavroEngine::GameObject> cMissionPlaneObj::GenerateObj(Vector3 p, Vector2 s, eOriginIs originIs) {
    return GenerateObj(std::vector<Vector3>{p}, std::vector<Vector2>{s}, std::vector<eOriginIs>{originIs});
}

void cMissionPlaneObj::UpdateMesh(const Obj<TavroEngine::GameObject>& obj) {
    const Obj<TavroEngine::MeshFilter> filter =
        obj != nullptr ? obj->GetComponent<TavroEngine::MeshFilter>() : Obj<TavroEngine::MeshFilter>();
    if (filter == nullptr)
        Refuse(u"a plane's object needs a MeshFilter", u"obj");
    // Recomputed before the mesh is cleared, so a refusal leaves the old picture standing.
    GenMeshSub();
    const Obj<TavroEngine::Mesh> mesh = filter->mesh();
    // The old indices must go first: they could point past the end of a shorter vertex list.
    mesh->Clear();
    fill(mesh);
}

void cMissionPlaneObj::UpdateMesh(const Obj<TavroEngine::GameObject>& obj, const std::vector<Vector3>& p,
                                  const std::vector<Vector2>& s) {
    MeshInfoCopy(p, s);
    UpdateMesh(obj);
}

} // namespace Tovrin1::Sys
