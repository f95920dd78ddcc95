// Resampled voices (other rates, pitch changes, streams) and sources wider than the stereo mix.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sound/SoundKit.h"
#include "tests/support/SoundFixtures.h"

namespace sf = soundfixtures;

namespace sound {
namespace resampling {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;

class ResamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetNoSoundPacing(NoSoundPacing::kManual);
        ASSERT_EQ(System_Create(&m_System), kOk);
        ASSERT_EQ(m_System->setOutput(kOutputNoSound), kOk);
        ASSERT_EQ(m_System->setDSPBufferSize(256, 4), kOk);
        ASSERT_EQ(m_System->init(32, 0, nullptr), kOk);
    }
    void TearDown() override { m_System->release(); }

    Sound* FromFloats(const std::vector<float>& samples, int channels, int rate, uint32_t loop = kModeLoopOff) {
        CreateSoundExInfo info;
        info.length = unsigned(samples.size() * sizeof(float));
        info.format = kFormatPcmFloat;
        info.numChannels = channels;
        info.defaultFrequency = rate;
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(samples.data()),
                                        loop | kMode2D | kModeOpenMemory | kModeOpenRaw, &info, &sound),
                  kOk);
        return sound;
    }
    Sound* StreamFromWav(const std::vector<uint8_t>& wav, uint32_t loop = kModeLoopOff) {
        CreateSoundExInfo info;
        info.length = unsigned(wav.size());
        Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(wav.data()),
                                        loop | kMode2D | kModeOpenMemory | kModeCreateStream, &info, &sound),
                  kOk);
        return sound;
    }
    std::vector<float> Mix(unsigned frames) {
        m_System->ClearOfflineBuffer();
        m_System->mixOffline(frames);
        return m_System->GetOfflineBuffer();
    }

    System* m_System = nullptr;
};

// Power of one channel of interleaved frames at `hz`, Hann-windowed over `count` frames from `begin`.
double PowerAt(const std::vector<float>& frames, int channels, size_t begin, size_t count, double hz) {
    double re = 0.0, im = 0.0;
    for (size_t n = 0; n < count; ++n) {
        const double w = 0.5 - 0.5 * std::cos(2 * kPi * double(n) / double(count));
        const double x = frames[(begin + n) * channels] * w;
        re += x * std::cos(2 * kPi * hz * double(n) / kRate);
        im -= x * std::sin(2 * kPi * hz * double(n) / kRate);
    }
    return re * re + im * im;
}

struct Spectrum {
    double peakHz = 0.0;
    double above = 0.0; // power in the bins above `nyquist` (and a guard band)
    double total = 0.0;
};

// A small DFT: every bin of a 2048-frame window of the left channel.
Spectrum Analyse(const std::vector<float>& stereo, size_t begin, double nyquist) {
    constexpr size_t kN = 2048;
    Spectrum s;
    double peak = -1.0;
    for (size_t bin = 1; bin < kN / 2; ++bin) {
        const double hz = double(bin) * kRate / kN;
        const double p = PowerAt(stereo, 2, begin, kN, hz);
        s.total += p;
        if (hz > nyquist + 500.0)
            s.above += p;
        if (p > peak) {
            peak = p;
            s.peakHz = hz;
        }
    }
    return s;
}

// The same source taken to the output rate by linear interpolation: what the mixer did before.
std::vector<float> LinearStereo(const std::vector<float>& mono, double step, size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        const double pos = double(i) * step;
        const size_t k = size_t(pos);
        if (k + 1 >= mono.size())
            break;
        const float x = mono[k] + (mono[k + 1] - mono[k]) * float(pos - double(k));
        out[i * 2] = out[i * 2 + 1] = x;
    }
    return out;
}

TEST_F(ResamplingTest, HalfRateSamplesAndStreamsKeepTheirToneWithoutImagesAboveTheSourceNyquist) {
    constexpr int kSourceRate = 22050;
    constexpr double kTone = 5000.0;
    const std::vector<float> tone = sf::Sine(kTone, kSourceRate, 8000);
    const std::vector<float> linear = LinearStereo(tone, 0.5, 12000);
    const Spectrum reference = Analyse(linear, 4000, kSourceRate / 2.0);
    ASSERT_GT(reference.above, reference.total * 1e-3); // linear interpolation leaves a strong image at 17 kHz

    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "decoded sample");
        Sound* sound = stream ? StreamFromWav(sf::WavPcm16(tone, 1, kSourceRate)) : FromFloats(tone, 1, kSourceRate);
        ASSERT_NE(sound, nullptr);
        Channel channel;
        ASSERT_EQ(m_System->playSound(-1, sound, false, &channel), kOk);
        const std::vector<float> out = Mix(12000);
        const Spectrum s = Analyse(out, 4000, kSourceRate / 2.0);
        EXPECT_NEAR(s.peakHz, kTone, double(kRate) / 2048);
        EXPECT_LT(s.above, reference.above * 1e-4);
        // The tone keeps its level (amplitude 0.5) through the resampler.
        float peak = 0.0f;
        for (size_t i = 4000; i < 12000; ++i)
            peak = std::max(peak, std::fabs(out[i * 2]));
        EXPECT_NEAR(peak, 0.5f, 0.02f);
        // The whole source is heard (twice its frames at the output rate), then the voice ends.
        const std::vector<float> tail = Mix(5000);
        EXPECT_GT(sf::Energy(tail, 2, 0, 3800, 190), 190 * 0.1);
        EXPECT_EQ(sf::Energy(tail, 2, 0, 4200, 800), 0.0);
        bool playing = true;
        channel.isPlaying(&playing);
        EXPECT_FALSE(playing);
        sound->release();
    }
}

TEST_F(ResamplingTest, PitchChangesMidSoundAndLoopSeamsStayContinuous) {
    constexpr double kTone = 441.0;
    constexpr float kAmplitude = 0.5f;
    // 40 whole periods, looping: the mix below wraps several times.
    const std::vector<float> tone = sf::Sine(kTone, kRate, 4000, kAmplitude);
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "decoded sample");
        Sound* sound = stream ? StreamFromWav(sf::WavPcm16(tone, 1, kRate), kModeLoopNormal)
                              : FromFloats(tone, 1, kRate, kModeLoopNormal);
        ASSERT_NE(sound, nullptr);
        Channel channel;
        ASSERT_EQ(m_System->playSound(-1, sound, false, &channel), kOk);
        std::vector<float> out = Mix(1000); // at its own rate first: the copying path
        for (float pitch : {1.5f, 0.75f, 1.0f, 1.25f}) {
            channel.setFrequency(kRate * pitch);
            const std::vector<float> part = Mix(3000);
            out.insert(out.end(), part.begin(), part.end());
        }
        // No sample-to-sample step beyond what the fastest sine allows (plus a little for the glide).
        const double maxStep = 2 * kPi * kTone * 1.5 / kRate * kAmplitude * 1.1;
        for (size_t i = 1; i < out.size() / 2; ++i)
            ASSERT_LE(std::fabs(out[i * 2] - out[(i - 1) * 2]), maxStep) << "frame " << i;
        // Still the full tone at the end (not faded out by a restart).
        float peak = 0.0f;
        for (size_t i = out.size() / 2 - 1000; i < out.size() / 2; ++i)
            peak = std::max(peak, std::fabs(out[i * 2]));
        EXPECT_NEAR(peak, kAmplitude, 0.02f);
        channel.stop();
        sound->release();
    }
}

TEST_F(ResamplingTest, SixChannelSourcesFoldEveryChannelIntoTheStereoMix) {
    // WAV order: front left, front right, centre, low frequency, surround left, surround right.
    struct Expect {
        bool left, right;
    };
    const Expect sides[6] = {{true, false}, {false, true}, {true, true}, {true, true}, {true, false}, {false, true}};
    for (int rate : {kRate, 22050}) {
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(testing::Message() << "rate " << rate << ", channel " << c);
            std::vector<float> frames(size_t(4000) * 6, 0.0f);
            const std::vector<float> tone = sf::Sine(440, rate, 4000);
            for (size_t i = 0; i < tone.size(); ++i)
                frames[i * 6 + size_t(c)] = tone[i];
            Sound* sound = FromFloats(frames, 6, rate);
            ASSERT_NE(sound, nullptr);
            Channel channel;
            ASSERT_EQ(m_System->playSound(-1, sound, false, &channel), kOk);
            const std::vector<float> out = Mix(3000);
            const double left = sf::Energy(out, 2, 0, 0, 3000);
            const double right = sf::Energy(out, 2, 1, 0, 3000);
            const double full = sf::Energy(sf::Sine(440, kRate, 3000), 1, 0, 0, 3000);
            EXPECT_EQ(left > full * 0.2, sides[c].left) << left / full;
            EXPECT_EQ(right > full * 0.2, sides[c].right) << right / full;
            EXPECT_LT(left + right, full * 2.1);
            sound->release();
        }
    }
}

} // namespace
} // namespace resampling
} // namespace sound
