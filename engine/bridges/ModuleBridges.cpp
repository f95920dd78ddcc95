#include "engine/bridges/ModuleBridges.h"

#include "engine/bridges/NavTerrainHeight.h"
#include "engine/bridges/PhysicsParticleRaycast.h"
#include "engine/navigation/NavMesh.h"

namespace {
PhysicsParticleRaycast s_ParticleRaycast;
} // namespace

void InstallModuleBridges() {
    GetParticlePhysicsHooks().raycast = &s_ParticleRaycast;
    SetNavTerrainHeightFunction(&NavTerrainHeight);
}

void UninstallModuleBridges() {
    if (GetParticlePhysicsHooks().raycast == &s_ParticleRaycast)
        GetParticlePhysicsHooks().raycast = nullptr;
    SetNavTerrainHeightFunction(nullptr);
}
