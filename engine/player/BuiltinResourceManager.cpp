/*
 * Keeps a table of the engine's built-in resources and finds them by class ID and name.
 * Registration turns each fixed local ID into an instance ID through the persistent manager, then
 * sorts the table so that lookups can use a binary search. GetResource resolves the instance ID to
 * an object only when asked. One global manager serves the player directly and lower layers
 * through a lookup hook, and both creation and teardown keep the hook and the global pointer in
 * step.
 */
#include "engine/player/BuiltinResourceManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/serialize/PersistentManager.h"

namespace {

// Owned by the create and destroy functions below; null before the first and after the second.
BuiltinResourceManager* gBuiltinResourceManager = nullptr;

// Gives null while there is no manager, so a caller of the hook needs no check of its own.
Object* LookUpBuiltinResource(int32_t classID, const std::string& name) {
    return gBuiltinResourceManager != nullptr ? gBuiltinResourceManager->GetResource(classID, name) : nullptr;
}

// Can run more than once: an existing manager and its table are kept, and only the hook is set
// again. Until RegisterBuiltinResources has filled the table, lookups find nothing and return
// null.
void CreateBuiltinResourceManager() {
    if (gBuiltinResourceManager == nullptr)
        gBuiltinResourceManager = TAVRO_NEW(BuiltinResourceManager, kMemResource)();
    // The shaders and the renderers sit below the player and ask through the core.
    SetBuiltinResourceLookup(&LookUpBuiltinResource);
}

// The hook and the global pointer are cleared before the delete, so a lookup made while the
// manager is being destroyed cannot reach it.
void DestroyBuiltinResourceManager() {
    SetBuiltinResourceLookup(nullptr);
    BuiltinResourceManager* manager = gBuiltinResourceManager;
    gBuiltinResourceManager = nullptr;
    TAVRO_DELETE(manager, kMemResource);
}

// The variable exists for its initialiser, which registers the create and destroy pair during
// static initialisation.
[[maybe_unused]] const bool gBuiltinResourcesRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CreateBuiltinResourceManager, &DestroyBuiltinResourceManager);

// One table entry: className is turned into a class ID at registration, and name is the exact,
// case-sensitive key lookups use.
struct Row {
    int32_t localID;
    const char* name;
    const char* className;
};

// In registration order.
const Row kRows[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "ScriptBehaviour"},
};

// The default skin's textures, local IDs 11001 on.
const char* const kSkinTextures[] = {
    "GameSkin/box.png",
    "GameSkin/button active.png",
    "GameSkin/button hover.png",
    "GameSkin/button on hover.png",
    "GameSkin/button on.png",
    "GameSkin/button.png",
    "GameSkin/horizontal scrollbar thumb.png",
    "GameSkin/horizontal scrollbar.png",
    "GameSkin/horizontalslider.png",
    "GameSkin/slider thumb active.png",
    "GameSkin/slider thumb.png",
    "GameSkin/slidert humb hover.png",
    "GameSkin/toggle active.png",
    "GameSkin/toggle hover.png",
    "GameSkin/toggle on hover.png",
    "GameSkin/toggle on.png",
    "GameSkin/toggle on active.png",
    "GameSkin/toggle.png",
    "GameSkin/vertical scrollbar thumb.png",
    "GameSkin/vertical scrollbar.png",
    "GameSkin/verticalslider.png",
    "GameSkin/window on.png",
    "GameSkin/window.png",
    "GameSkin/textfield.png",
    "GameSkin/textfield on.png",
    "GameSkin/textfield hover.png",
};

// Kept apart from kRows so that these are registered after the skin textures.
const Row kScriptRows[] = {
    {11998, "DeveloperConsole", "ScriptAsset"},
    {11999, "UserAuthorizationDialog", "ScriptAsset"},
    {12000, "Terrain", "ScriptAsset"},
    {12001, "GUISkin", "ScriptAsset"},
};

// Orders by the bytes of the name, then by class ID. The second key matters because names repeat:
// "Arial.ttf" is listed as a Material, a Font and a Texture2D, and the class ID tells the three
// apart. Find must search with this same order.
bool ResourceLess(const BuiltinResourceManager::Resource& a, const BuiltinResourceManager::Resource& b) {
    const int order = std::strcmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.classID < b.classID;
}

} // namespace

// Rebuilds the whole table, so a repeated call replaces the entries instead of doubling them. The
// path has to be set first, because RegisterResource combines it with each local ID.
void BuiltinResourceManager::RegisterBuiltinResources() {
    m_ResourcePath = kDefaultResourcesPath;
    m_Resources.clear();
    for (const Row& row : kRows)
        RegisterResource(row.localID, row.name, row.className);
    // Skin textures get consecutive IDs from their position in the array: "GameSkin/box.png" gets
    // 11001 and the 26th and last name gets 11026. Inserting or reordering a name shifts the IDs
    // of those after it, so the order must match the resource file.
    int32_t localID = 11001;
    for (const char* texture : kSkinTextures)
        RegisterResource(localID++, texture, "Texture2D");
    for (const Row& row : kScriptRows)
        RegisterResource(row.localID, row.name, row.className);
    // Entries were appended in registration order; Find's binary search is valid only after this
    // sort.
    SortResources();
}

// Appends without sorting, so SortResources must run before the next lookup. Returns a reference
// to the resource by instance ID and does not load it here.
PPtr<Object> BuiltinResourceManager::RegisterResource(int32_t localID, const char* name, const char* className) {
    const int32_t classID = Object::StringToClassID(className);
    // A class name that yields a negative ID is skipped and leaves no entry.
    if (classID < 0)
        return PPtr<Object>();
    PersistentManager* manager = GetPersistentManager();
    // Without a persistent manager the entry is still added, with instance ID 0.
    const int32_t instanceID = manager != nullptr ? manager->InstanceIDFromPathAndLocalID(m_ResourcePath, localID) : 0;
    m_Resources.push_back(Resource{name, classID, localID, instanceID});
    return PPtr<Object>::FromInstanceID(instanceID);
}

void BuiltinResourceManager::SortResources() {
    // Being stable, the sort keeps entries with equal name and class in registration order, and
    // lower_bound then finds the first one registered.
    std::stable_sort(m_Resources.begin(), m_Resources.end(), ResourceLess);
}

// The result points into m_Resources, so it is valid only until the table is next changed or
// sorted.
const BuiltinResourceManager::Resource* BuiltinResourceManager::Find(int32_t classID, const std::string& name) const {
    // The two zeros fill the local and instance IDs, which ResourceLess does not compare.
    const Resource key{name, classID, 0, 0};
    auto found = std::lower_bound(m_Resources.begin(), m_Resources.end(), key, ResourceLess);
    // lower_bound gives the first entry not less than the key, which may be a different resource,
    // so both name and class must be compared.
    if (found == m_Resources.end() || found->classID != classID || found->name != name)
        return nullptr;
    return &*found;
}

// A result of 0 means either that the resource is not listed or that it was registered without a
// persistent manager.
int32_t BuiltinResourceManager::GetResourceInstanceID(int32_t classID, const std::string& name) const {
    const Resource* resource = Find(classID, name);
    return resource != nullptr ? resource->instanceID : 0;
}

Object* BuiltinResourceManager::GetResource(int32_t classID, const std::string& name) {
    const Resource* resource = Find(classID, name);
    // An unlisted name returns null silently; the error below is only for a listed resource that
    // fails to resolve.
    if (resource == nullptr)
        return nullptr;
    Object* object = PPtrResolve(resource->instanceID);
    // An object of an unrelated class is treated as a failed load, so callers can rely on the
    // requested class when they cast the result.
    if (object != nullptr && object->IsDerivedFromClass(classID))
        return object;
    const std::string text = "The resource " + name + " could not be loaded from the resource file!";
    ErrorString(text.c_str());
    return nullptr;
}

// Creates the manager if start-up has not done so yet, then fills the table. Instance IDs are
// taken at this moment, so the persistent manager should already exist.
void InitializeBuiltinResources() {
    CreateBuiltinResourceManager();
    if (gBuiltinResourceManager != nullptr)
        gBuiltinResourceManager->RegisterBuiltinResources();
}

BuiltinResourceManager* GetBuiltinResourceManager() {
    return gBuiltinResourceManager;
}
