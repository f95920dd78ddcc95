#pragma once

// The game's sound services over the audio module on the offline output: an audio manager without a device (mixed
// only when the test asks), a listener, a time manager on a fake clock (the music's fades read unscaled time), a
// built-in resource table for "Param/..." data assets, and the bundle registry for clips by path. Clips are mono
// constants, so a mixed frame tells which sounds play and at what volume.

#include "engine/script/Obj.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <string>
#include <vector>

class AudioManager;
class ResourceManager;
class ScriptRuntimeManager;
class TimeManager;
namespace TavroEngine {
class AudioClip;
class GameObject;
class Object;
} // namespace TavroEngine

class SoundServicesTest : public ScriptLoopTest {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override;
    void TearDown() override;

    // A clip of `seconds` of the constant `level`, named `name`.
    Obj<TavroEngine::AudioClip> NewClip(const std::string& name, float level, float seconds = 2.0f);
    // Registers clips under their paths as the bundle `abName` would.
    void RegisterBundle(const std::string& abName,
                        const std::vector<std::pair<std::string, Obj<TavroEngine::AudioClip>>>& clips);
    // A built-in resource (lower-cased path, as the resource table stores it).
    void AddBuiltin(const std::string& path, const Obj<TavroEngine::Object>& asset);
    Obj<TavroEngine::GameObject> NewObject(const char* name);
    // One game frame of `dt` seconds: time advances, behaviours run, the audio manager updates.
    void Step(float dt = 0.02f);
    // The audio manager's pass, then `frames` frames mixed; answers the left channel's first frame.
    float MixLevel(unsigned frames = 64);

    ScriptRuntimeManager* scripts = nullptr;
    AudioManager* audio = nullptr;
    TimeManager* time = nullptr;
    ResourceManager* resources = nullptr;
    std::vector<int32_t> assets;
};
