#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/memory/MemoryLabels.h"

class Object;

// Work that finishes later than the call that started it (level loads, unloading unused assets, cached web
// streams). Reference-counted: the starter, the loading queue and a waiting script coroutine each hold their own
// reference, and the last release deletes the operation on whatever thread it happens. A script coroutine that
// yields the operation is resumed through the one coroutine callback when the owner completes it.
class AsyncOperation {
public:
    // Resumes the waiting coroutine of `behaviour`; `data` is the coroutine's record.
    using CoroutineFunction = void (*)(Object* behaviour, void* data);
    // Releases the coroutine's record; runs whether or not the coroutine was resumed.
    using CleanupFunction = void (*)(void* data);

    AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // Atomic, with full barriers; the release that reaches 0 deletes the operation.
    void Retain();
    void Release();
    int32_t GetRetainCount() const { return m_RefCount.load(std::memory_order_acquire); }

    // Main thread only. The behaviour is kept as its instance ID, so a destroyed behaviour is noticed; all four
    // empty detaches a waiting coroutine without running anything.
    void SetCoroutineCallback(CoroutineFunction function, Object* behaviour, void* data, CleanupFunction cleanup);
    bool HasCoroutineCallback() const { return m_CoroutineFunction != nullptr; }
    int32_t GetWaitingBehaviourInstanceID() const { return m_WaitingBehaviour; }
    // On completion: resumes the coroutine when its behaviour still exists, runs the clean-up either way and
    // clears the callback, so a second call does nothing.
    void InvokeCoroutine();
    // Runs the clean-up without resuming the coroutine and clears the callback.
    void CleanupCoroutine();

    // The virtual operations in their slot order: the destructor first.
protected:
    // Only Release deletes an operation.
    virtual ~AsyncOperation();
    template <typename T> friend void TavroDeleteObject(T* pointer, MemLabelId label);

public:
    virtual bool IsDone() const = 0;
    virtual float GetProgress() const = 0;
    virtual int32_t GetPriority() const { return 0; }
    virtual void SetPriority(int32_t) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

protected:
    // The priority, done flag and progress every operation carries; the queued operations report through them.
    // Done is published after progress with release order, so a reader that sees done sees the final progress.
    int32_t ReadPriority() const { return m_Priority.load(std::memory_order_relaxed); }
    void WritePriority(int32_t priority) { m_Priority.store(priority, std::memory_order_relaxed); }
    bool ReadDone() const { return m_Done.load(std::memory_order_acquire); }
    void SetDone() { m_Done.store(true, std::memory_order_release); }
    float ReadProgress() const;
    void SetProgress(float progress);
    // The address a loading progress record writes the progress through (atomically).
    float* GetProgressTarget() { return &m_Progress; }

private:
    std::atomic<int32_t> m_RefCount;
    CoroutineFunction m_CoroutineFunction = nullptr;
    CleanupFunction m_CleanupFunction = nullptr;
    void* m_CoroutineData = nullptr;
    int32_t m_WaitingBehaviour = 0;
    std::atomic<int32_t> m_Priority{0};
    std::atomic<bool> m_Done{false};
    float m_Progress = 0.0f; // read and written through std::atomic_ref
};

// Lets the core's user-authorization record complete and release the operation a request waits on.
void InstallAsyncOperationCompletionHooks();
