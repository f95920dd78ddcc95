// The enemy effect fade: the meshes' fade in after spawning, the stop's fade out and deactivation with and without
// the sign colour (its hold before the fade, its shift not clamped at the sign), the auto-stop timer, the light mode's
// switch-off and afterglow run, and the two stop sources (a finished legacy animation, the animator bool).

#include <gtest/gtest.h>

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Transform.h"
#include "game/debug/Eff_EnemyEffFade_test00.h"
#include "game/effects/ChaseEffects.h"
#include "tests/game/effects/EffectTestSupport.h"
#include "tests/game/effects/ParticleEffectsFixture.h"

#include <cmath>

namespace ChaseStageTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;

class EnemyEffFadeTest : public ParticleEffectsTest {
protected:
    struct Effect {
        Obj<Eff_EnemyEffFade> fade;
        Obj<GameObject> mesh;
        Obj<ParticleSystem> ps;
        Color MeshColor() const { return mesh->GetComponent<TavroEngine::Renderer>()->material()->color(); }
    };
    template <class F> Effect Make(F setup) {
        Effect e;
        const Obj<GameObject> o = GameObject::Create(u"effect");
        o->SetActive(false);
        e.mesh = EffectTests::Child(o, u"mesh");
        EffectTests::AddRenderer(e.mesh);
        e.ps = System(u"sparks");
        e.ps->set_startColor(Color(0, 0, 1, 1));
        e.fade = o->AddComponent<Eff_EnemyEffFade>();
        sMeshObj m;
        m.m_eff_mesh_obj = e.mesh;
        m.m_fade_in_color = Color(0, 1, 0, 0.8f);
        e.fade->m_eff_mesh_objs = MakeRef<System::Array<sMeshObj>>(std::initializer_list<sMeshObj>{sMeshObj{}, m});
        e.fade->m_eff_particle_obj = MakeRef<System::Array<Obj<GameObject>>>(
            std::initializer_list<Obj<GameObject>>{nullptr, e.ps->gameObject()});
        setup(e.fade);
        o->SetActive(true);
        return e;
    }
    static void Near(const Color& got, const Color& want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
        EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
        EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
        EXPECT_NEAR(got.a, want.a, 1e-3f) << what;
    }
};

TEST_F(EnemyEffFadeTest, MeshesFadeInThenOutAndGoAtTheEnd) {
    // Durations below 0.05 s count as 0.05 s; the fade in runs only until stopped.
    const struct {
        float in, out;
        int inFrames, outFrames;
    } table[] = {{0.5f, 0.5f, 5, 5}, {0.01f, 0.2f, 1, 2}};
    for (const auto& row : table) {
        const Effect e = Make([&](const Obj<Eff_EnemyEffFade>& f) {
            f->m_mesh_fade_in_time = row.in;
            f->m_mesh_fade_out_time = row.out;
        });
        Step(0.1);
        const float in = std::max(row.in, 0.05f);
        Near(e.MeshColor(), Color(0, 1, 0, 0.8f * std::min(0.1f / in, 1.0f)), "first frame of the fade in");
        for (int i = 1; i < row.inFrames; ++i)
            Step(0.1);
        Near(e.MeshColor(), Color(0, 1, 0, 0.8f), "fully in");
        e.fade->m_EffStop = true;
        for (int i = 1; i < row.outFrames; ++i) {
            Step(0.1);
            EXPECT_TRUE(e.mesh->activeSelf()) << row.out << " frame " << i;
        }
        Step(0.1);
        Near(e.MeshColor(), Color(0, 1, 0, 0), "faded out");
        EXPECT_FALSE(e.mesh->activeSelf()) << row.out;
        EXPECT_EQ(e.ps->startColor(), Color(0, 0, 1, 1)) << "no sign colour";
    }
}

// Mesh records are value records: a copied effect holds records of its own, pointing at the copy's own mesh, and
// fades that mesh.
TEST_F(EnemyEffFadeTest, ACopiedEffectHasItsOwnMeshRecordsOnItsOwnMesh) {
    EXPECT_TRUE(sMeshObj::StaticClass().IsValueType());
    const Effect e = Make([](const Obj<Eff_EnemyEffFade>&) {});
    const Obj<GameObject> copy = TavroEngine::Object::Instantiate(e.fade->gameObject());
    const Obj<Eff_EnemyEffFade> copied = copy->GetComponent<Eff_EnemyEffFade>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->m_eff_mesh_objs, nullptr);
    ASSERT_EQ(copied->m_eff_mesh_objs->Length(), 2);
    EXPECT_EQ((*copied->m_eff_mesh_objs)[0].m_eff_mesh_obj, nullptr);
    sMeshObj& record = (*copied->m_eff_mesh_objs)[1];
    ASSERT_NE(record.m_eff_mesh_obj, nullptr);
    EXPECT_NE(record.m_eff_mesh_obj, e.mesh);
    EXPECT_EQ(record.m_eff_mesh_obj->transform()->parent(), copy->transform());
    record.m_fade_in_color = Color(1, 0, 0, 1);
    EXPECT_EQ((*e.fade->m_eff_mesh_objs)[1].m_fade_in_color.r, 0.0f) << "the original keeps its own record";
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    Near(record.m_eff_mesh_obj->GetComponent<TavroEngine::Renderer>()->material()->color(), Color(1, 0, 0, 1),
         "the copy's mesh, fully in");
    Near(e.MeshColor(), Color(0, 1, 0, 0.8f), "the original's mesh, fully in");
}

TEST_F(EnemyEffFadeTest, SignColourShiftsHoldsThenFadesAndAutoStops) {
    const Effect e = Make([](const Obj<Eff_EnemyEffFade>& f) {
        f->m_sign_color_on = true;
        f->m_sign_change_time = 0.4f;
        f->m_sign_change_Weight = 0.2f;
        f->m_mesh_fade_in_time = 0.05f;
        f->m_mesh_fade_out_time = 0.2f;
        f->m_EffAutoStopTime = 0.25f;
    });
    Step(0.1);
    Step(0.1);
    EXPECT_FALSE(e.fade->m_EffStop);
    Step(0.1);
    ASSERT_TRUE(e.fade->m_EffStop) << "auto stop at 0.25 s";
    // Sign red: mesh green -> red at 1/0.4 per second; particles blue -> red the same way.
    Near(e.MeshColor(), Color(0.25f, 0.75f, 0, 0.8f + 0.05f), "mesh 0.1 s into the shift, still opaque");
    Near(e.ps->startColor(), Color(0.25f, 0, 0.75f, 1), "particles 0.1 s into the shift");
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    // 0.6 s: shift (0.4) and hold (0.2) over; the fade clock starts on this frame.
    Near(e.MeshColor(), Color(1.5f, -0.5f, 0, (1 - 0.5f) * 1.1f), "past the sign colour, half faded");
    Near(e.ps->startColor(), Color(1, 0, 0, 1), "particles at the sign colour after 0.4 s");
    Step(0.1);
    EXPECT_FALSE(e.mesh->activeSelf());
}

TEST_F(EnemyEffFadeTest, AZeroChangeTimeShiftsToTheSignColourAtOnce) {
    const Effect e = Make([](const Obj<Eff_EnemyEffFade>& f) {
        f->m_sign_color_on = true;
        f->m_sign_change_time = 0;
        f->m_sign_change_Weight = 0.2f;
        f->m_mesh_fade_in_time = 0.05f;
        f->m_mesh_fade_out_time = 0.2f;
    });
    Step(0.1);
    e.fade->m_EffStop = true;
    Step(0.1);
    Near(e.MeshColor(), Color(1, 0, 0, 1), "mesh at the sign colour, not infinities");
    Near(e.ps->startColor(), Color(1, 0, 0, 1), "particles at the sign colour");
    for (int i = 0; i < 5; ++i)
        Step(0.1);
    EXPECT_FALSE(e.mesh->activeSelf()) << "the hold and the fade still run";
}

// A negative change time is taken as it stands: the shift runs away from the sign colour at 1 / time per second, and
// the hold ends by the weight alone. (A sign blue past 1 keeps the particles' shifted colour in their stored range.)
TEST_F(EnemyEffFadeTest, ANegativeChangeTimeShiftsAwayFromTheSignColour) {
    const Effect e = Make([](const Obj<Eff_EnemyEffFade>& f) {
        f->m_sign_color_on = true;
        f->m_sign_color = Color(0, 0, 1.5f, 1);
        f->m_sign_change_time = -0.5f;
        f->m_sign_change_Weight = 0.2f;
        f->m_mesh_fade_in_time = 0.05f;
        f->m_mesh_fade_out_time = 0.2f;
    });
    Step(0.1);
    e.fade->m_EffStop = true;
    Step(0.1);
    // Towards the sign at -2 per second for 0.1 s; the fade clock runs at once (-0.5 + 0.2 is already past).
    Near(e.MeshColor(), Color(0, 1.2f, -0.3f, (1 - 0.5f) * 0.76f), "mesh shifted backwards, half faded");
    EXPECT_NEAR(e.ps->startColor().b, 0.9f, 0.005f) << "particles shifted backwards (stored in bytes)";
    EXPECT_EQ(e.ps->startColor().r, 0.0f);
}

TEST_F(EnemyEffFadeTest, LightModeSwitchesOffAndLetsTheAfterglowRunOut) {
    const Obj<ParticleSystem> glow = System(u"glow");
    glow->set_startLifetime(0.3f);
    const Effect e = Make([&](const Obj<Eff_EnemyEffFade>& f) {
        f->m_lightEff = true;
        f->m_eff_lifet_obj = MakeRef<System::Array<Obj<GameObject>>>(
            std::initializer_list<Obj<GameObject>>{nullptr, glow->gameObject()});
    });
    Step(0.1);
    EXPECT_EQ(glow->particleCount(), 0) << "the afterglow starts empty";
    EXPECT_NEAR(e.MeshColor().a, 1.0f, 1e-6f) << "no mesh fade in light mode";
    e.fade->m_EffStop = true;
    Step(0.1);
    EXPECT_FALSE(e.ps->gameObject()->activeSelf());
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    Step(0.1);
    EXPECT_TRUE(glow->gameObject()->activeSelf()) << "0.2 s of 0.3";
    Step(0.11);
    EXPECT_FALSE(glow->gameObject()->activeSelf()) << "gone once its lifetime has passed";
    EXPECT_TRUE(e.mesh->activeSelf()) << "light mode leaves the meshes";
}

TEST_F(EnemyEffFadeTest, AFinishedLegacyAnimationStopsTheFade) {
    const Effect e = Make([](const Obj<Eff_EnemyEffFade>&) {});
    const Obj<GameObject> animated = GameObject::Create(u"whirlwind");
    animated->AddComponent<TavroEngine::Animation>();
    const Obj<GameObject> w = GameObject::Create(u"watcher");
    w->SetActive(false);
    const Obj<Eff_whirlwindFadeOut> watcher = w->AddComponent<Eff_whirlwindFadeOut>();
    watcher->m_animObj = animated;
    w->SetActive(true);
    Step(0.1);
    EXPECT_FALSE(e.fade->m_EffStop) << "no component object: nothing to stop";
    watcher->m_ComponentObj = e.fade->gameObject();
    const Obj<GameObject> w2 = GameObject::Create(u"watcher2");
    w2->SetActive(false);
    const Obj<Eff_whirlwindFadeOut> set = w2->AddComponent<Eff_whirlwindFadeOut>();
    set->m_animObj = animated;
    set->m_ComponentObj = e.fade->gameObject();
    w2->SetActive(true);
    Step(0.1);
    EXPECT_TRUE(e.fade->m_EffStop) << "an animation that is not playing stops the fade";
}

// The boss effects' fade-out trigger: "FadeOut" fires from the first frame at or after the end time less the wait,
// on every frame after. Without the boss object or its behaviour the prefab's 5 s stand.
TEST_F(EnemyEffFadeTest, TheFadeOutTriggerFiresItsWaitBeforeTheBossEffectsEnd) {
    using Id = Eff_FadeOut_Trigger::eEnemy_ID;
    EXPECT_STREQ(Eff_FadeOut_Trigger::BossObjectPath(Id::boss009_ATK_NB_EF_END), "boss009(Clone)/control");
    EXPECT_STREQ(Eff_FadeOut_Trigger::BossObjectPath(Id::boss020_ATK_NA_EF_END), "boss020(Clone)/control");
    const auto firstFiring = [this](const Obj<Eff_FadeOut_Trigger>& trigger) {
        for (int frame = 1; frame <= 40; ++frame) {
            Step(0.25);
            if (trigger->FiredFrames() > 0)
                return frame;
        }
        return -1;
    };
    const Obj<Eff_FadeOut_Trigger> plain = GameObject::Create(u"trigger")->AddComponent<Eff_FadeOut_Trigger>();
    EXPECT_EQ(firstFiring(plain), 17) << "16 frames of 0.25 s reach 4 s; the next one fires";
    Step(0.25);
    EXPECT_EQ(plain->FiredFrames(), 2) << "and every frame after";

    // A boss object at the path without the boss's behaviour leaves the prefab's time too (the boss tests read it).
    const Obj<GameObject> boss = GameObject::Create(u"boss009(Clone)");
    GameObject::Create(u"control")->transform()->set_parent(boss->transform());
    const Obj<GameObject> o = GameObject::Create(u"trigger2");
    o->SetActive(false);
    const Obj<Eff_FadeOut_Trigger> timed = o->AddComponent<Eff_FadeOut_Trigger>();
    timed->m_Enemy_ID = Id::boss009_ATK_NB_EF_END;
    o->SetActive(true);
    Step(0.25);
    EXPECT_FLOAT_EQ(timed->t_fadeout, 5.0f);
    GameObject::Create(u"marker")->AddComponent<Eff_FadeColorControl>(); // a marker: nothing to do
}

// The test scenes' fade takes the same mesh records: each mesh fades in towards its own record's colour. In light
// mode, when the effect goes the lifetime objects lose their particle systems with it.
TEST_F(EnemyEffFadeTest, TheTestScenesFadeReadsMeshRecordsAndTakesItsLifetimeSystemsAlong) {
    const Obj<GameObject> mesh = EffectTests::Child(nullptr, u"mesh");
    EffectTests::AddRenderer(mesh);
    const Obj<ParticleSystem> lifetime = System(u"afterglow");
    const Obj<GameObject> afterglow = lifetime->gameObject();
    const Obj<ParticleSystem> sparks = System(u"sparks");
    const Obj<GameObject> o = GameObject::Create(u"test effect");
    o->SetActive(false);
    const Obj<Eff_EnemyEffFade_test00> fade = o->AddComponent<Eff_EnemyEffFade_test00>();
    sMeshObj m;
    m.m_eff_mesh_obj = mesh;
    m.m_fade_in_color = Color(0, 1, 0, 0.8f);
    fade->m_eff_mesh_objs = MakeRef<System::Array<sMeshObj>>(std::initializer_list<sMeshObj>{m});
    fade->m_eff_particle_obj =
        MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{sparks->gameObject()});
    fade->m_eff_lifet_obj =
        MakeRef<System::Array<Obj<GameObject>>>(std::initializer_list<Obj<GameObject>>{afterglow});
    o->SetActive(true);
    Step(0.25);
    Near(mesh->GetComponent<TavroEngine::Renderer>()->material()->color(), Color(0, 1, 0, 0.4f), "half way in");

    const Obj<GameObject> o2 = GameObject::Create(u"light effect");
    o2->SetActive(false);
    const Obj<Eff_EnemyEffFade_test00> light = o2->AddComponent<Eff_EnemyEffFade_test00>();
    light->m_lightEff = true;
    light->m_eff_particle_obj = fade->m_eff_particle_obj;
    light->m_eff_lifet_obj = fade->m_eff_lifet_obj;
    o2->SetActive(true);
    Step(0.1);
    TavroEngine::Object::Destroy(o2);
    Step(0.1);
    EXPECT_EQ(afterglow->GetComponent<ParticleSystem>(), nullptr);
}

} // namespace ChaseStageTests
