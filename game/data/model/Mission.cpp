/*
 * Converts a mission between the server's reply, the object in memory and one flat database row.
 * The constructor reads the reply and puts empty records and zeros where optional parts are
 * absent; serialize flattens the nested reward records into prefixed columns, and deserialize
 * builds them up again from the same prefixes. serialize relies on the five nested records being
 * set, which both the constructor and deserialize see to. Limit rates are divided by 100 once,
 * when the reply is read, and stored as text that gives back the same float.
 */
#include "game/data/model/Mission.h"

#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

namespace Tovrin1::Model {

using namespace Reply;
using TavroLibs::Column;
using TavroLibs::Schema;

namespace {

// Names of the columns setSchema declares. serialize and deserialize do not use this table for
// their names: they spell them out or join them from a prefix and a suffix, such as "item_bonus_"
// and "creatable_rarity". A name changed here must therefore be changed there too.
const char* const kMissionColumns[] = {
    "id", "mission_category", "chapter_id", "theme", "name", "description", "stamina", "clear_rank", "clear_count",
    "play_count", "mission_point", "mission_threshold_point", "asset_bundle_name", "demo_on_start", "kor",
    "experience", "orbium_experience", "event_mission_id", "first_rank_reward_creatable_material_name",
    "first_rank_reward_creatable_name", "first_rank_reward_creatable_rarity",
    "first_rank_reward_creatable_asset_bundle_name", "clear_reward_creatable_material_name",
    "clear_reward_creatable_name", "clear_reward_creatable_rarity", "clear_reward_creatable_asset_bundle_name",
    "clear_reward_creatable_asset_Count", "item_bonus_creatable_material_name", "item_bonus_creatable_name",
    "item_bonus_creatable_rarity", "item_bonus_creatable_asset_bundle_name", "first_rank_reward_recommend_name",
    "first_rank_reward_recommend_type", "first_rank_reward_recommend_rarity",
    "first_rank_reward_recommend_icon_background", "first_rank_reward_recommend_asset_bundle_name",
    "first_rank_reward_recommend_count", "clear_reward_recommend_name", "clear_reward_recommend_type",
    "clear_reward_recommend_rarity", "clear_reward_recommend_asset_bundle_name", "item_bonus_recommend_name",
    "item_bonus_recommend_type", "item_bonus_recommend_rarity", "item_bonus_recommend_icon_background",
    "item_bonus_recommend_asset_bundle_name", "item_bonus_recommend_count", "gimmick_nice_limit_point",
    "gimmick_cool_limit_point", "boss_attack_nice_limit_point", "boss_attack_cool_limit_point",
    "mission_limit_rate", "weak_element_limit_rate", "strong_element_limit_rate", "reward_items"};

void AssertMissionKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}

// Turns a null text into a null-reference exception instead of dereferencing it. The result refers
// into the argument, so when that is a temporary, as a returned asset name may be, it must be used
// within the same statement.
const std::string& NotNull(const NString& text) {
    if (!text) throw System::NullReferenceException();
    return *text;
}

// The same check for a nested record. The caller gets a plain reference and no share in the
// ownership, so the pointer must stay unchanged while the reference is in use.
template <class T> T& NotNull(const std::shared_ptr<T>& p) {
    if (!p) throw System::NullReferenceException();
    return *p;
}

// The fallback covers an absent key only. A key that is present goes to the conversion whatever
// its value is.
int64_t OptionalInt(const ReplyMap& m, const char* key) { return m.ContainsKey(key) ? ToInt64(m[key]) : 0; }
// Turns a whole number of hundredths into a factor: 150 becomes 1.5, and an absent key gives 0.
// The division is done in float, so the fraction is kept; an integer division would make 1 of 150.
float OptionalRate(const ReplyMap& m, const char* key) {
    return m.ContainsKey(key) ? float(ToInt64(m[key])) / 100.0f : 0.0f;
}

// A number of a nested record: the stored value's text form parsed as a 64-bit integer.
int64_t RecordNumber(const RowMap& row, const std::string& column) {
    auto it = row.find(column);
    // The end test comes first because an absent column has no value to look at. Absent and NULL
    // both throw, so a nested record is never filled with a made-up zero.
    if (it == row.end() || IsNull(it->second)) throw System::NullReferenceException();
    if (const int64_t* n = std::get_if<int64_t>(&it->second)) return *n;
    return Row::Int64(row, column);
}

} // namespace

// std::to_chars without a precision writes the shortest text that reads back as exactly the same
// float, and does so whatever the locale: 1.5 gives "1.5" and 0 gives "0". It adds no terminating
// zero, so the string is cut at the returned end. The shortest form of a float fits well within 32
// characters.
std::string FloatText(float value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

// Reads back what FloatText wrote. A null text throws an argument exception, and a text that is
// not entirely a number a format exception.
float ParseFloatText(const NString& text) {
    if (!text) throw System::ArgumentNullException(System::String::FromUTF8("s"));
    float value = 0;
    // std::from_chars skips no leading blanks, takes no plus sign and stops at the first character
    // that does not fit. Comparing its end with the end of the text is what rejects "1.5x", where
    // 1.5 is read and the x is left over. A number too large for a float, such as "1e99", is
    // reported through the error code and rejected as well.
    auto r = std::from_chars(text->data(), text->data() + text->size(), value);
    if (r.ec != std::errc() || r.ptr != text->data() + text->size() || text->empty())
        throw System::FormatException(System::String::FromUTF8("Input string was not in the correct format."));
    return value;
}

// Takes a pointer because the Mission constructor passes on the result of AsMap(). Null throws
// before the keys are looked at; an absent record is handled by the caller, which uses the default
// constructor instead.
Mission::CreatableEquipment::CreatableEquipment(const ReplyMap* data) {
    if (!data) throw System::NullReferenceException();
    AssertMissionKeys(*data, {"material_name", "name", "rarity", "asset_bundle_name"});
    MaterialName = ToInt64((*data)["material_name"]);
    Name = ToInt64((*data)["name"]);
    Rarity = GameEnum::Rarity(ToInt32((*data)["rarity"]));
    set_AssetName(Text((*data)["asset_bundle_name"]));
}

// Like the creatable record, but with an item type and a required "count". "icon_background" is
// the one optional key; without it the icon gets the KorAndGem background.
Mission::RecommendItem::RecommendItem(const ReplyMap* data) {
    if (!data) throw System::NullReferenceException();
    AssertMissionKeys(*data, {"name", "type", "rarity", "asset_bundle_name", "count"});
    Name = ToInt64((*data)["name"]);
    ItemType = GameEnum::Item(ToInt32((*data)["type"]));
    Rarity = GameEnum::Rarity(ToInt32((*data)["rarity"]));
    IconBackground = data->ContainsKey("icon_background")
                         ? GameEnum::IconBackground(ToInt32((*data)["icon_background"]))
                         : GameEnum::IconBackground::KorAndGem;
    set_AssetName(Text((*data)["asset_bundle_name"]));
    Count = ToInt64((*data)["count"]);
}

Mission::Course::Course(const ReplyMap& data) {
    AssertMissionKeys(data, {"index", "unit"});
    Index = ToInt64(data["index"]);
    Unit = ToInt64(data["unit"]);
}

// The reverse of the constructor above: it writes the same two keys, so a Course can be built
// again from the returned map.
ReplyMap Mission::Course::createTable() const {
    ReplyMap map;
    map.Set("index", Index).Set("unit", Unit);
    return map;
}

// Builds a mission from a reply. Afterwards the five nested records are non-null and
// EventMissionId has a value, as serialize requires.
Mission::Mission(const ReplyMap& dic) {
    AssertMissionKeys(dic, {"id", "mission_category", "chapter_id", "theme", "name", "description", "stamina",
                            "clear_rank", "clear_count", "play_count", "mission_point", "mission_threshold_point",
                            "demo_on_start", "recommend_item", "kor", "experience", "orbium_experience"});
    Id = DecimalText(dic["id"]);
    Category = GameEnum::MissionCategory(ToInt32(dic["mission_category"]));
    ChapterId = DecimalText(dic["chapter_id"]);
    Theme = GameEnum::MissionTheme(ToInt32(dic["theme"]));
    Name = TextForm(dic["name"]);
    Description = TextForm(dic["description"]);
    Gasoline = ToInt64(dic["stamina"]);
    ClearRank = GameEnum::ClearRank(ToInt32(dic["clear_rank"]));
    ClearCount = ToInt64(dic["clear_count"]);
    PlayCount = ToInt64(dic["play_count"]);
    MissionPoint = ToInt64(dic["mission_point"]);
    MissionThresholdPoint = ToInt64(dic["mission_threshold_point"]);
    const ReplyValue& asset = dic["asset_bundle_name"];
    set_AssetName(NString(TextForm(asset))); // a null name fails here, as any text form of a null
    DemoOnStart = ToInt64(dic["demo_on_start"]);
    Kor = ToInt64(dic["kor"]);
    Experience = ToInt64(dic["experience"]);
    OrbiumExperience = ToInt64(dic["orbium_experience"]);
    // Set first as the value for an ordinary mission; it is replaced further down if the reply has
    // an "event_mission_id".
    EventMissionId = std::string(Not_Event_Mission_Id);
    // The rewards stay one piece of text. They are neither parsed nor checked here, and the row
    // stores them in the same form.
    RewardJsonString = Text(dic["reward_items"]);

    // The map itself is required, but each record in it is optional and becomes an empty one if
    // absent. Note the pairing: RecommendFromClearReward takes the "item_bonus" record, and
    // serialize and deserialize use the "item_bonus_" prefix for it as well, so the three have to
    // change together.
    const ReplyMap& recommend = Map(dic["recommend_item"]);
    RecommendFromFirstReward = recommend.ContainsKey("first_rank_reward")
                                   ? std::make_shared<RecommendItem>(recommend["first_rank_reward"].AsMap())
                                   : std::make_shared<RecommendItem>();
    RecommendFromClearReward = recommend.ContainsKey("item_bonus")
                                   ? std::make_shared<RecommendItem>(recommend["item_bonus"].AsMap())
                                   : std::make_shared<RecommendItem>();

    if (dic.ContainsKey("event_mission_id")) EventMissionId = TextForm(dic["event_mission_id"]);
    GimmickNiceLimitPoint = OptionalInt(dic, "gimmick_nice_limit_point");
    GimmickCoolLimitPoint = OptionalInt(dic, "gimmick_cool_limit_point");
    BossAttackNiceLimitPoint = OptionalInt(dic, "boss_attack_nice_limit_point");
    BossAttackCoolLimitPoint = OptionalInt(dic, "boss_attack_cool_limit_point");
    // A reply value of 150 becomes 1.5 here. The row keeps that divided value, so deserialize must
    // not divide again.
    MissionLimitRate = OptionalRate(dic, "mission_limit_rate");
    WeakElementLimitRate = OptionalRate(dic, "weak_element_limit_rate");
    StrongElementLimitRate = OptionalRate(dic, "strong_element_limit_rate");

    // Without the map, three separate empty records are made instead of one shared by all, so a
    // change to one does not show in the others.
    if (!dic.ContainsKey("creatable_equipments")) {
        CreatableFromFirstReward = std::make_shared<CreatableEquipment>();
        CreatableFromClearReward = std::make_shared<CreatableEquipment>();
        CreatableFromItemBonus = std::make_shared<CreatableEquipment>();
    } else {
        const ReplyMap& creatable = Map(dic["creatable_equipments"]);
        // Decides for each key on its own. If the reply has just "clear_reward", that record is
        // read and the other two are empty. A key that is present but yields a null map pointer
        // makes the record's constructor throw.
        auto build = [&](const char* key) {
            return creatable.ContainsKey(key) ? std::make_shared<CreatableEquipment>(creatable[key].AsMap())
                                              : std::make_shared<CreatableEquipment>();
        };
        CreatableFromFirstReward = build("first_rank_reward");
        CreatableFromClearReward = build("clear_reward");
        CreatableFromItemBonus = build("item_bonus");
    }
}

// Declares each column as text, numbers and rates included, and passes true for "id" alone. The
// parameter is ignored in favour of this list.
void Mission::setSchema(const std::vector<Schema>*) const {
    std::vector<Schema> list;
    for (const char* column : kMissionColumns) list.push_back(TextColumn(column, std::string(column) == "id"));
    ModelBase::setSchema(&list);
}

std::vector<Column> Mission::serialize() const {
    // The five records are checked before any column is built, so a default-built mission whose
    // records are unset fails at once. They are held by reference, which avoids copying them.
    const CreatableEquipment& first = NotNull(CreatableFromFirstReward);
    const CreatableEquipment& clear = NotNull(CreatableFromClearReward);
    const CreatableEquipment& bonus = NotNull(CreatableFromItemBonus);
    const RecommendItem& recFirst = NotNull(RecommendFromFirstReward);
    const RecommendItem& recBonus = NotNull(RecommendFromClearReward);
    // Writes one record under a prefix, so that several records of the same shape fit into one
    // row: "clear_reward_" gives "clear_reward_creatable_name" and so on. The suffixes must match
    // those in deserialize.
    auto creatable = [](std::vector<Column>& out, const std::string& prefix, const CreatableEquipment& c) {
        out.push_back(Col::Decimal(prefix + "creatable_material_name", c.MaterialName));
        out.push_back(Col::Decimal(prefix + "creatable_name", c.Name));
        out.push_back(Col::Decimal(prefix + "creatable_rarity", int64_t(c.Rarity)));
        out.push_back(Col::Text(prefix + "creatable_asset_bundle_name", c.AssetName()));
    };
    auto recommend = [](std::vector<Column>& out, const std::string& prefix, const RecommendItem& r) {
        out.push_back(Col::Decimal(prefix + "recommend_name", r.Name));
        out.push_back(Col::Decimal(prefix + "recommend_type", int64_t(r.ItemType)));
        out.push_back(Col::Decimal(prefix + "recommend_rarity", int64_t(r.Rarity)));
        out.push_back(Col::Decimal(prefix + "recommend_icon_background", int64_t(r.IconBackground)));
        out.push_back(Col::Text(prefix + "recommend_asset_bundle_name", r.AssetName()));
        out.push_back(Col::Decimal(prefix + "recommend_count", r.Count));
    };
    std::vector<Column> c;
    c.reserve(std::size(kMissionColumns) + 1); // every column, and the update date put in front of them
    c.push_back(Col::Text("id", Id));
    c.push_back(Col::Decimal("mission_category", int64_t(Category)));
    c.push_back(Col::Text("chapter_id", ChapterId));
    c.push_back(Col::Decimal("theme", int64_t(Theme)));
    // Name, description, asset name and event mission id may not be null in a stored mission;
    // NotNull throws before the row reaches the base class. "id", "chapter_id" and "reward_items"
    // are passed on without that check.
    c.push_back(Col::Text("name", NotNull(Name)));
    c.push_back(Col::Text("description", NotNull(Description)));
    c.push_back(Col::Decimal("stamina", Gasoline));
    c.push_back(Col::Decimal("clear_rank", int64_t(ClearRank)));
    c.push_back(Col::Decimal("clear_count", ClearCount));
    c.push_back(Col::Decimal("play_count", PlayCount));
    c.push_back(Col::Decimal("mission_point", MissionPoint));
    c.push_back(Col::Decimal("mission_threshold_point", MissionThresholdPoint));
    c.push_back(Col::Text("asset_bundle_name", NotNull(AssetName())));
    c.push_back(Col::Decimal("demo_on_start", DemoOnStart));
    c.push_back(Col::Decimal("kor", Kor));
    c.push_back(Col::Decimal("experience", Experience));
    c.push_back(Col::Decimal("orbium_experience", OrbiumExperience));
    c.push_back(Col::Text("event_mission_id", NotNull(EventMissionId)));
    creatable(c, "first_rank_reward_", first);
    creatable(c, "clear_reward_", clear);
    creatable(c, "item_bonus_", bonus);
    recommend(c, "first_rank_reward_", recFirst);
    recommend(c, "item_bonus_", recBonus);
    c.push_back(Col::Decimal("gimmick_nice_limit_point", GimmickNiceLimitPoint));
    c.push_back(Col::Decimal("gimmick_cool_limit_point", GimmickCoolLimitPoint));
    c.push_back(Col::Decimal("boss_attack_nice_limit_point", BossAttackNiceLimitPoint));
    c.push_back(Col::Decimal("boss_attack_cool_limit_point", BossAttackCoolLimitPoint));
    // The rates do not go through Col::Decimal, which is used here for whole numbers. A rate of
    // 1.5 is stored as "1.5", and ParseFloatText returns the same float from it.
    c.push_back(Column("mission_limit_rate", FloatText(MissionLimitRate)));
    c.push_back(Column("weak_element_limit_rate", FloatText(WeakElementLimitRate)));
    c.push_back(Column("strong_element_limit_rate", FloatText(StrongElementLimitRate)));
    c.push_back(Col::Text("reward_items", RewardJsonString));
    return ModelBase::serialize(std::move(c));
}

// Fills the mission from a row. Values are assigned as they are read, so an exception leaves the
// earlier fields new and the later ones old; a mission whose reading failed should not be used
// further.
void Mission::deserialize(const RowMap& row) {
    ModelBase::deserialize(row);
    Id = Row::Text(row, "id");
    Category = GameEnum::MissionCategory(Row::Int32(row, "mission_category"));
    ChapterId = Row::Text(row, "chapter_id");
    Theme = GameEnum::MissionTheme(Row::Int32(row, "theme"));
    Name = Row::Text(row, "name");
    Description = Row::Text(row, "description");
    Gasoline = Row::Int64(row, "stamina");
    ClearRank = GameEnum::ClearRank(Row::Int32(row, "clear_rank"));
    ClearCount = Row::Int64(row, "clear_count");
    PlayCount = Row::Int64(row, "play_count");
    MissionPoint = Row::Int64(row, "mission_point");
    MissionThresholdPoint = Row::Int64(row, "mission_threshold_point");
    set_AssetName(Row::Text(row, "asset_bundle_name"));
    Kor = Row::Int64(row, "kor");
    Experience = Row::Int64(row, "experience");
    OrbiumExperience = Row::Int64(row, "orbium_experience");
    DemoOnStart = Row::Int64(row, "demo_on_start");
    // Read into a local first, so that a null throws before EventMissionId is touched. serialize
    // would refuse a null here too, but only when the mission is written again.
    NString eventMission = Row::Text(row, "event_mission_id");
    if (!eventMission) throw System::NullReferenceException();
    EventMissionId = eventMission;
    GimmickNiceLimitPoint = Row::Int64(row, "gimmick_nice_limit_point");
    GimmickCoolLimitPoint = Row::Int64(row, "gimmick_cool_limit_point");
    BossAttackNiceLimitPoint = Row::Int64(row, "boss_attack_nice_limit_point");
    BossAttackCoolLimitPoint = Row::Int64(row, "boss_attack_cool_limit_point");
    // The text already holds the factor, not hundredths, and is taken as it is. A null or
    // malformed text throws here; there is no fallback to 0 as there is for a reply.
    MissionLimitRate = ParseFloatText(Row::Text(row, "mission_limit_rate"));
    WeakElementLimitRate = ParseFloatText(Row::Text(row, "weak_element_limit_rate"));
    StrongElementLimitRate = ParseFloatText(Row::Text(row, "strong_element_limit_rate"));
    RewardJsonString = Row::Text(row, "reward_items");

    // Builds a new record for each call and never alters the one the mission holds, which a copy
    // of the mission may still share. The prefix has to end with an underscore, since it is joined
    // to the suffix as it stands.
    auto creatable = [&](const std::string& prefix) {
        auto c = std::make_shared<CreatableEquipment>();
        c->MaterialName = RecordNumber(row, prefix + "creatable_material_name");
        c->Name = RecordNumber(row, prefix + "creatable_name");
        c->Rarity = GameEnum::Rarity(int32_t(RecordNumber(row, prefix + "creatable_rarity")));
        c->set_AssetName(Row::Text(row, prefix + "creatable_asset_bundle_name"));
        return c;
    };
    CreatableFromFirstReward = creatable("first_rank_reward_");
    CreatableFromClearReward = creatable("clear_reward_");
    CreatableFromItemBonus = creatable("item_bonus_");
    auto recommend = [&](const std::string& prefix) {
        auto r = std::make_shared<RecommendItem>();
        r->Name = RecordNumber(row, prefix + "recommend_name");
        r->Rarity = GameEnum::Rarity(int32_t(RecordNumber(row, prefix + "recommend_rarity")));
        // The icon background is the one column of this record that a row may lack. If the column
        // exists but is NULL, RecordNumber throws and the fallback is not used.
        r->IconBackground = row.count(prefix + "recommend_icon_background")
                                ? GameEnum::IconBackground(int32_t(RecordNumber(row, prefix + "recommend_icon_background")))
                                : GameEnum::IconBackground::KorAndGem;
        r->ItemType = GameEnum::Item(int32_t(RecordNumber(row, prefix + "recommend_type")));
        r->set_AssetName(Row::Text(row, prefix + "recommend_asset_bundle_name"));
        r->Count = RecordNumber(row, prefix + "recommend_count");
        return r;
    };
    RecommendFromFirstReward = recommend("first_rank_reward_");
    // Read from the "item_bonus_" columns, the same ones serialize fills from this member.
    RecommendFromClearReward = recommend("item_bonus_");
}

} // namespace Tovrin1::Model
