/*
 * Draws a terrain's trees for one camera: near ones as meshes, farther ones as billboards. The
 * constructor sorts the instances into a tree of cells and makes lasting renderers for their
 * meshes. Render culls the cells into near trees, single billboards and whole far leaves, queues
 * the billboards on the camera, and SetupMeshTrees then writes this frame's wind, fade and tint
 * into the near trees' renderers. CollectTreeRenderers hands those out and therefore has to follow
 * Render. Instance i of the database owns entry i of m_InstanceRenderers, so renderers must be
 * created in database order.
 */
#include "engine/terrain/render/TerrainTreeRenderer.h"

#include <new>

#include <cstring>

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/PerlinNoise.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/wind/WindSource.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/terrain/render/TerrainPropertyID.h"
#include "engine/terrain/render/TreeImposterTexture.h"

namespace {

constexpr float kTreePi = 3.14159265358979f;
// A dynamic billboard mesh holds at most this many quads, so its vertex count stays below the mesh limit of 65000
// and every index fits 16 bits; longer lists are drawn as several meshes.
constexpr size_t kMaxBillboardsPerMesh = 65000 / 4;

const char* const kTreeShaderMissing = "Unable to find shaders used for the terrain engine. Please include "
                                       "Nature/Terrain/Diffuse shader in Graphics settings.";

struct TreeLightIDs {
    int32_t directions[4];
    int32_t colors[4];
};

TreeLightIDs LightIDs() {
    static TerrainPropertyID directions[4] = {{"_TerrainTreeLightDirections0"},
                                              {"_TerrainTreeLightDirections1"},
                                              {"_TerrainTreeLightDirections2"},
                                              {"_TerrainTreeLightDirections3"}};
    static TerrainPropertyID colors[4] = {{"_TerrainTreeLightColors0"},
                                          {"_TerrainTreeLightColors1"},
                                          {"_TerrainTreeLightColors2"},
                                          {"_TerrainTreeLightColors3"}};
    TreeLightIDs ids;
    for (int i = 0; i < 4; ++i) {
        ids.directions[i] = directions[i].Get();
        ids.colors[i] = colors[i].Get();
    }
    return ids;
}

// The sRGB curve, carried on above 1 with a plain 2.4 power because colour times intensity can
// exceed 1. Both upper branches give 1 at 1, so there is no jump; an input of 2 gives about 5.28.
float TreeGammaToLinear(float c) {
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

// Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 128, a negative value 0.
uint8_t BillboardChannel(float c) {
    if (c > 1)
        return 255;
    return uint8_t(std::max(c, 0.0f) * 255 + 0.5f);
}

// Prototypes name materials and meshes by instance ID, so the object is looked up at each use and
// callers have to handle null.
Material* ResolveMaterial(int32_t id) {
    return dynamic_object_cast<Material>(Object::IDToPointer(id));
}

Mesh* ResolveMesh(int32_t id) {
    return dynamic_object_cast<Mesh>(Object::IDToPointer(id));
}

// Indexed by CameraCategory: the horizontal direction from a leaf towards the camera. Entry 4, for
// a camera over the leaf itself, is zero and gives no order.
const Vector3f kCategoryDirections[9] = {{-1, 0, 1}, {0, 0, 1},   {1, 0, 1},  {-1, 0, 0}, {0, 0, 0},
                                         {1, 0, 0},  {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}};

bool BoxInFrustum(const AABB& box, const Plane planes[6]) {
    for (int i = 0; i < 6; ++i) {
        const Vector3f& n = planes[i].normal;
        const Vector3f absN(std::fabs(n.x), std::fabs(n.y), std::fabs(n.z));
        // The last term is how far the box reaches along the plane's normal, so the sum is
        // negative only when the whole box lies behind that plane. The test errs towards drawing:
        // a box near a frustum corner can pass all six planes and still be out of view.
        if (Dot(n, box.GetCenter()) + planes[i].distance + Dot(absN, box.GetExtent()) < 0)
            return false;
    }
    return true;
}

// The mesh belongs to the caller, which must destroy it. The result may be null, and the callers
// here skip the drawing in that case.
Mesh* NewTreeMesh(const char* name) {
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kDontSave);
    if (name != nullptr)
        mesh->SetName(name);
    return mesh;
}

} // namespace

// The layer starts at 0; SetupMeshTrees gives the renderer its real layer, shadow flags and
// properties in each frame that draws the tree.
TreeMeshIntermediateRenderer::TreeMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                           const AABB& localBounds, int32_t materialID, int subMesh)
    : MeshIntermediateRenderer(matrix, mesh, localBounds, materialID, 0, false, false, subMesh) {}

TerrainTreeRenderer::TerrainTreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex)
    : m_TerrainSize(0, 0, 0), m_Position(position), m_LightmapIndex(lightmapIndex) {
    bool anyMaterial = false;
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        anyMaterial = anyMaterial || !prototype.materials.empty();
    // Without a material in any prototype the object stays inert: m_Database remains null, and
    // Render, ReloadTrees and InjectTree return at once.
    if (!anyMaterial)
        return;
    m_Database = &database;
    if (TerrainData* data = database.GetTerrainData())
        m_TerrainSize = data->GetHeightmap().GetSize();
    m_Imposter = std::make_unique<TreeImposterTexture>(database);
    ScriptMapper& mapper = GetScriptMapper();
    Shader* shader = mapper.FindShader("Hidden/TerrainEngine/BillboardTree");
    // A missing billboard shader is reported but does not stop the setup; the material is then
    // made from "Diffuse".
    if (shader == nullptr) {
        ErrorString(kTreeShaderMissing);
        shader = mapper.FindShader("Diffuse");
    }
    m_BillboardMaterial = Material::CreateMaterial(shader, kHideAndDontSave);
    static TerrainPropertyID mainTexName{"_MainTex"};
    const int32_t mainTex = mainTexName.Get();
    if (m_BillboardMaterial->HasProperty(mainTex))
        m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetTexture());
    // A terrain without trees has no root cell, so Render does nothing until InjectTree or
    // ReloadTrees builds one.
    if (!database.GetInstances().empty()) {
        m_RootCell = BuildTreeCells(database, m_Position, m_TerrainSize, kCellLimit);
        for (size_t i = 0; i < database.GetInstances().size(); ++i)
            CreateTreeRenderers(int(i));
    }
}

TerrainTreeRenderer::~TerrainTreeRenderer() {
    // m_VisibleCells points into the cells owned by m_RootCell, so this walk has to come before
    // the root is released.
    for (TreeCell* cell : m_VisibleCells) {
        if (cell->billboardState != 0) {
            cell->DestroyBillboardMesh();
            cell->billboardState = 0;
        }
    }
    m_VisibleCells.clear();
    if (m_BillboardMesh != nullptr)
        DestroySingleObject(m_BillboardMesh);
    for (Mesh* mesh : m_ExtraBillboardMeshes)
        if (mesh != nullptr)
            DestroySingleObject(mesh);
    if (m_BillboardMaterial != nullptr)
        DestroySingleObject(m_BillboardMaterial);
    DeleteTreeRenderers();
    m_Imposter.reset();
    m_RootCell.reset();
}

Vector3f TerrainTreeRenderer::TreePosition(int instance) const {
    return TreeWorldPosition(m_Database->GetInstances()[size_t(instance)], m_Position, m_TerrainSize);
}

void TerrainTreeRenderer::ReloadTrees() {
    if (m_Database == nullptr)
        return;
    // The list is emptied before the cells it points to are replaced. The mesh tree list is
    // emptied too, since its numbers refer to the former instances.
    m_VisibleCells.clear();
    m_RootCell = BuildTreeCells(*m_Database, m_Position, m_TerrainSize, kCellLimit);
    DeleteTreeRenderers();
    m_MeshTrees.clear();
    for (size_t i = 0; i < m_Database->GetInstances().size(); ++i)
        CreateTreeRenderers(int(i));
}

// The argument is not read: the new tree is taken to be the last instance in the database, so it
// must be appended there before this call.
void TerrainTreeRenderer::InjectTree(const TreeInstance&) {
    if (m_Database == nullptr || m_Database->GetInstances().empty())
        return;
    // When there is no root, or the existing cells cannot take the tree, all cells are rebuilt.
    // The visible list goes first because its pointers would otherwise outlive their cells.
    if (m_RootCell == nullptr || !m_RootCell->AddLastTree(m_Position, m_TerrainSize, kCellLimit)) {
        m_VisibleCells.clear();
        m_RootCell = BuildTreeCells(*m_Database, m_Position, m_TerrainSize, kCellLimit);
    }
    CreateTreeRenderers(int(m_Database->GetInstances().size()) - 1);
}

TerrainTreeRenderer::Bands TerrainTreeRenderer::ComputeBands(bool imposters, float billboardDistance,
                                                             float treeDistance, float crossFadeLength) {
    Bands bands;
    float fade = 0, fadeEnd = 0;
    // Billboards 50, trees 200 and fade 5 give meshes up to 55 and billboards from there to 200.
    // The fade is cut so that it ends within the tree distance: with billboards at 198 it shrinks
    // to 2.
    if (imposters) {
        const float start = std::min(billboardDistance, treeDistance);
        fade = crossFadeLength < 0 ? 0 : std::min(crossFadeLength, treeDistance - start);
        bands.sqrTreeDistance = treeDistance * treeDistance;
        fadeEnd = start + fade;
    } else {
        // Without imposters nothing can be drawn past the meshes, so both limits become the
        // billboard distance and the tree distance is not used.
        bands.sqrTreeDistance = billboardDistance * billboardDistance;
        fadeEnd = billboardDistance;
    }
    bands.crossFadeLength = fade;
    bands.sqrFadeEndDistance = fadeEnd * fadeEnd;
    return bands;
}

void TerrainTreeRenderer::PublishTreeLights(const std::vector<Light*>& lights) {
    const TreeLightIDs ids = LightIDs();
    Tincture::PropertySheet& globals = Tincture::GetGlobalProperties();
    const size_t n = std::min<size_t>(lights.size(), 4);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    for (size_t k = 0; k < n; ++k) {
        const Light& light = *lights[k];
        Vector3f d(0, 0, 1);
        if (const GameObject* gameObject = light.GetGameObject())
            if (const Transform* transform = gameObject->QueryComponent<Transform>())
                d = RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 0, 1));
        // Negated, so the vector points towards the light instead of along its rays. A light
        // without a Transform counts as shining along +z.
        globals.SetVector4(ids.directions[k], -d.x, -d.y, -d.z, 0);
        const ColorRGBAf& c = light.GetColor();
        const float intensity = light.GetIntensity();
        float color[4] = {c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity};
        // The conversion comes after the multiplication by intensity and leaves alpha as it is.
        if (linear)
            for (int i = 0; i < 3; ++i)
                color[i] = TreeGammaToLinear(color[i]);
        globals.SetVector(ids.colors[k], color);
    }
    // Unused slots get black, so lights from an earlier call add nothing; their old directions may
    // stay.
    for (size_t k = n; k < 4; ++k)
        globals.SetVector4(ids.colors[k], 0, 0, 0, 0);
}

int TerrainTreeRenderer::CameraCategory(const Vector3f& camera, const AABB& bounds) {
    const Vector3f min = bounds.GetCenter() - bounds.GetExtent();
    const Vector3f max = bounds.GetCenter() + bounds.GetExtent();
    // The ground around the box is split three by three. A camera beyond max x but within the z
    // range gives 2 + 3 * 1 = 5, whose direction is (1, 0, 0). The z rows count down, so row 0 is
    // the +z side.
    const int x = camera.x > max.x ? 2 : (camera.x > min.x ? 1 : 0);
    const int z = camera.z > max.z ? 0 : (camera.z > min.z ? 1 : 2);
    return x + 3 * z;
}

// Returns 1 for a full mesh and 0 at the end of the fade, with a smooth curve between. For a fade
// of 5 ending at 55, distance 52 gives t = 0.6 and a result of 0.648. A fade of almost zero length
// returns 1 and avoids the division.
float TerrainTreeRenderer::MeshFade(float fade, float fadeEnd, float sqrDistance) {
    if (fade < 1e-6f)
        return 1;
    const float t = std::min(std::max((fadeEnd - std::sqrt(sqrDistance)) / fade, 0.0f), 1.0f);
    return 3 * t * t - 2 * t * t * t;
}

void TerrainTreeRenderer::CullCells(const Vector3f& cameraPosition, const Plane planes[6],
                                    std::vector<int>& billboardTrees) {
    CullCell(m_RootCell.get(), cameraPosition, planes, billboardTrees);
}

void TerrainTreeRenderer::CullCell(TreeCell* cell, const Vector3f& camera, const Plane planes[6],
                                   std::vector<int>& billboards) {
    if (cell == nullptr)
        return;
    // Height is ignored in the distance. It is measured to the box, so a cell beyond the tree
    // distance can be dropped with everything below it.
    const float d2 = HorizontalSqrDistance(camera, cell->bounds);
    if (d2 > m_Bands.sqrTreeDistance)
        return;
    if (!cell->IsLeaf()) {
        // The sign tells on which side of the split plane the camera stands, and the back half is
        // visited first when it stands where the normal points. The lists filled below keep this
        // visiting order.
        const float side = cell->splitDistance + Dot(cell->splitNormal, camera);
        if (side > 0) {
            CullCell(cell->back.get(), camera, planes, billboards);
            CullCell(cell->front.get(), camera, planes, billboards);
        } else {
            CullCell(cell->front.get(), camera, planes, billboards);
            CullCell(cell->back.get(), camera, planes, billboards);
        }
        return;
    }
    // A leaf that reaches into the mesh range is sorted tree by tree. One wholly beyond it is
    // drawn as a single mesh by FarLeaf, which saves the work per tree.
    if (d2 <= m_Bands.sqrFadeEndDistance) {
        auto& instances = m_Database->GetInstances();
        for (int index : cell->indices) {
            TreeInstance& tree = instances[size_t(index)];
            const Vector3f w = TreeWorldPosition(tree, m_Position, m_TerrainSize);
            const float t2 = (w.x - camera.x) * (w.x - camera.x) + (w.z - camera.z) * (w.z - camera.z);
            // Stored in the database's own instance as scratch space: squared and horizontal,
            // valid for the latest cull. The billboard sort, SetupMeshTrees and MeshFade all read
            // it.
            tree.temporaryDistance = t2;
            if (t2 >= m_Bands.sqrTreeDistance)
                continue;
            // Near trees are listed without a frustum test; CollectTreeRenderers passes their
            // bounds along with the nodes. Trees inside the fade range are still meshes here, so a
            // tree is never listed both ways.
            if (t2 < m_Bands.sqrFadeEndDistance) {
                m_MeshTrees.push_back(index);
                continue;
            }
            AABB box(w, Vector3f(0, 0, 0));
            EncapsulateTreeBounds(box, *m_Database, index, m_Position, m_TerrainSize);
            if (BoxInFrustum(box, planes))
                billboards.push_back(index);
        }
        return;
    }
    if (!BoxInFrustum(cell->bounds, planes))
        return;
    FarLeaf(*cell, camera);
}

void TerrainTreeRenderer::FarLeaf(TreeCell& leaf, const Vector3f& camera) {
    const int category = CameraCategory(camera, leaf.bounds);
    leaf.category = category;
    EnsureCellBillboardMesh(leaf);
    // The quads are sorted again only when the camera moves to another of the nine zones.
    // EnsureCellBillboardMesh sets sortedCategory to -1 for a new mesh, which matches no zone, so
    // its index buffer is filled on the first pass.
    if (category == leaf.sortedCategory || leaf.billboardMesh == nullptr)
        return;
    leaf.sortedCategory = category;
    std::vector<std::pair<float, int>> keys;
    // The leaf's mesh holds at most one mesh's worth of quads (see BuildBillboardMesh).
    const size_t quads = std::min(leaf.indices.size(), kMaxBillboardsPerMesh);
    keys.reserve(quads);
    const auto& instances = m_Database->GetInstances();
    for (size_t j = 0; j < quads; ++j) {
        // The direction points at the camera, so a smaller key means farther away and ascending
        // order draws back to front. In zone 5, a tree at x = 0.2 comes before one at x = 0.7.
        const float key =
            category == 4 ? 0.0f : Dot(kCategoryDirections[category], instances[size_t(leaf.indices[j])].position);
        keys.emplace_back(key, int(j));
    }
    if (category != 4)
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto& key : keys)
        order.push_back(key.second);
    IndexQuads(*leaf.billboardMesh, order, leaf.billboardMesh->GetLocalAABB());
}

void TerrainTreeRenderer::EnsureCellBillboardMesh(TreeCell& leaf) {
    // billboardState is 0 without a mesh, 1 when seen in the current cull, and -1 when seen in the
    // previous one but not yet in this one. A mesh in state -1 is reused as it is, so a leaf that
    // stays in view is built once.
    if (leaf.billboardState == 0) {
        leaf.DestroyBillboardMesh();
        leaf.billboardMesh = NewTreeMesh("tree billboard");
        if (leaf.billboardMesh != nullptr)
            BuildBillboardMesh(*leaf.billboardMesh, leaf.indices, false);
        leaf.sortedCategory = -1;
    }
    // The check keeps a leaf from being listed, and so drawn, twice.
    if (leaf.billboardState != 1)
        m_VisibleCells.push_back(&leaf);
    leaf.billboardState = 1;
}

void TerrainTreeRenderer::IndexQuads(Mesh& mesh, const std::vector<int>& order, const AABB&) {
    std::vector<uint16_t> indices;
    indices.reserve(order.size() * 6);
    for (int place : order) {
        // Each quad owns four vertices in a row, so place 2 gives 8, 9, 10, 10, 9, 11. The highest
        // allowed place, 16249, ends at vertex 64999, which still fits 16 bits.
        const uint16_t base = uint16_t(place * 4);
        for (uint16_t offset : {0, 1, 2, 2, 1, 3})
            indices.push_back(uint16_t(base + offset));
    }
    mesh.SetIndices(indices.data(), indices.size(), 0, kMeshTriangles, kIndices16Bit | kIndicesNoBounds);
}

void TerrainTreeRenderer::BuildBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices) {
    // A leaf whose trees all stand on one vertical line cannot split and may hold any number of trees; they are
    // drawn at one spot, so quads beyond what one mesh can index (16-bit, 65,000 vertices) are left out.
    const size_t n = std::min(trees.size(), kMaxBillboardsPerMesh);
    std::vector<Vector3f> positions(n * 4);
    std::vector<ColorRGBA32> colors(n * 4);
    std::vector<Vector2f> uv(n * 4), uv2(n * 4);
    const auto& instances = m_Database->GetInstances();
    const auto& prototypes = m_Database->GetPrototypes();
    static const std::vector<TreeImposterTexture::Area> kNoAreas;
    const auto& areas = m_Imposter != nullptr ? m_Imposter->GetAreas() : kNoAreas;
    bool first = true;
    Vector3f boundsMin, boundsMax;
    for (size_t k = 0; k < n; ++k) {
        const TreeInstance& tree = instances[size_t(trees[k])];
        TreeDatabase::Prototype fallback;
        // An instance with an unknown prototype number still gets a quad, from default values.
        // Skipping it would shift the later quads away from the places that FarLeaf and IndexQuads
        // count on.
        const bool known = tree.index >= 0 && size_t(tree.index) < prototypes.size();
        const TreeDatabase::Prototype& prototype = known ? prototypes[size_t(tree.index)] : fallback;
        const TreeImposterTexture::Area area =
            known && size_t(tree.index) < areas.size() ? areas[size_t(tree.index)] : TreeImposterTexture::Area();
        const float H = prototype.treeHeight, Wd = prototype.treeWidth, top = prototype.treeVisibleHeight;
        const float bottom = top - H, M = std::max(H, Wd);
        const float ws = tree.widthScale, hs = tree.heightScale;
        const Vector3f p = TreeWorldPosition(tree, m_Position, m_TerrainSize);
        const ColorRGBA32 color(BillboardChannel(tree.color.r / 255.0f * (tree.lightmapColor.r / 255.0f)),
                                BillboardChannel(tree.color.g / 255.0f * (tree.lightmapColor.g / 255.0f)),
                                BillboardChannel(tree.color.b / 255.0f * (tree.lightmapColor.b / 255.0f)),
                                BillboardChannel(tree.color.a / 255.0f * (tree.lightmapColor.a / 255.0f)));
        // The quad is grown to a square of side M around the tree's middle, before scaling. With H
        // = 6, Wd = 10 and top = 5, bottom is -1 and M is 10, so the heights run from -3 to 7.
        const float low = hs * (bottom - (M - H) / 2), high = hs * (top + (M - H) / 2);
        const Vector2f first0[4] = {{area.x, -0.5f * ws * M},
                                    {area.x + area.width, -0.5f * ws * M},
                                    {area.x, 0.5f * ws * M},
                                    {area.x + area.width, 0.5f * ws * M}};
        const Vector2f second[4] = {
            {-0.5f * Wd * ws, low}, {0.5f * Wd * ws, low}, {-0.5f * Wd * ws, high}, {0.5f * Wd * ws, high}};
        for (int j = 0; j < 4; ++j) {
            // All four corners share the tree's position. Their offsets travel in the second uv
            // set, so the quad has no area until those are applied at draw time.
            positions[k * 4 + size_t(j)] = p;
            colors[k * 4 + size_t(j)] = color;
            uv[k * 4 + size_t(j)] = first0[j];
            uv2[k * 4 + size_t(j)] = second[j];
        }
        const Vector3f centre(p.x, p.y + hs * (top - H / 2), p.z);
        const Vector3f extent(Wd * ws / 2, H * hs / 2, Wd * ws / 2);
        // The first tree seeds the bounds; starting from zero would stretch the box to the world
        // origin.
        if (first) {
            boundsMin = centre - extent;
            boundsMax = centre + extent;
            first = false;
        }
        const Vector3f lo = centre - extent, hi = centre + extent;
        boundsMin = Vector3f(std::min(boundsMin.x, lo.x), std::min(boundsMin.y, lo.y), std::min(boundsMin.z, lo.z));
        boundsMax = Vector3f(std::max(boundsMax.x, hi.x), std::max(boundsMax.y, hi.y), std::max(boundsMax.z, hi.z));
    }
    // Indices are removed before the vertices change, because a reused mesh may shrink and old
    // indices would then point past its end.
    mesh.SetIndices(nullptr, 0, 0, kMeshTriangles, kIndices16Bit | kIndicesNoBounds);
    mesh.SetVertices(positions.data(), positions.size());
    mesh.SetColors(colors.data(), colors.size());
    mesh.SetUv(0, uv.data(), uv.size());
    mesh.SetUv(1, uv2.data(), uv2.size());
    const AABB bounds = first ? AABB() : AABB((boundsMin + boundsMax) * 0.5f, (boundsMax - boundsMin) * 0.5f);
    // Bounds are set by hand from the tree sizes, since the vertices alone would give a box
    // without the width or height of the quads.
    mesh.SetBounds(bounds);
    if (withIndices) {
        std::vector<int> order(n);
        for (size_t k = 0; k < n; ++k)
            order[k] = int(k);
        IndexQuads(mesh, order, bounds);
    }
}

void TerrainTreeRenderer::UpdateBillboardCameraProperties(Camera& camera) {
    if (m_Imposter == nullptr || !m_Imposter->IsEnabled())
        return;
    static TerrainPropertyID rightIDName{"_TreeBillboardCameraRight"};
    const int32_t rightID = rightIDName.Get();
    static TerrainPropertyID upIDName{"_TreeBillboardCameraUp"};
    const int32_t upID = upIDName.Get();
    static TerrainPropertyID frontIDName{"_TreeBillboardCameraFront"};
    const int32_t frontID = frontIDName.Get();
    static TerrainPropertyID posIDName{"_TreeBillboardCameraPos"};
    const int32_t posID = posIDName.Get();
    static TerrainPropertyID distancesIDName{"_TreeBillboardDistances"};
    const int32_t distancesID = distancesIDName.Get();
    float paramA = 0, paramB = 0;
    m_Imposter->GetBillboardParams(paramA, paramB);
    // The axes are those of the camera the imposters were rendered with, while the position is the
    // current camera's. The two imposter parameters ride in the spare fourth components of up and
    // position.
    const Matrix4x4f& m = m_Imposter->GetCameraToWorld();
    m_BillboardProperties.Clear();
    const float right[4] = {m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0};
    const float up[4] = {m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), paramB};
    const float front[4] = {m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0};
    const Vector3f position = camera.GetPosition();
    const float pos[4] = {position.x, position.y, position.z, paramA};
    const float distances[4] = {m_Bands.sqrTreeDistance, 0, 0, 0};
    m_BillboardProperties.AddPropertyVector(rightID, right);
    m_BillboardProperties.AddPropertyVector(upID, up);
    m_BillboardProperties.AddPropertyVector(frontID, front);
    m_BillboardProperties.AddPropertyVector(posID, pos);
    m_BillboardProperties.AddPropertyVector(distancesID, distances);
}

void TerrainTreeRenderer::DrawBillboardMesh(Mesh& mesh, int layer, Camera& camera) {
    Matrix4x4f identity;
    identity.SetIdentity();
    // The matrix is identity because BuildBillboardMesh already stored world positions. The
    // properties must have been filled by UpdateBillboardCameraProperties before this call.
    auto* draw = new MeshIntermediateRenderer(identity, &mesh, mesh.GetLocalAABB(),
                                              m_BillboardMaterial != nullptr ? m_BillboardMaterial->GetInstanceID() : 0,
                                              layer, true, true, 0);
    draw->SetPropertyBlock(m_BillboardProperties);
    camera.GetIntermediateRenderers().Add(draw);
}

void TerrainTreeRenderer::Render(Camera* camera, float billboardDistance, float treeDistance, float crossFadeLength,
                                 int layer) {
    if (camera == nullptr || m_RootCell == nullptr || m_Database == nullptr)
        return;
    static TerrainPropertyID mainTexName{"_MainTex"};
    const int32_t mainTex = mainTexName.Get();
    // If the device's render-to-texture support no longer matches the imposters, they are made
    // anew and the material gets the new texture. This comes before ComputeBands, which depends on
    // whether imposters are enabled.
    if (GetDeviceCaps().hasRenderToTexture != m_Imposter->IsEnabled()) {
        m_Imposter = std::make_unique<TreeImposterTexture>(*m_Database);
        if (m_BillboardMaterial->HasProperty(mainTex))
            m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetTexture());
    }
    const bool imposters = m_Imposter->IsEnabled();
    m_Bands = ComputeBands(imposters, billboardDistance, treeDistance, crossFadeLength);

    Vector3f cameraPosition = camera->GetPosition();
    Vector3f forward(0, 0, 1);
    if (GameObject* gameObject = camera->GetGameObject())
        if (Transform* transform = gameObject->QueryComponent<Transform>())
            forward = transform->TransformDirection(Vector3f(0, 0, 1));
    Plane planes[6];
    ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), planes);

    std::vector<TreeCell*> previous;
    previous.swap(m_VisibleCells);
    // Leaves from the last call are marked -1 before culling, and those reached again go back to
    // 1. Whatever is still -1 afterwards has left the view, and its mesh is destroyed.
    for (TreeCell* cell : previous)
        if (cell->billboardState == 1)
            cell->billboardState = -1;
    m_MeshTrees.clear();
    std::vector<int> billboardTrees;
    CullCells(cameraPosition, planes, billboardTrees);
    for (TreeCell* cell : previous) {
        if (cell->billboardState == -1) {
            cell->DestroyBillboardMesh();
            cell->billboardState = 0;
        }
    }
    auto& instances = m_Database->GetInstances();
    // Farthest first, so nearer billboards blend over those behind them. Equal distances keep
    // their cull order, which avoids swaps between frames.
    std::stable_sort(billboardTrees.begin(), billboardTrees.end(), [&](int a, int b) {
        return instances[size_t(a)].temporaryDistance > instances[size_t(b)].temporaryDistance;
    });

    std::vector<Light*> lights;
    GetLightManager().GetLightsOfType(lights, kLightDirectional, layer);
    PublishTreeLights(lights);
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();

    // The imposters are refreshed before their camera axes and parameters are read below, and the
    // texture is set again because the update may have changed it.
    if (imposters && m_Imposter->UpdateImposters(*camera) && m_BillboardMaterial->HasProperty(mainTex))
        m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetTexture());
    UpdateBillboardCameraProperties(*camera);
    for (TreeCell* cell : m_VisibleCells)
        if (cell->billboardMesh != nullptr)
            DrawBillboardMesh(*cell->billboardMesh, layer, *camera);
    if (imposters && !billboardTrees.empty()) {
        // Lists longer than one mesh can index are drawn in chunks, farthest first, each chunk's mesh kept for the
        // next frames like the first one.
        const size_t chunks = (billboardTrees.size() + kMaxBillboardsPerMesh - 1) / kMaxBillboardsPerMesh;
        // The first chunk uses m_BillboardMesh, so one extra mesh fewer than the chunk count is
        // needed. For 20000 trees there are two chunks, of 16250 and 3750, and one extra mesh. The
        // list grows but does not shrink.
        if (m_ExtraBillboardMeshes.size() < chunks - 1)
            m_ExtraBillboardMeshes.resize(chunks - 1, nullptr);
        for (size_t start = 0; start < billboardTrees.size(); start += kMaxBillboardsPerMesh) {
            const size_t end = std::min(billboardTrees.size(), start + kMaxBillboardsPerMesh);
            const std::vector<int> chunk(billboardTrees.begin() + std::ptrdiff_t(start),
                                         billboardTrees.begin() + std::ptrdiff_t(end));
            const size_t chunkIndex = start / kMaxBillboardsPerMesh;
            Mesh*& slot = chunkIndex == 0 ? m_BillboardMesh : m_ExtraBillboardMeshes[chunkIndex - 1];
            if (slot == nullptr) {
                slot = NewTreeMesh(nullptr);
                if (slot != nullptr)
                    slot->MarkDynamic();
            }
            if (slot == nullptr)
                continue;
            BuildBillboardMesh(*slot, chunk, true);
            DrawBillboardMesh(*slot, layer, *camera);
        }
    }
    // Comes last because it needs the distances stored by the cull, the bands and the refreshed
    // imposter parameters.
    SetupMeshTrees(forward, layer);
}

void TerrainTreeRenderer::CreateTreeRenderers(int instance) {
    // The entry is added before the early returns below, so a tree that gets no renderers still
    // keeps its place and later instance numbers stay matched.
    m_InstanceRenderers.push_back(InstanceRenderers());
    const TreeInstance& tree = m_Database->GetInstances()[size_t(instance)];
    const auto& prototypes = m_Database->GetPrototypes();
    if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
        return;
    const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
    Mesh* mesh = ResolveMesh(prototype.mesh);
    if (mesh == nullptr)
        return;
    const Vector3f p = TreePosition(instance);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.SetTranslate(p);
    const AABB& meshBounds = mesh->GetLocalAABB();
    Vector3f centre = meshBounds.GetCenter();
    // Raises the centre so that the base stays put when the height is scaled. A mesh from 0 to 10
    // with scale 2 moves from centre 5 to 10 and then spans 0 to 20.
    centre.y += meshBounds.GetExtent().y * (tree.heightScale - 1);
    const Vector3f extent = Scale(meshBounds.GetExtent(), Vector3f(tree.widthScale, tree.heightScale, tree.widthScale));
    const AABB local(centre, extent);
    // A submesh without a material, or a material without a submesh, gets no renderer.
    const int count = int(std::min(prototype.materials.size(), mesh->GetSubMeshCount()));
    InstanceRenderers& entry = m_InstanceRenderers.back();
    entry.first = int(m_Renderers.size());
    entry.count = count;
    if (count < 1) {
        entry.first = -1;
        entry.count = 0;
        return;
    }
    for (int j = 0; j < count; ++j) {
        Material* material = ResolveMaterial(prototype.materials[size_t(j)]);
        void* storage = m_RendererAllocator.Allocate(sizeof(TreeMeshIntermediateRenderer),
                                                     std::max<size_t>(4, alignof(TreeMeshIntermediateRenderer)));
        std::memset(storage, 0, sizeof(TreeMeshIntermediateRenderer));
        auto* renderer = new (storage) TreeMeshIntermediateRenderer(
            matrix, mesh, local, material != nullptr ? material->GetInstanceID() : 0, j);
        SceneNode node;
        node.renderer = renderer;
        node.layer = 0;
        node.occlusionIndex = -1;
        m_RendererNodes.push_back(node);
        // The matrix holds a translation alone, so adding p yields world bounds; the scale reaches
        // the shader through "_Scale". Nodes, bounds and renderers are pushed together because
        // they share one index.
        m_RendererBounds.push_back(AABB(local.GetCenter() + p, local.GetExtent()));
        m_Renderers.push_back(renderer);
    }
}

void TerrainTreeRenderer::DeleteTreeRenderers() {
    // The renderers' storage belongs to the block allocator: run their destructors, then release the blocks.
    for (TreeMeshIntermediateRenderer* renderer : m_Renderers)
        renderer->~TreeMeshIntermediateRenderer();
    m_Renderers.clear();
    m_RendererAllocator.Reset(true);
    m_RendererNodes.clear();
    m_RendererBounds.clear();
    m_InstanceRenderers.clear();
}

void TerrainTreeRenderer::SetupMeshTrees(const Vector3f& cameraForward, int layer) {
    TimeManager* timeManager = GetTimeManagerPtr();
    const float time = timeManager != nullptr ? float(timeManager->GetTimeSinceLevelLoad()) : 0.0f;
    float k1 = 0, k2 = 1;
    if (m_Imposter != nullptr && m_Imposter->IsEnabled())
        m_Imposter->GetBillboardParams(k1, k2);
    auto& instances = m_Database->GetInstances();
    const auto& prototypes = m_Database->GetPrototypes();
    // Rechecks the list against the current limit. Removal happens in the member itself, so
    // CollectTreeRenderers will not hand out the dropped trees either.
    m_MeshTrees.erase(
        std::remove_if(m_MeshTrees.begin(), m_MeshTrees.end(),
                       [&](int i) { return !(instances[size_t(i)].temporaryDistance < m_Bands.sqrFadeEndDistance); }),
        m_MeshTrees.end());
    const float fade = m_Bands.crossFadeLength;
    const float fadeEnd = std::sqrt(m_Bands.sqrFadeEndDistance);
    static TerrainPropertyID bendIDName{"_TerrainEngineBendTree"};
    const int32_t bendID = bendIDName.Get();
    static TerrainPropertyID colorIDName{"_Color"};
    const int32_t colorID = colorIDName.Get();
    static TerrainPropertyID cutoffIDName{"_Cutoff"};
    const int32_t cutoffID = cutoffIDName.Get();
    static TerrainPropertyID scaleIDName{"_Scale"};
    const int32_t scaleID = scaleIDName.Get();
    static TerrainPropertyID squashNormalIDName{"_SquashPlaneNormal"};
    const int32_t squashNormalID = squashNormalIDName.Get();
    static TerrainPropertyID squashAmountIDName{"_SquashAmount"};
    const int32_t squashAmountID = squashAmountIDName.Get();
    static TerrainPropertyID windIDName{"_Wind"};
    const int32_t windID = windIDName.Get();
    MaterialPropertyBlock block;
    for (int i : m_MeshTrees) {
        const TreeInstance& tree = instances[size_t(i)];
        if (size_t(i) >= m_InstanceRenderers.size() || tree.index < 0 || size_t(tree.index) >= prototypes.size())
            continue;
        const InstanceRenderers entry = m_InstanceRenderers[size_t(i)];
        const TreeDatabase::Prototype& prototype = prototypes[size_t(tree.index)];
        Mesh* mesh = ResolveMesh(prototype.mesh);
        if (entry.first == -1 || entry.count == 0 || mesh == nullptr)
            continue;
        const float meshFade = MeshFade(fade, fadeEnd, tree.temporaryDistance);
        // The mesh is flattened as it fades, from 1 at full size to 0.04 at the end, so it is
        // nearly flat where the billboard takes over. A fade of 0.648 gives about 0.662.
        const float squash = meshFade + (1 - meshFade) * 0.04f;
        const Vector3f p = TreePosition(i);
        const Vector3f windExtent(tree.widthScale * prototype.bounds.GetExtent().x,
                                  tree.heightScale * prototype.bounds.GetExtent().y,
                                  tree.widthScale * prototype.bounds.GetExtent().z);
        const WindForce wind = ComputeWindForce(GetWindZones(), p, windExtent);
        // Bending shrinks with the fade, so a tree has come to rest by the distance where its
        // billboard replaces it.
        const float bend = meshFade * prototype.bendFactor;
        const float h = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        Quaternionf lean(0, 0, 0, 1);
        // The axis is horizontal and at right angles to the wind, so the tree leans downwind: wind
        // along +x gives axis (0, 0, -1). The angle is 7 degrees for a bend and wind of 1. Nearly
        // still air skips the division by h.
        if (h > 1e-5f)
            lean = AxisAngleToQuaternion(Vector3f(wind.z / h, 0, -wind.x / h), bend * 7 * (kTreePi / 180) * h);
        // Noise is read at a point that depends on the tree's position and moves with time, so
        // neighbours sway differently. The scaling below maps -0.69 to 0 and 0.793 to 1.
        const float nA = PerlinNoise2D(p.x * 0.22f - time * 4.7f, p.x * 9.005f);
        const float nB = PerlinNoise2D(p.z * 0.22f - time * 4.3f, p.z * 9.005f);
        const float s = bend * (kTreePi / 180) * wind.w;
        const Quaternionf flutter =
            EulerToQuaternion(Vector3f(((nA + 0.69f) / 1.483f) * 0.7f * s, 0, ((nB + 0.69f) / 1.483f) * 0.5f * s));
        Matrix4x4f bendMatrix;
        QuaternionToMatrix4x4(lean * flutter, bendMatrix);
        // Adding 1 before the shift keeps full brightness exact: 255 * 256 >> 8 is 255. For 128
        // and 128 the result is 64.
        const float tint[4] = {float((tree.color.r * (tree.lightmapColor.r + 1)) >> 8) / 255.0f,
                               float((tree.color.g * (tree.lightmapColor.g + 1)) >> 8) / 255.0f,
                               float((tree.color.b * (tree.lightmapColor.b + 1)) >> 8) / 255.0f,
                               float((tree.color.a * (tree.lightmapColor.a + 1)) >> 8) / 255.0f};
        // Materials and submeshes are counted again because they may have changed since the
        // renderers were made. The stored count caps the loop, so it cannot run into the next
        // tree's renderers.
        const int count = std::min({int(prototype.materials.size()), int(mesh->GetSubMeshCount()), entry.count});
        for (int j = 0; j < count; ++j) {
            block.Clear();
            block.AddPropertyMatrix(bendID, bendMatrix.m_Data);
            ColorRGBAf source(1, 1, 1, 1);
            if (size_t(j) < prototype.sourceMaterialColors.size())
                source = prototype.sourceMaterialColors[size_t(j)];
            const float color[4] = {tint[0] * source.r, tint[1] * source.g, tint[2] * source.b, tint[3] * source.a};
            block.AddPropertyColor(colorID, color);
            const float inverse =
                size_t(j) < prototype.inverseAlphaCutoff.size() ? prototype.inverseAlphaCutoff[size_t(j)] : 1.0f;
            // Turns the stored inverse into a cutoff: 1 gives 0.5 and 2 gives 0.25. A material
            // without an entry counts as 1.
            block.AddPropertyFloat(cutoffID, 0.5f / inverse);
            const float scale[4] = {tree.widthScale, tree.heightScale, tree.widthScale, 1};
            block.AddPropertyVector(scaleID, scale);
            const float squashNormal[4] = {cameraForward.x, cameraForward.y, cameraForward.z,
                                           0.5f * prototype.treeWidth * tree.widthScale * k2};
            block.AddPropertyVector(squashNormalID, squashNormal);
            block.AddPropertyFloat(squashAmountID, squash);
            const float windValues[4] = {wind.x, wind.y, wind.z, wind.w};
            block.AddPropertyVector(windID, windValues);
            const size_t r = size_t(entry.first + j);
            TreeMeshIntermediateRenderer& renderer = *m_Renderers[r];
            renderer.SetLayer(layer);
            // Shadows are cast and received only at full mesh; they stop as soon as flattening
            // begins.
            renderer.SetCastShadows(meshFade >= 1);
            renderer.SetReceiveShadows(meshFade >= 1);
            renderer.SetLightmapIndexInt(m_LightmapIndex == -1 ? -1 : 254);
            renderer.SetPropertyBlock(block);
            // The node carries its own copy of the layer, which has to match the renderer's.
            m_RendererNodes[r].layer = layer;
        }
    }
}

void TerrainTreeRenderer::CollectTreeRenderers(void* sceneNodes, void* boundingBoxes) {
    if (sceneNodes == nullptr || boundingBoxes == nullptr)
        return;
    // The pointers arrive untyped, so callers must pass exactly these two vector types. Entries
    // are appended in pairs, and the renderers they refer to stay owned by this object until
    // DeleteTreeRenderers.
    auto& nodes = *static_cast<std::vector<SceneNode>*>(sceneNodes);
    auto& bounds = *static_cast<std::vector<AABB>*>(boundingBoxes);
    for (int i : m_MeshTrees) {
        if (size_t(i) >= m_InstanceRenderers.size())
            continue;
        const InstanceRenderers entry = m_InstanceRenderers[size_t(i)];
        if (entry.first == -1 || entry.count <= 0)
            continue;
        for (int j = entry.first; j < entry.first + entry.count; ++j) {
            nodes.push_back(m_RendererNodes[size_t(j)]);
            bounds.push_back(m_RendererBounds[size_t(j)]);
        }
    }
}
