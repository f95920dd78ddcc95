#pragma once

// The base of every row class of the local database. A row knows its table (TableName), the table's columns
// (Schemas, "update_date" first), how it turns into columns for INSERT OR REPLACE (serialize, "update_date"
// first) and how it is filled back from one SELECT row (deserialize). Rows are plain values built and read on the
// main thread; only the SQL text made from them travels to the database worker.
//
// A concrete row class overrides TableName, setSchema (builds its own list and hands it to ModelBase::setSchema),
// serialize (builds its columns and returns ModelBase::serialize(list)) and deserialize (calls the base first).
// The helpers in Row:: and Col:: give the stored forms: numbers as decimal text, flags as 1/0 (INTEGER) or "1"/"0"
// (TEXT), date-times as the default date-time text.

#include "game/data/db/IModel.h"
#include "game/data/model/ReplyValue.h"
#include "platform/runtime/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovrin1::Model {

// Anything with an icon or image asset bundle.
class IAssetBundleIcon {
public:
    virtual ~IAssetBundleIcon() = default;
    virtual void set_AssetName(NString value) = 0;
    virtual NString AssetName() const = 0;
};

// A weapon skill as its description reads it: the description's localisation number (0 or less for none) and the
// value written into that text.
class IWeaponSkill {
public:
    virtual ~IWeaponSkill() = default;
    virtual void set_Description(int64_t value) = 0;
    virtual int64_t Description() const = 0;
    virtual void set_SkillValue(int64_t value) = 0;
    virtual int64_t SkillValue() const = 0;
};

class ModelBase : public TavroLibs::IModel {
public:
    // The row's own serialize() stays visible beside the helper below that prefixes the update date.
    using TavroLibs::IModel::serialize;
    const std::vector<TavroLibs::Schema>& Schemas() const final;
    void deserialize(const RowMap& row) override;

    // The stored update date, or the current local time when none was set.
    System::DateTime UpdateDate() const;
    void set_UpdateDate(const System::DateTime& value);
    const NString& UpdateDateText() const { return updateDate; }

protected:
    // Replaces the schema list with "update_date" followed by `list`.
    virtual void setSchema(const std::vector<TavroLibs::Schema>* list) const;
    std::vector<TavroLibs::Column> serialize(std::vector<TavroLibs::Column> list) const;

private:
    mutable std::optional<std::vector<TavroLibs::Schema>> schemas;
    NString updateDate;
};

// The default date-time text (written) and the general parse (read back) of the row classes.
std::string DateTimeText(const System::DateTime& value);
System::DateTime ParseDateTime(const std::string& text);

// Reading one SELECT row.
namespace Row {
NString Text(const RowMap& row, const std::string& column);
// Decimal text parsed as a 64-bit integer: absent raises ArgumentNullException, not a number FormatException.
int64_t Int64(const RowMap& row, const std::string& column);
inline int32_t Int32(const RowMap& row, const std::string& column) { return int32_t(Int64(row, column)); }
// INTEGER 1/0, true exactly for 1.
bool FlagInt(const RowMap& row, const std::string& column);
// TEXT "1"/"0", true exactly for "1".
bool FlagText(const RowMap& row, const std::string& column);
// The value's text form parsed as a 32-bit integer, true exactly for 1: a flag column read however it was stored
// (NULL raises NullReferenceException, a text that is no 32-bit integer the parser's Format or Overflow).
bool FlagParsed(const RowMap& row, const std::string& column);
System::DateTime Date(const RowMap& row, const std::string& column);
} // namespace Row

// Writing the columns of one row (no comparison, no conjunction).
// The name is taken by value and moved into the column: a row makes one of these per value.
namespace Col {
TavroLibs::Column Text(std::string name, const NString& value);
TavroLibs::Column Decimal(std::string name, int64_t value);
TavroLibs::Column FlagInt(std::string name, bool value);
TavroLibs::Column FlagText(std::string name, bool value);
TavroLibs::Column Date(std::string name, const System::DateTime& value);
} // namespace Col

// Schema entries.
TavroLibs::Schema TextColumn(const std::string& name, bool key = false);
TavroLibs::Schema IntColumn(const std::string& name, bool key = false);

} // namespace Tovrin1::Model
