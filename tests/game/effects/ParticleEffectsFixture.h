#pragma once

// The chase stage fixture with the particle module in place: its classes registered and its internal calls queued
// before the script host starts, so effects can add and drive script particle systems.

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/GameObject.h"
#include "tests/engine/particles/ParticleRendererTestSupport.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

inline const bool s_EffectsParticleModule = (InitializeParticlesModule(), true);

class ParticleEffectsTest : public ChaseStageTest {
protected:
    void SetUp() override {
        (void)s_EffectsParticleModule;
        particletest::PrepareParticleRenderer();
        ChaseStageTest::SetUp();
    }
    void TearDown() override {
        ::ParticleSystem::SyncJobs();
        ChaseStageTest::TearDown();
    }
    // An object with a particle system of the given start size and speed.
    static Obj<TavroEngine::ParticleSystem> System(const char16_t* name, float size = 1, float speed = 1) {
        const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(System::String(name));
        const Obj<TavroEngine::ParticleSystem> ps = o->AddComponent<TavroEngine::ParticleSystem>();
        ps->set_startSize(size);
        ps->set_startSpeed(speed);
        return ps;
    }
};

} // namespace ChaseStageTests
