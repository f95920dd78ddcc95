#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Vector3.h"

class Camera;
class Material;

// Lens flares: screen-aligned sprite chains drawn over a camera's image where a flare source (a LensFlare component
// or a light with a flare) is visible. The manager keeps one record per source and, per camera that shows flares
// (one with an enabled FlareLayer), one visibility value per record, faded in at the source's fade speed and out at
// half of it. Camera::Render calls RenderFlares for such cameras after the scene. Main thread only.

// One sprite of a flare: an image of the flare texture placed along the axis from the source (position 0) through
// the screen centre (position 1).
struct FlareElement {
    int imageIndex = 0;
    float position = 0.0f;
    float size = 0.0f;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    bool useLightColor = false;
    bool rotate = false;
    bool zoom = false;
    bool fade = false;
};

// The flare asset as the drawing reads it; the asset class (Flare.h) holds one.
struct FlareData {
    int32_t texture = 0;     // instance ID of a Texture
    int textureLayout = 0;   // 0: one large + four small; 1: one large, two mid, eight small; n >= 2: (n-1)^2 grid
    bool useFog = false;
    std::vector<FlareElement> elements;
    float halfTexelX = -1.0f, halfTexelY = -1.0f; // cached on first draw
};
// The drawing data of the flare asset `flareInstanceID` names (loaded when it is stored but not in memory yet);
// null when it names no flare.
FlareData* ResolveFlare(int32_t flareInstanceID);

// A vertex of the flare quads: position, colour (RGBA bytes), one texture coordinate.
struct FlareVertex {
    float x, y, z;
    uint8_t color[4];
    float u, v;
};
// The image rectangle (uMin, vMin, uMax, vMax) of image `index` for a texture layout, with half-texel insets.
void GetFlareImageRect(int layout, int index, float hx, float hy, float out[4]);
// Appends four vertices per element for a flare at view position `p` with brightness `b` and source colour `c`.
void BuildFlareVertices(const FlareData& flare, const Vector3f& p, float brightness, const ColorRGBAf& sourceColor,
                        std::vector<FlareVertex>& out);

class FlareManager {
public:
    struct Record {
        ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
        Vector3f position;
        int32_t flare = 0;
        uint32_t layerBit = 0xffffffffu;
        uint32_t ignoreLayers = 0xffffffffu;
        float brightness = 0.0f;
        float fadeSpeed = 3.0f;
        bool directional = false;
        bool used = true;
    };

    int AddFlare();
    void UpdateFlare(int handle, int32_t flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layerBit, uint32_t ignoreLayers);
    void DeleteFlare(int handle);
    void AddCamera(const Camera* camera);
    void RemoveCamera(const Camera* camera);

    // Updates the visibility values of `camera` (the current camera when null); deltaTime < 0 means "the frame's".
    void Update(const Camera* camera = nullptr, float deltaTime = -1.0f);
    // Updates, then draws the current camera's flares with the built-in "Hidden/Internal-Flare" shader.
    void RenderFlares();

    const std::vector<Record>& GetRecords() const { return m_Records; }
    // Null when the camera shows no flares.
    const std::vector<float>* GetVisibility(const Camera* camera) const;
    // Forgets everything (tests, shut-down).
    void Clear();

private:
    std::vector<Record> m_Records;
    std::map<const Camera*, std::vector<float>> m_Visibility;
};

// Created on first use, which also makes the flare material from "Hidden/Internal-Flare" (none when the shader is
// missing: then no flare is ever drawn).
FlareManager& GetFlareManager();
// The flare material (null when the shader was missing at the manager's creation).
Material* GetFlareMaterial();
// The lights' flare hooks (Light::SetupFlare) through this manager.
void InstallLightFlareHooks();
