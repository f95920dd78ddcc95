// Raid rows and the material source row as column tables.
#include "game/data/model/RaidRows.h"

#include "game/data/model/FieldAccess.h"
#include "game/data/util/DebugUtils.h"

namespace Tovrin1::Model {

using namespace Fields;
using Store = RowField::Store;
using Store = RowField::Store;

namespace {
// Reads a number out of the stored ranking by wrapping its text form in a one-entry row, so that
// it is parsed by the same Row::Int64 rules as a real column. A level written by createTable() as
// "12" becomes the row {level: "12"} and comes back as 12.
int64_t RankingNumber(const ReplyMap& m, const char* key) {
    return Row::Int64(RowMap{{key, DbValue(Reply::TextForm(m[key]))}}, key);
}
} // namespace

// Builds a ranking entry from a live reply. A null pointer throws before any key is looked at, and
// the five keys are asserted before the first read.
RaidBase::RescueUser::RescueUser(const ReplyMap* data) {
    if (!data)
        throw System::NullReferenceException();
    for (const char* key : {"user_name", "level", "point", "point_ranking", "asset_bundle_name"})
        DebugUtils::Assert(data->ContainsKey(key));
    Name = Reply::Text((*data)["user_name"]);
    Level = Reply::ToInt64((*data)["level"]);
    Point = Reply::ToInt64((*data)["point"]);
    PointRanking = Reply::ToInt64((*data)["point_ranking"]);
    set_AssetName(Reply::Text((*data)["asset_bundle_name"]));
}

// Produces the form in which an entry is stored inside the rescue_user column. Numbers are written
// as decimal text, which deserialize() turns back through RankingNumber, and a null name or asset
// name stays a null value instead of becoming empty text. The keys must stay the same as those in
// deserialize().
ReplyMap RaidBase::RescueUser::createTable() const {
    ReplyMap m;
    m.Set("user_name", Name ? ReplyValue(*Name) : ReplyValue());
    m.Set("level", std::to_string(Level));
    m.Set("point", std::to_string(Point));
    m.Set("point_ranking", std::to_string(PointRanking));
    m.Set("asset_bundle_name", assetName ? ReplyValue(*assetName) : ReplyValue());
    return m;
}

// Counterpart of createTable() for stored entries. Unlike the constructor, it asserts no keys and
// takes the numbers from their text form.
void RaidBase::RescueUser::deserialize(const ReplyMap& param) {
    Name = Reply::TextForm(param["user_name"]);
    Level = RankingNumber(param, "level");
    Point = RankingNumber(param, "point");
    PointRanking = RankingNumber(param, "point_ranking");
    set_AssetName(Reply::TextForm(param["asset_bundle_name"]));
}

// Columns shared by the end, rescue and running raid tables. The list is returned by value, so
// each layout can append its own columns without touching the others. A field added here also
// needs a line in copyFrom(), and one in CommonKeys() if it is not optional.
std::vector<RowField> RaidBase::CommonFields() {
    using enum RowField::From;
    return {
        F<&RaidBase::UserRaidId>("user_raid_id").from_("user_raid_id", DecimalText).key_(),
        F<&RaidBase::MissionId>("mission_id").from_("mission_id", DecimalText),
        F<&RaidBase::Level>("level").from_("level", Int64),
        F<&RaidBase::Name>("name").from_("name", Text),
        F<&RaidBase::NowHp>("now_hp").from_("now_hp", Int64),
        F<&RaidBase::MaxHp>("max_hp").from_("max_hp", Int64),
        F<&RaidBase::Defence>("raid_boss_defense").from_("raid_boss_defense", Int64).optional().ifPresent(),
        F<&RaidBase::EscapeDateTime>("escape_date_time").from_("escape_date_time", DateText),
        F<&RaidBase::RescueUserNum>("rescue_user_num").from_("rescue_user_num", Int64),
        F<&RaidBase::Point>("point").from_("point", Int64),
        F<&RaidBase::PointRanking>("point_ranking").from_("point_ranking", Int64),
        F<&RaidBase::UserId>("user_id").from_("user_id", DecimalText),
        F<&RaidBase::UserName>("user_name").from_("user_name", Text),
        F<&RaidBase::assetName>("asset_bundle_name").from_("asset_bundle_name", Text),
        Custom(
            "rescue_user",
            [](const FieldRow& r) -> DbValue {
                // The whole ranking is saved as one JSON array in a single text column. A null
                // list throws, while an empty list is valid and is written as an empty array.
                const RankingList& list = static_cast<const RaidBase&>(r).RescueUserRankingList;
                if (!list)
                    throw System::NullReferenceException();
                ReplyList stored;
                for (const RescueUser& u : *list)
                    stored.emplace_back(u.createTable());
                return WriteReplyJson(ReplyValue(std::move(stored)));
            },
            [](FieldRow& r, const DbValue* v) {
                // NULL, or text that is no JSON array, leaves the ranking empty.
                const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
                ReplyValue parsed;
                std::string error;
                if (!text || !ParseReplyJson(*text, parsed, error) || !parsed.AsList())
                    return;
                // Entries are appended in stored order to the list the raid already holds. This
                // path creates no list, so RescueUserRankingList must point to one by now.
                for (const ReplyValue& element : *parsed.AsList()) {
                    RescueUser u;
                    u.deserialize(Reply::Map(element));
                    static_cast<RaidBase&>(r).RescueUserRankingList->push_back(u);
                }
            },
            [](FieldRow& r, const ReplyMap& dic) {
                auto& self = static_cast<RaidBase&>(r);
                // A reply starts a fresh list instead of clearing the old one, because copyFrom()
                // may have left another raid pointing to the old one. With no rescue_user key the
                // ranking ends up empty; with the key present but holding no list, the exception
                // below is thrown.
                self.RescueUserRankingList = std::make_shared<std::vector<RescueUser>>();
                if (!dic.ContainsKey("rescue_user"))
                    return;
                const ReplyList* list = dic["rescue_user"].AsList();
                if (!list)
                    throw System::NullReferenceException();
                for (const ReplyValue& element : *list)
                    self.RescueUserRankingList->emplace_back(element.AsMap());
            }),
    };
}

// Reply keys common to the three raid tables. Two columns of CommonFields() are left out on
// purpose: raid_boss_defense is marked optional, and the rescue_user reader accepts a missing key.
std::vector<std::string> RaidBase::CommonKeys() {
    return {"user_raid_id",     "mission_id",      "level", "name",          "now_hp",  "max_hp",
            "escape_date_time", "rescue_user_num", "point", "point_ranking", "user_id", "user_name",
            "asset_bundle_name"};
}

// Copies the common part of a raid and nothing that belongs to a derived class. The ranking
// pointer is copied, not the entries, so both raids then share one list and an entry pushed
// through one shows up in the other, until a reply gives one of them a new list.
void RaidBase::copyFrom(const RaidBase& o) {
    UserRaidId = o.UserRaidId;
    MissionId = o.MissionId;
    Level = o.Level;
    Name = o.Name;
    NowHp = o.NowHp;
    MaxHp = o.MaxHp;
    Defence = o.Defence;
    EscapeDateTime = o.EscapeDateTime;
    RescueUserNum = o.RescueUserNum;
    Point = o.Point;
    PointRanking = o.PointRanking;
    UserId = o.UserId;
    UserName = o.UserName;
    set_AssetName(o.AssetName());
    RescueUserRankingList = o.RescueUserRankingList;
}

namespace {
// Appends a table's own keys after the common ones. The first argument is taken by value, so the
// caller's list is changed only if it is assigned back.
std::vector<std::string> WithKeys(std::vector<std::string> keys, std::initializer_list<const char*> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}
// Does the same for columns: the common ones keep their places at the front and the table's own
// follow, an order that the kill_date_time reader in EndRaid relies on.
std::vector<RowField> WithFields(std::vector<RowField> fields, std::vector<RowField> more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}
} // namespace

const RowLayout& EndRaid::layout() const {
    using enum RowField::From;
    // Built on the first call and then reused, so every EndRaid refers to the same layout.
    // is_over_kill is optional and therefore absent from the key list at the end.
    static const RowLayout l = {
        "end_raid",
        WithFields(
            CommonFields(),
            {F<&EndRaid::IsKill>("is_kill").from_("is_kill", FlagBool),
             F<&EndRaid::IsOverKill>("is_over_kill").from_("is_over_kill", FlagBool).optional().ifPresent(),
             F<&EndRaid::RaidBossRewardState>("reward_state").from_("reward_state", Enum).ifPresent(),
             F<&EndRaid::IsEndRoulette>("is_end_roulette").from_("is_end_roulette", FlagBool).ifPresent(),
             Custom(
                 "kill_date_time",
                 [](const FieldRow& r) -> DbValue { return DateTimeText(static_cast<const EndRaid&>(r).KillDateTime); },
                 [](FieldRow& r, const DbValue* v) {
                     const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
                     // The two failures are kept apart: a NULL column raises the argument error,
                     // as parsing a null string does in .NET, and a value of another type raises
                     // the cast error. The text pointer is null in both cases, so v has to be
                     // tested first.
                     if (!v)
                         throw System::ArgumentNullException(System::String::FromUTF8("s"));
                     if (!text)
                         throw System::InvalidCastException();
                     static_cast<EndRaid&>(r).KillDateTime = ParseDateTime(*text);
                 },
                 [](FieldRow& r, const ReplyMap& dic) {
                     auto& self = static_cast<EndRaid&>(r);
                     // Uses IsKill, so is_kill must already have been filled from the same reply;
                     // it stands earlier in the column list. MaxValue stands for "not killed": a
                     // reply with is_kill false gets it even when it carries a kill_date_time, and
                     // so does a killed raid whose reply lacks the key.
                     self.KillDateTime = self.IsKill && dic.ContainsKey("kill_date_time")
                                             ? Reply::DateTimeOfText(dic["kill_date_time"])
                                             : System::DateTime::MaxValue();
                 })}),
        WithKeys(CommonKeys(), {"is_kill", "reward_state", "is_end_roulette", "kill_date_time"})};
    return l;
}

EndRaid::EndRaid(const ReplyMap& dic) {
    // The fill is called from this constructor and not from a base one because virtual calls made
    // while a base is being constructed would not reach EndRaid::layout(). RescueRaid and
    // RunningRaid follow the same pattern.
    fillFromReply(dic);
}

const RowLayout& RescueRaid::layout() const {
    using enum RowField::From;
    static const RowLayout l = {
        "rescue_raid", WithFields(CommonFields(), {F<&RescueRaid::Gasoline>("gasoline").from_("gasoline", Int64)}),
        CommonKeys()};
    return l;
}

RescueRaid::RescueRaid(const ReplyMap& dic) {
    fillFromReply(dic);
}
// Turns a finished raid into a rescue row using the common fields alone. Gasoline is not part of
// them and keeps its initial value, and the ranking list is shared with the finished raid.
RescueRaid::RescueRaid(const EndRaid& finished) {
    copyFrom(finished);
}

const RowLayout& RunningRaid::layout() const {
    using enum RowField::From;
    static const RowLayout l = {
        "running_raid",
        WithFields(CommonFields(),
                   {F<&RunningRaid::IsRescueRequest>("is_rescue_request").from_("is_rescue_request", FlagBool)}),
        WithKeys(CommonKeys(), {"is_rescue_request"})};
    return l;
}

RunningRaid::RunningRaid(const ReplyMap& dic) {
    fillFromReply(dic);
}
// As with RescueRaid, just the common fields are carried over, so IsRescueRequest keeps its
// initial value.
RunningRaid::RunningRaid(const EndRaid& finished) {
    copyFrom(finished);
}

const RowLayout& WayOfTakeMaterial::layout() const {
    using enum RowField::From;
    using W = WayOfTakeMaterial;
    // One row links a material to a mission that yields it, with two enemy slots of type, id and
    // asset name each. All fourteen columns are also listed as reply keys, so none is optional.
    // The last list names id, item_id and mission_id together, where the raid tables mark a single
    // column with key_().
    static const RowLayout l = {
        "way_of_take_material",
        {F<&W::Id>("id").from_("id", DecimalText), F<&W::ItemId>("item_id").from_("item_id", DecimalText),
         F<&W::MissionCategory>("mission_category").from_("mission_category", Enum).integerType(),
         F<&W::ChapterId>("chapter_id").from_("chapter_id", DecimalText),
         F<&W::ChapterName>("chapter_name").from_("chapter_name", DecimalText),
         F<&W::MissionId>("mission_id").from_("mission_id", DecimalText),
         F<&W::MissionName>("mission_name").from_("mission_name", DecimalText),
         F<&W::Gasoline>("gasoline").from_("gasoline", Int64).integerType(),
         F<&W::EnemyType1>("enemy_type_1").from_("enemy_type_1", Enum).integerType(),
         F<&W::EnemyId1>("enemy_id_1").from_("enemy_id_1", DecimalText),
         F<&W::EnemyAssetBundleName1>("enemy_asset_bundle_name_1").from_("enemy_asset_bundle_name_1", TextForm),
         F<&W::EnemyType2>("enemy_type_2").from_("enemy_type_2", Enum).integerType(),
         F<&W::EnemyId2>("enemy_id_2").from_("enemy_id_2", DecimalText),
         F<&W::EnemyAssetBundleName2>("enemy_asset_bundle_name_2").from_("enemy_asset_bundle_name_2", TextForm)},
        {"id", "item_id", "mission_category", "chapter_id", "chapter_name", "mission_id", "mission_name", "gasoline",
         "enemy_type_1", "enemy_id_1", "enemy_asset_bundle_name_1", "enemy_type_2", "enemy_id_2",
         "enemy_asset_bundle_name_2"},
        {"id", "item_id", "mission_id"}};
    return l;
}

WayOfTakeMaterial WayOfTakeMaterial::create(const ReplyMap& dic) {
    WayOfTakeMaterial w;
    w.fillFromReply(dic);
    return w;
}

} // namespace Tovrin1::Model

#include "game/data/session/gv.h"

namespace Tovrin1::Model {

using Fields::F;

const RowLayout& RouletteInfo::layout() const {
    using enum RowField::From;
    // The type column has no reply source, so filling from a reply does not set Type, although the
    // layout lists it beside id; a caller that needs a particular type sets it afterwards. The
    // optional texts carry their own fallback: a reply without always_roulette_execute_message
    // gives "Label_ChargeRoulette_Start". Such optional keys are left out of the key list.
    static const RowLayout l = {
        "roulette",
        {F<&RouletteInfo::Id>("id").from_("id", DecimalText),
         F<&RouletteInfo::RouletteName>("roulette_name").from_("roulette_name", DecimalText).optional(""),
         F<&RouletteInfo::Type>("type"), F<&RouletteInfo::Gem>("gem").from_("gem", Int64),
         F<&RouletteInfo::TicketId>("ticket_id").from_("ticket_id", DecimalText).optional(""),
         F<&RouletteInfo::SelectMessage>("always_roulette_select_message")
             .from_("always_roulette_select_message", DecimalText)
             .optional("Label_Menu_Roulette_Button_Start"),
         F<&RouletteInfo::ExecuteMessage>("always_roulette_execute_message")
             .from_("always_roulette_execute_message", DecimalText)
             .optional("Label_ChargeRoulette_Start"),
         F<&RouletteInfo::IsCampaign>("is_campaign").from_("is_campaign", FlagBool).optional(),
         F<&RouletteInfo::assetName>("asset_bundle_name").from_("asset_bundle_name", Text),
         F<&RouletteInfo::StartDate>("start_date").from_("start_date", Date),
         F<&RouletteInfo::EndDate>("end_date").from_("end_date", Date)},
        {"id", "gem", "asset_bundle_name", "start_date", "end_date"},
        {"id", "type"},
        {},
        {{"asset_bundle_name", "ticket_id"}}};
    return l;
}

RouletteInfo RouletteInfo::createRouletteInfo(const ReplyMap& dic) {
    RouletteInfo r;
    r.fillFromReply(dic);
    return r;
}

const RowLayout& DailyMissionChapter::layout() const {
    using enum RowField::From;
    using D = DailyMissionChapter;
    // The four mission ids are separate columns that map to slots of one array, with the column
    // number one above the index: mission_id_1 fills MissionIds[0]. They fall back to empty text
    // and are not in the key list. The flags are not stored alike: is_new and is_clear use the
    // text form, is_guerrilla does not.
    static const RowLayout l = {
        "daily_mission_chapter",
        {F<&D::MissionCategory>("mission_category").from_("mission_category", Enum),
         F<&D::ChapterId>("chapter_id").from_("chapter_id", DecimalText).key_(),
         F<&D::Name>("name").from_("name", DecimalText), F<&D::StartDate>("start_date").from_("start_date", Date),
         F<&D::EndDate>("end_date").from_("end_date", Date),
         F<&D::StartTime>("start_time").from_("start_time", Span).stored(Store::Span),
         F<&D::EndTime>("end_time").from_("end_time", Span).stored(Store::Span),
         F<&D::CycleIndex>("cycle_index").from_("cycle_index", Int64),
         F<&D::TotalCycle>("total_cycle").from_("total_cycle", Int64),
         F<&D::IsNew>("is_new").from_("is_new", FlagText).stored(Store::FlagText),
         F<&D::IsClear>("is_clear").from_("is_clear", FlagText).stored(Store::FlagText),
         F<&D::IsGuerrilla>("is_guerrilla").from_("is_guerrilla", FlagInt),
         F<&D::assetName>("asset_bundle_name").from_("asset_bundle_name", Text),
         F<&D::MissionIds, 0>("mission_id_1").from_("mission_id_1", DecimalText).optional(""),
         F<&D::MissionIds, 1>("mission_id_2").from_("mission_id_2", DecimalText).optional(""),
         F<&D::MissionIds, 2>("mission_id_3").from_("mission_id_3", DecimalText).optional(""),
         F<&D::MissionIds, 3>("mission_id_4").from_("mission_id_4", DecimalText).optional("")},
        {"mission_category", "chapter_id", "name", "start_date", "end_date", "start_time", "end_time", "cycle_index",
         "total_cycle", "is_new", "is_clear", "is_guerrilla", "asset_bundle_name"}};
    return l;
}

DailyMissionChapter DailyMissionChapter::createDailyMissionChapter(const ReplyMap& param) {
    DailyMissionChapter d;
    d.fillFromReply(param);
    return d;
}

bool DailyMissionChapter::isInSession() const {
    // Each step asks the session's server clock again, as a caller redrawing across a boundary tick would.
    return isInSessionWith([] {
        // Runs on each clock read, so the session and its clock must both exist for the whole
        // check; if either is null the call throws instead of returning false.
        gv* g = gv::Instance();
        if (!g || !g->Now)
            throw System::NullReferenceException();
        return g->Now->DateTimeNow();
    });
}

// Runs the same check against one fixed moment, so all steps see the same time and no session is
// needed.
bool DailyMissionChapter::isInSessionAt(const System::DateTime& now) const {
    return isInSessionWith([&now] { return now; });
}

// Shared body of both checks, where Now is any callable returning a DateTime. It is defined in
// this source file, so only code here can instantiate it. A chapter is open when the moment lies
// within its dates, within its daily hours and on its turn in the cycle.
template <class Now> bool DailyMissionChapter::isInSessionWith(Now now) const {
    constexpr int64_t ticksPerDay = 864'000'000'000LL;
    // Stays at -1 when TotalCycle is 0, which also avoids a division by zero. The final comparison
    // can then succeed only for a CycleIndex of 0.
    int64_t position = -1;
    if (TotalCycle != 0) {
        // Whole 24-hour periods since the start, truncated toward zero (as the real day count would be).
        int64_t days = (now().Ticks() - StartDate.Ticks()) / ticksPerDay;
        // Gives the zero-based turn in the cycle. With TotalCycle 3 and 8 full days since the
        // start, 8 % 3 is 2, so the chapter with CycleIndex 3 is on. Days are counted from the
        // time of day in StartDate: a start at 05:00 changes turn at 05:00, not at midnight. A
        // moment before the start can give a negative value, but the next test rejects it.
        position = days % TotalCycle;
    }
    if (StartDate.Ticks() > now().Ticks())
        return false;
    // Both date limits are inclusive: a moment equal to StartDate or EndDate still passes.
    if (now().Ticks() > EndDate.Ticks())
        return false;
    // Ticks count from a midnight, so the remainder is the time of day in the same unit as
    // StartTime and EndTime. Both ends are inclusive, and StartTime must not be later than
    // EndTime: hours of 22:00 to 02:00 would match no moment.
    if (now().Ticks() % ticksPerDay < StartTime)
        return false;
    if (now().Ticks() % ticksPerDay > EndTime)
        return false;
    // CycleIndex counts from 1 and position from 0, hence the subtraction.
    return CycleIndex - 1 == position;
}

} // namespace Tovrin1::Model
