// The screen tint: fades run linearly from their fixed start to the goal, end exactly on it, and a time of 0 or
// less gives the goal at once.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/cChaseDamage.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseDamageTests {
namespace {

using TavroEngine::Color;

class cChaseDamageTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        fade = TavroEngine::GameObject::Create("timer")->AddComponent<cChaseDamage>();
        Step();
    }
    Obj<cChaseDamage> fade;
};

TEST_F(cChaseDamageTest, FadesRunFromTheirStartToTheGoal) {
    fade->fadeSet(Color(0.2f, 0.4f, 0.6f, 0.1f), 1);
    EXPECT_FLOAT_EQ(fade->m_color.a, 0.5f) << "half-transparent at the default rate, the colour's alpha ignored";
    EXPECT_FLOAT_EQ(fade->m_color.g, 0.4f);

    // A fade-out starts from full whatever the alpha was; it ends exactly at 0.
    fade->fadeSet(Color::red(), 0.2f);
    fade->fadeOut(Color::red(), 0.5f);
    Step(0.1);
    EXPECT_GT(fade->m_color.a, 0.35f);
    EXPECT_TRUE(fade->get_IsFading());
    for (int i = 0; i < 10; ++i)
        Step(0.1);
    EXPECT_EQ(fade->m_color.a, 0.0f);
    EXPECT_FALSE(fade->get_IsFading());

    fade->fadeIn(Color::red(), 0.3f);
    for (int i = 0; i < 10; ++i)
        Step(0.1);
    EXPECT_FLOAT_EQ(fade->m_color.a, 0.5f);
    EXPECT_FALSE(fade->get_IsFading());
}

TEST_F(cChaseDamageTest, ANonPositiveTimeGivesTheGoalAtOnce) {
    const struct {
        bool in;
        float time;
        float alpha;
    } cases[] = {{true, 0, 0.5f}, {true, -1, 0.5f}, {false, 0, 0}, {false, -0.5f, 0}};
    for (const auto& c : cases) {
        fade->fadeSet(Color::white(), c.in ? 0 : 1);
        if (c.in)
            fade->fadeIn(Color::white(), c.time);
        else
            fade->fadeOut(Color::white(), c.time);
        EXPECT_EQ(fade->m_color.a, c.alpha) << c.in << " " << c.time;
        EXPECT_FALSE(fade->get_IsFading());
    }
}

} // namespace
} // namespace ChaseDamageTests
