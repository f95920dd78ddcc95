/*
 * Implements the light component: it keeps the authored values and derives from them what drawing
 * needs. Changes to type, colour, intensity, range, angle or cookie end in Precalc, which picks
 * the keyword, texture mode and attenuation texture, computes the final colour and then refreshes
 * halo and flare through the installed hooks. Vertex light data is cached apart from that: changes
 * that affect it clear m_VertexLightDataValid, and SetupVertexLight rebuilds it on next use. The
 * world position is a copy taken by ReloadTransform, which therefore runs before the effects are
 * placed.
 */
#include "engine/render/Light.h"
#include "engine/render/texture/BuiltinTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/texture/Texture.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderKeywords.h"

namespace {

// Any of these pointers may be null, so each call through them is preceded by a test; without
// hooks a light still works but has no halo or flare.
LightEffectHooks g_LightEffectHooks;
int32_t g_BuiltinAttenuationTexture = 0;

// The built-in light keywords are registered first, in this order (ShaderKeywords.cpp).
enum { kKeywordSpot = 0, kKeywordDirectional = 1, kKeywordDirectionalCookie = 2, kKeywordPoint = 3,
       kKeywordPointCookie = 4 };
constexpr int kCubemapClassID = 89;

// The static cast relies on InitializeClass registering this handler under Light's own class ID.
void OnLightTransformChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<Light*>(receiver)->OnTransformChanged();
}

// The clamp comes first because halo colours are multiplied by intensity and can exceed 1;
// unclamped they would wrap in the byte. 0.5 gives 127.5, which rounds to 128.
uint8_t ColorByte(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return uint8_t(std::lround(c * 255.0f));
}

} // namespace

void SetLightEffectHooks(const LightEffectHooks& hooks) {
    g_LightEffectHooks = hooks;
}
const LightEffectHooks& GetLightEffectHooks() {
    return g_LightEffectHooks;
}
// Precalc copies this ID into each point light without a cookie, so a light that is already set up
// keeps the former ID until its next Precalc.
void SetBuiltinLightAttenuationTexture(int32_t instanceID) {
    g_BuiltinAttenuationTexture = instanceID;
}
int32_t GetBuiltinLightAttenuationTexture() {
    return g_BuiltinAttenuationTexture;
}

// The sRGB decoding curve up to 1, then a plain power for brighter values, so nothing is clamped.
// Both curves give 1 at 1, which leaves no jump there: 0.5 becomes about 0.214, and 2 becomes
// about 5.28. Negative input takes the linear part and stays negative.
float GammaToLinearChannel(float c) {
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

Light::Light(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {
    m_VertexLightData.position[0] = m_VertexLightData.position[1] = m_VertexLightData.position[2] = 0.0f;
    m_VertexLightData.color[3] = 1.0f;
}

// Keeps the manager's list from holding an entry for a destroyed light; the test covers a light
// that was never added or was already removed.
Light::~Light() {
    if (IsInLightList())
        GetLightManager().RemoveLight(*this);
}

void Light::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnLightTransformChanged, kIntParameter);
}

void Light::Reset() {
    Behaviour::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows.Reset();
    m_DrawHalo = false;
    m_RenderMode = kLightRenderAuto;
    m_CullingMask = 0xffffffffu;
    m_Lightmapping = kLightmappingAuto;
    // These two match the 30 degree angle set above: the cotangent of 15 degrees and 1 / cos(15
    // degrees), as Precalc would compute them. Change the default angle and they must change with
    // it.
    m_CotanHalfSpotAngle = 3.7320507f;
    m_InvCosHalfSpotAngle = 1.0352762f;
    m_VertexLightDataValid = false;
    // The derived state (keyword, texture mode, final colour, halo and flare entries) waits for the awakening that
    // follows every reset: a reset alone must not add or drop effect entries.
}

// The transform and effects are refreshed only when the lowest mode bit is clear and the light is
// with the manager. Precalc runs in every mode, and its own halo and flare calls then use the new
// final colour.
void Light::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    if ((int(mode) & 1) == 0 && IsAddedToManager()) {
        ReloadTransform();
        SetupHalo();
        SetupFlare();
    }
    m_VertexLightDataValid = false;
    // The derived keyword, texture mode and attenuation texture follow the reset type at once, so a light reset
    // and drawn before it is awakened is a plain point light, not the state it had.
    Precalc();
}

void Light::CheckConsistency() {
    Behaviour::CheckConsistency();
    if (Texture* cookie = GetCookie()) {
        const bool cube = cookie->GetClassID() == kCubemapClassID;
        // A point light takes only a cube map and the other types take only textures that are not
        // cube maps, so a mismatch either way drops the cookie. Precalc then falls back to what
        // the type uses without one.
        if (cube != (m_Type == kLightPoint)) {
            m_Cookie.SetInstanceID(0);
        } else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight()) {
            TAVRO_LOG_AT("Spotlight cookies must be square (width and height must be equal)", kError, GetInstanceID());
            m_Cookie.SetInstanceID(0);
        }
    }
    // Written so that NaN lands on the lower limit instead of passing through.
    m_Range = m_Range > 0.0f ? m_Range : 0.0f;
    // Between 1 and 179 degrees the half angle stays within 0.5 to 89.5, so neither the sine nor
    // the cosine that Precalc divides by reaches zero.
    m_SpotAngle = m_SpotAngle > 1.0f ? std::min(m_SpotAngle, 179.0f) : 1.0f;
    m_CookieSize = m_CookieSize > 0.0f ? m_CookieSize : 0.0f;
    m_Shadows.m_Bias = m_Shadows.m_Bias > 0.0f ? std::min(m_Shadows.m_Bias, 10.0f) : 0.0f;
    m_Shadows.m_Softness = m_Shadows.m_Softness > 1.0f ? std::min(m_Shadows.m_Softness, 8.0f) : 1.0f;
    m_Shadows.m_SoftnessFade = m_Shadows.m_SoftnessFade > 0.1f ? std::min(m_Shadows.m_SoftnessFade, 5.0f) : 0.1f;
}

// The transform is read first because the halo and flare are placed at the stored world position,
// which may be stale from before the light was added.
void Light::AddToManager() {
    ReloadTransform();
    GetLightManager().AddLight(*this);
    SetupHalo();
    SetupFlare();
}

// Undoes AddToManager and gives back the effect entries. The handles return to their empty values,
// 0 for a halo and -1 for a flare, even when no delete hook is installed, so a later set-up asks
// for new entries instead of updating old ones.
void Light::RemoveFromManager() {
    if (IsInLightList())
        GetLightManager().RemoveLight(*this);
    if (m_HaloHandle != 0) {
        if (g_LightEffectHooks.deleteHalo != nullptr)
            g_LightEffectHooks.deleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1) {
        if (g_LightEffectHooks.deleteFlare != nullptr)
            g_LightEffectHooks.deleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::SetType(LightType type) {
    m_Type = type;
    m_VertexLightDataValid = false;
    // The derived keyword, texture mode and attenuation texture follow the reset type at once, so a light reset
    // and drawn before it is awakened is a plain point light, not the state it had.
    Precalc();
}

void Light::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    m_VertexLightDataValid = false;
    // The derived keyword, texture mode and attenuation texture follow the reset type at once, so a light reset
    // and drawn before it is awakened is a plain point light, not the state it had.
    Precalc();
}

// Limits the value to 0 to 8: 12 is stored as 8, and -1 as 0.
void Light::SetIntensity(float intensity) {
    // Comparisons with NaN are false, so NaN falls through to 0 instead of travelling into the lighting.
    m_Intensity = intensity > 8.0f ? 8.0f : (intensity >= 0.0f ? intensity : 0.0f);
    m_VertexLightDataValid = false;
    // The derived keyword, texture mode and attenuation texture follow the reset type at once, so a light reset
    // and drawn before it is awakened is a plain point light, not the state it had.
    Precalc();
}

// Negative and NaN ranges become 0, which IsValidToRender refuses for point and spot lights. The
// range also sets the halo's size, which Precalc updates at its end.
void Light::SetRange(float range) {
    m_Range = range > 0.0f ? range : 0.0f;
    m_VertexLightDataValid = false;
    // The derived keyword, texture mode and attenuation texture follow the reset type at once, so a light reset
    // and drawn before it is awakened is a plain point light, not the state it had.
    Precalc();
}

void Light::SetSpotAngle(float angle) {
    m_SpotAngle = angle > 1.0f ? std::min(angle, 179.0f) : 1.0f;
    m_VertexLightDataValid = false;
    // The derived keyword, texture mode and attenuation texture follow the reset type at once, so a light reset
    // and drawn before it is awakened is a plain point light, not the state it had.
    Precalc();
}

// Nothing but the halo depends on this flag, so the rest of the derived state is left alone.
void Light::SetDrawHalo(bool value) {
    m_DrawHalo = value;
    SetupHalo();
}

Texture* Light::GetCookie() const {
    return m_Cookie.Get();
}

// The cached vertex light data stays valid here, since no cookie enters it; the keyword, texture
// mode and attenuation texture do change.
void Light::SetCookie(Texture* cookie) {
    m_Cookie = PPtr<Texture>(cookie);
    Precalc();
}

// The light shines along its local +Z axis; without a game object or transform this is world +Z.
Vector3f Light::GetForward() const {
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetRotation() * Vector3f(0, 0, 1) : Vector3f(0, 0, 1);
}

Matrix4x4f Light::GetLocalToWorldNoScale() const {
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
}

void Light::ReloadTransform() {
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    // Without a transform the last matrix and position are kept.
    if (transform == nullptr)
        return;
    m_WorldToLocal = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

// A light outside the list skips the reload because AddToManager reads the transform when it
// joins. The vertex data is marked stale in both cases, as it holds the position or direction.
// Precalc is called here for its last step, which moves the halo and flare along.
void Light::OnTransformChanged() {
    if (IsInLightList()) {
        ReloadTransform();
        Precalc();
    }
    m_VertexLightDataValid = false;
}

// -1 means that the light has no setting of its own and follows the current quality level.
int Light::GetShadowResolution() const {
    return m_Shadows.m_Resolution == -1 ? GetRenderQuality().shadowResolution : m_Shadows.m_Resolution;
}

// Rejects lights too small to reach anything. Directional and area lights pass whatever their
// range, and a NaN range or angle fails because the comparison is false.
bool Light::IsValidToRender() const {
    if (m_Type == kLightSpot)
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    if (m_Type == kLightPoint)
        return m_Range >= 1e-8f;
    return true;
}

// Takes the squared distance, which saves the caller a square root. With range 10 and distance 5,
// 25 * 25 / 100 is 6.25 and the result 1 / 7.25, about 0.14. At the full range it is 1 / 26, about
// 0.04, so the light does not fade to exactly zero there. The range must be above 0.
float Light::Attenuate(float distanceSquared) const {
    return 1.0f / (1.0f + distanceSquared * 25.0f / (m_Range * m_Range));
}

// The light keywords exclude each other, so all five are turned off before this light's own is
// turned on. The loop needs their numbers to stay contiguous, with spot first and point cookie
// last.
void Light::SetLightKeyword() const {
    for (int k = kKeywordSpot; k <= kKeywordPointCookie; ++k)
        g_ShaderKeywords.Disable(k);
    g_ShaderKeywords.Enable(m_KeywordIndex);
}

// Publishes the colour and attenuation texture for the shaders. Here the factor scales alpha as
// well, while SetupVertexLight scales only red, green and blue.
void Light::SetLightShaderParams(float factor) const {
    GfxDevice& device = GetGfxDevice();
    static const int colorIndex = FindBuiltinVectorParam("_LightColor0");
    device.GetBuiltinParamValues().SetVector(colorIndex, m_FinalColor.r * factor, m_FinalColor.g * factor,
                                             m_FinalColor.b * factor, m_FinalColor.a * factor);
    // A directional light without a cookie ends here; the global texture property then keeps its
    // earlier value.
    if (m_AttenuationTexture == 0)
        return;
    Texture* texture = dynamic_object_cast<Texture>(Object::IDToPointer(m_AttenuationTexture));
    // Only the ID was stored by Precalc, so the texture may be gone by now; it is looked up at
    // each use and skipped when not found.
    if (texture == nullptr)
        return;
    static Tincture::CachedPropertyID textureProperty("_LightTexture0");
    Tincture::GetGlobalProperties().SetTextureWithID(textureProperty.Get(), texture->GetTextureID(), texture->GetGLWidth(),
                                                     texture->GetGLHeight(), 1.0f / float(texture->GetGLWidth()),
                                                     1.0f / float(texture->GetGLHeight()), 1.0f, 1.0f);
}

// Builds the matrix from world space to light texture coordinates: worldToLight is applied first,
// then the mapping of the texture mode. In a mode without a texture, out is left untouched, so the
// caller must not rely on it being written.
void Light::ComputeLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const {
    Matrix4x4f m;
    switch (m_TextureMode) {
    case kLightTexDirectionalCookie: {
        // Scaling comes before the shift, which centres the cookie on the light's axis. With size
        // 10, a local x of -5 becomes -0.5 and then 0, and 5 becomes 1. Depth is flattened to 0
        // because the cookie does not change along the light.
        const float s = 1.0f / m_CookieSize;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(s, s, 0.0f));
        Matrix4x4f translate;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        m = translate * scale;
        break;
    }
    case kLightTexPoint: {
        const float s = 1.0f / m_Range;
        m.SetScale(Vector3f(s, s, s));
        break;
    }
    case kLightTexSpot: {
        const float s = 1.0f / m_Range;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(s, s, s));
        Matrix4x4f projection;
        projection(3, 0) = 0.0f;
        projection(3, 1) = 0.0f;
        // Makes w grow with depth, so that the divide by w narrows the cone to a fixed width. At
        // 30 degrees the value is 2 / 3.732, about 0.536. With range 10 and depth 10, the cone's
        // edge lies at x 2.68, scaled to 0.268, and 0.268 / 0.536 gives 0.5. The edge thus lands
        // on 0.5 at every depth.
        projection(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        projection(3, 3) = 0.0f;
        m = projection * scale;
        break;
    }
    default:
        return;
    }
    out = m * worldToLight;
}

// Fills the cached data from the stored position and the current direction. The fourth position
// component tells a place (1) from a direction (0), and a spot angle of -1 stands for a light
// without a cone.
void Light::ComputeVertexLightData() {
    GfxVertexLight& data = m_VertexLightData;
    switch (m_Type) {
    case kLightSpot: {
        const Vector3f forward = GetForward();
        data.position[0] = m_WorldPosition.x;
        data.position[1] = m_WorldPosition.y;
        data.position[2] = m_WorldPosition.z;
        data.position[3] = 1.0f;
        data.spotDirection[0] = forward.x;
        data.spotDirection[1] = forward.y;
        data.spotDirection[2] = forward.z;
        data.spotDirection[3] = 0.0f;
        data.spotAngle = m_SpotAngle;
        data.attenuation = LightQuadraticAttenuation(m_Range);
        break;
    }
    case kLightDirectional: {
        const Vector3f forward = GetForward();
        data.position[0] = forward.x;
        data.position[1] = forward.y;
        data.position[2] = forward.z;
        data.position[3] = 0.0f;
        data.spotDirection[0] = 1.0f;
        data.spotDirection[1] = data.spotDirection[2] = data.spotDirection[3] = 0.0f;
        data.spotAngle = -1.0f;
        data.attenuation = 0.0f;
        break;
    }
    case kLightPoint:
        data.position[0] = m_WorldPosition.x;
        data.position[1] = m_WorldPosition.y;
        data.position[2] = m_WorldPosition.z;
        data.position[3] = 1.0f;
        data.spotDirection[0] = 1.0f;
        data.spotDirection[1] = data.spotDirection[2] = data.spotDirection[3] = 0.0f;
        data.spotAngle = -1.0f;
        data.attenuation = LightQuadraticAttenuation(m_Range);
        break;
    // An area light sets no position, direction or attenuation here; those fields keep what they
    // held, and only type, colour and range below are filled.
    case kLightArea:
        break;
    default:
        TAVRO_LOG_AT("Unsupported light type", kError, GetInstanceID());
        break;
    }
    data.type = m_Type;
    data.color[0] = m_FinalColor.r;
    data.color[1] = m_FinalColor.g;
    data.color[2] = m_FinalColor.b;
    data.color[3] = m_FinalColor.a;
    data.range = m_Range;
}

void Light::SetupVertexLight(int deviceLight, float factor) {
    if (!m_VertexLightDataValid) {
        ComputeVertexLightData();
        m_VertexLightDataValid = true;
    }
    // The factor goes into a copy, so the cache stays unscaled and the next call may pass another
    // factor. Colours are taken from m_FinalColor again for the same reason; alpha is not scaled.
    GfxVertexLight data = m_VertexLightData;
    data.color[0] = m_FinalColor.r * factor;
    data.color[1] = m_FinalColor.g * factor;
    data.color[2] = m_FinalColor.b * factor;
    data.color[3] = m_FinalColor.a;
    GetGfxDevice().SetLight(deviceLight, data);
}

// Recomputes everything derived from the authored values. It reads the whole state rather than the
// one changed value, so it can be called after any change and as often as needed. Types without a
// case keep their earlier keyword, texture and mode.
void Light::Precalc() {
    Texture* cookie = GetCookie();
    switch (m_Type) {
    case kLightPoint:
        if (cookie != nullptr) {
            m_AttenuationTexture = cookie->GetInstanceID();
            m_KeywordIndex = kKeywordPointCookie;
        } else {
            m_AttenuationTexture = g_BuiltinAttenuationTexture;
            m_KeywordIndex = kKeywordPoint;
        }
        m_TextureMode = kLightTexPoint;
        break;
    case kLightDirectional:
        if (cookie != nullptr) {
            m_AttenuationTexture = cookie->GetInstanceID();
            m_TextureMode = kLightTexDirectionalCookie;
            m_KeywordIndex = kKeywordDirectionalCookie;
        } else {
            m_AttenuationTexture = 0;
            m_TextureMode = kLightTexNone;
            m_KeywordIndex = kKeywordDirectional;
        }
        break;
    case kLightSpot: {
        int32_t texture = cookie != nullptr ? cookie->GetInstanceID() : 0;
        // A spot light without a cookie takes the default one from the render settings; while
        // there are no settings the ID stays 0 and SetLightShaderParams binds no texture.
        if (texture == 0)
            if (RenderSettings* settings = GetRenderSettingsPtr())
                texture = settings->GetDefaultSpotCookie();
        m_AttenuationTexture = texture;
        m_TextureMode = kLightTexSpot;
        m_KeywordIndex = kKeywordSpot;
        break;
    }
    default:
        break;
    }
    // The conversion must precede the intensity, since the curve is not linear. In linear space a
    // channel of 0.5 at intensity 2 becomes 0.214 * 2, about 0.43; multiplying first would give 1.
    // Alpha is not converted, only multiplied.
    ColorRGBAf color = m_Color;
    if (GetActiveColorSpace() == kLinearColorSpace) {
        color.r = GammaToLinearChannel(color.r);
        color.g = GammaToLinearChannel(color.g);
        color.b = GammaToLinearChannel(color.b);
    }
    m_FinalColor = ColorRGBAf(color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                              color.a * m_Intensity);
    // Half the angle in radians: 30 degrees gives 15 degrees, about 0.262.
    const double half = double(m_SpotAngle) * 0.5 / 360.0 * 2.0 * 3.14159265358979323846;
    m_CotanHalfSpotAngle = float(std::cos(half) / std::sin(half));
    m_InvCosHalfSpotAngle = float(1.0 / std::cos(half));
    // These come last because the flare is drawn with the final colour computed above.
    SetupHalo();
    SetupFlare();
}

// Brings the halo entry in line with the light: creates it when first needed, updates it while the
// light is live, and deletes it once the flag, the component or the object is switched off. Safe
// to repeat, since an existing handle is reused. A failed creation leaves the handle 0, and the
// next call tries again.
void Light::SetupHalo() {
    GameObject* gameObject = GetGameObject();
    const bool live = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    if (m_DrawHalo && live) {
        if (m_HaloHandle == 0) {
            if (g_LightEffectHooks.addHalo == nullptr)
                return;
            m_HaloHandle = g_LightEffectHooks.addHalo();
            if (m_HaloHandle == 0)
                return;
        }
        const RenderSettings* settings = GetRenderSettingsPtr();
        const float strength = settings != nullptr ? settings->GetHaloStrength() : 0.5f;
        // The halo uses the authored colour, not the final one, so no colour space conversion
        // applies. With strength 0.5, intensity 1 and alpha 1, k is 0.5: a red of 1 becomes 128, a
        // green of 0.5 becomes 64, and a range of 10 gives a size of 5.
        const float k = strength * m_Intensity * m_Color.a;
        const uint8_t color[4] = {ColorByte(m_Color.r * k), ColorByte(m_Color.g * k), ColorByte(m_Color.b * k),
                                  ColorByte(m_Color.a * k)};
        if (g_LightEffectHooks.updateHalo != nullptr)
            g_LightEffectHooks.updateHalo(m_HaloHandle, m_WorldPosition, color, strength * m_Range,
                                          gameObject->GetLayerMask());
    } else if (m_HaloHandle != 0) {
        if (g_LightEffectHooks.deleteHalo != nullptr)
            g_LightEffectHooks.deleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

// Follows the same create, update and delete pattern as SetupHalo, but an empty handle is -1, so 0
// is a valid flare.
void Light::SetupFlare() {
    GameObject* gameObject = GetGameObject();
    const bool live = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    // Only a flare asset counts (loaded first when it is stored but not in memory yet).
    const bool hasFlare = PPtrResolveOfClass(m_Flare.GetInstanceID(), kFlareClassID) != nullptr;
    if (hasFlare && live) {
        const bool directional = m_Type == kLightDirectional;
        // A directional light has no place, so its direction is passed in the position argument,
        // and the directional flag tells the hook how to read it.
        const Vector3f position = directional ? GetForward() : m_WorldPosition;
        if (m_FlareHandle == -1) {
            if (g_LightEffectHooks.addFlare == nullptr)
                return;
            m_FlareHandle = g_LightEffectHooks.addFlare();
            if (m_FlareHandle == -1)
                return;
        }
        const RenderSettings* settings = GetRenderSettingsPtr();
        if (g_LightEffectHooks.updateFlare != nullptr)
            g_LightEffectHooks.updateFlare(m_FlareHandle, m_Flare.GetInstanceID(), position, directional,
                                           settings != nullptr ? settings->GetFlareStrength() : 1.0f, m_FinalColor,
                                           settings != nullptr ? settings->GetFlareFadeSpeed() : 3.0f,
                                           gameObject->GetLayerMask(), 6u);
    } else if (m_FlareHandle != -1) {
        if (g_LightEffectHooks.deleteFlare != nullptr)
            g_LightEffectHooks.deleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

namespace {

// The flare asset is a class of the flare module; in files the reference is typed "PPtr<Flare>".
struct FlareReference {
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Flare>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

// Carries the light's colour through serialisation as four named floats under the type name
// "ColorRGBA".
struct LightColor {
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(r, "r", 1);
        transfer.Transfer(g, "g", 1);
        transfer.Transfer(b, "b", 1);
        transfer.Transfer(a, "a", 1);
    }
};

// Wraps the mask so that it is stored as a versioned "BitField" holding m_Bits, not as a bare
// integer.
struct LightCullingMask {
    uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(bits, "m_Bits", 0x400001);
    }
};

} // namespace

// One body serves reading and writing. Colour, flare and mask go through temporary structs that
// are filled from the member and copied back afterwards: a read brings in the new value, and a
// write puts back the same one. The derived state is not stored; AwakeFromLoad rebuilds it through
// Precalc.
template <class TransferFunction> void Light::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", 0x800);
    LightColor color{m_Color.r, m_Color.g, m_Color.b, m_Color.a};
    transfer.Transfer(color, "m_Color", 0x800 | 0x200000);
    m_Color = ColorRGBAf(color.r, color.g, color.b, color.a);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", 0x800);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", 0x800);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", 0x800);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", 0x800000);
    // Part of the stored layout: it has to stay between the flag fields and the flare reference.
    transfer.Align();
    FlareReference flare{m_Flare.GetInstanceID()};
    transfer.Transfer(flare, "m_Flare");
    m_Flare.SetInstanceID(flare.instanceID);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    LightCullingMask mask{m_CullingMask};
    transfer.Transfer(mask, "m_CullingMask");
    m_CullingMask = mask.bits;
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

// Light::Transfer is a template defined in this file, so the registration that instantiates it has
// to be here as well.
void RegisterLightTransfer() {
    RegisterObjectTransfer<Light>();
}
