#pragma once

#include <cstdint>

#include "engine/core/object/base/ListNode.h"
#include "platform/runtime/IEnumerator.h"

namespace System::Collections {
class CoroutineEnumerator;
}

class AsyncOperation;
class Object;
class ScriptBehaviour;
struct ScriptMethod;

// One running coroutine of a script component: the enumerator the engine steps, and what it waits for. Each
// in-progress step, each pending continuation (a delayed call, a wait on another coroutine or on an asynchronous
// operation) and the start call hold one reference; list membership holds none. When the count falls to 0 the
// coroutine ends: it leaves its owner's list and is freed, unless a script Coroutine handle still points at it
// (then the handle's release frees it). Main thread only; a release from another thread is queued to the main
// thread (ReleaseCoroutineFromManaged).
//
// Aligned to a cache line, with what every resume reads first (enumerator to owner and the count), so that a resume
// reads one line of the record.
class alignas(64) NativeCoroutine {
public:
    NativeCoroutine() = default;
    NativeCoroutine(const NativeCoroutine&) = delete;
    NativeCoroutine& operator=(const NativeCoroutine&) = delete;

    System::Collections::IEnumerator enumerator;
    // The enumerator when it is a coroutine body (the common case, stepped without the virtual call), else null.
    System::Collections::CoroutineEnumerator* body = nullptr;
    const ScriptMethod* method = nullptr; // the method that returned the enumerator, or null
    const ScriptMethod* moveNext = nullptr;
    // The enumerator's yielded value read in place (EnumeratorObject::CurrentInPlace), asked once at the start:
    // it lies in the coroutine body's frame, which stays where it is while a step can still answer true. Null for
    // an enumerator whose Current has to be called.
    const Ref<System::Object>* currentInPlace = nullptr;
    ScriptBehaviour* owner = nullptr; // null once removed from its behaviour
    int32_t refCount = 0;
    bool managedReference = false; // a script Coroutine handle points at this record
    bool done = false;
    ListNode<NativeCoroutine> listNode{this};
    const ScriptMethod* current = nullptr;
    NativeCoroutine* waiter = nullptr;     // the coroutine waiting for this one to finish
    NativeCoroutine* waitingFor = nullptr; // the coroutine this one waits for
    AsyncOperation* asyncOperation = nullptr;
};

// Steps the coroutine once and schedules what it yielded.
void StepCoroutine(NativeCoroutine* coroutine);
// The continuation every wait ends in: steps the coroutine when `behaviour` still owns it.
void CoroutineContinue(Object* behaviour, void* coroutine);
// Drops one reference; the last one ends the coroutine.
void DropCoroutineReference(void* coroutine);
// Takes the coroutine off its behaviour (used by every stop); pending delayed calls were cancelled by the caller.
void RemoveCoroutine(NativeCoroutine* coroutine);
// A script Coroutine handle lets go of its record. From a thread other than the main thread the release is queued
// and done by ProcessPendingCoroutineReleases on the main thread, since the record is shared with the scheduler.
void ReleaseCoroutineFromManaged(NativeCoroutine* coroutine);
// Runs the queued releases; the player loop calls it once per frame (and the deferred script releases call it).
void ProcessPendingCoroutineReleases();
// Whether a coroutine step runs on the main thread now. Steps rely on the frame's deferred script releases not
// being flushed under them (the enumerator and the owner's script instance are released that way), so the flush
// waits while this is true.
bool IsCoroutineStepRunning();
// Live records, for tests and leak checks.
int GetNativeCoroutineCount();

// What coroutines ask of the asynchronous operations, which belong to the player's loading layer. The player
// installs its functions; while they are missing a yielded operation resumes the coroutine in the next frame.
struct CoroutineAsyncOperationFunctions {
    bool (*isDone)(AsyncOperation* operation) = nullptr;
    bool (*hasCoroutineCallback)(AsyncOperation* operation) = nullptr;
    // Stores the callback that resumes the coroutine; all null detaches it.
    void (*setCoroutineCallback)(AsyncOperation* operation, void (*function)(Object* behaviour, void* data),
                                 Object* behaviour, void* data, void (*cleanup)(void* data)) = nullptr;
    void (*retain)(AsyncOperation* operation) = nullptr;
    void (*release)(AsyncOperation* operation) = nullptr;
};
void SetCoroutineAsyncOperationFunctions(const CoroutineAsyncOperationFunctions* functions);
