#pragma once

// The particle renderer component's test helpers, shared by the component tests and the picture tests (which run on
// GL ES 2 and, in a program of their own, on GL ES 3).
#include <cstdint>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRendererComponent.h"
#include "engine/particles/ParticlesModule.h"
#include "tests/support/TestComponents.h"

namespace particletest {

// Registers the component with the class list the test environment has already run, and (again for every test,
// since other particle tests install their own) the link and the mesh message handler.
inline void PrepareParticleRenderer() {
    InitializeParticlesModule();
    EnsureParticleClassesRegistered();
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterParticleRendererClass();
        Object::RegisterClassesFromCallbacks();
    }
    ParticleSystemRenderer::InitializeClass();
    CloseMessageHandlers();
}

struct ParticleEffect {
    GameObject* gameObject = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
};

// A system with a renderer; with no emission of its own until the test asks.
inline ParticleEffect MakeEffect(const char* name, uint32_t seed) {
    ParticleEffect effect;
    effect.gameObject = MakeTestGameObject(name);
    effect.system = AddTestComponent<ParticleSystem>(*effect.gameObject);
    effect.system->GetSettings().randomSeed = seed;
    effect.system->m_Initial.ResetSeed(effect.system->GetSettings());
    effect.system->m_Shape.ResetSeed(effect.system->GetSettings());
    effect.renderer = AddTestComponent<ParticleSystemRenderer>(*effect.gameObject);
    return effect;
}

} // namespace particletest
