// The veyl presentation's root and ball effect on a small prefab-like tree: the balls the rank shows keep the
// active state they were built with, every sound object of the result rank stays (the last found is the player),
// and the animators that race through the white-out are those running at the touch, the balls' own among them.

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/VeylComposeDirection.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using TavroEngine::Animator;
using TavroEngine::GameObject;
using Tovrin1::Duel::mbSePlayerByAnimation;

class VeylComposeDirectionTest : public ModelDisplayTests::ModelDisplayTest {
protected:
    static Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name, bool active = true) {
        Obj<GameObject> go = GameObject::Create(System::String(name));
        go->transform()->set_parent(parent->transform());
        go->SetActive(active);
        return go;
    }
};

TEST_F(VeylComposeDirectionTest, RankPartsKeepTheirBuiltStateAndTheTouchsAnimatorsRace) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"Direction"));
    const Obj<VeylComposeDirectionSetting> setting = root->AddComponent<VeylComposeDirectionSetting>();
    setting->isBike = false;
    setting->m_effMaterial = Child(root, u"eff_ball");
    setting->m_effMaterial->AddComponent<VeylComposeBallEffectSetting>();
    const Obj<GameObject> ball0 = Child(setting->m_effMaterial, u"eff_veyl_ball_0");
    const Obj<GameObject> ball1 = Child(setting->m_effMaterial, u"eff_veyl_ball_1", false); // off by design
    const Obj<GameObject> ball2 = Child(setting->m_effMaterial, u"eff_veyl_ball_2");
    const Obj<GameObject> ball3 = Child(setting->m_effMaterial, u"eff_veyl_ball_3");
    Child(setting->m_effMaterial, u"eff_veyl_ball_4");
    const Obj<Animator> ballAnimator = ball0->AddComponent<Animator>();
    const Obj<Animator> touch = Child(root, u"white_out_touch")->AddComponent<Animator>();
    const Obj<GameObject> first = Child(root, u"se_rank_4_a", false);
    const Obj<GameObject> second = Child(root, u"se_rank_4_b", false);
    const Obj<GameObject> other = Child(root, u"se_rank_2_a");
    first->AddComponent<mbSePlayerByAnimation>();
    const Obj<mbSePlayerByAnimation> secondPlayer = second->AddComponent<mbSePlayerByAnimation>();

    setting->SetParameter(3, GameEnum::VeylCompositionRank::RankC);
    Step();
    EXPECT_TRUE(ball0->activeSelf());
    EXPECT_FALSE(ball1->activeSelf()) << "a shown ball is not switched on";
    EXPECT_TRUE(ball2->activeSelf());
    EXPECT_FALSE(ball3->activeSelf()) << "past the rank";
    EXPECT_TRUE(first->activeSelf()) << "every sound of the result rank stays";
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(other, nullptr) << "another rank's sound is destroyed";
    EXPECT_EQ(setting->m_seScript, secondPlayer) << "the last one found plays";

    for (int i = 0; i < 60; ++i) // past the half second that refuses skips
        Step();
    setting->SkipDirection(1.625f);
    bool raced = false;
    for (int i = 0; i < 60 && !raced; ++i) { // the white-out holds 0.7125 s
        Step();
        raced = !setting->m_effMaterial->activeSelf();
    }
    ASSERT_TRUE(raced);
    EXPECT_EQ(ballAnimator->speed(), 100.0f) << "the balls' animator was running at the touch";
    EXPECT_EQ(touch->speed(), 0.0f);
    Step(2);
    EXPECT_EQ(ballAnimator->speed(), 1.0f) << "speeds back two frames later";
}

} // namespace
