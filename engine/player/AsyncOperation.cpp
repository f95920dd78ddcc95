/*
 * Keeps the reference count, the progress value and the single coroutine callback that operations
 * share. Release deletes the operation when the count runs out, while InvokeCoroutine and
 * CleanupCoroutine each consume the callback, one resuming the coroutine and the other only
 * freeing its record. The hooks at the end let core code reach two of these calls through plain
 * function pointers.
 */
#include "engine/player/AsyncOperation.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/managers/UserAuthorizationState.h"

// The count starts at 1, which is the creator's own reference, so a creator calls Release without
// a Retain before it.
AsyncOperation::AsyncOperation() : m_RefCount(1) {}

AsyncOperation::~AsyncOperation() = default;

float AsyncOperation::ReadProgress() const {
    // atomic_ref needs a non-const object, hence the cast; the value is only read.
    return std::atomic_ref<float>(const_cast<float&>(m_Progress)).load(std::memory_order_relaxed);
}

void AsyncOperation::SetProgress(float progress) {
    std::atomic_ref<float>(m_Progress).store(progress, std::memory_order_relaxed);
}

void AsyncOperation::Retain() {
    m_RefCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release() {
    // fetch_sub returns the count before the subtraction, so 1 means this call dropped the last
    // reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1) {
        // Every operation is made with TAVRO_NEW under kMemManager (see the derived classes' factories).
        TAVRO_DELETE(this, kMemManager);
    }
}

void AsyncOperation::SetCoroutineCallback(CoroutineFunction function, Object* behaviour, void* data,
                                          CleanupFunction cleanup) {
    m_CoroutineFunction = function;
    m_WaitingBehaviour = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_CoroutineData = data;
    m_CleanupFunction = cleanup;
}

void AsyncOperation::InvokeCoroutine() {
    // The function pointer alone marks a callback as present.
    if (m_CoroutineFunction == nullptr)
        return;
    // Cleared before anything runs: the resumed coroutine may yield this operation again.
    const CoroutineFunction function = m_CoroutineFunction;
    const CleanupFunction cleanup = m_CleanupFunction;
    void* data = m_CoroutineData;
    const int32_t behaviourID = m_WaitingBehaviour;
    m_CoroutineFunction = nullptr;
    m_CleanupFunction = nullptr;
    m_CoroutineData = nullptr;
    m_WaitingBehaviour = 0;
    // From here only the local copies are used, so a callback set by the resumed coroutine keeps
    // its own data and clean-up.
    if (Object* behaviour = Object::IDToPointer(behaviourID))
        function(behaviour, data);
    if (cleanup != nullptr)
        cleanup(data);
}

void AsyncOperation::CleanupCoroutine() {
    if (m_CoroutineFunction == nullptr)
        return;
    const CleanupFunction cleanup = m_CleanupFunction;
    void* data = m_CoroutineData;
    m_CoroutineFunction = nullptr;
    m_CleanupFunction = nullptr;
    m_CoroutineData = nullptr;
    m_WaitingBehaviour = 0;
    if (cleanup != nullptr)
        cleanup(data);
}

void InstallAsyncOperationCompletionHooks() {
    AsyncOperationCompletionHooks hooks;
    hooks.invokeCoroutine = [](AsyncOperation* operation) { operation->InvokeCoroutine(); };
    hooks.release = [](AsyncOperation* operation) { operation->Release(); };
    SetAsyncOperationCompletionHooks(&hooks);
}
