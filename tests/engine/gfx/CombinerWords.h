#pragma once

#include <cstdint>

// Texture-combiner words as the fixed-function tests write them: A in bits 16-23 (source 16-17, modifier 18-19),
// B in bits 0-7 (source 0-1, modifier 2-3), operation in 8-14, scale in 24-31.
constexpr uint32_t CombinerWord(uint32_t op, uint32_t srcA, uint32_t modA, uint32_t srcB, uint32_t modB,
                                uint32_t scale = 1) {
    return (scale << 24) | (modA << 18) | (srcA << 16) | (op << 8) | (modB << 2) | srcB;
}
// texture * previous
constexpr uint32_t kModulateTexturePrev = CombinerWord(1, 1, 0, 0, 0);
// texture alone
constexpr uint32_t kReplaceTexture = CombinerWord(0, 1, 0, 0, 0);
