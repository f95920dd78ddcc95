// The ranking result popup for a player without a rank: it does not show, the announcement is cleared (so the next
// round of the start-of-screen chain does not open it again), and the completion runs at once, once.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/gv.h"
#include "game/mission/RankingResult.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"

namespace RankingResultPopupTests {
namespace {

class RankingResultPopupTest : public MenuWidgetTests::MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        gv::Create();
        const Obj<TavroEngine::GameObject> go = MakeGroup("RankingResult", Obj<TavroEngine::GameObject>());
        popup = go->AddComponent<RankingResult>();
        popup->panel = MakeGroup("Panel", go);
        Steps(2); // the popup hides itself from Start on
    }
    void TearDown() override {
        gv::Destroy();
        MenuBoxTest::TearDown();
    }
    Obj<RankingResult> popup;
};

} // namespace

TEST_F(RankingResultPopupTest, AnUnrankedPlayerIsNotShownItAndTheAnnouncementIsCleared) {
    for (const bool record : {true, false}) {
        SCOPED_TRACE(record ? "ranking record at rank 0" : "no ranking record");
        gv& g = *gv::Instance();
        g.RankingEventData = record ? std::make_shared<RankingEventInfo>() : nullptr;
        g.IsResultAnnouncement = true;
        static int s_done;
        s_done = 0;
        popup->open(RankingResult::CompleteCallback(System::Unbound([] { ++s_done; })));
        EXPECT_EQ(s_done, 1) << "the chain goes on at once";
        EXPECT_FALSE(g.IsResultAnnouncement);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        popup->close();
        EXPECT_EQ(s_done, 1) << "handed back once";
    }
}

} // namespace RankingResultPopupTests
