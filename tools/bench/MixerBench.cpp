// The sound kit's mixer against the least work mixing can be: a plain loop that sums the same decoded buffers, and
// for resampled voices a bare loop running the same resampler (libsoxr, variable rate) over the same voices.
#include <benchmark/benchmark.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sound/SoundKit.h"
#include "tools/bench/BenchClock.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kVoices = 64;

std::vector<std::vector<float>> MakeVoiceData() {
    std::vector<std::vector<float>> data(kVoices, std::vector<float>(kMixRate));
    for (int v = 0; v < kVoices; ++v)
        for (int i = 0; i < kMixRate; ++i)
            data[size_t(v)][size_t(i)] = 0.01f * float(std::sin(0.01 * (v + 1) * i));
    return data;
}

struct MixerSetup {
    explicit MixerSetup(bool threeD) {
        sound::SetNoSoundPacing(sound::NoSoundPacing::kManual);
        sound::SetAudioDevicesHidden(true);
        sound::System_Create(&system);
        system->setOutput(sound::kOutputNoSound);
        system->init(kVoices + 8, 0, nullptr);
        sound::Vector origin{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
        system->set3DListenerAttributes(0, &origin, nullptr, &forward, &up);
        for (int v = 0; v < kVoices; ++v) {
            sound::CreateSoundExInfo info;
            info.length = unsigned(data[size_t(v)].size() * sizeof(float));
            info.format = sound::kFormatPcmFloat;
            info.numChannels = 1;
            info.defaultFrequency = kMixRate;
            sound::Sound* sound = nullptr;
            uint32_t mode = sound::kModeOpenMemory | sound::kModeOpenRaw | sound::kModeLoopNormal |
                            (threeD ? sound::kMode3D : sound::kMode2D);
            system->createSound(reinterpret_cast<const char*>(data[size_t(v)].data()), mode, &info, &sound);
            sound::Channel channel;
            system->playSound(-1, sound, false, &channel);
            if (threeD) {
                // Resampled (pitch 1.1) and placed around the listener.
                channel.setFrequency(kMixRate * 1.1f);
                sound::Vector position{float(std::cos(v)) * 5, 0, float(std::sin(v)) * 5};
                channel.set3DAttributes(&position, nullptr);
            }
        }
        system->update();
    }
    ~MixerSetup() { system->release(); }
    std::vector<std::vector<float>> data = MakeVoiceData();
    sound::System* system = nullptr;
};

void BM_Mixer64Voices(benchmark::State& state) {
    MixerSetup setup(false);
    std::vector<float> out(size_t(kMixRate) * 2);
    for (auto _ : state) {
        setup.system->MixInto(out.data(), kMixRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mixer64Voices)->Unit(benchmark::kMillisecond);

void BM_Mixer64Resampled3DVoices(benchmark::State& state) {
    MixerSetup setup(true);
    std::vector<float> out(size_t(kMixRate) * 2);
    for (auto _ : state) {
        setup.system->MixInto(out.data(), kMixRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mixer64Resampled3DVoices)->Unit(benchmark::kMillisecond);

// The reference: the same 64 buffers summed into a stereo buffer by a plain loop.
void BM_PlainSum64Voices(benchmark::State& state) {
    std::vector<std::vector<float>> data = MakeVoiceData();
    std::vector<float> out(size_t(kMixRate) * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& voice : data)
            for (size_t i = 0; i < voice.size(); ++i) {
                out[i * 2] += voice[i];
                out[i * 2 + 1] += voice[i];
            }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSum64Voices)->Unit(benchmark::kMillisecond);

// The resampled voices' reference: 64 of libsoxr's variable-rate resamplers (the mixer's quality and bounds) at
// pitch 1.1 over the same looping buffers, in the mixer's blocks, each block added into the stereo buffer with the
// gains the 3D voices get (distance 5: 0.2, balance-panned by their side), computed once.
struct BareVoice {
    const std::vector<float>* data = nullptr;
    size_t next = 0;
    soxr_t soxr = nullptr;
    float gl = 0.0f, gr = 0.0f;
};

size_t FeedBare(void* state, soxr_in_t* in, size_t requested) {
    auto* v = static_cast<BareVoice*>(state);
    if (v->next >= v->data->size())
        v->next = 0;
    const size_t n = std::min(requested, v->data->size() - v->next);
    *in = v->data->data() + v->next;
    v->next += n;
    return n;
}

struct BareResamplers {
    BareResamplers() {
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_VR);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        for (int i = 0; i < kVoices; ++i) {
            BareVoice& v = voices[size_t(i)];
            v.data = &data[size_t(i)];
            v.soxr = soxr_create(16.0, 1.0, 1, nullptr, nullptr, &quality, &runtime);
            soxr_set_input_fn(v.soxr, FeedBare, &v, 512);
            soxr_set_io_ratio(v.soxr, 1.1, 0);
            const float pan = float(std::cos(i));
            v.gl = 0.2f * std::min(1.0f, 1.0f - pan);
            v.gr = 0.2f * std::min(1.0f, 1.0f + pan);
        }
    }
    ~BareResamplers() {
        for (BareVoice& v : voices)
            soxr_delete(v.soxr);
    }
    void Mix(float* out, unsigned frames) {
        constexpr unsigned kBlock = 1024; // the mixer's block
        std::fill(out, out + size_t(frames) * 2, 0.0f);
        for (unsigned at = 0; at < frames; at += kBlock) {
            const unsigned n = std::min(kBlock, frames - at);
            for (BareVoice& v : voices) {
                const size_t made = soxr_output(v.soxr, block.data(), n);
                float* o = out + size_t(at) * 2;
                for (size_t k = 0; k < made; ++k) {
                    o[2 * k] += block[k] * v.gl;
                    o[2 * k + 1] += block[k] * v.gr;
                }
            }
        }
    }
    std::vector<std::vector<float>> data = MakeVoiceData();
    std::vector<BareVoice> voices = std::vector<BareVoice>(kVoices);
    std::vector<float> block = std::vector<float>(1024);
};

void BM_BareResampler64Voices(benchmark::State& state) {
    BareResamplers bare;
    std::vector<float> out(size_t(kMixRate) * 2);
    for (auto _ : state) {
        bare.Mix(out.data(), kMixRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BareResampler64Voices)->Unit(benchmark::kMillisecond);

// The two side by side in one thread, one second of each per iteration, so the shared machine's load falls on both
// alike: `mixer_over_bare` is the ratio of their thread CPU times.
void BM_ResampledVoicesOverBareResampler(benchmark::State& state) {
    MixerSetup setup(true);
    BareResamplers bare;
    std::vector<float> out(size_t(kMixRate) * 2);
    double mixer = 0.0, reference = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        setup.system->MixInto(out.data(), kMixRate);
        benchmark::DoNotOptimize(out.data());
        const double t1 = ThreadSeconds();
        bare.Mix(out.data(), kMixRate);
        benchmark::DoNotOptimize(out.data());
        reference += ThreadSeconds() - t1;
        mixer += t1 - t0;
    }
    state.counters["mixer_over_bare"] = reference > 0.0 ? mixer / reference : 0.0;
}
BENCHMARK(BM_ResampledVoicesOverBareResampler)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
