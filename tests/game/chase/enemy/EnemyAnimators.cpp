/*
 * Builds an animator controller from content files and puts it on an animator made in a test. The
 * first call for a controller imports the model, converts its clips, reads the animator
 * description and builds from both. Later calls take the finished controller from a static map and
 * go straight to the assignment. A failing step reports a test failure and returns false.
 */
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/bindings/BindingSupport.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/contentbuilder/ModelImport.h"

#include <gtest/gtest.h>

#include <map>

namespace ChaseStageTests {

namespace {
// The comma expression sets up the animation module during static initialization, ahead of the
// clip and controller work below.
const bool g_EnemyAnimation = (InitializeAnimationModule(), true);
constexpr const char* kContent = TAVRO_SOURCE_DIR "/content";
} // namespace

bool AttachContentAnimator(const Obj<TavroEngine::Animator>& animator, const std::string& modelFile,
                           const std::string& animatorFile, const std::string& layerName) {
    // One controller per animator file (and layer name) for the whole program (the clips and controller are engine
    // objects).
    static std::map<std::string, ::AnimatorController*> built;
    ::AnimatorController*& controller = built[animatorFile + "|" + layerName];
    // `controller` refers to the map's own slot, so filling it here caches it, and a null slot
    // makes the next call try again.
    if (controller == nullptr) {
        ModelImportSettings settings;
        settings.legacyAnimation = false;
        ImportedModel model;
        std::string error;
        if (!ImportModel(kContent, modelFile, "model", settings, model, error)) {
            ADD_FAILURE() << modelFile << ": " << error;
            return false;
        }
        std::map<std::string, AnimationClip*> clips;
        for (AnimationClip* clip : model.clips) {
            if (!MakeGenericClip(*clip, 30, false, error)) {
                ADD_FAILURE() << error;
                return false;
            }
            // The description finds clips by name; of two clips with the same name, the later one
            // stays.
            clips[clip->GetName()] = clip;
        }
        ios::JsonValue desc;
        AssetMakeContext reading;
        reading.source = kContent;
        if (!ReadAnimatorDescription(reading, animatorFile, desc)) {
            ADD_FAILURE() << reading.error;
            return false;
        }
        // The rename must come before the build, and it touches the first layer alone.
        if (!layerName.empty())
            for (auto& [key, layers] : desc.object)
                if (key == "layers" && !layers.array.empty())
                    for (auto& [field, value] : layers.array[0].object)
                        if (field == "name")
                            value.string = layerName;
        controller = static_cast<::AnimatorController*>(
            Object::Produce(::AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        controller->Reset();
        if (!BuildAnimatorController(desc, animatorFile, clips, *controller, error)) {
            ADD_FAILURE() << error;
            // Clears the slot, or the next call would take the half-built controller as finished.
            controller = nullptr;
            return false;
        }
    }
    animator->set_runtimeAnimatorController(
        Obj<TavroEngine::RuntimeAnimatorController>(WrapperAs<TavroEngine::RuntimeAnimatorController>(controller)));
    return true;
}

} // namespace ChaseStageTests
