/*
 * Builds the login bonus, reward and invite records from reply maps and measures the days between
 * logins. Each constructor rejects a null map, asserts its required keys and then converts the
 * fields; nested records are built the same way, so a bad inner map fails the whole record. The
 * interval part works apart from the replies: it takes the date from the server clock, keeps the
 * last login date in the preference store and subtracts day numbers.
 */
#include "game/data/session/LoginRecords.h"

#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"

using namespace Reply;

namespace {

const ReplyMap& MapOrFail(const ReplyMap* dic) {
    if (!dic) throw System::NullReferenceException();
    return *dic;
}

void AssertLoginKeys(const ReplyMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) DebugUtils::Assert(map.ContainsKey(key));
}

// Integer division truncates toward zero, so one is taken off when there is a remainder and the
// signs differ: -1 by 4 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int32_t DayNumber(int32_t y, int32_t m, int32_t d) {
    int64_t year = y, month = m;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. 29 February 2024 gives 739310 and 1 March 2024 gives 739311.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    int64_t century = year / 100; // truncates toward zero
    return int32_t(365 * year + FloorDiv(year, 4) - century + FloorDiv(century, 4) +
                   FloorDiv(979 * month - 1033, 32) + d);
}

int32_t Today() {
    gv* g = gv::Instance();
    if (!g || !g->Now) throw System::NullReferenceException();
    System::DateTime t = g->Now->ServerTime();
    // Packs the date into one integer that fits a single preference: 5 March 2024 becomes
    // 20240305. Such values sort by date but cannot be subtracted to count days.
    return t.Year() * 10000 + t.Month() * 100 + t.Day();
}

} // namespace

LoginBonusData::LoginBonusData(const ReplyMap* dic) {
    const ReplyMap& m = MapOrFail(dic);
    AssertLoginKeys(m, {"item_type", "item_id", "name", "rarity", "count", "asset_bundle_name"});
    ItemType = GameEnum::Item(ToInt32(m["item_type"]));
    ItemId = DecimalText(m["item_id"]);
    Name = DecimalText(m["name"]);
    Rarity = GameEnum::Rarity(ToInt32(m["rarity"]));
    // The background is optional in the reply, so its key is not asserted and a default takes its
    // place.
    IconBackground = m.ContainsKey("icon_background") ? GameEnum::IconBackground(ToInt32(m["icon_background"]))
                                                      : GameEnum::IconBackground::KorAndGem;
    Count = ToInt64(m["count"]);
    Level = ToInt64(m["level"]);
    CompositionCount = ToInt64(m["composition_count"]);
    set_AssetName(TextForm(m["asset_bundle_name"]));
    if (m.ContainsKey("footer")) Footer = DecimalText(m["footer"]);
}

CampaignLoginBonusData::CampaignLoginBonusData(const ReplyMap* dic) {
    const ReplyMap& m = MapOrFail(dic);
    AssertLoginKeys(m, {"campaign_name", "today_bonus"});
    CampaignName = DecimalText(m["campaign_name"]);
    TodayBonus = std::make_shared<LoginBonusData>(m["today_bonus"].AsMap());
    // Without the key NextBonus is left untouched, but a key present with a null value makes the
    // LoginBonusData constructor throw.
    if (m.ContainsKey("next_bonus")) NextBonus = std::make_shared<LoginBonusData>(m["next_bonus"].AsMap());
}

RewardData::RewardData(const ReplyMap* dic) {
    const ReplyMap& m = MapOrFail(dic);
    AssertLoginKeys(m, {"item_type", "name", "rarity", "asset_bundle_name", "count"});
    ItemType = GameEnum::Item(ToInt32(m["item_type"]));
    // Name is a number here, while LoginBonusData keeps the value of the same key as text; the two
    // records are not interchangeable.
    Name = ToInt64(m["name"]);
    Rarity = ToInt64(m["rarity"]);
    IconBackground = m.ContainsKey("icon_background") ? ToInt64(m["icon_background"]) : 0;
    set_AssetName(Text(m["asset_bundle_name"]));
    Count = ToInt64(m["count"]);
}

InviteRewardData::InviteRewardData(const ReplyMap* dic) {
    const ReplyMap& m = MapOrFail(dic);
    AssertLoginKeys(m, {"invite_count", "rewards"});
    InviteCount = ToInt64(m["invite_count"]);
    for (const ReplyValue& element : List(m["rewards"]))
        Rewards.push_back(std::make_shared<RewardData>(element.AsMap()));
}

InviteInfoData::InviteInfoData(const ReplyMap* dic) {
    const ReplyMap& m = MapOrFail(dic);
    AssertLoginKeys(m, {"input_invite_cord_reward", "invite_reward", "invite_count", "is_input_invite_code"});
    // An absent code becomes an empty string rather than a null text.
    InputInviteCode = m.ContainsKey("input_invite_code") ? Text(m["input_invite_code"]) : std::string();
    InviteCount = ToInt64(m["invite_count"]);
    IsInputInviteCode = FlagFromBool(m["is_input_invite_code"]);
    // Both lists are created before they are filled, so after construction the pointers are set
    // even when the reply's lists are empty.
    InputInviteCordReward = std::make_shared<std::vector<std::shared_ptr<InputInviteCordRewardData>>>();
    for (const ReplyValue& element : List(m["input_invite_cord_reward"]))
        InputInviteCordReward->push_back(std::make_shared<InputInviteCordRewardData>(element.AsMap()));
    InviteReward = std::make_shared<std::vector<std::shared_ptr<InviteRewardData>>>();
    for (const ReplyValue& element : List(m["invite_reward"]))
        InviteReward->push_back(std::make_shared<InviteRewardData>(element.AsMap()));
}

// The offset makes 1 January of year 1 day 0, as DayNumber gives 366 for that date.
int32_t LoginInterval::calcDays(int32_t y, int32_t m, int32_t d) { return DayNumber(y, m, d) - 366; }

// Records today's date without changing IntervalDays; an updateLoginInterval later the same day
// therefore gives 0.
void LoginInterval::saveLoginTime() { Preferences::SetInt("last_login", Today()); }

void LoginInterval::updateLoginInterval() {
    int32_t today = Today();
    // Must be read before the next line overwrites it. With no stored login, today is the default
    // and the interval is 0; a second call on the same day also gives 0, replacing the earlier
    // result.
    int32_t previous = Preferences::GetInt("last_login", today);
    Preferences::SetInt("last_login", today);
    // Unpacks both dates before subtracting: 20240229 splits into 2024, 2 and 29, and against
    // 20240301 the result is 1 day, where the packed numbers differ by 72.
    IntervalDays = DayNumber(today / 10000, (today % 10000) / 100, today % 100) -
                   DayNumber(previous / 10000, (previous % 10000) / 100, previous % 100);
}
