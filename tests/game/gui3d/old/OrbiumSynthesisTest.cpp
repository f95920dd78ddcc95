// The older orbium synthesis without its screen: the local orbium growth (level table, levels an amount of
// experience brings, adding it), the box's removal, the forecast's row of materials and the status window's
// presentation (fills, level-ups, the skip, the roll and the closing tap), stepped frame by frame on the 2D layer's
// fixture (objects made, no art loaded).

#include <gtest/gtest.h>

#include "game/custom/legacy/cOrbiumSynthesis.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/support/LogCapture.h"

#include <memory>

using Tovrin1::Custom::cOrbiumSynthesisPreview;
using Tovrin1::Custom::cOrbiumSynthesisResult;
using Tovrin1::GM::cOrbium;
using Tovrin1::GM::cOrbiumBox;
using Window = cOrbiumSynthesisResult;

namespace {
std::shared_ptr<cOrbium> Orbium(int32_t id) {
    auto o = std::make_shared<cOrbium>();
    o->initialize(id, -1);
    return o;
}

// `count` materials of a kind: kind 2 gives 90 HP each, kind 5 gives 80.
std::vector<std::shared_ptr<cOrbium>> Materials(int32_t kind, int32_t count) {
    std::vector<std::shared_ptr<cOrbium>> list;
    for (int32_t i = 0; i < count; ++i)
        list.push_back(Orbium(kind));
    return list;
}

struct GaugeRun {
    int32_t levelUps = 0, statusUps = 0, decides = 0, frames = 0;
    bool closed = false;
};

// Steps the window at 60 frames a second, tapping on the frames `tapAt` says, until it closes or `limit` frames.
template <class Tap> GaugeRun Play(Window& w, Tap tapAt, int32_t limit = 2000) {
    GaugeRun r;
    for (; r.frames < limit && !r.closed; ++r.frames) {
        const uint32_t e = w.step(1.0f / 60, tapAt(r.frames, w));
        r.levelUps += (e & Window::LEVEL_UP) != 0;
        r.statusUps += (e & Window::STATUS_UP) != 0;
        r.decides += (e & Window::DECIDE_SE) != 0;
        r.closed = (e & Window::CLOSED) != 0;
    }
    return r;
}

bool AfterTheRoll(int32_t, const Window& w) {
    return w.phase() == Window::ePhase::EndWaiting && w.waitTime() == 0;
}

class SynthesisWindowTest : public Gui3DTests::CommonAtlasTest {
protected:
    void SetUp() override {
        CommonAtlasTest::SetUp();
        Tovrin1::Sys::cButtonReceiver::Setup();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::GM::cPlayerWealth::setup();
    }
    void TearDown() override {
        window.reset();
        Tovrin1::GM::cPlayerWealth::remove();
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1::Sys::cButtonReceiver::Remove();
        CommonAtlasTest::TearDown();
    }
    // The result step's window for `base` and `materials` (the art is not loaded: its lines are kept quiet).
    Window& Result(const std::shared_ptr<cOrbium>& base, const std::vector<std::shared_ptr<cOrbium>>& materials) {
        LogCapture quiet;
        window = std::make_unique<Window>();
        window->result(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(16, 200, -600), base, materials);
        return *window;
    }
    std::unique_ptr<Window> window;
};
} // namespace

TEST(OrbiumSynthesis, LocalGrowthTable) {
    const auto o = Orbium(1);
    EXPECT_EQ(o->getLevel(), 1);
    EXPECT_EQ(o->getMaxLevel(), 15);
    EXPECT_EQ(o->getHp(), 85);
    const struct {
        int32_t level;
        int64_t total;
    } table[] = {{0, 0}, {1, 0}, {2, 100}, {3, 300}, {4, 600}, {40, 78000}, {41, 0}};
    for (const auto& t : table)
        EXPECT_EQ(cOrbium::getLevelUpTotalExp(t.level), t.total) << t.level;
    const struct {
        int64_t exp;
        int32_t levels;
    } ups[] = {{0, 0}, {100, 0}, {101, 1}, {300, 1}, {450, 2}, {1000000, 14}}; // strictly above; stops at the top
    for (const auto& u : ups)
        EXPECT_EQ(o->checkLevelUp(u.exp), u.levels) << u.exp;
    EXPECT_EQ(o->getLevel(), 1);
}

TEST(OrbiumSynthesis, AddExpRaisesLevelAndStopsAtTheTop) {
    const auto o = Orbium(1);
    const int64_t hp3 = o->getHp() + o->getGrowHp(3);
    EXPECT_EQ(o->addExp(450), 3);
    EXPECT_EQ(o->getExp(), 450);
    EXPECT_EQ(o->getHp(), hp3);
    EXPECT_EQ(o->getGrowHp(3), 0);
    EXPECT_EQ(o->addExp(1000000), 15);
    EXPECT_EQ(o->getExp(), cOrbium::getLevelUpTotalExp(15));
    EXPECT_EQ(o->getHp(), o->getGrownHp());
    EXPECT_EQ(o->addExp(10), 0); // already at the top
}

TEST(OrbiumSynthesis, BoxRemovesByIdentity) {
    cOrbiumBox box;
    const auto a = Orbium(2), b = Orbium(2);
    box.addOrbium(a);
    box.addOrbium(b);
    EXPECT_FALSE(box.removeOrbium(nullptr));
    EXPECT_FALSE(box.removeOrbium(Orbium(2)));
    EXPECT_TRUE(box.removeOrbium(a));
    EXPECT_EQ(box.getNumber(), 1);
    EXPECT_EQ(box.getOrbium(0), b);
}

TEST(OrbiumSynthesis, ForecastRowIsCentred) {
    EXPECT_FLOAT_EQ(cOrbiumSynthesisPreview::IngredientX(1, 0), 381.5f);
    const float five[] = {156.5f, 269, 381.5f, 494, 606.5f};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(cOrbiumSynthesisPreview::IngredientX(5, i), five[i]);
}

TEST_F(SynthesisWindowTest, ExperienceIsTheMaterialsHp) {
    const auto base = Orbium(1);
    std::vector<std::shared_ptr<cOrbium>> materials{Orbium(2), nullptr, Orbium(3), Orbium(4), Orbium(5), Orbium(6)};
    EXPECT_EQ(Window::sumExp(materials), 90 + 95 + 100 + 80 + 85);
    EXPECT_EQ(Window::sumExp({}), 0);
    LogCapture quiet;
    Window w;
    w.preview(Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(16, 100, -600), base, Materials(2, 5));
    EXPECT_EQ(w.additionExp(), 450);
    EXPECT_EQ(w.resultLevel(), 3);
    EXPECT_FLOAT_EQ(w.stop(), 1.0f);
    EXPECT_FLOAT_EQ(w.ratio(), 0.0f);
    const auto gains = w.previewGains();
    EXPECT_EQ(gains[Window::Level], 2);
    EXPECT_EQ(gains[Window::Attack], 2 * (base->getGrownAttack() - base->getInitialAttack()) / 15);
    EXPECT_EQ(gains[Window::Hp], 2 * (base->getGrownHp() - base->getInitialHp()) / 15);
    EXPECT_EQ(gains[Window::SkillRank], 0);
    EXPECT_EQ(gains[Window::Exp], 450);
    // The forecast: "+" numbers for the positive gains only.
    EXPECT_EQ(w.plusText(Window::Level), "+2");
    EXPECT_EQ(w.plusText(Window::Exp), "+450");
    EXPECT_EQ(w.plusText(Window::SkillRank), "");
    EXPECT_EQ(w.plusText(Window::NextExp), "");
    EXPECT_EQ(w.rowText(Window::NextExp), "100");
}

TEST_F(SynthesisWindowTest, TheRowsAreWrittenInTheWindowsStyles) {
    Window& w = Result(Orbium(1), Materials(2, 5));
    ASSERT_NE(w.paramStyle(), nullptr);
    EXPECT_EQ(w.paramStyle()->fontSize(), 26);
    EXPECT_EQ(w.paramStyle()->mojiColor(), TavroEngine::Color(1, 1, 1, 1));
    EXPECT_EQ(w.paramStyle()->edgeColor(), TavroEngine::Color(0, 0, 0, 1));
    const char* rows[] = {"1", "22", "85", "1", "0", "100"}; // level, attack, HP, skill rank, experience, next
    for (int32_t i = 0; i < Window::Max; ++i)
        EXPECT_EQ(w.rowText(i), rows[i]) << i;
}

TEST_F(SynthesisWindowTest, GaugeFillsTwiceThenRollsAndCloses) {
    const auto base = Orbium(1);
    const int64_t hp3 = base->getHp() + base->getGrowHp(3);
    Window& w = Result(base, Materials(2, 5)); // 450
    // No tap until the roll has finished; then one.
    const GaugeRun r = Play(w, AfterTheRoll);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.levelUps, 2);
    EXPECT_EQ(r.statusUps, 1);
    EXPECT_EQ(r.decides, 1);
    EXPECT_EQ(w.additions()[Window::Level], 2);
    EXPECT_EQ(w.rowText(Window::Level), "3");
    EXPECT_EQ(w.rowText(Window::Hp), std::to_string(hp3));
    EXPECT_EQ(w.plusText(Window::Level), "+2");
    EXPECT_FLOAT_EQ(w.plusAlpha(), 0.0f);
    // 1 s wait, two fills of 2/3 s with 0.25 s pauses, the last fill to 0.5, then 0.5 s + 0.5 s: about 4 s.
    EXPECT_GT(r.frames, 230);
    EXPECT_LT(r.frames, 260);
    EXPECT_FLOAT_EQ(w.stop(), 0.5f); // 450 within level 3's 300 .. 600
    // The closing tap applied the synthesis: the base at level 3, the materials out of the box.
    EXPECT_EQ(base->getLevel(), 3);
    EXPECT_EQ(base->getExp(), 450);
    EXPECT_TRUE(w.isEnd());
}

TEST_F(SynthesisWindowTest, TapsDuringTheFirstWaitAreIgnoredAndASkipTakesTheRest) {
    Window& w = Result(Orbium(1), Materials(2, 5));
    // A tap in every frame: nothing in the first second, then the skip, then (after its 0.15 s and the pauses)
    // the close.
    const GaugeRun r = Play(w, [](int32_t, const Window&) { return true; });
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.levelUps, 1); // the skip, in the first frame that reads taps, takes both levels in one level-up
    EXPECT_EQ(w.additions()[Window::Level], 2);
    EXPECT_EQ(w.rowText(Window::Exp), "450");
    EXPECT_EQ(w.rowText(Window::NextExp), std::to_string(600 - 450));
    EXPECT_FLOAT_EQ(w.barFill(), 0.5f);
    EXPECT_EQ(r.decides, 2); // the skip and the close
}

TEST_F(SynthesisWindowTest, NothingToAddWaitsForTwoTaps) {
    Window& w = Result(Orbium(1), {});
    EXPECT_FLOAT_EQ(w.stop(), w.ratio());
    int32_t taps = 0;
    const GaugeRun r = Play(w, [&](int32_t frame, const Window&) {
        const bool tap = frame % 120 == 119;
        taps += tap;
        return tap;
    });
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(r.levelUps, 0);
    EXPECT_EQ(r.statusUps, 0);
}

TEST_F(SynthesisWindowTest, ExperienceWithinTheLevelStopsInside) {
    Window& w = Result(Orbium(1), Materials(5, 1)); // 80 of level 1's 100
    EXPECT_FLOAT_EQ(w.stop(), 0.8f);
    const GaugeRun r = Play(w, AfterTheRoll);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.levelUps, 0);
    EXPECT_EQ(r.statusUps, 0);
    EXPECT_EQ(w.rowText(Window::Level), "1");
}

TEST_F(SynthesisWindowTest, ALevelUpToTheTopShowsTheFullBar) {
    // One level short of the top, with more experience than the top level needs: the one fill ends in a level-up
    // that stops the gauge, and the bar stays full from then on (the ratio itself is 0 after the level-up).
    const auto base = Orbium(1);
    base->addExp(cOrbium::getLevelUpTotalExp(14) + 1);
    ASSERT_EQ(base->getLevel(), 14);
    const int64_t need = cOrbium::getLevelUpTotalExp(15) - base->getExp() + 1;
    Window& w = Result(base, Materials(2, int32_t((need + 89) / 90)));
    ASSERT_EQ(w.resultLevel(), 15);
    bool levelledUp = false;
    for (int32_t frame = 0; frame < 600 && !levelledUp; ++frame) {
        levelledUp = (w.step(1.0f / 60, false) & Window::LEVEL_UP) != 0;
        if (!levelledUp && w.waitTime() == 0) {
            EXPECT_FLOAT_EQ(w.barFill(), w.ratio()) << frame; // while it fills, the bar shows the fill
        }
    }
    ASSERT_TRUE(levelledUp);
    EXPECT_NE(w.phase(), Window::ePhase::Growing);
    EXPECT_FLOAT_EQ(w.ratio(), 0.0f);
    EXPECT_FLOAT_EQ(w.barFill(), 1.0f);
    const GaugeRun r = Play(w, AfterTheRoll);
    EXPECT_TRUE(r.closed);
    EXPECT_FLOAT_EQ(w.barFill(), 1.0f);
    EXPECT_EQ(w.rowText(Window::Level), "15");
}

TEST_F(SynthesisWindowTest, ALevelUpBelowTheTopPausesOnAFullBarThenFillsAgain) {
    Window& w = Result(Orbium(1), Materials(5, 2)); // 160: level 2, stopping inside it
    for (int32_t frame = 0; frame < 600; ++frame)
        if ((w.step(1.0f / 60, false) & Window::LEVEL_UP) != 0)
            break;
    EXPECT_EQ(w.phase(), Window::ePhase::Growing);
    EXPECT_FLOAT_EQ(w.barFill(), 1.0f);
    EXPECT_EQ(w.plusText(Window::Level), "+1");
    while (w.waitTime() > 0)
        w.step(1.0f / 60, false);
    w.step(1.0f / 60, false);
    EXPECT_FLOAT_EQ(w.barFill(), 1.5f / 60);
}
