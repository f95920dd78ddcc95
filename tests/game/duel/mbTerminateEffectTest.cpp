// The finishing blow on a virtual clock: the slow motion of 0.1 and its end, the delayed finishing voice, and the
// rare-drop panels by drop kind.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/duel/mbTerminateEffect.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Time;

class mbTerminateEffectTest : public DuelSceneTest {
protected:
    Obj<mbTerminateEffect> NewEffect() {
        return GameObject::Create(System::String(u"DuelCamera"))->AddComponent<mbTerminateEffect>();
    }
};

TEST_F(mbTerminateEffectTest, TheFinishSlowsTimeToATenthAndRestoresIt) {
    Common::Enemy = MakeRef<cBattler>();
    const Obj<mbTerminateEffect> effect = NewEffect();
    effect->start();
    bool slowed = false;
    int slowFrames = 0;
    for (int i = 0; i < 120 && effect->m_Running; ++i) {
        Step(1.0 / 60.0);
        if (Time::timeScale() == mbTerminateEffect::TIME_RATIO) {
            slowed = true;
            ++slowFrames;
        }
    }
    EXPECT_TRUE(slowed);
    EXPECT_FALSE(effect->m_Running);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "back to 1.0 at the end";
    // The white-in (0.25 s) and then 0.03 s of game time at 0.1 (0.3 s).
    EXPECT_GE(slowFrames / 60.0, 0.28);
    EXPECT_LE(slowFrames / 60.0, 0.6);
    for (int i = 0; i < 120 && effect->m_Voices == 0; ++i)
        Step(1.0 / 60.0);
    EXPECT_EQ(effect->m_Voices, 1) << "the finishing voice follows";
    EXPECT_TRUE(effect->m_Panels.empty()) << "no mission reply: no drops";
    Common::Enemy = nullptr;
}

TEST_F(mbTerminateEffectTest, RareDropPanelsByKind) {
    const Obj<mbTerminateEffect> both = NewEffect();
    both->launchRareDropEffect(0, 1);
    ASSERT_EQ(both->m_Panels.size(), 4u);
    EXPECT_EQ(both->m_Panels[0].prefab, 21);
    EXPECT_EQ(both->m_Panels[0].position, TavroEngine::Vector3(599, 264, -520));
    EXPECT_EQ(both->m_Panels[1].prefab, 20);
    EXPECT_EQ(both->m_Panels[1].position, TavroEngine::Vector3(727, 264, -520));
    EXPECT_EQ(both->m_Panels[2].prefab, 11);
    EXPECT_EQ(both->m_Panels[2].position.y, 312.0f) << "the roulette row 48 lower";
    EXPECT_EQ(both->m_Panels[2].delay, 0.125f);
    const Obj<mbTerminateEffect> roulette = NewEffect();
    roulette->launchRareDropEffect(-1, 1);
    ASSERT_EQ(roulette->m_Panels.size(), 2u);
    EXPECT_EQ(roulette->m_Panels[0].prefab, 11);
    EXPECT_EQ(roulette->m_Panels[0].position.y, 264.0f);
    EXPECT_EQ(roulette->m_Panels[0].delay, 0.0f);
    EXPECT_EQ(mbTerminateEffect::checkBossRareDrop(), 0) << "without the mission start's reply";
}

} // namespace
} // namespace Tovrin1::Duel
