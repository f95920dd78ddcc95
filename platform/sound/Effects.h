#pragma once

#include <memory>

#include "platform/sound/KitMemory.h"
#include "platform/sound/SoundKit.h"

namespace sound {

// A built-in DSP unit's processing. Buffers are sized when the unit is made (on the caller's thread), so processing
// never allocates. Parameters are set under the system lock, between blocks.
class EffectProcessor {
public:
    virtual ~EffectProcessor() = default;
    virtual void Process(float* buffer, unsigned frames, int channels) = 0;
    virtual bool SetParameter(int index, float value) = 0;
    virtual bool GetParameter(int index, float* value) const = 0;
};

// null for an unknown type.
std::unique_ptr<EffectProcessor> CreateEffect(int type, int sampleRate);

// The room reverb shared by the SFX reverb unit and the 3D reverbs: comb and all-pass banks per channel.
class RoomReverb {
public:
    explicit RoomReverb(int sampleRate);
    void SetProperties(const ReverbProperties& properties);
    const ReverbProperties& GetProperties() const { return m_Properties; }
    // Adds the reverberated `in` times `gain` to `out`; both interleaved stereo-or-mono `channels` wide.
    void ProcessAdd(const float* in, float* out, unsigned frames, int channels, float gain);

private:
    struct Line {
        KitVector<float> data;
        unsigned position = 0;
        float state = 0.0f;
    };
    static constexpr int kCombs = 4;
    static constexpr int kAllPasses = 2;
    Line m_Comb[2][kCombs];
    Line m_AllPass[2][kAllPasses];
    float m_Feedback[kCombs] = {};
    float m_Damping = 0.2f;
    float m_WetGain = 0.0f;
    int m_SampleRate;
    ReverbProperties m_Properties;
};

} // namespace sound
