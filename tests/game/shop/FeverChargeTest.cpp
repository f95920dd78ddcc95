// The fever gauge's charge against the test game server (one gem fills the gauge): the question's texts by the gems
// held, the charge sent with purpose 6 only on Yes, the gauge and its notice after the reply, and the failure boxes
// (39 no gem, by the server's own state; 41 injected) with the common dialog's Retry for any other code.

#include <gtest/gtest.h>

#include "game/custom/UI_Fever.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "tests/game/shop/ShopFixture.h"

namespace ShopTests {
namespace {

class FeverChargeTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        Sync();
        Obj<TavroEngine::GameObject> go = MakeGroup("UI_Fever", Obj<TavroEngine::GameObject>());
        gauge = go->AddComponent<UI_Fever>();
        gauge->feverFriendLabel = MakeGroup("Friend", go)->AddComponent<UILabel>();
        gauge->feverGaugeLabel = MakeGroup("State", go)->AddComponent<UILabel>();
        gauge->feverGaugeSlider = MakeGroup("Gauge", go)->AddComponent<UISlider>();
        gauge->feverLimitTime = MakeGroup("LimitTime", go);
        gauge->feverLimitTime->AddComponent<UILabel>();
        gv::Instance()->MyFeverInfo = std::make_shared<FeverTime>();
        gv::Instance()->MyFeverInfo->Point = 5000;
        gauge->setFeverStatus();
        Frame();
    }
    void SetGems(int64_t gems) {
        gv::Instance()->My->Crystal = gems;
        server->SetCrystals(gems);
    }
    // The charge asked and answered Yes, then the reply's box.
    void ChargeAndWait() {
        const int sent = Count("/use_crystal");
        gauge->onClick_ChargePoint();
        ASSERT_TRUE(box->isShowing());
        box->onClick_Yes();
        ASSERT_TRUE(RunUntil([&] { return Count("/use_crystal") > sent && box->isShowing(); }, 10));
    }

    Obj<UI_Fever> gauge;
};

// The question tells the one gem, the gems held and those left; it does not check the count (none held still asks,
// and the count left goes below 0). No sends nothing.
TEST_F(FeverChargeTest, TheQuestionByTheGemsHeld) {
    const struct {
        int64_t gems;
        const char* message;
    } rows[] = {
        {30, "Spend 1 gem to charge?\nGems 30 -> 29"},
        {1, "Spend 1 gem to charge?\nGems 1 -> 0"},
        {0, "Spend 1 gem to charge?\nGems 0 -> -1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gems);
        SetGems(row.gems);
        gauge->onClick_ChargePoint();
        ASSERT_TRUE(box->isShowing());
        EXPECT_EQ(box->Caption().ToUTF8(), "Charge the fever");
        EXPECT_EQ(BoxMessage(), row.message);
        box->onClick_No();
    }
    RunFor(0.2);
    EXPECT_EQ(Count("/use_crystal"), 0);
}

// Yes spends one gem with purpose 6: the reply's fever record fills the gauge and its notice shows.
TEST_F(FeverChargeTest, AChargeFillsTheGauge) {
    SetGems(30);
    EXPECT_FLOAT_EQ(gauge->feverGaugeSlider->value(), 0.5f);
    ChargeAndWait();
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 6);
    EXPECT_EQ(BoxMessage(), "The fever gauge is charged.");
    EXPECT_FLOAT_EQ(gauge->feverGaugeSlider->value(), 1.0f);
    EXPECT_EQ(gv::Instance()->MyFeverInfo->Point, 10000);
    EXPECT_EQ(gv::Instance()->My->Crystal, 29);
    box->onClick_Ok();
}

// The failures: the gauge keeps its fill; 39 and 41 give their boxes, any other code the common dialog, whose Retry
// sends the same charge again.
TEST_F(FeverChargeTest, TheFailureBoxes) {
    SetGems(0);
    ChargeAndWait(); // the server's own refusal: no gem
    EXPECT_EQ(BoxMessage(), "Not enough gems.");
    EXPECT_EQ(box->Caption().ToUTF8(), "Error");
    box->onClick_Ok();
    SetGems(30);
    InjectCode("/use_crystal", 41);
    ChargeAndWait();
    EXPECT_EQ(BoxMessage(), "That offer is not on sale.");
    box->onClick_Ok();
    EXPECT_FLOAT_EQ(gauge->feverGaugeSlider->value(), 0.5f);

    InjectCode("/use_crystal", 225);
    ChargeAndWait();
    box->onClick_Ok(); // the common dialog's Retry
    ASSERT_TRUE(RunUntil([&] { return Count("/use_crystal") == 4 && box->isShowing(); }, 10));
    EXPECT_EQ(BoxMessage(), "The fever gauge is charged.");
    EXPECT_EQ(TestGameServer::WholeOf(*LastData("/use_crystal").Find("purpose")), 6);
}

} // namespace
} // namespace ShopTests
