// The paid spin against the test game server: one "/draw_roulette" per spin, the roulette's gems charged, the reply
// turned into prize lines; a roulette that has not started answers 256, which returns to the menu; a missing
// ticket is refused. Also the paid roulette's step after the selection.

#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/cResultRoulette.h"
#include "tests/game/network/NetworkTestSupport.h"
#include "tests/game/uikit/KitPrefsStore.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace Tovrin1::Duel {
namespace {

class PaidRouletteServerTest : public NetworkFixture {
protected:
    void SetUp() override {
        // The prize names are looked up in the localisation, which reads the stored language.
        EnsureScriptHostStarted();
        UIKitTests::InstallMemoryPrefs();
        NetworkFixture::SetUp();
        Tovrin1::Network::RequestHelper::createDefaultTable();
        server->OpenSession("roulette-session", "0123456789abcdef");
        gv::Instance()->SessionId = std::string("roulette-session");
        gv::Instance()->SharedKey = std::string("0123456789abcdef");
    }
    void TearDown() override {
        NetworkFixture::TearDown();
        UIKitTests::RemoveMemoryPrefs();
    }
    std::shared_ptr<cChargeRouletteListener> Spin(const char* id, const Tovrin1::Model::Item* ticket = nullptr) {
        auto listener = std::make_shared<cChargeRouletteListener>();
        Tovrin1::Network::RequestHelper::roulette(listener, std::string(id), ticket);
        EXPECT_TRUE(RunUntil([&] { return listener->IsEnd; }));
        return listener;
    }
    int Calls(const std::string& line) const {
        int n = 0;
        for (const auto& l : server->LogLines())
            n += l.rfind(line, 0) == 0 ? 1 : 0;
        return n;
    }
};

// A spin charges its gems once and credits the prizes of the pocket it hits (101's pocket 3: Kor 2000; 102's pocket
// 7: an ingredient, Kor 4000 and 12 gems), which the next figures show.
TEST_F(PaidRouletteServerTest, ASpinChargesItsGemsOnceAndBringsItsPrizeLines) {
    const int64_t gems = server->Crystal();
    const int64_t kor = server->Kor();
    ASSERT_GE(gems, 25) << "the fixture player affords both roulettes";
    const auto twelve = Spin("101");
    ASSERT_TRUE(twelve->IsSuccess);
    ASSERT_NE(twelve->RouletteData, nullptr) << CapturedLog();
    EXPECT_EQ(twelve->HitPocket(), 3);
    EXPECT_EQ(twelve->RouletteData->StoppableIndexes, (std::vector<int64_t>{3}));
    EXPECT_EQ(twelve->RouletteData->ChargeItems[0].size(), 2u);
    EXPECT_EQ(twelve->RouletteData->ChargeItems[3].size(), 1u);
    EXPECT_EQ(server->Crystal(), gems - 10);
    EXPECT_EQ(server->Kor(), kor + 2000);
    EXPECT_EQ(Calls("/draw_roulette http=200 result=0"), 1);

    const auto thirty = Spin("102");
    ASSERT_NE(thirty->RouletteData, nullptr);
    for (const auto& line : thirty->RouletteData->ChargeItems)
        EXPECT_EQ(line.size(), 3u);
    EXPECT_EQ(server->Crystal(), gems - 25 + 12);
    EXPECT_EQ(server->Kor(), kor + 6000);

    // Short of gems: refused, nothing charged.
    server->SetCrystals(14);
    const auto shortOfGems = Spin("102");
    EXPECT_FALSE(shortOfGems->IsSuccess);
    EXPECT_EQ(shortOfGems->ErrorCode, 39);
    EXPECT_EQ(server->Crystal(), 14);
    EXPECT_EQ(server->Kor(), kor + 6000);
    EXPECT_EQ(Calls("/draw_roulette"), 3);
}

TEST_F(PaidRouletteServerTest, ARouletteNotStartedReturnsToTheMenuAndATicketMustBeHeld) {
    const int64_t gems = server->Crystal();
    const auto closed = Spin("103");
    EXPECT_FALSE(closed->IsSuccess);
    EXPECT_EQ(closed->ErrorCode, 256);
    EXPECT_TRUE(closed->ReturnToMenu);
    EXPECT_FALSE(closed->IsRetry);
    EXPECT_EQ(server->Crystal(), gems);
    EXPECT_EQ(Calls("/draw_roulette http=200 result=256"), 1);

    // A spin with a ticket the roulette does not take (101 has none) is refused and charges nothing.
    Tovrin1::Model::Item ticket;
    ticket.Count = 1;
    const auto noTicket = Spin("101", &ticket);
    EXPECT_FALSE(noTicket->IsSuccess);
    EXPECT_EQ(noTicket->ErrorCode, 258);
    EXPECT_EQ(server->Crystal(), gems);
    // 102's ticket is one the fixture player holds: the spin takes it instead of the gems (and its pocket's 12 gems
    // are won).
    const auto withTicket = Spin("102", &ticket);
    EXPECT_TRUE(withTicket->IsSuccess) << withTicket->ErrorCode;
    EXPECT_EQ(server->Crystal(), gems + 12);
}

TEST(PaidRouletteStepTest, TheStepAfterTheSelection) {
    using Phase = cResultRoulette::eChargePhase;
    const struct {
        bool cancel;
        int64_t gems;
        bool ticket, online;
        int64_t gifts, limit;
        Phase next;
    } cases[] = {
        {true, 500, false, true, 0, 100, Phase::End},
        {false, 29, false, true, 0, 100, Phase::GemShop},
        {false, 29, true, true, 0, 100, Phase::ConfirmPay},   // the ticket pays
        {false, 30, false, true, 94, 100, Phase::ConfirmPay}, // limit - 6
        {false, 30, false, true, 95, 100, Phase::CautionGiftBox},
        {false, 30, false, false, 95, 100, Phase::ConfirmPay}, // offline: no gift box
    };
    for (const auto& c : cases)
        EXPECT_EQ(cResultRoulette::nextAfterSelect(c.cancel, c.gems, 30, c.ticket, c.online, c.gifts, c.limit), c.next)
            << c.gems << " " << c.gifts;
}

} // namespace
} // namespace Tovrin1::Duel
