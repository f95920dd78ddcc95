/*
 * Wraps zlib and OpenSSL's MD5 for byte vectors and strings. The two directions use different
 * formats: byteCompress writes a zlib header and checksum, while byteDecompress reads bare deflate
 * data, so the output of one is not valid input for the other.
 */
#include "game/data/util/DataCompressor.h"

#include "engine/core/log/Log.h"
#include "platform/runtime/Exception.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <string>

namespace {
[[noreturn]] void ThrowInflateError(const char* what) {
    throw System::FormatException(System::String::FromUTF8(std::string("the data is not a valid deflate stream: ") + what));
}
} // namespace

std::vector<uint8_t> DataCompressor::byteDecompress(const std::vector<uint8_t>& data, size_t maxOutput) {
    z_stream stream{};
    // Negative window bits select raw deflate: zlib then expects no header and checks no Adler-32.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) ThrowInflateError("inflater unavailable");
    std::vector<uint8_t> out;
    uint8_t block[1024];
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    int rc = Z_OK;
    // Each pass appends at most 1024 bytes; an output of 2500 bytes arrives as 1024, 1024 and 452.
    while (rc != Z_STREAM_END) {
        stream.next_out = block;
        stream.avail_out = sizeof block;
        rc = inflate(&stream, Z_NO_FLUSH);
        // Input that ends early gives Z_BUF_ERROR on the pass that can make no progress.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&stream);
            // A stream that simply ends early is reported too: a truncated reply must not read as complete.
            ThrowInflateError(rc == Z_BUF_ERROR ? "truncated" : (stream.msg ? stream.msg : "corrupt"));
        }
        out.insert(out.end(), block, block + (sizeof block - stream.avail_out));
        // Checked after every block, so out exceeds maxOutput by at most 1024 bytes before the
        // call gives up.
        if (out.size() > maxOutput) {
            inflateEnd(&stream);
            ThrowInflateError("output too large");
        }
    }
    inflateEnd(&stream);
    return out;
}

std::vector<uint8_t> DataCompressor::byteCompress(const std::vector<uint8_t>& data) {
    WarningString(std::to_string(data.size()).c_str()); // the input length, then the output length
    // The worst-case size, so compress2 has room enough; it then overwrites size with the length
    // really written.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), 9) != Z_OK)
        throw System::Exception(System::String::FromUTF8("deflate failed"));
    out.resize(size);
    WarningString(std::to_string(out.size()).c_str());
    return out;
}

std::string cMd5::get(const std::string& srcStr) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(srcStr.data(), srcStr.size(), digest, &length, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: the byte 0x3f becomes "3f".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}
