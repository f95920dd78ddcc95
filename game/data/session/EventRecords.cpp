/*
 * Turns reply maps from the server into typed event records and answers questions about the
 * running fever. A record constructor first passes its map through EventMap, so a null map fails
 * before a field is read; the ranking and quota records then assert their required keys and
 * convert field by field, nested records being built from nested maps. The fever instead keeps a
 * start date and a span copied from gv, and measures them against the server clock again on each
 * query. Nothing here is written back to gv.
 */
#include "game/data/session/EventRecords.h"

#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

#include <charconv>
#include <cstdio>

using namespace Reply;

namespace {

const ReplyMap& EventMap(const ReplyMap* param) {
    if (!param) throw System::NullReferenceException();
    return *param;
}

void AssertEventKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}

// Strict conversion: the whole text has to be one decimal number. For int32_t, "+15" gives 15,
// "15x" and "" throw FormatException, and "2147483648" throws OverflowException.
template <class T> T ParseDecimal(const std::string& text) {
    T value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    if (begin != end && *begin == '+') ++begin;
    auto r = std::from_chars(begin, end, value);
    if (r.ec == std::errc::result_out_of_range)
        throw System::OverflowException(System::String::FromUTF8("Value was either too large or too small."));
    // from_chars stops quietly at the first character it cannot use, so comparing r.ptr with the
    // end is what rejects trailing text such as the "x" in "15x".
    if (r.ec != std::errc() || r.ptr != end || begin == end)
        throw System::FormatException(System::String::FromUTF8("Input string was not in the correct format."));
    return value;
}

System::DateTime ServerNow() {
    gv* g = gv::Instance();
    if (!g || !g->Now) throw System::NullReferenceException();
    return g->Now->DateTimeNow();
}

} // namespace

// A null start date is rejected before parsing. The span is copied from gv at this moment, so a
// later change of gv's FeverTimeSpan reaches this object only through another setFeverSpan call.
FeverTime::FeverTime(const ReplyMap* param) {
    const ReplyMap& m = EventMap(param);
    FriendCount = ParseDecimal<int32_t>(TextForm(m["friend_count"]));
    Point = ParseDecimal<int32_t>(TextForm(m["point"]));
    NString start = Text(m["start_date"]);
    if (!start) throw System::ArgumentNullException(System::String::FromUTF8("s"));
    StartDate = System::DateTime::Parse(System::String::FromUTF8(*start));
    setFeverSpan();
}

void FeverTime::setFeverSpan() {
    gv* g = gv::Instance();
    if (!g) throw System::NullReferenceException();
    // Widened before multiplying because ticks are 100 ns units: 300 seconds are already
    // 3,000,000,000 ticks, more than 32 bits can hold.
    FeverSpan = System::TimeSpan::FromTicks(int64_t(g->FeverTimeSpan) * System::TimeSpan::TicksPerSecond);
}

bool FeverTime::isFever() const {
    int64_t elapsed = ServerNow().Ticks() - StartDate.Ticks();
    // The end is inclusive: with a 300 second span, exactly 300 elapsed seconds still count as
    // fever.
    return FeverSpan.Ticks() >= elapsed;
}

std::string FeverTime::getFeverSpanString() const {
    int64_t remaining = FeverSpan.Ticks() - (ServerNow().Ticks() - StartDate.Ticks());
    // Division truncates toward zero and the remainder keeps its sign, so both parts turn negative
    // together. 3,725 seconds left give "02:05", the hour being dropped; 65 seconds past the end
    // give "-01:-05".
    int64_t minutes = (remaining / System::TimeSpan::TicksPerMinute) % 60;
    int64_t seconds = (remaining / System::TimeSpan::TicksPerSecond) % 60;
    auto twoDigits = [](int64_t v) {
        char text[8];
        // The sign is written outside the padded number, since "%02lld" counts the sign in the
        // width and would print -5 as "-5" instead of "-05".
        std::snprintf(text, sizeof text, v < 0 ? "-%02lld" : "%02lld", static_cast<long long>(v < 0 ? -v : v));
        return std::string(text);
    };
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

// Starts with empty lists, unlike the map constructor, which can leave a list pointer null;
// readers have to handle both.
RankingEventInfo::RankingEventInfo()
    : TotalRankingStartRank(std::make_shared<std::vector<int64_t>>()),
      DailyRankingStartRank(std::make_shared<std::vector<int64_t>>()),
      FirstHalfRankingStartRank(std::make_shared<std::vector<int64_t>>()) {}

RankingEventInfo::RankingEventInfo(const ReplyMap* param) {
    const ReplyMap& m = EventMap(param);
    AssertEventKeys(m, {"ranking_event_state", "my_ranking", "my_point", "my_group", "is_result_announcement"});
    auto rankList = [&](const char* key) -> std::shared_ptr<std::vector<int64_t>> {
        // An absent key yields null while a present but empty list yields an empty vector, so the
        // two cases stay distinguishable.
        if (!m.ContainsKey(key)) return nullptr;
        auto list = std::make_shared<std::vector<int64_t>>();
        for (const ReplyValue& element : List(m[key])) list->push_back(ParseDecimal<int64_t>(TextForm(element)));
        return list;
    };
    RankingEventState = GameEnum::RankingEventState(ToInt32(m["ranking_event_state"]));
    TotalRankingStartRank = rankList("total_ranking_start_rank");
    DailyRankingStartRank = rankList("daily_ranking_start_rank");
    FirstHalfRankingStartRank = rankList("first_half_ranking_start_rank");
    MyRanking = ToInt64(m["my_ranking"]);
    MyPoint = ParseDecimal<int64_t>(TextForm(m["my_point"]));
    MyGroup = ParseDecimal<int64_t>(TextForm(m["my_group"]));
    IsResultAnnouncement = FlagFromBool(m["is_result_announcement"]);
}

EventQuotaData::QuotaItem::QuotaItem(const ReplyMap* param) {
    const ReplyMap& m = EventMap(param);
    AssertEventKeys(m, {"item_id", "item_type", "item_name", "item_asset_bundle_name", "item_rarity", "item_count"});
    ItemId = TextForm(m["item_id"]);
    ItemType = GameEnum::Item(ParseDecimal<int32_t>(TextForm(m["item_type"])));
    ItemName = TextForm(m["item_name"]);
    ItemAssetBundleName = TextForm(m["item_asset_bundle_name"]);
    ItemRarity = ToInt64(m["item_rarity"]);
    // The specific key wins over the general one; with neither present the member keeps its
    // declared default, KorAndGem.
    if (m.ContainsKey("item_icon_background"))
        ItemIconBackground = GameEnum::IconBackground(ToInt32(m["item_icon_background"]));
    else if (m.ContainsKey("icon_background"))
        ItemIconBackground = GameEnum::IconBackground(ToInt32(m["icon_background"]));
    ItemCount = ToInt64(m["item_count"]);
}

EventQuotaData::Quota::Quota(const ReplyMap* param) {
    const ReplyMap& m = EventMap(param);
    AssertEventKeys(m, {"quota_id", "quota_count", "quota_count_to", "items", "is_achieved"});
    QuotaId = TextForm(m["quota_id"]);
    QuotaCount = ToInt64(m["quota_count"]);
    QuotaCountTo = ToInt64(m["quota_count_to"]);
    IsAchieved = FlagFromBool(m["is_achieved"]);
    IsTargetAll = m.ContainsKey("is_target_all") && FlagFromBool(m["is_target_all"]);
    TargetAllMessage = m.ContainsKey("target_all_message") ? ToInt64(m["target_all_message"]) : 0;
    // A value that is not a list leaves Items empty, but an entry without a map makes the
    // QuotaItem constructor throw.
    if (const ReplyList* items = m["items"].AsList())
        for (const ReplyValue& item : *items) Items.push_back(std::make_shared<QuotaItem>(item.AsMap()));
}

EventQuotaData::EventQuotaData(const ReplyMap* param) {
    const ReplyMap& m = EventMap(param);
    for (int32_t i = 0; i < 5; ++i) {
        // The list is added before the key is looked up, so the index keeps matching the quota
        // type. A reply holding just "2" still gives five lists, with 0, 1, 3 and 4 empty.
        QuotaData.emplace_back();
        std::string key = std::to_string(i);
        if (!m.ContainsKey(key)) continue;
        for (const ReplyValue& element : List(m[key])) {
            // Separates two failures: a value of the wrong kind is an InvalidCastException here,
            // while a null entry goes on and becomes a NullReferenceException in the Quota
            // constructor.
            if (!element.IsNull() && !element.AsMap()) throw System::InvalidCastException();
            auto quota = std::make_shared<Quota>(element.AsMap());
            // The type comes from the key the quota was listed under, not from a field of its own
            // map.
            quota->QuotaType = GameEnum::QuotaType(i);
            QuotaData.back().push_back(std::move(quota));
        }
    }
}
