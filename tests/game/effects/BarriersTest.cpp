// Barriers and lasers: warning colours by life points, the shared and own rotation clocks, the blink of the last
// seconds, the shrink, the end when the skill cuts the life to 0.1 s, the laser's stop signal and the ice sword.

#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Transform.h"
#include "game/effects/Barriers.h"
#include "game/effects/ChaseEffects.h"
#include "tests/game/effects/ParticleEffectsFixture.h"

namespace ChaseStageTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Vector3;

// Checks barriers, a laser and an ice sword by setting their fields, stepping the clock and
// reading back colours, rotations, renderer states and stop flags. Barrier() creates a component
// with its fields filled in before it wakes, and Main() wraps a particle system as an entry of the
// barrier's particle list. The times are chosen to fall clearly on one side of each switch, so
// that rounding in the summed frame times cannot tip a check.
class BarriersTest : public ParticleEffectsTest {
protected:
    // The object stays inactive until setup has run; otherwise the component would wake with its
    // default fields.
    template <class B, class F> static Obj<B> Barrier(F setup) {
        const Obj<GameObject> o = GameObject::Create(u"barrier");
        o->SetActive(false);
        const Obj<B> b = o->AddComponent<B>();
        setup(b);
        o->SetActive(true);
        return b;
    }
    static Ref<sBarrierPara2Obj> Main(const Obj<ParticleSystem>& ps) {
        Ref<sBarrierPara2Obj> e = MakeRef<sBarrierPara2Obj>();
        e->m_particleObj = ps->gameObject();
        return e;
    }
};

TEST_F(BarriersTest, WarningColoursByLifePoints) {
    const Color yellow(1, 235.0f / 255, 4.0f / 255, 1), red(1, 0, 0, 1);
    // The share of the full 100 points is compared with 0.5 and 0.3. 50 is exactly half and stays
    // uncoloured, 49 and 31 give yellow, and 29 is below both limits, where red wins.
    const struct {
        float points;
        bool coloured;
        Color colour;
    } table[] = {{60, false, {}}, {50, false, {}}, {49, true, yellow}, {31, true, yellow}, {29, true, red}};
    for (const auto& row : table) {
        Color c;
        EXPECT_EQ(BarrierColour(row.points, 100, 0.5f, 0.3f, yellow, red, c), row.coloured) << row.points;
        if (row.coloured) {
            EXPECT_EQ(c, row.colour) << row.points;
        }
    }
    const Obj<ParticleSystem> ps = System(u"shell");
    const Obj<Eff_MagicBarrierPara2> b = Barrier<Eff_MagicBarrierPara2>([&](const Obj<Eff_MagicBarrierPara2>& x) {
        x->m_LifeColorOn = true;
        x->m_barrierParticleObjs =
            MakeRef<System::Array<Ref<sBarrierPara2Obj>>>(std::initializer_list<Ref<sBarrierPara2Obj>>{Main(ps)});
    });
    Step(0.01);
    // Lowered only after a first frame, so the red has to come from the running update and not
    // from the start.
    b->m_barrierLifePoint = 29;
    Step(0.01);
    EXPECT_EQ(ps->startColor(), red);
}

TEST_F(BarriersTest, ThePlayersBarriersTurnInStepTheBossesEachOnTheirOwnClock) {
    const auto rotor = [] { return GameObject::Create(u"rotor"); };
    // r1 and r3 begin 0.1 s before r2 and r4. On a shared clock the late one shows the same angle
    // at once; on its own clock it stays 0.1 x 90 = 9 degrees behind. The run lasts about 0.4 s,
    // or 36 degrees for r3, so no angle wraps at 360 and a plain subtraction will do.
    const Obj<GameObject> r1 = rotor(), r2 = rotor(), r3 = rotor(), r4 = rotor();
    Barrier<Eff_MagicBarrierPara2>([&](const Obj<Eff_MagicBarrierPara2>& x) { x->m_rotationObj = r1; });
    Barrier<Eff_Boss006_Type003_MagicBarrierPara>(
        [&](const Obj<Eff_Boss006_Type003_MagicBarrierPara>& x) { x->m_rotationObj = r3; });
    Step(0.1);
    Barrier<Eff_MagicBarrierPara2>([&](const Obj<Eff_MagicBarrierPara2>& x) { x->m_rotationObj = r2; });
    Barrier<Eff_Boss006_Type003_MagicBarrierPara>(
        [&](const Obj<Eff_Boss006_Type003_MagicBarrierPara>& x) { x->m_rotationObj = r4; });
    for (int i = 0; i < 3; ++i)
        Step(0.1);
    EXPECT_NEAR(r1->transform()->localEulerAngles().y, r2->transform()->localEulerAngles().y, 1e-3f);
    EXPECT_NEAR(r3->transform()->localEulerAngles().y - r4->transform()->localEulerAngles().y, 9.0f, 1e-2f)
        << "0.1 s apart at 90 degrees a second";
}

TEST_F(BarriersTest, TheLastSecondsBlinkAndShrinkAndACutLifeEndsTheBarrier) {
    const Obj<ParticleSystem> ps = System(u"shell", 2);
    Obj<TavroEngine::Renderer> r = ps->GetComponent<TavroEngine::Renderer>(); // the system's own renderer
    if (r == nullptr)
        r = ps->gameObject()->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<Eff_MagicBarrierPara2> b = Barrier<Eff_MagicBarrierPara2>([&](const Obj<Eff_MagicBarrierPara2>& x) {
        x->m_barrierLifeTime = 4;
        x->m_flickerOn = true;
        x->m_EndInSize_On = true;
        x->m_barrierParticleObjs =
            MakeRef<System::Array<Ref<sBarrierPara2Obj>>>(std::initializer_list<Ref<sBarrierPara2Obj>>{Main(ps)});
    });
    std::vector<bool> shown;
    // Entry i is the state after i + 1 frames: 18 is 1.9 s, 21 and 23 are 2.2 s and 2.4 s, 26 is
    // 2.7 s. None of them lies on a switch at 2.0 s or 2.5 s.
    for (int i = 0; i < 30; ++i) {
        Step(0.1);
        shown.push_back(r->enabled());
    }
    // 4 s of life: on until 2 s remain (frame 20), then off 0.5 s and on 0.5 s in turn.
    EXPECT_TRUE(shown[18]);
    EXPECT_FALSE(shown[21]);
    EXPECT_FALSE(shown[23]);
    EXPECT_TRUE(shown[26]);
    EXPECT_LT(ps->startSize(), 2.0f) << "shrinking in the last 3 s: " << ps->startSize();
    EXPECT_GT(ps->startSize(), 1.0f);
    // About 1 s was left, so an end within the next 0.11 s can only come from this cut. At 0.05 s
    // the barrier still runs; at 0.11 s it is disabled and its particle object is inactive.
    b->m_barrierLifeTime = 0.1f;
    Step(0.05);
    EXPECT_TRUE(b->enabled());
    Step(0.06);
    EXPECT_FALSE(b->enabled()) << "ended about 0.1 s later";
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(BarriersTest, TheLaserStopsItsEffectsAtItsLifeAndTheIceSwordPlaysOnce) {
    const Obj<GameObject> o = GameObject::Create(u"laser");
    o->SetActive(false);
    const Obj<GameObject> beam = GameObject::Create(u"beam");
    beam->transform()->set_parent(o->transform());
    // The stop signal is a flag on this component, which sits on the beam the laser is given as
    // m_laserObj.
    const Obj<Eff_EnemyEffFade> fade = beam->AddComponent<Eff_EnemyEffFade>();
    const Obj<Eff_Boss009_Type002_LaserGun_scale> laser = o->AddComponent<Eff_Boss009_Type002_LaserGun_scale>();
    laser->m_laserLife = 1.5f;
    laser->m_laserScale = 5;
    laser->m_laserObj = beam;
    o->SetActive(true);
    Step(0.01);
    EXPECT_EQ(beam->transform()->localScale(), Vector3(1, 1, 1)) << "x and y times 0.2 x 5";
    for (int i = 0; i < 14; ++i)
        Step(0.1);
    EXPECT_FALSE(fade->m_EffStop) << "1.41 s";
    Step(0.1);
    EXPECT_TRUE(fade->m_EffStop) << "told to stop at 1.5 s";

    const Obj<ParticleSystem> shards = System(u"shards");
    shards->Stop();
    const Obj<GameObject> s = GameObject::Create(u"sword");
    const Obj<Eff_Boss022_Type001_IceSword_00> sword = s->AddComponent<Eff_Boss022_Type001_IceSword_00>();
    // The null entry checks that a gap in the list does no harm.
    sword->m_parObj =
        MakeRef<System::Array<Obj<ParticleSystem>>>(std::initializer_list<Obj<ParticleSystem>>{shards, nullptr});
    for (int i = 0; i < 19; ++i)
        Step(0.1);
    EXPECT_FALSE(sword->stop);
    // 1.9 s + 0.11 s = 2.01 s. The extra 0.01 s keeps the sum of twenty float steps from falling
    // just short of 2 s.
    Step(0.11);
    EXPECT_TRUE(sword->m_attack);
    EXPECT_TRUE(sword->stop) << "played 2 s after creation, once";
}

} // namespace ChaseStageTests
