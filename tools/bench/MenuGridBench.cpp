// The menus' owned-weapon grid with 1,000 items: a full reposition (the filter pass greying items out, the two-key
// sort, the layout of 1,000 cells) against the same neighbour-exchange sort over a plain array of the items' keys plus
// a loop placing the 1,000 items. Both start from the same child order each time (a reposition never reorders the
// hierarchy). Target: the reposition within 3x the plain work ("reposition_over_plain", reported by BM_GridTargets).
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
#include "engine/script/api/Transform.h"
#include "game/menu/grids/RowGrid.inl.h"
#include "game/menu/grids/UI_WeaponGridItem.h"
#include "game/menu/grids/WeaponGrids.h"
#include "tools/bench/BenchScriptEngine.h"

namespace {

constexpr int32_t kItems = 1000;
constexpr int32_t kPerLine = 5;
constexpr float kCell = 160;

TimeManager* g_Time = nullptr;

void EnsureEngine() {
    g_Time = bench::EnsureScriptEngine();
}

void Frame() {
    g_Time->AdvanceFrame();
    GetBehaviourManager()->Update();
    GetLateBehaviourManager()->Update();
}

// What the plain sort compares: the same keys the grid reads from each row.
struct Keys {
    bool strengthen;
    int64_t speed;
    int64_t level;
    int64_t id;
};

// Strengthenable first, attacking speed descending, level ascending (the sort window's choice below).
int32_t CompareKeys(const Keys& a, const Keys& b) {
    if (a.strengthen != b.strengthen)
        return a.strengthen ? -1 : 1;
    if (a.speed != b.speed)
        return a.speed > b.speed ? -1 : 1;
    if (a.level != b.level)
        return a.level < b.level ? -1 : 1;
    return GridRows::Compare(a.id, b.id);
}

struct WeaponScene {
    Obj<WeaponGrid> grid;
    std::vector<Obj<TavroEngine::Transform>> items;
    std::vector<Keys> keys; // in child order

    WeaponScene() {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"WeaponGrid"));
        grid = go->AddComponent<WeaponGrid>();
        grid->maxPerLine = kPerLine;
        grid->cellWidth = kCell;
        grid->cellHeight = kCell;
        Frame(); // Awake and Start
        std::mt19937 random(47);
        for (int32_t i = 0; i < kItems; ++i) {
            Tovrin1::Model::Weapon w;
            w.Id = std::to_string(100000 + i);
            w.AttackingSpeed = int64_t(random() % 40);
            w.Level = int64_t(1 + random() % 80);
            w.EnableStrengthen = random() % 3 != 0;
            Obj<TavroEngine::GameObject> cell = TavroEngine::GameObject::Create(System::String(u"Weapon"));
            cell->transform()->SetParent(go->transform(), false);
            Obj<UI_WeaponGridItem> item = cell->AddComponent<UI_WeaponGridItem>();
            item->filterObject = TavroEngine::GameObject::Create(System::String(u"cover"));
            item->filterObject->transform()->SetParent(cell->transform(), false);
            item->setWeapon(w);
            items.push_back(cell->transform());
            keys.push_back({w.EnableStrengthen, w.AttackingSpeed, w.Level, 100000 + i});
        }
        grid->SortInfoData->Type1 = GridBase::SortType::AttackingSpeed;
        grid->SortInfoData->OrderType1 = GridBase::OrderType::Descending;
        grid->SortInfoData->Type2 = GridBase::SortType::Level;
        grid->WeaponFilter = GridBase::WeaponFilterType::EnableStrengthen;
    }
};

// The plain work: the keys copied in child order, sorted by the same exchange sort, and 1,000 cells placed.
struct PlainWork {
    const WeaponScene& scene;
    std::vector<int32_t> order;

    void Run() {
        order.resize(scene.keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int32_t(i);
        GridRows::ExchangeSort(order.data(), int32_t(order.size()), [&](int32_t a, int32_t b) {
            return CompareKeys(scene.keys[size_t(a)], scene.keys[size_t(b)]) > 0;
        });
        for (size_t i = 0; i < order.size(); ++i) {
            const int32_t x = int32_t(i) % kPerLine;
            const int32_t y = int32_t(i) / kPerLine;
            scene.items[size_t(order[i])]->set_localPosition(TavroEngine::Vector3(kCell * x, -kCell * y, 0));
        }
        benchmark::DoNotOptimize(order.data());
    }
};

void BM_WeaponGridReposition(benchmark::State& state) {
    EnsureEngine();
    WeaponScene scene;
    for (auto _ : state)
        scene.grid->Reposition();
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_WeaponGridReposition)->Unit(benchmark::kMillisecond);

void BM_PlainKeySortAndPlace(benchmark::State& state) {
    EnsureEngine();
    WeaponScene scene;
    PlainWork plain{scene, {}};
    for (auto _ : state)
        plain.Run();
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PlainKeySortAndPlace)->Unit(benchmark::kMillisecond);

// The target as a ratio of CPU times taken in this thread, one after the other; also checks that the grid places
// every item where the plain sort does.
void BM_GridTargets(benchmark::State& state) {
    EnsureEngine();
    WeaponScene scene;
    PlainWork plain{scene, {}};
    // Thread CPU time: the machine is shared, and wall time would count other processes' turns.
    const auto now = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    };
    const auto time = [&](auto&& work) {
        constexpr int kRuns = 10;
        const double start = now();
        for (int i = 0; i < kRuns; ++i)
            work();
        return (now() - start) / kRuns;
    };
    double plainTime = 0, repositionTime = 0;
    for (auto _ : state) {
        plainTime = time([&] { plain.Run(); });
        repositionTime = time([&] { scene.grid->Reposition(); });
    }
    // The grid's layout must be the plain loop's: the same item in every cell.
    scene.grid->Reposition();
    std::vector<TavroEngine::Vector3> gridPlaces;
    for (const auto& item : scene.items)
        gridPlaces.push_back(item->localPosition());
    plain.Run();
    bool same = true;
    for (size_t i = 0; i < scene.items.size(); ++i)
        same = same && scene.items[i]->localPosition() == gridPlaces[i];
    if (!same)
        state.SkipWithError("the grid's order differs from the plain sort's");
    state.counters["reposition_over_plain"] = repositionTime / plainTime;
}
BENCHMARK(BM_GridTargets)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
