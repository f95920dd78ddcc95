// The shop's gem-spending box against the test game server: a covered offer spends the gems through the gem-use
// request and answers Ok after its result box, a short balance answers Yes without a request, the supporter's
// recovery answers Yes for its own request, a refused request answers No, and No sends nothing.

#include <gtest/gtest.h>

#include <optional>

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/screens/ShopMessageBox.h"
#include "tests/game/shop/ShopFixture.h"

namespace ShopTests {
namespace {

class ShopMessageBoxTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        Sync();
        gv::Instance()->RecoverGasolineGem = 5;
        gv::Instance()->RecoverSupporterGem = 5;
        gv::Instance()->ExtendWeaponGem = 5;
        gv::Instance()->ExtendBikeGem = 5;
    }
    // Opens the offer for `kind`, answers its question with Yes (or No) and runs until the handler has its answer.
    std::optional<MessageBox::Selected> Answer(ShopMessageBox::Shop kind, bool yes) {
        std::optional<MessageBox::Selected> got;
        ShopMessageBox::open(kind, [&](MessageBox::Selected s) { got = s; }, System::String());
        EXPECT_TRUE(box->isShowing());
        yes ? box->onClick_Yes() : box->onClick_No();
        RunUntil([&] { return got.has_value() || (box->isShowing() && BoxMessage().rfind("Done", 0) == 0); }, 10);
        if (!got && box->isShowing() && BoxMessage().rfind("Done", 0) == 0) {
            result = BoxMessage();
            box->onClick_Ok();
        }
        RunUntil([&] { return got.has_value(); }, 2);
        return got;
    }
    std::string result;
};

TEST_F(ShopMessageBoxTest, ACoveredOfferSpendsTheGemsOnceAndAnswersOkAfterItsResult) {
    gv::Instance()->My->Crystal = 30;
    EXPECT_EQ(Answer(ShopMessageBox::Shop::RecoverStamina, true), MessageBox::Selected::Ok);
    EXPECT_EQ(Count("/use_crystal"), 1);
    const ReplyMap data = LastData("/use_crystal");
    ASSERT_NE(data.Find("purpose"), nullptr);
    EXPECT_EQ(data.Find("purpose")->AsInt() ? *data.Find("purpose")->AsInt() : -1, 2);
    EXPECT_EQ(result, "Done: Refill the gasoline. " + std::to_string(gv::Instance()->My->Crystal) + " gems left.");

    EXPECT_EQ(Answer(ShopMessageBox::Shop::RecoverStamina, false), MessageBox::Selected::No);
    EXPECT_EQ(Count("/use_crystal"), 1) << "No sends nothing";
}

TEST_F(ShopMessageBoxTest, AShortBalanceOrTheSupportersRecoveryAnswersYesWithoutARequest) {
    gv::Instance()->My->Crystal = 1;
    EXPECT_EQ(Answer(ShopMessageBox::Shop::ExtendWeapon, true), MessageBox::Selected::Yes);
    gv::Instance()->My->Crystal = 30;
    EXPECT_EQ(Answer(ShopMessageBox::Shop::RecoverSupport, true), MessageBox::Selected::Yes);
    EXPECT_EQ(Count("/use_crystal"), 0);
}

TEST_F(ShopMessageBoxTest, ARefusedRequestAnswersNo) {
    gv::Instance()->My->Crystal = 30;
    InjectCode("/use_crystal", 39);
    std::optional<MessageBox::Selected> got;
    ShopMessageBox::open(ShopMessageBox::Shop::ExtendBike, [&](MessageBox::Selected s) { got = s; },
                         System::String());
    box->onClick_Yes();
    // The request's error box comes first; closing it lets the failure reach the offer.
    ASSERT_TRUE(RunUntil([&] { return got.has_value() || box->isShowing(); }, 10));
    for (int i = 0; i < 5 && !got; ++i) {
        if (box->isShowing())
            box->onClick_Ok();
        RunUntil([&] { return got.has_value(); }, 2);
    }
    EXPECT_EQ(got, MessageBox::Selected::No);
    EXPECT_EQ(Count("/use_crystal"), 1);
}

// A price the global values never brought (0) is no offer: neither a spend nor the gem shop, whatever the balance.
TEST_F(ShopMessageBoxTest, AnOfferWithoutItsPriceIsRefusedBeforeItIsAsked) {
    gv::Instance()->ExtendFriendGem = 0;
    for (const int64_t gems : {0, 30}) {
        gv::Instance()->My->Crystal = gems;
        std::optional<MessageBox::Selected> got;
        ShopMessageBox::open(ShopMessageBox::Shop::ExtendFriend, [&](MessageBox::Selected s) { got = s; },
                             System::String());
        EXPECT_EQ(got, MessageBox::Selected::No) << gems;
        EXPECT_FALSE(box->isShowing()) << gems;
    }
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(Count("/use_crystal"), 0);
}

} // namespace
} // namespace ShopTests
