#pragma once

#include <cstdint>
#include <string>

#include "engine/core/utility/DynamicArray.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptType.h"

class IScriptContainer;
struct CommonScriptingClasses;
struct ScriptClass;
struct ScriptField;
struct ScriptMethod;
struct ScriptType;
struct ScriptAssetCache;
namespace System {
class Object;
}

// The compiled form of a script class's serialized fields: per transfer kind one flat list of commands, each a
// converter and its payload, made once per class and cached on the class's script record. Commands of nested
// classes follow their header command inline, so one cursor walks every level.

// Transfer kinds and the first key byte of their lists.
enum ScriptFieldTransferKind : uint8_t {
    kScriptFieldRead = 1,
    kScriptFieldWrite = 3,
    kScriptFieldTypeTree = 6,
    kScriptFieldRemap = 7,
};

struct ScriptFieldCommandKey {
    uint8_t kind = 0;
    uint8_t referencesOnly = 0; // keep only commands that can hold a reference to an engine object
    friend bool operator==(const ScriptFieldCommandKey& a, const ScriptFieldCommandKey& b) {
        return a.kind == b.kind && a.referencesOnly == b.referencesOnly;
    }
};

struct ScriptFieldCommand;
struct ScriptFieldArgs;
using ScriptFieldConverter = void (*)(const ScriptFieldCommand& command, ScriptFieldArgs& args);

// The container an array or List<T> command works on: the object (null for a null field), its element access and
// its count (-1 for a null field).
struct ScriptFieldArraySlot {
    Ref<System::Object> container;
    IScriptContainer* access = nullptr;
    int32_t length = -1;
};

// Handed to every command. The instance is a System::Object* as void* when isObject is set, else the address of
// value-type storage (a struct field inside its owner, a struct element inside a container); fields are reached
// through their registry records, which take exactly these two forms. Null for a type tree made without one.
struct ScriptFieldArgs {
    bool isObject = true;
    void* instance = nullptr;
    const ScriptClass* klass = nullptr;
    const ScriptFieldCommand* cursor = nullptr;
    const ScriptFieldCommand* end = nullptr;
    void* transfer = nullptr;
    ScriptFieldArraySlot* slot = nullptr;
};

struct ScriptFieldCommand {
    ScriptFieldConverter callback = nullptr;
    // Payload.
    const ScriptField* field = nullptr;
    const char* fieldName = "";
    const char* typeName = ""; // the field's class name (a reference's "PPtr<$Name>")
    const ScriptClass* fieldClass = nullptr;
    const ScriptType* fieldType = nullptr;
    ScriptTypeCode typeCode = ScriptTypeCode::End;
    int32_t metaFlags = 0;
    const ScriptClass* valueClass = nullptr; // the field's class, or the element class of an array field
    const ScriptType* valueType = nullptr;
    ScriptTypeCode valueTypeCode = ScriptTypeCode::End;
    bool isList = false;              // array commands: a List<T> rather than a one-dimensional array
    const char* elementTypeName = ""; // array commands: the element's type-tree name
    ScriptFieldConverter elementConverter = nullptr;
    int32_t nestedCount = 0;              // commands that follow inline
    const ScriptMethod* method = nullptr; // serialization callbacks
    bool before = false;
    bool after = false;
};

struct ScriptFieldCommandList {
    ScriptFieldCommandList() : commands(kMemDynamicArray) {}
    DynamicArray<ScriptFieldCommand> commands;
    bool depthErrorReported = false;
};

struct ScriptFieldCommandCache {
    static constexpr int kMaxEntries = 7;
    struct Entry {
        ScriptFieldCommandKey key;
        ScriptFieldCommandList list;
    };
    int count = 0;
    Entry entries[kMaxEntries];
};

// What the compiler knows of one field (or of an array's element) while it decides.
struct ScriptFieldDescriptor {
    const ScriptField* field = nullptr;
    const ScriptClass* fieldClass = nullptr;
    const ScriptType* type = nullptr;
    ScriptTypeCode typeCode = ScriptTypeCode::End;
    uint32_t flags = 0;
    const char* name = "";
    ScriptFieldCommandKey key;
    int32_t metaFlags = 0;
    int depth = 0;
    const CommonScriptingClasses* common = nullptr;
    const ScriptClass* elementClass = nullptr;
    const ScriptType* elementType = nullptr;
    ScriptTypeCode elementTypeCode = ScriptTypeCode::End;
};

// The list of a kind from the record's cache, compiling and installing the cache on first use (first
// compare-and-swap wins). Null for a null record.
const ScriptFieldCommandList* GetScriptFieldCommands(ScriptAssetCache* record, ScriptFieldCommandKey key,
                                                     bool& depthErrorReported);
const ScriptFieldCommandList* FindScriptFieldCommands(const ScriptFieldCommandCache& cache, ScriptFieldCommandKey key);
void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache);

// Appends the commands of class C (base classes first) to the list.
void BuildScriptFieldCommands(const ScriptClass* klass, int depth, ScriptFieldCommandKey key,
                              ScriptFieldCommandList& list, bool asBaseClass = false);
// Whether a field is serialized at that depth; sets the descriptor's meta flags.
bool IsScriptFieldSerialized(ScriptFieldCommandList& list, const ScriptClass* walkedClass, int depth,
                             ScriptFieldDescriptor& descriptor);
// A class that may be embedded by value in a script's serialized data.
bool IsSerializableNestedClass(const ScriptClass* klass);
// Runs [begin, end) on one instance.
void RunScriptFieldCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end, void* transfer,
                            bool isObject, void* instance, const ScriptClass* klass);
// The instance a reference-type field of `owner` holds; when it is null and there is an owner, a new instance of the
// field's class (ScriptingObjectNew, then its constructor body, whose exception is logged), stored into the field when
// `create` is set. `klass` answers the instance's class; both are null without an owner.
Ref<System::Object> GetSerializedFieldInstance(const ScriptField& field, void* owner, bool create,
                                               const ScriptClass*& klass);
// The nested instance of a class or struct field: (isObject, instance); a null class field gets a new default
// instance stored into it. Without an owner a struct gives null and a class a new unconstructed, unstored instance.
void GetNestedFieldInstance(const ScriptFieldCommand& command, const ScriptFieldArgs& owner, bool& isObject,
                            void*& instance, Ref<System::Object>& keepAlive);
// "Unsupported enum type '%s' used for field '%s' in class '%s'" with the enum's printable (full) type name.
std::string GetUnsupportedEnumTypeMessage(const ScriptClass* enumClass, const char* fieldName, const char* className);
// Takes the n commands that follow the current one off the cursor: [begin, end).
void TakeNestedScriptFieldCommands(ScriptFieldArgs& args, int32_t count, const ScriptFieldCommand*& begin,
                                   const ScriptFieldCommand*& end);
