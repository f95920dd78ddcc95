#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBA32.h"

// The table built from a gradient for fast per-particle evaluation: the packed colour at each distinct key time,
// and 2^24 / span + 1 for each span between neighbouring times. BuildLookup never writes inverseSpans[0].
struct GradientLookup {
    uint32_t colors[16] = {};
    uint32_t times[16] = {};
    uint32_t inverseSpans[16] = {};
    uint32_t count = 0;
};

// A colour gradient over the time 0 … 1: up to eight colour keys and up to eight alpha keys, with times as 16-bit
// fractions (65535 is 1.0) so that evaluation is integer arithmetic. Colour key i is bytes r, g, b of m_Keys[i];
// alpha key i is byte a of m_Keys[i]. Key times ascend within each kind.
class GradientNEW {
public:
    static constexpr int kMaxKeys = 8;

    // Two white, opaque colour and alpha keys at 0 and 1.
    GradientNEW();

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;

    // The packed colour (ColorRGBA32 byte order) at time; times outside 0 … 1 (and NaN, as 0) are clamped.
    uint32_t EvaluateFixed(float time) const;
    void BuildLookup(GradientLookup& out) const;

    // Repairs key counts after reading stored data: a kind with fewer than two keys gets two keys of its first
    // key's colour or alpha spanning 0 … 1; counts above eight (corrupt data) are reported and cut to eight.
    void RepairKeyCounts();
};
