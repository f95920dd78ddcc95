#include "tools/contentbuilder/ModelAsset.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/shaders/ShaderAsset.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ModelImport.h"

namespace fs = std::filesystem;
using ios::JsonValue;

const char* const kDefaultModelShaderFile = "shaders/Tavro_VertexColorLit.shader";

namespace {

constexpr uint64_t kMaxDescriptionBytes = 1u << 20;
constexpr uint64_t kMaxShaderBytes = 1u << 20;

const JsonValue* Member(const JsonValue& v, const char* key, JsonValue::Type type) {
    const JsonValue* m = v.Find(key);
    return m && m->type == type ? m : nullptr;
}

// A text file inside the content folder, up to `maxBytes`.
bool ReadContentFile(const std::string& contentRoot, const std::string& relative, uint64_t maxBytes, std::string& out,
                     std::string& error) {
    const fs::path rel(relative);
    bool climbs = false;
    for (const auto& part : rel)
        climbs = climbs || part == "..";
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(contentRoot), ec);
    const fs::path file = fs::weakly_canonical(root / rel, ec);
    const auto mismatch = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (relative.empty() || rel.is_absolute() || climbs || ec || mismatch.first != root.end() ||
        relative.find('\0') != std::string::npos) {
        error = relative + ": the file lies outside the content folder";
        return false;
    }
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > maxBytes || ec) {
        error = relative + ": cannot read the file (or it is larger than " + std::to_string(maxBytes) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = relative + ": cannot read the file";
        return false;
    }
    return true;
}

// Everything made for one asset; destroyed unless handed over.
class Made {
public:
    ~Made() {
        if (m_Kept)
            return;
        std::vector<int32_t> ids;
        for (Object* o : m_Objects)
            ids.push_back(o->GetInstanceID());
        DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
    }
    void Add(Object* o) { m_Objects.push_back(o); }
    template <class T> T* Make(const std::string& name) {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        object->Reset();
        object->SetName(name.c_str());
        m_Objects.push_back(object);
        return object;
    }
    void HandOver(Object* main, ModelAssetOutput& out) {
        m_Kept = true;
        out.main = main;
        for (Object* o : m_Objects)
            if (o != main)
                out.objects.push_back(o);
    }

private:
    std::vector<Object*> m_Objects;
    bool m_Kept = false;
};

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

Shader* MakeShader(const std::string& contentRoot, const JsonValue& desc, Made& made, std::string& error,
                   bool& failed) {
    failed = false;
    const JsonValue* named = desc.Find("shader");
    if (named != nullptr && named->type != JsonValue::Type::kString) {
        error = "\"shader\" names a shader file";
        failed = true;
        return nullptr;
    }
    const std::string file = named ? named->string : kDefaultModelShaderFile;
    if (file.empty())
        return nullptr;
    std::string text;
    if (!ReadContentFile(contentRoot, file, kMaxShaderBytes, text, error)) {
        failed = true;
        return nullptr;
    }
    // The shader's own name is the quoted text after "Shader".
    const size_t start = text.find("Shader \"");
    const size_t end = start == std::string::npos ? start : text.find('"', start + 8);
    if (end == std::string::npos) {
        error = file + ": no shader is declared in it";
        failed = true;
        return nullptr;
    }
    Shader* shader = made.Make<Shader>(text.substr(start + 8, end - start - 8));
    shader->SetScript(text);
    return shader;
}

// Clip options shared by both kinds: events per clip, then (for the animator) sampling.
bool PrepareClips(const JsonValue& desc, const std::string& where, const std::vector<AnimationClip*>& clips,
                  bool generic, std::map<std::string, AnimationClip*>& byName, std::string& error) {
    for (AnimationClip* clip : clips)
        byName[clip->GetName()] = clip;
    if (const JsonValue* events = desc.Find("events")) {
        if (events->type != JsonValue::Type::kObject) {
            error = where + ": \"events\" is an object of clip names and event lists";
            return false;
        }
        for (const auto& [name, list] : events->object) {
            auto clip = byName.find(name);
            if (clip == byName.end()) {
                error = where + ": events name the clip \"" + name + "\", which the model does not hold";
                return false;
            }
            if (!AddClipEvents(list, where, *clip->second, error))
                return false;
        }
    }
    if (!generic)
        return true;
    float rate = 30;
    if (const JsonValue* r = desc.Find("sampleRate")) {
        if (r->type != JsonValue::Type::kNumber || !(r->number > 0 && r->number <= 1000)) {
            error = where + ": \"sampleRate\" lies above 0 and at most 1000";
            return false;
        }
        rate = static_cast<float>(r->number);
    }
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
    for (AnimationClip* clip : clips)
        if (!MakeGenericClip(*clip, rate, loops.count(clip->GetName()) != 0, error)) {
            error = where + ": " + error;
            return false;
        }
    return true;
}

} // namespace

bool ReadAnimatorDescription(const std::string& contentRoot, const std::string& file, JsonValue& out,
                             std::string& error) {
    std::string text;
    if (!ReadContentFile(contentRoot, file, kMaxDescriptionBytes, text, error))
        return false;
    std::string why;
    if (!ios::ParseJson(text, out, why)) {
        error = file + ": " + why;
        return false;
    }
    // A mask may be kept in a file of its own and shared: {"masks": {"UpperBody": "animators/upper.mask.json"}}.
    for (auto& member : out.object) {
        if (member.first != "masks" || member.second.type != JsonValue::Type::kObject)
            continue;
        for (auto& [name, mask] : member.second.object) {
            if (mask.type != JsonValue::Type::kString)
                continue;
            const std::string maskFile = mask.string;
            if (!ReadContentFile(contentRoot, maskFile, kMaxDescriptionBytes, text, error))
                return false;
            if (!ios::ParseJson(text, mask, why)) {
                error = maskFile + ": " + why;
                return false;
            }
        }
    }
    return true;
}

bool MakeModelAsset(const std::string& contentRoot, const JsonValue& desc, const std::string& assetPath,
                    ModelAssetOutput& out, std::string& error) {
    out = ModelAssetOutput();
    const JsonValue* file = Member(desc, "file", JsonValue::Type::kString);
    if (desc.type != JsonValue::Type::kObject || file == nullptr) {
        error = assetPath + ": a model is {\"file\": \"models/...\"}";
        return false;
    }
    Made made;
    ModelImportSettings settings;
    bool failed = false;
    settings.shader = MakeShader(contentRoot, desc, made, error, failed);
    if (failed) {
        error = assetPath + ": " + error;
        return false;
    }
    const JsonValue* controllerFile = desc.Find("animatorController");
    if (controllerFile != nullptr && controllerFile->type != JsonValue::Type::kString) {
        error = assetPath + ": \"animatorController\" names a controller description file";
        return false;
    }
    // Generic clips play through the animator; the legacy component would refuse them.
    settings.legacyAnimation = controllerFile == nullptr;
    settings.importClips = Object::ClassIDToRTTI(AnimationClip::kClassID) != nullptr &&
                           Object::ClassIDToRTTI(Animator::kClassID) != nullptr;
    if (!settings.importClips) {
        out.notes.push_back(assetPath +
                            ": clips, events and animator left out (the animation module is not in this program)");
        controllerFile = nullptr;
    }
    ImportedModel model;
    if (!ImportModel(contentRoot, file->string, BaseName(assetPath), settings, model, error))
        return false;
    made.Add(model.root);
    for (Object* o : model.objects)
        made.Add(o);
    std::map<std::string, AnimationClip*> clips;
    if (settings.importClips && !PrepareClips(desc, assetPath, model.clips, controllerFile != nullptr, clips, error))
        return false;
    if (controllerFile != nullptr) {
        JsonValue controllerDesc;
        if (!ReadAnimatorDescription(contentRoot, controllerFile->string, controllerDesc, error))
            return false;
        auto* controller = made.Make<AnimatorController>(BaseName(controllerFile->string));
        if (!BuildAnimatorController(controllerDesc, controllerFile->string, clips, *controller, error))
            return false;
        auto* animator = made.Make<Animator>("");
        model.root->AttachComponent(*animator);
        animator->SetController(controller);
    }
    made.HandOver(model.root, out);
    return true;
}

bool MakeAnimatorControllerAsset(const std::string& contentRoot, const JsonValue& desc, const std::string& assetPath,
                                 ModelAssetOutput& out, std::string& error) {
    out = ModelAssetOutput();
    const JsonValue* file = Member(desc, "file", JsonValue::Type::kString);
    const JsonValue* modelFile = Member(desc, "model", JsonValue::Type::kString);
    if (desc.type != JsonValue::Type::kObject || file == nullptr || modelFile == nullptr) {
        error = assetPath + ": an animator controller is {\"file\": description, \"model\": the clips' model}";
        return false;
    }
    if (Object::ClassIDToRTTI(AnimatorController::kClassID) == nullptr) {
        error = assetPath + ": the class AnimatorController is not registered in this program";
        return false;
    }
    JsonValue controllerDesc;
    if (!ReadAnimatorDescription(contentRoot, file->string, controllerDesc, error))
        return false;
    Made made;
    ModelImportSettings settings; // materials are not kept; no shader needed
    settings.legacyAnimation = false;
    ImportedModel model;
    if (!ImportModel(contentRoot, modelFile->string, BaseName(modelFile->string), settings, model, error))
        return false;
    // Only the clips are kept: the hierarchy made to name their paths goes at once.
    {
        std::vector<int32_t> ids{model.root->GetInstanceID()};
        for (Object* o : model.objects)
            if (std::find(model.clips.begin(), model.clips.end(), o) == model.clips.end())
                ids.push_back(o->GetInstanceID());
        DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
    }
    for (AnimationClip* clip : model.clips)
        made.Add(clip);
    std::map<std::string, AnimationClip*> clips;
    if (!PrepareClips(desc, assetPath, model.clips, true, clips, error))
        return false;
    auto* controller = made.Make<AnimatorController>(BaseName(assetPath));
    if (!BuildAnimatorController(controllerDesc, file->string, clips, *controller, error))
        return false;
    made.HandOver(controller, out);
    return true;
}
