// The long lists of the customisation and home screens, on the built world's own prefabs (BuiltMenuWorld): each
// screen is instantiated from its built prefab under a menu-scaled root, given 1,000 rows and scrolled from top to
// bottom one view height a frame until every placeholder has become its cell, against a plain loop that instantiates
// the same 1,000 cell prefabs and fills them with the same rows. And one frame that scrolls the view by a few points
// with no placeholder turning, against an idle frame of the same screen in the same state.
// Targets (BM_ListTargets, one counter pair per screen): "<screen>_over_plain" within 2, "<screen>_scroll_over_idle"
// within 1.2. Each screen's figures are the median of five timed runs of thread CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_ChangeEquipBike.h"
#include "game/data/model/BikeRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "tools/bench/BuiltMenuWorld.h"

namespace {

using System::String;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

constexpr int32_t kRows = 1000;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void DestroyChildren(const Obj<GameObject>& parent) {
    const Obj<TavroEngine::Transform> t = parent->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        TavroEngine::Object::DestroyImmediate(t->GetChild(i)->gameObject());
}

// What one screen gives the shared measurements.
struct ListScreen {
    virtual ~ListScreen() = default;
    // The screen takes its 1,000 rows and builds its list (placeholders and whatever it builds at once).
    virtual void Build() = 0;
    // Placeholders still waiting to become their cell.
    virtual int32_t Waiting() const = 0;
    // The plain loop: the 1,000 cell prefabs instantiated under `parent` and filled with the rows.
    virtual void Plain(const Obj<GameObject>& parent) = 0;
    // The list's children removed, the view back at the top.
    virtual void Clear() = 0;
    virtual Obj<UIScrollView> View() const = 0;
};

// The view scrolled from the top, `step` points a frame, until no placeholder waits (or the bottom is passed).
void ScrollToEnd(const bench::BuiltMenuWorld& world, ListScreen& s) {
    const Obj<UIScrollView> view = s.View();
    const Obj<UIPanel> panel = view->GetComponent<UIPanel>();
    // The screen opens: the grid's layout, the placeholders' first frame, and those in the view turn.
    for (int i = 0; i < 2; ++i)
        world.Frame();
    for (int32_t frame = 0; s.Waiting() > 0 && frame < 20000; ++frame) {
        // One view height a frame: every cell passes through the band where it turns.
        const TavroEngine::Vector4 clip = panel->baseClipRegion();
        view->MoveRelative(Vector3(0, std::max(clip.w, 100.0f), 0));
        world.Frame();
    }
}

struct Figures {
    double screen = 0, plain = 0, scroll = 0, idle = 0;
    int32_t left = -1;
};

Figures Measure(const bench::BuiltMenuWorld& world, ListScreen& s) {
    std::vector<double> screen, plain, scroll, idle;
    Figures f;
    const Obj<GameObject> plainParent = GameObject::Create(String(u"Plain"));
    for (int run = 0; run < 5; ++run) {
        double start = ThreadSeconds();
        s.Build();
        ScrollToEnd(world, s);
        screen.push_back(ThreadSeconds() - start);
        f.left = s.Waiting();
        s.Clear();
        world.Frame();

        start = ThreadSeconds();
        s.Plain(plainParent);
        plain.push_back(ThreadSeconds() - start);
        DestroyChildren(plainParent);
        world.Frame();

        // A few points a frame near the top: the cells in the view have turned, the others wait below the band.
        s.Build();
        for (int i = 0; i < 3; ++i)
            world.Frame();
        double moving = 0, still = 0;
        for (int i = 0; i < 50; ++i) {
            start = ThreadSeconds();
            s.View()->MoveRelative(Vector3(0, (i % 2) == 0 ? 4.0f : -4.0f, 0));
            world.Frame();
            moving += ThreadSeconds() - start;
            start = ThreadSeconds();
            world.Frame();
            still += ThreadSeconds() - start;
        }
        scroll.push_back(moving / 50);
        idle.push_back(still / 50);
        s.Clear();
        world.Frame();
    }
    TavroEngine::Object::DestroyImmediate(plainParent);
    f.screen = Median(screen);
    f.plain = Median(plain);
    f.scroll = Median(scroll);
    f.idle = Median(idle);
    return f;
}

// ---- "Menu_Custom_ChangeEquip_Bike"

std::vector<Tovrin1::Model::Bike> Bikes() {
    std::vector<Tovrin1::Model::Bike> bikes(kRows);
    for (int32_t i = 0; i < kRows; ++i) {
        Tovrin1::Model::Bike& b = bikes[size_t(i)];
        b.Id = std::to_string(100000 + i);
        b.BikeId = std::to_string(1000 + i % 40);
        b.Name = "Name_Bike_" + std::to_string(1000 + i % 40);
        b.set_AssetName("bk" + std::to_string(1000 + i % 40));
        b.Rarity = GameEnum::Rarity(1 + i % 5);
        b.Level = 1 + i % 60;
        b.LimitLevel = 60;
        b.HitPoint = 900 + (i * 37) % 500;
        b.Handling = 100 + i % 90;
        b.Acceleration = 120 + i % 70;
        b.Defence = 50 + i % 30;
        b.IsNew = i % 7 == 0;
        b.Protected = i % 11 == 0;
        b.CompositionCount = i % 3;
        b.VeylCompositionFrameCount = i % 4;
        b.Sort = std::to_string(i);
    }
    return bikes;
}

struct ChangeEquipBike final : ListScreen {
    Obj<GameObject> root;
    Obj<UI_ChangeEquipBike> screen;
    std::vector<Tovrin1::Model::Bike> rows = Bikes();

    explicit ChangeEquipBike(const bench::BuiltMenuWorld& world) {
        root = world.MakeUIRoot();
        const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/Menu_Custom_ChangeEquip_Bike"),
                                                         String(u"Menu_Custom_ChangeEquip_Bike"), root, true);
        screen = go != nullptr ? go->GetComponent<UI_ChangeEquipBike>() : Obj<UI_ChangeEquipBike>();
        if (screen == nullptr)
            return;
        world.Frame(); // Awake and Start
        // As the screen's entry sets them: its grid with the stored sort's defaults.
        screen->Grid = screen->bikeParent->GetComponent<BikeGrid>();
        Ref<GridBase::SortInfo> info = MakeRef<GridBase::SortInfo>();
        info->Type1 = GridBase::SortType::GetTiming;
        screen->Grid->SortInfoData = info;
    }
    void Build() override { screen->onGetBikeList(rows); }
    int32_t Waiting() const override {
        int32_t n = 0;
        const Obj<TavroEngine::Transform> t = screen->bikeParent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            const Obj<UI_BikeItem> cell = t->GetChild(i)->gameObject()->GetComponent<UI_BikeItem>();
            n += cell != nullptr && !cell->IsCreated;
        }
        return n;
    }
    void Plain(const Obj<GameObject>& parent) override {
        for (int32_t i = 0; i < kRows; ++i) {
            const Tovrin1::Model::Bike& bike = rows[size_t(i)];
            const Obj<GameObject> go = PrefabFactory::create(
                String(u"Prefabs/UI/UI_BikeItem"), String(u"UI_BikeItem_") + String::FromUTF8(*bike.Id), parent, true);
            const Obj<UI_BikeItem> cell = go->GetComponent<UI_BikeItem>();
            cell->IsCreated = true;
            cell->setBikeData(bike);
            go->transform()->set_localPosition(Vector3(float(i % 3) * 210, -float(i / 3) * 240, 0));
        }
    }
    void Clear() override {
        DestroyChildren(screen->bikeParent);
        screen->scrollView->GetComponent<UIScrollView>()->ResetPosition();
    }
    Obj<UIScrollView> View() const override { return screen->scrollView->GetComponent<UIScrollView>(); }
};

void Report(benchmark::State& state, const std::string& name, const Figures& f) {
    state.counters[name + "_over_plain"] = f.screen / f.plain;
    state.counters[name + "_scroll_over_idle"] = f.scroll / f.idle;
    state.counters[name + "_ms"] = f.screen * 1e3;
    state.counters[name + "_plain_ms"] = f.plain * 1e3;
    state.counters[name + "_idle_us"] = f.idle * 1e6;
    if (f.left != 0)
        state.SkipWithError((name + ": placeholders left after the scroll").c_str());
}

void BM_ListTargets(benchmark::State& state) {
    bench::BuiltMenuWorld& world = bench::BuiltMenuWorld::Get();
    if (!world.Ready()) {
        state.SkipWithError(world.Error().c_str());
        return;
    }
    ChangeEquipBike bikes(world);
    if (bikes.screen == nullptr) {
        state.SkipWithError("no Menu_Custom_ChangeEquip_Bike prefab with its screen");
        return;
    }
    Figures bike;
    for (auto _ : state)
        bike = Measure(world, bikes);
    Report(state, "bike", bike);
}
BENCHMARK(BM_ListTargets)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
