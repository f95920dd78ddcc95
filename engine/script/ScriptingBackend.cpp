/*
 * Starts the script runtime, tracks which threads are in script code, and turns engine requests
 * into lookups on class records and calls on containers. The start flag gates the domain and the
 * main-thread test, so both answer "no" until the start has finished. Other threads come in
 * through a small slot table under one mutex, backed by a thread-local pointer that says whether
 * the calling thread is attached. Arrays are reached through the container interface their objects
 * implement. The last part walks references depth first: begin makes the state, statics and roots
 * feed it, and end delivers the last batch and frees it.
 */
#include "engine/script/ScriptingBackend.h"

#include <atomic>
#include <cxxabi.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unordered_set>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "engine/player/PlayerHooks.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/Obj.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptContainer.h"

namespace {

std::atomic<bool> s_Started{false};
// Not atomic itself: the start writes it before setting s_Started, and readers look at it after
// seeing that flag true.
std::thread::id s_MainThread;

// The runtime's thread object of the calling thread, and whether ScriptingThreadAttach made it (it lives as long as
// the thread, so a thread that ends attached leaves nothing behind).
thread_local ScriptingThread t_ThreadObject{0};
// Null means the calling thread is not attached; otherwise it points at this thread's own
// t_ThreadObject.
thread_local ScriptingThread* t_RuntimeThread = nullptr;

// The threads other than the main thread that are in script code: at most kScriptingThreadSlots at a time.
struct ThreadSlot {
    uintptr_t thread = 0; // 0: free
    ScriptingThread* runtimeThread = nullptr;
    // Acquires not yet released by the owning thread; at least 1 while the slot is taken.
    int count = 0;
    // Whether claiming the slot attached the thread. A thread attached on its own (the preload thread) stays
    // attached when a callback scope on it ends.
    bool attachedHere = false;
};
// Guards s_ThreadSlots. The thread-local pair above needs no lock, since each thread sees its own
// copy.
std::mutex s_ThreadTableMutex;
ThreadSlot s_ThreadSlots[kScriptingThreadSlots];

// The result serves as the key in the slot table, where 0 is reserved: it marks a free slot and a
// failed acquire.
uintptr_t CurrentThreadIdentifier() {
    return uintptr_t(pthread_self());
}

// Function-local, so it is built on first use and the folder can be set before the runtime starts.
std::string& DataDirectory() {
    static std::string folder;
    return folder;
}

// The start assigns into this one object, so the address ScriptingGetDomain gives out does not
// change.
ScriptingDomain& ScriptingRootDomain() {
    static ScriptingDomain domain;
    return domain;
}

std::vector<std::string>& CommandLine() {
    static std::vector<std::string> commandLine;
    return commandLine;
}

// The second argument is ignored: both of its values give the same kind of handle.
uint32_t NewHandleForWrapper(ScriptingWrapper* wrapper, bool) {
    // Every wrapper the host attaches is a TavroEngine::Object.
    return CreateScriptingGCHandle(static_cast<TavroEngine::Object*>(wrapper));
}

} // namespace

// --- Start and threads -------------------------------------------------------------------------------------------

void ScriptingRuntimeStart(int argc, const char* const* argv, const char* rootDomainName) {
    if (s_Started.load())
        return;
    RegisterAllInternalCalls();
    RunModuleSetup();
    SetScriptingGCHandleFunctions(&NewHandleForWrapper, &FreeScriptingGCHandle);
    InstallScriptingHooks();
    InstallQueuedSendMessagesPlayerHook();
    GetPlayerHooks().releaseDeferredScriptReferences = &FlushDeferredScriptReleases;
    // The preload thread: the domain is taken on the main thread before the thread starts (null, 0, before the
    // start is done), and the thread attaches itself directly, so it takes none of the slots the audio and platform
    // callbacks need.
    GetPlayerHooks().getScriptDomain = [] { return reinterpret_cast<uintptr_t>(ScriptingGetDomain()); };
    GetPlayerHooks().attachScriptThread = [](uintptr_t) { ScriptingThreadAttach(); };
    // Attach returns the object the thread already has, which is the very pointer detach compares
    // against before it clears anything.
    GetPlayerHooks().detachScriptThread = [] { ScriptingThreadDetach(ScriptingThreadAttach()); };
    s_MainThread = std::this_thread::get_id();
    ScriptingRootDomain() =
        ScriptingDomain{rootDomainName != nullptr ? rootDomainName : kScriptingRootDomainName, kScriptingRuntimeVersion};
    ScriptingThreadAttach();
    // The runtime's one global hook, the stack-trace provider of its exceptions, starts cleared: whatever was set
    // before the runtime existed is dropped before the host puts in its own below.
    System::SetExceptionStackTraceProvider(nullptr);
    // A null argv or an argc of 0 or less makes both ends of the range equal, so the stored
    // command line is empty.
    CommandLine().assign(argv, argv + (argv != nullptr && argc > 0 ? argc : 0));
    System::SetExceptionStackTraceProvider(&ExtractStackTrace);
    for (const std::string& refused : GetScriptClassRegistry().GetRefusedRegistrations()) {
        const std::string message = "Script class " + refused + " is registered twice; the first registration is used";
        ErrorString(message.c_str());
    }
    // Set last, so a thread that sees true also sees the domain, main-thread id and command line
    // written above. Until this point ScriptingGetDomain gives null and IsScriptingMainThread is
    // false, even on the main thread.
    s_Started.store(true);
}

void ScriptingRuntimeShutdown() {
    RemoveQueuedSendMessagesPlayerHook();
    GetPlayerHooks().releaseDeferredScriptReferences = nullptr;
    GetPlayerHooks().getScriptDomain = nullptr;
    GetPlayerHooks().attachScriptThread = nullptr;
    GetPlayerHooks().detachScriptThread = nullptr;
    // The hook that did this is gone by now, so a direct call releases what was still being kept.
    FlushDeferredScriptReleases();
}

bool IsScriptingRuntimeStarted() {
    return s_Started.load();
}

bool ScriptingSetDataDirectory(const std::string& folder) {
    DataDirectory() = folder;
    return true;
}

const std::string& GetScriptingDataDirectory() {
    return DataDirectory();
}

bool IsScriptingMainThread() {
    return s_Started.load() && std::this_thread::get_id() == s_MainThread;
}

const std::vector<std::string>& GetScriptingCommandLine() {
    return CommandLine();
}

ScriptingDomain* ScriptingGetDomain() {
    return s_Started.load() ? &ScriptingRootDomain() : nullptr;
}

// Repeated calls on one thread return the same object and do not count; one detach undoes any
// number of them.
ScriptingThread* ScriptingThreadAttach() {
    if (t_RuntimeThread == nullptr) {
        t_ThreadObject.nativeThread = CurrentThreadIdentifier();
        t_RuntimeThread = &t_ThreadObject;
    }
    return t_RuntimeThread;
}

void ScriptingThreadDetach(ScriptingThread* thread) {
    // A pointer belonging to another thread, or one already detached, does not match and is
    // ignored.
    if (thread != nullptr && thread == t_RuntimeThread)
        t_RuntimeThread = nullptr;
}

uintptr_t AcquireScriptingThread() {
    const uintptr_t self = CurrentThreadIdentifier();
    std::lock_guard<std::mutex> lock(s_ThreadTableMutex);
    // The thread's own slot wins over a free one that comes before it: a thread holds at most one slot, so its
    // releases count down the slot its acquires counted up.
    ThreadSlot* free = nullptr;
    // The search runs past a free slot. Say A holds slot 0 and B slot 1, and A releases: when B
    // acquires again, slot 0 is noted as free, but the loop goes on to slot 1 and raises its count
    // to 2.
    for (ThreadSlot& slot : s_ThreadSlots) {
        if (slot.thread == self) {
            ++slot.count;
            return self;
        }
        if (slot.thread == 0 && free == nullptr)
            free = &slot;
    }
    if (free == nullptr)
        return 0;
    free->thread = self;
    // Must be read before the next line attaches the thread; afterwards it would be false in every
    // case and the release would leave the thread attached.
    free->attachedHere = !IsScriptingThreadAttached();
    free->runtimeThread = ScriptingThreadAttach();
    free->count = 1;
    return self;
}

bool ReleaseScriptingThread() {
    const uintptr_t self = CurrentThreadIdentifier();
    std::lock_guard<std::mutex> lock(s_ThreadTableMutex);
    for (ThreadSlot& slot : s_ThreadSlots) {
        if (slot.thread != self)
            continue;
        // Nested scopes count down first: after two acquires the first release leaves 1 and the
        // thread stays attached, and the second reaches 0 and frees the slot.
        if (--slot.count == 0) {
            if (slot.attachedHere)
                ScriptingThreadDetach(slot.runtimeThread);
            // Resetting the whole slot puts its thread back to 0, which is what makes it claimable
            // again.
            slot = ThreadSlot();
        }
        return true;
    }
    return false;
}

// Answers for the calling thread only, and is also true for one attached without a slot.
bool IsScriptingThreadAttached() {
    return t_RuntimeThread != nullptr;
}

ScriptingThreadScope::ScriptingThreadScope()
    : m_Acquired(!IsScriptingMainThread() && AcquireScriptingThread() != 0) {}

ScriptingThreadScope::~ScriptingThreadScope() {
    // Skipped on the main thread and when the table was full, so the destructor releases exactly
    // what the constructor acquired.
    if (m_Acquired)
        ReleaseScriptingThread();
}

// --- Classes, methods, objects, strings --------------------------------------------------------------------------

const ScriptClass* ScriptingClassFromImage(const char* assembly, const char* namespaceName, const char* name) {
    if (assembly == nullptr || name == nullptr)
        return nullptr;
    // A null namespace is looked up as the empty one, while a null assembly or name finds nothing.
    return GetScriptClassRegistry().Find(assembly, namespaceName != nullptr ? namespaceName : "", name);
}

const ScriptMethod* ScriptingFindMethod(const ScriptClass* klass, const char* name, int parameterCount) {
    return ScriptingFindMethodInHierarchy(klass, name, parameterCount, 0);
}

const ScriptMethod* ScriptingFindMethodInHierarchy(const ScriptClass* klass, const char* name, int parameterCount,
                                                   int searchFlags) {
    if (klass == nullptr || name == nullptr)
        return nullptr;
    return klass->FindMethod(name, parameterCount, searchFlags);
}

// Appends to the list without clearing it. An override and the base method it replaces both
// appear, the override first. The pointers lead into the class records, so they are good only
// while those records stay unchanged.
void CollectScriptingMethods(const ScriptClass* klass, int searchFlags, std::vector<const ScriptMethod*>& methods) {
    for (; klass != nullptr; klass = klass->parent) {
        for (const ScriptMethod& method : klass->methods) {
            if ((searchFlags & kSearchSkipStatic) != 0 && method.IsStatic())
                continue;
            if ((searchFlags & kSearchSkipInstance) != 0 && !method.IsStatic())
                continue;
            methods.push_back(&method);
        }
        if ((searchFlags & kSearchNoBaseClasses) != 0)
            break;
    }
}

// If C derives from B and B from A, a method declared in A and overridden in B is looked for in C,
// then found in B. When the declaring class is not on the parent chain, as with an interface, the
// walk covers every base class. Only name and parameter count are compared, not parameter types.
const ScriptMethod* ScriptingObjectGetVirtualMethod(System::Object* object, const ScriptMethod* method) {
    if (object == nullptr || method == nullptr)
        return nullptr;
    const int count = method->GetParameterCount();
    for (const ScriptClass* klass = &object->GetScriptClass(); klass != nullptr && klass != method->declaringClass;
         klass = klass->parent)
        if (const ScriptMethod* own = klass->FindMethod(method->name, count, kSearchSkipStatic | kSearchNoBaseClasses))
            return own;
    return method;
}

bool ScriptingClassHasAttribute(const ScriptClass* klass, const ScriptClass* attributeClass) {
    return klass != nullptr && attributeClass != nullptr && klass->HasAttribute(attributeClass->fullName);
}

Ref<System::Object> ScriptingObjectNew(const ScriptClass* klass) {
    if (klass == nullptr || klass->factory == nullptr)
        return nullptr;
    try {
        // Puts a ".ctor" frame on the script stack while the factory runs.
        ScriptStackFrameScope frame(klass, ".ctor");
        return klass->factory();
    } catch (abi::__forced_unwind&) {
        // Thread cancellation and pthread_exit unwind through this exception; a catch-all that
        // swallowed it would end the process, so it is passed on.
        throw;
    } catch (...) {
        LogScriptingException(std::current_exception(), 0, "");
        return nullptr;
    }
}

// The result pointer must not be null, as it is cleared before anything else. A null object or a
// class without a constructor body counts as success.
void ScriptingObjectInitWithException(System::Object* object, std::exception_ptr* exceptionOut) {
    *exceptionOut = nullptr;
    const ScriptClass* klass = ScriptingObjectGetClass(object);
    if (klass == nullptr || klass->constructorBody == nullptr)
        return;
    // Holds the object while its constructor body runs, in case the body drops the other
    // references to it.
    Ref<System::Object> keepAlive(object);
    try {
        ScriptStackFrameScope frame(klass, ".ctor");
        klass->constructorBody(object);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        *exceptionOut = std::current_exception();
    }
}

void ScriptingObjectInvokeDefaultConstructor(System::Object* object) {
    std::exception_ptr exception;
    ScriptingObjectInitWithException(object, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, 0, "");
}

// A failed allocation gives null, which the constructor step ignores. If the body throws, the
// exception is logged and the object is still returned, as far as the body got.
Ref<System::Object> ScriptingObjectNewConstructed(const ScriptClass* klass) {
    Ref<System::Object> object = ScriptingObjectNew(klass);
    ScriptingObjectInvokeDefaultConstructor(object.Get());
    return object;
}

System::String ScriptingStringNew(const char* utf8) {
    return System::String(utf8);
}

// The length is in bytes, not characters: "é" takes 2.
System::String ScriptingStringNewLength(const char* utf8, size_t byteCount) {
    return System::String::FromUTF8(utf8, byteCount);
}

std::string ScriptingStringToUTF8(const System::String& text) {
    return text.ToUTF8();
}

// --- Type metadata, arrays -----------------------------------------------------------------------------------------

const ScriptClass* ScriptingTypeGetClassOrElementClass(const ScriptType* type) {
    if (type == nullptr)
        return nullptr;
    // For int[] this gives the class of int. An array or generic type without an element record
    // falls through to its own class.
    if ((type->code == ScriptTypeCode::SzArray || type->code == ScriptTypeCode::GenericInst) &&
        type->element != nullptr)
        return type->element->klass;
    return type->klass;
}

const ScriptClass* ScriptingArrayClassGet(const ScriptClass* elementClass, int rank) {
    if (elementClass == nullptr || rank != 1)
        return nullptr;
    // Array records are filed under the core library whatever assembly the element comes from,
    // with the element's namespace kept: System.Int32 is looked up as namespace "System", name
    // "Int32[]".
    return GetScriptClassRegistry().Find(kCoreLibraryAssembly, elementClass->namespaceName, elementClass->name + "[]");
}

bool ScriptingIsListOfT(const ScriptClass* klass) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // it accepts List`1 with any type argument after it.
    return klass != nullptr && klass->assemblyName == kCoreLibraryAssembly &&
           klass->namespaceName == "System.Collections.Generic" && klass->name.rfind("List`1", 0) == 0;
}

size_t ScriptingArrayClassElementSize(const ScriptClass* arrayClass) {
    // The storage knows its element type; an array class's factory makes the empty array, which costs nothing.
    Ref<System::Object> array = arrayClass != nullptr ? arrayClass->CreateInstance() : nullptr;
    IScriptContainer* container = dynamic_cast<IScriptContainer*>(array.Get());
    return container != nullptr ? container->GetContainerElementSize() : 0;
}

size_t ScriptingClassArrayElementSize(const ScriptClass* klass) {
    return ScriptingArrayClassElementSize(ScriptingArrayClassGet(klass, 1));
}

std::string ScriptingTypeGetName(const ScriptType* type) {
    return type != nullptr && type->klass != nullptr ? type->klass->fullName : std::string();
}

// Appends without clearing; the pointers lead into the class record.
void ScriptingClassGetFields(const ScriptClass* klass, std::vector<const ScriptField*>& fields) {
    if (klass != nullptr)
        for (const ScriptField& field : klass->fields)
            fields.push_back(&field);
}

void ScriptingClassGetMethods(const ScriptClass* klass, std::vector<const ScriptMethod*>& methods) {
    if (klass != nullptr)
        for (const ScriptMethod& method : klass->methods)
            methods.push_back(&method);
}

namespace {
// Casts across from the object to the interface. A null object or one that is no container gives
// null, and the array functions below turn that into 0, null or false.
IScriptContainer* ContainerOf(System::Object* array) {
    return dynamic_cast<IScriptContainer*>(array);
}
} // namespace

// The class's factory makes an empty array, and the resize then gives it its length. Length 0 is
// valid and yields an empty array, not null.
Ref<System::Object> ScriptingArrayNew(const ScriptClass* elementClass, size_t, int32_t length) {
    const ScriptClass* arrayClass = ScriptingArrayClassGet(elementClass, 1);
    if (arrayClass == nullptr || length < 0)
        return nullptr;
    Ref<System::Object> array = arrayClass->CreateInstance();
    IScriptContainer* container = ContainerOf(array.Get());
    if (container == nullptr)
        return nullptr;
    container->ResizeContainer(length);
    return array;
}

// A result of 0 does not tell an empty array from an object that is no container.
int32_t ScriptingArrayLength(System::Object* array) {
    IScriptContainer* container = ContainerOf(array);
    return container != nullptr ? container->GetContainerCount() : 0;
}

void* ScriptingArrayElementPtr(System::Object* array, int32_t index, size_t) {
    IScriptContainer* container = ContainerOf(array);
    return container != nullptr ? container->GetContainerElement(index) : nullptr;
}

Ref<System::Object> ScriptingArrayObjectElementPtr(System::Object* array, int32_t index) {
    IScriptContainer* container = ContainerOf(array);
    return container != nullptr ? container->GetContainerObject(index) : nullptr;
}

bool ScriptingArraySetElement(System::Object* array, int32_t index, System::Object* element) {
    IScriptContainer* container = ContainerOf(array);
    return container != nullptr && container->SetContainerObject(index, element);
}

// --- Liveness ----------------------------------------------------------------------------------------------------

struct ScriptingLivenessState {
    const ScriptClass* filter = nullptr;
    // With 0 or less, batches are not split and everything is delivered in one call at the end.
    int maxCount = 0;
    ScriptingLivenessCallback callback = nullptr;
    void* userData = nullptr;
    // Marks objects already walked, which ends cycles and shared paths. These are bare pointers
    // that keep nothing alive, so objects must not be freed between begin and end: a new object at
    // an old address would be skipped.
    std::unordered_set<const System::Object*> visitedObjects;
    // Kept apart from the visited objects because an engine object can be reached by ID without
    // having a wrapper.
    std::unordered_set<int32_t> reportedIDs;
    std::vector<int32_t> batch;
};

namespace {

// The callback gets a pointer into the batch, which is cleared right after, so it must copy the
// IDs it wants to keep.
void Flush(ScriptingLivenessState& state) {
    if (!state.batch.empty() && state.callback != nullptr)
        state.callback(state.batch.data(), int(state.batch.size()), state.userData);
    state.batch.clear();
}

// Declared early because the three visit functions call each other.
void VisitObject(System::Object* object, ScriptingLivenessState& state);

void ReportEngineObject(int32_t instanceID, ScriptingLivenessState& state) {
    // ID 0 means no object. Inserting the ID before going further means each one is handled once,
    // even when its wrapper leads back to it.
    if (instanceID == 0 || !state.reportedIDs.insert(instanceID).second)
        return;
    ::Object* native = ::Object::IDToPointer(instanceID);
    const ScriptClass* klass = nullptr;
    ScriptingWrapper* wrapper = native != nullptr ? native->GetCachedScriptingObject() : nullptr;
    if (wrapper != nullptr) {
        klass = &static_cast<TavroEngine::Object*>(wrapper)->GetScriptClass();
    } else if (native != nullptr) {
        // Without a wrapper, the engine class decides: the loop climbs from the object's own class
        // to its bases until one has a script class, or the ID becomes 0.
        if (ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr())
            for (int32_t id = native->GetCachedClassID(); id != 0 && klass == nullptr;
                 id = ::Object::GetSuperClassID(id))
                klass = manager->ClassIDToScriptingClass(id);
    }
    if (klass != nullptr && klass->IsSubclassOf(state.filter)) {
        state.batch.push_back(instanceID);
        // With maxCount 3 and 7 matching objects, the walk delivers 3 and 3, and
        // ScriptingLivenessEnd delivers the last 1.
        if (state.maxCount > 0 && int(state.batch.size()) >= state.maxCount)
            Flush(state);
    }
    // Done even when the class does not pass the filter, since the wrapper's fields may lead to
    // objects that do.
    if (wrapper != nullptr)
        VisitObject(static_cast<TavroEngine::Object*>(wrapper), state);
}

void VisitField(const ScriptField& field, void* instance, ScriptingLivenessState& state) {
    const ScriptType* type = field.type;
    if (type == nullptr)
        return;
    // Tested before the type code because such a field holds an instance ID. Reading the ID
    // directly lets an object without a wrapper be reported too.
    if (type->isEngineObject) {
        ReportEngineObject(static_cast<const ObjHandleBase*>(field.GetAddress(instance))->GetInstanceID(), state);
        return;
    }
    switch (type->code) {
    case ScriptTypeCode::Class:
    case ScriptTypeCode::Object:
    case ScriptTypeCode::SzArray:
    case ScriptTypeCode::GenericInst: {
        const ScriptValue value = field.GetValue(instance);
        // Null references and other kinds of value stop here.
        if (value.GetKind() == ScriptValueKind::Object)
            VisitObject(value.GetObject().Get(), state);
        break;
    }
    default:
        break;
    }
}

void VisitObject(System::Object* object, ScriptingLivenessState& state) {
    if (object == nullptr || !state.visitedObjects.insert(object).second)
        return;
    // For a wrapper reached first as an object, this reports its ID and comes back to VisitObject,
    // which returns at once because the object is already marked. Reached first by ID, the
    // reported set stops the second pass instead.
    if (auto* wrapper = dynamic_cast<TavroEngine::Object*>(object))
        ReportEngineObject(wrapper->GetInstanceID(), state);
    // Each record lists its own fields only, so inherited ones are found by climbing the parents.
    for (const ScriptClass* klass = &object->GetScriptClass(); klass != nullptr; klass = klass->parent)
        for (const ScriptField& field : klass->fields)
            if (!field.IsStatic())
                VisitField(field, object, state);
    // Picks up references the object itself reports, such as container elements. The lambda
    // captures nothing, so the state travels through the user-data pointer.
    object->VisitReferences(
        [](System::Object* referenced, void* userData) {
            VisitObject(referenced, *static_cast<ScriptingLivenessState*>(userData));
        },
        &state);
}

} // namespace

// The caller owns the state and must pass it to ScriptingLivenessEnd.
ScriptingLivenessState* ScriptingLivenessBegin(const ScriptClass* filter, int maxCount,
                                               ScriptingLivenessCallback callback, void* userData) {
    auto* state = new ScriptingLivenessState();
    state->filter = filter;
    state->maxCount = maxCount;
    state->callback = callback;
    state->userData = userData;
    return state;
}

// Static fields have no instance, hence the null address. Statics and roots share one state, so
// what was reached here is not walked or reported again from a root.
void ScriptingLivenessFromStatics(ScriptingLivenessState* state) {
    if (state == nullptr)
        return;
    for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses())
        for (const ScriptField& field : klass->fields)
            if (field.IsStatic())
                VisitField(field, nullptr, *state);
}

void ScriptingLivenessFromRoot(System::Object* root, ScriptingLivenessState* state) {
    if (state != nullptr)
        VisitObject(root, *state);
}

void ScriptingLivenessEnd(ScriptingLivenessState* state) {
    if (state == nullptr)
        return;
    // Delivers what did not fill a batch; without this call those IDs would be lost.
    Flush(*state);
    delete state;
}
