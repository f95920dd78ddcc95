#include "tests/support/playerdata/PlayerDataGenerator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/PreloadData.h"
#include "engine/player/ResourceManager.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "tools/datagen/game/DemoFaller.h"
#include "tools/datagen/game/DemoHousekeeper.h"
#include "tools/datagen/game/DemoMover.h"
#include "tools/datagen/game/DemoRisers.h"

namespace {

// Sample values for managers that have something to store; every other registered manager keeps its defaults.
using ManagerFiller = std::function<void(Object&)>;
const std::map<std::string, ManagerFiller>& ManagerFillers() {
    static const std::map<std::string, ManagerFiller> fillers = {
        {"BuildSettings",
         [](Object& object) {
             // The two scenes written below: the first lives in "mainData", the second is "level0".
             static_cast<BuildSettings&>(object).levels = {"Scenes/Garage", "Scenes/Chase"};
         }},
        {"TagManager",
         [](Object& object) {
             // The tables a loaded tag manager starts from, so that writing it again gives the same bytes.
             RegisterBuiltinTagsAndLayers();
             if (TagFromName("Player") == -1)
                 RegisterTag(kFirstUserTag, "Player");
             if (TagFromName("Enemy") == -1)
                 RegisterTag(kFirstUserTag + 1, "Enemy");
             RegisterLayer(kFirstUserLayer, "Characters");
             RegisterLayer(kFirstUserLayer + 1, "Pickups");
             static_cast<TagManager&>(object).SetSortingLayers({SortingLayerEntry{"Default", 0, 0},
                                                                SortingLayerEntry{"Foreground", 1, 1}});
         }},
    };
    return fillers;
}

// Collects the objects of one file, each with the next local ID.
class FileContents {
public:
    explicit FileContents(std::string pathName) { m_File.pathName = std::move(pathName); }
    template <typename T> T* Add() {
        T* object = static_cast<T*>(
            Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        if (object != nullptr)
            Add(*object);
        return object;
    }
    void Add(Object& object) { m_File.objects.push_back({&object, int32_t(m_File.objects.size() + 1)}); }
    PlayerDataFile& File() { return m_File; }

private:
    PlayerDataFile m_File;
};

TextAsset* AddText(FileContents& file, const char* name, const std::string& text) {
    TextAsset* asset = file.Add<TextAsset>();
    asset->SetName(name);
    asset->SetScript(text);
    asset->SetPathName(std::string("Assets/") + name + ".txt");
    return asset;
}

GameObject* AddGameObject(FileContents& file, const char* name, Transform* parent, const Vector3f& position) {
    GameObject* gameObject = file.Add<GameObject>();
    Transform* transform = file.Add<Transform>();
    gameObject->SetName(name);
    gameObject->AttachComponent(*transform);
    if (parent != nullptr)
        transform->SetParent(parent, false);
    transform->SetLocalPosition(position);
    return gameObject;
}

// A small hierarchy: a root with two children, one of them with a child of its own, and a second root.
void AddScene(FileContents& file, const char* prefix) {
    const std::string name(prefix);
    GameObject* root = AddGameObject(file, (name + " Root").c_str(), nullptr, Vector3f(0, 1, 0));
    Transform* rootTransform = root->GetTransform();
    GameObject* left = AddGameObject(file, (name + " Left").c_str(), rootTransform, Vector3f(-2, 0, 0));
    AddGameObject(file, (name + " Right").c_str(), rootTransform, Vector3f(2, 0, 0));
    AddGameObject(file, (name + " Hand").c_str(), left->GetTransform(), Vector3f(0, 0.5f, 0.25f));
    GameObject* light = AddGameObject(file, (name + " Light").c_str(), nullptr, Vector3f(3, 4, 5));
    light->GetTransform()->SetLocalRotation(Quaternionf(0.0f, 0.38268343f, 0.0f, 0.92387953f));
    light->SetLayer(int(kFirstUserLayer));
}

// Links no engine operation can make: the scene's hand lists the root above it, the light is its own parent and
// child, and the root does not list its right child. Written as they are; the loader has to cope. With `add` false the links are taken out again, so that the
// written objects can be destroyed.
void SetCycles(FileContents& file, const char* prefix, bool add) {
    const std::string name(prefix);
    std::map<std::string, Transform*> transforms;
    for (const SerializedObjectToWrite& entry : file.File().objects) {
        if (GameObject* gameObject = dynamic_object_cast<GameObject>(entry.object))
            transforms[gameObject->GetName()] = gameObject->GetTransform();
    }
    Transform* root = transforms[name + " Root"];
    Transform* hand = transforms[name + " Hand"];
    Transform* light = transforms[name + " Light"];
    Transform* right = transforms[name + " Right"];
    if (add) {
        hand->GetChildrenInternal().push_back(ImmediateRef<Transform>(root));
        light->GetChildrenInternal().push_back(ImmediateRef<Transform>(light));
        light->GetParentInternal().SetObject(light);
        root->RemoveChild(right); // a one-sided link: the right names the root, the root does not list it
    } else {
        hand->GetChildrenInternal().pop_back();
        light->GetChildrenInternal().pop_back();
        light->GetParentInternal().SetObject(nullptr);
        root->GetChildrenInternal().push_back(ImmediateRef<Transform>(right));
    }
}

// The file's script manager, told the assemblies that hold the engine's script API and the game code (class lookups
// go through it once it exists, so it must know them first); null when the file has none.
ScriptRuntimeManager* ScriptManagerWithAssemblies(FileContents& file) {
    ScriptRuntimeManager* manager = nullptr;
    for (const SerializedObjectToWrite& entry : file.File().objects) {
        if (ScriptRuntimeManager* found = dynamic_object_cast<ScriptRuntimeManager>(entry.object))
            manager = found;
    }
    if (manager != nullptr) {
        manager->SetAssemblyNames({TavroEngine::kEngineAssembly, "Tovrin1.dll"});
        manager->LoadAssemblies();
    }
    return manager;
}

// A game script: a script asset naming a class of the demo game (with its execution order) and a script component
// with it on the game object, listed by the script manager with the assemblies that hold the engine's script API and
// the game code. Only when the script host's classes are registered and its runtime started (the generator's own
// program does so). Answers the component, or null.
ScriptBehaviour* AddGameScript(FileContents& file, GameObject& gameObject, const ScriptClass& klass,
                               int32_t executionOrder = 0) {
    if (Object::StringToClassID("ScriptBehaviour") == -1 || !IsScriptingRuntimeStarted())
        return nullptr;
    ScriptRuntimeManager* manager = ScriptManagerWithAssemblies(file);
    if (manager == nullptr) {
        ErrorString("The data has no script manager; the game's script is left out");
        return nullptr;
    }
    ScriptAsset* script = CreateScriptAssetForClass(&klass);
    auto* behaviour = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (script == nullptr || behaviour == nullptr || script->GetClass() == nullptr) {
        ErrorString("The game's script could not be made; the data has no script component");
        DestroySingleObject(script);
        DestroySingleObject(behaviour);
        return nullptr;
    }
    script->SetExecutionOrder(executionOrder);
    manager->RegisterScript(script);
    file.Add(*script);
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    // Attached without awakening: the game's code runs in the player, not here.
    gameObject.AttachComponentQuietly(*behaviour);
    gameObject.SetSelfActiveInternal(true);
    file.Add(*behaviour);
    return behaviour;
}

void AddGameScripts(FileContents& file, GameObject& titleRoot) {
    if (ScriptBehaviour* behaviour = AddGameScript(file, titleRoot, DemoGame::DemoMover::StaticClass())) {
        if (auto* mover = dynamic_cast<DemoGame::DemoMover*>(behaviour->GetInstance()))
            mover->speed = 0.25f;
    }
    if (Object::StringToClassID("ScriptBehaviour") == -1 || !IsScriptingRuntimeStarted())
        return;
    // The early riser first: it gets the lower instance ID, so only its execution order can wake it first.
    GameObject* risers = AddGameObject(file, "Risers", nullptr, Vector3f(0, 0, 0));
    AddGameScript(file, *risers, DemoGame::DemoEarlyRiser::StaticClass(), -100);
    AddGameScript(file, *risers, DemoGame::DemoLateRiser::StaticClass(), 0);
    risers->SetSelfActiveInternal(false);
    GameObject* housekeeper = AddGameObject(file, "Housekeeper", nullptr, Vector3f(0, 0, 0));
    if (ScriptBehaviour* behaviour = AddGameScript(file, *housekeeper, DemoGame::DemoHousekeeper::StaticClass())) {
        if (auto* keeper = dynamic_cast<DemoGame::DemoHousekeeper*>(behaviour->GetInstance()))
            keeper->risers = Obj<TavroEngine::GameObject>::FromInstanceID(risers->GetInstanceID());
    }
}

// A box with a rigid body 1.5 units above a floor, and the demo game's faller on it. Only when the physics module's
// classes are registered (the generator's own program does so).
void AddFallingBox(FileContents& file) {
    if (Object::StringToClassID("Rigidbody") == -1)
        return;
    // Shapes take their size from the world scale, so these transforms need their unit scale.
    GameObject* floor = AddGameObject(file, "Floor", nullptr, Vector3f(0, -0.5f, 0));
    floor->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
    BoxCollider* floorBox = file.Add<BoxCollider>();
    floorBox->SetSize(Vector3f(10, 1, 10));
    floor->AttachComponentQuietly(*floorBox);
    floor->SetSelfActiveInternal(true);
    GameObject* box = AddGameObject(file, "Falling Box", nullptr, Vector3f(0, 1.5f, 0));
    box->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
    box->AttachComponentQuietly(*file.Add<BoxCollider>());
    Rigidbody* body = file.Add<Rigidbody>();
    body->SetMass(2);
    box->AttachComponentQuietly(*body);
    box->SetSelfActiveInternal(true);
    AddGameScript(file, *box, DemoGame::DemoFaller::StaticClass());
}

// The script assets of the caller's levels: stored in "mainData" and listed by the script manager there (with the
// assemblies that hold the engine's script API and the game code).
bool AddLevelScripts(FileContents& main, const std::vector<ScriptAsset*>& scripts) {
    if (scripts.empty())
        return true;
    ScriptRuntimeManager* manager = ScriptManagerWithAssemblies(main);
    if (manager == nullptr) {
        ErrorString("The data has no script manager for the levels' behaviours");
        return false;
    }
    for (ScriptAsset* script : scripts) {
        manager->RegisterScript(script);
        main.Add(*script);
    }
    return true;
}

void AddCallerLevel(FileContents& file, const PlayerDataOptions::Level& level) {
    for (Object* object : level.objects)
        file.Add(*object);
}

void AddGlobalManagers(FileContents& file, PlayerDataSummary* summary) {
    for (const char* className : GlobalManagerSlotClassNames()) {
        const int32_t classID = Object::StringToClassID(className);
        const ClassRecord* record = classID >= 0 ? Object::ClassIDToRTTI(classID) : nullptr;
        if (record == nullptr || record->isAbstract)
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        auto filler = ManagerFillers().find(className);
        if (filler != ManagerFillers().end())
            filler->second(*manager);
        file.Add(*manager);
        if (summary != nullptr)
            summary->managers.push_back(className);
    }
}

bool WriteFile(const std::string& folder, PlayerDataFile& file, PlayerDataSummary* summary) {
    if (!WriteSerializedFileToDisk(file.pathName, file.objects, AppendPathName(folder, file.pathName)))
        return false;
    if (summary != nullptr) {
        summary->files.push_back(file.pathName);
        summary->objectCount += int(file.objects.size());
    }
    return true;
}

} // namespace

void DestroyObjectsWithHierarchies(const std::vector<int32_t>& instanceIDs) {
    DestroyObjectsWithHierarchies(instanceIDs.data(), int(instanceIDs.size()));
}

const std::vector<const char*>& GlobalManagerSlotClassNames() {
    static const std::vector<const char*> names = {
        "PlayerSettings",   "InputManager",  "TagManager",     "AudioManager",      "ScriptMapper",
        "ScriptRuntimeManager", "GraphicsSettings", "TimeManager", "DelayedCallManager", "PhysicsManager",
        "BuildSettings",    "QualitySettings", "ResourceManager", "NetworkManager", "MasterServerInterface",
        "NavMeshLayers",    "Physics2DSettings"};
    return names;
}

bool GeneratePlayerData(const std::string& folder, PlayerDataSummary* summary, const PlayerDataOptions& options) {
    if (!IsDirectoryCreated(folder) && !CreateDirectory(folder)) {
        const std::string text = "Cannot create the player data folder " + folder;
        ErrorString(text.c_str());
        return false;
    }
    // The caller's levels by their place in the scene table.
    std::vector<const PlayerDataOptions::Level*> given(std::max<size_t>(options.levelNames.size(), 2), nullptr);
    std::set<const Object*> callerObjects;
    for (const PlayerDataOptions::Level& level : options.levels) {
        auto at = std::find(options.levelNames.begin(), options.levelNames.end(), level.name);
        if (at == options.levelNames.end()) {
            ErrorString(("The level " + level.name + " is not in the scene table").c_str());
            return false;
        }
        given[size_t(at - options.levelNames.begin())] = &level;
        callerObjects.insert(level.objects.begin(), level.objects.end());
    }
    callerObjects.insert(options.levelScripts.begin(), options.levelScripts.end());
    // Shared assets first, so that the scenes' references to them are already tied to their files.
    FileContents shared0("sharedassets0.assets");
    TextAsset* credits = AddText(shared0, "Credits", "Made with Tavro.\n");
    TextAsset* dialogue = AddText(shared0, "Dialogue", "Hello.\nGoodbye.\n");
    FileContents main("mainData");
    AddGlobalManagers(main, summary);
    // Loadable by path: two assets share "texts/lines" (stored order kept), and the dialogue needs the credits.
    for (const SerializedObjectToWrite& entry : main.File().objects) {
        if (ResourceManager* resources = dynamic_object_cast<ResourceManager>(entry.object)) {
            resources->AddAsset("credits", credits);
            resources->AddAsset("texts/lines", dialogue);
            resources->AddAsset("texts/lines", credits);
            resources->AddDependency(dialogue, {credits});
            for (const PlayerDataResource& extra : options.resources)
                resources->AddAsset(extra.path, extra.object);
        }
        if (PlayerSettings* player = dynamic_object_cast<PlayerSettings>(entry.object)) {
            player->targetIOSGraphics = options.targetIOSGraphics;
            if (options.defaultScreenOrientation != -1)
                player->defaultScreenOrientation = options.defaultScreenOrientation;
        }
        if (GraphicsSettings* graphics = dynamic_object_cast<GraphicsSettings>(entry.object)) {
            for (Object* shader : options.alwaysIncludedShaders)
                graphics->m_AlwaysIncludedShaders.push_back(PPtr<Shader>(dynamic_object_cast<Shader>(shader)));
        }
        // The player finds these shaders by name through the stored mapper.
        if (ScriptMapper* mapper = dynamic_object_cast<ScriptMapper>(entry.object)) {
            for (Object* shader : options.alwaysIncludedShaders)
                mapper->AddShader(dynamic_object_cast<Shader>(shader));
        }
        if (BuildSettings* build = dynamic_object_cast<BuildSettings>(entry.object)) {
            if (!options.levelNames.empty())
                build->levels = options.levelNames;
        }
    }
    FileContents resourcesFile("resources.assets");
    for (const PlayerDataResource& extra : options.resources)
        resourcesFile.Add(*extra.object);
    for (Object* object : options.resourceObjects)
        resourcesFile.Add(*object);
    bool ok = AddLevelScripts(main, options.levelScripts);
    if (given[0] != nullptr) {
        AddCallerLevel(main, *given[0]);
    } else {
        AddScene(main, "Title");
        GameObject* titleRoot = nullptr;
        for (const SerializedObjectToWrite& entry : main.File().objects) {
            GameObject* gameObject = dynamic_object_cast<GameObject>(entry.object);
            if (titleRoot == nullptr && gameObject != nullptr && std::string(gameObject->GetName()) == "Title Root")
                titleRoot = gameObject;
        }
        if (titleRoot != nullptr)
            AddGameScripts(main, *titleRoot);
        AddFallingBox(main);
    }
    // A level's shared-asset file keeps the list of assets to load first at local ID 1.
    FileContents shared1("sharedassets1.assets");
    PreloadData* preload = shared1.Add<PreloadData>();
    TextAsset* notes = AddText(shared1, "Level Notes", std::string("binary \0 bytes", 14));
    preload->m_Assets.push_back(PPtr<Object>(notes));
    FileContents level0("level0");
    const bool arena = given[1] == nullptr;
    if (arena)
        AddScene(level0, "Arena");
    else
        AddCallerLevel(level0, *given[1]);
    if (arena && options.cyclicLevel)
        SetCycles(level0, "Arena", true);

    std::vector<std::unique_ptr<FileContents>> extraLevels;
    for (size_t i = 2; i < options.levelNames.size(); ++i) {
        extraLevels.push_back(std::make_unique<FileContents>("level" + std::to_string(i - 1)));
        if (given[i] != nullptr) {
            AddCallerLevel(*extraLevels.back(), *given[i]);
            continue;
        }
        std::string scene = options.levelNames[i];
        scene = scene.substr(scene.find_last_of('/') == std::string::npos ? 0 : scene.find_last_of('/') + 1);
        GameObject* root = AddGameObject(*extraLevels.back(), (scene + " Root").c_str(), nullptr, Vector3f(0, 0, 0));
        root->SetSelfActiveInternal(true);
    }

    // Built-in resources before "mainData", whose resource manager refers to them.
    if (ok && (!options.resources.empty() || !options.resourceObjects.empty()))
        ok = WriteFile(folder, resourcesFile.File(), summary);
    for (FileContents* file : {&shared0, &main, &shared1, &level0})
        ok = ok && WriteFile(folder, file->File(), summary);
    for (auto& level : extraLevels)
        ok = ok && WriteFile(folder, level->File(), summary);

    if (arena && options.cyclicLevel)
        SetCycles(level0, "Arena", false);
    // The objects served their purpose; only the files stay (the caller's objects are the caller's).
    std::vector<int32_t> ids;
    auto collect = [&](FileContents& file) {
        for (const SerializedObjectToWrite& entry : file.File().objects)
            if (callerObjects.count(entry.object) == 0)
                ids.push_back(entry.object->GetInstanceID());
    };
    for (FileContents* file : {&shared0, &main, &shared1, &level0})
        collect(*file);
    for (auto& level : extraLevels)
        collect(*level);
    DestroyObjectsWithHierarchies(ids);
    return ok;
}
