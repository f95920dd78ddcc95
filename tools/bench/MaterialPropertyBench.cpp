// A renderer's per-draw hand-over of its property block to the device (as the mesh, skinned-mesh, sprite and trail
// renderers do it before each sub-mesh): a block of four vectors, a matrix and a texture.
#include <benchmark/benchmark.h>

#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"

namespace {

MaterialPropertyBlock MakeBlock() {
    MaterialPropertyBlock block;
    const float vector[4] = {1, 2, 3, 4};
    for (int32_t id = 0; id < 4; ++id)
        block.AddPropertyVector(id, vector);
    float matrix[16] = {};
    matrix[0] = matrix[5] = matrix[10] = matrix[15] = 1;
    block.AddPropertyMatrix(4, matrix);
    block.AddPropertyTexture(5, 2, 7);
    return block;
}

void BM_HandPropertyBlockToDevice(benchmark::State& state) {
    GfxNullDevice device;
    const MaterialPropertyBlock block = MakeBlock();
    for (auto _ : state) {
        device.SetMaterialProperties(block);
        benchmark::DoNotOptimize(&device.GetMaterialProperties());
    }
}
BENCHMARK(BM_HandPropertyBlockToDevice);

} // namespace
