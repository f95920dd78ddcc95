#pragma once

#include <cstdint>

struct RenderObjectData;
class LightManager;

// Building blocks of the pre-pass lighting path (the loop is PrePassRenderLoop.h).
// The base pass marks each pixel in the stencil buffer: bit 7 always, bit 6 for objects without baked lighting,
// bit 5 beyond the shadow distance, bit 4 is the light-volume mark, and bits 0-3 name the first four layers that some
// light's culling mask excludes, so the lighting pass can skip those pixels per light.

// The base and final passes' order: sorting layer and order (signed halves of sortingKey), queue, lightmap index,
// static-batch key descending, material instance ID, then nearer first (distance descending) and sortingOrderExtra
// descending.
bool PrePassRenderObjectLess(const RenderObjectData& a, const RenderObjectData& b);

// Entry 0: the excluded-layer mask (the complement of the AND of the culling masks of every light with a non-zero
// mask; 0 without such lights). Entries 1-32: the stencil bit of layers 0-31 or -1 (the first excluded layer gets
// bit 3, then 2, 1, 0; later ones none). Entry 33: the number of excluded layers.
void BuildPrePassLayerStencilTable(const LightManager& lights, int table[34]);
void BuildPrePassLayerStencilTable(uint32_t excludedLayers, int table[34]);
