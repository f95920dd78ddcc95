// The set's neon switched by the stage, with real animators (a controller with the set's grey switches) and particle
// systems; and the gauge's effects the stage finds.

#include <gtest/gtest.h>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/roulette/mbRouletteStage.h"
#include "tests/game/effects/ParticleEffectsFixture.h"
#include "tests/support/AnimatorFixtures.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

Obj<GameObject> NeonChild(const Obj<GameObject>& parent, const std::string& name) {
    const Obj<GameObject> c = GameObject::Create(System::String::FromUTF8(name));
    c->transform()->set_parent(parent->transform());
    return c;
}

class RouletteNeonTest : public ChaseStageTests::ParticleEffectsTest {};

// The gauge's effects are the set's (the burst and the fill glow under "point", the wisp template under the scene's
// driver), kept inactive. The neon: the "pos" animators stop while it is off, every neon animator and the cloud's go
// grey ("charge_gray" for the paid roulette's), its particles hide and come back with it.
TEST_F(RouletteNeonTest, EffectsAreFoundAndTheNeonGoesGreyAndStillWhileOff) {
    const Obj<GameObject> manager = GameObject::Create(System::String(u"mbRouletteManager"));
    const Obj<GameObject> wisp = NeonChild(manager, "Eff_particle2D");
    // One controller with the set's two grey switches.
    auto* controller = static_cast<::AnimatorController*>(
        ::Object::Produce(::AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    {
        using namespace animatorfixtures;
        kinetra::memory::Allocator& a = controller->GetAllocator();
        controller->SetAsset(LayeredController(a, {{1, 0, 1}},
                                               Parameters(a, {{AnimationNameHash("gray"), kinetra::kBoolType},
                                                              {AnimationNameHash("charge_gray"), kinetra::kBoolType}})),
                             0);
    }
    for (const bool charge : {false, true}) {
        SCOPED_TRACE(charge);
        const Obj<GameObject> root = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
        const Obj<GameObject> point = NeonChild(root, "point");
        const Obj<GameObject> burst = NeonChild(point, "pos_point_00"), glow = NeonChild(point, "pos_Gauge added_00");
        const Obj<GameObject> neon = NeonChild(root, "pos_neon_All");
        const Obj<TavroEngine::Animator> pos = NeonChild(neon, "pos")->AddComponent<TavroEngine::Animator>();
        const Obj<TavroEngine::Animator> tube = NeonChild(neon, "Tube")->AddComponent<TavroEngine::Animator>();
        const Obj<GameObject> sparks = NeonChild(neon, "Sparks");
        ASSERT_NE(sparks->AddComponent<TavroEngine::ParticleSystem>(), nullptr);
        const Obj<TavroEngine::Animator> cloud =
            NeonChild(NeonChild(root, "cloud"), "Puff")->AddComponent<TavroEngine::Animator>();
        for (const auto& animator : {pos, tube, cloud})
            static_cast<::Animator*>(animator->GetCachedPtr())->SetController(controller);
        const Obj<mbRouletteStage> stage = root->AddComponent<mbRouletteStage>();
        stage->m_ChargeMode = charge;
        stage->scan();
        EXPECT_EQ(stage->m_GaugeBreak, burst);
        EXPECT_EQ(stage->m_GaugeFlash, glow);
        EXPECT_EQ(stage->m_WispEffect, wisp);
        for (const auto& effect : {burst, glow, wisp})
            EXPECT_FALSE(effect->activeSelf());
        const System::String gray(charge ? u"charge_gray" : u"gray");
        for (const bool lit : {false, true}) {
            stage->switchNeon(lit);
            EXPECT_EQ(pos->speed(), lit ? 1.0f : 0.0f) << lit;
            EXPECT_EQ(tube->speed(), 1.0f) << "only the \"pos\" animators stop";
            EXPECT_EQ(sparks->activeSelf(), lit);
            {
                EXPECT_EQ(pos->GetBool(gray), !lit);
                EXPECT_EQ(tube->GetBool(gray), !lit);
                EXPECT_EQ(cloud->GetBool(System::String(u"gray")), !lit);
            }
        }
        TavroEngine::Object::DestroyImmediate(root);
    }
    TavroEngine::Object::DestroyImmediate(manager);
    DestroySingleObject(controller);
}

// The stop button's animator takes the spin's switches: lit ("Start"), the blink ("Stop"), off ("ForceEnd"), and the
// restart clears all three; it counts as stopped only in its "End" state, a button without an animator at once.
TEST_F(RouletteNeonTest, TheStopButtonsAnimatorTakesTheSpinsSwitches) {
    auto* controller = static_cast<::AnimatorController*>(
        ::Object::Produce(::AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    {
        using namespace animatorfixtures;
        kinetra::memory::Allocator& a = controller->GetAllocator();
        controller->SetAsset(LayeredController(a, {{1, 0, 1}},
                                               Parameters(a, {{AnimationNameHash("Start"), kinetra::kBoolType},
                                                              {AnimationNameHash("Stop"), kinetra::kBoolType},
                                                              {AnimationNameHash("ForceEnd"), kinetra::kBoolType}})),
                             0);
    }
    const Obj<GameObject> root = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
    const Obj<GameObject> button = NeonChild(root, "Eff_Roulette_buttonON");
    const Obj<mbRouletteStage> stage = root->AddComponent<mbRouletteStage>();
    stage->scan();
    EXPECT_TRUE(stage->isButtonStop()) << "no animator: stopped at once";
    const Obj<TavroEngine::Animator> animator = button->AddComponent<TavroEngine::Animator>();
    static_cast<::Animator*>(animator->GetCachedPtr())->SetController(controller);
    const auto flags = [&] {
        return std::string(animator->GetBool(System::String(u"Start")) ? "S" : "-") +
               (animator->GetBool(System::String(u"Stop")) ? "B" : "-") +
               (animator->GetBool(System::String(u"ForceEnd")) ? "F" : "-");
    };
    stage->setStoptButtonActive(true);
    EXPECT_EQ(flags(), "S--");
    stage->startStopButtonBlink();
    EXPECT_EQ(flags(), "SB-");
    EXPECT_FALSE(stage->isButtonStop()) << "not yet in its end state";
    stage->setStoptButtonActive(false);
    EXPECT_EQ(flags(), "SBF");
    stage->setStopButtonReStart();
    EXPECT_EQ(flags(), "---");
    TavroEngine::Object::DestroyImmediate(root);
    DestroySingleObject(controller);
}

} // namespace
} // namespace Tovrin1::Duel
