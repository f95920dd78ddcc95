#pragma once

#include <cstdint>

#include "engine/script/api/Behaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"

namespace TavroEngine {

enum class AudioSpeakerMode : int32_t {
    Raw = 0,
    Mono = 1,
    Stereo = 2,
    Quad = 3,
    Surround = 4,
    Mode5point1 = 5,
    Mode7point1 = 6,
    Prologic = 7,
};

enum class AudioRolloffMode : int32_t {
    Logarithmic = 0,
    Linear = 1,
    Custom = 2,
};

// The mixer's settings and clock.
class AudioSettings : public System::Object {
    TAVRO_SCRIPT_CLASS(AudioSettings, System::Object)

    static AudioSpeakerMode driverCaps();
    static AudioSpeakerMode speakerMode();
    // Seconds of the audio clock; it stands still during the global pause and goes on from there.
    static double dspTime();
    static int32_t outputSampleRate();
};

using PCMReaderCallback = System::Delegate<void(Ref<System::Array<float>>)>;
using PCMSetPositionCallback = System::Delegate<void(int32_t)>;

class AudioClip : public Object {
    TAVRO_SCRIPT_CLASS(AudioClip, Object)

    float length();
    void InvokePCMReaderCallback_Internal(Ref<System::Array<float>> data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);

    PCMReaderCallback m_PCMReaderCallback;
    PCMSetPositionCallback m_PCMSetPositionCallback;
};

// The listener component as script code sees it: found, added and switched on and off like any behaviour.
class AudioListener : public Behaviour {
    TAVRO_SCRIPT_CLASS(AudioListener, Behaviour)
};

class AudioSource : public Behaviour {
    TAVRO_SCRIPT_CLASS(AudioSource, Behaviour)

    void Play();
    // `delay` counts samples at 44100 per second; any other than 0 logs a deprecation warning.
    void Play(uint64_t delay);
    // A negative delay counts as 0.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    // A null clip plays nothing.
    void PlayOneShot(Obj<AudioClip> clip, float volumeScale = 1.0f);
    bool isPlaying();
    float volume();
    void set_volume(float value);
    float pitch();
    void set_pitch(float value);
    Obj<AudioClip> clip();
    void set_clip(Obj<AudioClip> value);
    bool loop();
    void set_loop(bool value);
    float pan();
    void set_pan(float value);
    void set_ignoreListenerVolume(bool value);
    void set_playOnAwake(bool value);
    void set_ignoreListenerPause(bool value);
    void set_panLevel(float value);
    void set_dopplerLevel(float value);
    void set_spread(float value);
    void set_minDistance(float value);
    void set_maxDistance(float value);
    void set_rolloffMode(AudioRolloffMode value);
};

// A camera the platform lists.
struct WebCamDevice {
    System::String m_Name;
    int32_t m_Flags = 0;

    System::String name() const { return m_Name; }
    bool isFrontFacing() const { return (m_Flags & 1) != 0; }
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::WebCamDevice)

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::AudioSpeakerMode)
