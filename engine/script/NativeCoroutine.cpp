#include "engine/script/NativeCoroutine.h"

#include <cxxabi.h>

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/messages/DelayedCallResumeRun.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/WWW.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/YieldInstruction.h"
#include "platform/runtime/CoroutineEnumerator.h"
#include "platform/runtime/ScriptClass.h"

namespace {

int gCoroutineCount = 0;
int gRunningSteps = 0;
struct RunningStep {
    RunningStep() { ++gRunningSteps; }
    ~RunningStep() { --gRunningSteps; }
    RunningStep(const RunningStep&) = delete;
    RunningStep& operator=(const RunningStep&) = delete;
};
CoroutineAsyncOperationFunctions gAsync;

struct PendingReleases {
    std::mutex mutex;
    std::vector<NativeCoroutine*> records;
};
PendingReleases& GetPendingReleases() {
    static PendingReleases* pending = new PendingReleases();
    return *pending;
}

// Resumption points: the update passes of the next frame; the next fixed step; the end of this frame.
constexpr int32_t kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;
constexpr int32_t kFixedStepMode = kRunFixedFrameRate;
constexpr int32_t kEndOfFrameMode = kEndOfFrame;

NativeCoroutine* NewCoroutine() {
    NativeCoroutine* coroutine = TAVRO_NEW(NativeCoroutine, kMemScript)();
    if (coroutine != nullptr)
        ++gCoroutineCount;
    return coroutine;
}

// The enumerator owns the coroutine body's frame: freeing it runs the destructors of the body's locals, which
// may be script objects. It goes with the frame's other script releases, never in the middle of a list walk.
void ReleaseEnumerator(NativeCoroutine* coroutine) {
    if (coroutine->enumerator)
        ReleaseScriptObjectAfterFrame(Ref<System::Object>(coroutine->enumerator.GetObject().Get()));
    coroutine->enumerator = nullptr;
    coroutine->body = nullptr;
}

void FreeCoroutine(NativeCoroutine* coroutine) {
    // Unlinked first: a record still in its owner's list would leave the list pointing at freed memory.
    coroutine->listNode.RemoveFromList();
    ReleaseEnumerator(coroutine);
    --gCoroutineCount;
    TAVRO_DELETE(coroutine, kMemScript);
}

void DetachAsyncOperation(NativeCoroutine* coroutine) {
    AsyncOperation* operation = coroutine->asyncOperation;
    if (operation == nullptr)
        return;
    coroutine->asyncOperation = nullptr;
    if (gAsync.setCoroutineCallback != nullptr)
        gAsync.setCoroutineCallback(operation, nullptr, nullptr, nullptr, nullptr);
    if (gAsync.release != nullptr)
        gAsync.release(operation);
}

// The owner's GetInstance, inline (its wrapper, cast) for the step that runs for every resume.
inline const TavroEngine::Object* ScriptInstanceOf(const ScriptBehaviour& owner) {
    return static_cast<const TavroEngine::Object*>(owner.GetCachedScriptingObject());
}

// Every wait that ends in a delayed call holds one reference, dropped by the call's clean-up.
void Schedule(NativeCoroutine* coroutine, float delay, int32_t mode) {
    ++coroutine->refCount;
    if (delay == 0.0f && mode == kNextFrameMode)
        CallDelayedResume(coroutine->owner->GetInstanceID(), coroutine);
    else if (delay == 0.0f)
        CallDelayedWithoutDelay(&CoroutineContinue, coroutine->owner->GetInstanceID(), coroutine,
                                &DropCoroutineReference, mode);
    else
        CallDelayed(&CoroutineContinue, coroutine->owner->GetInstanceID(), delay, coroutine, 0.0f,
                    &DropCoroutineReference, mode);
}

// The first instance field named m_Ptr of the class or its bases, read as an address.
void* ReadNativePointer(System::Object* object) {
    for (const ScriptClass* klass = ScriptingObjectGetClass(object); klass != nullptr;
         klass = ScriptingClassGetParent(klass)) {
        const ScriptField* field = ScriptingClassGetField(klass, "m_Ptr");
        if (field == nullptr || (ScriptingFieldGetFlags(field) & kFieldStatic) != 0)
            continue;
        const ScriptValue value = ScriptingFieldGetValue(field, object);
        if (value.GetKind() == ScriptValueKind::Int64)
            return reinterpret_cast<void*>(intptr_t(value.GetInt64()));
        if (value.GetKind() == ScriptValueKind::Int32)
            return reinterpret_cast<void*>(intptr_t(value.GetInt32()));
        return nullptr;
    }
    return nullptr;
}

void WaitForCoroutine(NativeCoroutine* coroutine, NativeCoroutine* other) {
    if (other->done) {
        CoroutineContinue(coroutine->owner, coroutine);
        return;
    }
    if (other->waiter != nullptr) {
        TAVRO_LOG_AT("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
                     "for another coroutine!",
                     kLog, coroutine->owner->GetInstanceID());
        return;
    }
    ++coroutine->refCount;
    other->waiter = coroutine;
    coroutine->waitingFor = other;
}

// The operation's completion ends the wait before the coroutine steps on: a wait that was over must not stay
// recorded, or a later stop would drop the reference of whatever the coroutine waits on next, and a second
// yielded operation would never release the first.
void ContinueAfterAsyncOperation(Object* behaviour, void* data) {
    DetachAsyncOperation(static_cast<NativeCoroutine*>(data));
    CoroutineContinue(behaviour, data);
}

void WaitForAsyncOperation(NativeCoroutine* coroutine, AsyncOperation* operation) {
    if (gAsync.isDone == nullptr || gAsync.hasCoroutineCallback == nullptr || gAsync.setCoroutineCallback == nullptr) {
        Schedule(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    if (gAsync.isDone(operation)) {
        Schedule(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    if (gAsync.hasCoroutineCallback(operation)) {
        TAVRO_LOG_AT("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                     "operation can only be yielded once.",
                     kError, coroutine->owner->GetInstanceID());
        Schedule(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    ++coroutine->refCount;
    gAsync.setCoroutineCallback(operation, &ContinueAfterAsyncOperation, coroutine->owner, coroutine,
                                &DropCoroutineReference);
    coroutine->asyncOperation = operation;
    if (gAsync.retain != nullptr)
        gAsync.retain(operation);
}

// The download's poll resumes the coroutine once the request is done; StopAllCoroutines cancels the poll.
void WaitForWebRequest(NativeCoroutine* coroutine, WWW* download) {
    ++coroutine->refCount;
    WaitForDownload(download, &CoroutineContinue, coroutine->owner, coroutine, &DropCoroutineReference);
}

// The record's MoveNext and Current are the enumerator interface's, so they are called as the virtual functions
// they stand for: a call by name would only convert the result. Exceptions are logged with the owner, as the
// call by name logs them.
template <class Call> bool CallEnumerator(const NativeCoroutine* coroutine, const ScriptMethod* method, Call&& call) {
    ScriptStackFrameScope frame(method);
    try {
        call(*coroutine->enumerator.GetObject());
        return true;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogScriptingException(std::current_exception(),
                              coroutine->owner != nullptr ? coroutine->owner->GetInstanceID() : 0, "");
        return false;
    }
}

// A wait for the next frame: scheduled, or, for the ring's resume (kHandBack), answered true for the ring to
// schedule with the reference of the call that is running.
template <bool kHandBack> bool WaitForNextFrame(NativeCoroutine* coroutine, float delay) {
    if constexpr (kHandBack) {
        if (delay == 0.0f)
            return true;
    }
    Schedule(coroutine, delay, kNextFrameMode);
    return false;
}

// What the coroutine yielded decides its wait. True only with kHandBack, for a wait for the next frame that the
// caller is to schedule.
template <bool kHandBack> [[gnu::noinline]] bool ProcessOtherYield(NativeCoroutine* coroutine) {
    Ref<System::Object> yielded;
    if (const Ref<System::Object>* current = coroutine->currentInPlace) {
        // A coroutine body's value is read in place: its Current cannot throw or log, so the call's frame, guard
        // and reference are not needed. The two common yields are scheduled from here; the value is not used
        // afterwards, so it needs no reference either. Other values are held as the call would hold them.
        if (*current == nullptr)
            return WaitForNextFrame<kHandBack>(coroutine, 0.0f);
        const ScriptClass* waitForSeconds = GetCommonScriptingClasses().waitForSeconds;
        if (waitForSeconds != nullptr &&
            ScriptingClassIsSubclassOf(ScriptingObjectGetClass(current->Get()), waitForSeconds))
            return WaitForNextFrame<kHandBack>(
                coroutine, static_cast<const TavroEngine::WaitForSeconds*>(current->Get())->m_Seconds);
        yielded = *current;
    } else if (!CallEnumerator(coroutine, coroutine->current, [&](System::Collections::EnumeratorObject& enumerator) {
                   yielded = enumerator.Current();
               })) {
        return false;
    }
    if (yielded == nullptr)
        return WaitForNextFrame<kHandBack>(coroutine, 0.0f);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptClass* klass = ScriptingObjectGetClass(yielded.Get());
    auto is = [&](const ScriptClass* base) { return base != nullptr && ScriptingClassIsSubclassOf(klass, base); };
    if (is(common.waitForSeconds)) {
        return WaitForNextFrame<kHandBack>(coroutine,
                                           static_cast<TavroEngine::WaitForSeconds*>(yielded.Get())->m_Seconds);
    } else if (is(common.waitForFixedUpdate)) {
        Schedule(coroutine, 0.0f, kFixedStepMode);
    } else if (is(common.waitForEndOfFrame)) {
        Schedule(coroutine, -1.0f, kEndOfFrameMode);
    } else if (is(common.coroutine) && static_cast<TavroEngine::Coroutine*>(yielded.Get())->GetNativeCoroutine()) {
        WaitForCoroutine(coroutine, static_cast<TavroEngine::Coroutine*>(yielded.Get())->GetNativeCoroutine());
    } else if (is(common.www)) {
        // A WWW without a request has nothing to wait for: nothing is scheduled and the coroutine ends.
        if (void* download = ReadNativePointer(yielded.Get()))
            WaitForWebRequest(coroutine, static_cast<WWW*>(download));
    } else if (is(common.asyncOperation) && ReadNativePointer(yielded.Get()) != nullptr) {
        WaitForAsyncOperation(coroutine, static_cast<AsyncOperation*>(ReadNativePointer(yielded.Get())));
    } else {
        return WaitForNextFrame<kHandBack>(coroutine, 0.0f);
    }
    return false;
}

// The most frequent yield (null, read in place) is decided in line; every other goes the way above.
template <bool kHandBack> inline bool ProcessYield(NativeCoroutine* coroutine) {
    const Ref<System::Object>* current = coroutine->currentInPlace;
    if (current != nullptr && *current == nullptr) [[likely]]
        return WaitForNextFrame<kHandBack>(coroutine, 0.0f);
    return ProcessOtherYield<kHandBack>(coroutine);
}

bool MatchMethodName(void* userData, void* matchData) {
    const NativeCoroutine* coroutine = static_cast<const NativeCoroutine*>(userData);
    return coroutine->method != nullptr && coroutine->method->name == static_cast<const char*>(matchData);
}

bool MatchEnumerator(void* userData, void* matchData) {
    return static_cast<const NativeCoroutine*>(userData)->enumerator.GetObject().Get() == matchData;
}

bool MatchRecord(void* userData, void* matchData) {
    return userData == matchData;
}

} // namespace

// --- Stepping --------------------------------------------------------------------------------------------------------

namespace {

// The step's script frames, pushed and popped together: the method that made the enumerator (when one did), which
// names the body in stack texts, under MoveNext's, inside which the body runs.
class StepFrames {
public:
    explicit StepFrames(const NativeCoroutine& coroutine) : m_Depth(ScriptStackDetail::t_Depth) {
        int depth = m_Depth;
        if (depth + 2 <= ScriptStackDetail::kMaxRecordedFrames) [[likely]] {
            // Both fit: no test per frame.
            if (coroutine.method != nullptr)
                ScriptStackDetail::t_Frames[depth++] = {nullptr, nullptr, coroutine.method};
            ScriptStackDetail::t_Frames[depth++] = {nullptr, nullptr, coroutine.moveNext};
        } else {
            if (coroutine.method != nullptr)
                Record(depth++, coroutine.method);
            Record(depth++, coroutine.moveNext);
        }
        ScriptStackDetail::t_Depth = depth;
    }
    ~StepFrames() { ScriptStackDetail::t_Depth = m_Depth; }
    StepFrames(const StepFrames&) = delete;
    StepFrames& operator=(const StepFrames&) = delete;

private:
    static void Record(int depth, const ScriptMethod* method) {
        if (depth < ScriptStackDetail::kMaxRecordedFrames)
            ScriptStackDetail::t_Frames[depth] = {nullptr, nullptr, method};
    }
    int m_Depth;
};

// The body has ended: a coroutine waiting for it steps on.
[[gnu::noinline]] void ResumeWaiter(NativeCoroutine* coroutine) {
    if (NativeCoroutine* waiter = coroutine->waiter) {
        coroutine->waiter = nullptr;
        waiter->waitingFor = nullptr;
        if (waiter->owner != nullptr)
            StepCoroutine(waiter);
        DropCoroutineReference(waiter);
    }
}

// One step (see NativeCoroutine.h). With kHandBack (the ring's resume) a wait for the next frame is not scheduled
// but answered true: the caller schedules it at once, with the reference of the call that is running, so nothing
// happens between the two that a schedule from here would have come before.
//
// The step holds a reference of its own. The ring's resume (kHandBack) needs none: the call that is running holds
// one until it returns (its clean-up, or the hand-back, comes after), and nothing during the step can drop that
// one (a stop cancels pending calls only), so the count cannot fall to 1 and the step's own reference would change
// nothing that is decided.
//
// In line in its callers (the ring's run above all); the ends of a body and the rarer yields are out of line.
// `held` is the owner's script instance (its cached wrapper, null without an owner).
template <bool kHandBack>
[[gnu::always_inline]] inline bool Step(NativeCoroutine* coroutine, const TavroEngine::Object* held) {
    if constexpr (!kHandBack)
        ++coroutine->refCount;
    bool thrown = false;
    bool more = false;
    {
        StepFrames frames(*coroutine);
        // The record holds the enumerator, and the owner component its script instance; both are released only
        // after the frame, and the release is not flushed during a step, so the step takes no references.
        const bool heldDestroyed = held != nullptr && held->IsDestroyedEngineObject();
        RunningStep running;
        try {
            if (System::Collections::CoroutineEnumerator* body = coroutine->body) [[likely]]
                more = body->StepHeld(held, heldDestroyed);
            else
                more = coroutine->enumerator.GetObject()->MoveNextHeldKnown(held, heldDestroyed);
        } catch (abi::__forced_unwind&) {
            throw;
        } catch (...) {
            // Logged with the owner, as the call by name logs it, while the step's frames are still there.
            LogScriptingException(std::current_exception(),
                                  coroutine->owner != nullptr ? coroutine->owner->GetInstanceID() : 0, "");
            thrown = true;
        }
    }
    if constexpr (!kHandBack) {
        const int32_t count = coroutine->refCount;
        DropCoroutineReference(coroutine);
        // Only the step held it: it was stopped meanwhile and is gone now.
        if (count == 1)
            return false;
    }
    // An exception ends it as its references run out; a coroutine waiting for it is let go without being resumed.
    if (thrown)
        return false;
    if (!more) [[unlikely]] {
        ResumeWaiter(coroutine);
        return false;
    }
    if (coroutine->owner != nullptr)
        return ProcessYield<kHandBack>(coroutine);
    return false;
}

[[gnu::cold, gnu::noinline]] bool ReportContinueFailure() {
    ErrorString("Coroutine continue failure");
    return false;
}

// The delayed-call managers' resume kind: CoroutineContinue, with its next-frame wait handed back to the ring.
// Its functions are in line in the ring's run (DelayedCallResumeRun.h), so a resume calls the enumerator's step
// and the body, and nothing through a pointer before them.
struct CoroutineResumeKind {
    // `wrapper` is the behaviour's cached wrapper, read by the ring from the instance-ID slot it looked the
    // behaviour up in, so the owner component itself is not read.
    [[gnu::always_inline]] static bool Resume(Object* behaviour, ScriptingWrapper* wrapper, void* data) {
        NativeCoroutine* coroutine = static_cast<NativeCoroutine*>(data);
        if (coroutine->owner != nullptr && static_cast<Object*>(coroutine->owner) == behaviour) [[likely]]
            return Step<true>(coroutine, static_cast<const TavroEngine::Object*>(wrapper));
        return ReportContinueFailure();
    }
    static void Cleanup(void* data) { DropCoroutineReference(data); }
    static constexpr int32_t Mode() { return kNextFrameMode; }
    // A step reads the record, the enumerator, the body's frame (where the yielded value lies) and the owner's
    // script instance: objects of their own, each somewhere else in memory. Reading the record's fields asks for
    // its line. Asking for the instance as well (through the instance-ID slot) measured no faster for its dozen
    // instructions.
    static void Prefetch(const void* data) {
        const NativeCoroutine* coroutine = static_cast<const NativeCoroutine*>(data);
        __builtin_prefetch(coroutine->enumerator.GetObject().Get());
        __builtin_prefetch(coroutine->currentInPlace);
    }
    static constexpr bool kPrefetch = true;
};

// The same resume through a pointer: the kind's `resume`, which SetDelayedResumeCall takes beside the run.
bool ResumeCoroutine(Object* behaviour, void* data) {
    return CoroutineResumeKind::Resume(behaviour, behaviour->GetCachedScriptingObject(), data);
}

// A coroutine's next-frame resume waits in the delayed-call managers' narrow ring, and runs exactly where its
// general record would.
[[maybe_unused]] const bool gResumeKindSet = [] {
    SetDelayedResumeCall(&CoroutineContinue, &ResumeCoroutine, &DropCoroutineReference, kNextFrameMode,
                         &DelayedCallManager::RunResumeCallsOf<CoroutineResumeKind>);
    return true;
}();

} // namespace

void StepCoroutine(NativeCoroutine* coroutine) {
    Step<false>(coroutine, coroutine->owner != nullptr ? ScriptInstanceOf(*coroutine->owner) : nullptr);
}

void CoroutineContinue(Object* behaviour, void* data) {
    NativeCoroutine* coroutine = static_cast<NativeCoroutine*>(data);
    if (coroutine->owner != nullptr && static_cast<Object*>(coroutine->owner) == behaviour)
        StepCoroutine(coroutine);
    else
        ErrorString("Coroutine continue failure");
}

void DropCoroutineReference(void* data) {
    NativeCoroutine* coroutine = static_cast<NativeCoroutine*>(data);
    if (--coroutine->refCount > 0)
        return;
    coroutine->done = true;
    if (NativeCoroutine* waiter = coroutine->waiter) {
        coroutine->waiter = nullptr;
        waiter->waitingFor = nullptr;
        DropCoroutineReference(waiter);
    }
    if (NativeCoroutine* other = coroutine->waitingFor) {
        other->waiter = nullptr;
        coroutine->waitingFor = nullptr;
    }
    coroutine->listNode.RemoveFromList();
    coroutine->owner = nullptr;
    DetachAsyncOperation(coroutine);
    ReleaseEnumerator(coroutine);
    if (!coroutine->managedReference)
        FreeCoroutine(coroutine);
}

void RemoveCoroutine(NativeCoroutine* coroutine) {
    coroutine->listNode.RemoveFromList();
    coroutine->owner = nullptr;
    if (NativeCoroutine* other = coroutine->waitingFor) {
        other->waiter = nullptr;
        coroutine->waitingFor = nullptr;
        DropCoroutineReference(coroutine);
    } else if (coroutine->asyncOperation != nullptr) {
        // The operation lets go of its callback before the reference it held is dropped, so a later completion
        // cannot drop it a second time.
        DetachAsyncOperation(coroutine);
        DropCoroutineReference(coroutine);
    }
    // A download wait is left to run out: when the download finishes it finds the coroutine without owner (logged
    // as a continue failure) and its clean-up drops the reference. Only StopAllCoroutines cancels the polls.
}

void ReleaseCoroutineFromManaged(NativeCoroutine* coroutine) {
    if (coroutine == nullptr)
        return;
    if (!IsScriptingMainThread()) {
        PendingReleases& pending = GetPendingReleases();
        std::lock_guard<std::mutex> lock(pending.mutex);
        pending.records.push_back(coroutine);
        return;
    }
    if (!coroutine->managedReference)
        return;
    if (coroutine->refCount != 0) {
        coroutine->managedReference = false;
        return;
    }
    if (coroutine->listNode.IsInList())
        ErrorString("coroutine->IsInList()");
    FreeCoroutine(coroutine);
}

bool IsCoroutineStepRunning() {
    return gRunningSteps > 0;
}

void ProcessPendingCoroutineReleases() {
    std::vector<NativeCoroutine*> records;
    {
        PendingReleases& pending = GetPendingReleases();
        std::lock_guard<std::mutex> lock(pending.mutex);
        records.swap(pending.records);
    }
    for (NativeCoroutine* record : records)
        ReleaseCoroutineFromManaged(record);
}

int GetNativeCoroutineCount() {
    return gCoroutineCount;
}

void SetCoroutineAsyncOperationFunctions(const CoroutineAsyncOperationFunctions* functions) {
    gAsync = functions != nullptr ? *functions : CoroutineAsyncOperationFunctions();
}

// --- ScriptBehaviour's coroutine operations ----------------------------------------------------------------------

NativeCoroutine* ScriptBehaviour::CreateAndStartCoroutine(const System::Collections::IEnumerator& enumerator,
                                                          const ScriptMethod* method) {
    // The well-known table's IEnumerator methods, as the enumerator's class implements them.
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    System::Object* enumeratorObject = enumerator ? enumerator.GetObject().Get() : nullptr;
    const ScriptMethod* moveNext = ScriptingObjectGetVirtualMethod(enumeratorObject, common.iEnumeratorMoveNext);
    const ScriptMethod* current = ScriptingObjectGetVirtualMethod(enumeratorObject, common.iEnumeratorGetCurrent);
    if (moveNext == nullptr || current == nullptr) {
        const std::string text = method != nullptr
                                     ? FormatString("Coroutine '%s' couldn't be started!", method->name.c_str())
                                     : std::string("Coroutine couldn't be started!");
        TAVRO_LOG_AT(text.c_str(), kLog, GetInstanceID());
        return nullptr;
    }
    NativeCoroutine* coroutine = NewCoroutine();
    if (coroutine == nullptr)
        return nullptr;
    coroutine->enumerator = enumerator;
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->currentInPlace = enumerator.GetObject()->CurrentInPlace();
    // The class is final, so the exact type test is the derivation test.
    System::Collections::EnumeratorObject& object = *enumerator.GetObject();
    if (typeid(object) == typeid(System::Collections::CoroutineEnumerator))
        coroutine->body = static_cast<System::Collections::CoroutineEnumerator*>(&object);
    coroutine->owner = this;
    coroutine->refCount = 1;
    m_Coroutines.push_back(coroutine->listNode);

    // The first step may destroy this behaviour: nothing of it is touched afterwards.
    StepCoroutine(coroutine);
    const int32_t count = coroutine->refCount;
    DropCoroutineReference(coroutine);
    return count < 2 ? nullptr : coroutine;
}

NativeCoroutine* ScriptBehaviour::StartCoroutineFromMethod(const ScriptMethod* method, const ScriptValue& result) {
    const ScriptClass* enumeratorClass = GetCommonScriptingClasses().iEnumerator;
    if (method == nullptr || enumeratorClass == nullptr ||
        ScriptingClassFromType(ScriptingMethodGetReturnType(method)) != enumeratorClass ||
        result.GetKind() != ScriptValueKind::Object)
        return nullptr;
    Ref<System::Collections::EnumeratorObject> enumerator =
        RefAs<System::Collections::EnumeratorObject>(result.GetObject());
    if (enumerator == nullptr)
        return nullptr;
    return CreateAndStartCoroutine(System::Collections::IEnumerator(std::move(enumerator)), method);
}

namespace {

Ref<TavroEngine::Coroutine> MakeCoroutineHandle(NativeCoroutine* coroutine) {
    if (coroutine == nullptr)
        return nullptr;
    Ref<TavroEngine::Coroutine> handle = MakeRef<TavroEngine::Coroutine>();
    handle->m_Ptr = reinterpret_cast<intptr_t>(coroutine);
    coroutine->managedReference = true;
    return handle;
}

} // namespace

Ref<TavroEngine::Coroutine> ScriptBehaviour::StartCoroutineManaged(const System::Collections::IEnumerator& enumerator) {
    if (!IsGameObjectActiveForScripts()) {
        const std::string text =
            FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName());
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        return nullptr;
    }
    return MakeCoroutineHandle(CreateAndStartCoroutine(enumerator, nullptr));
}

Ref<TavroEngine::Coroutine> ScriptBehaviour::StartCoroutineManaged(const char* methodName,
                                                                   const Ref<System::Object>& value) {
    const char* name = methodName != nullptr ? methodName : "";
    if (!IsGameObjectActiveForScripts()) {
        const std::string text = FormatString(
            "Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name, GetName());
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        return nullptr;
    }
    const ScriptMethod* method = FindMethod(name);
    if (method == nullptr) {
        const std::string text = FormatString("Coroutine '%s' couldn't be started!", name);
        TAVRO_LOG_AT(text.c_str(), kError, GetInstanceID());
        return nullptr;
    }
    return MakeCoroutineHandle(InvokeMethodOrCoroutine(method, value));
}

void ScriptBehaviour::StopCoroutineByName(const char* name) {
    const std::string wanted = name != nullptr ? name : "";
    if (DelayedCallManager* manager = FindDelayedCallManager())
        manager->CancelCallDelayed(GetInstanceID(), &CoroutineContinue, &MatchMethodName,
                                   const_cast<char*>(wanted.c_str()));
    for (ListNode<NativeCoroutine>* node = m_Coroutines.begin(); node != m_Coroutines.end(); node = node->GetNext()) {
        NativeCoroutine* coroutine = node->GetData();
        if (coroutine->method != nullptr && coroutine->method->name == wanted) {
            RemoveCoroutine(coroutine);
            return;
        }
    }
}

void ScriptBehaviour::StopCoroutineByEnumerator(const System::Collections::IEnumerator& enumerator) {
    System::Object* target = enumerator.GetObject().Get();
    if (DelayedCallManager* manager = FindDelayedCallManager())
        manager->CancelCallDelayed(GetInstanceID(), &CoroutineContinue, &MatchEnumerator, target);
    for (ListNode<NativeCoroutine>* node = m_Coroutines.begin(); node != m_Coroutines.end(); node = node->GetNext()) {
        NativeCoroutine* coroutine = node->GetData();
        if (coroutine->enumerator.GetObject().Get() == target) {
            RemoveCoroutine(coroutine);
            return;
        }
    }
}

void ScriptBehaviour::StopCoroutineByRecord(NativeCoroutine* coroutine) {
    if (coroutine == nullptr)
        return;
    if (DelayedCallManager* manager = FindDelayedCallManager())
        manager->CancelCallDelayed(GetInstanceID(), &CoroutineContinue, &MatchRecord, coroutine);
    // The caller's handle keeps the record allocated. A record of another behaviour is taken off its owner too;
    // that owner's pending resume then ends as a continue failure. An ended record is out of every list already.
    RemoveCoroutine(coroutine);
}

void ScriptBehaviour::StopAllCoroutines() {
    if (m_Coroutines.empty())
        return;
    if (DelayedCallManager* manager = FindDelayedCallManager())
        manager->CancelCallDelayed(GetInstanceID(), &CoroutineContinue, nullptr, nullptr);
    CancelWaitForDownload(GetInstanceID(), nullptr);
    while (ListNode<NativeCoroutine>* node = m_Coroutines.back())
        RemoveCoroutine(node->GetData());
}
