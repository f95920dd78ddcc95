/*
 * Connects terrain code to cameras through plain function pointers that InstallTerrainDrawing sets
 * and UninstallTerrainDrawing clears. When a camera starts culling, its hook stores that camera in
 * gTerrainCullingCamera, asks the terrain manager to cull, and puts the former value back; during
 * that call the terrain side can ask TerrainCullingCamera which camera is meant. A second hook
 * does the same while tree renderers are collected into the camera's lists. The remaining
 * functions create the renderers, copy a detail prototype's mesh, pack the detail atlas and pass
 * wind to standalone trees.
 */
#include "engine/terrain/render/TerrainDrawing.h"

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/math/Rect.h"
#include "engine/core/object/base/RememberedCast.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/wind/WindSource.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/terrain/Tree.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/terrain/DetailDatabase.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/TerrainRenderers.h"
#include "engine/terrain/render/QuadTreeTerrainRenderer.h"
#include "engine/terrain/render/TerrainDetailRenderer.h"
#include "engine/terrain/render/TerrainTreeRenderer.h"
#include "engine/terrain/render/TreePrototypeBuilder.h"

namespace {

// The camera whose cull or collection is running, null outside both. It is a borrowed pointer with
// no locking, valid just for the length of the hook call that set it.
Camera* gTerrainCullingCamera = nullptr;

TerrainRenderer* MakeQuadTreeTerrainRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex) {
    return new QuadTreeTerrainRenderer(PPtr<TerrainData>(&data), position, lightmapIndex);
}

DetailRenderer* MakeTerrainDetailRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex) {
    return new TerrainDetailRenderer(PPtr<TerrainData>(&data), position, lightmapIndex);
}

TreeRenderer* MakeTerrainTreeRenderer(TreeDatabase& trees, const Vector3f& position, int lightmapIndex) {
    return new TerrainTreeRenderer(trees, position, lightmapIndex);
}

// With no cull running this returns false and leaves `context` as it was, so a caller must test
// the result before it reads the camera or the mask.
bool TerrainCullingCamera(TerrainCameraContext& context) {
    if (gTerrainCullingCamera == nullptr)
        return false;
    context.camera = gTerrainCullingCamera;
    context.cullingMask = gTerrainCullingCamera->GetCullingMask();
    return true;
}

void CullTerrainsForCamera(Camera& camera) {
    ITerrainManager* manager = GetITerrainManager();
    if (manager == nullptr)
        return;
    // The former camera is restored instead of null, so if one camera's cull runs inside
    // another's, the outer cull finds its own camera again afterwards.
    Camera* previous = gTerrainCullingCamera;
    gTerrainCullingCamera = &camera;
    manager->CullAllTerrains(camera.GetCullingMask());
    gTerrainCullingCamera = previous;
}

void CollectTerrainTreeRenderers(Camera& camera, std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) {
    TerrainManager* manager = GetTerrainManager();
    if (manager == nullptr)
        return;
    Camera* previous = gTerrainCullingCamera;
    gTerrainCullingCamera = &camera;
    // Nodes and bounds are appended to the lists the camera passes in, and the two must stay the
    // same length because entry n of one belongs to entry n of the other.
    manager->CollectTreeRenderers(&nodes, &bounds);
    gTerrainCullingCamera = previous;
}

// A mesh detail prototype: the geometry of its game object's one-material renderer and mesh filter. The first
// failing check names the prototype's game object in `rejection`.
bool CopyDetailPrototypeMesh(DetailPrototype& prototype, GameObject& gameObject, Texture2D*& texture,
                             std::string& rejection) {
    const std::string name = gameObject.GetName();
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer == nullptr) {
        rejection = "Missing renderer " + name;
        return false;
    }
    // One material is required because the prototype carries a single texture, taken from material
    // 0 below.
    if (renderer->GetMaterialCount() != 1) {
        rejection = name + " must have exactly one material.";
        return false;
    }
    Material* material = renderer->GetMaterial(0).Get();
    if (material == nullptr) {
        rejection = "Missing material " + name;
        return false;
    }
    MeshFilter* filter = gameObject.QueryComponent<MeshFilter>();
    if (filter == nullptr) {
        rejection = "Missing mesh filter " + name;
        return false;
    }
    Mesh* mesh = filter->GetSharedMesh().Get();
    if (mesh == nullptr) {
        rejection = "Missing mesh " + name;
        return false;
    }
    const size_t count = mesh->GetVertexCount();
    const uint32_t channels = mesh->GetAvailableChannels();
    // Rejections up to here leave the prototype untouched. The later ones, for missing uvs or
    // triangles, come after vertices, colours and normals were written, so a prototype whose copy
    // returned false must not be used.
    if (count == 0 || (channels & kVertexChannelPosition) == 0) {
        rejection = "No vertices available " + name;
        return false;
    }
    prototype.vertices.resize(count);
    mesh->ExtractVertexArray(prototype.vertices.data());
    if ((channels & kVertexChannelColor) != 0) {
        std::vector<ColorRGBAf> colors(count);
        mesh->ExtractColorArray(colors.data());
        prototype.colors.resize(count);
        // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and
        // 1.0 gives 255.5, which truncates to 255.
        for (size_t i = 0; i < count; ++i)
            prototype.colors[i] = ColorRGBA32(uint8_t(colors[i].r * 255.0f + 0.5f), uint8_t(colors[i].g * 255.0f + 0.5f),
                                              uint8_t(colors[i].b * 255.0f + 0.5f), uint8_t(colors[i].a * 255.0f + 0.5f));
    } else {
        // Meshes without colours get opaque white and those without normals get straight up, so
        // the vertex, colour, normal and uv arrays all end with `count` entries and can be indexed
        // together.
        prototype.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
    }
    if ((channels & kVertexChannelNormal) != 0) {
        prototype.normals.resize(count);
        mesh->ExtractNormalArray(prototype.normals.data());
    } else {
        prototype.normals.assign(count, Vector3f(0, 1, 0));
    }
    if ((channels & kVertexChannelUV) == 0) {
        rejection = "No uvs available " + name;
        return false;
    }
    prototype.uvs.resize(count);
    mesh->ExtractUvArray(0, prototype.uvs.data());
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty()) {
        rejection = "No triangles available " + name;
        return false;
    }
    prototype.triangles.assign(triangles.begin(), triangles.end()); // narrowed to 16 bits
    static const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
    // `texture` is written just here, after the last check, so a rejected prototype leaves the
    // caller's value alone. Success does not depend on it: a main texture that is not a Texture2D
    // still returns true.
    texture = dynamic_object_cast<Texture2D>(RememberedCast<Texture>(material->GetTexture(mainTex)));
    return true;
}

// A tree's wind: the wind at its mesh renderer's world bounds, in the tree's local space (turbulence kept), as the
// renderer's one per-renderer property "_Wind".
void ApplyTreeWind(Tree& tree) {
    GameObject* gameObject = tree.GetGameObject();
    if (gameObject == nullptr)
        return;
    auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(MeshRenderer::kClassID));
    if (renderer == nullptr)
        return;
    const AABB& bounds = renderer->GetWorldAABB();
    const WindForce wind = ComputeWindForce(GetWindZones(), bounds.GetCenter(), bounds.GetExtent());
    // Only the direction is turned into the tree's space. The fourth value is a strength without
    // direction, so it passes through unchanged.
    const Vector3f local = gameObject->GetTransform()->InverseTransformDirection(Vector3f(wind.x, wind.y, wind.z));
    static const int32_t windID = Tincture::PropertyNameRegistry::Init("_Wind");
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    // Clearing first keeps the block at one "_Wind" entry however often the function runs, and the
    // hash is updated last, once the block holds its new values.
    block.Clear();
    const float values[4] = {local.x, local.y, local.z, wind.w};
    block.AddPropertyVector(windID, values);
    renderer->UpdateCustomPropertiesHash();
}

// The entries are positional: terrain, trees, details. The object has static storage because its
// address is what gets installed.
const TerrainRendererFactory kTerrainDrawingFactory{&MakeQuadTreeTerrainRenderer, &MakeTerrainTreeRenderer,
                                                    &MakeTerrainDetailRenderer};

} // namespace

bool PackDetailAtlas(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxSize, int padding, bool upload,
                     std::vector<DetailAtlasRect>& rects) {
    // PackTextures writes one rectangle per texture into this array, so it is sized beforehand. An
    // empty list fails before the atlas is touched, and on failure `rects` keeps its old content.
    std::vector<Rectf> packed(textures.size());
    if (textures.empty() || !Texture2D::PackTextures(atlas, maxSize, int(textures.size()), textures.data(),
                                                     packed.data(), padding, upload, false))
        return false;
    rects.resize(textures.size());
    // Rectangles stay in the order of `textures`, so entry i describes texture i.
    for (size_t i = 0; i < textures.size(); ++i)
        rects[i] = DetailAtlasRect{packed[i].x, packed[i].y, packed[i].width, packed[i].height};
    return true;
}

// Besides the hooks named in the header, this sets the detail mesh source, the collection of tree
// renderers and the wind function for Tree objects. A hook added here needs its matching null in
// UninstallTerrainDrawing.
void InstallTerrainDrawing() {
    DetailDatabase::SetAtlasPacker(&PackDetailAtlas);
    DetailDatabase::SetMeshSource(&CopyDetailPrototypeMesh);
    SetTerrainRendererFactory(&kTerrainDrawingFactory);
    SetTerrainCurrentCameraFunction(&TerrainCullingCamera);
    SetCameraCullStartHook(&CullTerrainsForCamera);
    SetCameraCollectRenderersHook(&CollectTerrainTreeRenderers);
    TreeDatabase::SetPrototypeBuilder(&BuildTreePrototype);
    Tree::SetWindFunction(&ApplyTreeWind);
}

void UninstallTerrainDrawing() {
    DetailDatabase::SetAtlasPacker(nullptr);
    DetailDatabase::SetMeshSource(nullptr);
    SetTerrainRendererFactory(nullptr);
    SetTerrainCurrentCameraFunction(nullptr);
    SetCameraCullStartHook(nullptr);
    SetCameraCollectRenderersHook(nullptr);
    TreeDatabase::SetPrototypeBuilder(nullptr);
    Tree::SetWindFunction(nullptr);
}
