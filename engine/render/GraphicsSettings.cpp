/*
 * Brings the rendering module into the object system in two separate passes. RegisterRenderClasses
 * registers the classes with their callbacks and, between those calls, installs functions through
 * which other code reaches rendering, such as the default texture source and the clear quad.
 * RegisterRenderTransfers registers the transfer bodies of the classes that are stored. The
 * settings object itself is looked up through its manager slot.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/render/lighting/LightProbes.h"

#include "engine/render/loop/PrePassRenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/flares/LensFlare.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/render/Light.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/lod/LODGroup.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Cubemap.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/render/texture/TextureImageLoading.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/render/renderer/RendererClasses.h"
#include "engine/render/renderer/SceneSettings.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderClasses.h"
#include "engine/shaders/PropertySheet.h"

GraphicsSettings::~GraphicsSettings() = default;

// The cast checks the class, so an object of another class in the slot reads as null too; callers
// must test the result.
GraphicsSettings* GetGraphicsSettingsPtr() {
    return dynamic_object_cast<GraphicsSettings>(GetManagerPtrFromContext(kGraphicsSettingsSlot));
}

// Declared here rather than through a header: the definitions sit in other source files
// (RegisterLightTransfer in Light.cpp), so a changed parameter list shows up only at link time.
void RegisterMeshClasses();
void RegisterMeshTransfers();
void RegisterLightTransfer();

void RegisterTrailRendererClass();
void RegisterTrailRendererTransfer();

// Grab passes reach cameras and pooled render textures through it (GrabPassTextures.cpp).
void InstallGrabPassHost();

void RegisterRenderClasses() {
    RegisterShaderClasses();
    InstallGrabPassHost();
    // Texture properties with nothing assigned bind the default texture of their dimension (BuiltinTextures).
    Tincture::GetDefaultTextureSource() = &GetDefaultTextureIDForDimension;
    RegisterMeshClasses();
    RegisterRendererClasses();
    RegisterLODFadeKeyword();
    InitPrePassLightProperties();
    RegisterClassCallbacksFor<LODGroup>(&LODGroup::InitializeClass);
    RegisterTrailRendererClass();
    RegisterFlareClasses();
    // The first callback runs at class initialisation and the last at clean-up; the one between
    // them is not used.
    RegisterClassCallbacksFor<GraphicsSettings>(&InitializeRenderManager, nullptr, &CleanupRenderManager);
    RegisterClassCallbacksFor<Light>(&Light::InitializeClass);
    RegisterRenderSettingsClasses();
    RegisterLightmapSettingsClass();
    RegisterLightProbesClass();
    RegisterSceneSettingsClass();
    RegisterClassCallbacksFor<Texture>();
    RegisterClassCallbacksFor<Texture2D>();
    RegisterClassCallbacksFor<Cubemap>();
    RegisterClassCallbacksFor<Texture3D>();
    RegisterClassCallbacksFor<RenderTexture>();
    InstallImageTextureLoader();
    // The Metal device draws its clears inside a pass with the clear shader's quad.
    SetClearQuadFunction(&ClearWithQuad);
}

// Classes whose Transfer body is visible here are registered directly. Light goes through its own
// function because its body is defined in Light.cpp. Texture is registered as a class above but
// gets no entry here; its four concrete kinds do.
void RegisterRenderTransfers() {
    RegisterShaderTransfers();
    RegisterMeshTransfers();
    RegisterRendererTransfers();
    RegisterObjectTransfer<GraphicsSettings>();
    RegisterLightTransfer();
    RegisterRenderSettingsTransfers();
    RegisterLightmapSettingsTransfer();
    RegisterLightProbesTransfer();
    RegisterSceneSettingsTransfer();
    RegisterObjectTransfer<Texture2D>();
    RegisterObjectTransfer<Cubemap>();
    RegisterObjectTransfer<Texture3D>();
    RegisterObjectTransfer<RenderTexture>();
    RegisterObjectTransfer<LODGroup>();
    RegisterTrailRendererTransfer();
    RegisterFlareTransfers();
}
