/*
 * Scans UTF-16 text for formatting tags and lists them as changes with position, length and
 * effect. ParseFormatTags walks the text once; ParseTag recognises a tag, and the value helpers
 * read on from where it stopped. They share one position that only moves forward, left on the
 * character the next step tests. Pairing is checked last, and a single mismatch discards the whole
 * list.
 */
#include "engine/text/FormatTags.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/utility/StringUtilities.h"

namespace {

// The index here is the tag id that the switches and the flag table below use as plain numbers, so
// the order must change in all of them together. The last four have no flag and serve as quad
// attributes. Names stay lower case because NameMatches folds only the text.
const char* const kTagNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kTagCount = 10;
constexpr int kQuadTag = 5;

struct NamedColor {
    const char* name;
    ColorRGBA32 color;
};
const NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},       {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},   {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},      {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

char16_t LowerAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

bool IsBlank(char16_t c) {
    return c == u' ';
}

// Whether `name` matches the text from `start` on (running out of text is a mismatch).
bool NameMatches(const char16_t* text, int length, int start, const char* name) {
    const int n = int(std::strlen(name));
    if (start < 0 || start + n > length)
        return false;
    for (int k = 0; k < n; ++k)
        if (LowerAscii(text[start + k]) != char16_t(name[k]))
            return false;
    return true;
}

bool EqualsIgnoringAsciiCase(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t k = 0; k < n; ++k) {
        char c = a[k];
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        char d = b[k];
        if (d >= 'A' && d <= 'Z')
            d = char(d + 32);
        if (c != d)
            return false;
    }
    return true;
}

// Text that does not start with a number leaves the field alone, so a quad keeps its default width
// of 1.
void ParseMarkupFloat(const std::string& value, float& field) {
    float parsed = 0.0f;
    if (std::sscanf(value.c_str(), "%f", &parsed) == 1)
        field = parsed;
}

} // namespace

// Reads leading blanks, one sign and then digits, stopping at the first other character: 12px
// gives 12, and text without digits gives 0.
int ParseMarkupInteger(const std::string& value) {
    size_t k = 0;
    while (k < value.size() && (value[k] == ' ' || (value[k] >= '\t' && value[k] <= '\r')))
        ++k;
    bool negative = false;
    if (k < value.size() && (value[k] == '+' || value[k] == '-')) {
        negative = value[k] == '-';
        ++k;
    }
    long long result = 0;
    for (; k < value.size() && value[k] >= '0' && value[k] <= '9'; ++k) {
        result = result * 10 + (value[k] - '0');
        // Capping at 2147483648, one above INT_MAX, keeps the next multiplication in range however
        // many digits follow, and still lets the negated value reach INT_MIN exactly.
        if (result > static_cast<long long>(INT_MAX) + 1)
            result = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        result = -result;
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return int(result);
}

// On success position moves to the character right after the name; on failure it stays put, and
// the caller steps on by one itself.
int ParseTag(const char16_t* text, int length, int& position, bool& closing) {
    const int p = position;
    if (p < 0 || p >= length || text[p] != u'<' || p + 1 >= length)
        return -1;
    closing = text[p + 1] == u'/';
    const int nameStart = closing ? p + 2 : p + 1;
    for (int id = 0; id < kTagCount; ++id) {
        if (!NameMatches(text, length, nameStart, kTagNames[id]))
            continue;
        const int after = nameStart + int(std::strlen(kTagNames[id]));
        if (after >= length)
            continue;
        const char16_t c = text[after];
        // The character after the name decides, so b does not claim the start of black: the l
        // fails here and the search goes on. A closing tag takes no value.
        if ((c == u'=' && !closing) || (IsBlank(c) && id == kQuadTag) || c == u'>') {
            position = after;
            return id;
        }
    }
    return -1;
}

int ParseAttributeName(const char16_t* text, int length, int& position) {
    for (int id = 0; id < kTagCount; ++id) {
        if (!NameMatches(text, length, position, kTagNames[id]))
            continue;
        const int after = position + int(std::strlen(kTagNames[id]));
        if (after < length && text[after] == u'=') {
            position = after;
            return id;
        }
    }
    // Stepping over one character on a miss lets the quad loop pass blanks and unknown text and
    // still end.
    ++position;
    return -1;
}

std::string ParseAttributeValue(const char16_t* text, int length, int& position, bool stopAtBlank) {
    std::string value;
    if (position < length && text[position] == u'=')
        ++position;
    else
        return value; // a value without "=" is empty
    while (position < length && text[position] != u'>' && !(stopAtBlank && IsBlank(text[position]))) {
        value.push_back(char(text[position] & 0xFF));
        ++position;
    }
    // Quotes are stripped only as a matching pair around at least one character. They do not
    // shield their content: a '>' or a stopping blank inside them has already ended the value.
    if (value.size() >= 3 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

ColorRGBA32 ParseColor(const std::string& value) {
    const ColorRGBA32 white{255, 255, 255, 255};
    if (!value.empty() && value[0] == '#') {
        std::string hex = value;
        // Short forms double each digit: #f80 becomes #ff8800, seven characters, so three pairs
        // are read and alpha keeps its preset 255. With #f808 a fourth pair supplies the alpha.
        if (hex.size() == 4 || hex.size() == 5) {
            std::string expanded = "#";
            for (size_t k = 1; k < hex.size(); ++k) {
                expanded.push_back(hex[k]);
                expanded.push_back(hex[k]);
            }
            hex = expanded;
        }
        if (hex.size() != 7 && hex.size() != 9)
            return white;
        uint8_t bytes[4] = {255, 255, 255, 255};
        HexStringToBytes(hex.c_str() + 1, (hex.size() - 1) / 2, bytes);
        return ColorRGBA32{bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    for (const NamedColor& named : kNamedColors)
        if (EqualsIgnoringAsciiCase(value, named.name))
            return named.color;
    return white;
}

void ParseQuadAttributes(const char16_t* text, int length, int& position, TextFormatChange& change) {
    while (position < length && text[position] != u'>') {
        const int id = ParseAttributeName(text, length, position);
        switch (id) {
        case 2:
            change.flags |= kFormatColor;
            change.color = ParseColor(ParseAttributeValue(text, length, position, true));
            break;
        case 3:
            change.flags |= kFormatSize;
            change.size = ParseMarkupInteger(ParseAttributeValue(text, length, position, true));
            break;
        case 4:
            change.flags |= kFormatMaterial;
            change.material = ParseMarkupInteger(ParseAttributeValue(text, length, position, true));
            break;
        case 6:
            ParseMarkupFloat(ParseAttributeValue(text, length, position, true), change.x);
            break;
        case 7:
            ParseMarkupFloat(ParseAttributeValue(text, length, position, true), change.y);
            break;
        case 8:
            ParseMarkupFloat(ParseAttributeValue(text, length, position, true), change.width);
            break;
        case 9:
            ParseMarkupFloat(ParseAttributeValue(text, length, position, true), change.height);
            break;
        // The names b, i and quad land here with position on their '='; the next round matches no
        // name there and moves on.
        default:
            break;
        }
    }
}

// A closing entry must carry exactly the flags of the latest open one, so the crossed order b, i,
// /b, /i fails: at /b the top holds 2, not 1.
bool ValidateFormatChanges(const std::vector<TextFormatChange>& changes) {
    std::vector<int32_t> stack;
    for (const TextFormatChange& change : changes) {
        if (!(change.flags & kFormatClosing)) {
            stack.push_back(change.flags);
            continue;
        }
        if (stack.empty() || (change.flags & ~kFormatClosing) != stack.back())
            return false;
        stack.pop_back();
    }
    return stack.empty();
}

void ParseFormatTags(const char16_t* text, int length, std::vector<TextFormatChange>& changes) {
    int a = 0;
    while (a < length) {
        int position = a;
        bool closing = false;
        const int id = ParseTag(text, length, position, closing);
        if (id < 0) {
            ++a;
            continue;
        }
        TextFormatChange change;
        change.startPosition = a;
        static const int32_t kFlagsByTag[] = {kFormatBold, kFormatItalic, kFormatColor, kFormatSize, kFormatMaterial,
                                              kFormatQuad};
        // Ids 6 to 9 keep the default flags, closing and nothing else. No opening entry has empty
        // flags, so such a tag standing alone fails the final check.
        if (id < 6)
            change.flags = kFlagsByTag[id];
        if (closing)
            change.flags |= kFormatClosing;
        if (!closing) {
            switch (id) {
            case 2:
                change.color = ParseColor(ParseAttributeValue(text, length, position, false));
                break;
            case 3:
                change.size = ParseMarkupInteger(ParseAttributeValue(text, length, position, false));
                break;
            case 4:
                change.material = ParseMarkupInteger(ParseAttributeValue(text, length, position, false));
                break;
            case kQuadTag:
                ParseQuadAttributes(text, length, position, change);
                break;
            default:
                break;
            }
        }
        const int e = position;
        // For a color=red tag opening at 0, the name ends before the '=' at 6 and the value before
        // the '>' at 10, so length is 11 and the scan resumes at 11.
        change.length = e - a + 1;
        changes.push_back(change);
        // A quad is complete in one tag, so a zero-length twin with the same flags closes it at
        // once. This balances the check and, on a TextFormatStack, pops the quad's size or colour
        // before later text.
        if (id == kQuadTag) {
            TextFormatChange twin = change;
            twin.flags |= kFormatClosing;
            twin.length = 0;
            changes.push_back(twin);
        }
        a = e + 1;
    }
    if (!ValidateFormatChanges(changes))
        changes.clear();
}
