/*
 * Escapes bytes for URLs and for quoted-printable header words. Both public encoders feed the same
 * Encode loop and differ in escape character, space replacement, list of reserved characters and
 * hex case. Text is first turned into bytes by the given encoding, and the escaped bytes are read
 * back as ASCII. The tables are created on first use and shared by all callers, so they must not
 * be modified.
 */
#include "engine/script/api/WWWTranscoder.h"

#include <string_view>
#include <vector>

#include "platform/runtime/Encoding.h"

namespace TavroEngine {

namespace {

using System::ByteArray;

// Static data lives for the whole run, like the script class's static fields.
const Ref<ByteArray>* AsciiBytes(std::string_view text) {
    // Only a pointer is stored as the static, so no destructor releases the array at program exit
    // while other code might still use it.
    return new Ref<ByteArray>(MakeRef<ByteArray>(text.begin(), text.end()));
}

} // namespace

const Ref<ByteArray>& WWWTranscoder::ucHexChars() {
    static const Ref<ByteArray>* bytes = AsciiBytes("0123456789ABCDEF");
    return *bytes;
}

const Ref<ByteArray>& WWWTranscoder::lcHexChars() {
    static const Ref<ByteArray>* bytes = AsciiBytes("0123456789abcdef");
    return *bytes;
}

const Ref<ByteArray>& WWWTranscoder::urlForbidden() {
    static const Ref<ByteArray>* bytes = AsciiBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
    return *bytes;
}

const Ref<ByteArray>& WWWTranscoder::qpForbidden() {
    // The underscore is listed because in the Q form of header words it stands for a space, so a
    // literal one has to be escaped.
    static const Ref<ByteArray>* bytes = AsciiBytes("&;=?\"'%+_");
    return *bytes;
}

Ref<ByteArray> WWWTranscoder::URLEncode(const Ref<ByteArray>& toEncode) {
    return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden(), false);
}

System::String WWWTranscoder::URLEncode(const System::String& toEncode, const Ref<System::Text::Encoding>& e) {
    const Ref<ByteArray> encoded = URLEncode(e->GetBytes(toEncode));
    // Data bytes outside 32 to 126 have been replaced by hex digits at this point, so the result
    // can be decoded as ASCII whatever encoding was passed in.
    return System::Text::Encoding::ASCII()->GetString(encoded);
}

System::String WWWTranscoder::QPEncode(const System::String& toEncode, const Ref<System::Text::Encoding>& e) {
    const Ref<ByteArray> encoded = Encode(e->GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden(), true);
    return System::Text::Encoding::ASCII()->GetString(encoded);
}

Ref<ByteArray> WWWTranscoder::Encode(const Ref<ByteArray>& input, uint8_t escapeChar, uint8_t space,
                                     const Ref<ByteArray>& forbidden, bool uppercase) {
    const ByteArray& bytes = *input;
    const Ref<ByteArray>& hexChars = uppercase ? ucHexChars() : lcHexChars();
    std::vector<uint8_t> output;
    // A starting size only: an escaped byte takes three bytes of output, so the vector may still
    // grow.
    output.reserve(size_t(bytes.Length()) * 2);
    for (uint8_t b : bytes) {
        // Tested before the escape rule, so a space becomes the single replacement byte and never
        // a hex pair.
        if (b == 32) {
            output.push_back(space);
        } else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b)) {
            // A line feed, value 10, gives the digits "0a" in lower case or "0A" in upper case.
            const Ref<ByteArray> hex = Byte2Hex(b, hexChars);
            output.push_back(escapeChar);
            output.push_back((*hex)[0]);
            output.push_back((*hex)[1]);
        } else {
            output.push_back(b);
        }
    }
    return MakeRef<ByteArray>(output.begin(), output.end());
}

Ref<ByteArray> WWWTranscoder::Byte2Hex(uint8_t b, const Ref<ByteArray>& hexChars) {
    // The high four bits come first: 0xE9 gives index 14 and then 9, so "e9" with the lower-case
    // table.
    return MakeRef<ByteArray>(std::initializer_list<uint8_t>{(*hexChars)[b >> 4], (*hexChars)[b & 15]});
}

bool WWWTranscoder::ByteArrayContains(const Ref<ByteArray>& array, uint8_t b) {
    for (uint8_t item : *array)
        if (item == b)
            return true;
    return false;
}

bool WWWTranscoder::SevenBitClean(const Ref<ByteArray>& input) {
    // Tabs and line breaks count as not clean, although they are ASCII. Empty input is clean.
    for (uint8_t b : *input)
        if (b < 32 || b > 126)
            return false;
    return true;
}

bool WWWTranscoder::SevenBitClean(const System::String& s, const Ref<System::Text::Encoding>& e) {
    return SevenBitClean(e->GetBytes(s));
}

} // namespace TavroEngine
