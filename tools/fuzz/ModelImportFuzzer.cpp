// libFuzzer target: the content builder's model import. The first byte picks the form: bit 0 an OBJ ("Model.obj")
// or a glTF, bit 2 a binary glTF ("Model.glb") instead of its text ("Model.gltf"), bit 1 generic clips (sampled as
// for an animator) instead of legacy ones on an Animation. The rest is the file, written into a fresh content folder
// under "models/"; for an OBJ, whatever follows a line "#mtl" is its material library "Model.mtl" (a glTF's buffers
// come as data URIs). The import runs with the builder's bounds; any input must end in a model or a refusal with a
// reason, and every object made is destroyed again. Built by scripts/fuzz.sh (see docs/fuzzing.md); the seeds are
// tools/fuzz/inputs/ModelImportFuzzer-*.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ModelImport.h"
#include "tools/fuzz/FuzzEngine.h"

namespace fs = std::filesystem;

// assimp (a Debian library: not instrumented, built without frame pointers, its importers' functions not exported)
// leaks what an importer was building when it throws on a bad file, inside the library. That leak is suppressed by
// the one exported function every importer's reading runs under, BaseImporter::ReadFile: leaks of the builder's own
// code, and of assimp's post-processing (run from Importer::ReadFile after it), are still reported. Seeing that
// frame through assimp's frames takes the slow unwinder, for this target only.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:Assimp::BaseImporter::ReadFile\n";
}
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size < 1)
        return 0;
    const uint8_t form = data[0];
    const bool obj = (form & 1) != 0;
    const bool generic = (form & 2) != 0;
    const bool binary = !obj && (form & 4) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string library;
    if (obj) {
        const size_t split = text.find("\n#mtl\n");
        if (split != std::string::npos) {
            library = text.substr(split + 6);
            text.resize(split + 1);
        }
    }

    static const fs::path content = fs::path(FuzzTemporaryFolder()) / "content";
    std::error_code ec;
    fs::remove_all(content, ec);
    fs::create_directories(content / "models", ec);
    const std::string name = obj ? "Model.obj" : binary ? "Model.glb" : "Model.gltf";
    if (!WriteFuzzFile((content / "models" / name).string(), reinterpret_cast<const uint8_t*>(text.data()),
                       text.size()))
        return 0;
    if (obj && !library.empty() &&
        !WriteFuzzFile((content / "models" / "Model.mtl").string(), reinterpret_cast<const uint8_t*>(library.data()),
                       library.size()))
        return 0;

    ModelImportSettings settings; // the builder's bounds
    settings.legacyAnimation = !generic;
    ImportedModel model;
    std::string error;
    if (!ImportModel(content.string(), "models/" + name, "Model", settings, model, error)) {
        if (error.empty())
            std::abort(); // a refusal always says why
        if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
            std::fprintf(stderr, "refused: %s\n", error.c_str());
        return 0;
    }
    if (model.root == nullptr)
        std::abort();
    if (generic)
        for (AnimationClip* clip : model.clips)
            if (!MakeGenericClip(*clip, 30, false, error) && error.empty())
                std::abort();
    if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
        std::fprintf(stderr, "imported: %zu meshes, %zu clips\n", model.meshes.size(), model.clips.size());
    std::vector<int32_t> ids{model.root->GetInstanceID()};
    for (Object* o : model.objects)
        ids.push_back(o->GetInstanceID());
    DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
    return 0;
}
