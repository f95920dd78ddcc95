/*
 * Renders sounds through a live System with the no-sound output and checks the mixed floats
 * against the samples that went in. The fixture gives each of its tests a fresh System, so clock,
 * master group and channels start clean. Nothing is heard or timed: a test creates a sound, starts
 * a channel, then pulls an exact number of frames with Mix and looks at the interleaved stereo
 * result. State carries over between Mix calls within one test, so the order of play, set and mix
 * steps matters. The error text test at the end needs no System.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "platform/sound/SoundKit.h"
#include "tests/support/SoundFixtures.h"

namespace sf = soundfixtures;

namespace sound {
namespace {

// The raw-float tests compare output frame n with input sample n, which holds only while a sound
// of this rate advances one sample per mixed frame.
constexpr int kRate = 44100;

class SoundKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With manual pacing the DSP clock moves only by the frames a test asks for; tests that
        // expect exact clock values depend on it.
        SetNoSoundPacing(NoSoundPacing::kManual);
        ASSERT_EQ(System_Create(&m_System), kOk);
        ASSERT_EQ(m_System->setOutput(kOutputNoSound), kOk);
        // Blocks are 256 frames long. The start delay test picks its delays around this size.
        ASSERT_EQ(m_System->setDSPBufferSize(256, 4), kOk);
        ASSERT_EQ(m_System->init(32, 0, nullptr), kOk);
    }
    void TearDown() override { m_System->release(); }

    // The bytes carry their own header, so only their length is passed. EXPECT is used because
    // gtest's ASSERT macros can't return from a function with a result; on failure the pointer may
    // be null, so callers that depend on it check.
    Sound* FromMemory(const std::vector<uint8_t>& bytes, uint32_t mode = kModeLoopOff | kMode2D) {
        CreateSoundExInfo info;
        info.length = unsigned(bytes.size());
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(bytes.data()), mode | kModeOpenMemory, &info,
                                        &sound),
                  kOk);
        return sound;
    }
    // Raw samples have no header, so format, channel count and rate must all be given. The length
    // is in bytes: 1000 floats make 4000.
    Sound* FromFloats(const std::vector<float>& samples, int channels = 1, uint32_t mode = kModeLoopOff | kMode2D) {
        CreateSoundExInfo info;
        info.length = unsigned(samples.size() * sizeof(float));
        info.format = kFormatPcmFloat;
        info.numChannels = channels;
        info.defaultFrequency = kRate;
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(samples.data()),
                                        mode | kModeOpenMemory | kModeOpenRaw, &info, &sound),
                  kOk);
        return sound;
    }
    // Clears first, so the result holds just this call's frames, two floats each: 1200 frames give
    // 2400 floats. Playback isn't rewound; index 0 is wherever the channels and the clock had got
    // to.
    std::vector<float> Mix(unsigned frames) {
        m_System->ClearOfflineBuffer();
        m_System->mixOffline(frames);
        return m_System->GetOfflineBuffer();
    }

    System* m_System = nullptr;
};

// Halving the float index maps left and right to one frame: 510 and 511 both give 255. Silence
// gives SIZE_MAX, which equals no delay under test.
size_t FirstNonZeroFrame(const std::vector<float>& stereo) {
    for (size_t i = 0; i < stereo.size(); ++i)
        if (stereo[i] != 0.0f)
            return i / 2;
    return SIZE_MAX;
}

TEST_F(SoundKitTest, PlaysRawFloatsUnchangedAtUnityGainAndTheChannelGoesStaleAtTheEnd) {
    std::vector<float> tone = sf::Sine(440, kRate, 1000);
    Sound* sound = FromFloats(tone);
    Channel channel;
    ASSERT_EQ(m_System->playSound(-1, sound, false, &channel), kOk);
    std::vector<float> out = Mix(1200);
    ASSERT_EQ(out.size(), 2400u);
    for (size_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(out[i * 2], tone[i]) << i;
        ASSERT_EQ(out[i * 2 + 1], tone[i]) << i;
    }
    // Float 2000 is frame 1000, the first one after the tone's last sample.
    for (size_t i = 2000; i < 2400; ++i)
        ASSERT_EQ(out[i], 0.0f);
    // Starts as true so that the check below proves the call writes false even while it returns an
    // error.
    bool playing = true;
    EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    bool paused = false;
    EXPECT_EQ(channel.getPaused(&paused), kErrInvalidHandle);
    uint64_t clock = 0;
    m_System->getDSPClock(&clock);
    // The clock counts frames rendered, not whole blocks; rounding up to blocks of 256 would give
    // 1280.
    EXPECT_EQ(clock, 1200u);
}

TEST_F(SoundKitTest, DecodesWavAiffOggAndMp3ToTheSameTone) {
    std::vector<float> tone = sf::Sine(440, kRate, 8820, 0.5f, 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int type;
        double tolerance;
    };
    std::vector<Case> cases = {
        {"wav", sf::WavPcm16(tone, 2, kRate), kSoundTypeWav, 0.001},
        {"aiff", sf::AiffPcm16(tone, 2, kRate), kSoundTypeAiff, 0.001},
        {"ogg", sf::Encode(sf::Codec::kOggVorbis, tone, 2, kRate), kSoundTypeOggVorbis, 0.1},
        {"mp3", sf::Encode(sf::Codec::kMp3, tone, 2, kRate), kSoundTypeMpeg, 0.1},
    };
    const double reference = sf::Energy(tone, 2, 0, 2000, 4000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        Sound* sound = FromMemory(c.bytes);
        ASSERT_NE(sound, nullptr);
        int type = 0, channels = 0;
        sound->getFormat(&type, nullptr, &channels, nullptr);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(channels, 2);
        float frequency = 0;
        sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
        EXPECT_EQ(frequency, float(kRate));
        Channel channel;
        ASSERT_EQ(m_System->playSound(-1, sound, false, &channel), kOk);
        std::vector<float> out = Mix(8000);
        // Lossy codecs shift and smear the tone a little; its energy stays.
        EXPECT_NEAR(sf::Energy(out, 2, 0, 2000, 4000) / reference, 1.0, c.tolerance);
        // Only the uncompressed formats can be compared sample by sample, within one 16-bit step.
        // Both buffers are interleaved stereo, so index 4000 is the left sample of frame 2000 in
        // each.
        if (c.tolerance < 0.01) {
            EXPECT_NEAR(out[4000], tone[4000], 1.0 / 32768);
        }
        sound->release();
    }
}

TEST_F(SoundKitTest, RefusesTrackerAndXmaTypesAndUnknownData) {
    std::vector<uint8_t> junk(400, 7);
    CreateSoundExInfo info;
    info.length = unsigned(junk.size());
    Sound* sound = nullptr;
    for (int type : {kSoundTypeIt, kSoundTypeMod, kSoundTypeS3m, kSoundTypeXm, kSoundTypeXma, kSoundTypeUnknown}) {
        // One info is reused and only the suggested type changes, so each refusal comes from the
        // type or, for the unknown type, from bytes that match no format.
        info.suggestedSoundType = type;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(junk.data()), kModeOpenMemory, &info, &sound),
                  kErrUnsupportedFormat)
            << type;
        EXPECT_EQ(sound, nullptr);
    }
    // A WAV header whose data chunk claims more than the file holds is cut to what is there.
    std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 100), 1, kRate);
    // 100 mono 16-bit samples take 200 bytes; cutting 50 leaves 150, which is 75 samples, while
    // the header still claims 100.
    wav.resize(wav.size() - 50);
    sound = FromMemory(wav);
    ASSERT_NE(sound, nullptr);
    unsigned length = 0;
    sound->getLength(&length, kTimeUnitPcm);
    EXPECT_EQ(length, 75u);
}

TEST_F(SoundKitTest, StartDelayPutsTheFirstSampleOnTheExactClockTick) {
    std::vector<float> ones(4000, 1.0f);
    Sound* sound = FromFloats(ones);
    Mix(300); // the clock is now 300, mid-block
    for (uint64_t delay : {0ull, 1ull, 255ull, 256ull, 1000ull}) {
        SCOPED_TRACE(delay);
        uint64_t clock = 0;
        m_System->getDSPClock(&clock);
        Channel channel;
        // Started paused so that the delay is in place before the channel can be mixed.
        ASSERT_EQ(m_System->playSound(-1, sound, true, &channel), kOk);
        channel.setDelay(kDelayDspClockStart, clock + delay);
        channel.setPaused(false);
        std::vector<float> out = Mix(2000);
        // The clock was read just before this mix, so frame 0 of the buffer is that tick and the
        // first sounding frame equals the delay.
        EXPECT_EQ(FirstNonZeroFrame(out), delay);
        // The sound has 4000 samples and at most 2000 are used up here; a channel left running
        // would sound at frame 0 of the next round.
        channel.stop();
    }
}

TEST_F(SoundKitTest, EndDelayStopsOnItsTick) {
    std::vector<float> ones(4000, 1.0f);
    Sound* sound = FromFloats(ones);
    Channel channel;
    m_System->playSound(-1, sound, false, &channel);
    // The end is an absolute clock value. The clock is still 0 here, so frames 0 to 699 sound and
    // 700 is the first silent one, long before the sound's own end.
    channel.setDelay(kDelayDspClockEnd, 700);
    std::vector<float> out = Mix(1000);
    EXPECT_EQ(out[699 * 2], 1.0f);
    EXPECT_EQ(out[700 * 2], 0.0f);
    bool playing = true;
    channel.isPlaying(&playing);
    EXPECT_FALSE(playing);
}

TEST_F(SoundKitTest, LowPassKeepsLowTonesAndCutsHighOnes) {
    std::vector<float> tone = sf::Sine(440, kRate, kRate / 2);
    const double reference = sf::Energy(tone, 1, 0, 4410, 17640);
    struct Case {
        float cutoff;
        double low, high;
    };
    // The tone is 440 Hz: a cutoff of 200 must take away at least three quarters of its energy,
    // while 5000 and 22000 must leave it within a tenth.
    for (Case c : {Case{200.0f, 0.0, 0.25}, Case{22000.0f, 0.9, 1.1}, Case{5000.0f, 0.9, 1.1}}) {
        SCOPED_TRACE(c.cutoff);
        Sound* sound = FromFloats(tone);
        DSP* lowPass = nullptr;
        ASSERT_EQ(m_System->createDSPByType(kDspLowPass, &lowPass), kOk);
        lowPass->setParameter(0, c.cutoff);
        ChannelGroup* master = nullptr;
        m_System->getMasterChannelGroup(&master);
        master->addDSP(lowPass);
        Channel channel;
        m_System->playSound(-1, sound, false, &channel);
        std::vector<float> out = Mix(kRate / 2);
        double ratio = sf::Energy(out, 2, 0, 4410, 17640) / reference;
        EXPECT_GE(ratio, c.low);
        EXPECT_LE(ratio, c.high);
        // The master group outlives the loop, so the filter has to go before the next round; the
        // 200 Hz one left in place would fail the cases after it.
        lowPass->release();
        sound->release();
    }
}

TEST_F(SoundKitTest, BypassedAndInactiveUnitsPassTheSoundOn) {
    std::vector<float> tone = sf::Sine(440, kRate, 2000);
    Sound* sound = FromFloats(tone);
    DSP* highPass = nullptr;
    m_System->createDSPByType(kDspHighPass, &highPass);
    // A working high-pass at 20000 Hz would all but remove the 440 Hz tone, so an exact sample
    // below means the unit was passed over.
    highPass->setParameter(0, 20000.0f);
    ChannelGroup* group = nullptr;
    m_System->createChannelGroup("g", &group);
    group->addDSP(highPass);
    for (int variant = 0; variant < 2; ++variant) {
        // Each switch is tried alone: variant 0 is bypassed but active, variant 1 is inactive but
        // not bypassed.
        highPass->setBypass(variant == 0);
        highPass->setActive(variant != 0 ? false : true);
        Channel channel;
        m_System->playSound(-1, sound, true, &channel);
        channel.setChannelGroup(group);
        channel.setPaused(false);
        std::vector<float> out = Mix(2000);
        EXPECT_EQ(out[1000 * 2], tone[1000]) << variant;
    }
}

TEST_F(SoundKitTest, CustomUnitsSeeTheBlockAndTheirOutputIsHeard) {
    std::vector<float> tone = sf::Sine(440, kRate, 2000);
    Sound* sound = FromFloats(tone);
    DspDescription negate;
    negate.read = [](DSP*, float* in, float* out, unsigned length, int inChannels, int) -> Result {
        // The length counts frames, so the buffers hold length times channels floats.
        for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
            out[i] = -in[i];
        return kOk;
    };
    DSP* unit = nullptr;
    ASSERT_EQ(m_System->createDSP(&negate, &unit), kOk);
    ChannelGroup* master = nullptr;
    m_System->getMasterChannelGroup(&master);
    master->addDSP(unit);
    Channel channel;
    m_System->playSound(-1, sound, false, &channel);
    std::vector<float> out = Mix(2000);
    for (size_t i = 0; i < 2000; ++i)
        ASSERT_EQ(out[i * 2], -tone[i]) << i;

    // As a generator: the unit makes the sound of its channel.
    unit->remove();
    DspDescription constant;
    constant.read = [](DSP*, float*, float* out, unsigned length, int, int outChannels) -> Result {
        for (unsigned i = 0; i < length * unsigned(outChannels); ++i)
            out[i] = 0.25f;
        return kOk;
    };
    DSP* generator = nullptr;
    m_System->createDSP(&constant, &generator);
    Channel generated;
    ASSERT_EQ(m_System->playDSP(-1, generator, false, &generated), kOk);
    generated.setVolume(0.5f);
    out = Mix(10);
    // 0.25 from the unit times the channel volume 0.5, exact in binary. The negating unit, had it
    // stayed on the master group, would make it -0.125.
    EXPECT_EQ(out[0], 0.125f);
    // Taking the generator out also ends the channel that played it.
    generator->remove();
    bool playing = true;
    generated.isPlaying(&playing);
    EXPECT_FALSE(playing);
}

TEST_F(SoundKitTest, GroupsMixThroughTheirParentsWithTheirVolumes) {
    std::vector<float> ones(4000, 1.0f);
    Sound* sound = FromFloats(ones);
    ChannelGroup *outer = nullptr, *inner = nullptr;
    m_System->createChannelGroup("outer", &outer);
    m_System->createChannelGroup("inner", &inner);
    outer->addGroup(inner);
    EXPECT_EQ(inner->addGroup(outer), kErrInvalidParameter); // no loops
    outer->setVolume(0.5f);
    inner->setVolume(0.5f);
    Channel channel;
    m_System->playSound(-1, sound, false, &channel);
    channel.setChannelGroup(inner);
    channel.setVolume(0.8f);
    // The volumes multiply up the chain: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Mix(10)[0], 0.2f);
    outer->setPaused(true);
    EXPECT_EQ(Mix(10)[0], 0.0f);
    outer->setPaused(false);
    // Releasing a group hands what it held to the master group.
    inner->release();
    outer->release();
    // With both groups gone their halving is gone too, and only the channel's own 0.8 is left.
    EXPECT_FLOAT_EQ(Mix(10)[0], 0.8f);
}

// Gives round gains for the distances used below: 0.25 at 8 units and 0.5 at 4.
float RolloffForTest(Channel, float distance) { return 2.0f / distance; }

TEST_F(SoundKitTest, ThreeDimensionalVoicesTakeTheRolloffCallbackAndPanToTheirSide) {
    std::vector<float> ones(20000, 1.0f);
    Sound* sound = FromFloats(ones, 1, kModeLoopOff | kMode3D | kModeCustomRolloff);
    m_System->set3DRolloffCallback(RolloffForTest);
    // Looking along +z with +y up puts +x on the listener's right, so the source at (4, 0, 0) must
    // be heard in the right output only.
    Vector listener{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
    m_System->set3DListenerAttributes(0, &listener, nullptr, &forward, &up);
    Channel channel;
    m_System->playSound(-1, sound, false, &channel);
    Vector ahead{0, 0, 8};
    channel.set3DAttributes(&ahead, nullptr);
    // The new position is applied through update, so it comes before the mix that checks it.
    m_System->update();
    std::vector<float> out = Mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    Vector right{4, 0, 0};
    channel.set3DAttributes(&right, nullptr);
    m_System->update();
    out = Mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    // Pan level 0 is plain 2D: no distance gain, no 3D pan.
    channel.set3DPanLevel(0.0f);
    out = Mix(10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
}

TEST_F(SoundKitTest, StreamsPlayOnOneChannelAtATime) {
    std::vector<float> tone = sf::Sine(440, kRate, 20000, 0.5f, 1);
    std::vector<uint8_t> wav = sf::WavPcm16(tone, 1, kRate);
    Sound* stream = FromMemory(wav, kModeLoopOff | kMode2D | kModeCreateStream);
    ASSERT_NE(stream, nullptr);
    Channel first, second;
    m_System->playSound(-1, stream, false, &first);
    Mix(100);
    // Playing the stream again takes it from the first channel and starts it from the beginning:
    // frame 17000 of the next mix must be tone sample 17000, not 17100.
    m_System->playSound(-1, stream, false, &second);
    bool playing = true;
    first.isPlaying(&playing);
    EXPECT_FALSE(playing);
    std::vector<float> out = Mix(18000);
    EXPECT_NEAR(out[17000 * 2], tone[17000], 1.0 / 32768);
}

TEST_F(SoundKitTest, SoundsAreCreatedOnAnotherThreadWhileTheMixerRuns) {
    std::vector<uint8_t> wav = sf::WavPcm16(sf::Sine(440, kRate, 20000), 1, kRate);
    // Looped, because the number of blocks mixed below depends on how long the loader takes; a
    // single pass of 20000 frames would be over after 79 blocks.
    Sound* playing = FromMemory(wav, kModeLoopNormal | kMode2D);
    Channel channel;
    m_System->playSound(-1, playing, false, &channel);
    // Both are written on the loader thread; the mixing loop polls the flag, so it must be atomic.
    std::atomic<bool> done{false};
    std::atomic<int> made{0};
    std::thread loader([&] {
        for (int i = 0; i < 20; ++i) {
            CreateSoundExInfo info;
            info.length = unsigned(wav.size());
            Sound* sound = nullptr;
            if (m_System->createSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory, &info, &sound) == kOk) {
                ++made;
                sound->release();
            }
        }
        done = true;
    });
    while (!done)
        m_System->mixOffline(256);
    // The loader uses locals of this test by reference, so it must be finished before they go;
    // destroying a thread that is still joinable would also terminate the process.
    loader.join();
    EXPECT_EQ(made, 20);
    bool isPlaying = false;
    channel.isPlaying(&isPlaying);
    EXPECT_TRUE(isPlaying);
}

TEST(SoundKitErrors, TextsForOurCodesAndUnknownBeyondThem) {
    EXPECT_STREQ(ResultText(kErrNotReady), "The data is not available yet.");
    // Codes outside the table, above it or negative, must give the fallback text.
    EXPECT_STREQ(ResultText(96), "Unknown error.");
    EXPECT_STREQ(ResultText(-1), "Unknown error.");
}

} // namespace
} // namespace sound
