/*
 * Turns the server's replies to the mission and raid requests into typed records, shared session
 * state and SQL for the local database. Each success() reads its reply into members of the
 * response object and into the gv singleton, and the mission start and end also build replace
 * statements for rows that arrive outside "tables". Database work is chained through callbacks,
 * with the caller's complete as the last link, so the response object has to outlive that chain.
 * The raid helpers match table rows against the raid selected in gv, and therefore depend on the
 * selection still being in place when a reply is read.
 */
#include "game/network/MissionResponses.h"

#include "game/data/db/SqlBuilder.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/network/PlatformServices.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

using namespace ReplyRead;

namespace {

// Reads the number first and then narrows it to 32 bits through ToInt32. The cast to E does not
// test whether the number is a declared enumerator, so code that switches on the result should
// expect others.
template <class E> E Enum(const ReplyValue& v) {
    return E(Reply::ToInt32(ReplyValue(Integer(v))));
}
// Counterpart of Enum for members read through ParsedInteger. It keeps the low 32 bits without a
// range check: 4294967297 becomes 1, and -1 stays -1.
template <class E> E ParsedEnum(const ReplyValue& v) {
    return E(int32_t(uint32_t(uint64_t(ParsedInteger(v)))));
}
// The fallback stands in for a missing key only. A key that is present is read by Integer whatever
// it holds, so a malformed value is not replaced by the fallback.
int64_t IntegerOr(const ReplyMap& map, const char* key, int64_t fallback) {
    const ReplyValue* v = map.Find(key);
    return v ? Integer(*v) : fallback;
}
bool BooleanOr(const ReplyMap& map, const char* key) {
    const ReplyValue* v = map.Find(key);
    return v ? Boolean(*v) : false;
}
// Tests presence only; the type of each value is left to the reads that follow.
void Require(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        DebugUtils::Assert(map.ContainsKey(key));
}
// Record needs a constructor that takes a ReplyMap; types built by a static function go through
// Rows directly instead.
template <class Record> std::vector<Record> Records(const ReplyValue& v) {
    return Rows<Record>(v, [](const ReplyMap& m) { return Record(m); });
}
// Shared form for optional parts of a reply: a null pointer can then mean that no list was read,
// as distinct from a list with no entries.
template <class Record> std::shared_ptr<std::vector<Record>> RecordList(const ReplyValue& v) {
    return std::make_shared<std::vector<Record>>(Records<Record>(v));
}

// Only builds the text; nothing is executed here. Row has to offer TableName() and serialize().
template <class Row> std::string ReplaceStatement(const Row& row) {
    return TavroLibs::SqlBuilder::replace(row.TableName(), row.serialize());
}

// A supporter's row and then its skills' rows ("skills" is required).
void SupporterStatements(std::vector<std::string>& sql, const ReplyMap& element,
                         std::vector<Tovrin1::Model::Supporter>* rows) {
    Tovrin1::Model::Supporter supporter = Tovrin1::Model::Supporter::createSupporter(element);
    sql.push_back(ReplaceStatement(supporter));
    // The models are collected only on request: mission start passes null and wants just the SQL,
    // mission end passes its Supporter list.
    if (rows)
        rows->push_back(supporter);
    for (const ReplyMap* skill : Maps(element["skills"]))
        sql.push_back(ReplaceStatement(Tovrin1::Model::SupporterSkill::createSupporterSkill(*skill)));
}

// The raid the player plays: the running raid when set, else the rescued one.
const Tovrin1::Model::RaidBase* SelectedRaid() {
    // The returned pointer is borrowed from gv and is good only while that selection stays in
    // place.
    gv& g = *gv::Instance();
    if (g.SelectedRunningRaidData)
        return g.SelectedRunningRaidData.get();
    return g.SelectedRescueRaidData.get();
}

} // namespace

// Returns a pointer into tables, so the row may be used only as long as the reply lives. Null
// covers three cases alike: no raid selected, table not in the reply, or no live row for that
// raid. The first match wins.
const ReplyMap* SelectedRaidRow(const ReplyMap& tables, const char* table) {
    const Tovrin1::Model::RaidBase* raid = SelectedRaid();
    const ReplyValue* rows = tables.Find(table);
    if (!raid || !rows)
        return nullptr;
    for (const ReplyMap* row : Maps(*rows)) {
        // A removal ("deleted") is no state of the raid: a killed raid's running row goes while its finished row
        // comes in the same reply, and building a raid from the removal would fail the whole reply.
        if (const ReplyValue* gone = row->Find("deleted"); gone != nullptr && Boolean(*gone))
            continue;
        // The row's id is a number and the raid's is text, so the number is printed for the
        // comparison: 42 matches "42" but not "042". A raid without an id matches no row.
        if (raid->UserRaidId && std::to_string(Integer((*row)["user_raid_id"])) == *raid->UserRaidId)
            return row;
    }
    return nullptr;
}

// Copies the finished raid's result into gv for later screens. Without a matching end row it
// returns early and the four values keep what they held before.
void ReadRaidBossOutcome(const ReplyMap& tables) {
    const ReplyMap* row = SelectedRaidRow(tables, "end_user_raid");
    if (!row)
        return;
    gv& g = *gv::Instance();
    g.IsRaidBossKilled = Boolean((*row)["is_kill"]);
    g.IsRaidBossOverKilled = Boolean((*row)["is_over_kill"]);
    g.RaidBossPoint = Integer((*row)["point"]);
    g.RaidBossRewardState = Enum<GameEnum::RaidBossRewardState>((*row)["reward_state"]);
}

// ---- mission start

StartMissionResponse::Condition::Condition(const ReplyMap& dic)
    : TargetId(Reply::TextForm(dic["target_id"])), NeedValue(ParsedInteger(dic["need_value"])),
      Type(ParsedEnum<GameEnum::MissionConditionType>(dic["type"])) {}

StartMissionResponse::WeaponSkill::WeaponSkill(const ReplyMap& response)
    : SkillType(Integer(response["type"])), SkillValue(Integer(response["skill_value"])) {}

StartMissionResponse::Orbium::Orbium(const ReplyMap& response)
    : OrbiumId(Integer(response["orbium_id"])), Attack(Integer(response["attack_power"])) {
    // "skill" is optional, but once it is there its "rate" is read as well. Without it SkillRate
    // keeps the member's initial value.
    if (const ReplyValue* skill = response.Find("skill"))
        SkillRate = Integer(Reply::Map(*skill)["rate"]);
}

StartMissionResponse::RareDrop::RareDrop(const ReplyMap& dic)
    : EntryIndex(Integer(dic["entry_index"])), DropType(Enum<GameEnum::DropType>(dic["drop_type"])),
      IsDrop(Boolean(dic["drop_flg"])), DropLimitCount(Integer(dic["drop_limit_count"])),
      LapCount(Integer(dic["lap_count"])) {}

StartMissionResponse::RarePop::RarePop(const ReplyMap& dic)
    : EntryIndex(Integer(dic["entry_index"])), IsEntry(Boolean(dic["entry_flg"])),
      EntryLimitCount(Integer(dic["entry_limit_count"])) {}

StartMissionResponse::RaidAnnounce::RaidAnnounce(const ReplyMap& dic)
    : RaidAnnounceMessage(Text(dic["raid_announce_message"])),
      RaidAnnounceType(Enum<GameEnum::RaidAnnounceType>(dic["raid_announce_type"])) {}

namespace {
// "key"/"value" pairs; a key that repeats (also as text against number) is an error.
std::shared_ptr<ReplyMap> Parameters(const ReplyValue& list) {
    auto parameters = std::make_shared<ReplyMap>();
    for (const ReplyMap* element : Maps(list)) {
        // TextForm brings numeric and text keys to one form before the duplicate test, so 5 and
        // "5" count as the same key.
        std::string key = Reply::TextForm((*element)["key"]);
        if (parameters->ContainsKey(key))
            throw System::ArgumentException();
        // The value is stored as it came, without conversion, so whoever looks up a parameter
        // chooses how to read it.
        parameters->Set(key, (*element)["value"]);
    }
    return parameters;
}
} // namespace

// Reads the reply, writes the rows that arrive outside "tables", then commits "tables", and only
// then completes. Optional parts fall into two groups when their key is missing: rare drops, rare
// pops and raid announcements are emptied, while weapon skills, raid parameters, drop rate and
// boss hit points keep their present values.
void StartMissionResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                   const ReplyMap& response) {
    gv& g = *gv::Instance();
    Conditions = Records<Condition>(response["clear_condition"]);
    std::vector<std::string> sql;
    if (const ReplyValue* items = response.Find("user_item"))
        for (const ReplyMap* item : Maps(*items))
            sql.push_back(ReplaceStatement(Tovrin1::Model::Item::createItem(*item)));
    if (const ReplyValue* supporters = response.Find("user_supporter"))
        for (const ReplyMap* supporter : Maps(*supporters))
            SupporterStatements(sql, *supporter, nullptr);
    if (const ReplyValue* skills = response.Find("weapon_skill"))
        WeaponSkills = RecordList<WeaponSkill>(*skills);
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    // The pair is optional as a whole; when it is present, both halves are read and replaced
    // together.
    if (const ReplyValue* peakburst = response.Find("peakburst")) {
        const ReplyMap& p = Reply::Map(*peakburst);
        g.PeakburstNormal = std::make_shared<Peakburst>(Reply::Map(p["peakburst_normal"]));
        g.PeakburstBoss = std::make_shared<Peakburst>(Reply::Map(p["peakburst_boss"]));
    }
    // Cleared before the lookup, so a reply without the key leaves no drops from an earlier start.
    RareDrops.clear();
    if (const ReplyValue* drops = response.Find("rare_drop"))
        RareDrops = Records<RareDrop>(*drops);
    RarePops.clear();
    if (const ReplyValue* pops = response.Find("rare_pop"))
        RarePops = Records<RarePop>(*pops);
    // The current value serves as its own fallback, so a reply without the key changes nothing.
    RaidDropRate = IntegerOr(response, "raid_drop_rate", RaidDropRate);
    RaidAnnounces = nullptr;
    if (const ReplyValue* announces = response.Find("raid_announce"))
        RaidAnnounces = RecordList<RaidAnnounce>(*announces);
    if (const ReplyValue* boss = response.Find("raid_boss_parameter"))
        RaidBossParameters = Parameters(*boss);
    if (const ReplyValue* enemy = response.Find("raid_enemy_parameter"))
        RaidEnemyParameters = Parameters(*enemy);
    RaidBossNowHp = IntegerOr(response, "raid_boss_now_hp", RaidBossNowHp);

    // The reply's "tables" (the mission's enemy rows among them) go to the table sync only: the stage reads them
    // from the local tables, and a deletion row there must reach the committer rather than fail the start.
    auto reply = std::make_shared<ReplyMap>(response);
    // The callback may run after success() has returned, when the response reference can no longer
    // be relied on; it therefore reads "tables" from the copy held by the shared pointer. The
    // captured this is a plain pointer and keeps nothing alive.
    ownStatements(std::move(sql), [this, reply, complete] {
        if (const ReplyValue* tables = reply->Find("tables"))
            commit(*tables, complete);
        else
            complete();
    });
}

// Assigns both lists anew for each element and does not append, so after two elements the second
// one's rows remain. An empty data list leaves Enemies and Bosses untouched.
void StartMissionResponse::createMissionProgressModels(const ReplyList& data) {
    for (const ReplyValue& element : data) {
        const ReplyMap& map = Reply::Map(element);
        Enemies = Rows<Tovrin1::Model::Enemy>(map["enemy"], &Tovrin1::Model::Enemy::createEnemy);
        Bosses = Rows<Tovrin1::Model::Boss>(map["boss"], &Tovrin1::Model::Boss::create);
    }
}

// ---- continue

void ContinueMissionResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                      const ReplyMap& response) {
    // All three keys are asserted before userRecord or gemCounts touches any state.
    Require(response, {"user", "free_jem", "not_free_jem"});
    userRecord(response["user"]);
    gemCounts(response);
    // A continue outside a raid can omit the hit points; the value already held then stays.
    RaidBossNowHp = IntegerOr(response, "raid_boss_now_hp", RaidBossNowHp);
    complete();
}

// ---- the result records

EndMissionResponse::DefiniteReward::DefiniteReward(const ReplyMap& dic) : Type(Enum<GameEnum::Item>(dic["type"])) {
    // An entry of type None is an empty slot: only "type" is read, so its other keys may be
    // missing.
    if (Type == GameEnum::Item::None)
        return;
    ItemId = Reply::TextForm(dic["item_id"]);
    Count = ParsedInteger(dic["count"]);
    Rarity = Enum<GameEnum::Rarity>(dic["rarity"]);
    IconBackground = GameEnum::IconBackground(IntegerOr(dic, "icon_background", 0));
    Name = Reply::TextForm(dic["name"]);
}

EndMissionResponse::RoulettePocket::RoulettePocket(const ReplyMap& dic) : DefiniteReward(dic) {
    // The test is repeated because the return in DefiniteReward's constructor ends only that
    // constructor. Without it an empty slot would go on to read "level" and "composition_count".
    if (Type == GameEnum::Item::None)
        return;
    Level = ParsedInteger(dic["level"]);
    CompositionCount = ParsedInteger(dic["composition_count"]);
    // "pocket" may be absent, as in lists that are not tied to a place on the wheel, and then
    // counts as 0.
    const ReplyValue* pocket = dic.Find("pocket");
    Pocket = pocket ? ParsedInteger(*pocket) : 0;
    ItemUseType = GameEnum::ItemUseType(int32_t(IntegerOr(dic, "item_use_type", 0)));
}

EndMissionResponse::EvaluationParameter::EvaluationParameter(const ReplyMap& dic)
    : Type(GameEnum::EvaluationType(ParsedInt(dic["evaluation_type"]))), Score(Integer(dic["score"])),
      MaxScore(Integer(dic["max_score"])) {}

EndMissionResponse::OrbiumLevelUpHistory::OrbiumLevelUpHistory(const ReplyMap& dic) : Level(Integer(dic["level"])) {}

EndMissionResponse::UserLevelUpHistory::UserLevelUpHistory(const ReplyMap& dic)
    : Level(Integer(dic["level"])), MaxGasoline(Integer(dic["max_gasoline"])), MaxFriend(Integer(dic["max_friend"])) {}

// PostNeedExperience falls back to the NextExperience member, not to the reply. Members are
// initialised in the order the class declares them, whatever the order here, so NextExperience
// must stay declared before PostNeedExperience.
EndMissionResponse::OrbiumGrowthParameter::OrbiumGrowthParameter(const ReplyMap& dic)
    : Id(Reply::TextForm(dic["id"])), OrbiumId(Reply::TextForm(dic["orbium_id"])),
      AssetBundleName(Reply::TextForm(dic["asset_bundle_name"])), PreLevel(Integer(dic["pre_level"])),
      PreExperience(Integer(dic["pre_experience"])), PreNeedExperience(IntegerOr(dic, "pre_need_experience", 0)),
      Level(Integer(dic["level"])), Experience(Integer(dic["experience"])),
      NextExperience(Integer(dic["next_experience"])),
      PostNeedExperience(IntegerOr(dic, "post_need_experience", NextExperience)) {}

EndMissionResponse::RecommendEquipmentMaterial::RecommendEquipmentMaterial(const ReplyMap& dic) {
    Require(dic, {"is_recommend", "count", "my_count", "rarity", "asset_bundle_name"});
    IsRecommend = Boolean(dic["is_recommend"]);
    Count = Integer(dic["count"]);
    MyCount = Integer(dic["my_count"]);
    Rarity = Enum<GameEnum::Rarity>(dic["rarity"]);
    IconBackground = GameEnum::IconBackground(IntegerOr(dic, "icon_background", 0));
    AssetName = Reply::TextForm(dic["asset_bundle_name"]);
}

EndMissionResponse::RecommendEquipment::RecommendEquipment(const ReplyMap& dic) {
    Require(dic, {"name", "rarity", "asset_bundle_name", "materials", "is_strengthen", "is_require_other"});
    // Read as a whole number, unlike the text Name of the reward records.
    Name = Integer(dic["name"]);
    Rarity = Enum<GameEnum::Rarity>(dic["rarity"]);
    // "level" and "composition_count" are optional: without them the equipment counts as level 1
    // with no compositions.
    Level = IntegerOr(dic, "level", 1);
    CompositionCount = IntegerOr(dic, "composition_count", 0);
    AssetName = Reply::TextForm(dic["asset_bundle_name"]);
    Materials = Records<RecommendEquipmentMaterial>(dic["materials"]);
    IsStrengthen = Boolean(dic["is_strengthen"]);
    IsRequireOther = Boolean(dic["is_require_other"]);
}

EndMissionResponse::EventReward::EventRewardInformation::EventRewardInformation(const ReplyMap& dic) {
    Require(dic, {"item_id", "item_type", "item_name", "item_asset_bundle_name", "item_rarity", "item_count"});
    ItemId = Reply::TextForm(dic["item_id"]);
    ItemType = Enum<GameEnum::Item>(dic["item_type"]);
    Name = Reply::TextForm(dic["item_name"]);
    AssetName = Reply::TextForm(dic["item_asset_bundle_name"]);
    Rarity = Enum<GameEnum::Rarity>(dic["item_rarity"]);
    Count = Integer(dic["item_count"]);
}

namespace {
// Shared by the two event reward families, which have the same layout and differ only in the names
// of the two keys. The list entries themselves use the same "item_" keys in both.
EndMissionResponse::EventReward MakeEventReward(const ReplyMap& data, const char* threshold, const char* informations) {
    Require(data, {threshold, informations});
    EndMissionResponse::EventReward reward;
    reward.EventRewardThreshold = Integer(data[threshold]);
    reward.EventRewardInformationDataList =
        Records<EndMissionResponse::EventReward::EventRewardInformation>(data[informations]);
    return reward;
}
} // namespace

EndMissionResponse::EventReward EndMissionResponse::EventReward::createEventReward(const ReplyMap& data) {
    return MakeEventReward(data, "event_reward_threshold", "event_reward_informations");
}
// Has the same signature as createEventReward, so mission end can pass either one to Rows as the
// row builder.
EndMissionResponse::EventReward EndMissionResponse::EventReward::createEventCommonReward(const ReplyMap& data) {
    return MakeEventReward(data, "event_common_reward_threshold", "event_common_reward_informations");
}

// Both kinds of selected raid are snapshotted alike, through what they share.
EndMissionResponse::BeforeRaid::BeforeRaid(const Tovrin1::Model::RunningRaid& data)
    : BeforeRaid(static_cast<const Tovrin1::Model::RaidBase&>(data)) {}
// The cast selects the RaidBase constructor. Without it overload resolution would pick this same
// constructor again, and it would delegate to itself.
EndMissionResponse::BeforeRaid::BeforeRaid(const Tovrin1::Model::RescueRaid& data)
    : BeforeRaid(static_cast<const Tovrin1::Model::RaidBase&>(data)) {}
// Takes just the three values the result needs from before the mission, so the comparison does not
// have to hold on to the selected raid.
EndMissionResponse::BeforeRaid::BeforeRaid(const Tovrin1::Model::RaidBase& data)
    : RescueUserRankingList(data.RescueUserRankingList), Point(data.Point), PointRanking(data.PointRanking) {}

// ---- mission end

void EndMissionResponse::setRouletteUseGemInfo(const ReplyMap& response) {
    static const char* const keys[] = {"roulette_use_gem_1", "roulette_use_gem_2", "roulette_use_gem_3",
                                       "roulette_use_gem_4", "roulette_use_gem_5", "roulette_use_gem_6",
                                       "roulette_use_gem_7", "roulette_use_gem_8", "roulette_use_gem_9"};
    gv& g = *gv::Instance();
    // Paired with keys by position: the n-th key fills the n-th target. A new entry has to go into
    // both arrays at the same place, since the loops take their length from keys alone.
    int64_t* targets[] = {&g.RouletteUseGem1, &g.RouletteUseGem2, &g.RouletteUseGem3,
                          &g.RouletteUseGem4, &g.RouletteUseGem5, &g.RouletteUseGem6,
                          &g.RouletteUseGem7, &g.RouletteUseGem8, &g.RouletteUseGem9};
    // The presence of all nine keys is checked in a loop of its own, ahead of the first store into
    // gv.
    for (const char* key : keys)
        DebugUtils::Assert(response.ContainsKey(key));
    for (size_t i = 0; i < std::size(keys); ++i)
        *targets[i] = ParsedInteger(response[keys[i]]);
}

// Accepts a list or a single value: "hit_pockets" [3, 7] gives {3, 7}, while "hit_pocket" 5 alone
// gives {5}. The list wins when it is present, even when empty, and "hit_pocket" is then not
// consulted.
void EndMissionResponse::readHitPockets(const ReplyMap& response) {
    HitPockets.clear();
    if (const ReplyValue* pockets = response.Find("hit_pockets")) {
        for (const ReplyValue& p : Reply::List(*pockets))
            HitPockets.push_back(ParsedInteger(p));
    } else {
        HitPockets.push_back(ParsedInteger(response["hit_pocket"]));
    }
}

// Missing keys reset the figures to false or 0, so nothing carries over from an earlier reply.
void EndMissionResponse::readDoubleUpFigures(const ReplyMap& response) {
    IsDoubleUpBonusNotice = BooleanOr(response, "is_double_up_bonus_notice");
    DoubleUpGem = IntegerOr(response, "double_up_gem", 0);
    UsedDoubleUpGem = IntegerOr(response, "used_double_up_gem", 0);
    DoubleUpCount = IntegerOr(response, "double_up_count", 0);
}

// Each gift goes two ways: into RewardList for display and into sql for the local table. An empty
// list in the reply still produces a non-null, empty RewardList.
void EndMissionResponse::createGiftData(std::vector<std::string>& sql, const ReplyValue& giftList) {
    RewardList = std::make_shared<std::vector<Tovrin1::Model::Gift>>();
    for (const ReplyMap* element : Maps(giftList)) {
        Tovrin1::Model::Gift gift = Tovrin1::Model::Gift::createGift(*element);
        RewardList->push_back(gift);
        sql.push_back(ReplaceStatement(gift));
    }
}

void EndMissionResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    gv& g = *gv::Instance();
    if (const ReplyValue* achievements = response.Find("social_platform_achievement");
        achievements && g.IsUseSocialPlatforms) {
        // The unlocks go out before the rest of the reply is read, so a failure further down does
        // not take them back. An id of "0" is skipped in the same way as a null one.
        for (const ReplyMap* element : Maps(*achievements))
            if (const ReplyValue* ids = element->Find("achievement_id"))
                // The ids are texts: a number is refused, as every text member of the reply is. A null id names
                // no achievement and is passed over rather than reported to the platform.
                for (const ReplyValue& id : Reply::List(*ids))
                    if (const NString text = Text(id); text && *text != "0")
                        Tovrin1::SocialPlatforms::unlockAchievement(*text);
    }
    IsLevelUp = Boolean(response["is_level_up"]);
    ClearRank = ParsedInteger(response["clear_rank"]);
    readHitPockets(response);
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    AddKor = Integer(response["add_kor"]);
    AddExperience = Integer(response["add_experience"]);
    AddOrbiumExperience = Integer(response["add_orbium_experience"]);
    PreLevel = Integer(response["pre_level"]);
    PreExperience = Integer(response["pre_experience"]);
    PreNextExperience = Integer(response["pre_next_experience"]);
    PreNeedExperience = IntegerOr(response, "pre_need_experience", 0);
    // Uses PreNextExperience as the fallback, so that member has to be assigned first.
    PostNeedExperience = IntegerOr(response, "post_need_experience", PreNextExperience);
    setRouletteUseGemInfo(response);
    TotalScore = Integer(response["score"]);
    MaxTotalScore = Integer(response["max_score"]);
    ScoreDetails = Records<EvaluationParameter>(response["evaluation_parameter"]);
    LevelUpHistory.clear();
    OrbiumParams = Records<OrbiumGrowthParameter>(response["orbium_growth_parameter"]);
    RoulettePockets = Records<RoulettePocket>(response["reward"]);
    IsItemBonus = Boolean(response["is_item_bonus"]);
    // ItemBonus is replaced only when the flag is true; otherwise it keeps its former content, and
    // readers should go by IsItemBonus first.
    if (IsItemBonus)
        ItemBonus = RecordList<RoulettePocket>(response["item_bonus"]);
    IsRareDrop = false;
    // The presence of the flag, not its value, decides whether the list is read: false together
    // with "rare_drop" still fills RareDrops, whereas "rare_drop" without the flag is ignored. The
    // definite drops below follow the same rule.
    if (const ReplyValue* flag = response.Find("is_rare_drop")) {
        IsRareDrop = Boolean(*flag);
        if (const ReplyValue* drops = response.Find("rare_drop"))
            RareDrops = RecordList<RoulettePocket>(*drops);
    }
    IsDefiniteRareDrop = false;
    if (const ReplyValue* flag = response.Find("is_definite_rare_drop")) {
        IsDefiniteRareDrop = Boolean(*flag);
        if (const ReplyValue* drops = response.Find("definite_rare_drop"))
            DefiniteRareDrops = RecordList<DefiniteReward>(*drops);
    }
    readDoubleUpFigures(response);

    // Shared because the commit callback at the end still needs the statements after success() has
    // returned; copying that callback then copies a handle and not the list.
    auto sql = std::make_shared<std::vector<std::string>>();
    if (const ReplyValue* supporters = response.Find("supporter")) {
        Supporter = std::make_shared<std::vector<Tovrin1::Model::Supporter>>();
        for (const ReplyMap* supporter : Maps(*supporters))
            SupporterStatements(*sql, *supporter, Supporter.get());
    }
    if (const ReplyValue* gifts = response.Find("user_gift"))
        createGiftData(*sql, *gifts);
    // Unlike "user_gift", these gifts get no SQL statement; they are only handed on in memory
    // through gv. The list there is replaced, not extended, and stays as it was when the key is
    // missing.
    if (const ReplyValue* gifts = response.Find("event_mission_reward_gifts")) {
        g.EventMissionRewardGift = std::make_shared<std::vector<std::shared_ptr<Tovrin1::Model::Gift>>>();
        for (const ReplyMap* element : Maps(*gifts))
            g.EventMissionRewardGift->push_back(
                std::make_shared<Tovrin1::Model::Gift>(Tovrin1::Model::Gift::createGift(*element)));
    }
    IsBonusTime = BooleanOr(response, "is_bonus_time");
    // The reply gives a percentage: 150 becomes 1.5. A missing key gives 0.0 and not 1.0.
    ScoreMagnification = float(IntegerOr(response, "score_magnification", 0)) / 100.0f;
    EventMissionGetScore = IntegerOr(response, "event_mission_get_score", 0);
    // These two scores must arrive as text: "1200" gives 1200, a plain number 1200 throws
    // InvalidCastException, and a missing key gives 0.
    auto textNumber = [&](const char* key) {
        const ReplyValue* v = response.Find(key);
        // The explicit int64_t matters: a lambda with a deduced return type needs the same type
        // from each return, and a bare 0 would be an int.
        if (!v)
            return int64_t(0);
        if (!v->AsText())
            throw System::InvalidCastException();
        return ParsedInteger(*v);
    };
    BeforeEventScore = textNumber("before_event_score");
    AfterEventScore = textNumber("after_event_score");
    BeforeEventRank = IntegerOr(response, "before_event_rank", 0);
    AfterEventRank = IntegerOr(response, "after_event_rank", 0);
    if (const ReplyValue* rewards = response.Find("event_reward"))
        EventRewards =
            std::make_shared<std::vector<EventReward>>(Rows<EventReward>(*rewards, &EventReward::createEventReward));
    if (const ReplyValue* rewards = response.Find("event_common_reward"))
        EventCommonRewards = std::make_shared<std::vector<EventReward>>(
            Rows<EventReward>(*rewards, &EventReward::createEventCommonReward));
    Require(response, {"mission_point", "add_mission_point"});
    MissionPoint = Integer(response["mission_point"]);
    AddMissionPoint = Integer(response["add_mission_point"]);
    if (const ReplyValue* equipment = response.Find("recommend_equipment"))
        Equipment = std::make_shared<RecommendEquipment>(Reply::Map(*equipment));
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    rankingEvent(response);
    // The three chapter values live in gv and are overwritten only when the reply carries them, so
    // an earlier result stays until a later reply replaces it.
    if (const ReplyValue* v = response.Find("chapter_clear"))
        g.ChapterClear = Boolean(*v);
    if (const ReplyValue* v = response.Find("new_chapter"))
        g.NewChapter = Boolean(*v);
    if (const ReplyValue* v = response.Find("clear_chapter_name"))
        g.ClearChapterName = std::to_string(Integer(*v));
    // Has to come before the ranking difference below, which reads this snapshot. The running raid
    // takes precedence over the rescued one, as in SelectedRaid.
    if (g.SelectedRunningRaidData)
        BeforeRaidData = std::make_shared<BeforeRaid>(*g.SelectedRunningRaidData);
    else if (g.SelectedRescueRaidData)
        BeforeRaidData = std::make_shared<BeforeRaid>(*g.SelectedRescueRaidData);

    const ReplyValue* tablesValue = response.Find("tables");
    // Without "tables" there is no raid outcome to read either, so only the reply's own statements
    // remain to be written before completing.
    if (!tablesValue) {
        ownStatements(std::move(*sql), complete);
        return;
    }
    const ReplyMap& tables = Reply::Map(*tablesValue);
    if (const ReplyValue* missions = tables.Find("event_mission")) {
        for (const ReplyMap* element : Maps(*missions)) {
            // Brings the selected event mission in memory up to date with the new counters. With
            // nothing selected, the rows simply go on to the commit.
            if (g.SelectedEventMissionData) {
                g.SelectedEventMissionData->Count = Integer((*element)["count"]);
                g.SelectedEventMissionData->NextRewardCount = Integer((*element)["next_reward_count"]);
            }
        }
    }
    // Needs the raid selection in gv to find its row, so it runs before the commit and before the
    // caller's callback can change that selection.
    ReadRaidBossOutcome(tables);
    if (g.SelectedRunningRaidData)
        if (const ReplyMap* row = SelectedRaidRow(tables, "running_user_raid"))
            AfterRaidData = std::make_shared<Tovrin1::Model::RunningRaid>(*row);
    // The state after the mission is looked for in order: running, rescued, finished. For a raid
    // just killed, the running row is marked as deleted and skipped by SelectedRaidRow, so
    // AfterRaidData is still null here and the finished row supplies it.
    if (!AfterRaidData && g.SelectedRescueRaidData)
        if (const ReplyMap* row = SelectedRaidRow(tables, "rescue_user_raid"))
            AfterRaidData = std::make_shared<Tovrin1::Model::RescueRaid>(*row);
    if (!AfterRaidData)
        if (const ReplyMap* row = SelectedRaidRow(tables, "end_user_raid"))
            AfterRaidData = std::make_shared<Tovrin1::Model::EndRaid>(*row);
    if (AfterRaidData) {
        Logger::info("====AfterRaidData 取得成功！！====");
        // The difference is after minus before, so moving from 12th to 9th gives -3 and a negative
        // number is a climb. A ranking of 0 before the mission is not subtracted and gives -1
        // instead.
        if (BeforeRaidData)
            AfterRaidData->set_RankingDiff(
                BeforeRaidData->PointRanking == 0 ? -1 : AfterRaidData->PointRanking - BeforeRaidData->PointRanking);
    }
    // Here the tables are committed first and the reply's own statements follow, the reverse of
    // mission start. Where both carry the same row, the reply's own version is written last.
    commit(*tablesValue, [this, sql, complete] { ownStatements(std::move(*sql), complete); });
}

// ---- reward steps

void AddRaidRewardResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                    const ReplyMap& response) {
    Require(response, {"user"});
    userRecord(response["user"]);
    setRouletteUseGemInfo(response);
    // The wheel, pocket and double-up readers are the same ones mission end uses, so a change to
    // one of them affects both replies.
    readHitPockets(response);
    RoulettePockets = Records<RoulettePocket>(response["reward"]);
    // Optional here, while mission end requires the key. The list itself is still needed once the
    // flag is true.
    IsItemBonus = BooleanOr(response, "is_item_bonus");
    if (IsItemBonus)
        ItemBonus = RecordList<RoulettePocket>(response["item_bonus"]);
    IsRareDrop = BooleanOr(response, "is_rare_drop");
    // As at mission end, the flag's presence and not its value opens the way to the list.
    if (response.ContainsKey("is_rare_drop") && response.ContainsKey("rare_drop"))
        RareDrops = RecordList<RoulettePocket>(response["rare_drop"]);
    IsDefiniteRareDrop = BooleanOr(response, "is_definite_rare_drop");
    if (response.ContainsKey("is_definite_rare_drop") && response.ContainsKey("definite_rare_drop"))
        DefiniteRareDrops = RecordList<DefiniteReward>(response["definite_rare_drop"]);
    readDoubleUpFigures(response);
    gv::Instance()->setCustomEquipment(&response);
    Logger::info("----AddRaidRewardResponse----");
    // The only asynchronous step; with no tables to commit, the caller is completed directly.
    if (const ReplyValue* tables = response.Find("tables"))
        commit(*tables, complete);
    else
        complete();
}

void AddRaidRouletteRewardResponse::success(HttpRequestCompleteCallback complete, const DefaultField&,
                                            const ReplyMap& response) {
    Require(response, {"user", "free_jem", "not_free_jem"});
    gemCounts(response);
    userRecord(response["user"]);
    // Set before the commit starts, so the flag is already true when complete runs.
    gv::Instance()->IsAddRaidRouletteRewardFinish = true;
    Logger::info("----AddRaidRouletteRewardResponse----");
    // The boss outcome is taken from the same tables that are committed below, and is therefore in
    // gv before the caller continues.
    if (const ReplyValue* tables = response.Find("tables"))
        ReadRaidBossOutcome(Reply::Map(*tables));
    gv::Instance()->setCustomEquipment(&response);
    commit(response["tables"], complete);
}

void AddRewardResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    gv& g = *gv::Instance();
    Require(response, {"user", "free_jem", "not_free_jem"});
    gemCounts(response);
    // Must be sampled before userRecord, which takes in the new user data. The end of the forced
    // tutorial is recognised only as a change from forced before to not forced after.
    bool wasForced = g.My && g.My->Tutorial && g.My->Tutorial->IsForce;
    userRecord(response["user"]);
    loginBonus(response);
    // My is used without a null test here because wasForced can only be true if My was set when
    // sampled. Replies before or after the change skip the block, so the tracking event goes out
    // just at the transition.
    if (wasForced && !(g.My->Tutorial && g.My->Tutorial->IsForce)) {
        g.IsTutorial = true;
        g.TutorialEndMessage = true;
        Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Tutorial);
    }
    g.setCustomEquipment(&response);
    Logger::info("----AddRewardResponse----");
    commit(response["tables"], complete);
}

DoubleUpResponse::DoubleUpTarget::DoubleUpTarget(const ReplyMap& dic)
    : DoubleUpBonusTargetType(Enum<GameEnum::Item>(dic["double_up_bonus_target_type"])),
      DoubleUpBonusTargetId(Integer(dic["double_up_bonus_target_id"])) {}

// Updates members and the user record only; there are no rows to write, so complete is called
// directly. "user" is optional, whereas the double-up figures and the target list are read
// unconditionally.
void DoubleUpResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    if (const ReplyValue* user = response.Find("user"))
        userRecord(*user);
    DoubleUpGem = Integer(response["double_up_gem"]);
    DoubleUpRate = Integer(response["double_up_rate"]);
    IsDoubleUpBonus = Boolean(response["is_double_up_bonus"]);
    IsDoubleUpBonusMultiple = Boolean(response["is_double_up_bonus_multiple"]);
    DoubleUpBonusPoint = Integer(response["double_up_bonus_point"]);
    DoubleUpTargets = Records<DoubleUpTarget>(response["double_up_target"]);
    complete();
}

} // namespace Tovrin1::Network
