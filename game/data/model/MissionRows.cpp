// Chapter, clear-condition and reward rows: the small tables that hang off a mission.
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/Reward.h"

#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Model {

using namespace Reply;
using TavroLibs::Column;
using TavroLibs::PrimaryKey;
using TavroLibs::Schema;

namespace {

// Tests only that each key is there. The type or nullness of its value is left to the converters
// that read it afterwards, so this runs before the first field is read.
void AssertRowKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}

// Turns a null text into an exception where Col::Text would quietly write SQL NULL. The result
// refers into the argument, so a temporary such as AssetName() may be passed only when the text is
// used within the same full expression.
const std::string& TextFormOf(const NString& text) {
    if (!text) throw System::NullReferenceException();
    return *text;
}

// The stored value's text form (an INTEGER column gives its digits).
NString StoredTextForm(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    // A column missing from the row and a stored NULL are treated alike: both throw.
    if (it == row.end() || IsNull(it->second)) throw System::NullReferenceException();
    // An integer 1203 comes back as "1203"; Row::Text alone would throw InvalidCastException for
    // it.
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) return std::to_string(*n);
    return Row::Text(row, column);
}

// Reads a column that must be stored as INTEGER: the text "3" throws InvalidCastException instead
// of being parsed. The value is narrowed to 32 bits without a range check.
int32_t IntColumnValue(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    if (it == row.end() || IsNull(it->second)) throw System::NullReferenceException();
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) return int32_t(*n);
    throw System::InvalidCastException();
}

} // namespace

// --- chapter -----------------------------------------------------------------------------------------------------

Chapter Chapter::createChapter(const ReplyMap& param) {
    AssertRowKeys(param, {"mission_category", "chapter_id", "name", "limit_time", "is_new", "is_clear"});
    Chapter c;
    c.MissionCategory = DecimalText(param["mission_category"]);
    c.ChapterId = DecimalText(param["chapter_id"]);
    c.Name = DecimalText(param["name"]);
    c.LimitTime = DateTimeOf(param["limit_time"]);
    // Only the text "1" sets the flag. Any other text gives false, and so does a null, because an
    // empty optional never equals a present one.
    c.IsNew = Text(param["is_new"]) == NString("1");
    c.IsClear = Text(param["is_clear"]) == NString("1");
    return c;
}

// The incoming list is ignored, as it is null when Schemas() asks for the schema. The local list
// may be passed by address because the base copies its entries before returning.
void Chapter::setSchema(const std::vector<Schema>*) const {
    // The key is the pair, so one chapter_id under two mission categories gives two rows, while
    // saving the same pair again replaces the row.
    std::vector<Schema> list = {TextColumn("mission_category"), TextColumn("chapter_id"), TextColumn("name"),
                                TextColumn("limit_time"),       TextColumn("is_new"),     TextColumn("is_clear"),
                                PrimaryKey({"mission_category", "chapter_id"})};
    ModelBase::setSchema(&list);
}

std::vector<Column> Chapter::serialize() const {
    return ModelBase::serialize({Col::Text("mission_category", MissionCategory), Col::Text("chapter_id", ChapterId),
                                 Col::Text("name", Name), Col::Date("limit_time", LimitTime),
                                 Col::FlagText("is_new", IsNew), Col::FlagText("is_clear", IsClear)});
}

void Chapter::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    MissionCategory = Row::Text(row, "mission_category");
    ChapterId = Row::Text(row, "chapter_id");
    Name = Row::Text(row, "name");
    NString limit = Row::Text(row, "limit_time");
    // Checked here so that a NULL date raises NullReferenceException; Row::Date would raise
    // ArgumentNullException for the same row.
    if (!limit) throw System::NullReferenceException();
    LimitTime = ParseDateTime(*limit);
    IsNew = Row::FlagText(row, "is_new");
    IsClear = Row::FlagText(row, "is_clear");
}

// --- clear condition ---------------------------------------------------------------------------------------------

ClearCondition ClearCondition::createClearCondition(const ReplyMap& param) {
    AssertRowKeys(param, {"id", "mission_id", "type", "target_id", "target_name", "need_value",
                          "icon_asset_bundle_name"});
    ClearCondition c;
    c.Id = DecimalText(param["id"]);
    c.MissionId = DecimalText(param["mission_id"]);
    // The number is cast straight to the enum, so a value outside the declared enumerators is kept
    // as it is.
    c.ConditionType = GameEnum::MissionConditionType(ToInt32(param["type"]));
    c.TargetId = DecimalText(param["target_id"]);
    c.TargetName = DecimalText(param["target_name"]);
    c.NeedValue = ToInt64(param["need_value"]);
    c.set_AssetName(TextForm(param["icon_asset_bundle_name"]));
    return c;
}

void ClearCondition::setSchema(const std::vector<Schema>*) const {
    // All four key columns together identify a condition: the same id may recur with another type,
    // target or mission without replacing the earlier row. Numbers such as type and need_value are
    // TEXT here, which is why serialize writes them with Col::Decimal.
    std::vector<Schema> list = {TextColumn("id"),          TextColumn("mission_id"), TextColumn("type"),
                                TextColumn("target_id"),   TextColumn("target_name"), TextColumn("need_value"),
                                TextColumn("icon_asset_bundle_name"),
                                PrimaryKey({"id", "type", "target_id", "mission_id"})};
    ModelBase::setSchema(&list);
}

std::vector<Column> ClearCondition::serialize() const {
    // Id and MissionId may be null and are then stored as NULL, but a null target id, target name
    // or asset name throws through TextFormOf before any column list is returned.
    return ModelBase::serialize({Col::Text("id", Id), Col::Text("mission_id", MissionId),
                                 Col::Decimal("type", int64_t(ConditionType)),
                                 Col::Text("target_id", TextFormOf(TargetId)),
                                 Col::Text("target_name", TextFormOf(TargetName)),
                                 Col::Decimal("need_value", NeedValue),
                                 Col::Text("icon_asset_bundle_name", TextFormOf(AssetName()))});
}

void ClearCondition::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    MissionId = Row::Text(row, "mission_id");
    TargetId = Row::Text(row, "target_id");
    TargetName = Row::Text(row, "target_name");
    // type is decimal text in this table, so it is parsed: "4" gives 4. Reward stores its type as
    // INTEGER and needs IntColumnValue instead; the two readers cannot be swapped.
    ConditionType = GameEnum::MissionConditionType(Row::Int32(row, "type"));
    NeedValue = Row::Int64(row, "need_value");
    set_AssetName(Row::Text(row, "icon_asset_bundle_name"));
}

// --- reward ------------------------------------------------------------------------------------------------------

Reward::Reward(const ReplyMap& item, NString missionId) {
    AssertRowKeys(item, {"item_id", "type", "name", "rarity", "count", "rank"});
    ItemId = TextForm(item["item_id"]);
    Type = GameEnum::Item(ToInt32(item["type"]));
    Name = TextForm(item["name"]);
    Count = ToInt64(item["count"]);
    Rank = ToInt64(item["rank"]);
    // The mission id comes from the caller, not from the item map, and forms part of the row's
    // primary key.
    MissionId = std::move(missionId);
    Rarity = GameEnum::Rarity(ToInt32(item["rarity"]));
    // From here on, keys tested with ContainsKey are optional and have defaults. A reward without
    // them gets the KorAndGem background, level 1, composition count 0, and pocket 0 of 1.
    IconBackground = item.ContainsKey("icon_background") ? GameEnum::IconBackground(ToInt32(item["icon_background"]))
                                                         : GameEnum::IconBackground::KorAndGem;
    Level = item.ContainsKey("level") ? ToInt64(item["level"]) : 1;
    CompositionCount = item.ContainsKey("composition_count") ? ToInt64(item["composition_count"]) : 0;
    set_AssetName(TextForm(item["asset_bundle_name"]));
    IsFirst = FlagFromBool(item["is_first"]);
    // The && stops at a missing key, so FlagFromBool is reached only when there is a value to
    // convert.
    IsBonus = item.ContainsKey("is_bonus") && FlagFromBool(item["is_bonus"]);
    PocketIndex = item.ContainsKey("pocket_index") ? ToInt64(item["pocket_index"]) : 0;
    PocketCount = item.ContainsKey("pocket_count") ? ToInt64(item["pocket_count"]) : 1;
    IsAchieved = FlagFromBool(item["is_achieved"]);
    IsRareDrop = item.ContainsKey("is_rare_drop") && FlagFromBool(item["is_rare_drop"]);
}

void Reward::setSchema(const std::vector<Schema>*) const {
    // Column types must agree with both serialize and deserialize: type and the is_ flags are
    // INTEGER, the other columns decimal or plain text. The key includes rank, flags and pocket
    // index so that one item can appear several times in a mission; the same item in pockets 0 and
    // 1, for example, makes two rows.
    std::vector<Schema> list = {
        TextColumn("item_id"),      IntColumn("type"),          TextColumn("name"),
        TextColumn("rarity"),       TextColumn("icon_background"), TextColumn("count"),
        TextColumn("rank"),         TextColumn("level"),        TextColumn("composition_count"),
        TextColumn("mission_id"),   TextColumn("asset_bundle_name"), IntColumn("is_achieved"),
        IntColumn("is_first"),      IntColumn("is_bonus"),      TextColumn("pocket_index"),
        TextColumn("pocket_count"), IntColumn("is_rare_drop"),
        PrimaryKey({"type", "item_id", "mission_id", "rank", "is_first", "is_bonus", "pocket_index", "is_rare_drop"})};
    ModelBase::setSchema(&list);
}

std::vector<Column> Reward::serialize() const {
    // type is passed as a raw integer because IntColumnValue accepts nothing else, while rarity
    // and the counts go through Col::Decimal for Row::Int32 and Row::Int64. The order differs from
    // the schema list, so each column is identified by the name it carries.
    return ModelBase::serialize(
        {Col::Text("item_id", ItemId), Column("type", int64_t(Type)), Col::Text("name", Name),
         Col::Decimal("rarity", int64_t(Rarity)), Col::Decimal("icon_background", int64_t(IconBackground)),
         Col::Decimal("count", Count), Col::Decimal("rank", Rank), Col::Decimal("level", Level),
         Col::Decimal("composition_count", CompositionCount), Col::Text("mission_id", MissionId),
         Col::Text("asset_bundle_name", AssetName()), Col::FlagInt("is_first", IsFirst),
         Col::FlagInt("is_bonus", IsBonus), Col::Decimal("pocket_index", PocketIndex),
         Col::Decimal("pocket_count", PocketCount), Col::FlagInt("is_achieved", IsAchieved),
         Col::FlagInt("is_rare_drop", IsRareDrop)});
}

void Reward::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    ItemId = Row::Text(row, "item_id");
    Type = GameEnum::Item(IntColumnValue(row, "type"));
    // Accepts a name stored as text or as an integer, and throws on NULL, where Row::Text would
    // return null.
    Name = StoredTextForm(row, "name");
    Rarity = GameEnum::Rarity(Row::Int32(row, "rarity"));
    // count tests whether the column is in the row, not whether it holds a value. A row without
    // the column gets the default, but a column that is present and NULL reaches Row::Int32 and
    // throws ArgumentNullException. The same holds for level and composition_count below.
    IconBackground = row.count("icon_background") ? GameEnum::IconBackground(Row::Int32(row, "icon_background"))
                                                  : GameEnum::IconBackground::KorAndGem;
    Count = Row::Int64(row, "count");
    Rank = Row::Int64(row, "rank");
    Level = row.count("level") ? Row::Int64(row, "level") : 1;
    CompositionCount = row.count("composition_count") ? Row::Int64(row, "composition_count") : 0;
    MissionId = Row::Text(row, "mission_id");
    set_AssetName(Row::Text(row, "asset_bundle_name"));
    // FlagInt throws on a missing or NULL flag, so these flags have no default when read back,
    // unlike the optional keys of a server reply.
    IsAchieved = Row::FlagInt(row, "is_achieved");
    IsFirst = Row::FlagInt(row, "is_first");
    IsBonus = Row::FlagInt(row, "is_bonus");
    PocketIndex = Row::Int64(row, "pocket_index");
    PocketCount = Row::Int64(row, "pocket_count");
    IsRareDrop = Row::FlagInt(row, "is_rare_drop");
}

} // namespace Tovrin1::Model
