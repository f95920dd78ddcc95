#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/Decoder.h"
#include "platform/sound/Effects.h"
#include "platform/sound/KitMemory.h"
#include "platform/sound/SoundKit.h"

namespace sound {

class SystemImpl;
class GroupImpl;

class SoundImpl : public Sound {
public:
    SystemImpl* system = nullptr;
    uint32_t mode = 0;
    DecodedFormat format;
    int reportedType = kSoundTypeUnknown;
    // Samples: every frame decoded, interleaved. Streams: a window of decoded frames over the decoder.
    KitVector<float> pcm;
    int64_t frames = 0;
    std::unique_ptr<Decoder> decoder;
    int64_t windowStart = 0;
    int64_t windowFrames = 0;
    int64_t decoderFrame = 0; // the decoder's read position
    bool streamEnded = false;
    uint64_t streamVoice = 0; // a stream plays on one channel at a time
    void* userData = nullptr;
    float defaultFrequency = 44100.0f;

    bool IsStream() const { return decoder != nullptr; }
    // Frame `index` (channels wide) or null past the end. Streams decode on demand (mixer thread).
    const float* Frame(int64_t index);
    // Frame `index` and how many frames follow it contiguously (at most `maxFrames`); null past the end.
    const float* Run(int64_t index, int64_t maxFrames, int64_t* count);
    ~SoundImpl() = default;
};

class DspImpl : public DSP {
public:
    SystemImpl* system = nullptr;
    int type = 0;
    std::unique_ptr<EffectProcessor> effect;
    DspReadCallback read = nullptr;
    void* userData = nullptr;
    bool bypass = false;
    bool active = true;
    GroupImpl* owner = nullptr;
    uint64_t generatorVoice = 0;
    KitVector<float> scratch;
    ~DspImpl() = default;
};

class GroupImpl : public ChannelGroup {
public:
    SystemImpl* system = nullptr;
    std::string name;
    GroupImpl* parent = nullptr;
    std::vector<GroupImpl*> children;
    std::vector<DspImpl*> dsps;
    float volume = 1.0f;
    bool mute = false;
    bool paused = false;
    KitVector<float> buffer;
    ~GroupImpl() = default;
};

class ReverbImpl : public Reverb {
public:
    SystemImpl* system = nullptr;
    std::unique_ptr<RoomReverb> processor;
    Vector position;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    bool active = true;
    ~ReverbImpl() = default;
};

struct Voice {
    uint64_t id = 0; // 0: free slot
    SoundImpl* sound = nullptr;
    DspImpl* generator = nullptr;
    GroupImpl* group = nullptr;
    bool paused = false;
    double position = 0.0;
    float frequency = 44100.0f;
    float volume = 1.0f;
    float pan = 0.0f;
    bool mute = false;
    int priority = 128;
    uint32_t mode = kModeLoopOff | kMode2D;
    void* userData = nullptr;
    uint64_t startClock = 0;
    uint64_t endClock = 0;
    Vector position3D, velocity3D;
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float dopplerLevel = 1.0f, panLevel = 1.0f, spread = 0.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
    Vector coneOrientation;
    int reverbRoom = 0;
    // Set by the update on the caller's thread, read by the mixer.
    float gain3D = 1.0f, pan3D = 0.0f, doppler = 1.0f;
    // The position the slot's resampler left the voice at; any other position (a new play, a seek) restarts it.
    double resampledAt = -1.0;
};

// A voice slot's resampler state (libsoxr stays in System.cpp).
struct VoiceResampler;
struct VoiceResamplerDelete {
    void operator()(VoiceResampler* resampler) const;
};

class SystemImpl {
public:
    explicit SystemImpl(System* owner) : owner(owner) {}

    System* owner;
    std::recursive_mutex lock;
    bool initialized = false;
    OutputType requestedOutput = kOutputAuto;
    OutputType activeOutput = kOutputNoSound;
    int speakerMode = 2;
    int sampleRate = 44100;
    int outputChannels = 2;
    unsigned blockFrames = 1024;
    int blockCount = 4;
    std::string offlinePath;
    IOSSessionSettings session;
    std::vector<float> offlineBuffer;
    uint64_t clock = 0;
    std::chrono::steady_clock::time_point lastPacing;

    SystemCallback systemCallback = nullptr;
    RolloffCallback rolloffCallback = nullptr;
    float dopplerScale = 1.0f, distanceFactor = 1.0f, rolloffScale = 1.0f;
    Vector listenerPosition, listenerVelocity, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};

    GroupImpl* master = nullptr;
    std::vector<GroupImpl*> groups;
    std::vector<DspImpl*> dsps;
    std::vector<ReverbImpl*> reverbs;
    std::vector<SoundImpl*> sounds;
    std::vector<Voice> voices;
    uint32_t nextGeneration = 1;
    KitVector<float> generatorBuffer;
    KitVector<float> silence;
    KitVector<float> reverbSend;
    KitVector<float> voiceFrames; // one voice's block before its gains (resampled or folded), two channels wide
    // One resampler per voice slot, kept across the slot's plays so a steady mix allocates nothing.
    std::vector<std::unique_ptr<VoiceResampler, VoiceResamplerDelete>> resamplers;
    bool reverbActive = false;

    // SDL output state (opaque here; SDL stays in its .cpp).
    uint32_t sdlDevice = 0;
    bool sdlAudioStarted = false;

    Voice* FindVoice(uint64_t id);
    void StopVoice(Voice& voice);
    GroupImpl* NewGroup(const char* name);
    void AllocateGroupBuffer(GroupImpl* group);
    void DetachGroup(GroupImpl* group);
    void DetachDsp(DspImpl* dsp);
    void MixBlock(float* out, unsigned frames);
    void MixGroup(GroupImpl* group, unsigned frames, bool parentPaused);
    void MixVoice(Voice& voice, float* target, unsigned frames);
    bool MixSampleFast(Voice& voice, float* target, unsigned begin, unsigned end, float gl, float gr, float gain,
                       float send, bool* ending);
    // Resamples `count` frames of the voice into voiceFrames; answers the frames made (fewer: the sound ended).
    unsigned ResampleVoice(Voice& voice, unsigned count, double step, int channels);
    // Copies (folding wide sources) `count` frames at the voice's own rate into voiceFrames; answers the frames read.
    unsigned CopyVoiceFrames(Voice& voice, unsigned count, int channels);
    void AddVoiceFrames(float* target, unsigned begin, unsigned count, int channels, float gl, float gr, float gain,
                        float send);
    VoiceResampler* PrepareResampler(size_t slot, int channels);
    // Makes the slot's resampler ahead of the mixer when the voice will need one (caller's thread).
    void PrepareVoice(Voice& voice);
    double VoiceStep(const Voice& voice) const;
    void Update3D();
    Result Play(SoundImpl* sound, DspImpl* generator, bool paused, Channel* channel);
    bool Capturing() const;
    Result OpenSdl();
    void CloseSdl();
    int CountSdlDrivers();
    void WriteOfflineFile();
};

} // namespace sound
