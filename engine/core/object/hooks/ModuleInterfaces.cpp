#include "engine/core/object/hooks/ModuleInterfaces.h"

#include "engine/core/object/managers/ManagerContext.h"

namespace {
IAnimationStateNetworkProvider* g_AnimationStateNetworkProvider = nullptr;
IPhysics* g_Physics = nullptr;
IRaycast* g_Raycast = nullptr;
ITerrainManager* g_TerrainManager = nullptr;
IAudio* g_Audio = nullptr;
IAnimation* g_Animation = nullptr;
PlayerSettingsColorSpaceFunction g_PlayerSettingsColorSpace = nullptr;
PlayerSettingsRenderingPathFunction g_PlayerSettingsRenderingPath = nullptr;
BuiltinResourceLookup g_BuiltinResourceLookup = nullptr;
} // namespace

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider() {
    return g_AnimationStateNetworkProvider;
}
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) {
    g_AnimationStateNetworkProvider = provider;
}

IPhysics* GetIPhysics() {
    return g_Physics;
}
void SetIPhysics(IPhysics* physics) {
    g_Physics = physics;
}

IRaycast* GetRaycastInterface() {
    return g_Raycast;
}
void SetRaycastInterface(IRaycast* raycast) {
    g_Raycast = raycast;
}

ITerrainManager* GetITerrainManager() {
    return g_TerrainManager;
}
void SetITerrainManager(ITerrainManager* terrain) {
    g_TerrainManager = terrain;
}

IAudio* GetIAudio() {
    return g_Audio;
}
void SetIAudio(IAudio* audio) {
    g_Audio = audio;
}

IAnimation* GetIAnimation() {
    return g_Animation;
}
void SetIAnimation(IAnimation* animation) {
    g_Animation = animation;
}

void SetBuiltinResourceLookup(BuiltinResourceLookup lookup) {
    g_BuiltinResourceLookup = lookup;
}

BuiltinResourceLookup GetBuiltinResourceLookup() {
    return g_BuiltinResourceLookup;
}

Object* GetBuiltinResource(int32_t classID, const std::string& name) {
    return g_BuiltinResourceLookup != nullptr ? g_BuiltinResourceLookup(classID, name) : nullptr;
}

void SetPlayerSettingsColorSpaceFunction(PlayerSettingsColorSpaceFunction function) {
    g_PlayerSettingsColorSpace = function;
}

void SetPlayerSettingsRenderingPathFunction(PlayerSettingsRenderingPathFunction function) {
    g_PlayerSettingsRenderingPath = function;
}

PlayerSettingsRenderingPathFunction GetPlayerSettingsRenderingPathFunction() {
    return g_PlayerSettingsRenderingPath;
}

int32_t GetPlayerSettingsRenderingPath() {
    Object* settings = GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
    if (settings == nullptr || g_PlayerSettingsRenderingPath == nullptr)
        return 1;
    return g_PlayerSettingsRenderingPath(*settings);
}

int32_t GetActiveColorSpace() {
    Object* settings = GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
    if (settings == nullptr)
        return kUninitializedColorSpace;
    if (g_PlayerSettingsColorSpace == nullptr)
        return kGammaColorSpace;
    return g_PlayerSettingsColorSpace(*settings);
}
