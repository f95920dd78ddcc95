// The ranking event's ranking list ("Menu_Mission_RankingEventRankingList") taking a server reply: the first frame
// of a 1,000-row reply (the rows at the top, the last one and those around the player's row built at once, every
// other row a placeholder of the grid's cell) against the first frame of a 20-row reply, and one frame of the
// placeholder swap (one placeholder removed or one row built) against an idle frame of the same list once every row
// is real. The screen loads its rows from the built-in prefabs "Prefabs/UI/UI_RankingEventRankingItem" and
// "Prefabs/UI/UI_DummyItem"; the benchmark registers prefabs made as the layouts make them under those paths.
// Targets (BM_RankingListTargets): "first_1000_over_20" within 2, "swap_over_idle" within 1.2.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/network/CallResponses.h"
#include "game/screens/mission/UI_Mission_RankingEventRankingList.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tools/bench/BenchScriptEngine.h"

namespace {

using TavroEngine::GameObject;
using Tovrin1::Network::GetRankingResponse;

TimeManager* g_Time = nullptr;

void Frame() {
    g_Time->AdvanceFrame();
    GetBehaviourManager()->Update();
    GetLateBehaviourManager()->Update();
}

Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> go = GameObject::Create(System::String(name));
    if (parent != nullptr)
        go->transform()->SetParent(parent->transform(), false);
    return go;
}

// The reply of `rows` rows around the player's rank, his row in the middle (index rows / 2).
std::unique_ptr<GetRankingResponse> Reply(int32_t rows) {
    auto reply = std::make_unique<GetRankingResponse>();
    reply->RankingList = std::make_shared<std::vector<GetRankingResponse::Ranking>>();
    for (int32_t i = 0; i < rows; ++i)
        reply->RankingList->push_back(
            {int64_t(1000 + i), std::string("Rider ") + std::to_string(1000 + i), int64_t(200000 - i * 100), {}});
    reply->MyRankingIndex = rows / 2;
    return reply;
}

struct RankingScene {
    TestPrefabStore prefabs;
    Obj<UI_Mission_RankingEventRankingList> screen;
    std::unique_ptr<GetRankingResponse> thousand = Reply(1000), twenty = Reply(20);

    RankingScene() {
        g_Time = bench::EnsureScriptEngine();
        prefabs.Install();
        // The placeholder: the dummy behaviour and the sprite it sizes to the grid's cell.
        const Obj<GameObject> dummy = Child(nullptr, u"UI_DummyItem");
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        prefabs.Register("Prefabs/UI/UI_DummyItem", dummy);
        // The row: its behaviour, name, rank and points labels, and the part it hides outside the list's window.
        const Obj<GameObject> row = Child(nullptr, u"UI_RankingEventRankingItem");
        const Obj<UI_RankingEventRankingItem> item = row->AddComponent<UI_RankingEventRankingItem>();
        item->topObject = Child(row, u"Top");
        item->name = Child(item->topObject, u"Name")->AddComponent<UILabel>();
        item->ranking = Child(item->topObject, u"Rank")->AddComponent<UILabel>();
        item->point = Child(item->topObject, u"Point")->AddComponent<UILabel>();
        prefabs.Register("Prefabs/UI/UI_RankingEventRankingItem", row);
        // The screen: a scroll view 400 high over a grid of 80-high cells, so five rows are in its window.
        const Obj<GameObject> go = Child(nullptr, u"Menu_Mission_RankingEventRankingList");
        go->SetActive(false);
        screen = go->AddComponent<UI_Mission_RankingEventRankingList>();
        screen->scrollView = Child(go, u"Scroll");
        screen->scrollView->AddComponent<UIPanel>()->set_baseClipRegion(TavroEngine::Vector4(0, 0, 800, 400));
        screen->scrollView->AddComponent<UIScrollView>();
        screen->listParent = Child(screen->scrollView, u"Grid");
        const Obj<UIGrid> grid = screen->listParent->AddComponent<UIGrid>();
        grid->maxPerLine = 1;
        grid->cellWidth = 800;
        grid->cellHeight = 80;
        go->SetActive(true);
        Frame(); // Awake and Start
    }
    ~RankingScene() { prefabs.Uninstall(); }

    void Clear() {
        screen->RankingList = nullptr;
        screen->createList.clear();
        const Obj<TavroEngine::Transform> list = screen->listParent->transform();
        for (int32_t i = list->childCount() - 1; i >= 0; --i)
            TavroEngine::Object::DestroyImmediate(list->GetChild(i)->gameObject());
    }
    // The reply taken and the frame it arrives in.
    void FirstFrame(GetRankingResponse& reply) {
        screen->onGetRanking(&reply);
        Frame();
    }
    bool Swapping() const {
        return screen->RankingList != nullptr && screen->listCreateIndex < int32_t(screen->RankingList->size()) - 1 &&
               screen->listDeleteIndex < int32_t(screen->createList.size());
    }
};

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_RankingFirstFrame(benchmark::State& state) {
    RankingScene scene;
    GetRankingResponse& reply = state.range(0) == 1000 ? *scene.thousand : *scene.twenty;
    for (auto _ : state) {
        scene.FirstFrame(reply);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RankingFirstFrame)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame of the swap in the middle of a 1,000-row list's.
void BM_RankingSwapFrame(benchmark::State& state) {
    RankingScene scene;
    scene.FirstFrame(*scene.thousand);
    for (auto _ : state) {
        if (!scene.Swapping()) {
            state.PauseTiming();
            scene.Clear();
            scene.FirstFrame(*scene.thousand);
            state.ResumeTiming();
        }
        Frame();
    }
    scene.Clear();
}
BENCHMARK(BM_RankingSwapFrame)->Unit(benchmark::kMicrosecond);

// The targets as ratios of thread CPU times; also checks that the first frame built only the named rows and that the
// swap ends with every row real.
void BM_RankingListTargets(benchmark::State& state) {
    RankingScene scene;
    constexpr int kRuns = 20;
    const auto first = [&](GetRankingResponse& reply) {
        double total = 0;
        for (int i = 0; i < kRuns; ++i) {
            const double start = ThreadSeconds();
            scene.FirstFrame(reply);
            total += ThreadSeconds() - start;
            scene.Clear();
        }
        return total / kRuns;
    };
    double firstLarge = 0, firstSmall = 0, swap = 0, idle = 0;
    for (auto _ : state) {
        firstSmall = first(*scene.twenty);
        firstLarge = first(*scene.thousand);
        // Swap frames from the middle of the list's swap, then idle frames once it is over.
        scene.FirstFrame(*scene.thousand);
        for (int i = 0; i < 400; ++i)
            Frame();
        double total = 0;
        for (int i = 0; i < kRuns * 5; ++i) {
            const double start = ThreadSeconds();
            Frame();
            total += ThreadSeconds() - start;
        }
        swap = total / (kRuns * 5);
        while (scene.Swapping())
            Frame();
        total = 0;
        for (int i = 0; i < kRuns * 5; ++i) {
            const double start = ThreadSeconds();
            Frame();
            total += ThreadSeconds() - start;
        }
        idle = total / (kRuns * 5);
        scene.Clear();
    }
    // Built at once: rows 0 to 4, the last row and the rows within the window's five of the player's row (495 to
    // 505) are real, the others placeholders.
    scene.screen->onGetRanking(scene.thousand.get());
    int32_t real = 0;
    for (const Obj<GameObject>& row : scene.screen->createList)
        real += row != nullptr && row->GetComponent<UI_RankingEventRankingItem>() != nullptr;
    if (scene.screen->createList.size() != 1000 || real != 17)
        state.SkipWithError("the first frame did not build exactly the named rows");
    scene.Clear();
    state.counters["first_1000_over_20"] = firstLarge / firstSmall;
    state.counters["swap_over_idle"] = swap / idle;
}
BENCHMARK(BM_RankingListTargets)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
