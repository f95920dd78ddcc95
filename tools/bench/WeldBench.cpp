// Welding 65,535 collision-mesh positions (each point written three times, as a mesh with split normals has them)
// with the engine's chained open hash, against the same weld over std::unordered_map.
#include <benchmark/benchmark.h>

#include <cstring>
#include <unordered_map>

#include "engine/player/VertexWelding.h"

namespace {

// 7919 shares no factor with 21845, so every run of 21,845 values of i visits each point once, and
// 65,535 entries hold each point exactly three times. Column and row of a 151-wide grid keep the
// points distinct: point 152 becomes (0.25, 0.5, 2).
std::vector<Vector3f> WeldBenchPositions() {
    std::vector<Vector3f> positions;
    positions.reserve(65535);
    for (int i = 0; i < 65535; ++i) {
        const int point = (i * 7919) % 21845; // 21,845 points, copies scattered through the array
        positions.push_back({float(point % 151) * 0.25f, float(point / 151) * 0.5f, float(point % 7) - 3.0f});
    }
    return positions;
}

// Triangles over consecutive positions; the last one starts at 65532 and ends at 65534, so every
// index fits 16 bits.
std::vector<uint16_t> WeldBenchIndices() {
    std::vector<uint16_t> indices;
    for (uint32_t i = 0; i + 2 < 65535; i += 3)
        indices.insert(indices.end(), {uint16_t(i), uint16_t(i + 1), uint16_t(i + 2)});
    return indices;
}

void BM_WeldEngine(benchmark::State& state) {
    const std::vector<Vector3f> source = WeldBenchPositions();
    const std::vector<uint16_t> sourceIndices = WeldBenchIndices();
    std::vector<uint16_t> remap;
    for (auto _ : state) {
        // The weld changes both arrays in place, so each iteration starts from new copies.
        // BM_WeldHashMap pays for the same copies inside its timed loop.
        std::vector<Vector3f> positions = source;
        std::vector<uint16_t> indices = sourceIndices;
        const bool welded = WeldVertices(positions, indices, remap);
        benchmark::DoNotOptimize(welded);
        if (positions.size() != 21845)
            state.SkipWithError("weld lost or kept the wrong positions");
    }
    state.SetItemsProcessed(state.iterations() * 65535);
}
BENCHMARK(BM_WeldEngine);

struct BenchKey {
    float x, y, z;
    bool operator==(const BenchKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
// Hashing the raw bits agrees with the float comparison only while no key holds a negative zero,
// which equals zero but has other bits. The generated positions contain none.
struct BenchKeyHash {
    size_t operator()(const BenchKey& k) const {
        uint32_t b[3];
        std::memcpy(b, &k, sizeof b);
        return (size_t(b[0]) * 73856093u) ^ (size_t(b[1]) * 19349663u) ^ (size_t(b[2]) * 83492791u);
    }
};

void BM_WeldHashMap(benchmark::State& state) {
    const std::vector<Vector3f> source = WeldBenchPositions();
    const std::vector<uint16_t> sourceIndices = WeldBenchIndices();
    std::vector<uint16_t> remap;
    for (auto _ : state) {
        std::vector<Vector3f> positions = source;
        std::vector<uint16_t> indices = sourceIndices;
        std::unordered_map<BenchKey, uint16_t, BenchKeyHash> first;
        first.reserve(positions.size());
        remap.resize(positions.size());
        size_t kept = 0;
        for (size_t i = 0; i < positions.size(); ++i) {
            const Vector3f p = positions[i];
            // The value offered is the next free slot. For a position already seen, emplace
            // inserts nothing and returns the earlier entry, so the copy is mapped to the slot of
            // its first occurrence.
            const auto inserted = first.emplace(BenchKey{p.x, p.y, p.z}, uint16_t(kept));
            // Compacting in place works because kept never exceeds i, so a write never reaches an
            // entry still to be read.
            if (inserted.second)
                positions[kept++] = p;
            remap[i] = inserted.first->second;
        }
        positions.resize(kept);
        // Indices still name the old positions until they pass through remap.
        for (uint16_t& index : indices)
            index = remap[index];
        benchmark::DoNotOptimize(positions.data());
        if (kept != 21845)
            state.SkipWithError("weld lost or kept the wrong positions");
    }
    state.SetItemsProcessed(state.iterations() * 65535);
}
BENCHMARK(BM_WeldHashMap);

} // namespace
