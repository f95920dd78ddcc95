#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/ColorRGBAf.h"

class GfxDevice;
class Sprite;
struct VertexChannelBindings;

// The drawing rules of the sprite renderer, kept apart from the renderer component: the component (class 212,
// a Renderer of type 4) joins once the Renderer base exists, and calls these for its single and batched draws.

// The tint as drawn: r, g and b converted from sRGB to linear when the colour space is linear (1), alpha never;
// then packed to bytes (below 0 gives 0, above 1 gives 255, else c * 255 + 0.5 truncated).
ColorRGBA32 SpriteDrawColor(const ColorRGBAf& color, int activeColorSpace);

// Channels a sprite supplies for a pass: position, colour and first UV always; normal and tangent when asked.
uint32_t GetSpriteVertexChannels(uint32_t requestedChannels);

// An animation binding drives only "m_Sprite", and only through object-reference curves.
bool SpriteAnimationBindingAccepts(const char* attribute, bool objectReferenceCurve);

// Splitting a run of sprite draws into device batches of at most 2048 indices (a larger sprite alone). Entries
// whose sprite does not resolve (index count < 0) are passed over but stay inside a batch's range.
struct SpriteBatchRange {
    size_t first = 0;
    size_t count = 0;
    int indexTotal = 0;
    int vertexTotal = 0;
};
constexpr int kMaxSpriteBatchIndices = 2048;
// Fills `batches` (emptied first; its storage is kept, so a warm frame allocates nothing).
void SplitSpriteBatches(const int* indexCounts, const int* vertexCounts, size_t count,
                        std::vector<SpriteBatchRange>& batches);

// One entry of a batched draw.
struct SpriteBatchItem {
    const float* worldMatrix = nullptr; // 16 floats
    Sprite* sprite = nullptr;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
};
// Lets the device's DynamicBatchSprite write sprite vertices (MeshDeviceHooks); the sprite module installs it.
void InstallSpriteBatchHook();

// Draws one device batch: the device transforms each sprite on the CPU and draws them at once; every sprite used
// records the batch's fence, so destroying it waits until the device has read its arrays. False, with nothing drawn,
// when the device refuses the batch (no batching hooks, too many vertices, no room in its dynamic buffer).
// `mirrored`: the sprites' matrices mirror them (an odd number of negative scales), so their triangles turned around
// in world space and the device must flip its face culling for the batch as it would for each alone.
bool DrawSpriteBatch(GfxDevice& device, const SpriteBatchItem* items, size_t count, int indexTotal, int vertexTotal,
                     const VertexChannelBindings& channels, uint32_t channelMask, int activeColorSpace,
                     bool mirrored = false);
