// A material source's to-mission button: an event mission's while its event runs (both ends included), a daily
// mission's when an identical chapter (same name, same dates) of the full list is open now.

#include "game/custom/UI_MaterialWayOfTakenItem.h"
#include "game/data/model/EventRows.h"
#include "game/uikit/Localization.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using System::DateTime;
using System::TimeSpan;
using Tovrin1::Model::DailyMissionChapter;
using Tovrin1::Model::EventInfo;

namespace {

// Makes a chapter with a fixed end date that is open each day between two whole hours. The default
// cycle of 1 equals the fixed TotalCycle; passing 2 gives a chapter the tests expect to be shut
// even within its hours.
DailyMissionChapter Chapter(const char* name, int startDay, int startHour, int endHour, int cycle = 1) {
    DailyMissionChapter c;
    c.Name = std::string(name);
    c.StartDate = DateTime(2026, 12, startDay);
    c.EndDate = DateTime(2027, 1, 31, 23, 59, 59);
    // The times of day are stored as ticks of 100 nanoseconds, so hour 11 becomes 660 minutes and
    // then 396000000000 ticks.
    c.StartTime = TimeSpan::FromMinutes(startHour * 60.0).Ticks();
    c.EndTime = TimeSpan::FromMinutes(endHour * 60.0).Ticks();
    c.CycleIndex = cycle;
    c.TotalCycle = 1;
    return c;
}

// The rows step over each end by one second. A strict comparison at the start would fail the
// second row, and one at the end the fourth.
TEST(MaterialWayOfTakenItemTest, AnEventMissionIsOpenFromItsStartToItsEndBothIncluded) {
    EventInfo e;
    e.StartDate = DateTime(2026, 12, 1, 0, 0, 0);
    e.EndDate = DateTime(2026, 12, 17, 10, 0, 0);
    struct Row {
        DateTime now;
        bool open;
    };
    const Row rows[] = {
        {DateTime(2026, 11, 30, 23, 59, 59), false}, // a second before the start
        {DateTime(2026, 12, 1, 0, 0, 0), true},      // its first moment
        {DateTime(2026, 12, 9, 12, 0, 0), true},
        {DateTime(2026, 12, 17, 10, 0, 0), true}, // ends at exactly the server time: still open
        {DateTime(2026, 12, 17, 10, 0, 1), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.now.Ticks());
        EXPECT_EQ(UI_MaterialWayOfTakenItem::EventRunning(e, row.now), row.open);
    }
}

// At 10:00 the stored chapter, open from 11 to 23, is shut. A chapter open from 0 to 23 with the
// same name and dates still counts as identical, since the hours are not part of the match, and it
// opens the button.
TEST(MaterialWayOfTakenItemTest, AShutDailyChapterOpensThroughAnIdenticalOpenChapterOfTheList) {
    const DateTime now(2026, 12, 17, 10, 0, 0);
    const DailyMissionChapter stored = Chapter("940072", 1, 11, 23); // shut until 11:00
    // Guards the table below: were the stored chapter open now, a true result could come from it
    // and not from the list.
    ASSERT_FALSE(stored.isInSessionAt(now));
    struct Row {
        const char* what;
        std::vector<DailyMissionChapter> list;
        bool open;
    };
    // In the one open row the shut chapter stands first, so a search that stopped at the first
    // match of name and dates would fail. Each later row changes one thing in the open chapter:
    // its name, its start day or its cycle.
    const Row rows[] = {
        {"an empty list", {}, false},
        {"the stored chapter itself, still shut", {stored}, false},
        {"the same name and dates, open in the morning", {stored, Chapter("940072", 1, 0, 23)}, true},
        {"another name", {Chapter("940071", 1, 0, 23)}, false},
        {"another start date", {Chapter("940072", 2, 0, 23)}, false},
        {"the same, open but on another day of its cycle", {Chapter("940072", 1, 0, 23, 2)}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(UI_MaterialWayOfTakenItem::SameChapterInSession(stored, row.list, now), row.open);
    }
    // The helper fixes the end date, so it is changed by hand here, to midnight one second after
    // the usual 23:59:59. The chapter is open at this time, which leaves the end date as the only
    // ground for refusing it.
    DailyMissionChapter laterEnd = Chapter("940072", 1, 0, 23);
    laterEnd.EndDate = DateTime(2027, 2, 1);
    EXPECT_FALSE(UI_MaterialWayOfTakenItem::SameChapterInSession(stored, {laterEnd}, now)) << "another end date";
}

// The category line is the menu helper's category name with its line breaks taken out; a raid row has no name.
class MaterialWayOfTakenTextTest : public MenuWidgetTests::MenuBoxTest {};

// Both kinds of break vanish without leaving a space: "Main\r\nstory" becomes "Mainstory" and
// "Ev\nent" becomes "Event". The table has no raid entry, so that row's text is not taken from it.
TEST_F(MaterialWayOfTakenTextTest, TheCategoryIsTheHelpersNameOnOneLine) {
    // The language is static state that other tests share, so it is read before the table goes in
    // and put back at the end. The loop uses EXPECT, which lets a failing row still reach that
    // last line.
    const System::String language = Localization::language();
    Ref<Localization::StringDictionary> table = MakeRef<Localization::StringDictionary>();
    table->set_Item("Label_Menu_Mission_MissionCategory_Normal", "Main\r\nstory");
    table->set_Item("Label_Menu_Mission_MissionCategory_Dayly", "Daily");
    table->set_Item("Label_Menu_Mission_MissionCategory_Event", "Ev\nent");
    Localization::Set("Test", table);
    using GameEnum::MissionCategory;
    const std::pair<MissionCategory, const char*> rows[] = {{MissionCategory::Normal, "Mainstory"},
                                                           {MissionCategory::Dayly, "Daily"},
                                                           {MissionCategory::Event, "Event"},
                                                           {MissionCategory::Raid, "type missmatch."}};
    for (const auto& [category, text] : rows)
        EXPECT_EQ(UI_MaterialWayOfTakenItem::CategoryText(category).ToUTF8(), text) << int32_t(category);
    Localization::set_language(language);
}

} // namespace
