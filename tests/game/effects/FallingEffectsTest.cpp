// Fall timings: the start at the delay, the impact after the fall duration (at least 0.1 s), the clean-up after the
// life time, the shadow's darkening, growth and return to white; the disabled timer with an outside start.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/FallingEffects.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"

namespace ChaseStageTests {

using TavroEngine::Color;
using TavroEngine::GameObject;

class FallingEffectsTest : public ChaseStageTest {
protected:
    template <class F> Obj<Eff_Boss022_Type001_IceFall> Ice(F setup) {
        const Obj<GameObject> o = GameObject::Create(u"ice");
        GameObject::Create(u"anim")->transform()->set_parent(o->transform());
        shadow = GameObject::Create(u"shadow_00");
        shadow->transform()->set_parent(o->transform());
        renderer = EffectTests::AddRenderer(shadow);
        o->SetActive(false);
        const Obj<Eff_Boss022_Type001_IceFall> fall = o->AddComponent<Eff_Boss022_Type001_IceFall>();
        setup(fall);
        o->SetActive(true);
        return fall;
    }
    Color ShadowColour() { return renderer->material()->GetColor(System::String(u"_Color")); }
    // Frames of 1/8 s (exact in binary, so the edges are the rules', not rounding's) until `done`; the frames taken.
    template <class D> int FramesUntil(D done) {
        for (int i = 1; i <= 200; ++i) {
            Step(0.125);
            if (done())
                return i;
        }
        return -1;
    }
    Obj<GameObject> shadow;
    Obj<TavroEngine::MeshRenderer> renderer;
};

TEST_F(FallingEffectsTest, WithTheDefaultsTheIceFallsAtOneSecondAndLandsAfterTwo) {
    const Obj<Eff_Boss022_Type001_IceFall> fall = Ice([](const Obj<Eff_Boss022_Type001_IceFall>& f) {
        f->m_shadowSizeA = 1;
        f->m_shadowSizeB = 3;
        f->m_shadowColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    });
    EXPECT_EQ(FramesUntil([&] { return fall->m_EffStart; }), 8) << "the first frame at or after 1 s";
    EXPECT_NEAR(ShadowColour().r, 0.2f, 1e-4f) << "darkened within 0.5 s";
    EXPECT_EQ(FramesUntil([&] { return fall->Impacted(); }), 9) << "the first frame after 2 s (2.125 s)";
    EXPECT_NEAR(shadow->transform()->localScale().x, 3.0f, 1e-3f) << "the shadow at its impact size";
    EXPECT_EQ(FramesUntil([&] { return fall->CleanedUp(); }), 40) << "5 s later";
    EXPECT_FLOAT_EQ(ShadowColour().r, 1.0f) << "faded back to white, and stays so";
    EXPECT_FLOAT_EQ(ShadowColour().a, 1.0f);
}

TEST_F(FallingEffectsTest, ShortFallsWaitATenthAndAnOutsideStartWithoutTheTimerLandsAtOnce) {
    const Obj<Eff_Boss022_Type001_IceFall> quick =
        Ice([](const Obj<Eff_Boss022_Type001_IceFall>& f) { f->m_playSpeed = 0.05f; });
    EXPECT_EQ(FramesUntil([&] { return quick->m_EffStart; }), 8);
    Step(0.0625);
    EXPECT_FALSE(quick->Impacted()) << "0.0625 s after the start: past the fall of 0.05 s, not past 0.1 s";
    Step(0.0625);
    EXPECT_TRUE(quick->Impacted());

    const Obj<Eff_Boss022_Type001_IceFall> held = Ice([](const Obj<Eff_Boss022_Type001_IceFall>& f) {
        f->m_EffAutoStartTime = -1;
        f->m_playSpeed = 0.5f;
    });
    EXPECT_EQ(FramesUntil([&] { return held->m_EffStart; }), -1) << "the timer never runs";
    held->m_EffStart = true;
    Step(0.125);
    EXPECT_TRUE(held->Impacted()) << "a fall below 1 s lands on the first started frame";

    const Obj<Eff_Boss022_Type001_IceFall> never = Ice([](const Obj<Eff_Boss022_Type001_IceFall>& f) {
        f->m_EffAutoStartTime = -1;
        f->m_playSpeed = 2;
    });
    never->m_EffStart = true;
    EXPECT_EQ(FramesUntil([&] { return never->Impacted(); }), -1) << "and never otherwise";
}

TEST_F(FallingEffectsTest, TheShadowRatioOverTheFallSpan) {
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(0.5f, 1, 1, 0), 0.25f);
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(0.5f, 1, -1, 0), 1.0f) << "no division by zero";
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(3, 1, 1, 0), 1.0f);
    // No timer (-1) and a fall shorter than a second: the shadow stays at its start size.
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(0.5f, 0.5f, -1, 0), 0.0f);
}

} // namespace ChaseStageTests
