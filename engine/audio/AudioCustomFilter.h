#pragma once

namespace sound {
class DSP;
}
class ScriptBehaviour;
class AudioSource;
struct ScriptingDomain;

// Lets a script behaviour with "OnAudioFilterRead" act as a filter: the kit calls the unit's read callback on its
// mixer thread with a block, the block is copied into a script float array of exactly length x channels floats
// (the audio manager's shared array for the usual block, ScriptBufferManager), the script edits it in place and the
// block is copied back. Created and destroyed by the script host through the audio module, which takes the unit out
// of the mixer (waiting for a block in progress) before the behaviour is freed.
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
    // The script domain the unit was made in (null while there is no unit yet).
    ScriptingDomain* GetDomain() const { return m_Domain; }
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

    ScriptingDomain* m_Domain = nullptr;
    sound::DSP* m_DSP = nullptr;
    ScriptBehaviour* m_Behaviour;
    bool m_InCallback = false;
    AudioSource* m_PlayingSource = nullptr;
    bool m_Used = false;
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

// The kit's unit of every live filter, released when the kit closes.
void ReleaseAllAudioCustomFilterDSPs();
