// The sample panels: the time buttons' captions and presses, the glow settings applied through a rebuild (the
// blur buffer from the downsample power, the group shown for the mode), the motion blur's mode choice.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Time.h"
#include "game/effects/samples/EffectSamples.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Time;

using EffectSamplesTest = ChaseStageTest;

TEST_F(EffectSamplesTest, PauseAndSlowMotionSwitchTheTimeScaleAndTheirCaptions) {
    EXPECT_EQ(Demo::PauseCaption(), System::String(u"Pause"));
    Demo::PressPause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Demo::PauseCaption(), System::String(u"Play"));
    Demo::PressPause();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Demo::PressSpeed();
    EXPECT_EQ(Time::timeScale(), 0.2f);
    EXPECT_EQ(Demo::SpeedCaption(), System::String(u"Normal Speed"));
    Demo::PressSpeed();
    EXPECT_EQ(Demo::SpeedCaption(), System::String(u"Slow Motion"));
    EXPECT_EQ(Demo::FpsCaption(59.876f), System::String(u"59.88 FPS"));
}

TEST_F(EffectSamplesTest, ThePanelsApplyTheirSettings) {
    const Obj<GameObject> cam = GameObject::Create(u"camera");
    cam->SetActive(false);
    const Obj<GlowEffect> glow = cam->AddComponent<GlowEffect>();
    glow->glowMode = GlowMode::AlphaGlow; // no hidden camera for this check
    const Obj<MotionBlur2> blur = cam->AddComponent<MotionBlur2>();
    const Obj<GameObject> group = GameObject::Create(u"glowing"), alphaGroup = GameObject::Create(u"alpha");
    const Obj<GameObject> panel = GameObject::Create(u"panel");
    panel->SetActive(false);
    const Obj<Demo> demo = panel->AddComponent<Demo>();
    demo->glowEffect = glow;
    demo->glowGroup = group;
    demo->alphaGlowGroup = alphaGroup;
    demo->downsamplePower = 9;
    demo->glowMode = GlowMode::SimpleAlphaGlow;
    const Obj<MotionBlurDemo> blurPanel = panel->AddComponent<MotionBlurDemo>();
    blurPanel->motionBlur = blur;
    blurPanel->useAlphaChannelForMotionBlur = true;
    panel->SetActive(true);
    Step(0.01);
    EXPECT_EQ(glow->downsampleSize, 512);
    EXPECT_FALSE(group->activeSelf()) << "odd modes show the alpha group";
    EXPECT_TRUE(alphaGroup->activeSelf());
    EXPECT_EQ(blur->mode, MotionBlurType::Alpha);
    blurPanel->fullScreenMotionBlur = true;
    blurPanel->updateMotionBlur();
    EXPECT_EQ(blur->mode, MotionBlurType::Full) << "full screen wins over alpha";
}

// Each signed product of the push draws its sign before its size: with a fixed seed the first physics step's
// velocity has the direction those draws give (the mass and the step cancel in the ratio).
TEST_F(EffectSamplesTest, TheBouncePushDrawsEachSignBeforeItsSize) {
    using TavroEngine::Random;
    const Obj<GameObject> ball = GameObject::Create(u"ball");
    ball->SetActive(false);
    const Obj<TavroEngine::Rigidbody> body = ball->AddComponent<TavroEngine::Rigidbody>();
    body->set_useGravity(false);
    const Obj<SphereBounce> bounce = ball->AddComponent<SphereBounce>();
    bounce->force = 10;
    bounce->torque = 0;
    bounce->interval = 100;
    GetScriptingRand().SetSeed(77);
    std::vector<float> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(Random::value());
    const auto sign = [](float r) { return r <= 0.5f ? 1.0f : -1.0f; };
    // draws[0] is the wait; then sx, r1, sy, r2.
    const float x = sign(draws[1]) * draws[2], y = sign(draws[3]) * 0.25f * draws[4];
    GetScriptingRand().SetSeed(77);
    ball->SetActive(true);
    Step();
    ASSERT_NE(GetPhysicsManagerPtr(), nullptr);
    GetPhysicsManagerPtr()->FixedUpdateStep();
    const TavroEngine::Vector3 v = body->velocity();
    ASSERT_NE(v.y, 0.0f);
    EXPECT_NEAR(v.x / v.y, x / y, 1e-3f) << "velocity " << v.x << ", " << v.y;
}

// Each random-impulse behaviour makes its wait once, at start (interval + 4 × a random value), and yields that one
// object after every push.
TEST_F(EffectSamplesTest, TheImpulseBehavioursWaitOnOneObjectMadeAtStart) {
    const Obj<GameObject> o = GameObject::Create(u"pushed");
    o->SetActive(false);
    const Obj<SphereBounce> bounce = o->AddComponent<SphereBounce>();
    const Obj<RandomForce> push = o->AddComponent<RandomForce>();
    bounce->interval = push->interval = 1;
    o->SetActive(true);
    Step();
    for (const IEnumerator& pushes : {bounce->applyForceAndTorque(), push->applyForceAndTorque()}) {
        ASSERT_TRUE(pushes.MoveNext());
        const Ref<System::Object> first = pushes.Current();
        const Ref<TavroEngine::WaitForSeconds> wait = RefAs<TavroEngine::WaitForSeconds>(first);
        ASSERT_NE(wait, nullptr);
        EXPECT_GE(wait->m_Seconds, 1.0f);
        EXPECT_LE(wait->m_Seconds, 5.0f);
        ASSERT_TRUE(pushes.MoveNext());
        EXPECT_EQ(pushes.Current(), first) << "the same wait again";
    }
}

} // namespace ChaseStageTests
