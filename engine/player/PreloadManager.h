#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/threads/BackgroundWork.h"
#include "engine/core/threads/Mutex.h"
#include "engine/core/threads/Semaphore.h"
#include "engine/core/threads/Thread.h"
#include "engine/player/AsyncOperation.h"

// An operation run by the preload manager: one step on the loading thread, then (optionally) one on the main
// thread between frames. It reports the priority, done flag and progress every operation carries.
class PreloadManagerOperation : public AsyncOperation {
public:
    bool IsDone() const override { return ReadDone(); }
    float GetProgress() const override { return ReadProgress(); }
    int32_t GetPriority() const override { return ReadPriority(); }
    void SetPriority(int32_t priority) override { WritePriority(priority); }

    // Loading thread.
    virtual void Perform() = 0;
    // Main thread, once Perform returned and the operation may be integrated.
    virtual void IntegrateMainThread() = 0;
    virtual bool HasIntegrateMainThread() const { return true; }
    // Makes the player loop wait for every operation before the next frame.
    virtual bool MustCompleteNextFrame() const { return false; }
};

// Unloads unused assets on the main thread when the queue reaches it, so the run never overlaps a load.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation {
public:
    void Perform() override {}
    void IntegrateMainThread() override;
};

// Main-thread work the loading queue drives every step besides uploading textures and integrating objects (the
// procedural-material queue, once it exists). Installed by their subsystems; null does nothing.
using PreloadMainThreadStepFunction = void (*)(bool forceIntegration);
void SetPreloadMainThreadStepFunction(PreloadMainThreadStepFunction function);

// Uploads the textures the loading thread queued for the device. Installed by the texture subsystem; null does
// nothing. Every loading step runs it before its main-thread step, and a level's integration again first.
using PreloadTextureUploadFunction = void (*)();
void SetPreloadTextureUploadFunction(PreloadTextureUploadFunction function);
void UploadQueuedTextures();

// The platform's device generation code, asked at every loading step: on two device generations the main thread
// yields 1 ms per step so the loading thread gets the core. Installed by the host shell; null never yields.
using PreloadDeviceGenerationFunction = int32_t (*)();
void SetPreloadDeviceGenerationFunction(PreloadDeviceGenerationFunction function);

// The background loading queue: one thread ("TavroPreload", started by the first step that finds queued work)
// performs operations one at a time, highest priority first and in queue order among equals; the main thread
// integrates each finished one between frames and runs the completion callbacks.
//
// When the clock waits for background work (headless player), each step waits for the loading thread to reach a
// point where it waits for the main thread (or has nothing to do) before it integrates, hands an operation back or
// runs completions, and integrates without a time budget: a load then takes the same frames on any machine.
//
// Locks: the loading thread takes the queue lock briefly to pick an operation, then holds the integration lock
// for the whole Perform (releasing it while it waits to be integrated) and takes the queue lock inside it to
// complete. Wake-ups go through two semaphores: the queue semaphore, posted when work is queued (or the thread is
// asked to quit), and the integration semaphore, posted once the main thread has integrated the operation the
// thread waits for. A post made before the thread waits is kept in the count, so it is never lost.
class PreloadManager {
public:
    PreloadManager();
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference and appends the operation.
    void AddToQueue(PreloadManagerOperation* operation);
    // Once per frame: waits for everything when an operation must complete next frame, else one step.
    void UpdatePreloading();
    void UpdatePreloadingSingleStep(bool forceIntegration);
    // Steps until nothing is loading or queued. An operation that waits for integration with its scene
    // activation held back is integrated anyway: waiting for all operations must end.
    void WaitForAllAsyncOperationsToComplete();
    bool IsLoadingOrQueued();
    // The loading thread holds the integration lock (an operation is performing).
    bool IsPerforming() { return m_IntegrationMutex.IsLocked(); }
    // Main-thread exclusion against the loading thread: steps until no operation is performing.
    void LockPreloading();
    void UnlockPreloading();

    // The priority the loading thread runs at (0 low, 1 below normal, 2 normal, 4 high); it also sets the time
    // budget for integrating loaded objects each frame.
    int32_t GetThreadPriority() const { return m_ThreadPriority.load(std::memory_order_relaxed); }
    void SetThreadPriority(int32_t priority);
    // Seconds of main-thread integration per step for a priority: 0 → 2 ms, 1 → 4 ms, 2 → 10 ms, 4 → 50 ms.
    static float IntegrationBudgetForPriority(int32_t priority);
    // Whether a loading step on a device of this generation code starts with the 1 ms yield.
    static bool YieldsForDeviceGeneration(int32_t generation) { return generation == 3 || generation == 8; }

    // Stops the thread (integrating what waits, forced), runs the completions of finished operations and cleans
    // up every operation still queued without performing it. The manager stays usable: the next queued
    // operation starts the thread again.
    void Stop();
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }
    // True while Stop runs (main thread, which is the only writer).
    bool IsStopping() const { return m_Stopping; }
    uintptr_t GetScriptDomain() const { return m_ScriptDomain; }
    // The performed operation that waits for its main-thread integration, or null.
    PreloadManagerOperation* GetWaitingOperation();

private:
    static int32_t ThreadEntry(void* self);
    void RunLoadingThread();
    void ProcessCompleted();
    bool AnyMustCompleteNextFrame();

    Thread m_Thread;
    std::atomic<int32_t> m_ThreadPriority{Thread::kBelowNormalPriority};
    // The script domain the loading thread attaches to, remembered when a step starts the thread; 0 while stopped.
    uintptr_t m_ScriptDomain = 0;

    std::mutex m_QueueMutex;
    Semaphore m_QueueSemaphore; // work queued or quit requested
    bool m_QuitRequested = false;
    bool m_Stopping = false; // no thread is started while Stop runs
    std::vector<PreloadManagerOperation*> m_Queue;
    // One per queued operation (they are alike: the thread takes any one with the operation it picks), so that the
    // virtual clock waits for queued work from the moment it is queued.
    std::vector<BackgroundWork> m_QueuedWork;
    // The loading thread's tokens; suspended while the thread is not running (only a step starts it).
    BackgroundWorker m_Worker;
    std::optional<BackgroundWorkAwaitsMainThread> m_NotStarted; // under m_QueueMutex
    PreloadManagerOperation* m_Current = nullptr;
    std::vector<PreloadManagerOperation*> m_Completed;

    Mutex m_IntegrationMutex; // held by the loading thread while it performs
    std::mutex m_HandOffMutex;
    Semaphore m_IntegrationSemaphore;             // the main thread integrated the waiting operation
    PreloadManagerOperation* m_Waiting = nullptr; // under m_HandOffMutex
    // The operation the main thread is integrating (main thread only). Script code its integration runs can step the
    // manager again (a bundle's unload locks preloading, and that lock steps while the loading thread still holds
    // the integration lock in the instant after its hand-off); that nested step must not integrate it a second time.
    PreloadManagerOperation* m_IntegratingOnMain = nullptr;
    BackgroundWorkAwaitsMainThread* m_WaitingWork = nullptr; // under m_HandOffMutex: the loading thread's wait
};

// The process's manager, made on first use; Release stops and deletes it, Stop only stops it.
PreloadManager& GetPreloadManager();
void ReleasePreloadManager();
void StopPreloadManager();

// Queues an unload of unused assets; the caller owns the returned reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation();
