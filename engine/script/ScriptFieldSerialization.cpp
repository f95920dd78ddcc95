/*
 * Turns the field layout of a script class into a flat list of commands and runs that list against
 * one instance and one transfer. Compiling walks the class from its base classes down, filters the
 * fields, picks a converter for each and recurses into nested serializable classes, whose commands
 * sit directly behind a header command. The lists for the four transfer kinds are built together
 * and published once on the script record with an atomic pointer, after which they are only read.
 * A run moves one shared cursor through the list, and a header's converter has to claim its nested
 * commands from that cursor before the loop goes on.
 */
#include "engine/script/ScriptFieldSerialization.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h" // Component.h needs it complete
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptFieldCommand.h"
#include "engine/script/ScriptFieldConverters.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "platform/runtime/ScriptClass.h"

namespace {

// Fields of the outermost class have depth 0, and each nested class or array element class adds
// one. At depth 8 simple fields still get commands, while class, array and list fields are
// dropped.
constexpr int kMaxNestingDepth = 8;
constexpr int32_t kScriptFieldMetaFlags = 0x800;

// The registry keeps attributes by their class's full name; the attribute suffix may be written or left out.
bool HasAttributeNamed(const std::vector<ScriptAttribute>& attributes, const char* shortName) {
    // "SerializeField" therefore matches both "TavroEngine.SerializeField" and
    // "TavroEngine.SerializeFieldAttribute"; an attribute of the same short name in another
    // namespace does not count.
    const std::string full = std::string("TavroEngine.") + shortName;
    for (const ScriptAttribute& attribute : attributes)
        if (attribute.typeName == full || attribute.typeName == full + "Attribute")
            return true;
    return false;
}

// Tested on the parent before the walk climbs to it, so neither a class named here nor anything
// above it contributes fields.
bool IsBaseWalkStop(const ScriptClass* klass) {
    return klass->fullName == "TavroEngine.ScriptBehaviour" || klass->fullName == "TavroEngine.ScriptableObject" ||
           klass->fullName == "System.Object";
}

// Fields of these codes get no command, and neither do one-dimensional arrays of them;
// IsScriptFieldSerialized asks for both cases.
bool IsNotSerializedCode(ScriptTypeCode code) {
    switch (code) {
    case ScriptTypeCode::Char:
    case ScriptTypeCode::I2:
    case ScriptTypeCode::U2:
    case ScriptTypeCode::U4:
    case ScriptTypeCode::I8:
    case ScriptTypeCode::U8:
        return true;
    default:
        return false;
    }
}

// Logs at most once per list. CompileNested hands the flag down and back up, so one cycle reached
// along several branches still gives a single message.
void ReportDepthError(ScriptFieldCommandList& list, const ScriptClass* walkedClass) {
    if (list.depthErrorReported)
        return;
    list.depthErrorReported = true;
    // A class in a namespace reads as "Game::Inventory", one without a namespace as "Inventory",
    // and a null class as an empty name.
    std::string name = walkedClass == nullptr               ? std::string()
                       : walkedClass->namespaceName.empty() ? walkedClass->name
                                                            : walkedClass->namespaceName + "::" + walkedClass->name;
    // The script asset is looked up on the main thread only; compiling can run on other threads,
    // where the message goes out with context 0.
    int32_t context = 0;
    if (Thread::CurrentThreadIsMainThread())
        if (ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr())
            if (ScriptAsset* script = manager->FindScriptAssetForClass(walkedClass))
                context = script->GetInstanceID();
    char message[1024];
    std::snprintf(message, sizeof(message),
                  "Serialization depth limit exceeded at '%s'. There may be an object composition cycle in one or "
                  "more of your serialized classes.",
                  name.c_str());
    DebugStringToFile(message, 0, __FILE__, __LINE__, kError, context);
}

// The field members describe the field itself and the value members what is converted; they start
// out equal, and the array path overwrites the value half with the element. The names are borrowed
// pointers into the class and field records, so a command must not outlive those.
void FillPayload(const ScriptFieldDescriptor& descriptor, ScriptFieldCommand& payload) {
    payload.field = descriptor.field;
    payload.fieldName = descriptor.name;
    payload.typeName = descriptor.fieldClass != nullptr ? descriptor.fieldClass->name.c_str() : "";
    payload.fieldClass = descriptor.fieldClass;
    payload.fieldType = descriptor.type;
    payload.typeCode = descriptor.typeCode;
    payload.metaFlags = descriptor.metaFlags;
    payload.valueClass = descriptor.fieldClass;
    payload.valueType = descriptor.type;
    payload.valueTypeCode = descriptor.typeCode;
}

// Since `nested` is already flat, the count covers every deeper level too. A nested class with an
// int and a struct of two floats, none with callbacks, gives int, struct header (count 2), float,
// float, so its own header gets count 4 and the parent list grows by 5.
void AppendNested(ScriptFieldCommandList& list, ScriptFieldCommand header, const ScriptFieldCommandList& nested) {
    header.nestedCount = int32_t(nested.commands.size());
    list.commands.push_back(header);
    for (const ScriptFieldCommand& command : nested.commands)
        list.commands.push_back(command);
}

// BuildScriptFieldCommands calls this twice for a class, with `before` true ahead of all its
// fields and false behind them. The command is added whatever the transfer kind; the kind only
// selects the converter.
void AddSerializationCallbackCommand(const ScriptClass* klass, ScriptFieldCommandKey key, ScriptFieldCommandList& list,
                                     bool before) {
    if (!ScriptClassDerivesFrom(klass, "TavroEngine.ISerializationCallbackReceiver"))
        return;
    // The class's own implementation, found through the registry (most derived first); no instance is needed.
    const ScriptMethod* method = ScriptingFindMethodInHierarchy(
        klass, before ? "OnBeforeSerialize" : "OnAfterDeserialize", 0, kSearchSkipStatic);
    if (method == nullptr)
        return;
    ScriptFieldCommand command;
    command.callback = GetScriptSerializationCallbackConverter(key.kind);
    command.method = method;
    command.before = before;
    command.after = !before;
    command.valueClass = klass;
    list.commands.push_back(command);
}

// Nested class or struct (step 6) and arrays of them (step 7): compiled one level deeper into a fresh list.
bool CompileNested(const ScriptClass* klass, int depth, ScriptFieldCommandKey key, ScriptFieldCommandList& parent,
                   ScriptFieldCommandList& nested) {
    // The fresh list inherits the flag, so a cycle already reported higher up stays quiet here.
    nested.depthErrorReported = parent.depthErrorReported;
    BuildScriptFieldCommands(klass, depth, key, nested, false);
    if (nested.depthErrorReported)
        parent.depthErrorReported = true;
    // A references-only list drops a nested class that produced no commands, while the other kinds
    // keep its header even when it is empty. Callback commands count as well, so a class with
    // callbacks is kept even if none of its fields holds a reference.
    return key.referencesOnly == 0 || !nested.commands.empty();
}

// Expects an array or list type with its element type set. The element is tried first as a
// directly convertible value and only then as a nested class; if neither fits, the field gets no
// command.
void AddScriptArrayFieldCommand(const ScriptFieldDescriptor& descriptor, ScriptFieldCommandList& list) {
    const ScriptType* element = descriptor.type->element;
    ScriptFieldDescriptor elementDescriptor = descriptor;
    elementDescriptor.elementType = element;
    elementDescriptor.elementClass = element->klass;
    elementDescriptor.elementTypeCode = element->code;
    elementDescriptor.depth = descriptor.depth + 1;

    // The field half of the payload stays with the container, which the wrapper has to resolve
    // from the owner, while the value half describes one element.
    ScriptFieldCommand payload;
    FillPayload(descriptor, payload);
    payload.valueClass = element->klass;
    payload.valueType = element;
    payload.valueTypeCode = element->code;
    payload.isList = IsScriptListType(descriptor.type);

    bool holdsReferences = false;
    payload.elementConverter =
        SelectScriptArrayElementConverter(descriptor.key.kind, elementDescriptor, payload, holdsReferences);
    // A usable converter settles the matter: a references-only list leaves the field out here
    // instead of trying the nested path.
    if (payload.elementConverter != nullptr) {
        if (descriptor.key.referencesOnly != 0 && !holdsReferences)
            return;
        payload.callback = GetScriptArrayFieldWrapper(descriptor.key.kind);
        list.commands.push_back(payload);
        return;
    }
    if (element->code != ScriptTypeCode::ValueType && element->code != ScriptTypeCode::Class)
        return;
    if (!IsSerializableNestedClass(element->klass))
        return;
    // Compiled into a separate list so that a rejected element class leaves nothing behind in the
    // parent list.
    ScriptFieldCommandList nested;
    if (!CompileNested(element->klass, elementDescriptor.depth, descriptor.key, list, nested))
        return;
    payload.elementConverter = GetScriptNestedClassArrayConverter(descriptor.key.kind);
    payload.elementTypeName = element->klass->name.c_str();
    payload.callback = GetScriptArrayFieldWrapper(descriptor.key.kind);
    AppendNested(list, payload, nested);
}

// The converter is asked before the nested path, so a class that has a converter of its own is
// never taken apart field by field.
void AddScriptFieldCommand(const ScriptFieldDescriptor& descriptor, ScriptFieldCommandList& list) {
    if (IsScriptArrayOrListType(descriptor.type)) {
        AddScriptArrayFieldCommand(descriptor, list);
        return;
    }
    ScriptFieldCommand payload;
    FillPayload(descriptor, payload);
    bool holdsReferences = false;
    payload.callback = SelectScriptFieldConverter(descriptor.key.kind, descriptor, payload, holdsReferences);
    if (payload.callback != nullptr) {
        if (descriptor.key.referencesOnly != 0 && !holdsReferences)
            return;
        list.commands.push_back(payload);
        return;
    }
    if (descriptor.typeCode != ScriptTypeCode::ValueType && descriptor.typeCode != ScriptTypeCode::Class)
        return;
    if (!IsSerializableNestedClass(descriptor.fieldClass))
        return;
    // The depth grows by one here just as for array elements, so both kinds of nesting use up the
    // same limit.
    ScriptFieldCommandList nested;
    if (!CompileNested(descriptor.fieldClass, descriptor.depth + 1, descriptor.key, list, nested))
        return;
    payload.callback = GetScriptNestedClassConverter(descriptor.key.kind);
    AppendNested(list, payload, nested);
}

// Shared body of the four entries. The list is fetched or compiled before the instance is checked,
// so even a call with a null instance fills the record's cache.
template <class Transfer>
void TransferScriptFieldsOfKind(Transfer& transfer, System::Object* instance, const ScriptClass* klass,
                                ScriptAssetCache* record, ScriptFieldCommandKey key) {
    bool depthErrorReported = false;
    const ScriptFieldCommandList* list = GetScriptFieldCommands(record, key, depthErrorReported);
    // Declared outside the branch because `list` may point to it until the run at the end has
    // finished.
    ScriptFieldCommandList local;
    if (list == nullptr) {
        BuildScriptFieldCommands(klass, 0, key, local, false);
        list = &local;
    }
    // A type tree describes the class rather than an object's values, so it alone goes on with a
    // null instance.
    if (instance == nullptr && !Transfer::IsTypeTreeTransfer())
        return;
    RunScriptFieldCommands(list->commands.begin(), list->commands.end(), &transfer, true, instance, klass);
}

} // namespace

// --- Compiling -------------------------------------------------------------------------------------------------------

bool IsSerializableNestedClass(const ScriptClass* klass) {
    // Enums are turned away because they are converted as plain values; abstract classes and
    // interfaces because no instance of them could be created for a null field.
    if (klass == nullptr || (klass->flags & kClassSerializable) == 0 || klass->IsAbstract() || klass->IsInterface() ||
        klass->isGenericDefinition || klass->IsEnum())
        return false;
    // Core library classes are refused even when they carry the serializable flag.
    if (klass->assemblyName == kCoreLibraryAssembly)
        return false;
    // Only classes of the project's script assemblies; before a script manager exists, any registered assembly.
    if (ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr())
        return manager->GetScriptImageIndex(klass->assemblyName) != -1;
    return GetScriptClassRegistry().HasAssembly(klass->assemblyName);
}

// Decides whether a field takes part and fills in the descriptor's meta flags on the way. The
// tests go from the type to the nesting depth to the visibility, and a field must pass the earlier
// ones before an attribute can let it in.
bool IsScriptFieldSerialized(ScriptFieldCommandList& list, const ScriptClass* walkedClass, int depth,
                             ScriptFieldDescriptor& descriptor) {
    descriptor.metaFlags = kScriptFieldMetaFlags;
    if ((descriptor.flags & (kFieldStatic | kFieldInitOnly | kFieldNotSerialized | kFieldLiteral)) != 0)
        return false;
    if (descriptor.type == nullptr)
        return false;
    if (IsNotSerializedCode(descriptor.typeCode))
        return false;
    if (descriptor.typeCode == ScriptTypeCode::SzArray && descriptor.type->element != nullptr &&
        IsNotSerializedCode(descriptor.type->element->code))
        return false;
    if (descriptor.typeCode == ScriptTypeCode::Class) {
        if (ScriptClassDerivesFrom(descriptor.fieldClass, "System.MulticastDelegate"))
            return false;
        // A class holding itself by value would recurse for ever; a reference to an engine object does not.
        const ScriptClass* declaring = descriptor.field != nullptr ? descriptor.field->declaringClass : nullptr;
        // Catches only the direct case, a field whose class is the one declaring it, and drops it
        // without a message. A class holding an array of itself, or A holding B holding A, passes
        // here and is ended by the depth limit.
        if (descriptor.fieldClass != nullptr && descriptor.fieldClass == declaring &&
            !ScriptClassDerivesFrom(descriptor.fieldClass, "TavroEngine.Object") && !descriptor.type->isEngineObject)
            return false;
    }
    // With A holding B and B holding A, A is walked at depths 0, 2, 4, 6 and 8, and its B field at
    // depth 8 is reported and left out. Structs need no test because they cannot contain
    // themselves by value, so an endless chain has to pass through a class, array or list.
    if (depth >= kMaxNestingDepth &&
        (descriptor.typeCode == ScriptTypeCode::Class || IsScriptArrayOrListType(descriptor.type))) {
        ReportDepthError(list, walkedClass);
        return false;
    }
    if (std::string_view(descriptor.name).find('.') != std::string_view::npos)
        return false;
    if (ScriptingFieldIsPublic(descriptor.field))
        return true;
    // `walkedClass` is the class whose own fields are being listed, so the attribute on a derived
    // class does not open up the private fields of its base.
    if (walkedClass != nullptr && HasAttributeNamed(walkedClass->attributes, "SerializePrivateVariables"))
        return true;
    return descriptor.field != nullptr && HasAttributeNamed(descriptor.field->attributes, "SerializeField");
}

// Commands run front to back, so the order made here is the order in the stream. For C deriving
// from B deriving from ScriptBehaviour it is the before callback, B's fields, C's fields, the
// after callback.
void BuildScriptFieldCommands(const ScriptClass* klass, int depth, ScriptFieldCommandKey key,
                              ScriptFieldCommandList& list, bool asBaseClass) {
    if (klass == nullptr)
        return;
    // Skipped for base classes: the method lookup starts at the most derived class, and adding a
    // command per level would call the same object several times.
    if (!asBaseClass)
        AddSerializationCallbackCommand(klass, key, list, true);
    const ScriptClass* parent = ScriptingClassGetParent(klass);
    // The base class keeps the same depth, because inheritance is not nesting.
    if (parent != nullptr && !IsBaseWalkStop(parent))
        BuildScriptFieldCommands(parent, depth, key, list, true);
    std::vector<const ScriptField*> fields;
    ScriptingClassGetFields(klass, fields);
    for (const ScriptField* ownField : fields) {
        const ScriptField& field = *ownField;
        ScriptFieldDescriptor descriptor;
        descriptor.field = &field;
        descriptor.type = field.type;
        descriptor.fieldClass = field.type != nullptr ? field.type->klass : nullptr;
        // A field without a type gets a placeholder code; IsScriptFieldSerialized rejects it
        // before the type is used.
        descriptor.typeCode = field.type != nullptr ? field.type->code : ScriptTypeCode::End;
        descriptor.flags = field.flags;
        descriptor.name = field.name.c_str();
        descriptor.key = key;
        descriptor.depth = depth;
        if (IsScriptFieldSerialized(list, klass, depth, descriptor))
            AddScriptFieldCommand(descriptor, list);
    }
    if (!asBaseClass)
        AddSerializationCallbackCommand(klass, key, list, false);
}

// --- The cache on the script record ----------------------------------------------------------------------------------

const ScriptFieldCommandList* FindScriptFieldCommands(const ScriptFieldCommandCache& cache, ScriptFieldCommandKey key) {
    // Gives null for a key that was not compiled into the cache. The returned list belongs to the
    // cache and is valid as long as the cache is.
    for (int i = 0; i < cache.count && i < ScriptFieldCommandCache::kMaxEntries; ++i)
        if (cache.entries[i].key == key)
            return &cache.entries[i].list;
    return nullptr;
}

void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache) {
    if (cache != nullptr)
        TAVRO_DELETE(cache, kMemScript);
}

const ScriptFieldCommandList* GetScriptFieldCommands(ScriptAssetCache* record, ScriptFieldCommandKey key,
                                                     bool& depthErrorReported) {
    if (record == nullptr)
        return nullptr;
    // The acquire load pairs with the releasing exchange below, so a thread that sees the pointer
    // also sees the finished lists and can read them without a lock.
    ScriptFieldCommandCache* cache = record->fieldCommands.load(std::memory_order_acquire);
    while (cache == nullptr) {
        // Compiling is pure, so threads that race each build their own; the first to install wins.
        auto* built = TAVRO_NEW(ScriptFieldCommandCache, kMemScript)();
        // All four lists are built before the cache is published, because nothing is added to it
        // afterwards. Only the remap list is restricted to references.
        const ScriptFieldCommandKey keys[4] = {
            {kScriptFieldRead, 0}, {kScriptFieldWrite, 0}, {kScriptFieldTypeTree, 0}, {kScriptFieldRemap, 1}};
        for (const ScriptFieldCommandKey& entryKey : keys) {
            ScriptFieldCommandCache::Entry& entry = built->entries[built->count++];
            entry.key = entryKey;
            // The flag travels from one build to the next, so a cycle in the class is logged once
            // and not four times.
            entry.list.depthErrorReported = depthErrorReported;
            BuildScriptFieldCommands(record->klass, 0, entryKey, entry.list, false);
            depthErrorReported = entry.list.depthErrorReported;
        }
        // A strong exchange fails only when another thread has installed its cache, and `expected`
        // then holds that pointer. Either way `cache` is set and the loop ends after one pass.
        ScriptFieldCommandCache* expected = nullptr;
        if (record->fieldCommands.compare_exchange_strong(expected, built, std::memory_order_acq_rel)) {
            cache = built;
        } else {
            // The losing build was never visible to another thread, so it can be deleted at once.
            DestroyScriptFieldCommandCache(built);
            cache = expected;
        }
    }
    return FindScriptFieldCommands(*cache, key);
}

// --- Running ---------------------------------------------------------------------------------------------------------

void RunScriptFieldCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end, void* transfer,
                            bool isObject, void* instance, const ScriptClass* klass) {
    // Also fit for running a nested range: the arguments are new for each call, so an inner run
    // has its own instance and cursor and leaves the outer ones alone.
    ScriptFieldArgs args;
    args.isObject = isObject;
    args.instance = instance;
    args.klass = klass;
    args.cursor = begin;
    args.end = end;
    args.transfer = transfer;
    while (args.cursor != nullptr && args.cursor < args.end) {
        // The cursor moves on before the call, so a header's converter finds it on the first
        // nested command. If the converter did not claim that range, the nested commands would run
        // against the outer instance.
        const ScriptFieldCommand& command = *args.cursor++;
        command.callback(command, args);
    }
}

void TakeNestedScriptFieldCommands(ScriptFieldArgs& args, int32_t count, const ScriptFieldCommand*& begin,
                                   const ScriptFieldCommand*& end) {
    // With the cursor at 4 and a count of 4, the range is 4 up to 8 and the outer run resumes at
    // 8. A negative count gives an empty range, and a count beyond the remaining commands is cut
    // off at the end of the list.
    begin = args.cursor;
    const ptrdiff_t left = args.end - args.cursor;
    end = begin + (count < 0 ? 0 : count > left ? left : count);
    args.cursor = end;
}

// Gives the object a class field holds, or a newly constructed one when the field is null. `klass`
// receives the object's actual class, which may derive from the declared one, and stays null when
// there is no object.
Ref<System::Object> GetSerializedFieldInstance(const ScriptField& field, void* owner, bool create,
                                               const ScriptClass*& klass) {
    klass = nullptr;
    if (owner == nullptr)
        return nullptr;
    Ref<System::Object> instance;
    const ScriptValue value = field.GetValue(owner);
    if (value.GetKind() == ScriptValueKind::Object)
        instance = value.GetObject();
    if (instance == nullptr) {
        instance = ScriptingObjectNew(field.type != nullptr ? field.type->klass : nullptr);
        ScriptingObjectInvokeDefaultConstructor(instance.Get());
        // With `create` false the new object is returned but the owner's field remains null.
        if (instance != nullptr && create) {
            try {
                field.SetValue(owner, ScriptValue::FromObject(instance));
            } catch (...) {
                // A failed store is logged and ends up as a null result, so the caller does not
                // fill an object the owner never received.
                LogScriptingException(std::current_exception(), 0, "");
                instance = nullptr;
            }
        }
    }
    if (instance != nullptr)
        klass = ScriptingObjectGetClass(instance.Get());
    return instance;
}

// For a class the caller has to hold `keepAlive` as long as it uses `instance`, which is only a
// raw pointer to the same object. For a struct `keepAlive` stays empty.
void GetNestedFieldInstance(const ScriptFieldCommand& command, const ScriptFieldArgs& owner, bool& isObject,
                            void*& instance, Ref<System::Object>& keepAlive) {
    const bool isValueType = command.valueClass != nullptr && command.valueClass->IsValueType();
    isObject = !isValueType;
    instance = nullptr;
    if (owner.instance == nullptr) {
        // A type tree made without an instance still walks a class's nested commands with an object of the class;
        // it is only looked at, so it is neither constructed nor stored anywhere.
        if (!isValueType) {
            keepAlive = ScriptingObjectNew(command.valueClass);
            instance = keepAlive.Get();
        }
        return;
    }
    if (isValueType) {
        // The struct is used in place inside its owner, so values read into it need no copying
        // back, and the address is good only while the owner lives.
        instance = command.field->GetAddress(owner.instance);
        return;
    }
    const ScriptClass* klass = nullptr;
    // Creation is requested, so a null field is given a default instance on any transfer kind that
    // gets here with an owner, not only on reading.
    keepAlive = GetSerializedFieldInstance(*command.field, owner.instance, true, klass);
    instance = keepAlive.Get();
}

// Null arguments become empty text, since a null pointer must not reach a %s.
std::string GetUnsupportedEnumTypeMessage(const ScriptClass* enumClass, const char* fieldName, const char* className) {
    const std::string typeName = enumClass != nullptr ? enumClass->fullName : std::string();
    return FormatString("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName.c_str(),
                        fieldName != nullptr ? fieldName : "", className != nullptr ? className : "");
}

// --- Entries ---------------------------------------------------------------------------------------------------------

void TransferScriptFields(BinaryReadTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record) {
    // The key passed by each entry must equal one of the four that GetScriptFieldCommands
    // compiles; any other is not found in the cache, and the list would be rebuilt on every call.
    TransferScriptFieldsOfKind(transfer, instance, klass, record, {kScriptFieldRead, 0});
}

void TransferScriptFields(BinaryWriteTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record) {
    TransferScriptFieldsOfKind(transfer, instance, klass, record, {kScriptFieldWrite, 0});
}

void TransferScriptFields(TypeTreeTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record) {
    TransferScriptFieldsOfKind(transfer, instance, klass, record, {kScriptFieldTypeTree, 0});
}

void TransferScriptFields(PPtrRemapTransfer& transfer, System::Object* instance, const ScriptClass* klass,
                          ScriptAssetCache* record) {
    // References only: fields that cannot name an engine object have no command in this list, so a
    // remap does not visit them.
    TransferScriptFieldsOfKind(transfer, instance, klass, record, {kScriptFieldRemap, 1});
}

void InstallScriptFieldSerialization() {
    // TransferScriptFields is overloaded, so each cast names the one overload whose address is
    // meant.
    ScriptFieldTransferFunctions functions;
    functions.read = static_cast<void (*)(BinaryReadTransfer&, System::Object*, const ScriptClass*, ScriptAssetCache*)>(
        &TransferScriptFields);
    functions.write =
        static_cast<void (*)(BinaryWriteTransfer&, System::Object*, const ScriptClass*, ScriptAssetCache*)>(
            &TransferScriptFields);
    functions.typeTree =
        static_cast<void (*)(TypeTreeTransfer&, System::Object*, const ScriptClass*, ScriptAssetCache*)>(
            &TransferScriptFields);
    functions.remap = static_cast<void (*)(PPtrRemapTransfer&, System::Object*, const ScriptClass*, ScriptAssetCache*)>(
        &TransferScriptFields);
    SetScriptFieldTransferFunctions(&functions);
}
