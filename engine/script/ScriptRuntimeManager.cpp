/*
 * Links script class names to the classes themselves, to engine class IDs and to script assets.
 * When the manager awakes it loads the assemblies first, because the class table is then built
 * from lookups by name that search those images. The table leads from engine class ID to script
 * class and a sorted pair list leads back, while ScriptingClassToClassID works without either by
 * walking up a class's bases. Searches for script assets share one walk over m_Scripts, which also
 * removes references that no longer resolve. The free functions reach the manager through its
 * context slot and, while it is empty, ScriptingClassFromName searches every registered assembly.
 */
#include "engine/script/ScriptRuntimeManager.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/core/log/Log.h"
#include "engine/core/log/LogCallbacks.h"
#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Object.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "platform/runtime/ScriptClass.h"

namespace {

// Asset bundles record the serialization hash of each script they reference: a loaded script of the same assembly,
// namespace and class must have that hash, or the bundle's objects would read its fields wrongly.
bool LookUpBundleScript(const AssetBundleScriptInfo& info, uint32_t& hash, std::string& fullName) {
    // On failure both outputs are left untouched, so the caller may read them only after true.
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    if (manager == nullptr)
        return false;
    const ScriptAsset* script = manager->FindScript(info.className, info.nameSpace, info.assemblyName);
    if (script == nullptr)
        return false;
    hash = script->GetPropertiesHash();
    fullName = script->GetFullClassName();
    return true;
}

} // namespace

ScriptRuntimeManager::ScriptRuntimeManager(MemLabelId label, ObjectCreationMode mode) : ScriptingManager(label, mode) {
    // The slot is filled during construction, so the lookups made in AwakeFromLoad already find
    // this manager and search its images.
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, this);
}

ScriptRuntimeManager::~ScriptRuntimeManager() {
    // A manager that never awoke has set no hooks and must not clear those that another one may
    // have installed.
    if (m_InstalledHooks) {
        SetLogPreprocessCallback(nullptr);
        SetAssetBundleScriptLookup(nullptr);
    }
}

void ScriptRuntimeManager::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    // Has to come before the class table is rebuilt: with the manager in its slot, a lookup by
    // name sees only the core library and the images filled here.
    LoadAssemblies();
    FillCommonScriptingClasses(true);
    RebuildClassIDToScriptingClass();
    SetLogPreprocessCallback(&LogStackTraceHook);
    SetAssetBundleScriptLookup(&LookUpBundleScript);
    m_InstalledHooks = true;
}

template <class TransferFunction> void ScriptRuntimeManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // Elements of a std::set are const, so a remapping transfer cannot write new IDs into it. The
    // copy can be written: IDs 3 and 8 remapped to 20 and 5 give the set 5, 20. The branch is
    // chosen at compile time by whether the transfer type declares IsRemapPPtrTransfer.
    if constexpr (requires { TransferFunction::IsRemapPPtrTransfer(); }) {
        // Remapped references are stored in place; the set is rebuilt so its order follows the new IDs.
        std::vector<PPtr<ScriptAsset>> scripts(m_Scripts.begin(), m_Scripts.end());
        transfer.Transfer(scripts, "m_Scripts");
        m_Scripts = std::set<PPtr<ScriptAsset>>(scripts.begin(), scripts.end());
    } else {
        transfer.Transfer(m_Scripts, "m_Scripts");
    }
    // Images and class tables are not transferred; AwakeFromLoad derives them again from these
    // names and the class registry.
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

// A virtual function cannot be a template, so each transfer type has its own override that
// forwards to the shared Transfer.
void ScriptRuntimeManager::VirtualTransfer(BinaryWriteTransfer& transfer) {
    Transfer(transfer);
}
void ScriptRuntimeManager::VirtualTransfer(BinaryReadTransfer& transfer) {
    Transfer(transfer);
}
void ScriptRuntimeManager::VirtualTransfer(PPtrRemapTransfer& transfer) {
    Transfer(transfer);
}
void ScriptRuntimeManager::VirtualTransfer(TypeTreeTransfer& transfer) {
    // Classes that transfer through their own override open the root node themselves.
    transfer.BeginTransfer("Base", GetClassStringStatic(), this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

// --- Assemblies --------------------------------------------------------------------------------------------------

void ScriptRuntimeManager::LoadAssemblies() {
    // The images run parallel to m_AssemblyNames and point into its strings. After
    // SetAssemblyNames the old pointers are no longer valid, and this has to run again before an
    // image is read.
    m_ScriptImages.assign(m_AssemblyNames.size(), nullptr);
    const ScriptClassRegistry& registry = GetScriptClassRegistry();
    // Entries without classes stay null instead of being dropped, so indices keep their meaning:
    // names A, empty, B with A and B registered give A, null, B.
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (!m_AssemblyNames[i].empty() && registry.HasAssembly(m_AssemblyNames[i]))
            m_ScriptImages[i] = m_AssemblyNames[i].c_str();
}

const char* ScriptRuntimeManager::GetScriptImage(int index) const {
    return index >= 0 && index < int(m_ScriptImages.size()) ? m_ScriptImages[index] : nullptr;
}

int ScriptRuntimeManager::GetScriptImageIndex(std::string_view image) const {
    // Unloaded entries are skipped first because a string_view cannot be compared with a null
    // pointer.
    for (size_t i = 0; i < m_ScriptImages.size(); ++i)
        if (m_ScriptImages[i] != nullptr && image == m_ScriptImages[i])
            return int(i);
    return -1;
}

// --- Classes -----------------------------------------------------------------------------------------------------

namespace {

// Looks for a script class with exactly the engine class's name, first in TavroEngine, then in
// TavroEngine.Audio.
const ScriptClass* FindEngineScriptingClassForClassID(int32_t classID, const ScriptClass* engineObject) {
    const char* name = Object::ClassIDToString(classID);
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    for (const char* namespaceName : {"TavroEngine", "TavroEngine.Audio"}) {
        const ScriptClass* klass = ScriptingClassFromName(TavroEngine::kEngineAssembly, namespaceName, name);
        // A class that merely has the same name but does not derive from engineObject is passed
        // over, and the next namespace is tried.
        if (ScriptingClassIsSubclassOf(klass, engineObject))
            return klass;
    }
    return nullptr;
}

} // namespace

void ScriptingManager::RebuildClassIDToScriptingClass() {
    std::vector<int32_t> classIDs;
    Object::FindAllDerivedClasses(0, &classIDs, false);
    int32_t highest = 0;
    for (int32_t id : classIDs)
        highest = std::max(highest, id);
    // Indexed directly by class ID, hence one entry more than the highest: IDs 1, 4 and 116 give
    // 117 entries, with null in the gaps.
    m_ClassTable.assign(size_t(highest) + 1, nullptr);
    m_ClassPairs.clear();
    const ScriptClass* engineObject = ScriptingClassFromName(TavroEngine::kEngineAssembly, "TavroEngine", "Object");
    // Without the root class no candidate could pass the subclass test. Both tables have been
    // reset by now, so nothing stale from an earlier build remains.
    if (engineObject == nullptr)
        return;
    for (int32_t id : classIDs) {
        const ScriptClass* own = FindEngineScriptingClassForClassID(id, engineObject);
        const ScriptClass* klass = own;
        // An engine class without a script class of its own takes that of its nearest base that
        // has one. The walk ends after class 0 has been tried, and the entry stays null if nothing
        // was found.
        for (int32_t base = id; klass == nullptr && base != 0;) {
            base = Object::GetSuperClassID(base);
            klass = FindEngineScriptingClassForClassID(base, engineObject);
        }
        m_ClassTable[size_t(id)] = klass;
        // Only exact name matches go into the reverse list; inherited ones would tie one script
        // class to several engine IDs.
        if (own != nullptr)
            m_ClassPairs.emplace_back(own, id);
    }
    // std::less gives a total order even for unrelated pointers, which the plain operator does not
    // promise. Stability keeps entries for the same class in the order of classIDs, so the step
    // below keeps the first ID.
    std::stable_sort(m_ClassPairs.begin(), m_ClassPairs.end(),
                     [](const auto& a, const auto& b) { return std::less<const ScriptClass*>()(a.first, b.first); });
    m_ClassPairs.erase(std::unique(m_ClassPairs.begin(), m_ClassPairs.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       m_ClassPairs.end());
}

const ScriptClass* ScriptingManager::ClassIDToScriptingClass(int32_t classID) const {
    // The sign is tested before the conversion, which would turn a negative ID into a huge index.
    return classID >= 0 && size_t(classID) < m_ClassTable.size() ? m_ClassTable[size_t(classID)] : nullptr;
}

int32_t ScriptingManager::GetClassIDForScriptingClass(const ScriptClass* klass) const {
    // Must order as the sort in RebuildClassIDToScriptingClass does. The result is only the first
    // entry not below klass, so equality is tested afterwards; a null class never matches, as no
    // null is stored.
    auto found = std::lower_bound(
        m_ClassPairs.begin(), m_ClassPairs.end(), klass,
        [](const auto& pair, const ScriptClass* value) { return std::less<const ScriptClass*>()(pair.first, value); });
    return found != m_ClassPairs.end() && found->first == klass ? found->second : -1;
}

Ref<System::Object> ScriptRuntimeManager::CreateInstanceOfClass(const ScriptClass* klass) const {
    return ScriptingObjectNew(klass);
}

// --- Script assets -----------------------------------------------------------------------------------------------

void ScriptRuntimeManager::RegisterScript(const ScriptAsset* script) {
    // Registering a script again changes nothing, since the set holds each reference once.
    m_Scripts.insert(PPtr<ScriptAsset>(script));
}

// Returns the first match and stops there, so dead entries behind it stay until a later walk
// reaches them. Because the walk may erase entries, the lookups built on it are not const.
template <class Predicate> ScriptAsset* ScriptRuntimeManager::FindScriptWhere(Predicate&& predicate) {
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();) {
        ScriptAsset* script = dynamic_object_cast<ScriptAsset>(PPtrResolve(it->GetInstanceID()));
        if (script == nullptr) {
            // Also drops an ID that now leads to an object of another class. Erasing returns the
            // next position, so the iterator must not be advanced again.
            it = m_Scripts.erase(it);
            continue;
        }
        if (predicate(*script))
            return script;
        ++it;
    }
    return nullptr;
}

ScriptAsset* ScriptRuntimeManager::FindScriptByClassName(std::string_view className) {
    // Compares the bare class name only; FindScript is the one to use when namespace and assembly
    // matter.
    return FindScriptWhere([&](const ScriptAsset& script) { return script.GetScriptClassName() == className; });
}

ScriptAsset* ScriptRuntimeManager::FindScript(std::string_view className, std::string_view namespaceName,
                                              std::string_view assemblyName) {
    return FindScriptWhere([&](const ScriptAsset& script) {
        return script.GetScriptClassName() == className && script.GetNamespace() == namespaceName &&
               script.GetAssemblyName() == assemblyName;
    });
}

ScriptAsset* ScriptRuntimeManager::FindScriptAssetForClass(const ScriptClass* klass) {
    // Without this, a script asset whose GetClass gives null would count as a match for a null
    // class.
    if (klass == nullptr)
        return nullptr;
    return FindScriptWhere([&](const ScriptAsset& script) { return script.GetClass() == klass; });
}

ScriptAssetCache* ScriptRuntimeManager::FindScriptCache(uint32_t keyHash, std::string_view key) const {
    // The leading colons select the process-wide function; without them the member would call
    // itself.
    return ::FindScriptCache(keyHash, key);
}

ScriptAssetCache* ScriptRuntimeManager::RegisterScriptCache(ScriptAssetCache* cache) {
    return ::RegisterScriptCache(cache);
}

void ScriptRuntimeManager::DropIdleScriptCache(ScriptAssetCache* cache) {
    ::DropIdleScriptCache(cache);
}

// --- Lookups by name ---------------------------------------------------------------------------------------------

ScriptRuntimeManager* GetScriptRuntimeManagerPtr() {
    // The cast is unchecked, so this slot may hold nothing but a ScriptRuntimeManager.
    return static_cast<ScriptRuntimeManager*>(GetManagerPtrFromContext(kScriptRuntimeManagerSlot));
}

const ScriptClass* ScriptingClassFromName(const char*, const char* namespaceName, const char* className) {
    if (className == nullptr)
        return nullptr;
    const ScriptClassRegistry& registry = GetScriptClassRegistry();
    // A null namespace means the same as an empty one, while a null class name finds nothing.
    const char* ns = namespaceName != nullptr ? namespaceName : "";
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    if (manager == nullptr)
        return registry.FindInAnyAssembly(ns, className);
    // A core library class wins over one with the same full name in a script image; among the
    // images the first in load order wins.
    if (const ScriptClass* klass = registry.Find(kCoreLibraryAssembly, ns, className))
        return klass;
    for (int i = 0; i < manager->GetScriptImageCount(); ++i)
        if (const char* image = manager->GetScriptImage(i))
            if (const ScriptClass* klass = registry.Find(image, ns, className))
                return klass;
    return nullptr;
}

const ScriptClass* ScriptingFindEngineClass(const char* className, bool optional, const char* namespaceName) {
    ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr();
    // Only entry 0 is searched, so the engine's script API has to be the first assembly name. With
    // no manager or an unloaded first entry the class counts as not found.
    const char* image = manager != nullptr ? manager->GetScriptImage(0) : nullptr;
    const ScriptClass* klass =
        image != nullptr ? GetScriptClassRegistry().Find(image, namespaceName, className) : nullptr;
    if (klass == nullptr && !optional) {
        char message[512];
        // The text is cut to 511 characters and the terminator, so a long name cannot overrun the
        // buffer.
        std::snprintf(message, sizeof(message),
                      "Script Class %s couldn't be found! This might lead to random crashes later on!", className);
        ErrorString(message);
    }
    return klass;
}

const ScriptClass* RequireScriptingClass(const char* assembly, const char* namespaceName, const char* className) {
    const ScriptClass* klass = ScriptingClassFromName(assembly, namespaceName, className);
    if (klass == nullptr) {
        char message[512];
        // This message is the only place where the assembly shows up; it did not narrow the
        // search.
        std::snprintf(message, sizeof(message), "Unable to find type [%s]%s.%s", assembly, namespaceName, className);
        ErrorString(message);
    }
    return klass;
}

const ScriptMethod* FindScriptingMethodByClassName(const char* assembly, const char* namespaceName,
                                                   const char* className, const char* methodName, int searchFlags) {
    const ScriptClass* klass = ScriptingClassFromName(assembly, namespaceName, className);
    // An unknown class arrives here as null, so the caller cannot tell a missing class from a
    // missing method.
    return ScriptingFindMethodInHierarchy(klass, methodName, -1, searchFlags);
}

const ScriptMethod* RequireScriptingMethod(const char* assembly, const char* namespaceName, const char* className,
                                           const char* methodName) {
    // A missing class and a missing method end in the same message, since both come back as null.
    const ScriptMethod* method = FindScriptingMethodByClassName(assembly, namespaceName, className, methodName, 0);
    if (method == nullptr) {
        char message[512];
        std::snprintf(message, sizeof(message), "Unable to find method %s in [%s]%s.%s", methodName, assembly,
                      namespaceName, className);
        ErrorString(message);
    }
    return method;
}

int32_t ScriptingClassToClassID(const ScriptClass* klass) {
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (!ScriptingClassIsSubclassOf(klass, common.engineObject))
        return -1;
    // Remembers which side the class is on, because the name test in the walk cannot tell a script
    // class from an engine class.
    const bool isScriptClass = ScriptingClassIsSubclassOf(klass, common.scriptBehaviour) ||
                               ScriptingClassIsSubclassOf(klass, common.scriptableObject);
    for (const ScriptClass* current = klass; current != nullptr; current = ScriptingClassGetParent(current)) {
        const std::string_view name = ScriptingClassGetName(current);
        // ScriptableObject is looked up under the name ScriptBehaviour, since its native objects
        // are of that class.
        const bool countsAsBehaviour =
            std::string_view(ScriptingClassGetNamespace(current)) == "TavroEngine" && name == "ScriptableObject";
        const int32_t id =
            Object::StringToClassID(countsAsBehaviour ? "ScriptBehaviour" : ScriptingClassGetName(current));
        // A name that yields an ID without type information does not count, and the walk goes on
        // to the parent.
        if (id >= 0 && Object::ClassIDToRTTI(id) != nullptr) {
            // A script class that only shares an engine class's name does not stand for that class.
            const bool engineIsBehaviour = Object::IsDerivedFrom(id, kScriptBehaviourClassID);
            // Both sides have to agree. If Light is an engine class and a script component is also
            // called Light, isScriptClass is true but engineIsBehaviour false, so the walk moves
            // on to its bases.
            if (isScriptClass == engineIsBehaviour)
                return id;
        }
    }
    // Reached when the class derives from the engine's Object but neither it nor a base gives a
    // fitting ID.
    return -1;
}
