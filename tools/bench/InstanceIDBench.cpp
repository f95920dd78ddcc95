// Instance-ID lookup: the open-addressing instance-ID map (configured as the object registry configures it:
// 131072 buckets, markers -1 and -2) against std::unordered_map on the same keys, for hits in random order and
// for misses (IDs of destroyed objects). Also the registry's own Object::IDToPointer over real objects (hits and
// misses), and the cost of one script-side hold taken and dropped (what copying and dropping an Obj<T> adds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/object/base/EditorExtension.h"
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/object/base/IntHashMap.h"
#include "engine/core/object/base/Object.h"
#include "engine/player/EngineStartup.h"

namespace {

// Run-time IDs as the registry hands them out: -12, -14, ...
std::vector<int32_t> RuntimeIDs(int count, int32_t first = -12) {
    // Three IDs from the default start are -12, -14 and -16. Counting down from there never
    // reaches -1 or -2, the values that the map reserves as markers.
    std::vector<int32_t> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ids[size_t(i)] = first - 2 * i;
    return ids;
}

// Takes the list by value, so the caller's order stays as it was. The fixed seed gives the same
// permutation for the same length, so both map types are probed in the same sequence.
std::vector<int32_t> Shuffled(std::vector<int32_t> ids) {
    std::mt19937 rng(42);
    std::shuffle(ids.begin(), ids.end(), rng);
    return ids;
}

// Makes a distinct non-null pointer value from a negative ID: -12 gives 0x10000 + 12 * 64 =
// 0x10300. No object lives there; the map benchmarks load the pointer but must never dereference
// it.
Object* FakeObject(int32_t id) {
    return reinterpret_cast<Object*>(uintptr_t(0x10000) + uintptr_t(-id) * 64);
}

template <typename Map> void Fill(Map& map, const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        map.insert({id, FakeObject(id)});
}
// This overload exists because IntHashMap's insert is called with key and value apart, while the
// template passes a pair. Being a non-template, it wins for IntHashMap arguments.
void Fill(IntHashMap<Object*>& map, const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        map.insert(id, FakeObject(id));
}

// Call it before the first insert, as the benchmarks do. From then on -1 and -2 stand for empty
// and deleted buckets and cannot be used as keys.
void MakeRegistryMap(IntHashMap<Object*>& map) {
    map.set_empty_key(-1);
    map.set_deleted_key(-2);
}

void BM_IntHashMapFindHit(benchmark::State& state) {
    const std::vector<int32_t> ids = RuntimeIDs(int(state.range(0)));
    // The bucket count is the same for each argument, so the arguments vary the load: 60,000 keys
    // fill about 46% of 131,072 buckets, 1,000 keys less than 1%.
    IntHashMap<Object*> map(131072);
    MakeRegistryMap(map);
    Fill(map, ids);
    const std::vector<int32_t> order = Shuffled(ids);
    size_t i = 0;
    for (auto _ : state) {
        // No check against end() is needed before reading the value, since each key in order was
        // inserted by Fill.
        auto it = map.find(order[i]);
        benchmark::DoNotOptimize(it->second);
        // Wraps with a comparison instead of a modulo, which keeps a division out of a loop that
        // times a very short operation. With 1,000 keys, index 999 is followed by 0.
        i = i + 1 == order.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntHashMapFindHit)->Arg(1000)->Arg(10000)->Arg(60000);

void BM_UnorderedMapFindHit(benchmark::State& state) {
    const std::vector<int32_t> ids = RuntimeIDs(int(state.range(0)));
    // Starts at its default size and grows during Fill, before the timed loop, so rehashing does
    // not count.
    std::unordered_map<int32_t, Object*> map;
    Fill(map, ids);
    const std::vector<int32_t> order = Shuffled(ids);
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(order[i]);
        benchmark::DoNotOptimize(it->second);
        i = i + 1 == order.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapFindHit)->Arg(1000)->Arg(10000)->Arg(60000);

// Looking up IDs of objects that are gone (never present here).
void BM_IntHashMapFindMiss(benchmark::State& state) {
    const std::vector<int32_t> ids = RuntimeIDs(int(state.range(0)));
    IntHashMap<Object*> map(131072);
    MakeRegistryMap(map);
    Fill(map, ids);
    // Starts one step below the last inserted ID, so the two ranges cannot overlap: for 1,000 keys
    // the map holds -12 to -2010 and the misses run from -2012 to -4010. They are shuffled too, so
    // misses do not walk the table in key order.
    const std::vector<int32_t> misses = Shuffled(RuntimeIDs(int(state.range(0)), ids.back() - 2));
    size_t i = 0;
    for (auto _ : state) {
        // A miss has no value to read, so the comparison with end() is the result that is kept
        // alive.
        bool found = map.find(misses[i]) != map.end();
        benchmark::DoNotOptimize(found);
        i = i + 1 == misses.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntHashMapFindMiss)->Arg(1000)->Arg(10000)->Arg(60000);

void BM_UnorderedMapFindMiss(benchmark::State& state) {
    const std::vector<int32_t> ids = RuntimeIDs(int(state.range(0)));
    std::unordered_map<int32_t, Object*> map;
    Fill(map, ids);
    // The same absent keys in the same order as in the IntHashMap miss benchmark.
    const std::vector<int32_t> misses = Shuffled(RuntimeIDs(int(state.range(0)), ids.back() - 2));
    size_t i = 0;
    for (auto _ : state) {
        bool found = map.find(misses[i]) != map.end();
        benchmark::DoNotOptimize(found);
        i = i + 1 == misses.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapFindMiss)->Arg(1000)->Arg(10000)->Arg(60000);

// Object::IDToPointer over real run-time objects: the path every reference resolution takes.
void StartRegistryOnce() {
    // Both registry benchmarks come through here, and the library enters each of them repeatedly,
    // so start-up has to be skipped after the first time.
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
}

void BM_ObjectIDToPointer(benchmark::State& state) {
    StartRegistryOnce();
    std::vector<Object*> objects;
    std::vector<int32_t> ids;
    for (int i = 0; i < state.range(0); ++i) {
        Object* object =
            Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        objects.push_back(object);
        // The IDs come from the registry itself, not from RuntimeIDs, because earlier runs in the
        // process may already have used up some of them.
        ids.push_back(object->GetInstanceID());
    }
    const std::vector<int32_t> order = Shuffled(ids);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Object::IDToPointer(order[i]));
        i = i + 1 == order.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
    // The objects have to stay alive through the loop for the lookups to hit. They are destroyed
    // afterwards, as otherwise the next entry of this function would search a registry still
    // holding this run's objects.
    for (Object* object : objects)
        DestroySingleObject(object);
}
BENCHMARK(BM_ObjectIDToPointer)->Arg(1000)->Arg(10000)->Arg(60000);

// IDs of objects that were destroyed: the registry's lookup of a dead handle.
void BM_ObjectIDToPointerMiss(benchmark::State& state) {
    StartRegistryOnce();
    std::vector<int32_t> ids;
    for (int i = 0; i < state.range(0); ++i) {
        Object* object =
            Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        ids.push_back(object->GetInstanceID());
        // Each object is destroyed before the next is created, so this loop adds no lasting
        // population to the registry.
        DestroySingleObject(object);
    }
    const std::vector<int32_t> order = Shuffled(ids);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Object::IDToPointer(order[i]));
        i = i + 1 == order.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectIDToPointerMiss)->Arg(60000);

void BM_ScriptHoldAddRelease(benchmark::State& state) {
    // One ID throughout, so repeated access to the same entry is measured, not a spread over many.
    const int32_t id = -12;
    for (auto _ : state) {
        // Add and release are paired within the iteration, which leaves the hold count where it
        // started however long the run is. One item in the reported rate is therefore the pair,
        // not a single call.
        InstanceIDTable::AddScriptHold(id);
        InstanceIDTable::ReleaseScriptHold(id);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptHoldAddRelease);

} // namespace
