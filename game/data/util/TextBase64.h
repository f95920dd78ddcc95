#pragma once

// Base64 text codecs (standard alphabet, "=" padding, no line breaks) over UTF-8 bytes. The local database carries
// every text value as quoted Base64 (the SQL builder encodes, the row reader decodes), so the alphabet is what keeps
// quotes out of statement texts. Stateless; any thread.

#include <string>
#include <string_view>

class TextBase64Encoder {
public:
    explicit TextBase64Encoder(std::string_view encodingName = "UTF-8");
    // Base64 of the text's UTF-8 bytes.
    std::string encode(std::string_view text) const;
    // The same, appended to `out` (the SQL builder's statements, one value after another).
    void encodeAppend(std::string& out, std::string_view text) const;

    // The text encoding chosen at construction (only "UTF-8" is accepted).
    std::string enc;
};

class TextBase64Decoder {
public:
    explicit TextBase64Decoder(std::string_view encodingName = "UTF-8");
    // The text whose UTF-8 bytes the Base64 text stands for; a byte sequence that is no UTF-8 becomes U+FFFD (one
    // per maximal invalid subpart), so a damaged stored value cannot carry broken text into the screens. Invalid
    // Base64 throws System::FormatException.
    std::string decode(std::string_view text) const;

    std::string enc;
};

class TextBase64Factory {
public:
    static TextBase64Encoder createEncoderForUTF8() { return TextBase64Encoder("UTF-8"); }
    static TextBase64Decoder createDecoderForUTF8() { return TextBase64Decoder("UTF-8"); }
};

namespace TavroLibs {
std::string Base64Encode(std::string_view bytes);
// Appends the Base64 text of the bytes to `out`.
void Base64EncodeAppend(std::string& out, std::string_view bytes);
// False when the text is not valid Base64 (length, alphabet, misplaced padding).
bool Base64Decode(std::string_view text, std::string& bytes);
} // namespace TavroLibs
