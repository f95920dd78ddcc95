/*
 * Packs bytes into Base64 text 24 bits at a time and unpacks them again, with the text codec
 * classes as a thin layer on top. Encoding ends in Base64EncodeAppend, which does all the bit
 * work. Decoding first restores the bytes, then checks them as UTF-8 and converts them only when
 * that check fails. Both constructors run their encoding name through the same check, so none
 * succeeds with another encoding.
 */
#include "game/data/util/TextBase64.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <stdexcept>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of the alphabet table: the character's index there, or -1 for anything else. '='
// also gives -1, so padding has to be handled before the call.
int Base64DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string CheckEncodingName(std::string_view name) {
    // Only UTF-8 is ever asked for; another name would silently change what the database holds.
    if (name != "UTF-8" && name != "utf-8")
        throw System::ArgumentException(System::String::FromUTF8("unsupported text encoding"));
    // Both accepted spellings become one, so `enc` reads the same whichever was passed.
    return "UTF-8";
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no encoded surrogates, nothing past U+10FFFF): the
// common case, which then needs no conversion.
bool IsWellFormedUTF8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint8_t low = 0x80, high = 0xbf; // the allowed range of the second byte
        // Lead bytes 0x80 to 0xc1 fit no branch: they are continuation bytes or could only begin
        // overlong two-byte forms.
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3;
            // After 0xe0 a second byte below 0xa0 would be overlong; after 0xed one above 0x9f
            // would encode a surrogate.
            if (b == 0xe0) low = 0xa0;
            if (b == 0xed) high = 0x9f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4;
            // After 0xf0 a second byte below 0x90 would be overlong; after 0xf4 one above 0x8f
            // would pass U+10FFFF.
            if (b == 0xf0) low = 0x90;
            if (b == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        if (n - i < length) return false;
        const uint8_t second = uint8_t(bytes[i + 1]);
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k)
            if ((uint8_t(bytes[i + k]) & 0xc0) != 0x80) return false;
        i += length;
    }
    return true;
}

} // namespace

namespace TavroLibs {

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Base64EncodeAppend(out, bytes);
    return out;
}

void Base64EncodeAppend(std::string& out, std::string_view bytes) {
    // Four characters for each started group of three: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts keep a negative char from spreading its sign bits over the other
        // bytes. "Man" packs to 0x4D616E, whose six-bit parts 19, 22, 5 and 46 give "TWFu".
        uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint32_t(uint8_t(bytes[i + 2]));
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest) {
        // Missing bytes count as zero bits: "M" alone gives the digits 19 and 16, then two pads,
        // "TQ==".
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
}

// Empty text is valid and gives no bytes. After a false return `bytes` may still hold the groups
// decoded before the bad one.
bool Base64Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int d[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Only the last two places of the last group may be padding; any other '=' falls
            // through and is refused below.
            if (c == '=' && last && k >= 2) {
                d[k] = 0;
                ++pad;
                continue;
            }
            if (pad) return false; // data after padding
            d[k] = Base64DigitValue(c);
            if (d[k] < 0) return false;
        }
        uint32_t v = (uint32_t(d[0]) << 18) | (uint32_t(d[1]) << 12) | (uint32_t(d[2]) << 6) | uint32_t(d[3]);
        bytes += char((v >> 16) & 0xff);
        if (pad < 2) bytes += char((v >> 8) & 0xff);
        if (pad < 1) bytes += char(v & 0xff);
    }
    return true;
}

} // namespace TavroLibs

TextBase64Encoder::TextBase64Encoder(std::string_view encodingName) : enc(CheckEncodingName(encodingName)) {}

std::string TextBase64Encoder::encode(std::string_view text) const { return TavroLibs::Base64Encode(text); }

void TextBase64Encoder::encodeAppend(std::string& out, std::string_view text) const {
    TavroLibs::Base64EncodeAppend(out, text);
}

TextBase64Decoder::TextBase64Decoder(std::string_view encodingName) : enc(CheckEncodingName(encodingName)) {}

std::string TextBase64Decoder::decode(std::string_view text) const {
    std::string bytes;
    if (!TavroLibs::Base64Decode(text, bytes))
        throw System::FormatException(System::String::FromUTF8("The input is not a valid Base-64 string."));
    if (IsWellFormedUTF8(bytes))
        return bytes;
    const std::u16string units = System::UTF8ToUTF16(bytes.data(), bytes.size());
    return System::UTF16ToUTF8(units.data(), units.size());
}
