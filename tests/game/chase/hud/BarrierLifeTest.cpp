// The barrier's life on its effect: the share of hit points it keeps becomes the effect's life points on the scale
// the effect started with, so its warning colours come at 49 and 29 of 100; nothing is written before the effect
// started or after the points are used up (the broken barrier keeps its colour through its short fade); both
// barriers are shown on their own effects.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/hud/BarrierLife.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/effects/Barriers.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using TavroEngine::Color;

TEST(BarrierLifePointsTest, TheShareOfHitPointsOnTheEffectsScale) {
    const struct {
        int64_t hp, maxHP;
        float start, want;
    } rows[] = {{500, 500, 100, 100}, {245, 500, 100, 49}, {145, 500, 100, 29},
                {600, 500, 100, 100}, {250, 500, 40, 20},  {0, 500, 100, -1},
                {-5, 500, 100, -1},   {10, 0, 100, -1},    {10, 20, 0, -1}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(Tovrin1::Chase::Hud::BarrierLifePoints(r.hp, r.maxHP, r.start), r.want)
            << r.hp << "/" << r.maxHP << " on " << r.start;
}

class BarrierLifeTest : public ChaseStageTest {
protected:
    void TearDown() override {
        for (int64_t* hp : {&cChaseOrbium0012Beh::m_HP, &cChaseOrbium0013Beh::m_HP, &cChaseOrbium0012Beh::m_MaxHP,
                            &cChaseOrbium0013Beh::m_MaxHP})
            *hp = 0;
        cChaseOrbium0012Beh::m_BarrierParam = nullptr;
        cChaseOrbium0013Beh::m_BarrierParam = nullptr;
        ChaseStageTest::TearDown();
    }
    static Obj<Eff_MagicBarrierPara2> Effect() {
        const Obj<Eff_MagicBarrierPara2> e =
            TavroEngine::GameObject::Create("barrier")->AddComponent<Eff_MagicBarrierPara2>();
        e->m_barrierLifeTime = 10;
        e->m_LifeColorOn = true;
        return e;
    }
    static bool Colour(const Obj<Eff_MagicBarrierPara2>& e, Color& c) {
        return BarrierColour(e->m_barrierLifePoint, e->StartHP(), e->m_1DCinCollor, e->m_2DCinCollor,
                             e->m_barrier1DownCollor, e->m_barrier2DownCollor, c);
    }
};

TEST_F(BarrierLifeTest, TheEffectTurnsYellowAndRedAsTheBarrierLosesItsPointsAndKeepsRedWhenBroken) {
    TavroEngine::GameObject::Create("Gauge")->AddComponent<mbChaseBuff>();
    const Obj<Eff_MagicBarrierPara2> barrier = Effect(), magic = Effect();
    cChaseOrbium0012Beh::m_BarrierParam = barrier;
    cChaseOrbium0012Beh::m_HP = cChaseOrbium0012Beh::m_MaxHP = 500;
    cChaseOrbium0013Beh::m_BarrierParam = magic;
    cChaseOrbium0013Beh::m_HP = cChaseOrbium0013Beh::m_MaxHP = 80;
    Step();
    Step();
    EXPECT_EQ(barrier->StartHP(), 100);
    EXPECT_EQ(barrier->m_barrierLifePoint, 100);
    Color c;
    EXPECT_FALSE(Colour(barrier, c)) << "full: its own colour";

    cChaseOrbium0012Beh::m_HP = 245;
    Step();
    EXPECT_FLOAT_EQ(barrier->m_barrierLifePoint, 49);
    ASSERT_TRUE(Colour(barrier, c));
    EXPECT_EQ(c, barrier->m_barrier1DownCollor) << "yellow below half";
    EXPECT_EQ(magic->m_barrierLifePoint, 100) << "the other barrier keeps its own life";

    cChaseOrbium0012Beh::m_HP = 145;
    Step();
    EXPECT_FLOAT_EQ(barrier->m_barrierLifePoint, 29);
    ASSERT_TRUE(Colour(barrier, c));
    EXPECT_EQ(c, barrier->m_barrier2DownCollor) << "red below three tenths";

    // Broken: the skill cuts the effect's time to 0.1 s; the life shown stays red until the effect is over.
    cChaseOrbium0012Beh::m_HP = 0;
    barrier->m_barrierLifeTime = 0.1f;
    Step();
    EXPECT_FLOAT_EQ(barrier->m_barrierLifePoint, 29);
    EXPECT_TRUE(barrier->enabled()) << "not ended by the display";
}

} // namespace ChaseStageTests
