#pragma once

#include "platform/runtime/Ref.h"

namespace sound {
class DSP;
}
namespace System {
template <class T> class Array;
}
class ScriptBehaviour;
class AudioSource;

// Lets a script behaviour with "OnAudioFilterRead" act as a filter: the kit calls the unit's read callback on its
// mixer thread with a block, the block is copied into the filter's own script float array, the script edits it in
// place and the block is copied back. The array is made once, for the largest block, so the mixer thread never
// allocates; the script sees the block in its first length x channels floats (the rest is zero). Created and
// destroyed by the script host through the audio module, which takes the unit out of the mixer (waiting for a block
// in progress) before the behaviour is freed.
class AudioCustomFilter {
public:
    explicit AudioCustomFilter(ScriptBehaviour* behaviour);
    ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    sound::DSP* GetOrCreateDSP();
    sound::DSP* GetDSP() const { return m_DSP; }
    void ReleaseDSP();
    ScriptBehaviour* GetBehaviour() const { return m_Behaviour; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    bool IsInCallback() const { return m_InCallback; }
    // True once, for the first caller after the filter was made: that caller sees that the unit gets routed.
    bool TakeFirstUse() {
        const bool first = !m_Used;
        m_Used = true;
        return first;
    }

    // The read callback's body (mixer thread).
    void Read(const float* in, float* out, unsigned length, int inChannels);

private:
    void CreateDSP();

    sound::DSP* m_DSP = nullptr;
    ScriptBehaviour* m_Behaviour;
    bool m_InCallback = false;
    AudioSource* m_PlayingSource = nullptr;
    bool m_Used = false;
    Ref<System::Array<float>> m_Buffer;
};

// Held while a listener or a source walks its game object's filters: a script filter made during the walk is routed
// by that walk, not again on its own.
class AudioFilterRoutingScope {
public:
    AudioFilterRoutingScope() { ++s_Depth; }
    ~AudioFilterRoutingScope() { --s_Depth; }
    AudioFilterRoutingScope(const AudioFilterRoutingScope&) = delete;
    AudioFilterRoutingScope& operator=(const AudioFilterRoutingScope&) = delete;
    static bool IsActive() { return s_Depth > 0; }

private:
    static inline int s_Depth = 0;
};

// The kit's unit for every live filter: released when the kit closes, re-bypassed by their behaviours' states after
// a restart.
void ReleaseAllAudioCustomFilterDSPs();
void RebypassAllAudioCustomFilters();
