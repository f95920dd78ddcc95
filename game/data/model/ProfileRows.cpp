/*
 * Converts six small profile tables between server replies, in-memory objects and database
 * columns. A create function reads a reply into a new object, serialize() lists its fields as
 * columns, and deserialize() fills an object from a stored row. Each setSchema() builds the column
 * declaration and passes it to ModelBase, which also takes part in the other two steps. Column
 * names are repeated as plain text in the schema, the writer and the reader, so a rename has to
 * reach all three. Reply keys are separate from column names and can differ from them.
 */
#include "game/data/model/ProfileRows.h"

#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Model {

using namespace Reply;
using TavroLibs::Column;
using TavroLibs::Schema;

namespace {
// Asserts every listed key before the caller reads the reply. The list is written by hand, so a
// newly read reply field needs its key added there too. createUser and createConfig do not go
// through this check.
void AssertProfileKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}
} // namespace

Achievement Achievement::createAchievement(const ReplyMap& dic) {
    AssertProfileKeys(dic, {"id", "type", "condition_count", "point", "current_count", "is_clear", "is_receipt"});
    Achievement a;
    a.Id = DecimalText(dic["id"]);
    // The number is cast straight to the enum, and serialize() writes the same number back, so
    // renumbering the enumerators would change the meaning of rows already stored.
    a.Type = GameEnum::AchievementType(ToInt32(dic["type"]));
    a.ConditionCount = ToInt64(dic["condition_count"]);
    a.Point = ToInt64(dic["point"]);
    a.CurrentCount = ToInt64(dic["current_count"]);
    // The flag comes from the reply and is not worked out from the counts: a current_count of 5
    // against a condition_count of 5 with is_clear 0 still gives false.
    a.IsClear = FlagFromInt(dic["is_clear"]);
    a.IsReceipt = FlagFromInt(dic["is_receipt"]);
    return a;
}

// The argument is ignored here and in the other overrides below. ModelBase gets the address of a
// local list instead, which is valid just for the length of that call.
void Achievement::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("id", true), TextColumn("type"), TextColumn("condition_count"),
                                TextColumn("point"),    TextColumn("current_count"), IntColumn("is_clear"),
                                IntColumn("is_receipt")};
    ModelBase::setSchema(&list);
}

std::vector<Column> Achievement::serialize() const {
    // The counts go out through Col::Decimal because the schema declares them as text columns,
    // while the two flags pair Col::FlagInt with IntColumn. Changing the kind of a column means
    // changing the schema, this list and the Row reader together.
    return ModelBase::serialize({Col::Text("id", Id), Col::Decimal("type", int64_t(Type)),
                                 Col::Decimal("condition_count", ConditionCount), Col::Decimal("point", Point),
                                 Col::Decimal("current_count", CurrentCount), Col::FlagInt("is_clear", IsClear),
                                 Col::FlagInt("is_receipt", IsReceipt)});
}

void Achievement::deserialize(const RowMap& row) {
    // The base class reads the row first, so the assignments below have the last word on this
    // class's own fields.
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    Type = GameEnum::AchievementType(Row::Int32(row, "type"));
    ConditionCount = Row::Int64(row, "condition_count");
    Point = Row::Int64(row, "point");
    CurrentCount = Row::Int64(row, "current_count");
    IsClear = Row::FlagInt(row, "is_clear");
    IsReceipt = Row::FlagInt(row, "is_receipt");
}

Config Config::createConfig(NString key, NString value) {
    Config c;
    // Both log lines have to stay above the moves, which leave key and value unspecified. A null
    // is logged as empty text but is still stored as null.
    Logger::info("=========Config -> key===========" + key.value_or(""));
    Logger::info("==========Config -> Value==========" + value.value_or(""));
    c.Key = std::move(key);
    c.Value = std::move(value);
    return c;
}

void Config::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("key", true), TextColumn("value")};
    ModelBase::setSchema(&list);
}

std::vector<Column> Config::serialize() const {
    return ModelBase::serialize({Col::Text("key", Key), Col::Text("value", Value)});
}

void Config::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Key = Row::Text(row, "key");
    Value = Row::Text(row, "value");
}

Costume Costume::createCostume(const ReplyMap& dic) {
    AssertProfileKeys(dic, {"id", "costume_id", "name", "asset_bundle_name"});
    Costume c;
    c.Id = DecimalText(dic["id"]);
    c.CostumeId = DecimalText(dic["costume_id"]);
    c.Name = DecimalText(dic["name"]);
    c.AssetName = TextForm(dic["asset_bundle_name"]);
    return c;
}

void Costume::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("id", true), TextColumn("costume_id"), TextColumn("name"),
                                TextColumn("asset_bundle_name")};
    ModelBase::setSchema(&list);
}

std::vector<Column> Costume::serialize() const {
    // A null AssetName is handed on as it is, whereas UserIcon::serialize() refuses one.
    return ModelBase::serialize({Col::Text("id", Id), Col::Text("costume_id", CostumeId), Col::Text("name", Name),
                                 Col::Text("asset_bundle_name", AssetName)});
}

void Costume::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    CostumeId = Row::Text(row, "costume_id");
    Name = Row::Text(row, "name");
    AssetName = Row::Text(row, "asset_bundle_name");
}

User User::createUser(const ReplyMap& param) {
    User u;
    u.Id = DecimalText(param["id"]);
    u.Name = Text(param["name"]);
    return u;
}

void User::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("id", true), TextColumn("name")};
    ModelBase::setSchema(&list);
}

std::vector<Column> User::serialize() const {
    return ModelBase::serialize({Col::Text("id", Id), Col::Text("name", Name)});
}

void User::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    Name = Row::Text(row, "name");
}

UserIcon UserIcon::createUserIcon(const ReplyMap& dic) {
    AssertProfileKeys(dic, {"id", "icon_id", "name", "asset_bundle_name"});
    UserIcon icon;
    icon.Id = DecimalText(dic["id"]);
    icon.IconId = DecimalText(dic["icon_id"]);
    icon.Name = DecimalText(dic["name"]);
    // The asset name goes through the IAssetBundleIcon setter, the same route that deserialize()
    // takes.
    icon.set_AssetName(TextForm(dic["asset_bundle_name"]));
    return icon;
}

void UserIcon::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("id", true), TextColumn("icon_id"), TextColumn("name"),
                                TextColumn("asset_bundle_name")};
    ModelBase::setSchema(&list);
}

std::vector<Column> UserIcon::serialize() const {
    NString asset = AssetName();
    // An icon without an asset name cannot be stored: the exception is raised before any column is
    // built. The name is fetched once, so the value tested is also the value written.
    if (!asset) throw System::NullReferenceException();
    return ModelBase::serialize({Col::Text("id", Id), Col::Text("icon_id", IconId), Col::Text("name", Name),
                                 Col::Text("asset_bundle_name", asset)});
}

void UserIcon::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    IconId = Row::Text(row, "icon_id");
    Name = Row::Text(row, "name");
    set_AssetName(Row::Text(row, "asset_bundle_name"));
}

Nationality Nationality::createNationality(const ReplyMap& dic) {
    AssertProfileKeys(dic, {"nationality_id", "name"});
    Nationality n;
    // The reply calls this key nationality_id, but the table column is plain id, so the reply and
    // row readers use different names for the same field.
    n.Id = DecimalText(dic["nationality_id"]);
    n.Name = DecimalText(dic["name"]);
    return n;
}

void Nationality::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("id", true), TextColumn("name")};
    ModelBase::setSchema(&list);
}

std::vector<Column> Nationality::serialize() const {
    return ModelBase::serialize({Col::Text("id", Id), Col::Text("name", Name)});
}

void Nationality::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    Name = Row::Text(row, "name");
}

} // namespace Tovrin1::Model
