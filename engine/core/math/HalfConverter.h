#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Float to IEEE 754 half conversion by table lookup: one table entry per float exponent
// byte gives the half's exponent bits and the shift for the mantissa. The mantissa is
// truncated; overflow gives infinity; the sign is kept (also on zero).
struct HalfConverter {
    uint16_t base[256];
    uint8_t shift[256];
    bool ready = false;

    void InitTables();

    // Builds the tables on first use. For use from several threads, share the converter
    // from GetHalfConverter(), which is built before it is handed out.
    uint16_t ConvertFloatToHalf(float value) {
        if (!ready)
            InitTables();
        uint32_t f;
        memcpy(&f, &value, sizeof(f));
        const uint32_t e = (f * 2u) >> 24;
        const uint32_t mantissa = f & 0x7fffffu;
        uint16_t half = static_cast<uint16_t>(((f >> 16) & 0x8000u) | base[e] | (mantissa >> shift[e]));
        // A NaN whose payload lies only in the low mantissa bits would truncate to
        // infinity; keep it a NaN.
        if (e == 255 && mantissa != 0 && (half & 0x3ffu) == 0)
            half |= 0x200u;
        return half;
    }
    void ConvertFloatsToHalves(const float* in, uint16_t* out, size_t count) {
        for (size_t i = 0; i < count; ++i)
            out[i] = ConvertFloatToHalf(in[i]);
    }
};

// The process-wide converter, tables already built (thread-safe first use).
HalfConverter& GetHalfConverter();

// Exact widening of a half to a float (denormals, infinities and NaN payloads kept).
float HalfToFloat(uint16_t half);
