// Fall timings: the start at the delay, the impact after the fall duration (at least 0.1 s), the clean-up after the
// life time, the shadow's darkening, growth and return to white; the disabled timer with an outside start.

#include <gtest/gtest.h>

#include <vector>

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
    EXPECT_EQ(FramesUntil([&] { return fall->CleanedUp(); }), 39)
        << "5 s later: the clean-up clock counts the impact frame's own 1/8 s, so it reaches 5 s at 7 s";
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

// The timer's start lands exactly on the delay (1 s in 1/8 s frames), so the loss taken then is 0 and is taken
// again on the next frame: one frame (-0.125 s) that the shadow's span grows by, so it reaches its impact size on the
// impact frame and not a frame early.
TEST_F(FallingEffectsTest, TheShadowGrowsOverTheSpanLengthenedByTheOvershotFrame) {
    const Obj<Eff_Boss022_Type001_IceFall> fall = Ice([](const Obj<Eff_Boss022_Type001_IceFall>& f) {
        f->m_shadowSizeA = 1;
        f->m_shadowSizeB = 3;
    });
    std::vector<float> scale;
    for (int i = 0; i < 17; ++i) {
        Step(0.125);
        scale.push_back(shadow->transform()->localScale().x);
    }
    ASSERT_TRUE(fall->Impacted()) << "at 2.125 s";
    const struct {
        int frame;
        float ratio;
    } table[] = {{8, 1.0f / 2}, {9, 1.125f / 2}, {10, 1.25f / 2.125f}, {16, 2.0f / 2.125f}, {17, 1}};
    for (const auto& row : table)
        EXPECT_NEAR(scale[size_t(row.frame - 1)], 1 + 2 * row.ratio, 1e-4f) << "frame " << row.frame;
}

// The clean-up clock starts on the impact frame and the clean-up comes on the frame it reaches the life time; a life
// time of 0 or less is never reached. The same for the ice without a shadow, which lands on its first started frame.
TEST_F(FallingEffectsTest, TheCleanUpCountsFromTheImpactFrameAndNeverComesWithoutALifeTime) {
    // Frames from the impact frame (counted as the first) to the clean-up; -1: none within 25 s.
    const auto framesFromImpact = [this](auto cleaned) {
        const int more = cleaned() ? 0 : FramesUntil(cleaned);
        return more == -1 ? -1 : 1 + more;
    };
    const struct {
        float life;
        int frames;
    } table[] = {{5, 40}, {0.125f, 1}, {0.2f, 2}, {0, -1}, {-1, -1}};
    for (const auto& row : table) {
        const auto only = [](const Obj<GameObject>& o) {
            return MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{o});
        };
        const Obj<GameObject> spark = GameObject::Create(u"spark");
        const Obj<Eff_Boss022_Type001_IceFall> fall = Ice([&](const Obj<Eff_Boss022_Type001_IceFall>& f) {
            f->m_lifeTime = row.life;
            f->m_particle_StartObj = only(spark);
        });
        ASSERT_EQ(FramesUntil([&] { return fall->Impacted(); }), 17);
        EXPECT_EQ(framesFromImpact([&] { return fall->CleanedUp(); }), row.frames) << "life " << row.life;
        EXPECT_EQ(spark->activeSelf(), row.frames == -1) << "life " << row.life;

        const Obj<GameObject> shard = GameObject::Create(u"shard");
        const Obj<Eff_IceFall> ice = EffectTests::MakeEffect<Eff_IceFall>([&](const Obj<Eff_IceFall>& f) {
            f->m_lifeTime = row.life;
            f->m_particle_StartObj = only(shard);
        });
        ice->m_EffStart = true;
        ASSERT_EQ(FramesUntil([&] { return ice->Impacted(); }), 1);
        EXPECT_EQ(framesFromImpact([&] { return !shard->activeSelf(); }), row.frames) << "ice, life " << row.life;
    }
}

// A prefab that leaves the object lists unset gets empty lists, as for a hazard with nothing to switch.
TEST_F(FallingEffectsTest, TheObjectListsStartEmpty) {
    const Obj<Eff_Boss022_Type001_IceFall> fall = Ice([](const Obj<Eff_Boss022_Type001_IceFall>&) {});
    const Obj<Eff_IceFall> ice = EffectTests::MakeEffect<Eff_IceFall>([](const Obj<Eff_IceFall>&) {});
    for (const auto* list : {&fall->m_particle_StopObj, &fall->m_particle_StopEmissionObj, &fall->m_particle_StartObj,
                             &ice->m_particle_StopObj, &ice->m_particle_StopEmissionObj, &ice->m_particle_StartObj}) {
        ASSERT_NE(*list, nullptr);
        EXPECT_EQ((*list)->Length(), 0);
    }
}

TEST_F(FallingEffectsTest, TheShadowRatioOverTheFallSpan) {
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(0.5f, 1, 1, 0), 0.25f);
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(0.5f, 1, -1, 0), 1.0f) << "no division by zero";
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(3, 1, 1, 0), 1.0f);
    // No timer (-1) and a fall shorter than a second: the shadow stays at its start size.
    EXPECT_FLOAT_EQ(FallWithShadowBase::ShadowRatio(0.5f, 0.5f, -1, 0), 0.0f);
}

} // namespace ChaseStageTests
