// The reward roulette's rules: prices, the links of bought pockets, the stop decision, the draw's repairs, the stop
// record of a restart, a whole spin stopped by a tap, and the prize cards on the pockets.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/InputManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Time.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/cFade.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cMisc.h"
#include "game/menu/widgets/UI_Common.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/renderer/Renderer.h"
#include "game/sys/cLayout.h"
#include "game/sys/cCoordinate.h"
#include "game/roulette/cRewardThumbnail.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/roulette/mbRouletteStage.h"
#include "game/roulette/mbRouletteRareDrop.h"
#include "game/roulette/mbRouletteStopMarker.h"
#include "game/duel/Common.h"
#include "game/duel/mbLoomObjects.h"
#include "game/model/cPlayerWealth.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/uikit/Localization.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Tovrin1::Duel {
namespace {

using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRouletteData;
using Tovrin1::GM::cRouletteDataPtr;

std::shared_ptr<cRewardItem> Ingredient(int32_t id, int32_t count) {
    auto item = std::make_shared<cRewardItem>();
    item->setIngredient(id, count);
    return item;
}

cRouletteDataPtr Draw(std::vector<int64_t> stoppable) {
    auto data = std::make_shared<cRouletteData>();
    for (int32_t i = 0; i < 10; ++i)
        data->NormalItems.push_back(Ingredient(100 + i, 1));
    data->StoppableIndexes = std::move(stoppable);
    data->MaxBonusPoint = 100;
    return data;
}

// Pocket statuses as letters: F won, S selectable, U unselectable, R reserved.
std::string Statuses(const cResultRoulette& r) {
    std::string s;
    for (const auto status : r.m_Statuses)
        s += "FSUR"[int32_t(status)];
    return s;
}

void SetStatuses(cResultRoulette& r, const std::string& s) {
    for (int32_t i = 0; i < 10; ++i)
        r.m_Statuses[i] = eThumbnailStatus(std::string("FSUR").find(s[i]));
}

// The roulette's dimming plane as a plain object (without the quad it draws with); the caller destroys it.
Obj<TavroEngine::GameObject> InstallPlainFadePlane() {
    struct PlainFade : Tovrin1::Sys::cFade3D {
        explicit PlainFade(Obj<TavroEngine::GameObject> plane) { m_obj = std::move(plane); }
    };
    mbRouletteManager::Fade =
        std::make_shared<PlainFade>(TavroEngine::GameObject::Create(System::String(u"Fade3D")));
    return mbRouletteManager::Fade->obj();
}

class cResultRouletteTest : public RouletteSceneTest {
protected:
    // The decision windows' texts.
    static void LoadWindowTexts() {
        Localization::LoadCSV(std::string_view("KEY,English\n"
                                               "roulette_caution_use_gems,Use {0} gems for {1} prizes?\n"
                                               "roulette_caution_gem_lack,Not enough gems.\n"));
    }
    void TearDown() override {
        Localization::set_dictionary(nullptr);
        RouletteSceneTest::TearDown();
    }
    Ref<cResultRoulette> Make(cRouletteDataPtr data) { return MakeRef<cResultRoulette>(std::move(data), false); }
    // Runs the roulette until the ring has stopped and the selection takes picks (or `frames` pass).
    bool StepUntilSelect(cResultRoulette& r, int frames = 10) {
        return StepUntil(
            [&] {
                r.update();
                return r.m_Phase == cResultRoulette::ePhase::Select;
            },
            frames);
    }
    // Runs the roulette until the decision's window has closed again (or `frames` pass).
    bool StepUntilWindowClosed(cResultRoulette& r, int frames = 30) {
        return StepUntil(
            [&] {
                r.update();
                return r.windowObject() == nullptr;
            },
            frames);
    }
    // Runs the roulette until the decision's window is open and takes answers (or `frames` pass).
    bool StepUntilWindow(cResultRoulette& r, int frames = 30) {
        return StepUntil(
            [&] {
                r.update();
                return r.windowWaits();
            },
            frames);
    }
    // After the decision: the confirmation answered OK, then a tap on the result list once it shows; true once
    // the run has ended.
    bool ConfirmAndClose(cResultRoulette& r, int frames = 400) {
        return StepUntil(
            [&] {
                r.update();
                if (r.windowWaits())
                    r.decide();
                if (r.m_ResultShown)
                    ClickHalf();
                return r.IsEnd();
            },
            frames);
    }
};

TEST_F(cResultRouletteTest, PricesFromTheBuiltInTableAndPerCountServerValues) {
    EXPECT_EQ(cResultRoulette::calcGem(0), 0);
    EXPECT_EQ(cResultRoulette::calcGem(-3), 0);
    const int32_t builtIn[] = {16, 34, 50, 100, 200, 300, 300, 4000, 4999};
    for (int32_t n = 1; n <= 9; ++n)
        EXPECT_EQ(cResultRoulette::getPrice(n), builtIn[n - 1]) << n;
    EXPECT_EQ(cResultRoulette::getPrice(10), -1);

    // A server value replaces its own count only; 0 or less falls back for that count.
    gv& g = gv::Create();
    g.RouletteUseGem1 = 20;
    g.RouletteUseGem2 = 0;
    g.RouletteUseGem3 = -5;
    g.RouletteUseGem9 = 8000;
    const struct { int32_t count, total; } totals[] = {{1, 20}, {2, 50}, {3, 100}, {4, 200}, {9, 8000}, {12, 8000}};
    for (const auto& c : totals)
        EXPECT_EQ(cResultRoulette::calcGem(c.count), c.total) << c.count;
    EXPECT_EQ(cResultRoulette::getPrice(1), 20);
    EXPECT_EQ(cResultRoulette::getPrice(2), 30);
    EXPECT_EQ(cResultRoulette::getPrice(9), 3000) << "8000 against the built-in 5000 for eight";
}

// One run of reservations around won pocket 4: each step's statuses and purchase orders.
TEST_F(cResultRouletteTest, ReservedPocketsStayLinkedToTheWonPocket) {
    const Ref<cResultRoulette> r = Make(Draw({4}));
    SetStatuses(*r, "SSSSFSSSSS");
    const struct Step {
        const char* action;
        int32_t pocket;
        const char* statuses;
        std::array<int32_t, 10> orders;
    } steps[] = {
        {"link", -1, "UUUSFSUUUU", {}},
        {"reserve", 5, "UUUSFRSUUU", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"reserve", 6, "UUUSFRRSUU", {0, 0, 0, 0, 0, 1, 2, 0, 0, 0}},
        // Releasing 5 cuts 6 loose: it loses its order and becomes unselectable.
        {"release", 5, "UUUSFSUUUU", {}},
        {"reserve", 3, "UUSRFSUUUU", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        // Filling to 8 takes the shorter way round (5, 6, 7, 8), numbered after the one already bought.
        {"fill", 8, "UUSRFRRRRS", {0, 0, 0, 1, 0, 2, 3, 4, 5, 0}},
        {"release", 6, "UUSRFRSUUU", {0, 0, 0, 1, 0, 2, 0, 0, 0, 0}},
        {"clear", -1, "UUUSFSUUUU", {0, 0, 0, 1, 0, 2, 0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        const std::string action = s.action;
        if (action == "link")
            r->updateThumbnailLink();
        else if (action == "reserve")
            r->select(s.pocket, true);
        else if (action == "release")
            r->select(s.pocket, false);
        else if (action == "fill")
            r->selectFill(s.pocket);
        else
            r->unselectAll();
        r->updateCrystalNumber();
        EXPECT_EQ(Statuses(*r), s.statuses) << action << " " << s.pocket;
        EXPECT_EQ(r->m_PriceNums, s.orders) << action << " " << s.pocket;
    }
    EXPECT_EQ(r->m_NecessaryGem, 0);
}

TEST_F(cResultRouletteTest, RoutesAndFillsFromTheWonPocket) {
    const Ref<cResultRoulette> r = Make(Draw({0}));
    SetStatuses(*r, "FSUUUUUUUS");
    // Equal distance both ways: direction 1.
    r->selectFill(5);
    EXPECT_EQ(Statuses(*r), "FRRRRRSUUS");
    EXPECT_EQ(r->m_PriceNums, (std::array<int32_t, 10>{0, 1, 2, 3, 4, 5, 0, 0, 0, 0}));

    SetStatuses(*r, "UUUUFRUUUU");
    EXPECT_EQ(r->listupRoute(7, 1), (std::vector<int32_t>{6, 7})) << "reserved pockets are passed over";
    EXPECT_TRUE(r->listupRoute(5, 1).empty()) << "a reserved target is not collected";
    EXPECT_EQ(r->listupRoute(4, -1).size(), 8u) << "at most nine steps, the reserved one left out";
    EXPECT_TRUE(r->listupRoute(10, 1).empty());
    EXPECT_TRUE(r->listupRoute(3, 2).empty());

    // Without a won pocket the links change nothing.
    SetStatuses(*r, "SSSSSRSSSS");
    LogCapture log;
    r->updateThumbnailLink();
    EXPECT_EQ(Statuses(*r), "SSSSSRSSSS");
    EXPECT_TRUE(log.Contains("fix is not exist"));
    r->select(-1, true);
    EXPECT_TRUE(log.Contains("index is invalid:-1"));
}

TEST_F(cResultRouletteTest, GottenPrizesMergeByKindAndIdOverTheWonAndBoughtPockets) {
    cRouletteDataPtr data = Draw({0});
    data->NormalItems[3] = Ingredient(7, 2);
    data->NormalItems[4] = Ingredient(7, 3); // the same prize as pocket 3: counts add
    data->Treasures = {Ingredient(7, 1), Ingredient(8, 1), Ingredient(9, 1)};
    data->TreasureIndexes = {4, 9, 5};
    data->RareDrops = std::make_shared<std::vector<std::shared_ptr<cRewardItem>>>(
        std::vector<std::shared_ptr<cRewardItem>>{Ingredient(60, 1), Ingredient(61, 1)});
    data->RareDropIndexes = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 0});
    const Ref<cResultRoulette> r = Make(data);
    SetStatuses(*r, "UUSRFRSUUU"); // won 4, bought 3 and 5
    const auto gotten = r->collectPrizes();
    ASSERT_EQ(gotten.size(), 4u);
    EXPECT_EQ(gotten[0]->ID, 7);
    EXPECT_EQ(gotten[0]->Number, 6) << "pockets 3 and 4 and the bonus item at 4";
    EXPECT_EQ(gotten[1]->ID, 105);
    EXPECT_EQ(gotten[2]->ID, 9) << "the bonus item at 5; the one at 9 is not won";
    EXPECT_EQ(gotten[3]->ID, 60) << "the rare drop at 3; the one at 0 is not won";
    EXPECT_EQ(data->NormalItems[3]->Number, 2) << "the draw keeps its own counts";
}

TEST_F(cResultRouletteTest, StopDecisionTakesTheCandidateWithTheSmallestTurnLeft) {
    const struct {
        std::vector<int64_t> stoppable;
        float turn;
        int32_t chosen;
    } cases[] = {
        {{0, 3, 6}, 0, 1},   // differences 0, -108 and 144
        {{0, 3, 6}, 360, 1}, // the engine's 0 to 360 folds the same
        {{0, 5}, 180, 0},    // -180 against 0
        {{7, 9}, 0, 1},      // 108 against 36: the smaller one
        {{2, 2}, 0, 0},      // equal: the first
        {{12, 7}, 0, 1},     // the repair's -1 is never chosen
        {{-4, 30}, 0, 0},    // none usable: entry 0, logged
    };
    for (const auto& c : cases) {
        const Ref<cResultRoulette> r = Make(Draw(c.stoppable));
        r->setTableTurn(c.turn);
        LogCapture log;
        EXPECT_EQ(r->decideStopIndex(), c.chosen) << c.stoppable[0] << " at " << c.turn;
        EXPECT_EQ(log.Contains("Roulette Stop Index Error"), c.stoppable[0] == -4);
    }
}

TEST_F(cResultRouletteTest, DrawRepairs) {
    LogCapture log;
    {
        cRouletteData d;
        cResultRoulette::arrangeRouletteData(&d);
        EXPECT_EQ(d.StoppableIndexes, (std::vector<int64_t>{0}));
        ASSERT_EQ(d.NormalItems.size(), 10u);
        EXPECT_EQ(d.NormalItems[9]->ID, 2);
        EXPECT_EQ(d.NormalItems[9]->Number, 2);
        EXPECT_TRUE(log.Contains("StoppableIndexes is null!"));
        EXPECT_TRUE(log.Contains("Lack of NormalItems"));
    }
    {
        cRouletteDataPtr d = Draw({3, 12, -2});
        d->LotteryIndex = 10;
        d->NormalItems[4]->Number = 0;
        cResultRoulette::arrangeRouletteData(d.get());
        EXPECT_EQ(d->StoppableIndexes, (std::vector<int64_t>{3, -1, -1}));
        EXPECT_GE(d->LotteryIndex, 0);
        EXPECT_LT(d->LotteryIndex, 10);
        EXPECT_EQ(d->NormalItems[4]->ID, 2) << "an invalid pocket gets the filler";
        EXPECT_EQ(d->NormalItems[3]->ID, 103);
        EXPECT_TRUE(log.Contains("StoppableIndexes has an invalid value(12)"));
        EXPECT_TRUE(log.Contains("DiceNumber is invalid( 10 ) (0 <= valid < 10)"));
    }
    const struct {
        size_t treasures;
        std::vector<int32_t> indexes;
        int32_t invalidAt;
        std::vector<int32_t> expected;
    } bonus[] = {
        {3, {2, 2, 5}, -1, {0, 1, 2}},  // a duplicate: every entry its own index
        {2, {}, -1, {0, 1}},            // none given: 0 to 9, cut to the bonus items
        {3, {4}, -1, {0, 1, 2}},        // lengthened with 0s, then a duplicate
        {3, {1, 11, 3}, -1, {0, 1, 2}}, // outside the ring
        {3, {1, 2, 3}, 1, {1, 3}},      // an invalid bonus item leaves with its pocket
        {1, {6}, 0, {}},
    };
    for (const auto& c : bonus) {
        cRouletteDataPtr d = Draw({0});
        for (size_t i = 0; i < c.treasures; ++i)
            d->Treasures.push_back(Ingredient(int32_t(50 + i), int32_t(i == size_t(c.invalidAt) ? 0 : 1)));
        d->TreasureIndexes = c.indexes;
        cResultRoulette::arrangeRouletteData(d.get());
        EXPECT_EQ(d->TreasureIndexes, c.expected) << c.treasures << " " << c.indexes.size();
        EXPECT_EQ(d->Treasures.size(), c.expected.size());
    }
    {
        cRouletteDataPtr d = Draw({0});
        d->NormalItems[0]->Number = 7;
        d->NormalItems[0]->Name = "first";
        d->ProductItem = Ingredient(9, 1);
        cResultRoulette::arrangeRouletteData(d.get());
        ASSERT_NE(d->RarestItem, nullptr);
        EXPECT_NE(d->RarestItem, d->NormalItems[0]) << "a copy";
        EXPECT_EQ(d->RarestItem->ID, 100);
        EXPECT_EQ(d->RarestItem->Number, 1);
        EXPECT_TRUE(d->RarestItem->Name.empty());
        EXPECT_TRUE(log.Contains("Rarest is null but Product is not null."));
    }
}

TEST_F(cResultRouletteTest, RecordsThatNameNoUsableCandidateAreDropped) {
    // Record 1 of two candidates, the second rejected by the repair; record 2 past the list.
    for (const int32_t record : {1, 2}) {
        cRouletteRestart::set_RouletteStopIndex(record);
        cRouletteDataPtr data = Draw({3, 12});
        data->AdditionBonusPoint = 0;
        LogCapture log;
        const Ref<cResultRoulette> r = Make(data);
        r->update();
        EXPECT_TRUE(log.Contains("RouletteStopIndex is over candidate list. (" + std::to_string(record) + ")"));
        EXPECT_EQ(cRouletteRestart::RouletteStopIndex(), -1);
        EXPECT_EQ(r->m_Phase, cResultRoulette::ePhase::Pawlen) << "the ring spins again";
        r->Finalize();
    }
}

TEST_F(cResultRouletteTest, ARecordedStopShowsTheSamePocketWithoutASpin) {
    cRouletteRestart::set_RouletteStopIndex(1);
    cRouletteDataPtr data = Draw({2, 7});
    data->AdditionBonusPoint = 30;
    data->NormalItems[6] = Ingredient(106, 3);
    data->NormalItems[8] = std::make_shared<cRewardItem>();
    data->NormalItems[8]->setOrbium(41);
    data->NormalItems[9] = std::make_shared<cRewardItem>();
    data->NormalItems[9]->setOrbium(42);
    Tovrin1::GM::cPlayerWealth::setup();
    LoadWindowTexts();
    const Ref<cResultRoulette> r = Make(data);
    ASSERT_TRUE(StepUntilSelect(*r));
    EXPECT_EQ(data->LotteryIndex, 7);
    EXPECT_EQ(Statuses(*r), "UUUUUUSFSU");
    EXPECT_FLOAT_EQ(cResultRoulette::sliceAngle(r->getTableTurn()), -72.0f);
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f) << "the gauge is gone";
    // Two neighbours bought by taps, one on each side; a tap on the won pocket changes nothing.
    for (const int32_t pocket : {8, 7, 6}) {
        ASSERT_TRUE(r->pick(pocket));
        Step();
        r->update();
    }
    EXPECT_EQ(Statuses(*r), "UUUUUSRFRS");
    EXPECT_EQ(r->m_NecessaryGem, 2);
    EXPECT_EQ(cResultRoulette::calcGem(r->m_NecessaryGem), 50);
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{6, 7, 8}));
    // Deciding asks for the 50 gems of two prizes more; OK pays, the result list shows, a tap ends the run and
    // clears the record.
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    EXPECT_EQ(r->windowObject()->name(), System::String(u"confirm_window"));
    EXPECT_EQ(r->m_WindowText, "Use 50 gems for 3 prizes?");
    ASSERT_TRUE(ConfirmAndClose(*r));
    EXPECT_FALSE(r->pick(5)) << "no taps once the selection is over";
    EXPECT_EQ(cRouletteRestart::RouletteStopIndex(), -1);
    EXPECT_EQ(Tovrin1::GM::cUserData::instance()->crystal(), 999 - 50);
    // The won and bought prizes are the player's: pocket 6's three ingredients, pocket 7's one, pocket 8's
    // orbium (pocket 9's was not bought).
    std::vector<int32_t> ingredients, orbiums;
    for (const auto& got : Tovrin1::GM::cPlayerWealth::Instance()->IngredientBox.ingredients())
        ingredients.push_back(got->getID());
    for (const auto& got : Tovrin1::GM::cPlayerWealth::Instance()->OrbiumBox.orbiums())
        orbiums.push_back(got->getID());
    EXPECT_EQ(ingredients, (std::vector<int32_t>{106, 106, 106, 107}));
    EXPECT_EQ(orbiums, (std::vector<int32_t>{41}));
    ASSERT_EQ(r->m_ResultItems.size(), 3u);
    EXPECT_EQ(r->m_ResultItems[0]->name(), System::String(u"ResultItemIcon106"));
    EXPECT_EQ(r->m_ResultItems[2]->name(), System::String(u"ResultItemIcon41"));
    r->Finalize();
}

// A choice the gems do not cover gets the shortage caution, whose "choose again" releases every reservation; the
// confirmation's "choose again" keeps them.
TEST_F(cResultRouletteTest, ShortageAndConfirmationWindowsChooseAgainDifferently) {
    Tovrin1::GM::cUserData::instance()->set_crystal(20); // the local count (not the title's road)
    cRouletteRestart::set_RouletteStopIndex(0);
    LoadWindowTexts();
    const Obj<TavroEngine::GameObject> plane = InstallPlainFadePlane();
    const Ref<cResultRoulette> r = Make(Draw({7}));
    ASSERT_TRUE(StepUntilSelect(*r));
    Step();
    r->update();
    EXPECT_FALSE(plane->activeSelf()) << "the selection is not dimmed";
    const auto pickAll = [&](std::initializer_list<int32_t> pockets) {
        for (const int32_t pocket : pockets) {
            ASSERT_TRUE(r->pick(pocket));
            Step();
            r->update();
        }
    };
    pickAll({8, 6}); // 16 + 34 = 50 gems
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    EXPECT_EQ(r->windowObject()->name(), System::String(u"caution_window"));
    EXPECT_EQ(r->m_WindowText, "Not enough gems.");
    r->cancel();
    ASSERT_TRUE(StepUntilWindowClosed(*r));
    Step();
    r->update();
    EXPECT_EQ(r->m_NecessaryGem, 0) << "the caution's choose-again releases the reservations";
    EXPECT_FALSE(plane->activeSelf()) << "the dimming of the caution goes with it";
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{7}));

    pickAll({6}); // 16 gems: covered
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    EXPECT_EQ(r->windowObject()->name(), System::String(u"confirm_window"));
    r->cancel();
    ASSERT_TRUE(StepUntilWindowClosed(*r));
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{6, 7})) << "the confirmation's choose-again keeps them";
    EXPECT_EQ(r->m_Phase, cResultRoulette::ePhase::Select);
    r->decide();
    ASSERT_TRUE(ConfirmAndClose(*r));
    EXPECT_EQ(Tovrin1::GM::cUserData::instance()->crystal(), 4);
    r->Finalize();
    mbRouletteManager::Fade->Destroy();
    mbRouletteManager::Fade = nullptr;
}

// The keys answer both decision windows as every dialog's: Return and the keypad's Enter press the decide button
// (the confirmation's Decide, the caution's way to the shop), Escape and the back key "a" its "choose again".
TEST_F(cResultRouletteTest, TheKeysAnswerTheDecisionWindowsAsTheirButtons) {
    using TavroEngine::KeyCode;
    using Answer = cResultRoulette::eWindowAnswer;
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    LoadWindowTexts();
    LogCapture quiet; // the caution's way to the shop finds no shop in this scene
    const struct {
        bool shortage;
        KeyCode key;
        Answer answer;
    } cases[] = {
        {false, KeyCode::Return, Answer::Ok},     {false, KeyCode::KeypadEnter, Answer::Ok},
        {false, KeyCode::Escape, Answer::Cancel}, {false, KeyCode::A, Answer::Cancel},
        {true, KeyCode::Return, Answer::Ok},      {true, KeyCode::Escape, Answer::Cancel},
        {true, KeyCode::A, Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shortage ? "caution, key " : "confirmation, key ") + std::to_string(int(c.key)));
        Tovrin1::GM::cUserData::instance()->set_crystal(20);
        cRouletteRestart::set_RouletteStopIndex(0);
        const Ref<cResultRoulette> r = Make(Draw({7}));
        ASSERT_TRUE(StepUntilSelect(*r));
        for (const int32_t pocket : c.shortage ? std::vector<int32_t>{8, 6} : std::vector<int32_t>{6}) {
            ASSERT_TRUE(r->pick(pocket));
            Step();
            r->update();
        }
        r->decide();
        ASSERT_TRUE(StepUntilWindow(*r));
        EXPECT_EQ(r->windowObject()->name(), System::String(c.shortage ? u"caution_window" : u"confirm_window"));
        // A frame with another key down answers nothing.
        input->SetKeyState(int32_t(KeyCode::B), true);
        Step();
        r->update();
        input->ClearFrameInput();
        input->SetKeyState(int32_t(KeyCode::B), false);
        EXPECT_TRUE(r->windowWaits());
        input->SetKeyState(int32_t(c.key), true);
        Step();
        r->update();
        input->ClearFrameInput();
        input->SetKeyState(int32_t(c.key), false);
        EXPECT_FALSE(r->windowWaits());
        EXPECT_EQ(r->m_WindowAnswer, c.answer);
        ASSERT_TRUE(StepUntilWindowClosed(*r));
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(r->m_Phase, cResultRoulette::ePhase::Select);
        }
        r->Finalize();
    }
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

// The selection screen's one button, Decide, answers Return as a dialog's default does (the confirmation opens);
// Escape, which the screen has no button for, leaves it as it is.
TEST_F(cResultRouletteTest, TheSelectionsDecideAnswersReturn) {
    using TavroEngine::KeyCode;
    auto* input = static_cast<InputManager*>(
        ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kInputManagerSlot, input);
    LoadWindowTexts();
    const auto press = [&](const Ref<cResultRoulette>& r, KeyCode key) {
        input->SetKeyState(int32_t(key), true);
        Step();
        r->update();
        input->ClearFrameInput();
        input->SetKeyState(int32_t(key), false);
        Step();
        r->update();
    };
    Tovrin1::GM::cUserData::instance()->set_crystal(20);
    cRouletteRestart::set_RouletteStopIndex(0);
    const Ref<cResultRoulette> r = Make(Draw({7}));
    ASSERT_TRUE(StepUntilSelect(*r));
    Step();
    r->update();
    ASSERT_TRUE(r->pick(6));
    Step();
    r->update();
    press(r, KeyCode::Escape);
    EXPECT_TRUE(r->m_SelectPermission) << "Escape leaves the selection";
    EXPECT_FALSE(r->windowWaits());
    press(r, KeyCode::Return);
    ASSERT_TRUE(StepUntilWindow(*r));
    EXPECT_EQ(r->windowObject()->name(), System::String(u"confirm_window"));
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{6, 7}));
    r->Finalize();
    SetManagerPtrInContext(kInputManagerSlot, nullptr);
    DestroySingleObject(input);
}

// The caution's way to the shop: the scene's gem shop over the roulette until its back control ends the visit,
// then the selection again with the reservations kept and the gems counted anew.
TEST_F(cResultRouletteTest, TheGemShopVisitKeepsTheReservationsAndCountsTheGemsAgain) {
    using TavroEngine::GameObject;
    const Obj<GameObject> shopObj = GameObject::Create(System::String(u"Menu_Shop_Jem"));
    shopObj->SetActive(false);
    const Obj<UI_ShopJem> shop = shopObj->AddComponent<UI_ShopJem>();
    const Obj<GameObject> root = MakeLoomRoot({shopObj});

    Tovrin1::GM::cUserData::instance()->set_crystal(20);
    cRouletteRestart::set_RouletteStopIndex(0);
    const Ref<cResultRoulette> r = Make(Draw({7}));
    ASSERT_TRUE(StepUntilSelect(*r));
    for (const int32_t pocket : {8, 6}) {
        ASSERT_TRUE(r->pick(pocket));
        Step();
        r->update();
    }
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    r->decide(); // to the shop
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->InGemShop();
        },
        60));
    EXPECT_TRUE(shopObj->activeSelf());
    EXPECT_FALSE(r->m_Parent->activeSelf()) << "the roulette's 2D layer is hidden under the shop";
    ASSERT_NE(shop->m_DuelBackButton, nullptr);
    Tovrin1::GM::cUserData::instance()->set_crystal(80); // bought in the shop
    shop->onClick_Back();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_SelectPermission;
        },
        60));
    EXPECT_FALSE(r->InGemShop());
    EXPECT_TRUE(r->m_Parent->activeSelf());
    EXPECT_FALSE(shopObj->activeSelf());
    EXPECT_EQ(shop->m_DuelBackButton, nullptr);
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{6, 7, 8}));
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    EXPECT_EQ(r->windowObject()->name(), System::String(u"confirm_window")) << "80 gems cover 50 now";
    ASSERT_TRUE(ConfirmAndClose(*r));
    EXPECT_EQ(Tovrin1::GM::cUserData::instance()->crystal(), 30);
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(root);
    TavroEngine::Object::DestroyImmediate(shopObj);
}

// Without a gem shop in the scene the visit is skipped (logged) and the selection comes back.
TEST_F(cResultRouletteTest, AVisitWithoutAGemShopReturnsToTheSelection) {
    Tovrin1::GM::cUserData::instance()->set_crystal(0);
    cRouletteRestart::set_RouletteStopIndex(0);
    const Ref<cResultRoulette> r = Make(Draw({7}));
    ASSERT_TRUE(StepUntilSelect(*r));
    ASSERT_TRUE(r->pick(8));
    Step();
    r->update();
    LogCapture log;
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    r->decide();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->windowObject() == nullptr && r->m_SelectPermission;
        },
        60));
    EXPECT_TRUE(log.Contains("no gem shop")) << log.Text();
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{7, 8}));
    r->Finalize();
}

// The result list: five prizes to a column, the 11th at the top of the second column, then six to a column; up to
// five prizes start further right.
TEST_F(cResultRouletteTest, ResultListCells) {
    const struct {
        int32_t index, column, row;
    } cells[] = {{0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {9, 1, 4}, {10, 1, -1}, {11, 2, -1}, {16, 2, 4}, {17, 3, -1}};
    for (const auto& c : cells)
        EXPECT_EQ(cResultRoulette::resultCell(c.index), std::make_pair(c.column, c.row)) << c.index;
    EXPECT_EQ(cResultRoulette::resultPoint(0, 5), std::make_pair(128.0f, 120.0f));
    EXPECT_EQ(cResultRoulette::resultPoint(0, 6), std::make_pair(4.0f, 120.0f));
    EXPECT_EQ(cResultRoulette::resultPoint(10, 12), std::make_pair(424.0f, 76.0f));
}

// The dimming plane stands in front of the set (z 0) while the gauge fills, steps aside for the bonus items and
// goes back to its place before the spin; the set's bonus light comes on as the items fly.
TEST_F(cResultRouletteTest, AnOverflowingGaugeWaitsForTheBonusItemsThenMakesWayForTheSpin) {
    using TavroEngine::GameObject;
    cRouletteDataPtr data = Draw({2});
    data->CurrentBonusPoint = 80;
    data->AdditionBonusPoint = 50; // of 100: overflows
    const Obj<GameObject> set = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
    const Obj<GameObject> light = GameObject::Create(System::String(u"pos_Roulette_bonuslight_01"));
    light->transform()->SetParent(set->transform(), false);
    const Obj<GameObject> plane = InstallPlainFadePlane();
    ASSERT_NE(plane, nullptr);
    plane->transform()->set_position(TavroEngine::Vector3(426, 320, -600));
    plane->SetActive(false);
    const Ref<cResultRoulette> r = Make(data);
    EXPECT_FALSE(light->activeSelf());
    const Obj<mbRouletteBonusGauge> gauge = r->m_BonusGauge;
    ASSERT_NE(gauge, nullptr);
    r->update();
    EXPECT_TRUE(plane->activeSelf()) << "in front while the gauge fills";
    EXPECT_EQ(plane->transform()->position().z, 0.0f);
    ASSERT_TRUE(StepUntil([&] {
        r->update();
        return gauge->m_Phase == mbRouletteBonusGauge::ePhase::Bonus;
    }));
    r->update();
    EXPECT_FALSE(plane->activeSelf()) << "aside for the bonus items";
    EXPECT_EQ(TavroEngine::Time::timeScale(), 4.0f);
    // About 4.6 s of game time for the caption and the fly-in: about 70 frames at four times speed.
    for (int i = 0; i < 45; ++i) {
        Step();
        r->update();
    }
    EXPECT_TRUE(gauge->m_Wait) << "held while the bonus items fly in";
    EXPECT_TRUE(light->activeSelf()) << "the bonus light shows the flight";
    ASSERT_TRUE(StepUntil([&] {
        r->update();
        return r->m_Phase == cResultRoulette::ePhase::Pawlen;
    }));
    EXPECT_EQ(r->m_BonusGauge, nullptr);
    EXPECT_FALSE(plane->activeSelf());
    EXPECT_EQ(plane->transform()->position().z, -600.0f) << "back at its place for the spin";
    mbRouletteManager::Fade->Destroy();
    mbRouletteManager::Fade = nullptr;
    Step();
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f) << "the gauge gone";
    r->Finalize();
}

// The spread: two frames, then the pockets' cards open one by one an eighth of a second apart, and half a second
// after the last the sequence ends. At 32 frames a second an eighth is four frames.
TEST_F(cResultRouletteTest, TheSpreadOpensThePocketsCardsInTurn) {
    const Ref<cResultRoulette> r = Make(Draw({2}));
    r->m_BonusGauge->destroy(); // its time scale would shorten the waits
    r->m_BonusGauge = nullptr;
    Step(1.0 / 32);
    ASSERT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    const auto opened = [&] {
        int n = 0;
        for (const auto& card : r->m_Items)
            n += card->getStatus() == cRewardThumbnail::eStatus::Open;
        return n;
    };
    IEnumerator spread = r->coroutineSpreadItems();
    int call = 0;
    for (bool running = true; running && call < 100;) {
        running = spread.MoveNext();
        ++call;
        if (running) {
            const int expected = call < 3 ? 0 : std::min(10, (call - 3) / 4 + 1);
            ASSERT_EQ(opened(), expected) << "call " << call;
            if (expected > 0) {
                EXPECT_EQ(r->m_Items[size_t(expected - 1)]->getStatus(), cRewardThumbnail::eStatus::Open);
            }
        }
        Step(1.0 / 32);
    }
    EXPECT_EQ(call, 3 + 10 * 4 + 16) << "the last card's eighth, then half a second";
    EXPECT_EQ(opened(), 10);
    r->Finalize();
}

TEST_F(cResultRouletteTest, ATapStopsTheRingOnTheDecidedCandidate) {
    for (int run = 0; run < 6; ++run) {
        cRouletteRestart::set_RouletteStopIndex(-1); // the last run's stop was never claimed
        cRouletteDataPtr data = Draw({1, 4, 8});
        const Ref<cResultRoulette> r = Make(data);
        ASSERT_TRUE(StepUntil([&] {
            r->update();
            return r->m_Phase == cResultRoulette::ePhase::Pawlen;
        })) << run
            << " phase " << int(r->m_Phase) << " record " << cRouletteRestart::RouletteStopIndex();
        // Past the rarest item's information (0.25 s and 3 s), the acceleration (0.75 s) and the first quarter
        // second of the steady spin, then tap.
        for (int i = 0; i < 300; ++i) {
            Step();
            r->update();
            if (i == 250) {
                Tap(); // about 0.1 s into the steady spin: ignored
                Step();
                r->update();
                ASSERT_EQ(cRouletteRestart::RouletteStopIndex(), -1);
            }
        }
        const int32_t expected = r->decideStopIndex();
        Tap();

        ASSERT_TRUE(StepUntil(
            [&] {
                r->update();
                return r->m_Phase == cResultRoulette::ePhase::Select;
            },
            900));
        EXPECT_EQ(cRouletteRestart::RouletteStopIndex(), expected) << run;
        EXPECT_EQ(data->LotteryIndex, data->StoppableIndexes[expected]);
        EXPECT_NEAR(cResultRoulette::sliceAngle(r->getTableTurn() - 36.0f * float(5 - data->LotteryIndex)), 0.0f,
                    0.01f);
        EXPECT_EQ(r->m_Statuses[data->LotteryIndex], eThumbnailStatus::Fix);
        EXPECT_EQ(r->getFixIndex(), data->LotteryIndex);
        r->Finalize();
    }
}

// The prize cards: bonus and rare-drop cards beside their pockets' cards, the won and bought pockets lit, taps on
// any card naming its pocket, and the lost pockets' cards closing.
TEST_F(cResultRouletteTest, PrizeCardsSitBesideTheirPocketsAndFollowTheChoice) {
    cRouletteDataPtr data = Draw({2, 7});
    data->Treasures = {Ingredient(200, 1), Ingredient(201, 1)};
    data->TreasureIndexes = {7, 3};
    data->RareDrops = std::make_shared<std::vector<Tovrin1::GM::cRewardItemPtr>>(1, Ingredient(300, 1));
    data->RareDropIndexes = std::make_shared<std::vector<int32_t>>(1, 7);
    data->RarestItem = Ingredient(104, 1);
    cRouletteRestart::set_RouletteStopIndex(1); // the restart: won pocket 7, no spin

    const Ref<cResultRoulette> r = Make(data);
    for (int32_t i = 0; i < 10; ++i)
        ASSERT_NE(r->m_Items[i], nullptr) << i;
    EXPECT_TRUE(r->m_Items[4]->get_IsRarest());
    EXPECT_FALSE(r->m_Items[5]->get_IsRarest());
    EXPECT_TRUE(r->m_AdditionalItems[0]->get_IsBonus());
    EXPECT_TRUE(r->m_RareDrops[0]->get_IsRareDrop());
    EXPECT_EQ(r->getAdditionItem(3), r->m_AdditionalItems[1]);
    EXPECT_EQ(r->getRareDrop(3), nullptr);

    ASSERT_TRUE(StepUntilSelect(*r));
    const auto x = [](const Ref<cRewardThumbnail>& card) {
        return card->getGameObject()->transform()->localPosition().x;
    };
    // Pocket 7 holds all three kinds, pocket 3 a bonus item, the others their own card only.
    EXPECT_FLOAT_EQ(x(r->m_Items[7]), 0);
    EXPECT_FLOAT_EQ(x(r->getAdditionItem(7)), -66);
    EXPECT_FLOAT_EQ(x(r->getRareDrop(7)), 66);
    EXPECT_FLOAT_EQ(x(r->m_Items[3]), 33);
    EXPECT_FLOAT_EQ(x(r->getAdditionItem(3)), -33);
    EXPECT_FLOAT_EQ(x(r->m_Items[0]), 0);
    for (const auto& card : {r->m_Items[7], r->getAdditionItem(7), r->getRareDrop(7)}) {
        EXPECT_TRUE(card->get_IsSelected());
        EXPECT_NE(card->getStatus(), cRewardThumbnail::eStatus::Invisible);
    }
    EXPECT_FALSE(r->m_Items[6]->get_IsSelected());

    // Every card names its pocket; a tap on a card is a tap on that pocket.
    EXPECT_EQ(r->pocketOfCard(r->getRareDrop(7)->getThumbObject()), 7);
    EXPECT_EQ(r->pocketOfCard(r->getAdditionItem(3)->getThumbObject()), 3);
    EXPECT_EQ(r->pocketOfCard(r->m_Items[6]->getThumbObject()), 6);
    EXPECT_EQ(r->pocketOfCard(r->m_Items[6]->getGameObject()), 6) << "the tap ray hits the collider on the root";
    EXPECT_EQ(r->pocketOfCard(r->m_Parent), -1);
    // A button's report: only a completed tap counts, on a card's picture it picks that card's pocket.
    const auto report = [](Obj<TavroEngine::GameObject> obj, Tovrin1::Sys::eButtonStat stat) {
        const auto info = MakeRef<Tovrin1::Sys::cButtonInfo>(std::move(obj));
        info->m_stat = stat;
        return info;
    };
    EXPECT_FALSE(r->tapped(report(r->m_Items[8]->getThumbObject(), Tovrin1::Sys::eButtonStat::TOUCH)));
    EXPECT_TRUE(r->tapped(report(nullptr, Tovrin1::Sys::eButtonStat::TAP)));
    EXPECT_EQ(r->m_SelectedIndex, -1);
    ASSERT_TRUE(r->tapped(report(r->m_Items[8]->getThumbObject(), Tovrin1::Sys::eButtonStat::TAP)));
    EXPECT_EQ(r->m_SelectedIndex, 8);
    Step();
    r->update();
    EXPECT_EQ(r->m_Statuses[8], eThumbnailStatus::Reserved);
    EXPECT_TRUE(r->m_Items[8]->get_IsSelected());

    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    r->decide();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_Items[0]->getStatus() == cRewardThumbnail::eStatus::Close;
        },
        10))
        << "the commit closes the lost pockets' cards";
    ASSERT_TRUE(ConfirmAndClose(*r));
    for (int i = 0; i < 120; ++i) {
        Step();
        r->update();
    }
    for (const int32_t lost : {0, 3, 6, 9}) {
        EXPECT_EQ(r->m_Items[lost]->getStatus(), cRewardThumbnail::eStatus::Invisible) << lost;
        EXPECT_FALSE(r->m_Items[lost]->getGameObject()->activeSelf()) << lost;
    }
    EXPECT_EQ(r->getAdditionItem(3)->getStatus(), cRewardThumbnail::eStatus::Invisible);
    for (const int32_t won : {7, 8})
        EXPECT_EQ(r->m_Items[won]->getStatus(), cRewardThumbnail::eStatus::Steady) << won;
    r->Finalize();
    EXPECT_EQ(r->m_Items[0], nullptr);
}

} // namespace
} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {

// The tap path of the selection: the stage camera's ray finds a neighbour's card (reserved), nothing on empty ground,
// and the decide button, which ends the selection; before the selection no tap is taken.
// A roulette set of that name with its camera one unit before the ring's centre.
static Obj<TavroEngine::Camera> MakeSetWithCamera(const char16_t* name, Obj<TavroEngine::GameObject>& set) {
    using TavroEngine::GameObject;
    set = GameObject::Create(System::String(name));
    const Obj<GameObject> eye = GameObject::Create(System::String(u"RouletteCamera"));
    eye->transform()->SetParent(set->transform(), false);
    eye->transform()->set_localPosition(TavroEngine::Vector3(0, 0, -1));
    const Obj<TavroEngine::Camera> camera = eye->AddComponent<TavroEngine::Camera>();
    camera->set_nearClipPlane(0.1f);
    camera->set_farClipPlane(100);
    return camera;
}

// The roulette's root carries the screen's layout scale: on a 320-high screen the 2D pieces under it (the stop
// marker here) are drawn at half the design size, and a bonus card moved under it keeps its own scale.
TEST_F(cResultRouletteTest, TheRootCarriesTheLayoutScaleForThePiecesUnderIt) {
    Tovrin1::Sys::cScreen::SetSize(568, 320);
    Tovrin1::Sys::cLayout::Setup();
    auto data = Draw({5});
    data->Treasures = {Ingredient(200, 1)};
    data->TreasureIndexes = {3};
    const Ref<cResultRoulette> r = Make(data);
    EXPECT_FLOAT_EQ(r->m_Parent->transform()->lossyScale().x, 0.5f);
    EXPECT_FLOAT_EQ(r->m_Parent->transform()->lossyScale().y, 0.5f);
    EXPECT_FLOAT_EQ(r->m_StopMarker->transform()->lossyScale().x, 0.5f);
    const auto fresh = MakeRef<cRewardThumbnail>();
    fresh->setData(Ingredient(200, 1));
    fresh->justClose();
    ASSERT_NE(r->m_AdditionalItems[0], nullptr);
    EXPECT_EQ(r->m_AdditionalItems[0]->getGameObject()->transform()->parent(), r->m_Parent->transform());
    EXPECT_EQ(r->m_AdditionalItems[0]->getGameObject()->transform()->localScale(),
              fresh->getGameObject()->transform()->localScale());
    fresh->destroyThumbnail();
    r->Finalize();
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
    Tovrin1::Sys::cLayout::Setup();
}

// The set is made ready for the run: its cameras get the fast-bloom setting, its renderers (and the 2D pieces') cast
// and take no shadows and read no light probes; a resumed roulette switches the menu layer's audio listener off for
// the run and on again when it is finalised.
TEST_F(cResultRouletteTest, TheSetIsPreparedAndAResumedRunMutesTheMenuLayersListener) {
    using TavroEngine::GameObject;
    std::vector<std::string> bloomed;
    Tovrin1::Sys::cMisc::s_applyFastBloom = [&](const Obj<GameObject>& obj, const Obj<TavroEngine::Shader>&) {
        bloomed.push_back(obj->name().ToUTF8());
        return 0;
    };
    const Obj<GameObject> set = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
    const Obj<GameObject> pillar = GameObject::Create(System::String(u"pillar"));
    pillar->transform()->SetParent(set->transform(), false);
    const Obj<TavroEngine::MeshRenderer> look = pillar->AddComponent<TavroEngine::MeshRenderer>();
    look->set_castShadows(true);
    look->set_receiveShadows(true);
    look->set_useLightProbes(true);
    const Obj<GameObject> common = GameObject::Create(System::String(u"UI_Common"));
    const Obj<TavroEngine::AudioListener> listener = common->AddComponent<TavroEngine::AudioListener>();
    common->AddComponent<UI_Common>();
    cRouletteRestart::set_isRestart(true);
    const Ref<cResultRoulette> r = Make(Draw({5}));
    cRouletteRestart::set_isRestart(false);
    Tovrin1::Sys::cMisc::s_applyFastBloom = nullptr;
    EXPECT_EQ(bloomed, (std::vector<std::string>{"Eff_Roulette_ALL"}));
    EXPECT_FALSE(static_cast<::Renderer*>(look->GetCachedPtr())->GetUseLightProbes());
    EXPECT_FALSE(listener->enabled()) << "muted for the resumed run";
    r->Finalize();
    EXPECT_TRUE(listener->enabled());
    TavroEngine::Object::DestroyImmediate(common);
}

// A resumed run that found no set still gives the menu layer its listener back when it is finalised.
TEST_F(cResultRouletteTest, AResumedRunWithoutItsSetGivesTheMenuLayersListenerBack) {
    using TavroEngine::GameObject;
    const Obj<GameObject> common = GameObject::Create(System::String(u"UI_Common"));
    const Obj<TavroEngine::AudioListener> listener = common->AddComponent<TavroEngine::AudioListener>();
    common->AddComponent<UI_Common>();
    cRouletteRestart::set_isRestart(true);
    const Ref<cResultRoulette> r = Make(Draw({5}));
    cRouletteRestart::set_isRestart(false);
    EXPECT_FALSE(listener->enabled()) << "muted for the resumed run";
    r->Finalize();
    EXPECT_TRUE(listener->enabled()) << "the menus would stay silent";
    TavroEngine::Object::DestroyImmediate(common);
}

// The rare drops' caption grows for an eighth of a second before its second and a half, and a quarter second after
// it the set's flash (hidden in the set) shows and plays: 1.875 s into the fly-in.
TEST_F(cResultRouletteTest, TheRareDropCaptionGrowsBeforeItsTimeAndTheFlashShows) {
    using TavroEngine::GameObject;
    const Obj<GameObject> set = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
    const Obj<GameObject> flashObj = GameObject::Create(System::String(u"RareDropBonusItem"));
    flashObj->transform()->SetParent(set->transform(), false);
    flashObj->SetActive(false);
    auto data = Draw({5});
    data->RareDrops = std::make_shared<std::vector<Tovrin1::GM::cRewardItemPtr>>(1, Ingredient(300, 1));
    data->RareDropIndexes = std::make_shared<std::vector<int32_t>>(1, 7);
    const Ref<cResultRoulette> r = Make(data);
    ASSERT_NE(r->m_Stage, nullptr);
    ASSERT_EQ(r->m_Stage->m_RareDropFlash, flashObj);
    IEnumerator drop = r->coroutineDropItem();
    float t = 0;
    ASSERT_TRUE(drop.MoveNext());
    while (flashObj->GetComponent<mbRouletteRareDropFlash>() == nullptr && t < 5) {
        Step(1.0 / 60);
        t += TavroEngine::Time::deltaTime();
        drop.MoveNext();
    }
    // (in steps of the frame's time, four times the clock's while the gauge runs the scene fast)
    EXPECT_GE(t, 1.875f - 1e-3f);
    EXPECT_LT(t, 1.875f + 0.15f);
    EXPECT_TRUE(flashObj->activeSelf());
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(set);
}

// The gotten list takes taps as touches' ends: a finger held down neither skips the slide-in nor closes the list;
// lifted during the slide-in it places the prizes, and the next lift (not the same one) closes the list.
TEST_F(cResultRouletteTest, TheGottenListTakesTapsWhenTheyEnd) {
    cRouletteRestart::set_RouletteStopIndex(0);
    const Ref<cResultRoulette> r = Make(Draw({5}));
    ASSERT_TRUE(StepUntilSelect(*r));
    r->decide();
    ASSERT_TRUE(StepUntilWindow(*r));
    r->decide();
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_ResultShown;
        },
        400));
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            r->update();
            GetInputManagerPtr()->ClearFrameInput();
        }
    };
    ClickHalf(); // down, and held
    frames(3);
    EXPECT_FALSE(r->m_ResultWaits) << "a held finger does not skip the slide-in";
    ClickHalf(); // lifted
    frames(3);
    EXPECT_TRUE(r->m_ResultWaits) << "the lift placed the prizes";
    ClickHalf();
    frames(3);
    EXPECT_TRUE(r->m_ResultWaits) << "a held finger does not close the list";
    ClickHalf();
    frames(1);
    EXPECT_FALSE(r->m_ResultWaits);
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->IsEnd();
        },
        100));
    r->Finalize();
}

// Both ways in, the spin and a restart's stopped ring, open out of white.
TEST_F(cResultRouletteTest, TheRouletteOpensOutOfWhite) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "spin");
        std::vector<std::string> fades;
        Tovrin1::Sys::SysServices().whiteIn = [&](float t) {
            fades.push_back("white in " + std::to_string(t));
            Tovrin1::Sys::SysServices().fadeIsFade = [] { return false; };
        };
        Tovrin1::Sys::SysServices().fadeIn = [&](float t) {
            fades.push_back("fade in " + std::to_string(t));
            Tovrin1::Sys::SysServices().fadeIsFade = [] { return false; };
        };
        Tovrin1::Sys::SysServices().fadeIsFade = [] { return true; };
        if (restart)
            cRouletteRestart::set_RouletteStopIndex(0);
        const Ref<cResultRoulette> r = Make(Draw({5}));
        for (int i = 0; i < 5; ++i) {
            Step();
            r->update();
        }
        Tovrin1::Sys::SysServices().whiteIn = Tovrin1::Sys::SysServices().fadeIn = nullptr;
        Tovrin1::Sys::SysServices().fadeIsFade = nullptr;
        EXPECT_EQ(fades, (std::vector<std::string>{"white in 0.500000"}));
        r->Finalize();
    }
}

// A pocket is picked when the finger lifts over its card: a finger put down on a card and lifted over empty ground
// picks nothing, one put down elsewhere and lifted over a card picks that card's pocket; the decide button and the
// window's OK take their taps on the stage camera.
TEST_F(cResultRouletteTest, TapsOnTheStageCameraPickCardsOnReleaseAndTheDecideButton) {
    using TavroEngine::GameObject;
    using TavroEngine::Vector3;
    TempDirectory temp;
    GameSysTests::ScriptedInput scripted;
    ASSERT_TRUE(scripted.Start(temp.Path()));
    Obj<GameObject> set;
    const Obj<TavroEngine::Camera> camera = MakeSetWithCamera(u"Eff_Roulette_ALL", set);
    const Obj<GameObject> ring = GameObject::Create(System::String(u"pos_Roulette_pillar_00"));
    ring->transform()->SetParent(set->transform(), false);
    for (int32_t i = 0; i < 10; ++i) {
        const Obj<GameObject> pillar =
            GameObject::Create(System::String::FromUTF8("Eff_Roulette_pillar0" + std::to_string(i)));
        pillar->transform()->SetParent(ring->transform(), false);
        pillar->transform()->set_localPosition(Vector3(0.25f * float(i) - 1.125f, 0, 1));
    }
    cRouletteRestart::set_RouletteStopIndex(0); // the restart: won pocket 5, no spin
    const Ref<cResultRoulette> r = Make(Draw({5}));
    ASSERT_NE(r->m_Stage, nullptr);
    ASSERT_EQ(r->m_Stage->m_Camera, camera);
    // A card's point as the scripted touches take it (the 2D layer's world of the 1136 x 640 screen).
    const auto touchAt = [&](const Obj<GameObject>& card, int64_t frame, const char* phase) {
        const Vector3 p = camera->WorldToScreenPoint(card->transform()->position());
        return GameSysTests::ScriptedInput::Touch(frame, phase, p.x - 568, p.y - 320);
    };
    const auto ground = [&](int64_t frame, const char* phase) {
        return GameSysTests::ScriptedInput::Touch(frame, phase, -560, 310);
    };
    const auto frame = [&] {
        Step();
        scripted.Deliver();
        r->update();
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            scripted.Deliver();
            r->update();
            return r->m_Phase == cResultRoulette::ePhase::Select && r->decideButton() != nullptr;
        },
        10));
    const int64_t f = scripted.frame();
    ASSERT_TRUE(scripted.Load(touchAt(r->m_Items[6]->getGameObject(), f + 1, "began") + ground(f + 2, "ended") +
                              ground(f + 4, "began") + touchAt(r->m_Items[6]->getGameObject(), f + 5, "ended")));
    frame(); // down on pocket 6's card
    frame(); // lifted over the ground
    frame();
    EXPECT_EQ(r->m_Statuses[6], eThumbnailStatus::Selectable) << "a card the finger left is not picked";
    frame(); // down on the ground
    frame(); // lifted over pocket 6's card
    frame();
    EXPECT_EQ(r->m_Statuses[6], eThumbnailStatus::Reserved);

    EXPECT_FALSE(r->tapAt(TavroEngine::Vector2(1, camera->pixelHeight() - 1))) << "empty ground";
    EXPECT_TRUE(r->tapAt(TavroEngine::Vector2(camera->pixelWidth() * cResultRoulette::DECIDE_BUTTON_X,
                                              camera->pixelHeight() * cResultRoulette::DECIDE_BUTTON_Y)));
    ASSERT_TRUE(StepUntilWindow(*r));
    EXPECT_TRUE(r->tapAt(TavroEngine::Vector2(camera->pixelWidth() * cResultRoulette::WINDOW_OK_X,
                                              camera->pixelHeight() * cResultRoulette::WINDOW_BUTTON_Y)));
    ASSERT_TRUE(ConfirmAndClose(*r));
    EXPECT_EQ(r->claimedPockets(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(r->decideButton(), nullptr);
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(set);
    scripted.Stop();
}

} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {

// The paid roulette's steps take taps on their buttons: the start button leads to the payment's confirmation, whose
// cancel leads back to the start; a tap beside the buttons is not taken.
// The roulette's ticket is the held item its TicketId names, when that id reads as a positive 32-bit number: a signed
// or padded number names one, a number past the 32-bit range none, though an item of that id is held.
TEST_F(cResultRouletteTest, TheTicketIdNamesATicketWhenItReadsAsAPositive32BitNumber) {
    TempDirectory folder;
    TavroLibs::File::SetDataFolder(folder.Path());
    GameConfig::SetDbAuthKey("0xRouletteTicketKey0123456789abcd");
    gv::Create();
    auto db = std::make_unique<Database>();
    Tovrin1::Network::RequestHelper::createDefaultTable();
    const struct {
        const char* id;
        bool ticket;
    } cases[] = {{"+7", true}, {" 8", true}, {"9", true}, {"4294967305", false}, {"0", false}, {"-3", false}, {"7x", false}};
    for (const auto& c : cases) {
        Tovrin1::Model::Item held;
        held.Id = held.ItemId = std::string(c.id);
        held.Count = 2;
        held.CreatableEquipment = std::make_shared<Tovrin1::Model::Item::CreatableEquipmentInfo>();
        db->replace(held.TableName(), held.serialize(), {});
    }
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(nullptr, true);
    for (const auto& c : cases) {
        auto info = std::make_shared<Tovrin1::Model::RouletteInfo>();
        info->TicketId = std::string(c.id);
        gv::Instance()->ChargeRouletteInfoList =
            std::make_shared<std::vector<std::shared_ptr<Tovrin1::Model::RouletteInfo>>>(1, info);
        gv::Instance()->SelectedChargeRouletteIndex = 0;
        r->m_TicketItem = Tovrin1::Model::Item();
        IEnumerator lookup = r->coroutineGetTicket();
        // The database answers from its worker thread, within a few seconds at most.
        bool done = false;
        for (int i = 0; i < 5000 && !done; ++i) {
            db->Update();
            done = !lookup.MoveNext();
            if (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done) << c.id;
        EXPECT_EQ(r->m_TicketItem.has_value(), c.ticket) << c.id;
        if (c.ticket && r->m_TicketItem) {
            EXPECT_EQ(r->m_TicketItem->ItemId, std::string(c.id));
        }
    }
    db.reset();
}

TEST_F(cResultRouletteTest, ThePaidStepsButtonsTakeTaps) {
    Obj<TavroEngine::GameObject> set;
    const Obj<TavroEngine::Camera> camera = MakeSetWithCamera(u"Eff_Roulette_ALL_itudemo", set);
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(cResultRoulette::debugDataCreate(), true);
    ASSERT_NE(r->m_Stage, nullptr);
    const auto at = [&](float x, float y) {
        return TavroEngine::Vector2(camera->pixelWidth() * x / 853, camera->pixelHeight() * (1 - y / 640));
    };
    const auto waitButtons = [&] {
        return StepUntil(
            [&] {
                r->update();
                return r->windowOkButton() != nullptr;
            },
            60);
    };
    ASSERT_TRUE(waitButtons());
    EXPECT_EQ(r->m_ChargePhase, cResultRoulette::eChargePhase::SelectRoulette);
    EXPECT_FALSE(r->tapAt(at(426, 320))) << "beside the buttons";
    EXPECT_TRUE(r->tapAt(at(697, 586))) << "the start button";
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_ChargePhase == cResultRoulette::eChargePhase::ConfirmPay && r->windowOkButton() != nullptr;
        },
        60));
    EXPECT_TRUE(r->tapAt(at(246.5f, 414))) << "the confirmation's cancel";
    ASSERT_TRUE(StepUntil(
        [&] {
            r->update();
            return r->m_ChargePhase == cResultRoulette::eChargePhase::SelectRoulette;
        },
        60));
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(set);
}


// The paid spin: the spotlight reaches 540 degrees a second after its start touch, and a stop touch brakes it onto
// the won pocket within about 2.3 to 3.7 s (a quarter second more on an overshoot).
TEST_F(cResultRouletteTest, ThePaidSpotlightSpinsAtItsTopSpeedAndStopsOnTheWonPocket) {
    Obj<TavroEngine::GameObject> set;
    const Obj<TavroEngine::Camera> camera = MakeSetWithCamera(u"Eff_Roulette_ALL_itudemo", set);
    const Ref<cResultRoulette> r = MakeRef<cResultRoulette>(cResultRoulette::debugDataCreate(), true);
    const auto at = [&](float x, float y) {
        return TavroEngine::Vector2(camera->pixelWidth() * x / 853, camera->pixelHeight() * (1 - y / 640));
    };
    const auto stepUntil = [&](auto done) {
        return StepUntil(
            [&] {
                r->update();
                return done();
            },
            120);
    };
    ASSERT_TRUE(stepUntil([&] { return r->windowOkButton() != nullptr; }));
    ASSERT_TRUE(r->tapAt(at(697, 586)));
    ASSERT_TRUE(stepUntil([&] {
        return r->m_ChargePhase == cResultRoulette::eChargePhase::ConfirmPay && r->windowOkButton() != nullptr;
    }));
    ASSERT_TRUE(r->tapAt(at(606.5f, 414)));
    ASSERT_TRUE(stepUntil([&] { return r->m_ChargePhase == cResultRoulette::eChargePhase::Demonstration; }));
    for (int i = 0; i < 30; ++i) {
        Step();
        r->update();
    }
    EXPECT_EQ(r->getSpotLightTurn(), 0.0f) << "waits for the start touch";
    Tap();
    for (int i = 0; i < 70; ++i) { // the acceleration's 0.75 s and the first steps at the top speed
        Step();
        r->update();
    }
    for (int i = 0; i < 5; ++i) {
        const float before = r->getSpotLightTurn();
        Step();
        r->update();
        EXPECT_NEAR(cResultRoulette::sliceAngle(r->getSpotLightTurn() - before), 540.0f / 60, 0.01f);
    }
    Tap();
    // Stopped once the light has kept still for ten frames (the result waits 1.5 s after the stop): the braking's
    // last frames move it by so little that one of them can leave the angle as it was.
    int frames = 0;
    for (int still = 0, i = 0; i < 600 && still < 10; ++i) {
        const float last = r->getSpotLightTurn();
        Step();
        r->update();
        if (r->getSpotLightTurn() == last) {
            ++still;
        } else {
            still = 0;
            frames = i + 1;
        }
    }
    // The braking covers 630 to 990 degrees (and up to 15.75 more on an overshoot) from 540 degrees a second.
    EXPECT_GE(frames, 2 * 630.0 / 540 * 60 - 2);
    EXPECT_LE(frames, (2 * (990 + 15.75) / 540 + 0.25) * 60 + 3);
    const int32_t won = r->m_RouletteData->LotteryIndex;
    EXPECT_NEAR(cResultRoulette::sliceAngle(r->getSpotLightTurn() - 36.0f * float(won)), 0.0f, 0.01f) << won;
    r->Finalize();
    TavroEngine::Object::DestroyImmediate(set);
}

} // namespace Tovrin1::Duel
