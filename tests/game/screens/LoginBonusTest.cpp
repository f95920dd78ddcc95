// The daily login-bonus popup: the board's day icons (collected marks before today, today's highlight, a day
// without a bonus skipped), today's bonuses one a line, tomorrow's or the end of the round, the session's bonus
// cleared so it shows once, the back key through the phases to the close, days outside the round, the bonus texts
// and the title's voice.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/gv.h"
#include "game/screens/LoginBonus.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

// Opens the popup on a made-up seven-day round and reads its labels, active flags and icon
// positions back as plain text. The fixture builds the popup and the day icon prefab, and Open
// hands over the round and the day through the shared gv session. Opening uses the session's round
// up, so each open needs a new one. From there the phases advance either by the back key, with
// waits too long to matter, or by time, with short ones.
std::shared_ptr<LoginBonusData> Bonus(GameEnum::Item type, int64_t count, int64_t level = 0, int64_t over = 0) {
    auto b = std::make_shared<LoginBonusData>();
    b->ItemType = type;
    b->Count = count;
    b->Level = level;
    b->CompositionCount = over;
    b->Name = std::string("900002"); // "Bonus"
    return b;
}

// Seven days; day 3 carries nothing, day 5 two bonuses.
std::shared_ptr<LoginBonus::BonusDays> Round() {
    auto days = std::make_shared<LoginBonus::BonusDays>();
    for (int d = 1; d <= 7; ++d) {
        auto day = std::make_shared<std::vector<std::shared_ptr<LoginBonusData>>>();
        if (d == 5) {
            day->push_back(Bonus(GameEnum::Item::Crystal, 5));
            day->push_back(Bonus(GameEnum::Item::Kor, 1000));
        } else if (d != 3) {
            // The amount names its day, so a text with Kor ×600 can only have come from day 6.
            day->push_back(Bonus(GameEnum::Item::Kor, 100 * d));
        }
        // Day 3 is pushed as an empty list, not left out, so that day d stays at index d - 1.
        days->push_back(day);
    }
    return days;
}

class LoginBonusTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_Prefabs.Install();
        Obj<GameObject> icon = MakeGroup("UI_LoginBonusItem", Obj<GameObject>());
        Obj<UI_LoginBonusItem> item = icon->AddComponent<UI_LoginBonusItem>();
        item->getMark = MakeGroup("Got", icon)->AddComponent<UISprite>();
        item->getEffect = MakeGroup("Today", icon);
        item->dayCountLabel = MakeGroup("Day", icon)->AddComponent<UILabel>();
        m_Prefabs.Register("Prefabs/UI/UI_LoginBonusItem", icon);

        Obj<GameObject> go = MakeGroup("LoginBonus", Obj<GameObject>());
        popup = go->AddComponent<LoginBonus>();
        popup->delay = MakeGroup("Delay", go);
        popup->direction = MakeGroup("Title", go);
        popup->bonusList = MakeGroup("Board", go);
        popup->todayBonus = MakeGroup("Today", go);
        popup->nextBonus = MakeGroup("Next", go);
        popup->itemParent = MakeGroup("Days", popup->bonusList);
        // Four cells of 100 by 120 to a line put day 4 at 300,0 and day 5 at 0,-120, the start of
        // the second line.
        Obj<UIGrid> grid = popup->itemParent->AddComponent<UIGrid>();
        grid->cellWidth = 100;
        grid->cellHeight = 120;
        grid->maxPerLine = 4;
        popup->todayBonusMessage = MakeGroup("TodayText", popup->todayBonus)->AddComponent<UILabel>();
        popup->nextBonusMessag = MakeGroup("NextText", popup->nextBonus)->AddComponent<UILabel>();
        popup->delaySec = 100; // the test moves on by the back key
        popup->directionSec = 100;
        Frame();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // A fresh round is set each time because the popup clears the session's. The callback counts
    // closes, so a second call would show.
    void Open(int32_t day) {
        gv::Instance()->LoginBonus = Round();
        gv::Instance()->LoginBonusDayCount = day;
        popup->open(System::Unbound([this] { ++closed; }));
    }
    // Per icon: "<day label> <collected> <today> <x>,<y>".
    std::vector<std::string> Board() const {
        std::vector<std::string> rows;
        Obj<TavroEngine::Transform> t = popup->itemParent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            Obj<GameObject> go = t->GetChild(i)->gameObject();
            // Hidden icons are left out, so a row in the result means an icon the player can see.
            if (!go->activeSelf())
                continue;
            Obj<UI_LoginBonusItem> item = go->GetComponent<UI_LoginBonusItem>();
            const auto p = go->transform()->localPosition();
            rows.push_back(item->dayCountLabel->text().ToUTF8() +
                           (item->getMark->gameObject()->activeSelf() ? " got" : "") +
                           (item->getEffect->activeSelf() ? " today" : "") + " " + std::to_string(int(p.x)) + "," +
                           std::to_string(int(p.y)));
        }
        return rows;
    }

    Obj<LoginBonus> popup;
    TestPrefabStore m_Prefabs;
    int closed = 0;
};

TEST_F(LoginBonusTest, DayFiveMarksTheDaysBeforeListsBothBonusesAndShowsOnce) {
    Open(5);
    // Day 3 has no icon but keeps its cell: day 4 stands at 300,0 and nothing at 200,0.
    EXPECT_EQ(Board(), (std::vector<std::string>{"Day 1 got 0,0", "Day 2 got 100,0", "Day 4 got 300,0",
                                                 "Day 5 today 0,-120", "Day 6 100,-120", "Day 7 200,-120"}));
    EXPECT_EQ(popup->todayBonusMessage->text().ToUTF8(), "Day 5 bonus\nGems ×5\nKor ×1000");
    EXPECT_EQ(popup->nextBonusMessag->text().ToUTF8(), "Tomorrow's bonus\nKor ×600");
    // Checked before any key is pressed: the session is cleared by opening, not by closing.
    EXPECT_EQ(gv::Instance()->LoginBonus, nullptr);
    EXPECT_EQ(gv::Instance()->LoginBonusDayCount, 0);

    // The back key: pause, title, board (its icons go), today, next, closed once.
    const std::vector<Obj<GameObject>> phases = {popup->delay, popup->direction, popup->bonusList, popup->todayBonus,
                                                 popup->nextBonus};
    // Stops one short of the end, since the last phase has no successor; four presses lead from
    // the pause to tomorrow's bonus.
    for (size_t i = 0; i + 1 < phases.size(); ++i) {
        EXPECT_TRUE(phases[i]->activeSelf()) << i;
        popup->onClick_Default();
        EXPECT_FALSE(phases[i]->activeSelf()) << i;
        EXPECT_TRUE(phases[i + 1]->activeSelf()) << i;
    }
    // The icons get a frame to go before the board is read as empty.
    Frame();
    EXPECT_TRUE(Board().empty());
    // The fifth press closes the popup. The sixth reaches an already closed one and must not run
    // the callback again, so the count stays 1.
    popup->onClick_Default();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->onClick_Default();
    EXPECT_EQ(closed, 1);
}

TEST_F(LoginBonusTest, TheRoundsEdges) {
    // Day 0 has nothing at index -1 for today, yet its tomorrow is day 1 with Kor ×100. Day 8 lies
    // past the last index, so both today and tomorrow are without a bonus.
    const struct {
        int32_t day;
        const char* today;
        const char* next;
    } rows[] = {{1, "Day 1 bonus\nKor ×100", "Tomorrow's bonus\nKor ×200"},
                {7, "Day 7 bonus\nKor ×700", "You have collected every bonus of this round."},
                // Outside the round: no bonus read from beyond the days (logged).
                {8, "Day 8 bonus\n", "You have collected every bonus of this round."},
                {0, "Day 0 bonus\n", "Tomorrow's bonus\nKor ×100"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day);
        Open(row.day);
        EXPECT_EQ(popup->todayBonusMessage->text().ToUTF8(), row.today);
        EXPECT_EQ(popup->nextBonusMessag->text().ToUTF8(), row.next);
        const std::vector<std::string> board = Board();
        // One highlight at most, and only for a day that has an icon: days 0 and 8 have no cell,
        // and day 3 would have no bonus to show.
        EXPECT_EQ(std::count_if(board.begin(), board.end(),
                                [](const std::string& s) { return s.find("today") != std::string::npos; }),
                  row.day >= 1 && row.day <= 7 && row.day != 3 ? 1 : 0);
        // The popup is closed and given a frame before the next row, or icons of the last board
        // could be counted with the new one.
        popup->close();
        Frame();
    }
}

// The pause and the title end by time, each after its own seconds; the board then waits for a tap.
TEST_F(LoginBonusTest, ThePauseAndTheTitleEndByTime) {
    // Set before Open, so that the phases run with these instead of the fixture's 100 seconds.
    popup->delaySec = 0.2f;
    popup->directionSec = 0.3f;
    Open(1);
    Frame();
    EXPECT_TRUE(popup->delay->activeSelf());
    EXPECT_TRUE(RunUntil([this] { return popup->direction->activeSelf(); }, 5));
    EXPECT_TRUE(RunUntil([this] { return popup->bonusList->activeSelf(); }, 5));
    // The board has no time limit of its own: it is still up after running on, and nothing has
    // closed.
    RunFor(1);
    EXPECT_TRUE(popup->bonusList->activeSelf());
    EXPECT_EQ(closed, 0);
}

TEST_F(LoginBonusTest, BonusTextsAndTheTitlesVoice) {
    // The level prefix appears for a level of 10, and the limit prefix is added only when the
    // count past the limit is above 0.
    EXPECT_EQ(LoginBonus::getBonusString(*Bonus(GameEnum::Item::Weapon, 1, 10, 0)).ToUTF8(), "LV10 Bonus \u00d71");
    EXPECT_EQ(LoginBonus::getBonusString(*Bonus(GameEnum::Item::Bike, 1, 10, 2)).ToUTF8(),
              "[Past the limit 2]LV10 Bonus \u00d71");
    // A material shows no level and is written with a plain letter x, unlike the other kinds,
    // which use the multiplication sign.
    EXPECT_EQ(LoginBonus::getBonusString(*Bonus(GameEnum::Item::Material, 3)).ToUTF8(), "Bonus x3");
    // A currency ignores the bonus's own name and uses the name of its type.
    EXPECT_EQ(LoginBonus::getBonusString(*Bonus(GameEnum::Item::AchievementPoint, 4)).ToUTF8(),
              "Achievement points ×4");
    gv::Instance()->LoginBonus = nullptr;
    EXPECT_EQ(LoginBonus::getBonusListString(0).ToUTF8(), "") << "no round";

    // Stands in for the picker and returns the upper end of the range it is given, which makes the
    // choice repeatable.
    auto highest = [](int32_t, int32_t b) { return b; };
    // With four voices, day 7 gets index 0 whatever the picker says. Other days pick from 1 to 3,
    // as the two ends show: 3 from the upper, 1 from the lower.
    EXPECT_EQ(LoginBonus::VoiceIndex(7, 4, highest), 0);
    EXPECT_EQ(LoginBonus::VoiceIndex(6, 4, highest), 3);
    EXPECT_EQ(LoginBonus::VoiceIndex(0, 4, [](int32_t a, int32_t) { return a; }), 1);
    // With no voices there is no valid index, so -1 is returned even on day 7.
    EXPECT_EQ(LoginBonus::VoiceIndex(7, 0, highest), -1);
}

} // namespace
} // namespace TitleTests
