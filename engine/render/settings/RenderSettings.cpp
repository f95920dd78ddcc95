/*
 * Holds a scene's fog, ambient, halo and flare settings, turns them into device and shader state,
 * and draws the sky. Start-up callbacks create the light manager and register property names; once
 * a device exists, the built-in textures are made and their IDs stored in file-level globals.
 * Loading a scene then binds those textures and pushes fog, and the fog setters push it again.
 * Ambient goes to the device separately, when a caller runs SetupAmbient. Camera::RenderSkybox
 * picks a material from the camera's object or the scene, and DrawSkybox draws a cube with it.
 */
#include "engine/render/settings/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/lighting/HaloManager.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

int g_GlobalFogMode = 0;
int32_t g_BuiltinAttenuation = 0;
int32_t g_BuiltinHaloFalloff = 0;
int32_t g_BuiltinSpotCookie = 0;
// Tells a cookie not looked up yet from one looked up and not found, since both leave
// g_BuiltinSpotCookie at 0.
bool g_SpotCookieAsked = false;

// Colours in files: "ColorRGBA" holding r, g, b, a.
struct SettingsColor {
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(r, "r", 1);
        transfer.Transfer(g, "g", 1);
        transfer.Transfer(b, "b", 1);
        transfer.Transfer(a, "a", 1);
    }
};

// The local copy starts from the current colour, so a transfer that leaves it untouched changes
// nothing; one path serves reading and writing.
template <class TransferFunction> void TransferColor(TransferFunction& transfer, ColorRGBAf& color, const char* name,
                                                     int32_t flags) {
    SettingsColor value{color.r, color.g, color.b, color.a};
    transfer.Transfer(value, name, flags | 0x200000);
    color = ColorRGBAf(value.r, value.g, value.b, value.a);
}

ColorRGBAf LinearisedIfNeeded(const ColorRGBAf& c) {
    if (GetActiveColorSpace() != kLinearColorSpace)
        return c;
    // The lights' conversion: from 1 on only the power step applies (an over-bright channel stays over-bright).
    return ColorRGBAf(GammaToLinearChannel(c.r), GammaToLinearChannel(c.g), GammaToLinearChannel(c.b), c.a);
}

void SetBuiltinVector(const char* name, float x, float y, float z, float w) {
    const int index = FindBuiltinVectorParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

// Registered by the class's start-up (RegisterRenderSettingsPropertyIDs); looked up again after a registry cleanup.
Tincture::CachedPropertyID g_LightTextureB0ID("_LightTextureB0");
Tincture::CachedPropertyID g_HaloFalloffID("_HaloFalloff");

// An ID that does not resolve to a Texture leaves the global property as it was. Sizes are raised
// to at least 1 to keep the reciprocals finite: a 64 x 32 texture passes 0.015625 and 0.03125.
void BindGlobalTexture(Tincture::CachedPropertyID& name, int32_t instanceID) {
    Texture* texture = dynamic_object_cast<Texture>(Object::IDToPointer(instanceID));
    if (texture == nullptr)
        return;
    const int width = std::max(texture->GetGLWidth(), 1);
    const int height = std::max(texture->GetGLHeight(), 1);
    Tincture::GetGlobalProperties().SetTextureWithID(name.Get(),
                                                     texture->GetTextureID(), width, height, 1.0f / float(width),
                                                     1.0f / float(height), 1.0f, 1.0f);
}

} // namespace

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

RenderSettings::~RenderSettings() = default;

RenderSettings* GetRenderSettingsPtr() {
    return dynamic_object_cast<RenderSettings>(GetManagerPtrFromContext(kRenderSettingsSlot));
}

int GetGlobalFogMode() {
    return g_GlobalFogMode;
}

// Stores the IDs without binding shader properties; AwakeFromLoad and ApplyHaloTexture do that
// later. A spot cookie of 0 reopens the lookup in GetDefaultSpotCookie, any other ID closes it.
void SetRenderSettingsBuiltinTextures(int32_t attenuation, int32_t haloFalloff, int32_t spotCookie) {
    g_BuiltinAttenuation = attenuation;
    g_BuiltinHaloFalloff = haloFalloff;
    g_BuiltinSpotCookie = spotCookie;
    g_SpotCookieAsked = spotCookie != 0;
    SetBuiltinLightAttenuationTexture(attenuation);
}

// The values repeat the member initialisers in the header, so change both together. Nothing
// reaches the device until a setter or a load applies it.
void RenderSettings::Reset() {
    LevelGameManager::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    LevelGameManager::AwakeFromLoad(mode);
    if (!IsGfxDevice())
        return;
    BindGlobalTexture(g_LightTextureB0ID, g_BuiltinAttenuation);
    ApplyFogAndAmbient();
    ApplyHaloTexture();
    GetGfxDevice().DisableLights(0);
    // With bit 0 of mode clear, lights already in the manager set up their halo and flare again,
    // after fog and the halo texture have been applied.
    if ((int(mode) & 1) == 0) {
        LightManager& lights = GetLightManager();
        for (Light* light = lights.First(); light != nullptr; light = lights.Next(light)) {
            light->SetupHalo();
            light->SetupFlare();
        }
    }
}

// Limits two values to 0 to 1: a density of 1.5 becomes 1 and one of -0.2 becomes 0, and halo
// strength likewise. The setters store what they are given without this step.
void RenderSettings::CheckConsistency() {
    LevelGameManager::CheckConsistency();
    // Written so that NaN lands on 0.
    m_FogDensity = m_FogDensity > 0.0f ? std::min(m_FogDensity, 1.0f) : 0.0f;
    m_HaloStrength = m_HaloStrength > 0.0f ? std::min(m_HaloStrength, 1.0f) : 0.0f;
}

// Sends fog only; ambient goes out through SetupAmbient. The mode is stored before the device
// check, so GetGlobalFogMode is up to date without graphics too.
void RenderSettings::ApplyFogAndAmbient() const {
    g_GlobalFogMode = m_Fog ? m_FogMode : 0;
    Tincture::SetSceneFogMode(g_GlobalFogMode);
    if (!IsGfxDevice())
        return;
    // With fog off, a shader that still computes it should see none: linear fog starts only at
    // 10000, and a density of 0 gives exp(0) = 1, no fog at any distance.
    const float start = m_Fog ? m_LinearFogStart : 10000.0f;
    const float end = m_Fog ? m_LinearFogEnd : 20000.0f;
    const float density = m_Fog ? m_FogDensity : 0.0f;
    SetBuiltinVector("tavro_FogStart", start, start, start, start);
    SetBuiltinVector("tavro_FogEnd", end, end, end, end);
    SetBuiltinVector("tavro_FogDensity", density, density, density, density);
    const ColorRGBAf color = LinearisedIfNeeded(m_FogColor);
    SetBuiltinVector("tavro_FogColor", color.r, color.g, color.b, color.a);
}

// Alpha is halved too. Outside linear colour space the default ambient goes out as 0.1, 0.1, 0.1,
// 0.5.
void RenderSettings::SetupAmbient() const {
    const ColorRGBAf c = LinearisedIfNeeded(m_AmbientLight);
    const float ambient[4] = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f};
    GetGfxDevice().SetAmbient(ambient);
}

// A reference whose object is gone falls back like an unset one. SetHaloTextureID only stores the
// ID, so call this afterwards to bind the new texture.
void RenderSettings::ApplyHaloTexture() const {
    const int32_t texture = m_HaloTexture.GetInstanceID() != 0 && Object::IDToPointer(m_HaloTexture.GetInstanceID())
                                ? m_HaloTexture.GetInstanceID()
                                : g_BuiltinHaloFalloff;
    BindGlobalTexture(g_HaloFalloffID, texture);
}

// Density 0.01 at distance 100 gives x = 1 and a factor of about 0.632; at 300 it is about 0.9999.
// The linear start and end play no part.
float RenderSettings::CalcFogFactor(float distance) const {
    if (!m_Fog)
        return 0.0f;
    const float x = distance * m_FogDensity;
    return 1.0f - std::exp(-(x * x));
}

int32_t RenderSettings::GetDefaultSpotCookie() const {
    if (m_SpotCookie.GetInstanceID() != 0 && Object::IDToPointer(m_SpotCookie.GetInstanceID()) != nullptr)
        return m_SpotCookie.GetInstanceID();
    // The built-in "Soft.psd", asked for once: without it spot lights draw without a cookie.
    if (!g_SpotCookieAsked) {
        // Set before the lookup, so a missing resource is remembered as 0 and not searched for on
        // every call.
        g_SpotCookieAsked = true;
        const Object* cookie = GetBuiltinResource(Texture2D::kClassID, "Soft.psd");
        g_BuiltinSpotCookie = cookie != nullptr ? cookie->GetInstanceID() : 0;
    }
    return g_BuiltinSpotCookie;
}

// The push covers fog; the new ambient colour takes effect at the next SetupAmbient.
void RenderSettings::SetAmbientLight(const ColorRGBAf& color) {
    m_AmbientLight = color;
    ApplyFogAndAmbient();
}
void RenderSettings::SetFog(bool fog) {
    m_Fog = fog;
    ApplyFogAndAmbient();
}
// With fog off the mode is only stored and the global mode stays 0, until SetFog(true) applies it.
void RenderSettings::SetFogMode(int mode) {
    m_FogMode = mode;
    ApplyFogAndAmbient();
}
void RenderSettings::SetFogColor(const ColorRGBAf& color) {
    m_FogColor = color;
    ApplyFogAndAmbient();
}
void RenderSettings::SetFogDensity(float density) {
    m_FogDensity = density;
    ApplyFogAndAmbient();
}
void RenderSettings::SetLinearFogStart(float start) {
    m_LinearFogStart = start;
    ApplyFogAndAmbient();
}
void RenderSettings::SetLinearFogEnd(float end) {
    m_LinearFogEnd = end;
    ApplyFogAndAmbient();
}

Material* RenderSettings::GetSkyboxMaterial() const {
    return m_SkyboxMaterial.Get();
}
void RenderSettings::SetSkyboxMaterial(Material* material) {
    m_SkyboxMaterial = PPtr<Material>(material);
}

// The call order is the field order in a sequential stream, so moving, adding or removing a line
// changes the layout of saved scenes.
template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", 0x800);
    transfer.Align();
    TransferColor(transfer, m_FogColor, "m_FogColor", 0x800);
    transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
    transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
    TransferColor(transfer, m_AmbientLight, "m_AmbientLight", 0x800);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

Skybox::~Skybox() = default;

Material* Skybox::GetMaterial() const {
    return m_CustomSkybox.Get();
}
void Skybox::SetMaterial(Material* material) {
    m_CustomSkybox = PPtr<Material>(material);
}

namespace {

// The six faces of the unit cube, four (x, y, z, u, v) corners each.
const float kSkyboxFaces[6][4][5] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

// A face for a cube-map skybox: each vertex's position is also its lookup direction.
void DrawSkyboxFace(GfxDevice& device, int face) {
    // Reads only the first three floats of each corner; u and v serve the six-pass path in
    // DrawSkybox.
    for (const float* v : kSkyboxFaces[face]) {
        device.ImmediateTexCoordAll(v[0], v[1], v[2]);
        device.ImmediateVertex(v[0], v[1], v[2]);
    }
}

} // namespace

void DrawSkybox(Material* material, const Camera& camera) {
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return;
    // A negative active index falls back to the first subshader; one past the end draws nothing.
    const int active = std::max(parsed->activeSubShader, 0);
    if (size_t(active) >= parsed->subShaders.size())
        return;
    const Tincture::SubShader& sub = *parsed->subShaders[size_t(active)];

    GfxDevice& device = GetGfxDevice();
    // The caller's view (the camera's, or an eye's) stays; world and projection are ours until the end, when the
    // matrices and their frustum-plane constants come back.
    SavedDeviceMatrices saved;
    Matrix4x4f world;
    if (camera.GetStereoEnabled()) {
        // Each eye keeps its own projection: the cube is scaled so that its corners stay inside the far plane.
        const float scale = camera.GetFar() * 0.99f * 0.57735026f;
        // A cube corner lies at scale x sqrt(3), and 0.57735026 is 1 / sqrt(3). With far 1000 the
        // scale is about 571.6 and the corners lie 990 away.
        world.SetScale(Vector3f(scale, scale, scale));
        world.SetPosition(camera.GetPosition());
        device.SetWorldMatrix(world.m_Data);
    } else {
        // The cube may reach past the camera's far plane because the projection below pins its
        // depth. Near 0.3 and far 1000 give a near plane of 0.003 and a scale of 10000.
        const float nearPlane = camera.GetNear() * 0.01f;
        const float scale = camera.GetFar() * 10.0f;
        world.SetScale(Vector3f(scale, scale, scale));
        world.SetPosition(camera.GetPosition());
        Matrix4x4f projection;
        if (!camera.GetOrthographic())
            projection = camera.GetProjectionMatrixWithNear(nearPlane);
        // Depth pinned just inside the far plane (w = -z for perspective, w = 1 - z for orthographic).
        projection(2, 2) = -0.999999f;
        // At view distance d the perspective depth is 0.999999 - 1.999999 x nearPlane / d. With
        // nearPlane 0.003 and d 10000 that is about 0.9999984, still below 1, so the far plane
        // does not clip the cube.
        projection(3, 2) = -1.0f;
        projection(2, 3) = -1.999999f * nearPlane;
        device.SetWorldMatrix(world.m_Data);
        device.SetProjectionMatrix(projection);
    }

    const int passCount = int(sub.passes.size());
    // The pass index is also the face index here, so the order of kSkyboxFaces has to match the
    // order of the shader's passes.
    if (passCount == 6) {
        // One face per pass: its four vertices (position and one texture coordinate) in the dynamic buffer, then
        // the pass, then the draw.
        const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        DynamicVBO& dynamic = device.GetDynamicVBO();
        for (int face = 0; face < 6; ++face) {
            void* vertices = nullptr;
            void* indices = nullptr;
            // A failed chunk request ends the loop, so the remaining faces are not drawn.
            if (!dynamic.GetChunk(channels, 4, 0, kPrimitiveQuads, vertices, indices))
                break;
            // The table rows must match the channels asked for: three position floats and two
            // texture floats, 20 bytes a vertex and 80 a face.
            std::memcpy(vertices, kSkyboxFaces[face], sizeof kSkyboxFaces[face]);
            dynamic.ReleaseChunk(4, 0);
            // Draws the chunk just released, with the bindings of this pass. A pass that cannot be
            // set loses only its own face.
            if (const VertexChannelBindings* bindings = material->SetPassWithShader(shader, face, active))
                dynamic.DrawChunk(*bindings);
        }
    } else {
        for (int pass = 0; pass < passCount; ++pass) {
            if (material->SetPassWithShader(shader, pass, active) == nullptr)
                continue;
            device.ImmediateBegin(kPrimitiveQuads);
            for (int face = 0; face < 6; ++face)
                DrawSkyboxFace(device, face);
            device.ImmediateEnd();
        }
    }
}

// Runs once the graphics device exists (the class's graphics-initialise step: start-up without graphics, whose
// post-initialise step would come too early, has no device yet): the default textures, then the lights'
// attenuation and halo lookups.
static void GraphicsInitializeRenderSettingsClass() {
    if (GetGfxDevicePtr() == nullptr)
        return; // a program without graphics: nothing to make the textures for
    InitializeBuiltinTextures();
    Texture2D* attenuation = GetAttenuationTexture();
    Texture2D* halo = GetHaloTexture();
    // Passing the stored cookie back keeps one already found. If it is still 0, the asked flag is
    // cleared and the lookup gets another try now that a device exists.
    SetRenderSettingsBuiltinTextures(attenuation != nullptr ? attenuation->GetInstanceID() : 0,
                                     halo != nullptr ? halo->GetInstanceID() : 0, g_BuiltinSpotCookie);
}

void RegisterRenderSettingsPropertyIDs() {
    g_LightTextureB0ID.Get();
    g_HaloFalloffID.Get();
}

void RegisterRenderSettingsClasses() {
    RegisterClassCallbacksFor<RenderSettings>(
        [] {
            CreateLightManager();
            RegisterRenderSettingsPropertyIDs();
        },
        nullptr,
        [] {
            DestroyLightManager();
            CleanupBuiltinTextures();
            // Forgets the cookie so that a later start-up in the same process looks it up afresh
            // and does not keep an old ID.
            g_BuiltinSpotCookie = 0;
            g_SpotCookieAsked = false;
        },
        &GraphicsInitializeRenderSettingsClass);
    RegisterClassCallbacksFor<Skybox>();
    RegisterClassCallbacksFor<HaloManager>(&HaloManager::InitializeClass, nullptr, &HaloManager::CleanupClass);
}

// RenderSettings::Transfer has its template body in this file, so its registration has to stay
// where that body is visible.
void RegisterRenderSettingsTransfers() {
    RegisterObjectTransfer<RenderSettings>();
    RegisterObjectTransfer<Skybox>();
    RegisterObjectTransfer<HaloManager>();
}

// An enabled Skybox on the camera's own object wins. One that is disabled or has no material falls
// through to the scene's material, and with neither DrawSkybox returns at once.
void Camera::RenderSkybox() const {
    if (GetClearFlags() != kSkybox)
        return;
    Material* material = nullptr;
    if (GameObject* gameObject = GetGameObject())
        if (Skybox* skybox = gameObject->QueryComponent<Skybox>(); skybox != nullptr && skybox->GetEnabled())
            material = skybox->GetMaterial();
    if (material == nullptr)
        if (RenderSettings* settings = GetRenderSettingsPtr())
            material = settings->GetSkyboxMaterial();
    DrawSkybox(material, *this);
}
