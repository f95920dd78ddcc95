#include "engine/render/Light.h"

#include <cmath>

Light::Light(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Light::~Light() = default;

void Light::Reset() {
    Behaviour::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_CullingMask = 0xffffffffu;
    Precalc();
}

void Light::SetType(LightType type) {
    m_Type = type;
    SetPrecalcDirty();
    Precalc();
}

void Light::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    Precalc();
}

void Light::SetIntensity(float intensity) {
    // Comparisons with NaN are false, so NaN falls through to 0 instead of travelling into the lighting.
    m_Intensity = intensity > 8.0f ? 8.0f : (intensity >= 0.0f ? intensity : 0.0f);
    Precalc();
}

void Light::SetRange(float range) {
    m_Range = range > 0.0f ? range : 0.0f;
    SetPrecalcDirty();
    Precalc();
}

void Light::Precalc() {
    m_PrecalcDirty = false;
}
