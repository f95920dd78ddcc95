// The special missions' announcement after a check of the daily chapters (the list as the local read gives it): of
// the chapters in session, the newest guerrilla chapter is announced first (far-apart start times ordered in 64
// bits), OK then shows the newest daily chapter naming the one it replaces, and the completion runs once, when the
// window closes; a check that finds the same chapters again completes at once with nothing shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/screens/mission/SpecialMissionNotification.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

namespace SpecialMissionTests {
namespace {

using TavroEngine::GameObject;
using Chapter = Tovrin1::Model::DailyMissionChapter;

constexpr int64_t kHour = 36'000'000'000LL; // in 100-nanosecond ticks

// A chapter open all year from its time of day to midnight; `later` moves its first day past now.
Chapter MakeChapter(const char* id, int64_t start, bool guerrilla, bool later = false) {
    Chapter c;
    c.ChapterId = std::string(id);
    c.Name = std::string(id);
    c.StartTime = start;
    c.EndTime = 24 * kHour - 1;
    c.IsGuerrilla = guerrilla;
    c.StartDate = later ? System::DateTime(2027, 6, 1) : System::DateTime(2026, 1, 1);
    c.EndDate = System::DateTime(2027, 12, 31);
    return c;
}

class SpecialMissionNotificationTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 23, 30, 0));
        prefabs.Install();
        // The chapter's banner with its small picture there already (no download).
        const Obj<GameObject> item = MakeGroup("UI_EventItem", Obj<GameObject>());
        const Obj<UISprite> small = MakeGroup("Small", item)->AddComponent<UISprite>();
        small->set_spriteName(System::String(u"S"));
        item->AddComponent<UI_EventItem>()->eventMissionSprite = small->gameObject();
        prefabs.Register("Prefabs/UI/UI_EventItem", item);
        const Obj<GameObject> go = MakeGroup("SpecialMissionNotification", Obj<GameObject>());
        notice = go->AddComponent<SpecialMissionNotification>();
        notice->panel = MakeGroup("Panel", go);
        notice->bunnerParent = MakeGroup("Banner", go);
        notice->message1 = MakeGroup("Message1", go)->AddComponent<UILabel>();
        notice->message2 = MakeGroup("Message2", go)->AddComponent<UILabel>();
        notice->missionButtonLabel = MakeGroup("Button", go)->AddComponent<UILabel>();
        Steps(1);
    }
    void TearDown() override {
        prefabs.Uninstall();
        gv::Destroy();
        MenuBoxTest::TearDown();
    }
    std::string Message1() const { return notice->message1->text().ToUTF8(); }
    std::string Message2() const { return notice->message2->text().ToUTF8(); }

    TestPrefabStore prefabs;
    Obj<SpecialMissionNotification> notice;
    int completions = 0;
};

} // namespace

TEST_F(SpecialMissionNotificationTest, TheGuerrillaThenTheDailyChapterThenOneCompletion) {
    gv& g = *gv::Instance();
    g.IsFirstCheckSpecialMission = true;
    g.CurrentDailyChapter = std::make_shared<Chapter>(MakeChapter("D1", 0, false));
    const std::vector<Chapter> list = {MakeChapter("D1", 0, false),
                                       MakeChapter("D2", 10 * kHour, false),
                                       MakeChapter("D3", 23 * kHour, false, true),
                                       MakeChapter("G1", 5 * kHour, true),
                                       MakeChapter("G2", 6 * kHour, true),
                                       MakeChapter("D4", 22 * kHour, false)};
    notice->Callback = SpecialMissionNotification::CompleteCallback(System::Unbound([this] { ++completions; }));
    notice->checkList(list);

    // D3 is the latest but not in session yet: G2 is the guerrilla chapter shown, D4 the daily one.
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(Message1(), "A guerrilla mission is on!");
    EXPECT_EQ(Message2(), "G2 is open now.");
    EXPECT_EQ(completions, 0);
    notice->onClick_Ok();
    EXPECT_EQ(Message1(), "The daily missions have changed!");
    EXPECT_EQ(Message2(), "D1 is over; D4 has begun.");
    EXPECT_EQ(completions, 0) << "still open";
    notice->onClick_Ok();
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    EXPECT_EQ(completions, 1);
    notice->onClick_Ok();
    EXPECT_EQ(completions, 1) << "the completion runs once";
    ASSERT_NE(g.CurrentGuerrillaChapter, nullptr);
    EXPECT_EQ(*g.CurrentGuerrillaChapter->ChapterId, "G2");
    EXPECT_EQ(*g.CurrentDailyChapter->ChapterId, "D4");

    // The same chapters again: nothing to announce, the completion at once.
    notice->Callback = SpecialMissionNotification::CompleteCallback(System::Unbound([this] { ++completions; }));
    notice->checkList(list);
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    EXPECT_EQ(completions, 2);
}

// The first check records the chapters and completes; the check counts as done only after its completion has run.
TEST_F(SpecialMissionNotificationTest, TheFirstCheckOnlyRecords) {
    bool firstSeenDone = true;
    notice->Callback = SpecialMissionNotification::CompleteCallback(System::Unbound([this, &firstSeenDone] {
        ++completions;
        firstSeenDone = gv::Instance()->IsFirstCheckSpecialMission;
    }));
    notice->checkList({MakeChapter("D1", 0, false), MakeChapter("G1", 5 * kHour, true)});
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(firstSeenDone);
    EXPECT_TRUE(gv::Instance()->IsFirstCheckSpecialMission);
    EXPECT_EQ(*gv::Instance()->CurrentDailyChapter->ChapterId, "D1");
}

} // namespace SpecialMissionTests
