// cResources.Load of registered paths (the game's most called operation) against a plain dictionary lookup of the
// same keys. Target: within 2x of the dictionary.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/script/api/Object.h"
#include "game/sys/cResources.h"

namespace {

using Tovrin1::Sys::cResources;

// Yields 500 distinct keys of equal length, numbered 1000 to 1499, that differ only in the digits
// before the extension.
std::vector<std::string> BenchPaths() {
    std::vector<std::string> paths;
    for (int i = 0; i < 500; ++i)
        paths.push_back("Assets/ABResources/Icon/Orbium/iOrbium" + std::to_string(1000 + i) + ".prefab");
    return paths;
}

void BM_ResourcesLoad(benchmark::State& state) {
    const std::vector<std::string> paths = BenchPaths();
    cResources::Setup();
    // The handles are default-constructed, so the timed loop measures finding a path and not the
    // reading of a prefab.
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    for (const std::string& p : paths)
        assets.emplace_back(p, Obj<TavroEngine::Object>());
    cResources::RegistLoadedAssets("Bench", assets);
    size_t i = 0;
    for (auto _ : state) {
        Obj<TavroEngine::Object> obj = cResources::Load(paths[i]);
        benchmark::DoNotOptimize(obj);
        // Steps to another key each time and wraps from 499 to 0, so no lookup repeats the one
        // before it.
        i = (i + 1) % paths.size();
    }
    // The library may call this function several times while it settles the iteration count, and
    // each call registers "Bench" anew.
    cResources::RemoveAssetBundle("Bench");
}
BENCHMARK(BM_ResourcesLoad);

void BM_PlainDictionaryLookup(benchmark::State& state) {
    const std::vector<std::string> paths = BenchPaths();
    std::unordered_map<std::string, Obj<TavroEngine::Object>> map;
    for (const std::string& p : paths)
        map.emplace(p, Obj<TavroEngine::Object>());
    size_t i = 0;
    for (auto _ : state) {
        // Dereferenced without an end check, as every path was inserted above.
        Obj<TavroEngine::Object> obj = map.find(paths[i])->second;
        benchmark::DoNotOptimize(obj);
        i = (i + 1) % paths.size();
    }
}
BENCHMARK(BM_PlainDictionaryLookup);

} // namespace
