// Building the reference world (tests/support/referenceworld): the content builder from its description, against the
// same objects made in C++ and written with the engine's writers directly (the player-data generator over the
// serialized-file writer, and the built-in resource file). Both make the media (model, atlas, fonts) with the same
// makers and import settings, so the difference is what the description costs: reading it, walking type trees,
// setting fields by name, resolving paths. A third run starts the builder program as a child and reports its CPU
// time and peak resident memory (getrusage of the child).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/transform/Transform.h"
#include "engine/gui/GUIElement.h"
#include "engine/render/camera/Camera.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/datagen/DefaultResources.h"
#include "tools/datagen/game/ReferenceProbe.h"
#include "tools/modelgen/ModelGen.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps two benchmark processes running at once out of each other's
// files. The path is worked out once, and the callers below put their sources and outputs under
// it.
fs::path WorkFolder() {
    static const fs::path folder = fs::temp_directory_path() / ("tavro-content-bench-" + std::to_string(getpid()));
    return folder;
}

// Makes the target's parent folders first, because copy_file does not create them. A file already
// at the target is replaced.
void CopyFile(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The reference world's sources as its test puts them together: its own folder, the generated models, the pixel
// font, the models' shader and the rider's animator description.
fs::path Sources() {
    // The static initializer runs this assembly on the first call, and later calls return the
    // finished folder. The benchmarks fetch it before their loops, so none of the copying is
    // timed.
    static const fs::path src = [] {
        const fs::path tree(TAVRO_SOURCE_DIR);
        const fs::path out = WorkFolder() / "src";
        // Clears what an earlier process with the same id may have left. The work folder must then
        // exist before the copy, since a recursive fs::copy creates the target folder itself but
        // not its missing parents.
        fs::remove_all(out);
        fs::create_directories(WorkFolder());
        fs::copy(tree / "tests/support/referenceworld", out, fs::copy_options::recursive);
        for (const modelgen::GeneratedFile& file : modelgen::GenerateAll()) {
            fs::create_directories((out / "models" / file.path).parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement. Binary mode keeps the generated bytes unchanged.
            std::ofstream(out / "models" / file.path, std::ios::binary)
                .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        }
        CopyFile(tree / "content/font/font24_x.json", out / "font/font24_x.json");
        CopyFile(tree / "content/shaders/Tavro_VertexColorLit.shader", out / "shaders/Tavro_VertexColorLit.shader");
        // The second rider plays the game's rider controller.
        for (const char* name : {"rider.json", "upper_body.mask.json"})
            CopyFile(tree / "content/animators" / name, out / "animators" / name);
        return out;
    }();
    return src;
}

// The library may call a benchmark function several times while it looks for a suitable iteration
// count, and both in-process benchmarks need the engine. The static initializer makes the start
// happen once, whichever gets here first.
void StartEngineOnce() {
    static const bool started = [] {
        ContentBuilderStartEngine();
        return true;
    }();
    (void)started;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Engine start and source assembly happen before the loop, so the time covers BuildContent with
// its file writing. A failed build leaves the loop by break, which the library requires after
// SkipWithError in this form of loop.
void BM_BuildReferenceWorldWithBuilder(benchmark::State& state) {
    StartEngineOnce();
    const fs::path src = Sources();
    int run = 0;
    for (auto _ : state) {
        // A fresh folder per iteration means no build finds the output of the one before. The
        // numbering restarts at 0 when the function is called again, which works because finished
        // iterations remove their folder.
        const fs::path out = WorkFolder() / ("builder-" + std::to_string(run++));
        ContentBuildReport report;
        std::string error;
        if (!BuildContent(src.string(), out.string(), report, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        // Deleting the output is kept out of the measurement. The direct benchmark does the same,
        // so the two times stay comparable.
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
}
// MeasureProcessCPUTime counts the CPU time of all threads of the process, so work handed to other
// threads is not lost from the figure.
BENCHMARK(BM_BuildReferenceWorldWithBuilder)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The reference level and its resources made in C++: the objects the description gives, set through the classes'
// own setters and the probe's fields, then written by the player-data generator.
class DirectWorld {
public:
    // Destroys what m_Objects recorded during Write. The ids are gathered while the pointers are
    // still valid, and destruction then works from ids alone, so no pointer is read after its
    // object is gone. The link to the persistent manager is cut for each object beforehand.
    ~DirectWorld() {
        std::vector<int32_t> ids;
        for (Object* o : m_Objects) {
            GetPersistentManager()->MakeObjectUnpersistent(o->GetInstanceID(), false);
            ids.push_back(o->GetInstanceID());
        }
        DestroyObjectsWithHierarchies(ids);
    }

    // Builds the world in dependency order: text shader, media, font materials, level objects,
    // then the probes that refer to them. Nothing is written until the end, and the options hold
    // raw pointers, so the objects must live until GeneratePlayerData returns. On failure it
    // returns false, and the destructor still cleans up what was made so far.
    bool Write(const fs::path& src, const fs::path& data, std::string& error) {
        PlayerDataOptions options;
        options.targetIOSGraphics = 2;
        options.defaultScreenOrientation = 3;
        options.levelNames = {"Reference"};

        Shader* text = Make<Shader>("Reference/Text");
        text->SetScript(ReadText(src / "shaders/Reference_Text.shader"));
        options.resources.push_back({"shaders/reference/text", text});
        options.alwaysIncludedShaders.push_back(text);

        std::map<std::string, std::vector<Object*>> parts;
        // Finds the maker whose member name equals kind and runs it on the parsed settings, then
        // registers the results as resources. A null return means the settings did not parse, the
        // maker failed or no maker has that name.
        auto media = [&](const char* kind, const std::string& path, const char* settings) -> Object* {
            ios::JsonValue value;
            if (!ios::ParseJson(settings, value, error))
                return nullptr;
            std::vector<AssetKindEntry> kinds = MediaAssetKinds();
            kinds.insert(kinds.end(), ModelAssetKinds().begin(), ModelAssetKinds().end());
            for (const AssetKindEntry& entry : kinds) {
                if (std::string(entry.member) != kind)
                    continue;
                AssetMakeContext ctx;
                ctx.source = src;
                // Both hooks feed m_Objects: produce through MakeByID, adopt directly for an
                // object handed over by the maker. That is how the destructor comes to destroy the
                // media as well.
                ctx.produce = [this](int32_t classID, const std::string& name) { return MakeByID(classID, name); };
                ctx.adopt = [this](Object* object) { m_Objects.push_back(object); };
                std::vector<Object*> extra;
                Object* main = entry.make(ctx, value, path, extra);
                if (main == nullptr) {
                    error = ctx.error;
                    return nullptr;
                }
                // Resource keys are stored in lower case, so "UI/Marks" is registered as
                // "ui/marks". The cast to unsigned char matters because tolower is undefined for
                // negative values other than EOF.
                std::string lower = path;
                for (char& c : lower)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                // The main object goes in first and its companions follow under the same key, so
                // one path can stand for several objects. What remains in extra is stored without
                // a path.
                options.resources.push_back({lower, main});
                for (Object* also : ctx.alsoAtPath)
                    options.resources.push_back({lower, also});
                // Listed under the path already: stored once.
                for (Object* o : extra)
                    if (std::find(ctx.alsoAtPath.begin(), ctx.alsoAtPath.end(), o) == ctx.alsoAtPath.end())
                        options.resourceObjects.push_back(o);
                // The key here keeps its original spelling, unlike the resource key. Lookups
                // through part must therefore say "UI/Marks", not "ui/marks".
                parts[path] = ctx.alsoAtPath;
                return main;
            }
            error = std::string("no maker for ") + kind;
            return nullptr;
        };
        // Returns the first companion object at path that passes both filters. A null name or a
        // negative classID switches that filter off, and a path with no entry gives null.
        auto part = [&](const std::string& path, const char* name, int32_t classID) -> Object* {
            for (Object* o : parts[path])
                if ((name == nullptr || std::string(o->GetName()) == name) && (classID < 0 || o->GetClassID() == classID))
                    return o;
            return nullptr;
        };

        // The same model file is imported twice with different settings: here with a named clip,
        // below with an animator controller. Null passes through the casts unchanged, so one test
        // after all five media calls catches a failure in any of them.
        auto* rider = static_cast<GameObject*>(media(
            "model", "Models/Rider", R"({"file": "models/riders/Rider.gltf", "loop": ["jump"], "clip": "jump"})"));
        auto* drivenRider = static_cast<GameObject*>(
            media("model", "Models/DrivenRider",
                  R"({"file": "models/riders/Rider.gltf", "animatorController": "animators/rider.json",
                      "loop": ["idle"]})"));
        Object* marks = media("atlas", "UI/Marks", R"({"pixelsToUnits": 32, "filter": "Point",
            "shader": "shaders/Reference_Sprite.shader", "sprites": [
              {"name": "wide", "image": {"size": [24, 8], "color": "#808080ff"}},
              {"name": "badge", "image": {"size": [32, 32], "color": "#ff00ffff", "frame": "#00ff00ff"}}]})");
        auto* pixel = static_cast<Font*>(media("bitmapFont", "Font/Pixel", R"({"pixelFont": "font/font24_x.json"})"));
        auto* sans =
            static_cast<Font*>(media("ttfFont", "Font/Sans", R"({"systemFont": "DejaVuSans.ttf", "size": 32})"));
        if (!rider || !drivenRider || !marks || !pixel || !sans)
            return false;
        // Makes a material that draws with the text shader and the font's own texture. The font
        // must already have been made by media under fontPath, with a texture among its
        // companions, because the lookup result is used at once.
        auto fontMaterial = [&](const std::string& path, const std::string& fontPath) {
            // The object's name is what follows the first slash, so "Font/PixelMaterial" becomes
            // "PixelMaterial". Without a slash, find gives npos, adding 1 wraps it to 0, and the
            // whole path is the name.
            Material* material = Make<Material>(path.substr(path.find('/') + 1));
            material->SetShader(text);
            material->GetSavedProperties()
                .GetOrInsertTexEnv(Tincture::PropertyNameRegistry::Init("_MainTex"))
                .textureInstanceID = part(fontPath, nullptr, Texture2D::kClassID)->GetInstanceID();
            std::string lower = path;
            for (char& c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            options.resources.push_back({lower, material});
            return material;
        };
        Material* pixelMaterial = fontMaterial("Font/PixelMaterial", "Font/Pixel");
        Material* sansMaterial = fontMaterial("Font/SansMaterial", "Font/Sans");
        auto* note = Make<TextAsset>("Note");
        note->SetScript("a note for the probe");
        options.resources.push_back({"text/note", note});

        options.levels.push_back({"Reference", {}});
        // This reference points into options.levels, so no further level may be added while it is
        // in use: growing the vector could move its elements.
        std::vector<Object*>& level = options.levels.back().objects;
        // Makes a game object with its transform and appends both to the level. The parent is set
        // before the local position and angles, so the final local pose is the one passed in,
        // whatever SetParent did to the old one.
        auto object = [&](const char* name, Transform* parent, Vector3f position, Vector3f euler = Vector3f(0, 0, 0)) {
            auto* go = Make<GameObject>(name);
            auto* transform = Make<Transform>("");
            go->AttachComponent(*transform);
            if (parent != nullptr)
                transform->SetParent(parent, false);
            transform->SetLocalPosition(position);
            transform->SetLocalEulerAngles(euler);
            level.insert(level.end(), {go, transform});
            return go;
        };
        // Attaches the component and appends it to the level; a component left out of that list
        // would not be among the level's objects. It returns the concrete type, so callers can go
        // on to use its setters.
        auto add = [&](GameObject* go, auto* component) {
            go->AttachComponentQuietly(*component);
            level.push_back(component);
            return component;
        };

        GameObject* cameraObject = object("Camera", nullptr, Vector3f(0, 1.2f, -5));
        cameraObject->SetTag(5); // MainCamera
        auto* camera = add(cameraObject, Make<Camera>(""));
        camera->SetClearFlags(2);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0.25f, 1));
        camera->SetFieldOfView(60);
        camera->SetNear(0.1f);
        camera->SetFar(100);
        add(cameraObject, Make<GUILayer>(""));
        GameObject* stage = object("Stage", nullptr, Vector3f(0, 0, 0));
        GameObject* spot = object("RiderSpot", stage->GetTransform(), Vector3f(0.5f, 0, 0), Vector3f(0, 180, 0));
        GameObject* drivenSpot =
            object("DrivenSpot", stage->GetTransform(), Vector3f(0, 0, -8), Vector3f(0, 180, 0));

        // The two arguments may be evaluated in either order, but the level order is fixed:
        // object() appends the game object and transform before the body of add appends the
        // component.
        auto* badge = add(object("Badge", nullptr, Vector3f(-2.6f, 1.2f, 0)), Make<SpriteRenderer>(""));
        // The atlas has two sprites, so this lookup needs the name. The material lookup below goes
        // by class and takes the first one.
        badge->SetSprite(static_cast<Sprite*>(part("UI/Marks", "badge", Sprite::kClassID)));
        badge->SetMaterialCount(1);
        badge->SetMaterial(static_cast<Material*>(part("UI/Marks", nullptr, Material::kClassID)), 0);
        auto label = [&](const char* name, float y, const char* words, Font* font, Material* material,
                         ColorRGBA32 color) {
            auto* guiText = add(object(name, nullptr, Vector3f(0.05f, y, 0)), Make<GUIText>(""));
            guiText->SetText(words);
            guiText->SetFont(font);
            guiText->SetMaterial(material);
            guiText->SetColor(color);
        };
        label("PixelLabel", 0.95f, "TAVRO 42", pixel, pixelMaterial, ColorRGBA32(255, 255, 0, 255));
        label("SansLabel", 0.2f, "Tavro 42", sans, sansMaterial, ColorRGBA32(0, 255, 255, 255));

        GameObject* probeObject = object("Probe", nullptr, Vector3f(0, 0, 0));
        probeObject->SetLayer(5);
        auto* source = add(probeObject, Make<AudioSource>(""));
        source->SetVolume(0.25f);
        source->SetLoop(true);
        source->m_RolloffCustomCurve.m_Curve.assign({AnimationCurve::Keyframe(0, 1, 0, 0),
                                                     AnimationCurve::Keyframe(2, 0.5f, 0, 0)});
        // The keys were written straight into the curve's vector, bypassing its own methods, so
        // anything cached from the earlier keys has to be dropped by hand.
        source->m_RolloffCustomCurve.InvalidateCache();
        ScriptAsset* script = CreateScriptAssetForClass(&DemoGame::ReferenceProbe::StaticClass());
        if (script == nullptr) {
            error = "no script asset for the probe";
            return false;
        }
        // This asset does not come from Make, so it is recorded here for the destructor. It goes
        // to the writer through levelScripts and not through the level's object list.
        m_Objects.push_back(script);
        options.levelScripts.push_back(script);
        auto* behaviour = add(probeObject, Make<ScriptBehaviour>(""));
        behaviour->SetScript(PPtr<ScriptAsset>(script));
        // The instance is fetched after SetScript because the cast relies on the script having
        // given the behaviour its ReferenceProbe class.
        auto* probe = static_cast<DemoGame::ReferenceProbe*>(behaviour->GetInstance());
        using DemoGame::cProbeRow;
        using DemoGame::eProbeMode;
        auto row = [](const char16_t* name, float weight, eProbeMode mode) {
            auto r = MakeRef<cProbeRow>();
            r->name = System::String(name);
            r->weight = weight;
            r->mode = mode;
            return r;
        };
        probe->count = 42;
        probe->scale = -2.5f;
        probe->enabledFlag = true;
        probe->label = System::String(u"reference");
        probe->mode = eProbeMode::Jump;
        probe->offset = TavroEngine::Vector3(1, 2, 3);
        probe->tint = TavroEngine::Color(1, 0.5f, 0.25f, 1);
        probe->area = TavroEngine::Rect(10, 20, 30, 40);
        probe->rows = MakeRef<System::Array<Ref<cProbeRow>>>(2);
        (*probe->rows)[0] = row(u"first", 1.5f, eProbeMode::Ride);
        (*probe->rows)[1] = row(u"second", 0, eProbeMode::Idle);
        probe->steps = MakeRef<System::Collections::Generic::List<int32_t>>();
        for (int32_t step : {7, 8, 9})
            probe->steps->Add(step);
        probe->lead = row(u"leader", 2, eProbeMode::Jump);
        // References are set from instance ids. The target lies in the same level, while the rider
        // and the note are resources, so the probe covers references both within the level and out
        // of it.
        probe->target = Obj<TavroEngine::Transform>::FromInstanceID(spot->GetTransform()->GetInstanceID());
        probe->rider = Obj<TavroEngine::GameObject>::FromInstanceID(rider->GetInstanceID());
        probe->riderClip = System::String(u"jump");
        probe->note = Obj<TavroEngine::Object>::FromInstanceID(note->GetInstanceID());

        // The second probe places the rider that plays the controller.
        auto* drivenBehaviour = add(object("DrivenProbe", nullptr, Vector3f(0, 0, 0)), Make<ScriptBehaviour>(""));
        // Both probes share one script asset. This one gets just a target and a rider, and its
        // other fields stay as the class leaves them.
        drivenBehaviour->SetScript(PPtr<ScriptAsset>(script));
        auto* drivenProbe = static_cast<DemoGame::ReferenceProbe*>(drivenBehaviour->GetInstance());
        drivenProbe->target = Obj<TavroEngine::Transform>::FromInstanceID(drivenSpot->GetTransform()->GetInstanceID());
        drivenProbe->rider = Obj<TavroEngine::GameObject>::FromInstanceID(drivenRider->GetInstanceID());

        fs::create_directories(data);
        // The folder must exist before either writer runs. If the player data fails, the default
        // resources are not attempted, and both failures give the same message.
        if (!GeneratePlayerData(data.string(), nullptr, options) || !WriteDefaultResources(data.string())) {
            error = "the player data could not be written";
            return false;
        }
        return true;
    }

private:
    template <class T> T* Make(const std::string& name) { return static_cast<T*>(MakeByID(T::kClassID, name)); }
    // Records the object for the destructor and returns null, recording nothing, when the class
    // cannot be produced. Reset runs before callers set any field, so it cannot overwrite their
    // values.
    Object* MakeByID(int32_t classID, const std::string& name) {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (object == nullptr)
            return nullptr;
        object->Reset();
        object->SetName(name.c_str());
        m_Objects.push_back(object);
        return object;
    }
    std::vector<Object*> m_Objects;
};

void BM_WriteReferenceWorldDirectly(benchmark::State& state) {
    StartEngineOnce();
    const fs::path src = Sources();
    int run = 0;
    for (auto _ : state) {
        const fs::path out = WorkFolder() / ("direct-" + std::to_string(run++));
        std::string error;
        {
            // The inner block ends the world's life before PauseTiming, so the measured time
            // includes destroying the objects as well as making and writing them.
            DirectWorld world;
            if (!world.Write(src, out / "player/Data", error)) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteReferenceWorldDirectly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The builder program as a user runs it: a child process, timed by its own CPU use (user + system), with its peak
// resident memory as a counter.
void BM_BuilderProgramPeakMemory(benchmark::State& state) {
    const fs::path src = Sources();
    int run = 0;
    double maxRssMiB = 0;
    for (auto _ : state) {
        const std::string out = (WorkFolder() / ("program-" + std::to_string(run++))).string();
        const pid_t pid = fork();
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            // Sends the program's standard output away so that it does not mix with the benchmark
            // report. Standard error stays connected.
            dup2(devnull, 1);
            execl(TAVRO_CONTENT_BUILDER, TAVRO_CONTENT_BUILDER, src.c_str(), out.c_str(), static_cast<char*>(nullptr));
            // Reached when execl fails. _exit skips the exit handlers and stream buffers copied
            // from the parent, and the parent sees status 127 as a failure.
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // The fork result is tested first, because wait4 with -1 would wait for any child. A child
        // ended by a signal counts as failed too. wait4 reports the usage of this one child, not a
        // sum over earlier ones.
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the builder program failed");
            break;
        }
        // Seconds and microseconds are added separately: 1 s + 250000 µs of user time and 0 s +
        // 500000 µs of system time give 1 + 0.75 = 1.75 s.
        const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        state.SetIterationTime(cpu);
        // Linux reports ru_maxrss in KiB, so 204800 becomes 200 MiB. The counter keeps the largest
        // value over the iterations.
        maxRssMiB = std::max(maxRssMiB, double(usage.ru_maxrss) / 1024.0);
        fs::remove_all(out);
    }
    state.counters["max_rss_MiB"] = maxRssMiB;
}
// With manual time the reported figure is what SetIterationTime received, so the folder removal in
// the loop needs no pause.
BENCHMARK(BM_BuilderProgramPeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
