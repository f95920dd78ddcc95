// A video frame to a texture (decode, BGRA conversion and GL upload through the frame sampler) against decoding and
// converting only, over one 2-second 320x240 movie at 30 frames per second that the benchmark encodes first.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "Classes/Tavro/CMVideoSampling.h"
#include "platform/ios/AssetReader.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PlatformOptions.h"
#include "tests/support/VideoFixtures.h"

namespace {

// At the movie's 30 frames a second, 60 frames give the 2 seconds both benchmarks decode.
constexpr int kVideoBenchFrames = 60;

// The movie is encoded once, on the first call, because the function-local static runs its
// initialiser a single time; later calls return the same path. The process id in the name keeps
// two runs at once from writing the same file.
const std::string& VideoBenchMovie() {
    static const std::string path = [] {
        const std::string file = "/tmp/tavro-videobench-" + std::to_string(getpid()) + ".mp4";
        std::vector<uint32_t> colours;
        for (int i = 0; i < kVideoBenchFrames; ++i)
            colours.push_back(uint32_t(i * 4) << 16 | uint32_t(255 - i * 4) << 8 | 0x40);
        // A failed encode only prints, and the path is returned all the same; a benchmark that
        // then cannot open the movie reports the error itself.
        if (!WriteSolidColourMovie(file, 320, 240, 30, colours))
            std::fprintf(stderr, "VideoBench: the movie could not be encoded\n");
        std::atexit([] { std::remove(VideoBenchMovie().c_str()); });
        return file;
    }();
    return path;
}

// The baseline: every iteration opens a new reader and drains it, so opening the movie counts in
// the time as it does in BM_VideoFrameToTexture. One sample object is reused for all frames, since
// nothing holds on to it between reads.
void BM_VideoDecodeOnly(benchmark::State& state) {
    ios::VideoSample sample;
    int64_t frames = 0;
    for (auto _ : state) {
        auto reader = ios::VideoAssetReader::Open(VideoBenchMovie());
        if (reader == nullptr) {
            state.SkipWithError("movie does not open");
            return;
        }
        while (reader->CopyNextSample(sample)) {
            benchmark::DoNotOptimize(sample.pixels.data());
            ++frames;
        }
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_VideoDecodeOnly)->Unit(benchmark::kMillisecond);

void BM_VideoFrameToTexture(benchmark::State& state) {
    ios::PlatformOptions options;
    options.backend = ios::BackendChoice::kHeadless;
    options.homeDirectory = "/tmp/tavro-videobench-home-" + std::to_string(getpid());
    // The library may call this function several times while it settles the iteration count, so a
    // platform that is already running is kept.
    if (!ios::Platform::IsStarted() && !ios::Platform::Start(options)) {
        state.SkipWithError("headless platform does not start");
        return;
    }
    std::unique_ptr<ios::GLContext> context = ios::GLContext::Create(ios::kGLApiGLES3);
    if (context == nullptr || !ios::GLContext::SetCurrent(context.get())) {
        state.SkipWithError("no GL ES context");
        return;
    }
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    int64_t frames = 0;
    for (auto _ : state) {
        auto reader = ios::VideoAssetReader::Open(VideoBenchMovie());
        if (reader == nullptr) {
            // This leaves the loop rather than the function, so that the sampler and the context
            // below are still torn down.
            state.SkipWithError("movie does not open");
            break;
        }
        int width = 0, height = 0;
        // The sampler keeps each frame's image until the next one, as the player hands it over.
        auto sample = std::make_shared<ios::VideoSample>();
        while (reader->CopyNextSample(*sample)) {
            benchmark::DoNotOptimize(CMVideoSampling_SampleBuffer(&sampling, sample, &width, &height));
            // Decoding into the object just handed over would change pixels under an image the
            // sampler still holds.
            sample = std::make_shared<ios::VideoSample>();
            ++frames;
        }
        glFinish(); // the uploads are done, not just queued
    }
    state.SetItemsProcessed(frames);
    // The sampler goes first, while the context is still current, because releasing GL objects
    // needs one.
    CMVideoSampling_Uninitialize(&sampling);
    ios::GLContext::SetCurrent(nullptr);
    context.reset();
}
BENCHMARK(BM_VideoFrameToTexture)->Unit(benchmark::kMillisecond);

} // namespace
