#pragma once

// The anti-enemy block the bike and weapon status panels share: the bane's description and target texts and its
// period's two dates, coloured by whether the bane works now. A period ending at or before 2000/1/1 00:00 is the
// rows' "no period" and shows the empty date text. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/String.h"

class UILabel;

namespace Tovrin1::Custom {

enum class AntiEnemyDateColour { Running, Empty, Elsewhen };

struct AntiEnemyPeriodLook {
    bool empty = false;   // no period: both dates show the empty text
    bool running = false; // start <= now <= end: the bane works now (the panels' mark)
    AntiEnemyDateColour colour = AntiEnemyDateColour::Empty;
    bool operator==(const AntiEnemyPeriodLook&) const = default;
};

// Running wins over empty (a period around year 1 still counts as running at year 1); a period that is over or has
// not begun, but is one, is Elsewhen.
AntiEnemyPeriodLook AntiEnemyPeriodOf(const System::DateTime& start, const System::DateTime& end,
                                      const System::DateTime& now);

// Fills the four labels (any may be missing): description and target from their number keys (the empty texts for
// 0), the dates as "yyyy/MM/dd HH:mm:ss" or the empty date text, coloured yellow, white or red.
struct AntiEnemyLabels {
    Obj<UILabel> description, target, startDate, endDate;
};
void FillAntiEnemyPeriod(const AntiEnemyLabels& labels, const System::String& description, const System::String& target,
                         const System::DateTime& start, const System::DateTime& end, const System::DateTime& now);

} // namespace Tovrin1::Custom
