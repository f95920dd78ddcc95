// World-space particle control: the velocity from the last displacement, the shift by a followed object (and the
// buffer growing once), markers matched from the end with missing ones leaving their particles, the start colour's
// fade over the duration.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/script/api/Transform.h"
#include "game/effects/WorldParticles.h"
#include "tests/game/effects/ParticleEffectsFixture.h"

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Vector3;
using Particles = System::Array<ParticleSystem::Particle>;

// Lets effects move or recolour live particles and compares positions, velocities and colours
// after each step. Add attaches an effect to a deactivated object, the test fills its fields and
// activates it, and the particle tests then call Seed for a known set of particles. Live reads the
// survivors back in system order, so an index names the same seeded particle. Several effects work
// from the change since an earlier frame, which is why a first step comes before the moves.
class WorldParticlesTest : public ParticleEffectsTest {
protected:
    // n live particles at the origin, long-lived, on a system that emits nothing more.
    static void Seed(const Obj<ParticleSystem>& ps, int32_t n, float y = 0) {
        // New emissions would change the count and the indices the tests rely on.
        ps->set_enableEmission(false);
        const Ref<Particles> p = MakeRef<Particles>(n);
        for (ParticleSystem::Particle& q : *p) {
            // 100 s outlasts the few short frames of a test, so no seeded particle dies and shifts
            // the others.
            q.m_Lifetime = q.m_StartLifetime = 100;
            q.set_position(Vector3(0, y, 0));
        }
        ps->SetParticles(p, n);
    }
    static std::vector<ParticleSystem::Particle> Live(const Obj<ParticleSystem>& ps) {
        const Ref<Particles> p = MakeRef<Particles>(ps->particleCount());
        // The array is sized from particleCount, but GetParticles reports how many it filled; only
        // that part is returned, and an idle system yields an empty vector.
        const int32_t n = ps->GetParticles(p);
        return std::vector<ParticleSystem::Particle>(p->begin(), p->begin() + n);
    }
    template <class T> static Obj<T> Add(const Obj<ParticleSystem>& ps) {
        // Deactivated before the component is added, so it does not start with unset fields. The
        // caller has to activate the object again, or the effect never runs.
        ps->gameObject()->SetActive(false);
        const Obj<T> c = ps->gameObject()->template AddComponent<T>();
        return c;
    }
};

TEST_F(WorldParticlesTest, ParticlesTakeTheVelocityOfTheLastDisplacement) {
    const Obj<ParticleSystem> ps = System(u"stream");
    const Obj<Eff_ParticleWorldOffset> offset = Add<Eff_ParticleWorldOffset>(ps);
    ps->gameObject()->SetActive(true);
    Seed(ps, 3);
    Step(0.01);
    Step(0.01);
    EXPECT_EQ(offset->Displacement(), Vector3::zero()) << "standing still";
    ps->transform()->set_position(Vector3(0.1f, 0, 0));
    Step(0.01); // measured after this frame's update
    // The first step only records the move; this one gives it to the particles. The velocity
    // points against the movement: +0.1 along x becomes -12.
    Step(0.01);
    const auto live = Live(ps);
    ASSERT_EQ(live.size(), 3u);
    for (const auto& p : live)
        EXPECT_NEAR(p.m_Velocity.x, -12.0f, 1e-3f);
}

TEST_F(WorldParticlesTest, FollowedMovesShiftEveryLiveParticleAndTheBufferGrowsOnce) {
    const Obj<GameObject> rider = GameObject::Create(u"rider");
    const Obj<ParticleSystem> own = System(u"dust");
    own->transform()->set_parent(rider->transform());
    const Obj<ParticleSystem> extra = System(u"sparks");
    const Obj<Eff_ParticleWorld_FollowingObject> follow = Add<Eff_ParticleWorld_FollowingObject>(own);
    // The list holds a null and also the effect's own system, so it tests both skipping and
    // counting a system twice.
    follow->m_particleSystems =
        MakeRef<System::Array<Obj<ParticleSystem>>>(std::initializer_list<Obj<ParticleSystem>>{extra, nullptr, own});
    own->gameObject()->SetActive(true);
    Seed(own, 80);
    // The second system has fewer particles than the buffer, so handling it after the larger one
    // must not resize anything.
    Seed(extra, 4);
    Step(0.01);
    EXPECT_EQ(follow->BufferLength(), 80);
    EXPECT_EQ(follow->Extensions(), 1) << "grown from 50 once";
    rider->transform()->set_position(Vector3(0, 5, 0));
    Step(0.01);
    EXPECT_NEAR(Live(extra)[0].position().y, 5.0f, 1e-4f);
    // A system shifted once for itself and once for its list entry would read 10. Index 79 is the
    // last particle, well beyond the initial 50 slots.
    EXPECT_NEAR(Live(own)[79].position().y, 5.0f, 1e-4f) << "the own system once, though listed too";
    // The rider already stands at y = 5. The new reference has to start from there; measured from
    // anywhere else, the particles would jump.
    follow->SetParentObject(rider);
    Step(0.01);
    EXPECT_NEAR(Live(extra)[0].position().y, 5.0f, 1e-4f) << "a new followed object moves nothing";
    EXPECT_EQ(follow->Extensions(), 1);
}

TEST_F(WorldParticlesTest, MarkersAreMatchedFromTheEndAndMissingOnesLeaveTheirParticles) {
    const Obj<ParticleSystem> ps = System(u"orbit");
    const Obj<Eff_Particle_Pos> pins = Add<Eff_Particle_Pos>(ps);
    auto markers = MakeRef<System::Array<Obj<TavroEngine::Transform>>>(6);
    // Each marker's x equals its index, so a particle's x tells which marker it took. Slot 0 stays
    // null.
    for (int32_t m = 1; m < 6; ++m) {
        const Obj<GameObject> o = GameObject::Create(u"marker");
        o->transform()->set_localPosition(Vector3(float(m), 0, 0));
        (*markers)[m] = o->transform();
    }
    pins->m_obj = markers;
    ps->gameObject()->SetActive(true);
    Seed(ps, 5, 9);
    Step(0.01);
    EXPECT_EQ(pins->Peak(), 5);
    // Seeding again puts the particles back at y = 9, away from the markers at y = 0, so any
    // position left over from the last frame is gone.
    Seed(ps, 3, 9);
    Step(0.01);
    auto live = Live(ps);
    ASSERT_EQ(live.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(live[size_t(i)].position().x, float(3 + i)) << "particles 0, 1, 2 take markers 3, 4, 5";
    // The list now ends at slot 3, yet particle 0 is still expected on marker 3. Matching against
    // the new length would start at 4 - 3 = 1, a null slot. Particles 1 and 2 look for 4 and 5,
    // beyond the end, and keep the seeded y of 9.
    pins->m_obj = MakeRef<System::Array<Obj<TavroEngine::Transform>>>(4);
    (*pins->m_obj)[3] = (*markers)[3];
    Seed(ps, 3, 9);
    Step(0.01);
    live = Live(ps);
    EXPECT_FLOAT_EQ(live[0].position().x, 3.0f);
    EXPECT_FLOAT_EQ(live[1].position().y, 9.0f) << "no marker 4: the particle stays";
    EXPECT_FLOAT_EQ(live[2].position().y, 9.0f);
}

TEST_F(WorldParticlesTest, TheStartColourFadesOverTheSystemsDuration) {
    const Obj<ParticleSystem> ps = System(u"ring");
    // Set before activation, because the fade works from the colour it reads at start. Red and
    // green differ, so each must fall to half of its own value.
    ps->set_startColor(TavroEngine::Color(1, 0.5f, 0.25f, 1));
    const Obj<Eff_Particle_Pos> pins = Add<Eff_Particle_Pos>(ps);
    pins->m_fade = true;
    ps->gameObject()->SetActive(true);
    const float half = ps->duration() / 2;
    ASSERT_GT(half, 0.0f);
    Step(0.01);
    // The step above already used 0.01 s, so it is taken off: for a half of 2.5 s this gives 249
    // more frames, 250 in all. Rounding matters, since a quotient of 248.999 cut to a whole number
    // would lose a frame.
    const int frames = int(std::lround((half - 0.01f) / 0.01f));
    for (int i = 0; i < frames; ++i)
        Step(0.01);
    EXPECT_NEAR(ps->startColor().r, 0.5f, 0.01f) << "half the colour read at start after half the duration";
    EXPECT_NEAR(ps->startColor().g, 0.25f, 0.01f);
}

} // namespace ChaseStageTests
