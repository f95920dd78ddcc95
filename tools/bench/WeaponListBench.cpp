// The older weapon screen's list (cWeaponList, "CustomWeapon") on the built world: the 2D layer set up as the game
// manager sets it up (layout, bundle registry, icons, texture quads, texts, buttons, the common generators), the
// built "Common" and "Old_Common" bundles and the weapon icons registered from the world's server folder as their
// downloads would register them, and a box of 1,000 weapons. The list is built (its thumbnails, sort, counter, scroll
// bar and divide camera) and scrolled from the top to the end half a view a frame, against a plain loop that creates
// the same 1,000 thumbnails and places them. And a frame that scrolls the built list by a few units against an idle
// frame of the same list.
// Targets (BM_WeaponListTargets): "weapon_list_over_plain" within 2 and "weapon_list_scroll_over_idle" within 1.2, as
// the median of three timed runs of thread CPU time, with the least of the three beside each ("..._min").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/WebStream.h"
#include "engine/core/memory/Allocation.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/legacy/cWeaponViews.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/gui3d/common/cCommon.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/Layers.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/bench/BuiltMenuWorld.h"

namespace {

using Tovrin1::Custom::cWeaponList;
using Tovrin1::Custom::cWeaponThumbnail;
using Tovrin1::Custom::SlotPosition;
using Tovrin1::GM::cWeapon;
using Tovrin1::GM::cWeaponBox;

constexpr int32_t kWeapons = 1000;
constexpr int32_t kIconKinds = 63; // the weapon kinds the content has icons for

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The 2D layer of the game manager's start-up, on the built world's bundles.
class Layer2D {
public:
    static Layer2D& Get(const bench::BuiltMenuWorld& world) {
        static Layer2D layer(world);
        return layer;
    }
    const std::string& Error() const { return m_Error; }

private:
    explicit Layer2D(const bench::BuiltMenuWorld& world) {
        namespace Sys = Tovrin1::Sys;
        // The 2D layer's quads find their shaders by name through the built world's script mapper, the global
        // manager the player loads from its main data.
        PersistentManager* files = GetPersistentManager();
        for (int32_t localID = 1; GetManagerPtrFromContext(kScriptMapperSlot) == nullptr && localID < 4096; ++localID)
            if (files->GetClassIDFromPathAndLocalID("mainData", localID) == ScriptMapper::kClassID)
                SetManagerPtrInContext(
                    kScriptMapperSlot,
                    files->ReadAndActivateObject(files->InstanceIDFromPathAndLocalID("mainData", localID)));
        Sys::eLayer::Init();
        Sys::cLayout::Setup();
        Tovrin1::Gui3D::InstallGui3DServices();
        Sys::cResources::Setup();
        Sys::cIconManager::Setup();
        Sys::cButtonReceiver::Setup();
        // The 2D layer's camera, which the list's divide camera copies.
        const Obj<TavroEngine::GameObject> manager = TavroEngine::GameObject::Create(System::String(u"GameManager"));
        const Obj<TavroEngine::GameObject> camera = TavroEngine::GameObject::Create(System::String(u"CameraGUI3D"));
        camera->AddComponent<TavroEngine::Camera>()->set_orthographic(true);
        camera->transform()->set_parent(manager->transform());
        ContentManifest manifest;
        const std::filesystem::path server = world.WorldFolder() / "server";
        if (!ReadContentManifest((server / "manifest.json").string(), manifest, m_Error))
            return;
        for (const char* name : {"Common", "Old_Common"}) {
            const Obj<TavroEngine::AssetBundle> bundle = Open(server, manifest, name);
            if (bundle == nullptr || !Sys::cResources::RegistAssetBundle(bundle, name)) {
                m_Error = std::string("no bundle ") + name;
                return;
            }
        }
        // The texture quads find their shader in the older screens' bundle; the common generators (windows,
        // buttons, texts) read the common bundle.
        Sys::cTexObj::Setup();
        Tovrin1::Common::cCommon::Setup();
        Sys::cTextObj::Setup();
        for (int32_t id = 1; id <= kIconKinds; ++id) {
            const std::string name = Sys::cIconManager::getName(Sys::eIcon::WEAPON, id, false);
            if (manifest.FindByName(name) == nullptr)
                continue; // a kind without an icon: its thumbnail's back takes the touch
            const Obj<TavroEngine::AssetBundle> bundle = Open(server, manifest, name);
            if (bundle != nullptr)
                Sys::cIconManager::instance()->keepAtlas(name, bundle->mainAsset().As<TavroEngine::GameObject>());
        }
    }
    // A bundle of the world opened from its file, as a finished download opens it.
    Obj<TavroEngine::AssetBundle> Open(const std::filesystem::path& server, const ContentManifest& manifest,
                                       const std::string& name) {
        const ContentManifestEntry* entry = manifest.FindByName(name);
        if (entry == nullptr)
            return nullptr;
        std::ifstream in(server / "iOS" / entry->md5, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WebStream* stream = TAVRO_NEW(WebStream, kMemFile)(nullptr, 0, 0);
        stream->Retain();
        stream->FeedDownloadData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
        UpdateWebStreams();
        stream->BlockUntilLoaded();
        if (stream->IsFailed())
            return nullptr;
        ::AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry->md5, true);
        if (bundle == nullptr)
            return nullptr;
        return Obj<TavroEngine::Object>(GetScriptingWrapper(bundle)).As<TavroEngine::AssetBundle>();
    }

    std::string m_Error;
};

// 1,000 weapons of the icon kinds in turn, with serials in the order obtained.
std::unique_ptr<cWeaponBox> MakeBox() {
    auto box = std::make_unique<cWeaponBox>();
    for (int32_t i = 0; i < kWeapons; ++i) {
        auto w = std::make_shared<cWeapon>();
        w->initialize(1 + (i * 7) % kIconKinds, box->nextSerial());
        box->addWeapon(std::move(w));
    }
    return box;
}

// A frame of the weapon screen: the player's script passes, the button registry, then the sequence's list step.
void Frame(const bench::BuiltMenuWorld& world, cWeaponList& list) {
    world.Frame();
    Tovrin1::Sys::cButtonReceiver::Update();
    list.update();
}

struct Figures {
    std::vector<double> list, plain, scroll, idle;
    int32_t frames = 0;
};

Figures Measure(const bench::BuiltMenuWorld& world, const cWeaponBox& box) {
    Figures f;
    for (int run = 0; run < 3; ++run) {
        // Built and scrolled to the end, as the equip sequence shows it and a person flicks through it.
        double start = ThreadSeconds();
        auto list = std::make_unique<cWeaponList>();
        list->set_Box(const_cast<cWeaponBox*>(&box));
        list->createView();
        Frame(world, *list);
        const Obj<Tovrin1::Sys::mbGuiScrollBar> bar = list->scrollBar();
        const float step = list->param()->Area.height() / 2;
        const float end = Tovrin1::Custom::ScrollMinimum(list->containerNumber(), *list->param());
        int32_t frames = 0;
        while (bar != nullptr && bar->ScrollPoint() > end && frames < 2000) {
            bar->set_ScrollPoint(std::max(bar->ScrollPoint() - step, end));
            bar->updateKnob();
            Frame(world, *list);
            ++frames;
        }
        f.list.push_back(ThreadSeconds() - start);
        f.frames = frames;

        // A few units a frame near the top, against a frame with nothing moved.
        bar->set_ScrollPoint(0);
        bar->updateKnob();
        for (int i = 0; i < 3; ++i)
            Frame(world, *list);
        double moving = 0, still = 0;
        for (int i = 0; i < 50; ++i) {
            start = ThreadSeconds();
            bar->set_ScrollPoint((i % 2) == 0 ? -4.0f : 0.0f);
            bar->updateKnob();
            Frame(world, *list);
            moving += ThreadSeconds() - start;
            start = ThreadSeconds();
            Frame(world, *list);
            still += ThreadSeconds() - start;
        }
        f.scroll.push_back(moving / 50);
        f.idle.push_back(still / 50);
        const Tovrin1::Custom::cScrollListParameter layout = *list->param();
        list.reset();
        world.Frame();

        // The plain loop: the same thumbnails made and placed in their grid slots.
        start = ThreadSeconds();
        std::vector<std::unique_ptr<cWeaponThumbnail>> thumbs;
        thumbs.reserve(size_t(kWeapons));
        for (int32_t i = 0; i < box.getNumber(); ++i) {
            auto t = std::make_unique<cWeaponThumbnail>(Tovrin1::Sys::eLayer::GUI_Divide);
            t->setPosition(layout.Layout, SlotPosition(i, layout, 0));
            t->setWeapon(box.getWeapon(i));
            thumbs.push_back(std::move(t));
        }
        f.plain.push_back(ThreadSeconds() - start);
        thumbs.clear();
        world.Frame();
    }
    return f;
}

void BM_WeaponListTargets(benchmark::State& state) {
    bench::BuiltMenuWorld& world = bench::BuiltMenuWorld::Get();
    if (!world.Ready()) {
        state.SkipWithError(world.Error().c_str());
        return;
    }
    if (const std::string& error = Layer2D::Get(world).Error(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::unique_ptr<cWeaponBox> box = MakeBox();
    for (auto _ : state) {
        const Figures f = Measure(world, *box);
        std::vector<double> over, scroll;
        for (size_t i = 0; i < f.list.size(); ++i) {
            over.push_back(f.list[i] / f.plain[i]);
            scroll.push_back(f.scroll[i] / f.idle[i]);
        }
        state.counters["weapon_list_over_plain"] = Median(over);
        state.counters["weapon_list_over_plain_min"] = *std::min_element(over.begin(), over.end());
        state.counters["weapon_list_scroll_over_idle"] = Median(scroll);
        state.counters["weapon_list_scroll_over_idle_min"] = *std::min_element(scroll.begin(), scroll.end());
        state.counters["weapon_list_ms"] = Median(f.list) * 1e3;
        state.counters["weapon_list_plain_ms"] = Median(f.plain) * 1e3;
        state.counters["weapon_list_idle_us"] = Median(f.idle) * 1e6;
        state.counters["weapon_list_scroll_frames"] = f.frames;
    }
}
BENCHMARK(BM_WeaponListTargets)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
