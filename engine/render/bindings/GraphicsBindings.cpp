/*
 * Answers the script classes QualitySettings, Graphics and GL with native functions, which
 * RegisterGraphicsBindings enters by name in the internal-call table. The quality getters read one
 * shared level record, while the Graphics calls turn script wrappers into native objects and queue
 * a mesh or run a blit. The GL calls go straight to the current device and are dropped when there
 * is none, except that the matrix stacks still move so that pushes and pops stay paired. Those
 * three stacks are global state that outlives any single call, and they must move together.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"

namespace GraphicsBindingsImpl {

// --- QualitySettings: every getter reads the current level; no settings manager answers neutral values.
const QualitySetting& CurrentLevel() {
    // Static because the function returns a reference: the fallback has to outlive the call. The
    // list of levels is tested for being empty before GetCurrent is asked, so a manager without
    // levels gives the fallback too.
    static const QualitySetting s_Fallback;
    QualitySettings* settings = GetQualitySettings();
    return settings != nullptr && !settings->GetLevels().empty() ? settings->GetCurrent() : s_Fallback;
}

Ref<System::Array<System::String>> get_names() {
    // Stays empty without a settings manager, so the script then gets an array built from no
    // names.
    std::vector<std::string> names;
    if (QualitySettings* settings = GetQualitySettings())
        names = settings->GetQualityNames();
    return NewScriptingStringArray(names);
}
int32_t GetQualityLevel() {
    QualitySettings* settings = GetQualitySettings();
    // The 0 given without a manager is also the index of the first level, so a caller cannot tell
    // the two apart.
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}
// Clamps the index to the levels, stores it under "TavroGraphicsQuality" and applies the level.
void SetQualityLevel(int32_t index, bool applyExpensiveChanges) {
    // Without a manager the request is dropped: nothing is kept to be applied later.
    if (QualitySettings* settings = GetQualitySettings())
        settings->SetCurrentIndex(index, applyExpensiveChanges);
}
int32_t get_pixelLightCount() { return CurrentLevel().pixelLightCount; }
TavroEngine::ShadowProjection get_shadowProjection() {
    // A plain cast with no range check, so the script enum's values have to agree with the numbers
    // stored in the level. The anisotropicFiltering and blendWeights getters depend on the same
    // agreement.
    return TavroEngine::ShadowProjection(CurrentLevel().shadowProjection);
}
int32_t get_shadowCascades() { return CurrentLevel().shadowCascades; }
float get_shadowDistance() { return CurrentLevel().shadowDistance; }
// The script property and the native field have different names; the value passes through
// unchanged.
int32_t get_masterTextureLimit() { return CurrentLevel().textureQuality; }
TavroEngine::AnisotropicFiltering get_anisotropicFiltering() {
    return TavroEngine::AnisotropicFiltering(CurrentLevel().anisotropicTextures);
}
float get_lodBias() { return CurrentLevel().lodBias; }
int32_t get_maximumLODLevel() { return CurrentLevel().maximumLODLevel; }
int32_t get_particleRaycastBudget() { return CurrentLevel().particleRaycastBudget; }
bool get_softVegetation() { return CurrentLevel().softVegetation; }
// The device's own limit; before a device exists the player's single frame in flight.
int32_t get_maxQueuedFrames() {
    return IsGfxDevice() ? GetGfxDevice().GetMaxBufferedFrames() : 1;
}
int32_t get_vSyncCount() { return CurrentLevel().vSyncCount; }
int32_t get_antiAliasing() { return CurrentLevel().antiAliasing; }
TavroEngine::ColorSpace get_desiredColorSpace() {
    PlayerSettings* settings = GetPlayerSettings();
    // Falls back to 0, whereas get_activeColorSpace gives -1 in the same situation, so the two can
    // differ before the player settings exist.
    return TavroEngine::ColorSpace(settings != nullptr ? settings->GetDesiredColorSpace() : 0);
}
// The engine-wide value: -1 until the player settings exist.
TavroEngine::ColorSpace get_activeColorSpace() { return TavroEngine::ColorSpace(::GetActiveColorSpace()); }
TavroEngine::BlendWeights get_blendWeights() { return TavroEngine::BlendWeights(CurrentLevel().blendWeights); }

// --- Graphics.DrawMesh: a one-frame renderer for this frame's cameras (DrawMeshWithMatrix), drawn through the render
// loop like any renderer, with its own copy of the property block as its custom properties.
void Internal_DrawMeshMatrix(TavroEngine::Internal_DrawMeshMatrixArguments* arguments,
                             TavroEngine::MaterialPropertyBlock* properties, TavroEngine::Material* material,
                             TavroEngine::Mesh* mesh, TavroEngine::Camera* camera) {
    // Comes first because the matrix, layer, shadow flags and submesh index are all read through
    // this pointer.
    NullCheckArgument(arguments);
    // Each object may be null: a renderer queued without a mesh draws nothing.
    ::Mesh* nativeMesh = ResolveOrNull<::Mesh>(mesh);
    // A null material is queued as it is: the render loop draws such a slot with the default material.
    ::Material* nativeMaterial = ResolveOrNull<::Material>(material);
    Matrix4x4f matrix;
    // Copies the 16 floats as one block starting at m00, without transposing. This holds only
    // while the script struct keeps its fields contiguous and in the same order as m_Data;
    // reordering either side would scramble the transform.
    std::memcpy(matrix.m_Data, &arguments->matrix.m00, sizeof(matrix.m_Data));
    MeshIntermediateRenderer* renderer =
        DrawMeshWithMatrix(matrix, nativeMesh, PPtr<::Material>(nativeMaterial), arguments->layer,
                           arguments->castShadows != 0, arguments->receiveShadows != 0, arguments->submeshIndex,
                           ResolveOrNull<::Camera>(camera));
    // DrawMeshWithMatrix takes no property block, so it is set on the renderer afterwards. When
    // the script passes none, the renderer keeps the state it was created with.
    if (const MaterialPropertyBlock* block = GetScriptPropertyBlock(properties))
        renderer->SetPropertyBlock(*block); // copies the block and updates the renderer's hash
}

// Any texture (or none) into a render texture (or the back buffer), through the engine's copy material.
void Blit(TavroEngine::Texture* source, TavroEngine::RenderTexture* dest) {
    // Without a device the call ends quietly, with no error logged.
    if (!IsGfxDevice())
        return;
    BlitTexture(ResolveOrNull<::Texture>(source), ResolveOrNull<::RenderTexture>(dest));
}

// The source becomes the material's main texture (and stays so after the blit).
void Internal_BlitMaterial(TavroEngine::Texture* source, TavroEngine::RenderTexture* dest, TavroEngine::Material* mat,
                           int32_t pass, bool setRT) {
    ::Material* material = ResolveOrNull<::Material>(mat);
    // Unlike the source and destination, which may be null, the material is required: the error is
    // logged and nothing is drawn.
    if (material == nullptr) {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    // Has to precede DrawBlit, so that a shader sampling _MainTex already sees the source. A null
    // source replaces the earlier texture with none.
    material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), ResolveOrNull<::Texture>(source));
    DrawBlit(ResolveOrNull<::Texture>(source), ResolveOrNull<::RenderTexture>(dest), material, pass, setRT);
}

// --- GL: immediate drawing on the device, and three matrix stacks of 16 slots (depth starts at 1).
struct MatrixStack {
    // Slot 0 is never written, as depth starts at 1, so 15 pushes fit: they fill slots 1 to 15 and
    // the 16th is refused.
    static constexpr int kSlots = 16;
    Matrix4x4f slots[kSlots];
    // Index of the slot the next push writes; the newest saved matrix is at depth - 1.
    int depth = 1;
};
// Pushed and popped in step, so their depths are equal at all times. PushMatrix and PopMatrix test
// only the world stack's depth on the strength of that; a change that moves one stack alone would
// break both tests.
MatrixStack g_WorldStack, g_ViewStack, g_ProjectionStack;

// Asked anew at each call and not cached, so drawing follows whichever device exists at that
// moment.
GfxDevice* Device() {
    return IsGfxDevice() ? &GetGfxDevice() : nullptr;
}

void Vertex3(float x, float y, float z) {
    if (GfxDevice* device = Device())
        device->ImmediateVertex(x, y, z);
}
void TexCoord2(float x, float y) {
    if (GfxDevice* device = Device())
        device->ImmediateTexCoordAll(x, y, 0);
}
void Begin(int32_t mode) {
    // Has no value until a case sets it, so the default case relies on the raise leaving the
    // function.
    GfxPrimitiveType primitive;
    // The mode is checked before the device is looked up, so a bad one raises even without
    // graphics: 7 selects quads, while 6 matches no case and raises.
    switch (mode) {
    case 4: primitive = kPrimitiveTriangles; break;
    case 5: primitive = kPrimitiveTriangleStrip; break;
    case 7: primitive = kPrimitiveQuads; break;
    case 1: primitive = kPrimitiveLines; break;
    default: RaiseTavroException("Invalid mode for GL.Begin");
    }
    if (GfxDevice* device = Device())
        device->ImmediateBegin(primitive);
}
void End() {
    if (GfxDevice* device = Device())
        device->ImmediateEnd();
}
void LoadOrtho() {
    if (GfxDevice* device = Device())
        SetupFullScreenOrthoMatrix(-1, 100, false, *device);
}
void LoadIdentity() {
    // Resets the view matrix alone; the world and projection matrices keep their values.
    if (GfxDevice* device = Device())
        device->SetViewMatrix(Matrix4x4f().m_Data);
}
void LoadProjectionMatrix(const TavroEngine::Matrix4x4* matrix) {
    NullCheckArgument(matrix);
    Matrix4x4f projection;
    // Same block copy as in Internal_DrawMeshMatrix, with the same dependence on matching field
    // order.
    std::memcpy(projection.m_Data, &matrix->m00, sizeof(projection.m_Data));
    if (GfxDevice* device = Device())
        device->SetProjectionMatrix(projection);
}
void PushMatrix() {
    GfxDevice* device = Device();
    // Tested before anything is written, so a refused push leaves all three stacks as they were. A
    // script that still pops once for it takes off an earlier entry.
    if (g_WorldStack.depth >= MatrixStack::kSlots) {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    // Stands in for the device's matrices when there is no device, so the push still counts and
    // its matching pop finds an entry.
    const Matrix4x4f identity;
    const float* view = device != nullptr ? device->GetViewMatrix() : identity.m_Data;
    const float* world = device != nullptr ? device->GetWorldMatrix() : identity.m_Data;
    const float* projection = device != nullptr ? device->GetProjectionMatrix() : identity.m_Data;
    // Writes at depth, then raises it: the first push fills slot 1 and leaves depth at 2.
    std::memcpy(g_ViewStack.slots[g_ViewStack.depth++].m_Data, view, 16 * sizeof(float));
    std::memcpy(g_WorldStack.slots[g_WorldStack.depth++].m_Data, world, 16 * sizeof(float));
    std::memcpy(g_ProjectionStack.slots[g_ProjectionStack.depth++].m_Data, projection, 16 * sizeof(float));
}
void PopMatrix() {
    if (g_WorldStack.depth <= 1) {
        ErrorString("Matrix stack empty");
    } else {
        // Lowering depth first makes it the index of the newest entry: after one push, 2 becomes
        // 1, and slot 1 is what gets loaded below.
        --g_ViewStack.depth;
        --g_WorldStack.depth;
        --g_ProjectionStack.depth;
    }
    // The matrices of the top slots are loaded also after an empty pop (the bottom slots then).
    if (GfxDevice* device = Device()) {
        device->SetViewMatrix(g_ViewStack.slots[g_ViewStack.depth].m_Data);
        device->SetWorldMatrix(g_WorldStack.slots[g_WorldStack.depth].m_Data);
        device->SetProjectionMatrix(g_ProjectionStack.slots[g_ProjectionStack.depth]);
    }
}

} // namespace GraphicsBindingsImpl

void RegisterGraphicsBindings() {
    using namespace GraphicsBindingsImpl;
// One token gives both the script name and the function, so get_names is bound as
// "TavroEngine.QualitySettings::get_names". Renaming a getter therefore changes the name scripts
// must call. The unqualified &name also needs the using directive above.
#define TAVRO_QUALITY_BINDING(name) RegisterInternalCall("TavroEngine.QualitySettings::" #name, &name)
    TAVRO_QUALITY_BINDING(get_names);
    TAVRO_QUALITY_BINDING(GetQualityLevel);
    TAVRO_QUALITY_BINDING(SetQualityLevel);
    TAVRO_QUALITY_BINDING(get_pixelLightCount);
    TAVRO_QUALITY_BINDING(get_shadowProjection);
    TAVRO_QUALITY_BINDING(get_shadowCascades);
    TAVRO_QUALITY_BINDING(get_shadowDistance);
    TAVRO_QUALITY_BINDING(get_masterTextureLimit);
    TAVRO_QUALITY_BINDING(get_anisotropicFiltering);
    TAVRO_QUALITY_BINDING(get_lodBias);
    TAVRO_QUALITY_BINDING(get_maximumLODLevel);
    TAVRO_QUALITY_BINDING(get_particleRaycastBudget);
    TAVRO_QUALITY_BINDING(get_softVegetation);
    TAVRO_QUALITY_BINDING(get_maxQueuedFrames);
    TAVRO_QUALITY_BINDING(get_vSyncCount);
    TAVRO_QUALITY_BINDING(get_antiAliasing);
    TAVRO_QUALITY_BINDING(get_desiredColorSpace);
    TAVRO_QUALITY_BINDING(get_activeColorSpace);
    TAVRO_QUALITY_BINDING(get_blendWeights);
#undef TAVRO_QUALITY_BINDING
    RegisterInternalCall("TavroEngine.Graphics::Internal_DrawMeshMatrix", &Internal_DrawMeshMatrix);
    RegisterInternalCall("TavroEngine.Graphics::Blit", &Blit);
    RegisterInternalCall("TavroEngine.Graphics::Internal_BlitMaterial", &Internal_BlitMaterial);
    RegisterInternalCall("TavroEngine.GL::Vertex3", &Vertex3);
    RegisterInternalCall("TavroEngine.GL::TexCoord2", &TexCoord2);
    RegisterInternalCall("TavroEngine.GL::Begin", &Begin);
    RegisterInternalCall("TavroEngine.GL::End", &End);
    RegisterInternalCall("TavroEngine.GL::LoadOrtho", &LoadOrtho);
    RegisterInternalCall("TavroEngine.GL::LoadIdentity", &LoadIdentity);
    // Bound under a name unlike the function's own; the matrix arrives as a pointer, which is why
    // the function checks it for null.
    RegisterInternalCall("TavroEngine.GL::INTERNAL_CALL_LoadProjectionMatrix", &LoadProjectionMatrix);
    RegisterInternalCall("TavroEngine.GL::PushMatrix", &PushMatrix);
    RegisterInternalCall("TavroEngine.GL::PopMatrix", &PopMatrix);
}
