#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptValue.h"
#include "platform/runtime/String.h"

// The engine's one layer over the script runtime stand-in (platform/runtime). Engine code reaches script classes,
// objects, strings and threads only through these operations and the ones of ScriptingObjectWrapper.h,
// ScriptingInvocation.h, ScriptingExceptions.h and InternalCalls.h.

// --- Start and threads ---------------------------------------------------------------------------------------------

// Program start, before any script code runs: registers every internal call (the engine's, then the modules' set-up
// hooks), installs the strong-handle functions and the script hooks of the core and the exception stack-trace
// provider, makes the root domain under the given name (the program entry's is kScriptingRootDomainName), records
// the calling thread as the script main thread (attached) and keeps the command line. Classes refused by the
// registry (a second class of the same name) are reported here. A second start does nothing.
inline constexpr const char* kScriptingRootDomainName = "Kodrel Root Domain";
void ScriptingRuntimeStart(int argc, const char* const* argv, const char* rootDomainName = kScriptingRootDomainName);
// Engine shut-down: removes the player-loop hook of the queued messages and drops what was kept for the frame. Handles
// of live engine objects stay valid.
void ScriptingRuntimeShutdown();
bool IsScriptingRuntimeStarted();
bool IsScriptingMainThread();
// The folder the platform names for managed code ("<bundle>/Data/Managed"), kept before the engine starts. Script
// code is compiled into the program here, so nothing is read from it; the folder is only remembered. Always true.
bool ScriptingSetDataDirectory(const std::string& folder);
const std::string& GetScriptingDataDirectory();
const std::vector<std::string>& GetScriptingCommandLine();

// The script runtime's root domain, made by the start (named as the start was told, runtime version "v2.0.50727");
// null before the start.
inline constexpr const char* kScriptingRuntimeVersion = "v2.0.50727";
struct ScriptingDomain {
    std::string name;
    std::string runtimeVersion;
};
ScriptingDomain* ScriptingGetDomain();

// The runtime's object of one native thread that runs script code. Attach makes the calling thread's when it has
// none (and answers the one it has); detach frees it, on the thread it belongs to.
struct ScriptingThread {
    uintptr_t nativeThread;
};
ScriptingThread* ScriptingThreadAttach();
void ScriptingThreadDetach(ScriptingThread* thread);

// Threads other than the main thread that call into script code (audio callbacks, platform answers) hold a
// ScriptingThreadScope around the call. The thread-attach table has kScriptingThreadSlots slots under one mutex:
// acquiring raises the calling thread's count in its slot, or claims a free slot and attaches the thread; it answers
// the thread's identifier, or 0 when every slot belongs to another thread (nothing is attached then, and the call
// runs without a runtime thread). The main thread is attached from the start and takes no slot.
inline constexpr int kScriptingThreadSlots = 4;
uintptr_t AcquireScriptingThread();
// Lowers the calling thread's count; at 0 the thread is detached and its slot freed. False when it holds no slot.
bool ReleaseScriptingThread();
bool IsScriptingThreadAttached();
class ScriptingThreadScope {
public:
    ScriptingThreadScope();
    ~ScriptingThreadScope();
    ScriptingThreadScope(const ScriptingThreadScope&) = delete;
    ScriptingThreadScope& operator=(const ScriptingThreadScope&) = delete;

private:
    bool m_Acquired;
};

// --- Classes, methods, objects, strings ------------------------------------------------------------------------------

// A class of one assembly (image) by namespace and name.
const ScriptClass* ScriptingClassFromImage(const char* assembly, const char* namespaceName, const char* name);
// The method lookups of the script host: declaration order, parameter count -1 for any, search flags
// (ScriptMethodSearchFlags) as the runtime's lookups take them.
const ScriptMethod* ScriptingFindMethod(const ScriptClass* klass, const char* name, int parameterCount);
const ScriptMethod* ScriptingFindMethodInHierarchy(const ScriptClass* klass, const char* name, int parameterCount,
                                                   int searchFlags);
// Instance methods (searchFlags 1) or all methods of the class and, unless flag 8, of its base classes, most
// derived class first.
void CollectScriptingMethods(const ScriptClass* klass, int searchFlags, std::vector<const ScriptMethod*>& methods);
// The method a call of `method` on `object` runs: the override in the object's class or the nearest base below the
// method's declaring class (same name and parameter count, an instance method), else `method` itself. Null for a
// null object or method.
const ScriptMethod* ScriptingObjectGetVirtualMethod(System::Object* object, const ScriptMethod* method);
// True for the class itself, derived classes and implemented interfaces.
inline bool ScriptingClassIsSubclassOf(const ScriptClass* klass, const ScriptClass* base) {
    return klass != nullptr && klass->IsSubclassOf(base);
}
bool ScriptingClassHasAttribute(const ScriptClass* klass, const ScriptClass* attributeClass);

// --- Type metadata ---------------------------------------------------------------------------------------------
// Reads of the runtime's class, field and method records. An image is an assembly's file name ("TavroEngine.dll");
// a System.Type object is carried as a ScriptValue of kind Type. Every read of a null record answers null, 0, false
// or "" (for the ones named null-safe below as for the rest).

using ScriptingImage = const char*;
inline ScriptingImage ScriptingGetCorlibImage() {
    return kCoreLibraryAssembly;
}
inline const char* ScriptingClassGetName(const ScriptClass* klass) {
    return klass != nullptr ? klass->name.c_str() : "";
}
inline const char* ScriptingClassGetNamespace(const ScriptClass* klass) {
    return klass != nullptr ? klass->namespaceName.c_str() : "";
}
inline const ScriptClass* ScriptingClassGetParent(const ScriptClass* klass) {
    return klass != nullptr ? klass->parent : nullptr;
}
inline ScriptingImage ScriptingClassGetImage(const ScriptClass* klass) {
    return klass != nullptr ? klass->assemblyName.c_str() : nullptr;
}
inline const ScriptType* ScriptingClassGetType(const ScriptClass* klass) {
    return klass != nullptr ? &klass->type : nullptr;
}
inline const ScriptClass* ScriptingClassFromType(const ScriptType* type) {
    return type != nullptr ? type->klass : nullptr;
}
// The element class of an array or list type, else the type's class.
const ScriptClass* ScriptingTypeGetClassOrElementClass(const ScriptType* type);
inline ScriptValue ScriptingClassGetSystemTypeObject(const ScriptClass* klass) {
    return klass != nullptr ? ScriptValue::FromType(klass) : ScriptValue();
}
// The class a System.Type value names; null for null or anything else.
inline const ScriptClass* ScriptingClassOfSystemType(const ScriptValue& type) {
    return type.GetKind() == ScriptValueKind::Type ? type.GetClassArgument() : nullptr;
}
inline uint32_t ScriptingClassGetFlags(const ScriptClass* klass) {
    return klass != nullptr ? klass->flags : 0;
}
inline bool ScriptingClassIsEnum(const ScriptClass* klass) {
    return klass != nullptr && klass->IsEnum();
}
// The underlying integer type of an enum (End for a class that is none).
inline ScriptTypeCode ScriptingClassGetEnumBaseType(const ScriptClass* klass) {
    return klass != nullptr && klass->IsEnum() ? klass->enumUnderlyingType : ScriptTypeCode::End;
}
inline bool ScriptingClassIsValueType(const ScriptClass* klass) {
    return klass != nullptr && klass->IsValueType();
}
inline size_t ScriptingClassGetInstanceSize(const ScriptClass* klass) {
    return klass != nullptr ? klass->instanceSize : 0;
}
// The one-dimensional array class of an element class (rank 1 only: arrays here have one dimension); null when
// the program has no array of that element.
const ScriptClass* ScriptingArrayClassGet(const ScriptClass* elementClass, int rank);
// True for the core library's generic list classes (List`1[...]).
bool ScriptingIsListOfT(const ScriptClass* klass);
// The bytes one element takes in the array's storage (ScriptingArrayElementPtr): of an array class, and of the
// one-dimensional array of an element class. 0 for a class that is no array, or without an array of that element.
size_t ScriptingArrayClassElementSize(const ScriptClass* arrayClass);
size_t ScriptingClassArrayElementSize(const ScriptClass* klass);
inline ScriptTypeCode ScriptingTypeGetTypeCode(const ScriptType* type) {
    return type != nullptr ? type->code : ScriptTypeCode::End;
}
// The full name of the type's class ("System.Int32", "System.Int32[]").
std::string ScriptingTypeGetName(const ScriptType* type);

// Fields in declaration order (this class's own).
void ScriptingClassGetFields(const ScriptClass* klass, std::vector<const ScriptField*>& fields);
inline const ScriptField* ScriptingClassGetField(const ScriptClass* klass, const char* name) {
    return klass != nullptr && name != nullptr ? klass->FindField(name) : nullptr;
}
inline const char* ScriptingFieldGetName(const ScriptField* field) {
    return field != nullptr ? field->name.c_str() : "";
}
inline uint32_t ScriptingFieldGetFlags(const ScriptField* field) {
    return field != nullptr ? field->flags : 0;
}
inline bool ScriptingFieldIsPublic(const ScriptField* field) {
    return field != nullptr && (field->flags & 0xf) == kFieldPublic;
}
inline const ScriptType* ScriptingFieldGetType(const ScriptField* field) {
    return field != nullptr ? field->type : nullptr;
}
// This runtime's fields are reached through their records' accessors, not by byte offsets: the field's value on an
// instance (a managed object, or the address of a value for a value type's field).
inline ScriptValue ScriptingFieldGetValue(const ScriptField* field, const void* instance) {
    return field != nullptr && instance != nullptr ? field->GetValue(instance) : ScriptValue();
}
inline bool ScriptingFieldHasAttribute(const ScriptField* field, const ScriptClass* attributeClass) {
    return field != nullptr && attributeClass != nullptr && field->HasAttribute(attributeClass->fullName);
}

// Methods in declaration order (this class's own).
void ScriptingClassGetMethods(const ScriptClass* klass, std::vector<const ScriptMethod*>& methods);
inline const char* ScriptingMethodGetName(const ScriptMethod* method) {
    return method != nullptr ? method->name.c_str() : "";
}
inline const ScriptType* ScriptingMethodGetReturnType(const ScriptMethod* method) {
    return method != nullptr ? method->returnType : nullptr;
}
inline bool ScriptingMethodIsInstance(const ScriptMethod* method) {
    return method != nullptr && !method->IsStatic();
}
inline int ScriptingMethodGetArgumentCount(const ScriptMethod* method) {
    return method != nullptr ? method->GetParameterCount() : 0;
}
inline const ScriptType* ScriptingMethodGetArgumentType(const ScriptMethod* method, int index) {
    return method != nullptr && index >= 0 && index < method->GetParameterCount() ? method->parameters[index] : nullptr;
}
inline bool ScriptingMethodHasAttribute(const ScriptMethod* method, const ScriptClass* attributeClass) {
    return method != nullptr && attributeClass != nullptr && method->HasAttribute(attributeClass->fullName);
}

// --- Objects, values, arrays, calls ------------------------------------------------------------------------------

inline const ScriptClass* ScriptingObjectGetClass(const System::Object* object) {
    return object != nullptr ? &object->GetScriptClass() : nullptr;
}
inline const ScriptClass* ScriptingClassOfObject(const System::Object* object) {
    return ScriptingObjectGetClass(object);
}
// A boxed copy of a value of a value-type class (null for a class that is none, or null data).
inline Ref<System::Object> ScriptingValueBox(const ScriptClass* klass, const void* data) {
    return klass != nullptr && klass->box != nullptr && data != nullptr ? klass->box(data) : nullptr;
}
// The address of a boxed value (its C++ value); null for null or an object that is no box.
inline void* ScriptingObjectUnboxData(System::Object* boxed) {
    const ScriptClass* klass = boxed != nullptr ? &boxed->GetScriptClass() : nullptr;
    return klass != nullptr && klass->unbox != nullptr ? klass->unbox(boxed) : nullptr;
}
// The null reference bindings answer for "no object".
inline Ref<System::Object> ScriptingNullObject() {
    return nullptr;
}

// A new array of `length` default elements of the element class (the element-size argument is not used: the class
// gives it); null when the program has no array of that element or the length is negative.
Ref<System::Object> ScriptingArrayNew(const ScriptClass* elementClass, size_t elementSize, int32_t length);
// The element count of an array or list; 0 for null or any other object.
int32_t ScriptingArrayLength(System::Object* array);
// The address of element `index` in its C++ element type (the element size is not used); null outside.
void* ScriptingArrayElementPtr(System::Object* array, int32_t index, size_t elementSize);
// A reference element (null for an element of another kind, or outside).
Ref<System::Object> ScriptingArrayObjectElementPtr(System::Object* array, int32_t index);
// Stores an object in a reference element, or an engine object's wrapper in an engine-object element (the slot takes
// its instance ID); null stores null. False for an object not of the element type, an array of values, or outside.
// The element comes as a plain pointer: a wrapper belongs to its engine object and must not pass through a count.
bool ScriptingArraySetElement(System::Object* array, int32_t index, System::Object* element);

// Calls the method on the target (ignored for a static method) with `count` arguments. A thrown exception comes
// back in `exceptionOut` with a null result; it never unwinds into engine code. The target stays alive for the call.
inline ScriptValue ScriptingInvokeMethod(const ScriptMethod* method, System::Object* target,
                                         const ScriptValue* arguments, int count, std::exception_ptr* exceptionOut) {
    *exceptionOut = nullptr;
    Ref<System::Object> keepAlive(target);
    try {
        return method->Invoke(method->IsStatic() ? nullptr : target, arguments, count);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        *exceptionOut = std::current_exception();
    }
    return ScriptValue();
}
inline ScriptValue ScriptingInvokeMethodNoArgs(const ScriptMethod* method, System::Object* target,
                                               std::exception_ptr* exceptionOut) {
    return ScriptingInvokeMethod(method, target, nullptr, 0, exceptionOut);
}

// A new instance of the class, allocated without its constructor body (ScriptClass::constructorBody): the C++
// object is made (its member initialisers and C++ constructor are the allocation here), nothing more. Null for a
// null class or a class that cannot be made; a C++ constructor that throws is logged (LogScriptingException) and
// gives null, since C++ has no half-made object to keep.
Ref<System::Object> ScriptingObjectNew(const ScriptClass* klass);
// Runs the constructor body of the object's class on it (nothing when it has none). The first form hands a thrown
// exception back (null when none), the second logs it (LogScriptingException, no context) and so does the third,
// which is the runtime's plain initialisation. The object stays as the body left it either way.
void ScriptingObjectInitWithException(System::Object* object, std::exception_ptr* exceptionOut);
void ScriptingObjectInvokeDefaultConstructor(System::Object* object);
inline void ScriptingObjectInit(System::Object* object) {
    ScriptingObjectInvokeDefaultConstructor(object);
}
// ScriptingObjectNew, then the constructor body: what callers that want a finished instance of a class use.
Ref<System::Object> ScriptingObjectNewConstructed(const ScriptClass* klass);

System::String ScriptingStringNew(const char* utf8);
System::String ScriptingStringNewLength(const char* utf8, size_t byteCount);
// A null string gives "".
std::string ScriptingStringToUTF8(const System::String& text);
// The same for a string argument of an internal call.
inline std::string ScriptingStringArgToUTF8(const System::String& text) {
    return ScriptingStringToUTF8(text);
}

// --- Liveness ------------------------------------------------------------------------------------------------------
// The runtime's reachability walk, which the unreferenced-asset collector runs (with the handle counts beside it, for
// what locals and native coroutine frames hold; ScriptObjectHolds.h), over
// the registry's records: from the static fields of every class and from given roots, through every reference field
// (Ref<T>, Obj<T>, IEnumerator) and the elements containers report. Engine objects held through Obj<T> are reported (by instance ID, in batches of at
// most maxCount) when their wrapper's class, or the class registered for their engine class, derives from the
// filter class; engine objects are not walked into unless their wrapper exists.

using ScriptingLivenessCallback = void (*)(const int32_t* instanceIDs, int count, void* userData);
struct ScriptingLivenessState;
ScriptingLivenessState* ScriptingLivenessBegin(const ScriptClass* filter, int maxCount,
                                               ScriptingLivenessCallback callback, void* userData);
void ScriptingLivenessFromStatics(ScriptingLivenessState* state);
void ScriptingLivenessFromRoot(System::Object* root, ScriptingLivenessState* state);
void ScriptingLivenessEnd(ScriptingLivenessState* state);
