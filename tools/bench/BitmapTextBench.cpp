// The 2D layer's texts. A 300-character text with colour spans (save and restore), an outline and ruby, laid out and
// meshed by the bitmap-font renderer, against a plain loop that writes the same quads (looked up from the same glyph
// records) into reused arrays and fills one mesh with them: target within 3x ("layout_over_plain", reported by
// BM_BitmapTextTargets). A bitmap-string counter rewritten every frame into its object's mesh must allocate nothing
// ("allocs_per_frame" of BM_StringCounterFrame, which fails otherwise).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/shaders/PropertySheet.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"

namespace {

using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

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
    Tovrin1::Sys::cResources::Setup();
}

// A font of every printable ASCII character and the ruby's kana and kanji: em 24, glyphs 10 x 20, advance half
// an em, on a 256 x 256 sheet.
Ref<BitmapFont::Data> BenchFont() {
    std::u16string codes;
    for (char16_t c = 33; c < 127; ++c)
        codes += c;
    codes += u"\u304B\u3058\u3093\u5B57\u6F22";
    std::vector<uint8_t> b;
    auto put = [&](int v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(unsigned(v) >> 8));
    };
    put(0), put(0), put(0), put(24), put(20), put(int(codes.size())), put(256), put(256);
    int offset[256] = {}, size[256] = {};
    for (size_t i = 0; i < codes.size(); ++i)
        if (size[codes[i] >> 8]++ == 0)
            offset[codes[i] >> 8] = int(i);
    for (int k = 0; k < 256; ++k)
        put(offset[k]), put(size[k]);
    for (size_t i = 0; i < codes.size(); ++i) {
        put(codes[i]), put(2048), put(int(i % 16) * 12), put(int(i / 16) * 22);
        b.insert(b.end(), {0, 20, 10, 20});
    }
    b.push_back(0);
    std::string error;
    return BitmapFont::Data::Read(b, "bench font", error);
}

// 300 plain characters: an outline throughout, a red span and a ruby in every 30-character line.
std::u16string BenchText() {
    std::u16string text = u"[e#000000]";
    for (int line = 0; line < 10; ++line)
        text += u"ABCD [<c#ff4020]EFGHIJ[>] KLMNO {\u6F22\u5B57:\u304B\u3093\u3058} PQRSTUVW\n";
    return text;
}

struct Layout {
    Ref<BitmapFont::Renderer> renderer =
        MakeRef<BitmapFont::Renderer>("bench", 24.0f, 0.0f, 0.0f, BitmapFont::Align::LEFT,
                                      BitmapFont::VerticalAlign::TOP, 0.25f, 1.0f, 0.0f, 4.0f, 0.0f, 0.0f);
    std::u16string text = BenchText();
    Layout() { renderer->SetNewMesh(); }
    void Run() { renderer->SetText(text, Tovrin1::Sys::eOriginIs::LEFT_TOP); }
};

// The quads the renderer writes, each as its glyph, pen and colour; the loop turns them into vertices from the glyph
// records as the renderer does and fills one mesh.
struct PlainLoop {
    struct Quad {
        char16_t code;
        float x, y, scale;
        Color color;
    };
    std::vector<Quad> quads;
    Ref<BitmapFont::Data> font;
    Ref<System::Array<Vector3>> verts;
    Ref<System::Array<Vector2>> uvs;
    Ref<System::Array<Color>> cols;
    Ref<System::Array<int32_t>> indices;
    Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();

    explicit PlainLoop(Ref<BitmapFont::Data> data, int32_t count) : font(std::move(data)) {
        const std::u16string glyphs = u"ABCDEFGHIJ\u6F22\u5B57\u304B\u3093\u3058";
        for (int32_t i = 0; i < count; ++i)
            quads.push_back(
                {glyphs[size_t(i) % glyphs.size()], float(i % 30) * 12, -float(i / 30) * 24, 1, Color(1, 1, 1, 1)});
        verts = MakeRef<System::Array<Vector3>>(count * 4);
        uvs = MakeRef<System::Array<Vector2>>(count * 4);
        cols = MakeRef<System::Array<Color>>(count * 4);
        indices = MakeRef<System::Array<int32_t>>(count * 6);
        for (int32_t i = 0; i < count; ++i)
            for (int32_t k = 0; k < 6; ++k)
                (*indices)[i * 6 + k] = i * 4 + (k == 3 ? 2 : k == 4 ? 1 : k == 5 ? 3 : k);
    }
    ~PlainLoop() { TavroEngine::Object::DestroyImmediate(mesh); }
    void Run() {
        Vector3* v = verts->Data();
        Vector2* u = uvs->Data();
        Color* c = cols->Data();
        const float W = float(font->header.sheetWidth), H = float(font->header.sheetHeight);
        for (const Quad& q : quads) {
            const BitmapFont::Metric& m = *font->SearchMetric(q.code);
            const float x0 = q.x + q.scale * float(m.bearingX), x1 = x0 + q.scale * float(m.width);
            const float y0 = q.y + q.scale * float(m.bearingY), y1 = y0 - q.scale * float(m.height);
            const float uL = (2 * float(m.u) - 1) / (2 * W), uR = uL + (2 * float(m.width) + 1) / (2 * W);
            const float vT = (2 * (H - float(m.v)) + 1) / (2 * H), vB = vT - (2 * float(m.height) + 2) / (2 * H);
            v[0] = Vector3(x1, y0, 0), v[1] = Vector3(x1, y1, 0), v[2] = Vector3(x0, y0, 0), v[3] = Vector3(x0, y1, 0);
            u[0] = Vector2(uR, vT), u[1] = Vector2(uR, vB), u[2] = Vector2(uL, vT), u[3] = Vector2(uL, vB);
            c[0] = c[1] = c[2] = c[3] = q.color;
            v += 4, u += 4, c += 4;
        }
        mesh->Clear();
        mesh->set_vertices(verts);
        mesh->set_uv(uvs);
        mesh->set_colors(cols);
        mesh->set_triangles(indices);
        mesh->RecalculateBounds();
    }
};

struct Fonts {
    Fonts() {
        EnsureEngine();
        BitmapFont::Renderer::Install(BenchFont(), nullptr);
    }
};

void BM_BitmapTextLayout(benchmark::State& state) {
    Fonts fonts;
    Layout layout;
    for (auto _ : state)
        layout.Run();
    state.counters["quads"] = double(layout.renderer->mesh()->vertexCount() / 4);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_BitmapTextLayout);

void BM_BitmapTextPlainLoop(benchmark::State& state) {
    Fonts fonts;
    Layout layout;
    layout.Run();
    PlainLoop loop(BitmapFont::Renderer::Setup(), layout.renderer->mesh()->vertexCount() / 4);
    for (auto _ : state)
        loop.Run();
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_BitmapTextPlainLoop);

// A counter in a bitmap string, rewritten into its object's mesh every frame: the digits change, the length stays.
void BM_StringCounterFrame(benchmark::State& state) {
    EnsureEngine();
    Tovrin1::Common::cCommonString::Setup();
    using Tovrin1::Common::eFont;
    Obj<TavroEngine::GameObject> counter = Tovrin1::Common::cCommonString::GenerateObj(
        eFont::HTECHNO1, System::String(u"[c#FFC600]00000"), Tovrin1::Sys::eOriginIs::CENTER);
    const System::String digits[10] = {System::String(u"[c#FFC600]10000"), System::String(u"[c#FFC600]21111"),
                                       System::String(u"[c#FFC600]32222"), System::String(u"[c#FFC600]43333"),
                                       System::String(u"[c#FFC600]54444"), System::String(u"[c#FFC600]65555"),
                                       System::String(u"[c#FFC600]76666"), System::String(u"[c#FFC600]87777"),
                                       System::String(u"[c#FFC600]98888"), System::String(u"[c#FFC600]09999")};
    // One frame first, so the kept lists and arrays have their size.
    Tovrin1::Common::cCommonString::ChangeObj(eFont::HTECHNO1, counter, digits[0], Tovrin1::Sys::eOriginIs::CENTER);
    uint64_t allocations = 0;
    size_t frame = 0;
    for (auto _ : state) {
        const uint64_t before = GetThreadHeapAllocationCount();
        Tovrin1::Common::cCommonString::ChangeObj(eFont::HTECHNO1, counter, digits[frame++ % 10],
                                                  Tovrin1::Sys::eOriginIs::CENTER);
        allocations += GetThreadHeapAllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
    if (allocations != 0)
        state.SkipWithError("a counter frame allocated");
    TavroEngine::Object::DestroyImmediate(counter);
    Tovrin1::Common::cCommonString::Remove();
}
BENCHMARK(BM_StringCounterFrame);

// The target as a ratio of times taken in this process, one after the other.
void BM_BitmapTextTargets(benchmark::State& state) {
    Fonts fonts;
    Layout layout;
    layout.Run();
    PlainLoop loop(BitmapFont::Renderer::Setup(), layout.renderer->mesh()->vertexCount() / 4);
    using Clock = std::chrono::steady_clock;
    const auto time = [](auto&& work) {
        constexpr int kRuns = 200;
        const auto start = Clock::now();
        for (int i = 0; i < kRuns; ++i)
            work();
        return std::chrono::duration<double>(Clock::now() - start).count() / kRuns;
    };
    double plain = 0, laidOut = 0;
    for (auto _ : state) {
        plain = time([&] { loop.Run(); });
        laidOut = time([&] { layout.Run(); });
    }
    state.counters["layout_over_plain"] = laidOut / plain;
}
BENCHMARK(BM_BitmapTextTargets)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
