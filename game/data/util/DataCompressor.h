#pragma once

// The deflate codec of the game layer (zlib): every decrypted server reply body is a raw deflate stream that is
// inflated here before it is read as UTF-8 text. Stateless; any thread.

#include <cstdint>
#include <string>
#include <vector>

class DataCompressor {
public:
    // Inflates a raw deflate stream (no zlib header or trailer). Data that is not a complete, valid stream raises
    // System::FormatException, as does output beyond `maxOutput` bytes (a guard against inflation bombs).
    static std::vector<uint8_t> byteDecompress(const std::vector<uint8_t>& data, size_t maxOutput = 64u << 20);
    // Deflates at level 9 into a zlib-format stream (header, data, Adler-32).
    static std::vector<uint8_t> byteCompress(const std::vector<uint8_t>& data);
};

// MD5 of the UTF-8 bytes of a text, as 32 lower-case hexadecimal digits.
class cMd5 {
public:
    static std::string get(const std::string& srcStr);
};
