#pragma once

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;
struct ScriptAssetCache;
struct ScriptClass;
namespace System {
class Object;
}

// Transfers the serialized fields of a script instance (a script component's or scriptable object's) with one
// transfer kind, after the owner's native fields. The field list of the script's class comes from its script
// record (compiled once, cached there); without a record it is compiled for this call alone. A null instance
// transfers nothing, except that a type tree is still described.
void TransferScriptFields(BinaryReadTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record);
void TransferScriptFields(BinaryWriteTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record);
void TransferScriptFields(TypeTreeTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record);
void TransferScriptFields(PPtrRemapTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record);

// Installs the four entries as the script component's field transfer (ScriptBehaviour.h); the script host's hook
// installation calls it.
void InstallScriptFieldSerialization();
