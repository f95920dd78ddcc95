// Particle playback: spawns named by events (and at start), the one-shot play switch, the lightning buffer growing
// once, turning its young particles and leaving older ones alone, the fire's lifetimes and capped stretch.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"
#include "game/effects/ParticlePlayback.h"
#include "tests/game/effects/EffectTestSupport.h"
#include "tests/game/effects/ParticleEffectsFixture.h"

#include <cmath>
#include <set>

namespace ChaseStageTests {

using EffectTests::CountNamed;
using TavroEngine::GameObject;
using TavroEngine::ParticleSystem;
using TavroEngine::Vector3;
using Particles = System::Array<ParticleSystem::Particle>;

using ParticlePlaybackTest = ParticleEffectsTest;

// Builds a small scene per test, advances it with Step and reads the outcome from the scene tree,
// the particle systems or the effect's own counters. The event and fire effects are added to an
// inactive object, filled in and only then activated, so their first frame sees complete data. The
// play switch is added live and flipped between frames instead. The lightning test writes
// particles with SetParticles and reads them back with GetParticles, so it judges what the system
// holds after two frames.
TEST_F(ParticlePlaybackTest, EventsSpawnTheirEntriesAsOffsetChildren) {
    const auto entry = [](const char16_t* name, bool just, Vector3 at) {
        const Obj<GameObject> prefab = GameObject::Create(System::String(name));
        prefab->SetActive(false);
        Ref<cEff_DemoAnimEffect> e = MakeRef<cEff_DemoAnimEffect>();
        e->m_effectObject = prefab;
        e->m_justStart = just;
        e->m_position = at;
        return e;
    };
    const Obj<GameObject> o = GameObject::Create(u"demo");
    o->SetActive(false);
    const Obj<Eff_DemoAnimEffect> demo = o->AddComponent<Eff_DemoAnimEffect>();
    // The list index is the number the event passes: 0 is flash, 1 an entry given no prefab, 2
    // smoke. Only flash is marked to spawn at start.
    demo->m_particle = MakeRef<System::Array<Ref<cEff_DemoAnimEffect>>>(std::initializer_list<Ref<cEff_DemoAnimEffect>>{
        entry(u"flash", true, {}), MakeRef<cEff_DemoAnimEffect>(), entry(u"smoke", false, Vector3(0, 2, 0))});
    o->SetActive(true);
    Step(0.01);
    EXPECT_EQ(CountNamed("flash(Clone)"), 1) << "at start";
    o->SendMessage(System::String(u"ParticlePlay"), 2);
    o->SendMessage(System::String(u"ParticlePlay"), 2);
    // Index 1 reaches the entry without a prefab; the counts below hold only if it adds no copy of
    // either name.
    o->SendMessage(System::String(u"ParticlePlay"), 1);
    o->SendMessage(System::String(u"ParticlePlay"), 0);
    EXPECT_EQ(CountNamed("smoke(Clone)"), 2) << "fired twice, two copies";
    EXPECT_EQ(CountNamed("flash(Clone)"), 2) << "a start entry spawns again when named";
    // The children stand in spawn order: flash from the start, smoke, smoke, flash. Index 1 is
    // therefore the first smoke, and its entry's offset must arrive as a local position.
    const Obj<TavroEngine::Transform> first = o->transform()->GetChild(1);
    EXPECT_EQ(first->gameObject()->name(), System::String(u"smoke(Clone)"));
    EXPECT_FLOAT_EQ(first->localPosition().y, 2.0f);
}

TEST_F(ParticlePlaybackTest, ThePlaySwitchPlaysOnce) {
    const Obj<ParticleSystem> ps = System(u"burst");
    const Obj<Eff_ParticleSystemPlay> play = ps->gameObject()->AddComponent<Eff_ParticleSystemPlay>();
    Step(0.01);
    EXPECT_FALSE(play->Played());
    play->m_on = true;
    Step(0.01);
    EXPECT_TRUE(play->Played());
    // Turning the switch off and on again must leave Played set: the first play latches it.
    play->m_on = false;
    Step(0.01);
    play->m_on = true;
    Step(0.01);
    EXPECT_TRUE(play->Played()) << "not re-armed";
}

TEST_F(ParticlePlaybackTest, TheLightningBufferGrowsOnceTurnsYoungParticlesAndOlderOnesKeepTheirRotation) {
    const Obj<GameObject> parent = GameObject::Create(u"bolt");
    const Obj<ParticleSystem> ps = System(u"sparks");
    ps->transform()->set_parent(parent->transform());
    // With emission off the 80 seeded particles are the only ones, so the counts below are exact.
    ps->set_enableEmission(false);
    const Obj<Eff_ParticleSystem_Thunder> thunder = ps->gameObject()->AddComponent<Eff_ParticleSystem_Thunder>();
    // The effect starts here with nothing live, so its initial buffer size can be read before the
    // seeding forces it to grow.
    Step(0.01);
    EXPECT_EQ(thunder->BufferLength(), 50);
    const Ref<Particles> seed = MakeRef<Particles>(80);
    for (int32_t i = 0; i < 80; ++i) {
        ParticleSystem::Particle& p = (*seed)[i];
        p.m_StartLifetime = 5;
        // These are remaining lifetimes. The two frames below take only about 0.02 s off them, so
        // 1.0 still separates the two halves when they are read back.
        p.m_Lifetime = i < 40 ? 1.5f : 0.5f; // the first half just born, the rest older
        p.set_rotation(10);
    }
    ps->SetParticles(seed, 80);
    Step(0.01);
    // A second frame with the same 80 particles would show a buffer that grows again each frame:
    // Extensions would then read 2.
    Step(0.01);
    EXPECT_EQ(thunder->BufferLength(), 80);
    EXPECT_EQ(thunder->Extensions(), 1);
    const Ref<Particles> live = MakeRef<Particles>(80);
    ASSERT_EQ(ps->GetParticles(live), 80);
    int older = 0, young = 0;
    std::set<float> youngAngles;
    for (const ParticleSystem::Particle& p : *live) {
        if (p.lifetime() < 1.0f) {
            // set_rotation took degrees while m_Rotation holds radians, so an untouched particle
            // reads 10 * pi / 180, about 0.1745. The comparison adds 1 for each match.
            older += std::abs(p.m_Rotation - 10 * 0.017453292f) < 1e-5f;
            continue;
        }
        // A young particle turns by a random angle about the local X axis, then a quarter turn back about up: as
        // angle and axis, the axis's x and z are equal, its y is -cos(angle / 2) / sin(angle / 2), and the angle
        // lies between a quarter and three quarters of a turn.
        ++young;
        // Example: a random turn of 180 degrees gives an angle of pi about (0.707, 0, 0.707), so
        // half is pi / 2 and both sides of the cosine check are 0. A random turn of 0 leaves only
        // the quarter turn: angle pi / 2 about (0, -1, 0), the lower bound.
        const float half = p.m_Rotation / 2;
        const TavroEngine::Vector3 axis(p.m_AxisOfRotation.x, p.m_AxisOfRotation.y, p.m_AxisOfRotation.z);
        EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR(axis.x, axis.z, 1e-4f);
        EXPECT_NEAR(std::cos(half), -axis.y * std::sin(half), 1e-4f);
        EXPECT_GE(p.m_Rotation, 3.14159265f / 2 - 1e-4f);
        EXPECT_LE(p.m_Rotation, 3 * 3.14159265f / 2 + 1e-4f);
        // The set merges equal angles. One angle shared by the whole burst would leave a size of
        // 1, while the bound of 20 out of 40 tolerates chance repeats.
        youngAngles.insert(p.m_Rotation);
    }
    EXPECT_EQ(older, 40) << "particles older than a frame and a half are left alone";
    EXPECT_EQ(young, 40);
    EXPECT_GT(youngAngles.size(), 20u) << "each young particle draws its own angle";
}

TEST_F(ParticlePlaybackTest, TheFireScalesLifetimesAndCapsItsStretch) {
    const Obj<ParticleSystem> flame = System(u"flame");
    flame->set_startLifetime(2);
    const Obj<TavroEngine::ParticleSystemRenderer> r = flame->GetComponent<TavroEngine::ParticleSystemRenderer>();
    ASSERT_NE(r, nullptr);
    r->set_lengthScale(4);
    const Obj<GameObject> o = GameObject::Create(u"molotov");
    o->SetActive(false);
    const Obj<Eff_MolotovCocktailControl> fire = o->AddComponent<Eff_MolotovCocktailControl>();
    // The null second entry must not keep the flame beside it from being driven.
    fire->m_particle =
        MakeRef<System::Array<Obj<ParticleSystem>>>(std::initializer_list<Obj<ParticleSystem>>{flame, nullptr});
    fire->m_pLife = 2;
    o->SetActive(true);
    Step(0.01);
    // The start lifetime of 2 times m_pLife of 2.
    EXPECT_FLOAT_EQ(flame->startLifetime(), 4.0f);
    EXPECT_FLOAT_EQ(r->lengthScale(), 2.0f) << "half the start stretch";
    fire->m_pLife = 8;
    Step(0.01);
    EXPECT_FLOAT_EQ(r->lengthScale(), 4.0f) << "capped at the start stretch";
    // A list shortened or dropped after the start: the entries it still holds are driven, the rest skipped (logged).
    fire->m_pLife = 1;
    fire->m_particle = MakeRef<System::Array<Obj<ParticleSystem>>>(std::initializer_list<Obj<ParticleSystem>>{flame});
    Step(0.01);
    // Scaling works from the lifetime read at start: 2 * 1 = 2. Multiplying the current value, 16
    // after the frame with m_pLife at 8, would leave 16.
    EXPECT_FLOAT_EQ(flame->startLifetime(), 2.0f);
    fire->m_particle = nullptr;
    Step(0.01);
    EXPECT_FLOAT_EQ(flame->startLifetime(), 2.0f);
}

} // namespace ChaseStageTests
