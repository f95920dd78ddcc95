#pragma once

// The parsed JSON of a server reply as the row factories and records read it: maps keep document order, a number
// written without a decimal point is a 64-bit integer ("1E+2" is 100; one whose value is no whole 64-bit number,
// "1e-310" or "1e30", stays a real), a number with a point is a real, null is absent. The conversions the
// factories apply (Reply::ToInt64, Reply::DecimalText, ...) raise the script exceptions the game relies on:
// InvalidCastException for a value of the wrong kind, NullReferenceException for an absent one,
// KeyNotFoundException for a missing key read without a test.

#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using NString = std::optional<std::string>; // a text that may be absent

class ReplyValue;
using ReplyList = std::vector<ReplyValue>;

class ReplyMap {
public:
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    const ReplyValue* Find(std::string_view key) const;
    // Plain lookup: a missing key raises KeyNotFoundException.
    const ReplyValue& operator[](std::string_view key) const;
    // Adds or replaces (building maps in tests and in the parser).
    ReplyMap& Set(std::string key, ReplyValue value);
    const std::vector<std::pair<std::string, ReplyValue>>& Entries() const { return entries; }

private:
    // Position of `key` in entries, or entries.size().
    size_t IndexOf(std::string_view key) const;
    void Reindex();

    std::vector<std::pair<std::string, ReplyValue>> entries;
    // A server's object may have tens of thousands of members: past a few, keys are found through an open-addressed
    // table of entry positions + 1 (0 free, at most half full), so reading an object stays linear in its size.
    std::vector<uint32_t> index;
};

class ReplyValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<ReplyList>,
                                 std::shared_ptr<ReplyMap>>;
    ReplyValue() = default;
    ReplyValue(std::nullptr_t) {}
    ReplyValue(bool v) : value(v) {}
    ReplyValue(int v) : value(int64_t(v)) {}
    ReplyValue(int64_t v) : value(v) {}
    ReplyValue(double v) : value(v) {}
    ReplyValue(const char* v) : value(std::string(v)) {}
    ReplyValue(std::string v) : value(std::move(v)) {}
    ReplyValue(ReplyList v) : value(std::make_shared<ReplyList>(std::move(v))) {}
    ReplyValue(ReplyMap v) : value(std::make_shared<ReplyMap>(std::move(v))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    const bool* AsBool() const { return std::get_if<bool>(&value); }
    const int64_t* AsInt() const { return std::get_if<int64_t>(&value); }
    const double* AsReal() const { return std::get_if<double>(&value); }
    const std::string* AsText() const { return std::get_if<std::string>(&value); }
    // The nested list or map, or null when the value is of another kind ("taken as a list / map").
    const ReplyList* AsList() const;
    const ReplyMap* AsMap() const;

    const Storage& Raw() const { return value; }

private:
    Storage value;
};

// Parses one JSON text; false (and a reason) for malformed text, nesting deeper than 64 or numbers out of range
// (beyond a double, or digits alone beyond 64 bits).
bool ParseReplyJson(std::string_view text, ReplyValue& out, std::string& error);
// Writes a value as JSON text (the layout the JSON text columns use: a line feed after each opening bracket and
// comma, tabs for nesting). Reals always carry a decimal point, so they read back as reals.
std::string WriteReplyJson(const ReplyValue& value);
// The same layout for what is sent to the server: a whole real is written without the added ".0" ("25").
std::string WriteRequestJson(const ReplyValue& value);
// A float member of a request as the real whose shortest text is the float's own (12.3f as 12.3).
ReplyValue FloatReal(float f);

namespace Reply {

// A 64-bit integer.
int64_t ToInt64(const ReplyValue& v);
// Its low 32 bits (enumerations, 32-bit fields).
inline int32_t ToInt32(const ReplyValue& v) { return int32_t(uint32_t(uint64_t(ToInt64(v)))); }
// A 64-bit integer as decimal text.
inline std::string DecimalText(const ReplyValue& v) { return std::to_string(ToInt64(v)); }
// True exactly when the integer is 1.
inline bool FlagFromInt(const ReplyValue& v) { return ToInt64(v) == 1; }
bool FlagFromBool(const ReplyValue& v);
// Text or absent.
NString Text(const ReplyValue& v);
// The value's own text form (integers in decimal, texts unchanged); absent raises NullReferenceException.
std::string TextForm(const ReplyValue& v);
// The general date-time parse of the value's text form.
System::DateTime DateTimeOf(const ReplyValue& v);
// The value taken as text, then the general date-time parse: the date fields the server sends as text. Another kind
// raises InvalidCastException, absent the parser's ArgumentNullException.
System::DateTime DateTimeOfText(const ReplyValue& v);
// The map a value must be (NullReferenceException when it is not one: reading from an absent map).
const ReplyMap& Map(const ReplyValue& v);
const ReplyList& List(const ReplyValue& v);

// The key of the last member looked up on this thread (Find, [], ContainsKey): the field a read that has just failed
// (a value of the wrong kind, a missing member) was reading, for its log line. Empty after ForgetLastKeyRead.
const std::string& LastKeyRead();
void ForgetLastKeyRead();

} // namespace Reply
