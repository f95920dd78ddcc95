#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <zlib.h>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/kinetra/Crc32.h"

namespace {

using kinetra::Crc32;

// The table is the standard reflected one; a few entries pin it, and every entry is its byte run through the
// polynomial bit by bit.
TEST(Crc32Test, TheTableIsTheReflectedStandardOne) {
    kinetra::InitCrc32Table();
    const uint32_t* table = kinetra::GetCrc32Table();
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 0x77073096u);
    EXPECT_EQ(table[128], 0xEDB88320u);
    EXPECT_EQ(table[255], 0x2D02EF8Du);
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        ASSERT_EQ(table[n], c) << n;
    }
}

// Name IDs are the checksum of the name's bytes: the check value of "123456789", zlib's result for any text
// (bytes above 127 included), and a checksum continued over a second piece equals the one of the whole.
TEST(Crc32Test, NameIDsMatchTheStandardChecksumAndContinueAcrossPieces) {
    EXPECT_EQ(AnimationNameHash("123456789"), 0xCBF43926u);
    EXPECT_EQ(AnimationNameHash(""), 0u);
    const std::string names[] = {"Speed", "Base Layer.Run", "m_LocalPosition.x", "Hips/Spine/\xC3\xA9paule", "a"};
    for (const std::string& name : names) {
        const uint32_t whole = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size())));
        EXPECT_EQ(AnimationNameHash(name.c_str()), whole) << name;
        for (size_t cut = 0; cut <= name.size(); ++cut)
            EXPECT_EQ(Crc32(Crc32(0, name.data(), cut), name.data() + cut, name.size() - cut), whole)
                << name << " " << cut;
    }
}

} // namespace
