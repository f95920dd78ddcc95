#include "engine/terrain/render/TerrainDrawing.h"

#include "engine/core/object/ModuleInterfaces.h"
#include "engine/render/camera/Camera.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/TerrainRenderers.h"
#include "engine/terrain/render/QuadTreeTerrainRenderer.h"

namespace {

Camera* gTerrainCullingCamera = nullptr;

TerrainRenderer* MakeQuadTreeTerrainRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex) {
    return new QuadTreeTerrainRenderer(PPtr<TerrainData>(&data), position, lightmapIndex);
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

const TerrainRendererFactory kTerrainDrawingFactory{&MakeQuadTreeTerrainRenderer, nullptr, nullptr};

} // namespace

void InstallTerrainDrawing() {
    SetTerrainRendererFactory(&kTerrainDrawingFactory);
    SetTerrainCurrentCameraFunction(&TerrainCullingCamera);
    SetCameraCullStartHook(&CullTerrainsForCamera);
}

void UninstallTerrainDrawing() {
    SetTerrainRendererFactory(nullptr);
    SetTerrainCurrentCameraFunction(nullptr);
    SetCameraCullStartHook(nullptr);
}
