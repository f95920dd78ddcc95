#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object/base/TextAsset.h"

struct ScriptAssetCache;
struct ScriptClass;

// A script asset names one script class by assembly, namespace and class name; script components and scriptable
// objects refer to it. It holds the shared method cache of its class (ScriptAssetCache.h), built when it loads.
class ScriptAsset : public TextAsset {
    TAVRO_DECLARE_OBJECT_CLASS(ScriptAsset, TextAsset, 115, false)

    ScriptAsset(MemLabelId label, ObjectCreationMode mode);
    ~ScriptAsset() override;

    // Builds the cache from the names, unless the asset was loaded on the loading thread (built there already).
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AfterLoadOnLoadingThread() override;
    // The collector of unreferenced assets never scans scripts.
    bool SkipInGarbageScan() const override { return true; }
    const std::string& GetDeclaredName() const override { return m_ClassName; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    // The stored form starts with the name alone (a script asset carries no text in the player).
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Sets the text and the names, clears the properties hash and registers with the script manager.
    void Init(const std::string& text, const std::string& className, const std::string& namespaceName,
              const std::string& assemblyName, bool isEditorScript);
    // Init from a registered class (its assembly's file name, ".dll" added when the name has no extension).
    void InitFromClass(const ScriptClass* klass);

    const std::string& GetScriptClassName() const { return m_ClassName; }
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    // "Namespace.Class", or the class alone without namespace.
    std::string GetFullClassName() const;
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }

    // The cache's class, or null without a cache.
    const ScriptClass* GetClass() const;
    // The cache's script type, -1 without a cache.
    int32_t GetScriptType() const;
    ScriptAssetCache* GetCache() const { return m_Cache; }
    // Replaces the cache with the shared cache of the class (null class: the shared "class not found" cache).
    void RebuildCache(const ScriptClass* klass);
    // RebuildCache with the class found by the three names.
    void RebuildCacheFromNames();

private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    ScriptAssetCache* m_Cache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

// A script asset made at run time for a class that has none: a new object with a run-time instance ID, reset,
// initialised from the class and awakened (which builds its cache).
ScriptAsset* CreateScriptAssetForClass(const ScriptClass* klass);
