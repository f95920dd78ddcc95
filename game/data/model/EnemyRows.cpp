// Enemy and boss rows as column tables.
#include "game/data/model/EnemyRows.h"

#include "game/data/util/DebugUtils.h"

#include "game/data/model/FieldAccess.h"

namespace Tovrin1::Model {

using namespace Fields;

// The number in the key is only a position; the value is the element's index in the array.
// Position outranks kind: with "strong_attribute_1" = 3 and "weak_attribute_2" = 3, element 3 ends
// as Weak, because position 2 is read later. Elements no key names keep what the array held
// before, and after an exception the entries already set remain.
void ReadElementResponses(const ReplyMap& map, GameEnum::ElementAttribute (&out)[10]) {
    // The order of this table decides which kind wins when one position names the same element
    // under several kinds, so it must not be rearranged.
    static const std::pair<const char*, GameEnum::ElementAttribute> kinds[] = {
        {"weak_attribute_", GameEnum::ElementAttribute::Weak},
        {"strong_attribute_", GameEnum::ElementAttribute::Strong},
        {"invalid_attribute_", GameEnum::ElementAttribute::Invalid},
        {"absorption_attribute_", GameEnum::ElementAttribute::Absorption}};
    for (int n = 1; n <= 10; ++n) {
        for (const auto& [prefix, kind] : kinds) {
            std::string key = prefix + std::to_string(n);
            // Gaps are allowed: a missing key does not end the search, later positions are still
            // read.
            if (!map.ContainsKey(key))
                continue;
            int64_t e = Reply::ToInt64(map[key]);
            // Tested before the array range so that the two errors stay distinct: 4294967296 is an
            // OverflowException, 10 an IndexOutOfRangeException.
            if (e < INT32_MIN || e > INT32_MAX)
                throw System::OverflowException();
            if (e < 0 || e >= 10)
                throw System::IndexOutOfRangeException();
            out[e] = kind;
        }
    }
}

namespace {
// The element responses are read in the place of the first element column (after "entry_id", before the
// parameters), as one rule over all four kinds of key.
template <class Row> std::vector<RowField> ElementColumns(std::vector<RowField> columns) {
    // Only the first column carries the rule, and that one run fills the whole array. front()
    // needs at least one column; both callers pass ten. The cast holds because the columns go into
    // the layout of the same Row.
    columns.front().replyRule(
        [](FieldRow& r, const ReplyMap& map) { ReadElementResponses(map, static_cast<Row&>(r).ElementAttribute); });
    return columns;
}
} // namespace

// Column names and reply keys differ for the id: column "id" is read from "enemy_id", and the key
// list below uses the reply's name. That list spells out all sixteen "param_" keys, so a change of
// Param_Count must be made there too. The element keys are not in it, as any of them may be
// absent.
const RowLayout& Enemy::layout() const {
    using enum RowField::From;
    static const RowLayout l = {
        "enemy",
        Concat({{F<&Enemy::Id>("id").from_("enemy_id", DecimalText),
                 F<&Enemy::MissionId>("mission_id").from_("mission_id", DecimalText),
                 F<&Enemy::Name>("name").from_("name", DecimalText), F<&Enemy::Level>("level").from_("level", Int64),
                 F<&Enemy::Hp>("hp").from_("hp", Int64),
                 F<&Enemy::DefencePower>("defence_power").from_("defence_power", Int64),
                 F<&Enemy::Category>("category").from_("category", Int64),
                 AssetNameProperty<Enemy>("asset_bundle_name").from_("asset_bundle_name", Text),
                 F<&Enemy::LimitPoint>("limit_point").from_("limit_point", Int64).optional(),
                 F<&Enemy::IsRareEnemy>("is_rare_enemy").from_("is_rare_enemy", FlagBool).optional(),
                 F<&Enemy::IsDefeated>("is_defeated").from_("is_defeated", FlagBool).optional(),
                 F<&Enemy::EntryId>("entry_id").from_("entry_id", DecimalText)},
                ElementColumns<Enemy>(Numbered<&Enemy::ElementAttribute, ElementCount>("element_attribute_")),
                Numbered<&Enemy::Param, Param_Count>("param_", Int64)}),
        {"enemy_id",          "mission_id", "name",     "level",   "hp",       "defence_power", "category",
         "asset_bundle_name", "entry_id",   "param_1",  "param_2", "param_3",  "param_4",       "param_5",
         "param_6",           "param_7",    "param_8",  "param_9", "param_10", "param_11",      "param_12",
         "param_13",          "param_14",   "param_15", "param_16"},
        {"entry_id", "mission_id"}};
    return l;
}

// A fresh Enemy for each reply matters: ReadElementResponses only overwrites the elements it
// finds, so a reused object would keep old responses.
Enemy Enemy::createEnemy(const ReplyMap& map) {
    Enemy e;
    e.fillFromReply(map);
    return e;
}

// Differs from the enemy table in more than the missing parameters: a boss has a speed, and its
// category is an enum member stored as a 32-bit decimal, where Enemy keeps a plain 64-bit number.
const RowLayout& Boss::layout() const {
    using enum RowField::From;
    static const RowLayout l = {
        "boss",
        Concat({{F<&Boss::Id>("id").from_("boss_id", DecimalText),
                 F<&Boss::MissionId>("mission_id").from_("mission_id", DecimalText),
                 F<&Boss::Name>("name").from_("name", DecimalText), F<&Boss::Level>("level").from_("level", Int64),
                 F<&Boss::Speed>("speed").from_("speed", Int64), F<&Boss::Hp>("hp").from_("hp", Int64),
                 F<&Boss::DefencePower>("defence_power").from_("defence_power", Int64),
                 F<&Boss::Category>("category").from_("category", Enum).stored(RowField::Store::Decimal32),
                 AssetNameProperty<Boss>("asset_bundle_name").from_("asset_bundle_name", Text),
                 F<&Boss::EntryId>("entry_id").from_("entry_id", DecimalText)},
                ElementColumns<Boss>(Numbered<&Boss::ElementAttribute, ElementCount>("element_attribute_"))}),
        {"boss_id", "mission_id", "name", "level", "speed", "hp", "defence_power", "category", "asset_bundle_name",
         "entry_id"},
        {"entry_id", "mission_id"}};
    return l;
}

// Starts from a new object for the same reason as Enemy::createEnemy.
Boss Boss::create(const ReplyMap& map) {
    Boss b;
    b.fillFromReply(map);
    return b;
}

// This class has no column table, so the reply is read by hand here.
DuelBossOrbium DuelBossOrbium::createBossOrbium(const ReplyMap& map) {
    // All six keys are checked before the first one is read.
    for (const char* key : {"slot_no", "orbium_id", "name", "rarity", "attack_power", "skill_rate"})
        DebugUtils::Assert(map.ContainsKey(key));
    DuelBossOrbium o;
    // The ids and names are kept as decimal text, the other values as 64-bit numbers. Two members
    // differ from their keys: "name" fills OrbiumName and "attack_power" fills Attack.
    o.SlotNo = Reply::ToInt64(map["slot_no"]);
    o.OrbiumId = Reply::DecimalText(map["orbium_id"]);
    o.OrbiumName = Reply::DecimalText(map["name"]);
    o.Rarity = Reply::ToInt64(map["rarity"]);
    o.Attack = Reply::ToInt64(map["attack_power"]);
    o.SkillRate = Reply::ToInt64(map["skill_rate"]);
    return o;
}

DropItem::DropItem(const ReplyMap& map) {
    for (const char* key : {"name", "rarity", "asset_bundle_name"})
        DebugUtils::Assert(map.ContainsKey(key));
    // Kept as a number here, whereas the enemy, boss and orbium names above are held as decimal
    // text.
    Name = Reply::ToInt64(map["name"]);
    Rarity = GameEnum::Rarity(Reply::ToInt32(map["rarity"]));
    set_AssetName(Reply::Text(map["asset_bundle_name"]));
}

} // namespace Tovrin1::Model
