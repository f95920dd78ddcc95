/*
 * Generates the textures of procedural materials on one worker thread and uploads the results from
 * Update. A material without a kit handle passes through the load queue to be linked and
 * generated; for a linked one, QueueInput collects values in a staged job and QueueRebuild hands
 * that job to the worker. The worker has one current job at a time and appends it to the result
 * list when finished, where Update uploads and deletes it. Each queue has its own mutex, while the
 * substance input lock is held during linking and generation. Queueing wakes nobody: Update has to
 * keep being called, both to signal the worker and to drain the results.
 */
#include "engine/render/material/SubstanceSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/threads/Thread.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/PersistentManager.h"
#include "platform/proctex/ProcTexKit.h"

namespace {

SubstanceSystem* g_SubstanceSystem = nullptr;

constexpr auto kSubstancePollInterval = std::chrono::microseconds(1000);

// Returns the first job for the material, or null. The caller must hold the lock that belongs to
// the list, since the worker changes some of these lists too.
SubstanceJob* FindSubstanceJob(const std::list<SubstanceJob*>& jobs, const ProceduralMaterial* material) {
    for (SubstanceJob* job : jobs)
        if (job->material == material)
            return job;
    return nullptr;
}

// Having a kit handle is what decides the path: without one a material goes to the load queue,
// with one it gets rebuild jobs.
bool IsLinked(const ProceduralMaterial* material) {
    return material->GetSubstanceHandle() != nullptr;
}

} // namespace

SubstanceSystem* GetSubstanceSystem() {
    return g_SubstanceSystem;
}

void CreateSubstanceSystem() {
    if (g_SubstanceSystem == nullptr)
        g_SubstanceSystem = new SubstanceSystem();
}

void DestroySubstanceSystem() {
    delete g_SubstanceSystem;
    g_SubstanceSystem = nullptr;
}

SubstanceSystem::SubstanceSystem() {
    // The context exists before the worker starts and is released only after the worker has
    // exited.
    KitCreateContext(&m_Context);
    m_Worker = new Thread();
    m_Worker->Run(&WorkerEntry, this);
}

SubstanceSystem::~SubstanceSystem() {
    // The flag is set before the signal, so a worker blocked on the semaphore wakes up and sees
    // it. A job already in progress is still finished and lands on the result list.
    m_Quit = true;
    m_Semaphore.Signal();
    m_Worker->WaitForExit(true);
    delete m_Worker;
    // With the worker gone no lock is needed. Only jobs are owned here; the load queue holds plain
    // material pointers, which are not deleted.
    for (std::list<SubstanceJob*>* jobs : {&m_StagedJobs, &m_RebuildJobs, &m_ResultJobs}) {
        for (SubstanceJob* job : *jobs)
            DeleteJob(job);
        jobs->clear();
    }
    KitReleaseContext(m_Context);
}

// A job owns the pixel buffers in its texture entries, so it must go through here rather than a
// bare delete, which would leak them. A null buffer is fine for free.
void SubstanceSystem::DeleteJob(SubstanceJob* job) {
    for (auto& entry : job->textures)
        std::free(entry.second.pixels);
    delete job;
}

bool SubstanceSystem::IsIdle() const {
    return m_LoadQueue.empty() && m_StagedJobs.empty() && m_RebuildJobs.empty() && m_ResultJobs.empty() &&
           m_CurrentJob == nullptr;
}

void SubstanceSystem::Update(bool quitting) {
    // Pending results alone also wake the worker; if it finds nothing to load or rebuild, it goes
    // back to waiting.
    if (!IsIdle()) {
        int32_t expected = 0;
        // Several updates before the worker runs post only once.
        if (m_WorkerSignalled.compare_exchange_strong(expected, 1, std::memory_order_seq_cst))
            m_Semaphore.Signal();
    }
    {
        // Staged values last only until the next Update: a QueueInput that is not followed by
        // QueueRebuild or QueueLoading before then is dropped here.
        Mutex::AutoLock lock(m_StagedLock);
        for (SubstanceJob* job : m_StagedJobs)
            DeleteJob(job);
        m_StagedJobs.clear();
    }
    // WaitFinished calls Update in a tight poll, so animation is held still while it waits.
    if (!m_Waiting && !quitting) {
        Mutex::AutoLock lock(m_AnimatedLock);
        const float time = float(GetGameTime());
        for (ProceduralMaterial* material : m_AnimatedMaterials)
            material->UpdateAnimation(time);
    }
    // Uploads are spread over several updates. The budget is tested after a job is handled, so a
    // budget of 2 allows three jobs, at 2, 1 and 0.
    for (int budget = kIntegrationBudget;; --budget) {
        SubstanceJob* job = nullptr;
        {
            Mutex::AutoLock lock(m_ResultLock);
            if (m_ResultJobs.empty())
                break;
            // The job leaves the list under the lock but is uploaded outside it, so the worker can
            // add results during a slow upload.
            job = m_ResultJobs.front();
            m_ResultJobs.pop_front();
        }
        for (auto& entry : job->textures)
            entry.first->UploadGeneratedData(entry.second);
        // This frees the buffers still held by the job's entries, so it has to come after the
        // uploads.
        DeleteJob(job);
        bool more;
        {
            Mutex::AutoLock lock(m_ResultLock);
            more = !m_ResultJobs.empty();
        }
        if (budget == 0 || !more)
            break;
    }
    if (quitting) {
        Mutex::AutoLock lock(m_RebuildLock);
        for (SubstanceJob* job : m_RebuildJobs)
            DeleteJob(job);
        m_RebuildJobs.clear();
    }
}

// Looks through the lists in the order work travels: load queue, staged, rebuild, current,
// results. A job that moves forward during the check is then met again further on; checking
// results before the current job could miss one that finishes in between.
bool SubstanceSystem::IsBatchProcessed() {
    const int32_t batch = m_LoadBatch;
    auto ofBatch = [batch](const ProceduralMaterial* material) { return material->GetLoadBatch() == batch; };
    auto jobOfBatch = [&](const SubstanceJob* job) { return ofBatch(job->material); };
    {
        Mutex::AutoLock lock(m_QueueLock);
        if (std::any_of(m_LoadQueue.begin(), m_LoadQueue.end(), ofBatch))
            return false;
    }
    {
        Mutex::AutoLock lock(m_StagedLock);
        if (std::any_of(m_StagedJobs.begin(), m_StagedJobs.end(), jobOfBatch))
            return false;
    }
    {
        Mutex::AutoLock lock(m_RebuildLock);
        if (std::any_of(m_RebuildJobs.begin(), m_RebuildJobs.end(), jobOfBatch))
            return false;
    }
    {
        Mutex::AutoLock lock(m_CurrentLock);
        if (m_CurrentJob != nullptr && jobOfBatch(m_CurrentJob))
            return false;
    }
    Mutex::AutoLock lock(m_ResultLock);
    return std::none_of(m_ResultJobs.begin(), m_ResultJobs.end(), jobOfBatch);
}

// Blocks until no list holds work of the current load batch, the result list included. On the main
// thread it runs Update itself, which signals the worker and uploads; on another thread it only
// sleeps, so the main thread must keep updating or the wait does not end.
void SubstanceSystem::WaitFinished(LoadProgress* progress) {
    m_Waiting = true;
    size_t queued;
    {
        Mutex::AutoLock lock(m_QueueLock);
        queued = m_LoadQueue.size();
    }
    // The total is added to, not set, so one progress object can span several waits.
    if (progress != nullptr)
        progress->total += float(queued);
    while (!IsBatchProcessed()) {
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        if (progress != nullptr) {
            size_t now;
            {
                Mutex::AutoLock lock(m_QueueLock);
                now = m_LoadQueue.size();
            }
            // Progress is the number of materials that left the load queue since the last poll.
            // With 4 queued and 3 left, done becomes 1 of 4, and a share of 0.5 puts 0.125 in the
            // target. The cap keeps done from passing the total.
            progress->done = std::min(progress->done + float(queued) - float(now), progress->total);
            if (progress->target != nullptr)
                *progress->target =
                    progress->total == 0.0f ? 1.0f : progress->done * progress->share / progress->total;
            queued = now;
        }
        std::this_thread::sleep_for(kSubstancePollInterval);
    }
    m_Waiting = false;
}

// Finds where a new value must go so that the next generation sees it: straight into an unlinked
// material, into a job that already waits, or into a new staged job. A broken material ignores it.
// Within a job a later value for the same name replaces the earlier one.
void SubstanceSystem::QueueInput(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value) {
    if (material->IsBroken())
        return;
    if (!IsLinked(material)) {
        SubstanceValue copy = value;
        material->ApplyInput(name, copy);
        return;
    }
    {
        // A job that already waits for the worker comes first, so the value joins that generation
        // and needs no second rebuild.
        Mutex::AutoLock lock(m_RebuildLock);
        if (SubstanceJob* job = FindSubstanceJob(m_RebuildJobs, material)) {
            job->inputs[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_StagedLock);
        if (SubstanceJob* job = FindSubstanceJob(m_StagedJobs, material)) {
            job->inputs[name] = value;
            return;
        }
    }
    {
        // A material can be linked and still be queued, because PackQueuedLoads links it before
        // ProcessOneLoad takes it. Its first generation is still to come, so the value is applied
        // directly; the queue lock keeps the worker from taking the material meanwhile.
        Mutex::AutoLock lock(m_QueueLock);
        if (std::find(m_LoadQueue.begin(), m_LoadQueue.end(), material) != m_LoadQueue.end()) {
            SubstanceValue copy = value;
            material->ApplyInput(name, copy);
            return;
        }
    }
    // The worker does not look at staged jobs, so several inputs can gather here until
    // QueueRebuild releases them as one generation.
    auto* job = new SubstanceJob(material);
    job->inputs[name] = value;
    Mutex::AutoLock lock(m_StagedLock);
    m_StagedJobs.push_back(job);
}

void SubstanceSystem::QueueRebuild(ProceduralMaterial* material) {
    if (material->IsBroken())
        return;
    if (!IsLinked(material)) {
        const int32_t behavior = material->GetLoadingBehavior();
        if (GameObject::IsWorldPlaying() && (behavior == 0 || behavior == 5))
            material->SetFlag(ProceduralMaterial::kFlagRequestedWhileIdle);
        QueueLoading(material);
        return;
    }
    {
        // One waiting job per material is enough: it has not been generated yet, and QueueInput
        // adds later values to it.
        Mutex::AutoLock lock(m_RebuildLock);
        if (FindSubstanceJob(m_RebuildJobs, material) != nullptr)
            return;
    }
    {
        Mutex::AutoLock staged(m_StagedLock);
        if (SubstanceJob* job = FindSubstanceJob(m_StagedJobs, material)) {
            m_StagedJobs.remove(job);
            // The rebuild lock is taken while the staged lock is still held, so anyone who checks
            // staged and then rebuild jobs cannot miss the job during the move.
            Mutex::AutoLock rebuild(m_RebuildLock);
            m_RebuildJobs.push_back(job);
            return;
        }
    }
    Mutex::AutoLock lock(m_RebuildLock);
    // A job without inputs still regenerates the material with the values it already has.
    m_RebuildJobs.push_back(new SubstanceJob(material));
}

// Queues a material for linking and its first generation. Broken or linked materials and ones
// already queued are left alone, so repeated calls are harmless.
void SubstanceSystem::QueueLoading(ProceduralMaterial* material) {
    if (material->IsBroken() || IsLinked(material))
        return;
    {
        // The input lock comes before the list lock, as in PackQueuedLoads; nesting them the other
        // way round elsewhere could deadlock. The staged values go into the material itself, since
        // the load job created later starts without inputs.
        Mutex::AutoLock inputs(GetSubstanceInputLock());
        Mutex::AutoLock staged(m_StagedLock);
        if (SubstanceJob* job = FindSubstanceJob(m_StagedJobs, material)) {
            for (auto& entry : job->inputs) // ascending name order
                material->ApplyInput(entry.first, entry.second);
            m_StagedJobs.remove(job);
            DeleteJob(job);
        }
    }
    Mutex::AutoLock lock(m_QueueLock);
    if (std::find(m_LoadQueue.begin(), m_LoadQueue.end(), material) == m_LoadQueue.end())
        m_LoadQueue.push_back(material);
}

void SubstanceSystem::AddAnimated(ProceduralMaterial* material) {
    if ((material->GetFlags() & ProceduralMaterial::kFlagAnimated) == 0)
        return;
    // A duplicate entry would make Update animate the material twice per call.
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(material);
}

// Follows the path of work downstream: load queue, rebuild jobs, current job, results. Whatever
// the worker takes during the early steps is then caught by the later ones. The caller must not
// hold the substance input lock, which the worker needs to finish its job, and must not be the
// worker itself, or the wait may never end.
void SubstanceSystem::RemoveMaterial(ProceduralMaterial* material) {
    if (material->GetFlags() & ProceduralMaterial::kFlagRemoved)
        return;
    if (material->GetFlags() & ProceduralMaterial::kFlagAnimated) {
        Mutex::AutoLock lock(m_AnimatedLock);
        m_AnimatedMaterials.erase(std::remove(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material),
                                  m_AnimatedMaterials.end());
    }
    {
        Mutex::AutoLock animated(m_AnimatedLock);
        // PackQueuedLoads holds the removal lock for the whole link, so this blocks until the
        // linker has finished with the material.
        Mutex::AutoLock removal(m_RemovalLock);
        Mutex::AutoLock queue(m_QueueLock);
        m_LoadQueue.erase(std::remove(m_LoadQueue.begin(), m_LoadQueue.end(), material), m_LoadQueue.end());
    }
    {
        Mutex::AutoLock lock(m_RebuildLock);
        for (auto it = m_RebuildJobs.begin(); it != m_RebuildJobs.end();) {
            if ((*it)->material == material) {
                DeleteJob(*it);
                it = m_RebuildJobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The worker may be using the kit data this material shares: wait until it is done with it.
    m_CurrentLock.Lock();
    // Sharing the same substance data is enough to wait, even if the current job belongs to
    // another material. The lock is dropped while sleeping because the worker needs it to clear
    // the current job.
    while (m_CurrentJob != nullptr && (m_CurrentJob->material == material ||
                                       m_CurrentJob->material->GetSubstanceData() == material->GetSubstanceData())) {
        m_CurrentLock.Unlock();
        std::this_thread::sleep_for(kSubstancePollInterval);
        m_CurrentLock.Lock();
    }
    m_CurrentLock.Unlock();
    {
        // Every finished job of the material goes: one left behind would upload into textures after it is gone.
        Mutex::AutoLock lock(m_ResultLock);
        while (SubstanceJob* job = FindSubstanceJob(m_ResultJobs, material)) {
            m_ResultJobs.remove(job);
            DeleteJob(job);
        }
    }
    {
        Mutex::AutoLock lock(m_WorkerMaterialLock);
        if (m_WorkerMaterial == material)
            m_WorkerMaterial = nullptr;
    }
    // Set last; a second call sees the flag and returns at the top.
    material->SetFlag(ProceduralMaterial::kFlagRemoved);
}

void SubstanceSystem::RemoveTexture(ProceduralTexture* texture) {
    if (ProceduralMaterial* material = texture->GetSubstanceMaterial())
        RemoveMaterial(material);
    // Only the first material that resolved the texture is recorded; others may list it too. None of them may
    // generate into it or hand it an image once it is gone.
    ForgetTextureInAllMaterials(texture);
    // A job generated before that (generation and forgetting both hold the input-value lock) may still be current,
    // on its way to the result list: wait until it is no longer current.
    m_CurrentLock.Lock();
    // The serial tells the job seen here from its successors. If job 7 is current, the wait ends
    // as soon as 8 starts, so a steady flow of work cannot prolong it. Zero stands for no job in
    // flight.
    const uint64_t inFlight = m_CurrentJob != nullptr ? m_CurrentSerial : 0;
    while (inFlight != 0 && m_CurrentJob != nullptr && m_CurrentSerial == inFlight) {
        m_CurrentLock.Unlock();
        std::this_thread::sleep_for(kSubstancePollInterval);
        m_CurrentLock.Lock();
    }
    m_CurrentLock.Unlock();
    Mutex::AutoLock lock(m_ResultLock);
    // Only this texture's image is dropped and freed; the job keeps its other textures for upload.
    for (SubstanceJob* job : m_ResultJobs) {
        auto it = job->textures.find(texture);
        if (it != job->textures.end()) {
            std::free(it->second.pixels);
            job->textures.erase(it);
        }
    }
}

// The counts below are snapshots: the worker or another caller may change a list as soon as the
// lock is released.
size_t SubstanceSystem::GetStagedJobCount() {
    Mutex::AutoLock lock(m_StagedLock);
    return m_StagedJobs.size();
}
size_t SubstanceSystem::GetRebuildJobCount() {
    Mutex::AutoLock lock(m_RebuildLock);
    return m_RebuildJobs.size();
}
size_t SubstanceSystem::GetResultJobCount() {
    Mutex::AutoLock lock(m_ResultLock);
    return m_ResultJobs.size();
}
size_t SubstanceSystem::GetLoadQueueSize() {
    Mutex::AutoLock lock(m_QueueLock);
    return m_LoadQueue.size();
}
const SubstanceJob* SubstanceSystem::FindRebuildJob(ProceduralMaterial* material) {
    Mutex::AutoLock lock(m_RebuildLock);
    return FindSubstanceJob(m_RebuildJobs, material);
}
// The list takes ownership of the job; Update, RemoveMaterial or the destructor deletes it later.
void SubstanceSystem::AddResultJob(SubstanceJob* job) {
    Mutex::AutoLock lock(m_ResultLock);
    m_ResultJobs.push_back(job);
}

// The worker.

int32_t SubstanceSystem::WorkerEntry(void* userData) {
    static_cast<SubstanceSystem*>(userData)->WorkerLoop();
    return 0;
}

void SubstanceSystem::WorkerLoop() {
    while (!m_Quit) {
        m_Semaphore.WaitForSignal();
        if (m_Quit)
            break;
        // Taken before looking for work, so that work queued from here on posts again.
        m_WorkerSignalled = 0;
        // A pause also ends this inner loop, and the remaining work then waits for the next
        // signal.
        while (!m_Quit && !m_WorkerPaused) {
            PackQueuedLoads();
            // Loads go first: a rebuild is tried only when the load queue is empty, and one job is
            // handled per pass so that newly queued loads are packed before the next.
            if (!ProcessOneLoad() && !ProcessOneRebuild())
                break;
        }
    }
}

void SubstanceSystem::PackQueuedLoads() {
    // The materials waiting for their first generation are linked by one call, into one kit handle, rather than one
    // link each. They stay on the load queue meanwhile (IsBatchProcessed still sees them), and RemoveMaterial waits
    // on the removal lock until the link is done, so none of them goes away under the linker. A single material is
    // left to ProcessOneLoad (a clone packed alone reuses the link its package keeps).
    Mutex::AutoLock removal(m_RemovalLock);
    Mutex::AutoLock inputs(GetSubstanceInputLock());
    std::vector<ProceduralMaterial*> batch;
    {
        // The queue lock covers only the copying, so other threads can still queue materials
        // during a long link.
        Mutex::AutoLock queue(m_QueueLock);
        for (ProceduralMaterial* material : m_LoadQueue)
            if (!material->IsBroken() && !IsLinked(material))
                batch.push_back(material);
    }
    // With three materials queued and one already linked, the other two are packed together here.
    if (batch.size() > 1)
        PackSubstances(batch);
}

bool SubstanceSystem::ProcessOneLoad() {
    SubstanceJob* job = nullptr;
    {
        // The job becomes current before the material leaves the queue, so that a material is always somewhere
        // RemoveMaterial and IsBatchProcessed look.
        Mutex::AutoLock queue(m_QueueLock);
        if (m_LoadQueue.empty())
            return false;
        job = new SubstanceJob(m_LoadQueue.front());
        Mutex::AutoLock current(m_CurrentLock);
        m_CurrentJob = job;
        ++m_CurrentSerial;
        m_LoadQueue.erase(m_LoadQueue.begin());
    }
    {
        Mutex::AutoLock inputs(GetSubstanceInputLock());
        // Usually PackQueuedLoads has linked the material already; this handles one that was
        // queued alone or arrived after the packing.
        if (!IsLinked(job->material))
            PackSubstances({job->material});
        if (!job->material->IsBroken())
            Generate(job);
    }
    // A broken material's job is passed on too, just without textures. It joins the results before
    // it stops being current, so IsBatchProcessed does not see the batch as finished too early.
    AddResultJob(job);
    Mutex::AutoLock current(m_CurrentLock);
    m_CurrentJob = nullptr;
    return true;
}

bool SubstanceSystem::ProcessOneRebuild() {
    SubstanceJob* job = nullptr;
    {
        Mutex::AutoLock rebuild(m_RebuildLock);
        if (m_RebuildJobs.empty())
            return false;
        job = m_RebuildJobs.front();
        Mutex::AutoLock current(m_CurrentLock);
        m_CurrentJob = job;
        ++m_CurrentSerial;
        // Once off the list, the job can no longer be found by QueueInput, so its inputs are fixed
        // and can be read below without the rebuild lock.
        m_RebuildJobs.pop_front();
    }
    {
        Mutex::AutoLock inputs(GetSubstanceInputLock());
        // The values reach the material only now, under the input lock, so they cannot change in
        // the middle of a generation.
        for (auto& entry : job->inputs)
            job->material->ApplyInput(entry.first, entry.second);
        if (!IsLinked(job->material) && !job->material->IsBroken())
            PackSubstances({job->material});
        if (!job->material->IsBroken())
            Generate(job);
    }
    AddResultJob(job);
    Mutex::AutoLock current(m_CurrentLock);
    m_CurrentJob = nullptr;
    return true;
}

namespace {

// An image input's texture as the kit takes it: RGBA8 rows from the top (the texture's rows run from the bottom),
// made in the input's record. The texture is found again by the input's instance ID, since the input may name
// another texture since it was resolved, or the texture may be gone. No texture, or one whose pixels cannot be read,
// clears the input's picture and the record's buffers.
int SendImageInput(ProcTexHandle* handle, const SubstanceInput& input, SubstanceImageInputRecord& record) {
    const int32_t id = input.value.texture.GetInstanceID();
    Object* object = id != 0 ? Object::IDToPointerThreadSafe(id) : nullptr;
    auto* texture = dynamic_cast<Texture2D*>(object);
    record.texture = texture;
    *record.descriptor = SubstanceImageDescriptor{};
    // The pixel count must match the stated size exactly, because the loops below index by width
    // and height.
    const bool read = texture != nullptr && texture->GetPixels32(0, record.sourcePixels) &&
                      !record.sourcePixels.empty() &&
                      record.sourcePixels.size() ==
                          size_t(texture->GetDataWidth()) * size_t(texture->GetDataHeight());
    if (!read) {
        record.sourcePixels.clear();
        record.image.clear();
        return KitSetInputImage(handle, input.internalIndex, nullptr, 0, 0);
    }
    const uint32_t width = uint32_t(texture->GetDataWidth()), height = uint32_t(texture->GetDataHeight());
    record.image.resize(record.sourcePixels.size() * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // The row index is flipped. In an image 8 wide and 4 high, output row 0 reads source
            // row 3, so x = 2 takes source pixel 3 * 8 + 2 = 26 and writes at byte 8.
            const ColorRGBA32& c = record.sourcePixels[size_t(height - 1 - y) * width + x];
            uint8_t* out = &record.image[(size_t(y) * width + x) * 4];
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        }
    *record.descriptor = SubstanceImageDescriptor{width, height, width * 4};
    return KitSetInputImage(handle, input.internalIndex, record.image.data(), width, height);
}

} // namespace

// Sends pending inputs to the kit, renders the material's outputs and stores the images in the
// job. Both callers hold the input lock. If there is no handle or rendering fails, the job stays
// without textures and Update uploads nothing for it.
void SubstanceSystem::Generate(SubstanceJob* job) {
    ProceduralMaterial* material = job->material;
    ProcTexHandle* handle = material->GetSubstanceHandle();
    if (handle == nullptr)
        return;
    // Inputs changed since the last generation, or not yet handed to this handle, go to the kit.
    std::vector<SubstanceImageInputRecord>& records = material->GetImageInputRecords();
    size_t image = 0;
    for (SubstanceInput& input : material->GetInputs()) {
        // Records follow the image inputs in order (ResolveReferences made one for each).
        SubstanceImageInputRecord* record = nullptr;
        if (input.internalType == kSubstanceInternalTypeImage) {
            if (records.size() <= image)
                records.emplace_back();
            // The counter advances for unchanged image inputs as well, before the skip below;
            // otherwise later images would use the wrong record. For inputs float, image, float,
            // image the records are 0 and 1.
            record = &records[image++];
        }
        if ((input.flags & (kSubstanceInputChanged | kSubstanceInputSendToKit)) == 0 ||
            input.internalIndex == 0xFFFFFFFFu)
            continue;
        // Starts as a failure, so an input that neither branch sends keeps its flags.
        int result = kProcTexBadArgument;
        if (record != nullptr)
            result = SendImageInput(handle, input, *record);
        else if (GetSubstanceComponentCount(input.internalType) > 0)
            result = KitSetInputValue(handle, input.internalIndex, input.value.scalar);
        // Flags are cleared only on success, so an input the kit refused is sent again at the next
        // generation.
        if (result == kProcTexOK)
            input.flags &= ~(kSubstanceInputChanged | kSubstanceInputSendToKit);
    }
    // Only this material's outputs: the handle may hold those of every material linked with it.
    std::vector<uint32_t> outputs;
    for (ProceduralTexture* texture : material->GetTextures())
        if (texture != nullptr)
            outputs.push_back(texture->GetLinkedOutputUID());
    std::vector<ProcTexImage> images(outputs.size());
    uint32_t count = 0;
    if (KitRenderOutputsOf(handle, outputs.data(), uint32_t(outputs.size()), images.data(), &count) != kProcTexOK)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        ProceduralTexture* owner = nullptr;
        // The loop has no break, so the last free match wins. If textures A and B share an output
        // UID and two images come back, the first goes to B and the second to A. The count check
        // stops a second image from overwriting, and leaking, the first.
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture != nullptr && texture->GetLinkedOutputUID() == images[i].outputUID &&
                job->textures.count(texture) == 0)
                owner = texture;
        if (owner == nullptr) {
            KitFreeImage(images[i]); // an output listed twice
            continue;
        }
        // The job now owns the pixels, and DeleteJob frees them; images without an owner are
        // returned to the kit instead.
        GeneratedTextureData& data = job->textures[owner];
        data.pixels = images[i].pixels;
        data.width = images[i].width;
        data.height = images[i].height;
        data.mipCount = images[i].mipCount;
    }
}
