#include "game/data/util/DataCompressor.h"
#include "game/data/util/TextBase64.h"

#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data) {
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 16);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = uInt(data.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}
} // namespace

TEST(EncodersTest, Base64TextRoundTripsAndRefusesBadInput) {
    TextBase64Encoder enc = TextBase64Factory::createEncoderForUTF8();
    TextBase64Decoder dec = TextBase64Factory::createDecoderForUTF8();
    EXPECT_EQ(enc.encode(""), "");
    EXPECT_EQ(dec.decode(""), "");
    EXPECT_EQ(enc.encode("abc"), "YWJj");
    EXPECT_EQ(enc.encode("ab"), "YWI=");
    std::string text = "b\xc3\xa4r \xe6\x97\xa5";
    EXPECT_EQ(dec.decode(enc.encode(text)), text);
    for (const char* bad : {"YWJ", "YW=j", "Y!Jj", "YQ==YQ=="})
        EXPECT_THROW(dec.decode(bad), System::FormatException) << bad;
}

TEST(EncodersTest, InflateDigestAndDeflate) {
    std::vector<uint8_t> data(3000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    EXPECT_EQ(DataCompressor::byteDecompress(RawDeflate(data)), data);
    EXPECT_TRUE(DataCompressor::byteDecompress(RawDeflate({})).empty());
    std::vector<uint8_t> zlibWrapped = DataCompressor::byteCompress(data);
    EXPECT_EQ(zlibWrapped[0], 0x78);
    EXPECT_THROW(DataCompressor::byteDecompress(zlibWrapped), System::FormatException);
    std::vector<uint8_t> truncated = RawDeflate(data);
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(DataCompressor::byteDecompress(truncated), System::FormatException);
    EXPECT_THROW(DataCompressor::byteDecompress(RawDeflate(data), 1000), System::FormatException);
    EXPECT_EQ(cMd5::get(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(cMd5::get("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
