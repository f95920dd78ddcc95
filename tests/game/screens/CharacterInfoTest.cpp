// The supporter's page: the countdowns' whole hours (a wait of 25 hours shows 25), the talk allowed exactly when its
// time has passed and the points cover it, and the page's texts, button and balloon for a supporter whose talk
// waits.

#include <gtest/gtest.h>

#include <string>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_CharacterInfo.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using System::DateTime;
using System::TimeSpan;
using TavroEngine::GameObject;

// Both rules take the current time as an argument and need no screen, session or clock, so this
// test runs without the fixture.
TEST(CharacterInfoRules, CountdownsAndTalks) {
    const DateTime now(2026, 12, 17, 10, 0, 0);
    // The first row is 90061 seconds, which is 25 h 1 min 1 s: the hours do not wrap at 24. A wait
    // of exactly zero is already over, and one 30 seconds past gives zeros instead of negative
    // parts.
    const struct {
        TimeSpan left;
        int64_t hours;
        int32_t minutes, seconds;
        bool running;
    } rows[] = {{TimeSpan::FromSeconds(25 * 3600 + 61), 25, 1, 1, true},
                {TimeSpan::FromSeconds(59), 0, 0, 59, true},
                {TimeSpan::FromSeconds(0), 0, 0, 0, false},
                {TimeSpan::FromSeconds(-30), 0, 0, 0, false}};
    for (const auto& row : rows) {
        const UI_CharacterInfo::Countdown c = UI_CharacterInfo::CountdownOf(now + row.left, now);
        EXPECT_EQ(c.hours, row.hours);
        EXPECT_EQ(c.minutes, row.minutes);
        EXPECT_EQ(c.seconds, row.seconds);
        EXPECT_EQ(c.running, row.running);
    }
    // Both limits are inclusive: a talk time equal to now has come, and 10 points cover a cost of
    // 10. The two refusals below break one condition each, first the points (9 of 10), then the
    // time (one second early with 99 points).
    EXPECT_TRUE(UI_CharacterInfo::CanTalk(now, now, 10, 10)) << "points exactly the cost";
    EXPECT_FALSE(UI_CharacterInfo::CanTalk(now, now, 9, 10));
    EXPECT_FALSE(UI_CharacterInfo::CanTalk(now + TimeSpan::FromSeconds(1), now, 99, 10));
}

class CharacterInfoTest : public TitleTest {};

TEST_F(CharacterInfoTest, AWaitingTalkCountsDownInWholeHours) {
    gv::Instance()->Now = std::make_shared<TimeNow>();
    gv::Instance()->Now->set_ServerTime(DateTime(2026, 12, 17, 10, 0, 0));
    // The tables are created but left empty, so the balloon finds no talk for this supporter and
    // shows its default line.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    gv::Instance()->My = std::make_shared<gv::User>();
    // 30 points against a talk cost of 10, so the points cannot be what blocks the talk; that
    // leaves the waiting time.
    gv::Instance()->My->AP = 30;
    auto s = std::make_shared<Tovrin1::Model::Supporter>();
    s->SupporterId = std::string("77");
    s->Name = std::string("900002");
    s->Level = 3;
    s->TalkAP = 10;
    // 30 hours is one day and 6 hours. A page showing the hours part alone would read 6, well
    // outside the range of 28 to 30 checked below.
    s->TalkTime = gv::Instance()->Now->DateTimeNow() + TimeSpan::FromSeconds(30 * 3600);
    s->SortieTime = DateTime(2026, 1, 1);
    gv::Instance()->CheckSupporterData = s;

    Obj<GameObject> go = MakeGroup("Menu_Address_CharacterInfo", Obj<GameObject>());
    Obj<UI_CharacterInfo> page = go->AddComponent<UI_CharacterInfo>();
    // The loop goes through pointers to the page's own fields, so each new object is stored in the
    // page and then given its label. The fields hold game objects, which is why the texts are
    // later read through GetComponent.
    for (auto* field : {&page->characterLevel, &page->nextTalkTime, &page->nextSortieTime, &page->balloon, &page->ap})
        (*field = MakeGroup("Label", go))->AddComponent<UILabel>();
    page->talkButton = AddButton("Talk", go, 100);
    Frame();
    page->set_FadeState(MenuContents::Fade::ObjectDisable);
    page->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_TRUE(RunUntil([&] { return page->FadeState() != MenuContents::Fade::ObjectDisable; }, 10));
    auto text = [](const Obj<GameObject>& g) { return g->GetComponent<UILabel>()->text().ToUTF8(); };
    // Whole hours past a day (the suite's clock may have moved on a little since the time was set).
    const std::string talk = text(page->nextTalkTime);
    // rfind from position 0 tests for the prefix. It is asserted because the next line cuts off
    // those 16 characters and would throw on a shorter text.
    ASSERT_EQ(talk.rfind("Free to talk in ", 0), 0u) << talk;
    // stoi stops at the first character that is not a digit, so this reads the hours and ignores
    // what follows them.
    const int hours = std::stoi(talk.substr(16));
    EXPECT_GE(hours, 28) << talk;
    EXPECT_LE(hours, 30) << talk;
    EXPECT_EQ(text(page->nextSortieTime), "Ready to ride");
    EXPECT_EQ(text(page->characterLevel), "Friendship 3");
    EXPECT_EQ(text(page->ap), "30");
    EXPECT_EQ(text(page->balloon), "活動報告を聞かせて！") << "no talk rows";
    EXPECT_FALSE(page->IsCanTalk);
    // The page keeps refreshing while the talk waits, though the talk is refused and its button is
    // off.
    EXPECT_TRUE(page->IsUpdateTimeValue);
    EXPECT_FALSE(page->talkButton->enabled());
}

} // namespace
} // namespace TitleTests
