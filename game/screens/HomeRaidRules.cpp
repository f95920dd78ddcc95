/*
 * Decides from plain values what the raid button shows, which label tweens play and how a
 * remaining time splits up.
 */
#include "game/screens/HomeRaidRules.h"

#include <cmath>

using System::DateTime;
using System::TimeSpan;

HomeRaidRules::Button HomeRaidRules::ButtonFor(bool running, bool rescue, bool rateUp, const Period& p,
                                               int32_t notReceived, const DateTime& now) {
    Button b;
    // The instant of raidEnd still belongs to the raid; receiving starts just after it, so the
    // periods never overlap.
    const bool raidPeriod = p.raidStart <= now && now <= p.raidEnd;
    const bool receivePeriod = p.raidEnd < now && now <= p.rewardEnd;
    // After the raid, 3 unreceived rewards keep the button shown and 0 hides it, with every flag
    // left false.
    if (!raidPeriod && (!receivePeriod || notReceived <= 0))
        return b;
    b.shown = true;
    b.running = running;
    b.rescue = rescue;
    b.rateUp = rateUp;
    b.receive = receivePeriod && notReceived > 0;
    b.countdowns = raidPeriod;
    b.receiveCountdown = !raidPeriod && receivePeriod;
    return b;
}

std::vector<std::pair<int, int>> HomeRaidRules::TweensFor(bool running, bool rescue, bool rateUp) {
    if (running && rescue && rateUp)
        return {{0, 2}, {1, 2}, {2, 2}};
    if (running && rescue)
        return {{0, 0}, {1, 1}};
    if (running && rateUp)
        return {{0, 0}, {2, 1}};
    if (rescue && rateUp)
        return {{1, 0}, {2, 1}};
    return {};
}

HomeRaidRules::Countdown HomeRaidRules::CountdownOf(TimeSpan diff) {
    // 1 day 02:05:09 gives 26, 5 and 9.
    return {std::floor(diff.TotalHours()), diff.Minutes(), diff.Seconds()};
}
