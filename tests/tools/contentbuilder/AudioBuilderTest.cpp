#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"
#include "tools/contentbuilder/AudioBuilder.h"

class AudioBuilderTest : public MediaBuildFixture {};

// Clips go into a bundle as WAV and Ogg Vorbis and come back as the engine's clips, which the sound kit decodes
// with their rate, channel count and length.
TEST_F(AudioBuilderTest, GeneratedClipsLoadBackWithTheirRateChannelsAndLength) {
    const std::string assets = R"([
      {"path": "Assets/Se/beep.wav", "audio": {"format": "wav", "rate": 22050, "ms": 400,
        "voices": [{"wave": "sine", "hz": 880}], "envelope": {"attack": 5, "release": 50}}},
      {"path": "Assets/Se/whoosh.ogg", "audio": {"format": "ogg", "rate": 44100, "channels": 2, "ms": 750,
        "voices": [{"wave": "saw", "hz": 110, "toHz": 880, "gain": 0.5}, {"wave": "pink", "gain": 0.3}]}},
      {"path": "Assets/Se/hiss.ogg", "audio": {"format": "ogg", "rate": 16000, "ms": 250,
        "voices": [{"wave": "white"}]}}
    ])";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error, "a")) << error;
    sound::SetNoSoundPacing(sound::NoSoundPacing::kManual);
    sound::System* kit = nullptr;
    ASSERT_EQ(sound::System_Create(&kit), sound::kOk);
    ASSERT_EQ(kit->setOutput(sound::kOutputNoSound), sound::kOk);
    ASSERT_EQ(kit->init(8, 0, nullptr), sound::kOk);
    const struct {
        const char* path;
        int type, rate, channels;
        float seconds;
        const char* magic;
    } clips[] = {
        {"Assets/Se/beep.wav", sound::kSoundTypeWav, 22050, 1, 0.4f, "RIFF"},
        {"Assets/Se/whoosh.ogg", sound::kSoundTypeOggVorbis, 44100, 2, 0.75f, "OggS"},
        {"Assets/Se/hiss.ogg", sound::kSoundTypeOggVorbis, 16000, 1, 0.25f, "OggS"},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.path);
        auto* clip = LoadOne<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetType(), c.type);
        ASSERT_GT(clip->GetAudioData().size(), 4u);
        EXPECT_EQ(std::memcmp(clip->GetAudioData().data(), c.magic, 4), 0);
        // Decoded by the sound kit as the clip's sound would be.
        sound::CreateSoundExInfo info;
        info.length = unsigned(clip->GetAudioData().size());
        info.suggestedSoundType = clip->GetType();
        sound::Sound* decoded = nullptr;
        ASSERT_EQ(kit->createSound(reinterpret_cast<const char*>(clip->GetAudioData().data()),
                                   sound::kModeLoopOff | sound::kMode2D | sound::kModeOpenMemory, &info, &decoded),
                  sound::kOk);
        int type = 0, format = 0, channels = 0, bits = 0;
        float frequency = 0;
        unsigned ms = 0;
        decoded->getFormat(&type, &format, &channels, &bits);
        decoded->getDefaults(&frequency, nullptr, nullptr, nullptr);
        decoded->getLength(&ms, sound::kTimeUnitMs);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(int(frequency), c.rate);
        EXPECT_EQ(channels, c.channels);
        EXPECT_NEAR(ms / 1000.0f, c.seconds, 0.01f);
        decoded->release();
    }
    kit->release();
    // Noise and Ogg streams are seeded and numbered by the builder: the same description gives the same bytes.
    const std::vector<uint8_t> first = BundleBytes();
    ASSERT_TRUE(BuildMedia(assets, error, "b")) << error;
    EXPECT_TRUE(first == BundleBytes());
}

// The synthesiser itself: a sweep's pitch moves from its start to its end frequency (counted by zero crossings),
// the envelope opens from silence and closes to it, and channels carry the same signal.
TEST(AudioSynthTest, SweepsAndEnvelopesShapeTheSamples) {
    SynthDescription d;
    d.rate = 8000;
    d.channels = 2;
    d.milliseconds = 2000;
    d.gain = 1;
    d.attackMs = 100;
    d.releaseMs = 100;
    d.voices.push_back({SynthVoice::kSine, 100, 400, 1});
    const std::vector<float> s = SynthesizeSamples(d);
    ASSERT_EQ(s.size(), size_t(16000) * 2);
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            n += (s[2 * (i - 1)] < 0) != (s[2 * i] < 0);
        return n;
    };
    // 0.2 s windows near each end: about 2 * f * 0.2 crossings at the window's mean frequency 100 + 300 t.
    EXPECT_NEAR(crossings(1000, 2600), 2 * (100 + 300 * 0.1125) * 0.2, 4);
    EXPECT_NEAR(crossings(13400, 15000), 2 * (100 + 300 * 0.8875) * 0.2, 4);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_LT(std::fabs(s[2 * 15999]), 0.02f);
    float peak = 0;
    for (size_t i = 0; i < 16000; ++i) {
        EXPECT_EQ(s[2 * i], s[2 * i + 1]);
        peak = std::max(peak, std::fabs(s[2 * i]));
    }
    EXPECT_GT(peak, 0.95f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(AudioBuilderTest, MalformedClipsAreErrorsNamingTheAsset) {
    const char* cases[] = {
        R"({"voices": [{"wave": "sine", "hz": 12000}], "rate": 22050})",
        R"({"voices": [{"wave": "organ", "hz": 440}]})",
        R"({"voices": []})",
        R"({"voices": [{"wave": "sine", "hz": 440}], "channels": 3})",
        R"({"voices": [{"wave": "sine", "hz": 440}], "ms": 0})",
        R"({"voices": [{"wave": "sine", "hz": 440}], "format": "mp3"})",
        R"({"voices": [{"wave": "sine", "hz": 440}], "envelope": {"sustain": 2}})",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        std::string error;
        EXPECT_FALSE(BuildMedia(std::string(R"([{"path": "Assets/Se/bad.wav", "audio": )") + c + "}]", error));
        EXPECT_NE(error.find("Assets/Se/bad.wav"), std::string::npos) << error;
    }
}
