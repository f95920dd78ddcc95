#include "tools/contentbuilder/ContentBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/AssetBundleBuilder.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/Obj.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "engine/text/TextModule.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/BinaryObjectGraph.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/BasicAssets.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/contentbuilder/ObjectDescription.h"
#include "tools/contentbuilder/PixelFont.h"
#include "tools/contentbuilder/PixelFontFill.h"
#include "tools/contentbuilder/SpriteFaces.h"
#include "tools/contentbuilder/TextKeys.h"
#include "tools/datagen/DefaultResources.h"

namespace fs = std::filesystem;
using ios::JsonValue;

namespace {

// The texture size limit content is built for (see ContentBuilderStartEngine).
constexpr int kContentBuildMaxTextureSize = 2048;

// The reader's limits (web-stream header and directory).
constexpr uint64_t kMaxHeaderBytes = 131072;
constexpr uint64_t kMaxDirectoryBytes = 102400;

bool IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

bool ReadBytes(const fs::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + part.string();
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, path, ec);
    if (ec) {
        error = "cannot rename " + part.string() + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

// ---- objects made for one bundle, destroyed after it is written ----

class ObjectPool {
public:
    ~ObjectPool() {
        std::vector<int32_t> ids;
        for (Object* o : m_Objects)
            ids.push_back(o->GetInstanceID());
        DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
    }
    template <class T> T* Make(const std::string& name) { return static_cast<T*>(MakeByID(T::kClassID, name)); }
    Object* MakeByID(int32_t classID, const std::string& name) {
        if (Object::ClassIDToRTTI(classID) == nullptr)
            return nullptr;
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (object == nullptr)
            return nullptr;
        object->Reset();
        object->SetName(name.c_str());
        m_Objects.push_back(object);
        return object;
    }
    // An object made elsewhere that is destroyed with the pool.
    void Adopt(Object* object) { m_Objects.push_back(object); }
    const std::vector<Object*>& All() const { return m_Objects; }

private:
    std::vector<Object*> m_Objects;
};

std::string BaseNameOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

struct BuildContext {
    fs::path source;
    fs::path out;
    // The description file, as messages name it.
    std::string file = "content.json";
    int32_t appVersion = 0;
    ContentBuildReport* report = nullptr;
    std::string error;
    std::map<std::string, std::unique_ptr<JsonValue>> dataFiles;
    // The player's shaders by name, while the player's resources are made (an atlas may draw with one).
    std::function<Object*(const std::string& name)> builtShader;

    // The rows of a data file under the content folder: a JSON array of objects, read once per build.
    const JsonValue* LoadData(const std::string& relative, std::string& why);

    bool Fail(const std::string& why) {
        if (error.empty())
            error = why;
        return false;
    }
};

const JsonValue* Member(const JsonValue& v, const char* key, JsonValue::Type type) {
    const JsonValue* m = v.Find(key);
    return m && m->type == type ? m : nullptr;
}

std::string StringMember(const JsonValue& v, const char* key, const std::string& fallback = "") {
    const JsonValue* m = Member(v, key, JsonValue::Type::kString);
    return m ? m->string : fallback;
}

bool IntMember(const JsonValue& v, const char* key, int64_t& out) {
    const JsonValue* m = Member(v, key, JsonValue::Type::kNumber);
    if (!m || m->number != std::floor(m->number) || std::fabs(m->number) > 2147483647.0)
        return false;
    out = static_cast<int64_t>(m->number);
    return true;
}

// A path inside the source folder: relative, no climbing out.
bool SourcePath(BuildContext& ctx, const std::string& relative, fs::path& out) {
    fs::path p(relative);
    if (relative.empty() || p.is_absolute())
        return ctx.Fail("source path \"" + relative + "\" must be relative to the content folder");
    for (const auto& part : p)
        if (part == "..")
            return ctx.Fail("source path \"" + relative + "\" climbs out of the content folder");
    out = ctx.source / p;
    // A link inside the folder must not lead out of it either.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(ctx.source, ec);
    const fs::path real = fs::weakly_canonical(out, ec);
    const auto mismatch = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (ec || mismatch.first != root.end())
        return ctx.Fail("source path \"" + relative + "\" leads out of the content folder");
    return true;
}

constexpr uint64_t kMaxPixelFontSourceBytes = 4ull << 20;

// Data files are tables shared with the test game server: a JSON array of row objects keyed by field names.
constexpr uint64_t kMaxDataFileBytes = 16ull << 20;

const JsonValue* BuildContext::LoadData(const std::string& relative, std::string& why) {
    auto found = dataFiles.find(relative);
    if (found != dataFiles.end())
        return found->second.get();
    fs::path p;
    const std::string before = error;
    if (!SourcePath(*this, relative, p)) {
        why = error;
        error = before;
        return nullptr;
    }
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    std::vector<uint8_t> bytes;
    if (ec || size > kMaxDataFileBytes || !ReadBytes(p, bytes)) {
        why = ec ? "cannot read the data file " + relative : "the data file " + relative + " is too large";
        return nullptr;
    }
    auto rows = std::make_unique<JsonValue>();
    std::string parse;
    if (!ios::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *rows, parse)) {
        why = relative + ": " + parse;
        return nullptr;
    }
    if (rows->type != JsonValue::Type::kArray) {
        why = relative + ": a data file is an array of rows";
        return nullptr;
    }
    for (const JsonValue& row : rows->array)
        if (row.type != JsonValue::Type::kObject) {
            why = relative + ": every row is an object of field names and values";
            return nullptr;
        }
    return (dataFiles[relative] = std::move(rows)).get();
}

// The objects one written file holds: a bundle, a scene bundle's level, a player level or the player's resources.
// Fields are filled after every object of the file is made (`pending`), so a field may name any of them.
struct ObjectSet {
    ObjectSet(ObjectPool& p, std::vector<Object*>& s) : pool(p), stored(s) {}
    ObjectPool& pool;
    // Stored beside the listed assets: components, children, companions, inline assets, script assets.
    std::vector<Object*>& stored;
    // One script asset per class kept here instead of in `stored` (player levels share them through "mainData").
    std::map<const ScriptClass*, ScriptAsset*>* scripts = nullptr;
    // The file's assets by described path, for {"asset": path}.
    std::map<std::string, Object*> assets;
    // The player's resources by lower-case path, for {"resource": path}; null outside the player's data.
    const std::map<std::string, Object*>* resources = nullptr;
    // Every object each resource made (main object, objects under its path, objects stored beside it), for
    // {"resource": path, "part": name, "class": class}: an atlas's sprites, a font's glyph sheet.
    const std::map<std::string, std::vector<Object*>>* resourceParts = nullptr;
    // What a reference names in this file, for messages: "bundle Resident", "level 00Entry".
    std::string label;
    // Further objects a media maker listed under the asset's own path; taken by whoever lists the asset.
    std::vector<Object*> alsoAtPath;
    struct Pending {
        Object* object;
        const JsonValue* fields;
        std::string where;
        std::shared_ptr<std::vector<GameObject*>> roots;
    };
    std::vector<Pending> pending;
};

std::string LowerAscii(std::string s);

// A class by its name: namespace and class, split at the last dot ("Tovrin1.Sys.mbGameManager").
const ScriptClass* FindScriptClassByName(const std::string& fullName) {
    const size_t dot = fullName.find_last_of('.');
    const std::string ns = dot == std::string::npos ? "" : fullName.substr(0, dot);
    const std::string cls = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    return GetScriptClassRegistry().FindInAnyAssembly(ns, cls);
}

bool ScriptHostReady() {
    return IsScriptingRuntimeStarted() && Object::StringToClassID("ScriptBehaviour") != -1;
}

// The script asset of a class in this set: shared per class where the set keeps them, else stored with the set.
ScriptAsset* ScriptAssetOf(BuildContext& ctx, ObjectSet& set, const ScriptClass* klass, const std::string& where) {
    if (set.scripts != nullptr && set.scripts->count(klass))
        return (*set.scripts)[klass];
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    if (script != nullptr)
        set.pool.Adopt(script);
    if (script == nullptr || script->GetClass() == nullptr) {
        ctx.Fail(where + ": no script asset could be made for " + klass->fullName);
        return nullptr;
    }
    if (set.scripts != nullptr)
        (*set.scripts)[klass] = script;
    else
        set.stored.push_back(script);
    return script;
}

// A component by class name: an engine component class, or a script class (a script asset and a script component
// with it). A script class the registry does not hold yet is reported by name and left out (`made` stays null), so
// content is written as the game's classes land.
bool AddComponentByClass(BuildContext& ctx, ObjectSet& set, GameObject& go, const std::string& className,
                         const std::string& where, Object*& made) {
    made = nullptr;
    const int32_t classID = Object::StringToClassID(className.c_str());
    if (classID != -1 && className.find('.') == std::string::npos) {
        if (!Object::IsDerivedFrom(classID, Component::kClassID) || Object::ClassIDToRTTI(classID) == nullptr ||
            Object::ClassIDToRTTI(classID)->isAbstract)
            return ctx.Fail(where + ": " + className + " is not a component class");
        if (classID == Transform::kClassID || Object::IsDerivedFrom(classID, Transform::kClassID)) {
            made = go.QueryComponent(Transform::kClassID);
            return true;
        }
        Object* component = set.pool.MakeByID(classID, "");
        if (component == nullptr)
            return ctx.Fail(where + ": " + className + " could not be made");
        // Attached without awakening: the engine's code runs in the player, not here.
        go.AttachComponentQuietly(*static_cast<Component*>(component));
        set.stored.push_back(component);
        made = component;
        return true;
    }
    const ScriptClass* klass = FindScriptClassByName(className);
    if (klass == nullptr || !ScriptHostReady()) {
        ctx.report->placeholders.push_back(where + ": the behaviour " + className +
                                           (klass == nullptr ? " is not a registered script class yet; left out"
                                                             : " needs the script host; left out"));
        return true;
    }
    if (klass->kind != ScriptClassKind::Behaviour || klass->IsAbstract())
        return ctx.Fail(where + ": " + className + " is not a script component class");
    ScriptAsset* script = ScriptAssetOf(ctx, set, klass, where);
    if (script == nullptr)
        return false;
    auto* behaviour = set.pool.Make<ScriptBehaviour>("");
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    go.AttachComponentQuietly(*behaviour);
    set.stored.push_back(behaviour);
    made = behaviour;
    return true;
}

Object* MakeAsset(BuildContext& ctx, ObjectSet& set, const JsonValue& desc, const std::string& path,
                  const std::shared_ptr<std::vector<GameObject*>>& scopeRoots = nullptr);

// The name of a game object: not empty, no "/" (paths are made of names), no control characters.
bool IsSafeObjectName(const std::string& name) {
    if (name.empty() || name.size() > 256 || name.find('/') != std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

// One game object of a prefab or level with its transform, components and children:
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "components": [class name | {"class", "fields"}], "behaviours" (the same), "children": [...]}
// `path` is its path in the file ("Root/Child"); `roots` the file's roots, for references by path.
GameObject* DescribeGameObject(BuildContext& ctx, ObjectSet& set, const JsonValue& desc, const std::string& name,
                               Transform* parent, const std::string& path,
                               const std::shared_ptr<std::vector<GameObject*>>& roots, int depth) {
    const std::string where = ctx.file + ": " + (set.label.empty() ? "" : set.label + ": ") + path;
    if (desc.type != JsonValue::Type::kObject && desc.type != JsonValue::Type::kBool) {
        ctx.Fail(where + ": a game object is described by an object");
        return nullptr;
    }
    if (depth > 64) {
        ctx.Fail(where + ": the hierarchy is deeper than 64");
        return nullptr;
    }
    static const std::set<std::string> kKeys = {"name",  "tag",        "layer",      "active",   "position", "rotation",
                                                "scale", "components", "behaviours", "children", "model"};
    for (const auto& [key, value] : desc.object)
        if (!kKeys.count(key)) {
            ctx.Fail(where + ": a game object has no \"" + key + "\"");
            return nullptr;
        }
    if (!IsSafeObjectName(name)) {
        ctx.Fail(where + ": a game object's name is not empty and holds no \"/\" or control characters");
        return nullptr;
    }
    // A child may be a model's hierarchy ({"model": {...}} as the asset kind takes it), named as described; its
    // layer, when given, goes to every object of the hierarchy.
    const JsonValue* model = desc.type == JsonValue::Type::kObject ? desc.Find("model") : nullptr;
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    if (model != nullptr) {
        JsonValue asset;
        asset.type = JsonValue::Type::kObject;
        asset.object.emplace_back("model", *model);
        go = dynamic_object_cast<GameObject>(MakeAsset(ctx, set, asset, path));
        transform = go != nullptr ? go->QueryComponent<Transform>() : nullptr;
        if (transform == nullptr) {
            ctx.Fail(ctx.error.empty() ? where + ": the model made no hierarchy" : ctx.error);
            return nullptr;
        }
        go->SetName(name.c_str());
        set.stored.push_back(go);
    } else {
        go = set.pool.Make<GameObject>(name);
        transform = set.pool.Make<Transform>("");
        go->AttachComponent(*transform);
        set.stored.push_back(go);
        set.stored.push_back(transform);
    }
    if (parent != nullptr && !transform->SetParent(parent, false)) {
        ctx.Fail(where + ": could not be placed under its parent");
        return nullptr;
    }
    const JsonValue* active = desc.type == JsonValue::Type::kObject ? desc.Find("active") : nullptr;
    if (active != nullptr && active->type != JsonValue::Type::kBool) {
        ctx.Fail(where + ": \"active\" is true or false");
        return nullptr;
    }
    go->SetSelfActiveInternal(active == nullptr || active->boolean);
    if (desc.type == JsonValue::Type::kBool)
        return go;

    // Layer and tag go through the game object's own fields; names are looked up in the tag tables.
    JsonValue own;
    own.type = JsonValue::Type::kObject;
    if (const JsonValue* layer = desc.Find("layer")) {
        JsonValue v = *layer;
        if (layer->type == JsonValue::Type::kString) {
            const int32_t number = LayerFromName(layer->string);
            if (number < 0) {
                ctx.Fail(where + ": field layer: no layer is named \"" + layer->string + "\"");
                return nullptr;
            }
            v.type = JsonValue::Type::kNumber;
            v.number = number;
        }
        if (v.type != JsonValue::Type::kNumber || v.number < 0 || v.number > 31) {
            ctx.Fail(where + ": field layer: a layer is a name or a number from 0 to 31");
            return nullptr;
        }
        own.object.emplace_back("m_Layer", v);
    }
    if (const JsonValue* tag = desc.Find("tag")) {
        const int32_t number = tag->type == JsonValue::Type::kString ? TagFromName(tag->string) : -1;
        if (number < 0) {
            ctx.Fail(where + ": field tag: a tag is the name of a registered tag");
            return nullptr;
        }
        JsonValue v;
        v.type = JsonValue::Type::kNumber;
        v.number = number;
        own.object.emplace_back("m_Tag", v);
    }
    std::string why;
    std::vector<GameObject*> layered{go};
    for (size_t i = 0; model != nullptr && i < layered.size(); ++i)
        if (Transform* t = layered[i]->QueryComponent<Transform>())
            for (int c = 0; c < t->GetChildrenCount(); ++c)
                if (Transform* child = t->GetChild(c); child != nullptr && child->GetGameObject() != nullptr)
                    layered.push_back(child->GetGameObject());
    JsonValue layerOnly;
    layerOnly.type = JsonValue::Type::kObject;
    for (const auto& field : own.object)
        if (field.first == "m_Layer")
            layerOnly.object.push_back(field);
    for (GameObject* g : layered)
        if (!ApplyDescribedFields(*g, g == go ? own : layerOnly, DescriptionScope{}, where, why)) {
            ctx.Fail(why);
            return nullptr;
        }
    // The transform's place, in its parent's space.
    auto vector3 = [&](const char* key, Vector3f& out) {
        const JsonValue* v = desc.Find(key);
        if (v == nullptr)
            return true;
        bool ok = v->type == JsonValue::Type::kArray && v->array.size() == 3;
        float xyz[3] = {0, 0, 0};
        for (size_t i = 0; ok && i < 3; ++i) {
            ok = v->array[i].type == JsonValue::Type::kNumber && std::isfinite(float(v->array[i].number));
            xyz[i] = ok ? float(v->array[i].number) : 0;
        }
        if (!ok)
            return ctx.Fail(where + ": field " + key + ": expects [x, y, z]");
        out = Vector3f(xyz[0], xyz[1], xyz[2]);
        return true;
    };
    Vector3f position(0, 0, 0), euler(0, 0, 0), scale(1, 1, 1);
    if (!vector3("position", position) || !vector3("rotation", euler) || !vector3("scale", scale))
        return nullptr;
    transform->SetLocalPosition(position);
    transform->SetLocalEulerAngles(euler);
    transform->SetLocalScale(scale);

    for (const char* listName : {"components", "behaviours"}) {
        const JsonValue* list = desc.Find(listName);
        if (list == nullptr)
            continue;
        if (list->type != JsonValue::Type::kArray) {
            ctx.Fail(where + ": \"" + listName + "\" is a list of classes");
            return nullptr;
        }
        for (const JsonValue& c : list->array) {
            const std::string cls = c.type == JsonValue::Type::kString ? c.string : StringMember(c, "class");
            if (cls.empty()) {
                ctx.Fail(where + ": a behaviour is named by its full class name");
                return nullptr;
            }
            const JsonValue* fields = c.type == JsonValue::Type::kObject ? c.Find("fields") : nullptr;
            if (c.type == JsonValue::Type::kObject)
                for (const auto& [key, value] : c.object)
                    if (key != "class" && key != "fields") {
                        ctx.Fail(where + " (" + cls + "): a component has \"class\" and \"fields\", not \"" + key +
                                 "\"");
                        return nullptr;
                    }
            Object* component = nullptr;
            if (!AddComponentByClass(ctx, set, *go, cls, where, component))
                return nullptr;
            if (component != nullptr && fields != nullptr)
                set.pending.push_back({component, fields, where + " (" + cls + ")", roots});
        }
    }
    if (const JsonValue* children = desc.Find("children")) {
        if (children->type != JsonValue::Type::kArray) {
            ctx.Fail(where + ": \"children\" is a list of game objects");
            return nullptr;
        }
        std::set<std::string> names;
        for (const JsonValue& child : children->array) {
            const std::string childName = child.type == JsonValue::Type::kObject ? StringMember(child, "name") : "";
            if (!names.insert(childName).second) {
                ctx.Fail(where + ": two children are named " + childName + " (paths must name one object)");
                return nullptr;
            }
            if (!DescribeGameObject(ctx, set, child, childName, transform, path + "/" + childName, roots, depth + 1))
                return nullptr;
        }
    }
    return go;
}

// The game object at "Root/Child/Grandchild" among the roots.
Object* FindObjectByPath(const std::vector<GameObject*>& roots, const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    GameObject* at = nullptr;
    for (GameObject* r : roots)
        if (r->GetName() == parts[0])
            at = r;
    for (size_t i = 1; at != nullptr && i < parts.size(); ++i) {
        Transform* t = at->QueryComponent<Transform>();
        GameObject* next = nullptr;
        for (int c = 0; t != nullptr && c < t->GetChildrenCount() && next == nullptr; ++c)
            if (Transform* child = t->GetChild(c);
                child != nullptr && child->GetGameObject() != nullptr && child->GetGameObject()->GetName() == parts[i])
                next = child->GetGameObject();
        at = next;
    }
    return at;
}

// Fills every pending field description of the set (inline prefabs may add more while this runs).
bool ApplyPendingFields(BuildContext& ctx, ObjectSet& set) {
    for (size_t i = 0; i < set.pending.size(); ++i) {
        const ObjectSet::Pending p = set.pending[i];
        DescriptionScope scope;
        scope.findObject = [&](const std::string& path) -> Object* {
            return p.roots ? FindObjectByPath(*p.roots, path) : nullptr;
        };
        scope.findAsset = [&](const JsonValue& value, const std::string& where, std::string& error) -> Object* {
            if (const JsonValue* asset = value.Find("asset")) {
                auto it = asset->type == JsonValue::Type::kString ? set.assets.find(asset->string) : set.assets.end();
                if (it == set.assets.end()) {
                    error = "the asset \"" + (asset->type == JsonValue::Type::kString ? asset->string : "") +
                            "\" is not in " + set.label;
                    return nullptr;
                }
                return it->second;
            }
            if (const JsonValue* resource = value.Find("resource")) {
                const std::string key = resource->type == JsonValue::Type::kString ? resource->string : "";
                if (set.resources == nullptr || !set.resources->count(LowerAscii(key))) {
                    error = "no resource \"" + key + "\" is described" +
                            (set.resources == nullptr ? " (resources are the player's)" : "");
                    return nullptr;
                }
                const JsonValue* part = value.Find("part");
                const JsonValue* cls = value.Find("class");
                if (part == nullptr && cls == nullptr)
                    return set.resources->at(LowerAscii(key));
                if ((part && part->type != JsonValue::Type::kString) ||
                    (cls && cls->type != JsonValue::Type::kString)) {
                    error = "\"part\" and \"class\" of a resource are names";
                    return nullptr;
                }
                if (set.resourceParts != nullptr)
                    if (auto parts = set.resourceParts->find(LowerAscii(key)); parts != set.resourceParts->end())
                        for (Object* o : parts->second)
                            if ((!part || part->string == o->GetName()) && (!cls || cls->string == o->GetClassName()))
                                return o;
                error = "the resource \"" + key + "\" made no " + (cls ? cls->string : std::string("object")) +
                        (part ? " named \"" + part->string + "\"" : std::string());
                return nullptr;
            }
            // An asset described in place, stored with the file; named after the field.
            std::string name = StringMember(value, "name");
            if (name.empty()) {
                name = where.substr(where.rfind(' ') + 1);
                name = name.substr(name.find_last_of('.') == std::string::npos ? 0 : name.find_last_of('.') + 1);
            }
            const std::string before = ctx.error;
            Object* made = MakeAsset(ctx, set, value, name, p.roots);
            set.alsoAtPath.clear(); // a field holds the main object; the rest is stored with it
            if (made == nullptr) {
                error = ctx.error.empty() ? "the asset could not be made" : ctx.error;
                ctx.error = before;
                return nullptr;
            }
            set.stored.push_back(made);
            return made;
        };
        scope.loadData = [&](const std::string& path, std::string& error) { return ctx.LoadData(path, error); };
        scope.checkMethod = [&](const std::string& method, const std::string&, std::string& error) {
            if (IsRegisteredMethodName(method))
                return true;
            error = "no registered class has a method \"" + method + "\"";
            return false;
        };
        std::string why;
        if (!ApplyDescribedFields(*p.object, *p.fields, scope, p.where, why))
            return ctx.Fail(why);
    }
    set.pending.clear();
    return true;
}

// One asset from its description: the object that stands for it, made in the set's pool. Registered kinds first,
// then the builder's own: "prefab" (a game object hierarchy), "scriptObject" (a script-class asset) and
// "engineObject" (any engine asset class by name, e.g. a material).
Object* MakeAsset(BuildContext& ctx, ObjectSet& set, const JsonValue& desc, const std::string& path,
                  const std::shared_ptr<std::vector<GameObject*>>&) {
    if (desc.type != JsonValue::Type::kObject) {
        ctx.Fail(path + ": an asset is described by an object");
        return nullptr;
    }
    // The plain kinds (BasicAssets.h), then the media kinds (textures with settings, packed atlases, fonts, audio:
    // AssetKindMaker.h) and the model kinds (ModelAsset.h), by the first kind member the description has.
    std::vector<AssetKindEntry> kinds = BasicAssetKinds();
    kinds.insert(kinds.end(), MediaAssetKinds().begin(), MediaAssetKinds().end());
    kinds.insert(kinds.end(), ModelAssetKinds().begin(), ModelAssetKinds().end());
    for (const AssetKindEntry& kind : kinds) {
        const JsonValue* value = desc.Find(kind.member);
        if (value == nullptr)
            continue;
        AssetMakeContext media;
        media.source = ctx.source;
        media.produce = [&set](int32_t classID, const std::string& name) { return set.pool.MakeByID(classID, name); };
        media.adopt = [&set](Object* object) { set.pool.Adopt(object); };
        media.shaderByName = ctx.builtShader;
        std::vector<Object*> extra;
        Object* object = kind.make(media, *value, path, extra);
        for (std::string& p : media.placeholders)
            ctx.report->placeholders.push_back(std::move(p));
        for (std::string& w : media.warnings)
            ctx.report->warnings.push_back(std::move(w));
        if (object == nullptr) {
            ctx.Fail(media.error.empty() ? path + ": the asset could not be made" : media.error);
            return nullptr;
        }
        set.stored.insert(set.stored.end(), extra.begin(), extra.end());
        set.alsoAtPath.insert(set.alsoAtPath.end(), media.alsoAtPath.begin(), media.alsoAtPath.end());
        // A made hierarchy (a model) may take described children under its root: what its file format cannot
        // carry, such as a light with its range.
        if (const JsonValue* children = desc.Find("children")) {
            auto* root = dynamic_object_cast<GameObject>(object);
            if (root == nullptr || children->type != JsonValue::Type::kArray) {
                ctx.Fail(path + ": \"children\" are a list of game objects under a made hierarchy's root");
                return nullptr;
            }
            auto roots = std::make_shared<std::vector<GameObject*>>(1, root);
            const std::string label = set.label;
            set.label = label + ", " + path;
            for (const JsonValue& child : children->array) {
                const std::string childName = StringMember(child, "name");
                if (!DescribeGameObject(ctx, set, child, childName, root->QueryComponent<Transform>(),
                                        std::string(root->GetName()) + "/" + childName, roots, 1)) {
                    set.label = label;
                    return nullptr;
                }
            }
            set.label = label;
        }
        return object;
    }
    if (const JsonValue* prefab = desc.Find("prefab")) {
        if (prefab->type != JsonValue::Type::kObject && !(prefab->type == JsonValue::Type::kBool && prefab->boolean)) {
            ctx.Fail(path + ": \"prefab\" is true or a game object description");
            return nullptr;
        }
        const std::string name = prefab->type == JsonValue::Type::kObject && prefab->Find("name") != nullptr
                                     ? StringMember(*prefab, "name")
                                     : BaseNameOf(path);
        auto roots = std::make_shared<std::vector<GameObject*>>();
        const std::string label = set.label;
        set.label = label + ", " + path;
        GameObject* go = DescribeGameObject(ctx, set, *prefab, name, nullptr, name, roots, 0);
        set.label = label;
        if (go == nullptr)
            return nullptr;
        roots->push_back(go);
        // The root is the asset itself, not stored beside it.
        set.stored.erase(std::find(set.stored.begin(), set.stored.end(), static_cast<Object*>(go)));
        return go;
    }
    if (const JsonValue* object = desc.Find("scriptObject")) {
        const std::string where = ctx.file + ": " + set.label + ", " + path;
        const std::string cls = object->type == JsonValue::Type::kObject ? StringMember(*object, "class") : "";
        const ScriptClass* klass = cls.empty() ? nullptr : FindScriptClassByName(cls);
        if (!cls.empty() && (klass == nullptr || !ScriptHostReady())) {
            // As with components: content is written while the game's classes land; the path holds a stand-in.
            ctx.report->placeholders.push_back(
                where + ": the script object class " + cls +
                (klass == nullptr ? " is not registered in this program" : " needs the script host") +
                "; a text asset stands in");
            TextAsset* standIn = set.pool.Make<TextAsset>(BaseNameOf(path));
            standIn->SetScript("stand-in for " + cls);
            return standIn;
        }
        if (klass == nullptr || klass->kind != ScriptClassKind::ScriptableObject || klass->IsAbstract()) {
            ctx.Fail(where + ": \"scriptObject\" names a registered script-object class (" +
                     (cls.empty() ? std::string("none given") : cls) + ")");
            return nullptr;
        }
        for (const auto& [key, value] : object->object)
            if (key != "class" && key != "fields") {
                ctx.Fail(where + ": a script object has \"class\" and \"fields\", not \"" + key + "\"");
                return nullptr;
            }
        ScriptAsset* script = ScriptAssetOf(ctx, set, klass, where);
        if (script == nullptr)
            return nullptr;
        auto* asset = set.pool.Make<ScriptBehaviour>(BaseNameOf(path));
        asset->SetScript(PPtr<ScriptAsset>(script));
        if (const JsonValue* fields = object->Find("fields"))
            set.pending.push_back({asset, fields, where + " (" + cls + ")", nullptr});
        return asset;
    }
    if (const JsonValue* object = desc.Find("engineObject")) {
        // Any registered engine class that is not a component, its fields described as on components.
        const std::string where = ctx.file + ": " + set.label + ", " + path;
        const std::string cls = object->type == JsonValue::Type::kObject ? StringMember(*object, "class") : "";
        const int32_t classID = cls.empty() ? -1 : Object::StringToClassID(cls.c_str());
        const ClassRecord* record = classID == -1 ? nullptr : Object::ClassIDToRTTI(classID);
        if (record == nullptr || record->isAbstract || Object::IsDerivedFrom(classID, Component::kClassID) ||
            Object::IsDerivedFrom(classID, GameObject::kClassID) ||
            Object::StringToClassID("ScriptBehaviour") == classID) {
            ctx.Fail(where + ": \"engineObject\" names a registered engine asset class (" +
                     (cls.empty() ? std::string("none given") : cls) + ")");
            return nullptr;
        }
        for (const auto& [key, value] : object->object)
            if (key != "class" && key != "fields") {
                ctx.Fail(where + ": an engine object has \"class\" and \"fields\", not \"" + key + "\"");
                return nullptr;
            }
        Object* asset = set.pool.MakeByID(classID, BaseNameOf(path));
        if (asset == nullptr) {
            ctx.Fail(where + ": " + cls + " could not be made");
            return nullptr;
        }
        if (const JsonValue* fields = object->Find("fields"))
            set.pending.push_back({asset, fields, where + " (" + cls + ")", nullptr});
        return asset;
    }
    std::string names;
    for (const AssetKindEntry& kind : kinds)
        names += std::string(kind.member) + ", ";
    ctx.Fail(path + ": no source given (" + names + "prefab, scriptObject or engineObject)");
    return nullptr;
}

struct BundleBuilt {
    ContentManifestEntry entry;
    std::vector<uint8_t> bytes;
    std::vector<std::string> assetPaths;
};

bool CheckStreamLimits(BuildContext& ctx, const std::string& bundle, const std::vector<WebStreamFile>& files,
                       const WebStreamWriteOptions& options) {
    // Header: signature, version, two version texts, sizes, the level table (8 bytes per level) and slack.
    uint64_t header = 64 + options.versionText1.size() + options.versionText2.size() + 8 * (files.size() + 1);
    uint64_t directory = 4;
    for (const WebStreamFile& f : files) {
        if (!IsSafeName(f.name))
            return ctx.Fail("bundle " + bundle + ": unsafe stream file name \"" + f.name + "\"");
        directory += f.name.size() + 1 + 8;
    }
    if (header > kMaxHeaderBytes)
        return ctx.Fail("bundle " + bundle + ": the header would not fit in 131072 bytes");
    if (directory > kMaxDirectoryBytes)
        return ctx.Fail("bundle " + bundle + ": the directory would not fit in 102400 bytes");
    return true;
}

bool BuildOneBundle(BuildContext& ctx, const JsonValue& desc, BundleBuilt& built,
                    const std::vector<std::pair<std::string, int32_t>>* versionTable) {
    const std::string name = StringMember(desc, "name");
    if (!IsSafeName(name))
        return ctx.Fail("unsafe bundle name \"" + name + "\"");
    int64_t version = 1;
    if (desc.Find("version") && (!IntMember(desc, "version", version) || version < 1))
        return ctx.Fail("bundle " + name + ": the version must be a whole number of at least 1");
    const bool raw = desc.Find("raw") && desc.Find("raw")->type == JsonValue::Type::kBool && desc.Find("raw")->boolean;

    ObjectPool pool;
    AssetBundleBuildInput input;
    ObjectSet set(pool, input.objects);
    set.label = "bundle " + name;
    input.fileName = "CAB-" + AssetManifestMd5Hex(name).substr(0, 16);
    std::vector<std::string> paths;
    std::set<std::string> seenPaths;
    const std::string mainPath = StringMember(desc, "main");

    if (versionTable) {
        // The version bundle: its main asset is the name-to-version map.
        std::vector<uint8_t> bytes;
        std::string why;
        if (!System::Runtime::Serialization::WriteStringInt32Dictionary(*versionTable, bytes, &why))
            return ctx.Fail("version table: " + why);
        TextAsset* table = pool.Make<TextAsset>("version");
        table->SetScript(std::string(bytes.begin(), bytes.end()));
        table->SetPathName("Assets/Editor/tmp/version.bytes");
        input.assets.push_back({"Assets/Editor/tmp/version.bytes", table});
        input.mainAsset = table;
        paths.push_back("Assets/Editor/tmp/version.bytes");
    }
    if (const JsonValue* assets = Member(desc, "assets", JsonValue::Type::kArray)) {
        for (const JsonValue& a : assets->array) {
            const std::string path = StringMember(a, "path");
            if (path.empty() || path.find('\0') != std::string::npos)
                return ctx.Fail("bundle " + name + ": an asset without a path");
            if (!seenPaths.insert(path).second)
                return ctx.Fail("bundle " + name + ": the path " + path + " is listed twice");
            Object* object = MakeAsset(ctx, set, a, path);
            if (!object)
                return false;
            input.assets.push_back({path, object});
            for (Object* also : set.alsoAtPath)
                input.assets.push_back({path, also});
            set.alsoAtPath.clear();
            set.assets[path] = object;
            paths.push_back(path);
            if (path == mainPath || (mainPath.empty() && input.mainAsset == nullptr && !versionTable &&
                                     Member(a, "main", JsonValue::Type::kBool) && a.Find("main")->boolean))
                input.mainAsset = object;
        }
    }
    if (!mainPath.empty() && input.mainAsset == nullptr)
        return ctx.Fail("bundle " + name + ": the main asset " + mainPath + " is not among its assets");
    if (!ApplyPendingFields(ctx, set))
        return false;

    // The registry reads every bundle's asset list; a bundle without one could not be registered.
    std::vector<uint8_t> listBytes;
    std::string why;
    if (!System::Runtime::Serialization::WriteStringArray(paths, listBytes, &why))
        return ctx.Fail("bundle " + name + ": " + why);
    TextAsset* list = pool.Make<TextAsset>("AssetList");
    list->SetScript(std::string(listBytes.begin(), listBytes.end()));
    input.assets.push_back({"AssetList", list});

    WebStreamWriteOptions options;
    options.compressed = !raw;
    std::vector<WebStreamFile> files(1);
    files[0].name = input.fileName;
    if (!CheckStreamLimits(ctx, name, files, options))
        return false;
    if (!BuildAssetBundle(input, options, built.bytes, &why))
        return ctx.Fail("bundle " + name + ": " + why);

    built.entry.name = name;
    built.entry.md5 = ServerFileNameOf(name, ctx.appVersion, &built.entry.file);
    built.entry.version = static_cast<int32_t>(version);
    built.entry.size = built.bytes.size();
    built.entry.crc32 = static_cast<uint32_t>(crc32(0L, built.bytes.data(), static_cast<uInt>(built.bytes.size())));
    built.entry.compressed = !raw;
    built.assetPaths = paths;
    return true;
}

// The roots of a level (a player level or a scene bundle's): game objects with unique names, described as in
// prefabs; active unless they say otherwise.
bool DescribeRoots(BuildContext& ctx, ObjectSet& set, const JsonValue& roots, const std::string& where,
                   std::shared_ptr<std::vector<GameObject*>>& made) {
    if (roots.type != JsonValue::Type::kArray)
        return ctx.Fail(where + ": a list of root objects");
    made = std::make_shared<std::vector<GameObject*>>();
    std::set<std::string> names;
    for (const JsonValue& r : roots.array) {
        const std::string name = r.type == JsonValue::Type::kObject ? StringMember(r, "name") : "";
        if (name.empty())
            return ctx.Fail(where + ": every root object has a name");
        if (!names.insert(name).second)
            return ctx.Fail(where + ": two root objects are named " + name);
        GameObject* go = DescribeGameObject(ctx, set, r, name, nullptr, name, made, 0);
        if (go == nullptr)
            return false;
        made->push_back(go);
    }
    return ApplyPendingFields(ctx, set);
}

// A scene bundle: first a file with the bundle object (so the bundle opens with its checks on) and the asset list,
// then the level file "BuildPlayer-<scene>": the described root objects ("objects"), or else a placeholder root
// named after the scene carrying the listed behaviours.
bool BuildSceneBundle(BuildContext& ctx, const std::string& scene, int32_t version, const JsonValue& entry,
                      BundleBuilt& built) {
    if (!IsSafeName(scene))
        return ctx.Fail("unsafe scene name \"" + scene + "\"");
    const std::string name = "scene_" + scene + ".tavro3d";
    std::vector<uint8_t> level, head;
    std::string why;
    const JsonValue* described = entry.Find("objects");
    {
        ObjectPool pool;
        std::vector<Object*> stored;
        ObjectSet set(pool, stored);
        set.label = "scene " + scene;
        std::shared_ptr<std::vector<GameObject*>> roots;
        if (described != nullptr) {
            if (!DescribeRoots(ctx, set, *described, "sceneBundles." + scene, roots))
                return false;
        } else {
            JsonValue root;
            root.type = JsonValue::Type::kObject;
            if (const JsonValue* behaviours = entry.Find("behaviours")) {
                if (behaviours->type != JsonValue::Type::kArray)
                    return ctx.Fail("scene " + scene + ": a behaviour is named by its full class name");
                for (const JsonValue& b : behaviours->array)
                    if (b.type != JsonValue::Type::kString || b.string.empty())
                        return ctx.Fail("scene " + scene + ": a behaviour is named by its full class name");
                root.object.emplace_back("behaviours", *behaviours);
            }
            roots = std::make_shared<std::vector<GameObject*>>();
            const std::string label = set.label;
            set.label = "";
            GameObject* go = DescribeGameObject(ctx, set, root, scene + " Root", nullptr, "scene " + scene, roots, 0);
            set.label = label;
            if (go == nullptr)
                return false;
        }
        std::vector<SerializedObjectToWrite> objects;
        for (Object* o : stored)
            objects.push_back({o, int32_t(objects.size() + 1)});
        const std::string pathName = "BuildPlayer-" + scene;
        const bool ok = WriteSerializedFile(pathName, objects, level);
        for (const auto& o : objects)
            GetPersistentManager()->MakeObjectUnpersistent(o.object->GetInstanceID(), false);
        if (!ok)
            return ctx.Fail("scene " + scene + ": the level could not be written");

        std::vector<uint8_t> listBytes;
        if (!System::Runtime::Serialization::WriteStringArray({}, listBytes, &why))
            return ctx.Fail("scene " + scene + ": " + why);
        TextAsset* list = pool.Make<TextAsset>("AssetList");
        list->SetScript(std::string(listBytes.begin(), listBytes.end()));
        AssetBundleBuildInput input;
        input.fileName = "CAB-" + AssetManifestMd5Hex(name).substr(0, 16);
        input.assets.push_back({"AssetList", list});
        if (!BuildAssetBundleFile(input, head, &why))
            return ctx.Fail("scene " + scene + ": " + why);
    }
    std::vector<WebStreamFile> files = {{"CAB-" + AssetManifestMd5Hex(name).substr(0, 16), std::move(head)},
                                        {"BuildPlayer-" + scene, std::move(level)}};
    WebStreamWriteOptions options;
    if (!CheckStreamLimits(ctx, name, files, options))
        return false;
    if (!WriteWebStream(files, options, built.bytes, &why))
        return ctx.Fail("scene " + scene + ": " + why);
    built.entry.name = name;
    built.entry.md5 = ServerFileNameOf(name, ctx.appVersion, &built.entry.file);
    built.entry.version = version;
    built.entry.size = built.bytes.size();
    built.entry.crc32 = static_cast<uint32_t>(crc32(0L, built.bytes.data(), static_cast<uInt>(built.bytes.size())));
    if (described == nullptr)
        ctx.report->placeholders.push_back("scene bundle " + name +
                                           ": a root object only (the scene's content is not described yet)");
    return true;
}

// Resource paths are found with their ASCII capitals lowered, so they are stored that way.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The roots of one player level, described as in prefabs. The script assets are shared by every level
// (`scripts`); the level's objects go to `level`.
bool BuildPlayerLevel(BuildContext& ctx, ObjectSet& set, const std::string& scene, const JsonValue& roots) {
    set.label = "level " + scene;
    std::shared_ptr<std::vector<GameObject*>> made;
    return DescribeRoots(ctx, set, roots, "player.levels." + scene, made);
}

// The player's data folder: the generator's global managers and scenes, the build's scene table as levels, and the
// built-in resources the game loads by path.
bool BuildPlayerContent(BuildContext& ctx, const JsonValue& player, const fs::path& dataFolder) {
    ObjectPool pool;
    PlayerDataOptions options;
    std::map<std::string, Shader*> shaders;
    ctx.builtShader = [&shaders](const std::string& name) -> Object* {
        auto it = shaders.find(name);
        return it != shaders.end() ? it->second : nullptr;
    };
    struct ShaderLookupEnd {
        BuildContext& ctx;
        ~ShaderLookupEnd() { ctx.builtShader = nullptr; }
    } shaderLookupEnd{ctx};
    // The resources by lower-case path (the first object under a path), for {"resource": path}.
    std::map<std::string, Object*> resourcesByPath;
    std::map<std::string, std::vector<Object*>> resourceParts;
    ObjectSet resourceSet(pool, options.resourceObjects);
    resourceSet.label = "player.resources";
    resourceSet.resources = &resourcesByPath;
    resourceSet.resourceParts = &resourceParts;
    if (const JsonValue* scenes = Member(player, "scenes", JsonValue::Type::kArray)) {
        for (const JsonValue& s : scenes->array) {
            if (s.type != JsonValue::Type::kString || !IsSafeName(s.string))
                return ctx.Fail("player.scenes: every entry is a safe scene name");
            options.levelNames.push_back(s.string);
        }
        if (!options.levelNames.empty())
            ctx.report->placeholders.push_back("player levels: one root object per scene-table name not described "
                                               "in player.levels; the first scene, when not described, is the "
                                               "generator's");
    }
    if (player.Find("targetIOSGraphics") != nullptr) {
        int64_t api = 0;
        if (!IntMember(player, "targetIOSGraphics", api) || (api != -1 && (api < 2 || api > 4)))
            return ctx.Fail("player.targetIOSGraphics: -1 (the newest the device has), 2, 3 or 4");
        options.targetIOSGraphics = static_cast<int32_t>(api);
    }
    if (player.Find("defaultScreenOrientation") != nullptr) {
        int64_t orientation = 0;
        if (!IntMember(player, "defaultScreenOrientation", orientation) || orientation < 0 || orientation > 4)
            return ctx.Fail("player.defaultScreenOrientation: 0 to 4");
        options.defaultScreenOrientation = static_cast<int32_t>(orientation);
    }
    if (const JsonValue* list = Member(player, "shaders", JsonValue::Type::kArray)) {
        for (const JsonValue& s : list->array) {
            fs::path p;
            std::vector<uint8_t> bytes;
            const std::string name = StringMember(s, "name");
            if (name.empty() || !SourcePath(ctx, StringMember(s, "file"), p))
                return ctx.Fail("player.shaders: each entry needs \"name\" and \"file\"");
            if (!ReadBytes(p, bytes))
                return ctx.Fail("cannot read " + p.string());
            const std::string text(bytes.begin(), bytes.end());
            if (text.find("Shader \"" + name + "\"") == std::string::npos)
                return ctx.Fail(p.string() + " does not declare the shader \"" + name + "\"");
            // Stored as source; the player parses it when it loads the shader.
            Shader* shader = pool.Make<Shader>(name);
            shader->SetScript(text);
            shaders[name] = shader;
            options.resources.push_back({LowerAscii("Shaders/" + name), shader});
            resourcesByPath.emplace(LowerAscii("Shaders/" + name), shader);
            // Found by name from the start, as the game's 2D layer looks its shaders up.
            options.alwaysIncludedShaders.push_back(shader);
        }
    }
    if (const JsonValue* list = Member(player, "resources", JsonValue::Type::kArray)) {
        for (const JsonValue& r : list->array) {
            const std::string path = StringMember(r, "path");
            if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
                return ctx.Fail("player.resources: an entry without a safe path");
            // A material of its own; beside a pixel font it is the font sheet's (below).
            const JsonValue* plainMaterial =
                r.Find("pixelFont") == nullptr ? Member(r, "material", JsonValue::Type::kObject) : nullptr;
            if (const JsonValue* m = plainMaterial) {
                auto it = shaders.find(StringMember(*m, "shader"));
                if (it == shaders.end())
                    return ctx.Fail(path + ": the material names a shader that is not built");
                Material* material = pool.Make<Material>(BaseNameOf(path));
                material->SetShader(it->second);
                options.resources.push_back({LowerAscii(path), material});
                resourcesByPath.emplace(LowerAscii(path), material);
                continue;
            }
            if (const JsonValue* f = Member(r, "pixelFont", JsonValue::Type::kString)) {
                fs::path p;
                std::vector<uint8_t> bytes;
                if (!SourcePath(ctx, f->string, p))
                    return false;
                // The same cap as the other font kinds' sources: the whole file is parsed as one JSON text.
                std::error_code sizeError;
                if (fs::file_size(p, sizeError) > kMaxPixelFontSourceBytes && !sizeError)
                    return ctx.Fail(f->string + " is larger than " + std::to_string(kMaxPixelFontSourceBytes) +
                                    " bytes");
                if (!ReadBytes(p, bytes))
                    return ctx.Fail("cannot read " + p.string());
                PixelFontOutput font;
                std::string why;
                const JsonValue* scale = Member(r, "pixelScale", JsonValue::Type::kNumber);
                if (scale != nullptr &&
                    (scale->number < 1 || scale->number > 16 || scale->number != int(scale->number)))
                    return ctx.Fail(path + ": \"pixelScale\" is a whole number from 1 to 16");
                const std::string source(bytes.begin(), bytes.end());
                std::map<int32_t, PixelGlyphRows> fill;
                if (const JsonValue* spec = r.Find("pixelFill")) {
                    std::vector<int32_t> lacking;
                    bool fontMissing = false;
                    if (!FillPixelFont(ctx.source.string(), *spec, source, fill, lacking, fontMissing, why)) {
                        // Without the machine font the texts' other characters draw as "?"; the build goes on.
                        if (!fontMissing)
                            return ctx.Fail(path + ": " + why);
                        ctx.report->placeholders.push_back(path + ": " + why +
                                                           "; its texts' other characters left out");
                    }
                    if (!lacking.empty())
                        ctx.report->placeholders.push_back(path + ": the machine font has no glyph for " +
                                                           std::to_string(lacking.size()) + " characters of its texts");
                }
                if (!BuildPixelFont(source, BaseNameOf(path), font, why, scale != nullptr ? int(scale->number) : 1,
                                    &fill))
                    return ctx.Fail(p.string() + ": " + why);
                TextAsset* data = pool.Make<TextAsset>(BaseNameOf(path));
                data->SetScript(std::string(font.data.begin(), font.data.end()));
                Texture2D* sheet = pool.Make<Texture2D>(BaseNameOf(path));
                if (!sheet->InitTexture(font.sheetWidth, font.sheetHeight, kTexFormatRGBA32, 0))
                    return ctx.Fail(path + ": the glyph sheet could not be made");
                std::memcpy(sheet->GetRawImageData(0), font.rgba.data(), font.rgba.size());
                sheet->SetIsReadable(true);
                options.resources.push_back({LowerAscii(path), data});
                options.resources.push_back({LowerAscii(path), sheet});
                // The sheet's material at the same path, drawing the sheet: {"material": {"shader": name}}.
                if (const JsonValue* m = Member(r, "material", JsonValue::Type::kObject)) {
                    auto it = shaders.find(StringMember(*m, "shader"));
                    if (it == shaders.end())
                        return ctx.Fail(path + ": the material names a shader that is not built");
                    Material* material = pool.Make<Material>(BaseNameOf(path));
                    material->SetShader(it->second);
                    material->GetSavedProperties()
                        .GetOrInsertTexEnv(Tincture::PropertyNameRegistry::Init("_MainTex"))
                        .textureInstanceID = sheet->GetInstanceID();
                    options.resources.push_back({LowerAscii(path), material});
                    resourcesByPath.emplace(LowerAscii(path), material);
                }
                continue;
            }
            const size_t storedBefore = resourceSet.stored.size();
            Object* object = MakeAsset(ctx, resourceSet, r, path);
            if (!object)
                return false;
            options.resources.push_back({LowerAscii(path), object});
            for (Object* also : resourceSet.alsoAtPath)
                options.resources.push_back({LowerAscii(path), also});
            std::vector<Object*>& parts = resourceParts[LowerAscii(path)];
            parts.push_back(object);
            parts.insert(parts.end(), resourceSet.alsoAtPath.begin(), resourceSet.alsoAtPath.end());
            // What a maker lists under the path is also among the objects it stores beside the asset; the
            // container holds it, so it is written once (a file refuses an object listed twice).
            auto newlyStored = resourceSet.stored.begin() + static_cast<std::ptrdiff_t>(storedBefore);
            newlyStored = resourceSet.stored.erase(
                std::remove_if(newlyStored, resourceSet.stored.end(),
                               [&](Object* o) {
                                   return std::find(resourceSet.alsoAtPath.begin(), resourceSet.alsoAtPath.end(), o) !=
                                          resourceSet.alsoAtPath.end();
                               }),
                resourceSet.stored.end());
            parts.insert(parts.end(), resourceSet.stored.begin() + static_cast<std::ptrdiff_t>(storedBefore),
                         resourceSet.stored.end());
            resourceSet.alsoAtPath.clear();
            resourcesByPath.emplace(LowerAscii(path), object);
            if (const JsonValue* p = Member(r, "placeholder", JsonValue::Type::kString))
                ctx.report->placeholders.push_back("resource " + path + ": " + p->string);
        }
    }
    if (!ApplyPendingFields(ctx, resourceSet))
        return false;
    // The levels after the resources, so their fields may name them.
    std::map<const ScriptClass*, ScriptAsset*> levelScripts;
    if (const JsonValue* levels = Member(player, "levels", JsonValue::Type::kObject)) {
        options.levels.reserve(levels->object.size());
        for (const auto& [scene, roots] : levels->object) {
            if (std::find(options.levelNames.begin(), options.levelNames.end(), scene) == options.levelNames.end())
                return ctx.Fail("player.levels: " + scene + " is not in player.scenes");
            options.levels.emplace_back();
            options.levels.back().name = scene;
            ObjectSet set(pool, options.levels.back().objects);
            set.scripts = &levelScripts;
            set.resources = &resourcesByPath;
            set.resourceParts = &resourceParts;
            if (!BuildPlayerLevel(ctx, set, scene, roots))
                return false;
        }
        // By class name, so the same sources give the same bytes.
        for (const auto& entry : levelScripts)
            options.levelScripts.push_back(entry.second);
        std::sort(options.levelScripts.begin(), options.levelScripts.end(),
                  [](const ScriptAsset* a, const ScriptAsset* b) {
                      return a->GetClass()->fullName < b->GetClass()->fullName;
                  });
    }
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    PlayerDataSummary summary;
    if (!GeneratePlayerData(dataFolder.string(), &summary, options))
        return ctx.Fail("the player data folder could not be written to " + dataFolder.string());
    for (const std::string& f : summary.files)
        ctx.report->written.push_back("player/Data/" + f);
    // The built-in resources (the font "Arial.ttf" with its material and shader, the four GUI shaders, the default
    // GUI skin "GameSkin/GameSkin.guiskin" with its textures) next to the player's data, where its start-up finds
    // them. They need the text module's font class.
    if (Object::ClassIDToRTTI(Font::kClassID) == nullptr) {
        ctx.report->placeholders.push_back(std::string("player/Data/") + kDefaultResourcesFileName +
                                           ": not written, the font class is not registered in this program");
    } else {
        // The skin is a script object: without the script host it is left out (the GUI then makes it in code).
        DefaultResourceExtras skin = nullptr;
        if (IsScriptingRuntimeStarted() && Object::StringToClassID("ScriptBehaviour") != -1)
            skin = [](Font* font, std::vector<SerializedObjectToWrite>& objects, std::string& why) {
                return TavroEngine::GUISkin::MakeBuiltinSkinObjects(font, objects, why);
            };
        else
            ctx.report->placeholders.push_back(std::string("player/Data/") + kDefaultResourcesFileName +
                                               ": the GUI skin needs the script host; left out");
        if (!WriteDefaultResources(dataFolder.string(), skin))
            return ctx.Fail("the built-in resources could not be written to " + dataFolder.string());
        ctx.report->written.push_back(std::string("player/Data/") + kDefaultResourcesFileName);
    }
    // The objects stay tied to their files in this process; untie them before they are destroyed with the pool.
    for (Object* o : pool.All())
        GetPersistentManager()->MakeObjectUnpersistent(o->GetInstanceID(), false);
    return true;
}

// A path that two bundles write is two objects under one name: which one a load finds depends on the order the
// bundles came in, so a mission could ride another mission's stage. Every path has one owning bundle; a mission that
// needs another bundle's asset brings that bundle too.
bool CheckOneOwnerPerPath(const JsonValue& desc, std::string& error) {
    std::map<std::string, std::vector<std::string>> writers;
    if (const JsonValue* bundles = Member(desc, "bundles", JsonValue::Type::kArray))
        for (const JsonValue& b : bundles->array)
            if (const JsonValue* assets = Member(b, "assets", JsonValue::Type::kArray))
                for (const JsonValue& a : assets->array) {
                    std::vector<std::string>& w = writers[StringMember(a, "path")];
                    // One bundle listing a path twice is refused where the bundle is built.
                    if (w.empty() || w.back() != StringMember(b, "name"))
                        w.push_back(StringMember(b, "name"));
                }
    for (const auto& [path, names] : writers) {
        if (names.size() < 2)
            continue;
        error = "the path " + path + " is written by more than one bundle:";
        for (const std::string& n : names)
            error += " " + n;
        return false;
    }
    return true;
}

// The description may be split: every "parts/*.json" beside content.json adds its bundles, scene bundles and player
// entries (scenes, shaders, resources appended in file-name order; levels added by name). Each game family keeps its
// content in a file of its own, so families grow without touching one another's text. A name described twice is an
// error naming the part.
// Decodes into a scratch buffer only to learn that the engine can read the image.
class PngCheck : public ImageDecodeTarget {
public:
    ImageReference Prepare(int width, int height, int format) override {
        ImageReference image;
        if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || GetBytesPerPixel(format) == 0)
            return image;
        m_Pixels.assign(size_t(GetRowBytes(width, format)) * size_t(height), 0);
        image.format = format;
        image.width = width;
        image.height = height;
        image.rowBytes = GetRowBytes(width, format);
        image.data = m_Pixels.data();
        return image;
    }

private:
    std::vector<uint8_t> m_Pixels;
};

// The loose files of "files": PNG images the game fetches by name through its download service (not bundles),
// written as they are under their server file names. {"name": "user_icon/a.png", "png": "old/a.png", "version": 1}
bool BuildLooseFiles(BuildContext& ctx, const JsonValue& files, std::vector<BundleBuilt>& out) {
    std::set<std::string> names;
    for (const JsonValue& f : files.array) {
        const std::string name = f.type == JsonValue::Type::kObject ? StringMember(f, "name") : "";
        const std::string source = f.type == JsonValue::Type::kObject ? StringMember(f, "png") : "";
        int64_t version = 1;
        if (name.empty() || source.empty() || (f.Find("version") && (!IntMember(f, "version", version) || version < 1)))
            return ctx.Fail("files: each entry needs \"name\" and \"png\" and may give a version of at least 1");
        // The name is what the game asks for and what the manifest lists: a plain relative path, nothing that could
        // name a place outside the served folder.
        if (!IsLooseFileName(name))
            return ctx.Fail("files: \"" + AssetManifestJsonEscape(name) + "\" is not a plain relative path");
        if (!names.insert(name).second)
            return ctx.Fail("files: " + name + " is listed twice");
        fs::path path;
        if (!SourcePath(ctx, source, path))
            return false;
        BundleBuilt one;
        if (!ReadBytes(path, one.bytes))
            return ctx.Fail("files: cannot read " + source);
        PngCheck check;
        if (!DecodePNG(one.bytes.data(), one.bytes.size(), check))
            return ctx.Fail("files: " + source + " is not a PNG the engine decodes");
        one.entry.name = name;
        one.entry.md5 = ServerFileNameOf(name, ctx.appVersion, &one.entry.file);
        one.entry.version = static_cast<int32_t>(version);
        one.entry.size = one.bytes.size();
        one.entry.crc32 = uint32_t(crc32(0L, one.bytes.data(), uInt(one.bytes.size())));
        one.entry.compressed = false;
        // The server file name drops the folder: two files of one base name would be one file on the server.
        for (const BundleBuilt& other : out)
            if (other.entry.md5 == one.entry.md5)
                return ctx.Fail("files: " + name + " and " + other.entry.name + " share a server file name");
        out.push_back(std::move(one));
    }
    return true;
}

bool MergeContentParts(const fs::path& source, JsonValue& desc, std::string& error) {
    std::error_code ec;
    const fs::path folder = source / "parts";
    if (!fs::is_directory(folder, ec))
        return true;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    // The member `key` of `object`, made with `type` when absent; null when present with another type.
    auto memberOf = [](JsonValue& object, const char* key, JsonValue::Type type) -> JsonValue* {
        for (auto& [k, v] : object.object)
            if (k == key)
                return v.type == type ? &v : nullptr;
        JsonValue made;
        made.type = type;
        object.object.emplace_back(key, std::move(made));
        return &object.object.back().second;
    };
    for (const fs::path& file : files) {
        const std::string name = "parts/" + file.filename().string();
        std::vector<uint8_t> bytes;
        JsonValue part;
        std::string why;
        if (!ReadBytes(file, bytes)) {
            error = "cannot read " + file.string();
            return false;
        }
        if (!ios::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), part, why)) {
            error = name + ": " + why;
            return false;
        }
        if (part.type != JsonValue::Type::kObject) {
            error = name + ": a part is an object";
            return false;
        }
        for (auto& [key, value] : part.object) {
            if (key == "bundles" || key == "sceneBundles" || key == "files") {
                JsonValue* into = memberOf(desc, key.c_str(), JsonValue::Type::kArray);
                if (!into || value.type != JsonValue::Type::kArray) {
                    error = name + ": \"" + key + "\" must be an array here and in content.json";
                    return false;
                }
                for (JsonValue& v : value.array)
                    into->array.push_back(std::move(v));
            } else if (key == "player" && value.type == JsonValue::Type::kObject) {
                JsonValue* player = memberOf(desc, "player", JsonValue::Type::kObject);
                if (!player) {
                    error = name + ": \"player\" must be an object in content.json";
                    return false;
                }
                for (auto& [pkey, pvalue] : value.object) {
                    const bool list = pkey == "scenes" || pkey == "shaders" || pkey == "resources";
                    if (!list && pkey != "levels") {
                        error = name + ": player." + pkey + " cannot be given by a part";
                        return false;
                    }
                    JsonValue* into =
                        memberOf(*player, pkey.c_str(), list ? JsonValue::Type::kArray : JsonValue::Type::kObject);
                    if (!into || pvalue.type != into->type) {
                        error = name + ": player." + pkey + " has another type than in content.json";
                        return false;
                    }
                    if (list) {
                        for (JsonValue& v : pvalue.array) {
                            if (pkey == "scenes" && v.type == JsonValue::Type::kString)
                                for (const JsonValue& have : into->array)
                                    if (have.type == v.type && have.string == v.string) {
                                        error = name + ": the scene " + v.string + " is listed twice";
                                        return false;
                                    }
                            into->array.push_back(std::move(v));
                        }
                        continue;
                    }
                    for (auto& [level, levelDesc] : pvalue.object) {
                        if (into->Find(level)) {
                            error = name + ": the level " + level + " is described twice";
                            return false;
                        }
                        into->object.emplace_back(level, std::move(levelDesc));
                    }
                }
            } else {
                error = name + ": \"" + key + "\" cannot be given by a part";
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool MergeContentParts(const std::string& sourceFolder, JsonValue& desc, std::string& error) {
    return MergeContentParts(fs::path(sourceFolder), desc, error);
}

bool BuildContent(const std::string& sourceFolder, const std::string& outFolder, ContentBuildReport& report,
                  std::string& error) {
    // Every class the builder makes must be registered in this program; say which one is not instead of failing
    // halfway.
    const std::pair<int32_t, const char*> needed[] = {
        {TextAsset::kClassID, "TextAsset"}, {Texture2D::kClassID, "Texture2D"},
        {AudioClip::kClassID, "AudioClip"}, {GameObject::kClassID, "GameObject"},
        {Transform::kClassID, "Transform"}, {Shader::kClassID, "Shader"},
        {Material::kClassID, "Material"},   {Mesh::kClassID, "Mesh"}};
    for (const auto& [classID, className] : needed) {
        if (Object::ClassIDToRTTI(classID) == nullptr) {
            error = std::string("the class ") + className + " is not registered in this program";
            return false;
        }
    }
    // Tags and layers are named in descriptions; the built-in ones exist before any tag manager is read.
    if (TagFromName("Untagged") < 0)
        RegisterBuiltinTagsAndLayers();
    BuildContext ctx;
    ctx.source = sourceFolder;
    ctx.out = outFolder;
    ctx.report = &report;
    std::vector<uint8_t> descBytes;
    if (!ReadBytes(ctx.source / "content.json", descBytes)) {
        error = "cannot read " + (ctx.source / "content.json").string();
        return false;
    }
    JsonValue desc;
    std::string why;
    if (!ios::ParseJson(std::string_view(reinterpret_cast<const char*>(descBytes.data()), descBytes.size()), desc,
                        why)) {
        error = "content.json: " + why;
        return false;
    }
    int64_t appVersion = 0;
    if (desc.type != JsonValue::Type::kObject || !IntMember(desc, "appVersion", appVersion) || appVersion <= 0) {
        error = "content.json: appVersion must be a positive whole number";
        return false;
    }
    if (!MergeContentParts(ctx.source, desc, error))
        return false;
    // A member the builder does not read (a misspelt "sceneBundle") would leave its content out without a word.
    static const char* const kTopLevel[] = {"appVersion", "appleJudging", "versionBundleVersion", "textKeys",
                                            "bundles",    "sceneBundles", "files",                "player"};
    for (const auto& [name, member] : desc.object)
        if (std::find(std::begin(kTopLevel), std::end(kTopLevel), name) == std::end(kTopLevel))
            report.warnings.push_back("content.json: the member \"" + name +
                                      "\" is not one the builder reads; it is ignored");
    if (!CheckOneOwnerPerPath(desc, error))
        return false;
    // A key without its row shows as the key itself on the player's screen: the build names each one and stops
    // before writing anything.
    std::vector<std::string> keyProblems;
    if (!CheckTextKeys(sourceFolder, desc, keyProblems, error))
        return false;
    if (!keyProblems.empty()) {
        error = "text keys without their texts (" + std::to_string(keyProblems.size()) + "):";
        for (const std::string& line : keyProblems)
            error += "\n  " + line;
        return false;
    }
    // A sprite its atlas lacks draws nothing, and a button of plain fills says nothing: both stop the build.
    const std::vector<std::string> spriteProblems = CheckSpriteFaces(desc);
    if (!spriteProblems.empty()) {
        error = "sprites without their drawings (" + std::to_string(spriteProblems.size()) + "):";
        for (const std::string& line : spriteProblems)
            error += "\n  " + line;
        return false;
    }
    ctx.appVersion = static_cast<int32_t>(appVersion);

    // Bundles in description order, then the scene bundles, then the version bundle, which lists them all.
    std::vector<BundleBuilt> built;
    std::set<std::string> names;
    if (const JsonValue* bundles = Member(desc, "bundles", JsonValue::Type::kArray)) {
        for (const JsonValue& b : bundles->array) {
            BundleBuilt one;
            if (!BuildOneBundle(ctx, b, one, nullptr)) {
                error = ctx.error;
                return false;
            }
            if (!names.insert(one.entry.name).second) {
                error = "the bundle " + one.entry.name + " is described twice";
                return false;
            }
            if (const JsonValue* p = Member(b, "placeholder", JsonValue::Type::kString))
                report.placeholders.push_back("bundle " + one.entry.name + ": " + p->string);
            built.push_back(std::move(one));
        }
    }
    if (const JsonValue* scenes = Member(desc, "sceneBundles", JsonValue::Type::kArray)) {
        for (const JsonValue& s : scenes->array) {
            int64_t version = 1;
            if (s.type != JsonValue::Type::kObject || StringMember(s, "scene").empty() ||
                (s.Find("version") && (!IntMember(s, "version", version) || version < 1))) {
                error = "sceneBundles: each entry needs \"scene\" and may give a version of at least 1";
                return false;
            }
            BundleBuilt one;
            if (!BuildSceneBundle(ctx, StringMember(s, "scene"), static_cast<int32_t>(version), s, one)) {
                error = ctx.error;
                return false;
            }
            if (!names.insert(one.entry.name).second) {
                error = "the bundle " + one.entry.name + " is described twice";
                return false;
            }
            built.push_back(std::move(one));
        }
    }
    {
        // The version table names bundles without their ".tavro3d".
        std::vector<std::pair<std::string, int32_t>> table;
        for (const BundleBuilt& b : built) {
            std::string n = b.entry.name;
            if (n.size() > 8 && n.compare(n.size() - 8, 8, ".tavro3d") == 0)
                n.resize(n.size() - 8);
            table.emplace_back(n, b.entry.version);
        }
        JsonValue versionDesc;
        versionDesc.type = JsonValue::Type::kObject;
        JsonValue nameValue;
        nameValue.type = JsonValue::Type::kString;
        nameValue.string = "version";
        versionDesc.object.emplace_back("name", nameValue);
        int64_t v = 1;
        IntMember(desc, "versionBundleVersion", v);
        JsonValue versionValue;
        versionValue.type = JsonValue::Type::kNumber;
        versionValue.number = static_cast<double>(v);
        versionDesc.object.emplace_back("version", versionValue);
        BundleBuilt one;
        if (names.count("version") || !BuildOneBundle(ctx, versionDesc, one, &table)) {
            error = ctx.error.empty() ? "\"version\" is made by the builder and cannot be described" : ctx.error;
            return false;
        }
        built.push_back(std::move(one));
    }

    std::vector<BundleBuilt> looseFiles;
    if (const JsonValue* files = desc.Find("files")) {
        if (files->type != JsonValue::Type::kArray || !BuildLooseFiles(ctx, *files, looseFiles)) {
            error = ctx.error.empty() ? "\"files\" must be a list" : ctx.error;
            return false;
        }
        std::set<std::string> bundleMd5s;
        for (const BundleBuilt& b : built)
            bundleMd5s.insert(b.entry.md5);
        // The game looks a file's version up under its base name's bundle server name: that must be no bundle's.
        for (const BundleBuilt& f : looseFiles)
            if (bundleMd5s.count(f.entry.md5) || bundleMd5s.count(VersionKeyOf(f.entry.name, ctx.appVersion))) {
                error = "the file " + f.entry.name + " has the server file name of a bundle, or its base name does";
                return false;
            }
    }

    // Versions must rise with the bytes: compare with the previous build's manifest.
    const fs::path serverDir = ctx.out / "server";
    const fs::path manifestPath = serverDir / "manifest.json";
    ContentManifest previous;
    if (fs::exists(manifestPath)) {
        if (!ReadContentManifest(manifestPath.string(), previous, why)) {
            error = "the previous manifest cannot be read: " + why;
            return false;
        }
        for (BundleBuilt& b : built) {
            const ContentManifestEntry* old = previous.FindByName(b.entry.name);
            const bool changed =
                old && old->md5 == b.entry.md5 && (old->size != b.entry.size || old->crc32 != b.entry.crc32);
            // The builder writes the version table itself: it changes with any listed version, so it rises with it.
            if (changed && b.entry.name == "version" && b.entry.version <= old->version)
                b.entry.version = old->version + 1;
            if (changed && old->version == b.entry.version) {
                error = "bundle " + b.entry.name + " changed but its version stayed " +
                        std::to_string(b.entry.version) + "; raise its version";
                return false;
            }
        }
        for (const BundleBuilt& f : looseFiles) {
            const ContentManifestEntry* old = previous.FindFileByName(f.entry.name);
            if (old && old->md5 == f.entry.md5 && (old->size != f.entry.size || old->crc32 != f.entry.crc32) &&
                old->version == f.entry.version) {
                error = "file " + f.entry.name + " changed but its version stayed " + std::to_string(f.entry.version) +
                        "; raise its version";
                return false;
            }
        }
    }

    // The player's data is built before anything is published, into "Data.part": a description that fails there
    // leaves the previous output as it was.
    fs::path stagedPlayer;
    if (const JsonValue* player = Member(desc, "player", JsonValue::Type::kObject)) {
        stagedPlayer = ctx.out / "player" / "Data.part";
        std::error_code removed;
        fs::remove_all(stagedPlayer, removed);
        if (!BuildPlayerContent(ctx, *player, stagedPlayer)) {
            fs::remove_all(stagedPlayer, removed);
            // Nothing else was written: the output folder stays as it was (and is not left behind when new).
            if (fs::is_empty(ctx.out / "player", removed))
                fs::remove(ctx.out / "player", removed);
            if (fs::is_empty(ctx.out, removed))
                fs::remove(ctx.out, removed);
            error = ctx.error;
            return false;
        }
    }

    ContentManifest manifest;
    manifest.appVersion = ctx.appVersion;
    if (const JsonValue* j = Member(desc, "appleJudging", JsonValue::Type::kBool))
        manifest.appleJudging = j->boolean;
    std::set<std::string> md5s;
    for (const BundleBuilt& b : built) {
        if (!md5s.insert(b.entry.md5).second) {
            error = "two bundles share the server file name of " + b.entry.name;
            return false;
        }
        if (!WriteFileAtomically(serverDir / "iOS" / b.entry.md5, b.bytes, why)) {
            error = why;
            return false;
        }
        report.written.push_back("server/iOS/" + b.entry.md5);
        manifest.bundles.push_back(b.entry);
    }
    for (const BundleBuilt& f : looseFiles) {
        md5s.insert(f.entry.md5);
        if (!WriteFileAtomically(serverDir / "iOS" / f.entry.md5, f.bytes, why)) {
            error = why;
            return false;
        }
        report.written.push_back("server/iOS/" + f.entry.md5);
        manifest.files.push_back(f.entry);
    }
    // Files of bundles that are gone are removed, so the folder holds what the manifest names.
    std::error_code ec;
    for (const auto* list : {&previous.bundles, &previous.files})
        for (const auto& e : *list)
            if (!md5s.count(e.md5))
                fs::remove(serverDir / "iOS" / e.md5, ec);
    const std::string json = WriteContentManifestJson(manifest);
    if (!WriteFileAtomically(manifestPath, std::vector<uint8_t>(json.begin(), json.end()), why)) {
        error = why;
        return false;
    }
    report.written.push_back("server/manifest.json");

    // The player's data went to a folder of its own; it replaces the previous one now that everything is written.
    if (!stagedPlayer.empty()) {
        const fs::path data = ctx.out / "player" / "Data";
        fs::remove_all(data, ec);
        fs::rename(stagedPlayer, data, ec);
        if (ec) {
            error = "cannot move " + stagedPlayer.string() + " to " + data.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void ContentBuilderStartEngine() {
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    // The builder makes textures for the phone's device without having one, so nothing probes the capability record
    // (its limits start at zero): it takes the texture size a GL ES probe gives on the smallest device the game runs
    // on, or the built-in font's texture would be refused and stored empty.
    GetDeviceCaps().maxTextureSize = kContentBuildMaxTextureSize;
    // The script host, so prefabs carry the game's behaviours with their script's fields.
    ScriptingRuntimeStart(0, nullptr);
    RegisterAllClasses();
    RegisterPlayerClasses();
    RegisterScriptingClasses();
    RegisterAudioClasses();
    RegisterTextClasses();         // the built-in font
    RegisterSpriteClasses();       // the sprites of packed atlases
    RegisterSpriteRendererClass(); // and the component that draws them in a level
    RegisterGUIClasses();          // GUI layers and GUI texts of levels
    RegisterAnimationClasses();    // model assets: clips, legacy animations, animators and their controllers
    RegisterPhysicsClasses();      // the colliders of course objects and their triggers
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    RegisterPlayerTransfers();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    InitPersistentManager();
}

void ContentBuilderStopEngine() {
    CleanupPersistentManager();
    ScriptingRuntimeShutdown();
    Object::CleanupClasses();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    RuntimeInitCleanupRegistry::RunCleanup();
    GetMemoryManager().FrameMaintenance(true);
    CleanupMemoryForThread();
}
