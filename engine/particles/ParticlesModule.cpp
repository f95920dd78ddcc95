/*
 * Hooks the particle updates into the player loop through function pointers; a static flag, set
 * before any of the work, turns each later call into a no-op.
 */
#include "engine/particles/ParticlesModule.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/InternalCalls.h"

void InitializeParticlesModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    s_Initialized = true;
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.particlesBeginUpdate = &ParticleSystem::BeginUpdateAll;
    hooks.particlesEndUpdate = &ParticleSystem::EndUpdateAll;
    AddInternalCallRegistration(&RegisterParticleSystemBindings);
}
