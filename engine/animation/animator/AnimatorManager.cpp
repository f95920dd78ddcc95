#include "engine/animation/animator/AnimatorManager.h"

#include <cmath>

#include "engine/animation/animator/Animator.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/threads/JobScheduler.h"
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

// Visits every animator of the list once; one that leaves during the pass is not visited again, one that joins
// waits for the next pass.
template <class Fn> void ForEachAnimator(List<Animator>& list, Fn fn) {
    List<Animator> pending;
    pending.append(list);
    while (!pending.empty()) {
        ListNode<Animator>* node = pending.begin();
        list.push_back(*node);
        fn(*node->GetData());
    }
}

void FixedMove() { if (g_AnimatorManager && ShouldUpdate(true)) g_AnimatorManager->MovePass(true); }
void FixedWrite() { if (g_AnimatorManager && ShouldUpdate(true)) g_AnimatorManager->WritePass(true); }
void FrameMove() { if (g_AnimatorManager && ShouldUpdate(false)) g_AnimatorManager->MovePass(false); }
void FrameWrite() { if (g_AnimatorManager && ShouldUpdate(false)) g_AnimatorManager->WritePass(false); }

} // namespace

AnimatorManager::~AnimatorManager() {
    m_NormalList.clear();
    m_PhysicsList.clear();
}

void AnimatorManager::Add(ListNode<Animator>& node, bool physics) { GetList(physics).push_back(node); }

void AnimatorManager::MovePass(bool physics) { Move(physics, nullptr); }

void AnimatorManager::Move(bool physics, const float* deltaTime) {
    m_Batch.clear();
    m_BatchAnimators.clear();
    ForEachAnimator(GetList(physics), [this, deltaTime](Animator& animator) {
        if (!animator.BeginMove(deltaTime != nullptr ? *deltaTime : DeltaTimeFor(animator))) return;
        m_Batch.push_back(animator.GetInstanceID());
        m_BatchAnimators.push_back(&animator);
    });
    RunMoveJobs();
    // Events and root motion can run scripts that destroy animators of the batch: each is looked up again.
    for (int32_t id : m_Batch)
        if (Animator* animator = PPtr<Animator>::FromInstanceID(id).Get()) animator->EndMove();
}

namespace {
int32_t EvaluateAnimatorJob(void* userData) {
    static_cast<Animator*>(userData)->EvaluateMove();
    return 0;
}
} // namespace

void AnimatorManager::RunMoveJobs() {
    const int count = static_cast<int>(m_BatchAnimators.size());
    JobScheduler* scheduler = m_Scheduler != nullptr ? m_Scheduler : GetJobScheduler();
    const int group = scheduler != nullptr && count > 1 ? scheduler->BeginGroup(count) : -1;
    if (group < 0) {
        for (Animator* animator : m_BatchAnimators) animator->EvaluateMove();
        return;
    }
    m_JobResults.resize(m_BatchAnimators.size());
    for (int i = 0; i < count; ++i)
        if (!scheduler->SubmitJob(group, &EvaluateAnimatorJob, m_BatchAnimators[i], &m_JobResults[i]))
            m_BatchAnimators[i]->EvaluateMove();
    scheduler->WaitForGroup(group);
}

void AnimatorManager::WritePass(bool physics) {
    ForEachAnimator(GetList(physics), [](Animator& animator) { animator.WritePass(); });
}

void AnimatorManager::Update(bool physics, float deltaTime) {
    Move(physics, &deltaTime);
    WritePass(physics);
}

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
