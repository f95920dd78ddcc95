#include "engine/animation/animator/AnimatorManager.h"

#include <cmath>
#include <memory>

#include "engine/animation/animator/Animator.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"

namespace {

AnimatorManager* g_AnimatorManager = nullptr;

float DeltaTimeFor(const Animator& animator) {
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr) return 0.0f;
    switch (animator.GetUpdateMode()) {
    case Animator::kAnimatePhysics: return time->GetFixedDeltaTime();
    case Animator::kUnscaledTime:
        // Outside play there is no unscaled clock of the game: the frame's time.
        return GameObject::IsWorldPlaying() ? static_cast<float>(time->GetUnscaledDeltaTime()) : time->GetDeltaTime();
    default: return time->GetDeltaTime();
    }
}

// The frame passes run when game time moves, or when it stands still by a time scale of 0 while real time moves
// (the unscaled-time animators keep playing in a paused game); the fixed passes when a fixed step has a length.
bool ShouldUpdate(bool physics) {
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr) return false;
    if (physics) return time->GetFixedDeltaTime() != 0.0f;
    return time->GetDeltaTime() > 0.0f || (std::fabs(time->GetTimeScale()) < 1e-6f && time->GetUnscaledDeltaTime() > 0.0);
}

} // namespace

AnimatorManager::~AnimatorManager() {
    for (Animator* animator : m_NormalList) animator->m_NormalListIndex = -1;
    for (Animator* animator : m_PhysicsList) animator->m_PhysicsListIndex = -1;
}

void AnimatorManager::AddAnimator(Animator& animator) {
    GameObject* gameObject = animator.GetGameObject();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActive() || !animator.HasControllerReference())
        return;
    const bool physics = animator.GetUpdateMode() == Animator::kAnimatePhysics;
    if ((physics ? animator.m_PhysicsListIndex : animator.m_NormalListIndex) >= 0)
        return;
    // In the other list (its update mode changed since it joined): one list at a time.
    RemoveAnimator(animator);
    std::vector<Animator*>& list = physics ? m_PhysicsList : m_NormalList;
    (physics ? animator.m_PhysicsListIndex : animator.m_NormalListIndex) = static_cast<int32_t>(list.size());
    list.push_back(&animator);
}

void AnimatorManager::RemoveAnimator(Animator& animator) {
    for (bool physics : {false, true}) {
        int32_t& index = physics ? animator.m_PhysicsListIndex : animator.m_NormalListIndex;
        if (index < 0)
            continue;
        std::vector<Animator*>& list = physics ? m_PhysicsList : m_NormalList;
        Animator* moved = list.back();
        list[size_t(index)] = moved;
        (physics ? moved->m_PhysicsListIndex : moved->m_NormalListIndex) = index;
        list.pop_back();
        index = -1;
    }
}

// A pass walks the list as it was when the pass began, each animator looked up again by its ID: one that leaves
// (or is destroyed) during the pass is not visited again, one that joins waits for the next pass.
void AnimatorManager::TakeSnapshot(bool physics) {
    m_Snapshot.clear();
    for (Animator* animator : GetList(physics)) m_Snapshot.push_back(animator->GetInstanceID());
}

namespace {

template <class Fn> void ForEachAnimator(const std::vector<int32_t>& snapshot, bool physics, Fn fn) {
    for (int32_t id : snapshot) {
        Animator* animator = PPtr<Animator>::FromInstanceID(id).Get();
        if (animator != nullptr && animator->GetManagerListIndex(physics) >= 0) fn(*animator);
    }
}

} // namespace

void AnimatorManager::FixedMovePass() {
    if (!m_PhysicsList.empty() && ShouldUpdate(true)) Move(true, nullptr);
}

void AnimatorManager::FixedWritePass() {
    if (m_PhysicsList.empty() || !ShouldUpdate(true)) return;
    Write(true, GetTimeManagerPtr()->GetFixedDeltaTime());
}

void AnimatorManager::MovePass() {
    if (!m_NormalList.empty() && ShouldUpdate(false)) Move(false, nullptr);
}

void AnimatorManager::WritePass() {
    if (m_NormalList.empty() || !ShouldUpdate(false)) return;
    Write(false, GetTimeManagerPtr()->GetDeltaTime());
}

void AnimatorManager::Move(bool physics, const float* deltaTime) {
    m_Batch.clear();
    m_BatchAnimators.clear();
    TakeSnapshot(physics);
    ForEachAnimator(m_Snapshot, physics, [this, deltaTime](Animator& animator) {
        if (!animator.BeginMove(deltaTime != nullptr ? *deltaTime : DeltaTimeFor(animator))) return;
        m_Batch.push_back(animator.GetInstanceID());
        m_BatchAnimators.push_back(&animator);
    });
    RunMoveJobs();
    // Every animator's clip events, then every animator's root motion (scripts reacting to another animator's events
    // see the bodies where the last frame left them). Both run scripts that may destroy animators of the batch:
    // each is looked up again.
    for (int32_t id : m_Batch)
        if (Animator* animator = PPtr<Animator>::FromInstanceID(id).Get()) animator->EndMoveEvents();
    for (int32_t id : m_Batch)
        if (Animator* animator = PPtr<Animator>::FromInstanceID(id).Get()) animator->EndMoveRootMotion();
}

namespace {

// The job function of one animator's step: the scheduler hands each job its animator as user data.
template <void (Animator::*Step)()> int32_t AnimatorJob(void* userData) {
    (static_cast<Animator*>(userData)->*Step)();
    return 0;
}

// One job per animator, then the wait; a batch of one, or without a scheduler, runs on the caller.
void RunAnimatorJobs(JobScheduler* scheduler, const std::vector<Animator*>& animators, JobScheduler::JobFunction job,
                     std::vector<int32_t>& results) {
    const int count = static_cast<int>(animators.size());
    const int group = scheduler != nullptr && count > 1 ? scheduler->BeginGroup(count) : -1;
    if (group < 0) {
        for (Animator* animator : animators) job(animator);
        return;
    }
    results.resize(animators.size());
    for (int i = 0; i < count; ++i)
        if (!scheduler->SubmitJob(group, job, animators[i], &results[i])) job(animators[i]);
    scheduler->WaitForGroup(group);
}

// The write-backs store into the transforms silently: the transforms' hook for that is readied on the main thread
// before each batch.
void RunWriteBacks(JobScheduler* scheduler, const std::vector<Animator*>& animators, std::vector<int32_t>& results) {
    if (animators.empty()) return;
    Transform::PrepareSilentWrites();
    RunAnimatorJobs(scheduler, animators, &AnimatorJob<&Animator::EvaluateWriteBack>, results);
}

} // namespace

void AnimatorManager::RunMoveJobs() {
    RunAnimatorJobs(m_Scheduler != nullptr ? m_Scheduler : GetJobScheduler(), m_BatchAnimators,
                    &AnimatorJob<&Animator::EvaluateMove>, m_JobResults);
}

void AnimatorManager::Write(bool physics, float deltaTime) {
    m_WriteList.clear();
    TakeSnapshot(physics);
    ForEachAnimator(m_Snapshot, physics, [this](Animator& animator) { m_WriteList.push_back(&animator); });
    WriteAnimators(m_WriteList.data(), m_WriteList.size(), m_Scheduler != nullptr ? m_Scheduler : GetJobScheduler(),
                   deltaTime);
}

namespace {

// After main-thread steps that run scripts: the animators of the list that still exist and still write.
void Refresh(const std::vector<int32_t>& ids, std::vector<Animator*>& animators) {
    animators.clear();
    for (int32_t id : ids)
        if (Animator* animator = PPtr<Animator>::FromInstanceID(id).Get(); animator != nullptr && animator->IsWritePending())
            animators.push_back(animator);
}

// The lists of one write pass, kept between frames so that a warm pass allocates nothing; one set per nesting level
// (an animator coming into view during a pass writes its pose at once, in a pass of its own). Main thread.
struct WriteScratch {
    std::vector<int32_t> all, humans, results; // instance IDs: a script between the batches may destroy an animator
    std::vector<Animator*> batch;
};
std::vector<std::unique_ptr<WriteScratch>> g_WriteScratch;
size_t g_WriteDepth = 0;

} // namespace

void WriteAnimators(Animator* const* list, size_t count, JobScheduler* scheduler, float deltaTime) {
    if (g_WriteScratch.size() <= g_WriteDepth) g_WriteScratch.push_back(std::make_unique<WriteScratch>());
    WriteScratch& scratch = *g_WriteScratch[g_WriteDepth];
    struct Depth {
        Depth() { ++g_WriteDepth; }
        ~Depth() { --g_WriteDepth; }
    } depth;
    std::vector<int32_t>& all = scratch.all;
    std::vector<int32_t>& humans = scratch.humans;
    std::vector<int32_t>& results = scratch.results;
    std::vector<Animator*>& batch = scratch.batch;
    all.clear();
    humans.clear();
    uint32_t layers = 0;
    // Nested animators (one inside another's hierarchy) may write the same transforms: their write-backs then run
    // one after the other in list order, so that the last one's values stand every frame.
    JobScheduler* writer = scheduler;
    for (size_t i = 0; i < count; ++i) {
        Animator& animator = *list[i];
        if (!animator.BeginWrite()) continue;
        all.push_back(animator.GetInstanceID());
        if (animator.IsWriteNested()) writer = nullptr;
        const uint32_t layerCount = animator.GetWriteLayerCount();
        if (!animator.WritesHumanPose()) continue;
        humans.push_back(animator.GetInstanceID());
        if (layerCount > layers) layers = layerCount;
    }
    if (!humans.empty()) {
        Refresh(humans, batch);
        RunAnimatorJobs(scheduler, batch, &AnimatorJob<&Animator::EvaluateRetarget>, results);
        RunAnimatorJobs(scheduler, batch, &AnimatorJob<&Animator::EvaluateIK>, results);
        RunWriteBacks(writer, batch, results);
        for (uint32_t layer = 0; layer < layers; ++layer) {
            // Main thread: the scripts set this layer's goals (each animator looked up again: a callback may
            // destroy or unbind one).
            for (int32_t id : humans)
                if (Animator* animator = PPtr<Animator>::FromInstanceID(id).Get()) animator->IKLayerPass(layer);
            Refresh(humans, batch);
            RunAnimatorJobs(scheduler, batch, &AnimatorJob<&Animator::EvaluateIK>, results);
            RunWriteBacks(writer, batch, results);
        }
    }
    Refresh(all, batch);
    RunWriteBacks(writer, batch, results);
    // Main thread: what notifies or reaches scripts.
    for (int32_t id : all)
        if (Animator* animator = PPtr<Animator>::FromInstanceID(id).Get()) animator->EndWrite(deltaTime);
}

void AnimatorManager::Update(bool physics, float deltaTime) {
    Move(physics, &deltaTime);
    Write(physics, deltaTime);
}

namespace {

void FixedMove() { if (g_AnimatorManager) g_AnimatorManager->FixedMovePass(); }
void FixedWrite() { if (g_AnimatorManager) g_AnimatorManager->FixedWritePass(); }
void FrameMove() { if (g_AnimatorManager) g_AnimatorManager->MovePass(); }
void FrameWrite() { if (g_AnimatorManager) g_AnimatorManager->WritePass(); }

} // namespace

void CreateAnimatorManager() {
    if (g_AnimatorManager != nullptr) return;
    g_AnimatorManager = new AnimatorManager();
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kAnimatorFixedFirstPass] = &FixedMove;
    callbacks.slots[ModuleCallbacks::kAnimatorFixedSecondPass] = &FixedWrite;
    callbacks.slots[ModuleCallbacks::kAnimatorFirstPass] = &FrameMove;
    callbacks.slots[ModuleCallbacks::kAnimatorSecondPass] = &FrameWrite;
}

void ReleaseAnimatorManager() {
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.slots[ModuleCallbacks::kAnimatorFixedFirstPass] = nullptr;
    callbacks.slots[ModuleCallbacks::kAnimatorFixedSecondPass] = nullptr;
    callbacks.slots[ModuleCallbacks::kAnimatorFirstPass] = nullptr;
    callbacks.slots[ModuleCallbacks::kAnimatorSecondPass] = nullptr;
    delete g_AnimatorManager;
    g_AnimatorManager = nullptr;
}

AnimatorManager* GetAnimatorManager() { return g_AnimatorManager; }
