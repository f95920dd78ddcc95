/*
 * Converts text between UTF-8 and UTF-16 and uses the same decoder to test whether platform text
 * is valid UTF-8. The two Steps functions do the work one character at a time, stopping in front
 * of the first one they can't convert and reporting how far they got. The pointer and vector
 * wrappers size the target for the worst case and reduce the result code to true or false. The
 * string helpers at the end are stricter: they accept a text only if all of it converts.
 */
#include "engine/player/TextConversion.h"

namespace {

constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kMaxBMP = 0xFFFF;
constexpr uint32_t kMaxUTF16 = 0x10FFFF;
constexpr uint32_t kSurrogateHighStart = 0xD800, kSurrogateHighEnd = 0xDBFF;
constexpr uint32_t kSurrogateLowStart = 0xDC00, kSurrogateLowEnd = 0xDFFF;
constexpr int kHalfShift = 10;
constexpr uint32_t kHalfBase = 0x10000, kHalfMask = 0x3FF;

// Trailing bytes after a lead byte: 0 below 0xC0, 1 up to 0xDF, 2 up to 0xEF, 3 up to 0xF7, then 4 and 5.
int TrailingBytes(uint8_t lead) {
    // A stray trailing byte, 0x80 to 0xBF, also answers 0; IsLegalUTF8 then refuses it as a
    // sequence of one.
    if (lead < 0xC0)
        return 0;
    if (lead <= 0xDF)
        return 1;
    if (lead <= 0xEF)
        return 2;
    if (lead <= 0xF7)
        return 3;
    if (lead <= 0xFB)
        return 4;
    return 5;
}

// What the sequence's length adds to the decoded value (the lead-byte marks of each trailing byte).
constexpr uint32_t kOffsetsFromUTF8[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                          0x03C82080u, 0xFA082080u, 0x82082080u};

// The first-byte marks of a sequence of 1 to 4 bytes.
constexpr uint8_t kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

// Checks the sequence from its last byte back to the lead, each case falling through to the next.
// The caller must have made sure that all `length` bytes are there.
bool IsLegalUTF8(const uint8_t* source, int length) {
    // Sequences of 5 and 6 bytes are measured by TrailingBytes only to be refused here.
    if (length > 4)
        return false;
    const uint8_t* at = source + length;
    uint8_t next = 0;
    switch (length) {
    case 4:
        next = *--at;
        if (next < 0x80 || next > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        next = *--at;
        if (next < 0x80 || next > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
        next = *--at;
        if (next > 0xBF)
            return false;
        // The second byte's range depends on the lead. After 0xE0 or 0xF0 a low value would be an
        // overlong form of a shorter sequence, after 0xED a high one would encode a surrogate, and
        // after 0xF4 a high one would pass U+10FFFF.
        switch (*source) {
        case 0xE0:
            if (next < 0xA0)
                return false;
            break;
        case 0xED: // every trailing byte is 0x80 to 0xBF, these two leads narrow only the top
            if (next < 0x80 || next > 0x9F)
                return false;
            break;
        case 0xF0:
            if (next < 0x90)
                return false;
            break;
        case 0xF4:
            if (next < 0x80 || next > 0x8F)
                return false;
            break;
        default:
            if (next < 0x80)
                return false;
        }
        [[fallthrough]];
    case 1:
        // 0x80 to 0xBF can't start a character, and 0xC0 and 0xC1 could only start overlong forms
        // of ASCII.
        if (*source >= 0x80 && *source < 0xC2)
            return false;
    }
    return *source <= 0xF4;
}

} // namespace

ConversionResult ConvertUTF8toUTF16Steps(const uint8_t* source, size_t sourceLength, char16_t* target,
                                         size_t targetCapacity, size_t& sourceUsed, size_t& targetUsed) {
    ConversionResult result = kConversionOK;
    size_t in = 0, out = 0;
    while (in < sourceLength) {
        const int extra = TrailingBytes(source[in]);
        // Must come before the legality test, which reads every byte of the sequence. With 0xE2
        // 0x82 left, two trailing bytes are needed but only one is there, so the conversion stops
        // in front of 0xE2.
        if (size_t(extra) >= sourceLength - in) {
            result = kConversionSourceExhausted;
            break;
        }
        if (!IsLegalUTF8(source + in, extra + 1)) {
            result = kConversionSourceIllegal;
            break;
        }
        uint32_t ch = 0;
        // Adds the bytes up with their marker bits still in place; one subtraction then removes
        // all the markers. For 0xC3 0xA9 the sum is 0x30C0 + 0xA9 = 0x3169, and less 0x3080 that
        // is 0xE9.
        for (int k = 0; k <= extra; ++k) {
            ch += source[in + size_t(k)];
            if (k < extra)
                ch <<= 6;
        }
        ch -= kOffsetsFromUTF8[extra];
        const size_t units = (ch > kMaxBMP && ch <= kMaxUTF16) ? 2 : 1;
        if (targetCapacity - out < units) {
            // Not even half of a pair is written when only one unit of room is left.
            result = kConversionTargetExhausted;
            break;
        }
        if (ch <= kMaxBMP) {
            target[out++] = (ch >= kSurrogateHighStart && ch <= kSurrogateLowEnd) ? char16_t(kReplacementCharacter)
                                                                                 : char16_t(ch);
        } else if (ch > kMaxUTF16) {
            target[out++] = char16_t(kReplacementCharacter);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower
            // ten, 0x200, give 0xDE00.
            ch -= kHalfBase;
            target[out++] = char16_t((ch >> kHalfShift) + kSurrogateHighStart);
            target[out++] = char16_t((ch & kHalfMask) + kSurrogateLowStart);
        }
        in += size_t(extra) + 1;
    }
    sourceUsed = in;
    targetUsed = out;
    return result;
}

ConversionResult ConvertUTF16toUTF8Steps(const char16_t* source, size_t sourceLength, uint8_t* target,
                                         size_t targetCapacity, size_t& sourceUsed, size_t& targetUsed) {
    ConversionResult result = kConversionOK;
    size_t in = 0, out = 0;
    while (in < sourceLength) {
        uint32_t ch = source[in];
        size_t consumed = 1;
        // A high surrogate in the last position has no partner to look at and is treated as
        // unpaired, so this direction never reports an exhausted source.
        if (ch >= kSurrogateHighStart && ch <= kSurrogateHighEnd && in + 1 < sourceLength) {
            const uint32_t low = source[in + 1];
            if (low >= kSurrogateLowStart && low <= kSurrogateLowEnd) {
                // 0xD83D 0xDE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
                ch = ((ch - kSurrogateHighStart) << kHalfShift) + (low - kSurrogateLowStart) + kHalfBase;
                consumed = 2;
            }
        }
        // An unpaired surrogate stays as it is and is written as three bytes.
        int bytes = 0;
        if (ch < 0x80)
            bytes = 1;
        else if (ch < 0x800)
            bytes = 2;
        else if (ch < 0x10000)
            bytes = 3;
        else
            bytes = 4; // below 0x200000: a UTF-16 pair reaches 0x10FFFF at most
        if (targetCapacity - out < size_t(bytes)) {
            result = kConversionTargetExhausted;
            break;
        }
        // Fills the trailing bytes from the back, six bits at a time, which leaves the lead's bits
        // in `ch`. For 0xE9 the last byte is 0xA9, then 3 remains and the lead becomes 0xC3.
        for (int k = bytes - 1; k > 0; --k) {
            target[out + size_t(k)] = uint8_t((ch | 0x80) & 0xBF);
            ch >>= 6;
        }
        target[out] = uint8_t(ch | kFirstByteMark[bytes]);
        out += size_t(bytes);
        in += consumed;
    }
    sourceUsed = in;
    targetUsed = out;
    return result;
}

bool ConvertUTF8toUTF16(const char* source, int32_t sourceLength, char16_t* target, int32_t& outLength) {
    // A negative length counts as empty.
    const size_t length = sourceLength > 0 ? size_t(sourceLength) : 0;
    size_t used = 0, written = 0;
    const ConversionResult result =
        ConvertUTF8toUTF16Steps(reinterpret_cast<const uint8_t*>(source), length, target, length, used, written);
    // The target may already hold units from before the illegal sequence; a length of 0 tells the
    // caller to disregard them.
    if (result == kConversionSourceIllegal) {
        outLength = 0;
        return false;
    }
    outLength = int32_t(written);
    return true;
}

bool ConvertUTF16toUTF8(const char16_t* source, int32_t sourceLength, char* target, int32_t& outLength) {
    const size_t length = sourceLength > 0 ? size_t(sourceLength) : 0;
    size_t used = 0, written = 0;
    // The capacity passed is four bytes per unit, so the caller's buffer must really be that
    // large.
    const ConversionResult result =
        ConvertUTF16toUTF8Steps(source, length, reinterpret_cast<uint8_t*>(target), length * 4, used, written);
    if (result == kConversionSourceIllegal) {
        outLength = 0;
        return false;
    }
    outLength = int32_t(written);
    return true;
}

bool ConvertUTF8StringToUTF16Array(std::string_view text, std::vector<char16_t>& array) {
    // Sized for the worst case first, since the conversion writes straight into the array; the
    // second resize cuts off the unused tail.
    array.resize(text.size());
    int32_t written = 0;
    const bool converted = ConvertUTF8toUTF16(text.data(), int32_t(text.size()), array.data(), written);
    array.resize(size_t(written));
    return converted;
}

namespace {

// The platform's texts are UTF-8 or nothing.
std::string UTF8OrEmpty(std::string_view text) {
    // The units serve only as a check and are thrown away; the answer is the original bytes.
    std::vector<char16_t> units(text.size());
    size_t sourceUsed = 0, targetUsed = 0;
    const ConversionResult result = ConvertUTF8toUTF16Steps(reinterpret_cast<const uint8_t*>(text.data()),
                                                            text.size(), units.data(), units.size(), sourceUsed,
                                                            targetUsed);
    // A character cut short at the end also gives the empty string here, whereas
    // ConvertUTF8toUTF16 would accept what came before it.
    return result == kConversionOK ? std::string(text) : std::string();
}

} // namespace

std::string EngineStringFromNSString(const std::optional<std::string>& text) {
    return text.has_value() ? UTF8OrEmpty(*text) : std::string();
}

std::string NSStringFromStdString(const std::string& text) {
    return UTF8OrEmpty(text);
}
