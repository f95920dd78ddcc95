#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBA32.h"

class GradientNEW;

// The table built from a gradient for fast per-particle evaluation (GradientNEW::BuildLookup): the packed colour at
// each distinct key time, and 2^24 / span + 1 for each span between neighbouring times; inverseSpans[0] is never
// written.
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
    // The table of the gradient's distinct key times for fast evaluation.
    void BuildLookup(GradientLookup& out) const;

    // Repairs key counts after reading stored data: a kind with fewer than two keys gets two keys of its first
    // key's colour or alpha spanning 0 … 1; counts above eight (corrupt data) are reported and cut to eight.
    void RepairKeyCounts();

    static const char* GetTypeString() { return "GradientNEW"; }
    // Eight keys, eight colour times, eight alpha times, the two counts, aligned to 4 bytes: 68 bytes. Every field
    // is hidden in the editor (meta flag 1). Reading repairs the key counts.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        static constexpr const char* kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                            "key4", "key5", "key6", "key7"};
        static constexpr const char* kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                  "ctime4", "ctime5", "ctime6", "ctime7"};
        static constexpr const char* kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                  "atime4", "atime5", "atime6", "atime7"};
        const int32_t kHiddenField = 1;
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_Keys[i], kKeyNames[i], kHiddenField);
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], kHiddenField);
        for (int i = 0; i < kMaxKeys; ++i)
            transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], kHiddenField);
        transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kHiddenField);
        transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kHiddenField);
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            RepairKeyCounts();
    }
};
