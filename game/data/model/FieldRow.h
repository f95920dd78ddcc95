#pragma once

// Row classes whose columns follow one pattern are described by a table instead of hand-written code: each column
// names its typed member, how a reply entry's key converts into it, how it is stored and read back. FieldRow turns
// that table into the schema, serialize, deserialize and the reply factory's key assertions and conversions, so a
// row class of this kind is its fields plus one table (see RowLayout in FieldAccess.h, included by row sources only).
//
// Rules the table keeps, as for the hand-written rows: columns in table order after "update_date"; a reply key is
// either asserted (listed in `asserted`, tested in that order before anything is read), read by plain lookup
// (missing: KeyNotFoundException), or optional (read only when present, else the field's fallback); a column marked
// `readIfPresent` reads back as its fallback when the selected row lacks it.
//
// Main thread only, like every row.

#include "game/data/model/ModelBase.h"

#include <variant>

namespace Tovrin1::Model {

class FieldRow;

// A field's value as the table moves it: text, 64-bit integer (enumerations widened), flag, date-time or real.
using FieldValue = std::variant<NString, int64_t, bool, System::DateTime, double>;

struct RowField {
    // Conversion of the reply value.
    enum class From : uint8_t {
        None,        // not read from a reply
        DecimalText, // 64-bit integer as decimal text
        Int64,       // 64-bit integer
        Enum,        // low 32 bits of a 64-bit integer
        FlagInt,     // integer, true exactly for 1
        FlagBool,    // boolean
        FlagText,    // text, true exactly for "1" (absent: false)
        Text,        // text or absent
        TextForm,    // any present value's text form
        Date,        // general date-time parse of the text form
        DateText,    // text, then the general date-time parse (another kind: invalid cast; absent: argument null)
        Percent,     // integer as a 32-bit float divided by 100
        Span,        // the duration parse of the text form (100-nanosecond ticks)
    };
    // Stored form of the column.
    enum class Store : uint8_t {
        Text,     // the text (TEXT)
        Decimal,  // decimal text (TEXT), parsed back as 64-bit
        Decimal32, // decimal text (TEXT), parsed back as 32-bit (OverflowException beyond)
        FlagInt,  // 1/0 (INTEGER), true exactly for 1
        FlagText, // "1"/"0" (TEXT), true exactly for "1"
        BoolWord, // "True"/"False" (TEXT), parsed back as a boolean word
        Date,     // default date-time text (TEXT), general parse back
        Integer,  // a number in an INTEGER column, read back as a 32-bit integer
        Real,     // a float's shortest text (TEXT), parsed back as a float
        Span,     // a duration (ticks) as [-][d.]hh:mm:ss[.fffffff] (TEXT), parsed back
        Custom,   // the field's own save/load (JSON columns)
    };
    enum class Need : uint8_t { Plain, Optional };

    std::string column;
    std::string key;    // reply key; empty when the reply does not carry the field
    std::string parent; // the key of the nested map that holds `key`, when not the entry itself
    From from = From::None;
    Need need = Need::Plain;
    Store store = Store::Text;
    bool primary = false;
    bool readIfPresent = false;
    bool integerColumn = false; // declared INTEGER although its value is written as text
    bool textFormOnWrite = false; // serialize takes the text's text form: an absent text is a NullReferenceException
    bool parsedBack = false;      // read back by parsing the stored value's text form (FlagInt, Decimal)
    // Default of an optional key or a missing column (null: the zero value; "now" for a date: the current time).
    const char* fallback = nullptr;

    FieldValue (*get)(const FieldRow&) = nullptr;
    void (*set)(FieldRow&, const FieldValue&) = nullptr;
    // Store::Custom only.
    DbValue (*save)(const FieldRow&) = nullptr;
    void (*load)(FieldRow&, const DbValue*) = nullptr;
    void (*reply)(FieldRow&, const ReplyMap&) = nullptr;

    // Fluent set-up.
    RowField& from_(std::string replyKey, From how) {
        key = std::move(replyKey);
        from = how;
        return *this;
    }
    RowField& under(std::string parentKey) {
        parent = std::move(parentKey);
        return *this;
    }
    RowField& optional(const char* def = nullptr) {
        need = Need::Optional;
        fallback = def;
        return *this;
    }
    RowField& stored(Store how) {
        store = how;
        return *this;
    }
    // Read back by parsing the stored value's text form, whatever kind it was stored as; NULL has no text form
    // (NullReferenceException). A flag parses it as a 32-bit integer, true exactly for 1.
    RowField& readBackParsed() {
        parsedBack = true;
        return *this;
    }
    // The row is refused on write (not stored) while this text is absent.
    RowField& writtenAsTextForm() {
        textFormOnWrite = true;
        return *this;
    }
    RowField& integerType() {
        integerColumn = true;
        return *this;
    }
    RowField& key_() {
        primary = true;
        return *this;
    }
    // The reply factory's own rule for this field (a combined read, a logged read): run in the field's place in
    // the read order instead of the plain conversion.
    RowField& replyRule(void (*rule)(FieldRow&, const ReplyMap&)) {
        reply = rule;
        return *this;
    }
    RowField& ifPresent(const char* def = nullptr) {
        readIfPresent = true;
        if (def)
            fallback = def;
        return *this;
    }
};

// A column the reply factory reads right after another one, where the factory's order differs from the table's
// (which of two faulty values a reply is refused for follows the factory's order).
struct ReadAfter {
    std::string column;
    std::string after;
};

struct RowLayout {
    // `writeFirst`: columns serialize writes ahead of the others (which follow in table order), for rows whose
    // INSERT lists its columns in another order than the CREATE. `readMoves`: applied in turn to the table order
    // to give the order in which the reply factory reads the fields.
    RowLayout(std::string t, std::vector<RowField> f, std::vector<std::string> a, std::vector<std::string> k = {},
              const std::vector<std::string>& writeFirst = {}, const std::vector<ReadAfter>& readMoves = {});
    std::string table;
    std::vector<RowField> fields;
    std::vector<std::string> asserted;     // reply keys asserted, in order
    std::vector<std::string> compositeKey; // trailing PRIMARY KEY(...) when not empty
    std::vector<size_t> writeOrder;        // indexes into `fields`, in the order serialize writes them
    std::vector<size_t> readOrder;         // indexes into `fields`, in the order the reply factory reads them
};

class FieldRow : public ModelBase {
public:
    std::string TableName() const override { return layout().table; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;

protected:
    virtual const RowLayout& layout() const = 0;
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
    // The reply factory pattern: assertions (unless a committer fills the row without them), then every field with
    // a reply key or a reply rule in read order (table order unless the layout moves a column).
    void fillFromReply(const ReplyMap& dic, bool assertKeys = true);
    // For a factory whose own steps fall between the fields: the assertions and then the fields in read order up to
    // and including column `last`, or, without assertions, those from column `first` through column `last`.
    void fillFromReplyThrough(const ReplyMap& dic, const std::string& last);
    void readReplyRange(const ReplyMap& dic, const std::string& first, const std::string& last);

private:
    void readReplyField(const RowField& f, const ReplyMap& dic);
    size_t readPosition(const std::string& column) const;
};

// A duration's text: [-][d.]hh:mm:ss[.fffffff], and the general parse that reads it and the other time-span forms
// ("1" one day, "10:30", "00:00:00.5", blanks around; FormatException when malformed, OverflowException out of
// range).
std::string DurationText(int64_t ticks);
int64_t ParseDuration(const std::string& text);

} // namespace Tovrin1::Model
