/*
 * Builds random identifiers from kernel bytes, with a library generator filling whatever is
 * lacking, and writes them as hex text.
 */
#include "engine/core/utility/Guid.h"

#include <sys/random.h>

#include <mutex>
#include <random>

Guid CreateGUID() {
    Guid guid{};
    size_t filled = 0;
    while (filled < guid.size()) {
        // May deliver fewer bytes than asked, so the loop continues behind those already filled;
        // the fallback keeps them too.
        const ssize_t got = getrandom(guid.data() + filled, guid.size() - filled, 0);
        if (got <= 0)
            break;
        filled += size_t(got);
    }
    if (filled < guid.size()) {
        // No kernel random source: the standard library's, seeded once.
        static std::mutex mutex;
        static std::mt19937_64 engine{std::random_device()()};
        // The generator is shared by all threads, and drawing from it changes its state.
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = filled; i < guid.size(); ++i)
            guid[i] = uint8_t(engine());
    }
    // Only the high four bits are replaced: 0xAB becomes 0x4B, which GUIDToString writes as "b4".
    guid[6] = uint8_t((guid[6] & 0x0F) | 0x40); // version 4
    guid[8] = uint8_t((guid[8] & 0x3F) | 0x80); // variant 1
    return guid;
}

std::string GUIDToString(const Guid& guid) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (size_t word = 0; word < 4; ++word) {
        uint32_t value = uint32_t(guid[word * 4]) | uint32_t(guid[word * 4 + 1]) << 8 |
                         uint32_t(guid[word * 4 + 2]) << 16 | uint32_t(guid[word * 4 + 3]) << 24;
        for (int digit = 0; digit < 8; ++digit, value >>= 4)
            text += kDigits[value & 0xF];
    }
    return text;
}
