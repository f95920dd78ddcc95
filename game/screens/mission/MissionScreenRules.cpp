/*
 * Turns plain values such as ids, points, costs, times and reply codes into the orders, texts,
 * flags and keys that mission screens show. The functions keep no state and touch no widget, so
 * they can be called in any order. Id sorting runs through IdGoesFirst, which relies on DecimalId
 * to tell numeric ids from other texts; the rest stand alone.
 */
#include "game/screens/mission/MissionScreenRules.h"

#include <charconv>
#include <cstdio>

namespace MissionScreenRules {

std::optional<int64_t> DecimalId(const std::optional<std::string>& id) {
    if (!id || id->empty())
        return std::nullopt;
    int64_t value = 0;
    const char* end = id->data() + id->size();
    const auto [p, ec] = std::from_chars(id->data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" parses as 12 with p short of
    // the end; comparing p with end rejects it. A leading space or plus sign fails too, while a
    // minus is accepted.
    if (ec != std::errc() || p != end)
        return std::nullopt;
    return value;
}

bool IdGoesFirst(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    const auto va = DecimalId(a), vb = DecimalId(b);
    // Comparing by value puts "10" before "9", which text order would reverse. "07" and "7" tie,
    // so neither goes first and a stable sort keeps their order.
    if (va && vb)
        return *va > *vb;
    if (va.has_value() != vb.has_value())
        return va.has_value(); // decimal before non-decimal
    // Both non-decimal: by text, absent last.
    if (!a || !b)
        return a.has_value() && !b.has_value();
    return *a < *b;
}

float MissionPointGauge(int64_t point, int64_t threshold) {
    // The ratio isn't clamped: 150 points over 120 give 1.25.
    return threshold > 0 ? float(point) / float(threshold) : 0.0f;
}

std::string MissionPointLabel(int64_t point, int64_t threshold) {
    char text[64];
    // The width of 3 is a minimum, so 1234 prints whole. Two 64-bit numbers, the slash and the
    // terminator need at most 42 bytes.
    std::snprintf(text, sizeof text, "%03lld/%03lld", static_cast<long long>(point), static_cast<long long>(threshold));
    return text;
}

bool ReadyEnabled(int64_t gasolineCost, int64_t maxGasoline) {
    return gasolineCost <= maxGasoline;
}

std::string AutoPlayKey(GameEnum::MissionCategory category, const std::string& missionId,
                        const std::string& raidStart) {
    return category == GameEnum::MissionCategory::Raid ? "auto_play_raid_" + raidStart : "auto_play_" + missionId;
}

bool AutoPlayEnabled(bool usable, GameEnum::MissionCategory category, int64_t clearCount, int64_t raidKillCount) {
    if (!usable)
        return false;
    return category == GameEnum::MissionCategory::Raid ? raidKillCount > 0 : clearCount > 0;
}

std::vector<std::pair<size_t, int64_t>> ClearRewardPockets(const std::vector<PocketRow>& rows) {
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indices leaves the rows in place, so each result still names its row in the caller's
    // vector.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return rows[x].pocketIndex < rows[y].pocketIndex; });
    std::vector<std::pair<size_t, int64_t>> items;
    int64_t pocket = 0;
    for (const size_t i : order)
        for (int64_t k = 0; k < rows[i].pocketCount; ++k, ++pocket)
            if (!rows[i].rareDrop)
                items.emplace_back(i, pocket);
    return items;
}

bool IsCooling(const System::DateTime& sortieTime, const System::DateTime& now) {
    return sortieTime > now;
}

Countdown CountdownOf(const System::TimeSpan& remaining) {
    // Hours() leaves out whole days, so 25 hours remaining shows as 1.
    return {remaining.Hours(), remaining.Minutes(), remaining.Seconds()};
}

int64_t RemainingMinutes(const System::TimeSpan& remaining) {
    return int64_t(remaining.TotalMinutes());
}

int64_t TicketMinutes(int64_t effectSeconds) {
    return effectSeconds / 60;
}

std::vector<const char*> ElementColumnKeys(const std::vector<GameEnum::Element>& columns,
                                           const GameEnum::ElementAttribute* attributes, size_t count) {
    std::vector<const char*> keys(columns.size(), nullptr);
    for (size_t k = 0; k < columns.size(); ++k) {
        const size_t element = size_t(columns[k]);
        // Skipping leaves the null set above, so keys stays parallel to columns.
        if (attributes == nullptr || element >= count)
            continue;
        switch (attributes[element]) {
        case GameEnum::ElementAttribute::Weak:
            keys[k] = "UI_EnemyInfoItem_WeakAttribute";
            break;
        case GameEnum::ElementAttribute::Strong:
            keys[k] = "UI_EnemyInfoItem_StringAttribute";
            break;
        case GameEnum::ElementAttribute::Invalid:
            keys[k] = "UI_EnemyInfoItem_InvalidAttribute";
            break;
        case GameEnum::ElementAttribute::Absorption:
            keys[k] = "UI_EnemyInfoItem_AbsorptionAttribute";
            break;
        default:
            break;
        }
    }
    return keys;
}

StartFailureRule StartFailureOf(int32_t code, bool guerrillaChapter) {
    switch (code) {
    case 47:
        return {StartFailure::ShopRecoverStamina, nullptr};
    case 226:
        return {StartFailure::Title, "Error_Event_Time_Over"};
    case 236:
        return {StartFailure::Stay, "Error_Supporter_Unable_Sortie"};
    case 248:
        return {StartFailure::Home,
                guerrillaChapter ? "Error_Guerrilla_Mission_Time_Over" : "Error_Daily_Mission_Time_Over"};
    case 260:
        return {StartFailure::Home, "Error_Raid_Not_Exist"};
    case 261:
        return {StartFailure::HomeDeletingRaid, "Error_Raid_Already_Dead"};
    case 262:
        return {StartFailure::HomeDeletingRaid, "Error_Raid_Already_Lost"};
    // Any unlisted code gets the common dialog and no message key.
    default:
        return {StartFailure::Common, nullptr};
    }
}

} // namespace MissionScreenRules
