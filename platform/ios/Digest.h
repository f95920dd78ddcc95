#pragma once

#include <cstddef>
#include <cstdint>

namespace ios {

constexpr size_t kMD5DigestLength = 16;

// The MD5 digest (RFC 1321) of `length` bytes at `data` into the 16 bytes at `digest`; returns 1. Kept for the
// reports that must match what their receiving services compute (the hardware statistics' signature), not for
// security.
int MD5(const void* data, size_t length, uint8_t* digest);

} // namespace ios
