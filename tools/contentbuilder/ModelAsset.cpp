/*
 * Turns JSON descriptions of models and animator controllers into engine objects for the content
 * builder. A model goes through shader making, the import, the hand-over of what was made, clip
 * preparation and then either the legacy component's settings or an animator with a controller. A
 * controller asset reuses the same import and clip steps but keeps the clips alone. The main
 * object is the return value, objects stored beside it go into `extra`, and a failure returns null
 * or false with its reason left in the context. The table at the end ties each asset kind to its
 * maker.
 */
#include "tools/contentbuilder/ModelAsset.h"

#include <algorithm>
#include <map>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/shaders/ShaderAsset.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ClipAsset.h"
#include "tools/contentbuilder/ModelImport.h"

using ios::JsonValue;

// Used when the description has no "shader" member at all; an empty string there asks for no
// shader instead.
const char* const kDefaultModelShaderFile = "shaders/Tavro_VertexColorLit.shader";
const char* const kDefaultReflectiveShaderFile = "shaders/Tavro_VertexColorReflective.shader";

namespace {

// Both caps are 1,048,576 bytes. The description cap also applies to each mask file read on its
// own.
constexpr uint64_t kMaxDescriptionBytes = 1u << 20;
constexpr uint64_t kMaxShaderBytes = 1u << 20;

// Null means absent or of the wrong type, so it suits members where both cases get the same
// message. Where a wrong type must not pass for an absent member, the code calls Find and checks
// the type itself.
const JsonValue* Member(const JsonValue& v, const char* key, JsonValue::Type type) {
    const JsonValue* m = v.Find(key);
    return m && m->type == type ? m : nullptr;
}

// Adds no message of its own on failure; callers simply return.
bool ReadText(AssetMakeContext& ctx, const std::string& file, uint64_t maxBytes, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSourceFile(file, bytes, maxBytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// The shader the description's `member` names (or `fallback`), made from its source; null for "" (no shader).
bool MakeShader(AssetMakeContext& ctx, const JsonValue& desc, const std::string& path, Shader*& out,
                const char* member = "shader", const char* fallback = kDefaultModelShaderFile) {
    // Cleared first, so a true result with a null `out` means that no shader was asked for.
    out = nullptr;
    const JsonValue* named = desc.Find(member);
    if (named != nullptr && named->type != JsonValue::Type::kString)
        return ctx.Fail(path + ": \"" + member + "\" names a shader file");
    const std::string file = named ? named->string : fallback;
    if (file.empty())
        return true;
    std::string text;
    if (!ReadText(ctx, file, kMaxShaderBytes, text))
        return false;
    // The shader's own name is the quoted text after "Shader".
    const size_t start = text.find("Shader \"");
    // `Shader "` is 8 characters long, so the name begins at start + 8. For `Shader "A/B" {` at
    // position 0 the closing quote is at 11 and the name is the 11 - 0 - 8 = 3 characters "A/B".
    // When the opening is not found, `end` takes npos too, so the single test below covers both a
    // missing declaration and an unclosed name.
    const size_t end = start == std::string::npos ? start : text.find('"', start + 8);
    if (end == std::string::npos)
        return ctx.Fail(file + ": no shader is declared in it");
    out = ctx.Make<Shader>(text.substr(start + 8, end - start - 8));
    if (out == nullptr)
        return ctx.Fail(path + ": the class Shader is not registered in this program");
    // The script is the whole source text, not just the part from the declaration on.
    out->SetScript(text);
    return true;
}

// Hands what the import made to the builder: every object is destroyed with the bundle's, and all but the root are
// stored with the asset.
void HandOver(AssetMakeContext& ctx, const ImportedModel& model, std::vector<Object*>& extra) {
    // The root is not added to `extra` because it reaches the builder as the maker's return value.
    ctx.adopt(model.root);
    for (Object* o : model.objects) {
        ctx.adopt(o);
        extra.push_back(o);
    }
}

// Clip options shared by both kinds: events per clip, then (for the animator) sampling.
bool PrepareClips(const JsonValue& desc, const std::string& where, const std::vector<AnimationClip*>& clips,
                  bool generic, std::map<std::string, AnimationClip*>& byName, std::string& error) {
    // The map is filled before anything can fail and goes back to the caller, which uses it to
    // resolve clip names later. If two clips share a name, the later one takes the entry.
    for (AnimationClip* clip : clips)
        byName[clip->GetName()] = clip;
    if (const JsonValue* events = desc.Find("events")) {
        if (events->type != JsonValue::Type::kObject) {
            error = where + ": \"events\" is an object of clip names and event lists";
            return false;
        }
        for (const auto& [name, list] : events->object) {
            auto clip = byName.find(name);
            // An unknown clip name stops the build, so a misspelt name in the description is not
            // silently dropped.
            if (clip == byName.end()) {
                error = where + ": events name the clip \"" + name + "\", which the model does not hold";
                return false;
            }
            if (!AddClipEvents(list, where, *clip->second, error))
                return false;
        }
    }
    // Used as a set: entries are only ever true and are tested with count, so a name listed twice
    // changes nothing.
    std::map<std::string, bool> loops;
    if (const JsonValue* l = desc.Find("loop")) {
        if (l->type != JsonValue::Type::kArray) {
            error = where + ": \"loop\" is a list of clip names";
            return false;
        }
        for (const JsonValue& n : l->array) {
            if (n.type != JsonValue::Type::kString || byName.count(n.string) == 0) {
                error = where + ": \"loop\" names a clip the model does not hold";
                return false;
            }
            loops[n.string] = true;
        }
    }
    // The legacy path ends here, so "sampleRate" is neither used nor checked for it.
    if (!generic) {
        // Legacy clips loop through their wrap mode; the others keep the default (the component's own).
        for (AnimationClip* clip : clips)
            if (loops.count(clip->GetName()) != 0)
                clip->m_WrapMode = AnimationState::kLoop;
        return true;
    }
    float rate = 30;
    if (const JsonValue* r = desc.Find("sampleRate")) {
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well. 0 is refused and 1000 is accepted.
        if (r->type != JsonValue::Type::kNumber || !(r->number > 0 && r->number <= 1000)) {
            error = where + ": \"sampleRate\" lies above 0 and at most 1000";
            return false;
        }
        rate = static_cast<float>(r->number);
    }
    // Looping is passed to the conversion as a flag here, where the legacy path sets the clip's
    // wrap mode.
    for (AnimationClip* clip : clips)
        if (!MakeGenericClip(*clip, rate, loops.count(clip->GetName()) != 0, error)) {
            error = where + ": " + error;
            return false;
        }
    return true;
}

// The legacy component's settings: "playAutomatically" (on unless set false), "clip" (the clip it plays by itself,
// the file's first unless named) and "wrapMode" (what clips without their own wrap mode do at their end).
bool SetUpLegacyAnimation(const JsonValue& desc, const std::string& where, GameObject& root,
                          const std::map<std::string, AnimationClip*>& byName, std::string& error) {
    // May be null. "playAutomatically" and "wrapMode" are then still checked but have no effect,
    // while "clip" is an error because there is nothing to play it.
    Animation* animation = root.QueryComponent<Animation>();
    if (const JsonValue* play = desc.Find("playAutomatically")) {
        if (play->type != JsonValue::Type::kBool) {
            error = where + ": \"playAutomatically\" is true or false";
            return false;
        }
        if (animation != nullptr)
            animation->SetPlayAutomatically(play->boolean);
    }
    if (const JsonValue* clip = desc.Find("clip")) {
        // A value that is not a string is treated like an unknown name, so one test handles both.
        auto found = clip->type == JsonValue::Type::kString ? byName.find(clip->string) : byName.end();
        if (found == byName.end() || animation == nullptr) {
            error = where + ": \"clip\" names a clip the model holds";
            return false;
        }
        animation->SetClip(found->second);
    }
    if (const JsonValue* wrap = desc.Find("wrapMode")) {
        static const std::pair<const char*, int> kModes[] = {{"Default", AnimationState::kDefault},
                                                             {"Once", AnimationState::kOnce},
                                                             {"Loop", AnimationState::kLoop},
                                                             {"PingPong", AnimationState::kPingPong},
                                                             {"ClampForever", AnimationState::kClampForever}};
        // The type is tested inside the search, so a value that is not a string matches no entry
        // and gets the same message as an unknown mode. Names must match exactly, including case.
        const auto* mode = std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& m) {
            return wrap->type == JsonValue::Type::kString && wrap->string == m.first;
        });
        if (mode == std::end(kModes)) {
            error = where + ": \"wrapMode\" is Default, Once, Loop, PingPong or ClampForever";
            return false;
        }
        if (animation != nullptr)
            animation->SetWrapMode(mode->second);
    }
    return true;
}

} // namespace

// Parses the description, then replaces each mask given as a file name with the parsed content of
// that file, so later code finds the masks in place. Masks written inline stay untouched. Only one
// level is followed: a mask file holding just a string is not read as another file name.
bool ReadAnimatorDescription(AssetMakeContext& ctx, const std::string& file, JsonValue& out) {
    std::string text, why;
    if (!ReadText(ctx, file, kMaxDescriptionBytes, text))
        return false;
    if (!ios::ParseJson(text, out, why))
        return ctx.Fail(file + ": " + why);
    // A mask may be kept in a file of its own and shared: {"masks": {"UpperBody": "animators/upper.mask.json"}}.
    for (auto& member : out.object) {
        if (member.first != "masks" || member.second.type != JsonValue::Type::kObject)
            continue;
        for (auto& [name, mask] : member.second.object) {
            if (mask.type != JsonValue::Type::kString)
                continue;
            // A copy is needed because the parse below writes into `mask`, the very value that
            // holds the name, and the name is still used in the error message.
            const std::string maskFile = mask.string;
            if (!ReadText(ctx, maskFile, kMaxDescriptionBytes, text))
                return false;
            if (!ios::ParseJson(text, mask, why))
                return ctx.Fail(maskFile + ": " + why);
        }
    }
    return true;
}

Object* MakeModelAsset(AssetMakeContext& ctx, const JsonValue& desc, const std::string& path,
                       std::vector<Object*>& extra) {
    const JsonValue* file = Member(desc, "file", JsonValue::Type::kString);
    if (desc.type != JsonValue::Type::kObject || file == nullptr) {
        ctx.Fail(path + ": a model is {\"file\": \"models/...\"}");
        return nullptr;
    }
    // Looked up without Member, since a value of the wrong type would otherwise count as absent
    // and quietly turn the model into a legacy one.
    const JsonValue* controllerFile = desc.Find("animatorController");
    if (controllerFile != nullptr && controllerFile->type != JsonValue::Type::kString) {
        ctx.Fail(path + ": \"animatorController\" names a controller description file");
        return nullptr;
    }
    ModelImportSettings settings;
    if (!MakeShader(ctx, desc, path, settings.shader))
        return nullptr;
    // Null when the description sets "shader" to an empty string; nothing is stored then.
    if (settings.shader != nullptr)
        extra.push_back(settings.shader);
    // The reflective materials' shader is made only for a model that has such materials, so other models' bytes
    // stay as they were. A failure is the build's error, noticed after the import.
    settings.reflectiveShader = [&ctx, &desc, &path, &extra]() -> Shader* {
        // Null is returned both for a failure and for an empty "reflectiveShader". Only ctx.error
        // tells them apart, which is why it is tested after the import. The lambda holds
        // references to this call's arguments, so it must not be kept beyond this function.
        Shader* reflective = nullptr;
        if (!MakeShader(ctx, desc, path, reflective, "reflectiveShader", kDefaultReflectiveShaderFile))
            return nullptr;
        if (reflective != nullptr)
            extra.push_back(reflective);
        return reflective;
    };
    // Generic clips play through the animator; the legacy component would refuse them.
    settings.legacyAnimation = controllerFile == nullptr;
    // Both classes must be registered. If either is missing, the model is still built, without its
    // animation.
    settings.importClips = Object::ClassIDToRTTI(AnimationClip::kClassID) != nullptr &&
                           Object::ClassIDToRTTI(Animator::kClassID) != nullptr;
    if (!settings.importClips) {
        ctx.placeholders.push_back(
            path + ": clips, events and animator left out (the animation module is not in this program)");
        // Clearing this skips the controller branch further down. legacyAnimation was decided
        // earlier and keeps its value, so a model that named a controller does not fall back to
        // the legacy component.
        controllerFile = nullptr;
    }
    ImportedModel model;
    std::string error;
    if (!ImportModel(ctx.source.string(), file->string, AssetNameOf(path), settings, model, error)) {
        ctx.Fail(error);
        return nullptr;
    }
    if (!ctx.error.empty()) {
        // The reflective shader could not be made: what the import made goes with the build's other objects.
        HandOver(ctx, model, extra);
        return nullptr;
    }
    ctx.warnings.insert(ctx.warnings.end(), model.warnings.begin(), model.warnings.end());
    // Done before the steps below that can fail, so an early return leaves the imported objects
    // already in the builder's care.
    HandOver(ctx, model, extra);
    std::map<std::string, AnimationClip*> clips;
    // Naming a controller is what selects generic clips; without one they stay legacy clips and
    // the component's settings are applied next.
    if (settings.importClips && !PrepareClips(desc, path, model.clips, controllerFile != nullptr, clips, error)) {
        ctx.Fail(error);
        return nullptr;
    }
    if (settings.importClips && controllerFile == nullptr && !SetUpLegacyAnimation(desc, path, *model.root, clips, error)) {
        ctx.Fail(error);
        return nullptr;
    }
    if (controllerFile != nullptr) {
        JsonValue controllerDesc;
        // No message is added here because the reader has already put the reason in the context.
        if (!ReadAnimatorDescription(ctx, controllerFile->string, controllerDesc))
            return nullptr;
        auto* controller = ctx.Make<AnimatorController>(AssetNameOf(controllerFile->string));
        auto* animator = ctx.Make<Animator>("");
        if (controller == nullptr || animator == nullptr) {
            ctx.Fail(path + ": the animator classes are not registered in this program");
            return nullptr;
        }
        // The controller refers to clips by name, so this has to follow PrepareClips, which fills
        // the map and converts the clips.
        if (!BuildAnimatorController(controllerDesc, controllerFile->string, clips, *controller, error)) {
            ctx.Fail(error);
            return nullptr;
        }
        // The animator is attached only once its controller has been built completely. Both
        // objects were made after the hand-over and are not in model.objects, so they are added to
        // `extra` separately.
        model.root->AttachComponent(*animator);
        animator->SetController(controller);
        extra.push_back(controller);
        extra.push_back(animator);
    }
    return model.root;
}

Object* MakeAnimatorControllerAsset(AssetMakeContext& ctx, const JsonValue& desc, const std::string& path,
                                    std::vector<Object*>& extra) {
    const JsonValue* file = Member(desc, "file", JsonValue::Type::kString);
    const JsonValue* modelFile = Member(desc, "model", JsonValue::Type::kString);
    if (desc.type != JsonValue::Type::kObject || file == nullptr || modelFile == nullptr) {
        ctx.Fail(path + ": an animator controller is {\"file\": description, \"model\": the clips' model}");
        return nullptr;
    }
    // Made before the import, so a program without this class fails early. Its name comes from the
    // asset's path, whereas a controller made for a model is named after its description file.
    auto* controller = ctx.Make<AnimatorController>(AssetNameOf(path));
    if (controller == nullptr) {
        ctx.Fail(path + ": the class AnimatorController is not registered in this program");
        return nullptr;
    }
    JsonValue controllerDesc;
    if (!ReadAnimatorDescription(ctx, file->string, controllerDesc))
        return nullptr;
    ModelImportSettings settings; // only the clips are kept: no shader, no legacy component
    settings.legacyAnimation = false;
    ImportedModel model;
    std::string error;
    if (!ImportModel(ctx.source.string(), modelFile->string, AssetNameOf(modelFile->string), settings, model, error)) {
        ctx.Fail(error);
        return nullptr;
    }
    // The hierarchy made to name the clips' paths goes at once.
    std::vector<int32_t> ids{model.root->GetInstanceID()};
    // Everything except the clips is listed for destruction, clips being recognised by their
    // pointer. All ids are gathered before anything is destroyed, while every pointer can still be
    // read.
    for (Object* o : model.objects)
        if (std::find(model.clips.begin(), model.clips.end(), o) == model.clips.end())
            ids.push_back(o->GetInstanceID());
    // From here on model.root and the other entries that are not clips point to destroyed objects;
    // only model.clips may be used.
    DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
    // Adopted before the steps that can fail, so the clips have an owner on the error path too.
    for (AnimationClip* clip : model.clips) {
        ctx.adopt(clip);
        extra.push_back(clip);
    }
    std::map<std::string, AnimationClip*> clips;
    // Clips are always generic here, and "events", "loop" and "sampleRate" come from this asset's
    // own description rather than from the model's. The short circuit matters: the controller is
    // built only from clips that were prepared successfully, and whichever step fails leaves its
    // reason in `error`.
    if (!PrepareClips(desc, path, model.clips, true, clips, error) ||
        !BuildAnimatorController(controllerDesc, file->string, clips, *controller, error)) {
        ctx.Fail(error);
        return nullptr;
    }
    return controller;
}

// Built on the first call and kept for the program's lifetime, so the returned reference stays
// valid.
const std::vector<AssetKindEntry>& ModelAssetKinds() {
    static const std::vector<AssetKindEntry> kinds = {{"model", &MakeModelAsset},
                                                      {"animatorController", &MakeAnimatorControllerAsset},
                                                      {"animationClip", &MakeAnimationClipAsset}};
    return kinds;
}
