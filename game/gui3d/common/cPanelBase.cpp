/*
 * Builds flat meshes out of rectangles of one texture and hands them to scene objects. Geometry
 * collects in the p_ lists: iniMesh empties them, the makeMesh family appends quads, and
 * updateMesh copies them into arrays kept between builds and passes those on to cMisc. The
 * builders of a panel share these lists and arrays, so one build has to be finished by updateMesh
 * before the next begins. The number and gauge builders run that whole sequence in one call, and
 * generateObj pairs the mesh its callback returns with the panel's material.
 */
#include "game/gui3d/common/cPanelBase.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Exception.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Common {

using Sys::cMisc;
using Sys::cResources;
using TavroEngine::Material;
using TavroEngine::Texture2D;

namespace {
// 2π as the single-precision constant the gauges step with.
constexpr float kTurn = 6.2831855f;
} // namespace

cPanelBase::cPanelBase(std::vector<cRectSpec> rectSpec, const std::string& texPath, int32_t texWid, int32_t texHei)
    : m_texWid(float(texWid)), m_texHei(float(texHei)), m_rectSpec(std::move(rectSpec)) {
    if (!texPath.empty())
        setupMaterial(texPath);
}

// For example "ui/win.mat" is loaded as "ui/win", while a path that IsAssetPath accepts goes to
// Load whole.
void cPanelBase::setupMaterial(const std::string& texPath) {
    if (texPath.ends_with(".mat")) {
        const std::string path = cMisc::IsAssetPath(texPath) ? texPath : texPath.substr(0, texPath.size() - 4);
        m_material = cResources::Load(path, &ScriptClassOf<Material>()).As<Material>();
        return;
    }
    Obj<TavroEngine::Texture> tex = cResources::Load(texPath, &ScriptClassOf<Texture2D>()).As<Texture2D>();
    Tovrin1_Debug::cDebug::Assert(tex != nullptr, "no texture");
    m_material = cMisc::GenGUIMaterial(tex);
}

// The throw backs up the assertion, so an index outside the table never reaches the vector even
// when Assert returns. The reference points into m_rectSpec and holds only until that table is
// changed.
const cPanelBase::cRectSpec& cPanelBase::getRectSpec(int32_t r) const {
    const bool inside = r >= 0 && size_t(r) < m_rectSpec.size();
    Tovrin1_Debug::cDebug::Assert(inside, "out of range");
    if (!inside)
        throw System::IndexOutOfRangeException();
    return m_rectSpec[size_t(r)];
}

// makeMesh only appends, so a build that skips this call still carries the quads of the one
// before.
void cPanelBase::iniMesh() {
    p_vertices.clear();
    p_uv.clear();
    p_triangles.clear();
    if (p_colors != nullptr)
        p_colors->clear();
}

void cPanelBase::makeMesh(const cRectSpec& spec, Vector3 p, float w, float h) {
    // Taken before the pushes: the quad's corners are b to b + 3, so after two quads the third
    // starts at 8.
    const int32_t b = int32_t(p_vertices.size());
    // Corners go top left, top right, bottom left, bottom right, and the texture coordinates below
    // must keep that order. With p = (10, 20), w = 30 and h = 40 the quad spans x 10 to 40 and y
    // -20 to -60.
    p_vertices.push_back(Vector3(p.x, -p.y, p.z));
    p_vertices.push_back(Vector3(p.x + w, -p.y, p.z));
    p_vertices.push_back(Vector3(p.x, -p.y - h, p.z));
    p_vertices.push_back(Vector3(p.x + w, -p.y - h, p.z));
    // From the rectangle's own pixel size: a quad drawn at another size stretches the rectangle.
    const float uLeft = float(spec.u) / m_texWid;
    // On a 256 x 256 texture, a 32 x 64 rectangle at (64, 0) gives u 0.25 to 0.375 and v 1 down to
    // 0.75.
    const float uRight = uLeft + float(spec.w) / m_texWid;
    const float vTop = 1 - float(spec.v) / m_texHei;
    const float vBottom = vTop - float(spec.h) / m_texHei;
    p_uv.push_back(Vector2(uLeft, vTop));
    p_uv.push_back(Vector2(uRight, vTop));
    p_uv.push_back(Vector2(uLeft, vBottom));
    p_uv.push_back(Vector2(uRight, vBottom));
    // The triangles share the diagonal b + 1, b + 2 and both run clockwise, seen with y up, for a
    // positive size.
    for (int32_t i : {b, b + 1, b + 2, b + 2, b + 1, b + 3})
        p_triangles.push_back(i);
}

void cPanelBase::makeMesh(int32_t index, Vector3 p) {
    const cRectSpec& spec = getRectSpec(index);
    makeMesh(spec, p, float(spec.w), float(spec.h));
}

// Each character advances the pen by its own rectangle's width. With digits 20 wide and entry 10
// at 8 wide, "1:2" from x 0 puts quads at 0, 20 and 28 and returns 48. An entry missing from the
// table throws; ten entries are enough while the text holds only digits and spaces.
float cPanelBase::makeMeshNum(std::u16string_view str, std::span<const int16_t> numTbl, Vector3 p) {
    const auto entry = [&](size_t i) -> int16_t {
        if (i >= numTbl.size())
            throw System::IndexOutOfRangeException();
        return numTbl[i];
    };
    float x = p.x;
    for (char16_t c : str) {
        if (c == u' ') {
            x += float(getRectSpec(entry(0)).w);
            continue;
        }
        const int32_t index = entry(c >= u'0' && c <= u'9' ? size_t(c - u'0') : 10);
        makeMesh(index, Vector3(x, p.y, p.z));
        x += float(getRectSpec(index).w);
    }
    return x;
}

cPanelBase::MeshRef cPanelBase::genMeshNum(const MeshRef& mesh, std::u16string_view str,
                                           std::span<const int16_t> numTbl, Vector3 p) {
    iniMesh();
    makeMeshNum(str, numTbl, p);
    return updateMesh(mesh);
}

cPanelBase::MeshRef cPanelBase::genMeshCircleGaugeL(const MeshRef& mesh, float rate, const cRectSpec& sp) {
    return genMeshCircleGauge(mesh, rate, sp, 1);
}

cPanelBase::MeshRef cPanelBase::genMeshCircleGaugeR(const MeshRef& mesh, float rate, const cRectSpec& sp) {
    return genMeshCircleGauge(mesh, rate, sp, -1);
}

// A triangle fan: vertex 0 is the centre, the others lie on the rim. With 8 divisions and a rate
// of 0.3 the step is 45 degrees and the end lies 108 degrees on, so the rim gets points at 0, 45,
// 90 and 108: five vertices, three triangles. A rate of 0 leaves one triangle without area.
cPanelBase::MeshRef cPanelBase::genMeshCircleGauge(const MeshRef& mesh, float rate, const cRectSpec& sp, float mirror) {
    iniMesh();
    // The halvings truncate before the conversion, as the sheet's centre texel is meant.
    const float cu = float(sp.u + sp.w / 2) / m_texWid;
    const float cv = 1 - float(sp.v + sp.h / 2) / m_texHei;
    p_vertices.push_back(Vector3(0, 0, 0));
    p_uv.push_back(Vector2(cu, cv));
    const float R = m_circleGaugeR;
    // The mirror factor goes into x and u alike, so the R gauge shows the other side of the
    // rectangle, not a picture flipped left to right.
    const auto rim = [&](float a) {
        const float c = R * std::cos(a), s = R * std::sin(a);
        p_vertices.push_back(Vector3(mirror * c, s, 0));
        p_uv.push_back(Vector2(cu + mirror * c / m_texWid, cv - s / m_texHei));
    };
    const float a0 = m_circleGaugeTop;
    const float aEnd = a0 + (std::isnan(rate) ? 0.0f : rate) * kTurn;
    const float step = kTurn / float(m_circleGaugeDiv);
    // A step that cannot advance (no division, a negative one) goes to the end at once; so does a turn cut finer
    // than the segment cap allows.
    const bool stepping = std::isfinite(step) && step > 0;
    float a = a0;
    rim(a);
    for (int32_t segments = 1;; ++segments) {
        const float next = a + step;
        // The last point comes from aEnd itself, not from the summed steps, so the rim stops at
        // the rate even between two divisions.
        if (!stepping || !(next < aEnd) || segments >= kMaxGaugeSegments) {
            rim(aEnd);
            break;
        }
        a = next;
        rim(a);
    }
    const int32_t count = int32_t(p_vertices.size());
    for (int32_t i = 1; i <= count - 2; ++i) {
        // Mirroring x reverses the turn; swapping two indices gives both gauges the same winding.
        if (mirror > 0) {
            for (int32_t t : {i, 0, i + 1})
                p_triangles.push_back(t);
        } else {
            for (int32_t t : {i, i + 1, 0})
                p_triangles.push_back(t);
        }
    }
    return updateMesh(mesh);
}

cPanelBase::MeshRef cPanelBase::updateMesh(const MeshRef& mesh) {
    Ref<System::Array<Vector3>> vertices = vertexArray(p_vertices.size());
    std::copy(p_vertices.begin(), p_vertices.end(), vertices->begin());
    Ref<System::Array<Vector2>> uv = uvArray(p_uv.size());
    std::copy(p_uv.begin(), p_uv.end(), uv->begin());
    Ref<System::Array<int32_t>> triangles = triangleArray(p_triangles.size());
    std::copy(p_triangles.begin(), p_triangles.end(), triangles->begin());
    // p_colors is not read here; a panel that fills it passes its own colour array to the overload
    // below.
    return updateMesh(mesh, vertices, uv, triangles, whiteArray(p_vertices.size()));
}

cPanelBase::MeshRef cPanelBase::updateMesh(const MeshRef& mesh, const Ref<System::Array<Vector3>>& vertices,
                                           const Ref<System::Array<Vector2>>& uv,
                                           const Ref<System::Array<int32_t>>& triangles,
                                           const Ref<System::Array<Color>>& colors) {
    return cMisc::updateMesh(mesh, vertices, uv, triangles, colors);
}

void cPanelBase::endMesh(const MeshRef&) {}

cPanelBase::MeshRef cPanelBase::getMesh(const GameObjectRef& obj) {
    return cMisc::GetMesh(obj);
}

Obj<Material> cPanelBase::getMaterial(const GameObjectRef& obj) {
    return cMisc::GetMaterial(obj);
}

cPanelBase::GameObjectRef cPanelBase::generateObj(const std::string& name, const dGenMesh& genMesh) {
    MeshRef mesh = genMesh ? genMesh() : MeshRef();
    return Sys::cObjUtil::GenerateObj(System::String::FromUTF8(name), m_material, mesh);
}

void cPanelBase::setChild(const GameObjectRef& obj, float ox, float oy, float oz, const GameObjectRef& parent) {
    if (obj == nullptr)
        return;
    Obj<TavroEngine::Transform> t = obj->transform();
    // The parent comes first, since the position and scale set next are relative to it.
    t->set_parent(parent != nullptr ? parent->transform() : Obj<TavroEngine::Transform>());
    t->set_localPosition(Vector3(ox, -oy, oz));
    t->set_localScale(Vector3(1, 1, 1));
}

namespace {
// The length must match exactly, because the whole array goes to the mesh. A kept array still
// holds the last build's values, so the caller has to overwrite every element.
template <class T> Ref<System::Array<T>> Sized(Ref<System::Array<T>>& kept, size_t n) {
    if (kept == nullptr || size_t(kept->Length()) != n)
        kept = MakeRef<System::Array<T>>(int32_t(n));
    return kept;
}
} // namespace

Ref<System::Array<TavroEngine::Vector3>> cPanelBase::vertexArray(size_t n) {
    return Sized(m_vertexArray, n);
}
Ref<System::Array<TavroEngine::Vector2>> cPanelBase::uvArray(size_t n) {
    return Sized(m_uvArray, n);
}
Ref<System::Array<int32_t>> cPanelBase::triangleArray(size_t n) {
    return Sized(m_triangleArray, n);
}

Ref<System::Array<TavroEngine::Color>> cPanelBase::whiteArray(size_t n) {
    // Filled only when made, so the returned array must not be written to: a tint would stay for
    // later builds of the same vertex count.
    if (m_whiteArray == nullptr || size_t(m_whiteArray->Length()) != n) {
        m_whiteArray = MakeRef<System::Array<Color>>(int32_t(n));
        std::fill(m_whiteArray->begin(), m_whiteArray->end(), Color(1, 1, 1, 1));
    }
    return m_whiteArray;
}

TAVRO_REGISTER_SCRIPT_CLASS(cPanelBase, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common
