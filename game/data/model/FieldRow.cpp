/*
 * Moves table-described rows between their typed members, database columns and reply maps. Each
 * transfer goes through a FieldValue: one side is converted by the field's `store` or `from`, the
 * other by the member's accessor, and both must agree on the variant's alternative or
 * std::bad_variant_access is thrown. RowLayout works out the write and read orders at
 * construction. FieldRow's methods then walk the table: the schema and deserialize in table order,
 * serialize in write order, the reply factory in read order. Custom columns bypass the conversions
 * and use the field's own functions. The duration text functions at the end serve the Span forms.
 */
#include "game/data/model/FieldRow.h"

#include "game/data/model/FieldAccess.h"

#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

#include <cctype>
#include <stdexcept>
#include <charconv>
#include <cstdio>

namespace Tovrin1::Model {

using TavroLibs::Column;
using TavroLibs::Schema;

namespace {

using Store = RowField::Store;
using From = RowField::From;

// True for the forms that RowStored hands over as a 64-bit number, so the declared column type
// matches the value written.
bool RowIsIntegerColumn(Store s) {
    return s == Store::FlagInt || s == Store::Integer;
}

System::FormatException RowBadFormat() {
    return System::FormatException(System::String::FromUTF8("Input string was not in the correct format."));
}

std::string RowFloatText(double v) {
    char buffer[32];
    // Narrowed to float first, so the shortest text that restores the float is written: a member
    // holding 0.1f gives "0.1", not the long digits of its double value.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, float(v));
    return std::string(buffer, r.ptr);
}

double ParseRowFloatText(const NString& text) {
    if (!text)
        throw System::ArgumentNullException(System::String::FromUTF8("s"));
    float f = 0;
    const char* end = text->data() + text->size();
    auto r = std::from_chars(text->data(), end, f);
    // The number must take up the whole text: trailing characters or surrounding blanks are a
    // format error, and so is a value outside the float range.
    if (r.ec != std::errc() || r.ptr != end)
        throw RowBadFormat();
    return f;
}

// The boolean words, in any letter case with surrounding blanks.
bool RowParseBoolWord(const NString& text) {
    if (!text)
        throw System::ArgumentNullException(System::String::FromUTF8("value"));
    size_t b = 0, e = text->size();
    // The cast matters: isspace and tolower are undefined for negative char values, which bytes
    // above 127 can be.
    while (b < e && std::isspace(static_cast<unsigned char>((*text)[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>((*text)[e - 1])))
        --e;
    std::string word;
    for (size_t i = b; i < e; ++i)
        word += char(std::tolower(static_cast<unsigned char>((*text)[i])));
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    // Numbers are not boolean words here, so "1" and "0" end up in this exception too.
    throw RowBadFormat();
}

int32_t RowIntegerValue(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    if (it == row.end() || IsNull(it->second))
        throw System::NullReferenceException();
    // Only a value stored as a number is accepted, text digits are an invalid cast. The low 32
    // bits are kept without a range test, unlike Decimal32: 4294967297 comes back as 1.
    if (const int64_t* n = std::get_if<int64_t>(&it->second))
        return int32_t(*n);
    throw System::InvalidCastException();
}

// The zero value of a field's kind (given by its stored form), or its fallback text read in that kind.
FieldValue RowFallback(const RowField& f) {
    const char* d = f.fallback;
    switch (f.store) {
    case Store::Text:
        return d ? NString(d) : NString();
    case Store::Decimal:
    case Store::Decimal32:
    case Store::Integer:
    case Store::Span:
        // Enumerations also take this branch, so their fallback is the number and not a name. A
        // Span fallback is a tick count rather than duration text: "10000000" is one second.
        return d ? int64_t(std::stoll(d)) : int64_t(0);
    case Store::FlagInt:
    case Store::FlagText:
    case Store::BoolWord:
        // Only "1" means true, for the BoolWord form as well: a fallback of "true" gives false.
        return d && std::string(d) == "1";
    case Store::Date:
        // Evaluated each time the fallback is used, so every row filled gets its own current time.
        if (d && std::string(d) == "now")
            return System::DateTime::Now();
        return d ? ParseDateTime(d) : System::DateTime();
    case Store::Real:
        return d ? double(std::stof(d)) : 0.0;
    case Store::Custom:
        break;
    }
    // The callers handle Custom fields before they come here, so this only completes the function.
    return NString();
}

// The result's alternative follows `from` alone, so `from` has to suit the member: DecimalText
// needs a text member although the reply holds a number, Percent a floating-point one.
FieldValue RowFromReply(const RowField& f, const ReplyValue& v) {
    switch (f.from) {
    case From::DecimalText:
        return NString(Reply::DecimalText(v));
    case From::Int64:
        return Reply::ToInt64(v);
    case From::Enum:
        return int64_t(Reply::ToInt32(v));
    case From::FlagInt:
        return Reply::FlagFromInt(v);
    case From::FlagBool:
        return Reply::FlagFromBool(v);
    case From::FlagText: {
        NString t = Reply::Text(v);
        // The test of `t` comes first because an absent text may not be dereferenced; it counts as
        // false.
        return t && *t == "1";
    }
    case From::Text:
        return Reply::Text(v);
    case From::TextForm:
        return NString(Reply::TextForm(v));
    case From::Date:
        return Reply::DateTimeOf(v);
    case From::DateText:
        return Reply::DateTimeOfText(v);
    case From::Percent:
        // Divided as 32-bit floats, so the result is a float's value and is stored as short text:
        // 33 becomes 0.33f and is written as "0.33".
        return double(float(Reply::ToInt64(v)) / 100.0f);
    case From::Span:
        return ParseDuration(Reply::TextForm(v));
    case From::None:
        break;
    }
    return NString();
}

DbValue RowStored(const RowField& f, const FieldValue& v) {
    switch (f.store) {
    case Store::Text: {
        const NString& t = std::get<NString>(v);
        if (!t && f.textFormOnWrite) throw System::NullReferenceException();
        // An absent text becomes NULL while an empty text stays an empty text, so the two remain
        // distinct in the database.
        return t ? DbValue(*t) : DbValue(DbNull{});
    }
    case Store::Decimal:
    case Store::Decimal32:
        return std::to_string(std::get<int64_t>(v));
    case Store::Integer:
        return std::get<int64_t>(v);
    case Store::FlagInt:
        return int64_t(std::get<bool>(v) ? 1 : 0);
    case Store::FlagText:
        return std::string(std::get<bool>(v) ? "1" : "0");
    case Store::BoolWord:
        return std::string(std::get<bool>(v) ? "True" : "False");
    case Store::Date:
        return DateTimeText(std::get<System::DateTime>(v));
    case Store::Real:
        return RowFloatText(std::get<double>(v));
    case Store::Span:
        return DurationText(std::get<int64_t>(v));
    case Store::Custom:
        break;
    }
    return DbNull{};
}

// The inverse of RowStored: each form must return the alternative that RowStored takes, because
// the member's setter reads the same one.
FieldValue RowReadBack(const RowField& f, const RowMap& row) {
    switch (f.store) {
    case Store::Text:
        return Row::Text(row, f.column);
    case Store::Decimal: {
        // An INTEGER column holding decimal text comes back as a number.
        auto it = row.find(f.column);
        if (it != row.end())
            if (const int64_t* n = std::get_if<int64_t>(&it->second))
                return *n;
        // With parsedBack a missing column and a NULL are both refused here, before the general
        // read below can decide about them.
        if (f.parsedBack && (it == row.end() || IsNull(it->second)))
            throw System::NullReferenceException();
        return Row::Int64(row, f.column);
    }
    case Store::Decimal32: {
        int64_t n = Row::Int64(row, f.column);
        // Tested here because the member's setter only casts and would cut the value silently:
        // 2147483648 is refused instead of turning negative.
        if (n < INT32_MIN || n > INT32_MAX)
            throw System::OverflowException();
        return n;
    }
    case Store::Integer:
        return int64_t(RowIntegerValue(row, f.column));
    case Store::FlagInt:
        return f.parsedBack ? Row::FlagParsed(row, f.column) : Row::FlagInt(row, f.column);
    case Store::FlagText:
        return Row::FlagText(row, f.column);
    case Store::BoolWord:
        return RowParseBoolWord(Row::Text(row, f.column));
    case Store::Date:
        return Row::Date(row, f.column);
    case Store::Real:
        return ParseRowFloatText(Row::Text(row, f.column));
    case Store::Span: {
        NString text = Row::Text(row, f.column);
        if (!text)
            throw System::ArgumentNullException(System::String::FromUTF8("input"));
        return ParseDuration(*text);
    }
    case Store::Custom:
        break;
    }
    return NString();
}

} // namespace

// Splits the ticks into days, seconds of the day and a remainder. For 937845000000: one day leaves
// 73845000000, which is 7384 seconds and 5000000 ticks, giving "1.02:03:04.5000000".
std::string DurationText(int64_t ticks) {
    constexpr int64_t perSecond = 10'000'000, perDay = 86'400 * perSecond;
    std::string out;
    // The magnitude in unsigned arithmetic so the most negative value has one too.
    uint64_t t = ticks < 0 ? uint64_t(0) - uint64_t(ticks) : uint64_t(ticks);
    if (ticks < 0)
        out += '-';
    uint64_t days = t / perDay, rest = t % perDay;
    if (days)
        out += std::to_string(days) + '.';
    char buffer[32];
    uint64_t seconds = rest / perSecond, fraction = rest % perSecond;
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", unsigned(seconds / 3600), unsigned(seconds / 60 % 60),
                  unsigned(seconds % 60));
    out += buffer;
    if (fraction) {
        // Padded to seven digits because a digit's place gives its value: a single tick is
        // ".0000001". A zero fraction is left out altogether.
        std::snprintf(buffer, sizeof buffer, ".%07u", unsigned(fraction));
        out += buffer;
    }
    return out;
}

// Moves `p` through the trimmed text up to `end`; each part is consumed in turn, and anything left
// over makes the text malformed.
int64_t ParseDuration(const std::string& text) {
    // The general time-span form: [ws][-]{ d | [d.]hh:mm[:ss[.f...]] }[ws], fractions of one to seven digits.
    // Hours above 23, minutes or seconds above 59 and days beyond the tick range overflow.
    auto bad = [] {
        return System::FormatException(System::String::FromUTF8("The duration text is not in the correct format."));
    };
    auto overflow = [] {
        return System::OverflowException(System::String::FromUTF8("The duration is too large or too small."));
    };
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && blank(*p))
        ++p;
    while (end != p && blank(end[-1]))
        --end;
    bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    // Reads one run of digits and moves `p` past it. The next character must be a digit, so signs
    // and blanks inside the text are malformed, while a run too long for 64 bits is an overflow.
    auto number = [&](uint64_t& out) {
        if (p == end || *p < '0' || *p > '9')
            throw bad();
        auto r = std::from_chars(p, end, out);
        if (r.ec == std::errc::result_out_of_range)
            throw overflow();
        if (r.ec != std::errc())
            throw bad();
        p = r.ptr;
    };
    constexpr uint64_t maxDays = 10'675'199;
    uint64_t days = 0, h = 0, m = 0, s = 0, fraction = 0;
    uint64_t first = 0;
    number(first);
    if (p == end) {
        days = first; // a whole number alone counts days
    } else {
        // What follows the first number decides its meaning: in "1.02:30" it is the day, in
        // "02:30" the hour.
        if (*p == '.') {
            days = first;
            ++p;
            number(h);
        } else {
            h = first;
        }
        // Hours never stand without minutes, so "1.02" is malformed rather than a day and two
        // hours.
        if (p == end || *p++ != ':')
            throw bad();
        number(m);
        if (p != end && *p == ':') {
            ++p;
            number(s);
            // A fraction is accepted only after seconds; "10:30.5" leaves ".5" unread and fails
            // the end test below.
            if (p != end && *p == '.') {
                ++p;
                const char* digits = p;
                while (p != end && *p >= '0' && *p <= '9')
                    ++p;
                size_t count = size_t(p - digits);
                if (count == 0)
                    throw bad();
                if (count > 7)
                    throw overflow();
                for (const char* d = digits; d != p; ++d)
                    fraction = fraction * 10 + uint64_t(*d - '0');
                // Scales a short fraction up to ticks: ".5" is read as 5 and multiplied by ten six
                // times, giving 5000000.
                for (size_t k = count; k < 7; ++k)
                    fraction *= 10;
            }
        }
        if (p != end)
            throw bad();
    }
    // Tested after the syntax, so a text that is both malformed and out of range, such as
    // "25:00x", reports the format error.
    if (h > 23 || m > 59 || s > 59 || days > maxDays)
        throw overflow();
    int64_t ticks = int64_t((((days * 24 + h) * 60 + m) * 60 + s) * 10'000'000 + fraction);
    return negative ? -ticks : ticks;
}

// Both orders hold indexes into `fields`, so the table itself keeps its order for the schema and
// for deserialize.
RowLayout::RowLayout(std::string t, std::vector<RowField> f, std::vector<std::string> a, std::vector<std::string> k,
                     const std::vector<std::string>& writeFirst, const std::vector<ReadAfter>& readMoves)
    : table(std::move(t)), fields(std::move(f)), asserted(std::move(a)), compositeKey(std::move(k)) {
    for (size_t i = 0; i < fields.size(); ++i)
        readOrder.push_back(i);
    // Finds a column's place in the read order as it stands at that moment; an unknown name is an
    // error in the table and throws.
    auto position = [&](const std::string& column) {
        for (size_t p = 0; p < readOrder.size(); ++p)
            if (fields[readOrder[p]].column == column)
                return p;
        throw std::logic_error("row layout " + table + ": no column " + column);
    };
    for (const ReadAfter& move : readMoves) {
        size_t field = readOrder[position(move.column)];
        readOrder.erase(readOrder.begin() + ptrdiff_t(position(move.column)));
        // `after` is looked up once the field is out, since the removal shifts what follows. With
        // A, B, C, D, moving A after C leaves B, C, D and then gives B, C, A, D.
        readOrder.insert(readOrder.begin() + ptrdiff_t(position(move.after)) + 1, field);
    }
    std::vector<bool> placed(fields.size(), false);
    // `placed` keeps each field in the write order exactly once: C named first in A, B, C gives C,
    // A, B. A name that matches no column is passed over, whereas a read move with an unknown name
    // throws.
    for (const std::string& name : writeFirst)
        for (size_t i = 0; i < fields.size(); ++i)
            if (!placed[i] && fields[i].column == name) {
                writeOrder.push_back(i);
                placed[i] = true;
                break;
            }
    for (size_t i = 0; i < fields.size(); ++i)
        if (!placed[i])
            writeOrder.push_back(i);
}

// The argument is ignored, as the column list always comes from the table. Columns follow table
// order, not write order, and a composite key goes last.
void FieldRow::setSchema(const std::vector<Schema>*) const {
    const RowLayout& l = layout();
    std::vector<Schema> list;
    list.reserve(l.fields.size() + 1);
    for (const RowField& f : l.fields)
        list.push_back(RowIsIntegerColumn(f.store) || f.integerColumn ? IntColumn(f.column, f.primary)
                                                                      : TextColumn(f.column, f.primary));
    if (!l.compositeKey.empty())
        list.push_back(TavroLibs::PrimaryKey(l.compositeKey));
    ModelBase::setSchema(&list);
}

std::vector<Column> FieldRow::serialize() const {
    const RowLayout& l = layout();
    std::vector<Column> list;
    list.reserve(l.fields.size());
    for (size_t i : l.writeOrder) {
        const RowField& f = l.fields[i];
        // Fields of the other forms need a getter here. An exception from a conversion leaves
        // before the base class receives the list.
        if (f.store != Store::Custom)
            list.emplace_back(f.column, RowStored(f, f.get(*this)));
        else if (f.save) // a column without save is declared only and stays NULL
            list.emplace_back(f.column, f.save(*this));
    }
    return ModelBase::serialize(std::move(list));
}

void FieldRow::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    for (const RowField& f : layout().fields) {
        if (f.store == Store::Custom) {
            if (!f.load)
                continue;
            auto it = row.find(f.column);
            // A missing column and a NULL both reach `load` as a null pointer, so it cannot tell
            // them apart. Without `load` the member keeps its value.
            f.load(*this, it == row.end() || IsNull(it->second) ? nullptr : &it->second);
        } else if (f.readIfPresent && !row.count(f.column)) {
            f.set(*this, RowFallback(f));
        } else {
            f.set(*this, RowReadBack(f, row));
        }
    }
}

void FieldRow::fillFromReply(const ReplyMap& dic, bool assertKeys) {
    const RowLayout& l = layout();
    // The asserted keys are checked before any member is set.
    if (assertKeys)
        for (const std::string& key : l.asserted)
            DebugUtils::Assert(dic.ContainsKey(key));
    for (size_t index : l.readOrder)
        readReplyField(l.fields[index], dic);
}

void FieldRow::fillFromReplyThrough(const ReplyMap& dic, const std::string& last) {
    const RowLayout& l = layout();
    for (const std::string& key : l.asserted)
        DebugUtils::Assert(dic.ContainsKey(key));
    // Starts at the first field in read order, which may differ from the table's first, and needs
    // a layout with at least one field. The factory can continue with readReplyRange after its own
    // step.
    readReplyRange(dic, l.fields[l.readOrder.front()].column, last);
}

void FieldRow::readReplyRange(const ReplyMap& dic, const std::string& first, const std::string& last) {
    const RowLayout& l = layout();
    // Both names are resolved before anything is read, so an unknown column throws with the row
    // unchanged. The positions follow read order; if `last` comes before `first`, nothing is read.
    const size_t from = readPosition(first), to = readPosition(last);
    for (size_t p = from; p <= to; ++p)
        readReplyField(l.fields[l.readOrder[p]], dic);
}

// Returns a place in `readOrder`, which must go through that list to reach a field and is not an
// index into `fields`.
size_t FieldRow::readPosition(const std::string& column) const {
    const RowLayout& l = layout();
    for (size_t p = 0; p < l.readOrder.size(); ++p)
        if (l.fields[l.readOrder[p]].column == column)
            return p;
    throw std::logic_error("row layout " + l.table + ": no column " + column);
}

void FieldRow::readReplyField(const RowField& f, const ReplyMap& dic) {
    // A reply rule comes before the other tests, so it also runs for Custom fields and for fields
    // without a `from`.
    if (f.reply) {
        f.reply(*this, dic);
        return;
    }
    if (f.store == Store::Custom || f.from == From::None)
        return;
    // The parent map is fetched before the optional test, so Optional covers a key missing inside
    // the parent, not a missing parent.
    const ReplyMap& source = f.parent.empty() ? dic : Reply::Map(dic[f.parent]);
    // Presence alone counts: an optional key that is present with a null value is still converted
    // and does not get the fallback.
    if (f.need == RowField::Need::Optional && !source.ContainsKey(f.key)) {
        f.set(*this, RowFallback(f));
        return;
    }
    f.set(*this, RowFromReply(f, source[f.key]));
}

namespace Fields {

// The parameter's exact type selects the variant's alternative in these makers, so flags and
// integers stay distinct.
FieldValue TextField(const NString& v) { return v; }
FieldValue IntField(int64_t v) { return v; }
FieldValue FlagField(bool v) { return v; }
FieldValue RealField(double v) { return v; }
FieldValue DateField(const System::DateTime& v) { return v; }
// Refers into the variant itself, so the result must be used or copied while that FieldValue
// lives.
const NString& FieldText(const FieldValue& f) { return std::get<NString>(f); }
int64_t FieldInt(const FieldValue& f) { return std::get<int64_t>(f); }
bool FieldFlag(const FieldValue& f) { return std::get<bool>(f); }
double FieldReal(const FieldValue& f) { return std::get<double>(f); }
const System::DateTime& FieldDate(const FieldValue& f) { return std::get<System::DateTime>(f); }

RowField MakeField(std::string column, RowField::Store store, FieldValue (*get)(const FieldRow&),
                   void (*set)(FieldRow&, const FieldValue&)) {
    // Whatever is not set here keeps its default, so the field is ignored by the reply factory
    // until from_ or replyRule is applied.
    RowField f;
    f.column = std::move(column);
    f.store = store;
    f.get = get;
    f.set = set;
    return f;
}

RowField MakeField(const char* column, RowField::Store store, FieldValue (*get)(const FieldRow&),
                   void (*set)(FieldRow&, const FieldValue&)) {
    return MakeField(std::string(column), store, get, set);
}

} // namespace Fields

} // namespace Tovrin1::Model
