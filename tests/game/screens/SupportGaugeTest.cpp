// The address book row's recovery gauges: full without a span or once the time has passed, else the part of the
// span already waited, and never below empty when the wait outlasts its span.

#include <gtest/gtest.h>

#include "game/screens/UI_Address.h"

namespace {

TEST(SupportGauge, FillsByThePartWaited) {
    const System::DateTime now(2026, 12, 17, 9, 0, 0);
    const int64_t hour = System::TimeSpan::TicksPerHour;
    const struct {
        int64_t untilHours;
        int64_t span;
        float fill;
    } rows[] = {{0, 2 * hour, 1.0f},                         // the time is now: ready
                {-1, 2 * hour, 1.0f},                        // passed
                {1, 0, 1.0f},                                // no span: full, no division
                {1, 2 * hour, 0.5f},                         // half waited
                {1, 4 * hour, 0.75f}, {25, 2 * hour, 0.0f}}; // a wait longer than its span
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(UI_SupportItem::GaugeFill(now + System::TimeSpan(row.untilHours * hour), now, row.span),
                        row.fill)
            << row.untilHours << " h, span " << row.span / hour << " h";
}

} // namespace
