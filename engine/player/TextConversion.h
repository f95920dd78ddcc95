#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Conversion between the engine's 8-bit UTF-8 text and 16-bit UTF-16 units, in the published Unicode conversion's
// steps with its result codes. Both directions are lenient about code points (an encoded surrogate or a value past
// U+10FFFF becomes U+FFFD, a lone UTF-16 surrogate is written as it stands) but not about byte sequences: a malformed
// UTF-8 sequence stops the conversion with kConversionSourceIllegal. Unlike the replacing converters of the text
// layout (engine/text/FontTypes.h) and the script strings (platform/runtime/String.h), these tell their caller that
// the input was bad.
enum ConversionResult : int32_t {
    kConversionOK = 0,              // everything converted
    kConversionSourceExhausted = 1, // the source ends inside a character (that character is left out)
    kConversionTargetExhausted = 2, // the target is full (the character that did not fit is left out whole)
    kConversionSourceIllegal = 3,   // an illegal UTF-8 sequence (or lead byte) stopped the conversion
};

// The steps of the two directions. `sourceUsed` and `targetUsed` receive how far each got: up to the character that
// stopped the conversion, which is neither consumed nor written.
ConversionResult ConvertUTF8toUTF16Steps(const uint8_t* source, size_t sourceLength, char16_t* target,
                                         size_t targetCapacity, size_t& sourceUsed, size_t& targetUsed);
ConversionResult ConvertUTF16toUTF8Steps(const char16_t* source, size_t sourceLength, uint8_t* target,
                                         size_t targetCapacity, size_t& sourceUsed, size_t& targetUsed);

// `target` holds as many units as `source` has bytes (always enough). False only for illegal input, with
// `outLength` 0; input that ends inside a character converts what came before it.
bool ConvertUTF8toUTF16(const char* source, int32_t sourceLength, char16_t* target, int32_t& outLength);
// `target` holds four bytes per source unit. False only for illegal input (bytes written 0), which lenient UTF-16
// input never is.
bool ConvertUTF16toUTF8(const char16_t* source, int32_t sourceLength, char* target, int32_t& outLength);
// Sizes `array` to the text's length, converts into it, then sizes it to the units written (empty for illegal
// input, as the conversion then writes none). The conversion's result.
bool ConvertUTF8StringToUTF16Array(std::string_view text, std::vector<char16_t>& array);

// A platform text as an engine string: its UTF-8 bytes, or the empty string when the platform gave no text (absent,
// the platform's nil) or bytes that are not UTF-8. The GameCenter glue reads the local player's texts through it.
std::string EngineStringFromNSString(const std::optional<std::string>& text);
// The other way, with the same rule: an engine text as a platform text, empty when it is not UTF-8 (a stray byte, a
// character cut short), since the platform makes no text of such bytes. The GameCenter glue hands identifiers and
// categories from script code to GameKit through it.
std::string NSStringFromStdString(const std::string& text);
