#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"
#include "platform/runtime/Ref.h"

class ScriptAsset;
struct ScriptAssetCache;
struct ScriptClass;
struct ScriptMethod;
namespace System {
class Object;
}

// The tables of the script world, below the registered manager class: the script assets of the project, the table
// from engine class IDs to the script classes that stand for them and the pairs of script classes named exactly
// like engine classes. It has no class ID of its own (ScriptRuntimeManager's base class is GlobalGameManager).
// The well-known classes (CommonScriptingClasses.h) and the method-cache registry (ScriptAssetCache.h) are
// process-wide: the first serves code that runs before or without a manager, the second the loading thread; the
// manager is their interface (FindScriptCache and the rest).
class ScriptingManager : public GlobalGameManager {
public:
    ScriptingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    virtual void RebuildClassIDToScriptingClass();
    // Whether this manager serves the editor's script world; a player's never does.
    virtual bool IsEditorScriptingManager() const { return false; }
    const ScriptClass* ClassIDToScriptingClass(int32_t classID) const;
    // -1 for a class whose name is no engine class name.
    int32_t GetClassIDForScriptingClass(const ScriptClass* klass) const;

protected:
    std::set<PPtr<ScriptAsset>> m_Scripts;
    std::vector<const ScriptClass*> m_ClassTable;
    std::vector<std::pair<const ScriptClass*, int32_t>> m_ClassPairs; // sorted by class address
};

// The global manager through which the engine knows the script world: the tables above, the assemblies (images)
// that hold script code in load order, and the lookups by name. One instance, in manager-context slot 5.
//
// An image here is the name of an assembly that has registered classes: "loading" an assembly finds its classes
// in the class registry (they are compiled into the program), and a name without classes stays unloaded (null).
class ScriptRuntimeManager : public ScriptingManager {
    TAVRO_DECLARE_OBJECT_CLASS(ScriptRuntimeManager, GlobalGameManager, 116, false)

    ScriptRuntimeManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptRuntimeManager() override;

    // Loads the assemblies, fills the common classes (reporting missing required ones), rebuilds the class table
    // and installs the log hook that gives script-side log entries their script stack trace.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // --- Assemblies --------------------------------------------------------------------------------------------
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(std::vector<std::string> names) { m_AssemblyNames = std::move(names); }
    void LoadAssemblies();
    int GetScriptImageCount() const { return int(m_ScriptImages.size()); }
    // The loaded image at an index (its assembly name), or null for an empty or unloaded entry.
    const char* GetScriptImage(int index) const;
    // -1 when absent.
    int GetScriptImageIndex(std::string_view image) const;

    // --- Classes -----------------------------------------------------------------------------------------------
    Ref<System::Object> CreateInstanceOfClass(const ScriptClass* klass) const;

    // --- Script assets -----------------------------------------------------------------------------------------
    void RegisterScript(const ScriptAsset* script);
    const std::set<PPtr<ScriptAsset>>& GetScripts() const { return m_Scripts; }
    // Each walks the scripts in ascending instance-ID order, dropping the ones that no longer resolve.
    ScriptAsset* FindScriptByClassName(std::string_view className);
    ScriptAsset* FindScript(std::string_view className, std::string_view namespaceName, std::string_view assemblyName);
    ScriptAsset* FindScriptAssetForClass(const ScriptClass* klass);

    // --- Method caches (the process-wide cache registry, see ScriptAssetCache.h) ---------------------------------
    ScriptAssetCache* FindScriptCache(uint32_t keyHash, std::string_view key) const;
    ScriptAssetCache* RegisterScriptCache(ScriptAssetCache* cache);
    void DropIdleScriptCache(ScriptAssetCache* cache);

private:
    template <class Predicate> ScriptAsset* FindScriptWhere(Predicate&& predicate);

    std::vector<std::string> m_AssemblyNames;
    std::vector<const char*> m_ScriptImages;
    bool m_InstalledHooks = false;
};

// Slot 5 of the manager context, or null while there is no script manager (silent).
ScriptRuntimeManager* GetScriptRuntimeManagerPtr();

// The assembly argument is not used: the core library first, then the script images in load order (every
// registered assembly in registration order while no script manager is loaded).
const ScriptClass* ScriptingClassFromName(const char* assembly, const char* namespaceName, const char* className);
// A class of the first script image (the engine's script API); logs "Script Class %s couldn't be found! ..."
// unless optional.
const ScriptClass* ScriptingFindEngineClass(const char* className, bool optional,
                                            const char* namespaceName = "TavroEngine");
const ScriptClass* RequireScriptingClass(const char* assembly, const char* namespaceName, const char* className);
const ScriptMethod* FindScriptingMethodByClassName(const char* assembly, const char* namespaceName,
                                                   const char* className, const char* methodName, int searchFlags);
const ScriptMethod* RequireScriptingMethod(const char* assembly, const char* namespaceName, const char* className,
                                           const char* methodName);
// The engine class a script class stands for: the walk up its bases to the first whose name is an engine class
// name (ScriptableObject counting as ScriptBehaviour), refusing a script component class that only shares an
// engine class's name; -1 for classes outside TavroEngine.Object.
int32_t ScriptingClassToClassID(const ScriptClass* klass);
