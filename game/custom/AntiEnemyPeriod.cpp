/*
 * Turns a period and a given time into a look, then writes that look and the bane's two texts into
 * whichever labels exist. FillAntiEnemyPeriod takes its whole decision from AntiEnemyPeriodOf, so
 * the text and colour of both dates come from one comparison against the same now. Nothing is kept
 * between calls, so the labels follow the clock only when it is called again.
 */
#include "game/custom/AntiEnemyPeriod.h"

#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"

namespace Tovrin1::Custom {

AntiEnemyPeriodLook AntiEnemyPeriodOf(const System::DateTime& start, const System::DateTime& end,
                                      const System::DateTime& now) {
    AntiEnemyPeriodLook look;
    look.empty = end <= System::DateTime(2000, 1, 1);
    // Both ends are inclusive: at exactly start or exactly end neither comparison holds, so the
    // period is running. A period whose start is later than its end is not running at any time.
    look.running = !(now < start) && !(end < now);
    look.colour = look.running ? AntiEnemyDateColour::Running
                  : look.empty ? AntiEnemyDateColour::Empty
                               : AntiEnemyDateColour::Elsewhen;
    return look;
}

void FillAntiEnemyPeriod(const AntiEnemyLabels& labels, const System::String& description, const System::String& target,
                         const System::DateTime& start, const System::DateTime& end, const System::DateTime& now) {
    const AntiEnemyPeriodLook look = AntiEnemyPeriodOf(start, end, now);
    if (labels.description != nullptr)
        labels.description->set_text(MenuHelper::getAntiEnemyDescription(description, true));
    if (labels.target != nullptr)
        labels.target->set_text(MenuHelper::getAntiEnemyTarget(target, true));
    const System::String format(u"yyyy/MM/dd HH:mm:ss");
    const TavroEngine::Color colour = look.colour == AntiEnemyDateColour::Running
                                          ? TavroEngine::Color{1, 0.92156863f, 0.015686275f, 1}
                                      : look.colour == AntiEnemyDateColour::Empty ? TavroEngine::Color{1, 1, 1, 1}
                                                                                  : TavroEngine::Color{1, 0, 0, 1};
    const std::pair<Obj<UILabel>, const System::DateTime*> dates[2] = {{labels.startDate, &start},
                                                                       {labels.endDate, &end}};
    for (const auto& [label, date] : dates) {
        if (label == nullptr)
            continue;
        // The text follows empty and not the colour, so a period that is both empty and running
        // shows the empty text in the running colour.
        label->set_text(look.empty ? Localization::Get(u"Label_Custom_AntiEnemyDate_Empty") : date->ToString(format));
        label->set_color(colour);
    }
}

} // namespace Tovrin1::Custom
