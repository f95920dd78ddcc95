// The mission menu's list of a chapter with 500 missions: the rows read from their server records, sorted largest id
// first and built as UI_MissionItem rows (instantiated from the item's prefab, then filled: labels, markers, gauge)
// against 500 bare instantiations of the same prefab. Target: the list within 2x the bare instantiations
// ("list_over_bare", reported by BM_MissionListTargets).
#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <vector>

#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/EngineStartup.h"
#include "engine/player/TimeManager.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/Mission.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/uikit/UILabel.h"
#include "tools/bench/BenchScriptEngine.h"

namespace {

// Shared by the records, the bare instances, the item rates and the final check, so both sides of
// the comparison handle the same number of rows.
constexpr int32_t kMissions = 500;

TimeManager* g_Time = nullptr;

void EnsureEngine() {
    g_Time = bench::EnsureScriptEngine();
}

using TavroEngine::GameObject;

// Returns the new component rather than its object, so the caller can store it straight into one
// of the item's label fields.
Obj<UILabel> Label(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> go = GameObject::Create(System::String(name));
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<UILabel>();
}

// The item's prefab as the layout describes it: the item behaviour and its labels and markers.
Obj<GameObject> MakePrefab() {
    const Obj<GameObject> root = GameObject::Create(System::String(u"UI_MissionItem"));
    const Obj<UI_MissionItem> item = root->AddComponent<UI_MissionItem>();
    item->name = Label(root, u"Name");
    item->gasoline = Label(root, u"Gasoline");
    item->missionPointValue = Label(root, u"Points");
    item->clearRankValue = Label(root, u"Rank");
    // The loop goes over the addresses of the item's own fields, so each assignment through the
    // pointer fills the item itself and not a copy.
    for (auto* slot : {&item->clear, &item->newer, &item->clearRank}) {
        *slot = GameObject::Create(System::String(u"Marker"));
        (*slot)->transform()->SetParent(root->transform(), false);
    }
    root->SetActive(false);
    return root;
}

// The chapter's mission records as the server sends them, in a shuffled order.
std::vector<ReplyMap> Records() {
    std::vector<ReplyMap> records;
    // The fixed seed gives every scene the same field values, which keeps runs and the two sides
    // comparable.
    std::mt19937 random(7);
    for (int32_t i = 0; i < kMissions; ++i) {
        ReplyMap r;
        // Ids run from 50010001 to 50010500. The order check in BM_MissionListTargets repeats this
        // base, so the two must change together.
        r.Set("id", int64_t(50010001 + i)).Set("mission_category", 0).Set("chapter_id", 1).Set("theme", 0);
        r.Set("name", int64_t(30000 + i)).Set("description", int64_t(31000 + i)).Set("stamina", 5);
        r.Set("clear_rank", int64_t(random() % 5)).Set("clear_count", int64_t(random() % 3));
        // The remainder keeps the points in 0 to 119, below the threshold of 120 set next.
        r.Set("play_count", int64_t(random() % 4)).Set("mission_point", int64_t(random() % 120));
        r.Set("mission_threshold_point", 120).Set("asset_bundle_name", "mission0001").Set("demo_on_start", 0);
        r.Set("recommend_item", ReplyMap()).Set("kor", 1).Set("experience", 1).Set("orbium_experience", 1);
        r.Set("reward_items", nullptr).Set("clear_condition", ReplyList());
        records.push_back(std::move(r));
    }
    // Shuffling continues the same generator, after four draws for each record, and leaves the
    // sort real work to do.
    std::shuffle(records.begin(), records.end(), random);
    return records;
}

struct ListScene {
    Obj<GameObject> prefab = MakePrefab();
    Obj<GameObject> grid = GameObject::Create(System::String(u"Grid"));
    Obj<GameObject> screen = GameObject::Create(System::String(u"Menu_Mission"));
    std::vector<ReplyMap> records = Records();

    void Clear() {
        // Runs from the last child down because removing a child shifts the later ones: going up,
        // destroying child 0 would move child 1 into its place and the loop would step over it. An
        // empty grid starts at -1 and does nothing.
        for (int32_t i = grid->transform()->childCount() - 1; i >= 0; --i)
            TavroEngine::Object::DestroyImmediate(grid->transform()->GetChild(i)->gameObject());
    }
    // What the screen does with a chapter's reply: rows from the records, sorted, one filled item each.
    void BuildList() {
        std::vector<Tovrin1::Model::Mission> rows;
        rows.reserve(records.size());
        for (const ReplyMap& r : records)
            rows.emplace_back(r);
        // All ids have eight digits, so comparing them as text or as numbers gives the same order.
        MissionScreenRules::SortByIdDescending(rows, [](const Tovrin1::Model::Mission& m) { return m.Id; });
        // Not const, because each mission is moved out into its item below. The records themselves
        // are only read, so the list can be built again from them.
        for (auto& m : rows) {
            // The same call with the same arguments as in BareInstances, so the extra cost
            // measured is that of reading, sorting and filling.
            const Obj<GameObject> go = PrefabFactory::create(prefab, System::String(u"UI_MissionItem"), grid, true);
            const Obj<UI_MissionItem> item = go->GetComponent<UI_MissionItem>();
            item->Target = screen;
            item->setMissionData(std::make_shared<Tovrin1::Model::Mission>(std::move(m)));
        }
    }
    void BareInstances() {
        for (int32_t i = 0; i < kMissions; ++i)
            benchmark::DoNotOptimize(PrefabFactory::create(prefab, System::String(u"UI_MissionItem"), grid, true));
    }
};

void BM_MissionList(benchmark::State& state) {
    EnsureEngine();
    ListScene scene;
    for (auto _ : state) {
        scene.BuildList();
        // Clearing stays outside the timing, yet must happen each round, or the grid would grow by
        // 500 rows per iteration.
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMissions);
}
BENCHMARK(BM_MissionList)->Unit(benchmark::kMillisecond);

void BM_BarePrefabInstances(benchmark::State& state) {
    EnsureEngine();
    ListScene scene;
    for (auto _ : state) {
        scene.BareInstances();
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMissions);
}
BENCHMARK(BM_BarePrefabInstances)->Unit(benchmark::kMillisecond);

// The target as a ratio of thread CPU times, one after the other; also checks that the list holds every mission,
// largest id first.
void BM_MissionListTargets(benchmark::State& state) {
    EnsureEngine();
    ListScene scene;
    // Reads the calling thread's CPU time in seconds, so time spent waiting or taken by other
    // threads does not count. For example, 2 s and 500000000 ns give 2.5.
    const auto now = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    };
    const auto time = [&](auto&& work) {
        constexpr int kRuns = 5;
        double total = 0;
        for (int i = 0; i < kRuns; ++i) {
            const double start = now();
            work();
            // The time is added before the grid is cleared, so the average covers the work alone
            // and each run starts on an empty grid.
            total += now() - start;
            scene.Clear();
        }
        return total / kRuns;
    };
    double list = 0, bare = 0;
    for (auto _ : state) {
        // Each iteration overwrites both averages, so the reported ratio comes from the last one.
        bare = time([&] { scene.BareInstances(); });
        list = time([&] { scene.BuildList(); });
    }
    // The timed runs left the grid empty, so the list is built once more, untimed, for the check.
    scene.BuildList();
    bool ordered = scene.grid->transform()->childCount() == kMissions;
    // A wrong child count skips the loop, so GetChild stays in range. Child 0 must hold 50010500
    // and child 499 must hold 50010001.
    for (int32_t i = 0; ordered && i < kMissions; ++i) {
        const auto item = scene.grid->transform()->GetChild(i)->gameObject()->GetComponent<UI_MissionItem>();
        ordered = item != nullptr && item->MissionData != nullptr &&
                  *item->MissionData->Id == std::to_string(50010001 + kMissions - 1 - i);
    }
    if (!ordered)
        state.SkipWithError("the list is not every mission, largest id first");
    scene.Clear();
    // A value of 2 or less meets the target. The ratio is only reported here, while a wrong list
    // marks the run as failed.
    state.counters["list_over_bare"] = list / bare;
}
BENCHMARK(BM_MissionListTargets)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
