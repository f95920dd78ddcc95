// Navigation costs: a path across a 16 x 16 tile grid (the sliced A* of the query, then its corners) against a plain
// A* over the same polygon graph in the same run, and one crowd frame of many agents walking across the grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/navigation/crowd/CrowdManager.h"
#include "engine/navigation/crowd/PolygonCorridor.h"
#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/dtNavMesh.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"
#include "tests/support/NavMeshFixtures.h"

namespace {

struct Grid {
    Grid() : mesh(createNavMesh()) {
        std::vector<navfixture::SetEntry> entries;
        for (int z = 0; z < 16; ++z)
            for (int x = 0; x < 16; ++x)
                entries.push_back({navfixture::TileRefFor(static_cast<int>(entries.size()), 256, 1024),
                                   navfixture::BuildTile(navfixture::GridTile(x, z, 10.0f, 4))});
        set = navfixture::BuildTileSet(navfixture::GridParams(10.0f), entries);
        mesh->loadTileSet(set.data(), set.size());
    }
    ~Grid() { destroyNavMesh(mesh); }
    std::vector<uint8_t> set;
    dtNavMesh* mesh;
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

const float kFrom[3] = {1.0f, 0.0f, 1.0f};
const float kTo[3] = {159.0f, 0.0f, 159.0f};

void Centroid(const dtNavMesh& mesh, dtNavRef ref, float* out) {
    const dtMeshTile* tile = nullptr;
    const dtNavPoly* poly = nullptr;
    mesh.resolveRef(ref, &tile, &poly);
    out[0] = out[1] = out[2] = 0.0f;
    for (int k = 0; k < poly->vertexCount; ++k)
        for (int a = 0; a < 3; ++a)
            out[a] += tile->vertices[poly->vertices[k] * 3 + a] / poly->vertexCount;
}

// A textbook A* over polygon centroids and tile links: the yardstick for the query's search.
int PlainAStar(const dtNavMesh& mesh, dtNavRef start, dtNavRef goal) {
    struct Entry {
        float f;
        dtNavRef ref;
        bool operator<(const Entry& o) const { return f > o.f; }
    };
    std::priority_queue<Entry> open;
    std::unordered_map<dtNavRef, float> cost;
    std::unordered_map<dtNavRef, dtNavRef> parent;
    float goalPos[3], p[3], q[3];
    Centroid(mesh, goal, goalPos);
    Centroid(mesh, start, p);
    cost[start] = 0.0f;
    open.push({std::sqrt((p[0] - goalPos[0]) * (p[0] - goalPos[0]) + (p[2] - goalPos[2]) * (p[2] - goalPos[2])), start});
    while (!open.empty()) {
        const Entry e = open.top();
        open.pop();
        if (e.ref == goal)
            break;
        const dtMeshTile* tile = nullptr;
        const dtNavPoly* poly = nullptr;
        mesh.resolveRef(e.ref, &tile, &poly);
        Centroid(mesh, e.ref, p);
        const float base = cost[e.ref];
        for (uint32_t i = poly->firstLink; i != kNavNullLink; i = tile->links[i].next) {
            const dtNavRef n = tile->links[i].target;
            Centroid(mesh, n, q);
            const float c = base + std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[2] - q[2]) * (p[2] - q[2]));
            auto it = cost.find(n);
            if (it != cost.end() && it->second <= c)
                continue;
            cost[n] = c;
            parent[n] = e.ref;
            const float h = std::sqrt((q[0] - goalPos[0]) * (q[0] - goalPos[0]) + (q[2] - goalPos[2]) * (q[2] - goalPos[2]));
            open.push({c + h, n});
        }
    }
    int length = 1;
    for (dtNavRef r = goal; r != start && parent.count(r); r = parent[r])
        ++length;
    return length;
}

void BM_NavPathAcrossGrid(benchmark::State& state) {
    Grid& g = TheGrid();
    dtNavMeshQuery* query = createNavMeshQuery(g.mesh, 4096);
    dtQueryFilter filter;
    const float ext[3] = {0.5f, 1.0f, 0.5f};
    dtNavRef s = 0, e = 0;
    float sp[3], ep[3];
    query->findNearestPoly(kFrom, ext, &filter, &s, sp);
    query->findNearestPoly(kTo, ext, &filter, &e, ep);
    std::vector<dtNavRef> path(1024);
    float corners[16 * 3];
    for (auto _ : state) {
        query->beginPathSearch(s, e, sp, ep, &filter);
        query->stepPathSearch(100000, nullptr);
        int n = 0;
        query->collectPath(path.data(), &n, 1024);
        int nc = 0;
        query->buildCorners(sp, ep, path.data(), n, corners, nullptr, nullptr, &nc, 16);
        benchmark::DoNotOptimize(nc);
    }
    destroyNavMeshQuery(query);
}
BENCHMARK(BM_NavPathAcrossGrid)->Unit(benchmark::kMicrosecond);

void BM_NavPlainAStarAcrossGrid(benchmark::State& state) {
    Grid& g = TheGrid();
    dtNavMeshQuery* query = createNavMeshQuery(g.mesh, 0);
    dtQueryFilter filter;
    const float ext[3] = {0.5f, 1.0f, 0.5f};
    dtNavRef s = 0, e = 0;
    float sp[3], ep[3];
    query->findNearestPoly(kFrom, ext, &filter, &s, sp);
    query->findNearestPoly(kTo, ext, &filter, &e, ep);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainAStar(*g.mesh, s, e));
    destroyNavMeshQuery(query);
}
BENCHMARK(BM_NavPlainAStarAcrossGrid)->Unit(benchmark::kMicrosecond);

// The crowd walks from the grid's near corner to the far one, each agent to its mirror point, so the paths cross
// in the middle. The path budget plans every agent's whole corridor in the first frame, so 25 and 100 agents walk
// corridors of the same length (with a small shared budget the fewer agents get their long corridors sooner). The
// frames timed are those of the walk: every kWalkFrames frames it starts again from a new crowd (outside the
// timing), so the figure does not drift towards idle frames as agents arrive.
constexpr int kWarmFrames = 30;
constexpr int kWalkFrames = 600;

std::unique_ptr<CrowdManager> StartWalk(int count, bool avoid = true) {
    auto crowd = std::make_unique<CrowdManager>();
    crowd->initCrowd(count, 1 << 20);
    crowd->bindNavMesh(TheGrid().mesh, 5.0f);
    std::vector<int> agents;
    for (int i = 0; i < count; ++i) {
        const float p[3] = {2.0f + (i % 20) * 3.0f, 0.0f, 2.0f + (i / 20) * 3.0f};
        int index = -1;
        CrowdAgentSettings settings;
        if (!avoid)
            settings.updateFlags &= static_cast<uint8_t>(~kCrowdAvoidObstacles);
        if (crowd->admitAgent(&index, p, settings))
            agents.push_back(index);
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        const float t[3] = {158.0f - (i % 20) * 3.0f, 0.0f, 158.0f - (i / 20) * 3.0f};
        dtNavRef ref = 0;
        float nearest[3];
        crowd->query()->findNearestPoly(t, crowd->halfExtents(), &crowd->agentFilter(agents[i]), &ref, nearest);
        crowd->orderMove(agents[i], ref, nearest);
    }
    for (int i = 0; i < kWarmFrames; ++i)
        crowd->stepCrowd(1.0f / 30.0f, nullptr);
    return crowd;
}

void BM_NavCrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool avoid = state.range(1) != 0;
    std::unique_ptr<CrowdManager> crowd = StartWalk(count, avoid);
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kWalkFrames) {
            state.PauseTiming();
            crowd = StartWalk(count, avoid);
            frame = 0;
            state.ResumeTiming();
        }
        crowd->stepCrowd(1.0f / 30.0f, nullptr);
    }
    state.counters["agents"] = count;
}
// The second argument 0 turns avoidance off (no neighbours, walls, sampling or collisions): what is left over the bare
// loop is the crowd's own corridor work (the second corner plan, the priced shortcut rays, validation, the path queue).
BENCHMARK(BM_NavCrowdFrame)->Args({25, 1})->Args({100, 1})->Args({100, 0})->Unit(benchmark::kMicrosecond);

// The yardstick for the crowd frame: the same agents stepped along the corridors the crowd planned for them, with no
// neighbours, walls, avoidance, shortcuts or collisions. Per agent and frame: the corners through the corridor,
// a step of full speed towards the first, and the corridor's start slid to the new position.
struct BareWalker {
    PolygonCorridor corridor;
    float position[3];
    float speed;
};

std::vector<std::unique_ptr<BareWalker>> StartBareWalk(int count) {
    std::unique_ptr<CrowdManager> crowd = StartWalk(count);
    std::vector<std::unique_ptr<BareWalker>> walkers;
    for (int i = 0; i < count; ++i) {
        const CrowdAgentRecord& a = crowd->agentRecord(i);
        auto w = std::make_unique<BareWalker>();
        w->corridor.init(TheGrid().mesh, a.corridor.capacity());
        w->corridor.resetCorridor(a.corridor.firstPoly(), a.corridor.position());
        w->corridor.assignCorridor(a.corridor.target(), a.corridor.path(), a.corridor.count(), a.corridor.partial(),
                                   crowd->query());
        navVcopy(w->position, a.corridor.position());
        w->speed = a.settings.maxSpeed;
        walkers.push_back(std::move(w));
    }
    return walkers;
}

void BM_NavBareCorridorFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    dtNavMeshQuery* query = createNavMeshQuery(TheGrid().mesh, 0);
    dtQueryFilter filter;
    std::vector<std::unique_ptr<BareWalker>> walkers = StartBareWalk(count);
    const float dt = 1.0f / 30.0f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kWalkFrames) {
            state.PauseTiming();
            walkers = StartBareWalk(count);
            frame = 0;
            state.ResumeTiming();
        }
        for (auto& w : walkers) {
            float points[CrowdAgentRecord::kMaxCorners * 3];
            uint8_t flags[CrowdAgentRecord::kMaxCorners];
            dtNavRef refs[CrowdAgentRecord::kMaxCorners];
            int n = 0;
            w->corridor.planCorners(points, flags, refs, &n, CrowdAgentRecord::kMaxCorners, query);
            if (n == 0)
                continue;
            const float dx = points[0] - w->position[0], dz = points[2] - w->position[2];
            const float len = std::sqrt(dx * dx + dz * dz);
            const float step = std::min(len, w->speed * dt);
            if (len > 0.0f) {
                const float p[3] = {w->position[0] + dx * step / len, w->position[1], w->position[2] + dz * step / len};
                w->corridor.slideCorridorStart(p, query, &filter);
                navVcopy(w->position, w->corridor.position());
            }
            benchmark::DoNotOptimize(w->position);
        }
    }
    destroyNavMeshQuery(query);
    state.counters["agents"] = count;
}
BENCHMARK(BM_NavBareCorridorFrame)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
