#pragma once

#include <cstdint>

// A packed colour of four 8-bit channels. As a 32-bit value r is the lowest byte and a the highest, whatever the
// byte order of the machine.
struct ColorRGBA32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr ColorRGBA32(uint32_t packed)
        : r(uint8_t(packed)), g(uint8_t(packed >> 8)), b(uint8_t(packed >> 16)), a(uint8_t(packed >> 24)) {}

    constexpr uint32_t GetUInt32() const {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }
    constexpr void SetUInt32(uint32_t packed) { *this = ColorRGBA32(packed); }

    constexpr bool operator==(const ColorRGBA32& o) const { return GetUInt32() == o.GetUInt32(); }
    constexpr bool operator!=(const ColorRGBA32& o) const { return !(*this == o); }

    // Stored as one field "rgba", the packed value (r in the lowest byte, which is also the memory order on the
    // little-endian systems the engine runs on).
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (TransferFunction::IsTypeTreeTransfer()) {
            // Only the field's address is recorded (so it gets its offset in the object). The colour is byte-aligned,
            // so no uint32_t reference may be bound to it: the node is described by hand around a stand-in value.
            uint32_t sizeStandIn = 0;
            transfer.BeginTransfer("rgba", "unsigned int", this, 0);
            transfer.TransferBasicData(sizeStandIn);
            transfer.EndTransfer();
        } else {
            uint32_t rgba = GetUInt32();
            transfer.Transfer(rgba, "rgba");
            if constexpr (TransferFunction::IsReading())
                SetUInt32(rgba);
        }
    }
};
