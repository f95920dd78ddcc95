/*
 * Turns named images of an atlas into meshes, objects and materials. ModifyMesh empties the one
 * builder the atlas owns (m_maker), appends the geometry of its specs and hands the result to
 * cMeshUtil::UpdateMesh; GenerateMesh and the spec forms of GenerateObj take the same path with no
 * mesh to start from. Because all calls on an atlas share that builder, a step-by-step build
 * (initMakeMesh, makeMesh, updateMakeMesh) has to be finished before another mesh of the same
 * atlas is begun.
 */
#include "game/sys/cAtlas.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Sys {

cAtlasInfo::cAtlasInfo(const Obj<TavroEngine::Texture>& tex, TavroEngine::Rect rect)
    : name(tex->name()), x(rect.x()), y(rect.y()), width(rect.width()), height(rect.height()), texWid(tex->width()),
      texHei(tex->height()) {}

System::String cAtlasInfo::ToString() const {
    return System::String(u"\"") + name + System::String(u"\"") + TavroEngine::Rect(x, y, width, height).ToString() +
           System::String::FromUTF8("," + std::to_string(texWid) + "," + std::to_string(texHei));
}

TAVRO_REGISTER_SCRIPT_CLASS(cAtlasInfo, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cAtlasInfo::name>();
    klass.Field<&cAtlasInfo::x>();
    klass.Field<&cAtlasInfo::y>();
    klass.Field<&cAtlasInfo::width>();
    klass.Field<&cAtlasInfo::height>();
    klass.Field<&cAtlasInfo::texWid>();
    klass.Field<&cAtlasInfo::texHei>();
}

cAtlasManager::cAtlasManager(const std::string& prefabPath) {
    if (Obj<TavroEngine::GameObject> prefab = cMisc::LoadPrefab(prefabPath))
        m_script = prefab->GetComponent<mbAtlas>();
}

} // namespace Tovrin1::Sys

using namespace Tovrin1::Sys;
using TavroEngine::GameObject;
using TavroEngine::Material;
using TavroEngine::Mesh;
using TavroEngine::Vector2;

std::vector<Ref<cAtlasInfo>> mbAtlas::info() const {
    if (m_info == nullptr)
        return {};
    return std::vector<Ref<cAtlasInfo>>(m_info->begin(), m_info->end());
}

// Among entries of the same name the first wins, and null entries are passed over. The result is
// the stored entry, not a copy, so SetBorder on it affects every mesh built from that name
// afterwards.
Ref<cAtlasInfo> mbAtlas::GetInfo(const std::string& name) const {
    if (m_info == nullptr)
        return nullptr;
    const System::String key = System::String::FromUTF8(name);
    for (const Ref<cAtlasInfo>& entry : *m_info)
        if (entry != nullptr && entry->name == key)
            return entry;
    return nullptr;
}

// The object gets the shared m_material and, through mbAtlasObj, takes charge of the mesh:
// destroying the object frees it, so one mesh should not be given to two objects.
Obj<GameObject> mbAtlas::GenerateObj(const std::string& name, const Obj<Mesh>& mesh) {
    Obj<GameObject> obj = cObjUtil::GenerateObj(System::String::FromUTF8(name), m_material, mesh);
    obj->AddComponent<mbAtlasObj>();
    return obj;
}

Obj<GameObject> mbAtlas::GenerateObj(const Ref<cAtlasMeshSpec>& spec) {
    if (spec == nullptr)
        return nullptr;
    return GenerateObj(spec->name, ModifyMesh(nullptr, spec));
}

Obj<GameObject> mbAtlas::GenerateObj(const SpecList* specs) {
    if (specs == nullptr || specs->empty())
        return nullptr;
    return GenerateObj(specs->front()->name, ModifyMesh(nullptr, *specs));
}

// This form and the shorter ones below wrap their arguments in one spec; whatever a form leaves
// out becomes white, position 0,0,0 or centred. A wid or hei of 0 means the image's own pixel
// size.
Obj<GameObject> mbAtlas::GenerateObj(const std::string& name, Color color, Vector3 org, eOriginIs originIs, float wid,
                                     float hei, bool tile) {
    return GenerateObj(MakeRef<cAtlasMeshSpec>(name, color, org, originIs, wid, hei, tile));
}
Obj<GameObject> mbAtlas::GenerateObj(const std::string& name, Vector3 org, eOriginIs originIs, float wid, float hei,
                                     bool tile) {
    return GenerateObj(MakeRef<cAtlasMeshSpec>(name, org, originIs, wid, hei, tile));
}
Obj<GameObject> mbAtlas::GenerateObj(const std::string& name, Color color, eOriginIs originIs, float wid, float hei,
                                     bool tile) {
    return GenerateObj(MakeRef<cAtlasMeshSpec>(name, color, originIs, wid, hei, tile));
}
Obj<GameObject> mbAtlas::GenerateObj(const std::string& name, eOriginIs originIs, float wid, float hei, bool tile) {
    return GenerateObj(MakeRef<cAtlasMeshSpec>(name, originIs, wid, hei, tile));
}
Obj<GameObject> mbAtlas::GenerateObj(const std::string& name, float wid, float hei, bool tile) {
    return GenerateObj(MakeRef<cAtlasMeshSpec>(name, wid, hei, tile));
}

Obj<Mesh> mbAtlas::GenerateMesh(const std::string& name, Color color, Vector3 org, eOriginIs originIs, float wid,
                                float hei, bool tile) {
    return ModifyMesh(nullptr, MakeRef<cAtlasMeshSpec>(name, color, org, originIs, wid, hei, tile));
}
Obj<Mesh> mbAtlas::GenerateMesh(const std::string& name, Vector3 org, eOriginIs originIs, float wid, float hei,
                                bool tile) {
    return ModifyMesh(nullptr, MakeRef<cAtlasMeshSpec>(name, org, originIs, wid, hei, tile));
}
Obj<Mesh> mbAtlas::GenerateMesh(const std::string& name, Color color, eOriginIs originIs, float wid, float hei,
                                bool tile) {
    return ModifyMesh(nullptr, MakeRef<cAtlasMeshSpec>(name, color, originIs, wid, hei, tile));
}
Obj<Mesh> mbAtlas::GenerateMesh(const std::string& name, eOriginIs originIs, float wid, float hei, bool tile) {
    return ModifyMesh(nullptr, MakeRef<cAtlasMeshSpec>(name, originIs, wid, hei, tile));
}
Obj<Mesh> mbAtlas::GenerateMesh(const std::string& name, float wid, float hei, bool tile) {
    return ModifyMesh(nullptr, MakeRef<cAtlasMeshSpec>(name, wid, hei, tile));
}

Obj<Mesh> mbAtlas::ModifyMesh(const Obj<Mesh>& mesh, const Ref<cAtlasMeshSpec>& spec) {
    initMakeMesh();
    makeMesh(spec);
    return updateMakeMesh(mesh);
}

Obj<Mesh> mbAtlas::ModifyMesh(const Obj<Mesh>& mesh, const SpecList& specs) {
    initMakeMesh();
    for (const Ref<cAtlasMeshSpec>& spec : specs)
        makeMesh(spec);
    return updateMakeMesh(mesh);
}

// Offset and scale map u to x + u * width: with x 0.25 and width 0.5, a quad's 0..1 covers
// 0.25..0.75 of the atlas.
Obj<Material> mbAtlas::GenerateMaterial(const std::string& name) {
    Ref<cAtlasInfo> info = GetInfo(name);
    if (info == nullptr)
        return nullptr;
    Obj<Material> mat = Material::Create(m_material);
    mat->set_mainTextureOffset(Vector2(info->x, info->y));
    mat->set_mainTextureScale(Vector2(info->width, info->height));
    mat->SetTextureOffset(System::String(u"_MaskTex"), Vector2(info->x, info->y));
    mat->SetTextureScale(System::String(u"_MaskTex"), Vector2(info->width, info->height));
    return mat;
}

// Cuts size atlas pixels off the chosen sides and changes the entry in place, so a second call
// cuts again. With an atlas 1024 wide, x 0.25, width 0.125 and LEFT_RIGHT of 4, the edges 256 and
// 384 become 260 and 380: x 0.25390625, width 0.1171875.
void mbAtlas::SetBorder(const Ref<cAtlasInfo>& info, eBorderFlag border, int32_t size) {
    if (info == nullptr)
        return;
    const float W = float(m_texWid), H = float(m_texHei);
    float left = info->x * W, right = left + info->width * W;
    float bottom = info->y * H, top = bottom + info->height * H;
    if (has(border, eBorderFlag::LEFT))
        left += float(size);
    if (has(border, eBorderFlag::RIGHT))
        right -= float(size);
    if (has(border, eBorderFlag::TOP))
        top -= float(size);
    if (has(border, eBorderFlag::BOTTOM))
        bottom += float(size);
    // Saved before they are overwritten, because the pixel size shrinks by the ratio of new to
    // old, not by size: an image of 256 pixels held in 128 atlas pixels, with 4 cut on both sides,
    // keeps 120/128 and becomes 240.
    const float oldWidth = info->width, oldHeight = info->height;
    info->x = left / W;
    info->y = bottom / H;
    info->width = (right - left) / W;
    info->height = (top - bottom) / H;
    info->texWid = int32_t(float(info->texWid) * (info->width / oldWidth));
    info->texHei = int32_t(float(info->texHei) * (info->height / oldHeight));
}

// Has to run before any makeMesh, makeTileMesh or makeFanMesh call, as it creates the builder they
// append to; later calls empty and reuse it.
void mbAtlas::initMakeMesh() {
    if (m_maker == nullptr)
        m_maker = MakeRef<cMeshMaker>();
    else
        m_maker->Clear();
}

void mbAtlas::makeMesh(const Ref<cAtlasInfo>& info, const Ref<cAtlasMeshSpec>& spec) {
    if (info == nullptr)
        return; // a misspelt image simply does not appear
    // RECT and TILE take any size that is not above 0 as the image's own; FAN does so only for
    // exactly 0. FAN also needs the angles, so it gets the whole spec.
    switch (spec->type) {
    case eMeshType::RECT:
        makeMesh(info, spec->wid, spec->hei, spec->org, spec->originIs, spec->color);
        break;
    case eMeshType::TILE:
        makeTileMesh(info, spec->wid, spec->hei, spec->org, spec->originIs, spec->color);
        break;
    case eMeshType::FAN:
        makeFanMesh(info, *spec);
        break;
    }
}

namespace {
// The left-top corner of a wid x hei area anchored at `org`.
void AtlasLeftTop(float wid, float hei, TavroEngine::Vector3 org, eOriginIs originIs, float& x, float& y) {
    // y points up, so the area reaches from y down to y - hei. A 100 x 40 area at 0,0 starts at
    // -50,20 when centred and at -100,40 when anchored right-bottom.
    const eOriginIs h = HorizontalOf(originIs), v = VerticalOf(originIs);
    x = h == eOriginIs::Center ? org.x - wid / 2 : h == eOriginIs::Right ? org.x - wid : org.x;
    y = v == eOriginIs::Middle ? org.y + hei / 2 : v == eOriginIs::Bottom ? org.y + hei : org.y;
}
} // namespace

void mbAtlas::makeMesh(const Ref<cAtlasInfo>& info, float wid, float hei, Vector3 org, eOriginIs originIs,
                       Color color) {
    if (info == nullptr)
        return;
    if (!(wid > 0))
        wid = float(info->texWid);
    if (!(hei > 0))
        hei = float(info->texHei);
    float x, y;
    AtlasLeftTop(wid, hei, org, originIs, x, y);
    // Read before the new vertices are added: triangle indices count over the whole mesh, so each
    // quad must be offset by the vertices already there.
    const int32_t n = int32_t(m_maker->p_vertices.size());
    m_maker->AddRectVertices(x, y, x + wid, y - hei, org.z);
    m_maker->AddRectUv(info->x, info->y + info->height, info->x + info->width, info->y);
    m_maker->AddRectColors(color);
    m_maker->AddRectTriangles(n);
}

// Covers the area from its left-top corner with copies at the image's pixel size and cuts the last
// column and row. A 64 x 64 image on 150 x 100 gives columns of 64, 64 and 22 and rows of 64 and
// 36, six quads in all.
void mbAtlas::makeTileMesh(const Ref<cAtlasInfo>& info, float wid, float hei, Vector3 org, eOriginIs originIs,
                           Color color) {
    if (info == nullptr)
        return;
    if (!(wid > 0))
        wid = float(info->texWid);
    if (!(hei > 0))
        hei = float(info->texHei);
    // An image of no width or height would never cover the area: nothing to tile.
    if (info->texWid <= 0 || info->texHei <= 0)
        return;
    float left, top;
    AtlasLeftTop(wid, hei, org, originIs, left, top);
    const float tw = float(info->texWid), th = float(info->texHei);
    const float u0 = info->x, vt = info->y + info->height;
    for (float remH = hei, y = top; remH > 0;) {
        const float rowH = std::min(remH, th);
        // A cut row keeps the image's upper part: 36 of 64 pixels put the lower v edge 36/64 of
        // the height below vt. Columns are cut the same way and keep the left part.
        const float vb = vt - rowH * info->height / th;
        for (float remW = wid, x = left; remW > 0;) {
            const float w = std::min(remW, tw);
            const float u1 = u0 + w * info->width / tw;
            const int32_t n = int32_t(m_maker->p_vertices.size());
            m_maker->AddRectVertices(x, y, x + w, y - rowH, org.z);
            m_maker->AddRectUv(u0, vt, u1, vb);
            m_maker->AddRectColors(color);
            m_maker->AddRectTriangles(n);
            x += w;
            remW -= w;
        }
        y -= rowH;
        remH -= rowH;
    }
}

// Builds a pie from a centre vertex and points on the ellipse that fits the wid x hei area. Angles
// are in radians; 0 points right and, for positive sizes, they grow counter-clockwise.
void mbAtlas::makeFanMesh(const Ref<cAtlasInfo>& info, const cAtlasMeshSpec& spec) {
    if (info == nullptr)
        return;
    const float wid = spec.wid == 0 ? float(info->texWid) : spec.wid;
    const float hei = spec.hei == 0 ? float(info->texHei) : spec.hei;
    const eOriginIs h = HorizontalOf(spec.originIs), v = VerticalOf(spec.originIs);
    const Vector3 c(h == eOriginIs::Center  ? spec.org.x
                    : h == eOriginIs::Right ? spec.org.x - wid / 2
                                            : spec.org.x + wid / 2,
                    v == eOriginIs::Middle   ? spec.org.y
                    : v == eOriginIs::Bottom ? spec.org.y + hei / 2
                                             : spec.org.y - hei / 2,
                    spec.org.z);
    const float start = std::min(spec.fanFrom, spec.fanTo), end = std::max(spec.fanFrom, spec.fanTo);
    const float span = end - start;
    float step = std::fabs(spec.fanStep);
    if (!(step > 0))
        step = span; // a step of 0 (or not a number) never advances: the fan goes to the end in one step
    else if (span / step > kMaxFanSegments)
        step = span / kMaxFanSegments; // a tiny step would build an unbounded mesh
    const Vector2 uc(info->x + info->width / 2, info->y + info->height / 2);
    const int32_t n = int32_t(m_maker->p_vertices.size());
    m_maker->AddVert(c, uc, spec.color);
    // For angles 0 to 1.2 and a step of 0.5 the rim points lie at 0, 0.5, 1.0 and 1.2: the last
    // one is clamped to end and added before the loop stops. Angles come from the index, so
    // rounding does not build up.
    for (int32_t i = 0;; ++i) {
        const float a = start + float(i) * step;
        const float angle = std::min(a, end);
        m_maker->AddVert(Vector3(c.x + wid / 2 * std::cos(angle), c.y + hei / 2 * std::sin(angle), c.z),
                         Vector2(uc.x + info->width / 2 * std::cos(angle), uc.y - info->height / 2 * std::sin(angle)),
                         spec.color);
        if (!(a < end) || i >= kMaxFanSegments)
            break;
    }
    // Rim points are n + 1 to last, so four of them give three triangles and a zero span gives
    // none. Naming the centre second makes the triangles run clockwise; swapping two indices would
    // turn them over.
    const int32_t last = int32_t(m_maker->p_vertices.size()) - 1;
    for (int32_t i = n + 1; i < last; ++i)
        m_maker->AddTriangles(i, n, i + 1);
}

// Leaves clearing to the next initMakeMesh; without that call, further images would be added to
// those already built.
Obj<Mesh> mbAtlas::updateMakeMesh(const Obj<Mesh>& mesh) {
    return cMeshUtil::UpdateMesh(mesh, *m_maker);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAtlas, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Field<&mbAtlas::m_material>();
    klass.Field<&mbAtlas::m_info>();
    klass.Field<&mbAtlas::m_texWid>();
    klass.Field<&mbAtlas::m_texHei>();
}

void mbAtlasObj::OnDestroy() {
    cMisc::DestroyMesh(Obj<TavroEngine::Component>(this));
    Obj<TavroEngine::Renderer> renderer = gameObject()->GetComponent<TavroEngine::Renderer>();
    if (renderer == nullptr)
        return;
    Obj<Material> material = renderer->sharedMaterial();
    if (material == nullptr)
        return;
    // The atlas material is shared by the objects built from the atlas, so only a per-object copy
    // may be destroyed; the renderer is then cleared so that it does not keep the destroyed one.
    if (cMisc::IsMaterialInstance(material)) {
        TavroEngine::Object::DestroyImmediate(material);
        renderer->set_sharedMaterial(nullptr);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAtlasObj, "Tovrin1.Sys", "Tovrin1.dll") {}
