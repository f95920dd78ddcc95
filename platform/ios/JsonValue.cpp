/*
 * Turns one JSON text into a tree of JsonValue by recursive descent. ParseJson clears the output
 * and hands it to a Parser, whose ParseDocument reads a single value through ParseValue. That
 * picks a reader by the first character, and objects and arrays call back into it one level
 * deeper. The readers share m_Pos, the next unread byte. A failure is recorded by Fail and
 * returned as false through the callers, after which ParseJson empties the output, so a half-built
 * tree is not handed out.
 */
#include "platform/ios/JsonValue.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "engine/core/utility/JsonNumber.h"

namespace ios {
namespace {

// Bounds the recursion, and with it the stack use. The outermost value has depth 0, so a value
// inside 64 containers is still read and one inside 65 is refused.
constexpr int kMaxDepth = 64;
// Objects of fewer members find a duplicate by a search of the members: no set to fill for the many small ones.
constexpr size_t kLinearMembers = 16;

// Good for one text: neither m_Pos nor m_Error is reset, so each parse needs a new Parser. It
// holds only a view, so the text's bytes must outlive it.
class Parser {
public:
    Parser(std::string_view text, JsonParseOptions options) : m_Text(text), m_Options(options) {}

    bool ParseDocument(JsonValue& out) {
        SkipSpace();
        if (!ParseValue(out, 0))
            return false;
        SkipSpace();
        // The value must use up the whole text. In "1 2" it ends at the space, SkipSpace moves on
        // to the 2, and the error names column 3.
        if (m_Pos != m_Text.size())
            return Fail("unexpected text after the value");
        return true;
    }

    const std::string& Error() const { return m_Error; }

private:
    // Returns false so that a reader can record an error and leave in one statement; a message
    // already recorded is kept. m_Pos counts from 0 and columns from 1: in {"a" 1} the missing
    // colon is noticed at m_Pos 5 and reported as column 6.
    bool Fail(const std::string& what) {
        if (m_Error.empty())
            m_Error = "column " + std::to_string(m_Pos + 1) + ": " + what;
        return false;
    }

    void SkipSpace() {
        while (m_Pos < m_Text.size() &&
               (m_Text[m_Pos] == ' ' || m_Text[m_Pos] == '\t' || m_Text[m_Pos] == '\n' || m_Text[m_Pos] == '\r'))
            ++m_Pos;
    }

    // Checks the word alone: truex passes here and is refused by the caller, which finds x where a
    // comma, a closing bracket or the end must be.
    bool Literal(std::string_view word) {
        if (m_Text.substr(m_Pos, word.size()) != word)
            return Fail("invalid literal");
        m_Pos += word.size();
        return true;
    }

    // Expects m_Pos on the value's first character and a fresh `out`, because the string, array
    // and object readers append to what it already holds.
    bool ParseValue(JsonValue& out, int depth) {
        if (depth > kMaxDepth)
            return Fail("nesting too deep");
        if (m_Pos >= m_Text.size())
            return Fail("unexpected end of line, a value was expected");
        char c = m_Text[m_Pos];
        switch (c) {
        case '{':
            return ParseObject(out, depth);
        case '[':
            return ParseArray(out, depth);
        case '"':
            out.type = JsonValue::Type::kString;
            return ParseString(out.string);
        case 't':
            out.type = JsonValue::Type::kBool;
            out.boolean = true;
            return Literal("true");
        case 'f':
            out.type = JsonValue::Type::kBool;
            out.boolean = false;
            return Literal("false");
        case 'n':
            out.type = JsonValue::Type::kNull;
            return Literal("null");
        default:
            if (c == '-' || (c >= '0' && c <= '9'))
                return ParseNumber(out);
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
                // A byte that would not print (a control byte, a piece of UTF-8, binary) is named by its value, so
                // the log line stays one readable line.
                char code[8];
                // Goes through unsigned char first: where char is signed, 0xC3 would widen to
                // 0xFFFFFFC3 and print eight digits, more than `code` can hold.
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                return Fail(std::string("unexpected byte ") + code);
            }
            return Fail(std::string("unexpected character '") + c + "'");
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        out.type = JsonValue::Type::kObject;
        std::unordered_set<std::string> seen;
        ++m_Pos;
        SkipSpace();
        // Only an empty object may close here. After a comma the loop insists on another name, so
        // {"a":1,} is refused.
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == '}') {
            ++m_Pos;
            return true;
        }
        while (true) {
            SkipSpace();
            if (m_Pos >= m_Text.size() || m_Text[m_Pos] != '"')
                return Fail("expected a member name in quotes");
            std::string key;
            if (!ParseString(key))
                return false;
            // A search of the members so far for each new one would make a large object (a preferences file
            // or a font's glyph table of tens of thousands of keys) take seconds: past a few members the keys
            // seen are kept in a hash set.
            bool duplicate = false;
            // The 16th name arrives with 15 members stored: it is still searched for, then those
            // 15 and itself fill the set. From the 17th on the set alone is asked, so it must hold
            // every earlier name by then.
            if (out.object.size() < kLinearMembers) {
                duplicate = out.Find(key) != nullptr;
                if (!duplicate && out.object.size() + 1 == kLinearMembers) {
                    for (const auto& member : out.object)
                        seen.insert(member.first);
                    seen.insert(key);
                }
            } else {
                // insert tells in `second` whether the name was new, so one lookup both tests and
                // records it.
                duplicate = !seen.insert(key).second;
            }
            if (duplicate)
                return Fail("duplicate member \"" + key + "\"");
            SkipSpace();
            if (m_Pos >= m_Text.size() || m_Text[m_Pos] != ':')
                return Fail("expected ':'");
            ++m_Pos;
            SkipSpace();
            JsonValue value;
            if (!ParseValue(value, depth + 1))
                return false;
            // The key is moved only after its last use in the duplicate check and message.
            out.object.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (m_Pos < m_Text.size() && m_Text[m_Pos] == ',') {
                ++m_Pos;
                continue;
            }
            if (m_Pos < m_Text.size() && m_Text[m_Pos] == '}') {
                ++m_Pos;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        out.type = JsonValue::Type::kArray;
        ++m_Pos;
        SkipSpace();
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == ']') {
            ++m_Pos;
            return true;
        }
        while (true) {
            // After a comma a value is required: in [1,] the closing bracket reaches ParseValue
            // and is refused as an unexpected character.
            SkipSpace();
            JsonValue value;
            if (!ParseValue(value, depth + 1))
                return false;
            out.array.push_back(std::move(value));
            SkipSpace();
            if (m_Pos < m_Text.size() && m_Text[m_Pos] == ',') {
                ++m_Pos;
                continue;
            }
            if (m_Pos < m_Text.size() && m_Text[m_Pos] == ']') {
                ++m_Pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    bool ParseHex4(uint32_t& out) {
        if (m_Pos + 4 > m_Text.size())
            return Fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_Text[m_Pos++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return Fail("bad hex digit in \\u escape");
        }
        return true;
    }

    // The leading byte's high bits tell the length, and each following byte carries six bits under
    // 0x80. For 0xE9 that is 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. Surrogate halves do not
    // reach this point, as ParseString joins or refuses them.
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Reads member names and string values alike, appending to `out`. Bytes from 0x20 up, other
    // than the quote and backslash, are copied as they are, so UTF-8 in the text passes through
    // without validation.
    bool ParseString(std::string& out) {
        ++m_Pos; // opening quote
        while (true) {
            if (m_Pos >= m_Text.size())
                return Fail("unterminated string");
            unsigned char c = static_cast<unsigned char>(m_Text[m_Pos]);
            if (c == '"') {
                ++m_Pos;
                return true;
            }
            if (c < 0x20)
                return Fail("control character in string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++m_Pos;
                continue;
            }
            ++m_Pos;
            if (m_Pos >= m_Text.size())
                return Fail("unterminated escape");
            char e = m_Text[m_Pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t code = 0;
                if (!ParseHex4(code))
                    return false;
                // Characters above 0xFFFF are escaped as two halves, and the second must follow at
                // once.
                if (code >= 0xD800 && code < 0xDC00) {
                    uint32_t low = 0;
                    if (m_Text.substr(m_Pos, 2) != "\\u")
                        return Fail("lone high surrogate");
                    m_Pos += 2;
                    if (!ParseHex4(low))
                        return false;
                    if (low < 0xDC00 || low >= 0xE000)
                        return Fail("bad low surrogate");
                    // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return Fail("lone low surrogate");
                } else if (code == 0 && !m_Options.allowNulInStrings) {
                    // Concerns the escape only; a raw zero byte is refused above as a control
                    // character, whatever the option says.
                    return Fail("NUL character in string");
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                return Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }

    // The reader's own reason goes through Fail to gain its column. The result is kept as a
    // double, so integers beyond 2^53 may be rounded.
    bool ParseNumber(JsonValue& out) {
        ::JsonNumber number;
        std::string why;
        if (!ReadJsonNumber(m_Text, m_Pos, number, why))
            return Fail(why);
        out.type = JsonValue::Type::kNumber;
        out.number = number.value;
        return true;
    }

    std::string_view m_Text;
    JsonParseOptions m_Options;
    size_t m_Pos = 0;
    std::string m_Error;
};

} // namespace

// A linear search that compares names exactly. A value that is not an object has no members when
// it comes from the parser, so it gives null. The pointer is into the `object` vector and dies
// when that vector grows or is replaced.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& member : object)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

JsonValue::JsonValue() = default;
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
// Being noexcept lets a growing vector of values move its elements, subtrees included, instead of
// copying them.
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;

bool ParseJson(std::string_view text, JsonValue& out, std::string& error, JsonParseOptions options) {
    // Cleared before parsing because the readers append. `text` must therefore not be a view into
    // `out` itself.
    out = JsonValue{};
    Parser parser(text, options);
    if (!parser.ParseDocument(out)) {
        error = parser.Error();
        out = JsonValue{};
        return false;
    }
    error.clear();
    return true;
}

} // namespace ios
