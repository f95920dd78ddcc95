/*
 * Turns JSON text into a tree of values, gives keyed access to its maps with checked conversions,
 * and writes a tree back as text. A parse builds each map through ReplyMap::Set, which keeps the
 * members in document order and adds a hash table once there are enough of them. Row code then
 * goes from Find or [] to the Reply conversions, which throw when the kind does not fit. Each
 * lookup leaves its key in a thread-local string, so a conversion that fails right afterwards can
 * be traced to its field. Both writers share one recursive routine and differ just in how a whole
 * real is spelled.
 */
#include "game/data/model/ReplyValue.h"

#include <functional>

#include "engine/core/utility/JsonNumber.h"
#include "platform/runtime/Exception.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// One string per thread, so lookups running on another thread cannot replace the key that this
// thread is about to report.
thread_local std::string tLastKeyRead;
} // namespace

namespace {
// Maps this small are scanned: a table would cost more than it saves.
constexpr size_t kIndexedFrom = 16;
} // namespace

// Small maps have an empty index and are scanned. Otherwise the key's hash picks a slot and the
// search walks on from there. A result equal to entries.size() means absent, so callers must
// compare before using it.
size_t ReplyMap::IndexOf(std::string_view key) const {
    if (index.empty()) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key) return i;
        return entries.size();
    }
    // The table size is a power of two, so masking with size - 1 equals taking the remainder and
    // also wraps the walk from the last slot to the first.
    const size_t mask = index.size() - 1;
    for (size_t slot = std::hash<std::string_view>()(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t at = index[slot];
        // Entries are not removed one by one, so a free slot ends the run of collisions and proves
        // the key absent. The table is at most half full, so the walk does reach a free slot.
        if (at == 0) return entries.size();
        if (entries[at - 1].first == key) return at - 1;
    }
}

// Rebuilds the table from entries. With 33 entries the capacity goes from 64, which is below 66,
// to 128. Keys in entries are already unique, so placing them needs no key comparison.
void ReplyMap::Reindex() {
    size_t capacity = 64;
    while (capacity < entries.size() * 2) capacity *= 2;
    index.assign(capacity, 0);
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t slot = std::hash<std::string_view>()(entries[i].first) & mask;
        while (index[slot] != 0) slot = (slot + 1) & mask;
        // Stores the position plus one, because 0 marks a free slot: entry 0 is stored as 1.
        index[slot] = uint32_t(i + 1);
    }
}

// The result points into the entries vector, so a later Set that adds a key may leave it dangling.
const ReplyValue* ReplyMap::Find(std::string_view key) const {
    // Recorded before the search, so that a missing key is also named when the caller or
    // operator[] throws.
    tLastKeyRead.assign(key.data(), key.size());
    const size_t at = IndexOf(key);
    return at < entries.size() ? &entries[at].second : nullptr;
}

const ReplyValue& ReplyMap::operator[](std::string_view key) const {
    if (const ReplyValue* v = Find(key)) return *v;
    throw System::KeyNotFoundException(
        System::String::FromUTF8("The given key was not present in the dictionary: " + std::string(key)));
}

// Replacing a value keeps the member's place in document order and leaves the table valid, since
// positions do not move. The search uses IndexOf rather than Find, so building a map here does not
// change the last key read.
ReplyMap& ReplyMap::Set(std::string key, ReplyValue value) {
    const size_t at = IndexOf(key);
    if (at < entries.size()) {
        entries[at].second = std::move(value);
        return *this;
    }
    entries.emplace_back(std::move(key), std::move(value));
    // The 16th entry builds the first table, with 64 slots. That table serves up to 32 entries;
    // the 33rd makes 66 > 64 and forces a rebuild with 128. Below 16 entries the index stays
    // empty, which IndexOf takes as the sign to scan.
    if (entries.size() >= kIndexedFrom && entries.size() * 2 > index.size()) {
        Reindex(); // doubles, so each entry is placed a constant number of times on average
    } else if (!index.empty()) {
        const size_t mask = index.size() - 1;
        size_t slot = std::hash<std::string_view>()(entries.back().first) & mask;
        while (index[slot] != 0) slot = (slot + 1) & mask;
        // The new entry is the last one, so the size after the append is already its position plus
        // one.
        index[slot] = uint32_t(entries.size());
    }
    return *this;
}

// Copies of a ReplyValue share one nested list or map through the shared_ptr. The raw pointer
// returned here is valid as long as one of those copies still holds it.
const ReplyList* ReplyValue::AsList() const {
    auto p = std::get_if<std::shared_ptr<ReplyList>>(&value);
    return p ? p->get() : nullptr;
}

const ReplyMap* ReplyValue::AsMap() const {
    auto p = std::get_if<std::shared_ptr<ReplyMap>>(&value);
    return p ? p->get() : nullptr;
}

namespace Reply {

// Returns a reference to the live string, which the next lookup on this thread overwrites. Copy it
// before reading anything else. Walking Entries() does not update it.
const std::string& LastKeyRead() {
    return tLastKeyRead;
}
void ForgetLastKeyRead() {
    tLastKeyRead.clear();
}

// No conversion between kinds takes place: 5 is returned, while a real such as 5.5, the text "5"
// and true each raise InvalidCastException. Null is tested first because it has its own exception.
int64_t ToInt64(const ReplyValue& v) {
    if (v.IsNull()) throw System::NullReferenceException();
    if (const int64_t* n = v.AsInt()) return *n;
    throw System::InvalidCastException();
}

// Accepts a JSON true or false alone. A flag sent as 1 or 0 raises InvalidCastException here and
// belongs to FlagFromInt.
bool FlagFromBool(const ReplyValue& v) {
    if (v.IsNull()) throw System::NullReferenceException();
    if (const bool* b = v.AsBool()) return *b;
    throw System::InvalidCastException();
}

NString Text(const ReplyValue& v) {
    if (v.IsNull()) return std::nullopt;
    if (const std::string* s = v.AsText()) return *s;
    throw System::InvalidCastException();
}

// The visitor needs one overload for each alternative of Storage, so a new kind of value must be
// added here too. Booleans come out as "True" and "False", which is not JSON spelling, and a list
// or map gives its script type name instead of its content.
std::string TextForm(const ReplyValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { throw System::NullReferenceException(); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            // The shortest form of a double takes about 24 characters at most, so 64 bytes leave
            // room and the error code is not needed.
            char buffer[64];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::shared_ptr<ReplyList>&) const {
            return "System.Collections.Generic.List`1[System.Object]";
        }
        std::string operator()(const std::shared_ptr<ReplyMap>&) const {
            return "System.Collections.Generic.Dictionary`2[System.String,System.Object]";
        }
    };
    return std::visit(Visitor{}, v.Raw());
}

// Going through TextForm lets a number reach the date parser as its digits, where DateTimeOfText
// would refuse it. Null raises NullReferenceException here before any parsing.
System::DateTime DateTimeOf(const ReplyValue& v) {
    return System::DateTime::Parse(System::String::FromUTF8(TextForm(v)));
}

System::DateTime DateTimeOfText(const ReplyValue& v) {
    NString text = Text(v);
    if (!text) throw System::ArgumentNullException(System::String::FromUTF8("s"));
    return System::DateTime::Parse(System::String::FromUTF8(*text));
}

// Unlike the scalar conversions, a value of the wrong kind is treated like an absent one, because
// AsMap returns null for both. The reference points into the value's shared storage.
const ReplyMap& Map(const ReplyValue& v) {
    if (const ReplyMap* m = v.AsMap()) return *m;
    throw System::NullReferenceException();
}

const ReplyList& List(const ReplyValue& v) {
    if (const ReplyList* l = v.AsList()) return *l;
    throw System::NullReferenceException();
}

} // namespace Reply

// --- JSON reader and writer -------------------------------------------------------------------------------------

namespace {

class ReplyJsonReader {
public:
    // Keeps a view and not a copy, so the caller's text must outlive the reader. Each reader
    // serves one document, as pos and reason are not reset.
    explicit ReplyJsonReader(std::string_view text) : text(text) {}

    bool ParseDocument(ReplyValue& out, std::string& error) {
        // Text left over after the value fails the parse without setting a reason, hence the
        // fallback message. In that case out has already been assigned, so callers must go by the
        // result and not by out.
        bool ok = ParseValue(out, 0) && (SkipBlanks(), pos == text.size());
        if (!ok) error = reason.empty() ? "unexpected text at offset " + std::to_string(pos) : reason;
        return ok;
    }

private:
    void SkipBlanks() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }
    bool Fail(const std::string& why) {
        // The first reason wins. Enclosing levels may call Fail again while the failure unwinds,
        // but the message keeps naming the innermost cause and its offset.
        if (reason.empty()) reason = why + " at offset " + std::to_string(pos);
        return false;
    }
    bool Literal(std::string_view word) {
        // substr is cut off at the end of the text, so a truncated "tru" just compares unequal.
        // Characters after the word are left to the caller: in "truex" the x is refused as
        // unexpected text.
        if (text.substr(pos, word.size()) != word) return Fail("unknown literal");
        pos += word.size();
        return true;
    }

    bool ParseValue(ReplyValue& out, int depth) {
        // Bounds the recursion, so deeply nested input cannot exhaust the stack. The outermost
        // value has depth 0, so a value inside 64 containers is still read and one inside 65 is
        // refused.
        if (depth > 64) return Fail("nesting too deep");
        SkipBlanks();
        if (pos >= text.size()) return Fail("unexpected end");
        char c = text[pos];
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            std::string s;
            if (!ParseString(s)) return false;
            out = ReplyValue(std::move(s));
            return true;
        }
        if (c == 't') return Literal("true") && (out = ReplyValue(true), true);
        if (c == 'f') return Literal("false") && (out = ReplyValue(false), true);
        if (c == 'n') return Literal("null") && (out = ReplyValue(), true);
        // Any other character lands here, including a stray bracket, and is refused by the number
        // reader.
        return ParseNumber(out);
    }

    bool ParseObject(ReplyValue& out, int depth) {
        ++pos;
        ReplyMap map;
        SkipBlanks();
        // The empty object is handled before the loop, so inside the loop a key is required after
        // each comma and {"a":1,} fails.
        if (pos < text.size() && text[pos] == '}') {
            ++pos;
            out = ReplyValue(std::move(map));
            return true;
        }
        while (true) {
            SkipBlanks();
            std::string key;
            // ParseString skips its first character unseen, so the quote must be checked
            // beforehand. If ParseString itself fails, its own reason is kept.
            if (pos >= text.size() || text[pos] != '"' || !ParseString(key)) return Fail("expected a key");
            SkipBlanks();
            if (pos >= text.size() || text[pos] != ':') return Fail("expected ':'");
            ++pos;
            ReplyValue value;
            if (!ParseValue(value, depth + 1)) return false;
            // Set would silently replace the earlier value, so repeated keys are refused first.
            // ContainsKey goes through Find, so parsing an object also changes the last key read.
            if (map.ContainsKey(key)) return Fail("duplicate key");
            map.Set(std::move(key), std::move(value));
            SkipBlanks();
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] == '}') {
                ++pos;
                out = ReplyValue(std::move(map));
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(ReplyValue& out, int depth) {
        ++pos;
        ReplyList list;
        SkipBlanks();
        if (pos < text.size() && text[pos] == ']') {
            ++pos;
            out = ReplyValue(std::move(list));
            return true;
        }
        while (true) {
            ReplyValue value;
            if (!ParseValue(value, depth + 1)) return false;
            // out is assigned when the closing bracket is found, so a list that breaks off halfway
            // is dropped with the local variable.
            list.push_back(std::move(value));
            SkipBlanks();
            if (pos < text.size() && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.size() && text[pos] == ']') {
                ++pos;
                out = ReplyValue(std::move(list));
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // The lead byte carries the length and the top bits, and each following byte carries six more.
    // For example 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | (cp >> 18));
            s += char(0x80 | ((cp >> 12) & 0x3F));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(uint32_t& v) {
        // Checked once for all four digits, so the loop can read without testing the end.
        if (pos + 4 > text.size()) return Fail("short escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text[pos++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f') v |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= uint32_t(c - 'A' + 10);
            else return Fail("bad escape");
        }
        return true;
    }

    // Appends the decoded text to s and leaves pos after the closing quote. Bytes from 0x80 up are
    // copied as they stand, without a check of the UTF-8 sequence.
    bool ParseString(std::string& s) {
        ++pos; // opening quote
        while (pos < text.size()) {
            char c = text[pos++];
            if (c == '"') return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in text");
            if (c != '\\') {
                s += c;
                continue;
            }
            if (pos >= text.size()) break;
            char e = text[pos++];
            switch (e) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '/': s += '/'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'u': {
                uint32_t cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xD800 && cp < 0xDC00) {
                    uint32_t low = 0;
                    if (text.substr(pos, 2) != "\\u") return Fail("lone surrogate");
                    pos += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("lone surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    return Fail("lone surrogate");
                }
                AppendUtf8(s, cp);
                break;
            }
            default: return Fail("bad escape");
            }
        }
        return Fail("unterminated text");
    }

    bool ParseNumber(ReplyValue& out) {
        JsonNumber number;
        std::string why;
        // ParseValue sends here whatever starts no other kind of value, so the reader's plain "bad
        // number" is reported as a missing value. More specific reasons pass unchanged.
        if (!ReadJsonNumber(text, pos, number, why)) return Fail(why == "bad number" ? "expected a value" : why);
        // A number written without a decimal point is an integer ("1E+2" is 100); one whose value has a fraction
        // or lies beyond 64 bits ("1e-310", "1e30") is no integer and stays the real it is. Digits alone beyond
        // 64 bits were refused by the number reader.
        int64_t n = 0;
        if (JsonWholeValue(number, n))
            out = ReplyValue(n);
        else
            out = ReplyValue(number.value);
        return true;
    }

    std::string_view text;
    size_t pos = 0;
    std::string reason;
};

void AppendUnitEscape(std::string& out, uint32_t unit) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(unit >> shift) & 15];
}

// Decodes one UTF-8 sequence at s[i] (advancing i); a malformed or overlong sequence is one U+FFFD per byte, as the
// runtime's decoder replaces it.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 110 means two bytes, 1110 three, 11110 four. A
    // continuation byte in first place, or any other pattern, gives 0 and is replaced.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xfffd;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    // On a bad continuation byte i moves by one and not by len, so a valid character right after a
    // broken lead byte is still decoded.
    for (size_t k = 1; k < len; ++k) {
        const unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (t & 0x3f);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, so it is refused as overlong.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++i;
        return 0xfffd;
    }
    i += len;
    return cp;
}

// Strings are written over their UTF-16 code units: the short escapes, then every unit below the space or above the
// tilde as \u and four lower-case digits (characters beyond the basic plane as their surrogate pair).
void WriteJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = NextCodePoint(s, i);
        switch (cp) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (cp >= 0x20 && cp <= 0x7e) {
                out += char(cp);
            } else if (cp > 0xffff) {
                AppendUnitEscape(out, 0xd800 + ((cp - 0x10000) >> 10));
                AppendUnitEscape(out, 0xdc00 + ((cp - 0x10000) & 0x3ff));
            } else {
                AppendUnitEscape(out, cp);
            }
        }
    }
    out += '"';
}

// A real is written as the shortest text that gives the same double. For the stored JSON columns a decimal point is
// added where that text has none (1 as "1.0", 1e+20 as "1.0e+20"), so that it reads back as a real and not as an
// integer; the server's requests carry the shortest text alone (25 as "25"), as the server reads any number.
// JSON has no infinities or NaN: those are written as null.
void WriteJsonReal(std::string& out, double d, bool keepPoint) {
    // Must come before the formatting, since to_chars would write "inf" or "nan", which no JSON
    // reader accepts.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    std::string text(buffer, r.ptr);
    if (keepPoint && text.find('.') == std::string::npos) {
        // The point has to go before an exponent, as "1e+20.0" would not be a number.
        const size_t e = text.find_first_of("eE");
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    out += text;
}

// depth counts the tabs for the closing bracket, and members get one more. The opening bracket is
// not indented, because it follows a key, an indent or nothing. {"a":1} becomes an opening brace,
// a line with a tab and "a":1, then the closing brace. keepPoint must be handed down to nested
// values unchanged.
void WriteJsonValue(std::string& out, const ReplyValue& v, int depth, bool keepPoint) {
    auto indent = [&](int d) { out.append(size_t(d), '\t'); };
    if (const ReplyMap* m = v.AsMap()) {
        out += "{\n";
        const auto& entries = m->Entries();
        if (entries.empty()) { // the indentation line stays even with no member
            indent(depth + 1);
            out += '\n';
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            indent(depth + 1);
            WriteJsonString(out, entries[i].first);
            out += ':';
            WriteJsonValue(out, entries[i].second, depth + 1, keepPoint);
            if (i + 1 < entries.size()) out += ',';
            out += '\n';
        }
        indent(depth);
        out += '}';
    } else if (const ReplyList* l = v.AsList()) {
        out += "[\n";
        if (l->empty()) {
            indent(depth + 1);
            out += '\n';
        }
        for (size_t i = 0; i < l->size(); ++i) {
            indent(depth + 1);
            WriteJsonValue(out, (*l)[i], depth + 1, keepPoint);
            if (i + 1 < l->size()) out += ',';
            out += '\n';
        }
        indent(depth);
        out += ']';
    } else if (const std::string* s = v.AsText()) {
        WriteJsonString(out, *s);
    } else if (const bool* b = v.AsBool()) {
        out += *b ? "true" : "false";
    } else if (v.IsNull()) {
        out += "null";
    } else if (const double* d = v.AsReal()) {
        WriteJsonReal(out, *d, keepPoint);
    } else {
        // Integers are the kind left at this point. Booleans and reals must be caught above,
        // because TextForm would write "True" and would ignore keepPoint.
        out += Reply::TextForm(v);
    }
}

} // namespace

bool ParseReplyJson(std::string_view text, ReplyValue& out, std::string& error) {
    return ReplyJsonReader(text).ParseDocument(out, error);
}

std::string WriteReplyJson(const ReplyValue& value) {
    std::string out;
    WriteJsonValue(out, value, 0, true);
    return out;
}

std::string WriteRequestJson(const ReplyValue& value) {
    std::string out;
    WriteJsonValue(out, value, 0, false);
    return out;
}

// Infinities and NaN are passed through as they are, and the writer later turns them into null.
ReplyValue FloatReal(float f) {
    // The float's own shortest text read as a double: 12.3f is written "12.3", not the widened 12.300000190734863.
    if (!std::isfinite(f))
        return ReplyValue(double(f));
    char buffer[32];
    // The float overload of to_chars gives the shortest digits that identify the float. Passing
    // double(f) instead would bring back the long widened form.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = double(f);
    std::from_chars(buffer, r.ptr, d);
    return ReplyValue(d);
}
