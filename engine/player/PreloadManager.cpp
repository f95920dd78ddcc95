#include "engine/player/PreloadManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "engine/player/PlayerHooks.h"
#include "engine/serialize/PersistentManager.h"

namespace {

PreloadManager* gPreloadManager = nullptr;
PreloadMainThreadStepFunction gMainThreadStep = nullptr;
PreloadTextureUploadFunction gTextureUpload = nullptr;
PreloadDeviceGenerationFunction gDeviceGeneration = nullptr;

constexpr uint32_t kPreloadThreadStackSize = 0x80000;
constexpr size_t kPreloadTempAllocatorSize = 0x40000;
constexpr double kWaitForAllSleep = 0.02;
constexpr double kLockPreloadingSleep = 0.004;
constexpr double kStopSleep = 0.01;
constexpr double kDeviceGenerationYield = 0.001;
// Headless runs integrate without a time budget: the budget is real time, so a load would take more frames on a
// slower machine and the recorded frames of a road would differ from run to run.
constexpr float kUnboundedIntegrationBudget = 1e9f;

} // namespace

// --- Operations --------------------------------------------------------------------------------------------------

void UnloadUnusedAssetsOperation::IntegrateMainThread() {
    UnloadUnusedAssetsNow(true);
    SetProgress(1.0f);
    SetDone();
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation() {
    UnloadUnusedAssetsOperation* operation = TAVRO_NEW(UnloadUnusedAssetsOperation, kMemManager)();
    if (operation != nullptr)
        GetPreloadManager().AddToQueue(operation);
    return operation;
}

void SetPreloadMainThreadStepFunction(PreloadMainThreadStepFunction function) {
    gMainThreadStep = function;
}

void SetPreloadTextureUploadFunction(PreloadTextureUploadFunction function) {
    gTextureUpload = function;
}

void UploadQueuedTextures() {
    if (gTextureUpload != nullptr)
        gTextureUpload();
}

void SetPreloadDeviceGenerationFunction(PreloadDeviceGenerationFunction function) {
    gDeviceGeneration = function;
}

// --- Manager -----------------------------------------------------------------------------------------------------

PreloadManager::PreloadManager() {
    m_Thread.SetName("TavroPreload");
    m_NotStarted.emplace(m_Worker);
}

PreloadManager::~PreloadManager() {
    Stop();
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation) {
    if (operation == nullptr)
        return;
    operation->Retain();
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_Queue.push_back(operation);
        m_QueuedWork.emplace_back("loading operation", m_Worker);
    }
    m_QueueSemaphore.Signal();
    // A virtual clock lets a running loading thread take the operation to its first stop before the caller goes
    // on: a script that queues a load and reads its progress in the same frame must not read how far the thread got
    // in real time.
    SyncBackgroundWork();
}

void PreloadManager::SetThreadPriority(int32_t priority) {
    m_ThreadPriority.store(priority, std::memory_order_relaxed);
    m_Thread.SetPriority(priority);
}

float PreloadManager::IntegrationBudgetForPriority(int32_t priority) {
    switch (priority) {
    case Thread::kLowPriority:
        return 0.002f;
    case Thread::kNormalPriority:
        return 0.010f;
    case Thread::kHighPriority:
        return 0.050f;
    default:
        return 0.004f;
    }
}

int32_t PreloadManager::ThreadEntry(void* self) {
    PreloadManager* manager = static_cast<PreloadManager*>(self);
    // Reading a level builds large temporary structures: the loading thread gets a bigger temporary buffer than the
    // other threads, before it holds any temporary block.
    GetMemoryManager().SetTempAllocatorSize(kPreloadTempAllocatorSize);
    const PlayerHooks& hooks = GetPlayerHooks();
    const bool attached = manager->m_ScriptDomain != 0 && hooks.attachScriptThread != nullptr;
    if (attached)
        hooks.attachScriptThread(manager->m_ScriptDomain);
    manager->m_Worker.BindThisThread();
    manager->RunLoadingThread();
    if (attached && hooks.detachScriptThread != nullptr)
        hooks.detachScriptThread();
    // Queued operations wait for a step to start the thread again.
    std::lock_guard<std::mutex> lock(manager->m_QueueMutex);
    if (!manager->m_NotStarted.has_value())
        manager->m_NotStarted.emplace(manager->m_Worker);
    return 0;
}

void PreloadManager::RunLoadingThread() {
    for (;;) {
        PreloadManagerOperation* operation = nullptr;
        std::optional<BackgroundWork> working;
        {
            std::unique_lock<std::mutex> lock(m_QueueMutex);
            if (m_QuitRequested)
                return;
            if (m_Queue.empty()) {
                // The count starts again from 0 (posts for work already taken are stale), then the thread sleeps
                // until something is queued. Drained rather than made anew: a poster may be posting right now.
                while (m_QueueSemaphore.TryWait()) {
                }
                lock.unlock();
                m_QueueSemaphore.WaitForSignal();
                continue;
            }
            // Highest priority first; the strict comparison keeps queue order among equals.
            auto best = m_Queue.begin();
            for (auto it = m_Queue.begin() + 1; it != m_Queue.end(); ++it) {
                if ((*it)->GetPriority() > (*best)->GetPriority())
                    best = it;
            }
            operation = *best;
            m_Queue.erase(best);
            m_Current = operation;
            if (!m_QueuedWork.empty()) {
                working.emplace(std::move(m_QueuedWork.back()));
                m_QueuedWork.pop_back();
            }
        }

        m_IntegrationMutex.Lock();
        operation->Perform();
        if (operation->HasIntegrateMainThread()) {
            // Published before the integration lock goes: whoever finds the lock free (LockPreloading, a step)
            // finds the operation waiting, never a performed operation in neither state.
            {
                std::lock_guard<std::mutex> handOff(m_HandOffMutex);
                m_Waiting = operation;
            }
            // The lock goes before the work counts as settled: a main thread that saw it settle and then asks for
            // the lock (an asset bundle's unloading) gets it at once, instead of stepping the queue once more and
            // integrating the next operation in the same frame whenever this thread was a moment late.
            m_IntegrationMutex.Unlock();
            // Suspended under the hand-off lock while the operation still waits, so a main thread that saw the work
            // settle finds it; the main thread resumes the count when it integrates, before this thread wakes. One
            // the main thread integrated in the moment since it was published is not waited for as suspended.
            std::optional<BackgroundWorkAwaitsMainThread> awaiting;
            {
                std::lock_guard<std::mutex> handOff(m_HandOffMutex);
                if (m_Waiting == operation) {
                    awaiting.emplace();
                    m_WaitingWork = &*awaiting;
                }
            }
            m_IntegrationSemaphore.WaitForSignal();
            {
                std::lock_guard<std::mutex> handOff(m_HandOffMutex);
                m_WaitingWork = nullptr;
            }
            m_IntegrationMutex.Lock();
        }
        {
            std::lock_guard<std::mutex> lock(m_QueueMutex);
            m_Completed.push_back(operation);
            m_Current = nullptr;
        }
        m_IntegrationMutex.Unlock();
        working.reset();
    }
}

void PreloadManager::UpdatePreloadingSingleStep(bool forceIntegration) {
    if (gDeviceGeneration != nullptr && YieldsForDeviceGeneration(gDeviceGeneration()))
        Thread::Sleep(kDeviceGenerationYield);
    bool startThread = false;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        startThread = !m_Stopping && !m_Thread.IsRunning() && !m_Queue.empty();
        if (startThread) {
            m_QuitRequested = false;
            m_NotStarted.reset();
        }
    }
    if (startThread) {
        const PlayerHooks& hooks = GetPlayerHooks();
        m_ScriptDomain = hooks.getScriptDomain != nullptr ? hooks.getScriptDomain() : 0;
        m_Thread.SetPriority(GetThreadPriority());
        m_Thread.Run(&PreloadManager::ThreadEntry, this, kPreloadThreadStackSize);
    }

    // A virtual clock (headless player) waits for the loading thread before each look at its results, so what a
    // step finds does not depend on how far the thread got in real time.
    const bool waits = BackgroundWorkWaits();
    SyncBackgroundWork();
    UploadQueuedTextures();
    if (gMainThreadStep != nullptr)
        gMainThreadStep(forceIntegration);

    if (PersistentManager* persistentManager = GetPersistentManager())
        persistentManager->IntegrateThreadedObjectsWithTimeout(
            waits ? kUnboundedIntegrationBudget : IntegrationBudgetForPriority(GetThreadPriority()), waits);

    SyncBackgroundWork();
    PreloadManagerOperation* waiting = nullptr;
    {
        std::lock_guard<std::mutex> handOff(m_HandOffMutex);
        waiting = m_Waiting;
    }
    if (waiting != nullptr && waiting != m_IntegratingOnMain &&
        (forceIntegration || waiting->GetAllowSceneActivation())) {
        m_IntegratingOnMain = waiting;
        waiting->IntegrateMainThread();
        m_IntegratingOnMain = nullptr;
        {
            std::lock_guard<std::mutex> handOff(m_HandOffMutex);
            m_Waiting = nullptr;
            if (m_WaitingWork != nullptr)
                m_WaitingWork->Resume();
        }
        m_IntegrationSemaphore.Signal();
        SyncBackgroundWork();
    }

    ProcessCompleted();
}

PreloadManagerOperation* PreloadManager::GetWaitingOperation() {
    std::lock_guard<std::mutex> handOff(m_HandOffMutex);
    return m_Waiting;
}

void PreloadManager::ProcessCompleted() {
    std::vector<PreloadManagerOperation*> completed;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        completed.swap(m_Completed);
    }
    // Outside the lock: the callbacks run script code, which may queue further operations.
    for (PreloadManagerOperation* operation : completed) {
        operation->InvokeCoroutine();
        operation->Release();
    }
}

bool PreloadManager::AnyMustCompleteNextFrame() {
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    if (m_Current != nullptr && m_Current->MustCompleteNextFrame())
        return true;
    return std::any_of(m_Queue.begin(), m_Queue.end(),
                       [](PreloadManagerOperation* operation) { return operation->MustCompleteNextFrame(); });
}

void PreloadManager::UpdatePreloading() {
    if (AnyMustCompleteNextFrame())
        WaitForAllAsyncOperationsToComplete();
    else
        UpdatePreloadingSingleStep(false);
}

void PreloadManager::WaitForAllAsyncOperationsToComplete() {
    while (IsLoadingOrQueued()) {
        // Forced: an operation held back from activation would otherwise keep the loading thread (and this loop)
        // waiting forever.
        UpdatePreloadingSingleStep(true);
        PersistentManager* persistentManager = GetPersistentManager();
        if (persistentManager == nullptr || !persistentManager->HasPendingObjects())
            Thread::Sleep(kWaitForAllSleep);
    }
    // The last operation may have completed after the final step.
    ProcessCompleted();
}

bool PreloadManager::IsLoadingOrQueued() {
    if (IsPerforming())
        return true;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::LockPreloading() {
    while (!m_IntegrationMutex.TryLock()) {
        UpdatePreloadingSingleStep(false);
        Thread::Sleep(kLockPreloadingSleep);
    }
}

void PreloadManager::UnlockPreloading() {
    m_IntegrationMutex.Unlock();
}

void PreloadManager::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_QuitRequested = true;
        m_Stopping = true;
    }
    m_QueueSemaphore.Signal();
    while (m_Thread.IsRunning()) {
        // The operation in hand finishes; one waiting for integration is integrated, forced.
        UpdatePreloadingSingleStep(true);
        m_QueueSemaphore.Signal();
        Thread::Sleep(kStopSleep);
    }
    m_Thread.WaitForExit(false);
    ProcessCompleted();

    std::vector<PreloadManagerOperation*> queued;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        queued.swap(m_Queue);
        m_QueuedWork.clear();
    }
    for (PreloadManagerOperation* operation : queued) {
        operation->CleanupCoroutine();
        operation->Release();
    }
    m_ScriptDomain = 0;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_Stopping = false;
}

PreloadManager& GetPreloadManager() {
    if (gPreloadManager == nullptr)
        gPreloadManager = TAVRO_NEW(PreloadManager, kMemManager)();
    return *gPreloadManager;
}

void ReleasePreloadManager() {
    if (gPreloadManager == nullptr)
        return;
    PreloadManager* manager = gPreloadManager;
    gPreloadManager = nullptr;
    TAVRO_DELETE(manager, kMemManager);
}

void StopPreloadManager() {
    if (gPreloadManager != nullptr)
        gPreloadManager->Stop();
}
