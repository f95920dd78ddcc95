#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/threads/Mutex.h"
#include "engine/core/threads/Semaphore.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/material/SubstanceInput.h"

class ProceduralMaterial;
class Thread;
struct ProcTexContext;

// One unit of work for one material: input values to apply before generating (by name; a later value replaces an
// earlier one) and, once the worker has run, one generated image per output texture.
struct SubstanceJob {
    explicit SubstanceJob(ProceduralMaterial* m) : material(m) {}
    ProceduralMaterial* material;
    std::map<std::string, SubstanceValue> inputs;
    std::map<ProceduralTexture*, GeneratedTextureData> textures;
};

// A waiting loader's progress record (the persistent manager's).
struct LoadProgress;

// The one processing system of procedural materials: a worker thread that links materials and generates their
// textures through the procedural-texture kit, fed by the main thread (loading, input changes, animation, rebuild
// requests) and the loading thread, with finished images integrated on the main thread by Update (at most 41 jobs
// per call). GetSubstanceSystem answers null until CreateSubstanceSystem runs: the player loop skips its update then.
//
// Lock order: m_AnimatedLock, the input-value lock (GetSubstanceInputLock), then m_StagedLock before m_RebuildLock;
// m_AnimatedLock, m_RemovalLock, m_QueueLock; the worker's m_RemovalLock, the input-value lock, m_QueueLock (while
// it links the queued materials together). Generated images are uploaded outside every lock.
class SubstanceSystem {
public:
    static constexpr int kIntegrationBudget = 40;

    SubstanceSystem();
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    void Update(bool quitting);
    bool IsIdle() const;
    bool IsBatchProcessed();
    void WaitFinished(LoadProgress* progress);

    void QueueInput(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value);
    void QueueRebuild(ProceduralMaterial* material);
    void QueueLoading(ProceduralMaterial* material);
    void AddAnimated(ProceduralMaterial* material);
    void RemoveMaterial(ProceduralMaterial* material);
    void RemoveTexture(ProceduralTexture* texture);

    ProcTexContext* GetContext() const { return m_Context; }
    int32_t GetLoadBatch() const { return m_LoadBatch; }
    void BeginLoadBatch() { ++m_LoadBatch; }

    // Test views.
    size_t GetStagedJobCount();
    size_t GetRebuildJobCount();
    size_t GetResultJobCount();
    size_t GetLoadQueueSize();
    const SubstanceJob* FindRebuildJob(ProceduralMaterial* material);
    // Puts a finished job on the result list (the worker's hand-over; tests use it to feed integration).
    void AddResultJob(SubstanceJob* job);
    // Stops the worker from taking work (tests that inspect the queues); Resume lets it go on.
    void PauseWorker(bool paused) { m_WorkerPaused = paused; }

private:
    static int32_t WorkerEntry(void* userData);
    void WorkerLoop();
    void PackQueuedLoads();
    bool ProcessOneLoad();
    bool ProcessOneRebuild();
    void Generate(SubstanceJob* job);
    static void DeleteJob(SubstanceJob* job);

    ProcTexContext* m_Context = nullptr;
    int32_t m_LoadBatch = 0;
    std::list<SubstanceJob*> m_StagedJobs;
    Mutex m_StagedLock;
    std::list<SubstanceJob*> m_RebuildJobs;
    Mutex m_RebuildLock;
    std::list<SubstanceJob*> m_ResultJobs;
    Mutex m_ResultLock;
    std::vector<ProceduralMaterial*> m_LoadQueue;
    Mutex m_QueueLock;
    SubstanceJob* m_CurrentJob = nullptr;
    uint64_t m_CurrentSerial = 0; // counts the jobs made current, so that a wait can tell one from the next
    Mutex m_CurrentLock;
    ProceduralMaterial* m_WorkerMaterial = nullptr;
    Mutex m_WorkerMaterialLock;
    Mutex m_RemovalLock;
    std::vector<ProceduralMaterial*> m_AnimatedMaterials;
    Mutex m_AnimatedLock;
    bool m_Waiting = false;
    Semaphore m_Semaphore;
    std::atomic<int32_t> m_WorkerSignalled{0};
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_WorkerPaused{false};
    Thread* m_Worker = nullptr;
};

SubstanceSystem* GetSubstanceSystem();
// Creates the system with its kit context and worker and installs the player loop's per-frame update; Destroy
// stops the worker and removes the hook.
void CreateSubstanceSystem();
void DestroySubstanceSystem();
