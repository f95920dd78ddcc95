#pragma once

#include <cstdint>

#include "engine/gfx/GfxDeviceTypes.h"

class Texture2D;

// The engine's default textures, made in code once after the graphics device exists: the named textures shaders
// refer to ("white", "black", "red", "grey", the grey ramps, "bump", the lightmap stand-ins), the lookup textures
// (light attenuation, halo falloff, random rotations, the LOD dither mask) and one default texture per dimension
// for texture properties without a texture. They are hidden, never saved, and bound to the device's built-in
// texture slots with their texel sizes. The render settings' post-initialise runs InitializeBuiltinTextures; later
// calls do nothing. Main thread.
void InitializeBuiltinTextures();
void RegisterBuiltinTextures();
// Destroys what is left of them and allows a new initialisation (engine shut-down, tests).
void CleanupBuiltinTextures();

// Null when the texture was destroyed (or before initialisation).
Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetAttenuationTexture();
Texture2D* GetHaloTexture();
Texture2D* GetRandomRotationTexture();
TextureID GetBlackTextureID();
// Dimension 0 .. 5 (5: any) → the default texture's device ID; 0 for none.
TextureID GetDefaultTextureIDForDimension(int dimension);

// Contents, also used by tests: the halo falloff of pixel (x, y) of a w × h image; the attenuation at t (0 .. 1).
uint8_t HaloFalloffValue(int x, int y, int width, int height);
float LightAttenuateNormalized(float t);
// The quadratic attenuation factor of a light of range r, 25 / r², which the fixed-function and forward light
// set-ups hand to the device so that it fades as the lookup does.
inline float LightQuadraticAttenuation(float range) {
    return 25.0f / (range * range);
}
