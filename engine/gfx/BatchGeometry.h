#pragma once

#include <cstddef>
#include <cstdint>

struct SpriteRenderData;

// How the device's batching operations fill their shared buffers. Every destination has room for what the call
// writes: the callers check their limits first.

// A static batch: `source`'s indices appended after the `count` already in `destination`, unchanged. For a strip, a
// buffer that already holds indices first gets a copy of its last index and the first new index (two degenerate
// triangles join the strips), and an odd count repeats its last index so every strip starts with the same winding.
// `count` grows by everything written.
void AppendStaticBatchIndices(uint16_t* destination, int& count, const uint16_t* source, int indexCount, bool strip);

// A dynamic batch: every source index moved from the source range that starts at `firstVertex` to the batch
// vertices that start at `destinationBase` (16-bit arithmetic). A strip joins the indices already written before
// `destination` (`writtenBefore` of them, whose last is `destination[-1]`) as the static batch does, and an odd count
// repeats its last index. Answers the number of values written. Quads are turned into triangles before.
int AppendDynamicBatchIndices(uint16_t* destination, size_t writtenBefore, const uint16_t* source, int indexCount,
                              uint32_t firstVertex, uint32_t destinationBase, bool strip);

// A sprite in a dynamic batch: its vertices transformed by `matrix` into `vertices` in the batch layout of
// `channelMask` (bit 1 normal, bit 5 tangent), through the sprite module's hook, and its indices copied after them,
// each plus `baseVertex`. False, with nothing written, when no sprite module installed the hook.
bool AppendBatchGeometry(uint8_t* vertices, uint16_t* indices, uint32_t channelMask, const float matrix[16],
                         const SpriteRenderData& sprite, int vertexCount, const uint16_t* sourceIndices,
                         int indexCount, uint32_t color, uint32_t baseVertex);
