/*
 * Builds the lookup table once under std::call_once, so threads that hash at the same moment wait
 * for a finished table, then folds the input through it one byte at a time.
 */
#include "engine/animation/kinetra/Crc32.h"

#include <mutex>

namespace kinetra {

namespace {

uint32_t s_Table[256];
std::once_flag s_TableOnce;

void BuildTable() {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        s_Table[n] = c;
    }
}

} // namespace

void InitCrc32Table() { std::call_once(s_TableOnce, BuildTable); }

const uint32_t* GetCrc32Table() {
    InitCrc32Table();
    return s_Table;
}

uint32_t Crc32(uint32_t crc, const void* bytes, size_t length) {
    const uint32_t* table = GetCrc32Table();
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t c = ~crc;
    // With length 0 no byte is read and the two complements cancel, so crc comes back unchanged.
    for (size_t i = 0; i < length; ++i)
        c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    return ~c;
}

} // namespace kinetra
