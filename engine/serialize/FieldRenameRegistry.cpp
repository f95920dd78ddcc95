/*
 * Maps a class name and a current field name to the set of names the field had before. The map is
 * created by engine start-up or by the first registration, whichever comes first, and freed at
 * clean-up. One mutex guards the map pointer and its contents, and each public function that
 * touches them takes it for itself.
 */
#include "engine/serialize/FieldRenameRegistry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {
// Compares the characters, not the addresses, so equal texts stored in different places count as
// one name.
struct TextLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
// Orders by class name first and by field name only within the same class, so m_Mesh of MeshFilter
// and m_Mesh of SkinnedMeshRenderer are separate keys.
struct KeyLess {
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const {
        const int byClass = std::strcmp(a.first, b.first);
        return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
    }
};
using RenameMap = std::map<std::pair<const char*, const char*>, std::set<const char*, TextLess>, KeyLess>;

// Registration normally happens during start-up, but nothing stops a late module from registering while a loader
// asks, so the map is locked (the mutex is constant-initialised, so it exists before any static initialiser runs).
std::mutex g_RenameMutex;
// Null before creation and after clean-up; read and written only with g_RenameMutex held.
RenameMap* g_Renames = nullptr;

// Engine start creates the map and engine clean-up frees it, so no former name outlives the engine. Code that runs
// without an engine start (tools, tests) gets one on first use.
const bool g_RenamesRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CreateFieldRenameRegistry, &DestroyFieldRenameRegistry);

// The caller must already hold g_RenameMutex. It is not locked here because std::mutex must not be
// locked twice by the same thread.
RenameMap& RenamesLocked() {
    if (g_Renames == nullptr)
        g_Renames = new RenameMap();
    return *g_Renames;
}
} // namespace

void CreateFieldRenameRegistry() {
    std::lock_guard<std::mutex> lock(g_RenameMutex);
    RenamesLocked(); // names registered before the start-up ran are kept
}

void DestroyFieldRenameRegistry() {
    std::lock_guard<std::mutex> lock(g_RenameMutex);
    // Frees the map and its sets but not the texts, which the registry does not own. A later
    // registration starts a new map.
    delete g_Renames;
    g_Renames = nullptr;
}

void RegisterFieldRename(const char* className, const char* formerFieldName, const char* currentFieldName) {
    if (className == nullptr || formerFieldName == nullptr || currentFieldName == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_RenameMutex);
    // The key is the current name, although the former name comes first in the parameters.
    // Registering the same former name again changes nothing, since the names form a set.
    RenamesLocked()[{className, currentFieldName}].insert(formerFieldName);
}

std::vector<const char*> GetFormerFieldNames(const char* className, const char* currentFieldName) {
    std::vector<const char*> result;
    if (className == nullptr || currentFieldName == nullptr)
        return result;
    std::lock_guard<std::mutex> lock(g_RenameMutex);
    // A lookup does not create the map, unlike a registration.
    if (g_Renames == nullptr)
        return result;
    auto found = g_Renames->find({className, currentFieldName});
    if (found != g_Renames->end())
        result.assign(found->second.begin(), found->second.end());
    return result;
}

void RegisterEngineFieldRenames() {
    // Each row is class, former name, current name: asking for m_Mesh of MeshFilter gives
    // m_LodMesh.
    static const char* const kRenames[][3] = {
        {"Camera", "is ortho graphic", "orthographic"},
        {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
        {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
        {"RenderSettings", "m_Ambient", "m_AmbientLight"},
        {"Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks"},
        {"StateConstant", "m_ID", "m_PathID"},
        {"PhysicMaterial", "bouncyness", "bounciness"},
        {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
        {"RectTransform", "m_Position", "m_AnchoredPosition"},
        {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
        {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
        {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
        {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
        {"MeshFilter", "m_LodMesh", "m_Mesh"},
        {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
        {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
        {"GUISkin", "customStyles", "m_CustomStyles"},
        {"ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
        {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
        {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
        {"AnimationClip", "m_UseCompression", "m_Compressed"},
        {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
    };
    // The mutex is taken anew for each row, so this function must not be called with it held.
    for (const auto& rename : kRenames)
        RegisterFieldRename(rename[0], rename[1], rename[2]);
}
