// The threaded device client's main-thread cost: a draw written as commands against the same draw made directly on
// the device, and calling a 100-command display list against recording it again. The real device is the null
// device, so the figures are the client's own overhead, not GL's.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"

namespace {

const float kBenchMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
const float kBenchColor[4] = {1, 0.5f, 0.25f, 1};

// One object's worth of device calls: transform, state, colour and a small immediate triangle.
void OneDraw(GfxDevice& device, const DeviceBlendState* blend) {
    device.SetWorldMatrix(kBenchMatrix);
    device.SetBlendState(blend, 0.0f);
    device.SetColor(kBenchColor);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateEnd();
}

void BM_DirectDraw(benchmark::State& state) {
    std::unique_ptr<GfxDevice> device(CreateNullGfxDevice());
    const DeviceBlendState* blend = device->CreateBlendState(GfxBlendStateDesc());
    for (auto _ : state)
        OneDraw(*device, blend);
}
BENCHMARK(BM_DirectDraw);

void BM_RecordedDraw(benchmark::State& state) {
    GfxDeviceClient client(CreateNullGfxDevice(), true);
    const DeviceBlendState* blend = client.CreateBlendState(GfxBlendStateDesc());
    int64_t count = 0;
    for (auto _ : state) {
        OneDraw(client, blend);
        // Keep the queue from growing without bound; the wait is the worker's time, not the main thread's.
        if ((++count & 1023) == 0) {
            state.PauseTiming();
            client.Flush();
            state.ResumeTiming();
        }
    }
    client.Flush();
}
BENCHMARK(BM_RecordedDraw);

// 100 commands: 25 colour / viewport / matrix / scissor groups.
void HundredCommands(GfxDevice& device) {
    for (int i = 0; i < 25; ++i) {
        device.SetColor(kBenchColor);
        device.SetViewport(0, 0, 64 + i, 64);
        device.SetWorldMatrix(kBenchMatrix);
        device.DisableScissor();
    }
}

void BM_DisplayListCall(benchmark::State& state) {
    GfxDeviceClient client(CreateNullGfxDevice(), true);
    client.BeginRecording();
    HundredCommands(client);
    ThreadedDisplayList* list = nullptr;
    client.EndRecording(&list);
    int64_t count = 0;
    for (auto _ : state) {
        list->Call(client);
        if ((++count & 255) == 0) {
            state.PauseTiming();
            client.Flush();
            state.ResumeTiming();
        }
    }
    client.Flush();
    list->Release();
}
BENCHMARK(BM_DisplayListCall);

void BM_DisplayListRerecord(benchmark::State& state) {
    GfxDeviceClient client(CreateNullGfxDevice(), true);
    int64_t count = 0;
    for (auto _ : state) {
        client.BeginRecording();
        HundredCommands(client);
        ThreadedDisplayList* list = nullptr;
        client.EndRecording(&list);
        list->Release();
        if ((++count & 255) == 0) {
            state.PauseTiming();
            client.Flush();
            state.ResumeTiming();
        }
    }
    client.Flush();
}
BENCHMARK(BM_DisplayListRerecord);

} // namespace
