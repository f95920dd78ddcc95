#pragma once

#include <cstdint>
#include <string>

class Object;
class IAnimationStateNetworkProvider;
class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class IAnimation;

// Optional engine modules are reached only through these process-wide slots. A module places its implementation
// in its slot when it starts and clears it at clean-up; a null slot means the module is absent and the caller skips
// the work. Setters neither free nor check the previous value. The slots are plain pointers: they change only
// during start-up and clean-up on the main thread.

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);

IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);

ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrain);

IAudio* GetIAudio();
void SetIAudio(IAudio* audio);

IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);

// The engine's built-in resources (the player's table over the default resource file), for the modules below the
// player (shaders, rendering): the object of exactly this class and file name, or null. A name the table lists whose
// object cannot be loaded logs "The resource <name> could not be loaded from the resource file!". Null while the
// player has installed no lookup (it installs the table's at start-up and removes it at shut-down).
using BuiltinResourceLookup = Object* (*)(int32_t classID, const std::string& name);
void SetBuiltinResourceLookup(BuiltinResourceLookup lookup);
BuiltinResourceLookup GetBuiltinResourceLookup();
Object* GetBuiltinResource(int32_t classID, const std::string& name);

enum ColorSpace : int32_t {
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

// -1 while the player settings do not exist (manager context slot 0 is empty); otherwise the settings' answer:
// the configured colour space when the device supports sRGB, else gamma.
int32_t GetActiveColorSpace();

// The player settings live above the core, so the player installs the function that asks them. With settings
// present but no function installed, the answer is gamma.
using PlayerSettingsColorSpaceFunction = int32_t (*)(Object& playerSettings);
void SetPlayerSettingsColorSpaceFunction(PlayerSettingsColorSpaceFunction function);

// The rendering path of cameras that use the player settings' (0 vertex-lit, 1 forward, 2 pre-pass): the settings'
// mobile rendering path; forward (1) while there are no settings or no function is installed (the player installs it).
int32_t GetPlayerSettingsRenderingPath();
using PlayerSettingsRenderingPathFunction = int32_t (*)(Object& playerSettings);
void SetPlayerSettingsRenderingPathFunction(PlayerSettingsRenderingPathFunction function);
PlayerSettingsRenderingPathFunction GetPlayerSettingsRenderingPathFunction();
