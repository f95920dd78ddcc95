#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/PPtr.h"

class Camera;
class Material;
class Texture2D;

// The scene's fog, ambient light, skybox material, halo and flare strengths and default halo and spot-cookie
// textures (manager-context slot 18). Every setter pushes fog and ambient to the device's built-in values at once;
// loading the scene re-applies everything. The forward and vertex-lit loops call SetupAmbient before they draw;
// lights take their default spot cookie here and flares their fog factor. Main thread only.
class RenderSettings : public LevelGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104, false)

    RenderSettings(MemLabelId label, ObjectCreationMode mode);
    ~RenderSettings() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // Fog parameters, the global fog mode and the fog colour (linearised in linear colour space) to the device.
    void ApplyFogAndAmbient() const;
    // Ambient (linearised in linear space) x 0.5 to the device's fixed-function ambient.
    void SetupAmbient() const;
    // "_HaloFalloff" = the halo texture, or the built-in falloff texture.
    void ApplyHaloTexture() const;
    // 0 with fog off, else 1 - exp(-(d * density)^2) whatever the mode.
    float CalcFogFactor(float distance) const;
    // The spot cookie's instance ID, or the built-in default cookie's (0 when there is none).
    int32_t GetDefaultSpotCookie() const;

    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color);
    bool GetFog() const { return m_Fog; }
    void SetFog(bool fog);
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode);
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& color);
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density);
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float start);
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float end);
    float GetHaloStrength() const { return m_HaloStrength; }
    void SetHaloStrength(float value) { m_HaloStrength = value; }
    float GetFlareStrength() const { return m_FlareStrength; }
    void SetFlareStrength(float value) { m_FlareStrength = value; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    void SetFlareFadeSpeed(float value) { m_FlareFadeSpeed = value; }
    Material* GetSkyboxMaterial() const;
    void SetSkyboxMaterial(Material* material);
    int32_t GetHaloTextureID() const { return m_HaloTexture.GetInstanceID(); }
    void SetHaloTextureID(int32_t id) { m_HaloTexture.SetInstanceID(id); }
    int32_t GetSpotCookieID() const { return m_SpotCookie.GetInstanceID(); }
    void SetSpotCookieID(int32_t id) { m_SpotCookie.SetInstanceID(id); }

    static const char* GetTypeString() { return "RenderSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    ColorRGBAf m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    bool m_Fog = false;
    int32_t m_FogMode = 3;
    ColorRGBAf m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    float m_FogDensity = 0.01f;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
};

// The scene's settings, or null when none is loaded.
RenderSettings* GetRenderSettingsPtr();

// The process-wide fog mode the settings last applied: 0 with fog off, else the fog mode.
int GetGlobalFogMode();

// Built-in textures the settings fall back to, set by the texture module when it makes them (instance IDs, 0 =
// none): the light attenuation texture ("_LightTextureB0"), the halo falloff and the default spot cookie.
void SetRenderSettingsBuiltinTextures(int32_t attenuation, int32_t haloFalloff, int32_t spotCookie);

// The skybox behaviour (class 45): only its material is read here.
class Skybox : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Skybox, Behaviour, 45, false)

    Skybox(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Skybox() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    Material* GetMaterial() const;
    void SetMaterial(Material* material);

    static const char* GetTypeString() { return "Skybox"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_CustomSkybox, "m_CustomSkybox");
    }

private:
    PPtr<Material> m_CustomSkybox;
};

// Draws the skybox with the material for the camera: a large cube around the camera, one face per pass for a
// six-pass skybox shader, else the whole cube (positions doubling as cube-map directions) per pass. The device
// matrices are restored afterwards.
void DrawSkybox(Material* material, const Camera& camera);

// The class's start-up registration of "_LightTextureB0" and "_HaloFalloff" in the property-name registry.
void RegisterRenderSettingsPropertyIDs();
void RegisterRenderSettingsClasses();
void RegisterRenderSettingsTransfers();
