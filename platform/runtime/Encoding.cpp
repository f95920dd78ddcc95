/*
 * Converts between UTF-16 strings and bytes in four formats, with m_Kind choosing the branch in
 * each method. The methods that take script strings and arrays check their arguments and then hand
 * over to Encode and Decode, which do the conversion on plain memory. The public factories all go
 * through Shared, which returns one long-lived instance per kind.
 */
#include "platform/runtime/Encoding.h"

#include <string>

#include "platform/runtime/Exception.h"

namespace System::Text {

// The kind's numeric value is the array index, so the array must list the instances in the order
// in which Kind declares them.
Ref<Encoding> Encoding::Shared(Kind kind) {
    // Never released: script code may hold and compare them until the very end.
    static Encoding* const encodings[4] = {new Encoding(Kind::UTF8), new Encoding(Kind::ASCII),
                                           new Encoding(Kind::UTF16LE), new Encoding(Kind::UTF16BE)};
    // The initializer of a function-local static runs once, so each instance gets a single extra
    // reference however often this is called.
    static const bool retained = [] {
        for (Encoding* encoding : encodings)
            encoding->Retain();
        return true;
    }();
    (void)retained;
    return Ref<Encoding>(encodings[int(kind)]);
}

Ref<Encoding> Encoding::UTF8() {
    return Shared(Kind::UTF8);
}
Ref<Encoding> Encoding::ASCII() {
    return Shared(Kind::ASCII);
}
Ref<Encoding> Encoding::Unicode() {
    return Shared(Kind::UTF16LE);
}
Ref<Encoding> Encoding::BigEndianUnicode() {
    return Shared(Kind::UTF16BE);
}

std::vector<uint8_t> Encoding::Encode(std::u16string_view text) const {
    std::vector<uint8_t> bytes;
    switch (m_Kind) {
    case Kind::UTF8: {
        const std::string utf8 = UTF16ToUTF8(text.data(), text.size());
        bytes.assign(utf8.begin(), utf8.end());
        break;
    }
    case Kind::ASCII:
        bytes.reserve(text.size());
        // Works per UTF-16 unit, not per character: a surrogate pair turns into two question
        // marks, which matches the one byte per unit that GetByteCount reports.
        for (char16_t unit : text)
            bytes.push_back(unit < 0x80 ? uint8_t(unit) : uint8_t('?'));
        break;
    case Kind::UTF16LE:
    case Kind::UTF16BE:
        bytes.reserve(text.size() * 2);
        for (char16_t unit : text) {
            // U+20AC splits into low 0xAC and high 0x20, written as AC 20 in little endian and 20
            // AC in big endian.
            const uint8_t low = uint8_t(unit & 0xff), high = uint8_t(unit >> 8);
            bytes.push_back(m_Kind == Kind::UTF16LE ? low : high);
            bytes.push_back(m_Kind == Kind::UTF16LE ? high : low);
        }
        break;
    }
    return bytes;
}

String Encoding::Decode(const uint8_t* bytes, size_t count) const {
    switch (m_Kind) {
    case Kind::UTF8:
        return String::FromUTF8(reinterpret_cast<const char*>(bytes), count);
    case Kind::ASCII: {
        std::u16string text;
        text.reserve(count);
        for (size_t i = 0; i < count; ++i)
            text.push_back(bytes[i] < 0x80 ? char16_t(bytes[i]) : u'?');
        return String(std::u16string_view(text));
    }
    case Kind::UTF16LE:
    case Kind::UTF16BE: {
        std::u16string text;
        text.reserve(count / 2 + 1);
        // Testing i + 1 against count keeps the second byte in range and also holds for count 0,
        // where count - 1 would wrap around. Five bytes give two units here, and the fifth becomes
        // the replacement character below.
        for (size_t i = 0; i + 1 < count; i += 2)
            text.push_back(m_Kind == Kind::UTF16LE ? char16_t(bytes[i] | (bytes[i + 1] << 8))
                                                   : char16_t((bytes[i] << 8) | bytes[i + 1]));
        if (count % 2 != 0)
            text.push_back(0xfffd);
        return String(std::u16string_view(text));
    }
    }
    return String::Empty();
}

Ref<ByteArray> Encoding::GetBytes(const String& text) const {
    if (text.IsNull())
        throw ArgumentNullException(u"s");
    const std::vector<uint8_t> bytes = Encode(text.View());
    return MakeRef<ByteArray>(bytes.begin(), bytes.end());
}

// Computes the size without encoding, so it has to agree with what Encode produces for each kind.
int32_t Encoding::GetByteCount(const String& text) const {
    if (text.IsNull())
        throw ArgumentNullException(u"s");
    if (m_Kind == Kind::UTF8)
        return int32_t(UTF8LengthOfUTF16(text.Data(), size_t(text.Length())));
    return text.Length() * (m_Kind == Kind::ASCII ? 1 : 2);
}

String Encoding::GetString(const Ref<ByteArray>& bytes) const {
    if (bytes.Get() == nullptr)
        throw ArgumentNullException(u"bytes");
    return Decode(bytes->Data(), size_t(bytes->Length()));
}

String Encoding::GetString(const Ref<ByteArray>& bytes, int32_t index, int32_t count) const {
    if (bytes.Get() == nullptr)
        throw ArgumentNullException(u"bytes");
    if (index < 0)
        throw ArgumentOutOfRangeException(u"index");
    // Subtracting avoids the overflow that index + count could cause: with length 10 and index 8,
    // a count of 2147483647 is compared with 2 and refused. An index past the end makes the
    // difference negative, so it is refused here too, under the name count; an index equal to the
    // length passes with count 0.
    if (count < 0 || count > bytes->Length() - index)
        throw ArgumentOutOfRangeException(u"count");
    return Decode(bytes->Data() + index, size_t(count));
}

// Builds a new array on each call, so a caller that writes to the result doesn't affect others.
Ref<ByteArray> Encoding::GetPreamble() const {
    switch (m_Kind) {
    case Kind::UTF8:
        return MakeRef<ByteArray>(std::initializer_list<uint8_t>{0xef, 0xbb, 0xbf});
    case Kind::UTF16LE:
        return MakeRef<ByteArray>(std::initializer_list<uint8_t>{0xff, 0xfe});
    case Kind::UTF16BE:
        return MakeRef<ByteArray>(std::initializer_list<uint8_t>{0xfe, 0xff});
    case Kind::ASCII:
        break;
    }
    return MakeRef<ByteArray>(0);
}

// Also serves as HeaderName and ToString, so a changed name shows up in all three.
String Encoding::WebName() const {
    switch (m_Kind) {
    case Kind::UTF8:
        return String(u"utf-8");
    case Kind::ASCII:
        return String(u"us-ascii");
    case Kind::UTF16LE:
        return String(u"utf-16");
    case Kind::UTF16BE:
        return String(u"utf-16BE");
    }
    return String::Empty();
}

int32_t Encoding::CodePage() const {
    switch (m_Kind) {
    case Kind::UTF8:
        return 65001;
    case Kind::ASCII:
        return 20127;
    case Kind::UTF16LE:
        return 1200;
    case Kind::UTF16BE:
        return 1201;
    }
    return 0;
}

} // namespace System::Text
