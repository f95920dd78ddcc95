#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object/base/HashFunctions.h"

namespace {
uint32_t Murmur(const char* text, uint32_t seed) {
    return MurmurHash2A(text, std::strlen(text), seed);
}
} // namespace

// Reference values worked out by hand from the algorithm: whole blocks, and one, three and no tail bytes.
TEST(MurmurHash2A, MatchesReferenceValues) {
    EXPECT_EQ(Murmur("", 0), 0u);
    EXPECT_EQ(Murmur("OnTriggerEnter", kMurmurSeedRendering), 0x0899fd74u);
    EXPECT_EQ(Murmur("abcde", kMurmurSeedScriptClassCache), 0x52003754u);
    EXPECT_EQ(Murmur("abcdefg", 0), 0x362d0a55u);
}

TEST(MurmurHash2A, SeedAndLengthChangeTheResult) {
    EXPECT_NE(Murmur("Shader", kMurmurSeedRendering), Murmur("Shader", kMurmurSeedScriptClassCache));
    // A trailing zero byte is data, not a terminator: the length is mixed in.
    const char bytes[2] = {'a', '\0'};
    EXPECT_NE(MurmurHash2A(bytes, 1, 0), MurmurHash2A(bytes, 2, 0));
}

// Reference values computed apart from this code, from the six add/shift/xor steps and their constants, including
// the map's empty and deleted keys (-1, -2) and both ends of the signed range.
TEST(JenkinsIntHash, MatchesReferenceValues) {
    struct Case {
        uint32_t key;
        uint32_t hash;
    };
    const Case cases[] = {
        {0u, 0x6b4ed927u},          {1u, 0xb48681b6u},          {2u, 0xe267b84cu},
        {12345u, 0xb6523c53u},      {0x7fffffffu, 0xeb5744b1u}, {0x80000000u, 0x7e7b3c12u},
        {0xffffffffu, 0xfe64c182u}, {0xfffffffeu, 0x7e1dcac2u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JenkinsIntHash(c.key), c.hash) << "key " << c.key;
}
