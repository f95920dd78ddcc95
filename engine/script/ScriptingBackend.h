#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

struct ScriptClass;
struct ScriptField;
struct ScriptMethod;
namespace System {
class Object;
}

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
bool ScriptingClassIsSubclassOf(const ScriptClass* klass, const ScriptClass* base);
bool ScriptingClassHasAttribute(const ScriptClass* klass, const ScriptClass* attributeClass);

// A new instance by the class's default constructor. Null for a null class or a class without one; a constructor
// that throws is logged (LogScriptingException) and gives null, since C++ has no half-made object to keep.
Ref<System::Object> ScriptingObjectNew(const ScriptClass* klass);

System::String ScriptingStringNew(const char* utf8);
System::String ScriptingStringNewLength(const char* utf8, size_t byteCount);
// A null string gives "".
std::string ScriptingStringToUTF8(const System::String& text);

// --- Liveness ------------------------------------------------------------------------------------------------------
// The runtime's reachability walk (the unreferenced-asset collector marks by handle counts instead, which see every
// reference this walk finds and also locals and coroutine frames; ScriptObjectHolds.h), over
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
