// Rebuilding the batches of a canvas of 1,000 images (one quad each, one material, laid out in a grid: every element
// sorted, cut into runs, transformed and tinted into one "BatchedMesh" with its indices and bounds) against a plain
// loop that transforms and copies the same 4,000 vertices into a buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/EngineStartup.h"
#include "engine/ui/CanvasBatchBuilder.h"
#include "engine/ui/UIVertexData.h"
#include "tools/bench/BenchClock.h"

namespace {

constexpr int kImageCount = 1000;

void EnsureEngine() {
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
}

struct ImageCanvas {
    std::vector<UI::UIVertexData> vertices;
    std::vector<UI::RenderElement> elements;

    ImageCanvas() : vertices(size_t(kImageCount) * 4), elements(size_t(kImageCount)) {
        for (int i = 0; i < kImageCount; ++i) {
            const float x = float(i % 40) * 12.0f, y = float(i / 40) * 12.0f;
            const Vector3f corners[4] = {Vector3f(0, 0, 0), Vector3f(0, 10, 0), Vector3f(10, 10, 0),
                                         Vector3f(10, 0, 0)};
            for (int k = 0; k < 4; ++k) {
                UI::UIVertexData& v = vertices[size_t(i) * 4 + size_t(k)];
                v.position = corners[k];
                v.normal = Vector3f(0, 0, -1);
                v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
                v.uv0 = Vector2f(corners[k].x / 10, corners[k].y / 10);
                v.uv1 = Vector2f(0, 0);
                v.tangent = Vector4f(1, 0, 0, -1);
            }
            UI::RenderElement& e = elements[size_t(i)];
            e.material = 1;
            e.orderKey = i;
            e.matrix.SetTranslate(Vector3f(x, y, 0));
            e.boundsMin = Vector3f(0, 0, 0);
            e.boundsMax = Vector3f(10, 10, 0);
            e.canvasRect = Rectf(x, y, 10, 10);
            e.color = ColorRGBAf(1, 1, 1, 1);
            e.vertices = &vertices[size_t(i) * 4];
            e.vertexCount = 4;
        }
    }
};

void BM_CanvasRebuildBatches(benchmark::State& state) {
    EnsureEngine();
    ImageCanvas canvas;
    UI::BatchMap batches;
    for (auto _ : state) {
        UI::BuildBatches(canvas.elements.data(), kImageCount, 1.0f, batches);
        benchmark::DoNotOptimize(batches[0].mesh);
    }
    UI::ClearBatches(batches);
}
BENCHMARK(BM_CanvasRebuildBatches);

// The same vertices transformed by each element's matrix and copied, tint included, into one preallocated buffer.
void PlainTransformAndCopy(const ImageCanvas& canvas, std::vector<UI::UIVertexData>& out) {
    size_t n = 0;
    for (const UI::RenderElement& e : canvas.elements) {
        for (int k = 0; k < e.vertexCount; ++k, ++n) {
            const UI::UIVertexData& in = e.vertices[k];
            UI::UIVertexData& v = out[n];
            v = in;
            v.position = e.matrix.MultiplyPoint3(in.position);
            v.normal = e.matrix.MultiplyVector3(in.normal);
        }
    }
    benchmark::DoNotOptimize(out.data());
}

void BM_PlainTransformAndCopy(benchmark::State& state) {
    ImageCanvas canvas;
    std::vector<UI::UIVertexData> out(size_t(kImageCount) * 4);
    for (auto _ : state)
        PlainTransformAndCopy(canvas, out);
}
BENCHMARK(BM_PlainTransformAndCopy);

// The two side by side in one thread, 20 of each in turn per iteration, so the shared machine's load falls on both
// alike: `rebuild_over_plain` is the ratio of their thread CPU times.
void BM_CanvasRebuildOverPlain(benchmark::State& state) {
    EnsureEngine();
    ImageCanvas canvas;
    UI::BatchMap batches;
    std::vector<UI::UIVertexData> out(size_t(kImageCount) * 4);
    double rebuild = 0.0, plain = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        for (int i = 0; i < 20; ++i) {
            UI::BuildBatches(canvas.elements.data(), kImageCount, 1.0f, batches);
            benchmark::DoNotOptimize(batches[0].mesh);
        }
        const double t1 = ThreadSeconds();
        for (int i = 0; i < 20; ++i)
            PlainTransformAndCopy(canvas, out);
        plain += ThreadSeconds() - t1;
        rebuild += t1 - t0;
    }
    UI::ClearBatches(batches);
    state.counters["rebuild_over_plain"] = plain > 0.0 ? rebuild / plain : 0.0;
}
BENCHMARK(BM_CanvasRebuildOverPlain)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
