// The UI kit's panel frame on one panel of 1,000 atlas sprites (simple sprites, 40 to a row, one atlas) and 100
// labels of a bitmap font (11 characters each): a full rebuild (every widget refills and retransforms its quads, the
// panel re-batches them into its two draw calls and the meshes are built) against a plain loop that writes as many
// vertices, coordinates and colours into reused arrays and fills one mesh with them; and a frame in which nothing
// changed, which must allocate nothing. Targets: the rebuild within 4x the plain loop ("rebuild_over_plain"), the
// unchanged frame under 0.2 of a rebuild
// ("unchanged_over_rebuild"), both reported by BM_PanelTargets.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/EngineStartup.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/uikit/BMFont.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UISprite.h"
#include "tools/bench/BenchClock.h"

namespace {

// UIPANELBENCH_ITERATIONS=n runs each benchmark but the targets for exactly n iterations in one go: two runs of
// different n under callgrind then give a frame's instructions as the difference over the difference in n (the
// scene's set-up is paid once per run and cancels out).
benchmark::internal::Benchmark* Register(const char* name, void (*function)(benchmark::State&)) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, function);
    if (const char* n = std::getenv("UIPANELBENCH_ITERATIONS"))
        b->Iterations(std::atoi(n));
    return b;
}

constexpr int32_t kSprites = 1000;
constexpr int32_t kLabels = 100;

const char kShader[] = "Shader \"Unlit/Transparent Colored\" {\n"
                       "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                       "  SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } }\n"
                       "}\n";

TimeManager* g_Time = nullptr;

void EnsureEngine() {
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    RegisterScriptingClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeScriptingClassesLate();
    ScriptingRuntimeStart(0, nullptr);
    Tincture::InitializeGlobalProperties();
    RegisterBuiltinTagsAndLayers();
    RegisterRenderScriptBindings();
    auto* scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, scripts);
    GetScriptMapper().AddShader(::Shader::CreateShaderFromText(kShader));
    g_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, g_Time);
    SetManagerPtrInContext(kDelayedCallManagerSlot, Object::Produce(DelayedCallManager::kClassID, 0, kMemManager,
                                                                    ObjectCreationMode::CreateDefault));
}

// One engine frame of the behaviours: starts, updates, late updates (the panels' pass).
void Frame() {
    g_Time->AdvanceFrame();
    GetBehaviourManager()->Update();
    GetLateBehaviourManager()->Update();
}

struct SpriteScene {
    Obj<TavroEngine::GameObject> root;
    Obj<UIPanel> panel;
    std::vector<Obj<UIWidget>> widgets;

    SpriteScene() {
        Obj<TavroEngine::Material> mat =
            TavroEngine::Material::Create(TavroEngine::Shader::Find(System::String(u"Unlit/Transparent Colored")));
        Obj<TavroEngine::Texture2D> page = TavroEngine::Texture2D::Create(64, 64);
        mat->set_mainTexture(page);
        root = TavroEngine::GameObject::Create(System::String(u"Atlas"));
        Obj<UIAtlas> atlas = root->AddComponent<UIAtlas>();
        atlas->set_spriteMaterial(mat);
        auto data = MakeRef<UISpriteData>();
        data->name = System::String(u"icon");
        data->SetRect(0, 0, 16, 16);
        atlas->spriteList()->Add(data);

        panel = TavroEngine::GameObject::Create(System::String(u"Panel"))->AddComponent<UIPanel>();
        panel->transform()->SetParent(root->transform(), false);
        for (int32_t i = 0; i < kSprites; ++i) {
            Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"Sprite"));
            go->transform()->SetParent(panel->transform(), false);
            go->transform()->set_localPosition(TavroEngine::Vector3(float(i % 40) * 12, float(i / 40) * 12, 0));
            Obj<UISprite> s = go->AddComponent<UISprite>();
            s->set_atlas(atlas);
            s->set_spriteName(System::String(u"icon"));
            s->SetDimensions(10, 10);
            widgets.push_back(s);
        }

        // A bitmap font with a glyph for every printable ASCII character, 8 x 12 on a 256 x 128 sheet.
        Obj<UIFont> font = TavroEngine::GameObject::Create(System::String(u"Font"))->AddComponent<UIFont>();
        font->transform()->SetParent(root->transform(), false);
        Obj<TavroEngine::Material> fontMat =
            TavroEngine::Material::Create(TavroEngine::Shader::Find(System::String(u"Unlit/Transparent Colored")));
        fontMat->set_mainTexture(TavroEngine::Texture2D::Create(256, 128));
        font->set_material(fontMat);
        BMFont& glyphs = *font->mFont;
        glyphs.set_texWidth(256);
        glyphs.set_texHeight(128);
        for (int32_t c = 32; c < 127; ++c) {
            BMGlyph* g = glyphs.GetGlyph(c, true);
            g->x = (c % 16) * 16;
            g->y = (c / 16 % 8) * 16;
            g->width = 8;
            g->height = 12;
            g->advance = 10;
        }
        for (int32_t i = 0; i < kLabels; ++i) {
            Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(u"Label"));
            go->transform()->SetParent(panel->transform(), false);
            go->transform()->set_localPosition(TavroEngine::Vector3(float(i % 5) * 120, -20 - float(i / 5) * 20, 0));
            Obj<UILabel> label = go->AddComponent<UILabel>();
            label->set_bitmapFont(font);
            label->SetDimensions(120, 20);
            label->set_depth(1);
            label->set_text(System::String::Format(u"Score {0:D5}", i * 37));
            widgets.push_back(label);
        }
        Frame();
        Frame();
        Frame();
    }
    ~SpriteScene() {
        TavroEngine::Object::DestroyImmediate(root);
        UIDrawCall::ReleaseAll();
        FlushDeferredScriptReleases();
    }
    int32_t triangles() const {
        int32_t n = 0;
        for (int32_t i = 0; i < panel->drawCalls.size; ++i)
            n += panel->drawCalls[i]->triangles();
        return n;
    }
    void FullRebuild() { Rebuild(0, widgets.size()); }
    // Widgets first .. last - 1 refilled (the sprites come first, then the labels), every draw call rebuilt.
    void Rebuild(size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            widgets[i]->MarkAsChanged();
        panel->RebuildAllDrawCalls();
        Frame();
    }
};

// The baseline: the quads written straight into arrays kept across frames, then one mesh filled from them.
struct PlainLoop {
    int32_t quads;
    Ref<System::Array<TavroEngine::Vector3>> verts;
    Ref<System::Array<TavroEngine::Vector2>> uvs;
    Ref<System::Array<TavroEngine::Color32>> cols;
    Ref<System::Array<int32_t>> indices;
    Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();

    explicit PlainLoop(int32_t quadCount)
        : quads(quadCount), verts(MakeRef<System::Array<TavroEngine::Vector3>>(quadCount * 4)),
          uvs(MakeRef<System::Array<TavroEngine::Vector2>>(quadCount * 4)),
          cols(MakeRef<System::Array<TavroEngine::Color32>>(quadCount * 4)),
          indices(MakeRef<System::Array<int32_t>>(quadCount * 6)) {
        for (int32_t i = 0; i < quads; ++i)
            for (int32_t k = 0; k < 6; ++k)
                (*indices)[i * 6 + k] = i * 4 + (k == 3 ? 2 : k == 4 ? 3 : k == 5 ? 0 : k);
    }
    ~PlainLoop() { TavroEngine::Object::DestroyImmediate(mesh); }
    void Run() {
        TavroEngine::Vector3* v = verts->Data();
        TavroEngine::Vector2* u = uvs->Data();
        TavroEngine::Color32* c = cols->Data();
        for (int32_t i = 0; i < quads; ++i) {
            const float x = float(i % 40) * 12 - 5, y = float(i / 40) * 12 - 5;
            v[0] = TavroEngine::Vector3(x, y, 0);
            v[1] = TavroEngine::Vector3(x, y + 10, 0);
            v[2] = TavroEngine::Vector3(x + 10, y + 10, 0);
            v[3] = TavroEngine::Vector3(x + 10, y, 0);
            u[0] = TavroEngine::Vector2(0, 0.75f);
            u[1] = TavroEngine::Vector2(0, 1);
            u[2] = TavroEngine::Vector2(0.25f, 1);
            u[3] = TavroEngine::Vector2(0.25f, 0.75f);
            for (int k = 0; k < 4; ++k)
                c[k] = TavroEngine::Color32(255, 255, 255, 255);
            v += 4;
            u += 4;
            c += 4;
        }
        mesh->set_vertices(verts);
        mesh->set_uv(uvs);
        mesh->set_colors32(cols);
        mesh->set_triangles(indices);
    }
};

// The quads the scene draws: 1,000 sprites and the labels' printed characters.
int32_t SceneQuads() {
    static int32_t quads = 0;
    if (quads == 0) {
        SpriteScene scene;
        quads = scene.triangles() / 2;
    }
    return quads;
}

void BM_PlainVertexLoop(benchmark::State& state) {
    EnsureEngine();
    PlainLoop loop(SceneQuads());
    for (auto _ : state)
        loop.Run();
    state.SetItemsProcessed(state.iterations() * loop.quads);
}
const auto* const kRegisteredPlainLoop = Register("BM_PlainVertexLoop", BM_PlainVertexLoop);

void BM_PanelFullRebuild(benchmark::State& state) {
    EnsureEngine();
    SpriteScene scene;
    if (scene.triangles() != (kSprites + kLabels * 10) * 2 || scene.panel->drawCalls.size != 2) // a space draws nothing
        state.SkipWithError("the sprites and labels are not drawn");
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = GetThreadHeapAllocationCount();
        scene.FullRebuild();
        allocations += GetThreadHeapAllocationCount() - before;
    }
    // What a rebuild allocates (its draw calls' materials are made again), for reading beside the time.
    state.counters["allocs_per_rebuild"] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
}
const auto* const kRegisteredFullRebuild = Register("BM_PanelFullRebuild", BM_PanelFullRebuild);

// A rebuild in which only the sprites, or only the labels, refill their geometry (the rest keep theirs): the share
// of each kind's refill (transform, atlas entry, quads; or the label's text layout and glyph quads) in a rebuild.
void BM_PanelRebuildSpritesOnly(benchmark::State& state) {
    EnsureEngine();
    SpriteScene scene;
    for (auto _ : state)
        scene.Rebuild(0, size_t(kSprites));
    state.SetItemsProcessed(state.iterations() * kSprites);
}
const auto* const kRegisteredRebuildSpritesOnly = Register("BM_PanelRebuildSpritesOnly", BM_PanelRebuildSpritesOnly);
void BM_PanelRebuildLabelsOnly(benchmark::State& state) {
    EnsureEngine();
    SpriteScene scene;
    for (auto _ : state)
        scene.Rebuild(size_t(kSprites), scene.widgets.size());
    state.SetItemsProcessed(state.iterations() * kLabels);
}
const auto* const kRegisteredRebuildLabelsOnly = Register("BM_PanelRebuildLabelsOnly", BM_PanelRebuildLabelsOnly);

// The panel's part of a rebuild alone: the widgets keep their geometry; every draw call is refilled and its mesh built.
void BM_PanelRebatch(benchmark::State& state) {
    EnsureEngine();
    SpriteScene scene;
    for (auto _ : state) {
        scene.panel->RebuildAllDrawCalls();
        Frame();
    }
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
}
const auto* const kRegisteredRebatch = Register("BM_PanelRebatch", BM_PanelRebatch);

void BM_PanelUnchangedFrame(benchmark::State& state) {
    EnsureEngine();
    SpriteScene scene;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = GetThreadHeapAllocationCount();
        Frame();
        allocations += GetThreadHeapAllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
    if (allocations != 0)
        state.SkipWithError("an unchanged frame allocated");
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
}
const auto* const kRegisteredUnchangedFrame = Register("BM_PanelUnchangedFrame", BM_PanelUnchangedFrame);

// The two targets as ratios of the thread CPU times of the three, taken in turn (five of each per round, twenty
// rounds per iteration), so the shared machine's load falls on all three alike.
void BM_PanelTargets(benchmark::State& state) {
    EnsureEngine();
    SpriteScene scene;
    PlainLoop loop(SceneQuads());
    const auto time = [](auto&& work) {
        const double start = ThreadSeconds();
        for (int i = 0; i < 5; ++i)
            work();
        return ThreadSeconds() - start;
    };
    double plain = 0, rebuild = 0, unchanged = 0;
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            plain += time([&] { loop.Run(); });
            rebuild += time([&] { scene.FullRebuild(); });
            unchanged += time([&] { Frame(); });
        }
    }
    state.counters["rebuild_over_plain"] = rebuild / plain;
    state.counters["unchanged_over_rebuild"] = unchanged / rebuild;
}
BENCHMARK(BM_PanelTargets)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
