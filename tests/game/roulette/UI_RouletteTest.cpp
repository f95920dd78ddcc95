// The roulette menu: arrows by page, the start button by ticket and campaign, the hand-over to the paid roulette and
// its clearing on leave.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/widgets/UI_ScrollBanner.h"
#include "game/screens/UI_Roulette.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> c = GameObject::Create(System::String(name));
    c->transform()->set_parent(parent->transform());
    return c;
}

class UI_RouletteTest : public RouletteSceneTest {
protected:
    Obj<UI_Roulette> MakeScreen() {
        const Obj<GameObject> root = GameObject::Create(System::String(u"Menu_Roulette"));
        Obj<UI_Roulette> s = root->AddComponent<UI_Roulette>();
        s->rouletteInfoObj = Child(root, u"RouletteInfo");
        s->rouletteInfoListParent = Child(s->rouletteInfoObj, u"Grid");
        s->rouletteInfoListParent->AddComponent<UIGrid>();
        s->scrollBanner = Child(root, u"Scroll")->AddComponent<UI_ScrollBanner>();
        // The banner's page dots, as the layout carries them: the page count is cut to their number.
        s->scrollBanner->bannerPages = MakeRef<System::Array<Obj<UISprite>>>(3);
        for (int32_t i = 0; i < 3; ++i)
            (*s->scrollBanner->bannerPages)[i] = Child(s->scrollBanner->gameObject(), u"Dot")->AddComponent<UISprite>();
        s->normalButton = Child(root, u"Normal")->AddComponent<UIButton>();
        s->campaignButton = Child(root, u"Campaign")->AddComponent<UIButton>();
        s->ticketButton = Child(root, u"Ticket")->AddComponent<UIButton>();
        s->leftButton = Child(root, u"Left");
        s->rightButton = Child(root, u"Right");
        return s;
    }
    static UI_Roulette::RouletteInfo Info(const char* id, bool campaign) {
        UI_Roulette::RouletteInfo r;
        r.Id = std::string(id);
        r.IsCampaign = campaign;
        r.TicketId = std::string("900") + id;
        return r;
    }
};

TEST_F(UI_RouletteTest, ArrowsPagesAndTheStartButtonThatSuitsThePage) {
    const Obj<UI_Roulette> s = MakeScreen();
    LogCapture quiet; // no banner prefab in this scene
    s->onGetRouletteInfoList({Info("101", false), Info("102", true)});
    ASSERT_EQ(s->RouletteInfoList.size(), 2u);
    EXPECT_EQ(s->rouletteInfoListParent->transform()->childCount(), 2);
    EXPECT_TRUE(s->rouletteInfoObj->activeSelf());
    EXPECT_EQ(s->scrollBanner->PageNum, 2);
    s->m_ListArrived = false; // arrows only: the ticket lookups are the local database's
    s->scrollBanner->PageNow = 0;
    s->Update();
    EXPECT_FALSE(s->leftButton->activeSelf());
    EXPECT_TRUE(s->rightButton->activeSelf());
    s->scrollBanner->PageNow = 1;
    s->Update();
    EXPECT_TRUE(s->leftButton->activeSelf());
    EXPECT_FALSE(s->rightButton->activeSelf());

    const struct {
        int32_t page;
        int64_t ticketCount; // -1: no ticket row
        bool normal, campaign, ticket;
    } cases[] = {
        {0, -1, true, false, false}, {1, -1, false, true, false}, {1, 0, false, true, false},
        {0, 2, false, false, true},  {1, 1, false, false, true},
    };
    for (const auto& c : cases) {
        s->SelectedRouletteIndex = c.page;
        std::optional<Tovrin1::Model::Item> ticket;
        if (c.ticketCount >= 0) {
            ticket.emplace();
            ticket->Count = c.ticketCount;
        }
        s->onGetItem(ticket);
        EXPECT_EQ(s->normalButton->gameObject()->activeSelf(), c.normal) << c.page << " " << c.ticketCount;
        EXPECT_EQ(s->campaignButton->gameObject()->activeSelf(), c.campaign) << c.page << " " << c.ticketCount;
        EXPECT_EQ(s->ticketButton->gameObject()->activeSelf(), c.ticket) << c.page << " " << c.ticketCount;
    }
}

// A page whose roulette has no ticket (ticket id 0, as the paid scene reads it) looks none up: its own start button
// shows at once, never a ticket's (a local row of item 0 was read as the ticket of such a roulette).
TEST_F(UI_RouletteTest, ARouletteWithoutATicketLooksNoneUp) {
    const Obj<UI_Roulette> s = MakeScreen();
    LogCapture quiet; // no banner prefab in this scene
    UI_Roulette::RouletteInfo campaign = Info("101", true), normal = Info("103", false);
    campaign.TicketId = std::string("0");
    normal.TicketId = std::nullopt;
    s->onGetRouletteInfoList({campaign, normal});
    for (const auto& [page, campaignShown] : {std::pair(0, true), std::pair(1, false)}) {
        SCOPED_TRACE(page);
        s->scrollBanner->PageNow = page;
        s->Update();
        EXPECT_EQ(s->SelectedRouletteIndex, page);
        EXPECT_EQ(s->campaignButton->gameObject()->activeSelf(), campaignShown);
        EXPECT_EQ(s->normalButton->gameObject()->activeSelf(), !campaignShown);
        EXPECT_FALSE(s->ticketButton->gameObject()->activeSelf());
    }
}

TEST_F(UI_RouletteTest, StartingHandsThePageShownOverAndLeavingClearsIt) {
    gv::Create();
    const Obj<UI_Roulette> s = MakeScreen();
    LogCapture quiet;
    s->onGetRouletteInfoList({Info("101", false), Info("102", false)});
    s->scrollBanner->PageNow = 1;
    try {
        s->onClick_StarRoulette();
    } catch (const std::exception&) {
        // No game manager runs the scene change in this fixture; the hand-over is made before it.
    }
    gv* g = gv::Instance();
    ASSERT_NE(g->ChargeRouletteInfoList, nullptr);
    EXPECT_EQ(g->ChargeRouletteInfoList->size(), 2u);
    EXPECT_EQ(g->SelectedChargeRouletteIndex, 1);
    EXPECT_EQ(g->ReturnMenu, std::string("Menu_Roulette"));
    s->onLeave(MenuContents::CompleteEventHandler());
    EXPECT_EQ(g->ChargeRouletteInfoList, nullptr);
    EXPECT_EQ(g->SelectedChargeRouletteIndex, 0);
}

} // namespace
} // namespace Tovrin1::Duel
