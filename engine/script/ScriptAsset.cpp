/*
 * Ties a stored script asset to the shared method cache of the class it names. The three names are
 * the lasting identity and are serialized; the cache pointer is derived from them and is not. An
 * asset owns one reference to its cache, taken in RebuildCache and given back there or in the
 * destructor. Until a first build, the class reads as null and the script type as not initialized.
 */
#include "engine/script/ScriptAsset.h"

#include "engine/core/memory/MemoryLabels.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "platform/runtime/ScriptClass.h"

ScriptAsset::ScriptAsset(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}

ScriptAsset::~ScriptAsset() {
    ReleaseScriptCache(m_Cache);
    m_Cache = nullptr;
}

void ScriptAsset::AwakeFromLoad(AwakeFromLoadMode mode) {
    TextAsset::AwakeFromLoad(mode);
    if ((mode & kDidLoadThreaded) == 0)
        RebuildCacheFromNames();
}

void ScriptAsset::AfterLoadOnLoadingThread() {
    RebuildCacheFromNames();
}

template <class TransferFunction> void ScriptAsset::Transfer(TransferFunction& transfer) {
    // One body serves writing, reading, reference remapping and type trees, so the order, names
    // and types here are the stored layout. Each string is followed by Align because its length
    // varies and the next field must start on an aligned offset.
    transfer.SetVersion(4);
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 0x10);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", 0x10);
    transfer.Transfer(m_ClassName, "m_ClassName", 0x10);
    transfer.Align();
    transfer.Transfer(m_Namespace, "m_Namespace", 0x10);
    transfer.Align();
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 0x10);
    transfer.Align();
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 0x1);
}

void ScriptAsset::VirtualTransfer(BinaryWriteTransfer& transfer) {
    Transfer(transfer);
}
void ScriptAsset::VirtualTransfer(BinaryReadTransfer& transfer) {
    Transfer(transfer);
}
void ScriptAsset::VirtualTransfer(PPtrRemapTransfer& transfer) {
    Transfer(transfer);
}
void ScriptAsset::VirtualTransfer(TypeTreeTransfer& transfer) {
    // Classes that transfer through their own override open the root node themselves.
    transfer.BeginTransfer("Base", GetClassStringStatic(), this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

// Only the names change here; the cache stays as it was until a rebuild.
void ScriptAsset::Init(const std::string& text, const std::string& className, const std::string& namespaceName,
                       const std::string& assemblyName, bool isEditorScript) {
    SetText(text);
    m_ClassName = className;
    m_Namespace = namespaceName;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    if (ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr())
        manager->RegisterScript(this);
}

void ScriptAsset::InitFromClass(const ScriptClass* klass) {
    if (klass == nullptr)
        return;
    std::string assembly = klass->assemblyName;
    // For example, "Game" becomes "Game.dll", while "Game.dll" is kept.
    if (assembly.find('.') == std::string::npos)
        assembly += ".dll";
    Init(std::string(), klass->name, klass->namespaceName, assembly, false);
}

std::string ScriptAsset::GetFullClassName() const {
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

const ScriptClass* ScriptAsset::GetClass() const {
    return m_Cache != nullptr ? m_Cache->klass : nullptr;
}

int32_t ScriptAsset::GetScriptType() const {
    return m_Cache != nullptr ? m_Cache->scriptType : kScriptTypeNotInitialized;
}

void ScriptAsset::RebuildCache(const ScriptClass* klass) {
    ScriptAssetCache* previous = m_Cache;
    // The new reference is taken before the old one is given back. With one asset rebuilding for
    // the same class the count goes 2, 3, 2; the other order would drop it to 1, destroy the cache
    // and build it again.
    m_Cache = BuildScriptAssetCache(klass, this);
    ReleaseScriptCache(previous);
}

void ScriptAsset::RebuildCacheFromNames() {
    RebuildCache(ScriptingClassFromName(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

ScriptAsset* CreateScriptAssetForClass(const ScriptClass* klass) {
    auto* script = static_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemTextAsset, ObjectCreationMode::CreateDefault));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // Has to precede AwakeFromLoad, which finds the class by the names set here and not by the
    // klass pointer.
    script->InitFromClass(klass);
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}
