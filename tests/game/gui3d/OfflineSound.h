#pragma once

// The audio module on its offline output for the 2D layer's tests: an audio manager without a device (mixed only
// when a test asks), a listener, and the sound-effect service on an object of its own. Clips are constants, so the
// mixed level is the sum of the clips playing: with levels that are powers of two, it tells which were played.

#include "engine/script/Obj.h"

#include <cstdint>
#include <vector>

class AudioManager;
namespace TavroEngine {
class AudioClip;
}

namespace Gui3DTests {

class OfflineSound {
public:
    // Call after the script loop fixture's set-up (it makes objects); Stop before its tear-down.
    void Start();
    void Stop();
    // A clip of two seconds of the constant `level`, named `name` (the sound stores look clips up by name).
    Obj<TavroEngine::AudioClip> NewClip(const char* name, float level);
    // The output's level after a few mixed frames. Mixing is by hand, so clips advance only here.
    float Heard();

private:
    AudioManager* m_Audio = nullptr;
    std::vector<int32_t> m_Clips;
};

} // namespace Gui3DTests
