#pragma once

// The rules the mission screens share, apart from their widgets so each is checked on its own: list orders (largest
// id first; ids that are not decimal numbers last, by their text), the mission-point gauge and its label, the Ready
// and auto-play rules of the mission select, the pockets of the clear rewards, a supporter's cool-down and its
// countdown, the recovery tickets' order and minutes, and what each start-mission failure code leads to.
// Comparisons are three-way on the parsed values (a difference of two parsed values can overflow and break the
// order a sort needs). Stateless; any thread.

#include "game/data/model/GameEnum.h"
#include "platform/runtime/DateTime.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MissionScreenRules {

// The decimal value of an id text; none for an absent, empty or non-decimal text or one outside 64 bits.
std::optional<int64_t> DecimalId(const std::optional<std::string>& id);
// Whether `a` goes before `b` in a list sorted by id, largest first: decimal ids by value, descending; every
// non-decimal id after them, by its text ascending (absent ids last of all).
bool IdGoesFirst(const std::optional<std::string>& a, const std::optional<std::string>& b);
// Sorts rows by the id `key` returns (stable, so equal ids keep their reply order).
template <class Row, class Key> void SortByIdDescending(std::vector<Row>& rows, Key key) {
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& x, const Row& y) { return IdGoesFirst(key(x), key(y)); });
}

// Points over the threshold; an empty gauge for a threshold of 0 or less.
float MissionPointGauge(int64_t point, int64_t threshold);
// Each number as a decimal of at least three digits, joined by "/": 7 and 120 give "007/120".
std::string MissionPointLabel(int64_t point, int64_t threshold);
// Ready is enabled when the cost does not exceed the most gasoline the player can hold.
bool ReadyEnabled(int64_t gasolineCost, int64_t maxGasoline);
// The preference key of the auto-play choice: "auto_play_raid_" + the raid period's start text for raid missions,
// "auto_play_" + the mission id otherwise.
std::string AutoPlayKey(GameEnum::MissionCategory category, const std::string& missionId, const std::string& raidStart);
// The auto-play switch shows when the server allows auto play and the mission (or, for raids, some raid) was won.
bool AutoPlayEnabled(bool usable, GameEnum::MissionCategory category, int64_t clearCount, int64_t raidKillCount);

// One clear-reward row: its pocket index and how many pockets it covers.
struct PocketRow {
    int64_t pocketIndex = 0;
    int64_t pocketCount = 0;
    bool rareDrop = false;
};
// The order of the rows by pocket index (stable), then for each shown item (row index, pocket number): each row
// covers pocketCount consecutive pockets from one running counter; rare drops use up their pockets unshown.
std::vector<std::pair<size_t, int64_t>> ClearRewardPockets(const std::vector<PocketRow>& rows);

// Cooling while the sortie time lies strictly after now.
bool IsCooling(const System::DateTime& sortieTime, const System::DateTime& now);
// The countdown's parts: the hours component (0 to 23, whole days not shown), minutes, seconds.
struct Countdown {
    int32_t hours = 0, minutes = 0, seconds = 0;
};
Countdown CountdownOf(const System::TimeSpan& remaining);
// Whole minutes of a remaining cool-down, truncated toward zero.
int64_t RemainingMinutes(const System::TimeSpan& remaining);
// A ticket's effect in whole minutes (the remainder dropped).
int64_t TicketMinutes(int64_t effectSeconds);
// Whether ticket effect `a` goes before `b`: largest effect first.
inline bool TicketGoesFirst(int64_t a, int64_t b) {
    return a > b;
}

// The element columns of a boss or enemy item: for each column (the element it shows), the localisation key of the
// row's attribute for that element, or null (the column stays greyed and empty). `attributes` is indexed by element
// number; elements past its end have none.
std::vector<const char*> ElementColumnKeys(const std::vector<GameEnum::Element>& columns,
                                           const GameEnum::ElementAttribute* attributes, size_t count);

// What a failed start leads to.
enum class StartFailure : int32_t {
    ShopRecoverStamina, // the stamina refill offer
    Title,              // the message, then the title scene
    Stay,               // the message; the player stays on the screen
    Home,               // the message, then the home screen
    HomeDeletingRaid,   // the message, then the selected raid is deleted locally and the home screen opens
    Common,             // the common error dialog (Retry resends, Title ends at the title)
};
struct StartFailureRule {
    StartFailure action = StartFailure::Common;
    const char* messageKey = nullptr;
};
StartFailureRule StartFailureOf(int32_t code, bool guerrillaChapter);

} // namespace MissionScreenRules
