// The older orbium synthesis without its screen: the local orbium growth (level table, levels an amount of
// experience brings, adding it), the box's removal, the forecast's row of materials and the status window's
// presentation clock (fills, level-ups, the skip, the roll and the closing tap).

#include <gtest/gtest.h>

#include "game/custom/legacy/cOrbiumSynthesis.h"

#include <memory>

using Tovrin1::Custom::cOrbiumSynthesisPreview;
using Tovrin1::Custom::cSynthesisGauge;
using Tovrin1::GM::cOrbium;
using Tovrin1::GM::cOrbiumBox;

namespace {
std::shared_ptr<cOrbium> Orbium(int32_t id) {
    auto o = std::make_shared<cOrbium>();
    o->initialize(id, -1);
    return o;
}

struct GaugeRun {
    int32_t levelUps = 0, statusUps = 0, decides = 0, frames = 0;
    bool closed = false;
};

// Steps the gauge at 60 frames a second, tapping on the frames `tapAt` says, until it closes or `limit` frames.
template <class Tap> GaugeRun Play(cSynthesisGauge& g, const cOrbium& o, Tap tapAt, int32_t limit = 2000) {
    GaugeRun r;
    for (; r.frames < limit && !r.closed; ++r.frames) {
        const uint32_t e = g.step(o, 1.0f / 60, tapAt(r.frames, g));
        r.levelUps += (e & cSynthesisGauge::LEVEL_UP) != 0;
        r.statusUps += (e & cSynthesisGauge::STATUS_UP) != 0;
        r.decides += (e & cSynthesisGauge::DECIDE_SE) != 0;
        r.closed = (e & cSynthesisGauge::CLOSED) != 0;
    }
    return r;
}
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

TEST(OrbiumSynthesis, ExperienceIsTheMaterialsHp) {
    const auto base = Orbium(1);
    std::vector<std::shared_ptr<cOrbium>> materials{Orbium(2), nullptr, Orbium(3), Orbium(4), Orbium(5), Orbium(6)};
    EXPECT_EQ(cSynthesisGauge::SumExp(materials), 90 + 95 + 100 + 80 + 85);
    EXPECT_EQ(cSynthesisGauge::SumExp({}), 0);
    cSynthesisGauge g;
    g.init(*base, 450);
    EXPECT_EQ(g.resultLevel(), 3);
    EXPECT_FLOAT_EQ(g.stop(), 1.0f);
    EXPECT_FLOAT_EQ(g.ratio(), 0.0f);
    const auto gains = g.previewGains(*base);
    EXPECT_EQ(gains[cSynthesisGauge::Level], 2);
    EXPECT_EQ(gains[cSynthesisGauge::Attack], 2 * (base->getGrownAttack() - base->getInitialAttack()) / 15);
    EXPECT_EQ(gains[cSynthesisGauge::Hp], 2 * (base->getGrownHp() - base->getInitialHp()) / 15);
    EXPECT_EQ(gains[cSynthesisGauge::SkillRank], 0);
    EXPECT_EQ(gains[cSynthesisGauge::Exp], 450);
}

TEST(OrbiumSynthesis, GaugeFillsTwiceThenRollsAndCloses) {
    const auto base = Orbium(1);
    cSynthesisGauge g;
    g.init(*base, 450);
    // No tap until the roll has finished; then one.
    const GaugeRun r = Play(g, *base, [](int32_t, const cSynthesisGauge& s) {
        return s.phase() == cSynthesisGauge::ePhase::EndWaiting && s.waitTime() == 0;
    });
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.levelUps, 2);
    EXPECT_EQ(r.statusUps, 1);
    EXPECT_EQ(r.decides, 1);
    EXPECT_EQ(g.additions()[cSynthesisGauge::Level], 2);
    EXPECT_EQ(g.rollLevel(), 3);
    EXPECT_EQ(g.rollHp(), base->getHp() + base->getGrowHp(3));
    EXPECT_FLOAT_EQ(g.plusAlpha(), 0.0f);
    // 1 s wait, two fills of 2/3 s with 0.25 s pauses, the last fill to 0.5, then 0.5 s + 0.5 s: about 4 s.
    EXPECT_GT(r.frames, 230);
    EXPECT_LT(r.frames, 260);
    EXPECT_FLOAT_EQ(g.stop(), 0.5f); // 450 within level 3's 300 .. 600
}

TEST(OrbiumSynthesis, TapsDuringTheFirstWaitAreIgnoredAndASkipTakesTheRest) {
    const auto base = Orbium(1);
    cSynthesisGauge g;
    g.init(*base, 450);
    // A tap in every frame: nothing in the first second, then the skip, then (after its 0.15 s and the pauses)
    // the close.
    const GaugeRun r = Play(g, *base, [](int32_t, const cSynthesisGauge&) { return true; });
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.levelUps, 1); // the skip, in the first frame that reads taps, takes both levels in one level-up
    EXPECT_EQ(g.additions()[cSynthesisGauge::Level], 2);
    EXPECT_EQ(g.shownExp(), 450);
    EXPECT_EQ(g.shownNext(), 600 - 450);
    EXPECT_EQ(r.decides, 2); // the skip and the close
}

TEST(OrbiumSynthesis, NothingToAddWaitsForTwoTaps) {
    const auto base = Orbium(1);
    cSynthesisGauge g;
    g.init(*base, 0);
    EXPECT_FLOAT_EQ(g.stop(), g.ratio());
    int32_t taps = 0;
    const GaugeRun r = Play(g, *base, [&](int32_t frame, const cSynthesisGauge&) {
        const bool tap = frame % 120 == 119;
        taps += tap;
        return tap;
    });
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(r.levelUps, 0);
    EXPECT_EQ(r.statusUps, 0);
}

TEST(OrbiumSynthesis, ExperienceWithinTheLevelStopsInside) {
    const auto base = Orbium(1);
    cSynthesisGauge g;
    g.init(*base, 50);
    EXPECT_FLOAT_EQ(g.stop(), 0.5f);
    const GaugeRun r = Play(g, *base, [](int32_t, const cSynthesisGauge& s) {
        return s.phase() == cSynthesisGauge::ePhase::EndWaiting && s.waitTime() == 0;
    });
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.levelUps, 0);
    EXPECT_EQ(r.statusUps, 0);
    EXPECT_EQ(g.rollLevel(), 1);
}

TEST(OrbiumSynthesis, ALevelUpToTheTopShowsTheFullBar) {
    // One level short of the top, with more experience than the top level needs: the one fill ends in a level-up
    // that stops the gauge, and the bar stays full from then on (the ratio itself is 0 after the level-up).
    const auto base = Orbium(1);
    base->addExp(cOrbium::getLevelUpTotalExp(14) + 1);
    ASSERT_EQ(base->getLevel(), 14);
    cSynthesisGauge g;
    g.init(*base, cOrbium::getLevelUpTotalExp(15) - base->getExp() + 50);
    ASSERT_EQ(g.resultLevel(), 15);
    bool levelledUp = false;
    for (int32_t frame = 0; frame < 600 && !levelledUp; ++frame) {
        levelledUp = (g.step(*base, 1.0f / 60, false) & cSynthesisGauge::LEVEL_UP) != 0;
        if (!levelledUp && g.waitTime() == 0) {
            EXPECT_FLOAT_EQ(g.barFill(), g.ratio()) << frame; // while it fills, the bar shows the fill
        }
    }
    ASSERT_TRUE(levelledUp);
    EXPECT_NE(g.phase(), cSynthesisGauge::ePhase::Growing);
    EXPECT_FLOAT_EQ(g.ratio(), 0.0f);
    EXPECT_FLOAT_EQ(g.barFill(), 1.0f);
    const GaugeRun r = Play(g, *base, [](int32_t, const cSynthesisGauge& s) {
        return s.phase() == cSynthesisGauge::ePhase::EndWaiting && s.waitTime() == 0;
    });
    EXPECT_TRUE(r.closed);
    EXPECT_FLOAT_EQ(g.barFill(), 1.0f);
    EXPECT_EQ(g.rollLevel(), 15);
}

TEST(OrbiumSynthesis, ALevelUpBelowTheTopPausesOnAFullBarThenFillsAgain) {
    const auto base = Orbium(1);
    cSynthesisGauge g;
    g.init(*base, 150); // level 2, stopping half way into it
    for (int32_t frame = 0; frame < 600; ++frame)
        if ((g.step(*base, 1.0f / 60, false) & cSynthesisGauge::LEVEL_UP) != 0)
            break;
    EXPECT_EQ(g.phase(), cSynthesisGauge::ePhase::Growing);
    EXPECT_FLOAT_EQ(g.barFill(), 1.0f);
    while (g.waitTime() > 0)
        g.step(*base, 1.0f / 60, false);
    g.step(*base, 1.0f / 60, false);
    EXPECT_FLOAT_EQ(g.barFill(), 1.5f / 60);
}
