#include "engine/terrain/render/TerrainDrawing.h"

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/math/Rect.h"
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
    manager->CollectTreeRenderers(&nodes, &bounds);
    gTerrainCullingCamera = previous;
}

const TerrainRendererFactory kTerrainDrawingFactory{&MakeQuadTreeTerrainRenderer, &MakeTerrainTreeRenderer,
                                                    &MakeTerrainDetailRenderer};

} // namespace

bool PackDetailAtlas(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxSize, int padding, bool upload,
                     std::vector<DetailAtlasRect>& rects) {
    std::vector<Rectf> packed(textures.size());
    if (textures.empty() || !Texture2D::PackTextures(atlas, maxSize, int(textures.size()), textures.data(),
                                                     packed.data(), padding, upload, false))
        return false;
    rects.resize(textures.size());
    for (size_t i = 0; i < textures.size(); ++i)
        rects[i] = DetailAtlasRect{packed[i].x, packed[i].y, packed[i].width, packed[i].height};
    return true;
}

void InstallTerrainDrawing() {
    DetailDatabase::SetAtlasPacker(&PackDetailAtlas);
    SetTerrainRendererFactory(&kTerrainDrawingFactory);
    SetTerrainCurrentCameraFunction(&TerrainCullingCamera);
    SetCameraCullStartHook(&CullTerrainsForCamera);
    SetCameraCollectRenderersHook(&CollectTerrainTreeRenderers);
    TreeDatabase::SetPrototypeBuilder(&BuildTreePrototype);
}

void UninstallTerrainDrawing() {
    DetailDatabase::SetAtlasPacker(nullptr);
    SetTerrainRendererFactory(nullptr);
    SetTerrainCurrentCameraFunction(nullptr);
    SetCameraCullStartHook(nullptr);
    SetCameraCollectRenderersHook(nullptr);
    TreeDatabase::SetPrototypeBuilder(nullptr);
}
