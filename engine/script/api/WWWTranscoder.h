#pragma once

#include <cstdint>

#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

namespace System::Text {
class Encoding;
}

namespace TavroEngine {

// The byte encoders of web forms: URL encoding (behind WWW::EscapeURL and the url-encoded form body) and the
// quoted-printable encoding of header words. Bytes 32..126 that are not forbidden pass unchanged, the blank becomes
// the space byte, everything else becomes the escape byte and two hex digits. There is no decoding.
struct WWWTranscoder {
    static const Ref<System::ByteArray>& ucHexChars();
    static const Ref<System::ByteArray>& lcHexChars();
    static constexpr uint8_t urlEscapeChar = '%';
    static constexpr uint8_t urlSpace = '+';
    // @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `
    static const Ref<System::ByteArray>& urlForbidden();
    static constexpr uint8_t qpEscapeChar = '=';
    static constexpr uint8_t qpSpace = '_';
    // & ; = ? " ' % + _
    static const Ref<System::ByteArray>& qpForbidden();

    // Lower-case hex digits.
    static Ref<System::ByteArray> URLEncode(const Ref<System::ByteArray>& toEncode);
    // The text's bytes under `e`, URL-encoded, as ASCII text.
    static System::String URLEncode(const System::String& toEncode, const Ref<System::Text::Encoding>& e);
    // Upper-case hex digits.
    static System::String QPEncode(const System::String& toEncode, const Ref<System::Text::Encoding>& e);
    static Ref<System::ByteArray> Encode(const Ref<System::ByteArray>& input, uint8_t escapeChar, uint8_t space,
                                         const Ref<System::ByteArray>& forbidden, bool uppercase);
    static Ref<System::ByteArray> Byte2Hex(uint8_t b, const Ref<System::ByteArray>& hexChars);
    static bool ByteArrayContains(const Ref<System::ByteArray>& array, uint8_t b);
    // Every byte in 32..126 (an empty array is clean).
    static bool SevenBitClean(const Ref<System::ByteArray>& input);
    static bool SevenBitClean(const System::String& s, const Ref<System::Text::Encoding>& e);
};

} // namespace TavroEngine
