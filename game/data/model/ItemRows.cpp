// Gift and item rows: what the player owns or is given.
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"

#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Model {

using namespace Reply;
using TavroLibs::Column;
using TavroLibs::Schema;

namespace {

// Checks presence only: a key that is there with a null value passes, and it is left to the
// conversion that reads it to deal with that value.
void AssertItemKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}

// Stands in for both ends of the anti-enemy period when a reply or a row does not name them. Start
// and end then hold the same moment, midnight of 1 January 2000, so the period has no length.
const char* const kNoAntiEnemyDate = "2000/1/1 0:0:0";

// An INTEGER column's value as a 32-bit integer: NULL is a null reference, another kind an invalid cast.
int32_t IntegerColumn(const RowMap& row, const std::string& column) {
    // The end test has to come first, because the iterator must not be dereferenced for an absent
    // column. A missing column and a NULL value end in the same exception.
    auto it = row.find(column);
    if (it == row.end() || IsNull(it->second)) throw System::NullReferenceException();
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) return int32_t(*n);
    throw System::InvalidCastException();
}

// Reads a number of the nested equipment record. A value stored as an integer is returned as it
// is, and any other non-null kind is handed to Row::Int64. Unlike IntegerColumn it does not reject
// the other kinds, which matters because serialize writes these columns through Col::Decimal into
// text columns.
int64_t StoredNumber(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    if (it == row.end() || IsNull(it->second)) throw System::NullReferenceException();
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) return *n;
    return Row::Int64(row, column);
}

} // namespace

// --- gift --------------------------------------------------------------------------------------------------------

Gift::Gift(const ReplyMap& dic) {
    // With these asserts the fallbacks for "level" and "composition_count" in fill are not
    // expected to be used on this path; they serve createGift.
    AssertItemKeys(dic, {"id", "item_id", "name", "rarity", "count", "item_type", "message", "limited_time",
                         "get_time", "received", "asset_bundle_name", "level", "composition_count"});
    fill(dic, true);
}

// Builds a gift from a reply whose "received" is a boolean and which may leave out "level" and
// "composition_count"; fill then sets them to 1 and 0. Choosing the wrong one of the two ways to
// build a gift means reading "received" with the wrong conversion.
Gift Gift::createGift(const ReplyMap& dic) {
    AssertItemKeys(dic, {"id", "item_id", "name", "rarity", "count", "item_type", "message", "limited_time",
                         "get_time", "received", "asset_bundle_name"});
    Gift g;
    g.fill(dic, false);
    return g;
}

// Common part of both ways to build a gift. The caller asserts the required keys first; the
// optional ones are tested here, each with its own fallback. The flag changes nothing but the
// reading of "received".
void Gift::fill(const ReplyMap& dic, bool receivedAsInteger) {
    Id = DecimalText(dic["id"]);
    ItemId = DecimalText(dic["item_id"]);
    Name = DecimalText(dic["name"]);
    Rarity = GameEnum::Rarity(ToInt32(dic["rarity"]));
    IconBackground = dic.ContainsKey("icon_background") ? GameEnum::IconBackground(ToInt32(dic["icon_background"]))
                                                        : GameEnum::IconBackground::KorAndGem;
    Count = ToInt64(dic["count"]);
    ItemType = GameEnum::Item(ToInt32(dic["item_type"]));
    // A gift without a level counts as level 1, although the member itself starts at 0.
    // deserialize uses the same fallbacks, so a missing value means the same from a reply as from
    // a row.
    Level = dic.ContainsKey("level") ? ToInt64(dic["level"]) : 1;
    CompositionCount = dic.ContainsKey("composition_count") ? ToInt64(dic["composition_count"]) : 0;
    AntiEnemyStartDate = dic.ContainsKey("anti_enemy_id_start_date") ? Reply::DateTimeOfText(dic["anti_enemy_id_start_date"])
                                                                     : ParseDateTime(kNoAntiEnemyDate);
    AntiEnemyEndDate = dic.ContainsKey("anti_enemy_id_end_date") ? Reply::DateTimeOfText(dic["anti_enemy_id_end_date"])
                                                                 : ParseDateTime(kNoAntiEnemyDate);
    Message = Text(dic["message"]);
    LimitedTime = Reply::DateTimeOfText(dic["limited_time"]);
    GetTime = Reply::DateTimeOfText(dic["get_time"]);
    IsReceived = receivedAsInteger ? FlagFromInt(dic["received"]) : FlagFromBool(dic["received"]);
    // TextForm fails on a null value, so a gift needs an asset name that is not null.
    set_AssetName(TextForm(dic["asset_bundle_name"]));
}

// The parameter is ignored; the gift's own list goes to the base class instead. Names and order
// match serialize, and deserialize looks values up by the same names, so a new column has to be
// added in all three. "rarity", "icon_background" and "received" are integer columns; the other
// numbers are kept as text.
void Gift::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list = {TextColumn("id", true),     TextColumn("item_id"),
                                TextColumn("name"),         IntColumn("rarity"),
                                IntColumn("icon_background"), TextColumn("count"),
                                TextColumn("item_type"),    TextColumn("level"),
                                TextColumn("composition_count"), TextColumn("anti_enemy_id_start_date"),
                                TextColumn("anti_enemy_id_end_date"), TextColumn("message"),
                                TextColumn("limited_time"), TextColumn("get_time"),
                                IntColumn("received"),      TextColumn("asset_bundle_name")};
    ModelBase::setSchema(&list);
}

// "rarity" and "icon_background" are written as plain integers because deserialize reads them with
// IntegerColumn, which throws an invalid cast for any other kind. The remaining numbers go through
// Col::Decimal, in line with their text columns: a count of 250 is stored as the text 250.
std::vector<Column> Gift::serialize() const {
    return ModelBase::serialize(
        {Col::Text("id", Id), Col::Text("item_id", ItemId), Col::Text("name", Name),
         Column("rarity", int64_t(Rarity)), Column("icon_background", int64_t(IconBackground)),
         Col::Decimal("count", Count), Col::Decimal("item_type", int64_t(ItemType)), Col::Decimal("level", Level),
         Col::Decimal("composition_count", CompositionCount), Col::Date("anti_enemy_id_start_date", AntiEnemyStartDate),
         Col::Date("anti_enemy_id_end_date", AntiEnemyEndDate), Col::Text("message", Message),
         Col::Date("limited_time", LimitedTime), Col::Date("get_time", GetTime), Col::FlagInt("received", IsReceived),
         Col::Text("asset_bundle_name", AssetName())});
}

void Gift::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    ItemId = Row::Text(row, "item_id");
    Name = Row::Text(row, "name");
    Rarity = GameEnum::Rarity(IntegerColumn(row, "rarity"));
    // The count test asks whether the row has the column, not whether it holds a value. A column
    // that is present but NULL does not get the fallback: it reaches IntegerColumn, which throws.
    IconBackground = row.count("icon_background") ? GameEnum::IconBackground(IntegerColumn(row, "icon_background"))
                                                  : GameEnum::IconBackground::KorAndGem;
    Count = Row::Int64(row, "count");
    ItemType = GameEnum::Item(Row::Int32(row, "item_type"));
    // The same holds for the fallbacks from here to the dates: they cover a row that lacks the
    // column, while a present value of whatever kind goes to the Row reader.
    Level = row.count("level") ? Row::Int64(row, "level") : 1;
    CompositionCount = row.count("composition_count") ? Row::Int64(row, "composition_count") : 0;
    AntiEnemyStartDate = row.count("anti_enemy_id_start_date") ? Row::Date(row, "anti_enemy_id_start_date")
                                                               : ParseDateTime(kNoAntiEnemyDate);
    AntiEnemyEndDate = row.count("anti_enemy_id_end_date") ? Row::Date(row, "anti_enemy_id_end_date")
                                                           : ParseDateTime(kNoAntiEnemyDate);
    Message = Row::Text(row, "message");
    LimitedTime = Row::Date(row, "limited_time");
    GetTime = Row::Date(row, "get_time");
    IsReceived = Row::FlagInt(row, "received");
    set_AssetName(Row::Text(row, "asset_bundle_name"));
}

// --- item --------------------------------------------------------------------------------------------------------

Item::CreatableEquipmentInfo::CreatableEquipmentInfo(const ReplyMap* data) {
    // The callers pass the result of AsMap() straight on, so a null pointer is caught here, before
    // the key check dereferences it.
    if (!data) throw System::NullReferenceException();
    AssertItemKeys(*data, {"material_name", "name", "rarity", "asset_bundle_name", "unlock_id", "item_type",
                           "possession_count"});
    MaterialName = ToInt64((*data)["material_name"]);
    Name = ToInt64((*data)["name"]);
    Rarity = GameEnum::Rarity(ToInt32((*data)["rarity"]));
    set_AssetName(Text((*data)["asset_bundle_name"]));
    UnlockId = DecimalText((*data)["unlock_id"]);
    ItemType = GameEnum::Item(ToInt32((*data)["item_type"]));
    PossessionCount = ToInt64((*data)["possession_count"]);
}

// Builds an item from a reply. The asserted keys are required; "icon_background", the veyl fields,
// "need_count", "effect_value" and "creatable_equipment" may be absent and get the fallbacks
// below.
Item Item::createItem(const ReplyMap& dic) {
    AssertItemKeys(dic, {"id", "item_id", "name", "use_type", "material_type", "rarity", "price", "count", "is_new",
                         "asset_bundle_name"});
    Item i;
    i.Id = DecimalText(dic["id"]);
    i.ItemId = DecimalText(dic["item_id"]);
    i.Name = DecimalText(dic["name"]);
    i.UseType = GameEnum::ItemUseType(ToInt32(dic["use_type"]));
    i.TicketType = GameEnum::MaterialType(ToInt32(dic["material_type"]));
    i.Rarity = GameEnum::Rarity(ToInt32(dic["rarity"]));
    i.IconBackground = dic.ContainsKey("icon_background") ? GameEnum::IconBackground(ToInt32(dic["icon_background"]))
                                                          : GameEnum::IconBackground::KorAndGem;
    i.Price = ToInt64(dic["price"]);
    i.Count = ToInt64(dic["count"]);
    i.IsNew = FlagFromBool(dic["is_new"]);
    i.set_AssetName(Text(dic["asset_bundle_name"]));
    i.VeylComposeEffect = dic.ContainsKey("veyl_compose_effect") ? Text(dic["veyl_compose_effect"]) : std::string();
    // An item that names no amount needs 1 of itself, not the 0 the member starts with. The
    // catalyst rank below likewise falls back to 1, even when the catalyst type is None.
    i.NeedCount = dic.ContainsKey("need_count") ? ToInt64(dic["need_count"]) : 1;
    i.VeylCatalystType = dic.ContainsKey("catalyst_id") ? GameEnum::VeylCatalystType(ToInt32(dic["catalyst_id"]))
                                                        : GameEnum::VeylCatalystType::None;
    i.VeylCatalystRank = dic.ContainsKey("catalyst_rank") ? ToInt64(dic["catalyst_rank"]) : 1;
    i.EffectValue = dic.ContainsKey("effect_value") ? ToInt64(dic["effect_value"]) : 0;
    // An item that creates nothing still gets an empty record rather than a null pointer, because
    // serialize throws on null. If the key is present, its value must be a map with all the
    // record's keys.
    i.CreatableEquipment = dic.ContainsKey("creatable_equipment")
                               ? std::make_shared<CreatableEquipmentInfo>(dic["creatable_equipment"].AsMap())
                               : std::make_shared<CreatableEquipmentInfo>();
    return i;
}

// Lists the columns in the order in which serialize writes them, with the caller's list ignored.
// "is_new" is the one integer column and sits between the two groups of text columns, which is why
// there are two loops. The name is turned into a std::string to compare its characters; comparing
// the bare pointers with "id" would not do that.
void Item::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list;
    for (const char* column :
         {"id", "item_id", "name", "use_type", "material_type", "rarity", "icon_background", "price", "count"})
        list.push_back(TextColumn(column, std::string(column) == "id"));
    list.push_back(IntColumn("is_new"));
    for (const char* column :
         {"asset_bundle_name", "creatable_equipment_material_name", "creatable_equipment_name",
          "creatable_equipment_rarity", "creatable_equipment_asset_bundle_name", "creatable_equipment_unlock_id",
          "creatable_equipment_item_type", "creatable_equipment_possession_count", "veyl_compose_effect",
          "need_count", "catalyst_id", "catalyst_rank", "effect_value"})
        list.push_back(TextColumn(column));
    ModelBase::setSchema(&list);
}

std::vector<Column> Item::serialize() const {
    // Checked before any column is built: an Item that neither createItem nor deserialize has
    // filled cannot be stored.
    if (!CreatableEquipment) throw System::NullReferenceException();
    const CreatableEquipmentInfo& c = *CreatableEquipment;
    return ModelBase::serialize(
        {Col::Text("id", Id), Col::Text("item_id", ItemId), Col::Text("name", Name),
         Col::Decimal("use_type", int64_t(UseType)), Col::Decimal("material_type", int64_t(TicketType)),
         Col::Decimal("rarity", int64_t(Rarity)), Col::Decimal("icon_background", int64_t(IconBackground)),
         Col::Decimal("price", Price), Col::Decimal("count", Count), Col::FlagInt("is_new", IsNew),
         Col::Text("asset_bundle_name", AssetName()), Col::Decimal("creatable_equipment_material_name", c.MaterialName),
         Col::Decimal("creatable_equipment_name", c.Name),
         Col::Decimal("creatable_equipment_rarity", int64_t(c.Rarity)),
         Col::Text("creatable_equipment_asset_bundle_name", c.AssetName()),
         Col::Text("creatable_equipment_unlock_id", c.UnlockId),
         Col::Decimal("creatable_equipment_item_type", int64_t(c.ItemType)),
         Col::Decimal("creatable_equipment_possession_count", c.PossessionCount),
         Col::Text("veyl_compose_effect", VeylComposeEffect), Col::Decimal("need_count", NeedCount),
         Col::Decimal("catalyst_id", int64_t(VeylCatalystType)), Col::Decimal("catalyst_rank", VeylCatalystRank),
         Col::Decimal("effect_value", EffectValue)});
}

// Fills the item from a row written by serialize. Fields are overwritten one after another, so an
// exception halfway leaves the item with a mix of new and old values. Just "icon_background" and
// "effect_value" have a fallback for a missing column; the other columns are read without a
// presence test.
void Item::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    ItemId = Row::Text(row, "item_id");
    Name = Row::Text(row, "name");
    UseType = GameEnum::ItemUseType(Row::Int32(row, "use_type"));
    TicketType = GameEnum::MaterialType(Row::Int32(row, "material_type"));
    Rarity = GameEnum::Rarity(Row::Int32(row, "rarity"));
    IconBackground = row.count("icon_background") ? GameEnum::IconBackground(Row::Int32(row, "icon_background"))
                                                  : GameEnum::IconBackground::KorAndGem;
    Price = Row::Int64(row, "price");
    Count = Row::Int64(row, "count");
    IsNew = Row::FlagInt(row, "is_new");
    set_AssetName(Row::Text(row, "asset_bundle_name"));
    VeylComposeEffect = Row::Text(row, "veyl_compose_effect");
    NeedCount = Row::Int64(row, "need_count");
    VeylCatalystType = GameEnum::VeylCatalystType(Row::Int32(row, "catalyst_id"));
    VeylCatalystRank = Row::Int64(row, "catalyst_rank");
    EffectValue = row.count("effect_value") ? Row::Int64(row, "effect_value") : 0;
    // A new record is built instead of changing the present one, which a copy of this item may
    // share. It replaces the old pointer at the very end, so if one of these reads throws, the
    // previous record stays in place.
    auto c = std::make_shared<CreatableEquipmentInfo>();
    c->MaterialName = StoredNumber(row, "creatable_equipment_material_name");
    c->Name = StoredNumber(row, "creatable_equipment_name");
    // The number is read as 64 bits and narrowed to the 32 bits of the enumeration. It is not
    // compared with the declared names, so an unknown rarity is kept as a bare number.
    c->Rarity = GameEnum::Rarity(int32_t(StoredNumber(row, "creatable_equipment_rarity")));
    c->set_AssetName(Row::Text(row, "creatable_equipment_asset_bundle_name"));
    c->UnlockId = Row::Text(row, "creatable_equipment_unlock_id");
    c->ItemType = GameEnum::Item(int32_t(StoredNumber(row, "creatable_equipment_item_type")));
    c->PossessionCount = StoredNumber(row, "creatable_equipment_possession_count");
    CreatableEquipment = std::move(c);
}

} // namespace Tovrin1::Model
