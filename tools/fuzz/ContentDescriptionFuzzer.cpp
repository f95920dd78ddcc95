// libFuzzer target: the content builder's description reader. The input is a content description ("content.json")
// built into a fresh output folder: bundles with every asset kind, prefabs and levels described field by field
// through the classes' own transfers, script objects with data-file rows, references by path. Any input must end
// in a build or a refusal with a reason; a crash, a sanitizer report or a refusal without a reason is a finding.
// Source files the input may name: "data/rows.json" (rows of a table), "text/a.txt", "icons/a.png" (a small PNG),
// "models/riders/Rider.gltf" (the generated rider), "animators/rider.json" and "animators/upper.mask.json" (a
// controller over its clips), "shaders/Tavro_VertexColorLit.shader" (the models' default shader, a stand-in).
// Built by scripts/fuzz.sh (see docs/fuzzing.md); the seeds are tools/fuzz/inputs/ContentDescriptionFuzzer-*.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/AnimationModule.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/fuzz/FuzzEngine.h"
#include "tools/modelgen/ModelGen.h"

namespace fs = std::filesystem;

namespace {

// A 1x1 PNG made of its bytes here, so the harness reads nothing from outside.
const unsigned char kPixel[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xdf, 0xe0, 0xf0, 0x1f, 0x00, 0x07, 0x00, 0x02, 0xbf,
    0x2b, 0xd7, 0xc7, 0xe2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The engine as the builder program starts it: the player's classes and those of the modules the builder writes
// (audio, fonts, sprites, animation); without them every build stops at the first class check. The animation
// module's internal calls come first, as in the other targets' start-up (the game's script classes need them).
void StartBuilderEngine() {
    static const bool started = (InitializeAnimationModule(), ContentBuilderStartEngine(), true);
    (void)started;
}

const fs::path& SourceFolder() {
    static const fs::path folder = [] {
        const fs::path src = fs::path(FuzzTemporaryFolder()) / "content";
        fs::create_directories(src / "data");
        fs::create_directories(src / "text");
        fs::create_directories(src / "icons");
        std::ofstream(src / "data" / "rows.json") << R"([{"abName": "", "clip0": "a", "fin": 1}, {"clip0": "b"}])";
        std::ofstream(src / "text" / "a.txt") << "text";
        std::ofstream(src / "icons" / "a.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kPixel), sizeof(kPixel));
        // The generated rider (clips idle, lean_left, lean_right, jump), a controller over them with a mask kept in
        // a file of its own, and a stand-in for the models' default shader.
        for (const modelgen::ModelDef& def : modelgen::AllModels())
            if (def.name == "Rider")
                for (const modelgen::GeneratedFile& f : modelgen::WriteModel(def)) {
                    fs::create_directories((src / "models" / f.path).parent_path());
                    std::ofstream(src / "models" / f.path, std::ios::binary) << f.bytes;
                }
        fs::create_directories(src / "animators");
        std::ofstream(src / "animators" / "upper.mask.json") << R"({"Hips/Spine": 1, "Hips/Spine/Head": 0.5})";
        std::ofstream(src / "animators" / "rider.json") << R"({"parameters": [{"name": "Jump", "type": "trigger"}],
            "masks": {"Upper": "animators/upper.mask.json"}, "layers": [{"name": "Base", "defaultState": "Ride",
            "states": [{"name": "Ride", "clip": "idle", "transitions": [{"to": "Jump", "conditions": [
            {"parameter": "Jump", "mode": "if"}]}]}, {"name": "Jump", "clip": "jump", "loop": false,
            "transitions": [{"to": "Ride", "exitTime": 0.9}]}]}, {"name": "Upper", "mask": "Upper", "weight": 0.5,
            "states": [{"name": "Lean", "clip": "lean_left"}]}]})";
        fs::create_directories(src / "shaders");
        std::ofstream(src / "shaders" / "Tavro_VertexColorLit.shader")
            << R"(Shader "Fuzz/Plain" { SubShader { Pass { } } })";
        return src;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartBuilderEngine();
    const fs::path& src = SourceFolder();
    if (!WriteFuzzFile((src / "content.json").string(), data, size))
        return 0;
    const fs::path out = fs::path(FuzzTemporaryFolder()) / "out";
    std::error_code ec;
    fs::remove_all(out, ec);
    ContentBuildReport report;
    std::string error;
    const bool built = BuildContent(src.string(), out.string(), report, error);
    if (!built && error.empty())
        std::abort(); // a refusal always says why
    if (!built && std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
        std::fprintf(stderr, "refused: %s\n", error.c_str());
    return 0;
}
