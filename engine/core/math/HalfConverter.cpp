#include "engine/core/math/HalfConverter.h"

void HalfConverter::InitTables() {
    for (int i = 0; i < 256; ++i) {
        const int x = i - 127;
        if (x < -24) {
            // Too small even for a half denormal: signed zero.
            base[i] = 0;
            shift[i] = 24;
        } else if (x <= -15) {
            // Half denormal: the implicit leading bit moves into the mantissa.
            base[i] = static_cast<uint16_t>(0x0400 >> (-x - 14));
            shift[i] = static_cast<uint8_t>(-x - 1);
        } else if (x <= 15) {
            base[i] = static_cast<uint16_t>((x + 15) << 10);
            shift[i] = 13;
        } else if (x <= 127) {
            // Overflow: infinity.
            base[i] = 0x7C00;
            shift[i] = 24;
        } else {
            // Infinity or NaN, keeping the top mantissa bits.
            base[i] = 0x7C00;
            shift[i] = 13;
        }
    }
    ready = true;
}

HalfConverter& GetHalfConverter() {
    static HalfConverter converter = [] {
        HalfConverter c;
        c.InitTables();
        return c;
    }();
    return converter;
}

float HalfToFloat(uint16_t half) {
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1fu;
    uint32_t mantissa = half & 0x3ffu;
    uint32_t bits;
    if (exponent == 0x1f) {
        bits = sign | 0x7f800000u | (mantissa << 13);
    } else if (exponent != 0) {
        bits = sign | ((exponent + 112u) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        // Denormal half: normalise into a float, which has the range for it.
        exponent = 113;
        while ((mantissa & 0x400u) == 0) {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (exponent << 23) | ((mantissa & 0x3ffu) << 13);
    }
    float value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}
