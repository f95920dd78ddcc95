// The paid roulette's header (asset ids, names, switching), its pocket covers, and its offline run step by step.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/mb2dMotion.h"
#include "game/data/model/RaidRows.h"
#include "game/model/cPlayerWealth.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRewardThumbnail.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/uikit/Localization.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

class mbChargeRouletteHeaderTest : public RouletteSceneTest {};

TEST_F(mbChargeRouletteHeaderTest, AssetIdsAreSixDigitsAndAnIdThatIsNoNumberGivesZeros) {
    const struct {
        NString id;
        const char* asset;
    } cases[] = {
        {std::string("7"), "000007"},
        {std::string("123456"), "123456"},
        {std::string("1234567"), "1234567"},
        {std::string("x7"), "000000"},
        {std::string("-3"), "000000"},
        {std::string(""), "000000"},
        {NString(), "000000"},
        {std::string("99999999999999999999"), "000000"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(mbChargeRouletteHeader::assetIdOf(c.id), c.asset) << c.id.value_or("(none)");
        EXPECT_EQ(log.Contains("not a number"), std::string(c.asset) == "000000");
    }
}

TEST_F(mbChargeRouletteHeaderTest, NamesAndSwitchingOverTheMenusList) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    gv& g = gv::Create();
    g.ChargeRouletteInfoList = std::make_shared<std::vector<std::shared_ptr<Tovrin1::Model::RouletteInfo>>>();
    for (const char* id : {"1", "2", "7"}) {
        auto info = std::make_shared<Tovrin1::Model::RouletteInfo>();
        info->Id = std::string(id);
        info->RouletteName = std::string("Roulette_") + id;
        g.ChargeRouletteInfoList->push_back(info);
    }
    const Obj<mbChargeRouletteHeader> header = mbChargeRouletteHeader::createObject(nullptr, 0);
    EXPECT_EQ(header->m_AssetList, (std::vector<std::string>{"000001", "000002", "000007"}));
    EXPECT_EQ(header->getRouletteName(2), "Roulette_7");
    EXPECT_EQ(header->getRouletteName(9), "Roulette_7") << "clamped";
    EXPECT_EQ(header->PrevIndex(), 2);
    header->tappedNeighbor(-1);
    EXPECT_EQ(header->SelectIndex, 2);
    header->tappedNeighbor(1);
    EXPECT_EQ(header->SelectIndex, 2) << "ignored while sliding";
    for (int i = 0; i < 20; ++i)
        Step();
    header->set_SelectLock(true);
    header->tappedNeighbor(1);
    EXPECT_EQ(header->SelectIndex, 2) << "ignored while locked";
    header->set_SelectLock(false);
    header->tappedNeighbor(1);
    EXPECT_EQ(header->SelectIndex, 0);
}

// One title part per roulette, the selected one shown; a switch slides the new title in from the side of the tap
// and the old one out by the other, linearly over a quarter second, and the header takes the next tap only once
// both have arrived. The bar is as long as the title and 200 more, 416 at least.
TEST_F(mbChargeRouletteHeaderTest, TitlePartsSlideInAndOutOnASwitch) {
    const Obj<mbChargeRouletteHeader> header = mbChargeRouletteHeader::createObject(nullptr, 0);
    ASSERT_EQ(header->m_Parts.size(), 2u);
    const Obj<mbChargeRouletteHeaderParts> first = header->m_Parts[0], second = header->m_Parts[1];
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(second->m_AssetName, "test");
    EXPECT_EQ(second->m_RouletteName, header->getRouletteName(1));
    EXPECT_EQ(first->transform()->parent(), header->transform());

    header->tappedNeighbor(-1);
    EXPECT_EQ(header->SelectIndex, 1);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_TRUE(second->IsMoving() && first->IsMoving());
    EXPECT_EQ(second->m_MoveStartPoint, TavroEngine::Vector3(-1200, 0, 0));
    EXPECT_EQ(second->m_MoveEndPoint, TavroEngine::Vector3(0, 0, 0));
    EXPECT_EQ(first->m_MoveEndPoint, TavroEngine::Vector3(1200, 0, 0));
    Step(0.125f);
    EXPECT_NEAR(second->transform()->localPosition().x, -600, 120) << "halfway, linearly";
    header->tappedNeighbor(1);
    EXPECT_EQ(header->SelectIndex, 1) << "no switch while sliding";
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(second->transform()->localPosition(), TavroEngine::Vector3(0, 0, 0));
    EXPECT_EQ(first->transform()->localPosition(), TavroEngine::Vector3(1200, 0, 0));
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "the old title stays, off screen";
    EXPECT_FALSE(header->m_Moving);

    for (auto [width, length] : {std::pair{0.0f, 416.0f}, {216.0f, 416.0f}, {300.0f, 500.0f}})
        EXPECT_EQ(mbChargeRouletteHeaderParts::BarLength(width), length) << width;
}

TEST_F(mbChargeRouletteHeaderTest, ADevelopmentStartNamesItsTwoRoulettesWithTheBuiltInFallback) {
    const Obj<mbChargeRouletteHeader> header = mbChargeRouletteHeader::createObject(nullptr, 0);
    EXPECT_EQ(header->m_AssetList, (std::vector<std::string>{"000001", "test"}));
    EXPECT_EQ(header->getRouletteName(1), "\u30eb\u30fc\u30ec\u30c3\u30c8\u540d");
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {
namespace {

// The paid roulette offline, step by step: selection, confirmation, the spin stopped by taps, back to the selection,
// and out.
class PaidRouletteFlowTest : public RouletteSceneTest {
protected:
    bool Until(const Ref<cResultRoulette>& r, cResultRoulette::eChargePhase phase) {
        return StepUntil(
            [&] {
                r->update();
                return r->m_ChargePhase == phase;
            },
            30);
    }
};

TEST_F(PaidRouletteFlowTest, OfflineSpinStopsOnItsDrawnPocketAndReturnsToTheSelection) {
    using Phase = cResultRoulette::eChargePhase;
    // The prize message is a composite format: escaped braces stay single.
    Localization::LoadCSV(std::string_view("KEY,English\n"
                                           "Message_ChargeRoulette_ItemGet,{{{0}}} won\n"
                                           "Message_ChargeRoulette_ItemGetDefault,a prize\n"));
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(nullptr, true);
    EXPECT_EQ(r->m_FirstTurnOffset, 0);
    EXPECT_FLOAT_EQ(r->getTableTurn(), -180.0f);
    r->update();
    ASSERT_NE(r->m_ChargeRouletteHeader, nullptr);
    EXPECT_EQ(r->ChargePrice(), 100) << "offline price";
    EXPECT_FALSE(r->m_ChargeRouletteHeader->SelectLock()) << "the header may switch while choosing";
    r->decide();
    ASSERT_TRUE(Until(r, Phase::ConfirmPay)) << "offline: no gift-box caution";
    EXPECT_TRUE(r->m_ChargeRouletteHeader->SelectLock());
    // The confirmation's window unfolds before its buttons take the answer.
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_ChargeWindow != nullptr && r->m_ChargeWindow->transform()->localScale().y == 1.0f;
        },
        30));
    EXPECT_EQ(r->m_ChargeWindow->name(), System::String(u"tutorial_window"));
    Step();
    r->update();
    EXPECT_EQ(r->m_ChargeWindowText, "Message_ChargeRoulette_ConfirmPay") << "no texts loaded: the key";
    r->decide();
    ASSERT_TRUE(Until(r, Phase::Demonstration));
    EXPECT_EQ(r->m_ChargeWindow, nullptr) << "folded and destroyed with its buttons";
    EXPECT_TRUE(r->m_ChargeButtons.empty());
    // Paid off the local gems at the offline price; each pocket shows its prizes (offline, in the frame the
    // confirmation closed), spread sideways by their count from the next frame on.
    const auto spreading = [&] {
        int moving = 0;
        for (const auto& line : r->m_ChargeItemThumbnails)
            for (const auto& card : line)
                moving += card != nullptr && card->isMoving();
        return moving;
    };
    ASSERT_NE(r->m_ChargeItemThumbnails[0][0], nullptr);
    EXPECT_EQ(Tovrin1::GM::cUserData::instance()->crystal(), 899);
    EXPECT_EQ(spreading(), 0);
    EXPECT_FALSE(r->m_ChargeRouletteHeader->gameObject()->activeSelf()) << "the spin hides the header";
    Step();
    r->update();
    EXPECT_GT(spreading(), 0);
    // The start caption's belt unfolds, with or without its sprite (this scene has no atlas).
    const Obj<mb2dBand> belt = r->m_Parent->GetComponentInChildren<mb2dBand>();
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->transform()->parent(), r->m_Parent->transform());
    for (int i = 0; i < 3; ++i) {
        Step();
        r->update();
    }
    Tap();                         // starts the spotlight
    for (int i = 0; i < 75; ++i) { // 0.75 s of acceleration, then half a second of the steady spin
        Step();
        r->update();
    }
    const float turning = r->getSpotLightTurn();
    Step();
    r->update();
    EXPECT_NE(r->getSpotLightTurn(), turning) << "the spotlight turns";
    Tap(); // stops it
    ASSERT_EQ(r->m_RouletteData->StoppableIndexes.size(), 1u);
    const int32_t won = int32_t(r->m_RouletteData->StoppableIndexes[0]);
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return !r->m_ChargePrizeText.empty();
        },
        1200));
    EXPECT_EQ(r->m_RouletteData->LotteryIndex, won);
    const float off = cResultRoulette::sliceAngle(r->getSpotLightTurn() - 36.0f * float(won));
    EXPECT_TRUE(off < 0.01f || off > 359.99f) << "the spotlight stands on the won pocket: " << off;
    for (int32_t i = 0; i < 10; ++i) {
        if (i != won && r->m_ChargeItemThumbnails[i][0] != nullptr) {
            EXPECT_NE(r->m_ChargeItemThumbnails[i][0]->getStatus(), cRewardThumbnail::eStatus::Steady) << i;
        }
    }
    EXPECT_EQ(r->m_ItemUnions[won]->transform()->parent(), nullptr) << "the won pocket's prizes are lifted";
    EXPECT_EQ(r->m_ChargePrizeText, "{a prize} won");
    Tap();
    ASSERT_TRUE(Until(r, Phase::SelectRoulette));
    r->update();
    EXPECT_TRUE(r->m_ChargeRouletteHeader->gameObject()->activeSelf()) << "the next selection shows the header";
    EXPECT_FALSE(r->m_ChargeRouletteHeader->SelectLock());
    r->cancel();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->IsEnd();
        },
        60));
    EXPECT_EQ(r->m_ChargePhase, Phase::End);
    r->Finalize();
    Localization::set_dictionary(nullptr);
}

// The full gift box's window ends on a tap released anywhere: the press alone leaves it waiting, as the menus'
// one-button boxes do.
TEST_F(PaidRouletteFlowTest, TheFullGiftBoxEndsOnATapReleased) {
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    gv::Create();
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(nullptr, true);
    r->update();
    IEnumerator step = r->coroutineChargeGiftBoxFull();
    // One frame as the roulette's update runs it: the taps latched first.
    const auto frame = [&](std::optional<bool> button) {
        if (button)
            input->SetKeyState(kMouseButtonKeyBase, *button);
        Step();
        Common::Update();
        const bool going = step.MoveNext();
        input->ClearFrameInput();
        return going;
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            frame(std::nullopt);
            return r->m_ChargeWindow != nullptr && r->m_ChargeWindow->transform()->localScale().y == 1.0f;
        },
        30));
    EXPECT_TRUE(frame(std::nullopt)) << "open, waiting";
    EXPECT_TRUE(frame(true)) << "pressed";
    EXPECT_TRUE(frame(std::nullopt)) << "held";
    EXPECT_FALSE(frame(false)) << "released";
    EXPECT_EQ(r->m_ChargePhase, cResultRoulette::eChargePhase::End);
    EXPECT_EQ(gv::Instance()->ReturnMenu.value_or(""), "Menu_Home_GiftBox");
    r->Finalize();
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

} // namespace
} // namespace Tovrin1::Duel

#include "game/roulette/mbChargeRouletteAnonymous.h"

namespace Tovrin1::Duel {
namespace {

class mbChargeRouletteAnonymousTest : public RouletteSceneTest {};

TEST_F(mbChargeRouletteAnonymousTest, CoversLiftOffFadingAndComeBack) {
    EXPECT_EQ(mbChargeRouletteAnonymous::createObject(nullptr), nullptr);
    const Obj<mbChargeRouletteAnonymous> cover =
        mbChargeRouletteAnonymous::createObject(TavroEngine::GameObject::Create(System::String(u"Pillar")));
    ASSERT_NE(cover, nullptr);
    cover->eject();
    Step(0.125);
    EXPECT_NEAR(cover->height(), 35.0f, 1e-3f);
    EXPECT_NEAR(cover->alpha(), 0.5f, 1e-4f);
    Step(0.2);
    EXPECT_EQ(cover->height(), 70.0f);
    EXPECT_EQ(cover->alpha(), 0.0f);
    EXPECT_EQ(cover->m_Direction, 0);
    // Entering right after an ejection starts from the top.
    cover->eject();
    cover->enter();
    Step(0.025);
    EXPECT_NEAR(cover->height(), 63.0f, 1e-3f);
    Step(0.3);
    EXPECT_EQ(cover->height(), 0.0f);
    EXPECT_EQ(cover->alpha(), 1.0f);
}

} // namespace
} // namespace Tovrin1::Duel
