// The shop's top screen: the possession counts with their limits, the exchange button only while the server allows
// it, and the entry held back while the tutorial shows an explanation step.

#include <gtest/gtest.h>

#include "game/data/db/Database.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/screens/shop/UI_Shop.h"
#include "game/uikit/UILabel.h"
#include "tests/game/shop/ShopFixture.h"

namespace ShopTests {
namespace {

using TavroEngine::GameObject;

// Each count and limit has a number of its own, so a label wired to the wrong pair would show up
// in the text checks at the end.
TEST_F(ShopTest, TheTopShowsCountsAndTheExchangeButtonOnlyWhenAllowed) {
    gv::User& my = *gv::Instance()->My;
    my.WeaponCount = 12;
    my.LimitedWeaponCount = 100;
    my.OrbiumCount = 3;
    my.LimitedOrbiumCount = 50;
    my.BikeCount = 2;
    my.LimitedBikeCount = 20;
    my.FriendCount = 7;
    my.LimitedFriendCount = 30;
    Obj<GameObject> go = MakeGroup("Menu_Shop", Obj<GameObject>());
    auto top = go->AddComponent<UI_Shop>();
    top->wepaonPossession = MakeGroup("Weapons", go)->AddComponent<UILabel>();
    top->orbiumPossession = MakeGroup("Orbium", go)->AddComponent<UILabel>();
    top->bikePossession = MakeGroup("Bikes", go)->AddComponent<UILabel>();
    top->friendCount = MakeGroup("Friends", go)->AddComponent<UILabel>();
    top->itemExchangeButton = MakeGroup("GemExchange", go);
    Frame();

    // The forbidden round comes first, so the second round also proves that entering again brings
    // the button back after it was hidden.
    for (bool allowed : {false, true}) {
        gv::Instance()->IsUsableItemExcahnge = allowed;
        // The state is put back before each entry. Otherwise the second round could pass on the
        // FadeInStart left by the first.
        top->set_FadeState(MenuContents::Fade::ObjectDisable);
        top->onEnter(MenuContents::CompleteEventHandler());
        EXPECT_EQ(top->itemExchangeButton->activeSelf(), allowed);
        EXPECT_EQ(top->FadeState(), MenuContents::Fade::FadeInStart);
    }
    // The labels are read after two entries, so the text has to be replaced on entry and not added
    // to. The form is count, then limit: 12 and 100 give "12 of 100".
    EXPECT_EQ(top->wepaonPossession->text().ToUTF8(), "12 of 100");
    EXPECT_EQ(top->orbiumPossession->text().ToUTF8(), "3 of 50");
    EXPECT_EQ(top->bikePossession->text().ToUTF8(), "2 of 20");
    EXPECT_EQ(top->friendCount->text().ToUTF8(), "7 of 30");
}

} // namespace
} // namespace ShopTests
