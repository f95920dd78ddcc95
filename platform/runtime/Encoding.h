#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

namespace System::Text {

// The runtime's text encodings (System.Text.Encoding): UTF-8 (lone surrogates become U+FFFD when encoding,
// malformed bytes become U+FFFD when decoding, no byte-order mark is written by GetBytes), ASCII (characters past
// 0x7F and bytes past 0x7F become '?') and UTF-16 little and big endian (an odd last byte becomes U+FFFD). The
// shared instances live for the whole run. A null text or array throws ArgumentNullException, ranges outside the
// array ArgumentOutOfRangeException.
class Encoding : public Object {
public:
    static Ref<Encoding> UTF8();
    static Ref<Encoding> ASCII();
    static Ref<Encoding> Unicode();
    static Ref<Encoding> BigEndianUnicode();
    static Ref<Encoding> Default() { return UTF8(); }

    Ref<ByteArray> GetBytes(const String& text) const;
    int32_t GetByteCount(const String& text) const;
    String GetString(const Ref<ByteArray>& bytes) const;
    String GetString(const Ref<ByteArray>& bytes, int32_t index, int32_t count) const;
    // The byte-order mark a file of this encoding starts with (empty for ASCII).
    Ref<ByteArray> GetPreamble() const;

    // "utf-8", "us-ascii", "utf-16", "utf-16BE".
    String WebName() const;
    String HeaderName() const { return WebName(); }
    int32_t CodePage() const;

    String ToString() const override { return WebName(); }

    // The raw conversions, for callers that hold bytes outside script arrays.
    std::vector<uint8_t> Encode(std::u16string_view text) const;
    String Decode(const uint8_t* bytes, size_t count) const;

private:
    enum class Kind { UTF8, ASCII, UTF16LE, UTF16BE };
    explicit Encoding(Kind kind) : m_Kind(kind) {}
    static Ref<Encoding> Shared(Kind kind);

    Kind m_Kind;
};

} // namespace System::Text
