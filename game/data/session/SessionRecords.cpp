/*
 * Turns reply maps into small records and keeps a running server clock. The clock stores a server
 * time together with the engine's real clock at that moment, and later reads add the seconds
 * passed since. The other records are filled entirely in their constructors, so a value that
 * cannot be converted throws and no half-filled record comes into being.
 */
#include "game/data/session/SessionRecords.h"

#include "engine/player/TimeManager.h"
#include "game/data/util/DebugUtils.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"

#include <cstdio>

using namespace Reply;

TimeNow::TimeNow(const std::string& serverTime) {
    set_ServerTime(System::DateTime::Parse(System::String::FromUTF8(serverTime)));
}

// The time and the clock reading must be taken together: storing one without the other would shift
// later results by the gap between the two moments.
void TimeNow::set_ServerTime(const System::DateTime& value) {
    serverDateTime = value;
    differenceTime = GetRealClockNow();
}

System::DateTime TimeNow::DateTimeNow() const {
    // Zero ticks mean that no time was set; without this check the elapsed seconds would be added
    // to zero and give a false date.
    if (serverDateTime.Ticks() == 0)
        return System::DateTime();
    int64_t elapsed = 0;
    // Without a stored reading the elapsed time stays 0. The product is formed in double before
    // the cast, so part seconds count: set at 100.0 and read at 102.5, it adds 2.5 times
    // TicksPerSecond.
    if (differenceTime)
        elapsed = int64_t((GetRealClockNow() - *differenceTime) * double(System::TimeSpan::TicksPerSecond));
    return System::DateTime(serverDateTime.Ticks() + elapsed);
}

std::string TimeNow::ServerTimeString() const {
    char text[32];
    const System::DateTime& t = serverDateTime;
    // The widths pad with zeros, so a four-digit year gives 19 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d-%02d-%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return text;
}

DamageCoefficient::DamageCoefficient(const ReplyMap& dic) {
    // The coefficients come as percentages in text form: "150" becomes 1.5. A number sent as a
    // bare value is refused with a cast error, and null with a null-reference error.
    auto factor = [&](const char* key) {
        const std::string* text = dic[key].AsText();
        if (!text) {
            if (dic[key].IsNull())
                throw System::NullReferenceException();
            throw System::InvalidCastException();
        }
        // The runtime's number parser: white space, a sign and "," groups are taken as the server's text may hold.
        const float value = System::Single::Parse(System::String::FromUTF8(*text));
        return value / 100.0f;
    };
    ElementNormal = factor("element_normal");
    ElementWeak = factor("element_weak");
    ElementResist = factor("element_resist");
    ElementInvalid = factor("element_invalid");
    ElementAbsorb = factor("element_absorb");
    AntiEnemyCategoryElementMagnification = factor("anti_enemy_category_element_magnification");
    SpeedBonusLow = factor("speed_bonus_low");
    SpeedBonusMedium = factor("speed_bonus_medium");
    SpeedBonusHigh = factor("speed_bonus_high");
    WallAttack = factor("wall_attack");
    QuickTimeEventPerfect = factor("quick_time_event_perfect");
    QuickTimeEventGood = factor("quick_time_event_good");
    QuickTimeEventGuard = factor("quick_time_event_guard");
    AttackCountBonus = factor("attack_count_bonus");
}

Peakburst::Peakburst(const ReplyMap& dic) {
    PeakburstName = DecimalText(dic["name"]);
    PeakburstLevel1 = ToInt64(dic["peakburst_level_1"]);
}

CustomEquipment::CustomEquipment(const ReplyMap& dic) {
    for (const char* key : {"item_type", "id", "custom_type"})
        DebugUtils::Assert(dic.ContainsKey(key));
    ItemType = GameEnum::Item(ToInt32(dic["item_type"]));
    Id = DecimalText(dic["id"]);
    CustomType = GameEnum::CustomExecuteType(ToInt32(dic["custom_type"]));
    // The presence test comes first, so a reply without this key reads as no shortage.
    KorShortage = dic.ContainsKey("kor_shortage") && FlagFromBool(dic["kor_shortage"]);
}

OtherUser::OtherUser(const ReplyMap& response) {
    UserId = TextForm(response["user_id"]);
    Name = TextForm(response["name"]);
    Level = ToInt32(response["level"]);
    Description = TextForm(response["introduction"]);
    NString lastLogin = Text(response["update_date"]);
    // Tested before it is dereferenced below; a null date stops the record here instead of leaving
    // LastLogin at zero.
    if (!lastLogin)
        throw System::ArgumentNullException(System::String::FromUTF8("s"));
    LastLogin = System::DateTime::Parse(System::String::FromUTF8(*lastLogin));
    UserIcon = std::make_shared<UserIconData>(response["icon"].AsList());
}
