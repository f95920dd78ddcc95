#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The sound kit: our own mixer, shaped after the calls engine/audio makes. A `System` owns everything: sounds
// (decoded samples or streams), channels (playing voices, addressed by handles that go stale when the voice ends),
// channel groups (a tree of sub-mixes, each with a chain of DSP units), DSP units (built-in effects or a custom
// read callback) and 3D reverbs. The DSP clock counts output frames mixed since `init`; channels can start and end
// on an exact clock tick.
//
// Threads: every call may come from any thread; one recursive lock guards the graph. The mixer runs on the output's
// thread (SDL's audio callback) or, for the offline output, inside `mixOffline`/`update` on the caller's thread.
// DSP read callbacks run on the mixer thread with the lock held, so they may call back into the kit. The 3D rolloff
// and device callbacks run inside `System::update` on the caller's thread. Sounds may be created on any thread
// while the mixer runs: decoding happens outside the lock.
//
// Every call answers a result code, 0 for success (`ErrorString` gives the text).
namespace sound {

using Result = int;
enum : Result {
    kOk = 0,
    kErrBadCommand = 1,
    kErrChannelAlloc = 2,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEndOfFile = 22,
    kErrFileNotFound = 23,
    kErrUnsupportedFormat = 25,
    kErrInitialized = 33,
    kErrInvalidHandle = 36,
    kErrInvalidParameter = 37,
    kErrMemory = 44,
    kErrNotReady = 54,
    kErrOutputInit = 61,
    kErrUninitialized = 78,
    kErrUnsupported = 79,
};
// Our text for a code; "Unknown error." for codes outside the table.
const char* ResultText(Result code);

// Mode bits of sounds and channels.
enum : uint32_t {
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeIgnoreTags = 0x2000000,
    kModeAccurateTime = 0x4000,
    kModeMpegSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kModeCustomRolloff = 0x4000000,
    kModeOpenMemoryPoint = 0x10000000,
};

// Sound types; the numbers are the engine's serialized ones.
enum SoundType : int {
    kSoundTypeUnknown = 0,
    kSoundTypeAiff = 2,
    kSoundTypeIt = 10,
    kSoundTypeMod = 12,
    kSoundTypeMpeg = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3m = 17,
    kSoundTypeWav = 20,
    kSoundTypeXm = 21,
    kSoundTypeXma = 22,
    kSoundTypeAudioQueue = 24,
};

// Sample formats of raw data (and as reported by getFormat).
enum SoundFormat : int {
    kFormatNone = 0,
    kFormatPcm8 = 1,
    kFormatPcm16 = 2,
    kFormatPcm24 = 3,
    kFormatPcm32 = 4,
    kFormatPcmFloat = 5,
};

enum OutputType : int {
    kOutputAuto = 0,
    // No device. How the clock runs is the process-wide `SetNoSoundPacing` choice.
    kOutputNoSound = 2,
    kOutputSdl = 3,
    // Mixes into memory (and, when a path is set, writes a WAV file at close) only when `mixOffline` is called.
    kOutputOffline = 4,
};

// How a no-sound output advances: in real time (each `update` mixes the frames for the time passed, capped at a
// quarter second) or only when asked (`mixOffline`), which tests use for exact, repeatable buffers.
enum class NoSoundPacing { kRealTime, kManual };
void SetNoSoundPacing(NoSoundPacing pacing);
NoSoundPacing GetNoSoundPacing();
// Process-wide: while set, getNumDrivers answers 0 and no device is opened, as on a machine without a sound card
// (tests and headless runs). Off by default.
void SetAudioDevicesHidden(bool hidden);

enum TimeUnit : uint32_t { kTimeUnitMs = 1, kTimeUnitPcm = 2, kTimeUnitRawBytes = 8 };
enum DelayType : int { kDelayDspClockStart = 1, kDelayDspClockEnd = 2 };
enum DspType : int {
    kDspLowPass = 3,
    kDspHighPass = 5,
    kDspEcho = 6,
    kDspDistortion = 8,
    kDspChorus = 12,
    kDspSfxReverb = 17,
};

struct Vector {
    float x = 0, y = 0, z = 0;
};

// Memory callbacks for the kit's large buffers (samples, delay lines).
using MemoryAllocCallback = void* (*)(unsigned size, unsigned type);
using MemoryReallocCallback = void* (*)(void* ptr, unsigned size, unsigned type);
using MemoryFreeCallback = void (*)(void* ptr, unsigned type);
Result Memory_Initialize(MemoryAllocCallback alloc, MemoryReallocCallback realloc, MemoryFreeCallback free);

// The kit's debug-message level. This kit writes no debug messages, so it answers kErrUnsupported; the last level
// asked for is kept so callers can be checked for passing it.
Result Debug_SetLevel(int level);
int GetLastDebugLevelAsked();

// File callbacks (user-opened sounds). `open` gets the name argument of createSound as given.
using FileOpenCallback = Result (*)(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
using FileCloseCallback = Result (*)(void* handle, void* userData);
using FileReadCallback = Result (*)(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void* userData);
using FileSeekCallback = Result (*)(void* handle, unsigned position, void* userData);

struct CreateSoundExInfo {
    int cbsize = sizeof(CreateSoundExInfo);
    unsigned length = 0;     // bytes of memory data (or of the file part to read)
    unsigned fileOffset = 0; // where the sound starts in a file
    int numChannels = 0;     // raw data
    int defaultFrequency = 0;
    int format = kFormatNone; // raw data
    unsigned decodeBufferSize = 0;
    int suggestedSoundType = kSoundTypeUnknown;
    FileOpenCallback userOpen = nullptr;
    FileCloseCallback userClose = nullptr;
    FileReadCallback userRead = nullptr;
    FileSeekCallback userSeek = nullptr;
    void* userData = nullptr;
    int audioQueuePolicy = 0;
};

class System;
class SoundImpl;
class ChannelGroup;
class DSP;
class Reverb;
class Sound;

// A playing voice. A handle: it goes stale (every call answers kErrInvalidHandle) once the voice has ended or was
// stopped, and never reaches a later voice that reuses the slot. The default handle is null.
class Channel {
public:
    Channel() = default;
    explicit operator bool() const { return m_System != nullptr; }
    bool operator==(const Channel& o) const { return m_System == o.m_System && m_Id == o.m_Id; }

    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result isPlaying(bool* playing);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result setPan(float pan);
    Result setMute(bool mute);
    Result setPriority(int priority);
    Result setMode(uint32_t mode);
    Result getMode(uint32_t* mode);
    Result setPosition(unsigned position, TimeUnit unit);
    Result getPosition(unsigned* position, TimeUnit unit);
    Result setChannelGroup(ChannelGroup* group);
    Result getChannelGroup(ChannelGroup** group);
    Result setUserData(void* data);
    Result getUserData(void** data);
    Result getCurrentSound(Sound** sound);
    Result setDelay(DelayType type, uint64_t dspClock);
    Result getDelay(DelayType type, uint64_t* dspClock);
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result get3DAttributes(Vector* position, Vector* velocity);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result set3DConeOrientation(const Vector& orientation);
    Result set3DDopplerLevel(float level);
    Result set3DPanLevel(float level);
    Result set3DSpread(float degrees);
    // Reverb send: a room level of -10000 (millibels) sends nothing to the 3D reverbs.
    Result setReverbProperties(int directLevel, int roomLevel, unsigned flags, int connectionPoint);
    // The gain the last update gave the voice from distance (1 for 2D voices); for tests and tools.
    Result getAudibility(float* gain);

    uint64_t GetId() const { return m_Id; }

private:
    friend class System;
    friend class SystemImpl;
    Channel(System* system, uint64_t id) : m_System(system), m_Id(id) {}
    System* m_System = nullptr;
    uint64_t m_Id = 0;
};

// Distance gain asked for every 3D voice of a custom-rolloff sound at each update.
using RolloffCallback = float (*)(Channel channel, float distance);
// System events (0 = device list changed).
using SystemCallback = Result (*)(System* system, int type, void* data1, void* data2);
// A custom DSP unit's processing: `in` holds the block, `out` starts as a copy of it (so a callback that writes
// nothing passes the sound on). Generators get silence in.
using DspReadCallback = Result (*)(DSP* dsp, float* in, float* out, unsigned length, int inChannels, int outChannels);

struct DspDescription {
    DspReadCallback read = nullptr;
    void* userData = nullptr;
};

// Properties of a 3D reverb and of the SFX reverb unit's defaults (levels in millibels).
struct ReverbProperties {
    int instance = 0;
    int environment = -1;
    float envDiffusion = 1.0f;
    int room = -1000;
    int roomHF = -100;
    int roomLF = 0;
    float decayTime = 1.49f;
    float decayHFRatio = 0.83f;
    float decayLFRatio = 1.0f;
    int reflections = -2602;
    float reflectionsDelay = 0.007f;
    int reverb = 200;
    float reverbDelay = 0.011f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 100.0f;
    float density = 100.0f;
    unsigned flags = 0x3f;
};

class Sound {
public:
    Result release();
    Result getLength(unsigned* length, TimeUnit unit);
    Result getFormat(int* type, int* format, int* channels, int* bits);
    Result getDefaults(float* frequency, float* volume, float* pan, int* priority);
    Result setMode(uint32_t mode);
    Result getMode(uint32_t* mode);
    Result getUserData(void** data);
    Result setUserData(void* data);
    System* getSystem() const;

protected:
    Sound() = default;
    ~Sound() = default;
};

class ChannelGroup {
public:
    Result release();
    Result addGroup(ChannelGroup* child);
    Result addDSP(DSP* dsp);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setMute(bool mute);
    Result setPaused(bool paused);
    Result getName(char* name, int length);
    Result getParent(ChannelGroup** parent);
    Result getNumDSPs(int* count);

protected:
    ChannelGroup() = default;
    ~ChannelGroup() = default;
};

class DSP {
public:
    Result release();
    // Takes the unit out of whatever chain holds it (or stops the channel it generates for).
    Result remove();
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    // An inactive unit is skipped: its chain passes the sound on unprocessed.
    Result setActive(bool active);
    Result getActive(bool* active);
    Result setParameter(int index, float value);
    Result getParameter(int index, float* value);
    Result getUserData(void** data);
    Result setUserData(void* data);
    Result getType(int* type);

protected:
    DSP() = default;
    ~DSP() = default;
};

class Reverb {
public:
    Result release();
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);
    Result setActive(bool active);
    Result getActive(bool* active);

protected:
    Reverb() = default;
    ~Reverb() = default;
};

// The phone's audio-session record, handed to System::init as its extra driver data: the session category (1, 2 or
// 4), a field the engine leaves false, and whether other applications' sound may mix in. The desktop outputs keep
// it only to answer getIOSSessionSettings.
struct IOSSessionSettings {
    int category = 1;
    bool reserved = false;
    bool mixWithOthers = true;
};

class SystemImpl;

class System {
public:
    Result release();

    Result setOutput(OutputType output);
    Result getOutput(OutputType* output);
    Result getNumDrivers(int* count);
    Result getDriver(int* driver);
    Result setDriver(int driver);
    Result getDriverCaps(int driver, int* caps, int* minFrequency, int* speakerMode);
    Result setSpeakerMode(int mode);
    Result getSpeakerMode(int* mode);
    Result setSoftwareFormat(int sampleRate, int channels);
    Result getSoftwareFormat(int* sampleRate, int* format, int* outputChannels, int* maxInputChannels, int* resampler,
                             int* bits);
    Result setDSPBufferSize(unsigned length, int count);
    Result getDSPBufferSize(unsigned* length, int* count);
    Result setStreamBufferSize(unsigned size, TimeUnit unit);
    // Offline output: where the mix is written as a WAV file at close (empty: memory only).
    Result setOfflineOutputFile(const char* path);
    // `extraDriverData`: null or an IOSSessionSettings.
    Result init(int maxChannels, unsigned flags, void* extraDriverData);
    // The session record the last init was handed (the defaults when it was handed none).
    Result getIOSSessionSettings(IOSSessionSettings* settings);
    Result close();
    Result update();

    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                   const Vector* forward, const Vector* up);

    Result createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* exinfo, Sound** sound);
    Result createStream(const char* nameOrData, uint32_t mode, CreateSoundExInfo* exinfo, Sound** sound);
    Result playSound(int channelIndex, Sound* sound, bool paused, Channel* channel);
    Result playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    Result getMasterChannelGroup(ChannelGroup** group);
    Result createDSPByType(int type, DSP** dsp);
    Result createDSP(const DspDescription* description, DSP** dsp);
    Result createReverb(Reverb** reverb);
    Result getDSPClock(uint64_t* clock);
    Result getChannelsPlaying(int* count);

    // Offline output: mixes `frames` frames now (any output while no device runs: no-sound or offline).
    Result mixOffline(unsigned frames);
    // The frames mixed by the offline output since init (interleaved, output channels wide).
    const std::vector<float>& GetOfflineBuffer() const;
    void ClearOfflineBuffer();
    // Mixes `frames` frames into `out` (interleaved); the SDL output's callback and the benchmark use it.
    void MixInto(float* out, unsigned frames);

    SystemImpl* Impl() { return m_Impl; }

private:
    friend Result System_Create(System** system);
    System();
    ~System();
    SystemImpl* m_Impl;
};

Result System_Create(System** system);

} // namespace sound
