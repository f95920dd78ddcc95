#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/PPtr.h"
#include "engine/gfx/GfxDeviceTypes.h"

class Texture;

// The kinds of light, as the script API numbers them: the device's vertex-light kinds (engine/gfx/GfxDeviceTypes.h)
// and the area light, which only baking knows.
inline constexpr LightType kLightArea = LightType(3);

enum LightRenderMode : int32_t { kLightRenderAuto = 0, kLightRenderImportant = 1, kLightRenderNotImportant = 2 };
enum LightmappingMode : int32_t { kLightmappingRealtimeOnly = 0, kLightmappingAuto = 1, kLightmappingBakedOnly = 2 };
enum ShadowType : int32_t { kShadowNone = 0, kShadowHard = 1, kShadowSoft = 2 };
enum LightTextureMode : int32_t { kLightTexSpot = 0, kLightTexPoint = 1, kLightTexDirectionalCookie = 2,
                                  kLightTexNone = 3 };

struct ShadowSettings {
    int32_t m_Type = kShadowNone;
    int32_t m_Resolution = -1; // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    // Back to the defaults above.
    void Reset() { *this = ShadowSettings(); }

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

// A light source on a game object. While it is enabled on an active game object it is a member of the light manager
// (engine/render/lighting/LightManager.h), which every camera's cull walks. The light keeps the values the render
// loops would otherwise recompute per object: its world-to-light matrix and position (reloaded when the transform
// changes), the final colour (colour x intensity, linearised in linear colour space), the spot-cone terms, the
// attenuation or cookie texture, the shader keyword of its variant and the device's fixed-function record.
// Halo and flare entries are kept as handles; their managers plug in through LightEffectHooks. Main thread only.
class Light : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Light, Behaviour, 108, false)

    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    static void InitializeClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    LightType GetType() const { return LightType(m_Type); }
    void SetType(LightType type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Limited to 0 to 8; NaN gives 0.
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    // Values that are not above 0 (NaN included) give 0.
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    void SetShadowSettings(const ShadowSettings& shadows) { m_Shadows = shadows; }
    int GetShadows() const { return m_Shadows.m_Type; }
    void SetShadows(int type) { m_Shadows.m_Type = type; }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetLightmappingMode() const { return m_Lightmapping; }
    void SetLightmappingMode(int mode) { m_Lightmapping = mode; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool value) { m_ActuallyLightmapped = value; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool value);
    Texture* GetCookie() const;
    void SetCookie(Texture* cookie);
    int32_t GetFlareInstanceID() const { return m_Flare.GetInstanceID(); }
    void SetFlareInstanceID(int32_t id) { m_Flare.SetInstanceID(id); }

    // Run-time values.
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    int32_t GetAttenuationTexture() const { return m_AttenuationTexture; }
    int GetTextureMode() const { return m_TextureMode; }
    int GetKeywordIndex() const { return m_KeywordIndex; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    bool IsVertexLightDataValid() const { return m_VertexLightDataValid; }
    const GfxVertexLight& GetVertexLightData() const { return m_VertexLightData; }
    // The rotation of the transform applied to (0, 0, 1).
    Vector3f GetForward() const;
    // The light's world matrix without scale (the inverse of the world-to-light matrix).
    Matrix4x4f GetLocalToWorldNoScale() const;

    // The light's own shadow resolution, or the quality level's when it is -1.
    int GetShadowResolution() const;
    bool IsValidToRender() const;
    // 1 / (1 + d^2 * 25 / range^2).
    float Attenuate(float distanceSquared) const;
    // Clears the five light keywords in the global set and sets the light's own.
    void SetLightKeyword() const;
    // "_LightColor0" = final colour x factor; binds "_LightTexture0" when the light has a texture.
    void SetLightShaderParams(float factor) const;
    // The "_LightMatrix0" of the light's texture mode times worldToLight; out is not written for mode None.
    void ComputeLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    // Recomputes the fixed-function record when stale and hands it to the device with the colour x factor.
    void SetupVertexLight(int deviceLight, float factor);
    void ComputeVertexLightData();

    // Derived values (texture, keyword, final colour, spot terms), then halo and flare.
    void Precalc();
    void SetupHalo();
    void SetupFlare();
    // Reloads the matrix and position when a member of the light manager; always marks the record stale.
    void OnTransformChanged();

    // Light-manager list links (LightManager.h owns them).
    Light* m_ListPrev = nullptr;
    Light* m_ListNext = nullptr;
    bool IsInLightList() const { return m_ListNext != nullptr; }

    static const char* GetTypeString() { return "Light"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void ReloadTransform();

    Matrix4x4f m_WorldToLocal;
    Vector3f m_WorldPosition;
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    ColorRGBAf m_FinalColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    PPtr<Object> m_Flare;
    PPtr<Texture> m_Cookie;
    uint32_t m_CullingMask = 0xffffffffu;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 3.7320507f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_RenderMode = kLightRenderAuto;
    int32_t m_Lightmapping = kLightmappingAuto;
    int32_t m_Type = kLightPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    int32_t m_AttenuationTexture = 0;
    int32_t m_TextureMode = kLightTexNone;
    int32_t m_KeywordIndex = 1;
    int32_t m_HaloHandle = 0;
    int32_t m_FlareHandle = -1;
    GfxVertexLight m_VertexLightData;
    bool m_VertexLightDataValid = false;
};

// The seams to the halo and flare managers and to the built-in light textures, filled by their owners. A null
// function means the manager is absent: the light keeps no handle.
struct LightEffectHooks {
    int (*addHalo)() = nullptr; // 0: no handle
    void (*updateHalo)(int handle, const Vector3f& position, const uint8_t color[4], float size, uint32_t layers) =
        nullptr;
    void (*deleteHalo)(int handle) = nullptr;
    int (*addFlare)() = nullptr; // -1: no handle
    void (*updateFlare)(int handle, int32_t flare, const Vector3f& position, bool directional, float brightness,
                        const ColorRGBAf& color, float fadeSpeed, uint32_t layers, uint32_t ignoreLayers) = nullptr;
    void (*deleteFlare)(int handle) = nullptr;
};
void SetLightEffectHooks(const LightEffectHooks& hooks);
const LightEffectHooks& GetLightEffectHooks();

// The built-in attenuation texture point lights use without a cookie (instance ID; 0 = none).
void SetBuiltinLightAttenuationTexture(int32_t instanceID);
int32_t GetBuiltinLightAttenuationTexture();

// sRGB to linear for one colour channel: c / 12.92 up to 0.04045, the power curve above, c^2.4 from 1 on.
float GammaToLinearChannel(float c);
