#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/GameObject.h" // Component's inline accessors need it
#include "engine/gfx/GfxDeviceTypes.h"

// The kinds of light, as the script API numbers them: the device's vertex-light kinds (engine/gfx/GfxDeviceTypes.h)
// and the area light, which only baking knows.
inline constexpr LightType kLightArea = LightType(3);

// A light source. So far only the settings that script code reads and writes: the renderer adds the lighting
// itself (its managers, its derived data, its stored form) when it exists; until then recomputing the derived
// data only clears the stale mark.
class Light : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Light, Behaviour, 108, false)

    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    void Reset() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    LightType GetType() const { return m_Type; }
    void SetType(LightType type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Limited to 0 to 8; NaN gives 0.
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    // Values that are not above 0 (NaN included) give 0.
    void SetRange(float range);
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }

    // The derived data (attenuation, bounds) is out of date.
    void SetPrecalcDirty() { m_PrecalcDirty = true; }
    bool IsPrecalcDirty() const { return m_PrecalcDirty; }
    void Precalc();

private:
    LightType m_Type = kLightPoint;
    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    uint32_t m_CullingMask = 0xffffffffu;
    bool m_PrecalcDirty = false;
};
