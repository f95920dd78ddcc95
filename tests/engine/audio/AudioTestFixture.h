#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

class AudioManager;
class AudioClip;
class AudioSource;
class AudioListener;
class GameObject;
class ScriptRuntimeManager;
namespace sound {
class System;
}

// The audio module over the offline output: a manager started without a device (the no-sound output, mixed only
// when the test asks), a listener at the origin facing +z, and helpers that make clips and sources and mix.
class AudioTest : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override;
    void TearDown() override;

    GameObject* NewGameObject(const char* name, const Vector3f& position = Vector3f(0, 0, 0));
    // A clip of mono float samples (decoded on load), 2D or 3D.
    AudioClip* NewClip(const std::vector<float>& samples, bool threeD);
    AudioSource* NewSource(AudioClip* clip, const Vector3f& position = Vector3f(0, 0, 0));
    // The manager's per-frame pass, then `frames` frames mixed; answers the stereo frames mixed.
    std::vector<float> UpdateAndMix(unsigned frames);
    sound::System& Kit();

    ScriptRuntimeManager* scripts = nullptr;
    AudioManager* manager = nullptr;
    AudioListener* listener = nullptr;
    std::vector<int32_t> created;
};
