/*
 * Checks the text and byte encoders: Base64 over UTF-8 text, raw inflate, zlib compression and MD5
 * digests. Base64 decoding is strict about its alphabet and padding but lenient about the bytes
 * inside, replacing invalid UTF-8. Decompression expects a bare deflate stream, so the test makes
 * its own with zlib, because byteCompress produces a wrapped one.
 */
#include "game/data/util/DataCompressor.h"
#include "game/data/util/TextBase64.h"

#include "platform/runtime/Exception.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {
// Negative window bits make zlib leave out its header and checksum trailer. The buffer is sized
// from deflateBound, so one Z_FINISH call can write the whole stream.
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data) {
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&s, uLong(data.size())) + 16);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = uInt(data.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // total_out must be read before deflateEnd releases the stream.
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
    // In order: a length that is no multiple of four, padding before the last character, a
    // character outside the alphabet, and data after the padding.
    for (const char* bad : {"YWJ", "YW=j", "Y!Jj", "YQ==YQ=="})
        EXPECT_THROW(dec.decode(bad), System::FormatException) << bad;
}

// A stored text whose bytes are no UTF-8 comes back as text: each maximal invalid subpart one U+FFFD.
TEST(EncodersTest, DecodeReplacesBytesThatAreNoUTF8) {
    const TextBase64Decoder dec = TextBase64Factory::createDecoderForUTF8();
    const std::string r = "\xef\xbf\xbd"; // U+FFFD
    // The bytes are Base64-encoded first, so the outer layer is valid and just the UTF-8 step is
    // tested. One literal is split before its "b" because a hex escape would otherwise take that
    // letter as another digit.
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"\xf0\x9f\x98\x80 ok", "\xf0\x9f\x98\x80 ok"}, // well-formed, beyond the basic plane: unchanged
        {"a\xff" "b", "a" + r + "b"},
        {"a\xc3", "a" + r},                       // cut after its lead byte
        {"\xe6\x97!", r + "!"},                   // one subpart for the cut three-byte form
        {"\xc0\xaf", r + r},                      // overlong
        {"\xed\xa0\x80", r + r + r},              // an encoded surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},      // past U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(dec.decode(TavroLibs::Base64Encode(c.bytes)), c.text) << TavroLibs::Base64Encode(c.bytes);
    EXPECT_EQ(dec.enc, "UTF-8");
    EXPECT_THROW(TextBase64Decoder("Shift_JIS"), System::ArgumentException);
}

TEST(EncodersTest, InflateDigestAndDeflate) {
    std::vector<uint8_t> data(3000);
    // The cast keeps the low 8 bits, so index 37 gives 259 - 256 = 3.
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    EXPECT_EQ(DataCompressor::byteDecompress(RawDeflate(data)), data);
    EXPECT_TRUE(DataCompressor::byteDecompress(RawDeflate({})).empty());
    // Capturing has to begin before byteCompress runs, since that call writes the warnings.
    LogCapture log;
    std::vector<uint8_t> zlibWrapped = DataCompressor::byteCompress(data);
    // The two lengths, input first, as warnings.
    ASSERT_EQ(log.Entries().size(), 2u);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests a prefix.
    EXPECT_EQ(log.Entries()[0].text.rfind("3000\n", 0), 0u) << log.Entries()[0].text;
    EXPECT_EQ(log.Entries()[1].text.rfind(std::to_string(zlibWrapped.size()) + "\n", 0), 0u);
    // 0x78 is the usual first byte of a zlib header, which a raw inflate cannot accept.
    EXPECT_EQ(zlibWrapped[0], 0x78);
    EXPECT_THROW(DataCompressor::byteDecompress(zlibWrapped), System::FormatException);
    std::vector<uint8_t> truncated = RawDeflate(data);
    // Half a stream never reaches its end marker, and the call throws instead of returning the
    // part it could decode.
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(DataCompressor::byteDecompress(truncated), System::FormatException);
    // The second argument limits the output: 3000 bytes against 1000 is an error, not a shortened
    // result.
    EXPECT_THROW(DataCompressor::byteDecompress(RawDeflate(data), 1000), System::FormatException);
    EXPECT_EQ(cMd5::get(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(cMd5::get("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
