// The graphics script API's hot paths: Mesh.vertices read and written for 65,000 vertices against copying the same
// bytes (the target is within 2x of the copy), and Material.SetFloat by property name against by property ID. Also
// the shader-language parse behind Material's text constructor, over every shader of the game's content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderParser.h"

namespace {

// Times mesh vertex and material float calls through the script-facing classes, with raw memcpy
// loops as the yardstick for the vertex part. The mesh and material benchmarks call EnsureEngine
// first, build their objects before the timed loop and destroy them after it, so creation and
// teardown stay out of the figures. MakeVertices feeds the same data to the copy and mesh
// benchmarks, which also count bytes by the same formula, so their rates can be read side by side.
// The shader benchmark loads its files into memory first and times the parsing alone.
constexpr int32_t kVertexCount = 65000;

// The property name _Cutoff has to stay in step with the strings in the two SetFloat benchmarks,
// which use it on a material built from this text.
const char kShader[] = "Shader \"Bench/Unlit\" {\n"
                       "  Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _Cutoff (\"Cutoff\", Float) = 0.5 }\n"
                       "  SubShader { Pass { Color [_Color] } }\n"
                       "}\n";

// Google Benchmark enters a benchmark function several times while it settles on an iteration
// count, and several benchmarks share this process, so the static flag limits start-up to one run.
// The flag is a plain bool without a lock, which suits benchmarks that run on one thread.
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
}

// The contents follow from the index alone, so each caller gets identical data: vertex 20 is (20,
// 6, 7).
Ref<System::Array<TavroEngine::Vector3>> MakeVertices() {
    auto vertices = MakeRef<System::Array<TavroEngine::Vector3>>(kVertexCount);
    for (int32_t i = 0; i < kVertexCount; ++i)
        (*vertices)[i] = TavroEngine::Vector3(float(i), float(i % 7), float(i % 13));
    return vertices;
}

// The baseline: the same bytes copied into a buffer of their own (what a set has to move at least) and out of it
// into a new array (what a get has to make at least).
void BM_CopyVertexBytes(benchmark::State& state) {
    Ref<System::Array<TavroEngine::Vector3>> vertices = MakeVertices();
    // Allocated and zero-filled before the loop, so the timed part is the copy into memory that
    // has already been touched.
    std::vector<uint8_t> buffer(size_t(kVertexCount) * sizeof(TavroEngine::Vector3));
    for (auto _ : state) {
        std::memcpy(buffer.data(), vertices->Data(), buffer.size());
        benchmark::ClobberMemory();
    }
    // The library expects the total over the whole run, not the bytes of one iteration, hence the
    // product.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}
BENCHMARK(BM_CopyVertexBytes);

void BM_CopyVertexBytesIntoNewArray(benchmark::State& state) {
    Ref<System::Array<TavroEngine::Vector3>> vertices = MakeVertices();
    for (auto _ : state) {
        // The allocation belongs inside the loop here, because a getter that returns a new array
        // has to pay for one too.
        auto copy = MakeRef<System::Array<TavroEngine::Vector3>>(kVertexCount);
        std::memcpy(copy->Data(), vertices->Data(), size_t(kVertexCount) * sizeof(TavroEngine::Vector3));
        benchmark::DoNotOptimize(copy.Get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kVertexCount * int64_t(sizeof(TavroEngine::Vector3)));
}
BENCHMARK(BM_CopyVertexBytesIntoNewArray);

void BM_MeshVerticesSet(benchmark::State& state) {
    EnsureEngine();
    Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    Ref<System::Array<TavroEngine::Vector3>> vertices = MakeVertices();
    for (auto _ : state)
        mesh->set_vertices(vertices);
    state.SetBytesProcessed(int64_t(state.iterations()) * kVertexCount * int64_t(sizeof(TavroEngine::Vector3)));
    // The function is entered more than once per run, so each entry has to dispose of the mesh it
    // made.
    TavroEngine::Object::DestroyImmediate(mesh);
}
BENCHMARK(BM_MeshVerticesSet);

void BM_MeshVerticesGet(benchmark::State& state) {
    EnsureEngine();
    Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    // Filled once before timing, so the loop measures reads of a mesh that already holds its
    // vertices.
    mesh->set_vertices(MakeVertices());
    for (auto _ : state) {
        Ref<System::Array<TavroEngine::Vector3>> read = mesh->vertices();
        benchmark::DoNotOptimize(read.Get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kVertexCount * int64_t(sizeof(TavroEngine::Vector3)));
    TavroEngine::Object::DestroyImmediate(mesh);
}
BENCHMARK(BM_MeshVerticesGet);

void BM_MaterialSetFloatByName(benchmark::State& state) {
    EnsureEngine();
    Obj<TavroEngine::Material> material = TavroEngine::Material::Create(System::String::FromUTF8(kShader));
    // Built once outside the loop, so the cost of making the string is not charged to SetFloat.
    const System::String name(u"_Cutoff");
    float value = 0.0f;
    for (auto _ : state)
        material->SetFloat(name, value += 1.0f);
    TavroEngine::Object::DestroyImmediate(material);
}
BENCHMARK(BM_MaterialSetFloatByName);

void BM_MaterialSetFloatByID(benchmark::State& state) {
    EnsureEngine();
    Obj<TavroEngine::Material> material = TavroEngine::Material::Create(System::String::FromUTF8(kShader));
    // The name is turned into an ID once, ahead of the loop; the gap to the by-name benchmark is
    // therefore what passing a name costs on each call.
    const int32_t id = TavroEngine::Shader::PropertyToID(System::String(u"_Cutoff"));
    float value = 0.0f;
    for (auto _ : state)
        material->SetFloat(id, value += 1.0f);
    TavroEngine::Object::DestroyImmediate(material);
}
BENCHMARK(BM_MaterialSetFloatByID);

// Parses every shader text of the game's content once per iteration, as the GL ES renderer (type 8) would.
void BM_ParseContentShaders(benchmark::State& state) {
    EnsureEngine();
    std::vector<std::string> texts;
    // Looks at this one directory without descending into subdirectories, and throws if the
    // directory does not exist.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TAVRO_SOURCE_DIR) / "content/shaders")) {
        if (entry.path().extension() != ".shader")
            continue;
        // Binary mode keeps the bytes as they are on disk, without newline translation, so the
        // byte count matches the files on every platform.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    // Directory iteration has no specified order; sorting by content gives the same parse order on
    // each run and machine.
    std::sort(texts.begin(), texts.end());
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // A fresh error list for each text, so messages from one shader do not pile up into
            // the next.
            Tincture::ShaderErrors errors;
            auto parsed = Tincture::ParseShaderSource(text.data(), text.size(), 8, errors);
            benchmark::DoNotOptimize(parsed.get());
            bytes += int64_t(text.size());
        }
    }
    // Already a total, since the inner loop adds each text's size on every pass; it must not be
    // multiplied by the iteration count again.
    state.SetBytesProcessed(bytes);
    state.counters["shaders"] = double(texts.size());
}
BENCHMARK(BM_ParseContentShaders);

} // namespace
