// libFuzzer target: the content builder's animator-controller descriptions. The input is JSON: an object is built
// into a fresh AnimatorController over the generated rider's clips (idle, lean_left, lean_right, jump), sampled for
// the animator once at start-up, and a controller that builds plays a few frames on the rider; an array is a clip's
// event list, added to the jump clip and taken off again. Any input must end in a controller or a refusal with a
// reason; a refused controller keeps no constant. Built by
// scripts/fuzz.sh (see docs/fuzzing.md); the seeds are tools/fuzz/inputs/AnimatorDescriptionFuzzer-*.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ModelImport.h"
#include "tools/fuzz/FuzzEngine.h"
#include "tools/modelgen/ModelGen.h"

namespace fs = std::filesystem;

namespace {

GameObject* g_Rider = nullptr;

// The rider's clips made generic, as the builder makes them for an animator; the rest of the import stays alive, its
// root active, so a built controller can be played on it.
const std::map<std::string, AnimationClip*>& Clips() {
    static const std::map<std::string, AnimationClip*> clips = [] {
        std::map<std::string, AnimationClip*> byName;
        const fs::path content = fs::path(FuzzTemporaryFolder()) / "content";
        for (const modelgen::ModelDef& def : modelgen::AllModels()) {
            if (def.name != "Rider")
                continue;
            for (const modelgen::GeneratedFile& f : modelgen::WriteModel(def)) {
                fs::create_directories((content / f.path).parent_path());
                WriteFuzzFile((content / f.path).string(), reinterpret_cast<const uint8_t*>(f.bytes.data()),
                              f.bytes.size());
            }
        }
        ModelImportSettings settings;
        settings.legacyAnimation = false;
        static ImportedModel model;
        std::string error;
        if (!ImportModel(content.string(), "riders/Rider.gltf", "Rider", settings, model, error)) {
            std::fprintf(stderr, "AnimatorDescriptionFuzzer: %s\n", error.c_str());
            std::abort();
        }
        for (AnimationClip* clip : model.clips) {
            if (!MakeGenericClip(*clip, 30, false, error)) {
                std::fprintf(stderr, "AnimatorDescriptionFuzzer: %s\n", error.c_str());
                std::abort();
            }
            byName[clip->GetName()] = clip;
        }
        g_Rider = model.root;
        g_Rider->Activate();
        return byName;
    }();
    return clips;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    const std::map<std::string, AnimationClip*>& clips = Clips();
    ios::JsonValue desc;
    std::string error;
    if (!ios::ParseJson(std::string(reinterpret_cast<const char*>(data), size), desc, error))
        return 0;
    error.clear();
    if (desc.type == ios::JsonValue::Type::kArray) {
        auto jump = clips.find("jump");
        if (jump == clips.end())
            std::abort();
        const bool added = AddClipEvents(desc, "events.json", *jump->second, error);
        if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
            std::fprintf(stderr, "%s\n", added ? "added" : error.c_str());
        if (!added && error.empty())
            std::abort();
        jump->second->m_Events.clear();
        return 0;
    }
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    controller->Reset();
    const bool built = BuildAnimatorController(desc, "controller.json", clips, *controller, error);
    if (built ? controller->GetAsset() == nullptr : error.empty() || controller->GetAsset() != nullptr)
        std::abort();
    if (std::getenv("TAVRO_FUZZ_SHOW_REFUSALS") != nullptr)
        std::fprintf(stderr, "%s\n", built ? "built" : error.c_str());
    if (built) {
        // Played for a few frames on the rider, as a built prefab's animator plays it in the player.
        auto* animator = static_cast<Animator*>(
            Object::Produce(Animator::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        animator->Reset();
        g_Rider->AttachComponent(*animator);
        animator->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animator->SetController(controller);
        for (float dt : {0.0f, 0.1f, 0.5f, 2.0f})
            animator->Update(dt);
        DestroyObjectImmediate(animator);
    }
    const int32_t id = controller->GetInstanceID();
    DestroyObjectsWithHierarchies(&id, 1);
    return 0;
}
