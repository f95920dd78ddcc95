/*
 * Sets the formats that count as supported from the start, and turns the record's plain fields
 * into bytes and back.
 */
#include "engine/gfx/DeviceCaps.h"

#include <algorithm>
#include <cstring>

DeviceCaps::DeviceCaps() {
    for (int format = 0; format <= 14; ++format)
        textureFormatSupported[format] = true;
    renderTextureFormatSupported[7] = true;
    renderTextureFormatSupported[9] = true;
}

const int32_t* g_GlesSpecificCaps = nullptr;

namespace {
constexpr size_t kCapsReplyMax = 288;

// The range ends one byte after combinedCapabilityFlag, so a field declared behind that flag is
// not carried. Reader and writer share this length, which keeps both inside the record.
size_t PlainCapsBytes(const DeviceCaps& caps) {
    const auto* first = reinterpret_cast<const uint8_t*>(&caps.vendorID);
    const auto* last = reinterpret_cast<const uint8_t*>(&caps.combinedCapabilityFlag) + 1;
    return std::min(size_t(last - first), kCapsReplyMax);
}
} // namespace

ConstByteSpan DeviceCapsReplyBytes(const DeviceCaps& caps) {
    return {reinterpret_cast<const uint8_t*>(&caps.vendorID), PlainCapsBytes(caps)};
}

void SetDeviceCapsFromReply(DeviceCaps& caps, const uint8_t* bytes, size_t size) {
    if (bytes != nullptr && size != 0)
        std::memcpy(reinterpret_cast<uint8_t*>(&caps.vendorID), bytes, std::min(size, PlainCapsBytes(caps)));
}
