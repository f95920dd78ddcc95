/*
 * Implements the kit's whole object graph and the mixer that turns it into output frames. Calls on
 * sounds, channels, groups, units and reverbs edit that graph under one recursive lock, and voices
 * sit in a fixed slot table reached through generation-stamped ids. The output thread, or
 * mixOffline on the caller's thread, enters MixBlock, which walks the groups from the master down,
 * mixes each group's voices, folds in child groups, runs the unit chain and finally adds the 3D
 * reverbs. Voices at the output rate are copied, and others go through a soxr resampler kept per
 * slot. init must come before objects are created, and update refreshes the 3D gains, pans and
 * pitches.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <soxr.h>

#include "platform/sound/SystemImpl.h"

namespace sound {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Both are null or both are set, which Memory_Initialize enforces. A block has to be freed by the
// partner of whatever allocated it, so the pair must not change while any kit buffer is alive.
MemoryAllocCallback g_Alloc = nullptr;
MemoryFreeCallback g_Free = nullptr;
// These switches belong to the process and not to one system, so no system lock covers them; being
// atomic lets any thread set or read them.
std::atomic<NoSoundPacing> g_Pacing{NoSoundPacing::kRealTime};
std::atomic<bool> g_DevicesHidden{false};
std::atomic<int> g_DebugLevelAsked{0};

// A voice id is the generation shifted up by these bits, with the slot number in the low bits.
// Generation 3 in slot 5 gives 3 * 4096 + 5 = 12293.
constexpr unsigned kSlotBits = 12;
constexpr uint64_t kSlotMask = (uint64_t(1) << kSlotBits) - 1;
// Frames a stream keeps decoded at a time. createSound sizes a stream's pcm buffer by it and
// SoundImpl::Frame asks the decoder for the same number, so the two must stay equal.
constexpr unsigned kStreamWindow = 8192;
// Resampling: the largest step a voice takes (a resampler is made for it), the smallest before it holds still, and
// the most frames the resampler asks for at once.
constexpr double kMaxStep = 16.0;
// At 48000 Hz output this is a source rate of 187.5 Hz; anything slower, zero or negative takes
// the silent branch in ResampleVoice.
constexpr double kMinStep = 1.0 / 256.0;
// VoiceResampler::folded is allocated for exactly this many stereo frames, so FeedResampler must
// not hand over more in one call.
constexpr size_t kFeedFrames = 512;
// Source frames run through a restarted resampler ahead of the position (more than its filter's half length).
constexpr double kPrimeFrames = 256.0;
// Update3D adds velocities to this directly, so they are taken in the same length unit per second.
constexpr float kSpeedOfSound = 340.0f;

// The static downcasts hold because the public classes have protected constructors and the kit
// creates just the Impl types. They do no check, so a released pointer must not come in here.
SoundImpl* AsImpl(Sound* s) {
    return static_cast<SoundImpl*>(s);
}
GroupImpl* AsImpl(ChannelGroup* g) {
    return static_cast<GroupImpl*>(g);
}
DspImpl* AsImpl(DSP* d) {
    return static_cast<DspImpl*>(d);
}
ReverbImpl* AsImpl(Reverb* r) {
    return static_cast<ReverbImpl*>(r);
}

Vector Sub(const Vector& a, const Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The argument order sets the sign of the result; Update3D relies on up x forward pointing to the
// listener's right.
Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Converts zero-terminated UTF-16. A high surrogate followed by a low one is joined: D83D DE00
// gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Looking at text[i + 1] stays within the string,
// since text[i] is not the terminator. A surrogate without its partner is encoded by itself as
// three bytes.
std::string Utf16ToUtf8(const char16_t* text) {
    std::string out;
    for (size_t i = 0; text[i]; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        // The lead byte tells the sequence length and each following byte carries six bits. U+00E9
        // becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Reads a part of a file. A length of 0 means up to the end, and a longer length than remains is
// cut: offset 900 and length 300 in a file of 1000 bytes reads 100. An offset exactly at the end
// succeeds with no bytes.
Result ReadFileBytes(const std::string& path, unsigned offset, unsigned length, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return kErrFileNotFound;
    Result result = kOk;
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return kErrFileBad;
    }
    long size = std::ftell(f);
    // The negative test comes first because ftell answers -1 on failure, which would turn into a
    // huge number in the unsigned comparison.
    if (size < 0 || uint64_t(offset) > uint64_t(size)) {
        result = kErrFileBad;
    } else {
        uint64_t available = uint64_t(size) - offset;
        uint64_t want = length ? std::min<uint64_t>(length, available) : available;
        bytes->resize(size_t(want));
        // A short read counts as damage, so a caller that gets kOk has every byte it asked for.
        if (std::fseek(f, long(offset), SEEK_SET) != 0 || std::fread(bytes->data(), 1, size_t(want), f) != want)
            result = kErrFileBad;
    }
    std::fclose(f);
    return result;
}

// Reads a whole user-opened file through its callbacks. A source that has no bytes yet answers its own code
// (kErrNotReady for a download that has not got there).
Result ReadUserFile(const char* name, const CreateSoundExInfo& info, std::vector<uint8_t>* bytes) {
    unsigned size = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    Result result = info.userOpen(name, 0, &size, &handle, &userData);
    if (result != kOk)
        return result;
    uint8_t chunk[16384];
    for (;;) {
        unsigned got = 0;
        result = info.userRead(handle, chunk, sizeof chunk, &got, userData);
        // Bounds the count the callback reports by the size of the chunk, since the next line
        // copies that many bytes out of it.
        got = std::min<unsigned>(got, sizeof chunk);
        // Appended before the result is looked at, so bytes delivered together with
        // kErrFileEndOfFile are kept.
        bytes->insert(bytes->end(), chunk, chunk + got);
        if (result == kErrFileEndOfFile) {
            result = kOk;
            break;
        }
        if (result != kOk)
            break;
        // Success with no bytes also counts as the end; without this test a source that reports
        // its end that way would keep the loop running forever.
        if (got == 0)
            break;
    }
    // The close callback is optional. It runs after a failed read too, but not after a failed
    // open, which returned earlier.
    if (info.userClose)
        info.userClose(handle, userData);
    return result;
}

// Writes the lowest byte first whatever the machine's byte order: the value 16 in 4 bytes comes
// out as 10 00 00 00 in hex.
void WriteLE(FILE* f, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc(int((value >> (8 * i)) & 0xFF), f);
}

} // namespace

// ---- process-wide -------------------------------------------------------------------------------------------

void* KitAlloc(size_t size) {
    // A null from either source is passed back as it is; KitAllocator turns it into
    // std::bad_alloc.
    return g_Alloc ? g_Alloc(unsigned(size), 0) : std::malloc(size);
}
// Null is dropped here, so a caller's free callback is not called with it.
void KitFree(void* ptr) {
    if (!ptr)
        return;
    if (g_Free)
        g_Free(ptr, 0);
    else
        std::free(ptr);
}

// Takes the callbacks as a pair or not at all: with just one set, blocks from one heap would go
// back to another. Two nulls return to malloc and free. The realloc callback is ignored because
// the kit's containers allocate, copy and free.
Result Memory_Initialize(MemoryAllocCallback alloc, MemoryReallocCallback, MemoryFreeCallback free) {
    if ((alloc == nullptr) != (free == nullptr))
        return kErrInvalidParameter;
    g_Alloc = alloc;
    g_Free = free;
    return kOk;
}

Result Debug_SetLevel(int level) {
    g_DebugLevelAsked = level;
    return kErrUnsupported;
}
int GetLastDebugLevelAsked() {
    return g_DebugLevelAsked;
}

void SetNoSoundPacing(NoSoundPacing pacing) {
    g_Pacing = pacing;
}
NoSoundPacing GetNoSoundPacing() {
    return g_Pacing;
}
void SetAudioDevicesHidden(bool hidden) {
    g_DevicesHidden = hidden;
}

const char* ResultText(Result code) {
    switch (code) {
    case kOk:
        return "No errors.";
    case kErrBadCommand:
        return "The call is not allowed for this object.";
    case kErrChannelAlloc:
        return "No free channel was left to play on.";
    case kErrFileBad:
        return "The file is damaged or could not be read.";
    case kErrFileCouldNotSeek:
        return "The file could not be positioned.";
    case kErrFileEndOfFile:
        return "The end of the file was reached.";
    case kErrFileNotFound:
        return "The file was not found.";
    case kErrUnsupportedFormat:
        return "The sound's format is not supported.";
    case kErrInitialized:
        return "The call must come before the system is started.";
    case kErrInvalidHandle:
        return "The object is no longer valid (a channel that ended or an object that was released).";
    case kErrInvalidParameter:
        return "An argument was out of range or missing.";
    case kErrMemory:
        return "Not enough memory.";
    case kErrNotReady:
        return "The data is not available yet.";
    case kErrOutputInit:
        return "The output device could not be opened.";
    case kErrUninitialized:
        return "The system has not been started.";
    case kErrUnsupported:
        return "The call is not supported.";
    default:
        return "Unknown error.";
    }
}

// ---- sounds -------------------------------------------------------------------------------------------------

const float* SoundImpl::Frame(int64_t index) {
    // Finds one frame and returns a pointer to its interleaved samples, or null outside the sound.
    // Decoded sounds index pcm directly; for a stream pcm is a sliding window, so the pointer
    // holds just until a later call refills it.
    const int channels = format.channels;
    if (!decoder) {
        if (index < 0 || index >= frames)
            return nullptr;
        return pcm.data() + size_t(index) * channels;
    }
    // A negative frame count means the stream's length is unknown; then the upper bound is not
    // tested and the end shows up when the decoder runs dry.
    if (index < 0 || (frames >= 0 && index >= frames))
        return nullptr;
    if (index >= windowStart && index < windowStart + windowFrames)
        return pcm.data() + size_t(index - windowStart) * channels;
    // Reading on from the decoder's position needs no seek. With frames 0 to 8191 in the window
    // and decoderFrame at 8192, frame 8192 just reads the next window, while going back before the
    // window or jumping to 9000 seeks.
    if (index < windowStart || index > decoderFrame) {
        if (!decoder->Seek(index))
            return nullptr;
        decoderFrame = index;
        streamEnded = false;
    }
    // After the end was met the decoder is not asked again until a seek or a new play clears the
    // flag.
    if (streamEnded)
        return nullptr;
    // Refill the window from the decoder's position, skipping forward to `index` when needed.
    int64_t got = decoder->Read(pcm.data(), kStreamWindow);
    // The new window begins where the decoder stood before this read, so this must be stored
    // before decoderFrame moves on.
    windowStart = decoderFrame;
    windowFrames = got;
    decoderFrame += got;
    // A decoder failure and the end of the data are treated alike: both end the stream for its
    // voice.
    if (got <= 0) {
        streamEnded = true;
        return nullptr;
    }
    if (index >= windowStart + windowFrames)
        return Frame(index);
    return pcm.data() + size_t(index - windowStart) * channels;
}

const float* SoundImpl::Run(int64_t index, int64_t maxFrames, int64_t* count) {
    *count = 0;
    // Widens a single frame into a contiguous run, so callers copy stretches instead of asking
    // frame by frame. With a window of 0 to 8191, index 8000 and maxFrames 512 the count is 192,
    // and the caller comes back for the rest. On null the count stays 0.
    const float* frame = Frame(index);
    if (!frame)
        return nullptr;
    // Computed after Frame has run, because Frame may have moved the window.
    const int64_t end = decoder ? windowStart + windowFrames : frames;
    *count = std::max<int64_t>(0, std::min(maxFrames, end - index));
    return frame;
}

Result Sound::release() {
    // Voices playing the sound are stopped and the sound is taken off the system's list under the
    // lock, so the mixer cannot reach it any more when it is deleted. Being off the list also
    // keeps close from deleting it a second time.
    SoundImpl* self = AsImpl(this);
    SystemImpl* sys = self->system;
    {
        Lock lock(sys->lock);
        for (Voice& v : sys->voices)
            if (v.id && v.sound == self)
                sys->StopVoice(v);
        sys->sounds.erase(std::remove(sys->sounds.begin(), sys->sounds.end(), self), sys->sounds.end());
    }
    delete self;
    return kOk;
}

Result Sound::getLength(unsigned* length, TimeUnit unit) {
    SoundImpl* self = AsImpl(this);
    if (!length)
        return kErrInvalidParameter;
    // A stream of unknown length reports 0. The milliseconds are worked out in 64 bits: 66150
    // frames at 44100 Hz give 66150000 / 44100 = 1500.
    int64_t frames = self->frames < 0 ? 0 : self->frames;
    if (unit == kTimeUnitMs)
        *length = unsigned(frames * 1000 / std::max(1, self->format.sampleRate));
    else if (unit == kTimeUnitPcm)
        *length = unsigned(frames);
    else
        return kErrInvalidParameter;
    return kOk;
}

Result Sound::getFormat(int* type, int* format, int* channels, int* bits) {
    SoundImpl* self = AsImpl(this);
    if (type)
        *type = self->reportedType;
    if (format)
        *format = self->format.format;
    if (channels)
        *channels = self->format.channels;
    if (bits)
        *bits = self->format.bits;
    return kOk;
}

// Only the frequency belongs to the sound; volume, pan and priority are the same constants for
// every sound. Null pointers are skipped.
Result Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority) {
    SoundImpl* self = AsImpl(this);
    if (frequency)
        *frequency = self->defaultFrequency;
    if (volume)
        *volume = 1.0f;
    if (pan)
        *pan = 0.0f;
    if (priority)
        *priority = 128;
    return kOk;
}

// Loop off/on and 2D/3D are two independent pairs, and a pair is replaced only if the argument
// names one of its bits: passing kModeLoopOff to a looping 3D sound leaves it 3D. Voices copied
// these bits when they began, so a change reaches later plays.
Result Sound::setMode(uint32_t mode) {
    SoundImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    const uint32_t kPlayBits = kModeLoopOff | kModeLoopNormal | kMode2D | kMode3D;
    if (mode & (kModeLoopOff | kModeLoopNormal))
        self->mode = (self->mode & ~(kModeLoopOff | kModeLoopNormal)) | (mode & (kModeLoopOff | kModeLoopNormal));
    if (mode & (kMode2D | kMode3D))
        self->mode = (self->mode & ~(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    // Custom rolloff can be switched on here but not off. Update3D reads this bit from the sound
    // itself, so voices already playing follow it.
    self->mode |= mode & ~kPlayBits & kModeCustomRolloff;
    return kOk;
}

Result Sound::getMode(uint32_t* mode) {
    if (!mode)
        return kErrInvalidParameter;
    *mode = AsImpl(this)->mode;
    return kOk;
}

Result Sound::getUserData(void** data) {
    if (!data)
        return kErrInvalidParameter;
    *data = AsImpl(this)->userData;
    return kOk;
}

Result Sound::setUserData(void* data) {
    AsImpl(this)->userData = data;
    return kOk;
}

System* Sound::getSystem() const {
    return static_cast<const SoundImpl*>(this)->system->owner;
}

// ---- channels -----------------------------------------------------------------------------------------------

#define TAVRO_SOUND_VOICE(sys, voice)                                                                                  \
    if (!m_System)                                                                                                     \
        return kErrInvalidHandle;                                                                                      \
    SystemImpl* sys = m_System->Impl();                                                                                \
    Lock lock(sys->lock);                                                                                              \
    Voice* voice = sys->FindVoice(m_Id);                                                                               \
    if (!voice)                                                                                                        \
        return kErrInvalidHandle;

// The macro resolves the handle and declares the lock and the voice pointer in the method's own
// scope, so the voice cannot end between the lookup and the last statement. A null or stale handle
// returns kErrInvalidHandle before the body runs.
Result Channel::stop() {
    TAVRO_SOUND_VOICE(sys, v)
    sys->StopVoice(*v);
    return kOk;
}
// A paused voice keeps its position, but the DSP clock runs on. Its start and end ticks are not
// pushed back, so a voice whose end tick passes during the pause stops when it is next mixed.
Result Channel::setPaused(bool paused) {
    TAVRO_SOUND_VOICE(sys, v)
    v->paused = paused;
    return kOk;
}
Result Channel::getPaused(bool* paused) {
    TAVRO_SOUND_VOICE(sys, v)
    if (!paused)
        return kErrInvalidParameter;
    *paused = v->paused;
    return kOk;
}
Result Channel::isPlaying(bool* playing) {
    // The answer is set to false before the handle is resolved, so a stale handle yields false
    // along with kErrInvalidHandle. Paused and delayed voices count as playing, because they still
    // hold their slot.
    if (!playing)
        return kErrInvalidParameter;
    *playing = false;
    TAVRO_SOUND_VOICE(sys, v)
    (void)v;
    *playing = true;
    return kOk;
}
// Anything that is not finite becomes silence instead of going through clamp, which would pass a
// NaN on into the mix.
Result Channel::setVolume(float volume) {
    TAVRO_SOUND_VOICE(sys, v)
    v->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return kOk;
}
Result Channel::getVolume(float* volume) {
    TAVRO_SOUND_VOICE(sys, v)
    *volume = v->volume;
    return kOk;
}
Result Channel::setFrequency(float frequency) {
    TAVRO_SOUND_VOICE(sys, v)
    if (!std::isfinite(frequency))
        return kErrInvalidParameter;
    // Zero and negative rates are accepted: the step then falls below kMinStep and the voice
    // stands still in silence without ending.
    v->frequency = frequency;
    // Makes the resampler now, on the calling thread, so the mixer does not have to create one in
    // the middle of a block.
    sys->PrepareVoice(*v);
    return kOk;
}
Result Channel::getFrequency(float* frequency) {
    TAVRO_SOUND_VOICE(sys, v)
    *frequency = v->frequency;
    return kOk;
}
Result Channel::setPan(float pan) {
    TAVRO_SOUND_VOICE(sys, v)
    v->pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    return kOk;
}
Result Channel::setMute(bool mute) {
    TAVRO_SOUND_VOICE(sys, v)
    v->mute = mute;
    return kOk;
}
Result Channel::setPriority(int priority) {
    TAVRO_SOUND_VOICE(sys, v)
    v->priority = std::clamp(priority, 0, 256);
    return kOk;
}
// Replaces the loop pair and the 2D/3D pair separately, as Sound::setMode does, but for this voice
// alone; the sound and its other voices keep their mode.
Result Channel::setMode(uint32_t mode) {
    TAVRO_SOUND_VOICE(sys, v)
    if (mode & (kModeLoopOff | kModeLoopNormal))
        v->mode = (v->mode & ~(kModeLoopOff | kModeLoopNormal)) | (mode & (kModeLoopOff | kModeLoopNormal));
    if (mode & (kMode2D | kMode3D))
        v->mode = (v->mode & ~(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    return kOk;
}
Result Channel::getMode(uint32_t* mode) {
    TAVRO_SOUND_VOICE(sys, v)
    *mode = v->mode;
    return kOk;
}
Result Channel::setPosition(unsigned position, TimeUnit unit) {
    TAVRO_SOUND_VOICE(sys, v)
    if (!v->sound)
        return kOk;
    // Converts to source frames, so 500 ms of a 48000 Hz sound is frame 24000. Units other than
    // PCM and milliseconds give -1 and are refused below.
    double frame = unit == kTimeUnitPcm  ? double(position)
                   : unit == kTimeUnitMs ? double(position) * v->sound->format.sampleRate / 1000.0
                                         : -1.0;
    if (frame < 0)
        return kErrInvalidParameter;
    // The position is not checked against the length: past the end, a looping voice wraps and
    // another one ends at the next mix. The new value no longer matches resampledAt, which is how
    // ResampleVoice learns that it must restart its filter.
    v->position = frame;
    return kOk;
}
Result Channel::getPosition(unsigned* position, TimeUnit unit) {
    TAVRO_SOUND_VOICE(sys, v)
    double frame = v->position;
    // For a resampled voice this is the position already heard, not how far the filter has read
    // ahead. The conversion truncates, so a frame in the middle of a millisecond reports the
    // earlier one.
    if (unit == kTimeUnitMs)
        frame = v->sound ? frame * 1000.0 / v->sound->format.sampleRate : 0.0;
    *position = unsigned(frame);
    return kOk;
}
// A null group means the master group, so a voice has a group to play through at all times.
Result Channel::setChannelGroup(ChannelGroup* group) {
    TAVRO_SOUND_VOICE(sys, v)
    v->group = group ? AsImpl(group) : sys->master;
    return kOk;
}
Result Channel::getChannelGroup(ChannelGroup** group) {
    TAVRO_SOUND_VOICE(sys, v)
    *group = v->group;
    return kOk;
}
Result Channel::setUserData(void* data) {
    TAVRO_SOUND_VOICE(sys, v)
    v->userData = data;
    return kOk;
}
Result Channel::getUserData(void** data) {
    TAVRO_SOUND_VOICE(sys, v)
    *data = v->userData;
    return kOk;
}
Result Channel::getCurrentSound(Sound** sound) {
    TAVRO_SOUND_VOICE(sys, v)
    *sound = v->sound;
    // A voice that plays a generator unit has no sound; it answers null together with
    // kErrInvalidHandle, although the handle itself is good.
    return v->sound ? kOk : kErrInvalidHandle;
}
// Ticks are absolute values of the DSP clock, as getDSPClock reports it. A start tick in the past
// means play at once, and an end tick of 0 means no end.
Result Channel::setDelay(DelayType type, uint64_t dspClock) {
    TAVRO_SOUND_VOICE(sys, v)
    if (type == kDelayDspClockStart)
        v->startClock = dspClock;
    else if (type == kDelayDspClockEnd)
        v->endClock = dspClock;
    else
        return kErrInvalidParameter;
    return kOk;
}
Result Channel::getDelay(DelayType type, uint64_t* dspClock) {
    TAVRO_SOUND_VOICE(sys, v)
    if (type == kDelayDspClockStart)
        *dspClock = v->startClock;
    else if (type == kDelayDspClockEnd)
        *dspClock = v->endClock;
    else
        return kErrInvalidParameter;
    return kOk;
}
// A null argument keeps the old vector. The mixer uses the gain, pan and pitch that Update3D
// derives, so a move is heard after the next System::update.
Result Channel::set3DAttributes(const Vector* position, const Vector* velocity) {
    TAVRO_SOUND_VOICE(sys, v)
    if (position)
        v->position3D = *position;
    if (velocity)
        v->velocity3D = *velocity;
    return kOk;
}
Result Channel::get3DAttributes(Vector* position, Vector* velocity) {
    TAVRO_SOUND_VOICE(sys, v)
    if (position)
        *position = v->position3D;
    if (velocity)
        *velocity = v->velocity3D;
    return kOk;
}
// The tests are written negated so that a NaN, for which every comparison is false, is refused as
// well. Update3D depends on the minimum not exceeding the maximum.
Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance) {
    TAVRO_SOUND_VOICE(sys, v)
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kErrInvalidParameter;
    v->minDistance = minDistance;
    v->maxDistance = maxDistance;
    return kOk;
}
Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) {
    TAVRO_SOUND_VOICE(sys, v)
    v->coneInside = insideAngle;
    v->coneOutside = outsideAngle;
    v->coneOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
    return kOk;
}
Result Channel::set3DConeOrientation(const Vector& orientation) {
    TAVRO_SOUND_VOICE(sys, v)
    v->coneOrientation = orientation;
    return kOk;
}
// Scales how far the Doppler ratio departs from 1: 0 turns the effect off, 1 is the computed shift
// and 5 is five times as much.
Result Channel::set3DDopplerLevel(float level) {
    TAVRO_SOUND_VOICE(sys, v)
    v->dopplerLevel = std::clamp(level, 0.0f, 5.0f);
    return kOk;
}
// Blends between the 2D and the 3D treatment of pan and distance gain: 0 makes a 3D voice sound
// like a 2D one, and 1 follows its position fully.
Result Channel::set3DPanLevel(float level) {
    TAVRO_SOUND_VOICE(sys, v)
    v->panLevel = std::clamp(level, 0.0f, 1.0f);
    return kOk;
}
Result Channel::set3DSpread(float degrees) {
    TAVRO_SOUND_VOICE(sys, v)
    v->spread = std::clamp(degrees, 0.0f, 360.0f);
    return kOk;
}
// Just the room level has an effect; MixVoice turns it into the gain of the voice's reverb send.
Result Channel::setReverbProperties(int, int roomLevel, unsigned, int) {
    TAVRO_SOUND_VOICE(sys, v)
    v->reverbRoom = roomLevel;
    return kOk;
}
// The same blend MixVoice applies, without the voice's volume or mute: a distance gain of 0.25 at
// pan level 0.5 gives 1 + 0.5 * (0.25 - 1) = 0.625.
Result Channel::getAudibility(float* gain) {
    TAVRO_SOUND_VOICE(sys, v)
    *gain = (v->mode & kMode3D) ? 1.0f + v->panLevel * (v->gain3D - 1.0f) : 1.0f;
    return kOk;
}

#undef TAVRO_SOUND_VOICE

// ---- channel groups -----------------------------------------------------------------------------------------

Result ChannelGroup::release() {
    GroupImpl* self = AsImpl(this);
    SystemImpl* sys = self->system;
    {
        Lock lock(sys->lock);
        // The master group is the root that MixBlock starts from and the fallback for everything
        // else, so it lives until the system closes.
        if (self == sys->master)
            return kErrBadCommand;
        sys->DetachGroup(self);
        // Whatever played through the group goes on through the master group.
        for (GroupImpl* child : self->children) {
            // The parent is overwritten directly instead of through DetachGroup, which would erase
            // from the very list this loop walks. The old list disappears with the group.
            child->parent = sys->master;
            sys->master->children.push_back(child);
        }
        for (Voice& v : sys->voices)
            if (v.id && v.group == self)
                v.group = sys->master;
        // Units are not deleted with the group. They lose their owner, stay on the system's list
        // and can be added to another group.
        for (DspImpl* d : self->dsps)
            d->owner = nullptr;
        sys->groups.erase(std::remove(sys->groups.begin(), sys->groups.end(), self), sys->groups.end());
    }
    delete self;
    return kOk;
}

Result ChannelGroup::addGroup(ChannelGroup* child) {
    GroupImpl* self = AsImpl(this);
    if (!child)
        return kErrInvalidParameter;
    GroupImpl* c = AsImpl(child);
    Lock lock(self->system->lock);
    // Walks from this group up to the root. It starts at the group itself, so adding a group to
    // itself is refused as well, and so is the master, which is an ancestor of the attached
    // groups. MixGroup recurses through children and would not return from a loop.
    for (GroupImpl* g = self; g; g = g->parent)
        if (g == c)
            return kErrInvalidParameter; // would make a loop
    // Leaving the old parent first keeps a group in one child list; in two it would be mixed twice
    // per block.
    self->system->DetachGroup(c);
    c->parent = self;
    self->children.push_back(c);
    return kOk;
}

Result ChannelGroup::addDSP(DSP* dsp) {
    GroupImpl* self = AsImpl(this);
    if (!dsp)
        return kErrInvalidParameter;
    DspImpl* d = AsImpl(dsp);
    Lock lock(self->system->lock);
    // A unit belongs to one chain at a time, so it leaves its old one first. Units run in the
    // order they were added, so adding a unit again to the same group moves it to the end.
    self->system->DetachDsp(d);
    d->owner = self;
    self->dsps.push_back(d);
    return kOk;
}

Result ChannelGroup::setVolume(float volume) {
    GroupImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    // Unlike a channel's volume this has no upper limit, so a group may amplify. The volume is
    // applied after the group's unit chain: by the parent in MixGroup, or by MixBlock for the
    // master.
    self->volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    return kOk;
}
Result ChannelGroup::getVolume(float* volume) {
    *volume = AsImpl(this)->volume;
    return kOk;
}
Result ChannelGroup::setMute(bool mute) {
    GroupImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    self->mute = mute;
    return kOk;
}
// Pausing reaches all groups below, because MixGroup hands the state down. The unit chains still
// run on the silent input, so the tail of an echo can ring out.
Result ChannelGroup::setPaused(bool paused) {
    GroupImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    self->paused = paused;
    return kOk;
}
Result ChannelGroup::getName(char* name, int length) {
    if (!name || length <= 0)
        return kErrInvalidParameter;
    // Cuts the name to fit and terminates it: with length 4, "Ambience" comes back as "Amb".
    std::snprintf(name, size_t(length), "%s", AsImpl(this)->name.c_str());
    return kOk;
}
Result ChannelGroup::getParent(ChannelGroup** parent) {
    GroupImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    *parent = self->parent;
    return kOk;
}
Result ChannelGroup::getNumDSPs(int* count) {
    GroupImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    *count = int(self->dsps.size());
    return kOk;
}

// ---- DSP units ----------------------------------------------------------------------------------------------

Result DSP::release() {
    DspImpl* self = AsImpl(this);
    SystemImpl* sys = self->system;
    {
        Lock lock(sys->lock);
        sys->DetachDsp(self);
        // An idle unit has generatorVoice 0, for which FindVoice answers null. The voice must stop
        // before the unit is deleted, since the mixer calls through the voice's generator pointer.
        if (Voice* v = sys->FindVoice(self->generatorVoice))
            sys->StopVoice(*v);
        sys->dsps.erase(std::remove(sys->dsps.begin(), sys->dsps.end(), self), sys->dsps.end());
    }
    delete self;
    return kOk;
}
// Unlike release, this keeps the unit alive, so it can be added to a group or played again.
Result DSP::remove() {
    DspImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    self->system->DetachDsp(self);
    if (Voice* v = self->system->FindVoice(self->generatorVoice))
        self->system->StopVoice(*v);
    return kOk;
}
Result DSP::setBypass(bool bypass) {
    DspImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    // In a chain a bypassed unit is stepped over, so the sound passes unchanged. As a generator it
    // gives silence instead, while its voice goes on.
    self->bypass = bypass;
    return kOk;
}
Result DSP::getBypass(bool* bypass) {
    *bypass = AsImpl(this)->bypass;
    return kOk;
}
Result DSP::setActive(bool active) {
    DspImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    self->active = active;
    return kOk;
}
Result DSP::getActive(bool* active) {
    *active = AsImpl(this)->active;
    return kOk;
}
Result DSP::setParameter(int index, float value) {
    DspImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    // Units with a custom read callback have no built-in effect and therefore no parameters.
    // Values that are not finite are stopped here, before they reach the effect.
    if (!self->effect || !std::isfinite(value))
        return kErrInvalidParameter;
    return self->effect->SetParameter(index, value) ? kOk : kErrInvalidParameter;
}
Result DSP::getParameter(int index, float* value) {
    DspImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    if (!self->effect || !value)
        return kErrInvalidParameter;
    return self->effect->GetParameter(index, value) ? kOk : kErrInvalidParameter;
}
Result DSP::getUserData(void** data) {
    *data = AsImpl(this)->userData;
    return kOk;
}
Result DSP::setUserData(void* data) {
    AsImpl(this)->userData = data;
    return kOk;
}
Result DSP::getType(int* type) {
    *type = AsImpl(this)->type;
    return kOk;
}

// ---- reverbs ------------------------------------------------------------------------------------------------

Result Reverb::release() {
    // MixBlock walks the reverb list, so leaving it under the lock is all that is needed before
    // the delete; voices hold no pointer to a reverb.
    ReverbImpl* self = AsImpl(this);
    SystemImpl* sys = self->system;
    {
        Lock lock(sys->lock);
        sys->reverbs.erase(std::remove(sys->reverbs.begin(), sys->reverbs.end(), self), sys->reverbs.end());
    }
    delete self;
    return kOk;
}
Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance) {
    ReverbImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    if (position)
        self->position = *position;
    self->minDistance = minDistance;
    self->maxDistance = maxDistance;
    return kOk;
}
Result Reverb::setProperties(const ReverbProperties* properties) {
    ReverbImpl* self = AsImpl(this);
    if (!properties)
        return kErrInvalidParameter;
    Lock lock(self->system->lock);
    self->processor->SetProperties(*properties);
    return kOk;
}
Result Reverb::getProperties(ReverbProperties* properties) {
    ReverbImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    *properties = self->processor->GetProperties();
    return kOk;
}
Result Reverb::setActive(bool active) {
    ReverbImpl* self = AsImpl(this);
    Lock lock(self->system->lock);
    self->active = active;
    return kOk;
}
Result Reverb::getActive(bool* active) {
    *active = AsImpl(this)->active;
    return kOk;
}

// ---- the system ---------------------------------------------------------------------------------------------

Result System_Create(System** system) {
    if (!system)
        return kErrInvalidParameter;
    *system = new System();
    return kOk;
}

System::System() : m_Impl(new SystemImpl(this)) {}
System::~System() {
    delete m_Impl;
}

Result System::release() {
    // close must come first, because it stops the device thread that calls into this object.
    // Nothing may touch the system after the delete, and the private destructor makes this call
    // the way to end one.
    close();
    delete this;
    return kOk;
}

Result System::setOutput(OutputType output) {
    Lock lock(m_Impl->lock);
    if (m_Impl->initialized)
        return kErrInitialized;
    m_Impl->requestedOutput = output;
    return kOk;
}
// Before init this is the output asked for, afterwards the one running. A system set to
// kOutputAuto that found no device answers kOutputNoSound.
Result System::getOutput(OutputType* output) {
    *output = m_Impl->initialized ? m_Impl->activeOutput : m_Impl->requestedOutput;
    return kOk;
}
Result System::getNumDrivers(int* count) {
    if (!count)
        return kErrInvalidParameter;
    // The lock is needed because CountSdlDrivers starts SDL's audio subsystem on first use and
    // records that it did. For the no-sound and offline outputs SDL is left alone and the count is
    // 0.
    Lock lock(m_Impl->lock);
    OutputType out = m_Impl->requestedOutput;
    *count = (!g_DevicesHidden && (out == kOutputAuto || out == kOutputSdl)) ? m_Impl->CountSdlDrivers() : 0;
    return kOk;
}
Result System::getDriver(int* driver) {
    *driver = 0;
    return kOk;
}
Result System::setDriver(int driver) {
    return driver == 0 ? kOk : kErrInvalidParameter;
}
Result System::getDriverCaps(int, int* caps, int* minFrequency, int* speakerMode) {
    if (caps)
        *caps = 0;
    if (minFrequency)
        *minFrequency = 8000;
    if (speakerMode)
        *speakerMode = 2;
    return kOk;
}
Result System::setSpeakerMode(int mode) {
    Lock lock(m_Impl->lock);
    if (m_Impl->initialized)
        return kErrInitialized;
    if (mode < 0 || mode > 7)
        return kErrInvalidParameter;
    m_Impl->speakerMode = mode;
    // The mixer is stereo (mono for the mono mode); wider modes mix as stereo.
    m_Impl->outputChannels = mode == 1 ? 1 : 2;
    return kOk;
}
Result System::getSpeakerMode(int* mode) {
    *mode = m_Impl->speakerMode;
    return kOk;
}
// Refused after init, because the mix buffers are sized there from the channel count and the
// effects are built for the rate. The rate is a request: OpenSdl replaces it with the one the
// device runs at.
Result System::setSoftwareFormat(int sampleRate, int channels) {
    Lock lock(m_Impl->lock);
    if (m_Impl->initialized)
        return kErrInitialized;
    if (sampleRate < 8000 || sampleRate > 192000 || channels < 1 || channels > 2)
        return kErrInvalidParameter;
    m_Impl->sampleRate = sampleRate;
    m_Impl->outputChannels = channels;
    return kOk;
}
// The SDL callback asks this for the channel count before it mixes. No lock is taken; the channel
// count it needs cannot change any more once init has run.
Result System::getSoftwareFormat(int* sampleRate, int* format, int* outputChannels, int* maxInputChannels,
                                 int* resampler, int* bits) {
    if (sampleRate)
        *sampleRate = m_Impl->sampleRate;
    if (format)
        *format = kFormatPcmFloat;
    if (outputChannels)
        *outputChannels = m_Impl->outputChannels;
    if (maxInputChannels)
        *maxInputChannels = 6;
    if (resampler)
        *resampler = 1;
    if (bits)
        *bits = 32;
    return kOk;
}
Result System::setDSPBufferSize(unsigned length, int count) {
    Lock lock(m_Impl->lock);
    if (m_Impl->initialized)
        return kErrInitialized;
    // The length is in frames and is the largest block MixBlock is given; init allocates the mix
    // buffers for it.
    if (length < 64 || length > 16384 || count < 2)
        return kErrInvalidParameter;
    m_Impl->blockFrames = length;
    m_Impl->blockCount = count;
    return kOk;
}
Result System::getDSPBufferSize(unsigned* length, int* count) {
    if (length)
        *length = m_Impl->blockFrames;
    if (count)
        *count = m_Impl->blockCount;
    return kOk;
}
Result System::setStreamBufferSize(unsigned, TimeUnit) {
    return kOk;
}
Result System::getIOSSessionSettings(IOSSessionSettings* settings) {
    if (settings == nullptr)
        return kErrInvalidParameter;
    Lock lock(m_Impl->lock);
    *settings = m_Impl->session;
    return kOk;
}

Result System::setOfflineOutputFile(const char* path) {
    Lock lock(m_Impl->lock);
    // Read at close, so the path may still be set or changed while the system runs.
    m_Impl->offlinePath = path ? path : "";
    return kOk;
}

Result System::init(int maxChannels, unsigned, void* extraDriverData) {
    Lock lock(m_Impl->lock);
    if (m_Impl->initialized)
        return kErrInitialized;
    // The slot number must fit into the low 12 bits of a voice id, which limits the table to 4095
    // voices here.
    if (maxChannels < 1 || maxChannels > int(kSlotMask))
        return kErrInvalidParameter;
    SystemImpl& s = *m_Impl;
    // The record is copied, so the caller's may go away. Null brings back the defaults, so nothing
    // remains of the record from an earlier init.
    s.session = extraDriverData != nullptr ? *static_cast<const IOSSessionSettings*>(extraDriverData)
                                           : IOSSessionSettings();
    // The table keeps this size until the next init. Code relies on that: it holds references to
    // voices and works out a slot from a voice's address.
    s.voices.assign(size_t(maxChannels), Voice());
    s.clock = 0;
    s.offlineBuffer.clear();
    // Starts from the output without a device; SDL replaces it below once its device has really
    // opened.
    s.activeOutput = kOutputNoSound;
    if (s.requestedOutput == kOutputOffline)
        s.activeOutput = kOutputOffline;
    // NewGroup allocates the group's buffer from the block length and channel count, which are
    // final by now.
    s.master = s.NewGroup("ChannelGroup master");
    s.generatorBuffer.assign(size_t(s.blockFrames) * s.outputChannels, 0.0f);
    s.silence.assign(size_t(s.blockFrames) * s.outputChannels, 0.0f);
    s.reverbSend.assign(size_t(s.blockFrames) * s.outputChannels, 0.0f);
    // Room for two channels whatever the output has, as a voice's frames are produced in the width
    // of its source, folded to stereo at most. No block is longer than blockFrames, so a voice's
    // share of a block fits.
    s.voiceFrames.assign(size_t(std::max(s.blockFrames, 1024u)) * 2, 0.0f);
    s.resamplers.clear();
    s.resamplers.resize(size_t(maxChannels));
    s.lastPacing = std::chrono::steady_clock::now();
    s.initialized = true;
    // OpenSdl starts the device, but its callback waits in MixInto for the lock held here, so it
    // first mixes when init is finished. A device that does not open is no error: init succeeds
    // with the no-sound output. A changed sample rate leaves the buffers right, as their sizes
    // depend on frames and channels.
    if (!g_DevicesHidden && (s.requestedOutput == kOutputAuto || s.requestedOutput == kOutputSdl) && s.OpenSdl() == kOk)
        s.activeOutput = kOutputSdl;
    return kOk;
}

Result System::close() {
    std::vector<SoundImpl*> sounds;
    std::vector<GroupImpl*> groups;
    std::vector<DspImpl*> dsps;
    std::vector<ReverbImpl*> reverbs;
    // Comes before the initialized test as well, so it also ends the SDL subsystem that
    // getNumDrivers may have started on a system that was never initialized.
    m_Impl->CloseSdl();
    {
        Lock lock(m_Impl->lock);
        SystemImpl& s = *m_Impl;
        if (!s.initialized)
            return kOk;
        // Must run while the captured mix and the active output still describe the session that is
        // ending.
        s.WriteOfflineFile();
        for (Voice& v : s.voices)
            if (v.id)
                s.StopVoice(v);
        // What the caller did not release is freed here; the caller's pointers die with the system.
        s.resamplers.clear();
        // The lists are swapped out under the lock and their objects deleted after it is given
        // back. The system is already marked uninitialized then, and a second close finds nothing
        // to do.
        sounds.swap(s.sounds);
        groups.swap(s.groups);
        dsps.swap(s.dsps);
        reverbs.swap(s.reverbs);
        s.master = nullptr;
        s.initialized = false;
    }
    for (SoundImpl* x : sounds)
        delete x;
    for (GroupImpl* x : groups)
        delete x;
    for (DspImpl* x : dsps)
        delete x;
    for (ReverbImpl* x : reverbs)
        delete x;
    return kOk;
}

Result System::update() {
    SystemImpl& s = *m_Impl;
    {
        Lock lock(s.lock);
        if (!s.initialized)
            return kErrUninitialized;
        s.Update3D();
    }
    // Tested after the lock is released; mixOffline takes it again for itself. With the SDL output
    // the device thread mixes, so update does just the 3D work there.
    if (s.activeOutput == kOutputNoSound && GetNoSoundPacing() == NoSoundPacing::kRealTime) {
        auto now = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(now - s.lastPacing).count();
        // At 48000 Hz, 20 ms since the last mix give 960 frames. After a stall of 2 seconds 0.25 *
        // 48000 = 12000 frames are mixed and the rest of the time is skipped.
        unsigned frames = unsigned(std::min(seconds, 0.25) * s.sampleRate);
        // The time stamp moves only when a frame is due, so calls that come in very quick
        // succession add up instead of losing their time.
        if (frames > 0) {
            s.lastPacing = now;
            mixOffline(frames);
        }
    }
    return kOk;
}

Result System::setCallback(SystemCallback callback) {
    m_Impl->systemCallback = callback;
    return kOk;
}
Result System::set3DRolloffCallback(RolloffCallback callback) {
    Lock lock(m_Impl->lock);
    m_Impl->rolloffCallback = callback;
    return kOk;
}
Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) {
    Lock lock(m_Impl->lock);
    m_Impl->dopplerScale = dopplerScale;
    // Distances are divided by this factor, so zero, negative and NaN values fall back to 1.
    m_Impl->distanceFactor = distanceFactor > 0.0f ? distanceFactor : 1.0f;
    m_Impl->rolloffScale = rolloffScale;
    return kOk;
}
Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up) {
    // There is one listener. Null vectors keep their old values, and forward and up need not have
    // unit length, because Update3D normalises the axis it derives from them.
    if (listener != 0)
        return kErrInvalidParameter;
    Lock lock(m_Impl->lock);
    if (position)
        m_Impl->listenerPosition = *position;
    if (velocity)
        m_Impl->listenerVelocity = *velocity;
    if (forward)
        m_Impl->listenerForward = *forward;
    if (up)
        m_Impl->listenerUp = *up;
    return kOk;
}

Result System::createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* exinfo, Sound** sound) {
    if (!sound)
        return kErrInvalidParameter;
    *sound = nullptr;
    CreateSoundExInfo info;
    if (exinfo)
        info = *exinfo;
    {
        // An early test that saves decoding for nothing. The lock is given back before the slow
        // work, so the state has to be tested again at the end.
        Lock lock(m_Impl->lock);
        if (!m_Impl->initialized)
            return kErrUninitialized;
    }
    // Reading and decoding happen outside the lock: the loading thread may do this while the mixer runs.
    std::vector<uint8_t> bytes;
    Result result = kOk;
    // An open callback in the record selects this route even without the mode bit.
    if ((mode & kModeOpenUser) || info.userOpen) {
        if (!info.userOpen || !info.userRead)
            return kErrInvalidParameter;
        result = ReadUserFile(nameOrData, info, &bytes);
    } else if (mode & (kModeOpenMemory | kModeOpenMemoryPoint)) {
        if (!nameOrData || info.length == 0)
            return kErrInvalidParameter;
        // Both memory modes copy the data, so the caller may free its buffer once the call
        // returns.
        bytes.assign(reinterpret_cast<const uint8_t*>(nameOrData),
                     reinterpret_cast<const uint8_t*>(nameOrData) + info.length);
    } else {
        if (!nameOrData)
            return kErrInvalidParameter;
        std::string path = (mode & kModeUnicode) ? Utf16ToUtf8(reinterpret_cast<const char16_t*>(nameOrData))
                                                 : std::string(nameOrData);
        result = ReadFileBytes(path, info.fileOffset, info.length, &bytes);
    }
    if (result != kOk)
        return result;
    // The raw bit outranks the suggested type. Raw data has no header, so the format, channel
    // count and rate come from the record.
    int type = (mode & kModeOpenRaw) ? int(kSoundTypeRaw) : info.suggestedSoundType;
    std::unique_ptr<Decoder> decoder;
    result = OpenDecoder(std::move(bytes), type, info.format, info.numChannels, info.defaultFrequency, &decoder);
    if (result != kOk)
        return result;
    auto impl = std::make_unique<SoundImpl>();
    impl->system = m_Impl;
    impl->format = decoder->Format();
    impl->reportedType = impl->format.type;
    impl->defaultFrequency = float(impl->format.sampleRate);
    // Leaves exactly one bit of each pair set: 2D unless 3D is asked for, and no loop unless
    // looping is asked for.
    impl->mode = (mode & (kMode3D)) ? kMode3D : kMode2D;
    impl->mode |= (mode & kModeLoopNormal) ? kModeLoopNormal : kModeLoopOff;
    impl->mode |= mode & (kModeCustomRolloff | kModeCreateStream | kModeCreateCompressedSample);
    const int channels = impl->format.channels;
    if (mode & kModeCreateStream) {
        // The window starts empty and is filled on the first read by the mixer. The frame count is
        // the decoder's own and may be negative when it does not know.
        impl->pcm.assign(size_t(kStreamWindow) * channels, 0.0f);
        impl->frames = impl->format.frames;
        impl->decoder = std::move(decoder);
    } else {
        // Samples and compressed samples are decoded whole now, so the mixer only copies.
        std::vector<float> chunk(size_t(4096) * channels);
        // Reads until the decoder gives nothing more. The length is then counted from what was
        // decoded: 10000 frames arrive as 4096, 4096 and 1808.
        for (;;) {
            int64_t got = decoder->Read(chunk.data(), 4096);
            if (got <= 0)
                break;
            impl->pcm.insert(impl->pcm.end(), chunk.begin(), chunk.begin() + got * channels);
        }
        impl->frames = int64_t(impl->pcm.size() / size_t(channels));
    }
    Lock lock(m_Impl->lock);
    // close may have run on another thread during decoding. Returning here lets the unique_ptr
    // free the new sound; adding it would put it on the list of a closed system.
    if (!m_Impl->initialized)
        return kErrUninitialized;
    // From here the system's list keeps track of the sound until release or close deletes it.
    m_Impl->sounds.push_back(impl.get());
    *sound = impl.release();
    return kOk;
}

Result System::createStream(const char* nameOrData, uint32_t mode, CreateSoundExInfo* exinfo, Sound** sound) {
    return createSound(nameOrData, mode | kModeCreateStream, exinfo, sound);
}

Result System::playSound(int channelIndex, Sound* sound, bool paused, Channel* channel) {
    // The index must be -1, meaning any free slot; asking for a particular channel is refused.
    if (!sound || !channel || channelIndex != -1)
        return kErrInvalidParameter;
    return m_Impl->Play(AsImpl(sound), nullptr, paused, channel);
}

Result System::playDSP(int channelIndex, DSP* dsp, bool paused, Channel* channel) {
    if (!dsp || !channel || channelIndex != -1)
        return kErrInvalidParameter;
    return m_Impl->Play(nullptr, AsImpl(dsp), paused, channel);
}

Result System::createChannelGroup(const char* name, ChannelGroup** group) {
    if (!group)
        return kErrInvalidParameter;
    Lock lock(m_Impl->lock);
    if (!m_Impl->initialized)
        return kErrUninitialized;
    // A new group hangs under the master at once, so whatever plays through it is heard without a
    // call to addGroup.
    GroupImpl* g = m_Impl->NewGroup(name ? name : "");
    g->parent = m_Impl->master;
    m_Impl->master->children.push_back(g);
    *group = g;
    return kOk;
}

Result System::getMasterChannelGroup(ChannelGroup** group) {
    Lock lock(m_Impl->lock);
    if (!m_Impl->initialized)
        return kErrUninitialized;
    *group = m_Impl->master;
    return kOk;
}

Result System::createDSPByType(int type, DSP** dsp) {
    if (!dsp)
        return kErrInvalidParameter;
    *dsp = nullptr;
    Lock lock(m_Impl->lock);
    if (!m_Impl->initialized)
        return kErrUninitialized;
    // The effect allocates its buffers here, on the caller's thread. It is built for the rate in
    // force after init, which is why the system must be running.
    auto effect = CreateEffect(type, m_Impl->sampleRate);
    if (!effect)
        return kErrUnsupported;
    auto* d = new DspImpl();
    d->system = m_Impl;
    d->type = type;
    d->effect = std::move(effect);
    m_Impl->dsps.push_back(d);
    *dsp = d;
    return kOk;
}

Result System::createDSP(const DspDescription* description, DSP** dsp) {
    if (!dsp || !description || !description->read)
        return kErrInvalidParameter;
    *dsp = nullptr;
    Lock lock(m_Impl->lock);
    if (!m_Impl->initialized)
        return kErrUninitialized;
    auto* d = new DspImpl();
    d->system = m_Impl;
    d->read = description->read;
    d->userData = description->userData;
    // Holds a copy of the block as the callback's input while the group buffer serves as its
    // output. It is sized for a full block here so that mixing does not allocate.
    d->scratch.assign(size_t(m_Impl->blockFrames) * m_Impl->outputChannels, 0.0f);
    m_Impl->dsps.push_back(d);
    *dsp = d;
    return kOk;
}

Result System::createReverb(Reverb** reverb) {
    if (!reverb)
        return kErrInvalidParameter;
    Lock lock(m_Impl->lock);
    if (!m_Impl->initialized)
        return kErrUninitialized;
    auto* r = new ReverbImpl();
    r->system = m_Impl;
    // Set once and kept for the reverb's life, which is why the property calls and the mixer use
    // it without a null test.
    r->processor = std::make_unique<RoomReverb>(m_Impl->sampleRate);
    m_Impl->reverbs.push_back(r);
    *reverb = r;
    return kOk;
}

Result System::getDSPClock(uint64_t* clock) {
    Lock lock(m_Impl->lock);
    *clock = m_Impl->clock;
    return kOk;
}

Result System::getChannelsPlaying(int* count) {
    // Counts occupied slots, so paused voices and voices waiting for their start tick are
    // included.
    Lock lock(m_Impl->lock);
    *count = int(std::count_if(m_Impl->voices.begin(), m_Impl->voices.end(), [](const Voice& v) { return v.id; }));
    return kOk;
}

Result System::mixOffline(unsigned frames) {
    SystemImpl& s = *m_Impl;
    Lock lock(s.lock);
    if (!s.initialized)
        return kErrUninitialized;
    // With a device running, its thread advances the clock; mixing here as well would take blocks
    // out of what is heard.
    if (s.activeOutput == kOutputSdl)
        return kErrBadCommand;
    const bool capture = s.Capturing();
    float scratch[1024 * 2];
    while (frames > 0) {
        // Limited twice: blockFrames is what the group buffers hold, and 1024 is what the stack
        // buffer holds. With blocks of 512, a request for 3000 frames is mixed as five blocks of
        // 512 and one of 440.
        unsigned n = std::min(frames, std::min(s.blockFrames, 1024u));
        if (capture) {
            // The old size is kept as an offset, because resize may move the samples to another
            // address.
            size_t at = s.offlineBuffer.size();
            s.offlineBuffer.resize(at + size_t(n) * s.outputChannels);
            s.MixBlock(s.offlineBuffer.data() + at, n);
        } else {
            s.MixBlock(scratch, n);
        }
        frames -= n;
    }
    return kOk;
}

const std::vector<float>& System::GetOfflineBuffer() const {
    // A reference to the live buffer: mixing more or clearing it changes what the caller sees and
    // may invalidate pointers into it.
    return m_Impl->offlineBuffer;
}
void System::ClearOfflineBuffer() {
    Lock lock(m_Impl->lock);
    m_Impl->offlineBuffer.clear();
}

void System::MixInto(float* out, unsigned frames) {
    Lock lock(m_Impl->lock);
    if (!m_Impl->initialized) {
        // The device plays whatever is in its buffer, so silence has to be written even when there
        // is nothing to mix.
        std::fill(out, out + size_t(frames) * m_Impl->outputChannels, 0.0f);
        return;
    }
    while (frames > 0) {
        // The device may ask for more frames than a block holds, so the request is cut: 1024
        // frames with blocks of 512 make two calls.
        unsigned n = std::min(frames, m_Impl->blockFrames);
        m_Impl->MixBlock(out, n);
        out += size_t(n) * m_Impl->outputChannels;
        frames -= n;
    }
}

// ---- the mixer ----------------------------------------------------------------------------------------------

bool SystemImpl::Capturing() const {
    // The no-sound output is captured just under manual pacing. In real time every update would
    // add frames, and the buffer would grow as long as the program runs.
    return activeOutput == kOutputOffline ||
           (activeOutput == kOutputNoSound && GetNoSoundPacing() == NoSoundPacing::kManual);
}

Voice* SystemImpl::FindVoice(uint64_t id) {
    // Free slots carry id 0, so without this test a null id would match slot 0 whenever that is
    // free.
    if (id == 0)
        return nullptr;
    // The low bits lead straight to the slot, and the whole id must then match. Id 12293 is
    // generation 3 in slot 5; once generation 4 uses that slot its id is 16389 and the old handle
    // finds nothing.
    size_t slot = size_t(id & kSlotMask);
    if (slot >= voices.size() || voices[slot].id != id)
        return nullptr;
    return &voices[slot];
}

void SystemImpl::StopVoice(Voice& voice) {
    // The sound's and the generator's links back are cleared only if they still name this voice,
    // so a link that names another voice is left alone.
    if (voice.sound && voice.sound->streamVoice == voice.id)
        voice.sound->streamVoice = 0;
    if (voice.generator && voice.generator->generatorVoice == voice.id)
        voice.generator->generatorVoice = 0;
    // Resetting the record sets the id to 0, which frees the slot and makes every handle to it
    // stale. The slot's resampler stays for the next voice that uses it.
    voice = Voice();
}

GroupImpl* SystemImpl::NewGroup(const char* name) {
    auto* g = new GroupImpl();
    g->system = this;
    g->name = name;
    g->children.reserve(8);
    g->dsps.reserve(8);
    // The group is registered here, so close can free it, but it has no parent yet; linking it
    // into the tree is up to the caller.
    AllocateGroupBuffer(g);
    groups.push_back(g);
    return g;
}

void SystemImpl::AllocateGroupBuffer(GroupImpl* group) {
    group->buffer.assign(size_t(blockFrames) * outputChannels, 0.0f);
}

// Leaves the group outside the tree, where it is not mixed until it gets a new parent. A group
// without a parent is left as it is.
void SystemImpl::DetachGroup(GroupImpl* group) {
    if (group->parent) {
        auto& siblings = group->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), group), siblings.end());
        group->parent = nullptr;
    }
}

void SystemImpl::DetachDsp(DspImpl* dsp) {
    if (dsp->owner) {
        auto& chain = dsp->owner->dsps;
        chain.erase(std::remove(chain.begin(), chain.end(), dsp), chain.end());
        dsp->owner = nullptr;
    }
}

Result SystemImpl::Play(SoundImpl* sound, DspImpl* generator, bool paused, Channel* channel) {
    // Exactly one of sound and generator is set: playSound and playDSP each pass null for the
    // other.
    Lock guard(lock);
    *channel = Channel();
    if (!initialized)
        return kErrUninitialized;
    // A stream has one read position, so it plays on one channel at a time: a new play takes it over.
    if (sound && sound->IsStream()) {
        if (Voice* old = FindVoice(sound->streamVoice))
            StopVoice(*old);
        // The decoder and the window's bookkeeping go back together. An empty window forces a
        // fresh read, and a leftover end flag would make the new voice end at once.
        sound->decoder->Seek(0);
        sound->decoderFrame = 0;
        sound->windowStart = 0;
        sound->windowFrames = 0;
        sound->streamEnded = false;
    }
    // A generator likewise plays on one voice at a time, and it leaves any chain so that it is not
    // run twice per block.
    if (generator) {
        if (Voice* old = FindVoice(generator->generatorVoice))
            StopVoice(*old);
        DetachDsp(generator);
    }
    size_t slot = voices.size();
    // Takes the first free slot. Playing voices are not displaced for a new one; a full table
    // answers kErrChannelAlloc.
    for (size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].id == 0) {
            slot = i;
            break;
        }
    }
    if (slot == voices.size())
        return kErrChannelAlloc;
    Voice& v = voices[slot];
    v = Voice();
    // The generation skips 0 when the counter wraps round, since generation 0 in slot 0 would give
    // the id that marks a free slot.
    uint32_t generation = nextGeneration++;
    if (nextGeneration == 0)
        nextGeneration = 1;
    v.id = (uint64_t(generation) << kSlotBits) | slot;
    v.sound = sound;
    v.generator = generator;
    v.group = master;
    v.paused = paused;
    if (sound) {
        v.frequency = sound->defaultFrequency;
        // The voice gets its own copy of the loop and 2D/3D bits, which Channel::setMode may then
        // change without touching the sound.
        v.mode = sound->mode & (kModeLoopOff | kModeLoopNormal | kMode2D | kMode3D);
        if (sound->IsStream())
            sound->streamVoice = v.id;
        // Last, because it needs the id, sound, frequency and mode to decide whether this voice
        // has to be resampled.
        PrepareVoice(v);
    } else {
        v.frequency = float(sampleRate);
        generator->generatorVoice = v.id;
    }
    *channel = Channel(owner, v.id);
    return kOk;
}

void SystemImpl::Update3D() {
    // With up (0, 1, 0) and forward (0, 0, 1) this gives (1, 0, 0), so a source at positive x pans
    // to the right.
    Vector right = Cross(listenerUp, listenerForward);
    float rightLength = std::sqrt(Dot(right, right));
    // If up and forward are parallel or zero there is no right axis to scale; the vector stays
    // near zero and so does the pan taken from it.
    if (rightLength > 1e-6f)
        right = {right.x / rightLength, right.y / rightLength, right.z / rightLength};
    for (Voice& v : voices) {
        if (!v.id || !(v.mode & kMode3D))
            continue;
        Vector offset = Sub(v.position3D, listenerPosition);
        float distance = std::sqrt(Dot(offset, offset)) / distanceFactor;
        float gain;
        if (v.sound && (v.sound->mode & kModeCustomRolloff) && rolloffCallback) {
            // The callback may stop this voice or start another in its slot, so the id is kept and
            // looked up again before anything is written to the voice.
            uint64_t id = v.id;
            gain = rolloffCallback(Channel(owner, id), distance);
            if (FindVoice(id) != &v)
                continue; // the callback stopped it
        } else {
            // Gain falls with the inverse of distance. With a minimum of 1 and a rolloff of 1,
            // distance 4 gives 1/4; a rolloff of 2 stretches it to 1 + 3 * 2 = 7 and gives 1/7.
            // Beyond the maximum distance the gain stays where it is.
            float d = std::clamp(distance, v.minDistance, std::max(v.minDistance, v.maxDistance));
            d = v.minDistance + (d - v.minDistance) * rolloffScale;
            // d is 0 when the minimum distance is 0 and the source sits on the listener; that
            // counts as full level and avoids a division by zero.
            gain = d > 0.0f ? v.minDistance / d : 1.0f;
        }
        // Also covers whatever the rolloff callback returned: values outside 0 to 1 are clamped,
        // and one that is not finite silences the voice.
        v.gain3D = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
        float pan = 0.0f;
        float doppler = 1.0f;
        // A source at the listener's own position has no direction, so it stays centred and
        // without a pitch shift.
        if (distance > 1e-6f) {
            float length = std::sqrt(Dot(offset, offset));
            Vector dir = {offset.x / length, offset.y / length, offset.z / length};
            pan = std::clamp(Dot(dir, right), -1.0f, 1.0f);
            // Spread widens the image: 0 is a point, 180 degrees is centred, 360 turns it around.
            pan *= 1.0f - v.spread / 180.0f;
            // Both speeds are taken along the line from listener to source. A source receding at
            // 34 gives 340 / 374 = 0.909 and sounds lower; one approaching at 34 gives 340 / 306 =
            // 1.111.
            float sourceAway = Dot(v.velocity3D, dir);
            float listenerToward = Dot(listenerVelocity, dir);
            float c = kSpeedOfSound;
            // The lower bound keeps the ratio positive and finite for a source that approaches at
            // the speed of sound or faster.
            float ratio = (c + listenerToward) / std::max(1.0f, c + sourceAway);
            doppler = 1.0f + (ratio - 1.0f) * v.dopplerLevel * dopplerScale;
        }
        v.pan3D = pan;
        v.doppler = std::isfinite(doppler) ? std::clamp(doppler, 0.1f, 10.0f) : 1.0f;
        // The new pitch may be the first to take this voice off the output rate, so its resampler
        // is made here instead of during mixing.
        PrepareVoice(v);
    }
}

void SystemImpl::MixVoice(Voice& v, float* target, unsigned frames) {
    const int outCh = outputChannels;
    unsigned begin = 0;
    unsigned end = frames;
    // The voice may begin inside a block. With the clock at 1000 and 512 frames, a start at 1200
    // begins at frame 200, and a start at 1512 or later leaves this block untouched.
    if (v.startClock > clock) {
        if (v.startClock >= clock + frames)
            return;
        begin = unsigned(v.startClock - clock);
    }
    bool ending = false;
    // The end tick is the first one not heard: in the same block an end at 1300 mixes frames up to
    // 299. A tick already passed gives 0, so nothing is mixed and the voice stops.
    if (v.endClock && v.endClock < clock + frames) {
        end = v.endClock > clock ? unsigned(v.endClock - clock) : 0;
        ending = true;
    }
    const bool is3D = (v.mode & kMode3D) != 0;
    float pan = is3D ? v.pan * (1.0f - v.panLevel) + v.pan3D * v.panLevel : v.pan;
    float gain = v.mute ? 0.0f : v.volume * (is3D ? 1.0f + v.panLevel * (v.gain3D - 1.0f) : 1.0f);
    // Balance panning: the centre keeps both sides at full level.
    float gl = gain * std::min(1.0f, 1.0f - pan);
    // With pan 0.5 the left gain is 0.5 and the right stays 1; the side turned away from is
    // lowered and the other is not raised.
    float gr = gain * std::min(1.0f, 1.0f + pan);
    if (outCh == 1)
        gl = gr = gain;
    // Millibels to a linear gain: 2000 of them are a factor of ten, so -1000 gives 10 to the power
    // -0.5, about 0.316. Levels above 0 count as 0.
    float send = v.reverbRoom <= -10000 ? 0.0f : std::pow(10.0f, std::min(v.reverbRoom, 0) / 2000.0f);

    if (v.generator) {
        DspImpl* g = v.generator;
        // The output starts as silence, so a bypassed generator or a callback that writes nothing
        // adds nothing to the mix.
        std::fill(generatorBuffer.begin(), generatorBuffer.begin() + size_t(frames) * outCh, 0.0f);
        if (!g->bypass && g->read)
            g->read(g, silence.data(), generatorBuffer.data(), frames, outCh, outCh);
        // The callback produced the whole block, but only the part between the voice's start and
        // end ticks is heard.
        for (unsigned i = begin; i < end; ++i) {
            for (int c = 0; c < outCh; ++c) {
                float s = generatorBuffer[size_t(i) * outCh + c] * (c == 0 ? gl : gr);
                target[size_t(i) * outCh + c] += s;
                if (reverbActive)
                    reverbSend[size_t(i) * outCh + c] += s * send;
            }
        }
    } else {
        // A step of 1 means one source frame per output frame, which can be copied; any other step
        // needs the resampler.
        const double step = VoiceStep(v);
        const int channels = v.sound->format.channels == 1 ? 1 : 2;
        // A voice that went through its resampler stays on it at step 1 too: the filter holds samples not heard
        // yet, and dropping them would click.
        const bool resampling = step != 1.0 || (v.resampledAt >= 0.0 && v.resampledAt == v.position);
        // The fast path refuses before it has touched anything, so falling through to the general
        // path starts from an unchanged voice and target.
        if (!resampling && !v.sound->IsStream() && MixSampleFast(v, target, begin, end, gl, gr, gain, send, &ending)) {
            // done by the fast path
        } else if (begin < end) {
            const unsigned want = end - begin;
            unsigned made = resampling ? ResampleVoice(v, want, step, channels) : CopyVoiceFrames(v, want, channels);
            // Fewer frames than asked for means that the sound has ended or that no resampler
            // could be made; the voice stops in both cases.
            if (made < want)
                ending = true;
            AddVoiceFrames(target, begin, made, channels, gl, gr, gain, send);
        }
    }
    // Left to the end, because StopVoice wipes the voice's record that the code above still reads
    // and updates.
    if (ending)
        StopVoice(v);
}

// Source frames used per output frame: a 44100 Hz sound on a 48000 Hz output gives 0.91875, and a
// Doppler factor of 2 doubles that.
double SystemImpl::VoiceStep(const Voice& v) const {
    const bool is3D = (v.mode & kMode3D) != 0;
    return double(v.frequency) * (is3D ? v.doppler : 1.0f) / sampleRate;
}

// Wide sources fold to stereo by the usual layouts (WAV channel order): front left/right as they are, centre at
// -3 dB into both sides, the low-frequency channel at -6 dB into both, side and back channels at -3 dB into their
// side, a back centre at -6 dB into both. Channels past the eighth go to both sides at -6 dB.
static void FoldGains(int channels, int index, float* left, float* right) {
    constexpr float k3 = 0.70710678f, k6 = 0.5f;
    enum Kind { L, R, C, Lfe, Ls, Rs, Bc, Both };
    // The row is the channel count and the column the channel's index. The first three rows are
    // empty because mono and stereo are not folded.
    static const Kind kLayouts[9][8] = {
        {},
        {},
        {},
        {L, R, C},                      // 3: front left, right, centre
        {L, R, Ls, Rs},                 // 4: quadraphonic
        {L, R, C, Ls, Rs},              // 5
        {L, R, C, Lfe, Ls, Rs},         // 6: 5.1
        {L, R, C, Lfe, Bc, Ls, Rs},     // 7: 6.1
        {L, R, C, Lfe, Ls, Rs, Ls, Rs}, // 8: 7.1 (back pair, then side pair)
    };
    const Kind kind = channels <= 8 && index < channels ? kLayouts[channels][index] : Both;
    switch (kind) {
    case L:
        *left = 1.0f, *right = 0.0f;
        break;
    case R:
        *left = 0.0f, *right = 1.0f;
        break;
    case C:
        *left = *right = k3;
        break;
    case Ls:
        *left = k3, *right = 0.0f;
        break;
    case Rs:
        *left = 0.0f, *right = k3;
        break;
    case Lfe:
    case Bc:
    case Both:
        *left = *right = k6;
        break;
    }
}

// `frames` frames of a source wider than two channels folded into stereo at `out`.
static void FoldToStereo(const float* in, int64_t frames, int channels, float* out) {
    // Cleared first because every channel is added on top. The sum is not scaled back: a 5.1 frame
    // with all channels at 1 gives 1 + 0.707 + 0.5 + 0.707, about 2.91, on each side.
    std::fill(out, out + frames * 2, 0.0f);
    for (int c = 0; c < channels; ++c) {
        float gl = 0.0f, gr = 0.0f;
        FoldGains(channels, c, &gl, &gr);
        for (int64_t k = 0; k < frames; ++k) {
            const float x = in[k * channels + c];
            out[2 * k] += x * gl;
            out[2 * k + 1] += x * gr;
        }
    }
}

// libsoxr's variable-rate engine, one per voice slot. It pulls the sound's frames through FeedResampler, so a
// stream decodes its window on demand and a loop wraps without a seam.
struct VoiceResampler {
    // Owned by this record and freed by its destructor, so resetting the slot's pointer releases
    // the engine as well.
    soxr_t soxr = nullptr;
    int channels = 0;
    double ratio = 0.0; // 0: not set since the last restart
    // Borrowed, not owned. ResampleVoice compares it with the voice's sound and restarts on a
    // difference, so setting it to null asks for a restart.
    SoundImpl* sound = nullptr;
    bool loop = false;
    int64_t next = 0; // the next source frame handed to soxr
    // Once set, the feeder keeps answering 0 until a restart, so the sound is not read again while
    // soxr plays out its last samples.
    bool inputEnded = false;
    // Stereo input made from sources wider than two channels. It lives here and not on the stack
    // because soxr reads it after the feeder has returned.
    KitVector<float> folded;
    ~VoiceResampler() {
        if (soxr)
            soxr_delete(soxr);
    }
};

// Placed after the struct because the delete needs the complete type to run the destructor that
// frees the engine.
void VoiceResamplerDelete::operator()(VoiceResampler* resampler) const {
    delete resampler;
}

// soxr calls this from inside soxr_output whenever its filter needs more input. It returns the
// number of frames at the data pointer, and 0 tells soxr that the input has ended.
static size_t FeedResampler(void* state, soxr_in_t* data, size_t requested) {
    auto* r = static_cast<VoiceResampler*>(state);
    if (r->inputEnded)
        return 0;
    SoundImpl* s = r->sound;
    const int64_t length = s->frames;
    // Wrapping needs a known length. A stream that does not know its length ends at its last frame
    // even in loop mode.
    if (r->loop && length > 0 && r->next >= length)
        r->next %= length;
    int64_t count = 0;
    // May give fewer frames than asked for at the edge of a stream's window or at the loop point;
    // soxr simply calls again for more.
    const float* in = s->Run(r->next, int64_t(std::min(requested, kFeedFrames)), &count);
    if (!in || count <= 0) {
        r->inputEnded = true; // soxr now flushes what its filter holds
        return 0;
    }
    r->next += count;
    // Mono and stereo input is handed over straight from the sound's buffer without a copy. The
    // pointer holds until the next Run, which comes with the next call of this function.
    if (s->format.channels > 2) {
        FoldToStereo(in, count, s->format.channels, r->folded.data());
        in = r->folded.data();
    }
    *data = in;
    return size_t(count);
}

VoiceResampler* SystemImpl::PrepareResampler(size_t slot, int channels) {
    if (slot >= resamplers.size())
        return nullptr;
    auto& r = resamplers[slot];
    // A slot keeps its resampler from voice to voice as long as the channel count matches, which
    // saves making one for each play. What it still holds of an earlier voice is cleared by
    // ResampleVoice.
    if (r && r->channels == channels)
        return r.get();
    r.reset();
    soxr_error_t error = nullptr;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_VR);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    // In variable-rate mode the rates given here only bound the ratio set later.
    soxr_t soxr = soxr_create(kMaxStep, 1.0, unsigned(channels), &error, nullptr, &quality, &runtime);
    if (!soxr || error) {
        std::fprintf(stderr, "sound: the resampler could not be made (%s); the voice stops\n",
                     error ? error : "no memory");
        if (soxr)
            soxr_delete(soxr);
        return nullptr;
    }
    r.reset(new VoiceResampler());
    r->soxr = soxr;
    r->channels = channels;
    // Allocated along with the engine, so folding a wide source while mixing needs no memory.
    r->folded.assign(kFeedFrames * 2, 0.0f);
    return r.get();
}

void SystemImpl::PrepareVoice(Voice& v) {
    // A voice at the output rate is copied and needs no resampler. If its step changes later,
    // setFrequency and Update3D come through here again.
    if (!v.id || !v.sound || VoiceStep(v) == 1.0)
        return;
    // The slot is the voice's distance from the start of the table, so v must be an element of
    // voices and not a copy.
    PrepareResampler(size_t(&v - voices.data()), v.sound->format.channels == 1 ? 1 : 2);
}

unsigned SystemImpl::ResampleVoice(Voice& v, unsigned count, double step, int channels) {
    SoundImpl* s = v.sound;
    const bool loop = (v.mode & kModeLoopNormal) != 0;
    const int64_t length = s->frames;
    VoiceResampler* r = PrepareResampler(size_t(&v - voices.data()), channels);
    if (!r)
        return 0;
    // Written negated so that a NaN step lands here too. The full count is returned with silence,
    // because a smaller one would make MixVoice stop the voice.
    if (!(step >= kMinStep)) {
        // Too slow to move (or not a number): the voice holds still and is silent.
        std::fill(voiceFrames.begin(), voiceFrames.begin() + size_t(count) * channels, 0.0f);
        if (v.resampledAt != v.position)
            r->sound = nullptr; // restart when it moves again
        v.resampledAt = v.position;
        return count;
    }
    // The engine was created with kMaxStep as its bound, so larger steps are cut to it.
    step = std::min(step, kMaxStep);
    r->loop = loop;
    // The filter's contents fit only if the voice stands exactly where the last resampling left
    // it. Both fields were stored from one value, so comparing for equality is exact; setPosition
    // or a pass through the copying path makes them differ.
    if (v.resampledAt < 0.0 || v.resampledAt != v.position || r->sound != s) {
        soxr_clear(r->soxr);
        soxr_set_input_fn(r->soxr, FeedResampler, r, kFeedFrames);
        r->sound = s;
        r->inputEnded = false;
        soxr_set_io_ratio(r->soxr, step, 0);
        r->ratio = step;
        // Mid-sound the filter is filled with the frames before the position and their output dropped, so the
        // voice goes on from its last frame instead of rising out of silence (a click).
        const int64_t at = int64_t(std::max(0.0, v.position));
        // At position 10000 and step 2 the history is 512 source frames: feeding starts at 9488
        // and 512 / 2 = 256 output frames are dropped. Near the start there is less: position 100
        // at step 1.5 uses all 100 frames and drops 67.
        const int64_t history = std::min<int64_t>(at, int64_t(kPrimeFrames * std::max(1.0, step)));
        r->next = at - history;
        size_t drop = size_t(std::llround(double(history) / step));
        const size_t capacity = voiceFrames.size() / size_t(channels);
        // Dropped in pieces, because the history may make more output than voiceFrames holds. No
        // output means that the source has ended, and the break keeps that from looping forever.
        while (drop > 0) {
            const size_t n = soxr_output(r->soxr, voiceFrames.data(), std::min(drop, capacity));
            if (n == 0)
                break;
            drop -= n;
        }
    } else if (step != r->ratio) {
        // A new pitch glides in over this block, so a change between blocks keeps the wave continuous.
        soxr_set_io_ratio(r->soxr, step, count);
        r->ratio = step;
    }
    const size_t made = soxr_output(r->soxr, voiceFrames.data(), count);
    // The heard position: what the output covers of the source (the filter's look-ahead is not heard yet).
    double position = v.position + double(made) * step;
    // With a length of 1000, position 990 and 512 frames at step 0.5 the sum is 1246, which wraps
    // to 246.
    if (loop && length > 0 && position >= double(length))
        position = std::fmod(position, double(length));
    v.position = position;
    v.resampledAt = position;
    return unsigned(made);
}

unsigned SystemImpl::CopyVoiceFrames(Voice& v, unsigned count, int channels) {
    SoundImpl* s = v.sound;
    const int inCh = s->format.channels;
    const bool loop = (v.mode & kModeLoopNormal) != 0;
    const int64_t length = s->frames;
    // Copying works on whole frames, so a fraction in the position is dropped.
    int64_t index = int64_t(std::max(0.0, v.position));
    unsigned done = 0;
    while (done < count) {
        if (loop && length > 0 && index >= length)
            index %= length;
        int64_t run = 0;
        // Each pass takes one contiguous run, which ends at the edge of the stream's window, at
        // the end of the sound or when the block is full.
        const float* in = s->Run(index, int64_t(count - done), &run);
        // Nothing more to read: the caller sees fewer frames than it wanted and ends the voice.
        if (!in || run <= 0)
            break;
        float* out = voiceFrames.data() + size_t(done) * channels;
        if (inCh > 2)
            FoldToStereo(in, run, inCh, out);
        else
            std::copy(in, in + run * inCh, out);
        done += unsigned(run);
        index += run;
    }
    v.position = double(index);
    // Marks the resampler as out of step, so a later pitch change restarts it and primes it from
    // the frames before the new position.
    v.resampledAt = -1.0;
    return done;
}

// One voice's frames (one or two channels) into the group's mix and the reverb send, with its gains.
void SystemImpl::AddVoiceFrames(float* target, unsigned begin, unsigned count, int channels, float gl, float gr,
                                float gain, float send) {
    const float* in = voiceFrames.data();
    const int outCh = outputChannels;
    for (unsigned k = 0; k < count; ++k) {
        const size_t i = size_t(begin + k);
        const float left = in[size_t(k) * channels];
        // Mono sources go to both sides, and the gains then place them.
        const float right = channels > 1 ? in[size_t(k) * channels + 1] : left;
        float* o = target + i * outCh;
        if (outCh == 1) {
            // With one output channel the two sides are averaged and take the plain gain, since
            // pan has no meaning there.
            const float m = (left + right) * 0.5f * gain;
            o[0] += m;
            if (reverbActive)
                reverbSend[i] += m * send;
        } else {
            o[0] += left * gl;
            o[1] += right * gr;
            if (reverbActive) {
                float* r = reverbSend.data() + i * 2;
                r[0] += left * gl * send;
                r[1] += right * gr * send;
            }
        }
    }
}

// A decoded mono or stereo sample at its own rate into a stereo mix: runs of frames copied with their gains.
// Answers false when the voice needs the general path (mono output, reverb sends, wide sources).
bool SystemImpl::MixSampleFast(Voice& v, float* target, unsigned begin, unsigned end, float gl, float gr, float, float,
                               bool* ending) {
    // All tests come before the first write, so a refusal leaves the voice and the target
    // unchanged. A fractional position, left behind by resampling, is sent to the general path
    // too.
    if (outputChannels != 2 || reverbActive || v.position != std::floor(v.position) || v.sound->format.channels > 2)
        return false;
    SoundImpl* s = v.sound;
    const int inCh = s->format.channels;
    const bool loop = (v.mode & kModeLoopNormal) != 0;
    const int64_t length = s->frames;
    int64_t index = int64_t(v.position);
    unsigned i = begin;
    while (i < end) {
        if (index >= length) {
            // The length test matters for looping voices: wrapping an empty sound would divide by
            // zero.
            if (!loop || length == 0) {
                *ending = true;
                break;
            }
            index %= length;
        }
        // Runs up to the block's end or the sound's end, whichever comes first: at frame 900 of a
        // looping 1000-frame sound, 512 frames are mixed as 100 and then 412.
        const unsigned run = unsigned(std::min<int64_t>(end - i, length - index));
        const float* in = s->pcm.data() + size_t(index) * inCh;
        float* out = target + size_t(i) * 2;
        if (inCh == 1) {
            for (unsigned k = 0; k < run; ++k) {
                out[2 * k] += in[k] * gl;
                out[2 * k + 1] += in[k] * gr;
            }
        } else {
            for (unsigned k = 0; k < run; ++k) {
                out[2 * k] += in[size_t(k) * 2] * gl;
                out[2 * k + 1] += in[size_t(k) * 2 + 1] * gr;
            }
        }
        i += run;
        index += run;
    }
    // A sound whose last frame falls exactly on the end of the block is ended now; otherwise it
    // would hold its slot for another block just to find nothing left.
    if (!*ending && !loop && index >= length)
        *ending = true;
    v.position = double(index);
    v.resampledAt = -1.0;
    return true;
}

void SystemImpl::MixGroup(GroupImpl* group, unsigned frames, bool parentPaused) {
    const size_t samples = size_t(frames) * outputChannels;
    float* buffer = group->buffer.data();
    // Cleared even when the group is paused, since its parent adds this buffer and its own units
    // run on it either way.
    std::fill(buffer, buffer + samples, 0.0f);
    const bool paused = parentPaused || group->paused;
    if (!paused) {
        // Voices are found by scanning the whole table, since groups keep no list of them.
        // MixVoice may stop the voice it is given; that resets the slot in place and leaves the
        // loop intact.
        for (Voice& v : voices)
            if (v.id && v.group == group && !v.paused)
                MixVoice(v, buffer, frames);
    }
    for (GroupImpl* child : group->children) {
        // The child is finished, including its own units, before it is added. A muted child is
        // mixed all the same, so its voices move on and end on time; only its result is left out.
        MixGroup(child, frames, paused);
        if (child->mute)
            continue;
        const float* in = child->buffer.data();
        const float volume = child->volume;
        for (size_t i = 0; i < samples; ++i)
            buffer[i] += in[i] * volume;
    }
    // Units work in place on the group's whole mix, voices and child groups together, each one
    // taking the output of the unit before it.
    for (DspImpl* d : group->dsps) {
        if (d->bypass || !d->active)
            continue;
        if (d->effect) {
            d->effect->Process(buffer, frames, outputChannels);
        } else if (d->read) {
            std::copy(buffer, buffer + samples, d->scratch.begin());
            d->read(d, d->scratch.data(), buffer, frames, outputChannels, outputChannels);
        }
    }
}

void SystemImpl::MixBlock(float* out, unsigned frames) {
    const size_t samples = size_t(frames) * outputChannels;
    // Settled once, before any voice is mixed: it decides whether voices fill the reverb send and
    // whether the fast path may be used.
    reverbActive = std::any_of(reverbs.begin(), reverbs.end(), [](const ReverbImpl* r) { return r->active; });
    if (reverbActive)
        std::fill(reverbSend.begin(), reverbSend.begin() + samples, 0.0f);
    MixGroup(master, frames, false);
    // Every other group's volume and mute are applied by its parent; the master has none, so that
    // happens here.
    const float masterVolume = master->mute ? 0.0f : master->volume;
    for (size_t i = 0; i < samples; ++i)
        out[i] = master->buffer[i] * masterVolume;
    for (ReverbImpl* r : reverbs) {
        if (!r->active)
            continue;
        Vector offset = Sub(listenerPosition, r->position);
        float d = std::sqrt(Dot(offset, offset));
        // Full strength up to the minimum distance, then linear down to none at the maximum:
        // between 10 and 30, a distance of 15 gives (30 - 15) / 20 = 0.75. Equal distances do not
        // divide by zero, because one of the first two cases then applies.
        float weight = d <= r->minDistance   ? 1.0f
                       : d >= r->maxDistance ? 0.0f
                                             : (r->maxDistance - d) / (r->maxDistance - r->minDistance);
        // Adds to the dry mix already in out, so it must come after the copy above. The reverb
        // bypasses the master's buffer and unit chain, hence its own factor for the master volume.
        if (weight > 0.0f)
            r->processor->ProcessAdd(reverbSend.data(), out, frames, outputChannels, weight * masterVolume);
    }
    // Moved last, because voices compare their start and end ticks with the clock at the start of
    // the block.
    clock += frames;
}

void SystemImpl::WriteOfflineFile() {
    // Only the offline output writes a file. If the path cannot be opened no file appears, and
    // close succeeds all the same.
    if (offlinePath.empty() || activeOutput != kOutputOffline)
        return;
    FILE* f = std::fopen(offlinePath.c_str(), "wb");
    if (!f)
        return;
    uint32_t dataBytes = uint32_t(offlineBuffer.size() * 4);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data chunk's header and then the samples.
    WriteLE(f, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, f);
    WriteLE(f, 16, 4);
    WriteLE(f, 3, 2); // IEEE float
    WriteLE(f, uint32_t(outputChannels), 2);
    WriteLE(f, uint32_t(sampleRate), 4);
    // Bytes per second, at four bytes a sample: stereo at 48000 Hz gives 384000.
    WriteLE(f, uint32_t(sampleRate * outputChannels * 4), 4);
    WriteLE(f, uint32_t(outputChannels * 4), 2);
    WriteLE(f, 32, 2);
    std::fwrite("data", 1, 4, f);
    WriteLE(f, dataBytes, 4);
    for (float x : offlineBuffer) {
        uint32_t bits;
        // Takes the float's bit pattern unchanged, so WriteLE can put it out in the file's byte
        // order: 1.0 is 0x3F800000 and is written as 00 00 80 3F.
        std::memcpy(&bits, &x, 4);
        WriteLE(f, bits, 4);
    }
    std::fclose(f);
}

} // namespace sound
