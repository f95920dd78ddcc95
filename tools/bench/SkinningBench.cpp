// Skinning 4096 vertices (position, normal, tangent) with four bones per vertex: the fixed-layout kernel against the
// portable loops; and a frame's skinning pass of 32 such meshes, one job per mesh, run on the calling thread against
// the job scheduler's workers. Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/threads/JobScheduler.h"
#include "engine/core/utility/SystemInfo.h"

#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinMesh.h"

namespace {

struct BenchVertex {
    float p[3], n[3], t[4];
};

// One mesh's buffers together with the info that points into them. The pointers are raw: resizing
// a vector would leave them dangling, and a copy's info would still point at the source's buffers.
struct SkinningBenchData {
    std::vector<BenchVertex> in, out;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> poses;
    SkinMeshInfo info;

    SkinningBenchData() : in(4096), out(4096), skin(4096), poses(32) {
        for (size_t v = 0; v < in.size(); ++v) {
            in[v] = BenchVertex{{float(v), 1, 2}, {0, 1, 0}, {1, 0, 0, 1}};
            // The weights sum to 1 and the modulo keeps each index below the 32 poses: vertex 30
            // takes bones 30, 31, 5 and 11.
            skin[v] = BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f},
                                    {int(v % 32), int((v + 1) % 32), int((v + 7) % 32), int((v + 13) % 32)}};
        }
        for (size_t b = 0; b < poses.size(); ++b)
            poses[b].m_Data[12] = float(b);
        info.bonesPerVertex = 4;
        info.compactSkin = skin.data();
        info.boneCount = int(poses.size());
        info.cachedPose = poses.data();
        info.inVertices = in.data();
        info.outVertices = out.data();
        info.inStride = info.outStride = sizeof(BenchVertex);
        // Byte offsets into BenchVertex: three position floats end at 12, three normal floats at
        // 24. They must change with the struct, whose ten floats give the stride of 40.
        info.normalOffset = 12;
        info.tangentOffset = 24;
        info.skinNormals = info.skinTangents = true;
        info.vertexCount = int(in.size());
    }
};

void BM_SkinVectorised(benchmark::State& state) {
    SkinningBenchData data;
    for (auto _ : state) {
        SkinVerticesVectorised(data.info);
        benchmark::DoNotOptimize(data.out.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(data.in.size()));
}
BENCHMARK(BM_SkinVectorised);

void BM_SkinGeneric(benchmark::State& state) {
    SkinningBenchData data;
    for (auto _ : state) {
        SkinVerticesGeneric(data.info);
        benchmark::DoNotOptimize(data.out.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(data.in.size()));
}
BENCHMARK(BM_SkinGeneric);

// Adapts the kernel to the scheduler's untyped job signature; the user data must be a SkinMeshInfo
// pointer, as the cast checks nothing.
int32_t SkinBenchJob(void* userData) {
    return DeformSkinnedMeshJob(static_cast<SkinMeshInfo*>(userData));
}

// Arg 0: every job on the calling thread (a scheduler without workers); arg 1: the engine's worker count.
void BM_SkinPass32Meshes(benchmark::State& state) {
    constexpr int kMeshes = 32;
    // Each mesh has its own output buffer, so no two jobs write the same vertices.
    std::vector<std::unique_ptr<SkinningBenchData>> meshes;
    for (int i = 0; i < kMeshes; ++i)
        meshes.push_back(std::make_unique<SkinningBenchData>());
    const int workers = state.range(0) == 0 ? 0 : JobScheduler::ComputeWorkerCount(SystemInfo::GetProcessorCount());
    JobScheduler scheduler(workers, JobScheduler::kDefaultGroupCount);
    for (auto _ : state) {
        // The group is opened for 32 jobs, matching the one submitted per mesh below.
        const int group = scheduler.BeginGroup(kMeshes);
        for (auto& mesh : meshes)
            scheduler.SubmitJob(group, &SkinBenchJob, &mesh->info, nullptr);
        // The next iteration writes the same output buffers, so this one's jobs have to finish
        // first.
        scheduler.WaitForGroup(group);
        benchmark::DoNotOptimize(meshes.back()->out.data());
    }
    state.counters["workers"] = workers;
    state.SetItemsProcessed(state.iterations() * int64_t(kMeshes) * 4096);
}
// Wall-clock time, since the calling thread's CPU time would leave out the work done on the
// workers.
BENCHMARK(BM_SkinPass32Meshes)->Arg(0)->Arg(1)->UseRealTime();

} // namespace
