// Binary transfers over memory streams and type-tree generation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"

namespace {

struct Point {
    float x = 1, y = 2, z = 3;
    static const char* GetTypeString() { return "Vector3f"; }
    // One template serves the write, the read and the type tree, so the order of the fields here
    // is the order in the buffer.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
    }
};

// Many small fields (the in-place path) and one large array (the bulk path).
struct Sample {
    std::string m_Name = "a sample object";
    int32_t m_Layer = 3;
    bool m_Active = true;
    uint16_t m_Tag = 5;
    // A point holds three floats, 12 bytes, so 256 of them carry 3,072 bytes of values against
    // 16,384 for the 4,096 weights below.
    std::vector<Point> m_Points = std::vector<Point>(256);
    std::vector<float> m_Weights = std::vector<float>(4096, 0.5f);

    static const char* GetTypeString() { return "Sample"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(m_Name);
        TRANSFER(m_Layer);
        TRANSFER(m_Active);
        transfer.Align();
        TRANSFER(m_Tag);
        transfer.Align();
        TRANSFER(m_Points);
        TRANSFER(m_Weights);
    }
};

void BM_WriteValueToBuffer(benchmark::State& state) {
    Sample sample;
    DynamicArray<uint8_t> buffer;
    for (auto _ : state) {
        WriteValueToBuffer(sample, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    // The size is taken after the loop because the buffer starts empty and only the writes fill
    // it.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(BM_WriteValueToBuffer);

void BM_ReadValueFromBuffer(benchmark::State& state) {
    Sample sample;
    DynamicArray<uint8_t> buffer;
    // Filled once before the loop, so that the timing covers reading alone.
    WriteValueToBuffer(sample, buffer);
    // Reused by each iteration. Its arrays already have the stored lengths, 256 and 4,096, from
    // the default member values, so even the first read meets arrays of the right size.
    Sample back;
    for (auto _ : state) {
        ReadValueFromBuffer(back, buffer);
        benchmark::DoNotOptimize(back.m_Weights.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(BM_ReadValueFromBuffer);

void BM_GenerateTypeTree(benchmark::State& state) {
    Sample sample;
    for (auto _ : state) {
        // A new tree for each iteration, so its construction and destruction are part of the
        // measured time.
        TypeTree tree;
        GenerateTypeTree(sample, tree);
        benchmark::DoNotOptimize(tree.m_ByteSize);
    }
}
BENCHMARK(BM_GenerateTypeTree);

} // namespace
