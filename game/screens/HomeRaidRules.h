#pragma once

// The home raid button's rules, apart from its widgets: whether the button shows at a moment and which of its labels
// and countdowns, which scale tweens two or three labels showing at once play, and a countdown's three values. The
// home screen (UI_Home) applies them. Pure functions.

#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace HomeRaidRules {
// What the button shows at `now`.
struct Button {
    bool shown = false, running = false, rescue = false, rateUp = false, receive = false;
    bool countdowns = false;       // the raid period: the three countdowns run
    bool receiveCountdown = false; // the receiving period: the receive countdown runs
};
struct Period {
    System::DateTime raidStart, raidEnd, rewardEnd;
};
Button ButtonFor(bool running, bool rescue, bool rateUp, const Period& period, int32_t notReceived,
                 const System::DateTime& now);
// The tweens played for the labels showing: (label 0 running, 1 rescue, 2 raised rate; tween index) in play order;
// empty when fewer than two show (the single tweens' scales are then set to 1).
std::vector<std::pair<int, int>> TweensFor(bool running, bool rescue, bool rateUp);
// The plain label shows when no label shows; the attention mark when one does.
inline bool PlainShown(bool running, bool rescue, bool rateUp) {
    return !running && !rescue && !rateUp;
}
// A countdown's three values: whole hours (the total, not the hours part), minutes, seconds.
struct Countdown {
    double hours = 0;
    int32_t minutes = 0, seconds = 0;
};
Countdown CountdownOf(System::TimeSpan diff);
} // namespace HomeRaidRules
