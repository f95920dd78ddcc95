// The long lists of the customisation and home screens, on the built world's own prefabs (BuiltMenuWorld): each
// screen is instantiated from its built prefab under a menu-scaled root, given 1,000 rows and scrolled from top to
// bottom one view height a frame until every placeholder has become its cell, against a plain loop that instantiates
// the same 1,000 cell prefabs and fills them with the same rows. And one frame that scrolls the view by a few points
// with no placeholder turning, against an idle frame of the same screen in the same state.
// Targets (BM_ListTargets, one counter pair per screen): "<screen>_over_plain" within 2, "<screen>_scroll_over_idle"
// within 1.2, each as the median of three timed runs of thread CPU time, with the least of the three beside it
// ("..._min"); beside them the time to clear a list scrolled to its end ("<screen>_clear_ms"). The screens:
// "Menu_Custom_ChangeEquip_Bike" (bike), "Menu_Custom_TopWeapon" (weapon, its rows sorted by two keys),
// "Menu_Home_GiftBox" (gift) and "Menu_Custom_Weapon_ChangeOrbium" (orbium: a weapon's slot screen listing 1,000
// orbium).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_ChangeEquipBike.h"
#include "game/custom/UI_ChangeOrbiumItem.h"
#include "game/custom/UI_Custom_TopWeapon.h"
#include "game/custom/UI_Custom_Weapon_ChangeOrbium.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/screens/UI_GiftBox.h"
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

// The rows of the list on `grid` still waiting to become their cell.
int32_t WaitingIn(const Obj<GameObject>& grid) {
    const Obj<PlaceholderList> list = grid->GetComponent<PlaceholderList>();
    return list != nullptr ? list->waiting() : 0;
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

// The view scrolled from the top, half its height a frame, until no placeholder waits (at most 2,000 frames); the
// thread time of the frames, without the count of waiting placeholders between them.
double ScrollToEnd(const bench::BuiltMenuWorld& world, ListScreen& s) {
    const Obj<UIScrollView> view = s.View();
    const Obj<UIPanel> panel = view->GetComponent<UIPanel>();
    double spent = 0;
    // The screen opens: the grid's layout, the placeholders' first frame, and those in the view turn.
    double start = ThreadSeconds();
    for (int i = 0; i < 5; ++i)
        world.Frame();
    spent += ThreadSeconds() - start;
    for (int32_t frame = 0; s.Waiting() > 0 && frame < 2000; ++frame) {
        start = ThreadSeconds();
        // Half a view height a frame (a quick fling): every cell spends a few frames in the band where it turns.
        const TavroEngine::Vector4 clip = panel->baseClipRegion();
        view->MoveRelative(Vector3(0, std::max(clip.w / 2, 50.0f), 0));
        world.Frame();
        spent += ThreadSeconds() - start;
    }
    return spent;
}

struct Figures {
    std::vector<double> screen, plain, scroll, idle, clear;
    int32_t left = -1;
};

Figures Measure(const bench::BuiltMenuWorld& world, ListScreen& s) {
    Figures f;
    const Obj<GameObject> plainParent = GameObject::Create(String(u"Plain"));
    for (int run = 0; run < 3; ++run) {
        double start = ThreadSeconds();
        s.Build();
        const double built = ThreadSeconds() - start;
        f.screen.push_back(built + ScrollToEnd(world, s));
        f.left = std::max(f.left, s.Waiting());
        // Leaving the screen: every cell made, most of them put aside far from the view.
        start = ThreadSeconds();
        s.Clear();
        f.clear.push_back(ThreadSeconds() - start);
        world.Frame();

        start = ThreadSeconds();
        s.Plain(plainParent);
        f.plain.push_back(ThreadSeconds() - start);
        DestroyChildren(plainParent);
        world.Frame();

        // A few points a frame near the top: the cells in the view have turned, the others wait below the band.
        s.Build();
        for (int i = 0; i < 3; ++i)
            world.Frame();
        double moving = 0, still = 0;
        // TAVRO_LIST_BENCH_SCROLL repeats the scroll pair that many times (a profile of the scroll frame alone).
        const char* scrollRepeats = std::getenv("TAVRO_LIST_BENCH_SCROLL");
        const int pairs = scrollRepeats != nullptr ? std::max(50, std::atoi(scrollRepeats)) : 50;
        for (int i = 0; i < pairs; ++i) {
            start = ThreadSeconds();
            s.View()->MoveRelative(Vector3(0, (i % 2) == 0 ? 4.0f : -4.0f, 0));
            world.Frame();
            moving += ThreadSeconds() - start;
            start = ThreadSeconds();
            world.Frame();
            still += ThreadSeconds() - start;
        }
        f.scroll.push_back(moving / pairs);
        f.idle.push_back(still / pairs);
        s.Clear();
        world.Frame();
    }
    TavroEngine::Object::DestroyImmediate(plainParent);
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
    int32_t Waiting() const override { return WaitingIn(screen->bikeParent); }
    void Plain(const Obj<GameObject>& parent) override {
        for (int32_t i = 0; i < kRows; ++i) {
            const Tovrin1::Model::Bike& bike = rows[size_t(i)];
            const Obj<GameObject> go = PrefabFactory::create(
                String(u"Prefabs/UI/UI_BikeItem"), String(u"UI_BikeItem_") + String::FromUTF8(*bike.Id), parent, true);
            const Obj<UI_BikeItem> cell = go->GetComponent<UI_BikeItem>();
            cell->setBikeData(bike);
            go->transform()->set_localPosition(Vector3(float(i % 3) * 210, -float(i / 3) * 240, 0));
        }
    }
    void Clear() override {
        PlaceholderList::ClearOf(screen->bikeParent);
        screen->scrollView->GetComponent<UIScrollView>()->ResetPosition();
    }
    Obj<UIScrollView> View() const override { return screen->scrollView->GetComponent<UIScrollView>(); }
};

// ---- "Menu_Custom_TopWeapon"

std::vector<Tovrin1::Model::Weapon> Weapons() {
    std::vector<Tovrin1::Model::Weapon> weapons(kRows);
    for (int32_t i = 0; i < kRows; ++i) {
        Tovrin1::Model::Weapon& w = weapons[size_t(i)];
        w.Id = std::to_string(200000 + i);
        w.WeaponId = std::to_string(2000 + i % 50);
        w.Name = "Name_Weapon_" + std::to_string(2000 + i % 50);
        w.set_AssetName("wp" + std::to_string(2000 + i % 50));
        w.Rarity = GameEnum::Rarity(1 + i % 5);
        w.Level = 1 + (i * 7) % 60;
        w.LimitLevel = 60;
        w.AttackPower = 300 + (i * 53) % 900;
        w.CompositionCount = i % 3;
        w.Sort = std::to_string(i);
    }
    return weapons;
}

struct TopWeapon final : ListScreen {
    Obj<GameObject> root;
    Obj<UI_Custom_TopWeapon> screen;
    std::vector<Tovrin1::Model::Weapon> rows = Weapons();

    explicit TopWeapon(const bench::BuiltMenuWorld& world) {
        root = world.MakeUIRoot();
        const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/Menu_Custom_TopWeapon"),
                                                         String(u"Menu_Custom_TopWeapon"), root, true);
        screen = go != nullptr ? go->GetComponent<UI_Custom_TopWeapon>() : Obj<UI_Custom_TopWeapon>();
        if (screen == nullptr)
            return;
        world.Frame();
        // Two keys, as the sort window stores them: rarity, then attack power, both descending.
        screen->Grid = screen->weaponParent->GetComponent<WeaponGrid>();
        Ref<GridBase::SortInfo> info = MakeRef<GridBase::SortInfo>();
        info->Type1 = GridBase::SortType::Rarity;
        info->OrderType1 = GridBase::OrderType::Descending;
        info->Type2 = GridBase::SortType::AttackPower;
        info->OrderType2 = GridBase::OrderType::Descending;
        screen->Grid->SortInfoData = info;
    }
    void Build() override { screen->onGetWeaponList(rows); }
    int32_t Waiting() const override { return WaitingIn(screen->weaponParent); }
    void Plain(const Obj<GameObject>& parent) override {
        std::vector<Tovrin1::Model::Weapon> sorted = rows;
        const WeaponGrid& grid = *screen->Grid;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&grid](const Tovrin1::Model::Weapon& a, const Tovrin1::Model::Weapon& b) {
                             return grid.customSort(a, b) < 0;
                         });
        for (int32_t i = 0; i < kRows; ++i) {
            const Obj<UI_WeaponItem> cell =
                UI_WeaponItem::create(parent, parent, sorted[size_t(i)], String(), String());
            cell->gameObject()->transform()->set_localPosition(Vector3(float(i % 3) * 210, -float(i / 3) * 240, 0));
        }
    }
    void Clear() override {
        PlaceholderList::ClearOf(screen->weaponParent);
        View()->ResetPosition();
    }
    Obj<UIScrollView> View() const override { return screen->scrollView->GetComponent<UIScrollView>(); }
};

// ---- "Menu_Home_GiftBox"

std::vector<Tovrin1::Model::Gift> Gifts() {
    std::vector<Tovrin1::Model::Gift> gifts(kRows);
    for (int32_t i = 0; i < kRows; ++i) {
        Tovrin1::Model::Gift& g = gifts[size_t(i)];
        g.Id = std::to_string(300000 + i);
        g.ItemId = std::to_string(3000 + i % 30);
        g.ItemType = (i % 3) == 0 ? GameEnum::Item::Kor : (i % 3) == 1 ? GameEnum::Item::Weapon : GameEnum::Item::Bike;
        g.Name = "Name_Weapon_" + std::to_string(2000 + i % 50);
        g.Rarity = GameEnum::Rarity(1 + i % 5);
        g.Count = 1 + i % 5;
        g.Level = 1 + i % 10;
        g.Message = "Message_Gift_" + std::to_string(i % 4);
        g.GetTime = System::DateTime(2026, 12, 1 + i % 28, i % 24, i % 60, 0);
        g.LimitedTime = System::DateTime(2027, 1, 1 + i % 28, 0, 0, 0);
    }
    return gifts;
}

struct GiftBox final : ListScreen {
    Obj<GameObject> root;
    Obj<UI_GiftBox> screen;
    std::vector<Tovrin1::Model::Gift> rows = Gifts();

    explicit GiftBox(const bench::BuiltMenuWorld& world) {
        root = world.MakeUIRoot();
        const Obj<GameObject> go =
            PrefabFactory::create(String(u"Prefabs/UI/Menu_Home_GiftBox"), String(u"Menu_Home_GiftBox"), root, true);
        screen = go != nullptr ? go->GetComponent<UI_GiftBox>() : Obj<UI_GiftBox>();
        if (screen != nullptr)
            world.Frame();
    }
    void Build() override { screen->onGetGiftList(rows); }
    int32_t Waiting() const override { return WaitingIn(screen->parent); }
    void Plain(const Obj<GameObject>& parent) override {
        for (int32_t i = 0; i < kRows; ++i) {
            const Obj<GameObject> item =
                UI_GiftBoxItem::create(parent, parent, std::make_shared<Tovrin1::Model::Gift>(rows[size_t(i)]), i);
            item->transform()->set_localPosition(Vector3(0, -float(i) * 130, 0));
        }
    }
    void Clear() override {
        PlaceholderList::ClearOf(screen->parent);
        View()->ResetPosition();
    }
    Obj<UIScrollView> View() const override { return screen->scrollView->GetComponent<UIScrollView>(); }
};

// ---- "Menu_Custom_Weapon_ChangeOrbium"

std::vector<Tovrin1::Model::Orbium> Orbiums() {
    std::vector<Tovrin1::Model::Orbium> orbiums(kRows);
    for (int32_t i = 0; i < kRows; ++i) {
        Tovrin1::Model::Orbium& o = orbiums[size_t(i)];
        o.Id = std::to_string(400000 + i);
        o.OrbiumId = std::to_string(600 + i % 20);
        o.Name = "Name_Orbium_" + std::to_string(600 + i % 20);
        o.set_AssetName("ob" + std::to_string(600 + i % 20));
        o.Rarity = GameEnum::Rarity(1 + i % 5);
        o.Level = 1 + i % 10;
        o.MaxLevel = 10;
        o.IsNew = i % 7 == 0;
        o.Protected = i % 11 == 0;
        o.Sort = std::to_string(i);
    }
    return orbiums;
}

struct ChangeOrbium final : ListScreen {
    Obj<GameObject> root;
    Obj<UI_Custom_Weapon_ChangeOrbium> screen;
    std::vector<Tovrin1::Model::Orbium> rows = Orbiums();

    explicit ChangeOrbium(const bench::BuiltMenuWorld& world) {
        root = world.MakeUIRoot();
        const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/Menu_Custom_Weapon_ChangeOrbium"),
                                                         String(u"Menu_Custom_Weapon_ChangeOrbium"), root, true);
        screen =
            go != nullptr ? go->GetComponent<UI_Custom_Weapon_ChangeOrbium>() : Obj<UI_Custom_Weapon_ChangeOrbium>();
        if (screen == nullptr)
            return;
        world.Frame();
        // As the screen's entry sets them: a weapon with two open slots, both empty, and the stored sort's default.
        screen->MyGrid = screen->orbiumParent->GetComponent<ChangeWeaponOrbiumGrid>();
        Ref<GridBase::SortInfo> info = MakeRef<GridBase::SortInfo>();
        info->Type1 = GridBase::SortType::GetTiming;
        screen->MyGrid->SortInfoData = info;
        auto weapon = std::make_shared<Tovrin1::Model::Weapon>();
        weapon->Id = std::string("103");
        screen->SelectedWeapon = weapon;
    }
    void Build() override {
        screen->Work.reset(2);
        screen->onGetOrbiumList(rows);
    }
    int32_t Waiting() const override { return WaitingIn(screen->orbiumParent); }
    void Plain(const Obj<GameObject>& parent) override {
        for (int32_t i = 0; i < kRows; ++i) {
            const Obj<UI_ChangeOrbiumItem> cell =
                UI_ChangeOrbiumItem::create(parent, parent, rows[size_t(i)], i, false);
            cell->gameObject()->transform()->set_localPosition(Vector3(float(i % 5) * 120, -float(i / 5) * 200, 0));
        }
    }
    void Clear() override {
        PlaceholderList::ClearOf(screen->orbiumParent);
        View()->ResetPosition();
    }
    Obj<UIScrollView> View() const override { return screen->scrollView->GetComponent<UIScrollView>(); }
};

void Report(benchmark::State& state, const std::string& name, const Figures& f) {
    std::vector<double> over, scroll;
    for (size_t i = 0; i < f.screen.size(); ++i) {
        over.push_back(f.screen[i] / f.plain[i]);
        scroll.push_back(f.scroll[i] / f.idle[i]);
    }
    state.counters[name + "_over_plain"] = Median(over);
    state.counters[name + "_over_plain_min"] = *std::min_element(over.begin(), over.end());
    state.counters[name + "_scroll_over_idle"] = Median(scroll);
    state.counters[name + "_scroll_over_idle_min"] = *std::min_element(scroll.begin(), scroll.end());
    state.counters[name + "_ms"] = Median(f.screen) * 1e3;
    state.counters[name + "_plain_ms"] = Median(f.plain) * 1e3;
    state.counters[name + "_idle_us"] = Median(f.idle) * 1e6;
    state.counters[name + "_clear_ms"] = Median(f.clear) * 1e3;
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
    TopWeapon weapons(world);
    GiftBox gifts(world);
    ChangeOrbium orbiums(world);
    if (bikes.screen == nullptr || weapons.screen == nullptr || gifts.screen == nullptr || orbiums.screen == nullptr) {
        state.SkipWithError("a list screen's prefab is missing or carries no screen");
        return;
    }
    // TAVRO_LIST_BENCH names one screen (bike, weapon, gift or orbium) to measure alone, for profiling.
    const char* only = std::getenv("TAVRO_LIST_BENCH");
    const struct {
        const char* name;
        ListScreen* screen;
        Obj<GameObject> root;
    } screens[] = {{"bike", &bikes, bikes.root},
                   {"weapon", &weapons, weapons.root},
                   {"gift", &gifts, gifts.root},
                   {"orbium", &orbiums, orbiums.root}};
    for (const auto& s : screens)
        s.root->SetActive(false);
    for (auto _ : state) {
        for (const auto& s : screens) {
            if (only != nullptr && std::string(only) != s.name)
                continue;
            s.root->SetActive(true);
            Report(state, s.name, Measure(world, *s.screen));
            s.root->SetActive(false);
        }
    }
}
BENCHMARK(BM_ListTargets)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
