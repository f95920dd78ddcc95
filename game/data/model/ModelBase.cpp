/*
 * Gives row classes their shared storage behaviour: a schema list built on first use, an
 * update_date column put first in both schema and data, and conversions between C++ values and
 * stored ones. Schemas() calls the row's setSchema, which must end in ModelBase::setSchema to fill
 * the cached list. The Row readers and Col writers form pairs over the same stored form, so
 * changing one side means changing the other and considering rows already saved.
 */
#include "game/data/model/ModelBase.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"

#include <charconv>
#include <utility>

namespace Tovrin1::Model {

using TavroLibs::Column;
using TavroLibs::Schema;

const std::vector<Schema>& ModelBase::Schemas() const {
    // The null argument asks the overriding class to supply its list. The result is cached in a
    // mutable member, so it is built once per row object and this const call can still write to
    // the object.
    if (!schemas) setSchema(nullptr);
    if (!schemas) throw System::NullReferenceException();
    return *schemas;
}

void ModelBase::setSchema(const std::vector<Schema>* list) const {
    if (!list) throw System::NullReferenceException();
    std::vector<Schema> all;
    all.reserve(list->size() + 1);
    all.emplace_back("TEXT", "update_date");
    all.insert(all.end(), list->begin(), list->end());
    schemas = std::move(all);
}

std::vector<Column> ModelBase::serialize(std::vector<Column> list) const {
    // Placed first to match the schema order. If no date was set, the current time is written but
    // updateDate stays null, so a later call can write a different time.
    list.insert(list.begin(), Column("update_date", DateTimeText(UpdateDate())));
    return list;
}

void ModelBase::deserialize(const RowMap& row) { updateDate = Row::Text(row, "update_date"); }

System::DateTime ModelBase::UpdateDate() const {
    return updateDate ? ParseDateTime(*updateDate) : System::DateTime::Now();
}

void ModelBase::set_UpdateDate(const System::DateTime& value) { updateDate = DateTimeText(value); }

std::string DateTimeText(const System::DateTime& value) { return value.ToString().ToUTF8(); }

System::DateTime ParseDateTime(const std::string& text) {
    return System::DateTime::Parse(System::String::FromUTF8(text));
}

namespace Row {

namespace {
// Folds a missing column and a stored NULL into one null pointer. Any other result points into the
// row and lasts only as long as that entry does.
const DbValue* Find(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() || IsNull(it->second) ? nullptr : &it->second;
}
} // namespace

NString Text(const RowMap& row, const std::string& column) {
    const DbValue* v = Find(row, column);
    if (!v) return std::nullopt;
    if (const std::string* s = std::get_if<std::string>(v)) return *s;
    // Numbers are not converted to text: an INTEGER value in a column read as text is an error.
    throw System::InvalidCastException();
}

int64_t Int64(const RowMap& row, const std::string& column) {
    NString text = Text(row, column);
    if (!text) throw System::ArgumentNullException(System::String::FromUTF8("s"));
    const std::string& s = *text;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // from_chars does not accept a leading plus sign, so it is skipped: "+12" gives 12.
    if (begin != end && *begin == '+') ++begin;
    int64_t n = 0;
    auto r = std::from_chars(begin, end, n);
    // The whole text must be one number: "12x", " 12", an empty text and a lone "+" are all
    // refused. A value beyond 64 bits ends in the same FormatException.
    if (r.ec != std::errc() || r.ptr != end || begin == end)
        throw System::FormatException(System::String::FromUTF8("Input string was not in the correct format."));
    return n;
}

bool FlagInt(const RowMap& row, const std::string& column) {
    const DbValue* v = Find(row, column);
    if (!v) throw System::NullReferenceException();
    if (const int64_t* n = std::get_if<int64_t>(v)) return *n == 1;
    throw System::InvalidCastException();
}

bool FlagParsed(const RowMap& row, const std::string& column) {
    const DbValue* v = Find(row, column);
    if (!v) throw System::NullReferenceException();
    // Gives every stored type a text form for Int32::Parse. The integer 1, the text "1" and the
    // double 1.0 (written "1") give true; 1.5 and a stored bool yield texts that fail to parse.
    // Find has already removed NULL, but visit still needs an overload for it.
    struct TextOf {
        std::string operator()(DbNull) const { throw System::NullReferenceException(); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            char buffer[64];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, r.ptr);
        }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const DbBytes&) const { return "System.Byte[]"; }
    };
    return System::Int32::Parse(System::String::FromUTF8(std::visit(TextOf{}, *v))) == 1;
}

bool FlagText(const RowMap& row, const std::string& column) {
    NString text = Text(row, column);
    return text && *text == "1";
}

System::DateTime Date(const RowMap& row, const std::string& column) {
    NString text = Text(row, column);
    if (!text) throw System::ArgumentNullException(System::String::FromUTF8("s"));
    return ParseDateTime(*text);
}

} // namespace Row

namespace Col {

Column Text(std::string name, const NString& value) {
    return value ? Column(std::move(name), *value) : Column(std::move(name), DbNull{});
}
Column Decimal(std::string name, int64_t value) { return Column(std::move(name), std::to_string(value)); }
Column FlagInt(std::string name, bool value) { return Column(std::move(name), int64_t(value ? 1 : 0)); }
Column FlagText(std::string name, bool value) { return Column(std::move(name), std::string(value ? "1" : "0")); }
Column Date(std::string name, const System::DateTime& value) { return Column(std::move(name), DateTimeText(value)); }

} // namespace Col

Schema TextColumn(const std::string& name, bool key) {
    // The attribute marks a single-column key; rows with a composite key leave it off and add a
    // PrimaryKey entry to their list.
    return key ? Schema("TEXT", name, {Schema::Attribute::Primary_Key}) : Schema("TEXT", name);
}

Schema IntColumn(const std::string& name, bool key) {
    return key ? Schema("INTEGER", name, {Schema::Attribute::Primary_Key}) : Schema("INTEGER", name);
}

} // namespace Tovrin1::Model
