#pragma once

#include <bit>
#include <cstdint>

// Shared rules of the script math types: the runtime's float hash and float equality.
namespace TavroEngine::ValueTypeDetail {

// A float's hash is its bit pattern read as a signed integer.
inline int32_t FloatHash(float value) {
    return std::bit_cast<int32_t>(value);
}
// Exact equality in which NaN equals NaN (the runtime's Single.Equals).
inline bool FloatEquals(float a, float b) {
    return a == b || (a != a && b != b);
}
inline int32_t Hash4(float x, float y, float z, float w) {
    return FloatHash(x) ^ (FloatHash(y) << 2) ^ (FloatHash(z) >> 2) ^ (FloatHash(w) >> 1);
}
[[noreturn]] void ThrowInvalidIndex(const char16_t* message);

} // namespace TavroEngine::ValueTypeDetail
