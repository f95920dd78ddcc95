#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object/HashFunctions.h"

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

TEST(JenkinsIntHash, SpreadsNeighbouringKeys) {
    EXPECT_NE(JenkinsIntHash(0) & 31u, JenkinsIntHash(2) & 31u);
    EXPECT_EQ(JenkinsIntHash(12345), JenkinsIntHash(12345));
}
