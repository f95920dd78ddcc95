#include "tools/contentbuilder/ContentBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/MessageDefinition.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/TextAsset.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/transform/Transform.h"
#include "engine/gui/api/GUISkin.h"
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
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/Font.h"
#include "engine/text/TextModule.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/BinaryObjectGraph.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "engine/sprites/Sprite.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/contentbuilder/PixelFont.h"
#include "tools/datagen/DefaultResources.h"

namespace fs = std::filesystem;
using ios::JsonValue;

namespace {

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
    template <class T> T* Make(const std::string& name) {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        object->Reset();
        object->SetName(name.c_str());
        m_Objects.push_back(object);
        return object;
    }
    Object* MakeByClass(int32_t classID, const std::string& name) {
        if (Object::ClassIDToRTTI(classID) == nullptr)
            return nullptr;
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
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

class PngToTexture : public ImageDecodeTarget {
public:
    explicit PngToTexture(Texture2D& texture) : m_Texture(texture) {}
    ImageReference Prepare(int width, int height, int format) override {
        if (!m_Texture.InitTexture(width, height, format, 0))
            return ImageReference();
        return m_Texture.GetImageReference(0, 0);
    }

private:
    Texture2D& m_Texture;
};

// A 16-bit mono PCM WAV file holding a sine tone with short fades, so the clip starts and ends without a click.
std::vector<uint8_t> MakeToneWav(double hz, int milliseconds, int rate) {
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * milliseconds / 1000);
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(frames * 2);
    const uint32_t fade = std::max<uint32_t>(1, std::min<uint32_t>(frames / 4, static_cast<uint32_t>(rate / 100)));
    for (uint32_t i = 0; i < frames; ++i) {
        double gain = 0.3;
        if (i < fade)
            gain *= static_cast<double>(i) / fade;
        if (frames - i < fade)
            gain *= static_cast<double>(frames - i) / fade;
        const double v = std::sin(2.0 * 3.14159265358979323846 * hz * i / rate) * gain;
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
    }
    return out;
}

struct BuildContext {
    fs::path source;
    fs::path out;
    int32_t appVersion = 0;
    ContentBuildReport* report = nullptr;
    std::string error;
    // Further objects an asset-kind maker listed under the asset's own path; taken by whoever stores the asset.
    std::vector<Object*> alsoAtPath;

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
    return true;
}

// A game behaviour by its full class name ("Tovrin1.Sys.mbGameManager"): a script asset for the class and a script
// component with it. A class the script registry does not hold yet is reported by name and left out, so content is
// written as the game's classes land. With `scripts`, one script asset per class is kept there (not in `extra`);
// `made` answers the component (null when left out).
bool AddBehaviour(BuildContext& ctx, ObjectPool& pool, GameObject& go, const std::string& fullName,
                  const std::string& path, std::vector<Object*>& extra,
                  std::map<const ScriptClass*, ScriptAsset*>* scripts = nullptr, ScriptBehaviour** made = nullptr) {
    if (made != nullptr)
        *made = nullptr;
    const size_t dot = fullName.find_last_of('.');
    const std::string ns = dot == std::string::npos ? "" : fullName.substr(0, dot);
    const std::string cls = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    const ScriptClass* klass = GetScriptClassRegistry().FindInAnyAssembly(ns, cls);
    if (klass == nullptr || !IsScriptingRuntimeStarted() || Object::StringToClassID("ScriptBehaviour") == -1) {
        ctx.report->placeholders.push_back(path + ": the behaviour " + fullName +
                                           (klass == nullptr ? " is not a registered script class yet; left out"
                                                             : " needs the script host; left out"));
        return true;
    }
    ScriptAsset* script = scripts != nullptr && scripts->count(klass) ? (*scripts)[klass] : nullptr;
    if (script == nullptr) {
        script = CreateScriptAssetForClass(klass);
        if (script != nullptr)
            pool.Adopt(script);
        if (script == nullptr || script->GetClass() == nullptr)
            return ctx.Fail(path + ": no script asset could be made for " + fullName);
        if (scripts != nullptr)
            (*scripts)[klass] = script;
        else
            extra.push_back(script);
    }
    auto* behaviour = pool.Make<ScriptBehaviour>("");
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    // Attached without awakening: the game's code runs in the player, not here.
    go.AttachComponentQuietly(*behaviour);
    extra.push_back(behaviour);
    if (made != nullptr)
        *made = behaviour;
    return true;
}

Object* MakeAsset(BuildContext& ctx, ObjectPool& pool, const JsonValue& desc, const std::string& path,
                  std::vector<Object*>& extra);

// An asset of a kind from the makers' table (AssetKindMaker.h).
Object* MakeKindAsset(BuildContext& ctx, ObjectPool& pool, AssetKindMaker make, const JsonValue& value,
                      const std::string& path, std::vector<Object*>& extra) {
    AssetMakeContext kind;
    kind.source = ctx.source;
    kind.produce = [&pool](int32_t classID, const std::string& name) { return pool.MakeByClass(classID, name); };
    kind.adopt = [&pool](Object* object) { pool.Adopt(object); };
    Object* object = make(kind, value, path, extra);
    for (std::string& p : kind.placeholders)
        ctx.report->placeholders.push_back(std::move(p));
    if (object == nullptr) {
        ctx.Fail(kind.error.empty() ? path + ": the asset could not be made" : kind.error);
        return nullptr;
    }
    ctx.alsoAtPath.insert(ctx.alsoAtPath.end(), kind.alsoAtPath.begin(), kind.alsoAtPath.end());
    return object;
}

// A behaviour's engine-object field set to an asset made from its description, as a bundle asset is made; the
// asset is stored with the behaviour (`extra`).
bool SetObjectField(BuildContext& ctx, ObjectPool& pool, ScriptBehaviour& behaviour, const std::string& field,
                    const JsonValue& desc, const std::string& path, std::vector<Object*>& extra,
                    const std::map<std::string, GameObject*>& roots) {
    const std::string where = path + ": field " + field;
    const ScriptClass* klass = behaviour.GetClass();
    const ScriptField* record = nullptr;
    for (const ScriptClass* c = klass; c != nullptr && record == nullptr; c = c->parent)
        record = c->FindField(field);
    if (record == nullptr || record->IsStatic() || record->type == nullptr || !record->type->isEngineObject ||
        record->address == nullptr)
        return ctx.Fail(where + " is not an engine-object field of " + (klass ? klass->fullName : "the behaviour"));
    System::Object* instance = behaviour.GetInstance();
    if (instance == nullptr)
        return ctx.Fail(where + ": the behaviour has no script instance");
    // {"object": name} is a root object of the same level; anything else describes an asset.
    Object* asset = nullptr;
    if (const JsonValue* name = Member(desc, "object", JsonValue::Type::kString)) {
        auto root = roots.find(name->string);
        if (root == roots.end())
            return ctx.Fail(where + ": the level has no root object " + name->string);
        asset = root->second;
    } else {
        asset = MakeAsset(ctx, pool, desc, path + "/" + field, extra);
        ctx.alsoAtPath.clear(); // a field holds the main object; the rest is stored with it (`extra`)
        if (asset == nullptr)
            return false;
        extra.push_back(asset);
    }
    // The field's class names the engine class it holds ("Texture2D"); "Object" takes any asset.
    const int32_t fieldClassID =
        record->type->klass != nullptr ? Object::StringToClassID(record->type->klass->name.c_str()) : -1;
    if (fieldClassID == -1 || !asset->IsDerivedFromClass(fieldClassID))
        return ctx.Fail(where + " cannot hold a " + asset->GetClassName());
    static_cast<ObjHandleBase*>(record->GetAddress(instance))->SetInstanceID(asset->GetInstanceID());
    return true;
}

// One asset of a bundle from its description: the object that stands for it, made in `pool`.
Object* MakeAsset(BuildContext& ctx, ObjectPool& pool, const JsonValue& desc, const std::string& path,
                  std::vector<Object*>& extra) {
    const std::string name = BaseNameOf(path);
    if (const JsonValue* text = Member(desc, "text", JsonValue::Type::kString)) {
        TextAsset* asset = pool.Make<TextAsset>(name);
        asset->SetScript(text->string);
        asset->SetPathName(path);
        return asset;
    }
    if (const JsonValue* file = Member(desc, "textFile", JsonValue::Type::kString)) {
        fs::path p;
        std::vector<uint8_t> bytes;
        if (!SourcePath(ctx, file->string, p))
            return nullptr;
        if (!ReadBytes(p, bytes)) {
            ctx.Fail("cannot read " + p.string());
            return nullptr;
        }
        TextAsset* asset = pool.Make<TextAsset>(name);
        asset->SetScript(std::string(bytes.begin(), bytes.end()));
        asset->SetPathName(path);
        return asset;
    }
    if (const JsonValue* strings = Member(desc, "strings", JsonValue::Type::kArray)) {
        std::vector<std::string> values;
        for (const JsonValue& s : strings->array) {
            if (s.type != JsonValue::Type::kString) {
                ctx.Fail(path + ": \"strings\" holds something other than text");
                return nullptr;
            }
            values.push_back(s.string);
        }
        std::vector<uint8_t> bytes;
        std::string why;
        if (!System::Runtime::Serialization::WriteStringArray(values, bytes, &why)) {
            ctx.Fail(path + ": " + why);
            return nullptr;
        }
        TextAsset* asset = pool.Make<TextAsset>(name);
        asset->SetScript(std::string(bytes.begin(), bytes.end()));
        asset->SetPathName(path);
        return asset;
    }
    if (const JsonValue* png = Member(desc, "png", JsonValue::Type::kString)) {
        fs::path p;
        std::vector<uint8_t> bytes;
        if (!SourcePath(ctx, png->string, p))
            return nullptr;
        if (!ReadBytes(p, bytes)) {
            ctx.Fail("cannot read " + p.string());
            return nullptr;
        }
        Texture2D* texture = pool.Make<Texture2D>(name);
        PngToTexture target(*texture);
        if (!DecodePNG(bytes.data(), bytes.size(), target)) {
            ctx.Fail(p.string() + " is not a PNG the engine decodes");
            return nullptr;
        }
        texture->SetIsReadable(true);
        return texture;
    }
    for (const std::vector<AssetKindEntry>* kinds : {&MediaAssetKinds(), &ModelAssetKinds()})
        for (const AssetKindEntry& kind : *kinds)
            if (const JsonValue* value = desc.Find(kind.member))
                return MakeKindAsset(ctx, pool, kind.make, *value, path, extra);
    if (const JsonValue* tone = Member(desc, "tone", JsonValue::Type::kObject)) {
        int64_t hz = 0, ms = 0, rate = 22050;
        if (!IntMember(*tone, "hz", hz) || !IntMember(*tone, "ms", ms) || hz <= 0 || ms <= 0 || ms > 60000) {
            ctx.Fail(path + ": a tone needs \"hz\" and \"ms\" (1 to 60000)");
            return nullptr;
        }
        IntMember(*tone, "rate", rate);
        if (rate < 8000 || rate > 48000) {
            ctx.Fail(path + ": a tone's rate lies between 8000 and 48000");
            return nullptr;
        }
        AudioClip* clip = pool.Make<AudioClip>(name);
        clip->m_AudioData = MakeToneWav(static_cast<double>(hz), static_cast<int>(ms), static_cast<int>(rate));
        clip->m_Type = AudioClip::GetTypeFromExtension(path);
        return clip;
    }
    if (const JsonValue* mesh = Member(desc, "mesh", JsonValue::Type::kObject)) {
        // Generated shapes: a box of the given size (each face with its own normals and full UVs), or a flat
        // plane on the ground, facing up.
        const JsonValue* box = Member(*mesh, "box", JsonValue::Type::kArray);
        const JsonValue* plane = Member(*mesh, "plane", JsonValue::Type::kArray);
        const JsonValue* size = box ? box : plane;
        const size_t axes = box ? 3 : 2;
        float extent[3] = {0, 0, 0};
        bool ok = size && size->array.size() == axes;
        for (size_t i = 0; ok && i < axes; ++i) {
            ok = size->array[i].type == JsonValue::Type::kNumber && size->array[i].number > 0 &&
                 size->array[i].number <= 10000;
            extent[i] = ok ? static_cast<float>(size->array[i].number) * 0.5f : 0;
        }
        if (!ok) {
            ctx.Fail(path + ": a mesh is {\"box\": [x, y, z]} or {\"plane\": [x, z]}, sizes above 0");
            return nullptr;
        }
        std::vector<Vector3f> vertices, normals;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> triangles;
        auto face = [&](Vector3f n, Vector3f u, Vector3f v) {
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                vertices.push_back(Vector3f(n.x + c[0] * u.x + c[1] * v.x, n.y + c[0] * u.y + c[1] * v.y,
                                            n.z + c[0] * u.z + c[1] * v.z));
                const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                normals.push_back(Vector3f(n.x / len, n.y / len, n.z / len));
                uvs.push_back(Vector2f((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f));
            }
            for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
                triangles.push_back(base + i);
        };
        const float x = extent[0], y = box ? extent[1] : 0, z = box ? extent[2] : extent[1];
        face(Vector3f(0, y, 0), Vector3f(x, 0, 0), Vector3f(0, 0, z)); // top (the plane)
        if (box) {
            face(Vector3f(0, -y, 0), Vector3f(0, 0, z), Vector3f(x, 0, 0));
            face(Vector3f(x, 0, 0), Vector3f(0, 0, z), Vector3f(0, y, 0));
            face(Vector3f(-x, 0, 0), Vector3f(0, y, 0), Vector3f(0, 0, z));
            face(Vector3f(0, 0, z), Vector3f(0, y, 0), Vector3f(x, 0, 0));
            face(Vector3f(0, 0, -z), Vector3f(x, 0, 0), Vector3f(0, y, 0));
        }
        Mesh* m = pool.Make<Mesh>(name);
        m->SetVertices(vertices.data(), vertices.size());
        m->SetNormals(normals.data(), normals.size());
        m->SetUv(0, uvs.data(), uvs.size());
        if (!m->SetTriangles(triangles.data(), triangles.size(), 0)) {
            ctx.Fail(path + ": the mesh's triangles were refused");
            return nullptr;
        }
        m->RecalculateBounds();
        return m;
    }
    if (Member(desc, "prefab", JsonValue::Type::kObject) || Member(desc, "prefab", JsonValue::Type::kBool)) {
        // A game object with its transform, and the game behaviours it names by class name.
        GameObject* go = pool.Make<GameObject>(name);
        Transform* transform = pool.Make<Transform>("");
        go->AttachComponent(*transform);
        extra.push_back(transform);
        const JsonValue* prefab = Member(desc, "prefab", JsonValue::Type::kObject);
        const JsonValue* behaviours = prefab ? Member(*prefab, "behaviours", JsonValue::Type::kArray) : nullptr;
        for (size_t i = 0; behaviours && i < behaviours->array.size(); ++i) {
            const JsonValue& b = behaviours->array[i];
            if (b.type != JsonValue::Type::kString || b.string.empty()) {
                ctx.Fail(path + ": a behaviour is named by its full class name");
                return nullptr;
            }
            if (!AddBehaviour(ctx, pool, *go, b.string, path, extra))
                return nullptr;
        }
        return go;
    }
    ctx.Fail(path + ": no source given (text, textFile, strings, png, tone, mesh, prefab, texture, atlas, bitmapFont, "
                    "ttfFont, audio, model or animatorController)");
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
            std::vector<Object*> extra;
            Object* object = MakeAsset(ctx, pool, a, path, extra);
            if (!object)
                return false;
            input.assets.push_back({path, object});
            for (Object* also : ctx.alsoAtPath)
                input.assets.push_back({path, also});
            ctx.alsoAtPath.clear();
            input.objects.insert(input.objects.end(), extra.begin(), extra.end());
            paths.push_back(path);
            if (path == mainPath || (mainPath.empty() && input.mainAsset == nullptr && !versionTable &&
                                     Member(a, "main", JsonValue::Type::kBool) && a.Find("main")->boolean))
                input.mainAsset = object;
        }
    }
    if (!mainPath.empty() && input.mainAsset == nullptr)
        return ctx.Fail("bundle " + name + ": the main asset " + mainPath + " is not among its assets");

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

// A scene bundle: first a file with the bundle object (so the bundle opens with its checks on) and the asset list,
// then the level file "BuildPlayer-<scene>" holding a placeholder root named after the scene, until the scene's own
// content is written from its description.
bool BuildSceneBundle(BuildContext& ctx, const std::string& scene, int32_t version, const JsonValue* behaviours,
                      BundleBuilt& built) {
    if (!IsSafeName(scene))
        return ctx.Fail("unsafe scene name \"" + scene + "\"");
    const std::string name = "scene_" + scene + ".tavro3d";
    std::vector<uint8_t> level, head;
    std::string why;
    {
        ObjectPool pool;
        GameObject* root = pool.Make<GameObject>(scene + " Root");
        Transform* transform = pool.Make<Transform>("");
        root->AttachComponent(*transform);
        std::vector<Object*> extra;
        for (size_t i = 0; behaviours && i < behaviours->array.size(); ++i) {
            const JsonValue& b = behaviours->array[i];
            if (b.type != JsonValue::Type::kString || b.string.empty())
                return ctx.Fail("scene " + scene + ": a behaviour is named by its full class name");
            if (!AddBehaviour(ctx, pool, *root, b.string, "scene " + scene, extra))
                return false;
        }
        root->SetSelfActiveInternal(true);
        std::vector<SerializedObjectToWrite> objects = {{root, 1}, {transform, 2}};
        for (Object* o : extra)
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
    ctx.report->placeholders.push_back("scene bundle " + name +
                                       ": a root object only (the scene's content is not "
                                       "described yet)");
    return true;
}

// Resource paths are found with their ASCII capitals lowered, so they are stored that way.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The roots of one player level: active game objects with their transforms and behaviours. A behaviour is its full
// class name, or {"class": name, "fields": {field: value}} to point engine-object fields at assets made from
// descriptions (stored with the level) or, for {"object": name}, at a root of the level.
bool BuildPlayerLevel(BuildContext& ctx, ObjectPool& pool, const std::string& scene, const JsonValue& roots,
                      std::map<const ScriptClass*, ScriptAsset*>& scripts, PlayerDataOptions::Level& level) {
    const std::string where = "player.levels." + scene;
    if (roots.type != JsonValue::Type::kArray)
        return ctx.Fail(where + ": a list of root objects");
    level.name = scene;
    // The roots first, so a field may name any of them.
    std::map<std::string, GameObject*> named;
    std::vector<GameObject*> made;
    for (const JsonValue& r : roots.array) {
        const std::string name = r.type == JsonValue::Type::kObject ? StringMember(r, "name") : "";
        if (name.empty())
            return ctx.Fail(where + ": every root object has a name");
        if (named.count(name) != 0)
            return ctx.Fail(where + ": two root objects are named " + name);
        GameObject* go = pool.Make<GameObject>(name);
        Transform* transform = pool.Make<Transform>("");
        go->AttachComponent(*transform);
        go->SetSelfActiveInternal(true);
        level.objects.push_back(go);
        level.objects.push_back(transform);
        named[name] = go;
        made.push_back(go);
    }
    for (size_t index = 0; index < roots.array.size(); ++index) {
        const JsonValue& r = roots.array[index];
        GameObject* go = made[index];
        const std::string name = go->GetName();
        const JsonValue* behaviours = Member(r, "behaviours", JsonValue::Type::kArray);
        for (size_t i = 0; behaviours && i < behaviours->array.size(); ++i) {
            const JsonValue& b = behaviours->array[i];
            const std::string cls = b.type == JsonValue::Type::kString ? b.string : StringMember(b, "class");
            if (cls.empty())
                return ctx.Fail(where + "/" + name + ": a behaviour is named by its full class name");
            ScriptBehaviour* behaviour = nullptr;
            if (!AddBehaviour(ctx, pool, *go, cls, where + "/" + name, level.objects, &scripts, &behaviour))
                return false;
            const JsonValue* fields = b.type == JsonValue::Type::kObject
                                          ? Member(b, "fields", JsonValue::Type::kObject)
                                          : nullptr;
            for (size_t f = 0; behaviour && fields && f < fields->object.size(); ++f) {
                if (!SetObjectField(ctx, pool, *behaviour, fields->object[f].first, fields->object[f].second,
                                    where + "/" + name, level.objects, named))
                    return false;
            }
        }
    }
    return true;
}

// The player's data folder: the generator's global managers and scenes, the build's scene table as levels, and the
// built-in resources the game loads by path.
bool BuildPlayerContent(BuildContext& ctx, const JsonValue& player, const fs::path& dataFolder) {
    ObjectPool pool;
    PlayerDataOptions options;
    std::map<std::string, Shader*> shaders;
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
    std::map<const ScriptClass*, ScriptAsset*> levelScripts;
    if (const JsonValue* levels = Member(player, "levels", JsonValue::Type::kObject)) {
        for (const auto& [scene, roots] : levels->object) {
            if (std::find(options.levelNames.begin(), options.levelNames.end(), scene) == options.levelNames.end())
                return ctx.Fail("player.levels: " + scene + " is not in player.scenes");
            options.levels.emplace_back();
            if (!BuildPlayerLevel(ctx, pool, scene, roots, levelScripts, options.levels.back()))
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
            // Found by name from the start, as the game's 2D layer looks its shaders up.
            options.alwaysIncludedShaders.push_back(shader);
        }
    }
    if (const JsonValue* list = Member(player, "resources", JsonValue::Type::kArray)) {
        for (const JsonValue& r : list->array) {
            const std::string path = StringMember(r, "path");
            if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
                return ctx.Fail("player.resources: an entry without a safe path");
            if (const JsonValue* m = Member(r, "material", JsonValue::Type::kObject)) {
                auto it = shaders.find(StringMember(*m, "shader"));
                if (it == shaders.end())
                    return ctx.Fail(path + ": the material names a shader that is not built");
                Material* material = pool.Make<Material>(BaseNameOf(path));
                material->SetShader(it->second);
                options.resources.push_back({LowerAscii(path), material});
                continue;
            }
            if (const JsonValue* f = Member(r, "pixelFont", JsonValue::Type::kString)) {
                fs::path p;
                std::vector<uint8_t> bytes;
                if (!SourcePath(ctx, f->string, p))
                    return false;
                if (!ReadBytes(p, bytes))
                    return ctx.Fail("cannot read " + p.string());
                PixelFontOutput font;
                std::string why;
                if (!BuildPixelFont(std::string(bytes.begin(), bytes.end()), BaseNameOf(path), font, why))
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
                continue;
            }
            std::vector<Object*> extra;
            Object* object = MakeAsset(ctx, pool, r, path, extra);
            if (!object)
                return false;
            options.resources.push_back({LowerAscii(path), object});
            for (Object* also : ctx.alsoAtPath)
                options.resources.push_back({LowerAscii(path), also});
            ctx.alsoAtPath.clear();
            options.resourceObjects.insert(options.resourceObjects.end(), extra.begin(), extra.end());
            if (const JsonValue* p = Member(r, "placeholder", JsonValue::Type::kString))
                ctx.report->placeholders.push_back("resource " + path + ": " + p->string);
        }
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

} // namespace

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
            if (!BuildSceneBundle(ctx, StringMember(s, "scene"), static_cast<int32_t>(version),
                                  Member(s, "behaviours", JsonValue::Type::kArray), one)) {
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
    // Files of bundles that are gone are removed, so the folder holds what the manifest names.
    std::error_code ec;
    for (const auto& e : previous.bundles)
        if (!md5s.count(e.md5))
            fs::remove(serverDir / "iOS" / e.md5, ec);
    const std::string json = WriteContentManifestJson(manifest);
    if (!WriteFileAtomically(manifestPath, std::vector<uint8_t>(json.begin(), json.end()), why)) {
        error = why;
        return false;
    }
    report.written.push_back("server/manifest.json");

    if (const JsonValue* player = Member(desc, "player", JsonValue::Type::kObject)) {
        if (!BuildPlayerContent(ctx, *player, ctx.out / "player" / "Data")) {
            error = ctx.error;
            return false;
        }
    }
    return true;
}

void ContentBuilderStartEngine() {
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    // The script host, so prefabs carry the game's behaviours with their script's fields.
    ScriptingRuntimeStart(0, nullptr);
    RegisterAllClasses();
    RegisterPlayerClasses();
    RegisterScriptingClasses();
    RegisterAudioClasses();
    RegisterTextClasses(); // the built-in font
    RegisterSpriteClasses(); // the sprites of packed atlases
    RegisterAnimationClasses(); // model assets: clips, legacy animations, animators and their controllers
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
